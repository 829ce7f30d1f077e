// The waiting scene and the battle scenes it hands over to, shown by the
// engine and stepped by the frame pump against the process-wide battle host
// and its local server: the host's development start of an offline battle
// from the first frame to the closed room and the watch-replay road back
// through a new waiting scene, the steps' edge cases (entry
// actions, accept-joins, time-outs, the computer joins), the declarations'
// fields, the online scene's frame and the stand-alone scene's pause.

#include <gtest/gtest.h>

#include <fstream>

#include <filesystem>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneStandAlone.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Server/ReadyStartParams.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Scene/BattleLabels.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "SceneUtil.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "app/DevelopmentStart.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "DevGameServer.h"
#include "support/JsonText.h"
#include "support/DialogKit.h"
#include "Battle/Scene/BattleNotificationCtrl.h"
#include "Battle/Scene/BattleSceneError.h"
#include "Battle/Scene/BattleSceneReplay.h"
#include "Battle/Scene/RestartData.h"
#include "Battle/Scene/UIReplay.h"
#include "Battle/Scene/UITournament.h"
#include "Battle/Simulation/BattleConst.h"
#include "Battle/Simulation/BattleRecords.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/VideoShareCtrl.h"
#include "libs/LibEveryplay/Everyplay.h"
#include "GUI/InputManager.h"
#include "Util/SaveData.h"
#include "Util/TextManager.h"
#include "Util/net/HttpManager.h"
#include "Util/net/JsonRPC.h"
#include "engine/io/UserDefault.h"
#include "java/JavaRegistry.h"
#include "libs/LibAppNotification/AppNotificationBody.h"

namespace {

using Mode = Battle::BattleMode;
using Room = BtlServer::BattleServerFacilitator;
using Waiting = BattleSceneWaiting;
using Online = BattleSceneOnline;

constexpr unsigned kPlayer = 1000001;

class BattleScenesTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(PROJECT_RESOURCES_DIR) + "/");
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->initMasterData());
        Util::InitRand(5u);
        host = std::make_unique<BattleServerInstance>();
        BattleServerInstance::setInstance(host.get());
    }
    void TearDown() override {
        // The scenes go before the host they are registered with.
        if (waiting) waiting->release();
        waiting = nullptr;
        testkit::EngineTest::TearDown();
        BattleServerInstance::setInstance(nullptr);
        host.reset();
        server.reset();
        dev.reset();
    }

    // The scene's first layer, as the host and the executor find it.
    template <class T>
    T* runningLayer() const {
        engine::Scene* running = director()->getRunningScene();
        if (running == nullptr || running->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(running->getChildren().front());
    }

    // A waiting scene for the start parameters as they stand, run directly
    // (as the hand-overs do) and kept by the test.
    Waiting* showWaiting() {
        engine::Scene* scene = Waiting::scene();
        EXPECT_NE(scene, nullptr);
        director()->runWithScene(scene);
        AddChildSystemLayer(scene);
        waiting = dynamic_cast<Waiting*>(scene->getChildren().front());
        waiting->retain();
        return waiting;
    }

    // Replaces the channel after the scene opened it: requests are kept
    // and reach no room.
    void keepRequests() {
        host->setCommandChannel([this](const char* tag, const Json::Value& json, unsigned) {
            if (std::string(tag) == "ClientCmd") requests.push_back(json);
        });
    }
    std::vector<Json::Value> joins() const {
        std::vector<Json::Value> found;
        for (const Json::Value& json : requests)
            if (json["cmd"].asString() == "decJoin") found.push_back(json);
        return found;
    }
    // The offline start's stand-alone battle scene, running; null when it cannot be made.
    BattleSceneStandAlone* runStandAlone() {
        offlineStart();
        engine::Scene* scene = BattleSceneStandAlone::scene(std::make_unique<BtlClient::Facilitator>());
        if (!scene || scene->getChildren().empty()) return nullptr;
        director()->runWithScene(scene);
        return dynamic_cast<BattleSceneStandAlone*>(scene->getChildren().front());
    }
    void offlineStart(Mode mode = Mode::Offline) {
        CslTown::SetCurrentUserID(kPlayer);
        gBattleClientInfo.clear(kPlayer);
        gBattleClientInfo.setMode(mode, Battle::SubMode::OneVsOne);
        gBattleClientInfo.name = "Player";
    }
    static std::unique_ptr<BattleServerCmd::CmdBase> acceptJoin(unsigned user, bool accepted, int code) {
        return std::make_unique<BattleServerCmd::CmdAcceptJoin>(user, accepted, code);
    }

    // The fake game server behind the API client, made on first use.
    testkit::FakeGameServer& gameServer() {
        if (!server) {
            server = std::make_unique<testkit::FakeGameServer>();
            Util::HttpManager::getInstance()->setDomain(server->domain());
            new HTTPDataMediator();
        }
        return *server;
    }
    // The development game server of tools/game_server behind the API client.
    testkit::FakeGameServer& devGameServer() {
        if (!dev) {
            dev = std::make_unique<devserver::DevGameServer>();
            std::string error;
            EXPECT_TRUE(dev->start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
            Util::HttpManager::getInstance()->setDomain(dev->game().domain());
            new HTTPDataMediator();
        }
        return dev->game();
    }
    // Frames without moving the clock until `done` holds.
    bool waitFor(const std::function<bool()>& done) {
        return net.runUntilRealTime(done, std::chrono::seconds(10));
    }
    // The running scene's first layer of that kind, wherever the transition put it.
    template <class T>
    static T* findLayer() {
        std::function<T*(engine::Node*)> walk = [&](engine::Node* node) -> T* {
            if (auto* found = dynamic_cast<T*>(node)) return found;
            for (engine::Node* child : node->getChildren())
                if (T* found = walk(child)) return found;
            return nullptr;
        };
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running == nullptr) return nullptr;
        if (T* found = walk(running)) return found;
        auto* transition = dynamic_cast<engine::TransitionScene*>(running);
        return transition && transition->getInScene() ? walk(transition->getInScene()) : nullptr;
    }

    std::unique_ptr<BattleServerInstance> host;
    Waiting* waiting = nullptr;
    std::vector<Json::Value> requests;
    std::unique_ptr<testkit::FakeGameServer> server;
    std::unique_ptr<devserver::DevGameServer> dev;
    testkit::FramePump net{nullptr};
};

// --- The whole road

TEST_F(BattleScenesTest, TheDevelopmentStartPlaysAnOfflineBattleFromTheWaitingSceneToTheClosedRoom) {
    director()->runWithScene(engine::Scene::create());
    pump.step();
    // What the client receives is recorded, to be watched again below.
    host->getRecordReplay().ready();
    // The start's field is as short as the battle below.
    Json::Value fields = testkit::parseJson(engine::FileUtils::getInstance()->getStringFromFile("MasterBtlField.json"));
    for (Json::Value& field : fields["ParamArray"])
        if (field["id"].asInt() == host::kDevelopmentFieldID) field["sec"] = 4;
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterBtlFieldArray.initWithJsonText(
        Util::JsonValue::toCompactString(fields)));
    ASSERT_TRUE(host::startDevelopmentOfflineBattle());
    waiting = runningLayer<Waiting>();
    if (waiting == nullptr) {
        // The replacement shows at the next frame.
        pump.step();
        waiting = runningLayer<Waiting>();
    }
    ASSERT_NE(waiting, nullptr);
    waiting->retain();
    EXPECT_EQ(gBattleClientInfo.battleMode, Mode::Offline);
    EXPECT_EQ(gBattleClientInfo.myUserID, host::kDevelopmentOfflineUserID);

    // Steps of the waiting scene, each recorded when it becomes current.
    std::vector<int> waitingSteps;
    std::vector<int> battleSteps;
    bool shortened = false;
    BattleSceneStandAlone* battle = nullptr;
    int roomState = 0;
    const bool closed = pump.runUntil(
        [&] {
            if (waiting->getStep() != 0 && (waitingSteps.empty() || waitingSteps.back() != waiting->getStep()))
                waitingSteps.push_back(waiting->getStep());
            if (!shortened && host->getBattleDataPtr() != nullptr) {
                // A short battle, as the battle kit plays one.
                shortened = true;
                Battle::FieldInfo field = host->getBattleDataPtr()->getFieldInfo();
                field.btlSec = 4;
                host->getBattleDataPtr()->initFieldInfo(field);
                host->getBattleServerFacilitatorPtr()->setCountDownSecOverride(1);
            }
            if (battle == nullptr) battle = runningLayer<BattleSceneStandAlone>();
            if (battle != nullptr && (battleSteps.empty() || battleSteps.back() != battle->getStep()))
                battleSteps.push_back(battle->getStep());
            if (host->getBattleServerFacilitatorPtr() != nullptr)
                roomState = host->getBattleServerFacilitatorPtr()->getState();
            // The room's leave order ends the channel (and the local server with it).
            return battle != nullptr && battle->isForcedStop();
        },
        3000);
    ASSERT_NE(battle, nullptr) << "no hand-over; waiting steps ended at " << waiting->getStep();
    EXPECT_TRUE(closed) << "battle step " << battle->getStep() << ", room state " << roomState;
    EXPECT_GE(roomState, Room::kStateDisconnect);
    pump.step();
    EXPECT_EQ(host->getBattleServerLayer(), nullptr);
    EXPECT_FALSE(battle->isRegisteredToServerInstance());
    EXPECT_EQ(waitingSteps, (std::vector<int>{1, 3, 4, 5, 6, 10}));
    // Handed over directly: the battle scene's scene is the running one, no transition.
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
    EXPECT_FALSE(waiting->hasExecutor());
    EXPECT_EQ(battleSteps, (std::vector<int>{1, 2, 3, 4, 6}));
    // The forced stop in the result step stays there.
    EXPECT_EQ(battle->getStep(), Online::kStepResult);

    // The room heard the player and the development computer join (without a
    // development game server, user 0 joins as 999999).
    DataBase::UserInfo* cpu = host->SVDB()->GetUserInfo(Waiting::kCpuUserID);
    ASSERT_NE(cpu, nullptr);
    EXPECT_EQ(cpu->teamIndex, 2);
    ASSERT_NE(host->SVDB()->GetUserInfo(host::kDevelopmentOfflineUserID), nullptr);
    EXPECT_TRUE(battle->getExecutor().battleFinished);
    EXPECT_FALSE(battle->isEnableCreateUnit());

    // The watch-replay road: the host's recording of the battle just fought
    // played in a new waiting scene, from step 5 (no join) to the same hand-over.
    battle->requestStep(Online::kStepWatchReplayCountDown);
    pump.step(2);
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(gBattleClientInfo.battleMode, Mode::Replay);
    EXPECT_EQ(gBattleClientInfo.replayData.getProtocolCount() > 3, true);
    EXPECT_FALSE(host->getRecordReplay().isEffective());
    waiting->release();
    waiting = nullptr;
    BattleSceneStandAlone* first = battle;
    first->retain();
    waitingSteps.clear();
    battle = nullptr;
    ASSERT_TRUE(pump.runUntil(
        [&] {
            if (waiting == nullptr) {
                waiting = runningLayer<Waiting>();
                if (waiting) waiting->retain();
            }
            if (waiting && waiting->getStep() != 0 &&
                (waitingSteps.empty() || waitingSteps.back() != waiting->getStep()))
                waitingSteps.push_back(waiting->getStep());
            if (battle == nullptr) battle = runningLayer<BattleSceneStandAlone>();
            if (battle == first) battle = nullptr;
            return battle != nullptr && battle->getExecutor().battleFinished;
        },
        3000));
    first->release();
    EXPECT_EQ(waitingSteps, (std::vector<int>{5, 6, 10}));
    EXPECT_EQ(host->getBattleServerLayer(), nullptr);
    EXPECT_GT(battle->getMaxPushedCmdNumber(), 100);
}

