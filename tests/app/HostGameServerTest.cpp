#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleEntry/AuiAttack.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/UIShopTop.h"
#include "BattleEntry/AuiSelRoom.h"
#include "BattleEntry/AuiStdmEntry.h"
#include "BattleEntry/AuiSubdue.h"
#include "BattleEntry/AuiTop.h"
#include "BattleEntry/AuiTrophy.h"
#include "BattleEntry/AuiTrophyDetail.h"
#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiVersus.h"
#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/FriendCtrl.h"
#include "Chat/ChatCtrl.h"
#include "CastleTown/UIBtlReport.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "CastleTown/UIExchangeBadgeDetail.h"
#include "Event/UIFesEntry.h"
#include "Event/UIFesQualify.h"
#include "Event/UIBaseCollaboEvent.h"
#include "Util/SaveData.h"
#include "Chat/UIFriendDetail.h"
#include "Chat/UIPresentPageVer.h"
#include "CastleTown/CastlePreview.h"
#include "CastleTown/ConfirmBase.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/UISkillLvUpDialog.h"
#include "GUI/Text/GUIStFont.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/Badge.h"
#include "ChatRooms.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CsltLevelUp.h"
#include "CastleTown/ui/CsltLoginBonusCtrl.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/Text/GUIFont.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslRanking4.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/DeployUnit.h"
#include "CastleTown/DeployUnitEditorMain.h"
#include "CastleTown/CslTownUI.h"
#include "CastleTown/DefenseUnitsInfo.h"
#include "Battle/Scene/CostBallGauge.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/TouchNode.h"
#include "Event/UITreasureResult.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/UISelectUnitElement.h"
#include "GUI/UIDialogBase.h"
#include "engine/render/Sprite.h"
#include "CastleTown/AssistFriendInfoArr.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/LabTouchCtrl.h"
#include "CastleTown/BuguInfo.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/growth/ConfirmBuyEgg.h"
#ifdef VORNHALL_DEVELOPMENT_TOOLS
#include "Debug/AccountSelector.h"
#include "Animation/AnmNode.h"
#include "Debug/ChrViewer.h"
#include "Debug/IconViewers.h"
#include "GUI/Widgets/CharaBadgeIcon.h"
#include "GUI/Widgets/ItemIcon.h"
#include "Debug/ETC1TestScene.h"
#include "Debug/ScrollTest03.h"
#include "engine/render/LabelTTF.h"
#endif
#include "engine/render/PngCodec.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/TipsUnit.h"
#include "Chat/UIMailBox.h"
#include "GUI/GUIBase.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "GUI/InputManager.h"
#include "InputNameLayer.h"
#include "Tutorial/TutorialManager.h"
#include "Util/net/HttpManager.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Application.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Scene.h"
#include "DevGameServer.h"
#include "Entry.h"
#include "Util/SaveData.h"
#include "libs/TolqSdk/TolqSdkHelper.h"
#include "sdk/AccountSdk.h"
#include "app/DevelopmentStart.h"
#include "app/Host.h"
#include "app/HostOptions.h"
#include "app/InputScript.h"
#include "Event/UITopix.h"
#include "Event/UIOptionCtrl.h"
#include "Event/UIOptionDataChange.h"
#include "Util/Sound/SoundManager.h"
#include "audio/AtomKitStandIn.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Image.h"
#include "engine/ui/Widget.h"
#include "support/ChildProcess.h"

namespace {

// An application that pushes the name entry over a first scene, as the town's
// loading scene does for a new player; or that opens the town's loading scene
// for a player the start-up has just registered, which pushes it itself.
class NameApp : public engine::Application {
public:
    explicit NameApp(std::string server, bool viaLoading = false)
        : server_(std::move(server)), viaLoading_(viaLoading) {}
    engine::Scene* below = nullptr;

    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
        director->setAnimationInterval(1.0 / 30);
        Util::HttpManager::getInstance()->setDomain(server_);
        new HTTPDataMediator();
        new InputManager();
        Entry::loadStartupDialogs();
        DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonFile("MasterValue.json");
        if (viaLoading_) {
            Entry::mbUserRegist = true;
            Entry::sbFirstLogin = true;
            below = CastleTownEntry::scene(false);
            director->runWithScene(below);
            return below != nullptr;
        }
        below = engine::Scene::create();
        director->runWithScene(below);
        engine::Scene* names = InputNameLayer::scene();
        if (!names) return false;
        director->pushScene(names);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    std::string server_;
    bool viaLoading_;
};

TEST(HostServerOption, TakesHostAndPortOnly) {
    struct Case {
        const char* value;
        bool good;
    } cases[] = {
        {"127.0.0.1:8080", true}, {"gs.example-1.test:1", true}, {"h_2:65535", true},
        {":80", false},           {"h:0", false},                {"h:65536", false},
        {"h", false},             {"h:80x", false},              {"h/x:80", false},
        {"h x:80", false},        {"", false},                   {"h:", false},
    };
    for (const auto& c : cases) {
        const char* argv[] = {"vornhall", "--server", c.value};
        std::string error;
        auto o = host::parseHostOptions(3, argv, error);
        EXPECT_EQ(o.has_value(), c.good) << c.value;
        if (o) {
            EXPECT_EQ(o->server, c.value);
        } else {
            EXPECT_NE(error.find("--server"), std::string::npos) << error;
        }
    }
    const char* missing[] = {"vornhall", "--server"};
    std::string error;
    EXPECT_FALSE(host::parseHostOptions(2, missing, error));
}

// The log-in bonus controller the town's arrival added to its GUI layer.
CsltLoginBonusCtrl* liveLoginBonus() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    engine::Node* layer = town ? town->getGUILayer() : nullptr;
    if (!layer) return nullptr;
    for (engine::Node* child : layer->getChildren())
        if (auto* bonus = dynamic_cast<CsltLoginBonusCtrl*>(child)) return bonus;
    return nullptr;
}

// Real time, so not the engine fixture's fake clock: the host paces its frames by the clock.
class HostGameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetAllState();
        // A tutorial an earlier test left would lead this start-up's player.
        delete TutorialManager::mpInstance;
        char pattern[] = "/tmp/hostgs-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = std::string(pattern) + "/";
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        Entry::setGameServerHost("");
        engine::resetAllState();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    const std::string& writableFolder() const { return folder; }
    std::string folder;
    // One run of the host with the application against the server; the log and report lines.
    // Taps on the title once the logos have gone (about frame 205 of a first pass).
    static constexpr const char* kSignIn = "215 tap 568 320\n225 tap 568 320\n240 tap 568 320\n";
    // The game server started, then the host on a script of docs/ with a
    // screenshot in the test's folder at frame `at`; the host's exit code,
    // or -1 when the server does not start or the script is missing.
    // `player`: the sample player's kind when not the returning one;
    // `startup`: the server's start-up settings when not the default ones.
    int runDocScript(const char* script, long frames, long at, std::vector<std::string>& lines, std::string& shot,
                     const char* player = nullptr, const devserver::StartupSettings* startup = nullptr) {
        std::string error;
        if (!server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        if (player) {
            devserver::StartupSettings settings;
            settings.player = player;
            server.setStartup(settings);
        }
        if (startup) server.setStartup(*startup);
        std::ifstream file(std::string(TEST_SOURCE_DIR) + "/../docs/" + script);
        if (!file) {
            ADD_FAILURE() << "docs/" << script;
            return -1;
        }
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        shot = writableFolder() + script + ".png";
        return runHost(lines, frames, text.c_str(), shot, at);
    }
    // A road's script for that many frames (its screenshot 10 before the
    // end) against a server started with the settings `set` gives.
    int runRoad(const char* script, long frames, const std::function<void(devserver::StartupSettings&)>& set,
                std::string& shot) {
        devserver::StartupSettings startup;
        set(startup);
        std::vector<std::string> lines;
        return runDocScript(script, frames, frames - 10, lines, shot, nullptr, &startup);
    }
    // docs/login-bonus.script for that many frames with the day's bonus due:
    // the controller's dialog once it is in `state` (null, with a failure, before).
    UILoginBonusDialog* runLoginBonus(long frames, int state, std::string& shot) {
        if (runRoad("login-bonus.script", frames, [](devserver::StartupSettings& s) { s.loginBonus = true; }, shot) != 0)
            return nullptr;
        CsltLoginBonusCtrl* bonus = liveLoginBonus();
        if (!bonus) ADD_FAILURE() << "the town asked for the bonus and shows it";
        else if (bonus->getState() != state) ADD_FAILURE() << "state " << bonus->getState() << ", not " << state;
        return bonus && bonus->getState() == state ? bonus->getDialog() : nullptr;
    }
    // The requests of that action the game server heard, in order.
    std::vector<Json::Value> sentActions(const char* act) {
        std::vector<Json::Value> out;
        for (const auto& e : server.game().envelopes())
            if (!e.action(act).isNull()) out.push_back(e.action(act));
        return out;
    }
    // The unit second in the trainee grid: the player's units in the remembered order.
    static int secondInGrid(const CslTown::PlayerInfo& player) { return unitInGrid(player, 1); }
    static int unitInGrid(const CslTown::PlayerInfo& player, size_t index) {
        CslTown::UISelectUnitElement::UnitParamList list, sorted;
        for (const CslTown::UnitInfo* unit : player.getDeckInfo().mUnits) {
            if (!unit) continue;
            CslTown::UISelectUnitElement::UnitParam p;
            p.unitID = unit->mUnitID;
            list.push_back(p);
        }
        CslTown::UISelectUnitElement::sortUnitIDArr(CslTown::UISelectUnitElement::getDefaultSortType(), list, sorted);
        return sorted.size() > index ? sorted[index].unitID : 0;
    }
    int runHost(std::vector<std::string>& lines, long frames = 330, const char* script = kSignIn,
                const std::string& screenshot = "", long at = 0) {
        engine::resetAllState();
        host::HostOptions o;
        o.frames = frames;
        o.screenshotPath = screenshot;
        o.screenshotFrame = at;
        o.realtime = realtime;
        o.dataDir = writableFolder();
        o.resourcesDir = PROJECT_RESOURCES_DIR;
        o.server = serverDomain.empty() ? server.game().domain() : serverDomain;
        Entry::setGameServerHost(o.server);
        logLines().clear();
        logFrames().clear();
        engine::setLogSink([](const char* line) {
            logLines().emplace_back(line);
            logFrames().push_back(static_cast<long>(engine::Director::getInstance()->getTotalFrames()));
        });
        AppDelegate app;
        host::Host h(o, app, [&](const std::string& line) { lines.push_back(line); });
        lateAnswerFrames.clear();
        std::size_t owed = 0;
        std::size_t read = 0;
        h.setFrameObserver([&h, &owed, &read, this] {
            // The answers this frame handed over, one log line each.
            std::size_t handed = 0;
            for (; read < logLines().size(); ++read) handed += logLines()[read].rfind("HttpClient: ", 0) == 0;
            if (!h.inBackground() && handed < owed) lateAnswerFrames.push_back(h.framesRun());
            owed = engine::HttpClient::getInstance()->getPendingCount();
            return std::string();
        });
        if (afterLaunch) h.setAfterLaunch(afterLaunch);
        if (menuKeyAction) h.setMenuKeyAction(menuKeyAction);
        if (script) {
            host::InputScript events;
            std::string error;
            EXPECT_TRUE(host::parseInputScript(script, events, error)) << error;
            h.setScript(std::move(events));
        }
        const int rc = h.run();
        engine::setLogSink(nullptr);
        if (!realtime) {
            EXPECT_TRUE(lateAnswerFrames.empty()) << "an answer missed frame " << lateAnswerFrames.front();
        }
        lines.insert(lines.end(), logLines().begin(), logLines().end());
        return rc;
    }
    // No line the host logged during its last run holds any of the words
    // (the names of a missing piece).
    void expectLogFreeOf(std::initializer_list<const char*> words) {
        for (const std::string& line : logLines())
            for (const char* word : words) EXPECT_EQ(line.find(word), std::string::npos) << line;
    }
    // The application against the sample server, the script tapping the name
    // box, typing "Galahad" and tapping the decide button; the log lines.
    int runNaming(engine::Application& app, long frames, std::vector<std::string>& lines) {
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        host::HostOptions o;
        o.frames = frames;
        o.realtime = true;
        o.dataDir = writableFolder();
        o.resourcesDir = PROJECT_RESOURCES_DIR;
        logLines().clear();
        engine::setLogSink([](const char* line) { logLines().emplace_back(line); });
        host::Host h(o, app, [&](const std::string& line) { lines.push_back(line); });
        host::InputScript script;
        std::string error;
        EXPECT_TRUE(host::parseInputScript("10 tap 480 300\n"
                                           "14 text Galahad\n"
                                           "20 tap 480 420\n",
                                           script, error))
            << error;
        h.setScript(std::move(script));
        const int rc = h.run();
        engine::setLogSink(nullptr);
        lines.insert(lines.end(), logLines().begin(), logLines().end());
        return rc;
    }
    static std::vector<std::string>& logLines() {
        static std::vector<std::string> lines;
        return lines;
    }
    // The engine's frame at each line of logLines() of runHost.
    static std::vector<long>& logFrames() {
        static std::vector<long> frames;
        return frames;
    }
    // The frame of the first logged line holding `part`; -1 when none.
    static long frameOf(const std::string& part) {
        for (std::size_t i = 0; i < logLines().size() && i < logFrames().size(); ++i)
            if (logLines()[i].find(part) != std::string::npos) return logFrames()[i];
        return -1;
    }
    static int count(const std::vector<std::string>& lines, const std::string& part) {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    devserver::DevGameServer server;
    // The game server the host talks to when not the one in this process.
    std::string serverDomain;
    // runHost paces its frames by the clock when true; by default they run as
    // fast as they come, each waiting for the answers in flight, so a script's
    // taps meet the same screens on a loaded machine.
    bool realtime = false;
    // Run by runHost once the application has launched.
    std::function<bool()> afterLaunch;
    // The frames of the last runHost that did not hand over every HTTP answer
    // out at the end of the frame before: unless realtime, the host holds
    // each frame until the answers in flight are there for it.
    std::vector<long> lateAnswerFrames;
    // What the menu key does in runHost, when set.
    std::function<void()> menuKeyAction;
};

TEST_F(HostGameServerTest, TheLaunchDownloadsTheSampleAssetsOnceAndASecondRunNothing) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    const int listed = static_cast<int>(server.assets().size());
    ASSERT_GT(listed, 0);

    std::vector<std::string> first;
    EXPECT_EQ(runHost(first), 0);
    EXPECT_EQ(count(first, "launch: frame 1136x640, design 1136x640"), 1);
    EXPECT_EQ(count(first, "scene (none) -> Entry"), 1);
    EXPECT_EQ(count(first, "Entry: game server " + server.game().domain()), 1);
    EXPECT_EQ(count(first, "desktop SDK: signed in as dev0001"), 1);
    EXPECT_EQ(count(first, "Entry: white list passed, zone 1"), 1);
    EXPECT_EQ(count(first, "Entry: registering"), 1);
    EXPECT_EQ(count(first, "Entry: logging in"), 1);
    EXPECT_EQ(count(first, "AssetLoader: downloading"), listed);
    EXPECT_EQ(count(first, "stored and checked"), listed);
    EXPECT_EQ(count(first, "Entry: assets ready"), 1);
    EXPECT_EQ(server.hostRequests(0).size(), static_cast<std::size_t>(listed));

    std::vector<std::string> second;
    EXPECT_EQ(runHost(second), 0);
    EXPECT_EQ(count(second, "AssetLoader: downloading"), 0);
    EXPECT_EQ(count(second, "0 to download"), 1);
    EXPECT_EQ(count(second, "Entry: assets ready"), 1);
    EXPECT_EQ(server.hostRequests(0).size() + server.hostRequests(1).size(), static_cast<std::size_t>(listed));
}

TEST_F(HostGameServerTest, WithEveryAssetHostFailingTheConnectionDialogShowsAndItsOkDownloadsAgain) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    server.setHostFailing(0, true);
    server.setHostFailing(1, true);
    // The dialog's OK button, in frame pixels from the top left, tapped now and then.
    const std::string script = std::string(kSignIn) + "330 tap 480 470\n360 tap 480 470\n390 tap 480 470\n";
    const std::string shot = writableFolder() + "shot.png";

    std::vector<std::string> lines;
    EXPECT_EQ(runHost(lines, 420, script.c_str(), shot, 325), 0);
    EXPECT_EQ(count(lines, "Entry: assets ready"), 0);
    const int dialogs = count(lines, "ErrorDialog: DLT_ERR_CNCT_FAILED");
    EXPECT_GE(dialogs, 2) << "a tap on OK sends the download again, and it fails again";
    EXPECT_EQ(count(lines, "AssetLoader: every host failed"), dialogs);

    // The dialog over the start-up scene: the green OK button and the lit message.
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(shot));
    const auto ok = image->getPixel(480, 470);
    EXPECT_GT(ok.g, ok.r + 30);
    int lit = 0;
    for (int x = 300; x < 660; ++x) lit += image->getPixel(x, 300).r > 200;
    EXPECT_GT(lit, 10) << "the message is drawn";
    EXPECT_LT(image->getPixel(1000, 600).r, 60);  // the title behind (red 120 there), darkened
}

TEST_F(HostGameServerTest, TheScreenshotShowsTheTitleAndInMaintenanceTheMaintenanceScreen) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    const std::string title = writableFolder() + "title.png";
    std::vector<std::string> lines;
    EXPECT_EQ(runHost(lines, 214, kSignIn, title), 0);
    EXPECT_EQ(count(lines, "Entry: the account SDK is ready; tap the title"), 1);
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(title));
    // The green tap prompt blinks once the title takes taps; the screenshot
    // is of the run's last frame.
    Entry* entry = nullptr;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        for (engine::Node* child : scene->getChildren())
            if (auto* e = dynamic_cast<Entry*>(child)) entry = e;
    ASSERT_NE(entry, nullptr);
    engine::ui::Widget* tap = GUIBase::getChildByNameRec(entry->getTitle()->getRootWidget(), "image_tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_TRUE(tap->isVisibleThroughAncestors()) << "the title asks for a tap";
    const auto prompt = image->getPixel(330, 420);
    const auto beside = image->getPixel(300, 420);
    if (tap->getOpacity() >= 96) {
        EXPECT_GT(prompt.g, beside.g + 20) << "the green prompt over the background";
    }
    const auto sky = image->getPixel(1000, 100);  // the title background, not black
    EXPECT_GT(sky.b, 40);

    devserver::StartupSettings mainte;
    mainte.maintenance = true;
    mainte.maintenanceMessage = "Back soon.";
    server.setStartup(mainte);
    const std::string shot = writableFolder() + "mainte.png";
    std::vector<std::string> second;
    EXPECT_EQ(runHost(second, 300, kSignIn, shot), 0);
    EXPECT_EQ(count(second, "scene Entry -> MaintenanceLayer"), 1);
    EXPECT_EQ(count(second, "Entry: assets ready"), 0);
    engine::Image* screen = engine::Image::create();
    ASSERT_TRUE(screen->initWithImageFile(shot));
    const auto retry = screen->getPixel(370, 560);  // the green retry button
    EXPECT_GT(retry.g, retry.r + 30);
}

// The development game server as its own program: the host runs the whole
// start-up against it to the hand-over to the town's loading scene; a second
// run with the same data folder downloads nothing and gets there too.
TEST_F(HostGameServerTest, TheStartUpAgainstTheGameServerProgramReachesTheTownAndASecondRunDownloadsNothing) {
    testkit::ChildProcess program(GAME_SERVER_PROGRAM);
    ASSERT_TRUE(program.start({}));
    const std::string port = program.readLineStartingWith("port ");
    ASSERT_FALSE(port.empty()) << "the program names its port";
    serverDomain = "127.0.0.1:" + port.substr(5);
    const std::string listed = program.readLineStartingWith("asset host 2 port");
    ASSERT_FALSE(listed.empty());
    const std::string listedCount = program.readLine();
    const int assets = std::atoi(listedCount.c_str());
    ASSERT_GT(assets, 0) << listedCount;

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        std::vector<std::string> lines;
        EXPECT_EQ(runHost(lines, 420), 0);
        EXPECT_EQ(count(lines, "Entry: game server " + serverDomain), 1);
        EXPECT_EQ(count(lines, "Entry: white list passed"), 1);
        EXPECT_EQ(count(lines, "Entry: assets ready"), 1);
        EXPECT_EQ(count(lines, "AssetLoader: downloading"), run == 0 ? assets : 0);
        EXPECT_EQ(count(lines, "Entry: player data"), 1);
        EXPECT_EQ(count(lines, "Entry: finished after"), 1);
        EXPECT_EQ(count(lines, "Entry: to the castle town"), 1);
        EXPECT_EQ(count(lines, "CastleTownEntry: the town loads"), 1);
    }
    EXPECT_EQ(program.terminate(), 0);
}

