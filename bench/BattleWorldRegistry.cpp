// The battle world's registry at the sizes a crowded battle reaches: a few
// thousand objects registered under fresh IDs, looked up by ID and by kind
// as every unit does each frame, the ID snapshot of the unit pass, and the
// removal of the erased objects after it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Object.h"
#include "Util/Rand.h"

namespace {

// A field object that only answers the registry's questions.
class Marker : public BtlServer::Object {
public:
    explicit Marker(int team) : team(team) {}
    DataBase::CollisionLevel getCollisionLevel() const override { return DataBase::COLLISION_LEVEL_BUILDING; }
    bool isEnableErase() const override { return erase; }
    int getTeamIndexOfObj() const override { return team; }
    bool damageToAttack(unsigned, int, const DataBase::PowerParam&, Battle::DmgType, bool, bool) override {
        return false;
    }
    bool damageByBullet(unsigned, unsigned, int, int, const DataBase::PowerParam&, bool) override { return false; }

    int team;
    bool erase = false;
};

void fill(BattleData& world, int count) {
    for (int i = 0; i < count; ++i) {
        auto* marker = new Marker(1 + i % 2);
        marker->setChrID(world.GetNeoChrID());
        world.pushBackObject(marker);
    }
}

void BM_RegisterObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BattleData world;
        fill(world, count);
        benchmark::DoNotOptimize(world.getObjectCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RegisterObjects)->Arg(1000)->Arg(4000);

void BM_LookUpByIdAndKind(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BattleData world;
    fill(world, count);
    Util::InitRand(1u);
    std::vector<unsigned> probes;
    for (int i = 0; i < 1024; ++i) probes.push_back(static_cast<unsigned>(Util::Rand(count + count / 4)) + 1u);
    size_t next = 0;
    for (auto _ : state) {
        const unsigned id = probes[next++ & 1023];
        benchmark::DoNotOptimize(world.getObject(id));
        benchmark::DoNotOptimize(world.getChrParam(id));
        benchmark::DoNotOptimize(world.getAtkChr(id, 0));
    }
}
BENCHMARK(BM_LookUpByIdAndKind)->Arg(1000)->Arg(4000);

void BM_SnapshotIds(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BattleData world;
    fill(world, count);
    std::vector<unsigned> ids;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.getChrIDOfAllObject(ids));
        for (unsigned id : ids) benchmark::DoNotOptimize(world.getObject(id));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SnapshotIds)->Arg(1000)->Arg(4000);

// One frame's removal: a tenth of the objects erased, the rest kept. Each
// removal scans again from the lowest ID, as a removal may make an earlier
// object erasable.
void BM_RemoveErased(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<BattleData>();
        fill(*world, count);
        std::vector<unsigned> ids;
        world->getChrIDOfAllObject(ids);
        for (size_t i = 0; i < ids.size(); i += 10) static_cast<Marker*>(world->getObject(ids[i]))->erase = true;
        state.ResumeTiming();
        benchmark::DoNotOptimize(world->removeEnableEraseObject());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveErased)->Arg(1000)->Arg(4000);

}  // namespace

BENCHMARK_MAIN();
