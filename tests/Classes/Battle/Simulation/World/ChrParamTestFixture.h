#pragma once
// A small battle for the unit tests: a field 16 cells wide (W = 16) and 6
// rows deep, a recording host with a user table of two users (11 on team A,
// 22 on team B), a battle room, and a few unit kinds loaded as inline master
// records. Units are made through the unit's own creation and registered
// with the world.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../MasterFixture.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace unittest {

inline std::string unitRecord(int id, const std::string& members = "") {
    std::string text = "{\"ID\":" + std::to_string(id) + ",\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000";
    if (!members.empty()) text += "," + members;
    return text + "}";
}

class ChrParamFixture : public battletest::MasterFixture {
protected:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;
    static constexpr int kWidth = 16;
    static constexpr int kDepth = 6;
    // A plain one-cell unit; a flyer; a large unit 2 cells ahead, 1 behind,
    // 1 row each way; a unit whose skill triggers on summon (kind 5); a unit
    // of the rhino kind; one of a skill with three uses (an action of no kind).
    static constexpr int kPlain = 100;
    static constexpr int kFlyer = 110;
    static constexpr int kLarge = 300;
    static constexpr int kSummonSkill = 400;
    static constexpr int kRhino = 500;
    static constexpr int kThreeUses = 600;

    void SetUp() override {
        Util::InitRand(7u);
        setSkills(
            "{\"nskillID\":501,\"nskillLevel\":1,\"nskillAction\":5,\"nskillWhen\":6,\"nskillPercent\":100,"
            "\"nskillStartFrame\":12,\"nskillCoolTime\":90},"
            "{\"nskillID\":6901,\"nskillLevel\":1,\"nskillAction\":69,\"nskillWhen\":1,\"nskillCount\":0},"
            "{\"nskillID\":7001,\"nskillLevel\":1,\"nskillAction\":7,\"nskillWhen\":1,\"nskillCount\":3}");
        std::string text = "{\"ParamArray\":[" + unitRecord(kPlain, "\"mcode\":\"PLN1\"") + "," +
                           unitRecord(kFlyer, "\"mvTypeSky\":1,\"antiEQPer\":100,\"drawOfsXYH\":\"0.25,-0.5,1\"") + "," +
                           unitRecord(kLarge, "\"size\":3,\"szFBNF\":\"2,1,1,1\",\"antiEQPer\":100") + "," +
                           unitRecord(kSummonSkill, "\"nskillAction\":5") + "," +
                           unitRecord(kRhino, "\"nskillAction\":69") + "," +
                           unitRecord(kThreeUses, "\"nskillAction\":7") + "," +
                           unitRecord(BattleData::kCannonUnitID) + "]}";
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(text));
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}"));
        host.setAllUsers(&users);
        addUser(kUserA, 1);
        addUser(kUserB, 2);
        world = makeWorld();
    }

    void TearDown() override {
        world.reset();
        battletest::MasterFixture::TearDown();
    }

    void addUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        for (int unit : {kPlain, kFlyer, kLarge, kSummonSkill, kRhino, kThreeUses, BattleData::kCannonUnitID})
            user->deck.appendUnitWithUnitID(unit, master());
        users.AppendUser(std::move(user));
    }

    std::unique_ptr<BattleData> makeWorld() {
        auto w = std::make_unique<BattleData>();
        w->setServerInstance(&host);
        w->setFacilitator(&room);
        Battle::FieldInfo f;
        f.iLTrr = 4;
        f.iGlac = 8;
        f.iRTrr = 4;
        f.iDepth = kDepth;
        w->initFieldInfo(f);
        return w;
    }

    DataBase::UnitInfo* info(unsigned user, int unitID) { return users.GetUnitInfoWithUnitID(user, unitID); }

    // A unit created and registered, not yet placed.
    BtlServer::ChrParam* make(unsigned user, int unitID) {
        DataBase::UnitInfo* record = info(user, unitID);
        EXPECT_NE(record, nullptr) << "no record of unit " << unitID;
        if (!record) return nullptr;
        BtlServer::ChrParam* chr = BtlServer::ChrParam::createWithUnitInfo(world.get(), user, unitID, *record, 0, 0, 0);
        world->pushBackObject(chr);
        return chr;
    }

    BtlServer::ChrParam* place(unsigned user, int unitID, const IXYH& pos) {
        BtlServer::ChrParam* chr = make(user, unitID);
        if (chr) chr->setMyPosAndCollision(pos);
        return chr;
    }

    // The ID held at a field cell and level, 0 off the grid.
    unsigned cellID(int x, int y, DataBase::CollisionLevel level) const {
        const auto* cell = world->getCollision().getBattleCellInfo(IXYH(x, y, 0));
        return cell ? cell->chrID[level] : 0;
    }

    testkit::RecordingHost host;
    DataBase::AllUsers users;
    BtlServer::BattleServerFacilitator room;
    std::unique_ptr<BattleData> world;
};

}  // namespace unittest
