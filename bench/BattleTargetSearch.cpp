// Target searches and the frame's events on a crowded field: two hundred
// units of two users on a 52 x 22 field. Each unit looks for enemies in a
// melee reach and a search area, as every unit does once a frame, and the
// room runs a frame of two hundred walks, batched and unbatched.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/AreaOfs.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/FindChrInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"

namespace {

// Times enemy searches and walk events on a prepared field. Battle200 writes unit tables and the
// batching switch into the shared master data, registers two users and only then has the world
// create units from them. Each benchmark builds its field before the timed loop, keeping set-up
// out of the figures. The searches query the world's collision grid, while the walk benchmark
// queues events in the room and executes them against the world.
constexpr unsigned kUserA = 11;
constexpr unsigned kUserB = 22;
constexpr int kUnit = 100;

// The host is given a pointer to the users, and the world pointers to the host and the room.
// Members are destroyed in reverse order, so the world must stay declared after the others to go
// before them.
struct Battle200 {
    BattleServerInstance host;
    DataBase::AllUsers users;
    std::unique_ptr<BtlServer::BattleServerFacilitator> room;
    std::unique_ptr<BattleData> world;
    std::vector<BtlServer::ChrParam*> units;
    // A melee reach of 3 x 3 cells ahead and a search area of 8 x 5.
    DataBase::AttackOfsArray reach;
    DataBase::SearchOfsArray search;

    explicit Battle200(bool batched) {
        DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
        master->mMasterUnitParameterArray.initWithJsonText(
            "{\"ParamArray\":[{\"ID\":100,\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000,"
            "\"toBuilding\":2}]}");
        master->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}");
        // The master data is shared by the process, so the switch is written for both values;
        // otherwise an unbatched run could inherit the setting of an earlier batched one.
        const std::string on = batched ? "1" : "0";
        master->mMasterBattleValueArray.initWithJsonText(
            "{\"ParamArray\":[{\"id\":1,\"key\":\"USE_SHORT_SERVERCMD_UNIT_WALK_ARRAY\",\"value\":" + on + "}]}");
        host.setAllUsers(&users);
        for (unsigned id : {kUserA, kUserB}) {
            auto user = std::make_unique<DataBase::UserInfo>();
            user->userID = id;
            user->teamIndex = id == kUserA ? 1 : 2;
            user->deck.appendUnitWithUnitID(kUnit, master);
            users.AppendUser(std::move(user));
        }
        room = std::make_unique<BtlServer::BattleServerFacilitator>();
        world = std::make_unique<BattleData>();
        world->setServerInstance(&host);
        world->setFacilitator(room.get());
        world->initFieldInfo(Battle::FieldInfo());
        // The fixed seed repeats the same placements at each construction, so both walk variants
        // work on the same crowd.
        Util::InitRand(9u);
        for (int i = 0; i < 200; ++i) {
            const unsigned user = i % 2 ? kUserB : kUserA;
            const IXYH cell(2 + Util::Rand(44), Util::Rand(22), 0);
            // A placement that yields no unit is skipped, so the benchmarks count with
            // units.size() and not 200.
            if (BtlServer::ChrParam* chr = world->createUnitChr(user, kUnit, cell, 0, 0, 0)) units.push_back(chr);
        }
        for (int x = 1; x <= 3; ++x) {
            for (int y = -1; y <= 1; ++y) reach.push_back(DataBase::AttackOfs(IXYH(x, y, 0), 0));
        }
        for (int x = 1; x <= 8; ++x) {
            for (int y = -2; y <= 2; ++y) search.push_back(DataBase::SearchOfs(IXYH(x, y, 0), 3));
        }
    }
};

void BM_EnemyToAttack(benchmark::State& state) {
    Battle200 battle(false);
    Battle::FindChrInfoArray found;
    const BtlServer::FieldCollision& grid = battle.world->getCollision();
    size_t next = 0;
    for (auto _ : state) {
        // Takes the units in turn to average over the crowd: with 200 units, iteration 200 is back
        // at index 0.
        const BtlServer::ChrParam& self = *battle.units[next++ % battle.units.size()];
        benchmark::DoNotOptimize(grid.enumerateEnemyToAttack(found, self, self.getMyIPos(), battle.reach,
                                                             BtlServer::FieldCollision::COLLICHECKBIT_LAND));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnemyToAttack);

// Works like the attack search, but with 40 offsets instead of 9 and the LAND_OR_SKY check bit.
void BM_SearchEnemy(benchmark::State& state) {
    Battle200 battle(false);
    Battle::FindChrInfoArray found;
    const BtlServer::FieldCollision& grid = battle.world->getCollision();
    size_t next = 0;
    for (auto _ : state) {
        const BtlServer::ChrParam& self = *battle.units[next++ % battle.units.size()];
        benchmark::DoNotOptimize(grid.enumerateSearchEnemy(found, self, self.getMyIPos(), battle.search,
                                                           BtlServer::FieldCollision::COLLICHECKBIT_LAND_OR_SKY));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchEnemy);

// One frame of walks: every unit steps to the neighbouring row and back.
// Unbatched, the walks pass the per-call limit and take two calls.
void BM_FrameOfWalks(benchmark::State& state) {
    Battle200 battle(state.range(0) != 0);
    for (auto _ : state) {
        for (BtlServer::ChrParam* chr : battle.units) {
            // Flipping the lowest bit of y pairs the rows: 4 goes to 5, 5 to 4 and 21 to 20, so
            // walks from rows 0 to 21 stay within the 22 rows.
            const IXYH& at = chr->getMyIPos();
            battle.room->pushBackEvent(BtlServer::Event_Walk::create(&battle.host, chr->getUserID(),
                                                                     chr->getChrID(), IXYH(at.x, at.y ^ 1, at.h), 10));
        }
        // Drains the queue within the iteration; events left over would be charged to the next
        // frame.
        while (battle.room->getEventCount() > 0) {
            benchmark::DoNotOptimize(battle.room->execAllEvent(battle.world.get()));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(battle.units.size()));
}
BENCHMARK(BM_FrameOfWalks)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
