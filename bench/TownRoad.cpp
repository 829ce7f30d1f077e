// The road a player walks from the title to the castle town: the host runs
// the application against the development game server in this process, taps
// the title, and the start-up, the town's loading scene and the town's main
// scene follow. Each frame's cost is the main thread's CPU time from the end
// of one frame to the end of the next (the host's own wait for answers sleeps,
// so it adds next to nothing; other programs on the machine add nothing).
//
// Reported, in milliseconds: the worst frame from launch (the first frame
// holds the application's start and the title's build) until 30 frames after
// the town has arrived ("worst"), the worst frame before the title tap
// ("title"), the worst of the loading scene's two frames that build the
// town's main scene ("build"), the worst frame of the main scene ("town"),
// and the count of frames over 33 ms on the road from launch.
//
// "to_town_ms" is the wall time from launch to the town's arrival (the
// development server answers in this process, so its work is in it too).
// With TOWNROAD_FRAMES set, each walk prints its ten worst frames to
// standard error: number, cost, the scene running (with the loading scene's
// step after the frame), and the frame's window on
// the monotonic clock (as `perf record -k CLOCK_MONOTONIC` stamps samples);
// with TOWNROAD_FRAMES=all, every frame in order with its wall time.
//
// BM_TownRoad/0 drops what the loading scene decoded ahead from the caches
// after each of its frames until it opens the town, so the town decodes its
// pictures in the frame that builds it, as it did before; BM_TownRoad/1 is
// the road as it runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <stdio.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <typeinfo>
#include <vector>

#include "AppDelegate.h"
#include "HostRoadBench.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/TownPreload.h"
#include "DevGameServer.h"
#include "Entry.h"
#include "SceneUtil.h"
#include "Tutorial/TutorialManager.h"
#include "app/Host.h"
#include "app/HostOptions.h"
#include "app/InputScript.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace {

using roadbench::FrameCost;
using roadbench::monotonicMs;
using roadbench::printWorstFrames;
using roadbench::threadMs;

constexpr double kFrameBudgetMs = 33.0;
// Frames past the town's arrival that still count as its first.
constexpr long kSettleFrames = 30;
// Taps on the title once the logos have gone (about frame 205 of a first pass).
constexpr long kTapFrame = 215;
constexpr const char* kSignIn = "215 tap 568 320\n225 tap 568 320\n240 tap 568 320\n";

// The town's loading scene: the running scene's first child, or that of the
// scene a transition brings in; null when neither is one.
CastleTownEntry* firstLayerOf(engine::Scene* scene) {
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<CastleTownEntry*>(scene->getChildren().front());
}
CastleTownEntry* runningLoadingScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) return firstLayerOf(transition->getInScene());
    return firstLayerOf(scene);
}

// Drops the town's sheets and their pictures from the caches (the loading
// scene's reading ahead still holds the pictures, but no cache finds them).
void forgetReadAhead() {
    for (const auto& sheets : {CslTown::TownPreload::commonSheets(), CslTown::TownPreload::playerSheets()}) {
        for (const std::string& sheet : sheets) {
            engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
            engine::TextureCache::getInstance()->removeTextureForKey(sheet.substr(0, sheet.rfind('.')) + ".png");
        }
    }
    RemoveUnusedResourceCache();
}

struct Road {
    bool reached = false;
    double worst = 0.0;      // launch to the town settled
    double titleWorst = 0.0;  // launch to the title tap
    double townWorst = 0.0;  // the town's main scene
    double build = 0.0;      // the loading scene's frame that builds the main scene
    int overBudget = 0;
    double toTown = 0.0;     // wall time, launch to arrival
};

std::string sceneName() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return "none";
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    if (!scene || scene->getChildren().empty()) return "empty";
    std::string name = typeid(*scene->getChildren().front()).name();
    if (auto* loading = dynamic_cast<CastleTownEntry*>(scene->getChildren().front()))
        name += " step " + std::to_string(loading->getStep());
    return name;
}