// The white list the development server answers is what the client reads:
// its own host and the minimum version. In process, the answer passes at
// the client's version and asks for an update one above; as its own
// program with `--min-version 3080001`, the start-up opens the update
// dialog and goes no further.
TEST_F(HostGameServerTest, TheWhiteListNamesTheMinimumVersionAndOneAboveTheClientsOpensTheUpdateDialog) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    Util::HttpManager::getInstance()->setDomain(server.game().domain());
    for (const auto& [minimum, kind] : {std::pair{3080000, Entry::WhiteListAnswer::kPass},
                                        {3079999, Entry::WhiteListAnswer::kPass},
                                        {3080001, Entry::WhiteListAnswer::kAppTooOld}}) {
        devserver::StartupSettings settings;
        settings.minimumVersion = minimum;
        server.setStartup(settings);
        const Entry::WhiteListAnswer answer =
            Entry::readWhiteList(server.whiteListAnswer(), HTTPDataMediator::kAppVersionNumber);
        EXPECT_EQ(answer.kind, kind) << minimum << ": " << server.whiteListAnswer();
        if (kind == Entry::WhiteListAnswer::kPass) {
            EXPECT_EQ(answer.zone, "1");
            EXPECT_EQ(answer.host, "127.0.0.1");
        }
    }

    testkit::ChildProcess program(GAME_SERVER_PROGRAM);
    ASSERT_TRUE(program.start({"--min-version", "3080001"}));
    const std::string port = program.readLineStartingWith("port ");
    ASSERT_FALSE(port.empty()) << "the program names its port";
    serverDomain = "127.0.0.1:" + port.substr(5);
    std::vector<std::string> lines;
    EXPECT_EQ(runHost(lines, 330), 0);
    EXPECT_EQ(count(lines, "ErrorDialog: DLT_ERR_APP_VERSION"), 1);
    EXPECT_EQ(count(lines, "Entry: white list passed"), 0);
    EXPECT_EQ(count(lines, "Entry: registering"), 0) << "the start-up waits on the dialog";
    EXPECT_EQ(program.terminate(), 0);
}

// The name entry takes the host's input script: a tap on the name box gives
// it the keyboard, the typed name goes in, and a tap on the decide button
// sends it; the server takes it and the entry pops its scene. The places are
// frame pixels of a 1136 x 640 frame, top-left origin (docs/input-script.md).
TEST_F(HostGameServerTest, TheScriptNamesThePlayerInTheNameEntry) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    NameApp app(server.game().domain());
    std::vector<std::string> lines;
    EXPECT_EQ(runNaming(app, 90, lines), 0);
    EXPECT_EQ(server.renamedName(), "Galahad");
    EXPECT_EQ(CslTown::GetCurrentUserName(), "Galahad");
    EXPECT_EQ(InputNameLayer::mpInstance, nullptr) << "the entry popped its scene";
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), app.below);
}

// A player the start-up has just registered: the town's loading scene pushes
// the name entry, the script names the player there, and once the entry has
// popped its scene the loading sends the town data and opens the main scene.
TEST_F(HostGameServerTest, TheLoadingSceneNamesANewPlayerThroughTheScriptThenOpensTheTown) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    NameApp app(server.game().domain(), true);
    std::vector<std::string> lines;
    EXPECT_EQ(runNaming(app, 120, lines), 0);
    EXPECT_EQ(server.renamedName(), "Galahad");
    EXPECT_EQ(CslTown::GetCurrentUserName(), "Galahad");
    EXPECT_EQ(InputNameLayer::mpInstance, nullptr) << "the entry popped its scene";
    EXPECT_EQ(count(lines, "CastleTownEntry: the name entry"), 1);
    EXPECT_EQ(count(lines, "CastleTownMain: the town opens"), 1);
    const auto envelopes = server.game().envelopes();
    ASSERT_GE(envelopes.size(), 2u);
    EXPECT_EQ(envelopes.front().acts(), std::vector<std::string>{"user/rename"}) << "the name goes first";
    EXPECT_EQ(envelopes[1].acts().size(), 5u) << "then the town data";
}

// A new player of the development server (tutorial step 1, whose command is
// the name input): the town opens the name entry over its main scene, the
// new-player variant of the start-up script types a name there, the server
// takes it and the tutorial goes on past the name.
TEST_F(HostGameServerTest, TheNewPlayersStartUpScriptNamesThePlayerInTheTown) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    devserver::StartupSettings settings;
    settings.player = "new";
    server.setStartup(settings);
    std::ifstream file(std::string(TEST_SOURCE_DIR) + "/../docs/startup-new-player.script");
    ASSERT_TRUE(file) << "docs/startup-new-player.script";
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    EXPECT_EQ(runHost(lines, 450, text.c_str()), 0);
    EXPECT_EQ(count(lines, "CastleTownMain: the town opens"), 1);
    EXPECT_EQ(server.renamedName(), "Galahad");
    EXPECT_EQ(CslTown::GetCurrentUserName(), "Galahad");
    EXPECT_EQ(InputNameLayer::mpInstance, nullptr) << "the entry is gone";
    int renames = 0;
    for (const auto& e : server.game().envelopes()) renames += !e.action("user/rename").isNull();
    EXPECT_EQ(renames, 1);
    TutorialManager* tutorial = TutorialManager::mpInstance;
    ASSERT_NE(tutorial, nullptr);
    // Past the name the sample script gives money, saves its replay step
    // and greets the player with the navigator's first line, waiting for a tap.
    EXPECT_EQ(tutorial->mWaitState, TutorialManager::kStateNaviTap) << "no longer waiting for the name";
    EXPECT_EQ(tutorial->mCurrentStep, 102) << "the script went on past the name";
    const devserver::DevGameServer::TutorialProgress kept = server.tutorialProgress();
    EXPECT_EQ(kept.saves, 1) << "user/setTutorial";
    EXPECT_EQ(kept.step, 5);
}

// The new player's first town steps as the player meets them: the navigator
// speaks two lines over the dark mask (each tap on it goes on), then points
// at the SHOP button with a cursor and locks everything else: the BATTLE tap
// is dropped, the SHOP tap opens the shop and the script waits for a worker.
TEST_F(HostGameServerTest, ANewPlayersFirstTownStepPointsAtTheShopAndOnlyTheShopAnswers) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    devserver::StartupSettings settings;
    settings.player = "new";
    server.setStartup(settings);
    std::ifstream file(std::string(TEST_SOURCE_DIR) + "/../docs/tutorial-town.script");
    ASSERT_TRUE(file) << "docs/tutorial-town.script";
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    text += "530 tap 640 592\n";
    std::vector<std::string> lines;
    const std::string shot = writableFolder() + "tutorial-town.png";
    EXPECT_EQ(runHost(lines, 600, text.c_str(), shot, 520), 0);
    EXPECT_EQ(server.renamedName(), "Galahad");
    EXPECT_EQ(count(lines, "AuiCtrl: the lobby is asked for"), 0) << "BATTLE is locked";
    EXPECT_NE(CslTown::UIShopTop::mpInstance, nullptr) << "SHOP answers";
    TutorialManager* tutorial = TutorialManager::mpInstance;
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->mCurrentStep, 110) << "past the shop button";
    EXPECT_EQ(tutorial->mWaitState, TutorialManager::kStateBuyWorker);
    EXPECT_TRUE(tutorial->getCursors().empty()) << "the shop's cursor went with the press";
    EXPECT_FALSE(tutorial->mbLockAll) << "the shop's lists are free to browse";
    ASSERT_NE(tutorial->getTutorialUI(), nullptr) << "the navigator stays with its shop line";
    const devserver::DevGameServer::TutorialProgress kept = server.tutorialProgress();
    EXPECT_EQ(kept.step, 5) << "the saved step is the script's restart point";
}

// The whole sample tutorial as docs/tutorial-whole.script (scripts/run
// --tutorial-whole) plays it, a screenshot at each chapter: the name; the
// town's first steps to the shop, where the trainer is hired, his keen made
// up with the new player's rubies; the re-entry through the start-up into
// the replay battle; its end panel's report button back to the town; the
// crafting top and dialog, where the hero's sword is crafted; the egg's
// purchase panel, where the wizard's egg is bought; the defence editor's
// main panel, which the script's "reentry" 1 turns into a re-entry of the
// town through its loading scene when the editor closes; there the script
// sets every flag and its "interrupt" saves the tutorial finished.
TEST_F(HostGameServerTest, ANewPlayerPlaysTheWholeSampleTutorialBackToTheTown) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    devserver::StartupSettings settings;
    settings.player = "new";
    server.setStartup(settings);
    std::ifstream file(std::string(TEST_SOURCE_DIR) + "/../docs/tutorial-whole.script");
    ASSERT_TRUE(file) << "docs/tutorial-whole.script";
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (size_t at = text.find("build/release/"); at != std::string::npos; at = text.find("build/release/", at))
        text.replace(at, std::strlen("build/release/"), writableFolder());
    realtime = true;  // the script's frames are those of scripts/run
    std::vector<std::string> lines;
    EXPECT_EQ(runHost(lines, 3300, text.c_str(), writableFolder() + "tutorial-whole.png", 3290), 0);
    for (const char* chapter :
         {"1-name", "2-town", "3-worker", "4-battle", "5-battle-end", "6-lab", "7-craft", "8-egg", "9-defence"})
        EXPECT_TRUE(std::filesystem::exists(writableFolder() + "tutorial-whole-" + chapter + ".png")) << chapter;
    EXPECT_EQ(server.renamedName(), "Galahad");
    EXPECT_EQ(sentActions("shop/buyShortageMoney").size(), 2u) << "the trainer's and the sword's keen made up with rubies";
    EXPECT_EQ(sentActions("shop/buy").size(), 2u) << "the trainer and the egg";
    // Each chapter's screen found by the script's wait, then finished as the player does.
    for (const char* found : {"TutorialManager: tab_body appeared", "TutorialManager: CsltUnitDtl.egg_ruby_button appeared",
                              "TutorialManager: UIDefenseMain.edit_button appeared"})
        EXPECT_EQ(count(lines, found), 1) << found;
    EXPECT_EQ(sentActions("lab/buguCreate").size(), 1u) << "the sword crafted";
    EXPECT_EQ(count(lines, "DeployUnit: the defence editor ends (back)"), 1);
    EXPECT_EQ(count(lines, "CastleTownMain: re-entering the town"), 1) << "the editor's close re-enters the town";
    EXPECT_EQ(count(lines, "Entry: to the tutorial's battle"), 1) << "the re-entry leads to the battle";
    EXPECT_EQ(count(lines, "scene BattleSceneWaiting -> BattleSceneReplay"), 1);
    EXPECT_EQ(count(lines, "scene BattleSceneReplay -> "), 1) << "its end panel leads out of the replay";
    EXPECT_EQ(count(lines, "CastleTownMain: the town opens"), 3) << "before the battle, after it, after the editor";
    for (const char* missing : {"cannot read", "not found", "Failure to init"})
        EXPECT_EQ(count(lines, missing), 0) << missing;
    // Finished: every flag set, the interrupt chapters' among them, and step 0
    // here, in the player's record and on the server.
    constexpr uint64_t kEveryFlag = 255;
    TutorialManager* tutorial = TutorialManager::mpInstance;
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->mWaitState, TutorialManager::kStateEnded) << "no interrupt left to wait for";
    EXPECT_EQ(tutorial->mCurrentStep, 0);
    EXPECT_EQ(tutorial->getTutorialFlags(), kEveryFlag);
    EXPECT_FALSE(TutorialManager::isTutorialManagerEnabled()) << "the town is the player's";
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->mTutorial, 0);
    EXPECT_EQ(static_cast<uint64_t>(player->mTutorialFlag), kEveryFlag);
    const devserver::DevGameServer::TutorialProgress kept = server.tutorialProgress();
    EXPECT_EQ(kept.step, 0) << "the server keeps the tutorial finished";
    EXPECT_EQ(kept.flags, kEveryFlag);
    EXPECT_EQ(kept.saves, 4) << "after the name, before the battle, after it, at the end";
    EXPECT_EQ(devserver::DevGameServer::tutorialStepFor(server.startup(), kept), 0)
        << "the next sign-in opens the town without a tutorial";
    EXPECT_EQ(sentActions("user/ttFoodMax").size(), 1u) << "the store filled after the battle";
    tutorial->quit();
}

// A player whose tutorial step is a replay: the start-up runs the script's
// pass, which loads the sample recording, and goes straight to the battle's
// waiting scene, which plays it; the game server's players at other steps go to the town.
TEST_F(HostGameServerTest, ATutorialPlayerAtAReplayStepGoesStraightToTheBattle) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    for (const char* player : {"tutorial", "returning"}) {
        SCOPED_TRACE(player);
        devserver::StartupSettings settings;
        settings.player = player;
        server.setStartup(settings);
        std::vector<std::string> lines;
        EXPECT_EQ(runHost(lines, 330), 0);
        const bool replay = std::string(player) == "tutorial";
        EXPECT_EQ(count(lines, "Entry: to the tutorial's battle"), replay ? 1 : 0);
        EXPECT_EQ(count(lines, "Entry: to the castle town"), replay ? 0 : 1);
        EXPECT_EQ(count(lines, "scene BattleSceneWaiting -> BattleSceneReplay"), replay ? 1 : 0)
            << "the recording plays";
        EXPECT_EQ(count(lines, "refused"), 0) << "the sample recording loads";
        if (TutorialManager* tutorial = TutorialManager::mpInstance) tutorial->quit();
    }
}

// A new player as scripts/run makes one: registered by the start-up, whose
// tutorial manager has no step to run. The town greets the player (the log-in
// bonus asked for with a gzip answer, the role data sent to the account SDK),
// then 2,700 untouched frames (master value 90 seconds) open the idle dialog,
// and its button leads back through the loading scene to the main scene.
TEST_F(HostGameServerTest, ANewPlayerLeftUntouchedFor2700FramesGoesBackThroughTheLoadingScene) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    const long tapOk = 3060;
    const std::string script = std::string(kSignIn) + std::to_string(tapOk) + " tap 480 470\n";
    std::vector<std::string> lines;
    EXPECT_EQ(runHost(lines, 3150, script.c_str()), 0);
    EXPECT_EQ(count(lines, "Entry: registering"), 1);
    EXPECT_EQ(count(lines, "(the tutorial leads)"), 0) << "no tutorial runs";
    EXPECT_EQ(count(lines, "desktop SDK: role data of kind 1"), 1);
    int bonuses = 0;
    for (const auto& e : server.game().envelopes()) {
        if (e.action("user/getLoginBonus").isNull()) continue;
        ++bonuses;
        EXPECT_EQ(e.request.header("Accept-Encoding"), "gzip");
    }
    EXPECT_EQ(bonuses, 1) << "the arrival sequence ran";

    const long opened = frameOf("CastleTownMain: the town opens");
    const long idle = frameOf("ErrorDialog: DLT_ERR_REENTRY");
    ASSERT_GT(opened, 0);
    ASSERT_GT(idle, 0) << "the idle dialog opened";
    EXPECT_NEAR(idle - opened, 2700, 10);
    EXPECT_LT(idle, tapOk) << "open before the script taps its button";
    EXPECT_EQ(count(lines, "ErrorDialog: DLT_ERR_REENTRY"), 1);
    EXPECT_EQ(count(lines, "CastleTownMain: re-entering the town"), 1);
    EXPECT_EQ(count(lines, "CastleTownEntry: the town loads (again)"), 1);
    EXPECT_EQ(count(lines, "CastleTownMain: the town opens"), 2);
    EXPECT_EQ(count(lines, "CastleTownMain: the town has arrived"), 2) << "back in the main scene";
}

// The town as a new user of the project sees it half a minute after start-up
// (scripts/run --weather): the sample season's blossoms fall over it and the
// tips character, telling the returning player's thank-you tip of unit
// 10000, walks the road from the town's left end towards the castle.
TEST_F(HostGameServerTest, HalfAMinuteAfterStartUpBlossomsFallOverTheTownAndTheTipsCharacterWalks) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    const std::string shot = writableFolder() + "weather.png";
    std::vector<std::string> lines;
    ASSERT_EQ(runHost(lines, 910, kSignIn, shot, 900), 0);
    ASSERT_EQ(count(lines, "CastleTownMain: the town has arrived"), 1);
    EXPECT_EQ(count(lines, "TipsUnit: tip 1 walks the town as unit 10000"), 1);

    auto* town = Singleton<CslTown::MainController>::mpInstance;
    ASSERT_NE(town, nullptr);
    auto* tips = dynamic_cast<CslTown::TipsUnit*>(town->getTipsUnit());
    ASSERT_NE(tips, nullptr) << "the tips character is in the town";
    ASSERT_NE(tips->getCharacter(), nullptr);
    EXPECT_EQ(tips->getState(), 1) << "a thank-you tip takes taps";
    EXPECT_GT(tips->getCharacter()->getPositionX(), 128.f + 600.f) << "it has walked on from the left end";
    const engine::Point seen = tips->getCharacter()->convertToWorldSpace(engine::Point(0.f, 0.f));
    EXPECT_GT(seen.x, 0.f) << "and into the picture";
    EXPECT_LT(seen.x, 1136.f);

    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(shot));
    int blossom = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 1136; ++x) {
            const auto p = image->getPixel(x, y);
            blossom += p.r > 190 && p.r > p.g + 25 && p.b > p.g + 5 && p.g > 110;
        }
    EXPECT_GT(blossom, 40) << "pink blossoms over the town";
}

// A new user in the town taps its BATTLE button: the lobby opens at its top,
// which shows its frames once the league information has come, as the
// screenshot of scripts/run --lobby-top does (docs/lobby-top.script).
TEST_F(HostGameServerTest, TheTownsBattleButtonOpensTheLobbyTop) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("lobby-top.script", 500, 495, lines, shot), 0);
    EXPECT_EQ(count(lines, "CastleTownMain: the town opens"), 1);
    EXPECT_EQ(count(lines, "AuiCtrl: the lobby is asked for in mode 7"), 1);
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::getInstance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getMode(), 7);
    CslTown::AuiTop* top = CslTown::AuiTop::mpInstance;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(lobby->getCurrentScreen(), top);
    EXPECT_TRUE(top->isVisible()) << "the league information came";
    EXPECT_EQ(top->getStep(), 3) << "it takes the frames' taps";
    bool asked = false;
    for (const auto& e : server.game().envelopes()) asked = asked || !e.action("league/info").isNull();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// Then a tap on the top's group frame lists the game server's rooms, as the
