// Each battle road of scripts/run (tests/app/BattleRoads.h) walked by the
// host from start-up against the development game server, whose rooms run
// the battle server program: the road leaves the town for the battle waiting
// scene and reaches the battle scene with its battle running. A road stops
// as soon as its battle runs; ctest runs the roads side by side.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleRoads.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleResultLayer.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "CastleTown/PlayerInfo.h"
#include "DevGameServer.h"
#include "Entry.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "app/BattleEndLog.h"
#include "app/Host.h"
#include "app/HostOptions.h"
#include "app/InputScript.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/FakeClock.h"

namespace battleroads {

// The road's name in test reports.
void PrintTo(const BattleRoad& road, std::ostream* out) { *out << road.name; }

}  // namespace battleroads

namespace {

using battleroads::BattleRoad;

constexpr const char* kBattleRuns = "BattleSceneOnline : step 3";
// A battle's 180 seconds and its count-down, with room to spare.
constexpr long kBattleFrames = 6000;
// The logos and the result's answer after the end, with room to spare.
constexpr long kResultFrames = 900;

// The host walking a road from start-up against the development game server.
class HostRoadWalk : public ::testing::Test {
protected:
    void SetUp() override { prepare(server); }
    void TearDown() override {
        engine::setLogSink(nullptr);
        Entry::setGameServerHost("");
        engine::resetAllState();
        game->rooms().clear();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // A fresh state, data folder and game server `s` for a walk.
    void prepare(devserver::DevGameServer& s) {
        engine::resetAllState();
        // A tutorial an earlier test left would lead this start-up's player.
        delete TutorialManager::mpInstance;
        char pattern[] = "/tmp/hostroad-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = std::string(pattern) + "/";
        std::string error;
        ASSERT_TRUE(s.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
        devserver::MatchingSettings settings;
        settings.battleServerProgram = BATTLE_SERVER_PROGRAM;
        s.rooms().setSettings(settings);
        game = &s;
    }
    // Another walk in the same test starts as the first did: from a new
    // data folder against a new game server (`game`).
    void startAgain() {
        TearDown();
        again = std::make_unique<devserver::DevGameServer>();
        prepare(*again);
    }
    // The host on the road's script until its battle runs (or its frames
    // are done); the host's exit code, the log lines in `lines` and the
    // host's report lines (the scene changes) in `reports`.
    // With `toTheEnd` the battle is played on (the road's script done, the
    // player summons nothing more) until the host logs its end line, and on
    // after it until `afterTheEnd` holds when one is given.
    // With `seed` 0 or more the draws are seeded after the launch, as the
    // host's --seed does; with `clock` the wall clock is that fake one,
    // moved on by a frame's time after each frame.
    int walk(const BattleRoad& road, std::vector<std::string>& lines, std::vector<std::string>& reports,
             bool toTheEnd = false, std::function<bool()> afterTheEnd = nullptr, long seed = -1,
             testkit::FakeClock* clock = nullptr) {
        std::ifstream file(std::string(TEST_SOURCE_DIR) + "/../docs/" + road.script);
        if (!file) {
            ADD_FAILURE() << "docs/" << road.script;
            return -1;
        }
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        host::HostOptions o;
        o.frames = road.frames + (toTheEnd ? kBattleFrames : 0) + (afterTheEnd ? kResultFrames : 0);
        // A battle server steps its battle by the clock; an offline battle steps with the frames.
        o.realtime = Battle::IsOnline(road.mode);
        o.dataDir = folder;
        o.resourcesDir = PROJECT_RESOURCES_DIR;
        o.server = game->game().domain();
        Entry::setGameServerHost(o.server);
        logLines().clear();
        stopWhenTheBattleRuns() = !toTheEnd;
        engine::setLogSink([](const char* line) {
            logLines().emplace_back(line);
            // The battle runs: the road is walked.
            if (stopWhenTheBattleRuns() && std::string(line).find(kBattleRuns) != std::string::npos)
                engine::Director::getInstance()->end();
        });
        AppDelegate app;
        host::Host h(o, app, [&](const std::string& line) { reports.push_back(line); });
        host::BattleEndLog battleEnd;
        h.setFrameObserver([&battleEnd, &afterTheEnd, &seed, toTheEnd, clock] {
            // The first call comes after the launch, before the first frame.
            if (seed >= 0) {
                Util::InitRand(static_cast<unsigned>(seed));
                seed = -1;
            } else if (clock != nullptr) {
                clock->advanceSeconds(engine::Director::getInstance()->getAnimationInterval());
            }
            if (!toTheEnd) return std::string();
            static bool ended = false;
            const std::string line = battleEnd.onFrame();
            if (!line.empty()) ended = true;
            if (ended && (!afterTheEnd || afterTheEnd())) {
                ended = false;
                engine::Director::getInstance()->end();
            }
            return line;
        });
        host::InputScript events;
        std::string error;
        EXPECT_TRUE(host::parseInputScript(text, events, error)) << error;
        h.setScript(std::move(events));
        const int rc = h.run();
        engine::setLogSink(nullptr);
        lines = logLines();
        return rc;
    }
    static bool& stopWhenTheBattleRuns() {
        static bool stop = true;
        return stop;
    }
    static std::vector<std::string>& logLines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static long indexOf(const std::vector<std::string>& lines, const std::string& part) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return static_cast<long>(i);
        return -1;
    }
    int actionCount(const char* act) {
        int n = 0;
        for (const auto& e : game->game().envelopes()) n += e.action(act).isNull() ? 0 : 1;
        return n;
    }
    std::string folder;
    devserver::DevGameServer server;
    // The game server of this walk: `server`, or `again` after startAgain().
    devserver::DevGameServer* game = &server;
    std::unique_ptr<devserver::DevGameServer> again;
};

class HostBattleRoadTest : public HostRoadWalk, public ::testing::WithParamInterface<BattleRoad> {};

TEST_P(HostBattleRoadTest, LeadsFromTheTownIntoItsRunningBattle) {
    const BattleRoad& road = GetParam();
    std::vector<std::string> lines, reports;
    ASSERT_EQ(walk(road, lines, reports), 0);
    const long town = indexOf(lines, "CastleTownMain: the town opens");
    const long waiting = indexOf(lines, "BattleSceneWaiting : STEP_WAIT_CONNECT");
    const long runs = indexOf(lines, kBattleRuns);
    ASSERT_GE(town, 0);
    EXPECT_GT(waiting, town) << "the waiting scene replaces the town";
    ASSERT_GT(runs, waiting) << "the battle never ran";
    EXPECT_GE(indexOf(reports, "BattleSceneWaiting -> BattleScene"), 0) << "the battle scene follows the waiting scene";
    const long dialog = indexOf(lines, "ErrorDialog:");
    EXPECT_LT(dialog, 0) << "no error on the road: " << (dialog >= 0 ? lines[static_cast<size_t>(dialog)] : "");

    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->getChildren().empty());
    auto* battle = dynamic_cast<BattleSceneOnline*>(running->getChildren().front());
    ASSERT_NE(battle, nullptr) << "the battle scene runs";
    EXPECT_EQ(battle->getStep(), BattleSceneOnline::kStepBattle);
    EXPECT_EQ(gBattleClientInfo.battleMode, road.mode);
    EXPECT_EQ(actionCount(road.entry), 1) << road.entry;
    if (Battle::IsOnline(road.mode)) {
        EXPECT_EQ(gBattleClientInfo.memberCountA, road.membersA);
        EXPECT_EQ(server.rooms().runningBattleServers(), 1);
        // The battle server asked the game server for every user's battle data.
        EXPECT_GE(server.game().battleUserInfoRequests().size(), 2u);
    }
}

// An online road played on to its end: the player summons nothing after
// the road's script. Alone, the player loses when the CPU's units topple
// the castle; in a raid the boss's units topple it past the player's CPU
// allies (with the castle cannon in every deck's set, no ally deck of the
// sample breaks the boss's castle in time). Either way a castle falls before
// the time is up.
struct EndRoad {
    const BattleRoad* road;
    // The end line's start: the result, the fallen castle and its hit points.
    const char* end;
    int winLose;
};

void PrintTo(const EndRoad& end, std::ostream* out) { *out << end.road->name; }

const EndRoad kEndRoads[] = {
    {&battleroads::kBattleRoads[5], "battle end: defeat, castle A fell; castle A 0/", 2},   // versus
    {&battleroads::kBattleRoads[1], "battle end: defeat, castle A fell; castle A 0/", 2},   // siege
    {&battleroads::kBattleRoads[2], "battle end: defeat, castle A fell; castle A 0/", 2},   // raid
    {&battleroads::kBattleRoads[3], "battle end: defeat, castle A fell; castle A 0/", 2},   // league
    {&battleroads::kBattleRoads[7], "battle end: defeat, castle A fell; castle A 0/", 2},   // trophy
    {&battleroads::kBattleRoads[8], "battle end: defeat, castle A fell; castle A 0/", 2},   // stadium
};

class HostBattleRoadEndTest : public HostRoadWalk, public ::testing::WithParamInterface<EndRoad> {};

TEST_P(HostBattleRoadEndTest, EndsByAFallenCastleBeforeTheTimeUp) {
    const EndRoad& expected = GetParam();
    std::vector<std::string> lines, reports;
    ASSERT_EQ(walk(*expected.road, lines, reports, true), 0);
    ASSERT_GE(indexOf(lines, kBattleRuns), 0) << "the battle never ran";
    const long end = indexOf(reports, "battle end: ");
    ASSERT_GE(end, 0) << "the battle did not end";
    const std::string& line = reports[static_cast<size_t>(end)];
    EXPECT_NE(line.find(expected.end), std::string::npos) << line;
    if (expected.winLose == 1) {
        EXPECT_NE(line.find("castle B 0/"), std::string::npos) << line;
    }
    EXPECT_EQ(gBattleClientInfo.winLose, expected.winLose);
    EXPECT_GT(gBattleClientInfo.remainSec, 0) << "before the time-up";
}

// The battle scene the host runs, null when another scene runs.
BattleSceneOnline* runningBattle() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr || running->getChildren().empty()) return nullptr;
    return dynamic_cast<BattleSceneOnline*>(running->getChildren().front());
}

