/*
 * Builds and opens a dialog that offers recovery items and shows the fast friend-training setting.
 * Everything runs from init: the recovery rows and the setting are filled in first, then the
 * dialog opens itself and openSub picks which pair of recovery buttons is on show. That pick
 * depends on mLevelShown, so the setting has to be read before the open. In the extended layout
 * onButtonPushed steps the level and switches the buttons while the dialog stays up; the item
 * buttons are only given a type here, and spending is left to the owner.
 */
#include "CastleTown/ui/UIAssistPtRecoveryDialog.h"

#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "Util/SaveData.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

constexpr const char* kCharge1 = "CstAssistPtRecovery.button_charge_one";
constexpr const char* kChargeAll = "CstAssistPtRecovery.button_charge_all";
constexpr const char* kCharge1More = "CstAssistPtRecovery.button_charge_one_2";
constexpr const char* kChargeAllMore = "CstAssistPtRecovery.button_charge_all_2";
constexpr const char* kUnitIcon = "CstAssistPtRecovery.chara_pivot";
constexpr const char* kOn = "CstAssistPtRecovery.btn_on";
constexpr const char* kOff = "CstAssistPtRecovery.btn_off";
constexpr const char* kEasy = "CstAssistPtRecovery.btn_easy";
constexpr const char* kMoreEasy = "CstAssistPtRecovery.btn_more_easy";
constexpr const char* kOk = "CstAssistPtRecovery.button_ok";
const engine::Color3B kGrey(128, 128, 128);

const DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Gives 0 when no master data is loaded, so a setting tested against 0 then reads as off.
int tuning(int id) {
    const DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValueByID(id, false) : 0;
}

// Null both when the name is not found and when the widget found is not a label.
engine::ui::Label* labelIn(engine::ui::Widget* parent, const char* name) {
    return dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(parent, name));
}

// A layout without the label is left as it is, so one piece of code can serve both layouts.
void setLabel(engine::ui::Widget* parent, const char* name, const std::string& text) {
    if (engine::ui::Label* label = labelIn(parent, name)) label->setText(text);
}

// "%d" of a text replaced by a number (the first only).
std::string withNumber(const std::string& text, int n) {
    std::string out;
    UIUtil::replaceString(text, "%d", std::to_string(n), out);
    return out;
}

engine::Size grown(const engine::Size& size, float w, float h) { return engine::Size(size.width + w, size.height + h); }

// Walks down the whole tree below the widget, so labels inside a button take the colour too. A
// caller that wants one of them to keep its colour has to restore it afterwards.
void tintTree(engine::ui::Widget* widget, const engine::Color3B& colour) {
    if (!widget) return;
    widget->setColor(colour);
    for (engine::ui::Widget* child : widget->getWidgetChildren()) tintTree(child, colour);
}

}  // namespace

// The order matters: setupRows hands the index in this table to itemsNeeded, which gives rows 2
// and 3 their own amounts. A row moved or inserted here needs the same change there.
const UIAssistPtRecoveryDialog::Row UIAssistPtRecoveryDialog::kRows[4] = {
    {false, "null_one_all", kCharge1, "TEXT_ONE_RECOVER", 26},
    {false, "null_one_all", kChargeAll, "TEXT_FULL_RECOVER", 15},
    {true, "null_one_all_2", kCharge1More, "TEXT_ONE_RECOVER_NUM", 26},
    {true, "null_one_all_2", kChargeAllMore, "TEXT_FULL_RECOVER_NUM", 15},
};

// With a maximum of 5 points, row 2 needs 5 * 5 = 25 single items and row 3 needs 5 full ones.
// Rows 0 and 1 need one item whatever the maximum is.
int UIAssistPtRecoveryDialog::itemsNeeded(int row, int max) {
    switch (row) {
        case 2: return max * max;
        case 3: return max;
        default: return 1;
    }
}

UIAssistPtRecoveryDialog::UIAssistPtRecoveryDialog(bool extended)
    : UIDialogBase(kScreenName, extended ? kExtendedLayoutFile : kLayoutFile, engine::Point(0.f, 0.f), 0,
                   kTouchPriority),
      mbExtended(extended) {}

UIAssistPtRecoveryDialog* UIAssistPtRecoveryDialog::create() {
    // The layout is chosen once, here. mbExtended then decides which widget names the other
    // methods look for, so it must agree with the file that was loaded.
    return initialised(new UIAssistPtRecoveryDialog(tuning(631) != 0));
}

