/*
 * Runs the menus of two town buildings, the castle and the vault. Opening a menu builds a list of
 * button rows whose marks and locks come from the player record, and a push is then matched by the
 * widget name of its row, so a changed name also changes what a tap does. The castle control owns
 * the equipment window and polls its result. The vault control finds its growth controls through
 * node tags and keeps one of the level-up controls active for starting and finishing work.
 * Finishing a hunt or a craft early sends a request first and settles the rubies when the answer
 * arrives.
 */
#include "CastleTown/CastleTouchCtrls.h"

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/ChgEquipCtrl.h"
#include "CastleTown/ConfirmBldg.h"
#include "CastleTown/CslRanking4.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownUI.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/ui/UIUtil.h"
#include "CastleTown/GrowActCmd.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/TownMenuBadges.h"
#include "CastleTown/TownMenuWindows.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/VaultGrowCtrls.h"
#include "Event/UIOptionCtrl.h"
#include "GUI/WaitingMark.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "GUI/InputManager.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/Button.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }
int tuning(int id) { return menuTuning(id); }
// Compares the text and not the pointers; a null name matches no button.
bool isName(const char* name, const char* button) { return name && std::string(name) == button; }

// The old instance is taken out of the singleton slot before it leaves its parent, so code that
// runs during the removal no longer finds it as the live one.
template <class Self>
Self* takeOver() {
    if (Self* live = Singleton<Self>::mpInstance) {
        Singleton<Self>::mpInstance = nullptr;
        if (live->getParent()) live->removeFromParent();
    }
    return nullptr;
}

// The (kind, amount) prices of a wall or cannon record, both above 0.
template <class Record>
void addPrices(const Record* record, std::vector<std::vector<std::pair<int, int>>>& batches) {
    // A null record, as when there is none for the next level, or a price of 0 or less adds
    // nothing. Each batch therefore holds exactly two prices.
    if (!record || record->prime <= 0 || record->prime2 <= 0) return;
    batches.push_back({{record->unitType, record->prime}, {record->unitType2, record->prime2}});
}

}  // namespace

// --- the castle ---------------------------------------------------------------------------------

HQTouchCtrl::HQTouchCtrl(MainController& controller) : BldgTouchBase(controller), Singleton<HQTouchCtrl>(this) {
    setBuildingType(BUILDING_TYPE_CASTLE);
    setName("BldgHQ");
}

// Replaced or gone with its window open: the window goes too.
HQTouchCtrl::~HQTouchCtrl() { closeChgEquipUI(); }

// The old control goes before the new one is constructed, because both use the same singleton
// slot.
HQTouchCtrl* HQTouchCtrl::create(MainController& controller) {
    takeOver<HQTouchCtrl>();
    return make<HQTouchCtrl>(controller);
}

// One entry depends on the tuning: a value of 631 other than 0 puts 242 in the place of 38, so the
// list has eleven entries either way.
std::vector<int> HQTouchCtrl::waitList() {
    return {105, 117, 118, 119, 120, 121, 122, 37, 23, 50, tuning(631) != 0 ? 242 : 38};
}

bool HQTouchCtrl::touched() { return openWithWaitList(waitList(), BUILDING_TYPE_CASTLE); }

void HQTouchCtrl::stopFlash() { stopFlashBuilding(BUILDING_TYPE_CASTLE); }

// The template and the town are both needed before a menu is registered; if either is missing, no
// menu is set.
void HQTouchCtrl::openBldgUI() {
    MainController* town = controller();
    BldgUI* menu = createUITemplate(kUIKey);
    if (!menu || !town) return;
    setMenu(menu);
    town->addNodeToGUILayer(menu);
    ButtonInfoList rows;
    setupButtonInfoList(rows);
    setTitle(kTitleIcon, "MTL_BASE", "CsltHQ.INF_hq_info", kNoLevel);
    setupButtonList(rows);
}

// Each row gets its badge before push_back, since the list stores a copy and a later change to the
// loop's row would not reach it.
void HQTouchCtrl::setupButtonInfoList(ButtonInfoList& rows) {
    for (ButtonInfo& row : BldgUI::copyButtons(BldgUI::TABLE_CASTLE, {0, 1, 2, 3})) {
        setupBadgeInfo(row);
        rows.push_back(row);
    }
    // Only a value of exactly 1 adds the remodel row. Its lock level is the tuning 585 that
    // setupBadgeInfo and the warning text also read, so the level shown is the level checked.
    if (tuning(584) != 1) return;
    for (ButtonInfo& row : BldgUI::copyButtons(BldgUI::TABLE_CASTLE, {8})) {
        row.lockLevel = tuning(585);
        setupBadgeInfo(row);
        rows.push_back(row);
    }
}

