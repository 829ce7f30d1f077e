/*
 * Runs the laboratory building in the town: a tap opens its menu, the menu's buttons open the
 * craft and hatch windows or the level-up and finish-now dialogs, and updateUICtrl polls the open
 * window's result to start the chosen job. What the menu offers and what can be finished both hang
 * on runningJob, which picks the job in progress from the linked controls. mpMakeWindow and
 * mpHatchWindow hold the windows, while mpCurrentWindow merely points at the one being polled, so
 * it has to be cleared whenever that window closes.
 */
#include "CastleTown/LabTouchCtrl.h"

#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/ConfirmBldg.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/LabGrowCtrls.h"
#include "CastleTown/growth/SkillLvUpCtrl.h"
#include "CastleTown/growth/BuguMakeCtrl.h"
#include "CastleTown/growth/EggHatchCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/TownMenuBadges.h"
#include "CastleTown/TownMenuWindows.h"
#include "CastleTown/lab/MakeBuguSkill.h"
#include "CastleTown/lab/UIHatchCtrl.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

constexpr int kLabWorkerType = 1;

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }
bool isName(const char* name, const char* button) { return name && std::string(name) == button; }
TutorialManager* runningTutorial() {
    return TutorialManager::isTutorialManagerEnabled() ? TutorialManager::mpInstance : nullptr;
}

// The finish-now kinds of the laboratory's jobs.
constexpr int kKindLvUp = 1, kKindEgg = 9, kKindBugu = 10, kKindSkill = 11, kKindKibidango = 13,
              kKindLeaderSkill = 15;

}  // namespace

LabTouchCtrl::LabTouchCtrl(MainController& controller, LabInfo* lab) : BldgTouchBase(controller), mpLabInfo(lab) {
    setBuildingType(BUILDING_TYPE_LAB);
    setName("BldgLab");
}

// Replaced or gone with a window open: the window goes too.
LabTouchCtrl::~LabTouchCtrl() { closeCurrentUI(); }

std::vector<int> LabTouchCtrl::waitList() { return {43, 44, 108, 25, 26, 41, 42, 123, 124, 28}; }

void LabTouchCtrl::setBuguMakeCtrl(BuguMakeCtrl* ctrl) { link(mBuguTag, ctrl); }
void LabTouchCtrl::setBuguKibiMakeCtrl(BuguKibiMakeCtrl* ctrl) { link(mKibiTag, ctrl); }
void LabTouchCtrl::setEggHatchCtrl(EggHatchCtrl* ctrl) { link(mEggTag, ctrl); }
void LabTouchCtrl::setSkillLvUpCtrl(SkillLvUpCtrl* ctrl) { link(mSkillTag, ctrl); }
void LabTouchCtrl::setLeaderSkillLvUpCtrl(LeaderSkillLvUpCtrl* ctrl) { link(mLeaderTag, ctrl); }

// The control is looked up by its tag at each call. dynamic_cast turns a null or a control of
// another class into null, so each use has to be ready for null.
BuguMakeCtrl* LabTouchCtrl::getBuguMakeCtrl() const { return dynamic_cast<BuguMakeCtrl*>(findLinked(mBuguTag)); }
BuguKibiMakeCtrl* LabTouchCtrl::getBuguKibiMakeCtrl() const {
    return dynamic_cast<BuguKibiMakeCtrl*>(findLinked(mKibiTag));
}
EggHatchCtrl* LabTouchCtrl::getEggHatchCtrl() const { return dynamic_cast<EggHatchCtrl*>(findLinked(mEggTag)); }
SkillLvUpCtrl* LabTouchCtrl::getSkillLvUpCtrl() const { return dynamic_cast<SkillLvUpCtrl*>(findLinked(mSkillTag)); }
LeaderSkillLvUpCtrl* LabTouchCtrl::getLeaderSkillLvUpCtrl() const {
    return dynamic_cast<LeaderSkillLvUpCtrl*>(findLinked(mLeaderTag));
}

bool LabTouchCtrl::touched() { return openWithWaitList(waitList(), BUILDING_TYPE_LAB); }

void LabTouchCtrl::stopFlash() { stopFlashBuilding(BUILDING_TYPE_LAB); }

