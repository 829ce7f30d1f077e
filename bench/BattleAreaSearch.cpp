// The world's area searches on a crowded field: two hundred units of two
// users on a 52 x 22 field, searched with the ellipse of a bullet impact,
// the rectangle of a melee skill and the crowding score the computer player
// asks for, as units do many times a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"

namespace {

constexpr unsigned kUserA = 11;
constexpr unsigned kUserB = 22;
constexpr int kUnit = 100;

// The battle that each benchmark builds for itself before timing starts. Members are destroyed in
// reverse order, so the world goes before the users and the host whose pointers were handed out;
// keep host and users declared above world.
struct Battle200 {
    BattleServerInstance host;
    DataBase::AllUsers users;
    std::unique_ptr<BattleData> world;
    std::vector<BtlServer::ChrParam*> units;

    Battle200() {
        DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
        // The rows have to agree with each other and with the code: ID 100 is kUnit, and
        // levelTableID 1 is the ultID of the level row below.
        master->mMasterUnitParameterArray.initWithJsonText(
            "{\"ParamArray\":[{\"ID\":100,\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000,"
            "\"mvTypeLand\":1}]}");
        master->mMasterUnitLevelArray.initWithJsonText(
            "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000,"
            "\"ultScale\":1000}]}");
        host.setAllUsers(&users);
        // Both users, each with the unit in the deck and a team of their own, are registered
        // before the world is built and units are created under their IDs.
        for (unsigned id : {kUserA, kUserB}) {
            auto user = std::make_unique<DataBase::UserInfo>();
            user->userID = id;
            user->teamIndex = id == kUserA ? 1 : 2;
            user->deck.appendUnitWithUnitID(kUnit, master);
            users.AppendUser(std::move(user));
        }
        world = std::make_unique<BattleData>();
        world->setServerInstance(&host);
        world->initFieldInfo(Battle::FieldInfo());
        // A fixed seed just before placement gives the three benchmarks the same field, so their
        // times can be compared from run to run.
        Util::InitRand(9u);
        for (int i = 0; i < 200; ++i) {
            // Even numbers go to the first user and odd ones to the second, which mixes the two
            // sides over the same cells instead of parting them.
            const unsigned user = i % 2 ? kUserB : kUserA;
            const IXYH cell(2 + Util::Rand(44), Util::Rand(22), 0);
            // A unit that could not be created is left out, so the list may hold fewer than 200
            // but no null. The searches take an index modulo its size and need at least one entry.
            if (BtlServer::ChrParam* chr = world->createUnitChr(user, kUnit, cell, 0, 0, 0)) units.push_back(chr);
        }
    }
};

void BM_EllipseSearch(benchmark::State& state) {
    Battle200 battle;
    std::vector<BtlServer::Object*> out;
    size_t next = 0;
    for (auto _ : state) {
        // Each iteration searches from the next unit and wraps at the end (with 200 units,
        // iteration 200 is back at unit 0), so the time averages crowded and open spots.
        const BtlServer::ChrParam& self = *battle.units[next++ % battle.units.size()];
        benchmark::DoNotOptimize(
            battle.world->enumerateChrParamOfOverlapCircle(out, self.getMyIPos(), self, 3.5f, 6.5f, true, nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EllipseSearch);

void BM_RectangleSearch(benchmark::State& state) {
    Battle200 battle;
    std::vector<BtlServer::Object*> out;
    // Built once outside the loop, so only the search itself is timed.
    const Battle::IChrSize reach(3, 0, 1, 1);
    size_t next = 0;
    for (auto _ : state) {
        const BtlServer::ChrParam& self = *battle.units[next++ % battle.units.size()];
        benchmark::DoNotOptimize(
            battle.world->enumerateChrParamOfOverlapEnemyUnit(out, self.getMyIPos(), self, reach, true, nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RectangleSearch);

void BM_CrowdingScore(benchmark::State& state) {
    Battle200 battle;
    IXYH out;
    for (auto _ : state) {
        // No unit is picked here: every iteration asks the same question over columns 2 to 45 and
        // rows 0 to 21, so the work does not vary with a searcher's position.
        benchmark::DoNotOptimize(battle.world->calcUnitJamPos(out, 1, 2, IRange(2, 45), IRange(0, 21)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CrowdingScore);

}  // namespace

BENCHMARK_MAIN();