// Goes by the button id and not by the place in the list, so rows can be reordered freely. Rows 1
// and 3 stay as they were copied.
void HQTouchCtrl::setupBadgeInfo(ButtonInfo& row) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    switch (row.buttonID) {
        case 0: row.badgeCount = calcEquipBadgeCount(); break;
        case 2: {
            const DataBase::MasterSummonsBall* ball =
                player ? master()->mMasterSummonsBallArray.getRecord(player->mDefenseCostLevel, false) : nullptr;
            // Without a record, or with a price of 0 or less, the row stays as it was copied.
            if (!ball || ball->money <= 0) break;
            row.exclamation = exclamationForPrice(kResMoney, ball->money);
            if (isDefenseLock()) {
                row.dimmed = true;
                row.locked = true;
                row.note = menuText("MENU_OPEN_HQ_DEFENSE");
            }
            break;
        }
        case 8:
            // A missing player counts as below the level. With the tuning at 10, castle level 9
            // locks the row and 10 opens it. The other widget name makes buttonPushed answer with
            // the level warning instead of opening the remodel screen.
            if (!player || player->getCastleLevel() < tuning(585)) {
                row.dimmed = true;
                row.locked = true;
                row.widgetName = "CsltHQ.hq_castle_remodel_lock_Button";
            } else {
                row.badgeCount = calcBuguCastleBadgeCount();
            }
            break;
        default: break;
    }
}

// The manager is asked whether it is enabled first, because the instance is only followed after a
// yes.
bool HQTouchCtrl::isDefenseLock() {
    return TutorialManager::isTutorialManagerEnabled() && TutorialManager::mpInstance->isDefenseLock();
}

int HQTouchCtrl::calcEquipBadgeCount() { return CslTown::calcEquipBadgeCount(); }

// Recounts the one button whose number the equipment window can change, so the open menu need not
// be rebuilt. Without a menu nothing happens.
void HQTouchCtrl::refreshBadge() {
    if (BldgUI* menu = getMenu()) menu->refreshButtonBadge("CsltHQ.hq_kuro_Button", calcEquipBadgeCount(), 0, false);
}

// Opens nothing itself: it tells whether a sub screen, the options or the ranking is already up.
// buttonPushed then swallows the tap, so two windows cannot stack.
bool HQTouchCtrl::openBasis() {
    return isSubScreenOpen() || UIOptionCtrl::mpInstance != nullptr || CslRanking4::mpInstance != nullptr;
}

void HQTouchCtrl::openRanking() {
    if (MainController* town = controller()) town->openRanking(this, true);
}

// True means that the name belongs to this menu, also when a window is already up or the town is
// missing. False is left for names that no branch knows.
bool HQTouchCtrl::buttonPushed(const char* name) {
    MainController* town = controller();
    if (isName(name, "CsltHQ.hq_kuro_Button")) {
        if (openBasis()) return true;
        Sound::SoundManager::playSE4UI_Ok();
        // A window still held in mpEquipCtrl, or a missing town, ends the push here, so a second
        // window is never created over the first.
        if (mpEquipCtrl || !town) return true;
        ChgEquipCtrl* ctrl = ChgEquipCtrl::create(*town);
        if (!ctrl) return true;
        // Keeps a reference of this control's own besides the parent's, so that update can go on
        // reading the result until closeChgEquipUI releases it.
        engine::safeAssign(mpEquipCtrl, ctrl);
        addChild(ctrl);
        ctrl->open();
        setSubScreenOpen(true);
        return true;
    }
    if (isName(name, "CsltHQ.hq_rank_Button")) {
        if (openBasis()) return true;
        Sound::SoundManager::playSE4UI_Ok();
        openRanking();
        return true;
    }
    if (isName(name, "CsltHQ.hq_leader_Button")) {
        // The same test that locks the row is made again here, before the sound and before the
        // menu closes, so a locked tap changes nothing but the warning.
        if (isDefenseLock()) {
            showWarning(menuText("WARN_DEFENSE_LOCK"));
            return true;
        }
        Sound::SoundManager::playSE4UI_Ok();
        closeMenu();
        if (CslTownUI* ui = town ? town->getTownUI() : nullptr) ui->setupDeployMain(true);
        return true;
    }
    if (isName(name, "CsltHQ.hq_gound_Button")) {
        Sound::SoundManager::playSE4UI_Ok();
        closeMenu();
        return true;
    }
    if (isName(name, "CsltHQ.hq_setting_Button")) {
        if (openBasis()) return true;
        Sound::SoundManager::playSE4UI_Ok();
        if (town) town->openOption(this, 0, true);
        return true;
    }
    if (isName(name, "CsltHQ.hq_castle_remodel_Button")) {
        closeMenu();
        Sound::SoundManager::playSE4UI_Ok();
        if (town) town->openCastleChange();
        return true;
    }
    if (isName(name, "CsltHQ.hq_castle_remodel_lock_Button")) {
        std::string warning;
        getWarningTextForOpenMenuLv(warning, tuning(585));
        showWarning(warning);
        return true;
    }
    return false;
}

// Runs on close, on back and from the destructor, so it must also work without a window; the sub
// screen flag is cleared in either case. The window is closed, then taken from its parent, and
// released last, as the release may destroy it.
void HQTouchCtrl::closeChgEquipUI() {
    if (mpEquipCtrl) {
        mpEquipCtrl->close();
        if (mpEquipCtrl->getParent()) mpEquipCtrl->removeFromParent();
        engine::safeRelease(mpEquipCtrl);
    }
    setSubScreenOpen(false);
}

