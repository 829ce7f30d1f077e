// A recorded offline battle (the player and a CPU user with the sample deck
// and its small areas, 60 s, the player sending a unit every 15 frames on
// the rows in turn) run through the client executor as a battle scene runs
// it: each frame the commands due by then are pushed and the executor steps
// once. Reports commands per second, with and without reading each
// command's received text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/ReplayData.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "ScriptedBattle.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

constexpr unsigned kPlayer = 101;
const int kDeck[] = {10000, 10010, 10020, 20010, 20020};

void quiet(const char*) {}

// The received texts of the recorded battle, in order; empty when it did not record.
const std::vector<std::string>& recordedBattle() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(
            std::string(BENCH_RESOURCES_DIR) + "/");
        if (!DataBase::MasterData::sharedMasterData()->initMasterData()) return out;
        battlekit::OfflineBattlePlan p;
        p.seed = 4242u;
        p.playerID = kPlayer;
        p.battleSeconds = 60;
        p.deck.assign(std::begin(kDeck), std::end(kDeck));
        p.sampleAreas = true;
        for (int frame = 0, next = 0; frame < 60 * 30 - 200; frame += 15, ++next)
            p.summons.push_back({frame, next % 5, 3, next % 7, 0});
        std::unique_ptr<battlekit::OfflineBattleRun> run = battlekit::runOfflineBattle(p);
        Battle::ReplayData replay;
        if (!run->closed || !replay.setSaveData(run->plainReplay.data(), run->plainReplay.size())) {
            std::fprintf(stderr, "ExecutorPlay: the battle closed=%d after %d frames, %zu replay bytes\n", run->closed,
                         run->hostFrames, run->plainReplay.size());
            return out;
        }
        return battlekit::replayTexts(replay);
    }();
    return texts;
}

// Pushes each command at the frame before its own and steps the executor
// once a frame, until all have run; the commands run.
int64_t playThrough(std::vector<std::unique_ptr<BattleServerCmd::CmdBase>>& cmds) {
    CLDB::ClearAllUser();
    gBattleClientInfo.clear(kPlayer);
    gBattleClientInfo.setMode(Battle::BattleMode::Offline, Battle::SubMode::OneVsOne);
    BtlClient::Facilitator executor;
    executor.init(3, 30);
    size_t next = 0;
    for (int frame = 0; frame < 1000000 && (next < cmds.size() || executor.getPendingCmdCount() > 0); ++frame) {
        while (next < cmds.size() && (!cmds[next] || cmds[next]->getExecFrame() <= frame + 1))
            executor.pushServerCmd(std::move(cmds[next++]));
        executor.update(nullptr, false);
        BtlClient::DisplayLayerTask task;
        executor.popDisplayTask(task);
    }
    return static_cast<int64_t>(next);
}

std::vector<std::unique_ptr<BattleServerCmd::CmdBase>> readAll(const std::vector<std::string>& texts) {
    std::vector<std::unique_ptr<BattleServerCmd::CmdBase>> cmds;
    cmds.reserve(texts.size());
    for (const std::string& text : texts) cmds.push_back(BattleServerCmd::CmdBase::recvCmd(text));
    return cmds;
}

// With `timedRead` the reading of the texts counts in the time.
void runRecordedBattle(benchmark::State& state, bool timedRead) {
    const std::vector<std::string>& texts = recordedBattle();
    if (texts.empty()) {
        state.SkipWithError("the battle did not record");
        return;
    }
    CslTown::SetCurrentUserID(kPlayer);
    engine::setLogSink(quiet);
    int64_t commands = 0;
    for (auto _ : state) {
        if (!timedRead) state.PauseTiming();
        std::vector<std::unique_ptr<BattleServerCmd::CmdBase>> cmds = readAll(texts);
        if (!timedRead) state.ResumeTiming();
        commands += playThrough(cmds);
    }
    engine::setLogSink(nullptr);
    state.counters["cmds/s"] = benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate);
    state.counters["cmds/battle"] =
        benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kAvgIterations);
}

void BM_ExecutorRunsRecordedBattle(benchmark::State& state) { runRecordedBattle(state, false); }
BENCHMARK(BM_ExecutorRunsRecordedBattle)->Unit(benchmark::kMillisecond);

void BM_ExecutorReadsAndRunsRecordedBattle(benchmark::State& state) { runRecordedBattle(state, true); }
BENCHMARK(BM_ExecutorReadsAndRunsRecordedBattle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
