/*
 * Runs the building menus of the training ground, the farm and the food storage.
 * WorkerBldgTouchCtrl holds the common path and takes what differs from a MenuKind table, while
 * the subclasses supply level and price and look at a pushed button before handing it on to the
 * base. openBldgUI lays out rows with their badges and locks, and taps arrive by button name in
 * buttonPushed. The training ground also opens selector screens and a feeding shop; these are
 * retained and polled in update, and openBasis refuses a second one meanwhile.
 */
#include "CastleTown/TrainingTouchCtrls.h"

#include <cstring>

#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/ConfirmBldg.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ShopCtrl.h"
#include "CastleTown/TownMenuBadges.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/UISelectUnit2.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/UnitQuery.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }
int tuning(int id) { return menuTuning(id); }
// Compares the text, not the pointers; a null name matches nothing.
bool isName(const char* name, const char* button) { return name && std::string(name) == button; }

// Both counts are 0 without a player, so a test of the form unitCount() < necessaryForOnHold() is
// then false.
int unitCount() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? static_cast<int>(player->mDeck.mUnits.size()) : 0;
}
int necessaryForOnHold() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->getNecessaryUnitCountForOnHold() : 0;
}

// Does nothing for a selector that is not open, so the destructor can call it for all three. The
// held reference is released last, which keeps the screen alive through close and the removal from
// its parent.
template <class Screen>
void closeScreen(Screen*& screen) {
    if (!screen) return;
    screen->close();
    if (screen->getParent()) screen->removeFromParent();
    engine::safeRelease(screen);
}

// The values are matched to the fields of MenuKind by position, so a new field there means a
// change in all three of these tables.
const WorkerBldgTouchCtrl::MenuKind& trainingMenuKind() {
    static const WorkerBldgTouchCtrl::MenuKind kind{
        BUILDING_TYPE_TRAINING, "CsltTrn", "BldgTraining", 48, "MTL_TRAINING", "CsltTrn.INF_trn_info",
        BldgUI::TABLE_TRAINING, 15, 3, "CST_TRN", "act", "BTN_TRAINER_BUY", "CsltTrn.trn_kun_Button",
        "CsltTrn.bldg_func_lock", "CsltTrn.trn_finish_Button", "WARN_LV_MAX_TRAINING", 2, false,
        {31, 32, 106, 24}};
    return kind;
}
const WorkerBldgTouchCtrl::MenuKind& farmMenuKind() {
    static const WorkerBldgTouchCtrl::MenuKind kind{
        BUILDING_TYPE_FARM, "CsltFarm", "BldgFarm", 46, "MTL_FARM", "CsltFarm.INF_farm_info", BldgUI::TABLE_FARM,
        18, 2, "CST_FRM", "shop", "BTN_BLEEDER_BUY", "CsltFarm.farm_shii_Button", "CsltFarm.bldg_func_lock",
        "CsltFarm.farm_finish_Button", "WARN_LV_MAX_FARM", 4, true, {45, 46, 109}};
    return kind;
}
const WorkerBldgTouchCtrl::MenuKind& storageMenuKind() {
    static const WorkerBldgTouchCtrl::MenuKind kind{
        BUILDING_TYPE_FOOD_STORAGE, "CsltStrg", "BldgStorage", 45, "MTL_STORAGE", "CsltStrg.INF_strg_info",
        BldgUI::TABLE_STORAGE, 16, 5, "CST_STG", "act", "BTN_KEEPER_BUY", "CsltStrg.strg_sou_Button",
        "CsltStrg.bldg_func_lock", "CsltStrg.strg_finish_Button", "WARN_LV_MAX_STORAGE", 5, false,
        {33, 34, 107}};
    return kind;
}

}  // namespace

// --- the shared worker building -----------------------------------------------------------------

WorkerBldgTouchCtrl::WorkerBldgTouchCtrl(MainController& controller, const MenuKind& menuKind)
    : BldgTouchBase(controller), mMenuKind(menuKind) {
    setBuildingType(menuKind.kind);
    setName(menuKind.nodeName);
}

bool WorkerBldgTouchCtrl::touched() { return openWithWaitList(mMenuKind.waitList, mMenuKind.kind); }

