/*
 * Fills a unit selector from the current player's deck and turns a single result from it into a
 * lobby mode change. init builds and opens the selector, update polls it every frame, and the
 * first result goes to either chooseLeader or raiseCondition. Both set mbDone, which stops further
 * polling while the lobby moves on.
 */
#include "BattleEntry/AuiLeader.h"

#include "Battle/Scene/BattleClientInfo.h"
#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "Tutorial/TutorialManager.h"

namespace CslTown {

AuiLeader::AuiLeader() : BuiBase(kName, ""), Singleton<AuiLeader>(this) {}

// Two references are given back here: leaving the parent drops the one from addChild, release
// drops the one from retain. The pointer is null when the selector could not be made.
AuiLeader::~AuiLeader() {
    if (!mpSelecter) return;
    if (mpSelecter->getParent()) mpSelecter->removeFromParent();
    mpSelecter->release();
}

AuiLeader* AuiLeader::create() {
    return createTakingOver<AuiLeader>([] { return new AuiLeader(); });
}

bool AuiLeader::init() {
    if (!BuiBase::init()) return false;
    mbDone = false;
    createUnitSelecter();
    scheduleUpdate();
    return true;
}

void AuiLeader::createUnitSelecter() {
    // Without the selector the screen stays empty; the frame's back and
    // close still lead out.
    UISelectUnit* selecter = UISelectUnit::create(MainController::mpInstance);
    if (!selecter) return;
    selecter->setTouchPriority(getTouchPriority());
    addChild(selecter);
    // Held also by the screen: a later selector takes the old one off its parent.
    selecter->retain();
    mpSelecter = selecter;

    UISelectUnitElement::UnitParamList units;
    if (const PlayerInfo* player = GetCurrentPlayerInfo()) {
        // Deck order is kept; empty places and IDs of 0 or below are dropped. Without a player the
        // selector opens with an empty list.
        for (const UnitInfo* unit : player->getDeckInfo().mUnits) {
            if (!unit || unit->mUnitID <= 0) continue;
            UISelectUnitElement::UnitParam param;
            param.unitID = unit->mUnitID;
            param.leaderSkillLevel = unit->mLeaderSkillLevel;
            units.push_back(param);
        }
    }
    UISelectUnit::Config config;
    config.mTitleKey = kTitleTextID;
    config.mTitleIcon = 5;
    config.mBgKind = 0;  // the battle background and the leader explain texts
    config.showCondition = true;
    selecter->setup(units, config);
    selecter->open();
}

void AuiLeader::update(float dt) {
    BuiBase::update(dt);
    if (mbDone || !mpSelecter) return;
    const int pushed = mpSelecter->getPushedUnitID();
    // A pushed unit wins over the condition button when both arrive in one frame.
    if (pushed >= 1) {
        chooseLeader(pushed);
        return;
    }
    if (!mpSelecter->isCondUpperBtnPushed(true)) return;
    const int held = mpSelecter->getTemporaryUnitID();
    if (held >= 1) raiseCondition(held);
}

void AuiLeader::chooseLeader(int unitID) {
    mbDone = true;
    // The mode change below releases this screen: it lives to the frame's end.
    retain();
    autorelease();
    AuiCtrl* lobby = AuiCtrl::getInstance();
    const int next = lobby ? lobby->mLeaderNextMode : 0;
    // Set ahead of the mode change, because a room reads its leader through getLeaderUnitID while
    // it is being set up.
    if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->setLeaderUnitID(unitID);
    if (next == kGhostAttackMode || next == kFriendGhostAttackMode) gBattleClientInfo.setMyUserParam(1, unitID);
    if (lobby) lobby->setMode(next, 0);
    // Still reached after setMode, so it depends on the retain and autorelease above.
    mpSelecter->clearResult();
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
    if (TutorialManager* tutorial = TutorialManager::mpInstance) tutorial->leaderCallback();
    if (!TutorialManager::isTutorialManagerEnabled()) UIUtil::saveSelectLeader(unitID, kSaveMode);
}

void AuiLeader::raiseCondition(int unitID) {
    mbDone = true;
    retain();
    autorelease();
    if (!TutorialManager::isTutorialManagerEnabled()) UIUtil::saveSelectLeader(unitID, kSaveMode);
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) {
        // Stored before the mode change so that the unit is in place when the shop opens.
        lobby->mConditionUnit = unitID;
        lobby->setMode(kConditionShopMode, 0);
    }
}

}  // namespace CslTown
