/*
 * Fills the JSON bodies sent once a battle is over. The base toJson writes the shared members and
 * calls two virtual hooks on the way, writeBeforeSummons and writeAfterCounts, where a subclass
 * adds its own keys. The replay upload derives from ActCmdBase directly and uses neither hook.
 * Values come from public fields set beforehand, and a non-null counter must still be alive when
 * toJson runs.
 */
#include "CastleTown/ActCmdBattleResult.h"

#include "Battle/Simulation/KeenActionCounter.h"
#include "CastleTown/KeyStr.h"

namespace CslTown {

// Badge 7 becomes the array [7]. The multi result stores objects under the same key instead, so it
// does not use this helper.
void ActCmdBattleResultBase::writeOwnBadge(Json::Value& out, int badgeID) {
    if (badgeID <= 0) return;
    Json::Value list(Json::arrayValue);
    list.append(badgeID);
    out[Json::StaticString("usedBadgeList")] = list;
}

void ActCmdBattleResultBase::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("userID")] = opponentUserID;
    out[Json::StaticString("win")] = winLose;
    out[Json::StaticString("fort")] = fortCount;
    out[Json::StaticString("enemyFort")] = enemyFortCount;
    out[Json::StaticString("enemyCost")] = counter ? counter->costUnit : 0;
    out[Json::StaticString("defeatLSize")] = counter ? counter->defeatLSize : 0;
    // The wall and base damage are scaled here, while castleDamage goes out as it is because its
    // field already holds thousands.
    out[Json::StaticString("castleAttack")] = counter ? counter->dmgWall / 1000 : 0;
    out[Json::StaticString("fortAttack")] = counter ? counter->dmgBase / 1000 : 0;
    out[Json::StaticString("remainSec")] = remainSec;
    out[Json::StaticString("maxFortCount")] = maxFortCount;
    out[Json::StaticString("castleDamage")] = castleDamage;
    out[Json::StaticString("tutorial")] = tutorial ? 1 : 0;
    writeBeforeSummons(out);
    out[Json::StaticString("smnLSize")] = summonLSize;
    out[Json::StaticString("smnKind")] = summonKind;
    // Starts as null, which append turns into an array, so the key holds null rather than []
    // without a counter or any defeated unit.
    Json::Value defeated(Json::nullValue);
    if (counter != nullptr) {
        for (const auto& unit : counter->defeatUnitList) {
            Json::Value entry(Json::objectValue);
            entry["unitID"] = unit.first;
            entry["count"] = unit.second;
            defeated.append(entry);
        }
    }
    out[Json::StaticString("defeatUnitList")] = defeated;
    out[Json::StaticString("suc")] = summonUnitCount;
    out[Json::StaticString("ssc")] = summonSumCost;
    out[Json::StaticString("csc")] = cannonShotCount;
    writeAfterCounts(out);
    out[Json::StaticString("NEWFORMAT")] = 1;
    out[Json::StaticString("pick")] = Json::Value(Json::arrayValue);
    Json::Value skills(Json::arrayValue);
    // Without a counter the list stays an empty array, not null.
    if (counter != nullptr) counter->getSkillLvCountForActCmdResult(skills);
    out[Json::StaticString("skillInfo")] = skills;
}

void ActCmdQuestMultiResult::writeAfterCounts(Json::Value& out) const {
    Json::Value list(Json::arrayValue);
    // One entry per player with a badge: badges 5 and 0 give a single entry, for the current user.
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
    // With no badge on either side the key is left out altogether.
    if (!list.empty()) out[Json::StaticString("usedBadgeList")] = list;
}

void ActCmdSubdueResult::writeBeforeSummons(Json::Value& out) const {
    out[Json::StaticString("stageID")] = stageID;
    out[Json::StaticString("defeatBoss")] = bossDefeated ? 1 : 0;
}

void ActCmdSubdueResult::writeAfterCounts(Json::Value& out) const {
    // Written before the counts in the request's own form; the object has no order.
    writeOwnBadge(out, usedBadgeID);
}

void ActCmdStruggleResult::writeAfterCounts(Json::Value& out) const {
    out[Json::StaticString("struggleEventID")] = struggleEventID;
    out[Json::StaticString("struggleBattleID")] = struggleBattleID;
    writeOwnBadge(out, usedBadgeID);
}

void ActCmdSetReplayData::toJson(Json::Value& out) const {
    writeAct(out);
    // The cast picks the unsigned 64-bit Json::Value constructor, as uint64_t can be a different
    // type of the same width.
    out[Json::StaticString("replayID")] = Json::UInt64(replayID);
    out[Json::StaticString("userID")] = userID;
    out[Json::StaticString("playMode")] = playMode;
    out[Json::StaticString("replayData")] = replayData;
}

}  // namespace CslTown
