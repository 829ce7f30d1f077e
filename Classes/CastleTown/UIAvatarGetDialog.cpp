/*
 * Fills the text dialog with a message, the name of a piece of equipment and its icon, all found
 * from one avatar code. Opening runs through the base class into openSub, which writes the texts
 * and then adds the icon, and update takes the closed dialog off its parent.
 */
#include "CastleTown/UIAvatarGetDialog.h"

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ui/UIUtil.h"
#include "Util/TextManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"

namespace {

const engine::Color3B kBlack(0, 0, 0);

std::string textOf(const std::string& id) { return CslTown::UIUtil::textOf(id.c_str()); }

}  // namespace

UIAvatarGetDialog::UIAvatarGetDialog(const std::string& avatarCode)
    : UITextDialog(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), -50, 5), mAvatarCode(avatarCode) {}

UIAvatarGetDialog* UIAvatarGetDialog::createAndOpen(const char* dialogId, const char* avatarCode,
                                                    engine::Node* parent, engine::Ref* target,
                                                    SEL_DialogButton callback) {
    UIAvatarGetDialog* dialog = initialised(new UIAvatarGetDialog(avatarCode ? avatarCode : ""));
    // Without a parent the dialog is returned unopened.
    if (dialog && parent) {
        parent->addChild(dialog);
        dialog->open(dialogId ? dialogId : "", parent, target, callback);
    }
    return dialog;
}

int UIAvatarGetDialog::codeNumber(const std::string& code) {
    // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow.
    if (code.empty() || code.size() > static_cast<size_t>(kMaxCodeDigits)) return 0;
    int value = 0;
    for (char c : code) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool UIAvatarGetDialog::openSub(const std::string& id, const std::string& title, const std::string& message) {
    // The base gets an empty message because the real one is written below as black rich text.
    UITextDialog::openSub(id, title, std::string());
    engine::ui::Widget* root = getRootWidget();
    if (engine::ui::Widget* text = getChildByNameRec(root, "dialog_text"))
        createRedVortexText(text, message.c_str(), 1, true, true, kBlack, 1.f);
    const int buguID = codeNumber(mAvatarCode);
    const DataBase::MasterUnitBugu* bugu =
        DataBase::MasterData::sharedMasterData()->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(buguID, true);
    // The format comes from the text table: its one text argument is put in
    // by substitution, never handed to printf.
    std::string lead;
    CslTown::UIUtil::replaceString(textOf("DLT_MSG_avatar_get2"), "%s", bugu ? textOf(bugu->bguNameKey) : "", lead);
    setLabelText(root, "text_lead", lead, true, kBlack, 0.f);
    showIcon();
    return true;
}

void UIAvatarGetDialog::showIcon() {
    engine::ui::Widget* face = getChildByNameRec(getRootWidget(), "image_face");
    // A code that is no positive number stops here, so only plain digits are ever joined into a
    // frame name. The name uses the code as written: "0012" looks up equipment 12 but the frame
    // "ui_bgu_0012".
    if (!face || codeNumber(mAvatarCode) <= 0) return;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const std::string name = kIconPrefix + mAvatarCode;
    // The sheet is loaded only when neither the frame nor the sheet is cached; the second test
    // catches a sheet that lacks the frame.
    if (!frames->hasSpriteFrame(name) && !frames->isSheetLoaded(kIconSheet)) frames->addSpriteFramesWithFile(kIconSheet);
    if (!frames->hasSpriteFrame(name)) return;
    auto* icon = engine::ui::ImageView::create();
    if (!icon) return;
    icon->loadTexture(name, engine::ui::TextureResType::PLIST);
    icon->setScale(0.8f);
    face->addChild(icon);
}

void UIAvatarGetDialog::update(float dt) {
    UITextDialog::update(dt);
    // Comes last because leaving the parent may free the dialog.
    if (getState() == STATE_CLOSED && getParent()) removeFromParent();
}
