/*
 * Builds and fills the stadium's pass, reward and tutorial dialogs on a shared base that maps
 * button names to types, writes title and message into labels and picks the buttons to show. Each
 * dialog is allocated and initialised through one template, which returns it autoreleased or null.
 * The pass and tutorial dialogs are created first and opened by a later call, while the reward
 * dialog is created, opened and filled in one step. Names and pictures come from master item
 * records, and a missing record leaves the label blank or the picture out without stopping the
 * dialog from opening.
 */
#include "CastleTown/UIStadiumDialogs.h"

#include <string>

#include "CastleTown/MasterData/MasterData.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Util/JsonValue.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

// A null or empty id skips the lookup, and an id without a text gives an empty string, so the
// result can go straight into a label.
std::string textOf(const char* id) {
    const char* t = id && *id ? Util::TextManager::getInstance()->getText(id) : nullptr;
    return t ? t : "";
}

const DataBase::MasterItem* itemOf(int itemID) {
    return DataBase::MasterData::sharedMasterData()->mMasterItemArray.getRecord(itemID, false);
}

// `make` does only the `new`; this takes the object through init. On failure the single reference
// from `new` is released and null is returned. On success that reference is handed to the
// autorelease pool, so a caller that neither retains the dialog nor puts it on a parent loses it
// when the pool drains.
template <class T, class Make>
T* made(Make make) {
    T* dialog = make();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

}  // namespace

// --- the common part

UIStadiumDialogBase::UIStadiumDialogBase(const char* screenName, const char* layoutFile, const engine::Point& position,
                                         int zOrder, int touchPriority)
    : UIDialogBase(screenName, layoutFile, position, zOrder, touchPriority) {}

// Button names carry the screen name as a prefix, so the same code serves each dialog: on the pass
// dialog "CstDlgStdmPs.dialog_ok" gives OK. The match is on the whole name, and any other name
// gives DLG_BTN_NONE.
UIDialogBase::EDialogButton UIStadiumDialogBase::btnNameToType(const std::string& name) {
    const std::string screen = getScreenName();
    if (name == screen + ".dialog_ok") return DLG_BTN_OK;
    if (name == screen + ".dialog_no") return DLG_BTN_NO;
    if (name == getCloseButtonName()) return DLG_BTN_CLOSE;
    return DLG_BTN_NONE;
}

// The id is ignored, since the title and the message arrive here as finished texts. It reports
// success even if the layout lacks one of the labels, because setLabel skips a missing one.
bool UIStadiumDialogBase::openSub(const std::string&, const std::string& title, const std::string& message) {
    setLabel("dialog_title_name", title);
    setLabel("dialog_text", message);
    return true;
}

// No is switched off as well as hidden, so it takes no press while only OK is offered.
void UIStadiumDialogBase::showButtons(bool withNo) {
    const std::string screen = getScreenName();
    setEnabledAndVisibility((screen + ".dialog_ok").c_str(), true, true, true);
    setEnabledAndVisibility((screen + ".dialog_no").c_str(), withNo, withNo, true);
}

void UIStadiumDialogBase::setLabel(const char* name, const std::string& text) {
    if (engine::ui::Label* label = getUILabel(name)) label->setText(text);
}

// The holder, the record and the model name are checked before anything is removed, so an item
// without a picture leaves the placeholder's content as it was. Once the checks pass the old
// children go first, which keeps a second call from stacking pictures.
bool UIStadiumDialogBase::showItemPicture(const char* holderName, int itemID) {
    engine::ui::Widget* holder = getChildByNameRec(mpRootWidget, holderName);
    const DataBase::MasterItem* item = itemOf(itemID);
    if (!holder || !item || item->modelName.empty()) return false;
    holder->removeAllChildren();
    GUIAEAnm* picture = GUIAEAnm::createWithoutInfo(item->modelName.c_str(), item->animeName.c_str(), 0);
    if (!picture) return false;
    holder->addChild(picture);
    return true;
}

// --- the pass

// Above every screen of the lobby: `layer` places it among the top dialogs.
UIStadiumPassDialog::UIStadiumPassDialog(const engine::Point& position, int zOrder, int layer)
    : UIStadiumDialogBase(kScreenName, kLayoutFile, position, zOrder, kTouchPriorityTopDialog + layer) {}

UIStadiumPassDialog* UIStadiumPassDialog::create(const engine::Point& position, int zOrder, int layer) {
    return made<UIStadiumPassDialog>([&] { return new UIStadiumPassDialog(position, zOrder, layer); });
}

bool UIStadiumPassDialog::openForConfirmation(int passID, int count, engine::Node* parent, engine::Ref* target,
                                              SEL_DialogButton callback) {
    return openFor(true, passID, count, parent, target, callback);
}

bool UIStadiumPassDialog::openForInformation(int passID, int count, engine::Node* parent, engine::Ref* target,
                                             SEL_DialogButton callback) {
    return openFor(false, passID, count, parent, target, callback);
}

