#pragma once
// A small battle for the movement tests: a field 16 cells wide (W = 16) and
// 6 rows deep, a recording host with two users (11 on team A, 22 on team B),
// a battle room that collects the queued events, and unit kinds that differ
// only in how they move. Units are made through the unit's own creation,
// registered and placed; walks run through the room's event pass.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../MasterFixture.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace movetest {

inline std::string unitRecord(int id, const std::string& members) {
    std::string text = "{\"ID\":" + std::to_string(id) +
                       ",\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000,\"frmMoveN\":25,\"frmMoveA\":20";
    if (!members.empty()) text += "," + members;
    return text + "}";
}

// A gravity floor whose pull a test sets.
class GravityFloor : public BtlServer::DamageFloorParam {
public:
    int getGravityState() const override { return state; }
    int getGravityPullFrames() const override { return pullFrames; }

    int state = kGravityStatePulling;
    int pullFrames = 20;
};

class MovementFixture : public battletest::MasterFixture {
protected:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;
    static constexpr int kWidth = 16;
    static constexpr int kDepth = 6;
    // Move types 1 (forward), 2 (back to the start cell), 3 (short waits),
    // 4 (the record's waits); a flyer that walks forward in the sky; a unit
    // two cells long (front 1); a large unit that stands (size 3, move
    // type 4) and one that walks forward; a shooter of its own team; the
    // friend finder; a rider (kind 44) and a giant robot (kind 65); the
    // unit friends walk through; units that resist a pull by half and fully;
    // a unit that slides on quicksand and speeds up on ice; a land unit
    // that does not walk; a waiter without wait frames; a walker that looks
    // for enemies on land and in the sky.
    static constexpr int kWalker = 100;
    static constexpr int kHomer = 110;
    static constexpr int kStander = 120;
    static constexpr int kWaiter = 130;
    static constexpr int kFlyer = 140;
    static constexpr int kLong = 150;
    static constexpr int kBigStander = 160;
    static constexpr int kBigWalker = 170;
    static constexpr int kHealer = 180;
    static constexpr int kFriendFinder = 25010;
    static constexpr int kRider = 190;
    static constexpr int kRobot = 200;
    static constexpr int kPassable = 50010;
    static constexpr int kHalfResist = 210;
    static constexpr int kFullResist = 220;
    static constexpr int kSlider = 230;
    static constexpr int kStill = 240;
    static constexpr int kIdle = 250;
    static constexpr int kBothSearcher = 260;

