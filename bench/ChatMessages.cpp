// The group chat's message list: 1,000 messages decoded by the connection
// and laid out by the room screen in batches of 20, as a long poll session
// brings them (every batch re-sorts, re-bands and re-places the whole list).
#include <benchmark/benchmark.h>

#include <string>

#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "Chat/ChatConnectCtrl.h"
#include "Chat/UIChatTop.h"
#include "Util/TextManager.h"
#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Sends prepared JSON lists through the chat connection, whose listener Feed passes the decoded
// messages on to the screen. The lists are built once, ahead of the timed loop. Each iteration
// creates a new screen and connection, so the layout starts empty, and takes them down with the
// timer paused.
constexpr int kMessages = 1000;
constexpr int kBatch = 20;

// Adapter between connection and screen. The screen is borrowed and must be set before the first
// list is decoded.
class Feed : public CslTown::ChatConnectListener {
public:
    void preAddMessage() override { screen->preAddMessage(first); }
    void addMessage(const CslTown::ChatMsg& msg) override { screen->addMessage(msg); }
    void postAddMessage(int firstNewID) override {
        // The flag is cleared only after this call, so the calls before and after the first batch
        // both see true.
        screen->postAddMessage(first, firstNewID);
        first = false;
    }
    CslTown::UIChatTop* screen = nullptr;
    bool first = true;
};

std::vector<Json::Value> batches() {
    std::vector<Json::Value> out;
    // 1000 / 20 gives 50 lists. Keep the total a multiple of the batch, or the remainder is never
    // built though the item count below still includes it.
    for (int b = 0; b < kMessages / kBatch; ++b) {
        Json::Value list(Json::arrayValue);
        for (int i = 0; i < kBatch; ++i) {
            const int id = b * kBatch + i + 1;
            Json::Value m(Json::objectValue);
            m["messageID"] = id;
            // Every third message has user 0, the others one of five IDs: message 7 gets 200002.
            m["userID"] = id % 3 == 0 ? 0 : 200000 + id % 5;
            m["name"] = "MEMBER";
            m["message"] = "Message number " + std::to_string(id) + " of the long evening";
            // A new day every 100 messages: date bands to keep.
            m["messageTime"] = "2026-12-" + std::to_string(10 + id / 100) + " 10:00:00";
            list.append(m);
        }
        out.push_back(list);
    }
    return out;
}

void BM_ChatDecodeAndLayout1000(benchmark::State& state) {
    engine::resetAllState();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136, 640);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    engine::FileUtils::getInstance()->addSearchPath(std::string(BENCH_RESOURCES_DIR) + "/", true);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nc_cmn_marks.plist");
    Util::TextManager::getInstance()->initWithJsonFile("sys_chs.json");
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.f / 30.f);
    CslTown::MainController* town = CslTown::MainController::create();
    scene->addChild(town);
    const std::vector<Json::Value> lists = batches();
    for (auto _ : state) {
        // A new Feed per iteration sets its first flag again; it is declared before the connection
        // that refers to it.
        Feed feed;
        CslTown::UIChatTop* screen = CslTown::UIChatTop::create(*town);
        scene->addChild(screen);
        screen->setup();
        feed.screen = screen;
        CslTown::ChatConnectCtrl* connect = CslTown::ChatConnectCtrl::create(*town, feed);
        scene->addChild(connect);
        for (const Json::Value& list : lists) connect->decodeMsgList(list);
        benchmark::DoNotOptimize(screen->getMessageWidgets().size());
        state.PauseTiming();
        // The connection leaves before the screen it feeds, and the extra frame runs while the
        // timer is stopped.
        connect->removeFromParent();
        screen->removeFromParent();
        director->mainLoop(1.f / 30.f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    engine::resetAllState();
}
BENCHMARK(BM_ChatDecodeAndLayout1000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
