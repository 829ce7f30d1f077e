// The host's development start of a battle: its two options, and the
// offline start run by the host after launch, in place of the first scene,
// logging the waiting scene and the stand-alone battle scene; the battle
// played with its script to the result screen and a tap on its castle
// button back to the town.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Animation/AnmNode.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleResultLayer.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Scene/BattleUnitSelectLayer.h"
#include "Battle/Scene/BattleWidget.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Scene/UIResultBase.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "engine/ui/Widget.h"
#include "Util/Rand.h"
#include "Util/TextManager.h"
#include "Battle/Client/BattleFieldGrid.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/CastleTownMain.h"
#include "app/BattleEndLog.h"
#include "app/DevelopmentStart.h"
#include "app/Host.h"
#include "app/HostOptions.h"
#include "app/InputScript.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/BattleHudKit.h"
#include "support/EngineTest.h"
#include "support/ChildProcess.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/HTTPDataMediator.h"
#include "Util/net/HttpManager.h"
#include "DevGameServer.h"
#include "app/InputScript.h"

namespace {

TEST(HostBattleOptions, OfflineOrAServerAddressNeverBoth) {
    struct Case {
        std::vector<const char*> args;
        bool good;
        bool offline;
        std::string server;
    } cases[] = {
        {{"vornhall", "--battle-offline"}, true, true, ""},
        {{"vornhall", "--battle-server", "127.0.0.1:60900"}, true, false, "127.0.0.1:60900"},
        {{"vornhall"}, true, false, ""},
        {{"vornhall", "--battle-server", "127.0.0.1"}, false, false, ""},
        {{"vornhall", "--battle-server", "h:0"}, false, false, ""},
        {{"vornhall", "--battle-server"}, false, false, ""},
        {{"vornhall", "--battle-offline", "--battle-server", "h:1"}, false, false, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = host::parseHostOptions(static_cast<int>(c.args.size()), c.args.data(), error);
        ASSERT_EQ(o.has_value(), c.good) << c.args.back() << " " << error;
        if (!o) {
            EXPECT_NE(error.find("--battle"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(o->battleOffline, c.offline);
        EXPECT_EQ(o->battleServer, c.server);
    }
    EXPECT_NE(std::string(host::hostUsage()).find("--battle-offline"), std::string::npos);
}

TEST(HostBattleOptions, TheSeedIsAWholeNumberThatARepeatableBattleStartsFrom) {
    struct Case {
        std::vector<const char*> args;
        bool good;
        long seed;
    } cases[] = {
        {{"vornhall", "--battle-offline"}, true, -1},
        {{"vornhall", "--battle-offline", "--seed", "0"}, true, 0},
        {{"vornhall", "--battle-offline", "--seed", "2147483647"}, true, 2147483647L},
        {{"vornhall", "--seed", "2147483648"}, false, 0},
        {{"vornhall", "--seed", "-1"}, false, 0},
        {{"vornhall", "--seed", "7x"}, false, 0},
        {{"vornhall", "--seed"}, false, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = host::parseHostOptions(static_cast<int>(c.args.size()), c.args.data(), error);
        ASSERT_EQ(o.has_value(), c.good) << c.args.back() << " " << error;
        if (!o) {
            EXPECT_NE(error.find("--seed"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(o->seed, c.seed);
    }
    EXPECT_NE(std::string(host::hostUsage()).find("--seed"), std::string::npos);
}

// How the end line names the battle's end, from the castles the last team
// notice left, the room's finish and the scene's connection.
TEST(BattleEndLogJudge, AFallenCastleComesFirstThenTheTimeUpThenADroppedChannelElseARetreat) {
    using Kind = host::BattleEndLog::EndKind;
    const std::pair<int, int> standing{412000, 1000000};
    const std::pair<int, int> fallen{0, 1000000};
    struct Case {
        int winLose;
        std::map<int, std::pair<int, int>> castles;
        int remainSec;  // -1: no finish came
        bool disconnected;
        Kind kind;
        int fallenTeam;
        const char* text;
    } cases[] = {
        {1, {{1, standing}, {2, fallen}}, 41, false, Kind::CastleFell, 2, "battle end: victory, castle B fell;"},
        {2, {{1, fallen}, {2, standing}}, 12, false, Kind::CastleFell, 1, "battle end: defeat, castle A fell;"},
        // The castle fell in the last second: still a fall, not a time-up.
        {2, {{1, fallen}, {2, standing}}, 0, false, Kind::CastleFell, 1, "battle end: defeat, castle A fell;"},
        {1, {{1, fallen}, {2, standing}}, 5, true, Kind::CastleFell, 1, "battle end: victory, castle A fell;"},
        {2, {{1, standing}, {2, standing}}, 0, false, Kind::TimeUp, 0, "battle end: defeat, time-up on damage;"},
        {0, {{1, standing}, {2, standing}}, 0, true, Kind::TimeUp, 0, "battle end: draw, time-up on damage;"},
        {1, {{1, standing}, {2, standing}}, 30, false, Kind::Retreat, 0, "battle end: victory, retreat;"},
        {-1, {{1, standing}, {2, standing}}, -1, false, Kind::Retreat, 0, "battle end: no result, retreat;"},
        {-1, {{1, standing}, {2, standing}}, -1, true, Kind::Disconnect, 0, "battle end: no result, disconnect;"},
        {2, {{1, standing}, {2, standing}}, 30, true, Kind::Disconnect, 0, "battle end: defeat, disconnect;"},
        // A castle of no hit points at most is no castle that fell.
        {-1, {{1, {0, 0}}, {2, {0, 0}}}, -1, false, Kind::Retreat, 0, "battle end: no result, retreat;"},
    };
    for (const Case& c : cases) {
        const host::BattleEndLog::End end = host::BattleEndLog::judge(c.winLose, c.castles, c.remainSec, c.disconnected);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(end.winLose, c.winLose);
        EXPECT_EQ(end.kind, c.kind);
        EXPECT_EQ(end.fallenTeam, c.fallenTeam);
        const std::string line = host::BattleEndLog::describe(end, c.castles, 0, {});
        EXPECT_EQ(line.rfind(c.text, 0), 0u) << line;
    }
}

TEST(HostBattleOptions, TheRoomClosingTakesAListOfServerAddresses) {
    struct Case {
        std::vector<const char*> args;
        std::vector<std::string> rooms;  // empty: refused
    } cases[] = {
        {{"vornhall", "--close-battle-rooms", "127.0.0.1:60900"}, {"127.0.0.1:60900"}},
        {{"vornhall", "--close-battle-rooms", "127.0.0.1:1,h:2,h:3"}, {"127.0.0.1:1", "h:2", "h:3"}},
        {{"vornhall", "--close-battle-rooms", "127.0.0.1:1,"}, {}},
        {{"vornhall", "--close-battle-rooms", ",h:1"}, {}},
        {{"vornhall", "--close-battle-rooms", "h:0"}, {}},
        {{"vornhall", "--close-battle-rooms"}, {}},
        {{"vornhall", "--battle-offline", "--close-battle-rooms", "h:1"}, {}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = host::parseHostOptions(static_cast<int>(c.args.size()), c.args.data(), error);
        ASSERT_EQ(o.has_value(), !c.rooms.empty()) << c.args.back() << " " << error;
        if (!o) {
            EXPECT_NE(error.find("--"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(o->closeBattleRooms, c.rooms);
    }
    std::string many = "h:1";
    for (int i = 0; i < 64; ++i) many += ",h:1";
    std::vector<const char*> args = {"vornhall", "--close-battle-rooms", many.c_str()};
    std::string error;
    EXPECT_FALSE(host::parseHostOptions(3, args.data(), error).has_value()) << "a bounded list";
    EXPECT_NE(std::string(host::hostUsage()).find("--close-battle-rooms"), std::string::npos);
}

TEST(HostBattleOptions, TheDebugMenuStartTakesTheDevelopmentBattleHost) {
    struct Case {
        std::vector<const char*> args;
        bool good;
        std::string battleHost;
    } cases[] = {
        {{"vornhall", "--debug-menu"}, true, ""},
        {{"vornhall", "--debug-menu", "--devel-battle-host", "127.0.0.1"}, true, "127.0.0.1"},
        {{"vornhall", "--devel-battle-host", "127.0.0.1"}, false, ""},
        {{"vornhall", "--debug-menu", "--devel-battle-host", "127.0.0.1:60000"}, false, ""},
        {{"vornhall", "--debug-menu", "--devel-battle-host", "a b"}, false, ""},
        {{"vornhall", "--debug-menu", "--devel-battle-host", "h23456789012345678901234567890123"}, false, ""},
        {{"vornhall", "--debug-menu", "--devel-battle-host"}, false, ""},
        {{"vornhall", "--debug-menu", "--battle-offline"}, false, ""},
        {{"vornhall", "--debug-menu", "--close-battle-rooms", "h:1"}, false, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = host::parseHostOptions(static_cast<int>(c.args.size()), c.args.data(), error);
        ASSERT_EQ(o.has_value(), c.good) << c.args.back() << " " << error;
        if (!o) {
            EXPECT_NE(error.find("--"), std::string::npos) << error;
            continue;
        }
        EXPECT_TRUE(o->debugMenu);
        EXPECT_EQ(o->develBattleHost, c.battleHost);
    }
    EXPECT_NE(std::string(host::hostUsage()).find("--debug-menu"), std::string::npos);
}

TEST(HostBattleOptions, TheDebugToolNamesOneOfTheToolsOverTheDebugMenu) {
    struct Case {
        std::vector<const char*> args;
        bool good;
    } cases[] = {
        {{"vornhall", "--debug-menu", "--debug-tool", "video-sharing-test"}, true},
        {{"vornhall", "--debug-menu", "--debug-tool", "unit-picker"}, true},
        {{"vornhall", "--debug-menu", "--debug-tool", "texture-test"}, true},
        {{"vornhall", "--debug-menu", "--debug-tool", "scroll-test"}, true},
        {{"vornhall", "--debug-menu", "--debug-tool", "sound-test"}, false},
        {{"vornhall", "--debug-tool", "unit-picker"}, false},
        {{"vornhall", "--debug-menu", "--debug-tool"}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto o = host::parseHostOptions(static_cast<int>(c.args.size()), c.args.data(), error);
        ASSERT_EQ(o.has_value(), c.good) << c.args.back() << " " << error;
        if (o) EXPECT_EQ(o->debugTool, c.args.back());
        else EXPECT_NE(error.find("--debug-tool"), std::string::npos) << error;
    }
    EXPECT_NE(std::string(host::hostUsage()).find("--debug-tool"), std::string::npos);
}

// Launches into a plain first scene with the battle host start-up makes.
class BattleApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        if (battleHost != nullptr) return true;  // already running: a second host run plays on
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
        director->setAnimationInterval(1.0 / 30);
        InputManager::getInstance();  // as the game's start-up makes it
        battleHost = BattleServerInstance::create();
        if (battleHost == nullptr) return false;
        battleHost->retain();
        auto* scene = engine::Scene::create();
        scene->setName("First");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    BattleServerInstance* battleHost = nullptr;
};

class HostBattleStartTest : public testkit::EngineTest {
protected:
    void TearDown() override {
        testkit::EngineTest::TearDown();
        BattleServerInstance::setInstance(nullptr);
        if (app.battleHost) app.battleHost->release();
    }
    // The one battle scene running after the host's run; null for none or several.
    static BattleSceneOnline* runningBattle() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running == nullptr) return nullptr;
        std::vector<BattleSceneOnline*> battles = running->getChildrenOfType<BattleSceneOnline>();
        return battles.size() == 1 ? battles[0] : nullptr;
    }
    // One host run of `script` for `frames` frames; the host's report lines.
    std::vector<std::string> runHost(host::InputScript script, long frames, std::function<bool()> afterLaunch) {
        host::HostOptions o;
        o.frames = frames;
        o.resourcesDir = std::string(PROJECT_RESOURCES_DIR) + "/";
        std::vector<std::string> report;
        host::Host h(o, app, [&](const std::string& line) { report.push_back(line); });
        h.setScript(std::move(script));  // the host plays the script it is given, not the options' path
        if (afterLaunch) h.setAfterLaunch(std::move(afterLaunch));
        EXPECT_EQ(h.run(), 0);
        return report;
    }
    // The development start's offline battle played for `frames` frames with
    // docs/battle-offline.script; the running battle scene after it.
    BattleSceneOnline* playScriptedBattle(long frames) {
        host::InputScript script;
        std::string error;
        EXPECT_TRUE(host::loadInputScriptFile(std::string(TEST_SOURCE_DIR) + "/../docs/battle-offline.script", script,
                                              error))
            << error;
        runHost(std::move(script), frames, host::startDevelopmentOfflineBattle);
        return runningBattle();
    }
    // The scripted battle against the development game server's sample
    // decks, the host's battle-end observer watching; its report lines.
    std::vector<std::string> playSampleBattle(devserver::DevGameServer& game, long frames, int deck = 1,
                                              int leaderSkill = devserver::BattleSample::kLeaderSkillLevel,
                                              const char* scriptName = "battle-offline.script") {
        std::string error;
        EXPECT_TRUE(game.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
        game.setSampleDeck(deck);
        game.setLeaderSkillLevel(leaderSkill);
        host::setDevelopmentGameServer(game.game().domain());
        host::InputScript script;
        EXPECT_TRUE(host::loadInputScriptFile(std::string(TEST_SOURCE_DIR) + "/../docs/" + scriptName, script, error))
            << error;
        host::HostOptions o;
        o.frames = frames;
        o.resourcesDir = std::string(PROJECT_RESOURCES_DIR) + "/";
        std::vector<std::string> report;
        host::Host h(o, app, [&](const std::string& line) { report.push_back(line); });
        host::BattleEndLog battleEnd;
        h.setFrameObserver([&battleEnd] { return battleEnd.onFrame(); });
        h.setScript(std::move(script));
        h.setAfterLaunch(host::startDevelopmentOfflineBattle);
        EXPECT_EQ(h.run(), 0);
        host::setDevelopmentGameServer("");
        return report;
    }
    // The last "battle end:" line of a report, "" without one.
    static std::string endLineOf(const std::vector<std::string>& report) {
        std::string line;
        for (const std::string& each : report)
            if (each.find("battle end: ") != std::string::npos) line = each;
        return line;
    }
    // "victory, castle B fell" of an end line: the result and how the battle ended.
    static std::string howItEnded(const std::string& line) {
        const size_t from = line.find("battle end: ");
        if (from == std::string::npos) return std::string();
        const size_t start = from + std::string("battle end: ").size();
        return line.substr(start, line.find(';', start) - start);
    }
    // A castle's hit points on an end line ("castle A 1234/1000000" -> 1234), -1 when missing.
    static long castleHpOf(const std::string& line, const char* team) {
        const size_t at = line.find(std::string("castle ") + team + " ");
        return at == std::string::npos ? -1 : std::atol(line.c_str() + at + 9);
    }
    // The cannon balls a side's castle cannons fired ("cannon balls A 8, B 0" -> 8 for A), -1 when missing.
    static long cannonBallsOf(const std::string& line, const char* team) {
        const size_t list = line.find("; cannon balls ");
        if (list == std::string::npos) return -1;
        const size_t at = line.find(std::string(team) + " ", list + 15);
        return at == std::string::npos ? -1 : std::atol(line.c_str() + at + 2);
    }
    // A second host run on the game as the first left it, playing `scriptText`
    // for `frames` frames; the host's report lines.
    std::vector<std::string> playOn(const std::string& scriptText, long frames) {
        host::InputScript script;
        std::string error;
        EXPECT_TRUE(host::parseInputScript(scriptText, script, error)) << error;
        return runHost(std::move(script), frames, nullptr);
    }
    BattleApp app;
};

TEST_F(HostBattleStartTest, TheOfflineStartLogsTheWaitingSceneThenTheStandAloneBattleScene) {
    const std::vector<std::string> report = runHost(host::InputScript(), 60, host::startDevelopmentOfflineBattle);
    auto at = [&](const std::string& needle) {
        for (size_t i = 0; i < report.size(); ++i)
            if (report[i].find(needle) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    // The start replaces the first scene before its first frame: the waiting scene is the first shown.
    const int waiting = at("scene (none) -> BattleSceneWaiting");
    const int battle = at("scene BattleSceneWaiting -> BattleSceneStandAlone");
    EXPECT_GE(waiting, 0);
    EXPECT_GT(battle, waiting);
    EXPECT_EQ(at("-> First"), -1);
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::Offline);
}

TEST_F(HostBattleStartTest, TheScriptsTapsOnAUnitButtonAndAFieldCellSummonThePlayersUnit) {
    BattleSceneOnline* battle = playScriptedBattle(507);
    ASSERT_NE(battle, nullptr);
    BattleUnitSelectLayer* bar = battle->getUnitSelectLayer();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isMenuIn());
    EXPECT_GE(bar->getUnitBtnCount(), 1);
    const BattleUnitSelectLayer::SummonButtonParam* selected = bar->getButtonParam(bar->getSelectedUnitID());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->summonedCount, 1) << "the field tap inside the range";
    EXPECT_GE(battle->tutorialGetUnitCount(gBattleClientInfo.myTeam), 1) << "the battle confirmed it";
    EXPECT_NE(battle->getChildByTag(BattleSceneBase::kTagCostGauge), nullptr);
    // The button tapped again: its range flashes.
    int flashes = 0;
    for (engine::Node* child : battle->getFieldLayer()->getGrid()->getChildren())
        flashes += dynamic_cast<BattleFieldLayerComponent::FieldQuadPolygon*>(child) != nullptr;
    EXPECT_GE(flashes, 1);
}

// The online development start against the battle server program; the
// server is stopped as soon as the battle scene shows. The broken channel
// opens the battle error scene, which reports to the development game server,
// shows its dialog (closed by the back key the script presses every few
// frames) and returns to the town's loading scene.
TEST_F(HostBattleStartTest, AnOnlineBattleWhoseServerStopsShowsTheErrorDialogAndReturnsToTheTown) {
    devserver::DevGameServer game;
    std::string error;
    ASSERT_TRUE(game.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    Util::HttpManager::getInstance()->setDomain(game.game().domain());
    new HTTPDataMediator();
    testkit::ChildProcess battleServer(BATTLE_SERVER_PROGRAM);
    ASSERT_TRUE(battleServer.start({"--port", "0", "--rate", "300", "--cpu", std::to_string(host::kDevelopmentCpuUserID),
                                    "--count-down", "1", "--seed", "5", "--resources", PROJECT_RESOURCES_DIR}));
    const std::string banner = battleServer.readLine();
    ASSERT_EQ(banner.rfind("port ", 0), 0u) << banner;

    host::HostOptions o;
    o.frames = 400;
    o.resourcesDir = std::string(PROJECT_RESOURCES_DIR) + "/";
    host::InputScript script;
    std::string scriptText;
    for (int frame = 20; frame < 400; frame += 20) scriptText += std::to_string(frame) + " back\n";
    ASSERT_TRUE(host::parseInputScript(scriptText, script, error)) << error;
    std::vector<std::string> lines;
    bool stopped = false;
    bool errorSceneSeen = false;
    long townAt = -1;
    host::Host h(o, app, [&](const std::string& line) {
        lines.push_back(line);
        if (line.find("-> BattleSceneError") != std::string::npos) errorSceneSeen = true;
        // The scene now running: after the error scene, the town's loading scene.
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (errorSceneSeen && townAt < 0 && running && !running->getChildren().empty() &&
            dynamic_cast<CastleTownEntry*>(running->getChildren().front()) != nullptr)
            townAt = static_cast<long>(lines.size()) - 1;
        // Stopped mid-battle: the battle scene has taken over from the waiting scene.
        if (!stopped && line.find("-> BattleSceneOnline") != std::string::npos) {
            stopped = true;
            battleServer.stop();
        }
    });
    host::BattleEndLog battleEnd;
    h.setFrameObserver([&battleEnd] { return battleEnd.onFrame(); });
    h.setScript(std::move(script));
    const std::string address = "127.0.0.1:" + banner.substr(5);
    h.setAfterLaunch([address] { return host::startDevelopmentVersusBattle(address); });
    EXPECT_EQ(h.run(), 0);
    auto index = [&](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<long>(i);
        return -1L;
    };
    ASSERT_TRUE(stopped) << "the battle never began";
    const long errorScene = index("-> BattleSceneError");
    EXPECT_GT(errorScene, index("-> BattleSceneOnline"));
    EXPECT_GT(townAt, errorScene) << "the town's loading scene follows the error scene";
    EXPECT_TRUE(CastleTownMain::msbReplaceFromBattle);
    size_t reports = 0;
    for (const auto& e : game.game().envelopes())
        if (!e.action("battle/report").isNull()) ++reports;
    EXPECT_EQ(reports, 1u) << "the failure was reported once";
    // The error scene waits for its dialog to close before it leaves.
    EXPECT_NE(ErrorDialog::sLastButton, UIDialogBase::DLG_BTN_NONE);
    // The end line of the battle that lost its server, with both castles standing.
    const std::string line = endLineOf(lines);
    EXPECT_EQ(howItEnded(line), "no result, disconnect") << line;
    EXPECT_GT(castleHpOf(line, "A"), 0) << line;
    EXPECT_GT(castleHpOf(line, "B"), 0) << line;
}

TEST_F(HostBattleStartTest, AFailedStartEndsTheRun) {
    host::HostOptions o;
    o.frames = 5;
    host::Host h(o, app, [](const std::string&) {});
    h.setAfterLaunch([] { return false; });
    EXPECT_EQ(h.run(), 1);
    EXPECT_EQ(h.framesRun(), 0);
}

// One play of the whole battle (the longest of these tests) for its end: the
// result logos, the versus screen and the castle button.
TEST_F(HostBattleStartTest, TheOfflineBattleEndsOnItsResultLogosAndTheVersusScreenWhoseCastleButtonLeavesForTheTown) {
    BattleSceneOnline* battle = playScriptedBattle(6600);
    ASSERT_NE(battle, nullptr);
    BattleResultLayer* result = battle->getResultLayer();
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->getLogoNode(), nullptr);
    EXPECT_NE(result->getLogoNode()->getCurrentAnmName(), "");
    EXPECT_TRUE(result->getLogoNode()->isVisible());
    EXPECT_EQ(result->getStep(), 7);  // the screen waits for the player's choice
    BtlClient::UIResultBase* screen = result->getResultScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->getUIBaseName(), "ResultVersus");
    engine::ui::Widget* castle = GUIBase::getChildByNameRec(screen->getRootWidget(), "ResultVersus.button_castle");
    ASSERT_NE(castle, nullptr);
    EXPECT_TRUE(castle->isVisible());
    EXPECT_TRUE(castle->isTouchEnabled());
    EXPECT_EQ(screen->getSelectedAction(), BtlClient::UIResultBase::kActionNone);
    // Where a player sees the button (frame pixels of the 1136 x 640 frame).
    const engine::Point tap(230, 555);
    ASSERT_EQ(screen->findTouchTarget(engine::Director::getInstance()->convertToGL(tap)), castle);
    CastleTownMain::msbReplaceFromBattle = false;

    const std::vector<std::string> report = playOn("0 tap 230 555\n", 60);
    int left = -1;
    for (size_t i = 0; i < report.size(); ++i)
        if (report[i].find("scene BattleSceneStandAlone -> ") != std::string::npos) left = static_cast<int>(i);
    EXPECT_GE(left, 0) << "the battle scene was left";
    EXPECT_EQ(runningBattle(), nullptr);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getChildrenOfType<CastleTownEntry>().size(), 1u) << "the town's loading scene";
    EXPECT_TRUE(CastleTownMain::msbReplaceFromBattle);
}

// The sample offline battle (the player's deck 5, seed 7), with the game server's decks on both sides,
// fought to its end: the host's end line shows the fighting (strikes, hits,
// shots, skills, a floor, fallen units, castle damage) and the result screen
// shows its logo and a labelled castle button.
TEST_F(HostBattleStartTest, TheSampleOfflineBattleFightsToItsEndAndTheHostLogsHowItWent) {
    Util::InitRand(7);
    devserver::DevGameServer game;
    const std::vector<std::string> report = playSampleBattle(game, 6600, 5);
    EXPECT_EQ(game.game().battleUserInfoRequests().size(), 2u) << "the player's and the computer's decks";
    const std::string line = endLineOf(report);
    ASSERT_FALSE(line.empty()) << "no battle-end line";
    SCOPED_TRACE(line);
    // The player's deck breaks through: the computer's castle falls before the time is up.
    EXPECT_EQ(howItEnded(line), "victory, castle B fell");
    EXPECT_EQ(castleHpOf(line, "B"), 0);
    EXPECT_GT(castleHpOf(line, "A"), 0);
    EXPECT_EQ(gBattleClientInfo.winLose, 1);
    EXPECT_GT(gBattleClientInfo.remainSec, 0);
    // "name count" of the command list, 0 when the kind is missing.
    auto count = [&line](const std::string& name) {
        const size_t list = line.find(" server commands: ");
        if (list == std::string::npos) return 0;
        for (size_t at = line.find(name + " ", list); at != std::string::npos; at = line.find(name + " ", at + 1)) {
            const char before = line[at - 1];
            if (before == ' ' || before == ':') return std::atoi(line.c_str() + at + name.size() + 1);
        }
        return 0;
    };
    EXPECT_GT(count("atk"), 0);
    EXPECT_GT(count("dmg"), 0);
    EXPECT_GT(count("shtU") + count("shtC"), 0) << "a shot";
    EXPECT_GT(count("nskl"), 0) << "a skill";
    EXPECT_GT(count("cdf"), 0) << "a damage floor";
    EXPECT_GT(count("smnU"), 2) << "both sides summon";
    EXPECT_EQ(count("finishBtl"), 1);
    const size_t fell = line.find(" units fell");
    ASSERT_NE(fell, std::string::npos);
    const size_t number = line.rfind(' ', fell - 1);
    EXPECT_GT(std::atoi(line.c_str() + number + 1), 0) << "units died";
    // Castle hit points "hp/max": at least one castle lost some.
    bool damaged = false;
    for (const char* castle : {"castle A ", "castle B "}) {
        const size_t at = line.find(castle);
        ASSERT_NE(at, std::string::npos) << castle;
        const long hp = std::atol(line.c_str() + at + 9);
        const long max = std::atol(line.c_str() + line.find('/', at) + 1);
        EXPECT_GT(max, 0);
        damaged = damaged || hp < max;
    }
    EXPECT_TRUE(damaged);

    BattleSceneOnline* battle = runningBattle();
    ASSERT_NE(battle, nullptr);
    BattleResultLayer* result = battle->getResultLayer();
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->getLogoNode(), nullptr);
    EXPECT_TRUE(result->getLogoNode()->isExistAnm(result->getLogoNode()->getCurrentAnmName()));
    BtlClient::UIResultBase* screen = result->getResultScreen();
    ASSERT_NE(screen, nullptr);
    engine::ui::Widget* castle = GUIBase::getChildByNameRec(screen->getRootWidget(), screen->getButtonNameToCastle());
    ASSERT_NE(castle, nullptr);
    // The layout's label gives way to a decorated text of the same name.
    GUIStFont2Cache* label = nullptr;
    for (engine::Node* child : castle->getChildren())
        if (child->getName() == "text_castle") label = dynamic_cast<GUIStFont2Cache*>(child);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getStringValue(), Util::TextManager::getInstance()->getText("BTLUI_RESULT_BTN_TOCASTLE"));
    EXPECT_STRNE(label->getStringValue(), " ") << "the button's text exists";
}

// The won road (scripts/run --battle-win: deck 7, the leader's skill at its
// third level, seed 2, docs/battle-win.script): the leader's own skill acts,
// which the leader icon shows and the leader's hit points take, the player's
// castle cannons fire where the script aims them, and the player topples the
// computer's castle with time left.
TEST_F(HostBattleStartTest, TheWonRoadsLeaderSkillActsAndThePlayerTopplesTheComputersCastle) {
    Util::InitRand(2);
    devserver::DevGameServer game;
    const std::string line = endLineOf(playSampleBattle(game, 6600, 7, 3, "battle-win.script"));
    ASSERT_FALSE(line.empty()) << "no battle-end line";
    SCOPED_TRACE(line);
    EXPECT_EQ(howItEnded(line), "victory, castle B fell");
    EXPECT_EQ(castleHpOf(line, "B"), 0);
    EXPECT_GT(gBattleClientInfo.remainSec, 0);
    // Each shot the player orders leaves every cannon of the player's castle: four balls a shot.
    const long balls = cannonBallsOf(line, "A");
    EXPECT_GE(balls, 8) << "the script fires the cannon more than once";
    EXPECT_EQ(balls % 4, 0);

    BattleSceneOnline* battle = runningBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->getBattleWidget(), nullptr);
    const unsigned me = CLDB::GetCurrentUserID();
    unsigned cpu = 0;
    for (const auto& mark : battle->getBattleWidget()->getLeaderMarks())
        if (mark.first != me) cpu = mark.first;
    ASSERT_NE(cpu, 0u) << "the computer's name plate";
    auto effectShown = [&](unsigned userID) {
        return testkit::leaderSkillEffectShown(battle->getBattleWidget(), userID);
    };
    EXPECT_TRUE(effectShown(me));
    EXPECT_FALSE(effectShown(cpu)) << "the computer's leader is at the sample's first level";
    // Both leaders are unit 10000 at the same level and arms; only the player's skill raises its hit points.
    const DataBase::UnitInfo* mine = CLDB::GetUnitInfoWithUnitID(me, 10000);
    const DataBase::UnitInfo* theirs = CLDB::GetUnitInfoWithUnitID(cpu, 10000);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_GT(mine->getMaxHp(), theirs->getMaxHp());
}

// A sample deck whose battle the computer wins by toppling the player's
// castle: the end line and the result both say so, with time left.
TEST_F(HostBattleStartTest, ASampleBattleIsLostWhenThePlayersCastleFalls) {
    Util::InitRand(5);  // a seed under which the computer wins with this deck
    devserver::DevGameServer game;
    const std::string line = endLineOf(playSampleBattle(game, 6600, 8));
    ASSERT_FALSE(line.empty()) << "no battle-end line";
    SCOPED_TRACE(line);
    EXPECT_EQ(howItEnded(line), "defeat, castle A fell");
    EXPECT_EQ(castleHpOf(line, "A"), 0);
    EXPECT_GT(castleHpOf(line, "B"), 0);
    EXPECT_EQ(gBattleClientInfo.winLose, 2);
    EXPECT_GT(gBattleClientInfo.remainSec, 0);
    BattleSceneOnline* battle = runningBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->getResultLayer(), nullptr);
    EXPECT_EQ(battle->getResultLayer()->getWinLose(), 2);
}

}  // namespace
