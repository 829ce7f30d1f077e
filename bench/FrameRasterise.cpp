// The CPU rasteriser at the window's 1136x640, as the host's --window runs
// it once a frame: rasterised frames per second in wall-clock time (the
// rasteriser draws a frame in bands of rows, a window-sized one's taken in
// turn by up to four threads; 30 keeps the window at the application's frame
// interval).
//
// The argument of each: threads drawing side by side (0: as the rasteriser
// picks, otherwise at most that many, and never more than four). The label
// gives digests of the frame's vertices and of the picture: where two runs'
// frames are alike their pictures must be too.
//
// BM_RasteriseBattleFrame: a frame of the stand-alone battle scene, recorded
// from a seeded offline battle of two scripted players at a fixed host frame,
// eight seconds into the battle: the same frame on every run and every build.
// BM_RasteriseTownFrame: a frame of the sample castle town's field as the
// town controller builds it (buildings, population, ground, clouds, UI),
// a second after it was built.
// BM_RasteriseTownSprites: a town-sized sprite scene, a full-screen
// background under 400 alpha-blended 64x64 sprites.
//
// BM_WindowBattleFrame / BM_WindowTownFrame: the same frames shown in the
// host's --window as the host shows them, drawn and presented each time.
// Argument 0: through SDL's renderer (textured geometry); 1: as
// --window-raster, the rasteriser's frame uploaded and presented. "sdl"
// counts the share of frames SDL drew (the rest fell back to the
// rasteriser). Without DISPLAY an Xvfb server is started for the run and GL
// is Mesa's CPU driver, limited to four threads (LP_NUM_THREADS) unless set.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DrawnBattleBench.h"
#include "SampleTownBench.h"
#include "ScriptedBattle.h"
#include "ScriptedPlayersBench.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneStandAlone.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Workers.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#ifdef HOST_WINDOW_SDL
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/Window.h"
#include "engine/render/Grid.h"

extern char** environ;
#endif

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
    // Digests (FNV-1a) of the frame's vertices and of the pixels: where the
    // frames are alike, a faster rasteriser draws the same pixels.
    const auto digest = [](const uint8_t* p, std::size_t n, uint32_t h) {
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
        return h;
    };
    uint32_t vertices = 2166136261u;
    for (const engine::DrawCommand& c : frame.batches()) {
        vertices = digest(reinterpret_cast<const uint8_t*>(frame.verticesOf(c)),
                          c.vertexCount * sizeof(engine::V3F_C4B_T2F), vertices);
    }
    char label[40];
    std::snprintf(label, sizeof(label), "frame %08x pixels %08x", vertices,
                  digest(target.pixels().data(), target.pixels().size(), 2166136261u));
    state.SetLabel(label);
}

