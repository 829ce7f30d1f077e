#pragma once
// A small battle field for the set-up and query tests: 16 cells wide (4 + 8
// + 4) and 6 rows deep, a recording host with a user table of two users (11
// on team A, 22 on team B), a battle room, and a few unit kinds loaded as
// inline master records. Units are placed by hand; a field record can give
// the world its placement slots.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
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
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

// Readable cells in failure messages.
inline void PrintTo(const IXYH& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.h << ")"; }

namespace fieldtest {

inline std::string unitRecord(int id, const std::string& members = "") {
    std::string text = "{\"ID\":" + std::to_string(id) + ",\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000";
    if (!members.empty()) text += "," + members;
    return text + "}";
}

// The IDs of a list of objects, in list order.
template <typename T>
std::vector<unsigned> idsOf(const std::vector<T*>& objects) {
    std::vector<unsigned> ids;
    for (const T* o : objects) ids.push_back(o->getChrID());
    return ids;
}

class FieldFixture : public battletest::MasterFixture {
protected:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;
    static constexpr int kWidth = 16;
    static constexpr int kDepth = 6;
    // A plain one-cell land unit (it names 600 as a unit it makes); a large
    // land unit that stops charging troopers (2 ahead, 1 behind, 1 row each
    // way); a flyer; a snow man; the special-made unit; the castle cannon.
    static constexpr int kPlain = 100;
    static constexpr int kStopper = 300;
    static constexpr int kFlyer = 400;
    static constexpr int kSnowMan = 500;
    static constexpr int kSpecial = 600;
    static constexpr int kCannon = BattleData::kCannonUnitID;

    void SetUp() override {
        Util::InitRand(3u);
        const std::string text =
            "{\"ParamArray\":[" + unitRecord(kPlain, "\"mvTypeLand\":1,\"useUnitNames\":\"600\"") + "," +
            unitRecord(kStopper, "\"size\":3,\"mvTypeLand\":1,\"szFBNF\":\"2,1,1,1\"") + "," +
            unitRecord(kFlyer, "\"mvTypeSky\":1") + "," + unitRecord(kSnowMan, "\"nskillAction\":76") + "," +
            unitRecord(kSpecial, "\"mvTypeLand\":1") + "," + unitRecord(kCannon) + "]}";
        ASSERT_TRUE(master()->mMasterUnitParameterArray.initWithJsonText(text));
        ASSERT_TRUE(master()->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}"));
        host.setAllUsers(&users);
        addUser(kUserA, 1);
        addUser(kUserB, 2);
        world = makeWorld(smallField());
    }

    void TearDown() override {
        world.reset();
        battletest::MasterFixture::TearDown();
    }

    void addUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        for (int unit : {kPlain, kStopper, kFlyer, kSnowMan, kSpecial, kCannon})
            user->deck.appendUnitWithUnitID(unit, master());
        users.AppendUser(std::move(user));
    }

    static Battle::FieldInfo smallField() {
        Battle::FieldInfo f;
        f.iLTrr = 4;
        f.iGlac = 8;
        f.iRTrr = 4;
        f.iDepth = kDepth;
        return f;
    }

    // A field of that width (glacis widened) and depth with a field ID.
    static Battle::FieldInfo field(int width, int depth, int fieldID = 0) {
        Battle::FieldInfo f = smallField();
        f.iGlac = width - f.iLTrr - f.iRTrr;
        f.iDepth = depth;
        f.btlFldID = fieldID;
        return f;
    }

    std::unique_ptr<BattleData> makeWorld(const Battle::FieldInfo& f, bool withRoom = true) {
        auto w = std::make_unique<BattleData>();
        w->setServerInstance(&host);
        if (withRoom) w->setFacilitator(&room);
        w->initFieldInfo(f);
        return w;
    }

    // A unit of the user placed at an own-side cell, or null.
    BtlServer::ChrParam* place(unsigned user, int unitID, const IXYH& pos) {
        BtlServer::ChrParam* chr = world->createUnitChr(user, unitID, pos, 0, 0, 0);
        EXPECT_NE(chr, nullptr) << "unit " << unitID << " of user " << user;
        return chr;
    }

    // A registered building of that kind and team at a cell.
    BtlServer::BuildingParam* placeBuilding(DataBase::BuildingType type, int team, const IXYH& cell,
                                            const Battle::IChrSize& body = Battle::IChrSize()) {
        BtlServer::BuildingParam* b =
            type == DataBase::BUILDING_TYPE_BASE
                ? BtlServer::BuildingParam::createBase(world.get())
                : BtlServer::BuildingParam::createLocObj(world.get(), type, body, 0, master());
        b->setTeamIndexToInitForRestart(team);
        world->pushBackObject(b);
        b->setMyPosAndCollision(cell);
        return b;
    }

    // A floor that the world's floor searches find, as food ready to be eaten is.
    class SearchableFloor : public BtlServer::DamageFloorParam {
    public:
        bool isEnumerationCheck() const override { return true; }
    };

    // A registered, searchable damage floor of that type and team at a cell (own side).
    BtlServer::DamageFloorParam* placeFloor(DataBase::DamageFloorType type, int team, const IXYH& cell) {
        auto* f = new SearchableFloor();
        f->setBattleData(world.get());
        f->setChrID(world->GetNeoChrID());
        f->damageFloorType = type;
        f->teamIndex = team;
        world->pushBackObject(f);
        f->setMyPosAndCollision(cell);
        return f;
    }

    // The buildings of the world in ascending ID.
    std::vector<BtlServer::BuildingParam*> buildings() const {
        std::vector<BtlServer::BuildingParam*> out;
        for (const auto& entry : world->objectMap) {
            if (auto* b = entry.second->object->castBuildingParam()) out.push_back(b);
        }
        return out;
    }

    testkit::RecordingHost host;
    DataBase::AllUsers users;
    BtlServer::BattleServerFacilitator room;
    std::unique_ptr<BattleData> world;
};

}  // namespace fieldtest