// One walk of the road in a fresh data folder; false with `error` set when
// the server does not start or the town is not reached.
bool walkRoad(bool keepDecodedAhead, Road& road, std::string& error) {
    engine::resetAllState();
    delete TutorialManager::mpInstance;
    const roadbench::WalkFolder walkFolder("townroad");
    if (walkFolder.path().empty()) {
        error = "no temporary folder";
        return false;
    }
    const std::string& folder = walkFolder.path();
    devserver::DevGameServer server;
    if (!server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) return false;

    host::HostOptions o;
    o.frames = 700;
    o.realtime = false;
    o.dataDir = folder;
    o.resourcesDir = BENCH_RESOURCES_DIR;
    o.server = server.game().domain();
    Entry::setGameServerHost(o.server);
    static long arrivedAt;
    static double arrivedMs;
    arrivedAt = -1;
    engine::setLogSink([](const char* line) {
        if (arrivedAt < 0 && std::string(line).find("CastleTownMain: the town has arrived") != std::string::npos) {
            arrivedAt = static_cast<long>(engine::Director::getInstance()->getTotalFrames());
            arrivedMs = monotonicMs();
        }
    });
    const bool printFrames = getenv("TOWNROAD_FRAMES") != nullptr;
    std::vector<FrameCost> frames;
    const double launchMs = monotonicMs();
    {
        AppDelegate app;
        host::Host h(o, app, [](const std::string&) {});
        host::InputScript script;
        if (!host::parseInputScript(kSignIn, script, error)) return false;
        h.setScript(std::move(script));
        double last = threadMs();
        double lastMono = monotonicMs();
        bool seenLoading = false;
        h.setFrameObserver([&]() -> std::string {
            const double frame = threadMs() - last;
            const double mono = monotonicMs();
            const long at = static_cast<long>(engine::Director::getInstance()->getTotalFrames());
            CastleTownEntry* loading = runningLoadingScene();
            const bool inTown = seenLoading && !loading;
            seenLoading = seenLoading || loading;
            if (arrivedAt < 0 || at <= arrivedAt + kSettleFrames) {
                road.worst = std::max(road.worst, frame);
                if (at <= kTapFrame) road.titleWorst = std::max(road.titleWorst, frame);
                if (inTown) road.townWorst = std::max(road.townWorst, frame);
                // Its field (a main layer, not yet shown), then its interface.
                if (loading && (loading->getStep() == CastleTownEntry::kStepCount ||
                                Singleton<CastleTownMain>::mpInstance != nullptr))
                    road.build = std::max(road.build, frame);
                if (frame > kFrameBudgetMs) ++road.overBudget;
                if (printFrames) frames.push_back(FrameCost{at, frame, lastMono, mono, sceneName()});
            }
            // What the loading scene read ahead is forgotten after each of its
            // frames: the town decodes its pictures in the frame that builds
            // it, as it did before.
            if (loading && !keepDecodedAhead && loading->getStep() < CastleTownEntry::kStepCount) forgetReadAhead();
            last = threadMs();
            lastMono = monotonicMs();
            return {};
        });
        h.run();
    }
    engine::setLogSink(nullptr);
    Entry::setGameServerHost("");
    engine::resetAllState();
    road.reached = arrivedAt >= 0;
    if (road.reached) road.toTown = arrivedMs - launchMs;
    if (printFrames) {
        fprintf(stderr, "arrived at frame %ld, %.2f ms after launch\n", arrivedAt, arrivedMs - launchMs);
        printWorstFrames(frames, std::string(getenv("TOWNROAD_FRAMES")) == "all");
    }
    if (!road.reached) error = "the road did not reach the town";
    return road.reached;
}

void BM_TownRoad(benchmark::State& state) {
    const bool keepDecodedAhead = state.range(0) != 0;
    roadbench::reportWalks(state, "to_town_ms", [&](roadbench::WalkFigures& figures, std::string& error) {
        Road road;
        if (!walkRoad(keepDecodedAhead, road, error)) return false;
        figures.worst = {{"worst_ms", road.worst},
                         {"title_ms", road.titleWorst},
                         {"town_ms", road.townWorst},
                         {"build_ms", road.build},
                         {"over33", road.overBudget}};
        figures.wallMs = road.toTown;
        return true;
    });
}
BENCHMARK(BM_TownRoad)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
