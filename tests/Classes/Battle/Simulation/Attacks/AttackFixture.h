#pragma once
// A small battle for the attack and bullet tests: a field 16 cells wide and
// 6 rows deep, a recording host with two users (11 on team A, 22 on team
// B), a battle room that runs the queued events, and unit kinds made for
// the attack rules. Attack and shot areas are set by each test on the
// unit's record.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../MasterFixture.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace attacktest {

inline std::string unitRecord(int id, const std::string& members = "") {
    std::string text = "{\"ID\":" + std::to_string(id) +
                       ",\"levelTableID\":1,\"HP\":50000,\"atk\":6000,\"def\":2000,\"frmAtkInter\":40,"
                       "\"frmAtkHit\":10,\"frmShootInter\":30,\"frnShootOut\":8";
    if (!members.empty()) text += "," + members;
    return text + "}";
}

class AttackFixture : public battletest::MasterFixture {
protected:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;
    static constexpr int kWidth = 16;
    static constexpr int kDepth = 6;
    // Melee units: plain, of target range 5 hitting 2 or none, of target
    // range 1, and one whose skill (kind 4) knocks back.
    static constexpr int kMelee = 100;
    static constexpr int kRangeTwo = 110;
    static constexpr int kRangeNone = 111;
    static constexpr int kRangeOne = 120;
    static constexpr int kKnocker = 130;
    // A melee unit whose skill (kind 1) poisons, and a unit proof against poison.
    static constexpr int kPoisoner = 140;
    static constexpr int kPoisonProof = 150;
    // A melee unit that reaches the land and the sky.
    static constexpr int kBothLayers = 160;
    // Shooters (bullet 3): plain, at land and sky, by player order, and one
    // preferring high flyers.
    static constexpr int kShooter = 200;
    static constexpr int kLandSky = 210;
    static constexpr int kOrdered = 220;
    static constexpr int kFlyerHunter = 230;
    // Targets: a flyer and a large unit (size 3).
    static constexpr int kFlyer = 300;
    static constexpr int kLarge = 310;
    // Shooters whose skill their bullets carry: defence down (kind 40),
    // cobweb (33), second sleep (64), the fairy's speed-up (55), a blow (15).
    static constexpr int kDefDowner = 240;
    static constexpr int kWebber = 250;
    static constexpr int kSleeper = 260;
    static constexpr int kFairy = 270;
    static constexpr int kBlower = 280;
    // The money skill's unit, its skill firing on every attack.
    static constexpr int kMoneySkill = 10100;

