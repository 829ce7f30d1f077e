// The CPU rasteriser at the window's 1136x640, as the host's --window runs
// it once a frame: rasterised frames per second in wall-clock time (the
// rasteriser draws a frame in bands of rows, a window-sized one's taken in
// turn by up to four threads; 30 keeps the window at the application's frame
// interval).
//
// The argument of each: threads drawing side by side (0: as the rasteriser
// picks, otherwise at most that many, and never more than four).
//
// BM_RasteriseBattleFrame: a frame recorded from an offline battle against
// the CPU, 10 s after the stand-alone battle scene's count-down began (the
// development start's road: waiting scene, then the battle). Run from
// build/release, where it finds the sample master data.
// BM_RasteriseTownFrame: a frame of the sample castle town's field as the
// town controller builds it (buildings, population, ground, clouds, UI),
// a second after it was built.
// BM_RasteriseTownSprites: a town-sized sprite scene, a full-screen
// background under 400 alpha-blended 64x64 sprites.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "SampleTownBench.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneStandAlone.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "SceneUtil.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kFrame = 1.f / 30.f;

void setUpDirector() {
    engine::resetAllState();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136, 640);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
}

void rasteriseLoop(benchmark::State& state, int threads = 0) {
    engine::Framebuffer target;
    for (auto _ : state) {
        engine::rasterizeLastFrame(target, threads);
        benchmark::DoNotOptimize(target.pixels().data());
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
    state.counters["commands"] = static_cast<double>(frame.commands().size());
    state.counters["batches"] = static_cast<double>(frame.batches().size());
}

// Counting down: the battle has begun. The wait before it is for the
// battle server's thread, so it is counted in frames from here: a loaded
// machine records the same frame.
bool battleBegun() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || running->getChildren().empty()) return false;
    auto* battle = dynamic_cast<BattleSceneStandAlone*>(running->getChildren().front());
    return battle && battle->isFirstCountDownSeen();
}

void BM_RasteriseBattleFrame(benchmark::State& state) {
    setUpDirector();
    engine::Director* director = engine::Director::getInstance();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(
        std::string(BENCH_RESOURCES_DIR) + "/");
    if (!DataBase::MasterData::sharedMasterData()->initMasterData()) {
        state.SkipWithError("the master data did not load");
        return;
    }
    BattleServerInstance* host = BattleServerInstance::create();
    host->retain();
    CslTown::SetCurrentUserID(999998);
    gBattleClientInfo.clear(999998);
    gBattleClientInfo.setMode(Battle::BattleMode::Offline, Battle::SubMode::OneVsOne);
    gBattleClientInfo.name = "UserName";
    gBattleClientInfo.setMemberCount(1, 1);
    BattleSceneWaiting::sbDevelopmentCpuJoin = true;
    engine::Scene* waiting = BattleSceneWaiting::scene();
    director->runWithScene(waiting);
    AddChildSystemLayer(waiting);
    int inBattleFrames = 0;
    for (int frame = 0; frame < 30000 && inBattleFrames < 300; ++frame) {
        director->mainLoop(kFrame);
        if (battleBegun()) ++inBattleFrames;
    }
    if (inBattleFrames < 300) {
        state.SkipWithError("the battle scene was not reached");
    } else {
        rasteriseLoop(state, static_cast<int>(state.range(0)));
    }
    engine::resetAllState();
    BattleServerInstance::setInstance(nullptr);
    host->release();
}
BENCHMARK(BM_RasteriseBattleFrame)->Arg(0)->Arg(4)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RasteriseTownFrame(benchmark::State& state) {
    sampletown::Town town;
    if (!sampletown::startTown(town)) {
        state.SkipWithError("no sample resources");
        return;
    }
    town.controller->setupTown();
    engine::Director* director = engine::Director::getInstance();
    for (int frame = 0; frame < 30; ++frame) director->mainLoop(kFrame);
    rasteriseLoop(state, static_cast<int>(state.range(0)));
    engine::resetAllState();
}
BENCHMARK(BM_RasteriseTownFrame)->Arg(0)->Arg(4)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

engine::Texture2D* makeTexture(int w, int h, uint8_t alpha) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<uint8_t>(i * 7);
        rgba[i + 1] = static_cast<uint8_t>(i * 3);
        rgba[i + 2] = 200;
        rgba[i + 3] = alpha;
    }
    engine::Texture2D* texture = engine::Texture2D::create();
    texture->initWithData(rgba.data(), w, h, true);
    return texture;
}

void BM_RasteriseTownSprites(benchmark::State& state) {
    setUpDirector();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* ground = engine::Sprite::createWithTexture(makeTexture(1136, 640, 255));
    ground->setAnchorPoint(engine::Point(0, 0));
    scene->addChild(ground);
    engine::Texture2D* building = makeTexture(64, 64, 180);
    for (int i = 0; i < 400; ++i) {
        engine::Sprite* s = engine::Sprite::createWithTexture(building);
        s->setPosition(engine::Point(static_cast<float>((i * 53) % 1136), static_cast<float>((i * 29) % 640)));
        scene->addChild(s);
    }
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    director->mainLoop(kFrame);
    rasteriseLoop(state, static_cast<int>(state.range(0)));
    engine::resetAllState();
}
BENCHMARK(BM_RasteriseTownSprites)->Arg(0)->Arg(4)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