// In the extended layout the off button gets no type of its own here, because onButtonPushed uses
// it to step the level. Only the plain layout reports on and off to the owner.
UIDialogBase::EDialogButton UIAssistPtRecoveryDialog::btnNameToType(const std::string& name) {
    if (name == kCharge1) return DLG_BTN_CHARGE_ONE;
    if (name == kChargeAll) return DLG_BTN_CHARGE_ALL;
    if (name == kUnitIcon) return DLG_BTN_CHARA_PIVOT;
    if (mbExtended) {
        if (name == kCharge1More) return DLG_BTN_CHARGE_ONE_2;
        if (name == kChargeAllMore) return DLG_BTN_CHARGE_ALL_2;
    } else {
        if (name == kOn) return DLG_BTN_ON;
        if (name == kOff) return DLG_BTN_OFF;
    }
    return UIDialogBase::btnNameToType(name);
}

bool UIAssistPtRecoveryDialog::init() {
    // Its buttons answer through the input manager, made if none exists yet.
    InputManager::getInstance();
    if (!UIDialogBase::init()) return false;
    setEnabledAndVisibility("null_all", false, false);
    setEnabledAndVisibility("null_one", false, false);
    if (engine::ui::Widget* ok = getChildByNameRec(getRootWidget(), kOk)) {
        ok->setVisible(false);
        ok->setTouchEnabled(false);
    }
    // Both setups look widgets up under the root, so they come after the base init, and both come
    // before open, whose openSub reads the level that setupFastSetting stores.
    setupRows();
    setupFastSetting();
    if (engine::ui::Widget* box = getChildByNameRec(getRootWidget(), "null"))
        if (engine::ui::Widget* text = getChildByNameRec(box, "dialog_text")) text->setVisible(false);
    MainController* town = MainController::mpInstance;
    // The dialog opens as part of init, so a failed open also makes init fail. Without a town
    // controller the layer passed on is null.
    return open(kDialogID, town ? town->getGUILayer() : nullptr, nullptr, nullptr);
}

void UIAssistPtRecoveryDialog::setupRows() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* m = master();
    const int max = player ? player->getAssistPtMax() : 0;
    for (int r = 0; r < 4; ++r) {
        const Row& row = kRows[r];
        // The plain layout takes just the first two rows.
        if (row.extended && !mbExtended) continue;
        engine::ui::Widget* parent = getChildByNameRec(getRootWidget(), row.parent);
        engine::ui::Widget* button = parent ? getChildByNameRec(parent, row.button) : nullptr;
        if (!button) continue;
        const int owned = player ? player->getItemCount(row.itemID) : 0;
        const int needed = itemsNeeded(r, max);
        engine::ui::Label* stock = labelIn(button, "text_stock");
        // Holding exactly the needed number is enough. With a maximum of 5 and 20 single items,
        // row 0 needs 1 and stays usable, while row 2 needs 25 and is greyed.
        if (owned < needed) {
            // The tint below also reaches the stock label inside the button, so its colour is
            // saved first and put back, which leaves the owned count ungreyed.
            const engine::Color3B kept = stock ? stock->getColor() : engine::Color3B::white();
            button->setTouchEnabled(false);
            tintTree(button, kGrey);
            if (stock) stock->setColor(kept);
        }
        setLabel(button, "text_charge", withNumber(UIUtil::textOf(row.textID), needed));
        const DataBase::MasterItem* item = m ? m->mMasterItemArray.getRecord(row.itemID, false) : nullptr;
        // The number goes in before the name, so a "%d" within an item's name would not be taken
        // for the count. An item without a master record gets an empty name.
        std::string have = withNumber(UIUtil::textOf("TEXT_HAVE_NUM"), owned);
        std::string named;
        UIUtil::replaceString(have, "%s", item ? UIUtil::textOf(item->nameTid.c_str()) : std::string(), named);
        setLabel(button, "text_stock", named);
    }
}

void UIAssistPtRecoveryDialog::setText(const char* parent, const char* label, const char* textID) {
    engine::ui::Widget* box = getChildByNameRec(getRootWidget(), parent);
    if (box) setLabel(box, label, UIUtil::textOf(textID));
}

