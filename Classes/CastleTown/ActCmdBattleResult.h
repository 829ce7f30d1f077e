#pragma once
// The result requests a finished battle sends ("battle/questMultiResult",
// "battle/subdueResult", "battle/subdueSpecialResult",
// "battle/struggleResult") and the replay upload ("battle/setReplayData").
// The result requests share one body: the opponent, the outcome, the forts,
// what the team did (its keen action counter) and the summon counts; each
// adds its own members.

#include <cstdint>
#include <string>

#include "CastleTown/ActCmdBase.h"

namespace Battle {
class KeenActionCounter;
}

namespace CslTown {

class ActCmdBattleResultBase : public ActCmdBase {
public:
    void toJson(Json::Value& out) const override;

    uint32_t opponentUserID = 0;
    int winLose = 0;
    int fortCount = 0;
    int enemyFortCount = 0;
    // Not owned; null writes zeros. The request is serialised when queued.
    const Battle::KeenActionCounter* counter = nullptr;
    int remainSec = 0;
    int maxFortCount = 0;
    int castleDamage = 0;  // already divided by 1000
    bool tutorial = false;
    int summonLSize = 0;
    int summonKind = 0;
    int summonUnitCount = 0;
    int summonSumCost = 0;
    int cannonShotCount = 0;
    int usedBadgeID = 0;

protected:
    // The members between "tutorial" and "smnLSize", and after "csc".
    virtual void writeBeforeSummons(Json::Value&) const {}
    virtual void writeAfterCounts(Json::Value&) const {}
    // ["id"] when the badge ID is above 0, else nothing.
    static void writeOwnBadge(Json::Value& out, int badgeID);
};

class ActCmdQuestMultiResult : public ActCmdBattleResultBase {
public:
    static constexpr int kCmdID = 75;
    int getCmdID() const override { return kCmdID; }
    uint32_t currentUserID = 0;
    int opponentUsedBadgeID = 0;

protected:
    void writeAfterCounts(Json::Value& out) const override;
};

class ActCmdSubdueResult : public ActCmdBattleResultBase {
public:
    static constexpr int kCmdID = 77;
    int getCmdID() const override { return kCmdID; }
    int stageID = 0;
    bool bossDefeated = false;

protected:
    void writeBeforeSummons(Json::Value& out) const override;
    void writeAfterCounts(Json::Value& out) const override;
};

class ActCmdSpecialSubdueResult : public ActCmdSubdueResult {
public:
    static constexpr int kCmdID = 209;
    int getCmdID() const override { return kCmdID; }
};

class ActCmdStruggleResult : public ActCmdBattleResultBase {
public:
    static constexpr int kCmdID = 216;
    int getCmdID() const override { return kCmdID; }
    int struggleEventID = 0;
    int struggleBattleID = 0;

protected:
    void writeAfterCounts(Json::Value& out) const override;
};

class ActCmdSetReplayData : public ActCmdBase {
public:
    static constexpr int kCmdID = 95;
    static constexpr int kPlayMode = 31;
    int getCmdID() const override { return kCmdID; }
    void toJson(Json::Value& out) const override;

    uint64_t replayID = 0;
    uint32_t userID = 0;
    int playMode = kPlayMode;
    std::string replayData;  // Base64, then percent-encoded
};

}  // namespace CslTown