// The window only reports a result, and its owner takes it down here. RESULT_CLOSE takes the
// castle menu along, while RESULT_BACK returns to that menu and recounts the equipment badge,
// because the player may have changed what is worn.
void HQTouchCtrl::update(float dt) {
    BldgTouchBase::update(dt);
    if (!mpEquipCtrl) return;
    switch (mpEquipCtrl->getResult()) {
        case ChgEquipCtrl::RESULT_CLOSE:
            closeChgEquipUI();
            closeMenu();
            break;
        case ChgEquipCtrl::RESULT_BACK:
            closeChgEquipUI();
            refreshBadge();
            break;
        default: break;
    }
}

// --- the vault ----------------------------------------------------------------------------------

VaultTouchCtrl::VaultTouchCtrl(MainController& controller)
    : BldgTouchBase(controller), Singleton<VaultTouchCtrl>(this) {
    setBuildingType(BUILDING_TYPE_VAULT);
    setName("BldgVault");
}

VaultTouchCtrl::~VaultTouchCtrl() {
    // Gone with the hunt's finish-now unanswered: its busy mark goes too.
    if (mbTreasureSaving) WaitingMark::waitOff();
}

VaultTouchCtrl* VaultTouchCtrl::create(MainController& controller) {
    takeOver<VaultTouchCtrl>();
    return make<VaultTouchCtrl>(controller);
}

std::vector<int> VaultTouchCtrl::waitList() { return {29, 30, 105, 117, 118, 119, 120, 121, 122}; }

// The treasure state counts only with mIsBuild above 0. Without a player there is no hunt.
bool VaultTouchCtrl::isTreasureHunting() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mVault.mIsBuild > 0 && player->mVault.mVaultState == VaultInfo::STATE_TREASURE;
}

// Keeps the node's tag and not its address, so a control that has been removed leaves no dangling
// pointer behind. 0 stands for no link, which means that a control needs its tag, other than 0,
// before it is linked. linked looks the node up anew on each call.
void VaultTouchCtrl::link(ELink which, engine::Node* ctrl) { mLinkTags[which] = ctrl ? ctrl->getTag() : 0; }
engine::Node* VaultTouchCtrl::linked(ELink which) const { return findLinked(mLinkTags[which]); }

void VaultTouchCtrl::setVaultLvUpCtrl(VaultLvUpCtrl* ctrl) { link(LINK_VAULT, ctrl); }
void VaultTouchCtrl::setCenterWallLvUpCtrl(WallLvUpCtrlBase* ctrl) { link(LINK_CENTER_WALL, ctrl); }
void VaultTouchCtrl::setSideWallLvUpCtrl(WallLvUpCtrlBase* ctrl) { link(LINK_SIDE_WALL, ctrl); }
void VaultTouchCtrl::setCannonLvUpCtrl(CannonLvUpCtrl* ctrl) { link(LINK_CANNON, ctrl); }
void VaultTouchCtrl::setTreasureCtrl(TreasureCtrl* ctrl) { link(LINK_TREASURE, ctrl); }
void VaultTouchCtrl::setBuguCastleMakeCtrl(BuguCastleMakeCtrl* ctrl) { link(LINK_BUGU_CASTLE, ctrl); }

// The cast gives null for a missing node and also for a node of another type under the same tag.
// The result of each of these getters therefore needs a null check.
VaultLvUpCtrl* VaultTouchCtrl::getVaultLvUpCtrl() const { return dynamic_cast<VaultLvUpCtrl*>(linked(LINK_VAULT)); }
WallLvUpCtrlBase* VaultTouchCtrl::getCenterWallLvUpCtrl() const {
    return dynamic_cast<WallLvUpCtrlBase*>(linked(LINK_CENTER_WALL));
}
WallLvUpCtrlBase* VaultTouchCtrl::getSideWallLvUpCtrl() const {
    return dynamic_cast<WallLvUpCtrlBase*>(linked(LINK_SIDE_WALL));
}
CannonLvUpCtrl* VaultTouchCtrl::getCannonLvUpCtrl() const { return dynamic_cast<CannonLvUpCtrl*>(linked(LINK_CANNON)); }
TreasureCtrl* VaultTouchCtrl::getTreasureCtrl() const { return dynamic_cast<TreasureCtrl*>(linked(LINK_TREASURE)); }
BuguCastleMakeCtrl* VaultTouchCtrl::getBuguCastleMakeCtrl() const {
    return dynamic_cast<BuguCastleMakeCtrl*>(linked(LINK_BUGU_CASTLE));
}

