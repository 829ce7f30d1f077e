// The news window's work: converting a 300-topic server answer into its
// three tab lists, laying out a 200-line page with markup in the window, and
// the HUD's unread check over the kept answer (UITopix::getNew2).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Event/UITopix.h"
#include "Util/SaveData.h"
#include "Util/TextManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

std::string resources() { return std::string(BENCH_RESOURCES_DIR) + "/"; }

// Runs first in each benchmark below, because resetAllState comes before the screen size, search
// path, writable path and texts are set. The save folder is a function static, so it is made on
// the first call and shared by the later ones.
void setUp() {
    engine::resetAllState();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136, 640);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    engine::FileUtils::getInstance()->addSearchPath(resources(), true);
    // The window's save records go to a folder of the run's own.
    static const std::string folder = [] {
        // mkdtemp writes the chosen name over the six X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/news-bench-XXXXXX";
        if (!::mkdtemp(pattern)) return std::string("/tmp/");
        // Static because the exit handler captures nothing and runs long after this lambda has
        // returned. It is built before atexit is called, so it is destroyed only after the handler
        // has used it.
        static std::string made = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return made + "/";
    }();
    engine::FileUtils::getInstance()->setWritablePath(folder);
    Util::TextManager::getInstance()->initWithJsonFile("text_chs.json");
}

// 300 topics of five lines each, in tabs by turns, released a minute apart.
Json::Value answer() {
    Json::Value topics(Json::arrayValue);
    for (int i = 0; i < 300; ++i) {
        Json::Value t(Json::objectValue);
        t["title"] = "Topic " + std::to_string(i);
        t["category"] = i % 2 ? "event" : "campaign";
        char date[32];
        // Day and hour both step with i / 60: topic 61 gets 2026-12-02 01:01:00 and the last, 299,
        // gets 2026-12-05 04:59:00. No two topics share a date.
        std::snprintf(date, sizeof date, "2026-12-%02d %02d:%02d:00", 1 + i / 60 % 28, i / 60 % 24, i % 60);
        t["releaseDate"] = date;
        t["text"] = "<center><#ff0000>Sale\nline two\n<http://127.0.0.1/a>link\n<page:egg_shop>eggs\nthe end";
        Json::Value kind(Json::arrayValue);
        // Exactly one of the three flags is set, at i % 3: topic 4 gives 0,1,0. Each tab so
        // receives 100 topics.
        for (int k = 0; k < 3; ++k) kind.append(k == i % 3 ? 1 : 0);
        t["kind"] = kind;
        topics.append(t);
    }
    return topics;
}

void BM_ConvertTopics300(benchmark::State& state) {
    setUp();
    const Json::Value topics = answer();
    for (auto _ : state) {
        // Unpacking the answer, converting it and destroying the lists are all timed; building the
        // answer is not.
        auto lists = CslTown::UITopixBase::parseInfoData(CslTown::UITopix::topicsOfAnswer(topics), true);
        benchmark::DoNotOptimize(lists);
    }
}
BENCHMARK(BM_ConvertTopics300);

void BM_LayOutPage200(benchmark::State& state) {
    setUp();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    CslTown::UITopix* window = CslTown::UITopix::create();
    if (!window) {
        state.SkipWithError("the news layout is missing");
        return;
    }
    // Keeps the window alive while the loop empties the pool; the release after the loop pairs
    // with it.
    window->retain();
    CslTown::UITopixBase::PAGE_PARAM page;
    page.title = "A long page";
    page.identifier = "1";
    page.tab = 1;
    const char* kLines[] = {"<center><#ff0000>Sale", "plain text of a page line", "<right>signed",
                            "<http://127.0.0.1/a>a link", "<img:no_such_frame>"};
    // Five kinds of line in rotation, 40 of each.
    for (int i = 0; i < 200; ++i) page.lines.push_back(kLines[i % 5]);
    for (auto _ : state) {
        window->setUp(page);
        // Emptied in every pass, so autoreleased objects do not pile up over the run; its cost
        // counts in the figure.
        engine::AutoreleasePool::current().clear();
    }
    window->release();
}
BENCHMARK(BM_LayOutPage200)->Unit(benchmark::kMillisecond);

void BM_GetNew2(benchmark::State& state) {
    setUp();
    // The answer and the three tabs' times are stored before the loop, so their writing is not
    // timed.
    Util::SaveData::setJson(CslTown::UITopix::kTopicsRecord, CslTown::UITopix::kTopicsKey, answer());
    for (int t = 1; t <= 3; ++t)
        Util::SaveData::setInt(CslTown::UITopix::kTimeRecord, CslTown::UITopix::lastSeenKey(t), 2000000000);
    for (auto _ : state) benchmark::DoNotOptimize(CslTown::UITopix::getNew2());
}
BENCHMARK(BM_GetNew2);

}  // namespace
BENCHMARK_MAIN();
