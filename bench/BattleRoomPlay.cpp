// The battle of BattlePlay (two users with the sample deck and its small
// areas, the same seed, a 90 s time limit, each side sending a unit every 12
// frames on the rows in turn) played through the real path instead: the host's
// loop-back channel, the local server and the room, both players scripted
// clients whose summons are requests, every command written, looped back,
// read and handed to a recording scene, until the room has closed. The
// scene's record writes the commands' texts after the battle, outside the
// timed part; the frame's autorelease pool is drained every frame and between
// battles, as the main loop does; the process's resident memory is reported.
//
// Reports room steps per second (every step from the first join to the
// closed room), battle frames per second, and BattlePlay's figure beside it
// (battlePlayFrames/s: BattlePlay's battle at the same cap, played by the
// room alone after the timed part, in processor time as the rates are) with
// the ratio of the two (battleFramesToPlay). Gauges are made deep enough that the room refuses a summon
// only where a unit's own limit says so, as BattlePlay summons without cost.
// The argument caps the field: a side's summon is skipped while it holds that
// many live units (10, 40, 160, 640; 0: no cap, the sample battle's own peak).
// BM_BattleRoomPlayEveryKind plays the same battle with every unit kind in
// both decks instead (the end-to-end kind battle's deck and summons, each
// kind once a side), beside the plain deck's figure.
// A second benchmark plays ten such battles through one host and reports the
// process's resident memory after the first and after the last.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <memory>
#include <string>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "BattleBench.h"
#include "KindDeck.h"
#include "ScriptedBattle.h"
#include "ScriptedPlayersBench.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"

namespace {

constexpr unsigned kUserA = 101;
constexpr unsigned kUserB = 202;
constexpr int kTimeLimitSeconds = 90;
constexpr int kSummonInterval = 12;
constexpr int kFieldDepth = 22;
const int kDeck[] = {10000, 10010, 10020, 20010, 20020};

std::string resourcesDir() {
    return std::string(BENCH_RESOURCES_DIR);
}

battlekit::OfflineBattlePlan plan() {
    battlekit::OfflineBattlePlan p;
    p.seed = 20261227u;
    p.playerID = kUserA;
    p.opponentID = kUserB;
    p.opponentIsCpu = false;
    p.battleSeconds = kTimeLimitSeconds;
    p.countDownSeconds = 3;
    p.deck.assign(std::begin(kDeck), std::end(kDeck));
    p.sampleAreas = true;
    p.record = false;
    scriptedplayers::addSummons(p, kTimeLimitSeconds * 30 - 300, kSummonInterval, kFieldDepth, kDeck);
    // Deep gauges from the count-down on.
    p.onFrame = [](BattleServerInstance& host, int) { scriptedplayers::deepenGauges(host, kUserA, kUserB); };
    return p;
}

int64_t residentBytes();

// BattlePlay's figure at the cap (0: none): its battle played `rounds`
// times, simulated frames per second of processor time.
double battlePlayFramesPerSecond(int cap, int rounds) {
    int64_t frames = 0;
    int peak = 0;
    double seconds = 0.0;
    for (int i = 0; i < rounds; ++i) {
        auto battle = std::make_unique<battlebench::Battle>();
        const std::clock_t start = std::clock();
        frames += battlebench::playBattle(*battle, cap > 0 ? cap : std::numeric_limits<int>::max(), peak);
        seconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }
    return seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
}

void BM_BattleRoomPlay(benchmark::State& state) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(resourcesDir() + "/");
    if (!DataBase::MasterData::sharedMasterData()->initMasterData()) {
        state.SkipWithError("the sample master data did not load");
        return;
    }
    battlekit::OfflineBattlePlan battle = plan();
    const int cap = static_cast<int>(state.range(0));
    int peak = 0;
    if (cap > 0) {
        battle.summonGate = [cap](BattleServerInstance& host, unsigned) {
            const BattleData* world = host.getBattleDataPtr();
            return !world || world->getLiveUnitCount(1) + world->getLiveUnitCount(2) < cap;
        };
    }
    // The scene's own record keeps the commands; their texts are written
    // after the battle, outside the timed part.
    battle.deferTexts = true;
    // The main loop drains the frame's autorelease pool after every frame.
    const auto deepGauges = battle.onFrame;
    battle.onFrame = [deepGauges, &peak](BattleServerInstance& host, int frame) {
        deepGauges(host, frame);
        if (frame % 30 == 0) {
            if (const BattleData* world = host.getBattleDataPtr())
                peak = std::max(peak, world->getLiveUnitCount(1) + world->getLiveUnitCount(2));
        }
        engine::AutoreleasePool::current().clear();
    };
    int64_t steps = 0;
    int64_t battleFrames = 0;
    int64_t commands = 0;
    int64_t placed = 0;
    double roomSeconds = 0.0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        std::unique_ptr<battlekit::OfflineBattleRun> run = battlekit::runOfflineBattle(battle);
        roomSeconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        state.PauseTiming();
        if (!run->closed) {
            state.SkipWithError("the room did not close");
            return;
        }
        steps += run->hostFrames;
        battleFrames += run->battleFrames;
        commands += static_cast<int64_t>(run->scene.getCmds().size());
        run->scene.writeDeferredTexts();
        for (const battlekit::PushedCmd* cmd : run->scene.find("smnU")) {
            if (Util::JsonValue::getUInt(battlekit::RecordingScene::json(*cmd), "chrID") != 0) ++placed;
        }
        // Dropping the recorded commands is not part of the battle.
        run.reset();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["battleFrames/s"] =
        benchmark::Counter(static_cast<double>(battleFrames), benchmark::Counter::kIsRate);
    state.counters["cmds/battle"] =
        benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kAvgIterations);
    state.counters["placed/battle"] =
        benchmark::Counter(static_cast<double>(placed), benchmark::Counter::kAvgIterations);
    state.counters["rssMB"] = static_cast<double>(residentBytes()) / (1024.0 * 1024.0);
    state.counters["peakUnits"] = peak;
    const double play = battlePlayFramesPerSecond(cap, 3);
    state.counters["battlePlayFrames/s"] = play;
    state.counters["battleFramesToPlay"] =
        roomSeconds > 0.0 && play > 0.0 ? static_cast<double>(battleFrames) / roomSeconds / play : 0.0;
}
BENCHMARK(BM_BattleRoomPlay)->Arg(0)->Arg(10)->Arg(40)->Arg(160)->Arg(640)->Unit(benchmark::kMillisecond);

