#pragma once
// A small battle for the decision and frame tests: a field 16 cells wide and
// 6 rows deep, a recording host with two users (11 on team A, 22 on team B),
// a room, and unit kinds with grid areas: melee units reach two cells ahead,
// shooters four, and both search a little further.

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
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace runtest {

constexpr const char* kMeleeArea = "..ccc|*AAcc|..ccc";
constexpr const char* kShotArea = ".SSSScc|*SSSScc|.SSSScc";

inline std::string unitRecord(int id, const std::string& members) {
    std::string text = "{\"ID\":" + std::to_string(id) +
                       ",\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000,\"frmWait\":20,"
                       "\"frmMoveN\":30,\"frmMoveA\":20";
    if (!members.empty()) text += "," + members;
    return text + "}";
}

inline std::string withArea(const char* area) {
    return std::string("\"searchRect\":[{\"lv\":0,\"tbl\":\"") + area + "\"}]";
}

class RunFixture : public battletest::MasterFixture {
public:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;
    static constexpr int kWidth = 16;
    static constexpr int kDepth = 6;

    static constexpr int kMelee = 100;
    static constexpr int kShooter = 200;
    static constexpr int kTurret = 300;       // neither walks nor flies
    static constexpr int kWalkFlyer = 400;    // walks and flies
    static constexpr int kFlyer = 410;        // flies only
    static constexpr int kNoBuildingMelee = 500;  // kind 33
    static constexpr int kSkillMelee = 510;   // kind 20
    static constexpr int kBerserkShooter = 520;  // kind 10
    static constexpr int kUserShooter = 600;  // fires the shots a player orders
    // Melee units whose skill always triggers on an attack, on a shot, on either;
    // their kind numbers have no kind class, so only the gate answers.
    static constexpr int kSkillOnAttack = 710;
    static constexpr int kSkillOnShot = 720;
    static constexpr int kSkillOnEither = 730;
    static constexpr int kCannon = BattleData::kCannonUnitID;

    void SetUp() override {
        Util::InitRand(7u);
        setSkills(
            "{\"nskillID\":7101,\"nskillLevel\":1,\"nskillAction\":11,\"nskillWhen\":1,\"nskillPercent\":100},"
            "{\"nskillID\":7201,\"nskillLevel\":1,\"nskillAction\":12,\"nskillWhen\":3,\"nskillPercent\":100},"
            "{\"nskillID\":7301,\"nskillLevel\":1,\"nskillAction\":13,\"nskillWhen\":7,\"nskillPercent\":100,"
            "\"nskillCoolTime\":90},"
            // The kinds with rules of their own in the cascade; their skills never trigger.
            "{\"nskillID\":1001,\"nskillLevel\":1,\"nskillAction\":10},"
            "{\"nskillID\":2001,\"nskillLevel\":1,\"nskillAction\":20},"
            "{\"nskillID\":3301,\"nskillLevel\":1,\"nskillAction\":33}");
        const std::string melee = "\"atkType\":1,\"toBuilding\":1,\"mvTypeLand\":1," + withArea(kMeleeArea);
        const std::string shooter = "\"atkType\":2,\"bulletType\":1,\"mvTypeLand\":1," + withArea(kShotArea);
        std::string text = "{\"ParamArray\":[" + unitRecord(kMelee, melee) + "," + unitRecord(kShooter, shooter) +
                           "," + unitRecord(kTurret, "\"frmWait\":9") + "," +
                           unitRecord(kWalkFlyer, "\"mvTypeLand\":1,\"mvTypeSky\":1") + "," +
                           unitRecord(kFlyer, "\"mvTypeSky\":1") + "," +
                           unitRecord(kNoBuildingMelee, melee + ",\"nskillAction\":33") + "," +
                           unitRecord(kSkillMelee, melee + ",\"nskillAction\":20") + "," +
                           unitRecord(kBerserkShooter, shooter + ",\"nskillAction\":10") + "," +
                           unitRecord(kUserShooter, "\"atkType\":16") + "," +
                           unitRecord(kSkillOnAttack, melee + ",\"nskillAction\":11") + "," +
                           unitRecord(kSkillOnShot, melee + ",\"nskillAction\":12") + "," +
                           unitRecord(kSkillOnEither, melee + ",\"nskillAction\":13") + "," + unitRecord(kCannon, "") +
                           "]}";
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

    // Public so that the tests' case tables can set a field up.

    void addUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        for (int unit : {kMelee, kShooter, kTurret, kWalkFlyer, kFlyer, kNoBuildingMelee, kSkillMelee,
                         kBerserkShooter, kUserShooter, kSkillOnAttack, kSkillOnShot, kSkillOnEither, kCannon})
        {
            // Binding a record to its master leaves the area tables to be built.
            DataBase::UnitInfo* info = user->deck.appendUnitWithUnitID(unit, master());
            ASSERT_NE(info, nullptr) << unit;
            info->initSearchAreaTable();
        }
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

    // A unit made, registered and placed at its own-side cell, ready to decide.
    BtlServer::ChrParam* place(unsigned user, int unitID, const IXYH& pos) {
        DataBase::UnitInfo* record = users.GetUnitInfoWithUnitID(user, unitID);
        EXPECT_NE(record, nullptr) << "no record of unit " << unitID;
        if (!record) return nullptr;
        BtlServer::ChrParam* chr = BtlServer::ChrParam::createWithUnitInfo(world.get(), user, unitID, *record, 0, 0, 0);
        world->pushBackObject(chr);
        chr->setMyPosAndCollision(pos);
        chr->thinkWaitFrame = 0;
        chr->invincibleFrame = 0;
        return chr;
    }

    // An enemy building (a base of team `team`) at a battle cell.
    BtlServer::BuildingParam* building(int team, const IXYH& cell) {
        BtlServer::BuildingParam* b =
            world->buildBuilding(DataBase::BUILDING_TYPE_BASE, 0, cell, Battle::IChrSize(0, 0, 0, 0));
        EXPECT_NE(b, nullptr);
        if (b) b->teamIndex = team;
        return b;
    }

    // Runs the queued events and returns the names of the commands they sent.
    std::vector<std::string> runEvents() {
        host.clearSentServerCmds();
        room.execAllEvent(world.get());
        std::vector<std::string> names;
        for (const auto& cmd : host.getSentServerCmds()) names.push_back(cmd.name);
        return names;
    }

    testkit::RecordingHost host;
    DataBase::AllUsers users;
    BtlServer::BattleServerFacilitator room;
    std::unique_ptr<BattleData> world;
};

}  // namespace runtest