// Makes work that is already running the active control, so that canEndImmediately can see it. The
// links must be set before. The first running one wins, in the order vault, gate, side walls,
// cannon; when none is running the active control stays as it was.
void VaultTouchCtrl::setup() {
    for (BldgLvUpCtrl* ctrl : {static_cast<BldgLvUpCtrl*>(getVaultLvUpCtrl()),
                               static_cast<BldgLvUpCtrl*>(getCenterWallLvUpCtrl()),
                               static_cast<BldgLvUpCtrl*>(getSideWallLvUpCtrl()),
                               static_cast<BldgLvUpCtrl*>(getCannonLvUpCtrl())}) {
        if (ctrl && ctrl->isBuilding()) {
            setBldgLvUpCtrl(ctrl);
            return;
        }
    }
}

bool VaultTouchCtrl::touched() { return openWithWaitList(waitList(), BUILDING_TYPE_VAULT); }

void VaultTouchCtrl::stopFlash() { stopFlashBuilding(BUILDING_TYPE_VAULT); }

namespace {
// The control becomes the active one before it starts, so the finish button and its dialog refer
// to this work and not to an earlier one. The result is true whether or not a control is linked.
bool startWall(VaultTouchCtrl& vault, BldgLvUpCtrl* ctrl, bool useRuby) {
    if (ctrl) {
        vault.setBldgLvUpCtrl(ctrl);
        ctrl->tryStartLvUp(useRuby);
        vault.closeMenu();
    }
    return true;
}
}  // namespace

bool VaultTouchCtrl::tryStartCenterWallLvUp(bool useRuby) { return startWall(*this, getCenterWallLvUpCtrl(), useRuby); }
bool VaultTouchCtrl::tryStartSideWallLvUp(bool useRuby) { return startWall(*this, getSideWallLvUpCtrl(), useRuby); }
bool VaultTouchCtrl::tryStartCannonLvUp(bool useRuby) { return startWall(*this, getCannonLvUpCtrl(), useRuby); }

// The active control may still be that of a wall or the cannon, so the vault's own is put in place
// before the base class takes over.
void VaultTouchCtrl::startLvUp(bool useRuby) {
    setBldgLvUpCtrl(getVaultLvUpCtrl());
    BldgTouchBase::startLvUp(useRuby);
}

// A vault level-up is paid in food, so the dialog gets the food held and the food needed. Without
// the vault's control or a player it returns null and no dialog opens.
ConfirmBldgLvUp* VaultTouchCtrl::createAndOpenConfirmLvUp() {
    VaultLvUpCtrl* lvUp = getVaultLvUpCtrl();
    setBldgLvUpCtrl(lvUp);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!lvUp || !player) return nullptr;
    return BldgTouchBase::createAndOpenConfirmLvUp(BUILDING_TYPE_VAULT, false, player->getFoodCount(),
                                                   lvUp->getNeedFood(), lvUp->getEndTimeMinute());
}

// False means that the tuning has the craft switched off. With it on the result is true, and the
// menu closes only when a craft control was there to take the request.
bool VaultTouchCtrl::tryStartBuguCastleMake(int itemID, bool useRuby) {
    if (tuning(583) != 1) return false;
    if (BuguCastleMakeCtrl* make = getBuguCastleMakeCtrl()) {
        make->tryMakeBugu(itemID, useRuby);
        closeMenu();
    }
    return true;
}

bool VaultTouchCtrl::tryStartTreasure() {
    TreasureCtrl* treasure = getTreasureCtrl();
    MainController* town = controller();
    if (!treasure || !town) return false;
    // Uses the town's server time, the clock against which autoUpdate also measures the cool time.
    treasure->refresh(town->getVServerTime().getPastMsec());
    return true;
}

// The label belongs to the menu's treasure button and this class holds no reference to it. The
// pointer must therefore be cleared before the base class closes the menu; autoUpdate then stops
// at its null check.
void VaultTouchCtrl::closeMenu() {
    mpTreasureLabel = nullptr;
    mbCoolDisplayOn = false;
    BldgTouchBase::closeMenu();
}

void VaultTouchCtrl::openBldgUI() {
    MainController* town = controller();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    BldgUI* menu = createUITemplate(kUIKey);
    if (!menu || !town) return;
    setMenu(menu);
    town->addNodeToGUILayer(menu);
    // Both are reset for each new menu, because setupTreasureExtras sets them only while the vault
    // is cooling.
    mpTreasureLabel = nullptr;
    mbCoolDisplayOn = false;
    ButtonInfoList rows;
    setupButtonInfoList(rows);
    if (isTreasureHunting()) setTitle(kTitleIcon, "PEOPLE_TREASURE", "CsltVault.INF_vault_info", kNoLevel);
    else setTitle(kTitleIcon, "MTL_ADV_TEAM", "CsltVault.INF_vault_info", player ? player->mVault.mLv : 1);
    setupButtonList(rows);
    // Comes after setupButtonList, since the extras are hung on the treasure button that the list
    // creates.
    setupTreasureExtras();
}