// screenshot of scripts/run --lobby-rooms does (docs/lobby-rooms.script).
TEST_F(HostGameServerTest, TheLobbyTopsGroupFrameListsTheGameServersRooms) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("lobby-rooms.script", 600, 590, lines, shot), 0);
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::getInstance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getMode(), 25);
    auto* rooms = dynamic_cast<CslTown::AuiSelRoom*>(lobby->getCurrentScreen());
    ASSERT_NE(rooms, nullptr);
    int asked = 0;
    for (const auto& e : server.game().envelopes()) asked += e.action("gps/info2").isNull() ? 0 : 1;
    EXPECT_EQ(asked, 1);
    for (int i = 0; i < 4; ++i) {
        const std::string name = std::string(CslTown::AuiSelRoom::kRoomButtonPrefix) + std::to_string(i);
        engine::ui::Widget* cell = GUIBase::getChildByNameRec(rooms->getRootWidget(), name);
        if (!cell) cell = GUIBase::getChildByNameRec(rooms->getRootWidget(), std::string(CslTown::AuiSelRoom::kName) + "." + name);
        EXPECT_NE(cell, nullptr) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// With the desktop placed by VORNHALL_LOCATION (scripts/run --lobby-near) the
// room selection waits for the location service's fix and asks for the rooms
// near it: the server's near room comes first in the list.
TEST_F(HostGameServerTest, TheRoomSelectionAsksForTheRoomsNearTheDesktopsFix) {
    struct Place {
        Place() { setenv("VORNHALL_LOCATION", "35.681200,139.767100", 1); }
        ~Place() { unsetenv("VORNHALL_LOCATION"); }
    } place;
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("lobby-rooms.script", 600, 590, lines, shot), 0);
    const std::vector<Json::Value> asks = sentActions("gps/info2");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0]["dlat"].asString(), "35.681200");
    EXPECT_EQ(asks[0]["dlon"].asString(), "139.767100");
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::getInstance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_NE(dynamic_cast<CslTown::AuiSelRoom*>(lobby->getCurrentScreen()), nullptr);
    CslTown::AuiActCmdCtrl* requests = CslTown::AuiActCmdCtrl::mpInstance;
    ASSERT_NE(requests, nullptr);
    ASSERT_EQ(requests->mNearParentList.size(), 5u);
    EXPECT_EQ(requests->mNearParentList.front().mUserID, devserver::LobbySample::kNearHostID);
    EXPECT_EQ(requests->mNearParentList.front().mName, "DELL");
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// From start-up a new player taps the training ground, opens its trainee
// selection and picks the second unit: the game server hears
// "training/setUnit" for the first slot (docs/training-unit.script).
TEST_F(HostGameServerTest, TheTrainingGroundsTraineeSelectionSetsTheUnitPicked) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("training-unit.script", 560, 550, lines, shot), 0);
    const std::vector<Json::Value> sets = sentActions("training/setUnit");
    ASSERT_EQ(sets.size(), 1u);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    // The grid shows the player's units in the remembered order (by cost on a first run).
    const int second = secondInGrid(*player);
    EXPECT_NE(second, 10000) << "not the unit already in training";
    EXPECT_EQ(sets[0]["position"], 1);
    EXPECT_EQ(sets[0]["unitID"], second);
    ASSERT_NE(player->getTrainingInfo(1), nullptr);
    EXPECT_EQ(player->getTrainingInfo(1)->mUnitID, second);
}

// The sub-leader selection as a new user tries it (docs/sub-leader.script,
// the script of scripts/run --sub-leader): the sample's three sub-leaders let
// go, the first two units of the grid picked and decided; the server hears
// them in that order and the player's records follow its answer.
TEST_F(HostGameServerTest, TheTrainingGroundsSubLeaderSelectionSendsTheTwoUnitsPicked) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("sub-leader.script", 660, 590, lines, shot), 0);
    const std::vector<Json::Value> sets = sentActions("training/setSubleaderUnitList");
    ASSERT_EQ(sets.size(), 1u);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    const int first = unitInGrid(*player, 0), second = unitInGrid(*player, 1);
    const Json::Value& list = sets[0]["subleaderUnitList"];
    ASSERT_EQ(list.size(), 2u) << list.toStyledString();
    EXPECT_EQ(list["1"].asInt(), first);
    EXPECT_EQ(list["2"].asInt(), second);
    EXPECT_EQ(player->getSubLeaderCount(), 2);
    for (const CslTown::UnitInfo* unit : player->getDeckInfo().mUnits) {
        if (!unit) continue;
        const int expected = unit->mUnitID == first ? 1 : unit->mUnitID == second ? 2 : 0;
        EXPECT_EQ(unit->mSubleaderIndex, expected) << unit->mUnitID;
    }
    EXPECT_EQ(count(lines, "DLT_MSG_subldr_success"), 1);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The sample festival as a player meets it: the HUD's event button opens the
// qualifying window, which asks for the league's info and, on the single
// tab's tap, its ranking (docs/fes-qualify.script); with the festival's entry
// window the festival button opens its entry page, which asks for the page's
// address (docs/fes-entry.script).
TEST_F(HostGameServerTest, TheEventButtonOpensTheFestivalsQualifyingWindowOnItsSingleRanking) {
    std::vector<std::string> lines;
    std::string shot;
    devserver::StartupSettings festival;
    festival.festival = "qualify";
    ASSERT_EQ(runDocScript("fes-qualify.script", 640, 600, lines, shot, nullptr, &festival), 0);
    EXPECT_EQ(sentActions("festival/info").size(), 1u);
    EXPECT_EQ(sentActions("festival/rankingSingle").size(), 1u);
    EXPECT_TRUE(sentActions("festival/setOption").empty()) << "no entry changed";
    ASSERT_NE(CslTown::UIFesQualify::mpInstance, nullptr);
    EXPECT_EQ(CslTown::UIFesQualify::mpInstance->getTab(), CslTown::UIFesQualify::TAB_SINGLE);
    EXPECT_EQ(CslTown::UIFesQualify::mpInstance->getSingleInfo().mJoinList.size(), 4u);
    EXPECT_TRUE(std::filesystem::exists(shot));
    for (const std::string& line : lines) EXPECT_EQ(line.find("cannot read"), std::string::npos) << line;
}

TEST_F(HostGameServerTest, TheFestivalButtonOpensTheEntryPageWithTheServersAddress) {
    std::vector<std::string> lines;
    std::string shot;
    devserver::StartupSettings festival;
    festival.festival = "entry";
    ASSERT_EQ(runDocScript("fes-entry.script", 560, 530, lines, shot, nullptr, &festival), 0);
    EXPECT_EQ(sentActions("battle/festivalEntryPage").size(), 1u);
    ASSERT_NE(CslTown::UIFesEntry::mpInstance, nullptr);
    EXPECT_EQ(CslTown::UIFesEntry::mpInstance->getUrl(), devserver::FestivalSample::kPageUrl);
    EXPECT_TRUE(std::filesystem::exists(shot));
    for (const std::string& line : lines) EXPECT_EQ(line.find("cannot read"), std::string::npos) << line;
}

// The sample collaboration as a player meets it: the HUD's event button opens
// the event's window, which asks for the battle event schedule and the
// missions; its subdue button opens the subdue stage selection and the back
// key there opens the event's window again, which asks anew
// (docs/collabo-subdue.script).
TEST_F(HostGameServerTest, TheCollaborationEventsSubdueButtonLeadsToTheStageSelectionAndBack) {
    std::vector<std::string> lines;
    std::string shot;
    devserver::StartupSettings collabo;
    collabo.collabo = "general";
    ASSERT_EQ(runDocScript("collabo-subdue.script", 680, 670, lines, shot, nullptr, &collabo), 0);
    EXPECT_EQ(sentActions("mutualEvent/mutualEventInfo").size(), 2u);
    EXPECT_EQ(sentActions("battle/eventSchedule").size(), 2u);
    EXPECT_EQ(sentActions("subdue/info").size(), 1u);
    auto* window = dynamic_cast<CslTown::UIVersatilityCollaboEvent*>(CslTown::UIBaseCollaboEvent::mpInstance);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getEventID(), devserver::CollaboSample::kGeneralEventID);
    EXPECT_EQ(CslTown::AuiCtrl::getInstance(), nullptr);
    EXPECT_FALSE(CslTown::AuiCtrl::sbCollabo);
    EXPECT_TRUE(std::filesystem::exists(shot));
    for (const std::string& line : lines) EXPECT_EQ(line.find("cannot read"), std::string::npos) << line;
}

// From start-up a tap on the training ground collects the trainee's waiting
// experience, the visiting friend trains the second unit and its experience
// ball is tapped (docs/training.script): the game server hears each request.
TEST_F(HostGameServerTest, TheTrainingGroundAndAFriendTrainingGiveTheirExperience) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("training.script", 1100, 452, lines, shot), 0);
    const std::vector<Json::Value> crops = sentActions("training/crop");
    ASSERT_EQ(crops.size(), 1u);
    EXPECT_EQ(crops[0]["position"], 1);
    EXPECT_GT(crops[0]["exp"].asInt(), 0);
    EXPECT_FALSE(sentActions("castle/assistReceive").empty());
    const std::vector<Json::Value> dispatches = sentActions("castle/assistDispatch2");
    ASSERT_EQ(dispatches.size(), 1u);
    EXPECT_EQ(dispatches[0]["assistUserID"], 200001);
    const std::vector<Json::Value> balls = sentActions("castle/getFriendTrainingExp2");
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]["unitID"], dispatches[0]["unitID"]);
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    ASSERT_NE(town, nullptr);
    EXPECT_TRUE(town->getExpBallNodeTags().empty()) << "the ball was collected";
    EXPECT_TRUE(std::filesystem::exists(shot));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("cannot read"), std::string::npos) << line;
        EXPECT_EQ(line.find("Failure to init"), std::string::npos) << line;
    }
}

// The trainee selection as docs/unit-select.script tries it: a unit checked
// in the grid, the panel's detailed view opened and closed, the unit decided
// with the panel's button; the town asks for it as the first slot's unit.
TEST_F(HostGameServerTest, TheTraineeSelectionChecksAUnitTogglesItsDetailAndDecidesIt) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("unit-select.script", 640, 565, lines, shot), 0);
    const std::vector<Json::Value> sets = sentActions("training/setUnit");
    ASSERT_EQ(sets.size(), 1u);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(sets[0]["unitID"], secondInGrid(*player));
    EXPECT_EQ(CslTown::UISelectUnit::mpInstance, nullptr) << "closed once decided";
    EXPECT_TRUE(std::filesystem::exists(shot));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("cannot read"), std::string::npos) << line;
        EXPECT_EQ(line.find("Failure to init"), std::string::npos) << line;
    }
}

// A frame screen over the town, reached by a road's script, and the widgets
// of it that must stand clear of the HUD's gauge row (the first one shown):
// a name, or a name prefix ending in '*' for the clones a screen makes.
struct FrameScreenCase {
    const char* label;
    const char* script;
    long frames;
    std::vector<const char*> names;
    int unhiredWorker = 0;
};

const FrameScreenCase kFrameScreenCases[] = {
    {"unit_selection", "unit-select.script", 530,
     {"tab_frame", "possession_text", "NR_number", "text_sort", "switch_cost", "switch_level", "switch_name"}},
    {"unit_detail", "unit-select.script", 565, {"unit_window", "info_close_button"}},
    {"lobby_top", "lobby.script", 480, {"frame3_ribbon", "frame1_button", "frame3_button"}},
    {"room_list", "lobby-rooms.script", 600,
     {"room_frame", "frame_title", "frame_text", "text_status", "observe_boutton", "room_boutton"}},
    {"trophy_detail", "lobby-trophy.script", 690, {"details_frame"}},
    {"stadium_room", "lobby-stadium.script", 700,
     {"pass_name", "btn_info", "tab1_on", "tab1_off", "tab2_on", "tab2_off"}},
    {"stadium_passes", "lobby-stadium.script", 610, {"passBtn*", "tab1_on", "tab1_off"}},
    {"egg_list", "lab-make.script", 700, {"egg_frame", "itm*"}},
    {"town_shop", "shop.script", 535, {"itm*"}, 3},
};

void PrintTo(const FrameScreenCase& c, std::ostream* os) { *os << c.label; }

// Where the widgets of the running scene stand, and whether they are shown.
struct ScreenWidgets {
    // The world rectangle a widget covers.
    static engine::Rect worldRect(const engine::ui::Widget* w) {
        return w->nodeToWorldTransform().applyToRect(w->getLocalRect());
    }
    static bool shown(const engine::ui::Widget* w) {
        return w->isVisibleThroughAncestors() && w->isEnabledThroughAncestors() && w->getSize().width > 0.f &&
               w->getSize().height > 0.f;
    }
};

class HostFrameScreenTest : public HostGameServerTest,
                            public ScreenWidgets,
                            public ::testing::WithParamInterface<FrameScreenCase> {
protected:
    static bool matches(const std::string& name, const std::string& wanted) {
        if (!wanted.empty() && wanted.back() == '*') {
            const std::string prefix = wanted.substr(0, wanted.size() - 1);
            const size_t dot = name.rfind('.');
            const std::string own = dot == std::string::npos ? name : name.substr(dot + 1);
            return own.compare(0, prefix.size(), prefix) == 0;
        }
        return name == wanted || (name.size() > wanted.size() &&
                                  name.compare(name.size() - wanted.size() - 1, std::string::npos, "." + wanted) == 0);
    }
    static void collect(const engine::Node* node, const std::string& wanted, const engine::Node* skip,
                        std::vector<const engine::ui::Widget*>& out) {
        if (node == skip) return;
        auto* w = dynamic_cast<const engine::ui::Widget*>(node);
        if (w && shown(w) && matches(w->getName(), wanted)) out.push_back(w);
        for (const engine::Node* child : node->getChildren()) collect(child, wanted, skip, out);
    }
    // The union of what the gauge panel shows: its icons, bars and number boxes.
    static bool gaugeRow(const engine::Node* node, engine::Rect& row, bool& any) {
        if (auto* w = dynamic_cast<const engine::ui::Widget*>(node)) {
            if (!w->isVisibleThroughAncestors() || !w->isEnabledThroughAncestors()) return any;
            const std::string& name = w->getName();
            const bool part = name.rfind("icon_gauge_", 0) == 0 || name.rfind("gauge_", 0) == 0 ||
                              name.rfind("NR_", 0) == 0;
            if (part && w->getSize().width > 0.f && w->getSize().height > 0.f) {
                const engine::Rect r = worldRect(w);
                if (!any) row = r;
                else row = row.unionWithRect(r);
                any = true;
            }
        }
        for (const engine::Node* child : node->getChildren()) gaugeRow(child, row, any);
        return any;
    }
};

// Every frame screen the town opens under its gauge row keeps its header,
// tabs and panels below the row: nothing of the screen lies under a gauge or
// its max label.
TEST_P(HostFrameScreenTest, KeepsItsContentClearOfTheGaugeRow) {
    const FrameScreenCase& c = GetParam();
    devserver::StartupSettings startup;
    startup.unhiredWorker = c.unhiredWorker;
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript(c.script, c.frames, c.frames - 1, lines, shot, nullptr, &startup), 0);
    ASSERT_NE(CslTownWidget::mpInstance, nullptr);
    GUIBase* gauges = CslTownWidget::mpInstance->getGauges();
    ASSERT_NE(gauges, nullptr);
    engine::Rect row;
    bool any = false;
    ASSERT_TRUE(gaugeRow(gauges, row, any)) << "the gauges are shown over the screen";
    EXPECT_GT(row.getMinY(), 500.f) << "a row at the top of the screen";
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    for (const char* name : c.names) {
        std::vector<const engine::ui::Widget*> widgets;
        collect(scene, name, gauges, widgets);
        if (name == c.names.front()) {
            EXPECT_FALSE(widgets.empty()) << name << ": the screen is shown";
        }
        for (const engine::ui::Widget* w : widgets) {
            const engine::Rect r = worldRect(w);
            EXPECT_FALSE(r.intersectsRect(row))
                << w->getName() << " (" << r.getMinX() << "," << r.getMinY() << ")-(" << r.getMaxX() << ","
                << r.getMaxY() << ") meets the gauge row (" << row.getMinX() << "," << row.getMinY() << ")-("
                << row.getMaxX() << "," << row.getMaxY() << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FrameScreens, HostFrameScreenTest, ::testing::ValuesIn(kFrameScreenCases),
                         [](const ::testing::TestParamInfo<FrameScreenCase>& info) { return info.param.label; });

// Tab buttons get their icon and title from the shared tab set-up, which
// places them from the button's left edge: on every screen that uses it, what
// a shown tab carries stands inside that tab.
struct TabScreenCase {
    const char* label;
    const char* script;
    long frames;
};

const TabScreenCase kTabScreenCases[] = {
    {"daily_tasks", "daily-tasks.script", 520},
    {"news", "news.script", 570},
    {"stadium_room", "lobby-stadium.script", 700},
};

void PrintTo(const TabScreenCase& c, std::ostream* os) { *os << c.label; }

class HostTabScreenTest : public HostGameServerTest,
                          public ScreenWidgets,
                          public ::testing::WithParamInterface<TabScreenCase> {
protected:
    static bool isTab(const std::string& name) {
        const size_t dot = name.rfind('.');
        const std::string own = dot == std::string::npos ? name : name.substr(dot + 1);
        if (own.compare(0, 3, "tab") != 0) return false;
        size_t i = 3;
        while (i < own.size() && std::isdigit(static_cast<unsigned char>(own[i]))) ++i;
        return i > 3 && (own.compare(i, std::string::npos, "_on") == 0 || own.compare(i, std::string::npos, "_off") == 0);
    }
    static void collectTabs(const engine::Node* node, std::vector<const engine::ui::Widget*>& out) {
        auto* w = dynamic_cast<const engine::ui::Widget*>(node);
        if (w && shown(w) && isTab(w->getName())) out.push_back(w);
        for (const engine::Node* child : node->getChildren()) collectTabs(child, out);
    }
};

TEST_P(HostTabScreenTest, ShowsEachTabsIconAndTitleInsideIt) {
    const TabScreenCase& c = GetParam();
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript(c.script, c.frames, c.frames - 1, lines, shot), 0);
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    std::vector<const engine::ui::Widget*> tabs;
    collectTabs(scene, tabs);
    ASSERT_FALSE(tabs.empty()) << "the screen shows its tabs";
    int carried = 0;
    for (const engine::ui::Widget* tab : tabs) {
        const engine::Rect area = worldRect(tab);
        for (const engine::Node* child : tab->getChildren()) {
            auto* part = dynamic_cast<const engine::ui::Widget*>(child);
            // The icon and the title; a count badge stands on the tab's corner on purpose.
            if (!part || !part->isVisible() ||
                (typeid(*part) != typeid(engine::ui::ImageView) && typeid(*part) != typeid(engine::ui::Label)))
                continue;
            // Where the part is placed: an icon's middle, a title's centre.
            const engine::Point at = tab->convertToWorldSpace(part->getPosition());
            EXPECT_TRUE(at.x > area.getMinX() + 2.f && at.x < area.getMaxX() - 2.f && at.y > area.getMinY() + 2.f &&
                        at.y < area.getMaxY() - 2.f)
                << tab->getName() << " (" << area.getMinX() << "," << area.getMinY() << ")-(" << area.getMaxX()
                << "," << area.getMaxY() << ") carries " << typeid(*part).name() << " " << part->getName()
                << " at (" << at.x << "," << at.y << ")";
            ++carried;
        }
    }
    EXPECT_GT(carried, 0) << "the tabs carry their icons and titles";
}

INSTANTIATE_TEST_SUITE_P(TabScreens, HostTabScreenTest, ::testing::ValuesIn(kTabScreenCases),
                         [](const ::testing::TestParamInfo<TabScreenCase>& info) { return info.param.label; });

// From start-up a tap on the laboratory opens its menu with the crafting and
// hatching badges, as the screenshot of scripts/run --lab-menu shows
// (docs/lab-menu.script).
TEST_F(HostGameServerTest, TheLaboratorysMenuOpensWithItsBadges) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("lab-menu.script", 480, 470, lines, shot), 0);
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    ASSERT_NE(town, nullptr);
    auto* lab = dynamic_cast<CslTown::LabTouchCtrl*>(town->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_LAB, 1));
    ASSERT_NE(lab, nullptr);
    ASSERT_NE(lab->getMenu(), nullptr);
    EXPECT_NE(lab->getMenu()->getButton("CsltLab.labo_ken_Button"), nullptr);
    EXPECT_NE(lab->getMenu()->getButton("CsltLab.labo_yuni_Button"), nullptr);
    EXPECT_EQ(lab->calcEggHatchBadgeCount(), 1) << "the sample player's egg";
    EXPECT_GT(lab->calcBuguMakeBadgeCount(), 0) << "equipment the sample units can have made";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// A tap on the laboratory's menu's info button (right of its title line)
// opens the laboratory's information dialog, as the screenshot of
// scripts/run --bldg-info shows (docs/bldg-info.script).
TEST_F(HostGameServerTest, TheLaboratorysInfoButtonOpensItsInformationDialog) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("bldg-info.script", 540, 530, lines, shot), 0);
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    engine::Node* scene = town ? town->getParent() : nullptr;
    ASSERT_NE(scene, nullptr);
    UIDialogBase* info = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* dialog = dynamic_cast<UIDialogBase*>(child); dialog && dialog->getDialogID() == "DLT_INF_labo_info")
            info = dialog;
    EXPECT_NE(info, nullptr) << "the info button's release opens the laboratory's information dialog";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// A road's screenshot, its rows top first.