// The player's counters the town shows.
struct Counters {
    int keen = 0;
    int castleExp = 0;
    int items = 0;  // of the item a won battle brings
};

Counters countersOf(int itemID) {
    Counters c;
    if (const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo()) {
        c.keen = player->getKeenCount();
        c.castleExp = player->mCastleInfo.mCastleExp;
        c.items = itemID > 0 ? player->getItemCount(itemID) : 0;
    }
    return c;
}

// A castle attack played to its end and back to the town: the result
// request's answer pays the battle's rewards, and the town opens with the
// player's counters taking them.
struct RewardRoad {
    const char* name;
    // Under docs/.
    const char* script;
    // The player's sample deck and its leader's leader-skill level, as scripts/run gives them.
    int deck;
    int leaderSkill;
    // The draws' seed, as scripts/run gives the host's --seed.
    long seed;
    // How the battle ends, as the end line says it, and the result.
    const char* end;
    int winLose;
};

constexpr RewardRoad kRewardRoads[] = {
    // The player summons nothing after the road's taps: the target's units topple the castle.
    {"lost", "battle-castle-attack-end.script", 1, 1, 2, "battle end: defeat, castle A fell;", 2},
    // The player summons all battle long and topples the target's castle.
    {"won", "battle-castle-attack-win.script", 7, 3, 2, "battle end: victory, castle B fell;", 1},
};

