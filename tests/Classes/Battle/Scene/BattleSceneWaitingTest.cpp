// The waiting scene and the battle scenes it hands over to, shown by the
// engine and stepped by the frame pump against the process-wide battle host
// and its local server: the host's development start of an offline battle
// from the first frame to the closed room and the watch-replay road back
// through a new waiting scene, the steps' edge cases (entry
// actions, accept-joins, time-outs, the computer joins), the declarations'
// fields, the online scene's frame and the stand-alone scene's pause.

#include <gtest/gtest.h>
#include <json/json.h>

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
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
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
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"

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
    void offlineStart(Mode mode = Mode::Offline) {
        CslTown::SetCurrentUserID(kPlayer);
        gBattleClientInfo.clear(kPlayer);
        gBattleClientInfo.setMode(mode, Battle::SubMode::OneVsOne);
        gBattleClientInfo.name = "Player";
    }
    static std::unique_ptr<BattleServerCmd::CmdBase> acceptJoin(unsigned user, bool accepted, int code) {
        return std::make_unique<BattleServerCmd::CmdAcceptJoin>(user, accepted, code);
    }

    std::unique_ptr<BattleServerInstance> host;
    Waiting* waiting = nullptr;
    std::vector<Json::Value> requests;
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

    // The room heard the player and the development computer join (user 0 joins as 999999).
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
    offlineStart();
    engine::Scene* scene = BattleSceneStandAlone::scene(std::make_unique<BtlClient::Facilitator>());
    ASSERT_NE(scene, nullptr);
    director()->runWithScene(scene);
    auto* battle = dynamic_cast<BattleSceneStandAlone*>(scene->getChildren().front());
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
    offlineStart();
    engine::Scene* scene = BattleSceneStandAlone::scene(std::make_unique<BtlClient::Facilitator>());
    director()->runWithScene(scene);
    auto* battle = dynamic_cast<BattleSceneStandAlone*>(scene->getChildren().front());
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

TEST_F(BattleScenesTest, TheStandAloneScenesPauseFollowsTheLocalServer) {
    offlineStart();
    engine::Scene* scene = BattleSceneStandAlone::scene(std::make_unique<BtlClient::Facilitator>());
    director()->runWithScene(scene);
    auto* battle = dynamic_cast<BattleSceneStandAlone*>(scene->getChildren().front());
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

}  // namespace