void WorkerBldgTouchCtrl::stopFlash() { stopFlashBuilding(mMenuKind.kind); }

void WorkerBldgTouchCtrl::openBldgUI() {
    MainController* town = controller();
    BldgUI* menu = createUITemplate(mMenuKind.uiKey);
    // Nothing is put on the interface layer when the menu or the town is missing.
    if (!menu || !town) return;
    setMenu(menu);
    town->addNodeToGUILayer(menu);
    ButtonInfoList rows;
    setupButtonInfoList(rows);
    setTitle(mMenuKind.titleIcon, mMenuKind.titleTextID, mMenuKind.infoButton, getLevel());
    setupButtonList(rows);
}

void WorkerBldgTouchCtrl::addRow(ButtonInfoList& rows, int id) {
    for (ButtonInfo& row : BldgUI::copyButtons(mMenuKind.table, {id})) {
        // Badges come before push_back, because the list stores a copy of the row as it stands at
        // that moment.
        setupBadgeInfo(row);
        rows.push_back(row);
    }
}

void WorkerBldgTouchCtrl::setupButtonInfoList(ButtonInfoList& rows) {
    // While the work can be finished at once, the finish row is the whole menu; otherwise addRows
    // supplies the building's usual rows.
    if (canEndImmediately()) {
        for (ButtonInfo& row : BldgUI::copyButtons(mMenuKind.table, {BldgUI::kFinishButtonID})) rows.push_back(row);
        return;
    }
    addRows(rows);
}

void WorkerBldgTouchCtrl::setupBadgeInfo(ButtonInfo& row) {
    // The level-up row is the one row with a state here; other rows stay as the table gives them.
    if (row.buttonID != mMenuKind.lvUpRowID) return;
    if (BldgUI::isWorkerHired(row)) {
        const int price = levelPrice();
        // levelPrice gives 0 when there is no master record for the level, so the row is dimmed
        // instead of being marked for a price of nothing.
        if (price < 1) row.dimmed = true;
        else row.exclamation = exclamationForPrice(kResMoney, price);
        return;
    }
    // Reached when the worker is not hired: the row then offers the worker in place of the next
    // level.
    setupWorkerOffer(row, mMenuKind.workerType, mMenuKind.workerModel, mMenuKind.workerAnm, mMenuKind.workerTextID);
}

// Null when there is no level-up controller or no player. Otherwise the dialog gets what the
// player has next to what the level needs, and the time in minutes.
ConfirmBldgLvUp* WorkerBldgTouchCtrl::createAndOpenConfirmLvUp() {
    BldgLvUpCtrl* lvUp = getLvUpCtrl();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!lvUp || !player) return nullptr;
    return BldgTouchBase::createAndOpenConfirmLvUp(mMenuKind.kind, true, player->getKeenCount(), lvUp->getNeedKeen(),
                                                   lvUp->getEndTimeMinute());
}

// True means the name was recognised, even when nothing could be done about it; false leaves it to
// the caller.
bool WorkerBldgTouchCtrl::buttonPushed(const char* name) {
    if (isName(name, mMenuKind.lvUpButton)) {
        Sound::SoundManager::playSE4UI_Ok();
        BldgLvUpCtrl* lvUp = getLvUpCtrl();
        if (!lvUp) return true;
        // The highest level is tested first and only warns. Work under way leads to the offer to
        // end it at once, and in the remaining case the level-up is put up for confirmation.
        if (lvUp->isLevelMax()) showWarning(menuText(mMenuKind.maxLevelWarning));
        else if (lvUp->isBuilding()) openConfirmEndImmDialog();
        else createAndOpenConfirmLvUp();
        return true;
    }
    if (isName(name, mMenuKind.lockButton)) {
        if (mMenuKind.okSoundOnLock) Sound::SoundManager::playSE4UI_Ok();
        pushWorkerLock(DataBase::MasterShop::WorkerType(mMenuKind.workerType));
        return true;
    }
    if (isName(name, mMenuKind.finishButton)) {
        Sound::SoundManager::playSE4UI_Ok();
        // Asked again at the tap, since the rows were laid out when the menu opened and the state
        // may have changed since.
        if (canEndImmediately()) {
            setEndImmKind(mMenuKind.endImmKind);
            openConfirmEndImmDialog();
        } else {
            showWarning("Invalid BuguID");
        }
        return true;
    }
    return false;
}