void PrintTo(const RewardRoad& road, std::ostream* out) { *out << road.name; }

class HostBattleRewardTest : public HostRoadWalk, public ::testing::WithParamInterface<RewardRoad> {};

TEST_P(HostBattleRewardTest, TheCastleAttacksRewardsReachTheTownsCounters) {
    const RewardRoad& reward = GetParam();
    server.setSampleDeck(reward.deck);
    server.setLeaderSkillLevel(reward.leaderSkill);
    const BattleRoad road{reward.name, reward.script, 7100, Battle::BattleMode::SiegeOffline, 0,
                          "battle/questMultiStart"};
    // The counters as the battle starts, before any result.
    bool seen = false;
    Counters before;
    // The player's row of the server's answer, as the result screen shows it.
    std::string resultText;
    auto townArrivals = [] {
        int n = 0;
        for (const std::string& line : logLines()) n += line.find("CastleTownMain: the town has arrived") != std::string::npos;
        return n;
    };
    auto backInTheTown = [&]() {
        BattleSceneOnline* battle = runningBattle();
        if (!seen && battle != nullptr) {
            seen = true;
            before = countersOf(16);
        }
        BattleResultLayer* result = battle ? battle->getResultLayer() : nullptr;
        if (result != nullptr && result->getResultScreen() != nullptr) resultText = result->getResultText();
        return battle == nullptr && townArrivals() >= 2;
    };
    std::vector<std::string> lines, reports;
    ASSERT_EQ(walk(road, lines, reports, true, backInTheTown, reward.seed), 0);
    ASSERT_TRUE(seen) << "the battle never ran";
    const long end = indexOf(reports, "battle end: ");
    ASSERT_GE(end, 0) << "the battle did not end";
    EXPECT_NE(reports[static_cast<size_t>(end)].find(reward.end), std::string::npos) << reports[static_cast<size_t>(end)];
    EXPECT_EQ(gBattleClientInfo.winLose, reward.winLose);
    EXPECT_GT(gBattleClientInfo.remainSec, 0) << "before the time-up";
    ASSERT_TRUE(backInTheTown()) << "the town did not open again";
    EXPECT_EQ(actionCount("battle/questMultiResult"), 1);

    Json::Value row;
    ASSERT_TRUE(Util::JsonValue::parse(resultText, row)) << resultText;
    EXPECT_EQ(Util::JsonValue::getUInt(row, "userID"), CLDB::GetCurrentUserID());
    const int keen = Util::JsonValue::getInt(row, "addMoney");
    EXPECT_GT(keen, 0);
    int items = 0;
    for (const Json::Value& item : Util::JsonValue::getArray(row, "rewardList"))
        if (Util::JsonValue::getInt(item, "itemID") == 16) items += Util::JsonValue::getInt(item, "itemNum");
    EXPECT_EQ(items, reward.winLose == 1 ? 1 : 0) << "a won battle's item";

    const Counters after = countersOf(16);
    EXPECT_EQ(after.keen, before.keen + keen);
    EXPECT_EQ(after.keen, server.keptStock().first) << "the server's total";
    EXPECT_EQ(after.items, before.items + items);
    EXPECT_GT(after.castleExp, before.castleExp);
    EXPECT_EQ(after.castleExp, server.castleExpGained()) << "the server's total";
}