// Asks the level-up first, then the jobs in the order of the table; the first one running wins.
// With nothing running the job is null and the kind 0, which is no job's number. `kind` may be
// null when only the job matters.
GrowCtrlBase* LabTouchCtrl::runningJob(int* kind) const {
    int found = 0;
    GrowCtrlBase* job = nullptr;
    BldgLvUpCtrl* lvUp = getLvUpCtrl();
    // The level-up stays out of the table because its control is asked isBuilding, not isMaking.
    // endImmediatelyGrowth relies on this split: it casts kind 1 to BldgLvUpCtrl and any other
    // kind to LabJobCtrl, so a new job added here has to derive from LabJobCtrl.
    const std::pair<LabJobCtrl*, int> jobs[] = {{getBuguMakeCtrl(), kKindBugu},
                                                {getEggHatchCtrl(), kKindEgg},
                                                {getSkillLvUpCtrl(), kKindSkill},
                                                {getLeaderSkillLvUpCtrl(), kKindLeaderSkill},
                                                {getBuguKibiMakeCtrl(), kKindKibidango}};
    if (lvUp && lvUp->isBuilding()) {
        job = lvUp;
        found = kKindLvUp;
    } else {
        for (const auto& [ctrl, k] : jobs)
            if (ctrl && ctrl->isMaking()) {
                job = ctrl;
                found = k;
                break;
            }
    }
    if (kind) *kind = found;
    return job;
}

bool LabTouchCtrl::canEndImmediately() { return runningJob(nullptr) != nullptr; }

void LabTouchCtrl::openBldgUI() {
    MainController* town = controller();
    BldgUI* menu = createUITemplate(kUIKey);
    if (!menu || !town) return;
    setMenu(menu);
    town->addNodeToGUILayer(menu);
    ButtonInfoList rows;
    setupButtonInfoList(rows);
    setTitle(kTitleIcon, "MTL_LAB", "CsltLab.INF_labo_info", mpLabInfo->mLv);
    setupButtonList(rows);
    tellTutorialOpened();
}

void LabTouchCtrl::tellTutorialOpened() {
    // An idle tutorial too: its laboratory lessons start from here.
    TutorialManager* tutorial = TutorialManager::mpInstance;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!tutorial || !player) return;
    const BldgUI::ButtonInfo* research = BldgUI::findButton(BldgUI::TABLE_LAB, 11);
    // A button missing from the table counts as a worker not hired.
    const bool hired = research && BldgUI::isWorkerHired(*research);
    const bool buyable = player->canBuyWorker(kLabWorkerType, false);
    // This lesson needs the worker hired or not for sale, no build running and no record of the
    // iron armor. The one below needs the worker unhired and for sale, so the two exclude each
    // other and one opening of the menu calls at most one of them.
    if ((hired || !buyable) && !mpLabInfo->isBuild() && !player->getBuguInfo(kIronArmorBuguID))
        tutorial->makeIronArmorCallback();
    if (!hired && buyable) tutorial->openLabCallback();
}

// A running job narrows the menu to the finish button, so the menu offers no second job meanwhile;
// an idle laboratory gets buttons 9, 10 and 11 with their badges.
void LabTouchCtrl::setupButtonInfoList(ButtonInfoList& rows) {
    int kind = 0;
    if (runningJob(&kind)) {
        for (ButtonInfo& row : BldgUI::copyButtons(BldgUI::TABLE_LAB, {BldgUI::kFinishButtonID})) {
            row.anmModel = "MENU_labo";
            // The level-up and the egg have an animation of their own; skill level-ups and both
            // kinds of craft share bsm01.
            row.anmName = kind == kKindLvUp ? "lvup01" : kind == kKindEgg ? "egg01" : "bsm01";
            rows.push_back(row);
        }
        return;
    }
    for (ButtonInfo& row : BldgUI::copyButtons(BldgUI::TABLE_LAB, {9, 10, 11})) {
        setupBadgeInfo(row);
        rows.push_back(row);
    }
}

// The CslTown:: picks the free function; without it the name would find this method, which would
// call itself without end.
int LabTouchCtrl::calcEggHatchBadgeCount() const { return CslTown::calcEggHatchBadgeCount(); }
int LabTouchCtrl::calcBuguMakeBadgeCount() const { return CslTown::calcBuguMakeBadgeCount(mpLabInfo->mLv); }