// --- the farm and the storage -------------------------------------------------------------------

FarmTouchCtrl::FarmTouchCtrl(MainController& controller) : WorkerBldgTouchCtrl(controller, farmMenuKind()) {}

int FarmTouchCtrl::getLevel() const {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Level 1 serves when there is no player, so the title and the price lookup still have a level
    // to use.
    return player ? player->mFarm.mLv : 1;
}

// The price stands in the record of the current level, not of the next one. A missing record gives
// 0, which setupBadgeInfo turns into a dimmed row.
int FarmTouchCtrl::levelPrice() const {
    const DataBase::MasterFarm* record = master()->mMasterFarmArray.getRecord(getLevel(), false);
    return record ? record->money : 0;
}

bool FarmTouchCtrl::buttonPushed(const char* name) {
    if (isName(name, "CsltFarm.farm_hiryo_Button")) {
        Sound::SoundManager::playSE4UI_Ok();
        // The farm gives up its menu before the shop opens, unlike the training ground, which
        // keeps its menu and watches the shop.
        closeMenu();
        if (MainController* town = controller()) town->openShop(4, true, false);
        return true;
    }
    return WorkerBldgTouchCtrl::buttonPushed(name);
}

StrgTouchCtrl::StrgTouchCtrl(MainController& controller) : WorkerBldgTouchCtrl(controller, storageMenuKind()) {}

int StrgTouchCtrl::getLevel() const {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->mFoodStorage.mLv : 1;
}

// Follows the same rule as the farm's price: the record of the current level, or 0 without one.
int StrgTouchCtrl::levelPrice() const {
    const DataBase::MasterStorage* record = master()->mMasterStorageArray.getRecord(getLevel(), false);
    return record ? record->money : 0;
}

// --- the training ground ------------------------------------------------------------------------

TrnTouchCtrl::TrnTouchCtrl(MainController& controller, TrainingInfo* training)
    : WorkerBldgTouchCtrl(controller, trainingMenuKind()), mpTraining(training) {}

// Replaced or gone with a selector open: the selector goes too.
TrnTouchCtrl::~TrnTouchCtrl() {
    closeScreen(mpUnitSelect);
    closeScreen(mpOnHoldSelect);
    closeScreen(mpSubLeaderSelect);
    // The shop is released but not closed, as this controller merely holds a reference to it.
    engine::safeRelease(mpFeedShop);
}

// The training record is used without a null check here and in the price, the selectors and
// update, so it must be valid for as long as this controller lives.
int TrnTouchCtrl::getLevel() const { return mpTraining->mLv; }

int TrnTouchCtrl::levelPrice() const {
    const DataBase::MasterTraining* record = master()->mMasterTrainingArray.getRecord(mpTraining->mLv, false);
    return record ? record->money : 0;
}

void TrnTouchCtrl::addRows(ButtonInfoList& rows) {
    for (const ButtonInfo& r : BldgUI::getButtonTable(BldgUI::TABLE_TRAINING)) {
        // The finish row has a menu to itself in setupButtonInfoList. Rows 13 and 24 can be
        // switched off by their master values: with 334 at 0 and 537 at 1, row 13 is left out and
        // row 24 stays.
        if (r.buttonID == BldgUI::kFinishButtonID) continue;
        if (r.buttonID == 13 && tuning(334) == 0) continue;
        if (r.buttonID == 24 && tuning(537) == 0) continue;
        // The table is shared, so badges and locks are written to a copy and do not carry over to
        // the next opening.
        ButtonInfo copy = r;
        setupBadgeInfo(copy);
        rows.push_back(copy);
    }
}

// The namespace must be written out: without it the name would find this method again and recurse
// without end. The same holds for the two sub-leader methods below.
int TrnTouchCtrl::calcUncheckCountAtTraining() const { return CslTown::calcUncheckCountAtTraining(); }

int TrnTouchCtrl::calcAbleOnHoldCount() const {
    MainController* town = controller();
    return town ? town->getAbleOnHoldCount() : 0;
}

int TrnTouchCtrl::calcAbleSubLeaderCount() const {
    MainController* town = controller();
    // The count depends on the server time, which comes from the town; without a town it is 0.
    return town ? CslTown::calcAbleSubLeaderCount(town->getVServerTime()) : 0;
}

