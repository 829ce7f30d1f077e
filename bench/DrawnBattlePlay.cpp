// An offline battle (the player and a CPU user with the sample deck and its
// small areas, 60 s, the player sending a unit every 15 frames on the rows
// in turn) played two ways, each reporting host frames a second:
// - drawn: through a battle scene run by the director, so every frame the
//   room steps, the executor runs what is due, its draw nodes (units,
//   bullets in flight, castles, floors) move and the frame is drawn into
//   draw commands;
// - the room alone: the same battle with no client.
// Run it from the build folder (the resources are found from there).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "Battle/Scene/BattleSceneBase.h"
#include "DrawnBattleBench.h"
#include "ScriptedBattle.h"
#include "engine/base/Log.h"

namespace {

constexpr unsigned kPlayer = 101;
const int kDeck[] = {10000, 10010, 10020, 20010, 20020};

battlekit::OfflineBattlePlan makePlan() {
    battlekit::OfflineBattlePlan p;
    p.seed = 4242u;
    p.playerID = kPlayer;
    p.battleSeconds = 60;
    p.deck.assign(std::begin(kDeck), std::end(kDeck));
    p.sampleAreas = true;
    for (int frame = 0, next = 0; frame < 60 * 30 - 200; frame += 15, ++next)
        p.summons.push_back({frame, next % 5, 3, next % 7, 0});
    return p;
}

// One battle; its host frames, or -1 when it did not close.
int playOnce(bool drawn) {
    if (!drawnbattle::setUp(kPlayer, "DrawnBattlePlay")) return -1;
    battlekit::OfflineBattlePlan p = makePlan();
    BattleSceneBase* scene = nullptr;
    if (drawn) {
        scene = new BattleSceneBase();
        scene->setUserID(kPlayer);
        scene->setBattleMode(Battle::BattleMode::Offline);
        if (!scene->init()) {
            std::fprintf(stderr, "DrawnBattlePlay: no battle scene\n");
            return -1;
        }
        drawnbattle::show(scene);
        p.nextScene = scene;
        p.onFrame = [](BattleServerInstance&, int) { engine::Director::getInstance()->mainLoop(1.f / 30.f); };
    }
    std::unique_ptr<battlekit::OfflineBattleRun> run = battlekit::runOfflineBattle(p);
    drawnbattle::drop(scene);
    engine::resetAllState();
    if (!run->closed) std::fprintf(stderr, "DrawnBattlePlay: the battle did not close in %d frames\n", run->hostFrames);
    return run->closed ? run->hostFrames : -1;
}

void playBattles(benchmark::State& state, bool drawn) {
    engine::setLogSink(drawnbattle::quiet);
    int64_t frames = 0;
    for (auto _ : state) {
        const int n = playOnce(drawn);
        if (n < 0) {
            engine::setLogSink(nullptr);
            state.SkipWithError("the battle did not close");
            return;
        }
        frames += n;
    }
    engine::setLogSink(nullptr);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames/battle"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void BM_DrawnBattleRoomExecutorAndDrawNodes(benchmark::State& state) { playBattles(state, true); }
BENCHMARK(BM_DrawnBattleRoomExecutorAndDrawNodes)->Unit(benchmark::kMillisecond);

void BM_DrawnBattleRoomAlone(benchmark::State& state) { playBattles(state, false); }
BENCHMARK(BM_DrawnBattleRoomAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