// A castle attack played twice from start-up with its road's seed and taps,
// each run under a fake wall clock that starts at another time (other
// seconds, another day): the battle ends the same way to the unit.
class HostBattleRepeatTest : public HostRoadWalk, public ::testing::WithParamInterface<RewardRoad> {
protected:
    std::string endAt(int64_t wallMillis) {
        const RewardRoad& reward = GetParam();
        game->setSampleDeck(reward.deck);
        game->setLeaderSkillLevel(reward.leaderSkill);
        const BattleRoad road{reward.name, reward.script, 7100, Battle::BattleMode::SiegeOffline, 0,
                              "battle/questMultiStart"};
        testkit::FakeClock clock(wallMillis);
        std::vector<std::string> lines, reports;
        if (walk(road, lines, reports, true, nullptr, reward.seed, &clock) != 0) return "the host failed";
        const long end = indexOf(reports, "battle end: ");
        return end < 0 ? "no end" : reports[static_cast<size_t>(end)];
    }
};

TEST_P(HostBattleRepeatTest, TheCastleAttackRepeatsWhateverTheWallClock) {
    constexpr int64_t kNewYear = 1798675200250LL;  // 2027-01-01 00:00:00.250 UTC
    const std::string first = endAt(kNewYear);
    ASSERT_NE(first.find(GetParam().end), std::string::npos) << first;
    startAgain();
    EXPECT_EQ(endAt(kNewYear + 86400000LL + 37600LL), first);
}

INSTANTIATE_TEST_SUITE_P(Rewards, HostBattleRewardTest, ::testing::ValuesIn(kRewardRoads),
                         [](const ::testing::TestParamInfo<RewardRoad>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Repeats, HostBattleRepeatTest, ::testing::ValuesIn(kRewardRoads),
                         [](const ::testing::TestParamInfo<RewardRoad>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EndRoads, HostBattleRoadEndTest, ::testing::ValuesIn(kEndRoads),
                         [](const ::testing::TestParamInfo<EndRoad>& info) { return std::string(info.param.road->name); });

INSTANTIATE_TEST_SUITE_P(Roads, HostBattleRoadTest, ::testing::ValuesIn(battleroads::kBattleRoads),
                         [](const ::testing::TestParamInfo<BattleRoad>& info) { return std::string(info.param.name); });

}  // namespace
