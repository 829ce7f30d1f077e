// The road from the waiting scene into the running battle: the host launches
// the application and, as its development start of an offline battle does,
// opens the waiting scene, which declares the player and the computer to the
// process-wide battle host and hands over to the stand-alone battle scene;
// its first frame, the count-down and the start logo follow. The development
// game server answers in this process. Each frame's cost is the main
// thread's CPU time from the end of one frame to the end of the next, as in
// TownRoad.
//
// Reported, in milliseconds, the worst of the walks: the worst frame from the
// waiting scene's first until 5 s into the battle step ("worst"), the worst
// frame of the waiting scene ("waiting"), the battle scene's first frame
// ("first"), the worst frame of the battle scene from its second on through
// the count-down and the start logo ("start"), and the count of frames over
// 16 ms. "to_battle_ms" is the median wall time from the waiting scene's
// first frame to the battle step. With BATTLESTART_FRAMES set, each walk
// prints its ten worst frames to standard error: number, cost, the scene and
// its step, and the frame's window on the monotonic clock.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <typeinfo>
#include <vector>

#include "AppDelegate.h"
#include "HostRoadBench.h"
#include "Battle/Scene/BattleSceneStandAlone.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "DevGameServer.h"
#include "Entry.h"
#include "Tutorial/TutorialManager.h"
#include "app/DevelopmentStart.h"
#include "app/Host.h"
#include "app/HostOptions.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace {

using roadbench::FrameCost;
using roadbench::monotonicMs;
using roadbench::printWorstFrames;
using roadbench::threadMs;

constexpr double kFrameBudgetMs = 16.0;
// Frames of the battle step that hold the count-down and the start logo (5 s at 30 frames a second).
constexpr long kStartFrames = 150;
constexpr long kFrameLimit = 3000;

// The running scene's first child, or that of the scene a transition brings in.
engine::Node* firstLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

struct Road {
    double worst = 0.0;
    double waiting = 0.0;
    double first = 0.0;
    double start = 0.0;
    int overBudget = 0;
    double toBattle = 0.0;
};

// One walk in a fresh data folder; false with `error` set when the server
// does not start or the battle step is not reached.
bool walkRoad(Road& road, std::string& error) {
    engine::resetAllState();
    delete TutorialManager::mpInstance;
    const roadbench::WalkFolder walkFolder("battlestart");
    if (walkFolder.path().empty()) {
        error = "no temporary folder";
        return false;
    }
    const std::string& folder = walkFolder.path();
    devserver::DevGameServer server;
    if (!server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) return false;

    host::HostOptions o;
    o.frames = kFrameLimit;
    o.realtime = false;
    o.dataDir = folder;
    o.resourcesDir = BENCH_RESOURCES_DIR;
    o.server = server.game().domain();
    Entry::setGameServerHost(o.server);
    host::setDevelopmentGameServer(o.server);
    const bool printFrames = getenv("BATTLESTART_FRAMES") != nullptr;
    std::vector<FrameCost> frames;
    long inBattle = 0;
    {
        AppDelegate app;
        host::Host h(o, app, [](const std::string&) {});
        h.setAfterLaunch(host::startDevelopmentOfflineBattle);
        double last = 0.0;
        double lastMono = 0.0;
        double waitingMs = -1.0;
        bool seenBattle = false;
        h.setFrameObserver([&]() -> std::string {
            const double frame = threadMs() - last;
            const double mono = monotonicMs();
            const long at = static_cast<long>(engine::Director::getInstance()->getTotalFrames());
            engine::Node* layer = firstLayer();
            auto* battle = dynamic_cast<BattleSceneStandAlone*>(layer);
            // The observer's first call comes before the first frame: the launch is not counted.
            if (waitingMs >= 0.0) {
                road.worst = std::max(road.worst, frame);
                if (dynamic_cast<BattleSceneWaiting*>(layer)) road.waiting = std::max(road.waiting, frame);
                if (battle && !seenBattle) road.first = std::max(road.first, frame);
                else if (battle) road.start = std::max(road.start, frame);
                if (frame > kFrameBudgetMs) ++road.overBudget;
                if (printFrames) {
                    std::string scene = layer ? typeid(*layer).name() : "none";
                    if (battle) scene += " step " + std::to_string(battle->getStep());
                    frames.push_back(FrameCost{at, frame, lastMono, mono, scene});
                }
            } else {
                waitingMs = mono;
            }
            seenBattle = seenBattle || battle;
            if (battle && battle->getStep() >= BattleSceneStandAlone::kStepBattle) {
                if (inBattle == 0) road.toBattle = mono - waitingMs;
                if (++inBattle >= kStartFrames) engine::Director::getInstance()->end();
            }
            last = threadMs();
            lastMono = monotonicMs();
            return {};
        });
        h.run();
    }
    host::setDevelopmentGameServer("");
    Entry::setGameServerHost("");
    engine::resetAllState();
    if (printFrames) printWorstFrames(frames);
    if (inBattle < kStartFrames) error = "the battle's start was not reached";
    return inBattle >= kStartFrames;
}

void BM_BattleStart(benchmark::State& state) {
    roadbench::reportWalks(state, "to_battle_ms", [](roadbench::WalkFigures& figures, std::string& error) {
        Road road;
        if (!walkRoad(road, error)) return false;
        figures.worst = {{"worst_ms", road.worst},
                         {"waiting_ms", road.waiting},
                         {"first_ms", road.first},
                         {"start_ms", road.start},
                         {"over16", road.overBudget}};
        figures.wallMs = road.toBattle;
        return true;
    });
}
BENCHMARK(BM_BattleStart)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
