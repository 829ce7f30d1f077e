#include "CastleTown/ActCmdBattleResult.h"

#include "Battle/Simulation/KeenActionCounter.h"
#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdBattleResultBase::writeOwnBadge(Json::Value& out, int badgeID) {
    if (badgeID <= 0) return;
    Json::Value list(Json::arrayValue);
    list.append(badgeID);
    out["usedBadgeList"] = list;
}

void ActCmdBattleResultBase::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["userID"] = opponentUserID;
    out["win"] = winLose;
    out["fort"] = fortCount;
    out["enemyFort"] = enemyFortCount;
    out["enemyCost"] = counter ? counter->costUnit : 0;
    out["defeatLSize"] = counter ? counter->defeatLSize : 0;
    out["castleAttack"] = counter ? counter->dmgWall / 1000 : 0;
    out["fortAttack"] = counter ? counter->dmgBase / 1000 : 0;
    out["remainSec"] = remainSec;
    out["maxFortCount"] = maxFortCount;
    out["castleDamage"] = castleDamage;
    out["tutorial"] = tutorial ? 1 : 0;
    writeBeforeSummons(out);
    out["smnLSize"] = summonLSize;
    out["smnKind"] = summonKind;
    Json::Value defeated(Json::nullValue);
    if (counter != nullptr) {
        for (const auto& unit : counter->defeatUnitList) {
            Json::Value entry(Json::objectValue);
            entry["unitID"] = unit.first;
            entry["count"] = unit.second;
            defeated.append(entry);
        }
    }
    out["defeatUnitList"] = defeated;
    out["suc"] = summonUnitCount;
    out["ssc"] = summonSumCost;
    out["csc"] = cannonShotCount;
    writeAfterCounts(out);
    out["NEWFORMAT"] = 1;
    out["pick"] = Json::Value(Json::arrayValue);
    Json::Value skills(Json::arrayValue);
    if (counter != nullptr) counter->getSkillLvCountForActCmdResult(skills);
    out["skillInfo"] = skills;
}

void ActCmdQuestMultiResult::writeAfterCounts(Json::Value& out) const {
    Json::Value list(Json::arrayValue);
    auto add = [&list](uint32_t user, int badgeID) {
        if (badgeID <= 0) return;
        Json::Value entry(Json::objectValue);
        entry["userID"] = user;
        Json::Value ids(Json::arrayValue);
        ids.append(badgeID);
        entry["usedBadgeID"] = ids;
        list.append(entry);
    };
    add(currentUserID, usedBadgeID);
    add(opponentUserID, opponentUsedBadgeID);
    if (!list.empty()) out["usedBadgeList"] = list;
}

void ActCmdSubdueResult::writeBeforeSummons(Json::Value& out) const {
    out["stageID"] = stageID;
    out["defeatBoss"] = bossDefeated ? 1 : 0;
}

void ActCmdSubdueResult::writeAfterCounts(Json::Value& out) const {
    // Written before the counts in the request's own form; the object has no order.
    writeOwnBadge(out, usedBadgeID);
}

void ActCmdStruggleResult::writeAfterCounts(Json::Value& out) const {
    out["struggleEventID"] = struggleEventID;
    out["struggleBattleID"] = struggleBattleID;
    writeOwnBadge(out, usedBadgeID);
}

void ActCmdSetReplayData::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["replayID"] = Json::UInt64(replayID);
    out["userID"] = userID;
    out["playMode"] = playMode;
    out["replayData"] = replayData;
}

}  // namespace CslTown