int TrnTouchCtrl::getSubLeaderUnitIconID() const {
    MainController* town = controller();
    return town ? CslTown::getSubLeaderUnitIconID(town->getVServerTime()) : 0;
}

// A usable row gets its badge count, and a locked one is dimmed and gets a note on what is
// lacking. Most of it hangs on whether the worker is hired.
void TrnTouchCtrl::setupBadgeInfo(ButtonInfo& row) {
    const bool hired = BldgUI::isWorkerHired(row);
    MainController* town = controller();
    switch (row.buttonID) {
        case 12:
            if (hired) {
                row.badgeCount = calcUncheckCountAtTraining();
            } else {
                row.dimmed = true;
                row.locked = true;
                row.note = menuText("MENU_OPEN_TRAINING_UNIT_CHANGE");
            }
            break;
        case 13:
            // Needs the worker and enough units. With the worker hired, 12 units and 20 necessary,
            // the row is locked and its note is the LOCK2 text with 20; without the worker it is
            // the LOCK text, however many units there are.
            row.dimmed = !hired || unitCount() < necessaryForOnHold();
            row.locked = row.dimmed;
            if (hired) row.badgeCount = calcAbleOnHoldCount();
            if (row.dimmed)
                row.note = menuTextWith(hired ? "MENU_OPEN_TRAINING_UNIT_LOCK2" : "MENU_OPEN_TRAINING_UNIT_LOCK",
                                    necessaryForOnHold());
            break;
        case 14:
            if (hired) {
                row.badgeCount = town ? town->getGohanBoostCount() : 0;
            } else {
                row.dimmed = true;
                row.locked = true;
                row.note = menuText("MENU_OPEN_TRAINING_GOHAN");
            }
            break;
        case 24:
            // Both conditions must hold. When either fails, the icon is cleared along with the
            // lock, and the note tells a missing worker from too few units.
            if (hired && hasSubLeaderUnits()) {
                row.badgeCount = calcAbleSubLeaderCount();
                row.unitIconID = getSubLeaderUnitIconID();
            } else {
                row.unitIconID = 0;
                row.dimmed = true;
                row.locked = true;
                row.note = menuTextWith(hired ? "MENU_OPEN_TRAINING_SUBLEADER2" : "MENU_OPEN_TRAINING_SUBLEADER",
                                    kSubLeaderUnitCount);
            }
            break;
        case 15:
            // The base goes first because it sets up the worker offer; its note is replaced only
            // if that left the row locked.
            WorkerBldgTouchCtrl::setupBadgeInfo(row);
            if (!hired && row.locked) row.note = menuTextWith("MENU_OPEN_TRAINING_BUY", tuning(46));
            break;
        default: break;
    }
}

const BldgTouchBase::ButtonInfo* TrnTouchCtrl::getButtonInfo(const char* name) {
    const ButtonInfoList& table = BldgUI::getButtonTable(BldgUI::TABLE_TRAINING);
    // Looks at no more than the first five rows of the table; a name beyond them gives null, as
    // does an unknown one. The pointer leads into the shared table, not to a copy.
    for (size_t i = 0; i < table.size() && i < 5; ++i)
        if (checkBtn(name, table[i].widgetName.c_str())) return &table[i];
    return nullptr;
}

// Brings the open menu up to date without rebuilding it, for the way back from a selector. Opening
// the unit selector marks the units as checked, for instance, so that row's count can differ from
// the one the menu was opened with.
void TrnTouchCtrl::refreshBadge() {
    BldgUI* menu = getMenu();
    if (!menu) return;
    const std::pair<const char*, int> counts[] = {{"CsltTrn.trn_yuni_Button", calcUncheckCountAtTraining()},
                                                  {"CsltTrn.trn_onhold_Button", calcAbleOnHoldCount()},
                                                  {"CsltTrn.trn_subldr_Button", calcAbleSubLeaderCount()}};
    for (const auto& [name, count] : counts) {
        const ButtonInfo* row = getButtonInfo(name);
        // A row that is not found falls back to badge type 0.
        menu->refreshButtonBadge(name, count, row ? row->badgeType : 0, false);
    }
    const int icon = getSubLeaderUnitIconID();
    // The name is looked up for an icon above 0; otherwise an empty text is passed.
    menu->refreshGUIAEAnmWithUnitIcon("CsltTrn.trn_subldr_Button", icon, icon > 0 ? GetUnitName(icon) : "");
}