// The count-down's logos and the HUD come from sheets the waiting scene
// starts decoding on worker threads: the battle scene finds them read before
// its count-down, and keeps them through the scenes' trims of unused pictures.
TEST_F(BattleScenesTest, TheBattlesSheetsAreReadAheadBeforeItsCountDownAndOutliveTheTrims) {
    director()->runWithScene(engine::Scene::create());
    pump.step();
    ASSERT_TRUE(host::startDevelopmentOfflineBattle());
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    BattleSceneStandAlone* battle = nullptr;
    ASSERT_TRUE(pump.runUntil(
        [&] {
            battle = runningLayer<BattleSceneStandAlone>();
            return battle != nullptr && frames->isSheetLoaded("ui_result.plist");
        },
        3000));
    EXPECT_LT(battle->getStep(), BattleSceneStandAlone::kStepBattle);
    EXPECT_TRUE(frames->isSheetLoaded("UI_BTL.plist"));
    RemoveUnusedResourceCache();
    EXPECT_TRUE(frames->isSheetLoaded("ui_result.plist"));
    EXPECT_NE(engine::TextureCache::getInstance()->textureForKey("ui_result.png"), nullptr);
}

// The development offline battle played to its end as short as the battle kit
// plays one, on the grass field with swaying leaves added: the texts of the
// commands the client took, without their send times.
std::vector<std::string> playSwayingDevelopmentBattle(BattleServerInstance& host, testkit::FramePump& pump,
                                                                const std::string& folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    Json::Value picture = testkit::parseJson(files->getStringFromFile("bf_grass.json"));
    Json::Value leaves = picture["planeArray"][3];
    leaves["moveType"] = 5;
    leaves.removeMember("planeTag");
    picture["planeArray"].append(leaves);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "bf_swaying.json") << picture.toStyledString();
    files->addSearchPath(folder, true);
    Json::Value fields = testkit::parseJson(files->getStringFromFile("MasterBtlField.json"));
    for (Json::Value& field : fields["ParamArray"]) {
        if (field["id"].asInt() != host::kDevelopmentFieldID) continue;
        field["sec"] = 4;
        field["landFile"] = "bf_swaying.json";
    }
    EXPECT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterBtlFieldArray.initWithJsonText(
        Util::JsonValue::toCompactString(fields)));
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    pump.step();
    host.getRecordReplay().ready();
    if (!host::startDevelopmentOfflineBattle()) return {};
    bool shortened = false;
    BattleSceneStandAlone* battle = nullptr;
    const auto running = [] {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<BattleSceneStandAlone*>(scene->getChildren().front())
                   : nullptr;
    };
    const bool ended = pump.runUntil(
        [&] {
            if (!shortened && host.getBattleDataPtr() != nullptr) {
                shortened = true;
                Battle::FieldInfo field = host.getBattleDataPtr()->getFieldInfo();
                field.btlSec = 4;
                host.getBattleDataPtr()->initFieldInfo(field);
                host.getBattleServerFacilitatorPtr()->setCountDownSecOverride(1);
            }
            if (battle == nullptr) battle = running();
            return battle != nullptr && battle->isForcedStop();
        },
        3000);
    EXPECT_TRUE(ended);
    EXPECT_NE(battle != nullptr ? battle->getFieldLayer() : nullptr, nullptr) << "the field was shown";
    std::vector<std::string> texts;
    const Battle::ReplayData* record = host.getRecordReplay().getData();
    if (record == nullptr) return texts;
    for (size_t i = 0; i < record->getProtocolCount(); ++i) {
        Json::Value command;
        if (!Util::JsonValue::parse(record->getProtocolString(i), command)) {
            texts.push_back(record->getProtocolString(i));
            continue;
        }
        // The room's frames start when its ready sequence ends, which the
        // scenes' own waits move; the order and content are the course.
        if (!command.isObject() || command["cmd"].asString() == "nop") continue;
        // System notices tell the frames they were sent on.
        if (command["cmd"].asString() == "sys") continue;
        command.removeMember("serverTime");
        command.removeMember("exf");
        command.removeMember("cn");
        texts.push_back(Util::JsonValue::toCompactString(command));
    }
    return texts;
}

TEST_F(BattleScenesTest, WhatTheFieldShowsDoesNotChangeTheCourseOfAnOfflineBattle) {
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = 0;
    const std::vector<std::string> full = playSwayingDevelopmentBattle(*host, pump, writableFolder() + "sway/");
    // A new writable folder: the old one went with the teardown.
    TearDown();
    SetUp();
    // The light graphics option leaves the swaying leaves out.
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = 1;
    const std::vector<std::string> light = playSwayingDevelopmentBattle(*host, pump, writableFolder() + "sway/");
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = 0;
    ASSERT_GT(full.size(), 50u);
    EXPECT_EQ(full.size(), light.size());
    for (size_t i = 0; i < std::min(full.size(), light.size()); ++i) {
        if (full[i] == light[i]) continue;
        ADD_FAILURE() << "command " << i << " differs:\n" << full[i] << "\n" << light[i];
        break;
    }
}

// --- The waiting scene's steps

TEST_F(BattleScenesTest, NothingRunsBeforeTheEnterTransitionAndAStepsEntryActionRunsOnce) {
    offlineStart();
    // Created and added, not yet entered: no executor, no channel, no step.
    Waiting* layer = Waiting::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->hasExecutor());
    EXPECT_EQ(layer->getStep(), Waiting::STEP_NULL);
    EXPECT_EQ(layer->getRequestedStep(), Waiting::STEP_WAIT_CONNECT);

    showWaiting();
    EXPECT_EQ(host->getBattleCommandLayer(), nullptr);
    pump.step();
    ASSERT_TRUE(waiting->isEntered());
    ASSERT_TRUE(waiting->hasExecutor());
    ASSERT_NE(host->getBattleServerLayer(), nullptr);
    // The entering frame runs the first step already; offline it is connected at once.
    EXPECT_EQ(waiting->getStep(), Waiting::STEP_WAIT_CONNECT);
    EXPECT_EQ(waiting->getRequestedStep(), Waiting::STEP_DECLARE_JOIN);
    keepRequests();
    // Step 2's entry declares and leaves 3 in the same frame.
    pump.step();
    EXPECT_EQ(waiting->getStep(), Waiting::STEP_WAIT_JOIN);
    ASSERT_EQ(joins().size(), 1u);
    // Asking for the current step only clears the request.
    waiting->requestStep(Waiting::STEP_WAIT_JOIN);
    pump.step(5);
    EXPECT_EQ(joins().size(), 1u);
    EXPECT_EQ(waiting->getFramesInStep(), 5);
    EXPECT_EQ(waiting->getRequestedStep(), Waiting::STEP_NULL);
}

TEST_F(BattleScenesTest, AcceptJoinsStepOnlyForThePlayerAndRefusalsPickTheirText) {
    struct Case {
        unsigned user;
        bool accepted;
        int code;
        int step;  // current two frames later
    };
    const Case cases[] = {
        {kPlayer + 1, true, 0, Waiting::STEP_WAIT_JOIN},        // another user's: consumed
        {kPlayer + 1, false, 3, Waiting::STEP_WAIT_JOIN},       // another user's refusal too
        {kPlayer, true, 0, Waiting::STEP_APPEND_CPU_DUMMY},     // ours
        {kPlayer, false, 1, Waiting::STEP_HOLD},                // refused: dialog and hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.user) + " " + std::to_string(c.accepted) + " " + std::to_string(c.code));
        offlineStart();
        showWaiting();
        pump.step();
        keepRequests();
        pump.step(2);
        ASSERT_EQ(waiting->getStep(), Waiting::STEP_WAIT_JOIN);
        waiting->pushServerCmd(acceptJoin(c.user, c.accepted, c.code));
        pump.step(2);
        EXPECT_EQ(waiting->getStep(), c.step);
        // Never handed to the executor.
        EXPECT_EQ(waiting->getPushedServerCmdCount(), 0);
        waiting->release();
        waiting = nullptr;
        TearDown();
        SetUp();
    }

    const std::vector<std::pair<int, std::string>> texts = {
        {1, "DLT_BTLERR_DIFFERENT_BATTLE_VERSION"},  {10, "DLT_MSG_btl_tmt_not_this_tmt"},
        {11, "DLT_MSG_btl_tmt_double_parent_user"},  {12, "DLT_MSG_btl_tmt_closed_entry"},
        {13, "DLT_MSG_btl_tmt_full_users"},          {14, "DLT_MSG_btl_tmt_reject_by_parent"},
        {15, "DLT_MSG_btl_tmt_leave_parent"},        {16, "DLT_MSG_btl_tmt_entry_time_over"},
        {0, "DLT_BTLERR_REJECT_TO_CONNECT"},         {3, "DLT_BTLERR_REJECT_TO_CONNECT"},
        {-7, "DLT_BTLERR_REJECT_TO_CONNECT"},        {99999, "DLT_BTLERR_REJECT_TO_CONNECT"},
    };
    for (const auto& [code, text] : texts) EXPECT_EQ(Waiting::getRefusalTextID(code), text) << code;
}

TEST_F(BattleScenesTest, TheTournamentEntryStepsOnItsAcceptanceAndTheCeremony) {
    struct Case {
        int code;
        int step;
    };
    // A re-entry waits for its match to come back, the others for the start.
    const Case cases[] = {{0, Waiting::STEP_TMT_WAITING_START}, {1, Waiting::STEP_TMT_WAITING_REENTRY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        requests.clear();
        offlineStart();
        gBattleClientInfo.chatRoomID = 7;
        gBattleClientInfo.tournamentID = 9;
        showWaiting();
        pump.step();
        keepRequests();
        waiting->requestStep(Waiting::STEP_TMT_ENTRY);
        pump.step();
        ASSERT_EQ(waiting->getStep(), Waiting::STEP_TMT_ENTRY);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["cmd"].asString(), "tmtJoin");
        EXPECT_EQ(requests[0]["btlVer"].asUInt(), 20150220u);
        waiting->pushServerCmd(acceptJoin(kPlayer, true, c.code));
        pump.step();
        EXPECT_EQ(waiting->getStep(), c.step);
        if (c.step == Waiting::STEP_TMT_WAITING_START) {
            // The ceremony is taken only while waiting for the start.
            waiting->initUITournamentCeremony(kPlayer, "{}");
            pump.step();
            EXPECT_EQ(waiting->getStep(), Waiting::STEP_TMT_CELEMONY);
        }
        waiting->release();
        waiting = nullptr;
        TearDown();
        SetUp();
    }
}

