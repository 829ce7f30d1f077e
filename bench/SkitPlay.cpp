// The town's skits in the sample town with every worker hired: starting the
// idle loops of its workers (reading their files and making their commands
// through the skit manager), and one frame of a town's worth of running
// executors and the actions they put on their actors (the scheduler's step,
// without drawing). Items processed are skit starts or frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "SampleTownBench.h"
#include "Skit/SkitCtrl.h"
#include "Skit/SkitManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

using sampletown::Town;
using sampletown::startTown;

const int kIdleLoops[] = {53, 54, 55, 56, 57, 58, 59, 60};

// The executors registered as running.
std::vector<CslTown::SkitExe*> runningExecutors(const Town& town) {
    std::vector<CslTown::SkitExe*> out;
    CslTown::SkitManager& skits = town.controller->getSkitManager();
    for (int kind = 0; kind < CslTown::SkitManager::kSkitKindCount; ++kind)
        if (auto* exe = town.controller->getNodeByTag<CslTown::SkitExe>(skits.getSkitTag(kind))) out.push_back(exe);
    return out;
}

void BM_StartTheIdleLoops(benchmark::State& state) {
    Town town;
    if (!startTown(town)) {
        state.SkipWithError("no sample resources");
        return;
    }
    town.controller->setupTown();
    CslTown::SkitManager& skits = town.controller->getSkitManager();
    size_t commands = 0;
    for (auto _ : state) {
        engine::AutoreleasePool pool;
        commands = 0;
        for (int kind : kIdleLoops) {
            // Each start stops nothing of the others; the one it replaces
            // is taken off first, as a repeated start would leave it running.
            if (auto* old = town.controller->getNodeByTag<CslTown::SkitExe>(skits.getSkitTag(kind))) {
                old->abortAllSkit();
                old->removeFromParent();
            }
            if (CslTown::SkitExe* exe = skits.runSkit(kind)) commands += exe->getCmdMgr().getQueueSize();
        }
        benchmark::DoNotOptimize(commands);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(kIdleLoops)));
    state.counters["commands"] = static_cast<double>(commands);
    engine::resetAllState();
}
BENCHMARK(BM_StartTheIdleLoops)->Unit(benchmark::kMicrosecond);

void BM_TownSkitsFrame(benchmark::State& state) {
    Town town;
    if (!startTown(town)) {
        state.SkipWithError("no sample resources");
        return;
    }
    town.controller->setupTown();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    const size_t executors = runningExecutors(town).size();
    if (executors == 0) {
        state.SkipWithError("the sample town runs no skit");
        engine::resetAllState();
        return;
    }
    for (auto _ : state) scheduler->update(1.f / 30);
    state.SetItemsProcessed(state.iterations());
    state.counters["executors"] = static_cast<double>(executors);
    state.counters["still_running"] = static_cast<double>(runningExecutors(town).size());
    engine::resetAllState();
}
BENCHMARK(BM_TownSkitsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
