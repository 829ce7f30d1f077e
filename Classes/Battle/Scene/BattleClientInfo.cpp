#include "Battle/Scene/BattleClientInfo.h"

#include "Battle/Simulation/CLDB.h"
#include "engine/base/ResetRegistry.h"

BattleClientInfo gBattleClientInfo;

namespace {
// Tests start every battle from the process-start record.
const bool kResetRegistered = (engine::registerStateReset("gBattleClientInfo", [] { gBattleClientInfo.clear(0); }),
                               true);
}  // namespace

BattleClientInfo::BattleClientInfo() = default;
BattleClientInfo::~BattleClientInfo() = default;

void BattleClientInfo::clear(unsigned userID) {
    (void)kResetRegistered;
    myUserID = userID;
    battleID = 0;
    myTeam = 1;
    battleMode = Battle::BattleMode::None;
    subMode = Battle::SubMode::None;
    evenLv = false;
    audience = false;
    keenCalcFactor.clear();
    replayMarker = 0;
    clearToContinuanceBattle(0);
    CLDB::ClearDummyCurrentUserIDForCheckReplay();
}

void BattleClientInfo::clearToContinuanceBattle(int newBattleID) {
    battleID = newBattleID;
    maxFortCount = 3;
    winLose = -1;
    fortCount = 0;
    enemyFortCount = 0;
    keenActionCounter.reset();
    remainSec = 0;
    enemyDmgWall = 0;
    kindSummon = -1;
    summonLSize = -1;
    summonUnitCount = 0;
    summonSumCost = 0;
    cannonShotCount = 0;
}

void BattleClientInfo::setMode(Battle::BattleMode mode, Battle::SubMode sub, bool evenLevel) {
    battleMode = mode;
    subMode = sub;
    evenLv = evenLevel;
}

bool BattleClientInfo::isEnableDecisionUnitEffect() const { return !Battle::IsDevelopement(battleMode); }

void BattleClientInfo::setKeenActionCounter(const Battle::KeenActionCounter* counter) {
    if (!counter) {
        keenActionCounter.reset();
        return;
    }
    if (!keenActionCounter) keenActionCounter = std::make_unique<Battle::KeenActionCounter>(*counter);
    else *keenActionCounter = *counter;
}
