#pragma once
// A small battle for the damage tests: a field 16 cells wide and 6 rows
// deep, a recording host with two users (11 on team A, 22 on team B), a
// battle room, and unit kinds made for the damage rules: a plain unit, one
// with anti-damage lists, one with resistances, one knocked back by
// explosions, a flyer, one whose skill fires on death and one whose skill
// fires when damaged.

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

namespace damagetest {

inline std::string unitRecord(int id, const std::string& members = "") {
    std::string text = "{\"ID\":" + std::to_string(id) + ",\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000";
    if (!members.empty()) text += "," + members;
    return text + "}";
}

// A building on one cell: it only fills the grid's building level.
class Wall : public BtlServer::Object {
public:
    explicit Wall(unsigned id) { chrID = id; }
    DataBase::CollisionLevel getCollisionLevel() const override { return DataBase::COLLISION_LEVEL_BUILDING; }
    bool isEnableErase() const override { return false; }
    int getTeamIndexOfObj() const override { return DataBase::TEAM_INDEX_NONE; }
    bool damageToAttack(unsigned, int, const DataBase::PowerParam&, Battle::DmgType, bool, bool) override {
        return false;
    }
    bool damageByBullet(unsigned, unsigned, int, int, const DataBase::PowerParam&, bool) override { return false; }
};

class DamageFixture : public battletest::MasterFixture {
protected:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;
    static constexpr int kPlain = 100;
    static constexpr int kShielded = 120;
    static constexpr int kResistant = 130;
    static constexpr int kExploBack = 140;
    static constexpr int kFlyer = 160;
    static constexpr int kDeathSkill = 170;
    static constexpr int kDamageSkill = 180;
    // The former form of a changed fox whose skill guards against explosions.
    static constexpr int kFoxGuard = 190;
    // Attackers the shielded unit lists: 075 only, 050 only, 075 and 025.
    static constexpr int kAttacker75 = 200;
    static constexpr int kAttacker50 = 210;
    static constexpr int kAttacker75And25 = 220;

    void SetUp() override {
        Util::InitRand(11u);
        setSkills(
            "{\"nskillID\":701,\"nskillLevel\":1,\"nskillAction\":7,\"nskillWhen\":4,\"nskillPercent\":100},"
            "{\"nskillID\":901,\"nskillLevel\":1,\"nskillAction\":9,\"nskillWhen\":2,\"nskillPercent\":100},"
            "{\"nskillID\":1101,\"nskillLevel\":1,\"nskillAction\":11,\"nskillParam4\":1}");
        const std::string text =
            "{\"ParamArray\":[" + unitRecord(kPlain, "\"cost\":4") + "," +
            unitRecord(kShielded,
                       "\"antiDmgValTargetNames075\":\"200,220\",\"antiDmgValTargetNames050\":\"210\","
                       "\"antiDmgValTargetNames025\":\"220\"") +
            "," +
            unitRecord(kResistant,
                       "\"antiSleepPer\":100,\"antiPoisonPer\":40,\"antiBlowPer\":100,\"antiDefdebuffPer\":100,"
                       "\"antiFairyFlag\":1") +
            "," + unitRecord(kExploBack, "\"exploBack\":1") + "," + unitRecord(kFlyer, "\"mvTypeSky\":1") + "," +
            unitRecord(kDeathSkill, "\"nskillAction\":7") + "," + unitRecord(kDamageSkill, "\"nskillAction\":9") + "," +
            unitRecord(kFoxGuard, "\"nskillAction\":11") +
            "]}";
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(text));
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}"));
        // Bullet 2 (an explosion) hits with effect type 7, bullet 15 (a blow) with 15.
        ASSERT_TRUE(master()->mMasterBulletArray.initWithJsonText(
            "{\"ParamArray\":[{\"bltID\":2,\"bltHitEffType\":7},{\"bltID\":15,\"bltHitEffType\":15}]}"));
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
        f.iDepth = 6;
        world->initFieldInfo(f);
    }

    void TearDown() override {
        world.reset();
        battletest::MasterFixture::TearDown();
    }

    void addUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        for (int unit : {kPlain, kShielded, kResistant, kExploBack, kFlyer, kDeathSkill, kDamageSkill, kFoxGuard})
            user->deck.appendUnitWithUnitID(unit, master());
        users.AppendUser(std::move(user));
    }

    DataBase::UnitInfo* info(unsigned user, int unitID) { return users.GetUnitInfoWithUnitID(user, unitID); }

    // A unit made and registered, placed at `pos`, its start invincibility over.
    BtlServer::ChrParam* place(unsigned user, int unitID, const IXYH& pos) {
        DataBase::UnitInfo* record = info(user, unitID);
        EXPECT_NE(record, nullptr) << "no record of unit " << unitID;
        if (!record) return nullptr;
        BtlServer::ChrParam* chr = BtlServer::ChrParam::createWithUnitInfo(world.get(), user, unitID, *record, 0, 0, 0);
        return adopt(chr, pos);
    }

    // A unit of a test's own class, set up as the creation would.
    template <class T>
    T* placeOwn(unsigned user, int unitID, const IXYH& pos) {
        auto* chr = new T();
        chr->setBattleData(world.get());
        chr->setUserID(user);
        chr->setChrID(world->GetNeoChrID());
        chr->unitID = unitID;
        const DataBase::MasterUnitParameter* m = info(user, unitID)->getMasterUnitParameter();
        chr->kindNumber = m ? m->nskillAction : 0;
        chr->initWithUnitInfo(*info(user, unitID));
        adopt(chr, pos);
        return chr;
    }

    void addWall(unsigned id, const IXYH& battlePos) {
        auto* wall = new Wall(id);
        wall->setBattleData(world.get());
        world->pushBackObject(wall);
        wall->setMyPosAndCollision(battlePos);
    }

    std::vector<Json::Value> sent(const char* name) const { return host.getSentServerCmds(name); }

    testkit::RecordingHost host;
    DataBase::AllUsers users;
    BtlServer::BattleServerFacilitator room;
    std::unique_ptr<BattleData> world;

private:
    BtlServer::ChrParam* adopt(BtlServer::ChrParam* chr, const IXYH& pos) {
        if (!chr) return nullptr;
        world->pushBackObject(chr);
        chr->setMyPosAndCollision(pos);
        chr->invincibleFrame = 0;
        return chr;
    }
};

}  // namespace damagetest
