/*
 * Shows a room code in a dialog whose title and message come from a master dialog record.
 * createWithCode replaces a live instance, builds the new one through init and opens it when a
 * layer is given. From then on update waits for the closed state, copies the pressed button into
 * the static sLastButton and takes the dialog off its parent. The answer therefore outlives the
 * dialog, until the next init resets it.
 */
#include "CastleTown/CsltUICodeDialog.h"

#include <cstdio>

#include "CastleTown/MasterData/MasterData.h"
#include "GUI/BasisIcon.h"
#include "GUI/GUIFadeNode.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace {

// The ok button's name and the dialog's place, fixed before the program runs.
const std::string kOkButton = std::string(CsltUICodeDialog::kScreenName) + ".dialog_ok";
const engine::Point kZeroPoint(0.f, 0.f);
// Title icon used when the dialog record names none.
constexpr int kCautionIcon = 64;
constexpr int kCodeFontType = 3;

// A missing text becomes an empty string, so labels and icon titles never receive null.
const char* textOf(const std::string& id) {
    const char* text = Util::TextManager::getInstance()->getText(id);
    return text ? text : "";
}

}  // namespace

int CsltUICodeDialog::sLastButton = UIDialogBase::DLG_BTN_NONE;

CsltUICodeDialog::CsltUICodeDialog()
    : UIDialogBase(kScreenName, kLayoutFile, kZeroPoint, -1000, kTouchPriority), Singleton<CsltUICodeDialog>(this) {}

CsltUICodeDialog::~CsltUICodeDialog() { engine::safeRelease(mpSecondBackdrop); }

// A null dialogId is treated as an empty one. Without a layer the dialog is not opened, and the
// caller has to add it to a parent or retain it before the autorelease pool lets it go.
CsltUICodeDialog* CsltUICodeDialog::createWithCode(const char* dialogId, int code, engine::Node* layer,
                                                   engine::Ref* target, SEL_DialogButton callback) {
    // A live dialog is owned by its parent: take it down, never delete it.
    if (CsltUICodeDialog* live = mpInstance) {
        // Unregistered before it leaves the parent, so nothing reached during the removal finds
        // the old dialog as the live one.
        mpInstance = nullptr;
        live->removeFromParent();
    }
    const std::string id = dialogId ? dialogId : "";
    auto* dialog = new CsltUICodeDialog();
    if (!dialog->init(id.c_str(), code)) {
        // init failed before autorelease was called, so the reference from new is given back by
        // hand.
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    if (layer) {
        layer->addChild(dialog);
        dialog->open(id, layer, target, callback);
    }
    return dialog;
}

CsltUICodeDialog* CsltUICodeDialog::create() { return createWithCode("DLT_MSG_code", 0, nullptr); }

bool CsltUICodeDialog::init(const char* dialogId, int code) {
    // Reset ahead of the base init, so even a failed dialog leaves no older answer behind.
    sLastButton = DLG_BTN_NONE;
    if (!UIDialogBase::init()) return false;
    mCode = code;
    engine::ui::Widget* root = getRootWidget();
    engine::safeAssign(mpSecondBackdrop, GUIFadeNode::create(0.f));
    if (mpSecondBackdrop) {
        mpSecondBackdrop->beBlack(0.5f, kBackdropAlpha);
        // One step below the root widget, so the darkening lies behind the panel: a root at order
        // 0 puts it at -1.
        addChild(mpSecondBackdrop, root ? root->getLocalZOrder() - 1 : -1);
    }
    const DataBase::MasterDialog* record =
        DataBase::MasterData::sharedMasterData()->mMasterDialogArray.getRecord(dialogId ? dialogId : "", true);
    if (engine::ui::Widget* title = getChildByNameRec(root, "dialog_title_name")) {
        title->setVisible(true);
        if (!record->titleIcon.empty())
            createIconPlusText(title, getIconTextureName(record->titleIcon.c_str()), textOf(record->ttlTID), 1, true,
                               engine::Color3B(0, 0, 0), 0.f);
        else
            createIconPlusText(title, static_cast<CslTown::EBasisIcon>(kCautionIcon), textOf(record->ttlTID), 1, true,
                               engine::Color3B(0, 0, 0), 0.f);
    }
    if (auto* label = dynamic_cast<engine::ui::Label*>(getChildByNameRec(root, "dialog_text"))) {
        label->setText(textOf(record->dlgTID));
        label->setOpacity(255);
        label->setVisible(true);
        label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    }
    char digits[16];
    // Pads with zeros to five digits: 42 becomes 00042. A longer number is printed in full, and
    // the buffer has room for any 32-bit int.
    std::snprintf(digits, sizeof digits, "%05d", code);
    if (engine::ui::Widget* holder = getChildByNameRec(root, "code"))
        createGUIFontWithParent(holder, "NC_code", "NC_code_font", digits, kCodeFontType, 0, engine::Color3B::white());
    setButtonText(kOkButton.c_str(), "BTN_OK");
    setEnabledAndVisibility(kOkButton.c_str(), true, true);
    return true;
}

// The parent check makes the removal happen once, and leaves a dialog without a parent alone.
void CsltUICodeDialog::update(float dt) {
    UIDialogBase::update(dt);
    if (getState() != STATE_CLOSED || !getParent()) return;
    sLastButton = getLastButton();
    retain();  // leaving the parent must not end this frame's update
    if (mpInstance == this) mpInstance = nullptr;
    removeFromParent();
    // Balances the retain above, but later, so the object is still alive when this update returns
    // to its caller.
    autorelease();
}

// The base class decides first; a name it does not know must equal the full ok button name to
// count as ok.
UIDialogBase::EDialogButton CsltUICodeDialog::btnNameToType(const std::string& name) {
    const EDialogButton base = UIDialogBase::btnNameToType(name);
    if (base != DLG_BTN_NONE) return base;
    return name == kOkButton ? DLG_BTN_OK : DLG_BTN_NONE;
}

// The widgets get the touch first so the ok button can react, then it is claimed whether or not a
// widget was hit.
bool CsltUICodeDialog::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    engine::ui::TouchGroup::ccTouchBegan(touch, event);
    return true;
}

// Replaces the message that init took from the record; without such a label in the layout nothing
// happens.
void CsltUICodeDialog::setText(const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(getChildByNameRec(getRootWidget(), "dialog_text")))
        label->setText(text);
}