void UIAssistPtRecoveryDialog::setupFastSetting() {
    engine::ui::Widget* root = getRootWidget();
    engine::ui::Widget* autoBox = getChildByNameRec(root, "dialog_text_auto");
    // With the setting switched off by master data, mLevelShown stays 0 and the first pair of
    // recovery buttons is shown.
    if (tuning(608) == 0) {
        if (autoBox) autoBox->setVisible(false);
        return;
    }
    if (autoBox) autoBox->setVisible(true);
    // The two start equal. Only mLevelShown moves when buttons are pushed, so the owner can
    // compare them to see whether the player changed the setting.
    mLevelShown = mLevelAtOpening = getFastFriendTraining();
    setLabel(root, "dialog_auto_text", UIUtil::textOf("FAST_FT_DESC1"));
    setText("auto_text", "text_1", "FAST_FT_SUBTITLE");
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Level 4 is still locked and level 5 is open; no player counts as locked. This branch returns
    // before the unit is read, so mUnitID stays 0.
    if (!player || player->mAssistPtLevel < kUnlockLevel) {
        setEnabledAndVisibility(kUnitIcon, false, false);
        setEnabledAndVisibility(kOff, false, false);
        if (!mbExtended) {
            setEnabledAndVisibility(kOn, false, false);
            setText("auto_text", "text_2", "FAST_FT_LOCK");
            return;
        }
        setEnabledAndVisibility(kEasy, false, false);
        setEnabledAndVisibility(kMoreEasy, false, false);
        setEnabledAndVisibility("auto_text_2", false, false);
        engine::ui::Widget* box = getChildByNameRec(root, "auto_text");
        engine::ui::Label* first = labelIn(box, "text_1");
        engine::ui::Label* second = labelIn(box, "text_2");
        // The level buttons are already hidden at this point, so a layout lacking one of these
        // widgets still shows no way to change the setting.
        if (!box || !first || !second) return;
        // The second text box is hidden, so the first is moved and enlarged to hold the lock
        // notice. The box goes 80 to the left and its first label 80 to the right, which cancel
        // out across, while the second label ends up 30 further left.
        box->setPosition(box->getPosition() + engine::Point(-80.f, -50.f));
        first->setTextAreaSize(grown(first->getTextAreaSize(), 160.f, 16.f));
        first->setPosition(first->getPosition() + engine::Point(80.f, 0.f));
        second->setTextAreaSize(grown(second->getTextAreaSize(), 100.f, 100.f));
        second->setPosition(second->getPosition() + engine::Point(50.f, -58.f));
        for (engine::ui::Label* label : {first, second}) label->setFontSize(label->isHighResolution() ? 44.f : 22.f);
        // Replaces the subtitle written to the same label near the top of this method.
        first->setText(UIUtil::textOf("MORE_FAST_FT_LOCK_SUBTITLE"));
        second->setText(UIUtil::textOf("MORE_FAST_FT_LOCK_DESC"));
        return;
    }
    setText("auto_text", "text_2", "FAST_FT_DESC2");
    setLabel(root, "chara_text", UIUtil::textOf("FAST_FT_UNIT_DESC"));
    if (mbExtended) {
        setText("auto_text_2", "text_1", "MORE_FAST_FT_SUBTITLE");
        setText("auto_text_2", "text_2", "MORE_FAST_FT_DESC");
    }
    mUnitID = Util::SaveData::getInt(4, "LAST_FRI_TRN_ID", 0);
    // A remembered unit that is no longer in the player's deck falls back to 0, and then has no
    // custom name either.
    if (!player->mDeck.mUnits.getByUnitID(mUnitID)) mUnitID = 0;
    std::string name = mUnitID > 0 ? player->getUnitCustomName(mUnitID) : std::string();
    setUnitIconToImageView(root, kUnitIcon, mUnitID, name.c_str(), true);
    setToggleButton(mLevelShown);
}

// The visible button names the present level, and the others are hidden and disabled. The plain
// layout knows two states, so level 2 shows as on there, just like level 1.
void UIAssistPtRecoveryDialog::setToggleButton(int level) {
    setEnabledAndVisibility(kOff, level == 0, level == 0);
    if (!mbExtended) {
        setEnabledAndVisibility(kOn, level != 0, level != 0);
        return;
    }
    setEnabledAndVisibility(kEasy, level == 1, level == 1);
    setEnabledAndVisibility(kMoreEasy, level == 2, level == 2);
}

void UIAssistPtRecoveryDialog::updateVisibleUseButton() {
    // Level 2 alone is not enough: in the plain layout the first pair must stay, since setupRows
    // has not filled a second one.
    const bool second = mbExtended && mLevelShown == 2;
    setEnabledAndVisibility("null_one_all_2", second, second);
    setEnabledAndVisibility("null_one_all", !second, !second);
}

bool UIAssistPtRecoveryDialog::openSub(const std::string& id, const std::string& title, const std::string& message) {
    setTitleStr(title);
    setMsgText(message);
    (void)id;
    updateVisibleUseButton();
    return true;
}

bool UIAssistPtRecoveryDialog::onButtonPushed(const std::string& name) {
    if (!mbExtended) return true;
    // A push on the button of the present level moves to the next one: off (0) to 1, easy (1) to
    // 2, more easy (2) back to 0. Any other name leaves -1 and is passed on with true.
    int level = -1;
    if (name == kOff) level = 1;
    else if (name == kEasy) level = 2;
    else if (name == kMoreEasy) level = 0;
    if (level < 0) return true;
    mLevelShown = level;
    setToggleButton(level);
    updateVisibleUseButton();
    playOKSE();
    // The step has been dealt with here, so the last release is cleared and false returned, unlike
    // the pushes that are left to the owner.
    InputManager::getInstance()->clearLastReleased();
    return false;
}

}  // namespace CslTown