// True while one of this menu's own screens is open or a shop exists anywhere in the town.
bool TrnTouchCtrl::openBasis() { return isSubScreenOpen() || ShopCtrl::mpInstance != nullptr; }

// Deals with the training ground's own buttons and passes other names to the base. The lock
// buttons just warn. A button that opens something first asks openBasis, and a refused tap still
// returns true, so the base does not act on it.
bool TrnTouchCtrl::buttonPushed(const char* name) {
    MainController* town = controller();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (isName(name, "CsltTrn.bldg_expbst_lock")) {
        showWarning(menuText("WARN_LOCK_EXP_BOOST"));
        return true;
    }
    if (isName(name, "CsltTrn.bldg_unitchg_lock")) {
        showWarning(menuText("WARN_LOCK_UNIT_CHANGE"));
        return true;
    }
    if (isName(name, "CsltTrn.bldg_subldr_lock")) {
        // With enough units the lock comes from the worker not being hired, hence the two texts.
        showWarning(menuText(hasSubLeaderUnits() ? "WARN_SUB_LDR_LOCK" : "WARN_SUB_LDR_LOCK2"));
        return true;
    }
    if (isName(name, "CsltTrn.trn_yuni_Button")) {
        if (openBasis()) return true;
        Sound::SoundManager::playSE4UI_Ok();
        openSelectMenu();
        return true;
    }
    if (isName(name, "CsltTrn.trn_subldr_Button")) {
        // Answers the tap without any warning or sound when there is no player or canBuyWorker
        // refuses.
        if (!player || !player->canBuyWorker(3, false)) return true;
        if (!hasSubLeaderUnits()) {
            showWarning(menuText("WARN_SUB_LDR_LESS_UNIT"));
            return true;
        }
        if (openBasis()) return true;
        Sound::SoundManager::playSE4UI_Ok();
        openSubLeaderSelectMenu();
        return true;
    }
    if (isName(name, "CsltTrn.trn_onhold_Button")) {
        // Uses the same limit as the row's lock in setupBadgeInfo. Reaching it is enough: with 20
        // necessary, 19 units bring the warning and 20 open the selector.
        if (unitCount() < necessaryForOnHold()) {
            showWarning(menuTextWith("WARN_MENU_OPEN_TRAINING_UNIT_LOCK", necessaryForOnHold()));
            return true;
        }
        if (openBasis()) return true;
        Sound::SoundManager::playSE4UI_Ok();
        openOnHoldSelectMenu();
        return true;
    }
    if (isName(name, "CsltTrn.bldg_onhold_lock")) {
        // With the unit count reached, the general unit-change warning is shown; below it the text
        // names the necessary number.
        if (unitCount() >= necessaryForOnHold()) showWarning(menuText("WARN_LOCK_UNIT_CHANGE"));
        else showWarning(menuTextWith("WARN_MENU_OPEN_TRAINING_UNIT_LOCK2", necessaryForOnHold()));
        return true;
    }
    if (isName(name, "CsltTrn.trn_gohan_Button")) {
        if (openBasis()) return true;
        Sound::SoundManager::playSE4UI_Ok();
        if (town) town->openShop(4, false, false);
        // Holds whichever shop is live after the call, so that its result can still be read later.
        // If none opened, this is null and update drops the watch at its next run.
        engine::safeAssign(mpFeedShop, ShopCtrl::mpInstance);
        mbFeedShopOpen = true;
        return true;
    }
    return WorkerBldgTouchCtrl::buttonPushed(name);
}