bool readScreenshot(const std::string& shot, engine::DecodedPng& png) {
    std::ifstream file(shot, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    if (engine::decodePng(bytes.data(), bytes.size(), png, error)) return true;
    ADD_FAILURE() << shot << ": " << error;
    return false;
}

// A dialog of the kind asked for, still open on the town's interface layer.
template <typename Dialog>
Dialog* liveTownDialog() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    engine::Node* layer = town ? town->getGUILayer() : nullptr;
    if (!layer) return nullptr;
    for (engine::Node* child : layer->getChildren())
        if (auto* dialog = dynamic_cast<Dialog*>(child); dialog && dialog->getState() != UIDialogBase::STATE_CLOSED)
            return dialog;
    return nullptr;
}

// The amount a shortage dialog's number widget shows.
std::string amountIn(engine::ui::Widget* row) {
    auto* digits = row ? dynamic_cast<GUIFont*>(row->getChildByName(CslTown::UIUtil::kAmountName)) : nullptr;
    return digits ? digits->getStringValue() : "";
}

// The title a dialog shows: the text of its one decorated title.
std::string titleOf(UIDialogBase* dialog) {
    engine::ui::Widget* label = GUIBase::getChildByNameRec(dialog->getRootWidget(), "dialog_title_name");
    std::vector<GUIStFont*> fonts;
    if (!label) return "no title";
    for (engine::Node* child : label->getChildren())
        if (auto* font = dynamic_cast<GUIStFont*>(child)) fonts.push_back(font);
    if (fonts.size() != 1) return std::to_string(fonts.size()) + " titles";
    return fonts[0]->getStringValue();
}

// The day's log-in bonus (scripts/run --login-bonus, docs/login-bonus.script):
// the town's arrival shows today's two presents inside the dialog's frame.
TEST_F(HostGameServerTest, TheDaysLoginBonusShowsTodaysPresentsInsideItsDialog) {
    std::string shot;
    UILoginBonusDialog* dialog = runLoginBonus(510, CsltLoginBonusCtrl::STATE_TODAY, shot);
    ASSERT_NE(dialog, nullptr);
    engine::ui::Widget* frame = GUIBase::getChildByNameRec(dialog->getRootWidget(), "dialog_frame");
    engine::ui::Widget* row = GUIBase::getChildByNameRec(dialog->getRootWidget(), "null_02");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(row, nullptr) << "the sample's two presents take the second row";
    const engine::Rect inside = ScreenWidgets::worldRect(frame);
    std::vector<engine::Point> marks;
    for (const char* slot : {"null_item_01", "null_item_02"}) {
        engine::ui::Widget* holder = GUIBase::getChildByNameRec(row, slot);
        ASSERT_NE(holder, nullptr) << slot;
        EXPECT_FALSE(holder->getChildren().empty()) << slot << " holds its present";
        GUIGetAnimeIcon* mark = nullptr;
        for (engine::Node* child : holder->getChildren())
            if (auto* found = dynamic_cast<GUIGetAnimeIcon*>(child)) mark = found;
        ASSERT_NE(mark, nullptr) << slot << " has its get mark";
        marks.push_back(mark->convertToWorldSpace(engine::Point(0.f, 0.f)));
        const engine::Rect at = ScreenWidgets::worldRect(holder);
        EXPECT_TRUE(inside.containsPoint(at.origin) &&
                    inside.containsPoint(engine::Point(at.getMaxX(), at.getMaxY())))
            << slot << " lies inside the dialog";
    }
    // On the screenshot each present wears a red seal over its centre (above
    // the seal's word), and the present itself still shows round it.
    engine::DecodedPng png;
    ASSERT_TRUE(readScreenshot(shot, png));
    const auto red = [&png](engine::Point at) {
        const uint8_t* p = &png.pixels[(static_cast<std::size_t>(png.height - 1 - static_cast<int>(at.y)) * png.width +
                                        static_cast<std::size_t>(at.x)) * 4];
        return p[0] > 170 && p[1] < 110 && p[2] < 110;
    };
    for (const engine::Point& at : marks) {
        EXPECT_TRUE(red(engine::Point(at.x, at.y + 15.f))) << "the get mark at " << at.x << ", " << at.y;
        EXPECT_FALSE(red(engine::Point(at.x - 22.f, at.y + 22.f))) << "the present beside its mark";
    }
}

// Its OK button then shows tomorrow's and the special present
// (scripts/run --login-bonus-next); the entry is not done until that closes.
TEST_F(HostGameServerTest, TheLoginBonusOKButtonShowsTomorrowsAndTheSpecialPresent) {
    std::string shot;
    UILoginBonusDialog* dialog = runLoginBonus(600, CsltLoginBonusCtrl::STATE_NEXT, shot);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(liveLoginBonus()->getEntriesLeft(), 1) << "counted off only once the next dialog closes";
    engine::ui::Widget* two = GUIBase::getChildByNameRec(dialog->getRootWidget(), "null_two");
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->isVisible()) << "tomorrow's and the special present";
    for (const char* slot : {"null_item_next", "null_item_special"}) {
        engine::ui::Widget* holder = GUIBase::getChildByNameRec(two, slot);
        ASSERT_NE(holder, nullptr) << slot;
        EXPECT_FALSE(holder->getChildren().empty()) << slot;
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The castle one experience short of level 5 (scripts/run --castle-lvup,
// docs/castle-lvup.script): the training ground's collection levels the
// trainee up, the castle takes its last point and the presentation opens,
// its shop button captioned.
TEST_F(HostGameServerTest, ATraineesLevelUpRaisesTheCastleAndOpensItsLevelUpPresentation) {
    std::string shot;
    ASSERT_EQ(runRoad("castle-lvup.script", 700, [](devserver::StartupSettings& s) { s.castleLvUpReady = true; }, shot), 0);
    EXPECT_EQ(sentActions("training/crop").size(), 1u);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getCastleLevel(), devserver::TownSample::kReadyCastleLv + 1);
    CsltLevelUp* presentation = CsltLevelUp::mpInstance;
    ASSERT_NE(presentation, nullptr) << "the HUD's bar filled and handed over";
    engine::ui::Widget* caption = GUIBase::getChildByNameRec(presentation->getRootWidget(), "text_shop");
    ASSERT_NE(caption, nullptr);
    EXPECT_NE(caption->getChildByName(GUIBase::kStFont2Name), nullptr) << "the shop button's decorated caption";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// Without raid tickets (game_server --no-tickets, scripts/run --raid-ticket):
// the second stage's battle button offers a solo raid ticket for rubies.
TEST_F(HostGameServerTest, ARaidWithoutTicketsOffersOneForRubies) {
    std::string shot;
    ASSERT_EQ(runRoad("raid-ticket.script", 820, [](devserver::StartupSettings& s) { s.noTickets = true; }, shot), 0);
    UILackDialog* dialog = liveTownDialog<UILackDialog>();
    ASSERT_NE(dialog, nullptr) << "the ticket shortage dialog";
    const std::string title = CslTown::UIUtil::textOf(CslTown::ConfirmBase::kTitleConfirm);
    EXPECT_FALSE(title.empty()) << "the battle entry's title has its text";
    EXPECT_EQ(titleOf(dialog), title);
    auto* upper = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(dialog->getRootWidget(), "dialog_text"));
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->getStringValue(), Util::TextManager::getInstance()->getText("WARN_LESS_TICKET_SUBDUE"));
    EXPECT_EQ(amountIn(GUIBase::getChildByNameRec(dialog->getRootWidget(), "NC_number1")), "1");
    EXPECT_EQ(amountIn(GUIBase::getChildByNameRec(dialog->getRootWidget(), "NC_ruby")),
              std::to_string(DataBase::MasterData::valueOf(413)));
    EXPECT_GT(DataBase::MasterData::valueOf(413), 0) << "the sample prices a solo raid ticket";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// Without trophy tickets (scripts/run --trophy-ticket): the first trophy's
// battle button offers the normal and the bonus entry, each with its price.
TEST_F(HostGameServerTest, ATrophyWithoutTicketsOffersTheNormalAndTheBonusEntry) {
    std::string shot;
    ASSERT_EQ(runRoad("trophy-ticket.script", 740, [](devserver::StartupSettings& s) { s.noTickets = true; }, shot), 0);
    UITrophyTicketLackDialog* dialog = liveTownDialog<UITrophyTicketLackDialog>();
    ASSERT_NE(dialog, nullptr) << "the trophy ticket shortage dialog";
    EXPECT_FALSE(CslTown::UIUtil::textOf(CslTown::ConfirmBase::kTitleConfirm).empty());
    EXPECT_EQ(titleOf(dialog), CslTown::UIUtil::textOf(CslTown::ConfirmBase::kTitleConfirm));
    engine::ui::Widget* root = dialog->getRootWidget();
    EXPECT_EQ(amountIn(GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(root, "dlg_trp_tk_lack.dialog_ruby"), "NC_ruby")),
              std::to_string(DataBase::MasterData::valueOf("TROPHY1_PLAY_RUBY")));
    EXPECT_EQ(amountIn(GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(root, "dlg_trp_tk_lack.dialog_ruby_r"), "NC_ruby")),
              std::to_string(DataBase::MasterData::valueOf(603)));
    engine::ui::Widget* balloon = GUIBase::getChildByNameRec(root, "blowoff_frame_torop");
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible()) << "the bonus entry's trophy points";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// As a new user would try it, with the sample laboratory's craft done
// (scripts/run --lab-craft-done, docs/lab-craft-done.script): a tap on the
// laboratory collects it and opens the completion dialog (the screenshot);
// its equip button puts the piece on the hero. The server hears the
// receipt, then one change of equipment.
TEST_F(HostGameServerTest, ATapOnTheLaboratoryCollectsItsCraftAndItsDialogEquipsThePiece) {
    std::vector<std::string> lines;
    std::string shot;
    devserver::StartupSettings crafted;
    crafted.labCrafted = true;
    ASSERT_EQ(runDocScript("lab-craft-done.script", 600, 480, lines, shot, nullptr, &crafted), 0);
    const std::vector<Json::Value> receipts = sentActions("lab/buguReceipt");
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0]["labID"], 1);
    const std::vector<Json::Value> dressUps = sentActions("unit/dressUp");
    ASSERT_EQ(dressUps.size(), 1u);
    ASSERT_EQ(dressUps[0]["unitEquipList"].size(), 1u);
    EXPECT_EQ(dressUps[0]["unitEquipList"][0]["unitID"], 10000);
    EXPECT_EQ(dressUps[0]["unitEquipList"][0]["buguID"], 12);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->getBuguInfo(12), nullptr);
    EXPECT_TRUE(player->getBuguInfo(12)->isEquipped());
    ASSERT_FALSE(player->mLabs.empty());
    EXPECT_EQ(player->mLabs[0]->mLabState, 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// As a new user would try them, the vault idle (scripts/run --cannon-lvup,
// --wall-lvup and --castle-craft, docs/cannon-lvup.script, docs/wall-lvup.script
// and docs/castle-craft.script): the vault's wall and cannon screen with a
// part's level-up, or its castle remodel with a piece, its OK and the rubies
// for the missing keen; the server hears the purchase, then the job's start,
// and the vault holds the job (the screenshot).
TEST_F(HostGameServerTest, TheVaultsWallAndCannonScreenStartsAPartsLevelUpPaidWithRubies) {
    const struct {
        const char* script;
        const char* act;
        int state;
    } cases[] = {{"cannon-lvup.script", "vault/lvUpStartCannon", CslTown::VaultInfo::STATE_CANNON_LV_UP},
                 {"wall-lvup.script", "vault/lvUpStartCenterWall", CslTown::VaultInfo::STATE_CENTER_WALL_LV_UP},
                 {"castle-craft.script", "BuguCastle/buguCastleCreate", CslTown::VaultInfo::STATE_MAKE_BUGU_CASTLE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TearDown();
        SetUp();
        std::vector<std::string> lines;
        std::string shot;
        devserver::StartupSettings idle;
        idle.treasureCool = true;
        // The server's record of requests runs on over the cases.
        const size_t bought = sentActions("shop/buyShortageMoney").size();
        ASSERT_EQ(runDocScript(c.script, 800, 790, lines, shot, nullptr, &idle), 0);
        EXPECT_EQ(sentActions("shop/buyShortageMoney").size(), bought + 1);
        const std::vector<Json::Value> starts = sentActions(c.act);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]["vaultID"], 1);
        const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->mVault.mVaultState, c.state);
        EXPECT_EQ(player->mVault.mIsBuild, 1);
        expectLogFreeOf({"not found", "cannot read"});
        EXPECT_TRUE(std::filesystem::exists(shot));
    }
}

// As a new user would try it (scripts/run --skill-lvup, docs/skill-lvup.script):
// the laboratory's crafting screen for the archer, whose skill the sample
// serves at level 1, offers its next level on the skill tab; its keen bought
// with rubies, the server hears the level-up's start and the laboratory
// holds it (the screenshot, its bar's skill name in the sprite letters).
TEST_F(HostGameServerTest, TheLaboratoryRaisesTheArchersSkillPaidWithRubies) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("skill-lvup.script", 800, 790, lines, shot), 0);
    EXPECT_EQ(sentActions("shop/buyShortageMoney").size(), 1u);
    const std::vector<Json::Value> starts = sentActions("lab/lvUpStartUnitSkill");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["labID"], 1);
    EXPECT_EQ(starts[0]["unitID"], 10010);
    EXPECT_EQ(starts[0]["leaderSkill"], false);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->mLabs.empty());
    EXPECT_TRUE(player->mLabs[0]->isSkillLvUp());
    EXPECT_EQ(player->mLabs[0]->mSkillLvUpUnitID, 10010);
    expectLogFreeOf({"not found", "cannot read"});
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The text a label shows, a placeholder's on the label inside it.
std::string shownText(engine::ui::Widget* root, const char* name) {
    engine::ui::Widget* widget = root ? GUIBase::getChildByNameRec(root, name) : nullptr;
    if (widget && GUIBase::isPlaceholderName(widget->getName()))
        widget = widget->getChildByName(CslTown::CastlePreview::kPlaceholderLabel);
    auto* label = dynamic_cast<engine::ui::Label*>(widget);
    return label && label->isVisible() ? label->getStringValue() : "(not shown)";
}

// The archer's skill level-up confirmation (scripts/run --skill-lvup-dialog,
// docs/skill-lvup.script up to it): both levels by their captions, the
// skill's name, the keen price alone and the time beside the clock.
TEST_F(HostGameServerTest, TheArchersSkillConfirmationShowsItsLevelsPriceAndTime) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("skill-lvup.script", 640, 635, lines, shot), 0);
    auto* dialog = liveTownDialog<CslTown::UISkillLvUpDialog>();
    ASSERT_NE(dialog, nullptr) << "the skill tab's offer opened its confirmation";
    EXPECT_FALSE(dialog->isFinish());
    engine::ui::Widget* body = GUIBase::getChildByNameRec(dialog->getRootWidget(), "skill");
    ASSERT_NE(body, nullptr);
    const std::string lv = CslTown::UIUtil::textOf("UI_TXT_LV");
    EXPECT_FALSE(lv.empty());
    EXPECT_EQ(shownText(body, "NL_now_lv"), lv);
    EXPECT_EQ(shownText(body, "NL_up_lv"), lv);
    std::string name;
    CslTown::GetSkillText(10010, name, false, -1);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(shownText(body, "SC_skill_name"), name);
    auto* message = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(dialog->getRootWidget(), "dialog_text"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getStringValue().find('%'), std::string::npos) << message->getStringValue();
    EXPECT_EQ(amountIn(GUIBase::getChildByNameRec(body, "NC_money")), "500");
    engine::ui::Widget* second = GUIBase::getChildByNameRec(body, "NC_food");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isVisible()) << "the skill costs keen alone";
    engine::ui::Widget* clock = GUIBase::getChildByNameRec(body, "dialog_clock");
    ASSERT_NE(clock, nullptr);
    std::string time;
    for (engine::Node* child : clock->getParent()->getChildren())
        if (auto* label = dynamic_cast<engine::ui::Label*>(child); label && child != clock) time += label->getStringValue();
    EXPECT_NE(time.find(CslTown::UIUtil::minutesToDurationString(30)), std::string::npos) << time;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// On from the started level-up (scripts/run --skill-lvup-end,
// docs/skill-lvup-end.script): the laboratory's finish-now paid with rubies
// ends it, the archer's skill stands at level 2 and its notice shows with
// its captioned OK button (the screenshot).
TEST_F(HostGameServerTest, TheLaboratoryFinishesTheArchersSkillNowAndShowsItsNewLevel) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("skill-lvup-end.script", 1000, 990, lines, shot), 0);
    EXPECT_EQ(sentActions("lab/lvUpStartUnitSkill").size(), 1u);
    EXPECT_EQ(sentActions("lab/castSavingsForLvUpEndTime").size(), 1u);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    const CslTown::UnitInfo* archer = player->getDeckInfo().mUnits.getByUnitID(10010);
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(archer->mSkillLevel, 2);
    ASSERT_FALSE(player->mLabs.empty());
    EXPECT_FALSE(player->mLabs[0]->isSkillLvUp()) << "the laboratory is free again";
    auto* dialog = liveTownDialog<CslTown::UISkillLvUpDialog>();
    ASSERT_NE(dialog, nullptr) << "the level-up's notice";
    EXPECT_TRUE(dialog->isFinish());
    engine::ui::Widget* ok = GUIBase::getChildByNameRec(dialog->getRootWidget(), "CstDlgSkl.dialog_ok");
    ASSERT_NE(ok, nullptr);
    auto* caption = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(ok, "text"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getStringValue(), CslTown::UIUtil::textOf("BTN_OK"));
    expectLogFreeOf({"not found", "cannot read"});
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// As a new user would try it (scripts/run --kibidango-craft,
// docs/kibidango-craft.script): the sample player holds kibidango, so the
// hero's weapon tab offers its kibidango; the craft is paid in food and the
// server hears it as a kibidango craft; the laboratory holds it (the screenshot).
TEST_F(HostGameServerTest, TheLaboratoryCraftsTheHerosKibidangoForFood) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("kibidango-craft.script", 700, 690, lines, shot), 0);
    const std::vector<Json::Value> starts = sentActions("lab/buguCreate");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["buguID"], 5001);
    EXPECT_EQ(starts[0]["kibidangoFlg"], 1);
    EXPECT_EQ(starts[0]["rubyUseFlg"], false);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->mLabs.empty());
    EXPECT_TRUE(player->mLabs[0]->isBuguKibidangoCreate());
    EXPECT_EQ(player->mLabs[0]->mBuguID, 5001);
    EXPECT_EQ(player->getFoodCount(), devserver::EntrySample::kFood - 300) << "the kibidango's 300 food";
    expectLogFreeOf({"not found", "cannot read"});
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// As a new user would try it (scripts/run --storage-lvup-end,
// docs/storage-lvup-end.script): the sample storage's level-up ended before
// the town was entered; a tap on the storage collects it, once, and the
// storage stands at level 2 (the screenshot).
TEST_F(HostGameServerTest, ATapOnTheFoodStorageCollectsItsEndedLevelUp) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("storage-lvup-end.script", 560, 545, lines, shot), 0);
    const std::vector<Json::Value> ends = sentActions("storage/constructionEnd");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["storageID"], 1);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->mFoodStorage.mLv, 2);
    EXPECT_EQ(player->mFoodStorage.mIsBuild, 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// As a new user would try it, with the sample vault's cannon level-up ended
// (scripts/run --cannon-lvup-end, docs/cannon-lvup-end.script): a tap on the
// vault collects it; the cannon stands at level 2, the vault is free again
// and the notice of the finished level-up shows the cannon (the screenshot).
TEST_F(HostGameServerTest, ATapOnTheVaultCollectsTheCannonsLevelUpAndShowsItsNotice) {
    std::vector<std::string> lines;
    std::string shot;
    devserver::StartupSettings done;
    done.cannonDone = true;
    ASSERT_EQ(runDocScript("cannon-lvup-end.script", 560, 545, lines, shot, nullptr, &done), 0);
    const std::vector<Json::Value> ends = sentActions("vault/lvUpEndCannon");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["vaultID"], 1);
    EXPECT_TRUE(sentActions("vault/crop").empty()) << "the tap went to the cannon";
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->mCastleInfo.mCannonLv, 2);
    EXPECT_EQ(player->mVault.mVaultState, 0);
    EXPECT_EQ(player->mVault.mIsBuild, 0);
    expectLogFreeOf({"not found", "Unfind"});
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// As a new user would meet it, with a league season ended from class 2 to 3
// (scripts/run --league-class-up, docs/league-class-up.script): the town's
// arrival shows the class-up presentation (the screenshot) and its OK button
// tells the server the change was seen, once; the new class is the player's.
TEST_F(HostGameServerTest, TheArrivalShowsTheLeagueClassUpAndItsOkRecordsTheChangeSeen) {
    std::vector<std::string> lines;
    std::string shot;
    devserver::StartupSettings change;
    change.classChangeBefore = 2;
    change.classChangeAfter = 3;
    ASSERT_EQ(runDocScript("league-class-up.script", 700, 600, lines, shot, nullptr, &change), 0);
    EXPECT_EQ(sentActions("castle/checkLeagueClassChange").size(), 1u);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->mClassUpInfo.mBeforeClass, 2);
    EXPECT_EQ(player->mClassUpInfo.mAfterClass, 3);
    EXPECT_FALSE(player->mClassUpInfo.mIsClassChanged) << "seen";
    EXPECT_EQ(player->mLeagueClass, 3);
    expectLogFreeOf({"not found", "cannot read"});
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The laboratory's level-up started as a new user would (docs/lab-lvup.script's
// taps), then finished now (scripts/run --lab-end-imm, docs/lab-end-imm.script):
// the menu's finish-now opens the dialog (the screenshot), and its ruby button
// pays the minutes left. The server hears the finish-now and no normal end;
// the laboratory stands at level 2 and the HUD's rubies ease down to what the
// player holds.
TEST_F(HostGameServerTest, AScriptedFinishNowPaysTheLaboratorysLevelUpWithRubies) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("lab-end-imm.script", 960, 860, lines, shot), 0);
    const std::vector<Json::Value> finishes = sentActions("lab/castSavingsForLvUpEndTime");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["labID"], 1);
    EXPECT_TRUE(sentActions("lab/constructionEnd").empty());
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->mLabs.empty());
    EXPECT_EQ(player->mLabs[0]->mLv, 2);
    EXPECT_FALSE(player->mLabs[0]->isBuildLvUp());
    const CslTownWidget* hud = CslTownWidget::mpInstance;
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(static_cast<int>(hud->getRubyTween().getTarget()), player->getRubyCount());
    EXPECT_GT(hud->getRubyTween().getStart(), hud->getRubyTween().getTarget()) << "counted down";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The sample egg hatched from the laboratory's hatch list, once the vault's