void LabTouchCtrl::setupBadgeInfo(ButtonInfo& row) {
    const bool hired = BldgUI::isWorkerHired(row);
    switch (row.buttonID) {
        case 9:
            if (!hired) {
                row.dimmed = true;
                row.locked = true;
                row.note = menuText("MENU_OPEN_LAB_CREATE");
            } else {
                row.badgeCount = calcBuguMakeBadgeCount();
            }
            break;
        case 10: row.badgeCount = calcEggHatchBadgeCount(); break;
        case 11: {
            if (hired) {
                // The record is looked up by the current level. A missing one, or one priced below
                // 1, dims the button and leaves it without a price mark.
                const DataBase::MasterLab* record = master()->mMasterLabArray.getRecord(mpLabInfo->mLv, false);
                if (!record || record->money < 1) row.dimmed = true;
                else row.exclamation = exclamationForPrice(kResMoney, record->money);
                break;
            }
            setupWorkerOffer(row, kLabWorkerType, "CST_RES", "shop", "BTN_RES_BUY");
            break;
        }
        default: break;
    }
}

ConfirmBldgLvUp* LabTouchCtrl::createAndOpenConfirmLvUp() {
    BldgLvUpCtrl* lvUp = getLvUpCtrl();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!lvUp || !player) return nullptr;
    return BldgTouchBase::createAndOpenConfirmLvUp(BUILDING_TYPE_LAB, true, player->getKeenCount(),
                                                   lvUp->getNeedKeen(), lvUp->getEndTimeMinute());
}

// A null window is ignored, so a failed creation leaves both the sub-screen flag and
// mpCurrentWindow as they were. Once mpCurrentWindow is set, updateUICtrl starts polling the
// window.
void LabTouchCtrl::openWindow(UICtrlBase* window) {
    if (!window) return;
    setSubScreenOpen(true);
    addChild(window);
    window->open();
    mpCurrentWindow = window;
}

// True means the push was taken here, even when nothing opened; false is left for a name that
// matches none of the buttons.
bool LabTouchCtrl::buttonPushed(const char* name) {
    MainController* town = controller();
    if (isName(name, "CsltLab.labo_ken_Button")) {
        if (openBasis()) return true;
        Sound::SoundManager::playSE4UI_Ok();
        // A window still held means the button was pushed again: a second one would take over the
        // pointer and leave the first on the screen with nothing polling it.
        if (mpMakeWindow || !town) return true;
        MakeBuguSkill* window = MakeBuguSkill::create(*town, mpLabInfo);
        engine::safeAssign(mpMakeWindow, window);
        openWindow(window);
        return true;
    }
    if (isName(name, "CsltLab.labo_yuni_Button")) {
        if (openBasis()) return true;
        Sound::SoundManager::playSE4UI_Ok();
        if (mpHatchWindow || !town) return true;
        UIHatchCtrl* window = UIHatchCtrl::create(*town, mpLabInfo);
        engine::safeAssign(mpHatchWindow, window);
        openWindow(window);
        return true;
    }
    if (isName(name, "CsltLab.bldg_func_lock")) {
        pushWorkerLock(DataBase::MasterShop::WorkerType(kLabWorkerType));
        return true;
    }
    if (isName(name, "CsltLab.bldg_make_lock")) {
        showWarning(menuText("WARN_LOCK_BUGU_MAKE"));
        return true;
    }
    if (isName(name, "CsltLab.labo_kenkyuu_Button")) {
        Sound::SoundManager::playSE4UI_Ok();
        BldgLvUpCtrl* lvUp = getLvUpCtrl();
        if (!lvUp) return true;
        // The order decides: at the top level the warning wins, and while a level-up runs the same
        // button offers to finish it instead of starting another.
        if (lvUp->isLevelMax()) showWarning(menuText("WARN_LV_MAX_LAB"));
        else if (lvUp->isBuilding()) openConfirmEndImmDialog();
        else createAndOpenConfirmLvUp();
        return true;
    }
    if (isName(name, "CsltLab.labo_finish_Button")) {
        // A button the tutorial has locked swallows the push before the OK sound, and still counts
        // as handled.
        if (TutorialManager* tutorial = runningTutorial(); tutorial && tutorial->isLockedButton(name)) return true;
        Sound::SoundManager::playSE4UI_Ok();
        if (canEndImmediately()) openConfirmEndImmDialog();
        else showWarning("Invalid BuguID");
        return true;
    }
    return false;
}