// Does nothing when the menu has no treasure button, as during a hunt or a build, where the finish
// button stands alone. While cooling, the reset button shows even a count of 0; otherwise a grey
// count appears only from 1 up.
void VaultTouchCtrl::setupTreasureExtras() {
    BldgUI* menu = getMenu();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    engine::ui::Widget* button = menu ? menu->getButton("CsltVault.vault_treasure_Button") : nullptr;
    if (!button || !player) return;
    const int resets = player->getItemCount(kResetItem);
    if (player->mVault.isTreasureCool()) {
        // Starts empty; autoUpdate writes the remaining time into it.
        mpTreasureLabel = engine::LabelTTF::create("", GUIBase::kDefaultFontName, 18.f);
        if (mpTreasureLabel) {
            mpTreasureLabel->setName("text_treasure");
            button->addChild(mpTreasureLabel, 10);
        }
        // A button of its own over the treasure button: a tap on it uses a reset item.
        if (engine::ui::Button* reset = engine::ui::Button::create()) {
            reset->setName("CsltVault.button_reset");
            reset->loadTextures("ui_common_btn_on", "ui_common_btn", "", engine::ui::TextureResType::PLIST);
            // Must be off before setSize, since the button would otherwise take the size of its
            // texture and not the 44 x 44 set here.
            reset->ignoreContentAdaptWithSize(false);
            reset->setSize(engine::Size(44.f, 44.f));
            reset->setPosition(engine::Point(52.f, 52.f));
            if (engine::LabelTTF* count = engine::LabelTTF::create(std::to_string(resets), GUIBase::kDefaultFontName, 18.f)) {
                count->setName("pivot_reset");
                // The middle of the 44 x 44 button.
                count->setPosition(engine::Point(22.f, 22.f));
                reset->addChild(count, 1);
            }
            button->addChild(reset, 10);
            // This button is made by hand and so needs its touches hooked here; its name is the
            // one that buttonPushed answers by opening the item dialog.
            InputManager::getInstance()->setupTouchEvent(reset, nullptr);
        }
        // Tells autoUpdate that there is a cooling display to take down when the time is up.
        mbCoolDisplayOn = true;
    } else if (resets > 0) {
        if (engine::LabelTTF* reset = engine::LabelTTF::create(std::to_string(resets), GUIBase::kDefaultFontName, 18.f)) {
            reset->setName("pivot_reset");
            reset->setPosition(engine::Point(30.f, 30.f));
            reset->setColor(engine::Color3B(128, 128, 128));
            button->addChild(reset, 10);
        }
    }
}

// Gives one of three lists. A hunt shows only its finish button, a running level-up or craft only
// the general one, and an idle vault its regular buttons. The hunt is tested first and so wins
// when both would apply.
void VaultTouchCtrl::setupButtonInfoList(ButtonInfoList& rows) {
    if (isTreasureHunting()) {
        for (ButtonInfo& row : BldgUI::copyButtons(BldgUI::TABLE_VAULT, {BldgUI::kFinishButtonID})) {
            row.anmModel = "CST_EXP";
            row.anmName = "Bt01_exp";
            // The hunt borrows the general finish row. This name is what leads the tap to the
            // hunt's dialog and price and not to those of a level-up.
            row.widgetName = "CsltVault.vault_treasure_finish_Button";
            row.textID = "BTN_END_IMMEDIATELY_TREASURE";
            rows.push_back(row);
        }
        return;
    }
    if (canEndImmediately()) {
        for (ButtonInfo& row : BldgUI::copyButtons(BldgUI::TABLE_VAULT, {BldgUI::kFinishButtonID})) {
            row.anmModel = "MENU_adv";
            BldgLvUpCtrl* active = getLvUpCtrl();
            BuguCastleMakeCtrl* make = getBuguCastleMakeCtrl();
            if (active && active->isBuilding()) {
                // Any running kind other than the vault and the cannon is a wall, so gate and side
                // walls share one animation.
                const EBuildingType kind = active->getBuildingType();
                row.anmName = kind == BUILDING_TYPE_VAULT    ? "lvup01"
                              : kind == BUILDING_TYPE_CANNON ? "canonC01"
                                                             : "wallC01";
            } else if (make && make->isMaking()) {
                // Making type 3 is the cannon; the gate and the side walls, types 1 and 2, share
                // the wall's animation.
                row.anmName = make->getMakingType() == 3 ? "canonD01" : "wallD01";
            }
            rows.push_back(row);
        }
        return;
    }
    // These ids are the cases of setupBadgeInfo, so an id added here needs a case there to get a
    // badge or a lock. Row 7 appears for any tuning 562 other than 0, row 8 only for a tuning 583
    // of exactly 1.
    std::vector<int> ids = {5, 6};
    if (tuning(562) != 0) ids.push_back(7);
    for (int id : ids)
        for (ButtonInfo& row : BldgUI::copyButtons(BldgUI::TABLE_VAULT, {id})) {
            setupBadgeInfo(row);
            rows.push_back(row);
        }
    if (tuning(583) == 1)
        for (ButtonInfo& row : BldgUI::copyButtons(BldgUI::TABLE_VAULT, {8})) {
            setupBadgeInfo(row);
            rows.push_back(row);
        }
}