// keen pays for it (scripts/run --lab-hatch-start, docs/lab-hatch-start.script).
TEST_F(HostGameServerTest, AScriptedHatchTellsTheServerAndTheLaboratoryCountsItDown) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("lab-hatch-start.script", 1260, 1250, lines, shot), 0);
    const std::vector<Json::Value> hatches = sentActions("lab/unitHatchStart");
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_EQ(hatches[0]["labID"], 1);
    EXPECT_EQ(hatches[0]["unitID"], 10010);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->mLabs.empty());
    EXPECT_TRUE(player->mLabs[0]->isUnitHatch());
    EXPECT_EQ(player->mLabs[0]->mHatchUnitID, 10010);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// Then a tap on the top's trophy frame lists the game server's trophies by
// grade, and a tap on the first trophy opens its detail, as the screenshot of
// scripts/run --lobby-trophy does (docs/lobby-trophy.script); the first run
// stops at the list and takes its picture.
TEST_F(HostGameServerTest, TheLobbyTopsTrophyFrameListsTheTrophiesAndOneOpensItsDetail) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("lobby-trophy.script", 595, 590, lines, shot), 0);
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::getInstance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getMode(), 76);
    CslTown::AuiTrophy* list = CslTown::AuiTrophy::mpInstance;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(lobby->getCurrentScreen(), list);
    EXPECT_EQ(list->getStep(), 4) << "the list is shown and takes taps";
    for (const char* name : {"AuiTrophy.TRP_10000", "AuiTrophy.TRP_10010", "AuiTrophy.TRP_10020",
                             "AuiTrophy.TRP_10030", "AuiTrophy.TRP_10100"})
        EXPECT_NE(GUIBase::getChildByNameRec(list->getRootWidget(), name), nullptr) << name;
    EXPECT_TRUE(std::filesystem::exists(shot));
    const std::string listShot = shot + ".list.png";
    std::filesystem::rename(shot, listShot);
    auto listsAsked = [&] {
        int n = 0;
        for (const auto& e : server.game().envelopes()) n += e.action("trophy/getList").isNull() ? 0 : 1;
        return n;
    };
    const int before = listsAsked();
    EXPECT_EQ(before, 1);

    ASSERT_EQ(runDocScript("lobby-trophy.script", 690, 680, lines, shot), 0);
    lobby = CslTown::AuiCtrl::getInstance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getMode(), 77);
    CslTown::AuiTrophyDetail* detail = CslTown::AuiTrophyDetail::mpInstance;
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(lobby->getCurrentScreen(), detail);
    EXPECT_EQ(CslTown::AuiTrophyDetail::sDisplayTrophyID, 10000);
    EXPECT_EQ(detail->getStep(), 3);
    engine::ui::Widget* battle = GUIBase::getChildByNameRec(detail->getRootWidget(), "AuiTrophyDetails.button_battle");
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->isTouchEnabled()) << "open now, its entry condition met";
    EXPECT_EQ(listsAsked(), before + 1) << "one list in this run too";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// A new user opens the stadium from the lobby top, closes its first-visit
// tutorial, goes to the reception and uses the first of the game server's
// sample passes: the main screen opens again on the room view of that pass,
// as the screenshot of scripts/run --lobby-stadium does
// (docs/lobby-stadium.script).
TEST_F(HostGameServerTest, TheLobbyTopsStadiumUsesASamplePassAndShowsItsRoom) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("lobby-stadium.script", 700, 690, lines, shot), 0);
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::getInstance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getMode(), 118);
    auto* stadium = dynamic_cast<CslTown::AuiStadiumMain*>(lobby->getCurrentScreen());
    ASSERT_NE(stadium, nullptr);
    EXPECT_EQ(stadium->getStep(), 2) << "it takes the room view's taps";
    EXPECT_TRUE(stadium->isVisible());
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->mStadiumInfo.mSingle.ticketID, devserver::StadiumSample::kSinglePass);
    EXPECT_EQ(player->getItemCount(devserver::StadiumSample::kSinglePass), 1) << "one of the two passes is used";
    engine::ui::Widget* room = GUIBase::getChildByNameRec(stadium->getRootWidget(), "room");
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isVisible());
    engine::ui::Widget* battle = GUIBase::getChildByNameRec(stadium->getRootWidget(), "AuiStdmEntry.btn_battle");
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->isVisible() && battle->isTouchEnabled());
    int used = 0;
    for (const auto& e : server.game().envelopes()) {
        const Json::Value use = e.action("stadium/usePass");
        if (use.isNull()) continue;
        ++used;
        EXPECT_EQ(use["stadiumPass"].asInt(), devserver::StadiumSample::kSinglePass);
    }
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The bar's friends as a new user would try them (docs/friends.script, the
// script of scripts/run --friends and --friend-detail): the friend list, the
// sample request accepted (the server records "friend/applyAllow" for it),
// the list again with three friends, and the first friend's detail page.
TEST_F(HostGameServerTest, TheBarsFriendsAcceptTheSampleRequestAndOpenAFriendsPage) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("friends.script", 620, 610, lines, shot), 0);
    int allows = 0;
    int lists = 0;
    for (const auto& e : server.game().envelopes()) {
        const Json::Value& allow = e.action("friend/applyAllow");
        if (!allow.isNull()) {
            ++allows;
            EXPECT_EQ(allow["friendUserID"].asUInt(), 200003u);
        }
        lists += !e.action("friend/info").isNull();
    }
    EXPECT_EQ(allows, 1);
    EXPECT_EQ(lists, 3) << "the town's batch, the list, the list after the accept";
    EXPECT_EQ(server.friendStatuses()[200003], 3);
    ASSERT_NE(CslTown::FriendCtrl::mpInstance, nullptr);
    EXPECT_EQ(CslTown::FriendCtrl::mpInstance->getMode(), CslTown::FriendCtrl::MODE_DETAIL_LIST);
    EXPECT_EQ(CslTown::UIFriendDetail::sInfo.mUserID, 200001u);
    EXPECT_EQ(CslTown::UIFriendDetail::sInfo.mName, "ALDER");
    EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->getFriendCount(), 3);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The bar's group chat as a new user would try it (docs/group-chat.script,
// the script of scripts/run --group-chat, --group-chat-settings and
// --group-chat-leave): the chat player's three friends, a room made with
// two of them, a line sent, the third invited, the room's message
// notification switched off, and another room left.
TEST_F(HostGameServerTest, TheBarsChatMakesARoomSendsALineInvitesSwitchesANotificationOffAndLeaves) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("group-chat.script", 1160, 850, lines, shot, "chat"), 0);
    std::vector<Json::Value> creates, sends, adds, notes, leaves;
    for (const auto& e : server.game().envelopes())
        for (const Json::Value& a : e.actions()) {
            const std::string act = a["act"].asString();
            if (act == "bar/chatRoomCreate") creates.push_back(a);
            if (act == "bar/chatRoomSetMessage") sends.push_back(a);
            if (act == "bar/addChatRoomMember") adds.push_back(a);
            if (act == "bar/setChatRoomNotification") notes.push_back(a);
            if (act == "bar/removeChatRoomMember") leaves.push_back(a);
        }
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0]["member"].size(), 3u) << "two friends and the player";
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0]["message"].asString(), "Hello from the road");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0]["member"][0].asUInt(), 200003u);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]["notification"].asUInt(), 2u) << "the message notification off";
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0]["chatRoomID"].asUInt64(), devserver::ChatRooms::kBigRoomID) << "the room of another host";
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->mGroupChats.findByID(devserver::ChatRooms::kBigRoomID), nullptr);
    CslTown::ChatCtrl* chat = CslTown::ChatCtrl::mpInstance;
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getStep(), CslTown::ChatCtrl::STEP_SEL_GRP) << "back at the room selection";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The bar's badge exchange as a new user would try it (docs/exchange.script,
// the script of scripts/run --exchange-holder and --exchange): the guide of
// the first visit closed, the holder, the hero's badge and its silver grade
// exchanged for coins; the detail shows the silver owned and the coins left.
TEST_F(HostGameServerTest, TheBarsExchangeTradesCoinsForTheHerosSilverBadge) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("exchange.script", 740, 730, lines, shot), 0);
    int trades = 0;
    for (const auto& e : server.game().envelopes()) {
        const Json::Value& trade = e.action("exchange/exchangeBadge");
        if (!trade.isNull()) {
            ++trades;
            EXPECT_EQ(trade["badgeID"].asInt(), 2);
        }
    }
    EXPECT_EQ(trades, 1);
    EXPECT_EQ(Util::SaveData::getInt(27, "VISITED", 0), 1) << "the guide opened once";
    CslTown::UIExchangeBadgeDetail* detail = CslTown::UIExchangeBadgeDetail::mpInstance;
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->getSlot(2).mbHave);
    EXPECT_EQ(detail->getCoinShown(), 500) << "2500 less the silver's 2000";
    EXPECT_EQ(detail->getTargetBadgeID(), 4) << "the gold next";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// A tap on the bar as a new user would try it (docs/bar.script, the script of
// scripts/run --bar): its menu shows, its chat button opens the group chat,
// a room chosen and its battle button end the chat with a battle from the
// room, which opens the lobby's multi entry (mode 26) in the window frame.
TEST_F(HostGameServerTest, TheBarsMenuOpensItsChatAndABattleFromTheChatOpensTheLobbyAtMode26) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("bar.script", 560, 445, lines, shot), 0);
    EXPECT_EQ(count(lines, "BarTouchCtrl: the bar's menu opens with 4 buttons"), 1);
    EXPECT_EQ(count(lines, "ChatCtrl: the chat ends with result 3"), 1);
    const long menuAt = frameOf("BarTouchCtrl: the bar's menu opens");
    EXPECT_GT(menuAt, 430);
    EXPECT_LT(menuAt, 445) << "the menu is up for the screenshot";
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::getInstance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getMode(), 26);
    EXPECT_TRUE(CslTown::AuiCtrl::InRoom);
    EXPECT_EQ(lobby->mEntryModes[0], 26);
    ASSERT_NE(CslTownBasisWindow::mpInstance, nullptr);
    EXPECT_TRUE(CslTownBasisWindow::mpInstance->isOpen());
    EXPECT_EQ(CslTown::BarTouchCtrl::mpInstance->getMenu(), nullptr) << "the bar's menu closed for the lobby";

    // The screenshot: the menu's four green buttons (chat, friends, invitation,
    // exchange) in a row at the bottom.
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(shot));
    for (int x : {313, 483, 653, 823}) {
        int green = 0;
        for (int y = 470; y < 590; ++y)
            for (int dx = -60; dx < 60; ++dx) {
                const auto p = image->getPixel(x + dx, y);
                green += p.g > 120 && p.r < 100 && p.b < 100;
            }
        EXPECT_GT(green, 5000) << "a button at x " << x;
    }
}

// From the list of rooms a new far room and the group entry's versus frame
// open the versus entry with its three sizes, as scripts/run --lobby-versus
// shows it (docs/lobby-versus.script).
TEST_F(HostGameServerTest, ANewFarRoomsVersusFrameOpensTheVersusEntry) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("lobby-versus.script", 900, 890, lines, shot), 0);
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::getInstance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getMode(), 47);
    EXPECT_EQ(CslTown::AuiCtrl::siRoomMode, 1) << "a far room: anyone may join";
    auto* entry = dynamic_cast<CslTown::AuiVersus*>(lobby->getCurrentScreen());
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isEventMode());
    for (const char* name : {"AuiVersus.frame1_button", "AuiVersus.frame2_button", "AuiVersus.frame3_button"}) {
        engine::ui::Widget* frame = GUIBase::getChildByNameRec(entry->getRootWidget(), name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_TRUE(frame->isVisible() && frame->isTouchEnabled()) << name;
    }
    EXPECT_GT(CslTown::GetCurrentPlayerInfo()->mVersusTicketCount, 0) << "the server's tickets: no purchase asked";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// On from the versus entry: 1 vs 1, a leader, the host room; the game
// server's bot joins in slot 4, the script presses go, and the battle waiting
// scene replaces the town and connects to the room's battle server, as
// scripts/run --versus-room shows it (docs/versus-room.script).
TEST_F(HostGameServerTest, AVersusHostRoomMeetsTheBotAndItsGoLeadsIntoTheBattleServersRoom) {
    devserver::MatchingSettings settings;
    settings.battleServerProgram = BATTLE_SERVER_PROGRAM;
    server.rooms().setSettings(settings);
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("versus-room.script", 2100, 1390, lines, shot), 0);
    auto at = [&](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return static_cast<long>(i);
        return -1L;
    };
    const long town = at("CastleTownMain: the town opens");
    const long waiting = at("BattleSceneWaiting : STEP_WAIT_CONNECT");
    const long inRoom = at("BattleSceneWaiting : STEP_WAITING_IN_ROOM");
    ASSERT_GE(town, 0);
    EXPECT_GT(waiting, town) << "the waiting scene replaces the town";
    EXPECT_GT(inRoom, waiting) << "connected to the room's battle server";
    EXPECT_EQ(server.rooms().runningBattleServers(), 1);
    int started = 0;
    for (const auto& e : server.game().envelopes()) started += e.action("matching/startVersus").isNull() ? 0 : 1;
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// From the lobby top's solo frame a new user opens the solo castle attack:
// the game server's first target shows with its placed defence behind the
// screen, as the screenshot of scripts/run --castle-attack does
// (docs/castle-attack.script).
TEST_F(HostGameServerTest, TheSoloCastleAttackShowsTheGameServersFirstTarget) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("castle-attack.script", 700, 690, lines, shot), 0);
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::getInstance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getMode(), 9);
    auto* attack = dynamic_cast<CslTown::AuiAloneGhost*>(lobby->getCurrentScreen());
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->getStep(), 3) << "it takes the attack and search taps";
    EXPECT_FLOAT_EQ(attack->getPositionY(), 0.f) << "on screen once the target came";
    EXPECT_EQ(CslTown::AuiGhostBase::sGhostInfo.mName, "DUNE");
    auto* defence = dynamic_cast<DeployUnit::EnemyDefenseNode*>(attack->getDefenseNode());
    ASSERT_NE(defence, nullptr);
    EXPECT_EQ(defence->getPlacements().size(), 1u);
    ASSERT_NE(CslTownBasisWindow::mpInstance, nullptr);
    EXPECT_EQ(defence->getParent(), CslTownBasisWindow::mpInstance->getBackgroundNode());
    int asked = 0;
    for (const auto& e : server.game().envelopes()) asked += e.action("battle/getCastleAttackUser").isNull() ? 0 : 1;
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The solo entry's raid frame shows the game server's raid: its stages as a
// path of panels over the raid map, and a tap on the open second stage its
// detail, as the screenshot of scripts/run --raid-map does
// (docs/raid-map.script).
TEST_F(HostGameServerTest, TheRaidMapShowsTheStagePathOfTheGameServersRaid) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("raid-map.script", 770, 760, lines, shot), 0);
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::getInstance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getMode(), 66);
    auto* raid = dynamic_cast<CslTown::AuiAloneSubdue*>(lobby->getCurrentScreen());
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->getSubdueID(), 1);
    ASSERT_NE(raid->getMapPicture(), nullptr);
    EXPECT_EQ(raid->getMapPicture()->getParent(), CslTownBasisWindow::mpInstance->getBackgroundNode());
    for (int stage : {101, 102, 103}) {
        EXPECT_NE(raid->widget(("AuiSubdue.STG" + std::to_string(stage)).c_str()), nullptr) << stage;
    }
    EXPECT_TRUE(raid->isStageOpen(102)) << "stage 101 is cleared";
    EXPECT_FALSE(raid->isStageOpen(103));
    EXPECT_EQ(raid->getSelectedStageID(), 102);
    EXPECT_EQ(raid->getStep(), 6);
    EXPECT_TRUE(raid->widget("frame_panel")->isVisible());
    int asked = 0;
    for (const auto& e : server.game().envelopes()) asked += e.action("subdue/info").isNull() ? 0 : 1;
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// A player's tour of the sample town, driven frame by frame from the
// engine's scheduler as the host's input would be: once the town stands it
// taps each building (brought to the middle of the window first), each plaza
// piece and each HUD button in turn; after each it presses the back key and,
// when something is still open, its close button, and waits for the town's
// top level. Last it taps the post, which must open the mail box.
class TownTour : public engine::Ref {
public:
    std::vector<std::string> visited;
    std::vector<std::string> opened;    // what took the town from its top level
    std::vector<std::string> leftOpen;  // what the back key and the close left open
    bool mailOpened = false;
    bool done = false;