void TrnTouchCtrl::openSelectMenu() {
    MainController* town = controller();
    PlayerInfo* player = GetCurrentPlayerInfo();
    // A selector still held is not opened a second time; without a town or a player there is
    // nothing to show.
    if (mpUnitSelect || !town || !player) return;
    UISelectUnit* screen = UISelectUnit::create(town);
    if (!screen) return;
    UISelectUnitElement::UnitParamList list;
    for (UnitInfo* unit : player->mDeck.mUnits) {
        if (!unit) continue;
        UISelectUnitElement::UnitParam param;
        param.unitID = unit->mUnitID;
        param.isChecked = unit->mUnitID == mpTraining->mUnitID;
        // Has to be read before the next line marks the unit as checked, or no unit would ever
        // show as new.
        param.isNew = !unit->mCheckedAtTraining;
        unit->checkedAtTraining(true);
        list.push_back(param);
    }
    UISelectUnit::Config config;
    config.mUnitID = mpTraining->mUnitID;
    config.mTitleKey = "UI_TTL_UNIT_SEL";
    config.mTitleIcon = 5;
    // The detail panel over the training ground of the slot's level.
    config.mBgKind = UIUnitDetail::BG_TRAINING;
    config.mBgRecordID = mpTraining->mLv;
    config.showCondition = false;
    town->addNodeToGUILayer(screen);
    screen->setup(list, config);
    screen->open();
    // The reference is kept for update to poll, and the flag below makes openBasis turn down
    // further screens until the selector is closed.
    engine::safeAssign(mpUnitSelect, screen);
    setSubScreenOpen(true);
}

namespace {

// One entry per unit in list order, `fill` writing what the list shows and
// giving the unit's rank; the unit of the highest rank above 0 (the first on
// a tie) is preselected.
template <class Fill>
UISelectUnit2::Config listUnits(const PlayerInfo& player, UISelectUnitElement::UnitParamList& list, Fill fill) {
    UISelectUnit2::Config config;
    // Starting at 0 with a strict comparison means rank 0 never preselects and a tie keeps the
    // earlier unit: ranks 0, 2, 5, 5 pick the third. If no rank is above 0, mUnitID keeps the
    // value it has in a new Config.
    int highest = 0;
    for (const UnitInfo* unit : player.mDeck.mUnits) {
        if (!unit) continue;
        UISelectUnitElement::UnitParam param;
        param.unitID = unit->mUnitID;
        const int rank = fill(*unit, param);
        list.push_back(param);
        if (rank > highest) {
            highest = rank;
            config.mUnitID = unit->mUnitID;
        }
    }
    return config;
}

}  // namespace

// Common last step of the two list selectors. `held` is a reference to the member, so the
// assignment reaches the pointer that update polls. If the screen could not be created, neither
// that pointer nor the flag changes and the menu stays usable.
template <class Screen>
void TrnTouchCtrl::openSelector(Screen*& held, Screen* screen, const UISelectUnitElement::UnitParamList& list,
                                const UISelectUnit2::Config& config) {
    MainController* town = controller();
    if (!screen || !town) return;
    town->addNodeToGUILayer(screen);
    screen->setup(list, config);
    screen->open();
    engine::safeAssign(held, screen);
    setSubScreenOpen(true);
}

void TrnTouchCtrl::openOnHoldSelectMenu() {
    MainController* town = controller();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (mpOnHoldSelect || !town || !player) return;
    UISelectUnitElement::UnitParamList list;
    UISelectUnit2::Config config = listUnits(*player, list, [](const UnitInfo& unit, UISelectUnitElement::UnitParam& p) {
        // The flag serves both as the index shown and as the rank, so the unit with the highest
        // flag is preselected.
        p.onHoldIndex = unit.mOnHoldFlg;
        return unit.mOnHoldFlg;
    });
    config.mTitleKey = "UI_TTL_ON_HOLD_SEL";
    config.mTitleIcon = 151;
    config.mValue1 = 5;
    config.mValue2 = mpTraining->mLv;
    openSelector(mpOnHoldSelect, UISelectUnit2::create(*town), list, config);
}

