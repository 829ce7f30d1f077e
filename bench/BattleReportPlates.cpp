// The battle report window's plates: building the 20 plates of a battle tab
// of league and trophy reports, and the idle step's caption turns over those
// 20 plates for 10,000 frames (the timers count down; a page turns every
// 1.2 s of frame time).
#include <benchmark/benchmark.h>

#include <string>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/UIBtlReport.h"
#include "Util/JsonValue.h"
#include "Util/TextManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

std::string resources() { return std::string(BENCH_RESOURCES_DIR) + "/"; }

// The window on the battle tab with 10 league and 10 trophy reports; null without its layout.
CslTown::UIBtlReport* openWindow() {
    // Both benchmarks call this function, so each starts from a reset engine, and the director's
    // sizes, search path, texts and scene are set up again after it.
    engine::resetAllState();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136, 640);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    // Must come before the two loads below, which name their files without a folder.
    engine::FileUtils::getInstance()->addSearchPath(resources(), true);
    Util::TextManager::getInstance()->initWithJsonFile("text_chs.json");
    DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.initWithJsonFile("MasterUnitParam.json");
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    // The tab number is static, so it is set through the class before a window exists.
    CslTown::UIBtlReport::sTabNo = 2;
    CslTown::UIBtlReport* window = CslTown::UIBtlReport::create();
    if (!window) return nullptr;
    // Holds the window past the pool clears in the timed loop; each benchmark pairs this with its
    // own release().
    window->retain();
    std::string league, trophy;
    for (int i = 0; i < 10; ++i) {
        const std::string id = std::to_string(i + 1);
        // The comma goes before every entry but the first, so the joined text stays a valid JSON
        // array. The ids run from 1 to 10, and the trophy entries use the same ten.
        league += (i ? "," : "") + std::string(R"({"battleReportID": )") + id +
                  R"(, "umap": 5, "leaguePt": 3, "teamPt": 2, "isTsuyoPt": 1, "tsuyoPt": 4, "isCharaLeague": 1,
                  "charaPt": 1, "leaderUnitID": 10000, "isRevenge": 1, "battleCount": 2,
                  "myTeamMember": [{"userName": "YOU"}], "enemyTeamMember": [{"userName": "E", "unitID": 10000}]})";
        trophy += (i ? "," : "") + std::string(R"({"battleReportID": )") + id +
                  R"(, "umap": 4, "trophyPt": 9, "gradeID": 2, "enemyTeamMember": [{"userName": "F", "unitID": 10010}]})";
    }
    Json::Value answer;
    Util::JsonValue::parse("{\"league\": [" + league + "], \"trophy\": [" + trophy + "]}", answer);
    // The list the loading pass would have merged.
    auto& list = const_cast<CslTown::CommonInfoArr&>(window->getMergedList());
    // The same answer goes in twice, once per report type: 10 league and 10 trophy entries make
    // the 20 plates.
    list.appendAnswer(answer, CslTown::PHP_API_LEAGUE);
    list.appendAnswer(answer, CslTown::PHP_API_TROPHY);
    return window;
}

void BM_BuildTwentyPlates(benchmark::State& state) {
    CslTown::UIBtlReport* window = openWindow();
    if (!window) {
        state.SkipWithError("the report layout is missing");
        return;
    }
    for (auto _ : state) {
        // Clearing at the start rather than the end leaves the last iteration's plates standing
        // for the count after the loop. From the second iteration on, the time therefore includes
        // removing the previous plates.
        window->clearClones();
        window->createCurrentTabReport();
        // No main loop runs between iterations, so the pool is drained by hand; otherwise
        // autoreleased objects would pile up from one iteration to the next.
        engine::AutoreleasePool::current().clear();
    }
    state.counters["plates"] = static_cast<double>(window->getPlates().size());
    window->clearClones();
    window->release();
}
BENCHMARK(BM_BuildTwentyPlates)->Unit(benchmark::kMillisecond);

void BM_IdleCaptionFrames10000(benchmark::State& state) {
    CslTown::UIBtlReport* window = openWindow();
    if (!window) {
        state.SkipWithError("the report layout is missing");
        return;
    }
    // Built once, outside the timed loop, so only the caption steps are measured.
    window->createCurrentTabReport();
    for (auto _ : state) {
        // 10,000 steps of 1/30 s are about 333 s of frame time; at 1.2 s, or 36 frames, a page,
        // that is some 277 turns per turning caption.
        for (int frame = 0; frame < 10000; ++frame) window->advanceRewardCaptions(1.f / 30.f);
    }
    // Read before clearClones() takes the plates away.
    state.counters["plates"] = static_cast<double>(window->getPlates().size());
    window->clearClones();
    window->release();
}
BENCHMARK(BM_IdleCaptionFrames10000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