    void start() {
        engine::Director::getInstance()->getScheduler()->scheduleSelector(schedule_selector(TownTour::step), this,
                                                                          0.f, false);
    }
    void stop() { engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

private:
    enum Phase { WAIT_TOWN, AIM, TAPPED, BACK, CLOSED, FINAL, DONE };
    struct Target {
        std::string name;
        // The field rectangle to bring to the middle (false once it has
        // gone), or a HUD widget's name.
        std::function<bool(engine::Rect&)> rect;
        const char* widget = nullptr;
    };

    static CastleTownMain* town() { return CastleTownMain::mpInstance; }
    // The town at its top level: its HUD shown, no menu, window, frame, lobby or dialog.
    static bool atTop() {
        CastleTownMain* t = town();
        if (!t || !t->getController() || !t->getController()->checkCastleTownTopMenu()) return false;
        if (!CslTownWidget::mpInstance || !CslTownWidget::mpInstance->isOpen()) return false;
        if (CslTownBasisWindow::mpInstance && CslTownBasisWindow::mpInstance->isOpen()) return false;
        if (CslTown::AuiCtrl::getInstance()) return false;
        bool dialog = false;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            dialog = dialog || dynamic_cast<UIDialogBase*>(n) != nullptr;
            for (engine::Node* c : n->getChildren()) walk(c);
        };
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) walk(scene);
        return !dialog;
    }
    static void tap(const engine::Point& frame) {
        auto* touches = engine::Director::getInstance()->getTouchDispatcher();
        int id = 0;
        float x = frame.x, y = frame.y;
        touches->handleTouchesBegin(1, &id, &x, &y);
        touches->handleTouchesEnd(1, &id, &x, &y);
    }
    // Frame pixels (top-left origin) of a point of the window (bottom-left).
    static engine::Point toFrame(const engine::Point& gl) {
        return engine::Point(gl.x, engine::Director::getInstance()->getWinSize().height - gl.y);
    }
    static bool onScreen(const engine::Point& p) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        return p.x > 0.f && p.y > 0.f && p.x < win.width && p.y < win.height;
    }
    static engine::Point centre(const engine::Rect& r) { return engine::Point(r.getMidX(), r.getMidY()); }
    static engine::ui::Widget* hudWidget(const char* name) {
        CslTownWidget* hud = CslTownWidget::mpInstance;
        GUIBase* screen = hud ? hud->getScreen() : nullptr;
        if (!screen) return nullptr;
        engine::ui::Widget* w = GUIBase::getChildByNameRec(screen->getRootWidget(), name);
        if (!w) w = GUIBase::getChildByNameRec(screen->getRootWidget(), (std::string("CastleTownMain.") + name).c_str());
        if (!w || !w->isVisibleThroughAncestors() || !w->isEnabledThroughAncestors()) return nullptr;
        return w;
    }
    void collect() {
        CslTown::MainController* c = town()->getController();
        for (int kind = 0; kind <= CslTown::BUILDING_TYPE_SIGNBOARD; ++kind)
            for (int index = 0; index < 4; ++index) {
                const auto type = static_cast<CslTown::EBuildingType>(kind);
                if (!c->getBldgNode(type, index)) continue;
                targets_.push_back({"building " + std::to_string(kind) + "/" + std::to_string(index),
                                    [type, index](engine::Rect& out) {
                                        const auto* node = town()->getController()->getBldgNode(type, index);
                                        if (node) out = node->getTouchRect();
                                        return node != nullptr;
                                    }});
            }
        for (int tag : c->getPlazaNodeTags()) {
            auto* plaza = c->getNodeByTag<CslTown::PlazaTouchNode>(tag);
            if (!plaza) continue;
            targets_.push_back({"plaza " + plaza->getPlazaName(), [tag](engine::Rect& out) {
                                    const auto* node =
                                        town()->getController()->getNodeByTag<CslTown::PlazaTouchNode>(tag);
                                    if (node) out = node->getTouchRect();
                                    return node != nullptr;
                                }});
        }
        for (const char* name : {"battle", "shop", "ruby", "help", "league", "setting", "button_collabo",
                                 "button_fes", "button_reset_static", "button_reset_active",
                                 "button_reset_active_pink", "button_activity", "button_tips"})
            if (hudWidget(name)) targets_.push_back({std::string("HUD ") + name, nullptr, name});
    }
    // The frame pixel to tap for the target; false when there is none.
    static bool pointOf(const Target& t, engine::Point& out) {
        if (t.widget) {
            engine::ui::Widget* w = hudWidget(t.widget);
            if (!w) return false;
            out = toFrame(w->getWorldPosition());
        } else {
            engine::Rect rect;
            if (!t.rect(rect) || !town()->getFieldLayer()) return false;
            out = toFrame(town()->getFieldLayer()->convertToWorldSpace(centre(rect)));
        }
        return onScreen(out);
    }
    static void aim(const Target& t) {
        engine::Rect rect;
        if (!t.rect || !t.rect(rect)) return;
        CastleTownMain* main = town();
        main->tutorialCameraMove(centre(rect), main->getTouchesController().getScale(), 0.f);
    }
    // The frame's close button, else a visible close button on the interface
    // layer, else the back key once more.
    static void closeWhatIsOpen() {
        if (CslTownBasisWindow::mpInstance && CslTownBasisWindow::mpInstance->isOpen()) {
            tap(engine::Point(1050.f, 32.f));
            return;
        }
        engine::ui::Widget* found = nullptr;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (found) return;
            auto* w = dynamic_cast<engine::ui::Widget*>(n);
            if (w && w->getName().find("close") != std::string::npos && w->isVisibleThroughAncestors() &&
                w->isEnabledThroughAncestors())
                found = w;
            for (engine::Node* c : n->getChildren()) walk(c);
        };
        if (CastleTownMain* t = town()) walk(t->getGUILayer());
        if (found) tap(toFrame(found->getWorldPosition()));
        else engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
    }
    void step(float) {
        switch (phase_) {
            case WAIT_TOWN:
                settled_ = atTop() && CslTownWidget::mpInstance && !CslTownWidget::mpInstance->isLocked()
                               ? settled_ + 1 : 0;
                if (settled_ < 30) return;
                collect();
                phase_ = AIM;
                return;
            case AIM: {
                if (next_ >= targets_.size()) {
                    phase_ = FINAL;
                    wait_ = 0;
                    return;
                }
                const Target& t = targets_[next_];
                if (wait_++ == 0) aim(t);
                if (wait_ < 3) return;  // the field takes the camera on its next update
                wait_ = 0;
                ++next_;
                engine::Point p;
                if (!pointOf(t, p)) return;
                visited.push_back(t.name);
                tap(p);
                phase_ = TAPPED;
                return;
            }
            case TAPPED:
                if (++wait_ < 40) return;
                wait_ = 0;
                if (atTop() && !retried_ && visited.back().rfind("building ", 0) == 0) {
                    // A finished level-up takes the building's first tap; the next opens its menu.
                    retried_ = true;
                    --next_;
                    visited.pop_back();
                    phase_ = AIM;
                    return;
                }
                retried_ = false;
                if (!atTop()) opened.push_back(visited.back());
                engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
                phase_ = BACK;
                return;
            case BACK:
                if (++wait_ < 20) return;
                wait_ = 0;
                if (!atTop()) closeWhatIsOpen();
                phase_ = CLOSED;
                return;
            case CLOSED:
                if (!atTop() && ++wait_ < 90) return;
                if (!atTop()) leftOpen.push_back(visited.back());
                wait_ = 0;
                phase_ = AIM;
                return;
            case FINAL: {
                CslTown::MainController* c = town() ? town()->getController() : nullptr;
                const CslTown::TouchNode* post = c ? c->getPlazaTouchNode("POS") : nullptr;
                if (!post) {
                    phase_ = DONE;
                    done = true;
                    return;
                }
                if (wait_ == 0)
                    town()->tutorialCameraMove(centre(post->getTouchRect()), town()->getTouchesController().getScale(),
                                               0.f);
                if (++wait_ == 3) {
                    engine::Point p = toFrame(town()->getFieldLayer()->convertToWorldSpace(centre(post->getTouchRect())));
                    if (onScreen(p)) tap(p);
                }
                if (wait_ < 30) return;
                mailOpened = CslTown::UIMailBox::mpInstance != nullptr;
                phase_ = DONE;
                done = true;
                return;
            }
            case DONE: return;
        }
    }

    std::vector<Target> targets_;
    Phase phase_ = WAIT_TOWN;
    size_t next_ = 0;
    int wait_ = 0;
    int settled_ = 0;
    bool retried_ = false;
};

// A returning player taps every building, plaza piece and HUD button of the
// sample town in turn and goes back from each (the back key, then the close
// button when something stays): the town is at its top level again after
// each, still answers a tap (the post opens the mail box), and the log shows
// no error.
TEST_F(HostGameServerTest, EveryBuildingPlazaPieceAndHUDButtonOpensAndGoesBackToTheTown) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    TownTour* tour = new TownTour();
    afterLaunch = [tour] {
        tour->start();
        return true;
    };
    std::vector<std::string> lines;
    const int rc = runHost(lines, 3600, kSignIn);
    tour->stop();
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(tour->done) << "the tour ended within the run";
    EXPECT_GE(tour->visited.size(), 15u) << "buildings, plaza pieces and HUD buttons";
    std::string seen;
    for (const auto& v : tour->visited) seen += v + "; ";
    EXPECT_TRUE(tour->leftOpen.empty()) << "left open: " << (tour->leftOpen.empty() ? "" : tour->leftOpen[0])
                                        << " of " << seen;
    EXPECT_TRUE(tour->mailOpened) << "the town still answers a tap";
    // Each building with a menu, each plaza piece and the HUD's windows took
    // the town from its top level (the rest only sound or warn).
    for (const char* name : {"building 0/0", "building 1/0", "building 2/0", "building 3/0", "building 5/0",
                             "building 6/0", "building 7/0", "building 12/0", "plaza POS", "plaza INF", "plaza PRZ",
                             "HUD battle", "HUD shop", "HUD league", "HUD setting"})
        EXPECT_NE(std::find(tour->opened.begin(), tour->opened.end(), name), tour->opened.end()) << name;
    // No error: no failure dialog and no error line (a message dialog, such
    // as the collaboration button's "no event", is none).
    for (const auto& line : lines) {
        if (line.find("ErrorDialog: DLT_MSG_") != std::string::npos) continue;
        std::string lower = line;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(lower.find("error"), std::string::npos) << line;
        EXPECT_EQ(line.find("DLT_ERR"), std::string::npos) << line;
    }
    tour->release();
}

TEST(HostSdkUserOption, TakesAUserOrFail) {
    const char* argv[] = {"vornhall", "--sdk-user", "fail"};
    std::string error;
    auto o = host::parseHostOptions(3, argv, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->sdkUser, "fail");
    const char* bad[] = {"vornhall", "--sdk-user", "a=b"};
    EXPECT_FALSE(host::parseHostOptions(3, bad, error));
    const char* none[] = {"vornhall"};
    EXPECT_EQ(host::parseHostOptions(1, none, error)->sdkUser, sdk::kDesktopUser);
    EXPECT_EQ(sdk::desktopUserText("u"), "polyUid=u\tpolyToken=desktop-token-u\tuserName=u");
}

}  // namespace

namespace {

TEST_F(HostGameServerTest, TheStartUpGoesThroughTheTownsLoadingSceneToItsMainScene) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    for (const char* player : {"returning", "new"}) {
        devserver::StartupSettings settings;
        settings.player = player;
        server.setStartup(settings);
        server.game().clearEnvelopes();
        const bool returning = std::string(player) == "returning";
        const std::string shot = writableFolder() + "town.png";
        std::vector<std::string> lines;
        EXPECT_EQ(runHost(lines, 360, kSignIn, returning ? shot : "", 303), 0);
        EXPECT_EQ(count(lines, "CastleTownEntry: the town loads (after start-up)"), 1) << player;
        EXPECT_EQ(count(lines, "CastleTownEntry: to the town's main scene"), 1) << player;
        EXPECT_EQ(count(lines, "CastleTownMain: the town opens"), 1) << player;
        int batches = 0;
        for (const auto& e : server.game().envelopes())
            batches += e.acts() == std::vector<std::string>{"shop/itemList", "friend/info", "castle/assistMember",
                                                            "castle/getDefenseInfo", "league/info"};
        EXPECT_EQ(batches, 1) << player << ": the first visit sends five actions";
        EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mFriends.size(), returning ? 3u : 0u)
            << player << ": two friends and a waiting request";
        ASSERT_NE(CslTown::AssistFriendInfoArr::mpInstance, nullptr);
        EXPECT_EQ(CslTown::AssistFriendInfoArr::mpInstance->size(), returning ? 1u : 0u) << player;
        EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mDefenseData.empty(), !returning) << player;
        if (!returning) continue;
        // The loading panel with the player's units on their strip.
        engine::Image* image = engine::Image::create();
        ASSERT_TRUE(image->initWithImageFile(shot));
        int unitPixels = 0;
        for (int y = 470; y < 535; ++y) {
            for (int x = 0; x < 1136; ++x) {
                const auto p = image->getPixel(x, y);
                unitPixels += p.g > p.r + 40 || p.b > p.r + 40;
            }
        }
        EXPECT_GT(unitPixels, 200) << "units walk across the loading panel";
        const auto panel = image->getPixel(568, 100);
        EXPECT_GT(panel.r, panel.b) << "the window panel behind them";
    }
}

// The town as a new user of the project first sees it (scripts/run: a fresh
// data folder, the sample server's returning player, the start-up script and
// the screenshot at frame 410): the workers at their posts, the crowd before
// the bar and the plaza. A scripted tap on the post, once the log-in bonus
// has closed by itself, opens the mail box over the town.
TEST_F(HostGameServerTest, TheTownAfterStartUpShowsWorkersCrowdAndPlazaAndATapOnThePostOpensTheMailBox) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    const std::string shot = writableFolder() + "town.png";
    const std::string script = std::string(kSignIn) + "480 tap 45 505\n";
    std::vector<std::string> lines;
    ASSERT_EQ(runHost(lines, 490, script.c_str(), shot, 410), 0);
    ASSERT_EQ(count(lines, "CastleTownMain: the town has arrived"), 1);

    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(shot));
    // Pixels of a colour in the frame's rectangle (top-left origin).
    auto pixels = [&](int x0, int y0, int x1, int y1, auto&& match) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += match(image->getPixel(x, y));
        return n;
    };
    auto near = [](auto p, int r, int g, int b, int tolerance) {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
    };
    // The workers' faces, the bar's bunny (pink) and the vault's carpenters
    // (orange) of the sample sheet; the crowd's blue caps (unit 10000's model).
    EXPECT_GT(pixels(0, 0, 1136, 640, [&](auto p) { return near(p, 244, 204, 168, 3); }), 400) << "the workers";
    EXPECT_GT(pixels(0, 0, 1136, 640, [&](auto p) { return near(p, 229, 114, 153, 6); }), 150) << "the bunny";
    EXPECT_GT(pixels(0, 0, 1136, 640, [&](auto p) { return near(p, 229, 153, 38, 6); }), 150) << "the carpenters";
    EXPECT_GT(pixels(0, 0, 1136, 640, [&](auto p) { return near(p, 60, 90, 200, 8); }), 150) << "the crowd";
    // Left of the field's lower row, in front of the bar: the post's red box
    // and the present box's blue.
    EXPECT_GT(pixels(0, 380, 300, 600, [](auto p) { return p.r > 150 && p.g < 70 && p.b < 70; }), 300)
        << "the post";
    EXPECT_GT(pixels(0, 380, 300, 600, [](auto p) { return p.b > 180 && p.r < 90 && p.g > 80 && p.g < 130; }), 600)
        << "the present box";

    // The vault's, the food storage's and the bar's controllers answer taps
    // under the sample records' building ID 1.
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    ASSERT_NE(town, nullptr);
    for (CslTown::EBuildingType kind : {CslTown::BUILDING_TYPE_VAULT, CslTown::BUILDING_TYPE_FOOD_STORAGE,
                                        CslTown::BUILDING_TYPE_BAR_UPPER})
        EXPECT_NE(town->getBldgTouchCtrlPtr(kind, 1), nullptr) << kind;

    EXPECT_EQ(count(lines, "MainController: the plaza's POS"), 1);
    ASSERT_NE(CslTown::UIMailBox::mpInstance, nullptr) << "the post opened the mail box";
    EXPECT_TRUE(CslTown::UIMailBox::mpInstance->isVisible());
}

}  // namespace

namespace {

// A returning player, as a new user would try it: the script of scripts/run
// --lobby taps the town's battle button, the window frame opens over the
// paused town (its title bar with the back and close buttons over the
// dimmed, hidden field), and the back key returns to the town with its HUD.
TEST_F(HostGameServerTest, TheTownsBattleButtonOpensTheFrameOverThePausedTownAndBackReturnsToTheTown) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    std::ifstream file(std::string(TEST_SOURCE_DIR) + "/../docs/lobby.script");
    ASSERT_TRUE(file) << "docs/lobby.script";
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string shot = writableFolder() + "lobby.png";
    std::vector<std::string> lines;
    EXPECT_EQ(runHost(lines, 560, text.c_str(), shot, 470), 0);

    const long town = frameOf("CastleTownMain: the town has arrived");
    const long opened = frameOf("AuiCtrl: the lobby is asked for in mode 7");
    const long left = frameOf("AuiCtrl: back to the town");
    ASSERT_GT(town, 0);
    ASSERT_GT(opened, town) << "the battle button, once the town stands";
    EXPECT_LT(opened, 470) << "open at the screenshot";
    EXPECT_GT(left, 470);
    EXPECT_EQ(count(lines, "AuiCtrl: the lobby is asked for"), 1) << "one lobby for the three taps";

    // The frame over the paused town.
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(shot));
    const auto bar = image->getPixel(300, 20);  // beside the title and its icon
    EXPECT_GT(bar.r, bar.b + 20) << "the frame's title bar";
    // The lobby's top screen draws its frames over the middle of the back
    // layer (x 130 to 1010, the sample's stadium open); the back layer is
    // looked at around them. Its panel shades from top to bottom: each point
    // is the panel of its own row at the window's right edge.
    for (const auto& [x, y] : {std::pair{100, 200}, {900, 560}, {60, 450}, {1000, 120}}) {
        const auto dimmed = image->getPixel(1080, y);
        const auto p = image->getPixel(x, y);
        EXPECT_TRUE(p.r == dimmed.r && p.g == dimmed.g && p.b == dimmed.b)
            << x << "," << y << ": the paused field is hidden behind the frame's dimming";
    }

    // Back in the town with its HUD, the field running again.
    EXPECT_EQ(CslTown::AuiCtrl::getInstance(), nullptr);
    ASSERT_NE(CslTownBasisWindow::mpInstance, nullptr);
    EXPECT_FALSE(CslTownBasisWindow::mpInstance->isOpen());
    ASSERT_NE(CslTownWidget::mpInstance, nullptr);
    EXPECT_TRUE(CslTownWidget::mpInstance->isOpen());
    ASSERT_NE(CastleTownMain::mpInstance, nullptr);
    ASSERT_NE(CastleTownMain::mpInstance->getFieldLayer(), nullptr);
    EXPECT_TRUE(CastleTownMain::mpInstance->getFieldLayer()->isVisible());
}

// The activity sent to the background from the town schedules the town's
// come-back reminders, which the desktop's Java side logs as its calls, and
// its return cancels them (docs/reminders.script, scripts/run --reminders).
TEST_F(HostGameServerTest, TheTownSentToTheBackgroundSchedulesItsRemindersAsJavaCalls) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("reminders.script", 520, 510, lines, shot), 0);
    const char* const kShow = "java: LibLocalNotificationInvoke.showLocalNotification id ";
    EXPECT_EQ(count(lines, std::string(kShow) + "11000 interval 259210"), 1);
    EXPECT_EQ(count(lines, std::string(kShow) + "11001 interval 604810"), 1);
    EXPECT_EQ(count(lines, std::string(kShow) + "11002 interval 1209610"), 1);
    // Cancelled before each schedule, and again on the return.
    EXPECT_EQ(count(lines, "java: LibLocalNotificationInvoke.cancxelLocalNotification id 11000"), 2);
    EXPECT_GE(count(lines, "background"), 1);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// Signed in through the desktop account SDK into the town, then the SDK's own