// Both public open calls end here and differ only in the flag, which picks the message and whether
// No is shown. The pass's labels and picture are set after open(). An unknown pass still opens,
// with blank name and detail, and a count of 3 reads "x3".
bool UIStadiumPassDialog::openFor(bool confirmation, int passID, int count, engine::Node* parent,
                                  engine::Ref* target, SEL_DialogButton callback) {
    mPassID = passID;
    mCount = count;
    mbConfirmation = confirmation;
    const DataBase::MasterItem* item = itemOf(passID);
    const std::string message = textOf(confirmation ? "AUI_TXT_STDM_PASS_USE" : "AUI_TXT_STDM_PASS_INFO");
    open("", textOf("AUI_TXT_STDM_PASS_TITLE"), message, parent, target, callback);
    setLabel("pass_name", item ? textOf(item->nameTid.c_str()) : "");
    setLabel("pass_detail", item ? textOf(item->longDetailTid.c_str()) : "");
    setLabel("pass_count", "x" + std::to_string(count));
    showItemPicture("unit", passID);
    showButtons(confirmation);
    return true;
}

// --- the reward

UIStadiumResultRewardDialog::RewardInfo::RewardInfo(const Json::Value& record) {
    if (!record.isObject()) return;
    rewardNum = Util::JsonValue::getInt(record, "rewardNum");
    itemKind = Util::JsonValue::getInt(record, "itemKind");
    itemID = Util::JsonValue::getInt(record, "itemID");
    itemCount = Util::JsonValue::getInt(record, "itemCount");
}

UIStadiumResultRewardDialog::UIStadiumResultRewardDialog()
    : UIStadiumDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityTopDialog) {}

UIStadiumResultRewardDialog* UIStadiumResultRewardDialog::create(engine::Node* parent, int ticketID,
                                                                 const std::vector<RewardInfo>& rewards) {
    // Checked before anything is allocated, as this dialog is opened at once and needs a parent to
    // be opened on.
    if (!parent) return nullptr;
    UIStadiumResultRewardDialog* dialog = made<UIStadiumResultRewardDialog>([] { return new UIStadiumResultRewardDialog(); });
    if (!dialog) return nullptr;
    dialog->open("", textOf("AUI_TXT_STDM_REWARD_TITLE"), textOf(rewards.empty() ? "AUI_TXT_STDM_REWARD_NONE" : ""),
                 parent, nullptr, nullptr);
    dialog->fill(ticketID, rewards);
    dialog->showButtons(false);
    return dialog;
}

// Uses the layout's "reward_row" as a template: it is hidden and a clone is added to the list for
// each reward. mRewards keeps the full list even when fewer rows are shown, so with 25 rewards it
// holds 25 and mShownRows ends at 20. Without the list or the template the count stays 0.
void UIStadiumResultRewardDialog::fill(int ticketID, const std::vector<RewardInfo>& rewards) {
    mTicketID = ticketID;
    mRewards = rewards;
    const DataBase::MasterItem* pass = itemOf(ticketID);
    setLabel("pass_name", pass ? textOf(pass->nameTid.c_str()) : "");
    auto* list = dynamic_cast<engine::ui::ListView*>(getChildByNameRec(mpRootWidget, "reward_list"));
    engine::ui::Widget* row = list ? getChildByNameRec(list, "reward_row") : nullptr;
    mShownRows = 0;
    if (!row) return;
    row->setVisible(false);
    for (const RewardInfo& reward : rewards) {
        if (mShownRows >= kRowMax) break;
        engine::ui::Widget* line = row->clone();
        if (!line) break;
        std::string name;
        // The name is settled in steps: first the text for the item kind, then the item's own name
        // if the id is not 0 and has a record. If that leaves nothing, the numbers stand in, so
        // kind 3 with id 0 and count 5 reads "#3/0 x5".
        if (DataBase::MasterData::sharedMasterData()->mMasterItemArray.getItemNameTid(reward.itemKind, name))
            name = textOf(name.c_str());
        if (const DataBase::MasterItem* item = itemOf(reward.itemID); item && reward.itemID != 0)
            name = textOf(item->nameTid.c_str());
        if (name.empty()) name = "#" + std::to_string(reward.itemKind) + "/" + std::to_string(reward.itemID);
        if (auto* text = dynamic_cast<engine::ui::Label*>(getChildByNameRec(line, "reward_text")))
            text->setText(name + " x" + std::to_string(reward.itemCount));
        line->setName("reward_row" + std::to_string(mShownRows));
        // The clone comes from a template that was hidden above, so it has to be made visible
        // itself.
        line->setVisible(true);
        list->pushBackCustomItem(line);
        ++mShownRows;
    }
}

// --- the tutorial

UIStadiumTutorialDialog::UIStadiumTutorialDialog()
    : UIStadiumDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityTopDialog) {}

UIStadiumTutorialDialog* UIStadiumTutorialDialog::create() {
    return made<UIStadiumTutorialDialog>([] { return new UIStadiumTutorialDialog(); });
}

// Fails without a parent, before any text is looked up. The base class's open is named in full
// because this one-argument open hides it.
bool UIStadiumTutorialDialog::open(engine::Node* parent) {
    if (!parent) return false;
    UIDialogBase::open("", textOf("AUI_TXT_STDM_TUTORIAL_TITLE"), textOf("AUI_TXT_STDM_TUTORIAL"), parent, nullptr,
                       nullptr);
    showButtons(false);
    return true;
}

}  // namespace CslTown