// Without the hired worker, rows 5, 6 and 7 turn into offers for the worker types 6, 4 and 7,
// while row 8 is locked. Without a player the rows stay as they were copied.
void VaultTouchCtrl::setupBadgeInfo(ButtonInfo& row) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    const bool hired = BldgUI::isWorkerHired(row);
    switch (row.buttonID) {
        case 5: {
            if (!hired) {
                setupWorkerOffer(row, 6, "CST_BLD", "act04", "BTN_CARPENTER_BUY");
                break;
            }
            std::vector<std::vector<std::pair<int, int>>> batches;
            // Prices stand in the record of the level to be reached: a gate at level 3 reads
            // record 4. Each part goes by its own level, and one without a next record adds no
            // batch.
            addPrices(master()->mMasterWallArray.getRecord(player->mCastleInfo.mCenterWallLv + 1, false), batches);
            addPrices(master()->mMasterWallArray.getRecord(player->mCastleInfo.mSideWallLv + 1, false), batches);
            addPrices(master()->mMasterCannonArray.getRecord(player->mCastleInfo.mCannonLv + 1, false), batches);
            row.exclamation = exclamationForBatches(batches);
            break;
        }
        case 6: {
            if (!hired) {
                setupWorkerOffer(row, 4, "CST_ADV", "act", "BTN_ADV_BUY");
                break;
            }
            // Unlike the walls, the vault finds its food price in the record of the level it has
            // now. Without a price above 0 there is nothing to pay for, so the row is dimmed and
            // gets no mark.
            const DataBase::MasterVault* record = master()->mMasterVaultArray.getRecord(player->mVault.mLv, false);
            if (record && record->food > 0) row.exclamation = exclamationForPrice(kResFood, record->food);
            else row.dimmed = true;
            break;
        }
        case 7:
            if (!hired) {
                setupWorkerOffer(row, 7, "CST_EXP", "Bt01_exp", "BTN_TREASURE_BUY");
                row.large = false;
                break;
            }
            // A cooling hunt gets a mark only when a held reset item could end the wait; with none
            // the row is just dimmed.
            if (player->mVault.isTreasureCool()) {
                row.dimmed = true;
                if (player->getItemCount(kResetItem) > 0) {
                    row.showResetIcon = true;
                    row.exclamation = 1;
                }
            } else {
                row.exclamation = player->mVault.checkStartTreasure() ? 2 : 1;
            }
            break;
        case 8:
            // The worker and the level are both needed: with the tuning at 12, level 11 stays
            // locked even when the worker is hired. The changed name sends the tap to the level
            // warning.
            if (!hired || player->getCastleLevel() < tuning(593)) {
                row.dimmed = true;
                row.locked = true;
                row.widgetName = "CsltVault.remodel_func_lock";
                row.lockLevel = tuning(593);
            }
            break;
        default: break;
    }
}

// The town and the player may be null here, so each branch checks what it uses. A known name
// returns true even when nothing could be opened.
bool VaultTouchCtrl::buttonPushed(const char* name) {
    MainController* town = controller();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (isName(name, "CsltVault.vault_shiro_Button")) {
        closeMenu();
        Sound::SoundManager::playSE4UI_Ok();
        if (town) town->openCastleEdit();
        return true;
    }
    if (isName(name, "CsltVault.vault_bou_Button")) {
        Sound::SoundManager::playSE4UI_Ok();
        VaultLvUpCtrl* lvUp = getVaultLvUpCtrl();
        // Set before the choice below, because the finish dialog takes its time and message from
        // the active control.
        setBldgLvUpCtrl(lvUp);
        if (!lvUp || !player) return true;
        // The top level is ruled out first; a running level-up then leads to the finish dialog,
        // and only an idle one to the price in food.
        if (lvUp->isLevelMax()) showWarning(menuText("WARN_LV_MAX_VAULT"));
        else if (lvUp->isBuilding()) openConfirmEndImmDialog();
        else openConfirmLvUpDialog(BUILDING_TYPE_VAULT, false, player->getFoodCount(), lvUp->getNeedFood(),
                                   lvUp->getEndTimeMinute());
        return true;
    }
    if (isName(name, "CsltVault.adv_func_lock")) {
        // The types in these three lock branches must match the offers made in setupBadgeInfo: 4
        // for row 6, 6 for row 5 and 7 for row 7.
        pushWorkerLock(DataBase::MasterShop::WorkerType(4));
        return true;
    }
    if (isName(name, "CsltVault.cap_func_lock")) {
        pushWorkerLock(DataBase::MasterShop::WorkerType(6));
        return true;
    }
    if (isName(name, "CsltVault.tre_func_lock")) {
        pushWorkerLock(DataBase::MasterShop::WorkerType(7));
        return true;
    }
    if (isName(name, "CsltVault.vault_kei_Button")) {
        Sound::SoundManager::playSE4UI_Ok();
        if (town) town->openShop(4, false, false);
        closeMenu();
        return true;
    }
    if (isName(name, "CsltVault.vault_finish_Button")) {
        Sound::SoundManager::playSE4UI_Ok();
        // Asked again at the tap, since the work may have ended while the menu was open.
        if (canEndImmediately()) {
            // Chooses the active control and the finish kind, so it has to run before the dialog
            // reads them.
            checkActType();
            openConfirmEndImmDialog();
        } else {
            showWarning("Invalid BuguID");
        }
        return true;
    }
    if (isName(name, "CsltVault.vault_treasure_finish_Button")) {
        Sound::SoundManager::playSE4UI_Ok();
        // A hunt that has ended since the menu was built opens no dialog.
        if (isTreasureHunting()) openTresureEndImmDialog();
        return true;
    }
    if (isName(name, "CsltVault.vault_treasure_Button")) {
        // The cool time is checked at the tap and not only when the row is drawn. The reset button
        // lying over this one has a name and a branch of its own.
        if (player && player->mVault.isTreasureCool()) {
            closeMenu();
            showWarning(menuText("TREASUR_COOL_TIME_NOW"));
            return true;
        }
        Sound::SoundManager::playSE4UI_Ok();
        if (town) town->openTreasureSelect(this);
        return true;
    }
    if (isName(name, "CsltVault.button_reset")) {
        if (town) town->openItemUseDialog(kResetItem, 0);
        closeMenu();
        return true;
    }
    if (isName(name, "CsltVault.remodel_func_lock")) {
        std::string warning;
        getWarningTextForOpenMenuLv(warning, tuning(593));
        showWarning(warning);
        return true;
    }
    if (isName(name, "CsltVault.vault_castle_remodel_Button")) {
        if (town) town->openCastleRemodel();
        closeMenu();
        return true;
    }
    return false;
}

