/*
 * Runs the skill and leader skill level-up dialogs, each of which either asks for the purchase or
 * reports the finish. open and openFinish meet in openWithKey, which stores the unit and the mode
 * and takes the texts from the dialog's record. openSub checks that the unit and its skill record
 * exist and hands over to the subclass's setupConfirm or setupFinish, which rely on that check. A
 * press on the OK button is noted while its name is translated, and update removes the dialog
 * afterwards.
 */
#include "CastleTown/ui/UISkillLvUpDialog.h"

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterLeaderSkill.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/CastlePreview.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/UIUtil.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/Label.h"

namespace CslTown {

const engine::Color3B UISkillDialogBase::kWhite(255, 255, 255);
const engine::Color3B UISkillDialogBase::kRaise(255, 204, 0);
// Marks a cost that is higher than what the player holds.
const engine::Color3B UISkillDialogBase::kShort(255, 115, 163);

namespace {

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }
std::string textOf(const char* id) { return UIUtil::textOf(id); }
std::string textOf(const std::string& id) { return UIUtil::textOf(id.c_str()); }

const UnitInfo* ownedUnit(int unitID) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Null without a player, for an id below 1, or when the lookup in the player's deck finds
    // nothing.
    return player && unitID > 0 ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
}

// The skill record of exactly that level (the table answers its top level past it).
const DataBase::MasterSkill* skillAt(int unitID, int level) {
    // Comparing the level exposes the top: if 10 is the highest, asking for 11 answers the record
    // of 10, and the mismatch turns it into null. setupConfirm relies on this to see that there is
    // no next level.
    const DataBase::MasterSkill* record = level >= 1 ? GetUnitSkillParameter(unitID, level) : nullptr;
    return record && record->isValid() && record->nskillLevel == level ? record : nullptr;
}

void setShown(engine::ui::Widget* parent, const char* name, bool on) {
    if (engine::ui::Widget* widget = parent ? GUIBase::getChildByNameRec(parent, name) : nullptr) {
        widget->setVisible(on);
        widget->setTouchEnabled(on);
    }
}

}  // namespace

// --- what the twins share ----------------------------------------------------------------------------

bool UISkillDialogBase::init() {
    // The clock image stays a picture: the time is written beside it.
    setTimerIconSwapEnabled(false);
    return UIDialogBase::init();
}

int UISkillDialogBase::ownedAmount(int itemType) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return 0;
    switch (itemType) {
    case 1: return player->getKeenCount();
    case 2: return player->getFoodCount();
    case 11: return player->getDragonMedal();
    // Without a player or for another type the answer is 0, and setCost then colours an amount it
    // shows as short.
    default: return 0;
    }
}

UIDialogBase::EDialogButton UISkillDialogBase::btnNameToType(const std::string& name) {
    const std::string screen = getScreenName() + ".";
    // The purchase button reports the same value as the OK button but does not ask for removal, so
    // after a purchase the dialog stays until something else takes it away.
    if (name == screen + "purchase") return DLG_BTN_OK;
    if (name == screen + "dialog_ok") {
        // Read while the base's update runs: the dialog leaves once it has returned.
        mbRemoveAfterUpdate = true;
        return DLG_BTN_OK;
    }
    return DLG_BTN_NONE;
}

void UISkillDialogBase::update(float dt) {
    // The base's update can run the owner's callback, and that may drop the last reference to the
    // dialog. The extra reference keeps the members readable until the release at the end, after
    // which the object may be gone.
    retain();
    UIDialogBase::update(dt);
    if (mbRemoveAfterUpdate) {
        // Cleared before leaving, so that a dialog added to a parent again does not leave at once.
        mbRemoveAfterUpdate = false;
        if (getParent()) removeFromParent();
    }
    release();
}

void UISkillDialogBase::playOKSE() { Sound::SoundManager::playSE4UI_Decide(); }

bool UISkillDialogBase::open(int unitID, engine::Node* parent, engine::Ref* target, SEL_DialogButton callback) {
    return openWithKey(unitID, false, parent, target, callback);
}