// The sample resources copied into a fresh folder, with every kind's unit and
// skill added to the unit and skill tables; empty when that fails.
std::string kindResources() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vornhall-kinds-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const auto& entry : fs::directory_iterator(resourcesDir(), ec)) {
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
    }
    auto read = [&](const char* name, Json::Value& out) {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return Util::JsonValue::parse(text.str(), out);
    };
    Json::Value units, skills;
    if (!read("MasterUnitParam.json", units) || !read("MasterSkill.json", skills) ||
        !battlekit::addKindMasters(units, skills))
        return std::string();
    std::ofstream(dir / "MasterUnitParam.json", std::ios::binary | std::ios::trunc)
        << Util::JsonValue::toCompactString(units);
    std::ofstream(dir / "MasterSkill.json", std::ios::binary | std::ios::trunc)
        << Util::JsonValue::toCompactString(skills);
    return dir.string();
}

void BM_BattleRoomPlayEveryKind(benchmark::State& state) {
    const std::string dir = kindResources();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir + "/");
    if (dir.empty() || !DataBase::MasterData::sharedMasterData()->initMasterData()) {
        state.SkipWithError("the kind master data did not load");
        return;
    }
    battlekit::OfflineBattlePlan battle = plan();
    battle.summons.clear();
    battle.opponentSummons.clear();
    battlekit::addKindSummons(battle);
    battle.opponentSummons = battle.summons;
    battle.deferTexts = true;
    const auto deepGauges = battle.onFrame;
    battle.onFrame = [deepGauges](BattleServerInstance& host, int frame) {
        deepGauges(host, frame);
        engine::AutoreleasePool::current().clear();
    };
    int64_t battleFrames = 0;
    for (auto _ : state) {
        std::unique_ptr<battlekit::OfflineBattleRun> run = battlekit::runOfflineBattle(battle);
        state.PauseTiming();
        if (!run->closed) {
            state.SkipWithError("the room did not close");
            break;
        }
        battleFrames += run->battleFrames;
        run->scene.writeDeferredTexts();
        run.reset();
        engine::AutoreleasePool::current().clear();
        state.ResumeTiming();
    }
    state.counters["battleFrames/s"] =
        benchmark::Counter(static_cast<double>(battleFrames), benchmark::Counter::kIsRate);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    // The later benchmarks read the sample resources again.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(resourcesDir() + "/");
    DataBase::MasterData::sharedMasterData()->initMasterData();
}
BENCHMARK(BM_BattleRoomPlayEveryKind)->Unit(benchmark::kMillisecond);

// The process's resident memory in bytes, 0 where it cannot be read.
int64_t residentBytes() {
    long pages = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE) : 0;
}

// Many battles in one process through one host, as the game keeps one host
// for its life, the frame's autorelease pool drained as the main loop does:
// resident memory after the second battle and after the last must be about
// the same, nothing growing from battle to battle.
void BM_BattleRoomPlayResidentMemory(benchmark::State& state) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(resourcesDir() + "/");
    if (!DataBase::MasterData::sharedMasterData()->initMasterData()) {
        state.SkipWithError("the sample master data did not load");
        return;
    }
    const int battles = static_cast<int>(state.range(0));
    battlekit::OfflineBattlePlan battle = plan();
    battle.record = true;  // the host keeps the last battle's recording, as the game does
    // The main loop drains the frame's autorelease pool after every frame.
    const auto deepGauges = battle.onFrame;
    battle.onFrame = [deepGauges](BattleServerInstance& host, int frame) {
        deepGauges(host, frame);
        engine::AutoreleasePool::current().clear();
    };
    double afterFirst = 0;
    double afterSecond = 0;
    double afterLast = 0;
    for (auto _ : state) {
        auto host = std::make_unique<BattleServerInstance>();
        battle.host = host.get();
        for (int n = 1; n <= battles; ++n) {
            std::unique_ptr<battlekit::OfflineBattleRun> run = battlekit::runOfflineBattle(battle);
            if (!run->closed) {
                state.SkipWithError("the room did not close");
                return;
            }
            // The scene's own record of what it received is the benchmark's, not the game's.
            run.reset();
            engine::AutoreleasePool::current().clear();
            const double mb = static_cast<double>(residentBytes()) / (1024.0 * 1024.0);
            if (n == 1) afterFirst = mb;
            if (n == 2) afterSecond = mb;
            afterLast = mb;
        }
    }
    // The second battle still finds the first one's recording kept (the
    // host keeps the last battle's); from then on nothing may grow.
    state.counters["rssMB_after1"] = afterFirst;
    state.counters["rssMB_after2"] = afterSecond;
    state.counters["rssMB_afterN"] = afterLast;
    state.counters["rssMB_growth2toN"] = afterLast - afterSecond;
}
BENCHMARK(BM_BattleRoomPlayResidentMemory)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