// screen switches accounts: the account's records go and the game is back at
// the title with the new user signed in (docs/account-switch.script).
TEST_F(HostGameServerTest, AnAccountSwitchFromTheSdkForgetsTheRecordsAndReturnsToTheTitle) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("account-switch.script", 560, 550, lines, shot), 0);
    const std::vector<std::string> order = {"desktop SDK: signed in as dev0001", "CastleTownMain: the town has arrived",
                                            "desktop SDK: switched to dev0002",
                                            "TolqSdkHelper: logged out, back to the start-up scene"};
    long last = -1;
    for (const std::string& line : order) {
        const long at = frameOf(line);
        EXPECT_GE(at, last) << line;
        last = at;
    }
    EXPECT_EQ(count(lines, "TolqSdkHelper: logged out"), 1);
    std::string lastScene;
    for (const std::string& l : lines)
        if (l.find("] scene ") != std::string::npos) lastScene = l;
    EXPECT_NE(lastScene.find("-> Entry"), std::string::npos) << lastScene;
    std::string auth;
    EXPECT_FALSE(Util::SaveData::getAuthID(auth)) << auth;
    EXPECT_EQ(TolqSdkHelper::getInstance()->getUserInfo().polyUid, "dev0002");
    EXPECT_TRUE(TolqSdkHelper::getInstance()->mbLoggedIn);
    // The role's creation date went to the SDK once the town had its player.
    EXPECT_EQ(sentActions("user/getCreateDate").size(), 1u);
    EXPECT_EQ(count(lines, "desktop SDK: channel function 111"), 1);
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// From the castle's menu the defence editor opens; two units placed in front
// of the castle and saved reach the game server, which keeps the text, and
// the player's saved text is the same once the answer came, as the
// screenshot of scripts/run --defence shows (docs/defence.script).
TEST_F(HostGameServerTest, TheDefenceEditorPlacesTwoUnitsAndTheServerKeepsTheSavedText) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("defence.script", 760, 750, lines, shot), 0);
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    ASSERT_NE(town, nullptr);
    ASSERT_NE(town->getTownUI(), nullptr);
    DeployUnit::EditorMain* editor = town->getTownUI()->getDeployEditor();
    ASSERT_NE(editor, nullptr) << "the defence button opened the editor";
    EXPECT_EQ(editor->getStep(), DeployUnit::EditorMain::STEP_VIEW) << "back in view mode after the save";
    EXPECT_EQ(editor->getDefense().getLocatedCountOfAll(), 3) << "the sample's unit and the two placed";
    ASSERT_NE(editor->getCostGauge(), nullptr);
    EXPECT_TRUE(editor->getCostGauge()->isVisible());
    const devserver::DevGameServer::DefenceKept kept = server.defenceKept();
    EXPECT_EQ(kept.saves, 1);
    DefenseUnitsInfo stored;
    ASSERT_TRUE(stored.setWithJsonText(kept.text)) << kept.text;
    EXPECT_EQ(stored.getLocatedCountOfAll(), 3) << kept.text;
    ASSERT_NE(CslTown::GetCurrentPlayerInfo(), nullptr);
    EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mDefenseData, kept.text);
    expectLogFreeOf({"not found", "Unfind"});
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace

namespace {

// A returning player, as a new user would try it: the script of scripts/run
// --vault-crop taps the full vault once its treasure box stands; the keen
// rises over the vault (the screenshot), the player holds it and the game
// server heard the crop (docs/vault-crop.script).
TEST_F(HostGameServerTest, ATapOnTheFullVaultTakesItsKeenAndTheServerHearsTheCrop) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("vault-crop.script", 940, 912, lines, shot), 0);
    EXPECT_EQ(count(lines, "VaultCropCtrl: 2000 keen cropped"), 1);
    const std::vector<Json::Value> crops = sentActions("vault/crop");
    ASSERT_EQ(crops.size(), 1u);
    EXPECT_EQ(crops[0]["vaultID"], 1);
    EXPECT_EQ(crops[0]["rubyFlg"], true);
    EXPECT_EQ(crops[0]["festival"], 0);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_GE(player->getKeenCount(), 2000);
    // The production restarted at the crop, not seven hours ago.
    EXPECT_GT(player->mVault.mStartTime.mPassedSec, Util::DateTime::now().mPassedSec - 3600);
    expectLogFreeOf({"not found", "Unfind", "Failure to init"});
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The headquarters menu's ranking button opens the ranking on the single
// league, and a tap on every tab asks for its ranking in turn, as the
// screenshots of scripts/run --ranking, --ranking-teams and --ranking-tabs
// show (docs/ranking.script).
TEST_F(HostGameServerTest, TheHeadquartersMenuOpensTheRankingAndEveryTabAsksForItsRanking) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("ranking.script", 820, 810, lines, shot), 0);
    std::vector<std::string> asked;
    for (const auto& e : server.game().envelopes())
        for (const std::string& act : e.acts())
            if (act.rfind("league/ranking", 0) == 0) asked.push_back(act);
    EXPECT_EQ(asked, (std::vector<std::string>{"league/rankingSingle", "league/rankingTag", "league/rankingTrio",
                                               "league/rankingGroupChat", "league/rankingFriend",
                                               "league/rankingTsuyop", "league/rankingChara",
                                               "league/rankingSingle"}));
    const std::vector<Json::Value> chara = sentActions("league/rankingChara");
    ASSERT_EQ(chara.size(), 1u);
    EXPECT_EQ(chara[0]["unitID"].asInt(), 10000) << "the default unit, listed first by the server";
    CslTown::CslRanking4* ranking = CslTown::CslRanking4::mpInstance;
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->getStep(), CslTown::CslRanking4::STEP_SINGLE);
    EXPECT_EQ(ranking->mSubLeagueType, 1) << "the server's group chat league";
    EXPECT_FALSE(ranking->mSingle.ranking.empty());
}

// The league panel's info button opens the class table over the single
// ranking, a line per league line of the sample table (scripts/run
// --ranking-class, docs/ranking-class.script); the single ranking's rows and
// its league panel were built from the one single answer.
TEST_F(HostGameServerTest, TheLeaguePanelsInfoButtonOpensTheClassTableOverTheSingleRanking) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("ranking-class.script", 600, 590, lines, shot), 0);
    EXPECT_EQ(sentActions("league/rankingSingle").size(), 1u);
    CslTown::CslRanking4* ranking = CslTown::CslRanking4::mpInstance;
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->getStep(), CslTown::CslRanking4::STEP_SINGLE);
    engine::ui::Widget* info = GUIBase::getChildByNameRec(ranking->getRootWidget(), "info_league");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible()) << "the info button's tap";
    EXPECT_FALSE(ranking->getClassLineWidgets().empty());
    EXPECT_EQ(ranking->getRows(CslTown::CslRanking4::STEP_SINGLE).size(),
              ranking->mSingle.ranking.size() + ranking->mSingle.vicinity.size());
    EXPECT_FALSE(ranking->mSingle.vicinity.empty()) << "the rows around the player, behind the separator";
}

// The castle dress-up as a new user tries it (scripts/run --castle-change and
// --castle-change-town, docs/castle-change.script): the castle's menu opens
// the screen, a tap chooses the red-brick gate, the close button sends the
// choice once and the town, entered again, wears it.
TEST_F(HostGameServerTest, TheCastleDressUpSendsTheChosenGateAndTheTownIsEnteredAgainWearingIt) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("castle-change.script", 1300, 1290, lines, shot), 0);
    const std::vector<Json::Value> sent = sentActions("BuguCastle/dressUp");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["buguCastleCenterWall"], 6);
    EXPECT_EQ(sent[0]["buguCastleSideWall"], 2);
    EXPECT_EQ(sent[0]["buguCastleCannon"], 3);
    EXPECT_EQ(count(lines, "CastleTownMain: re-entering the town"), 1);
    EXPECT_EQ(count(lines, "CastleTownMain: the town has arrived"), 2);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->mBuguCastles.getEquipBuguCastleID(1), 6) << "the player record the town came back with";
    EXPECT_EQ(player->getCastleLevel(), 5);
    expectLogFreeOf({"not found", "not loaded", "Failure to init"});
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The vault's two castle screens as a new user opens them (scripts/run
// --castle-edit and --castle-remodel, the vault idle): each opens with its
// panels filled, and opening them asks nothing of the server.
TEST_F(HostGameServerTest, TheVaultsWallButtonOpensTheCastleLevelUpScreen) {
    std::vector<std::string> lines;
    std::string shot;
    devserver::StartupSettings cool;
    cool.treasureCool = true;  // the vault idle
    ASSERT_EQ(runDocScript("castle-edit.script", 570, 565, lines, shot, nullptr, &cool), 0);
    EXPECT_EQ(count(lines, "CsltUICastleEdit: the gate at 1, the side walls at 1, the cannon at 1"), 1);
    EXPECT_TRUE(sentActions("vault/lvUpStartCenterWall").empty());
    expectLogFreeOf({"not found", "Failure to init"});
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(HostGameServerTest, TheVaultsRemodelButtonOffersThePiecesNotOwned) {
    std::vector<std::string> lines;
    std::string shot;
    devserver::StartupSettings cool;
    cool.treasureCool = true;  // the vault idle
    ASSERT_EQ(runDocScript("castle-remodel.script", 570, 565, lines, shot, nullptr, &cool), 0);
    EXPECT_EQ(count(lines, "UICastleRemodel: 2 gates, 1 side walls and 1 cannons to make"), 1);
    EXPECT_TRUE(sentActions("BuguCastle/buguCastleCreate").empty());
    expectLogFreeOf({"not found", "Failure to init"});
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace

namespace {

// The news road as a new user would try it (docs/news.script): the HUD's news
// button asks the game server for its topics and the first plate's page
// shows its centred red line and its links; then the page's shop link opens
// the worker shop and the back key from there reopens that page.
TEST_F(HostGameServerTest, TheNewsButtonOpensTheServersTopicsAndAShopLinkLeftByBackReopensThePage) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("news.script", 600, 560, lines, shot), 0);
    EXPECT_EQ(sentActions("assets/getTopics").size(), 1u);
    CslTown::UITopix* news = CslTown::UITopix::mpInstance;
    ASSERT_NE(news, nullptr);
    ASSERT_TRUE(news->isPageShown());
    EXPECT_EQ(news->getCurrentTab(), 1);
    ASSERT_NE(CslTown::GetCurrentPlayerInfo(), nullptr);
    const std::string page = CslTown::GetCurrentPlayerInfo()->mTopixPageID;
    EXPECT_FALSE(page.empty());
    EXPECT_EQ(news->getPageLinkTargets(), (std::vector<std::string>{"page:worker_shop"}));
    expectLogFreeOf({"not found", "Unfind"});
    EXPECT_TRUE(std::filesystem::exists(shot));

    std::ifstream file(std::string(TEST_SOURCE_DIR) + "/../docs/news.script");
    std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The shop link (the page's last line), then the back key in the shop.
    script += "540 tap 165 492\n640 back\n";
    server.game().clearEnvelopes();
    const std::string again = writableFolder() + "news-back.png";
    ASSERT_EQ(runHost(lines, 720, script.c_str(), again, 710), 0);
    EXPECT_FALSE(sentActions("shop/itemList").empty()) << "the worker shop opened";
    news = CslTown::UITopix::mpInstance;
    ASSERT_NE(news, nullptr) << "reopened by the shop's back";
    EXPECT_TRUE(news->isPageShown());
    EXPECT_TRUE(news->isOpenedDirectly());
    EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mTopixPageID, page);
    EXPECT_TRUE(std::filesystem::exists(again));
}

// As a new user would try it, with the game server's vault idle
// (--treasure-idle): the script of scripts/run --treasure-cards, --treasure-box
// and --treasure-egg taps the vault, its treasure button and the ticket card,
// starts the hunt that ends at once, opens the result from the vault's timer
// and plays it to the castle button (docs/treasure-hunt.script). The server
// heard the list, the start on the ticket field's map and the complete; the
// player's vault is idle again, cooling down.
TEST_F(HostGameServerTest, ATreasureHuntStartsFromTheCardsAndItsResultPlaysToTheCastleButton) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    devserver::StartupSettings settings;
    settings.treasureIdle = true;
    server.setStartup(settings);
    std::ifstream file(std::string(TEST_SOURCE_DIR) + "/../docs/treasure-hunt.script");
    ASSERT_TRUE(file);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    const std::string shot = writableFolder() + "treasure-egg.png";
    ASSERT_EQ(runHost(lines, 1090, text.c_str(), shot, 950), 0);
    EXPECT_EQ(sentActions("treasureHunt/getMapInfo").size(), 1u);
    const std::vector<Json::Value> starts = sentActions("treasureHunt/start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["mapID"], 2) << "the ticket card";
    EXPECT_EQ(starts[0]["rareFlg"], 0);
    EXPECT_EQ(starts[0]["vaultID"], 1);
    const std::vector<Json::Value> completes = sentActions("treasureHunt/complete");
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(completes[0]["vaultID"], 1);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->mVault.isTreasure());
    EXPECT_TRUE(player->mVault.isTreasureCool());
    EXPECT_EQ(CslTown::UITreasureResult::mpInstance, nullptr) << "closed by the castle button";
    expectLogFreeOf({"not found", "Unfind", "Failure to init"});
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace

// A new user taps the plaza's news board: the battle reports open on the
// defence tab with the server's two sample reports (docs/battle-reports.script,
// the screenshot of scripts/run --battle-reports); the first report's replay
// is downloaded and plays, its return button leads to the town, which
// reopens the reports and asks for them again.
TEST_F(HostGameServerTest, TheNewsBoardShowsTheReportsWhoseReplayPlaysAndLeadsBackToThem) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("battle-reports.script", 1000, 540, lines, shot), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    const std::vector<Json::Value> replays = sentActions("battle/getReplayData");
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(replays[0]["replayID"].asUInt64(), 9100000001ULL);
    EXPECT_EQ(sentActions("news/defenseInfo").size(), 2u) << "asked on opening and on reopening";
    EXPECT_EQ(count(lines, "scene BattleSceneWaiting -> BattleSceneReplay"), 1) << "the replay plays";
    CslTown::UIBtlReport* reports = CslTown::UIBtlReport::mpInstance;
    ASSERT_NE(reports, nullptr) << "the town reopened the reports";
    EXPECT_EQ(reports->getStep(), CslTown::UIBtlReport::STEP_IDLE);
    ASSERT_EQ(reports->getPlates().size(), 2u);
    EXPECT_EQ(reports->getPlates()[0]->getName(), "BtlReport.DEF000");
    EXPECT_EQ(reports->getReplayEntries().size(), 1u) << "the struggle report has no replay";
}

// A new user taps the plaza's post: the mail box lists the server's sample
// mails (docs/mail-box.script, the screenshot of scripts/run --mail-box);
// the first is read and deleted, and the other three stay listed.
TEST_F(HostGameServerTest, ThePostShowsTheMailsAndTheFirstIsReadAndDeleted) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("mail-box.script", 650, 640, lines, shot), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(sentActions("mailBox/info").size(), 1u);
    const std::vector<Json::Value> deletes = sentActions("mailBox/delete");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0]["mailboxID"].asUInt(), 5001u) << "the newest mail, read first";
    CslTown::UIMailBox* box = CslTown::UIMailBox::mpInstance;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getStep(), CslTown::UIMailBox::STEP_LIST);
    EXPECT_EQ(box->getMailList().size(), 3u);
    EXPECT_EQ(box->getRowList().size(), 3u);
}

// A new user opens the present box from the plaza's present chest and
// receives the first present (docs/present-box.script, the screenshot of
// scripts/run --present-box): its food reaches the player once, the page
// comes back one shorter and the chest's badge counts what is left.
TEST_F(HostGameServerTest, ThePresentChestShowsThePresentsAndTheFirstIsReceivedOnce) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("present-box.script", 700, 690, lines, shot), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    const std::vector<Json::Value> receives = sentActions("presentBox/receive");
    ASSERT_EQ(receives.size(), 1u);
    EXPECT_EQ(receives[0]["presentID"].asUInt(), 7001u) << "the first present: food";
    EXPECT_EQ(sentActions("presentBox/info2").size(), 2u) << "the page, then the page again";
    CslTown::UIPresentPageVer* box = CslTown::UIPresentPageVer::mpInstance;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getStep(), CslTown::UIPresentPageVer::STEP_LIST);
    EXPECT_EQ(box->getTotalNum(), 12);
    EXPECT_EQ(box->getRowList().size(), 6u);
    EXPECT_EQ(box->getPageButtonList().size(), 3u) << "1, 2 and last";
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    const int food = server.keptStock().second;
    EXPECT_EQ(player->getFoodCount(), food) << "the food counted once";
    EXPECT_GE(food, 500);
    CslTown::PlazaTouchNode* chest = CslTown::MainController::mpInstance
                                         ? CslTown::MainController::mpInstance->getPlazaTouchNode("PRZ")
                                         : nullptr;
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(chest->getBadge(), nullptr);
    EXPECT_EQ(chest->getBadge()->getNumber(), 12);
    for (const std::string& line : lines) EXPECT_EQ(line.find("lacks"), std::string::npos) << line;
}

// A new user opens the battle reports from the news board and turns to the
// battle tab (docs/battle-report-tabs.script, the screenshots of scripts/run
// --report-defence, --report-battle and --report-captions): the league and
// trophy plates stand with their reward captions turning.
TEST_F(HostGameServerTest, TheBattleTabShowsTheLeagueAndTrophyPlatesWithTurningCaptions) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("battle-report-tabs.script", 700, 690, lines, shot), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(sentActions("news/defenseInfo").size(), 1u);
    EXPECT_EQ(sentActions("news/leagueInfo").size(), 1u);
    EXPECT_EQ(sentActions("news/trophyInfo").size(), 1u);
    CslTown::UIBtlReport* reports = CslTown::UIBtlReport::mpInstance;
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(CslTown::UIBtlReport::sTabNo, 2);
    ASSERT_EQ(reports->getPlates().size(), 3u) << "two league reports and a trophy";
    std::vector<std::string> names;
    for (engine::ui::Widget* plate : reports->getPlates()) names.push_back(plate->getName());
    EXPECT_EQ(names, (std::vector<std::string>{"BtlReport.LEA000", "BtlReport.TRO001", "BtlReport.LEA002"}));
    const CslTown::LeagueInfo& league = reports->getMergedList()[0].mLeague;
    EXPECT_GT(league.mCaption.mPageTimer, 0.f);
    EXPECT_LE(league.mCaption.mPageTimer, CslTown::UIBtlReport::kCaptionSeconds);
    ASSERT_NE(league.mCaption.mpLabel, nullptr);
    EXPECT_FALSE(league.mCaption.mpLabel->getStringValue().empty());
    for (const std::string& line : lines) EXPECT_EQ(line.find("lacks"), std::string::npos) << line;
}

#ifdef VORNHALL_DEVELOPMENT_TOOLS
// The development start at the debug menu, as a new user (docs/debug-menu.script,
// scripts/run --debug-menu): the account selector's empty slot 01 registers
// the server's first account, the empty slot 00 a second one, and slot 01
// signs the first in again with the auth ID it kept, without registering;
// its menu's offline battle plays against the computer.
TEST_F(HostGameServerTest, TheDebugMenuSwitchesBetweenTwoAccountsAndStartsItsOfflineBattle) {
    afterLaunch = [] { return host::startDebugMenu(""); };
    menuKeyAction = [] { host::openDebugMenu(); };
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("debug-menu.script", 1400, 20, lines, shot), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(count(lines, "host: the debug menu"), 4) << "at the start and on each menu key";
    EXPECT_EQ(sentActions("user/regist").size(), 2u);
    std::vector<std::string> signedIn;
    for (const auto& e : server.game().envelopes())
        if (!e.action("user/login").isNull()) signedIn.push_back(e.envelope["authID"].asString());
    ASSERT_FALSE(signedIn.empty());
    EXPECT_EQ(signedIn.back(), "dev-auth-100001") << "the first account again";
    EXPECT_NE(std::find(signedIn.begin(), signedIn.end(), "dev-auth-100002"), signedIn.end());
    EXPECT_EQ(AccountSelector::GetSlotInUse(), 1);
    EXPECT_EQ(AccountSelector::GetSlotAuthID(0), "dev-auth-100002");
    EXPECT_EQ(AccountSelector::GetSlotUserName(0), "YOU2");
    EXPECT_EQ(AccountSelector::GetSlotAuthID(1), "dev-auth-100001");
    EXPECT_EQ(AccountSelector::GetSlotUserName(1), "YOU");
    EXPECT_EQ(CslTown::GetCurrentUserID(), 100001u);
    EXPECT_EQ(CslTown::GetCurrentUserName(), "YOU");
    EXPECT_EQ(count(lines, "scene BattleSceneWaiting -> BattleSceneStandAlone"), 1) << "the offline battle plays";
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::DevelopOffline);
    EXPECT_EQ(gBattleClientInfo.myUserID, 100001u);
}