// A bracket text of places 1..n, the player at place 1.
std::string tournamentBracket(int mode, int entrants) {
    std::string users;
    for (int place = 1; place <= entrants; ++place) {
        const unsigned id = place == 1 ? kPlayer : 2000000 + place;
        users += std::string(users.empty() ? "" : ",") + "{\"posIdx\":" + std::to_string(place) +
                 ",\"userID\":" + std::to_string(id) + ",\"userNm\":\"u\",\"leaderID\":10000,\"winLose\":[]}";
    }
    return "{\"mode\":" + std::to_string(mode) + ",\"users\":[" + users + "]}";
}

TEST_F(BattleScenesTest, TheTournamentRoadRunsOnTheExecutorsTasksFromEntryToTheBattleOrTheCeremony) {
    using Task = BtlClient::DisplayLayerTask;
    struct Case {
        int code;        // the entry's acceptance: 1 re-enters
        bool ceremony;   // the road ends in the ceremony instead of the battle
    };
    const Case cases[] = {{0, false}, {1, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code * 10 + c.ceremony);
        requests.clear();
        offlineStart(Mode::GroupChatTournament);
        gBattleClientInfo.chatRoomID = 7;
        gBattleClientInfo.tournamentID = 9;
        gBattleClientInfo.tournamentParent = true;
        showWaiting();
        pump.step();
        keepRequests();
        EXPECT_EQ(waiting->getStep(), Waiting::STEP_WAIT_CONNECT);
        Util::JsonRPC::status = Util::JsonRPC::kStatusConnected;
        pump.step();
        pump.step();
        ASSERT_EQ(waiting->getStep(), Waiting::STEP_TMT_ENTRY);
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back()["cmd"].asString(), "tmtJoin");
        waiting->pushServerCmd(acceptJoin(kPlayer, true, c.code));
        pump.step();
        if (c.code == 1) {
            // Re-entering: the waiting card until the bracket's command comes back.
            ASSERT_EQ(waiting->getStep(), Waiting::STEP_TMT_WAITING_REENTRY);
            ASSERT_NE(waiting->getTournamentPanel(), nullptr);
            EXPECT_NE(waiting->getTournamentPanel()->classUITournamentWaiting(), nullptr);
            EXPECT_EQ(waiting->getTournamentPanel()->getLocalZOrder(), BattleSceneBase::kZOrderTournamentPanel);
            auto table = std::make_unique<BattleServerCmd::CmdTournamentTable>(4, 4, 4);
            table->setCmdNumber(1);
            table->setExecFrame(1);
            waiting->pushServerCmd(std::move(table));
            pump.step();
            pump.step();
        }
        ASSERT_EQ(waiting->getStep(), Waiting::STEP_TMT_WAITING_START);
        // The bracket comes as the executor's task and replaces the waiting card.
        waiting->getExecutor().appendDisplayTask(Task::MakeTournamentTable(4, tournamentBracket(1, 4)));
        pump.step();
        BtlClient::UITournamentTable* table = waiting->getTournamentTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getLocalZOrder(), BattleSceneBase::kZOrderTournamentPanel);
        EXPECT_EQ(table->getMode(), BtlClient::UITournamentTable::kModeEntry);
        // The organiser's choices become requests; a place outside the table sends nothing.
        requests.clear();
        for (const char* name : {"TMTTable.REJECTBTN5", "TMTTable.REJECTBTN4", "TMTTable.button_team"}) {
            InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
            pump.step();
            pump.step();
        }
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0]["cmd"].asString(), "tmtRej");
        EXPECT_EQ(requests[1]["cmd"].asString(), "tmtStart");
        EXPECT_EQ(table->getResult(), BtlClient::UITournamentTable::kResultNone);
        if (c.ceremony) {
            BtlClient::SaveBattleClientInfoOfTournament();
            waiting->getExecutor().appendDisplayTask(Task::MakeTournamentDispCeremony(kPlayer, "{}"));
            pump.step();
            pump.step();
            EXPECT_EQ(waiting->getStep(), Waiting::STEP_TMT_CELEMONY);
            EXPECT_EQ(BtlClient::GetLastTournamentIDFromSaveData(), 0u);
            ASSERT_NE(waiting->getTournamentPanel(), nullptr);
            ASSERT_NE(waiting->getTournamentPanel()->classUITournamentWinner(), nullptr);
            InputManager::getInstance()->touchEvent("TMTEnd.button_chat", InputManager::TOUCH_EVENT_ENDED);
            // The panel takes the name after the scene's step; the step then leaves.
            for (int i = 0; i < 3; ++i) pump.step();
            EXPECT_EQ(waiting->getStep(), Waiting::STEP_HOLD);
        } else {
            // The room closed: the re-entry record is kept and the battle follows.
            waiting->getExecutor().runEnabled = 1;
            pump.step();
            pump.step();
            EXPECT_EQ(waiting->getStep(), Waiting::STEP_READY_BATTLE);
            EXPECT_EQ(BtlClient::GetLastTournamentIDFromSaveData(), 9u);
            EXPECT_EQ(waiting->getRequestedStep(), Waiting::STEP_EXIT_TO_BATTLEMAIN);
        }
        Util::JsonRPC::status = Util::JsonRPC::kStatusStopped;
        waiting->release();
        waiting = nullptr;
        TearDown();
        SetUp();
    }
}

TEST_F(BattleScenesTest, OneTournamentPanelAtATimeAndTheBracketTasksNeedTheTable) {
    using Task = BtlClient::DisplayLayerTask;
    offlineStart();
    showWaiting();
    pump.step();
    // Without a table the bracket tasks do nothing.
    for (const Task& task : {Task::MakeTournamentCountDown(5), Task::MakeTournamentNextMatch(1, 2),
                             Task::MakeTournamentResultMatch(1, 2), Task::MakeTournamentEvenLv(false)}) {
        waiting->getExecutor().appendDisplayTask(task);
        waiting->doOneDisplayLayerTask();
        EXPECT_EQ(waiting->getTournamentPanel(), nullptr);
    }
    waiting->initUITournamentTable(4, tournamentBracket(1, 2), 99);
    BtlClient::UITournamentTable* table = waiting->getTournamentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getLocalZOrder(), BattleSceneBase::kZOrderTournamentPanel);
    // A second table task only updates the same panel.
    waiting->getExecutor().appendDisplayTask(Task::MakeTournamentTable(8, tournamentBracket(1, 3)));
    waiting->doOneDisplayLayerTask();
    EXPECT_EQ(waiting->getTournamentTable(), table);
    EXPECT_EQ(table->getMaxUserCount(), 4);
    EXPECT_NE(table->findWithIdx(3), nullptr);
    // The even-level task reaches a player's table but not the organiser's own switch.
    struct Case {
        bool organiser;
        bool evenLevel;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        gBattleClientInfo.tournamentParent = c.organiser;
        waiting->getExecutor().appendDisplayTask(Task::MakeTournamentEvenLv(false));
        waiting->doOneDisplayLayerTask();
        EXPECT_EQ(table->isEvenLevel(), c.evenLevel) << c.organiser;
    }
    waiting->setCountDownOnUITournamentTable(12);
    EXPECT_GE(table->getCountDownLabel(), 0);
    // The waiting card replaces the table, and a table task the card.
    waiting->initUITournamentWaiting();
    ASSERT_NE(waiting->getTournamentPanel(), nullptr);
    EXPECT_EQ(waiting->getTournamentTable(), nullptr);
    waiting->getExecutor().appendDisplayTask(Task::MakeTournamentTable(8, tournamentBracket(2, 8)));
    waiting->doOneDisplayLayerTask();
    ASSERT_NE(waiting->getTournamentTable(), nullptr);
    EXPECT_EQ(waiting->getTournamentTable()->getMaxUserCount(), 8);
    int panels = 0;
    for (engine::Node* child : waiting->getChildren())
        panels += dynamic_cast<BtlClient::UITournamentBase*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
}

TEST_F(BattleScenesTest, TheCeremonyClearsTheRecordAndShowsPrizesOnlyToAListedChampion) {
    struct Case {
        const char* text;
        unsigned champion;
        const char* model;
        size_t prizes;
    };
    const Case cases[] = {
        {"", 0, "FIT", 0},
        {"not json", 0, "FIT", 0},
        {R"({"vicUser":{"userID":42,"userNm":"w"},"unitEquip":{"nm":"FIT3"},"rewardUserList":[42],)"
         R"("rewardList":[{"itemKind":2,"itemID":1,"itemNum":1},{"itemKind":2,"itemID":2,"itemNum":1}]})",
         42, "FIT3", 2},
        {R"({"vicUser":{"userID":42},"rewardUserList":[7],"rewardList":[{"itemKind":2,"itemID":1,"itemNum":1}]})", 42,
         "FIT", 0},
    };
    offlineStart();
    gBattleClientInfo.tournamentID = 9;
    showWaiting();
    pump.step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BtlClient::SaveBattleClientInfoOfTournament();
        ASSERT_EQ(BtlClient::GetLastTournamentIDFromSaveData(), 9u);
        waiting->initUITournamentWaiting();
        waiting->getExecutor().appendDisplayTask(BtlClient::DisplayLayerTask::MakeTournamentDispCeremony(1, c.text));
        waiting->doOneDisplayLayerTask();
        EXPECT_EQ(BtlClient::GetLastTournamentIDFromSaveData(), 0u);
        ASSERT_NE(waiting->getTournamentPanel(), nullptr);
        BtlClient::UITournamentWinner* winner = waiting->getTournamentPanel()->classUITournamentWinner();
        ASSERT_NE(winner, nullptr);
        EXPECT_EQ(winner->getLocalZOrder(), BattleSceneBase::kZOrderTournamentPanel);
        EXPECT_EQ(winner->getChampion().userID, c.champion);
        EXPECT_EQ(winner->getChampionInfo().getModelName(), c.model);
        EXPECT_EQ(winner->getPrizes().size(), c.prizes);
    }
}