void LabTouchCtrl::openConfirmEndImmDialog() {
    int kind = 0;
    GrowCtrlBase* job = runningJob(&kind);
    if (!job) {
        BldgTouchBase::openConfirmEndImmDialog(0, "");
        return;
    }
    setEndImmKind(kind);
    BldgTouchBase::openConfirmEndImmDialog(job->getRemainSec(), job->getEndImmDialogMsg().c_str());
}

// Looks the job up afresh, because it may have ended since the dialog opened. With 40 seconds left
// the price is that of 40 seconds and the end is immediate; with 0 left the price is 0 and the job
// ends normally.
void LabTouchCtrl::endImmediatelyGrowth() {
    int kind = 0;
    GrowCtrlBase* job = runningJob(&kind);
    if (!job) {
        showWarning(menuText("WARN_ALREADY_END"));
        return;
    }
    const int remain = job->getRemainSec();
    // Run out while the dialog was up: the job's normal end, nothing to pay.
    const bool immediately = remain > 0;
    const int price = immediately ? getNeedRubyForEndImm(remain) : 0;
    TutorialManager* tutorial = runningTutorial();
    if (kind == kKindLvUp) {
        // A level-up is charged here, before its end is carried out, while the other jobs wait for
        // the answer. A price of 0 skips the charge.
        if (PlayerInfo* player = GetCurrentPlayerInfo(); player && price > 0) player->addRubyCount(-price, true);
        static_cast<BldgLvUpCtrl*>(job)->doEndLvUp(immediately);
        return;
    }
    if (tutorial && kind == kKindBugu) tutorial->forceMakeCallback();
    // mHatchUnitID is read before endGrowth is called, while the record is still that of the
    // running job.
    if (tutorial && kind == kKindEgg) tutorial->forceHatchEggCallback(mpLabInfo->mHatchUnitID);
    if (!immediately) {
        static_cast<LabJobCtrl*>(job)->endGrowth(false);
        return;
    }
    // The rubies are taken once the server has accepted the finish.
    mEndImmPrice = price;
    static_cast<LabJobCtrl*>(job)->endGrowth(true, this, actcmd_selector(LabTouchCtrl::recEndImmCallBack));
}

// The answer's content is not used; the price comes from mEndImmPrice, which is therefore set
// before the request is made.
void LabTouchCtrl::recEndImmCallBack(const Json::Value&) { takeEndImmRubiesOnAnswer(mEndImmPrice); }

// The polled pointer is cleared first, and only if it is this window, so an open hatch window goes
// on being polled. Our hold on the window is released last, after close and the removal from its
// parent have used it. Without a window just the sub-screen flag is reset, so a repeated call does
// no harm.
void LabTouchCtrl::closeMakeMainUI() {
    if (mpMakeWindow) {
        if (mpCurrentWindow == mpMakeWindow) mpCurrentWindow = nullptr;
        mpMakeWindow->close();
        if (mpMakeWindow->getParent()) mpMakeWindow->removeFromParent();
        engine::safeRelease(mpMakeWindow);
    }
    setSubScreenOpen(false);
}

void LabTouchCtrl::closeHatchEggUI() {
    if (mpHatchWindow) {
        if (mpCurrentWindow == mpHatchWindow) mpCurrentWindow = nullptr;
        mpHatchWindow->close();
        if (mpHatchWindow->getParent()) mpHatchWindow->removeFromParent();
        engine::safeRelease(mpHatchWindow);
    }
    setSubScreenOpen(false);
}

void LabTouchCtrl::closeCurrentUI() {
    closeMakeMainUI();
    closeHatchEggUI();
    mpCurrentWindow = nullptr;
}

void LabTouchCtrl::update(float dt) {
    BldgTouchBase::update(dt);
    updateUICtrl(dt);
}

