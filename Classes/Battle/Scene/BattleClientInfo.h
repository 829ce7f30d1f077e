#pragma once
// The parameters of the battle about to start or running, one process-wide
// record (gBattleClientInfo). So far the members the client executor reads
// and writes: the mode, the local player and spectator flag, the keen
// factors, the results of the finish and the replay mark; the roads into a
// battle and the restart record fill the rest as they arrive.

#include <cstdint>
#include <memory>

#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/KeenActionCounter.h"

class BattleClientInfo {
public:
    // The mark of a replay that passed the struggle notice hiding the cost balls.
    static constexpr int kReplayMarkerStruggle = 17;

    BattleClientInfo();
    ~BattleClientInfo();
    BattleClientInfo(const BattleClientInfo&) = delete;
    BattleClientInfo& operator=(const BattleClientInfo&) = delete;

    // Every member to its default; myUserID takes the argument.
    void clear(unsigned userID);
    // A re-battle with the same members: the finish counters start again.
    void clearToContinuanceBattle(int newBattleID);

    void setMode(Battle::BattleMode mode, Battle::SubMode sub, bool evenLevel = false);
    void setAudience(bool on) { audience = on; }
    bool isAudience() const { return audience; }
    // Not in the development modes.
    bool isEnableDecisionUnitEffect() const;

    // The local team's keen action counter at the finish; null (cleared)
    // until one is set. Held apart so that clearing never draws from the
    // game-wide random source the simulation shares.
    const Battle::KeenActionCounter* getKeenActionCounter() const { return keenActionCounter.get(); }
    void setKeenActionCounter(const Battle::KeenActionCounter* counter);

    uint32_t myUserID = 0;
    int32_t battleID = 0;
    int32_t myTeam = 1;
    Battle::BattleMode battleMode = Battle::BattleMode::None;
    Battle::SubMode subMode = Battle::SubMode::None;
    bool evenLv = false;
    bool audience = false;
    int32_t winLose = -1;
    int32_t fortCount = 0;
    int32_t maxFortCount = 3;
    int32_t enemyFortCount = 0;
    Battle::KeenCalcFactor keenCalcFactor;
    int32_t remainSec = 0;
    int32_t enemyDmgWall = 0;
    int32_t summonLSize = -1;
    int32_t kindSummon = -1;
    int32_t summonUnitCount = 0;
    int32_t summonSumCost = 0;
    int32_t cannonShotCount = 0;
    int32_t replayMarker = 0;

private:
    std::unique_ptr<Battle::KeenActionCounter> keenActionCounter;
};

extern BattleClientInfo gBattleClientInfo;
