#pragma once
// A room in its battle state over a small world: a field 16 cells wide and
// 6 rows deep, a recording host with two connected players (11 on team 1,
// 22 on team 2) whose decks hold a summonable melee unit of cost 5 and the
// castle cannon, and a room built after the master values, so the walk and
// attack batching switches can be set per test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Simulation/MasterFixture.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace roomframe {

class FrameFixture : public battletest::MasterFixture {
public:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;
    static constexpr unsigned kStranger = 33;
    static constexpr int kMelee = 100;
    static constexpr int kMeleeCost = 5;
    static constexpr int kCannon = BattleData::kCannonUnitID;
    static constexpr int kStartFrame = 100;

    void SetUp() override {
        Util::InitRand(7u);
        const std::string melee = "{\"ID\":100,\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000,"
                                  "\"frmWait\":20,\"frmMoveN\":30,\"frmMoveA\":20,\"atkType\":1,"
                                  "\"mvTypeLand\":1,\"tapAction\":1,\"cost\":5}";
        const std::string cannon = "{\"ID\":50000,\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000}";
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText("{\"ParamArray\":[" + melee + "," +
                                                                           cannon + "]}"));
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}"));
        host.setAllUsers(&users);
        addUser(kUserA, DataBase::TEAM_INDEX_A);
        addUser(kUserB, DataBase::TEAM_INDEX_B);
    }

    void TearDown() override {
        world.reset();
        room.reset();
        battletest::MasterFixture::TearDown();
    }

    void addUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        user->connectState = DataBase::USER_STATE_CONNECTING;
        for (int unit : {kMelee, kCannon}) {
            DataBase::UnitInfo* info = user->deck.appendUnitWithUnitID(unit, master());
            ASSERT_NE(info, nullptr) << unit;
            info->initSearchAreaTable();
        }
        user->cost.init(30, BattleCost::kDefaultAddDecimal);
        users.AppendUser(std::move(user));
    }

    DataBase::UserInfo& user(unsigned id) { return *users.GetUserInfo(id); }

    // The room (made now, so it reads the master values set so far) and the
    // world, the battle running with `framesLeft` frames to its time limit.
    void startBattle(int framesLeft = 100000) {
        room = std::make_unique<BtlServer::BattleServerFacilitator>(&host);
        world = std::make_unique<BattleData>();
        world->setServerInstance(&host);
        world->setFacilitator(room.get());
        Battle::FieldInfo f;
        f.iLTrr = 4;
        f.iGlac = 8;
        f.iRTrr = 4;
        f.iDepth = 6;
        world->initFieldInfo(f);
        Battle::FrameParam frames;
        frames.tmS = kStartFrame;
        frames.tmC = kStartFrame;
        frames.tmF = kStartFrame + framesLeft;
        world->setFrameParam(frames);
        room->setActive(true);
        room->setStepState(BtlServer::BattleServerFacilitator::kStateBattle);
        host.clearSentServerCmds();
    }

    // One whole room frame.
    void frame() { room->update(1.0f / 30.0f, *world); }

    BtlServer::ChrParam* place(unsigned userID, const IXYH& pos) {
        DataBase::UnitInfo* record = users.GetUnitInfoWithUnitID(userID, kMelee);
        EXPECT_NE(record, nullptr);
        if (!record) return nullptr;
        BtlServer::ChrParam* chr =
            BtlServer::ChrParam::createWithUnitInfo(world.get(), userID, kMelee, *record, 0, 0, 0);
        world->pushBackObject(chr);
        chr->setMyPosAndCollision(pos);
        chr->thinkWaitFrame = 1000;
        return chr;
    }

    int sent(const std::string& name) const { return static_cast<int>(host.getSentServerCmds(name).size()); }
    std::vector<Json::Value> sentCmds(const std::string& name) const { return host.getSentServerCmds(name); }
    // The system notices of one event, in sending order.
    std::vector<Json::Value> notices(int event) const {
        std::vector<Json::Value> out;
        for (const Json::Value& cmd : host.getSentServerCmds("sys")) {
            if (cmd["ev"].asInt() == event) out.push_back(cmd);
        }
        return out;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& cmd : host.getSentServerCmds()) out.push_back(cmd.name);
        return out;
    }

    testkit::RecordingHost host;
    DataBase::AllUsers users;
    std::unique_ptr<BtlServer::BattleServerFacilitator> room;
    std::unique_ptr<BattleData> world;
};

}  // namespace roomframe