// Polls the open window's result on each update. A case that starts a job reads the selection
// first and closes the window afterwards, since closing drops the pointer the selection is read
// through. A result with no case of its own leaves the window open, to be asked again next time.
void LabTouchCtrl::updateUICtrl(float) {
    if (!mpCurrentWindow) return;
    MainController* town = controller();
    TutorialManager* tutorial = runningTutorial();
    const int result = mpCurrentWindow->getResult();
    switch (result) {
        case LAB_RESULT_HATCH:
        case LAB_RESULT_HATCH_RUBY: {
            EggHatchCtrl* egg = getEggHatchCtrl();
            if (egg) {
                const int id = mpHatchWindow ? mpHatchWindow->getSelectItemID() : 0;
                // An ID below 1 means nothing usable was selected: no job is tried, yet the window
                // and the menu still close.
                if (id < 1) {
                    showWarning("Invalid unitID");
                } else {
                    egg->tryHatch(id, result == LAB_RESULT_HATCH_RUBY);
                    if (tutorial) tutorial->hatchEggCallback(id);
                }
                if (town) town->refreshFieldBadge();
            }
            closeHatchEggUI();
            closeMenu();
            break;
        }
        case LAB_RESULT_BUGU:
        case LAB_RESULT_BUGU_RUBY: {
            if (mpMakeWindow) {
                const int id = mpMakeWindow->getSelectBuguID();
                if (id < 1) {
                    showWarning("Invalid BuguID");
                } else {
                    if (BuguMakeCtrl* bugu = getBuguMakeCtrl()) bugu->tryMakeBugu(id, result == LAB_RESULT_BUGU_RUBY);
                    if (tutorial) tutorial->buguMakeStartCallback(id);
                }
                if (town) town->refreshFieldBadge();
            }
            closeMakeMainUI();
            closeMenu();
            break;
        }
        case LAB_RESULT_SKILL:
        case LAB_RESULT_SKILL_RUBY:
        case LAB_RESULT_LEADER_SKILL:
        case LAB_RESULT_LEADER_SKILL_RUBY: {
            const bool leader = result == LAB_RESULT_LEADER_SKILL || result == LAB_RESULT_LEADER_SKILL_RUBY;
            // The casts give both branches one type, which the conditional needs for two different
            // classes. From here leader and ordinary skills share one path and differ only in the
            // control chosen.
            SkillTwinCtrl* skill = leader ? static_cast<SkillTwinCtrl*>(getLeaderSkillLvUpCtrl())
                                          : static_cast<SkillTwinCtrl*>(getSkillLvUpCtrl());
            if (skill) {
                // The craft window also supplies the unit for skill level-ups; without that window
                // the ID is 0 and the warning is shown.
                const int unit = mpMakeWindow ? mpMakeWindow->getSelectUnitID() : 0;
                const bool ruby = result == LAB_RESULT_SKILL_RUBY || result == LAB_RESULT_LEADER_SKILL_RUBY;
                if (unit < 1) showWarning("Invalid unitID");
                else skill->tryStartLvUp(unit, ruby);
            }
            closeMakeMainUI();
            closeMenu();
            break;
        }
        case LAB_RESULT_KIBIDANGO: {
            const int id = mpMakeWindow ? mpMakeWindow->getSelectBuguKibidangoID() : 0;
            if (id > 0) {
                if (BuguKibiMakeCtrl* kibi = getBuguKibiMakeCtrl()) kibi->tryMakeBuguKibidango(id);
            } else {
                showWarning("Invalid BuguID");
            }
            if (town) town->refreshFieldBadge();
            closeMakeMainUI();
            closeMenu();
            break;
        }
        // The window, the menu and the town's HUD are closed, in that order, before the shop
        // opens.
        case LAB_RESULT_RUBY_SHOP:
            closeCurrentUI();
            closeMenu();
            if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->close();
            if (town) town->openShop(3, true, false);
            break;
        // Back closes just the window and leaves the menu up; the close result takes the menu down
        // as well.
        case LAB_RESULT_BACK: closeCurrentUI(); break;
        case LAB_RESULT_CLOSE:
            closeCurrentUI();
            closeMenu();
            break;
        default: break;
    }
}

}  // namespace CslTown
