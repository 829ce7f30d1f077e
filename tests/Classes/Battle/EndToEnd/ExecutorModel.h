#pragma once
// What a battle leaves in the client executor's model (both teams' records,
// the battle's users, the finish in the battle parameters), and a replay
// played through a battle scene and its executor at a replay speed.

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/ReplayData.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/JsonValue.h"

namespace endtoend {

struct ExecutorModel {
    std::string teams;
    std::string users;
    std::string finish;
    // The live object records: "ID:team:HP;" in ID order.
    std::string records;
    bool operator==(const ExecutorModel& o) const {
        return teams == o.teams && users == o.users && finish == o.finish && records == o.records;
    }
};

inline std::ostream& operator<<(std::ostream& out, const ExecutorModel& m) {
    return out << "teams " << m.teams << " users " << m.users << " finish " << m.finish << " records " << m.records;
}

inline std::string readRecords(const BtlClient::Facilitator& executor) {
    std::ostringstream list;
    for (const auto& entry : executor.getObjectDataMap())
        list << entry.first << ":" << entry.second->getTeamIndex() << ":" << entry.second->hp << ";";
    return list.str();
}

inline ExecutorModel readModel(const BtlClient::Facilitator& executor) {
    ExecutorModel model;
    Json::Value teams(Json::arrayValue);
    for (int team : {1, 2}) {
        Json::Value info;
        executor.getTeamInfo(team).getToJsonValue(info);
        teams.append(info);
    }
    model.teams = Util::JsonValue::toCompactString(teams);
    std::vector<DataBase::UserInfo*> users;
    CLDB::GetUserInfoPtrArray(users);
    std::ostringstream list;
    for (const DataBase::UserInfo* user : users)
        list << user->userID << ":" << user->name << ":" << user->teamIndex << ":" << user->deck.getUnitCount() << ";";
    model.users = list.str();
    std::ostringstream finish;
    const BattleClientInfo& info = gBattleClientInfo;
    finish << int(executor.battleFinished) << " wl " << info.winLose << " rem " << info.remainSec << " forts "
           << info.fortCount << "/" << info.enemyFortCount << "/" << info.maxFortCount << " lsize " << info.summonLSize
           << " kinds " << info.kindSummon;
    model.finish = finish.str();
    model.records = readRecords(executor);
    return model;
}

// A fresh battle scene of `mode` for the town player `userID`; the caller releases it.
inline BattleSceneBase* newBattleScene(unsigned userID, Battle::BattleMode mode) {
    auto* scene = new BattleSceneBase();
    scene->setUserID(userID);
    scene->setBattleMode(mode);
    EXPECT_TRUE(scene->init());
    return scene;
}

// Scene frames until its executor's queue is empty (at most `limit`).
inline void drainScene(BattleSceneBase& scene, int limit = 5000) {
    for (int i = 0; i < limit && scene.getPushedServerCmdCount() > 0; ++i) scene.update(1.0f / 30.0f);
}

// Plays saved replay bytes through a fresh host at `speed` into a fresh
// battle scene, as the town player `userID` watching; the executor's model
// once every entry has run. `nextNumber` is the executor's next command number.
inline ExecutorModel replayThroughExecutor(const std::vector<uint8_t>& bytes, int speed, unsigned userID,
                                           int& nextNumber) {
    CLDB::ClearAllUser();
    gBattleClientInfo.clear(userID);
    gBattleClientInfo.setMode(Battle::BattleMode::Replay, Battle::SubMode::None);
    Battle::ReplayData replay;
    EXPECT_TRUE(replay.setSaveData(bytes.data(), bytes.size()));
    BattleServerInstance host;
    BattleServerInstance* kept = BattleServerInstance::getInstanceQQ();
    BattleServerInstance::setInstance(&host);
    BattleSceneBase* scene = newBattleScene(userID, Battle::BattleMode::Replay);
    host.setClientScene(scene);
    host.startReplayData(&replay);
    host.setReplaySpeed(speed);
    for (int frame = 0; frame < 20000; ++frame) {
        host.update(1.0f / 30.0f);
        scene->update(1.0f / 30.0f);
        if (static_cast<size_t>(host.getReplayPosition()) >= replay.getProtocolCount() && !host.getPendingReplayCmd() &&
            scene->getPushedServerCmdCount() == 0)
            break;
    }
    const ExecutorModel model = readModel(scene->getExecutor());
    nextNumber = scene->getExecutor().nextCmdNumber;
    host.setClientScene(nullptr);
    host.endOnlineBattle();
    BattleServerInstance::setInstance(kept);
    scene->release();
    return model;
}

}  // namespace endtoend
