/*
 * Shows received presents in a dialog that ends its own life. Each opening hides all pictures,
 * shows the one its type calls for, if any, stores its arguments in members and only then calls
 * open, since openSub fills the texts from those members. A receive-all shows its two counts as
 * text; the other types show the present's title, message lines, icon with count, and date. The
 * openings hand over no target or callback, so update takes the dialog off its parent once it has
 * closed.
 */
#include "CastleTown/ui/UIPresentGetDialog.h"

#include <algorithm>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ui/UIUtil.h"
#include "Util/Sound/SoundManager.h"
#include "Util/StringUtil.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

const engine::Color3B kBlack(0, 0, 0);
// Marks the copied message lines, so that a later layout can find and remove them.
constexpr int kLineTag = 0x7e5e;
// For these two kinds the item ID is a key into a table of its own; for other kinds it is passed
// on as the item type.
constexpr int kKindBuguSet = 4;
constexpr int kKindExchange = 6;

std::string textOf(const std::string& id) { return CslTown::UIUtil::textOf(id.c_str()); }

}  // namespace

UIPresentGetDialog::UIPresentGetDialog() : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), -50, 5) {}

UIPresentGetDialog* UIPresentGetDialog::create() { return initialised(new UIPresentGetDialog()); }

// Starts every opening from the same state, so a picture from an earlier one cannot stay beside
// the new one. openSub shows icon_mark again for a single present.
void UIPresentGetDialog::hidePictures() {
    for (const char* name : {"image_present1", "image_present2", "image_ruby", "icon_mark"})
        setVisibility(name, false);
}

void UIPresentGetDialog::openDialog(int type, const PRESENT_GET_DIALOG_DATA& data, engine::Node* parent) {
    hidePictures();
    const char* id = "DLT_MSG_present_get";
    if (type == TYPE_ONE) setVisibility("image_present1", true);
    else if (type == TYPE_ALL) setVisibility("image_present2", true);
    else if (type == TYPE_REMUNERATION) id = "DLT_MSG_present_remuneration";
    // Must be set before open: openSub picks its branch by mType and reads the texts from mData.
    mType = type;
    mData = data;
    open(id, parent, nullptr, nullptr);
}

void UIPresentGetDialog::openAllGetDialog(int receivedCount, int unreceivedCount, engine::Node* parent) {
    hidePictures();
    setVisibility("image_present2", true);
    if (engine::ui::Widget* picture = getChildByNameRec(getRootWidget(), "image_present2"))
        picture->setPositionY(picture->getPositionY() - 8.f);
    mType = TYPE_ALL;
    mReceivedCount = receivedCount;
    mUnreceivedCount = unreceivedCount;
    open("DLT_MSG_present_get_all", parent, nullptr, nullptr);
}

// Each sentence appears only for a count above 0: 3 and 0 give the first alone, 3 and 2 give both
// on separate lines, 0 and 0 give an empty text.
std::string UIPresentGetDialog::allGetText(int receivedCount, int unreceivedCount) {
    std::string text;
    if (receivedCount > 0)
        CslTown::UIUtil::replaceString(textOf("DLT_MSG_present_get_all2"), "%d", std::to_string(receivedCount), text);
    if (unreceivedCount >= 1) {
        std::string more;
        CslTown::UIUtil::replaceString(textOf("DLT_MSG_present_get_max_all"), "%d", std::to_string(unreceivedCount),
                                       more);
        text += "\n" + more;
    }
    return text;
}

bool UIPresentGetDialog::openSub(const std::string&, const std::string& title, const std::string& message) {
    setTitleStr(title);
    engine::ui::Widget* root = getRootWidget();
    // In a receive-all the record's message becomes the heading; otherwise the present's own title
    // does and the message is not used.
    if (mType == TYPE_ALL) {
        setLabelText(root, "detail_text", allGetText(mReceivedCount, mUnreceivedCount), true, kBlack, 0.f);
        setLabelText(root, "title_text", message, true, kBlack, 0.f);
    } else {
        setLabelText(root, "title_text", mData.title, true, kBlack, 0.f);
        layoutLines();
        setLabelText(root, "present_text", textOf("DLT_MSG_present_item"), true, kBlack, 0.f);
        setVisibility("icon_mark", true);
        showCount();
        setLabelText(root, "time_text", mData.dateText, true, kBlack, 0.f);
    }
    setButtonText("dialog_preset.ok_button", "GCHAT_BTN_OK");
    return true;
}

void UIPresentGetDialog::layoutLines() {
    engine::ui::Widget* root = getRootWidget();
    auto* view = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(root, "ScrollView"));
    engine::ui::Widget* line = getChildByNameRec(root, "text_line");
    if (!view || !line) return;
    const std::vector<std::string> lines = Util::StringUtil::split(mData.message, "\n");
    const float l = line->getSize().height;
    engine::Size inner = view->getInnerContainerSize();
    // Room for the lines plus half the old height, never less than before. With height 200 and
    // lines of 30, five lines give 100 + 150 = 250, while three give 190 and the height stays 200.
    inner.height = std::max(inner.height, inner.height / 2.f + static_cast<float>(lines.size()) * l);
    view->setInnerContainerSize(inner);
    view->jumpToTop();
    engine::Node* container = view->getInnerContainer();
    while (container->getChildByTag(kLineTag)) container->removeChildByTag(kLineTag);
    // Lines go from the top down, the first half a line below the edge: at height 250 and line
    // height 30 they stand at 235, 205, 175 and so on.
    float y = inner.height - l / 2.f;
    for (const std::string& text : lines) {
        engine::ui::Widget* clone = line->clone();
        if (!clone) continue;
        clone->setTag(kLineTag);
        clone->setVisible(true);
        if (auto* label = dynamic_cast<engine::ui::Label*>(clone))
            updateLabelText(label, text.c_str(), true, kBlack, 1.f);
        clone->setPositionY(y);
        view->addChild(clone);
        y -= l;
    }
}

void UIPresentGetDialog::showCount() {
    setupCountWithIcon(this, getChildByNameRec(getRootWidget(), "NC_present"), mData.itemID, mData.itemKind, mData.count);
}

void UIPresentGetDialog::setupCountWithIcon(GUIBase* screen, engine::ui::Widget* widget, int itemID, int kind,
                                            int count) {
    if (!widget) return;
    DataBase::MasterData& m = *DataBase::MasterData::sharedMasterData();
    const engine::Color3B white = engine::Color3B::white();
    // An ID of these two kinds must have a record, as its icon name is read straight from the
    // result.
    if (kind == kKindBuguSet)
        CslTown::UIUtil::setupLabelASAndIconName(screen, widget, m.mMasterBuguSetArray.getRecord(itemID, true)->miniIconTex,
                                                 count, white);
    else if (kind == kKindExchange)
        CslTown::UIUtil::setupLabelASAndIconName(
            screen, widget, m.mMasterItemExchangeArray.getRecord(itemID, true)->miniIconTex, count, white);
    else
        CslTown::UIUtil::setupLabelASAndIcon(screen, widget, itemID, count, white);
}

void UIPresentGetDialog::update(float dt) {
    UIDialogBase::update(dt);
    // Keep this last: leaving the parent may release the dialog, so no member may be used
    // afterwards.
    if (getState() == STATE_CLOSED && getParent()) removeFromParent();
}

void UIPresentGetDialog::playOKSE() { Sound::SoundManager::playSE4UI_Decide(); }

// The group's own answer is dropped and true returned, so the dialog claims the touch even where
// it hits no button.
bool UIPresentGetDialog::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    engine::ui::TouchGroup::ccTouchBegan(touch, event);
    return true;
}