    void SetUp() override {
        Util::InitRand(11u);
        // The rider's and the robot's kinds come from their skill records.
        setSkills("{\"nskillID\":4401,\"nskillLevel\":1,\"nskillAction\":44},"
                  "{\"nskillID\":6501,\"nskillLevel\":1,\"nskillAction\":65}");
        std::string text = "{\"ParamArray\":[" + unitRecord(kWalker, "\"mvTypeLand\":1") + "," +
                           unitRecord(kHomer, "\"mvTypeLand\":2") + "," + unitRecord(kStander, "\"mvTypeLand\":3") +
                           "," + unitRecord(kWaiter, "\"mvTypeLand\":4,\"frmWait\":50") + "," +
                           unitRecord(kFlyer, "\"mvTypeSky\":1") + "," +
                           unitRecord(kLong, "\"mvTypeLand\":1,\"size\":2,\"szFBNF\":\"1,0,0,0\"") + "," +
                           unitRecord(kBigStander, "\"mvTypeLand\":4,\"frmWait\":30,\"size\":3") + "," +
                           unitRecord(kBigWalker, "\"mvTypeLand\":1,\"size\":3") + "," +
                           unitRecord(kHealer, "\"mvTypeLand\":1,\"atkType\":34") + "," +
                           unitRecord(kFriendFinder, "\"mvTypeLand\":1") + "," +
                           unitRecord(kRider, "\"mvTypeLand\":1,\"nskillAction\":44") + "," +
                           unitRecord(kRobot, "\"mvTypeLand\":4,\"frmWait\":30,\"nskillAction\":65") + "," +
                           unitRecord(kPassable, "\"mvTypeLand\":4,\"frmWait\":30") + "," +
                           unitRecord(kHalfResist, "\"mvTypeLand\":1,\"antiStnSpeedPer\":50") + "," +
                           unitRecord(kFullResist, "\"mvTypeLand\":1,\"antiStnSpeedPer\":100") + "," +
                           unitRecord(kSlider, "\"mvTypeLand\":1,\"slideOnQuicksand\":1,\"iceSpeedUp\":1") + "," +
                           unitRecord(kStill, "") + "," + unitRecord(kIdle, "\"mvTypeLand\":4") + "," +
                           unitRecord(kBothSearcher, "\"mvTypeLand\":1,\"mvBothSearch\":1") + "]}";
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(text));
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}"));
        host.setAllUsers(&users);
        addUser(kUserA, 1);
        addUser(kUserB, 2);
        world = makeWorld(0);
    }

    void TearDown() override {
        world.reset();
        room.releaseAllEvent();
        battletest::MasterFixture::TearDown();
    }

    void addUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        for (int unit : {kWalker, kHomer, kStander, kWaiter, kFlyer, kLong, kBigStander, kBigWalker, kHealer,
                         kFriendFinder, kRider, kRobot, kPassable, kHalfResist, kFullResist, kSlider, kStill, kIdle, kBothSearcher})
            user->deck.appendUnitWithUnitID(unit, master());
        users.AppendUser(std::move(user));
    }

    // The small field, of the battle-field record `fieldID` (0: none).
    std::unique_ptr<BattleData> makeWorld(int fieldID) {
        auto w = std::make_unique<BattleData>();
        w->setServerInstance(&host);
        w->setFacilitator(&room);
        Battle::FieldInfo f;
        f.iLTrr = 4;
        f.iGlac = 8;
        f.iRTrr = 4;
        f.iDepth = kDepth;
        f.btlFldID = fieldID;
        w->initFieldInfo(f);
        return w;
    }

    DataBase::UnitInfo* info(unsigned user, int unitID) { return users.GetUnitInfoWithUnitID(user, unitID); }

    BtlServer::ChrParam* place(unsigned user, int unitID, const IXYH& pos) {
        DataBase::UnitInfo* record = info(user, unitID);
        EXPECT_NE(record, nullptr) << "no record of unit " << unitID;
        if (!record) return nullptr;
        BtlServer::ChrParam* chr =
            BtlServer::ChrParam::createWithUnitInfo(world.get(), user, unitID, *record, 0, 0, 0);
        world->pushBackObject(chr);
        chr->setMyPosAndCollision(pos);
        return chr;
    }

    BtlServer::BuildingParam* building(DataBase::BuildingType type, const IXYH& cell,
                                       const Battle::IChrSize& size = Battle::IChrSize()) {
        return world->buildBuilding(type, 0, cell, size);
    }

    // Food that can be eaten now: the floor searches find it.
    class ReadyFood : public BtlServer::DamageFloorParam {
    public:
        bool isEnumerationCheck() const override { return true; }
    };

    BtlServer::DamageFloorParam* readyFood(unsigned user, int team, const IXYH& ownCell) {
        auto* floor = new ReadyFood();
        floor->setBattleData(world.get());
        floor->setUserID(user);
        floor->setChrID(world->GetNeoChrID());
        floor->damageFloorType = DataBase::DAMAGE_FLOOR_TYPE_FOOD;
        floor->teamIndex = team;
        world->pushBackObject(floor);
        floor->setMyPosAndCollision(ownCell);
        return floor;
    }

    GravityFloor* gravityFloor(int team, const IXYH& ownCell) {
        auto* floor = new GravityFloor();
        floor->setBattleData(world.get());
        floor->setChrID(world->GetNeoChrID());
        floor->damageFloorType = static_cast<DataBase::DamageFloorType>(7);
        floor->teamIndex = team;
        world->pushBackObject(floor);
        floor->setMyPosAndCollision(ownCell);
        return floor;
    }

    // Runs the queued events; returns how many ran.
    int runEvents() { return room.execAllEvent(world.get()); }

    std::vector<Json::Value> sent(const std::string& name) const { return host.getSentServerCmds(name); }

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

}  // namespace movetest