TEST_F(BattleScenesTest, TheComputerJoinGoesOutOnStepFoursThirdFrameAndTheAcceptanceTimesOut) {
    // An offline siege needs a computer player in team B.
    offlineStart(Mode::SiegeOffline);
    gBattleClientInfo.setLootTargetUserID(303);
    showWaiting();
    pump.step();
    keepRequests();
    pump.step(2);
    ASSERT_EQ(waiting->getStep(), Waiting::STEP_WAIT_JOIN);
    waiting->pushServerCmd(acceptJoin(kPlayer, true, 0));
    pump.step();
    ASSERT_EQ(waiting->getStep(), Waiting::STEP_APPEND_CPU_DUMMY);
    pump.step();
    EXPECT_EQ(joins().size(), 1u);
    pump.step();  // frames in step: 2, the step's third frame
    ASSERT_EQ(joins().size(), 2u);
    const Json::Value cpu = joins().back();
    EXPECT_EQ(cpu["joinUserID"].asUInt(), 303u);
    EXPECT_EQ(cpu["teamIdx"].asUInt(), 2u);
    EXPECT_FALSE(cpu["real"].asBool());
    EXPECT_EQ(cpu["dmyUserName"].asString(), "CPU");
    EXPECT_EQ(cpu["leadUnitID"].asInt(), 0);
    EXPECT_EQ(cpu["userID"].asUInt(), kPlayer);
    pump.step();
    EXPECT_EQ(waiting->getStep(), Waiting::STEP_WAITING_IN_ROOM);

    // A declaration no room answers: the 901st frame in step 3 gives up.
    waiting->release();
    waiting = nullptr;
    TearDown();
    SetUp();
    offlineStart();
    showWaiting();
    pump.step();
    keepRequests();
    pump.step(2);
    ASSERT_EQ(waiting->getStep(), Waiting::STEP_WAIT_JOIN);
    pump.step(Waiting::kAcceptFrames - 1);
    EXPECT_EQ(waiting->getStep(), Waiting::STEP_WAIT_JOIN);
    pump.step(2);
    EXPECT_EQ(waiting->getStep(), Waiting::STEP_HOLD);
    EXPECT_EQ(ErrorDialog::sLastButton, 27);
    // The dialog's button leaves for the town through step 9, which leaves 8.

    // An online battle whose server never answers gives up after 300 frames of step 1.
    waiting->release();
    waiting = nullptr;
    TearDown();
    SetUp();
    offlineStart(Mode::Versus);
    ASSERT_TRUE(gBattleClientInfo.setIpAddrAndPort("127.0.0.1", 1, 0, 0, 1, 1));
    showWaiting();
    pump.step(Waiting::kConnectFrames);
    EXPECT_EQ(waiting->getStep(), Waiting::STEP_WAIT_CONNECT);
    pump.step(2);
    EXPECT_EQ(waiting->getStep(), Waiting::STEP_HOLD);
}

TEST_F(BattleScenesTest, DeclarationsCarryTheStartParametersAndOnlyTheSmallestRealIDAddsComputers) {
    offlineStart(Mode::Versus);
    BattleClientInfo& info = gBattleClientInfo;
    info.battleID = 77;
    info.roomID = 5;
    info.myTeam = 1;
    info.leaderUnitID = 10100;
    info.setMemberCount(2, 2);
    info.addClientInfo(kPlayer, 1);
    info.addClientInfo(kPlayer + 5, 2);
    info.addClientInfo(202, 2);
    info.addClientInfo(0, 1);
    std::vector<Json::Value> sent;
    host->setCommandChannel([&](const char*, const Json::Value& json, unsigned) { sent.push_back(json); });
    Waiting* layer = Waiting::create();
    ASSERT_NE(layer, nullptr);
    layer->retain();
    ASSERT_TRUE(Waiting::needSendCpu());
    layer->declareJoin();
    ASSERT_EQ(sent.size(), 3u);
    const Json::Value& mine = sent[0];
    EXPECT_EQ(mine["cmd"].asString(), "decJoin");
    EXPECT_EQ(mine["btlVer"].asUInt(), 20150220u);
    EXPECT_EQ(mine["platform"].asInt(), 2);
    EXPECT_EQ(mine["joinUserID"].asUInt(), kPlayer);
    EXPECT_EQ(mine["btlID"].asInt(), 77);
    EXPECT_EQ(mine["roomID"].asInt(), 5);
    EXPECT_EQ(mine["btlMode"].asUInt(), 8u);
    EXPECT_EQ(mine["dmyUserName"].asString(), "Player");
    EXPECT_EQ(mine["leadUnitID"].asInt(), 10100);
    EXPECT_EQ(mine["memA"].asInt(), 2);
    EXPECT_FALSE(mine["matchingResTime"].asString().empty());
    // The client list's computers in user-ID order, 0 joining as 999999.
    EXPECT_EQ(sent[1]["joinUserID"].asUInt(), Waiting::kCpuUserID);
    EXPECT_EQ(sent[1]["teamIdx"].asUInt(), 1u);
    EXPECT_EQ(sent[2]["joinUserID"].asUInt(), 202u);
    EXPECT_EQ(sent[2]["teamIdx"].asUInt(), 2u);

    struct Case {
        Mode mode;
        unsigned me;
        bool needs;
    };
    const Case cases[] = {
        {Mode::League, kPlayer, true},       {Mode::SiegeOnline, kPlayer, true},
        {Mode::Versus, kPlayer, true},       {Mode::Versus, kPlayer + 5, false},  // the second client
        {Mode::Offline, kPlayer, false},     {Mode::StVersus, kPlayer, false},
        {Mode::GroupChatTournament, kPlayer, false},
    };
    for (const Case& c : cases) {
        info.battleMode = c.mode;
        info.myUserID = c.me;
        EXPECT_EQ(Waiting::needSendCpu(), c.needs) << static_cast<int>(c.mode) << " " << c.me;
    }
    layer->release();
}

TEST_F(BattleScenesTest, AnOfflineBattlesEventShapesItsRoomBeforeItsFirstFrame) {
    offlineStart(Mode::SiegeOffline);
    BattleClientInfo& info = gBattleClientInfo;
    info.useDefenseDeck = true;
    info.useSpAntiParam = true;
    info.subLeaderMaxCount = 3;
    info.subLeaderAbilityCount = 2;
    info.selectMaxLevelUnitCount = 4;
    info.overWriteFortHp = 150;
    showWaiting();
    pump.step();
    ASSERT_TRUE(waiting->isEntered());
    Room* room = host->getBattleServerFacilitatorPtr();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isUseDefenseDeck());
    EXPECT_TRUE(room->IsEnableUseDefenseDeck(Mode::SiegeOffline, 1));
    EXPECT_TRUE(room->isUserSpAntiParameter());
    EXPECT_EQ(room->getSubLeaderLimit(), 3);
    EXPECT_EQ(room->getLeaderAbilityCount(), 2);
    EXPECT_EQ(room->getHighLevelSelectOverride(), 4);
    EXPECT_EQ(room->getBaseHp(), 150);
}

TEST_F(BattleScenesTest, WhileConnectingTheLabelShowsADotPerPlayerOfBothTeams) {
    Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray":[{"tid":"BTL_CONNECTING_LABEL_0","txtString":"Connecting"}]})");
    offlineStart(Mode::Versus);
    ASSERT_TRUE(gBattleClientInfo.setIpAddrAndPort("127.0.0.1", 1, 0, 0, 2, 2));
    showWaiting();
    pump.step();
    ASSERT_TRUE(waiting->isEntered());
    BtlClient::ConnectingLabel* label = waiting->getConnectingLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), waiting);
    EXPECT_EQ(label->getDotCount(), 0);
    for (const auto& [id, team] : {std::pair{kPlayer, 1}, std::pair{kPlayer + 1, 2}, std::pair{kPlayer + 2, 2}}) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        CLDB::AppendUser(std::move(user));
    }
    pump.step();
    EXPECT_EQ(waiting->getConnectingLabel(), label);
    EXPECT_EQ(label->getDotCount(), 3);
}

TEST_F(BattleScenesTest, AtMostFiveNonEnteredUsersAreKept) {
    Waiting::ClearNoEntryUsers();
    Waiting::SetEffectiveNoEntryUsers(true);
    for (unsigned id = 1; id <= 7; ++id) Waiting::AppendNoEntryUserID(id * 10);
    EXPECT_EQ(Waiting::GetNoEntryUserCount(), 5);
    EXPECT_EQ(Waiting::GetNoEntryUserID(4), 50u);
    EXPECT_EQ(Waiting::GetNoEntryUserID(5), 0u);
    EXPECT_TRUE(Waiting::IsEffectiveNoEntryUsers());
    Waiting::ClearNoEntryUsers();
    EXPECT_EQ(Waiting::GetNoEntryUserCount(), 0);
    EXPECT_FALSE(Waiting::IsEffectiveNoEntryUsers());
}

TEST_F(BattleScenesTest, TheDevelopmentServerSettingIsOffWithoutAnAddressAndReplacesItOnce) {
    EXPECT_FALSE(Waiting::sbDebugConnectToDorrinVM);
    EXPECT_TRUE(Waiting::GetDevelopmentServerHost().empty());
    // Switched on with no address set, it leaves the start parameters' address alone.
    offlineStart(Mode::Versus);
    ASSERT_TRUE(gBattleClientInfo.setIpAddrAndPort("127.0.0.1", 1, 0, 0, 1, 1));
    Waiting::sbDebugConnectToDorrinVM = true;
    showWaiting();
    pump.step();
    EXPECT_STREQ(gBattleClientInfo.ipAddr, "127.0.0.1");
    EXPECT_EQ(gBattleClientInfo.port, 1);
    EXPECT_FALSE(Waiting::sbDebugConnectToDorrinVM);
    waiting->release();
    waiting = nullptr;
    TearDown();
    SetUp();
    // With one set, the next online battle goes there, once.
    offlineStart(Mode::Versus);
    Waiting::SetDevelopmentServer("localhost", 2);
    Waiting::sbDebugConnectToDorrinVM = true;
    showWaiting();
    pump.step();
    EXPECT_STREQ(gBattleClientInfo.ipAddr, "localhost");
    EXPECT_EQ(gBattleClientInfo.port, 2);
    EXPECT_FALSE(Waiting::sbDebugConnectToDorrinVM);
}

// --- The battle scenes

TEST_F(BattleScenesTest, TheOnlineFrameQueuesTheChangeCostTaskEveryFourthFrameAndStepTenCountsDown) {
    BattleSceneStandAlone* battle = runStandAlone();
    ASSERT_NE(battle, nullptr);
    battle->retain();
    EXPECT_TRUE(battle->isRegisteredToServerInstance());
    // Without a room the pre-battle step waits; the change-cost task comes on frames 4, 8, ...
    pump.step(3);
    EXPECT_EQ(battle->getStep(), Online::kStepPreBattle);
    EXPECT_EQ(battle->getExecutor().getDisplayTasks().size(), 0u);
    pump.step();
    ASSERT_EQ(battle->getExecutor().getDisplayTasks().size(), 1u);
    EXPECT_EQ(battle->getExecutor().getDisplayTasks().front().task, BtlClient::DisplayLayerTask::ChangeCostB);
    // Step 1 takes one task a frame.
    pump.step();
    EXPECT_EQ(battle->getExecutor().getDisplayTasks().size(), 0u);
    EXPECT_FALSE(battle->isEnableCreateUnit());
    EXPECT_FALSE(battle->isFinishReady());
    // The display-result task counts only in step 4; asking for the current step only clears the request.
    battle->dispResult();
    EXPECT_EQ(battle->getRequestedStep(), Online::kStepNone);
    battle->requestStep(Online::kStepPreBattle);
    pump.step();
    EXPECT_EQ(battle->getStep(), Online::kStepPreBattle);
    EXPECT_EQ(battle->getRequestedStep(), Online::kStepNone);

    // Step 10 without a count-down leaves on its first frame (for the town, through the transition).
    battle->requestStep(Online::kStepExitCountDown);
    pump.step();
    EXPECT_EQ(battle->getStep(), Online::kStepExitCountDown);
    EXPECT_EQ(battle->getRequestedStep(), Online::kStepLeft);
    pump.step();
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
    battle->release();
}