bool UISkillDialogBase::openFinish(int unitID, engine::Node* parent, engine::Ref* target,
                                   SEL_DialogButton callback) {
    return openWithKey(unitID, true, parent, target, callback);
}

bool UISkillDialogBase::openWithKey(int unitID, bool finish, engine::Node* parent, engine::Ref* target,
                                    SEL_DialogButton callback) {
    // The unit and mode come first: openSub, hasShownRecord and shownLevel read them during the
    // opening.
    mUnitID = unitID;
    mbFinish = finish;
    const char* key = finish ? finishKey() : confirmKey();
    const DataBase::MasterDialog* record = master()->mMasterDialogArray.getRecord(key, true);
    return UIDialogBase::open(key, textOf(record->ttlTID), textOf(record->dlgTID), parent, target, callback);
}

void UISkillDialogBase::setText(engine::ui::Widget* parent, const char* name, const std::string& text,
                                const engine::Color3B& colour) {
    engine::ui::Widget* widget = parent ? getChildByNameRec(parent, name) : nullptr;
    // A placeholder is not drawn itself: its text goes on a label inside it.
    if (widget && isPlaceholderName(widget->getName())) {
        CastlePreview::setLabel(parent, name, text, colour);
        return;
    }
    // The cast of a null pointer is null, so a missing widget and one of another type both end
    // quietly on the next line.
    auto* label = dynamic_cast<engine::ui::Label*>(widget);
    if (!label) return;
    label->setText(text);
    label->setColor(colour);
    label->setVisible(true);
}

engine::ui::Widget* UISkillDialogBase::purchaseButton() const {
    return getChildByNameRec(getRootWidget(), getScreenName() + ".purchase");
}

// "null" is the literal name of the widget that holds the confirmation, not a missing name.
engine::ui::Widget* UISkillDialogBase::confirmBody() const { return getChildByNameRec(getRootWidget(), "null"); }

void UISkillDialogBase::setCost(engine::ui::Widget* purchase, const char* name, int type, int amount) {
    engine::ui::Widget* widget = purchase ? getChildByNameRec(purchase, name) : nullptr;
    if (!widget) return;
    // A cost of no kind is no price to show.
    if (type == 0 || amount <= 0) {
        widget->setVisible(false);
        return;
    }
    // Holding exactly the amount is enough: a cost of 300 is white with 300 held and marked as
    // short with 299.
    UIUtil::setupLabelASAndIcon(this, widget, type, amount, ownedAmount(type) < amount ? kShort : kWhite);
}

void UISkillDialogBase::setupModel() { UIUtil::addUnitModel(getChildByNameRec(getRootWidget(), "unit"), mUnitID, {}); }

bool UISkillDialogBase::openSub(const std::string& id, const std::string& title, const std::string& message) {
    const DataBase::MasterUnitParameter* param =
        master()->mMasterUnitParameterArray.getMasterUnitParameterWithID(mUnitID, false);
    // The set-ups below read the unit and its record without testing them again, so this check
    // must come before them. If it fails the dialog still opens, with its texts and buttons as the
    // base and the layout left them.
    if (!param || !ownedUnit(mUnitID) || !hasShownRecord()) return true;
    // The record's title icon beside the title.
    setTitleStr(title);
    setMsgText("dialog_text", message);
    const std::string screen = getScreenName() + ".";
    if (mbFinish) {
        setShown(getRootWidget(), confirmPanelName(), false);
        // The hidden panel's purchase button is switched off separately, since a press on it would
        // still be reported as OK.
        if (engine::ui::Widget* purchase = purchaseButton()) purchase->setTouchEnabled(false);
        engine::ui::Widget* panel = getChildByNameRec(getRootWidget(), "finish");
        setupFinish(panel);
        setupModel();
        const DataBase::MasterDialog* record = master()->mMasterDialogArray.getRecord(id.c_str(), true);
        // The touch set-up gave the OK button the screen's name in front: a path cannot name it.
        setLabelTextByNameHierarchy(getChildByNameRec(getRootWidget(), screen + "dialog_ok"), "text",
                                    textOf(record->b1TID).c_str(), true, false);
        return true;
    }
    setupConfirm();
    return true;
}

