// An offline battle against the CPU played through the battle scenes, as the
// desktop host's development start plays it: the director's main loop at
// 1/30 s a frame, the waiting scene declaring the player and the computer
// player to the process-wide host's local server, the hand-over to the
// stand-alone scene, whose steps drive the client executor until the room's
// leave order. The player summons nothing; the CPU plays. The battle lasts
// 90 s like BattleRoomPlay's, beside which it reports frames per second
// (every main-loop frame from the waiting scene's first to the leave order).
// "start_worst_ms" is the worst main-thread CPU time of one frame from the
// waiting scene's first through the battle scene's first frame, its count-down
// and its start logo (5 s into its battle step), the worst of the battles run.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneStandAlone.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/BattleData.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "SceneUtil.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr unsigned kPlayer = 999998;
constexpr int kTimeLimitSeconds = 90;
constexpr int kFrameLimit = 20000;
constexpr float kFrame = 1.f / 30.f;
// Frames of the battle step that hold the count-down and the start logo.
constexpr int kStartFrames = 150;

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string resourcesDir() {
    return std::string(BENCH_RESOURCES_DIR);
}

BattleSceneStandAlone* runningBattle() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr || running->getChildren().empty()) return nullptr;
    return dynamic_cast<BattleSceneStandAlone*>(running->getChildren().front());
}

// One battle; the frames it took, or -1 when it did not end. `startWorst`
// grows to the worst frame of its start.
int playOneBattle(double& startWorst) {
    engine::resetAllState();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136, 640);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(resourcesDir() + "/");
    if (!DataBase::MasterData::sharedMasterData()->initMasterData()) return -1;
    // The process-wide host, as start-up makes it; the scenes take it along.
    BattleServerInstance* host = BattleServerInstance::create();
    if (host == nullptr) return -1;
    host->retain();

    CslTown::SetCurrentUserID(kPlayer);
    gBattleClientInfo.clear(kPlayer);
    gBattleClientInfo.setMode(Battle::BattleMode::Offline, Battle::SubMode::OneVsOne);
    gBattleClientInfo.name = "UserName";
    gBattleClientInfo.setMemberCount(1, 1);
    BattleSceneWaiting::sbDevelopmentCpuJoin = true;
    engine::Scene* waiting = BattleSceneWaiting::scene();
    director->runWithScene(waiting);
    AddChildSystemLayer(waiting);

    bool timed = false;
    int started = 0;
    int frames = 0;
    for (; frames < kFrameLimit; ++frames) {
        const double before = threadMs();
        director->mainLoop(kFrame);
        if (started < kStartFrames) startWorst = std::max(startWorst, threadMs() - before);
        if (!timed && host->getBattleDataPtr() != nullptr) {
            timed = true;
            Battle::FieldInfo field = host->getBattleDataPtr()->getFieldInfo();
            field.btlSec = kTimeLimitSeconds;
            host->getBattleDataPtr()->initFieldInfo(field);
            host->getBattleServerFacilitatorPtr()->setCountDownSecOverride(3);
        }
        BattleSceneStandAlone* battle = runningBattle();
        if (battle != nullptr && battle->getStep() >= BattleSceneStandAlone::kStepBattle) ++started;
        if (battle != nullptr && battle->isForcedStop()) break;
    }
    engine::resetAllState();
    BattleServerInstance::setInstance(nullptr);
    host->release();
    return frames < kFrameLimit ? frames + 1 : -1;
}

void BM_BattleScenePlay(benchmark::State& state) {
    int64_t frames = 0;
    double startWorst = 0.0;
    for (auto _ : state) {
        const int n = playOneBattle(startWorst);
        if (n < 0) {
            state.SkipWithError("the battle did not reach its end");
            return;
        }
        frames += n;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames/battle"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["start_worst_ms"] = startWorst;
}
BENCHMARK(BM_BattleScenePlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
