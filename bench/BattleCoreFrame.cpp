// The per-frame bookkeeping of a battle room that these records carry: six
// users' cost gauges refilled, both teams' keen recomputed, the raid's
// next line looked up, and a weighted draw of the kind unit skills make.
#include <benchmark/benchmark.h>

#include <vector>

#include "Battle/Simulation/BattleCost.h"
#include "Battle/Simulation/BattleQuestLocData.h"
#include "Battle/Simulation/RandomSelection.h"
#include "Battle/Simulation/TeamParamOfBattleData.h"
#include "Util/Rand.h"

namespace {

void BM_BattleCoreFrame(benchmark::State& state) {
    Util::InitRand(1u);
    std::vector<BattleCost> gauges(6);
    for (BattleCost& g : gauges) g.sub(30);
    Battle::TeamParamOfBattleData teams[2];
    Battle::KeenCalcFactor factor;
    factor.set(10, 1000, 150, 1000);
    BattleQuestLocData quest;
    quest.testInitializeWithLevel(5);
    quest.setCheckClearLine(0);
    Battle::RandomSelection selection;
    int frame = 0;
    for (auto _ : state) {
        for (BattleCost& g : gauges) {
            if (g.recover() && g.getHaveCost() >= g.max) g.sub(g.max);
        }
        for (Battle::TeamParamOfBattleData& t : teams) {
            t.counter.dmgWall += 1700;
            benchmark::DoNotOptimize(t.updateGetKeen(factor));
        }
        benchmark::DoNotOptimize(quest.getClearLineIndex(51 - frame % 52));
        selection.clearItem();
        for (int i = 0; i < 8; ++i) selection.addItem(i, i + 1);
        benchmark::DoNotOptimize(selection.getResultNumber(-1));
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_BattleCoreFrame);
BENCHMARK_MAIN();