// --- the unit's skill -----------------------------------------------------------------------------------

UISkillLvUpDialog* UISkillLvUpDialog::create(const engine::Point& point, int zOrder, int touchPriority) {
    return initialised(new UISkillLvUpDialog(point, zOrder, touchPriority));
}

bool UISkillLvUpDialog::hasShownRecord() const {
    const UnitInfo* unit = ownedUnit(mUnitID);
    // Asks for the current level in both modes, because the confirmation takes cost and time from
    // that record too.
    return unit && skillAt(mUnitID, unit->mSkillLevel);
}

void UISkillLvUpDialog::setupFinish(engine::ui::Widget* panel) {
    const UnitInfo* unit = ownedUnit(mUnitID);
    const DataBase::MasterSkill* now = skillAt(mUnitID, unit->mSkillLevel);
    std::string name;
    GetSkillText(mUnitID, name, false, -1);
    // The level is joined to the name here, so a skill at level 5 ends in the level text and "5".
    name += textOf("UI_TXT_LV") + std::to_string(now->nskillLevel);
    if (panel) addLabelASWithWidget(panel, "SC_skill_name", name.c_str(), 1, 0, kWhite);
    std::string detail;
    GetSkillDetail(mUnitID, detail);
    setText(panel, "skill_text", detail, kWhite);
}

void UISkillLvUpDialog::setupConfirm() {
    const UnitInfo* unit = ownedUnit(mUnitID);
    // Not null here, because hasShownRecord has found the same record before openSub goes on.
    const DataBase::MasterSkill* now = skillAt(mUnitID, unit->mSkillLevel);
    const DataBase::MasterSkill* next = skillAt(mUnitID, unit->mSkillLevel + 1);
    // At the top level only the head is filled.
    if (!next) return;
    setShown(getRootWidget(), "finish", false);
    // Both buttons mean OK to the owner, and a press on this one would also remove the dialog, so
    // it must not take touches during the confirmation.
    if (engine::ui::Widget* ok = getChildByNameRec(getRootWidget(), getScreenName() + ".dialog_ok"))
        ok->setTouchEnabled(false);
    engine::ui::Widget* body = confirmBody();
    if (!body) return;
    if (engine::ui::Widget* levels = getChildByNameRec(body, "skill_lv")) {
        setText(levels, "NL_now_lv", textOf("UI_TXT_LV"), kWhite);
        setText(levels, "NL_up_lv", textOf("UI_TXT_LV"), kWhite);
        addLabelASForNumberWithWidget(levels, "SL_now_number", now->nskillLevel, 1, 0, kWhite);
        // The level to be reached stands out by its colour: a skill at 4 shows 4 in white and 5 in
        // the raise colour.
        addLabelASForNumberWithWidget(levels, "SL_up_number", next->nskillLevel, 1, 0, kRaise);
    }
    std::string name, detail;
    GetSkillText(mUnitID, name, false, -1);
    setText(body, "SC_skill_name", name, kRaise);
    GetSkillDetail(mUnitID, detail);
    setText(body, "skill_text", detail, kWhite);
    // Cost and time belong to the level being left: going from 5 to 6 reads the record of 5. A
    // first currency of 0 makes the whole step free, and both costs are passed as 0 so that
    // setCost hides them.
    const bool free = now->unitType == 0;
    engine::ui::Widget* purchase = purchaseButton();
    setCost(purchase, "NC_money", free ? 0 : now->unitType, free ? 0 : now->nskillLvUpKeen);
    setCost(purchase, "NC_food", free ? 0 : now->unitType2, free ? 0 : now->nskillLvUpKeen2);
    setShown(purchase, "icon_money", false);
    setShown(purchase, "icon_food", false);
    // Type 11 is the dragon medal, as in ownedAmount. When the second cost is in medals and not
    // food, this extra widget of the food price is hidden.
    if (!free && now->unitType2 == 11) setShown(purchase, "food_down", false);
    UIUtil::setupTimeLabel(this, body, "dialog_clock", now->nskillLvUpTime, nullptr);
}