// Sees only the active level-up control, not all four, so setup or one of the start methods must
// have selected the running one. A craft has its own control and is asked separately.
bool VaultTouchCtrl::canEndImmediately() {
    BldgLvUpCtrl* active = getLvUpCtrl();
    BuguCastleMakeCtrl* make = getBuguCastleMakeCtrl();
    return (active && active->isBuilding()) || (make && make->isMaking());
}

// Looks for the running work in a fixed order and stores its finish kind: vault 12, gate 6, side
// walls 7, cannon 8. A craft is reached only when no level-up is running.
void VaultTouchCtrl::checkActType() {
    VaultLvUpCtrl* vault = getVaultLvUpCtrl();
    if (vault && vault->isBuilding()) {
        setBldgLvUpCtrl(vault);
        setEndImmKind(12);
        return;
    }
    const std::pair<BldgLvUpCtrl*, int> walls[] = {
        {getCenterWallLvUpCtrl(), 6}, {getSideWallLvUpCtrl(), 7}, {getCannonLvUpCtrl(), 8}};
    for (const auto& [ctrl, kind] : walls) {
        if (ctrl && ctrl->isBuilding()) {
            setBldgLvUpCtrl(ctrl);
            setEndImmKind(kind);
            return;
        }
    }
    BuguCastleMakeCtrl* make = getBuguCastleMakeCtrl();
    const int type = make ? make->getMakingType() : 0;
    // Craft types 1 to 3 become the kinds 16 to 18; with no craft the kind falls back to the
    // vault's 12.
    setEndImmKind(type >= 1 ? 15 + type : 12);
}

// A running craft goes before the active control, which stays selected even after its own work has
// ended. With neither, the dialog gets 0 seconds and no message.
void VaultTouchCtrl::openConfirmEndImmDialog() {
    BuguCastleMakeCtrl* make = getBuguCastleMakeCtrl();
    if (make && make->isMaking()) {
        BldgTouchBase::openConfirmEndImmDialog(make->getRemainSec(), make->getEndImmDialogMsg().c_str());
    } else if (BldgLvUpCtrl* active = getLvUpCtrl()) {
        BldgTouchBase::openConfirmEndImmDialog(active->getRemainSec(), active->getEndImmDialogMsg().c_str());
    } else {
        BldgTouchBase::openConfirmEndImmDialog(0, "");
    }
}

void VaultTouchCtrl::openTresureEndImmDialog() {
    // Kind 14 marks the hunt; endImmediatelyGrowth tests for it to choose the hunt's request.
    setEndImmKind(14);
    TreasureCtrl* treasure = getTreasureCtrl();
    openConfirmEndImmTreasureDialog(treasure ? treasure->getRemainSec() : 0, "");
}

// The hunt has a price function of its own, so its seconds must not go through the dialog that
// takes a level-up's remaining time.
void VaultTouchCtrl::openConfirmEndImmTreasureDialog(int remainSec, const char* msg) {
    openConfirmEndImmWithPrice(getNeedRubyForEndImmTreasure(remainSec), msg);
}