TEST_F(BattleScenesTest, AnExecutorErrorOpensTheDialogStepWhichLeavesOnThe210thFrameToARematch) {
    BattleSceneStandAlone* battle = runStandAlone();
    ASSERT_NE(battle, nullptr);
    battle->retain();
    pump.step(2);
    battle->getExecutor().errorCode = 3;
    pump.step();
    EXPECT_EQ(battle->getRequestedStep(), Online::kStepErrorDialog);
    pump.step();
    ASSERT_EQ(battle->getStep(), Online::kStepErrorDialog);
    EXPECT_EQ(battle->getExecutor().errorCode, 0);
    EXPECT_EQ(ErrorDialog::sLastButton, 27);
    // On the way to a rematch the open dialog gives way after 209 frames.
    CastleTownMain::msEntryUISituation = 4;
    pump.step(208);
    EXPECT_EQ(battle->getDialogFrames(), 209);
    EXPECT_EQ(battle->getRequestedStep(), Online::kStepNone);
    pump.step();
    EXPECT_EQ(battle->getRequestedStep(), Online::kStepLeft);
    battle->release();
}

TEST_F(BattleScenesTest, ARematchWithoutSomeTeammatesLeavesThemOutOfTheNextRoom) {
    BattleSceneStandAlone* battle = runStandAlone();
    ASSERT_NE(battle, nullptr);
    battle->retain();
    pump.step(2);
    struct Member {
        unsigned id;
        int team;
        int state;
        int reply;
    };
    for (const Member& m : {Member{kPlayer, 1, DataBase::USER_STATE_CONNECTING, DataBase::CONTINUANCE_REPLY_OK},
                            Member{kPlayer + 1, 1, DataBase::USER_STATE_DISCONNECTED, DataBase::CONTINUANCE_REPLY_NONE},
                            Member{kPlayer + 2, 1, DataBase::USER_STATE_CONNECTING, DataBase::CONTINUANCE_REPLY_NG},
                            Member{kPlayer + 3, 1, DataBase::USER_STATE_CONNECTING, DataBase::CONTINUANCE_REPLY_OK},
                            Member{kPlayer + 4, 2, DataBase::USER_STATE_CONNECTING, DataBase::CONTINUANCE_REPLY_NG}}) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = m.id;
        user->teamIndex = m.team;
        user->connectState = m.state;
        user->continuanceReply = m.reply;
        CLDB::AppendUser(std::move(user));
    }
    // Whatever an earlier rematch left goes first.
    Waiting::ClearNoEntryUsers();
    Waiting::AppendNoEntryUserID(77);
    battle->getExecutor().continuanceResult = 3;
    battle->requestStep(Online::kStepContinuance);
    pump.step();
    EXPECT_EQ(battle->getStep(), Online::kStepContinuance);
    EXPECT_EQ(CastleTownMain::msEntryUISituation, 4);
    ASSERT_EQ(Waiting::GetNoEntryUserCount(), 2) << "the teammate gone and the one who said no";
    EXPECT_EQ(Waiting::GetNoEntryUserID(0), kPlayer + 1);
    EXPECT_EQ(Waiting::GetNoEntryUserID(1), kPlayer + 2);
    EXPECT_EQ(battle->getRequestedStep(), Online::kStepExitCountDown);
    battle->release();
    Waiting::ClearNoEntryUsers();
}

TEST_F(BattleScenesTest, TheStandAloneScenesPauseFollowsTheLocalServer) {
    BattleSceneStandAlone* battle = runStandAlone();
    ASSERT_NE(battle, nullptr);
    // No local server: the request does not take, the flag stays.
    battle->setPause(true);
    EXPECT_FALSE(battle->isPaused());
    host->preBattleInitForOffline(kPlayer);
    battle->setPause(true);
    EXPECT_TRUE(host->isPaused());
    EXPECT_TRUE(battle->isPaused());
    battle->setPauseOffIfEnable();
    EXPECT_FALSE(host->isPaused());
    EXPECT_FALSE(battle->isPaused());
    host->endOnlineBattle();
}


// --- The restart record

using BtlClient::RestartData;

Json::Value savedRecord(int no) {
    const Json::Value* record = Util::SaveData::get(no);
    return record ? *record : Json::Value();
}

TEST_F(BattleScenesTest, TheRestartRecordIsWrittenOnlyWhileSavingIsOnAndReadsBackWhatWasKept) {
    offlineStart(Mode::SiegeOffline);
    gBattleClientInfo.battleID = 31;
    // Saving off: no record 8, the flag erased.
    RestartData::setSaveEnabled(false);
    EXPECT_FALSE(RestartData::saveRestartData(gBattleClientInfo));
    EXPECT_TRUE(savedRecord(RestartData::kRecord).isNull());
    EXPECT_FALSE(RestartData::isExistRestartData());

    // The entry-time record: the parameters only.
    RestartData::setSaveEnabled(true);
    ASSERT_TRUE(RestartData::saveRestartData(gBattleClientInfo));
    Json::Value record = savedRecord(RestartData::kRecord);
    EXPECT_EQ(Util::JsonValue::memberNames(record), std::vector<std::string>{"bci"});
    ASSERT_TRUE(record["bci"].isString()) << "the parameters are kept as their compact text";
    EXPECT_EQ(testkit::parseJson(record["bci"].asString())["btlID"].asInt(), 31);
    const Json::Value flag = savedRecord(RestartData::kFlagRecord);
    EXPECT_EQ(flag["enable"].asInt(), 1);
    EXPECT_EQ(flag["ver"].asInt(), Battle::BATTLE_VERSION);
    EXPECT_EQ(flag["edi"].asInt(), 0);
    // Both records are stored enciphered.
    for (int no : {RestartData::kRecord, RestartData::kFlagRecord}) {
        const std::string stored = engine::UserDefault::getInstance()->getStringForKey(Util::SaveData::storeKey(no));
        EXPECT_EQ(stored.rfind("{\"256\":", 0), 0u) << no;
    }
    gBattleClientInfo.clear(0);
    ASSERT_TRUE(RestartData::getBattleCliendInfo(gBattleClientInfo));
    EXPECT_EQ(gBattleClientInfo.battleID, 31);
    EXPECT_FALSE(gBattleClientInfo.isBackupedBattleInTheMiddle());

    // In the middle: per-user lists in ascending user order, the snapshot texts.
    gBattleClientInfo.backupSelectedUnitIDArray({10020, 10000}, 300);
    gBattleClientInfo.backupSelectedUnitIDArray({10010}, 7);
    gBattleClientInfo.backupSelectedSubLeaderUnitIDArray({10030}, 7);
    gBattleClientInfo.backupBadgeInfoArray({5}, 7);
    Json::Value answer(Json::objectValue);
    answer["deck"] = "x";
    gBattleClientInfo.backupUserInfoResponse(answer, 7);
    Battle::PauseParams params;
    params.client.fScl = 1.5f;
    gBattleClientInfo.backupedPauseParams(params);
    std::vector<Battle::UnitLocationInfo> units(2);
    units[0].nID = 10000;
    units[1].nID = 10010;
    gBattleClientInfo.backupedUnitLocation(units);
    gBattleClientInfo.backupedBulletLocation(std::vector<Battle::BulletLocationInfo>(1));
    gBattleClientInfo.restartBackupData()->backupedSubdueStr(R"({"subdueUnits":[]})");
    ASSERT_TRUE(RestartData::saveRestartData(gBattleClientInfo));
    record = savedRecord(RestartData::kRecord);
    EXPECT_EQ(record["suarr"].asString(), R"([{"id":7,"st":"[10010]"},{"id":300,"st":"[10020,10000]"}])");
    for (const char* key : {"uires", "ssublarr", "bdgarr", "paprm", "uloci", "bloci", "subdue"})
        EXPECT_TRUE(record[key].isString()) << key;

    gBattleClientInfo.clear(0);
    ASSERT_TRUE(RestartData::getBattleCliendInfo(gBattleClientInfo));
    std::vector<int> ids;
    ASSERT_TRUE(gBattleClientInfo.getBackupedSelectedUnitIDArray(ids, 300));
    EXPECT_EQ(ids, (std::vector<int>{10020, 10000}));
    ASSERT_TRUE(gBattleClientInfo.getBackupedSelectedSubLeaderUnitIDArray(ids, 7));
    EXPECT_EQ(ids, std::vector<int>{10030});
    ASSERT_TRUE(gBattleClientInfo.getBackupedBadgeInfoArray(ids, 7));
    EXPECT_EQ(ids, std::vector<int>{5});
    Json::Value readAnswer;
    ASSERT_TRUE(gBattleClientInfo.getBackupedUserInfoResponse(readAnswer, 7));
    EXPECT_EQ(readAnswer, answer);
    Battle::PauseParams readParams;
    ASSERT_TRUE(gBattleClientInfo.getBackupedPauseParams(readParams));
    EXPECT_FLOAT_EQ(readParams.client.fScl, 1.5f);
    std::vector<Battle::UnitLocationInfo> readUnits;
    ASSERT_TRUE(gBattleClientInfo.getBackupedUnitLocation(readUnits));
    ASSERT_EQ(readUnits.size(), 2u);
    EXPECT_EQ(readUnits[1].nID, 10010);
    EXPECT_TRUE(gBattleClientInfo.isBackupedBattleInTheMiddle());
    EXPECT_TRUE(gBattleClientInfo.getRestartBackup()->subdueText.empty()) << "the raid placement is not read back";

    // Back in the foreground the flag goes; record 8 stays.
    RestartData::eraseRestartFlag();
    EXPECT_FALSE(RestartData::isExistRestartData());
    EXPECT_EQ(savedRecord(RestartData::kRecord), record);
}