    void SetUp() override {
        Util::InitRand(5u);
        setSkills(
            "{\"nskillID\":401,\"nskillLevel\":1,\"nskillAction\":4,\"nskillPercent\":100,\"nskillAtkScale\":200,"
            "\"nskillParam1\":2,\"nskillParam2\":2,\"nskillCount\":3},"
            "{\"nskillID\":101,\"nskillLevel\":1,\"nskillAction\":1,\"nskillFrame\":100,"
            "\"nskillEffectivePercent\":100,\"nskillParam1\":3000,\"nskillParam2\":45,\"nskillAtkScale\":100},"
            "{\"nskillID\":4001,\"nskillLevel\":1,\"nskillAction\":40,\"nskillParam1\":10,\"nskillParam2\":50,"
            "\"nskillFrame\":100,\"nskillAtkScale\":100},"
            "{\"nskillID\":3301,\"nskillLevel\":1,\"nskillAction\":33,\"nskillParam2\":50,\"nskillFrame\":100,"
            "\"nskillAtkScale\":100},"
            "{\"nskillID\":6401,\"nskillLevel\":1,\"nskillAction\":64,\"nskillFrame\":100,\"nskillAtkScale\":100},"
            "{\"nskillID\":5501,\"nskillLevel\":1,\"nskillAction\":55,\"nskillParam1\":30,\"nskillFrame\":100},"
            "{\"nskillID\":901,\"nskillLevel\":1,\"nskillAction\":9,\"nskillWhen\":1,\"nskillPercent\":100},"
            "{\"nskillID\":1501,\"nskillLevel\":1,\"nskillAction\":15,\"nskillParam1\":1,\"nskillParam2\":3,"
            "\"nskillAtkScale\":100}");
        const std::string text =
            "{\"ParamArray\":[" + unitRecord(kMelee, "\"atkType\":1,\"size\":1") + "," +
            unitRecord(kRangeTwo, "\"atkType\":1,\"range\":5,\"atkNumAtRange\":2") + "," +
            unitRecord(kRangeNone, "\"atkType\":1,\"range\":5,\"atkNumAtRange\":0") + "," +
            unitRecord(kRangeOne, "\"atkType\":1,\"range\":1") + "," +
            unitRecord(kKnocker, "\"atkType\":1,\"nskillAction\":4") + "," +
            unitRecord(kPoisoner, "\"atkType\":1,\"nskillAction\":1") + "," +
            unitRecord(kPoisonProof, "\"antiPoisonPer\":100") + "," +
            unitRecord(kBothLayers, "\"atkType\":1,\"atkLevelType\":3") + "," +
            unitRecord(kShooter, "\"atkType\":2,\"bulletType\":3") + "," +
            unitRecord(kLandSky, "\"atkType\":2,\"bulletType\":3,\"shotTargetType\":1") + "," +
            unitRecord(kOrdered, "\"atkType\":18,\"bulletType\":3") + "," +
            unitRecord(kFlyerHunter, "\"atkType\":2,\"bulletType\":3,\"shotTargetType\":2") + "," +
            unitRecord(kFlyer, "\"mvTypeSky\":1,\"antiEQPer\":100") + "," +
            unitRecord(kLarge, "\"size\":3,\"antiEQPer\":100") + "," +
            unitRecord(kDefDowner, "\"atkType\":2,\"bulletType\":12,\"nskillAction\":40") + "," +
            unitRecord(kWebber, "\"atkType\":2,\"bulletType\":25,\"nskillAction\":33") + "," +
            unitRecord(kSleeper, "\"atkType\":2,\"bulletType\":30,\"nskillAction\":64") + "," +
            unitRecord(kFairy, "\"atkType\":34,\"bulletType\":22,\"nskillAction\":55") + "," +
            unitRecord(kBlower, "\"atkType\":2,\"bulletType\":15,\"nskillAction\":15") + "," +
            unitRecord(kMoneySkill, "\"atkType\":1,\"nskillAction\":9") + "]}";
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(text));
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}"));
        // Bullet 3 hits its target directly, bullet 4 hits the target cell,
        // bullet 2 a wide area; all fly 5 frames.
        ASSERT_TRUE(master()->mMasterBulletArray.initWithJsonText(
            "{\"ParamArray\":[{\"bltID\":3,\"bltImpact\":1,\"bltSpeedType\":1,\"bltSpeed\":5},"
            "{\"bltID\":4,\"bltImpact\":0,\"bltSpeedType\":1,\"bltSpeed\":5},"
            "{\"bltID\":2,\"bltImpact\":3,\"bltSpeedType\":1,\"bltSpeed\":5},"
            "{\"bltID\":5,\"bltImpact\":0,\"bltSpeedType\":1,\"bltSpeed\":5},"
            "{\"bltID\":6,\"bltImpact\":5,\"bltSpeedType\":1,\"bltSpeed\":5},"
            "{\"bltID\":12,\"bltImpact\":1},{\"bltID\":15,\"bltImpact\":1},{\"bltID\":22,\"bltImpact\":1},"
            "{\"bltID\":25,\"bltImpact\":1},{\"bltID\":30,\"bltImpact\":1}]}"));
        host.setAllUsers(&users);
        addUser(kUserA, 1);
        addUser(kUserB, 2);
        world = std::make_unique<BattleData>();
        world->setServerInstance(&host);
        world->setFacilitator(&room);
        Battle::FieldInfo f;
        f.iLTrr = 4;
        f.iGlac = 8;
        f.iRTrr = 4;
        f.iDepth = kDepth;
        world->initFieldInfo(f);
    }

    void TearDown() override {
        room.releaseAllEvent();
        world.reset();
        battletest::MasterFixture::TearDown();
    }

    void addUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        for (int unit : {kMelee, kRangeTwo, kRangeNone, kRangeOne, kKnocker, kPoisoner, kPoisonProof, kBothLayers, kShooter, kLandSky, kOrdered,
                         kFlyerHunter, kFlyer, kLarge, kDefDowner, kWebber, kSleeper, kFairy, kBlower, kMoneySkill})
            user->deck.appendUnitWithUnitID(unit, master());
        users.AppendUser(std::move(user));
    }

    DataBase::UnitInfo* info(unsigned user, int unitID) { return users.GetUnitInfoWithUnitID(user, unitID); }

    // A unit made, registered and placed at its own-side `pos`, its start
    // wait and invincibility over.
    BtlServer::ChrParam* place(unsigned user, int unitID, const IXYH& pos) {
        DataBase::UnitInfo* record = info(user, unitID);
        EXPECT_NE(record, nullptr) << "no record of unit " << unitID;
        if (!record) return nullptr;
        BtlServer::ChrParam* chr = BtlServer::ChrParam::createWithUnitInfo(world.get(), user, unitID, *record, 0, 0, 0);
        if (!chr) return nullptr;
        world->pushBackObject(chr);
        if (record->getMasterUnitParameter()->mvTypeSky > 0 && pos.h > 0) chr->flying = true;
        chr->setMyPosAndCollision(pos);
        chr->invincibleFrame = 0;
        chr->thinkWaitFrame = 0;
        return chr;
    }

    // A unit of a test's own class, set up as the creation would, placed.
    template <class T>
    T* placeOwn(unsigned user, int unitID, const IXYH& pos) {
        auto* chr = new T();
        chr->setBattleData(world.get());
        chr->setUserID(user);
        chr->setChrID(world->GetNeoChrID());
        chr->unitID = unitID;
        chr->initWithUnitInfo(*info(user, unitID));
        world->pushBackObject(chr);
        chr->setMyPosAndCollision(pos);
        chr->invincibleFrame = 0;
        return chr;
    }

    // A team B unit at a field column (its own x is W - 1 - x).
    BtlServer::ChrParam* enemyAt(int fieldX, int y, int unitID = kMelee, int h = 0) {
        return place(kUserB, unitID, IXYH(kWidth - 1 - fieldX, y, h));
    }

    static DataBase::AttackOfsArray offsets(const std::vector<IXYH>& cells) {
        DataBase::AttackOfsArray out;
        for (const IXYH& c : cells) out.push_back(DataBase::AttackOfs(c, 0));
        return out;
    }

    // Cells 1 to n straight ahead.
    static DataBase::AttackOfsArray ahead(int n) {
        std::vector<IXYH> cells;
        for (int x = 1; x <= n; ++x) cells.emplace_back(x, 0, 0);
        return offsets(cells);
    }

    // Cells 1 to n ahead on the unit's own height, then the same cells above it.
    static DataBase::AttackOfsArray aheadAndAbove(int n) {
        DataBase::AttackOfsArray out = ahead(n);
        for (int x = 1; x <= n; ++x) out.push_back(DataBase::AttackOfs(IXYH(x, 0, 0), 1));
        return out;
    }

    std::vector<Json::Value> sent(const char* name) const { return host.getSentServerCmds(name); }

    int runEvents() { return room.execAllEvent(world.get()); }

    testkit::RecordingHost host;
    DataBase::AllUsers users;
    BtlServer::BattleServerFacilitator room;
    std::unique_ptr<BattleData> world;
};

}  // namespace attacktest
