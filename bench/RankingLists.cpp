// The ranking window's work: building the single ranking from a 200-row
// answer (rows, reward lines, the league panel), and 10,000 frames of the
// single ranking's step with the own rows cycling.
#include <benchmark/benchmark.h>

#include <string>

#include "SampleTownBench.h"
#include "CastleTown/CslRanking4.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "Util/TextManager.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// The signed-in player's ID: openWindow sets it as the current user and answer() gives it to row
// 7, so exactly one row is the player's own. The other IDs run from 1000 to 1199 and can't collide
// with it.
constexpr unsigned kMe = 100001;

Json::Value answer() {
    Json::Value a(Json::objectValue);
    a["leagueInfo"]["class"] = 2;
    a["leagueInfo"]["rank"] = 7;
    a["leagueInfo"]["maxTsuyoPt"] = 30;
    a["leagueInfo"]["endDate"] = "2100-01-01 00:00:00";
    for (int i = 0; i < 200; ++i) {
        Json::Value row(Json::objectValue);
        row["rank"] = i + 1;
        row["name"] = "PLAYER " + std::to_string(i);
        row["userID"] = i == 7 ? static_cast<int>(kMe) : 1000 + i;
        row["umap"] = 5000 - i;
        row["castleLv"] = 1 + i % 20;
        row["unitID"] = 10000;
        if (i % 5 == 0) row["battleJoin"] = i;
        Json::Value reward(Json::objectValue);
        reward["itemID"] = i % 2 ? 11 : 5;
        reward["value"] = 10;
        row["rewardList"].append(reward);
        // Rows 0, 3, ... 198 carry the same reward twice, so 67 rows have two entries and the
        // answer holds 267 in all.
        if (i % 3 == 0) row["rewardList"].append(reward);
        // Ranks 1 to 190 go to the main list and the last ten, 191 to 200, to the vicinity list.
        a[i < 190 ? "rankingData" : "myVicinity"].append(row);
    }
    return a;
}

// The window on the sample town, running its single-ranking step; null when
// the sample does not load.
CslTown::CslRanking4* openWindow(sampletown::Town& town) {
    // This has to come first: startTown resets the whole engine before loading its own tables, and
    // the ones read below are not among those.
    if (!sampletown::startTown(town)) return nullptr;
    DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    if (!m->mMasterItemArray.initWithJsonFile("MasterItem.json") ||
        !m->mMasterLeagueArray.initWithJsonFile("MasterLeague.json") ||
        !Util::TextManager::getInstance()->initWithJsonFile("text_chs.json"))
        return nullptr;
    CslTown::SetCurrentUserID(kMe);
    CslTownBasisWindow* frame = CslTownBasisWindow::create();
    if (!frame) return nullptr;
    town.scene->addChild(frame);
    CslTown::CslRanking4* window = CslTown::CslRanking4::create(*town.controller);
    if (!window) return nullptr;
    // The caller owns this reference and must release it. It keeps the window alive when the
    // benchmarks clear the pool, and the null returns above come before it, so a failure leaves
    // nothing to release.
    window->retain();
    window->open();
    window->update(1.f / 30.f);  // the first single request goes out; its answer comes from here
    return window;
}

void BM_BuildSingle200(benchmark::State& state) {
    sampletown::Town town;
    CslTown::CslRanking4* window = openWindow(town);
    if (!window) {
        state.SkipWithError("the sample ranking does not load");
        return;
    }
    // Built once outside the loop, so making the JSON is not timed.
    const Json::Value a = answer();
    for (auto _ : state) {
        // Closing is timed together with the build.
        window->closeSingleRanking();
        window->recCmd_RankingSingleCallBack(a);
        benchmark::DoNotOptimize(window->getRows(CslTown::CslRanking4::STEP_SINGLE).size());
        // No main loop runs here to drain the pool, so each pass does it.
        engine::AutoreleasePool::current().clear();
    }
    window->release();
}
BENCHMARK(BM_BuildSingle200)->Unit(benchmark::kMillisecond);

void BM_SingleStep10000Frames(benchmark::State& state) {
    sampletown::Town town;
    CslTown::CslRanking4* window = openWindow(town);
    if (!window) {
        state.SkipWithError("the sample ranking does not load");
        return;
    }
    window->recCmd_RankingSingleCallBack(answer());
    for (auto _ : state) {
        // A pass covers 10,000 updates, about 333 seconds of window time, so 1 ms reported means
        // 100 ns a frame.
        for (int frame = 0; frame < 10000; ++frame) window->update(1.f / 30.f);
        engine::AutoreleasePool::current().clear();
    }
    window->release();
}
BENCHMARK(BM_SingleStep10000Frames)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