TEST_F(BattleScenesTest, TheLocalServersSelectionsGoIntoTheRecordAndARestartedBattleHandsThemBack) {
    // What the local server kept during the battle goes into the backup.
    offlineStart(Mode::SiegeOffline);
    BtlServer::ReadyStartParams kept;
    kept.userInfoResponses[202] = R"({"deck":1})";
    kept.selectedUnitIDs[kPlayer] = {10000, 10010};
    kept.selectedSubLeaderIDs[kPlayer] = {10020};
    kept.badgeIDs[202] = {3};
    BtlClient::KeepReadyStartParamsInRestartBackup(kept, gBattleClientInfo);
    Battle::PauseParams params;
    params.frame.tmF = 900;
    gBattleClientInfo.backupedPauseParams(params);
    std::vector<Battle::UnitLocationInfo> units(3);
    gBattleClientInfo.backupedUnitLocation(units);
    RestartData::setSaveEnabled(true);
    ASSERT_TRUE(RestartData::saveRestartData(gBattleClientInfo));

    // The restart reads the record and the waiting scene gives it to the local server.
    gBattleClientInfo.clear(0);
    ASSERT_TRUE(RestartData::getBattleCliendInfo(gBattleClientInfo));
    showWaiting();
    pump.step();
    Room* room = host->getBattleServerFacilitatorPtr();
    ASSERT_NE(room, nullptr);
    const BtlServer::ReadyStartParams& given = room->refReadyStartParams();
    ASSERT_EQ(given.selectedUnitIDs.count(kPlayer), 1u);
    EXPECT_EQ(given.selectedUnitIDs.at(kPlayer), (std::vector<int>{10000, 10010}));
    EXPECT_EQ(given.selectedSubLeaderIDs.at(kPlayer), std::vector<int>{10020});
    EXPECT_EQ(given.badgeIDs.at(202), std::vector<int>{3});
    ASSERT_NE(given.getBackupedUserInfoResponse(202), nullptr);
    EXPECT_EQ(*given.getBackupedUserInfoResponse(202), R"({"deck":1})");
    EXPECT_TRUE(given.hasPauseParams);
    EXPECT_EQ(given.pauseParams.frame.tmF, 900);
    EXPECT_EQ(given.unitLocations.size(), 3u);
}

TEST_F(BattleScenesTest, ReadingARestartRecordSkipsWhatItCannotUseAndRefusesWhatIsNotARecord) {
    struct Case {
        const char* name;
        const char* record;  // record 8 as stored text
        int edition;
        bool read;
        size_t users;       // selected-unit entries restored
        bool snapshot;      // the unit places restored
        bool responses;     // the user answers restored
    } cases[] = {
        {"whole", R"({"bci":"{\"btlID\":5}","uires":"[{\"id\":7,\"st\":\"{}\"}]","suarr":"[{\"id\":7,\"st\":\"[1]\"}]","uloci":"[{}]"})", 0, true, 1, true, true},
        {"no suarr", R"({"bci":"{\"btlID\":5}","uires":"[{\"id\":7,\"st\":\"{}\"}]","uloci":"[{}]","ssublarr":"[{\"id\":7,\"st\":\"[1]\"}]"})", 0, true, 0, false, true},
        {"id 0 dropped", R"({"bci":"{\"btlID\":5}","suarr":"[{\"id\":0,\"st\":\"[1]\"},{\"id\":\"9\",\"st\":\"[1]\"},{\"id\":8,\"st\":2},{\"id\":7,\"st\":\"[1]\"}]"})", 0, true, 1, false, false},
        {"other edition", R"({"bci":"{\"btlID\":5}","suarr":"[{\"id\":7,\"st\":\"[1]\"}]","uloci":"[{}]"})", 1, true, 1, false, false},
        {"lists of wrong type", R"({"bci":"{\"btlID\":5}","suarr":[1],"uires":{"7":"x"},"uloci":3})", 0, true, 0, false, false},
        {"bci an object", R"({"bci":{"btlID":5}})", 0, false, 0, false, false},
        {"bci not JSON", R"({"bci":"{\"btlID\":"})", 0, false, 0, false, false},
        {"bci an array", R"({"bci":"[5]"})", 0, false, 0, false, false},
        {"not an object", R"([1,2])", 0, false, 0, false, false},
        {"not JSON", R"(not a record)", 0, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Util::SaveData::set(RestartData::kRecord, std::string(c.record));
        Json::Value flag(Json::objectValue);
        flag["enable"] = 1;
        flag["ver"] = Battle::BATTLE_VERSION;
        flag["edi"] = c.edition;
        Util::SaveData::set(RestartData::kFlagRecord, flag);
        gBattleClientInfo.clear(0);
        gBattleClientInfo.battleID = 99;
        EXPECT_EQ(RestartData::getBattleCliendInfo(gBattleClientInfo), c.read);
        // A refused record leaves the parameters as they were.
        EXPECT_EQ(gBattleClientInfo.battleID, c.read ? 5 : 99);
        const RestartData* backup = gBattleClientInfo.getRestartBackup();
        EXPECT_EQ(backup ? backup->selectedUnitIDArrays.size() : 0u, c.users);
        EXPECT_EQ(gBattleClientInfo.isBackupedBattleInTheMiddle(), c.snapshot);
        EXPECT_EQ(backup ? !backup->userInfoResponses.empty() : false, c.responses);
    }
}

TEST_F(BattleScenesTest, ARestartFlagOfAnotherBattleVersionIsNotOffered) {
    struct Case {
        const char* flag;
        bool offered;
    } cases[] = {
        {R"({"enable":1,"ver":20150220,"edi":0})", true},
        {R"({"enable":1,"ver":20140612,"edi":0})", false},
        {R"({"enable":1,"edi":0})", false},
        {R"({"enable":1,"ver":"20150220"})", false},
    };
    for (const Case& c : cases) {
        Util::SaveData::set(RestartData::kFlagRecord, std::string(c.flag));
        EXPECT_TRUE(RestartData::isExistRestartData()) << c.flag;
        EXPECT_EQ(RestartData::isEnableVersion(), c.offered) << c.flag;
    }
    // What the restart flag writes is always this version's.
    RestartData::writeRestartFlag(true);
    EXPECT_TRUE(RestartData::isEnableVersion());
}

TEST_F(BattleScenesTest, TheTournamentRecordKeepsTheRoomAndRefusesAnAddressLongerThanItsBuffer) {
    CslTown::SetCurrentUserID(kPlayer);
    gBattleClientInfo.clear(kPlayer);
    gBattleClientInfo.setMode(Mode::GroupChatTournament, Battle::SubMode::OneVsOne);
    ASSERT_TRUE(gBattleClientInfo.setIpAddrAndPortAndTournamentParameter("127.0.0.1", 9000, 5, 88, 77, true, "Player",
                                                                         10300, "Fit", 4, "[]"));
    BtlClient::SaveBattleClientInfoOfTournament();
    EXPECT_EQ(BtlClient::GetLastTournamentIDFromSaveData(), 77u);
    gBattleClientInfo.clear(0);
    ASSERT_TRUE(BtlClient::LoadBattleClientInfoOfTournament());
    EXPECT_STREQ(gBattleClientInfo.ipAddr, "127.0.0.1");
    EXPECT_EQ(gBattleClientInfo.port, 9000);
    EXPECT_EQ(gBattleClientInfo.roomID, 5);
    EXPECT_EQ(gBattleClientInfo.chatRoomID, 88u);
    EXPECT_EQ(gBattleClientInfo.leaderUnitID, 10300);
    EXPECT_TRUE(gBattleClientInfo.tournamentParent);
    EXPECT_EQ(gBattleClientInfo.battleMode, Mode::GroupChatTournament);

    Json::Value record = savedRecord(BtlClient::kTournamentRecord);
    for (const size_t length : {size_t(127), size_t(128), size_t(400)}) {
        record["bci"]["ipa"] = std::string(length, '7');
        Util::SaveData::set(BtlClient::kTournamentRecord, record);
        EXPECT_EQ(BtlClient::LoadBattleClientInfoOfTournament(), length < 128) << length;
        EXPECT_LT(std::strlen(gBattleClientInfo.ipAddr), BattleClientInfo::kIpAddrSize);
    }
    BtlClient::ClearLastTournamentIDToSaveData();
    EXPECT_EQ(BtlClient::GetLastTournamentIDFromSaveData(), 0u);
    EXPECT_FALSE(BtlClient::LoadBattleClientInfoOfTournament());
}

TEST_F(BattleScenesTest, TheWaitingSceneSwitchesSavingOnOnlyForAnOfflineSiegeAndTheBattleSceneOffAtItsEnd) {
    for (const Mode mode : {Mode::SiegeOffline, Mode::Offline, Mode::SiegeOnline}) {
        offlineStart(mode);
        RestartData::setSaveEnabled(mode != Mode::SiegeOffline);
        Waiting* layer = Waiting::create();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(RestartData::isSaveEnabled(), mode == Mode::SiegeOffline) << static_cast<int>(mode);
    }
    RestartData::setSaveEnabled(true);
    {
        Online* battle = Online::create();
        ASSERT_NE(battle, nullptr);
        battle->retain();
        battle->release();
    }
    pump.step();
    EXPECT_FALSE(RestartData::isSaveEnabled());
}

// --- The application leaving the foreground

struct AppMessages {
    static bool resign() { return LibAppNotification::postAppNotification(LibAppNotification::kApplicationWillResignActive); }
    static bool active() { return LibAppNotification::postAppNotification(LibAppNotification::kApplicationDidBecomeActive); }
};

TEST_F(BattleScenesTest, AnOfflineSiegeIsSavedWhenTheApplicationResignsAndNoLongerOfferedWhenItReturns) {
    struct Case {
        Mode mode;
        bool noCountDown;
        bool saved;
    } cases[] = {
        {Mode::SiegeOffline, false, true},
        {Mode::SiegeOffline, true, false},  // the tutorial's battle
        {Mode::Offline, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        startScene();
        offlineStart(c.mode);
        gBattleClientInfo.noCountDown = c.noCountDown;
        gBattleClientInfo.battleID = 12;
        RestartData::setSaveEnabled(true);
        RestartData::eraseRestartFlag();
        Util::SaveData::remove(RestartData::kRecord);
        Online* battle = Online::create();
        ASSERT_NE(battle, nullptr);
        director()->getRunningScene()->addChild(battle);
        Battle::NotificationCtrl* ctrl = battle->getChildOfType<Battle::NotificationCtrl>();
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->isRestartOfOffline(), c.saved);
        EXPECT_FALSE(ctrl->isDisconnectOfOnline());
        // No backup yet: the record holds the parameters only.
        EXPECT_EQ(AppMessages::resign(), c.saved);
        EXPECT_EQ(RestartData::isExistRestartData(), c.saved);
        const Json::Value record = savedRecord(RestartData::kRecord);
        EXPECT_EQ(record.isObject() && record["bci"].isString(), c.saved);
        EXPECT_EQ(AppMessages::active(), c.saved);
        EXPECT_FALSE(RestartData::isExistRestartData());
        EXPECT_EQ(savedRecord(RestartData::kRecord), record) << "record 8 stays";
        battle->removeFromParent();
    }
}

TEST_F(BattleScenesTest, AnOnlineBattleEndsOnlyWhenAwayStrictlyLongerThanAllowedOnTheMonotonicClock) {
    // The packaged master value allows 30 s.
    ASSERT_EQ(DataBase::MasterData::sharedMasterData()->mMasterValueArray.getRecordValue(
                  Battle::NotificationCtrl::kMasterValueAwaySeconds, true),
              30);
    struct Case {
        double away;           // monotonic seconds
        int64_t wallJumpMs;    // the wall clock's jump meanwhile
        bool connected;
        bool ended;
    } cases[] = {
        {30.0, 0, true, false},
        {30.5, 0, true, true},
        {10.0, 86400000, true, false},   // the wall clock jumped a day ahead
        {100.0, -86400000, true, true},  // and back
        {100.0, 0, false, false},        // the connection closed meanwhile
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        startScene();
        offlineStart(Mode::Versus);
        Online* battle = Online::create();
        ASSERT_NE(battle, nullptr);
        director()->getRunningScene()->addChild(battle);
        Battle::NotificationCtrl* ctrl = battle->getChildOfType<Battle::NotificationCtrl>();
        ASSERT_NE(ctrl, nullptr);
        EXPECT_TRUE(ctrl->isDisconnectOfOnline());
        Util::JsonRPC::status = Util::JsonRPC::kStatusConnected;
        EXPECT_TRUE(AppMessages::resign());
        clock.advanceSeconds(c.away);
        clock.setWallMillis(engine::Clock::wallMillis() + c.wallJumpMs);
        if (!c.connected) Util::JsonRPC::status = Util::JsonRPC::kStatusStopped;
        engine::Scene* before = director()->getRunningScene();
        EXPECT_EQ(AppMessages::active(), c.ended);
        EXPECT_EQ(Util::JsonRPC::getStatus() == Util::JsonRPC::kStatusConnected, c.connected && !c.ended);
        pump.step();
        // Leaving goes to the town's loading scene through the transition.
        EXPECT_EQ(director()->getRunningScene() != before, c.ended);
        EXPECT_EQ(findLayer<CastleTownEntry>() != nullptr, c.ended);
        Util::JsonRPC::status = Util::JsonRPC::kStatusStopped;
        TearDown();
        SetUp();
    }
}

TEST_F(BattleScenesTest, ASchemeLaunchDuringABattleIsTakenAndOtherMessagesAreLeftAlone) {
    startScene();
    offlineStart(Mode::Versus);
    Online* battle = Online::create();
    ASSERT_NE(battle, nullptr);
    director()->getRunningScene()->addChild(battle);
    EXPECT_TRUE(LibAppNotification::postAppNotification(LibAppNotification::kLaunchWithURIScheme));
    EXPECT_FALSE(LibAppNotification::postAppNotification("onSignInSucceeded"));
    EXPECT_FALSE(LibAppNotification::postAppNotification("launchWidthURIScheme"));
    // Without the connection open neither message acts in an online battle.
    EXPECT_FALSE(AppMessages::resign());
    EXPECT_FALSE(AppMessages::active());
    battle->removeFromParent();
    pump.step();
    // The controller left with its scene: nobody takes the message now.
    EXPECT_FALSE(LibAppNotification::postAppNotification(LibAppNotification::kLaunchWithURIScheme));
}

// --- The battle error scene

class ErrorSceneRun {
public:
    explicit ErrorSceneRun(bool report) {
        engine::Scene* scene = BattleSceneError::scene(report);
        EXPECT_NE(scene, nullptr);
        engine::Director::getInstance()->runWithScene(scene);
        layer = dynamic_cast<BattleSceneError*>(scene->getChildren().front());
        layer->retain();
    }
    ~ErrorSceneRun() { layer->release(); }
    BattleSceneError* layer = nullptr;
};

void useErrorTexts() {
    testkit::useDialogRecords(R"({"dlgTID":"DLT_BTLERR_DISCONNECT_SERVER","b1btn":3},)"
                              R"({"dlgTID":"DLT_BTLERR_DISCONNECTED_00","b1btn":3},)"
                              R"({"dlgTID":"DLT_BTLERR_DISCONNECTED_07","b1btn":3},)"
                              R"({"dlgTID":"DLT_BTLERR_DISCONNECTED_08","b1btn":3})");
    Util::TextManager::getInstance()->initWithJsonText(
        R"json({"ParamArray":[{"tid":"DLT_BTLERR_DISCONNECTED_07","txtString":"Room closed"},)json"
        R"json({"tid":"DLT_BTLERR_DISCONNECTED_08","txtString":"Gone away"},)json"
        R"json({"tid":"DLT_BTLERR_DISCONNECTED_09","txtString":"Gone"}]})json");
}

void setSendReport(int value) {
    Json::Value values = testkit::parseJson(engine::FileUtils::getInstance()->getStringFromFile("MasterValue.json"));
    for (Json::Value& v : values["ParamArray"])
        if (v["key"].asString() == BattleSceneError::kMasterValueSendReport) v["value"] = value;
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
        Util::JsonValue::toCompactString(values)));
}