TEST_F(HostGameServerTest, TheDebugMenusSoundTestListsTheSampleCuesAndPlaysATappedOne) {
    afterLaunch = [] { return host::startDebugMenu(""); };
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("sound-test.script", 300, 245, lines, shot), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::vector<std::string> played;
    for (const audio::PlaybackRecord& r : audio::StandIn::playbacks()) played.push_back(r.cueName);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front().rfind("SE_", 0), 0u) << "the tap row's interface sound";
    // The drags end among the sample banks' sound and music cues; whichever row the tap meets plays.
    bool cue = false;
    for (size_t i = 1; i < played.size(); ++i)
        cue |= played[i].rfind("SE_WEP_", 0) == 0 || played[i].rfind("BGM_", 0) == 0;
    EXPECT_TRUE(cue) << "a tapped cue row reaches the audio record: " << testing::PrintToString(played);
}

TEST_F(HostGameServerTest, TheUnitPickerDevelopmentStartClosesOnItsBackEntry) {
    afterLaunch = [] { return host::startDebugMenu("") && host::openDebugTool("unit-picker"); };
    std::vector<std::string> lines;
    ASSERT_EQ(runHost(lines, 60, "30 tap 200 164\n"), 0);
    EXPECT_EQ(count(lines, "host: the unit picker"), 2) << "opened, then closed";
    EXPECT_EQ(count(lines, "host: the unit picker was cancelled"), 1) << "the back entry at (160, 476)";
}

namespace {

// The running scene's layer of type T, or null.
template <class T>
T* runningLayer() {
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
        for (engine::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}
}  // namespace

TEST_F(HostGameServerTest, TheTextureTestShowsItsEtc1AndPngTexturesAlikeOverBlack) {
    afterLaunch = [] { return host::startDebugMenu("") && host::openDebugTool("texture-test"); };
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("texture-test.script", 110, 100, lines, shot), 0);
    EXPECT_EQ(count(lines, "host: the texture test"), 1);
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find("cannot read"), std::string::npos) << "the sample has the pictures: " << line;
    EXPECT_EQ(ETC1TestScene::msBgMode, 0) << "white, the picture, then black";
    engine::DecodedPng png;
    ASSERT_TRUE(readScreenshot(shot, png));
    ASSERT_EQ(png.width, 1136);
    ASSERT_EQ(png.height, 640);
    const auto at = [&](int x, int y) { return &png.pixels[((static_cast<std::size_t>(639 - y)) * 1136 + x) * 4]; };
    // The ETC1 texture covers (0, 100)-(480, 580) and the PNG the next 480
    // points: the same picture, apart from the compression's small errors.
    long difference = 0, lit = 0, samples = 0;
    for (int y = 104; y < 576; y += 8)
        for (int x = 4; x < 476; x += 8) {
            const uint8_t* etc = at(x, y);
            const uint8_t* plain = at(x + 480, y);
            for (int c = 0; c < 3; ++c) difference += std::abs(etc[c] - plain[c]);
            lit += plain[0] + plain[1] + plain[2] > 60 ? 1 : 0;
            ++samples;
        }
    EXPECT_GT(lit, samples / 2) << "both textures show";
    EXPECT_LT(difference / (samples * 3), 12) << "the ETC1 texture looks like the PNG";
    for (int y : {50, 320, 620}) {
        const uint8_t* back = at(1100, y);
        EXPECT_EQ(back[0] + back[1] + back[2], 0) << "black beside them at " << y;
    }
}

TEST_F(HostGameServerTest, TheScrollTestDevelopmentStartOpensItsDarkGreenLayer) {
    afterLaunch = [] { return host::startDebugMenu("") && host::openDebugTool("scroll-test"); };
    std::vector<std::string> lines;
    ASSERT_EQ(runHost(lines, 20, nullptr), 0);
    EXPECT_EQ(count(lines, "host: the scroll test"), 1);
    EXPECT_NE(runningLayer<ScrollTest03>(), nullptr);
}

TEST_F(HostGameServerTest, TheChrViewerHoldsASampleModelAndStepsItOneFrame) {
    afterLaunch = [] { return host::startDebugMenu(""); };
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("chr-viewer.script", 260, 250, lines, shot), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    auto* viewer = runningLayer<ChrViewer>();
    ASSERT_NE(viewer, nullptr) << "the debug menu's Chr Viewer entry opened the viewer";
    EXPECT_EQ(viewer->getMenuMode(), 2) << "the anm list of the loaded model";
    AEAnm::AnmNode* shown = viewer->getModelLayer()->getSingleModel();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(viewer->getModelLayer()->request.getModelName(), "HUM");
    EXPECT_EQ(shown->getCurrentAnmName(), "wait");
    EXPECT_EQ(shown->getDirection(), 0) << "held by <Pause>";
    auto* label = dynamic_cast<engine::LabelTTF*>(viewer->getChildByTag(ChrViewer::kFrameLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), std::to_string(shown->getCurrentFrame()));
    int markers = 0;
    for (int row = 0; row < ChrViewerComponent::ModelLayer::kMarkerCount; ++row)
        markers += viewer->getModelLayer()->getMarker(row)->isVisible() ? 1 : 0;
    EXPECT_EQ(markers, 4) << "hpbar, zahyou, hold01 and bullet";
}

TEST_F(HostGameServerTest, TheBadgeViewerLaysOutTheSampleBadgesAndZoomsOut) {
    afterLaunch = [] { return host::startDebugMenu(""); };
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("badge-viewer.script", 130, 120, lines, shot), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    auto* viewer = runningLayer<CharaBadgeTest>();
    ASSERT_NE(viewer, nullptr) << "the debug menu's Badge Viewer entry opened the viewer";
    const std::vector<engine::Node*>& shown = viewer->getShownIcons();
    ASSERT_EQ(shown.size(), 45u) << "40 badges and the empty record: three rows of 15";
    std::vector<int> ids;
    int sparkles = 0;
    for (engine::Node* node : shown) {
        auto* icon = dynamic_cast<CharaBadgeIcon*>(node);
        ASSERT_NE(icon, nullptr);
        ids.push_back(icon->getDispID());
        for (engine::Node* child : icon->getChildren()) sparkles += dynamic_cast<AEAnm::AnmNode*>(child) ? 1 : 0;
    }
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids[39], 40);
    EXPECT_EQ(ids.back(), 0);
    EXPECT_EQ(sparkles, 30) << "every badge but the multiples of 4";
    EXPECT_FLOAT_EQ(viewer->getGridLayer()->getScale(), 0.5f) << "the pinch";
    EXPECT_EQ(viewer->getGridLayer()->getPosition(), engine::Point(-280.f, 0.f)) << "the drag";
}

TEST_F(HostGameServerTest, TheTrophyViewerShowsAPageOfLargeTrophiesDarkenedAndRestored) {
    afterLaunch = [] { return host::startDebugMenu(""); };
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("trophy-viewer.script", 130, 120, lines, shot), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    auto* viewer = runningLayer<TrophyTest>();
    ASSERT_NE(viewer, nullptr) << "the debug menu's Trophy Viewer entry opened the viewer";
    const std::vector<engine::Node*>& shown = viewer->getShownIcons();
    ASSERT_EQ(shown.size(), 30u) << "LARGE 1: six rows of five";
    EXPECT_FALSE(viewer->isDark()) << "DARK twice";
    int models = 0;
    for (engine::Node* node : shown) {
        auto* icon = dynamic_cast<TrophyIcon*>(node);
        ASSERT_NE(icon, nullptr);
        if (AEAnm::AnmNode* figure = icon->getFigureNode()) {
            ++models;
            EXPECT_EQ(figure->getCurrentAnmName(), "std");
            EXPECT_EQ(figure->getColor(), engine::Color3B(255, 255, 255));
        } else {
            EXPECT_NE(icon->getFigure(), nullptr) << "a figure picture";
        }
    }
    EXPECT_EQ(models, 15) << "the odd trophies stand a sample unit";
    EXPECT_LT(viewer->getGridLayer()->getScale(), 0.4f) << "the pinch";
}
#endif

namespace {

// The option screens as a new user would reach them (docs/option-settings.script):
// the news page's sound link opens the sound screen, a drag on the music
// slider sets the music volume, the frame's back button sends the options
// and reopens the news page, whose notification link opens the notification
// screen; its first switch goes off and back sends the options again. The
// game server keeps them: the next start reads them back.
TEST_F(HostGameServerTest, TheNewsPageSoundAndNotificationLinksOpenTheirScreensAndLeavingSendsTheOptions) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("option-settings.script", 760, 590, lines, shot), 0);
    const std::vector<Json::Value> sent = sentActions("option/setOptions");
    ASSERT_EQ(sent.size(), 2u) << "once per screen left";
    const int volume = sent[0]["options"]["masterBgmVolume"].asInt();
    EXPECT_GT(volume, 25) << "dragged from the right end towards the middle";
    EXPECT_LT(volume, 75);
    EXPECT_EQ(sent[0]["options"]["music"].asInt(), 1);
    EXPECT_EQ(sent[0]["options"]["levelup"].asInt(), 1);
    EXPECT_EQ(sent[1]["options"]["levelup"].asInt(), 0) << "the notification screen's first switch";
    EXPECT_EQ(sent[1]["options"]["masterBgmVolume"].asInt(), volume);
    EXPECT_FALSE(sent[0]["options"].isMember("language"));
    ASSERT_NE(Sound::SoundManager::mpInstance, nullptr);
    EXPECT_FLOAT_EQ(Sound::SoundManager::mpInstance->getMasterVolume_BGM(), static_cast<float>(volume) * 0.01f);
    EXPECT_NE(CslTown::UITopix::mpInstance, nullptr) << "back on the news page";
    EXPECT_EQ(CslTown::UIOptionCtrl::mpInstance, nullptr);
    expectLogFreeOf({"not found", "Unfind", "Failure to init"});
    EXPECT_TRUE(std::filesystem::exists(shot));

    // The next start asks for the options and gets the kept ones.
    server.game().clearEnvelopes();
    ASSERT_EQ(runHost(lines), 0);
    EXPECT_EQ(sentActions("option/getOptions").size(), 1u);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->mOptionInfo.levelup, 0);
    EXPECT_EQ(player->mOptionInfo.masterBgmVolume, volume);
}

// docs/option-menu.script: the headquarters' settings button opens the option
// list, every item its screen, back returns to the list; the setting screens
// send the options once each, and the data item signs out to the title.
TEST_F(HostGameServerTest, TheHeadquartersOptionListOpensEveryItemAndItsDataItemSignsOut) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("option-menu.script", 1650, 550, lines, shot), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(sentActions("option/setOptions").size(), 6u)
        << "shouts, sound, watching, friend attacks, notifications and graphics";
    EXPECT_EQ(sentActions("option/getShoutMessage").size(), 1u);
    EXPECT_EQ(sentActions("user/getRubyBreakdown").size(), 1u);
    EXPECT_EQ(sentActions("user/rename").size(), 0u);
    EXPECT_EQ(CslTown::UIOptionCtrl::mpInstance, nullptr);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getName(), "Entry") << "signed out to the start-up scene";
    bool signedOut = false;
    for (const std::string& line : logLines()) {
        signedOut = signedOut || line.find("logged out, back to the start-up scene") != std::string::npos;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot read"), std::string::npos) << line;
        EXPECT_EQ(line.find("Failure to init"), std::string::npos) << line;
    }
    EXPECT_TRUE(signedOut);
}

// docs/option-transfer.script: the news page's data transfer link, the
// password page and the issue button; the server's code shows in the dialog,
// and the password reaches no log line.
TEST_F(HostGameServerTest, TheNewsPagesTransferLinkIssuesACodeForThePasswordTypedTwice) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("option-transfer.script", 770, 760, lines, shot), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    const std::vector<Json::Value> sent = sentActions("user/getDataReplacementPassword2");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["password"], "pass1234");
    EXPECT_EQ(sent[0]["rePassword"], "pass1234");
    ASSERT_NE(CslTown::UIOptionCtrl::mpInstance, nullptr);
    auto* transfer = dynamic_cast<CslTown::UIOptionDataChange*>(CslTown::UIOptionCtrl::mpInstance->getScreen());
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->getIssuedCode().size(), 8u);
    ASSERT_NE(transfer->getIssueDialog(), nullptr);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("pass1234"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot read"), std::string::npos) << line;
        EXPECT_EQ(line.find("Failure to init"), std::string::npos) << line;
    }
}

// docs/option-transfer-new.script after docs/option-transfer.script: a second
// data folder types the first's code and password, confirms the account found
// and restarts signed in as that account; its own records keep nothing of the
// account it had.
TEST_F(HostGameServerTest, ASecondDataFolderTakesTheFirstsCodeAndRestartsAsThatAccount) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("option-transfer.script", 770, 760, lines, shot), 0);
    const std::string first = HTTPDataMediator::mAuthID;
    ASSERT_FALSE(first.empty());
    const std::string folderA = folder;
    folder = folderA + "second/";
    std::filesystem::create_directories(folder);
    std::ifstream file(std::string(TEST_SOURCE_DIR) + "/../docs/option-transfer-new.script");
    ASSERT_TRUE(file);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    lines.clear();
    server.game().clearEnvelopes();
    ASSERT_EQ(runHost(lines, 1300, text.c_str(), folder + "new.png", 1290), 0);
    EXPECT_TRUE(std::filesystem::exists(folder + "new.png"));
    const std::vector<Json::Value> looked = sentActions("user/getReplacementUserInfo2");
    ASSERT_EQ(looked.size(), 1u);
    EXPECT_EQ(looked[0]["code"].asString().size(), 8u);
    EXPECT_EQ(looked[0]["password"], "pass1234");
    ASSERT_EQ(sentActions("user/dataReplacement2").size(), 1u);
    EXPECT_EQ(HTTPDataMediator::mAuthID, first) << "signed in as the first folder's account";
    EXPECT_EQ(Util::SaveData::getString(1, "AUI", ""), first);
    EXPECT_EQ(Util::SaveData::getString(12, "AUI", ""), first);
    // The second folder signed in as its own new account, then as the moved one.
    std::vector<std::string> logins;
    for (const auto& e : server.game().envelopes())
        if (!e.action("user/login").isNull()) logins.push_back(e.envelope["authID"].asString());
    ASSERT_GE(logins.size(), 2u);
    EXPECT_NE(logins.front(), first);
    EXPECT_EQ(logins.back(), first);
    EXPECT_EQ(CslTown::GetCurrentUserName(), "YOU");
    EXPECT_NE(CastleTownMain::mpInstance, nullptr) << "in that account's town";
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("pass1234"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("Failure to init"), std::string::npos) << line;
    }
    folder = folderA;
}

}  // namespace

// docs/option-rename.script as a new user plays it: the news page's name
// link renames the player on the game server and the town's HUD shows the
// new name; going on, the page's present code link redeems the sample's code
// and its dialog's close button ends on the title.
TEST_F(HostGameServerTest, TheNewsNameLinkRenamesThePlayerOnTheServerAndTheHudShowsTheNewName) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("option-rename.script", 700, 690, lines, shot), 0);
    const std::vector<Json::Value> renamed = sentActions("user/rename");
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(renamed[0]["name"].asString(), "新城主");
    EXPECT_EQ(server.renamedName(), "新城主") << "the server took the name";
    EXPECT_EQ(CslTown::GetCurrentUserName(), "新城主");
    ASSERT_NE(CslTownWidget::mpInstance, nullptr);
    GUIBase* hud = CslTownWidget::mpInstance->getScreen();
    ASSERT_NE(hud, nullptr);
    std::string shown;
    // The name is decorated text inside its label.
    for (const char* name : {"Username", "user_name"})
        if (engine::ui::Widget* label = GUIBase::getChildByNameRec(hud->getRootWidget(), name))
            if (auto* text = dynamic_cast<GUIStFont2Cache*>(label->getChildByName(GUIBase::kStFont2Name)))
                shown = text->getStringValue() ? text->getStringValue() : "";
    EXPECT_EQ(shown, "新城主") << "the HUD's name";
    EXPECT_EQ(CslTown::UIOptionCtrl::mpInstance, nullptr) << "the close button showed the town";
    expectLogFreeOf({"not found", "Failure to init"});
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(HostGameServerTest, GoingOnTheNewsPresentCodeLinkRedeemsTheSampleCodeAndEndsOnTheTitle) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("option-rename.script", 1150, 1140, lines, shot), 0);
    EXPECT_EQ(server.renamedName(), "新城主");
    const std::vector<Json::Value> codes = sentActions("option/inputEventCode");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0]["serialCode"].asString(), "GIFT0000001");
    EXPECT_FALSE(codes[0].isMember("prefix"));
    Entry* entry = nullptr;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        for (engine::Node* child : scene->getChildren())
            if (auto* e = dynamic_cast<Entry*>(child)) entry = e;
    EXPECT_NE(entry, nullptr) << "restarted at the start-up scene";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// docs/option-faq.script: the news page's help link opens the help and FAQ,
// a category, its sub-list and an answer; the frame's back button leaves it
// for the news page.
TEST_F(HostGameServerTest, TheNewsHelpLinkOpensTheFaqAndItsBackButtonReturnsToTheNews) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("option-faq.script", 720, 670, lines, shot), 0);
    EXPECT_EQ(CslTown::UIOptionCtrl::mpInstance, nullptr);
    ASSERT_NE(CslTown::UITopix::mpInstance, nullptr) << "back on the news page";
    EXPECT_TRUE(CslTown::UITopix::mpInstance->isPageShown());
    expectLogFreeOf({"not found", "cannot read", "Failure to init"});
    // At the screenshot the answer page is shown: its light paper right of the categories.
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(shot));
    const auto paper = image->getPixel(600, 500);
    EXPECT_GT(paper.r, 200);
    EXPECT_GT(paper.b, 160);
}

// docs/egg-buy.script: the shop's egg list, the bat's egg and its panel's buy
// button: the egg's confirmation asks its ruby price, and its ruby button
// buys the egg from the server's rubies.
TEST_F(HostGameServerTest, AnEggsPanelBuyButtonOpensItsConfirmationAndTheRubyButtonBuysIt) {
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("egg-buy.script", 760, 650, lines, shot), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    const std::vector<Json::Value> bought = sentActions("shop/buy");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["itemID"], 202);
    EXPECT_EQ(bought[0]["rubyUseFlg"], 0) << "priced in rubies: nothing short to buy";
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getRubyCount(), 300 - 80) << "the server's rubies after the egg";
    EXPECT_EQ(CslTown::ConfirmBuyEgg::mpInstance, nullptr) << "the confirmation is gone";
}

// docs/worker-buy.script: the trainer not hired, his training ground's menu
// offers him; the worker dialog's money button finds the keen short, and the
// shortage dialog's ruby button buys the keen and the trainer in one batch.
TEST_F(HostGameServerTest, ATrainingGroundsMissingWorkerButtonBuysTheTrainerWithTheShortKeenInRubies) {
    devserver::StartupSettings startup;
    startup.unhiredWorker = 3;
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("worker-buy.script", 760, 585, lines, shot, nullptr, &startup), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    const std::vector<Json::Value> bought = sentActions("shop/buy");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["itemID"], 103);
    EXPECT_EQ(bought[0]["rubyUseFlg"], 1);
    EXPECT_EQ(sentActions("shop/buyShortageMoney").size(), 1u);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->mCastleInfo.getWorkerFlag(2)) << "the trainer is hired";
}

// docs/challenge.script: the sample player arrives with challenge letters;
// the town's arrival opens their window, the first letter's confirmation
// uses it and the window goes.
TEST_F(HostGameServerTest, AnArrivalWithChallengeLettersOpensTheirWindowWhoseFirstLetterIsUsed) {
    devserver::StartupSettings startup;
    startup.challengeLetters = true;
    std::vector<std::string> lines;
    std::string shot;
    ASSERT_EQ(runDocScript("challenge.script", 640, 500, lines, shot, nullptr, &startup), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(sentActions("challengeItem/Info").size(), 1u);
    const std::vector<Json::Value> used = sentActions("item/useItem");
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0]["itemID"], 56);
    EXPECT_TRUE(sentActions("challengeItem/notUse").empty());
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->mLeagueUseItem.mShowChallengeItem, 0) << "the letters are decided";
    for (const std::string& line : lines) {
        for (const char* defect : {"cannot read", "not found", "Unfind", "Failure to init"})
            EXPECT_EQ(line.find(defect), std::string::npos) << line;
    }
}