// --- the leader skill -------------------------------------------------------------------------------------

UILeaderSkillLvUpDialog* UILeaderSkillLvUpDialog::create(const engine::Point& point, int zOrder,
                                                         int touchPriority) {
    return initialised(new UILeaderSkillLvUpDialog(point, zOrder, touchPriority));
}

const char* UILeaderSkillLvUpDialog::refTypeTextID(int refType) {
    switch (refType) {
    case 0: return "LEADER_SKILL_NOTICE_SUB";
    case 1: return "LEADER_SKILL_NOTICE_SUB_LEADER";
    case 2: return "LEADER_SKILL_NOTICE_LEADER";
    // For another type the caller leaves the notice as it stands in the layout.
    default: return nullptr;
    }
}

int UILeaderSkillLvUpDialog::shownLevel() const {
    const UnitInfo* unit = ownedUnit(mUnitID);
    const int level = unit ? unit->mLeaderSkillLevel : 0;
    // The confirmation shows the level to be bought and the finish the level reached. A unit
    // without a leader skill is at 0 and confirms level 1; a finish at 0 has no record to show,
    // and hasShownRecord refuses it.
    return mbFinish ? level : level + 1;
}

bool UILeaderSkillLvUpDialog::hasShownRecord() const {
    const int level = shownLevel();
    // Levels below 1 are not looked up, and a record that is not valid counts as none.
    const DataBase::MasterLeaderSkill* record = level >= 1 ? GetLeaderSkillMasterData(mUnitID, level) : nullptr;
    return record && record->isValid();
}

void UILeaderSkillLvUpDialog::setupFinish(engine::ui::Widget* panel) {
    const int level = shownLevel();
    std::string name, detail;
    // Name and detail take the level as an argument here, so the confirmation can describe a level
    // the unit does not have yet.
    GetLeaderSkillText(mUnitID, level, name);
    if (panel) addLabelASWithWidget(panel, "SC_skill_name", name.c_str(), 1, 0, kWhite);
    GetLeaderSkillDetail(mUnitID, level, detail);
    setText(panel, "skill_text", detail, kWhite);
}

void UILeaderSkillLvUpDialog::setupConfirm() {
    const int level = shownLevel();
    // hasShownRecord has already found this record for the same unit and level, so it is read
    // without a test.
    const DataBase::MasterLeaderSkill* record = GetLeaderSkillMasterData(mUnitID, level);
    setShown(getRootWidget(), "finish", false);
    if (engine::ui::Widget* ok = getChildByNameRec(getRootWidget(), getScreenName() + ".dialog_ok"))
        ok->setTouchEnabled(false);
    engine::ui::Widget* body = confirmBody();
    if (!body) return;
    std::string name, detail;
    GetLeaderSkillText(mUnitID, level, name);
    setText(body, "SC_ldskill_name", name, kRaise);
    GetLeaderSkillDetail(mUnitID, level, detail);
    setText(body, "ldskill_text", detail, kWhite);
    if (const char* notice = refTypeTextID(record->refType)) setText(body, "ldskill_text_obj", textOf(notice), kWhite);
    const bool free = record->unitType == 0;
    engine::ui::Widget* purchase = purchaseButton();
    // Unlike the plain skill, cost and time come from the record of the level to be reached: going
    // from 2 to 3 reads the record of 3. The second cost goes to the dragon medal's label in place
    // of the food's.
    setCost(purchase, "NC_money", free ? 0 : record->unitType, free ? 0 : record->leaderSkillLvUpKeen);
    setCost(purchase, "NC_dragon", free ? 0 : record->unitType2, free ? 0 : record->leaderSkillLvUpKeen2);
    UIUtil::setupTimeLabel(this, body, "dialog_clock", record->leaderSkillLvUpTime, nullptr);
}

}  // namespace CslTown