TEST_F(BattleScenesTest, WithoutAReportTheErrorDialogOpensOnTheTwelfthUpdateAndItsButtonLeavesForTheTown) {
    testkit::usePackagedLayouts();
    useErrorTexts();
    ErrorSceneRun run(false);
    BattleSceneError* error = run.layer;
    pump.step();  // the scene is entered
    int updates = 0;
    while (testkit::lastDialogID().empty() && updates < 20) {
        pump.step();
        ++updates;
    }
    // The entering frame already updated once.
    EXPECT_EQ(updates + 1, 12);
    EXPECT_EQ(testkit::lastDialogID(), BattleSceneError::kDefaultTextID);
    EXPECT_EQ(error->getStep(), 4);
    pump.step(3);
    EXPECT_EQ(error->getStep(), 4) << "the dialog is open";
    ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_OK;
    pump.step(2);
    EXPECT_EQ(error->getStep(), 6);
    EXPECT_TRUE(CastleTownMain::msbReplaceFromBattle);
    pump.step(2);
    EXPECT_NE(findLayer<CastleTownEntry>(), nullptr);
}

TEST_F(BattleScenesTest, TheErrorReportAsksTheGameServerOnlyUnderItsMasterValueAndItsCodePicksTheText) {
    struct Case {
        const char* name;
        int sendReport;
        Json::Value response;
        bool answered;
        std::string text;
    };
    Json::Value seven(Json::objectValue), eight(Json::objectValue), nine(Json::objectValue), half(Json::objectValue),
        texty(Json::objectValue);
    seven["err"] = 7;
    eight["err"] = 8.0;
    nine["err"] = 9;
    half["err"] = 7.5;
    texty["err"] = "7";
    const Case cases[] = {
        {"err 7 with its text", 1, seven, true, "DLT_BTLERR_DISCONNECTED_07"},
        {"err 8 as a whole real", 1, eight, true, "DLT_BTLERR_DISCONNECTED_08"},
        {"err 9 with a text under five bytes", 1, nine, true, "DLT_BTLERR_DISCONNECTED_00"},
        {"err 7.5 is no code", 1, half, true, BattleSceneError::kDefaultTextID},
        {"err as text is no code", 1, texty, true, BattleSceneError::kDefaultTextID},
        {"no err", 1, Json::Value(Json::objectValue), true, BattleSceneError::kDefaultTextID},
        {"master value 0", 0, seven, false, BattleSceneError::kDefaultTextID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(PROJECT_RESOURCES_DIR) + "/");
        testkit::usePackagedLayouts();
        useErrorTexts();
        setSendReport(c.sendReport);
        gameServer().script("battle/report", c.response);
        gBattleClientInfo.clear(kPlayer);
        gBattleClientInfo.setMode(Mode::Versus, Battle::SubMode::OneVsOne);
        gBattleClientInfo.battleID = 41;
        gBattleClientInfo.roomID = 42;
        gBattleClientInfo.memberCountA = 1;
        {
            ErrorSceneRun run(true);
            BattleSceneError* error = run.layer;
            pump.step(11);  // entered, ten frames of delay
            EXPECT_EQ(error->getStep(), 1);
            pump.step();
            EXPECT_EQ(error->getStep(), 2);
            EXPECT_EQ(error->isReportInFlight(), c.answered);
            if (c.answered) {
                ASSERT_TRUE(waitFor([&] { return error->getStep() >= 3; }));
                const auto envelopes = server->envelopes();
                ASSERT_EQ(envelopes.size(), 1u);
                const Json::Value& sent = envelopes[0].action("battle/report");
                EXPECT_EQ(sent["battleID"].asInt(), 41);
                EXPECT_EQ(sent["roomID"].asInt(), 42);
                EXPECT_EQ(sent["mode"].asInt(), Battle::GetWebBattleModeValue(Mode::Versus, Battle::SubMode::OneVsOne, 1));
                EXPECT_EQ(sent["type"].asInt(), 100);
                EXPECT_EQ(sent["report"].asInt(), 1);
            } else {
                // Step 2 passes at once; the dialog follows two updates after the report step.
                pump.step();
                EXPECT_EQ(error->getStep(), 3);
                pump.step();
                EXPECT_EQ(error->getStep(), 4);
                EXPECT_EQ(server->envelopeCount(), 0u);
            }
            pump.step(2);
            EXPECT_EQ(error->getDialogTextID(), c.text);
            EXPECT_EQ(testkit::lastDialogID(), c.text);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(BattleScenesTest, AReportWithoutAnAnswerGivesUpAfterTwelveHundredFrames) {
    testkit::usePackagedLayouts();
    useErrorTexts();
    setSendReport(1);
    testkit::ActionScript held;
    held.delayMs = 60000;
    gameServer().script("battle/report", held);
    ErrorSceneRun run(true);
    BattleSceneError* error = run.layer;
    pump.step(12);
    ASSERT_EQ(error->getStep(), 2);
    ASSERT_TRUE(error->isReportInFlight());
    pump.step(1200);
    EXPECT_EQ(error->getStep(), 2);
    EXPECT_EQ(error->getReportFrames(), 1200);
    pump.step();
    EXPECT_EQ(error->getStep(), 3);
    pump.step();
    EXPECT_EQ(testkit::lastDialogID(), BattleSceneError::kDefaultTextID);
    server->clearScripts();
}


// --- The replay panels and the replay scene

struct PanelLook {
    bool shown;   // visible and touchable
    bool bright;  // not greyed
};

PanelLook look(BtlClient::UIReplay* panel, const char* name) {
    engine::ui::Widget* w = GUIBase::getChildByNameRec(panel->getRootWidget(), name);
    if (w == nullptr) return {false, false};
    return {w->isVisible() && w->isTouchEnabled(), w->isBright()};
}

void release(const char* name) {
    InputManager::getInstance()->touchEvent(std::string(name), InputManager::TOUCH_EVENT_ENDED);
}

TEST_F(BattleScenesTest, TheControlPanelShowsItsButtonsByModeAndCyclesTheSpeed) {
    engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
    InputManager::getInstance();
    startScene();
    struct Case {
        int subMode;
        bool recording;
        int mode;
        std::vector<const char*> shown;
    } cases[] = {
        {1, false, 1, {"Replay.button_return_report", "Replay.button_stop", "Replay.button_speed", "Replay.button_switch_on"}},
        {4, false, 1, {"Replay.button_return_castle", "Replay.button_stop", "Replay.button_speed", "Replay.button_switch_on"}},
        {1, false, 2, {"Replay.button_defense", "Replay.button_news"}},
        {4, false, 2, {"Replay.button_castle"}},
        {1, true, 2, {"Replay.button_defense", "Replay.button_news", "Replay.button_share"}},
        {1, true, 1, {"Replay.button_return_report", "Replay.button_stop", "Replay.button_speed"}},
        {1, false, 0, {}},
    };
    const char* all[] = {"Replay.button_return_report", "Replay.button_return_castle", "Replay.button_play",
                         "Replay.button_stop", "Replay.button_speed", "Replay.button_again",
                         "Replay.button_defense", "Replay.button_share", "Replay.button_news",
                         "Replay.button_castle", "Replay.button_switch_on"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.subMode) + " " + std::to_string(c.recording) + " mode " + std::to_string(c.mode));
        gBattleClientInfo.setMode(Mode::Replay, static_cast<Battle::SubMode>(c.subMode));
        gBattleClientInfo.videoRecording = c.recording;
        BtlClient::UIReplay* panel = BtlClient::UIReplay::create(true, true, false);
        ASSERT_NE(panel, nullptr);
        director()->getRunningScene()->addChild(panel);
        panel->setDispMode(c.mode);
        for (const char* name : all) {
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* s) {
                                      return std::string(s) == name;
                                  }) != c.shown.end();
            EXPECT_EQ(look(panel, name).shown, expected) << name;
        }
        // Play and stop stay visible; greyed unless shown.
        EXPECT_TRUE(GUIBase::getChildByNameRec(panel->getRootWidget(), "Replay.button_play")->isVisible());
        // A switch that cannot be used is the greyed off button.
        if (c.mode != 1 || c.recording) {
            EXPECT_FALSE(look(panel, "Replay.button_switch_off").bright);
        }
        panel->removeFromParent();
    }
    gBattleClientInfo.videoRecording = false;

    // Speed 1 -> 2 -> 4 -> 1, play and stop, an unknown name is only cleared.
    gBattleClientInfo.setMode(Mode::Replay, Battle::SubMode::OneVsOne);
    BtlClient::UIReplay* panel = BtlClient::UIReplay::create(true, true, false);
    director()->getRunningScene()->addChild(panel);
    panel->setDispMode(1);
    pump.step();
    std::vector<int> speeds;
    for (int i = 0; i < 3; ++i) {
        release("Replay.BUTTON_SPEED");
        pump.step();
        speeds.push_back(panel->getSpeed());
    }
    EXPECT_EQ(speeds, (std::vector<int>{2, 4, 1}));
    release("Replay.button_stop");
    pump.step();
    EXPECT_FALSE(panel->isPlaying());
    EXPECT_TRUE(look(panel, "Replay.button_play").shown);
    EXPECT_FALSE(look(panel, "Replay.button_stop").bright);
    release("Replay.button_unknown");
    pump.step();
    EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr);
    EXPECT_EQ(panel->getExitChoice(), 0);
    release("Replay.button_switch_on");
    pump.step();
    EXPECT_FALSE(panel->isShoutSwitchOn());
    // The end view resets play and speed.
    panel->setDispMode(2);
    EXPECT_TRUE(panel->isPlaying());
    EXPECT_EQ(panel->getSpeed(), 1);
    // Its buttons are the only way out: the panel shows them and does not hide.
    panel->procPanelFinish();
    EXPECT_TRUE(panel->isPanelOn());
    pump.step(200);
    EXPECT_TRUE(panel->isPanelOn()) << "no timer in the end view";
    EXPECT_TRUE(look(panel, "Replay.button_news").shown);
    EXPECT_TRUE(GUIBase::getChildByNameRec(panel->getRootWidget(), "null_panel")->isVisible());

    // The panel toggles on a request and hides itself after 3 s; a button extends the time.
    panel->setDispMode(1);
    panel->procPanelStart();
    EXPECT_FALSE(panel->isPanelOn());
    EXPECT_FALSE(look(panel, "Replay.button_speed").shown);
    panel->requestPanelToggle();
    pump.step();
    EXPECT_TRUE(panel->isPanelOn());
    EXPECT_TRUE(look(panel, "Replay.button_speed").shown);
    pump.step(60);
    release("Replay.button_speed");
    pump.step();
    pump.step(80);
    EXPECT_TRUE(panel->isPanelOn()) << "extended at 2 s";
    pump.step(12);
    EXPECT_FALSE(panel->isPanelOn());
    EXPECT_FALSE(look(panel, "Replay.button_speed").shown);

    // A second panel takes the first off its parent; whoever holds the first still may.
    panel->retain();
    BtlClient::UIReplay* second = BtlClient::UIReplay::create(false, false, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(BtlClient::UIReplay::mpInstance, second);
    EXPECT_EQ(panel->getReferenceCount(), 1u);
    panel->release();
    EXPECT_EQ(BtlClient::UIReplay::mpInstance, second);
}

