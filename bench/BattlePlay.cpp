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

#include <algorithm>
#include <memory>

#include "BattleBench.h"

namespace {

constexpr int kSummonInterval = 12;

void BM_BattlePlay(benchmark::State& state) {
    if (!battlebench::loadMasterData()) {
        state.SkipWithError("the sample master data did not load");
        return;
    }
    using battlebench::kDeck;
    const int cap = static_cast<int>(state.range(0));
    int64_t frames = 0;
    int peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<battlebench::Battle>();
        BattleData* world = battle->world.get();
        state.ResumeTiming();

        int next = 0;
        for (int frame = 0; frame < battlebench::kTimeLimitFrames + 10 && !world->isFinished(); ++frame) {
            if (frame % kSummonInterval == 0 && frame < battlebench::kTimeLimitFrames - 300) {
                const IXYH cell(3, next % battle->depth, 0);
                if (battle->liveUnits() < cap)
                    world->summonUnit(battlebench::kUserA, kDeck[next % 5], cell, false, false, 0);
                if (battle->liveUnits() < cap)
                    world->summonUnit(battlebench::kUserB, kDeck[(next + 2) % 5], cell, false, false, 0);
                ++next;
            }
            battle->frame();
            if (frame % 30 == 0) peak = std::max(peak, battle->liveUnits());
        }
        frames += world->getCurrentFrame();
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["peakUnits"] = peak;
}
BENCHMARK(BM_BattlePlay)->Arg(10)->Arg(40)->Arg(160)->Arg(640)->Unit(benchmark::kMillisecond);

void BM_BattlePlaySteady(benchmark::State& state) { battlebench::steadyFrames(state, 40); }
BENCHMARK(BM_BattlePlaySteady)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
