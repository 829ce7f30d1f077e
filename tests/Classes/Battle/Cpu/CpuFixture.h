#pragma once
// A room with a recording host, a small field (16 x 6 cells) and a CPU user
// (77, team 2) whose deck holds a few summonable units of known costs, a
// large unit and the hand-fired castle cannon, all in one set.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Simulation/MasterFixture.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace cputest {

class CpuFixture : public battletest::MasterFixture {
public:
    static constexpr unsigned kCpu = 77;
    static constexpr unsigned kHuman = 11;
    static constexpr int kWidth = 16;
    static constexpr int kDepth = 6;

    static constexpr int kCheap = 1001;   // cost 2
    static constexpr int kMiddle = 1002;  // cost 5
    static constexpr int kLarge = 1003;   // cost 8, size 3, at most 5 summons
    static constexpr int kLimited = 1004; // cost 8, at most 2 summons
    static constexpr int kFront = 10000;  // cost 1: stands near the front
    static constexpr int kCannon = 50000; // fired by hand

    static std::string unit(int id, int cost, const std::string& extra) {
        std::string text = "{\"ID\":" + std::to_string(id) + ",\"levelTableID\":1,\"HP\":100,\"atk\":10,\"def\":10," +
                           "\"cost\":" + std::to_string(cost) + ",\"tapAction\":1";
        if (!extra.empty()) text += "," + extra;
        return text + "}";
    }

    void SetUp() override {
        Util::InitRand(5u);
        const std::string text = "{\"ParamArray\":[" + unit(kCheap, 2, "\"size\":1") + "," +
                                 unit(kMiddle, 5, "\"size\":2") + "," + unit(kLarge, 8, "\"size\":3,\"summonLimit\":5") + "," +
                                 unit(kLimited, 8, "\"summonLimit\":2") + "," + unit(kFront, 1, "") + "," +
                                 unit(kCannon, 0, "\"atkType\":16") + "]}";
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(text));
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}"));
        host.setAllUsers(&users);
        world.setServerInstance(&host);
        world.setFacilitator(&room);
        Battle::FieldInfo f;
        f.iLTrr = 4;
        f.iGlac = 8;
        f.iRTrr = 4;
        f.iDepth = kDepth;
        world.initFieldInfo(f);
        room.setBattleMode(Battle::BattleMode::Offline);
    }

    void TearDown() override {
        users.ClearAllUser();
        battletest::MasterFixture::TearDown();
    }

    // A user with these units, in this order, as its one set; full cost.
    DataBase::UserInfo* addUser(unsigned id, int team, int condition, const std::vector<int>& unitIDs,
                                int maxCost = 30) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        user->connectState = condition;
        for (int u : unitIDs) EXPECT_NE(user->deck.appendUnitWithUnitID(u, master()), nullptr) << u;
        user->deck.selectAllUnit();
        user->maxCost = maxCost;
        user->costPerFrame = 1.0f / 180.0f;
        user->initCost();
        return users.AppendUser(std::move(user));
    }

    DataBase::UserInfo* addCpu(const std::vector<int>& unitIDs, int maxCost = 30) {
        return addUser(kCpu, DataBase::TEAM_INDEX_B, DataBase::USER_STATE_CPU, unitIDs, maxCost);
    }

    // The summon requests the room has queued, oldest first.
    struct Summon {
        unsigned user;
        int unitID;
        IXYH cell;
        int boss;
        bool senderCheckOff;
        int factor;
    };
    std::vector<Summon> queuedSummons() const {
        std::vector<Summon> out;
        for (const auto* request : room.getQueuedClientReqCmds()) {
            const auto* s = request ? request->classReqCmdSummonUnit() : nullptr;
            if (!s) continue;
            out.push_back({s->getUserID(), s->getUnitID(), IXYH(s->getMyPos()), s->getBoss(), s->senderCheckOff,
                           s->summonLimitFactor});
        }
        return out;
    }

    // Runs the CPU's thinking for n room frames in the given state.
    void think(int frames, int state = BtlServer::BattleServerFacilitator::kStateBattle) {
        room.setStepState(state);
        for (int i = 0; i < frames; ++i) room.thinkCpuClient(world);
    }

    testkit::RecordingHost host;
    DataBase::AllUsers users;
    BtlServer::BattleServerFacilitator room{&host};
    BattleData world;
};

}  // namespace cputest
