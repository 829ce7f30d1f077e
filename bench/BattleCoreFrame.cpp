// One real battle frame on sample field 1 with a steady number of live units
// (10, 40, 160, 640 asked for; the field's rows and the units' own limits may
// hold fewer, reported as liveUnits): the room's unit pass, events, cost
// recovery, removals and the finish test, as BattleRoomPlay runs them. Units
// that fell are replaced before each frame; a battle that ends (a castle
// taken) is set up again outside the timed part.
//
// BM_FrameBookkeeping is the room's per-frame bookkeeping alone: six users'
// cost gauges refilled, both teams' keen recomputed, the raid's next line
// looked up, and a weighted draw of the kind unit skills make.
#include <benchmark/benchmark.h>

#include <vector>

#include "BattleBench.h"
#include "Battle/Simulation/BattleCost.h"
#include "Battle/Simulation/BattleQuestLocData.h"
#include "Battle/Simulation/RandomSelection.h"
#include "Battle/Simulation/TeamParamOfBattleData.h"

namespace {

void BM_BattleCoreFrame(benchmark::State& state) {
    battlebench::steadyFrames(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BattleCoreFrame)->Arg(10)->Arg(40)->Arg(160)->Arg(640)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FrameBookkeeping(benchmark::State& state) {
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
BENCHMARK(BM_FrameBookkeeping);

}  // namespace

BENCHMARK_MAIN();
