// The battle of BattlePlay (two users with the sample deck and its small
// areas, the same seed, a 90 s time limit, each side sending a unit every 12
// frames on the rows in turn) played through the real path instead: the host's
// loop-back channel, the local server and the room, both players scripted
// clients whose summons are requests, every command written, looped back,
// read and handed to a recording scene, until the room has closed.
//
// Reports room steps per second (every step from the first join to the
// closed room), battle frames per second, and BattlePlay's figure beside it
// for the ratio. Gauges are made deep enough that the room refuses a summon
// only where a unit's own limit says so, as BattlePlay summons without cost.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "ScriptedBattle.h"
#include "Util/JsonValue.h"
#include "engine/io/FileUtils.h"

namespace {

constexpr unsigned kUserA = 101;
constexpr unsigned kUserB = 202;
constexpr int kTimeLimitSeconds = 90;
constexpr int kSummonInterval = 12;
constexpr int kFieldDepth = 22;
const int kDeck[] = {10000, 10010, 10020, 20010, 20020};

std::string resourcesDir() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "Resources").string();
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
    for (int next = 0, frame = 0; frame < kTimeLimitSeconds * 30 - 300; frame += kSummonInterval, ++next) {
        battlekit::ScriptedSummon a;
        a.afterStart = frame;
        a.unitID = kDeck[next % 5];
        a.x = 3;
        a.y = next % kFieldDepth;
        battlekit::ScriptedSummon b = a;
        b.unitID = kDeck[(next + 2) % 5];
        p.summons.push_back(a);
        p.opponentSummons.push_back(b);
    }
    // Deep gauges from the count-down on.
    p.onFrame = [](BattleServerInstance& host, int) {
        BtlServer::BattleServerFacilitator* room = host.getBattleServerFacilitatorPtr();
        if (!room || room->getState() != BtlServer::BattleServerFacilitator::kStateCountDown) return;
        for (unsigned id : {kUserA, kUserB}) {
            DataBase::UserInfo* user = host.SVDB()->GetUserInfo(id);
            if (user && user->cost.max < 100000) user->cost.init(100000, user->cost.addDec);
        }
    };
    return p;
}

void BM_BattleRoomPlay(benchmark::State& state) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(resourcesDir() + "/");
    if (!DataBase::MasterData::sharedMasterData()->initMasterData()) {
        state.SkipWithError("the sample master data did not load");
        return;
    }
    const battlekit::OfflineBattlePlan battle = plan();
    int64_t steps = 0;
    int64_t battleFrames = 0;
    int64_t commands = 0;
    int64_t placed = 0;
    for (auto _ : state) {
        std::unique_ptr<battlekit::OfflineBattleRun> run = battlekit::runOfflineBattle(battle);
        if (!run->closed) {
            state.SkipWithError("the room did not close");
            return;
        }
        steps += run->hostFrames;
        battleFrames += run->battleFrames;
        commands += static_cast<int64_t>(run->scene.getCmds().size());
        for (const battlekit::PushedCmd* cmd : run->scene.find("smnU")) {
            if (Util::JsonValue::getUInt(battlekit::RecordingScene::json(*cmd), "chrID") != 0) ++placed;
        }
        // Dropping the recorded commands is not part of the battle.
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["battleFrames/s"] =
        benchmark::Counter(static_cast<double>(battleFrames), benchmark::Counter::kIsRate);
    state.counters["cmds/battle"] =
        benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kAvgIterations);
    state.counters["placed/battle"] =
        benchmark::Counter(static_cast<double>(placed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BattleRoomPlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