// The battle's frame, recorded from a seeded offline battle the room plays
// (two scripted players with the sample deck, a unit from each side every
// half second), held at a fixed host frame: every run and every build
// rasterises the same frame. The battle ends with the object.
class BattleFrame {
public:
    explicit BattleFrame(benchmark::State& state) {
        engine::setLogSink(drawnbattle::quiet);
        if (!drawnbattle::setUp(kPlayer, "FrameRasterise")) {
            state.SkipWithError("the master data did not load");
            return;
        }
        gBattleClientInfo.name = "UserName";
        gBattleClientInfo.setMemberCount(1, 1);
        scene_ = BattleSceneStandAlone::create(std::make_unique<BtlClient::Facilitator>());
        if (!scene_) {
            state.SkipWithError("the battle scene was not made");
            return;
        }
        scene_->retain();
        drawnbattle::show(scene_);
        engine::Director* director = engine::Director::getInstance();
        battlekit::OfflineBattlePlan p;
        p.seed = 20270101u;
        p.playerID = kPlayer;
        p.opponentID = kOpponent;
        p.opponentIsCpu = false;
        p.battleSeconds = 60;
        p.deck.assign(std::begin(kDeck), std::end(kDeck));
        p.sampleAreas = true;
        p.record = false;
        p.deferTexts = true;
        p.frameLimit = kHeldFrame;
        scriptedplayers::addSummons(p, kHeldFrame, 15, 22, kDeck);
        p.nextScene = scene_;
        p.onFrame = [&](BattleServerInstance& host, int) {
            scriptedplayers::deepenGauges(host, kPlayer, kOpponent);
            director->mainLoop(kFrame);
            // What a frame handed to worker threads is done by the next, as the host has it.
            while (engine::workers::pending() > 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
        };
        run_ = battlekit::runOfflineBattle(p);
        ready_ = run_->hostFrames == kHeldFrame && !run_->closed;
        if (!ready_) state.SkipWithError("the battle did not reach the held frame");
    }
    ~BattleFrame() {
        drawnbattle::drop(scene_);
        run_.reset();
        engine::resetAllState();
        engine::setLogSink(nullptr);
    }
    bool ready() const { return ready_; }

private:
    static constexpr unsigned kPlayer = 101;
    static constexpr unsigned kOpponent = 202;
    // Joining, preparing and the count-down take about six seconds; eight more of battle.
    static constexpr int kHeldFrame = 14 * 30;
    static constexpr int kDeck[5] = {10000, 10010, 10020, 20010, 20020};
    BattleSceneStandAlone* scene_ = nullptr;
    std::unique_ptr<battlekit::OfflineBattleRun> run_;
    bool ready_ = false;
};

// The sample town's field, a second after it was built; the town ends with the object.
class TownFrame {
public:
    explicit TownFrame(benchmark::State& state) {
        if (!sampletown::startTown(town_)) {
            state.SkipWithError("no sample resources");
            return;
        }
        town_.controller->setupTown();
        engine::Director* director = engine::Director::getInstance();
        for (int frame = 0; frame < 30; ++frame) director->mainLoop(kFrame);
        ready_ = true;
    }
    ~TownFrame() { engine::resetAllState(); }
    bool ready() const { return ready_; }

private:
    sampletown::Town town_;
    bool ready_ = false;
};

void BM_RasteriseBattleFrame(benchmark::State& state) {
    BattleFrame battle(state);
    if (battle.ready()) rasteriseLoop(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RasteriseBattleFrame)->Arg(0)->Arg(4)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RasteriseTownFrame(benchmark::State& state) {
    TownFrame town(state);
    if (town.ready()) rasteriseLoop(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RasteriseTownFrame)->Arg(0)->Arg(4)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

#ifdef HOST_WINDOW_SDL
// An X server for the run when there is no display; stopped at exit.
class OwnDisplay {
public:
    static bool ensure() {
        static OwnDisplay display;
        return display.ok_;
    }
    ~OwnDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

private:
    OwnDisplay() {
        ::setenv("LP_NUM_THREADS", "4", 0);
        if (std::getenv("DISPLAY")) {
            ok_ = true;
            return;
        }
        int display = 500 + ::getpid() % 400;
        while (std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock")) ++display;
        const std::string name = ":" + std::to_string(display);
        std::vector<std::string> args = {"Xvfb", name, "-screen", "0", "1280x800x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = 0;
            return;
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::setenv("DISPLAY", name.c_str(), 1);
        ok_ = std::filesystem::exists(socket);
    }
    pid_t pid_ = 0;
    bool ok_ = false;
};

// Shows the recorded frame in a window each iteration, as the host's showFrame does.
void windowLoop(benchmark::State& state) {
    if (!OwnDisplay::ensure()) {
        state.SkipWithError("no display and no Xvfb");
        return;
    }
    std::string error;
    std::unique_ptr<host::Window> window = host::Window::open(1136, 640, "FrameRasterise", error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    const bool raster = state.range(0) != 0;
    const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
    engine::Framebuffer target;
    long drawn = 0;
    std::vector<host::ScriptEvent> events;
    for (auto _ : state) {
        engine::GridBase::flushPendingCaptures();
        if (!raster && window->draw(frame)) {
            ++drawn;
        } else if (engine::rasterizeLastFrame(target)) {
            window->present(target);
        }
        events.clear();
        window->poll(events, false);
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["sdl"] = state.iterations() ? static_cast<double>(drawn) / state.iterations() : 0.;
    state.counters["batches"] = static_cast<double>(frame.batches().size());
}

void BM_WindowBattleFrame(benchmark::State& state) {
    BattleFrame battle(state);
    if (battle.ready()) windowLoop(state);
}
BENCHMARK(BM_WindowBattleFrame)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_WindowTownFrame(benchmark::State& state) {
    TownFrame town(state);
    if (town.ready()) windowLoop(state);
}
BENCHMARK(BM_WindowTownFrame)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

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
