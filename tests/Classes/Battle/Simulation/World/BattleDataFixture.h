#pragma once
// A small battle world for the world's tests: a field 16 cells wide and 6
// rows deep, a recording battle host with a user table of two users (11 on
// team A, 22 on team B), and a handful of unit kinds loaded as inline master
// records. Probe is a plain field object whose answers a test sets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../MasterFixture.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/Object.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace battletest {

// A field object that answers what the test sets. With `eraseAfter` set it
// becomes erasable once that ID is no longer registered.
class Probe : public BtlServer::Object {
public:
    Probe(unsigned id, int team, DataBase::CollisionLevel lv = DataBase::COLLISION_LEVEL_BUILDING)
        : teamIndex(team), level(lv) {
        chrID = id;
    }

    DataBase::CollisionLevel getCollisionLevel() const override { return level; }
    bool isEnableErase() const override {
        if (erase) return true;
        return eraseAfter != 0 && battleData && !battleData->getObject(eraseAfter);
    }
    int getTeamIndexOfObj() const override { return teamIndex; }
    bool isTargetOfAttack(int) const override { return target; }
    float getCenterFPosY() const override { return centerY; }
    bool fallFromCastleWall() override {
        ++falls;
        return fallSucceeds;
    }
    bool damage(int amount) override {
        damages.push_back(amount);
        return true;
    }
    bool damageToAttack(unsigned, int, const DataBase::PowerParam&, Battle::DmgType, bool, bool) override {
        return false;
    }
    bool damageByBullet(unsigned, unsigned, int, int, const DataBase::PowerParam&, bool) override { return false; }

    int teamIndex;
    DataBase::CollisionLevel level;
    bool erase = false;
    unsigned eraseAfter = 0;
    bool target = true;
    float centerY = 0.5f;
    bool fallSucceeds = true;
    int falls = 0;
    std::vector<int> damages;
};

// A unit master record with level table 1 and extra JSON members.
inline std::string worldUnit(int id, const std::string& members = "") {
    std::string text = "{\"ID\":" + std::to_string(id) + ",\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000";
    if (!members.empty()) text += "," + members;
    return text + "}";
}

class BattleDataFixture : public MasterFixture {
protected:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;
    // Unit kinds: a plain one-cell unit, a unit that fires aimed shots, a
    // large unit worth 7 cost, and the castle cannon.
    static constexpr int kPlainUnit = 100;
    static constexpr int kShotUnit = 200;
    static constexpr int kLargeUnit = 300;
    static constexpr int kCannonUnit = BattleData::kCannonUnitID;

    void SetUp() override {
        Util::InitRand(5u);
        loadUnits({worldUnit(kPlainUnit), worldUnit(kShotUnit, "\"atkType\":16"),
                   worldUnit(kLargeUnit, "\"size\":3,\"cost\":7"),
                   worldUnit(kCannonUnit)});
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
        MasterFixture::TearDown();
    }

    void loadUnits(const std::vector<std::string>& records) {
        std::string text = "{\"ParamArray\":[";
        for (size_t i = 0; i < records.size(); ++i) text += (i ? "," : "") + records[i];
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(text + "]}"));
    }

    DataBase::UserInfo* addUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        for (int unit : {kPlainUnit, kShotUnit, kLargeUnit, kCannonUnit}) user->deck.appendUnitWithUnitID(unit, master());
        return users.AppendUser(std::move(user));
    }

    static Battle::FieldInfo smallField() {
        Battle::FieldInfo f;
        f.iLTrr = 4;
        f.iGlac = 8;
        f.iRTrr = 4;
        f.iDepth = 6;
        return f;
    }

    std::unique_ptr<BattleData> makeWorld() {
        auto w = std::make_unique<BattleData>();
        w->setServerInstance(&host);
        w->initFieldInfo(smallField());
        return w;
    }

    Probe* addProbe(unsigned id, int team) {
        auto* probe = new Probe(id, team);
        world->pushBackObject(probe);
        return probe;
    }

    int cellCount(int x, int y) const {
        const auto* cell = world->getCollision().getBattleCellInfo(IXYH(x, y, 0));
        return cell ? cell->count : -1;
    }

    testkit::RecordingHost host;
    DataBase::AllUsers users;
    std::unique_ptr<BattleData> world;
};

}  // namespace battletest