// Runs one of three finishes: the hunt by its kind, a running craft by its control, and any other
// work through the base class. The hunt has to be tested first, as a craft control could answer
// for it otherwise.
void VaultTouchCtrl::endImmediatelyGrowth() {
    if (getEndImmKind() == 14) {
        TreasureCtrl* treasure = getTreasureCtrl();
        const int remain = treasure ? treasure->getRemainSec() : 0;
        // The price follows the time left now and not the one the dialog was opened with. It is
        // kept until the answer arrives, and a hunt that has run out costs 0.
        mTreasureSavingPrice = remain > 0 ? getNeedRubyForEndImmTreasure(remain) : 0;
        send_treaureEndImmedaitely();
        return;
    }
    BuguCastleMakeCtrl* make = getBuguCastleMakeCtrl();
    if (make && make->isMaking()) {
        const int remain = make->getRemainSec();
        // Run out while the dialog was up: the normal receipt, nothing to pay.
        if (remain <= 0) {
            make->endGrowth(false);
            return;
        }
        // The rubies are taken once the server has accepted the finish.
        mEndImmPrice = getNeedRubyForEndImm(remain);
        make->endGrowth(true, this, actcmd_selector(VaultTouchCtrl::recEndImmCallBack));
        return;
    }
    BldgTouchBase::endImmediatelyGrowth();
}

// Without a town nothing is sent, so neither the busy mark nor the flag is set. Both are otherwise
// set together before sending, and the answer clears both.
void VaultTouchCtrl::send_treaureEndImmedaitely() {
    MainController* town = controller();
    if (!town) return;
    WaitingMark::waitOn();
    mbTreasureSaving = true;
    ActCmdTreasureSaving cmd;
    cmd.mVaultID = 1;
    cmd.setCallback(this, actcmd_selector(VaultTouchCtrl::recTreaureEndImmedaitelyCallBack));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void VaultTouchCtrl::recTreaureEndImmedaitelyCallBack(const Json::Value&) {
    // The mark and the flag go before the error is looked at, so a refusal unblocks the screen
    // just as a success does.
    WaitingMark::waitOff();
    mbTreasureSaving = false;
    PlayerInfo* player = GetCurrentPlayerInfo();
    const int err = ActCmdMgr::msLastErr;
    if (err != 0) {
        // Refused: the rubies stay and the request's error shows.
        if (player) player->mVault.openErrorDialog(err);
        mTreasureSavingPrice = 0;
        return;
    }
    // Taken once: a ruby count in the answer's player record holds.
    if (player && mTreasureSavingPrice > 0 && !ActCmdMgr::msbLastAnswerHadRubies)
        player->addRubyCount(-mTreasureSavingPrice, true);
    // Cleared after use, so the price of one finish cannot be charged on a later answer.
    mTreasureSavingPrice = 0;
    if (MainController* town = controller()) town->openTresureResult();
}

// Answers the craft's finish request sent by endImmediatelyGrowth. An out-of-step code forgets the
// price and hands the answer to the craft control, so no rubies are taken here; any other result
// is settled with the stored price.
void VaultTouchCtrl::recEndImmCallBack(const Json::Value& answer) {
    // The craft's own answer first: a code that leaves the town out of step re-enters it.
    if (BuguCastleMakeCtrl::isOutOfStepCode(ActCmdMgr::msLastErr)) {
        mEndImmPrice = 0;
        if (BuguCastleMakeCtrl* make = getBuguCastleMakeCtrl()) make->sendCallback(answer);
        return;
    }
    takeEndImmRubiesOnAnswer(mEndImmPrice);
}

// Keeps the cool time on the treasure button up to date. The label exists only in a menu that was
// opened while cooling, so without one, or with work running, there is nothing to do.
void VaultTouchCtrl::autoUpdate(float) {
    if (canEndImmediately() || !mpTreasureLabel) return;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    MainController* town = controller();
    if (!player || !town) return;
    // Both are milliseconds: an end at 90000 and a server time of 30000 leave 60000, so a minute
    // is shown. At 0 or below the wait is over.
    const int64_t left = player->mVault.mTreasureHuntCoolTime.getPastMsec() - town->getVServerTime().getPastMsec();
    if (left > 0) {
        std::string remain;
        UIUtil::remainMsecToString(left, remain);
        mpTreasureLabel->setString(menuText("TREASURE_NEXT_START") + "\n" + remain);
        return;
    }
    // The button is restored only once: the flag is cleared below, and later calls stop here.
    if (!mbCoolDisplayOn) return;
    BldgUI* menu = getMenu();
    if (engine::ui::Widget* button = menu ? menu->getButton("CsltVault.vault_treasure_Button") : nullptr) {
        // The label is hidden and not removed, so mpTreasureLabel stays valid for the next call.
        mpTreasureLabel->setVisible(false);
        // The template's own reset button shares the name.
        for (engine::Node* child : button->getChildren())
            if (child->getName() == "CsltVault.button_reset") child->setVisible(false);
        // White as a tint gives the button and its picture their own colours back after the
        // dimming of the cool time.
        button->setColor(engine::Color3B(255, 255, 255));
        if (engine::Node* picture = button->getChildByName("icon_anm_chara")) picture->setColor(engine::Color3B(255, 255, 255));
    }
    mbCoolDisplayOn = false;
}

}  // namespace CslTown