void TrnTouchCtrl::openSubLeaderSelectMenu() {
    MainController* town = controller();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (mpSubLeaderSelect || !town || !player) return;
    const int most = getSubLeaderCountMax(town->getVServerTime());
    // When this is false, every unit ranks 0 and listUnits preselects none.
    const bool preselect = tuning(537) != 0 && most > 0;
    UISelectUnitElement::UnitParamList list;
    UISelectUnit2::Config config =
        listUnits(*player, list, [most, preselect](const UnitInfo& unit, UISelectUnitElement::UnitParam& p) {
            // An index above the present maximum is shown as 0: with a maximum of 2, a unit stored
            // as sub-leader 3 appears as not chosen.
            p.subLeaderIndex = unit.isSubLeader() && unit.mSubleaderIndex <= most ? unit.mSubleaderIndex : 0;
            p.leaderSkillLevel = unit.mLeaderSkillLevel;
            return preselect ? unit.mSubleaderIndex : 0;
        });
    config.mTitleKey = "UI_TTL_SUB_LDR_SEL";
    config.mTitleIcon = 155;
    config.mValue1 = 1;
    config.mValue2 = mpTraining->mLv;
    openSelector(mpSubLeaderSelect, UISelectSubLeader::create(*town), list, config);
}

// Clearing the flag lets the menu's buttons open screens again. The menu itself stays; a caller
// that wants it gone calls closeMenu afterwards.
void TrnTouchCtrl::closeSelectMenu() {
    closeScreen(mpUnitSelect);
    setSubScreenOpen(false);
}

void TrnTouchCtrl::closeHoldSelectMenu() {
    closeScreen(mpOnHoldSelect);
    setSubScreenOpen(false);
}

void TrnTouchCtrl::closeSubLeaderSelectMenu() {
    closeScreen(mpSubLeaderSelect);
    setSubScreenOpen(false);
    // Closing this selector also refreshes the badge on the field, which the other two do not do.
    if (MainController* town = controller()) town->refreshFieldBadge();
}

// Polls whatever is open, one thing per call: a held selector returns early, so the shop is looked
// at only when there is none. Back returns to the menu with fresh badges, and close takes the menu
// along.
void TrnTouchCtrl::update(float dt) {
    WorkerBldgTouchCtrl::update(dt);
    MainController* town = controller();
    if (mpUnitSelect) {
        if (mpUnitSelect->isBackPushed()) {
            closeSelectMenu();
            refreshBadge();
        } else if (mpUnitSelect->isClosePushed()) {
            closeSelectMenu();
            closeMenu();
        } else if (const int unit = mpUnitSelect->getPushedUnitID(); unit != 0) {
            // The unit already in training is no change to ask for.
            if (unit != mpTraining->mUnitID && town) town->changeTrnUnit(mpTraining->getID(), unit);
            // The chosen ID was copied into `unit` beforehand, because closing gives up the
            // reference to the screen. A choice closes the menu too, even when it is the unit
            // already in training.
            closeSelectMenu();
            closeMenu();
        }
        return;
    }
    // Unlike the unit selector, this one and the next are asked only for back and close, not for a
    // chosen unit.
    if (mpOnHoldSelect) {
        if (mpOnHoldSelect->isBackPushed()) {
            closeHoldSelectMenu();
            refreshBadge();
        } else if (mpOnHoldSelect->isClosePushed()) {
            closeHoldSelectMenu();
            closeMenu();
        }
        return;
    }
    if (mpSubLeaderSelect) {
        if (mpSubLeaderSelect->isBackPushed()) {
            closeSubLeaderSelectMenu();
            refreshBadge();
        } else if (mpSubLeaderSelect->isClosePushed()) {
            closeSubLeaderSelectMenu();
            closeMenu();
        }
        return;
    }
    // The feeding shop is watched until it answers or goes: left by back,
    // the menu stays; closed, the menu closes with it.
    if (!mbFeedShopOpen) return;
    // A missing shop counts as running here, so that the next line alone decides that it is gone.
    const int result = mpFeedShop ? mpFeedShop->getResult() : ShopCtrl::RESULT_RUNNING;
    // A shop can also go without a result: it still reports running, but the live instance is
    // another one or none. The watch then ends and the menu stays open.
    const bool gone = !mpFeedShop || (result == ShopCtrl::RESULT_RUNNING && ShopCtrl::mpInstance != mpFeedShop);
    if (result == ShopCtrl::RESULT_RUNNING && !gone) return;
    if (result == ShopCtrl::RESULT_CLOSE) closeMenu();
    // Reached for any result other than running and for a shop that is gone; clearing the flag
    // keeps later updates from closing the menu again.
    mbFeedShopOpen = false;
    engine::safeRelease(mpFeedShop);
}

}  // namespace CslTown
