#pragma once
// A room between the close of the join and the count-down: a recording
// host with its user table, a world on a field 40 cells wide, the few unit
// kinds the decks use, and helpers that run the ready sequence one room
// frame at a time and read back what it sent.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Simulation/MasterFixture.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace readytest {

class ReadyFixture : public battletest::MasterFixture {
public:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;
    static constexpr int kWidth = 40;
    static constexpr int kDepth = 6;
    // Plain unit kinds for the decks, and the two every deck may hold.
    static constexpr int kUnit1 = 101;
    static constexpr int kUnit2 = 102;
    static constexpr int kUnit3 = 103;
    static constexpr int kBasic = 10000;
    static constexpr int kCannon = BattleData::kCannonUnitID;
    // Enough calls for any sequence of the tests: it never needs this many.
    static constexpr int kMaxFrames = 400;

    void SetUp() override {
        Util::InitRand(5u);
        std::string text = "{\"ParamArray\":[";
        bool first = true;
        for (int id : {kUnit1, kUnit2, kUnit3, kBasic, kCannon}) {
            if (!first) text += ",";
            first = false;
            text += "{\"ID\":" + std::to_string(id) +
                    ",\"levelTableID\":1,\"HP\":500,\"atk\":300,\"def\":200,\"frmWait\":20,\"frmMoveN\":30,"
                    "\"frmMoveA\":20,\"cost\":3}";
        }
        text += "]}";
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(text));
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}"));
        // The cases of a table run SetUp again on the same fixture.
        users.ClearAllUser();
        host.clearSentServerCmds();
        host.setAllUsers(&users);
        room = std::make_unique<BtlServer::BattleServerFacilitator>(&host);
        world = std::make_unique<BattleData>();
        world->setServerInstance(&host);
        world->setFacilitator(room.get());
        Battle::FieldInfo field;
        field.iLTrr = 8;
        field.iGlac = 24;
        field.iRTrr = 8;
        field.iDepth = kDepth;
        world->initFieldInfo(field);
    }

    void TearDown() override {
        world.reset();
        room.reset();
        battletest::MasterFixture::TearDown();
    }

    DataBase::UserInfo* addUser(unsigned id, int team, const std::vector<int>& units, bool cpu = false) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        user->connectState = cpu ? DataBase::USER_STATE_CPU : DataBase::USER_STATE_CONNECTING;
        for (int unit : units) EXPECT_NE(user->deck.appendUnitWithUnitID(unit, master()), nullptr) << unit;
        if (!units.empty()) user->deck.selectAllUnit();
        return users.AppendUser(std::move(user));
    }

    // One room frame of the sequence; true once it reported done.
    bool step() { return room->updateReadyBattle(*world); }

    // Runs to the done report; the number of calls it took, or -1.
    int runToDone() {
        for (int call = 1; call <= kMaxFrames; ++call) {
            if (step()) return call;
        }
        return -1;
    }

    // Runs until the sequence is at `readyStep` (before its work).
    void runToStep(int readyStep) {
        for (int call = 0; call < kMaxFrames && room->getReadyStep() != readyStep; ++call) step();
        ASSERT_EQ(room->getReadyStep(), readyStep);
    }

    std::vector<std::string> sentNames() const {
        std::vector<std::string> names;
        for (const auto& cmd : host.getSentServerCmds()) names.push_back(cmd.name);
        return names;
    }

    testkit::RecordingHost host;
    DataBase::AllUsers users;
    std::unique_ptr<BtlServer::BattleServerFacilitator> room;
    std::unique_ptr<BattleData> world;
};

}  // namespace readytest
