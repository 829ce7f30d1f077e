// A whole battle on the sample master data, played to its end by the room:
// two users, castles and bases, both sides sending a unit every 12 frames
// for most of the time limit, a side's summon skipped while the field holds
// the argument's number of live units (10, 40, 160, 640; the sample battle
// peaks near 80 without a limit). Reports simulated frames per second and the
// most units on the field at once; setting up and tearing down each battle
// are outside the timed part.
//
// Beside it, BM_BattlePlaySteady: single frames of a battle that keeps 40
// live units standing (BattleCoreFrame has the other sizes).
#include <benchmark/benchmark.h>

#include <memory>

#include "BattleBench.h"

namespace {

void BM_BattlePlay(benchmark::State& state) {
    if (!battlebench::loadMasterData()) {
        state.SkipWithError("the sample master data did not load");
        return;
    }
    const int cap = static_cast<int>(state.range(0));
    int64_t frames = 0;
    int peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<battlebench::Battle>();
        state.ResumeTiming();
        frames += battlebench::playBattle(*battle, cap, peak);
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["peakUnits"] = peak;
}
BENCHMARK(BM_BattlePlay)->Arg(10)->Arg(40)->Arg(160)->Arg(640)->Unit(benchmark::kMillisecond);

void BM_BattlePlaySteady(benchmark::State& state) { battlebench::steadyFrames(state, 40); }
BENCHMARK(BM_BattlePlaySteady)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