TEST_F(BattleScenesTest, TheRecordPanelShowsItsButtonOnlyInModeOneForAShareableBattle) {
    engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
    InputManager::getInstance();
    startScene();
    for (const bool shareable : {false, true}) {
        gBattleClientInfo.canShareVideo = shareable;
        BtlClient::UIReadyToReplay* panel = BtlClient::UIReadyToReplay::create();
        ASSERT_NE(panel, nullptr);
        director()->getRunningScene()->addChild(panel);
        engine::ui::Widget* button = GUIBase::getChildByNameRec(panel->getRootWidget(), "ReadyToReplay.button_rec");
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isVisible());
        panel->setDispMode(1);
        EXPECT_EQ(button->isVisible() && button->isTouchEnabled(), shareable);
        pump.step(2);
        release("ReadyToReplay.button_rec");
        pump.step();
        EXPECT_TRUE(panel->isRecordPressed());
        EXPECT_EQ(panel->getDispMode(), 0);
        EXPECT_FALSE(button->isVisible());
        panel->removeFromParent();
    }
    gBattleClientInfo.canShareVideo = false;
}

TEST_F(BattleScenesTest, AHostReplayAdvancesNoFrameWhileStoppedAndEachExitSetsTheTownsArrival) {
    engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
    InputManager::getInstance();
    struct Case {
        const char* button;
        int subMode;
        int arrival;
    } cases[] = {
        {"Replay.button_return_report", 1, BattleSceneReplay::kArrivalReport},
        {"Replay.button_return_castle", 4, BattleSceneReplay::kArrivalLastBattle},
        {"Replay.button_return_report", 7, BattleSceneReplay::kArrivalNone},
        {"Replay.button_defense", 1, BattleSceneReplay::kArrivalDefense},
        {"Replay.button_news", 1, BattleSceneReplay::kArrivalReport},
        {"Replay.button_castle", 4, BattleSceneReplay::kArrivalLastBattle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        startScene();
        offlineStart(Mode::Replay);
        gBattleClientInfo.subMode = static_cast<Battle::SubMode>(c.subMode);
        CastleTownMain::msEntryUISituation = -1;
        CastleTownMain::msEntryChatID = 5;
        // A recording of a few commands, played by the host.
        Battle::ReplayData replay;
        host->startReplayData(&replay);
        BattleSceneReplay* scene = BattleSceneReplay::create(std::make_unique<BtlClient::Facilitator>(),
                                                             c.subMode == BattleSceneReplay::kSubModeVideoShare);
        ASSERT_NE(scene, nullptr);
        director()->getRunningScene()->addChild(scene);
        BtlClient::UIReplay* panel = scene->getReplayPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getParent(), scene);
        EXPECT_EQ(panel->getLocalZOrder(), BattleSceneReplay::kZOrderReplayPanel);
        EXPECT_EQ(panel->isEndWatchMode(), c.subMode == BattleSceneReplay::kSubModeVideoShare);
        scene->dispReplayWidgetToPlay();
        panel->requestPanelToggle();
        pump.step(2);
        EXPECT_EQ(host->getReplaySpeed(), 1);
        release("Replay.button_speed");
        pump.step(2);
        EXPECT_EQ(host->getReplaySpeed(), 2);
        EXPECT_EQ(scene->getShoutSpeed(), 2);
        int frame = host->getReplayFrame();
        host->update(1.f / 30);
        EXPECT_EQ(host->getReplayFrame(), frame + 2) << "two replay frames per update";
        release("Replay.button_stop");
        pump.step(2);
        EXPECT_EQ(host->getReplaySpeed(), 0);
        frame = host->getReplayFrame();
        host->update(1.f / 30);
        host->update(1.f / 30);
        EXPECT_EQ(host->getReplayFrame(), frame) << "stopped: no replay frame per update";
        if (std::string(c.button).find("defense") != std::string::npos ||
            std::string(c.button).find("news") != std::string::npos ||
            std::string(c.button) == "Replay.button_castle") {
            scene->dispReplayWidgetToFinish();
            EXPECT_EQ(panel->getDispMode(), 2);
        }
        release(c.button);
        pump.step(2);
        EXPECT_FALSE(scene->isRunning());
        EXPECT_EQ(CastleTownMain::msEntryUISituation, c.arrival);
        if (c.subMode == BattleSceneReplay::kSubModeVideoShare) {
            EXPECT_EQ(CastleTownMain::msEntryChatID, 0u);
        }
        EXPECT_EQ(CslTown::VideoShareCtrl::getInstance(), nullptr) << "no recording was asked for";
        pump.step(2);
        EXPECT_NE(findLayer<CastleTownEntry>(), nullptr);
        host->endOnlineBattle();
        TearDown();
        SetUp();
    }
}

TEST_F(BattleScenesTest, AStartedVideoUploadIsNoticedToTheGameServerOnce) {
    engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
    InputManager::getInstance();
    testkit::FakeGameServer& game = devGameServer();
    startScene();
    offlineStart(Mode::Replay);
    gBattleClientInfo.subMode = static_cast<Battle::SubMode>(BattleSceneReplay::kSubModeVideoShare);
    gBattleClientInfo.videoRecording = true;
    Battle::ReplayData replay;
    host->startReplayData(&replay);
    BattleSceneReplay* scene = BattleSceneReplay::create(std::make_unique<BtlClient::Facilitator>(), true);
    ASSERT_NE(scene, nullptr);
    director()->getRunningScene()->addChild(scene);
    scene->firstCountDown();
    ASSERT_NE(CslTown::VideoShareCtrl::getInstance(), nullptr);
    int recordings = 0;
    for (const java::JavaCall& call : java::JavaRegistry::getInstance().calls())
        recordings += call.className == libeveryplay::kJavaClass && call.methodName == "startRecording";
    EXPECT_EQ(recordings, 1);
    // The battle's end makes the result layer whose queue carries the notice.
    scene->dispFinishBattleLogo(1, false);
    ASSERT_NE(scene->getResultLayer(), nullptr);
    // The service reports the upload it started.
    Java_fernwhist_brackenmoor_libeveryplay_EveryplayInvoke_sendMessageJ2C("everyplayUploadDidStart", R"({"videoId": 5})");
    pump.step(3);
    EXPECT_TRUE(scene->isUploadHistorySent());
    ASSERT_TRUE(waitFor([&] { return game.envelopeCount() >= 1; }));
    pump.step(30);
    net.runUntilRealTime([] { return false; }, std::chrono::milliseconds(100));
    size_t notices = 0;
    for (const auto& e : game.envelopes())
        if (!e.action("news/setUploadHistory").isNull()) ++notices;
    EXPECT_EQ(notices, 1u);
    host->endOnlineBattle();
}

}  // namespace
