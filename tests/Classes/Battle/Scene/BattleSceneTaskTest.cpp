// A battle scene on a scripted executor: the display tasks it takes (one per
// call, each kind with and without its target), the keep-alive cadence, the
// forced stop, the error dialogs, the debug log, the tutorial's hooks and
// the exit to the castle town through the transition.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Client/BattleFieldGrid.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/ReplayData.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "BattleEntry/AuiActCmdCtrl.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/ErrorDialog.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"
#include "audio/AtomKitStandIn.h"
#include "engine/io/FileUtils.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "support/DialogKit.h"
#include "support/EngineTest.h"

namespace {

using Mode = Battle::BattleMode;
using T = BtlClient::DisplayLayerTask;
using Calls = std::vector<std::string>;

// The user each scripted scene plays as. It is neither kOther nor 0, since a forced stop sent to
// user 0 counts for everybody.
constexpr unsigned kUser = 101;
constexpr unsigned kOther = 202;

// The concrete scene's hooks, recorded.
class ScriptedScene : public BattleSceneBase {
public:
    // User and mode are set before init(), so the set-up already sees them. The scene is
    // autoreleased, so the caller has to give it a parent, as shown() does, to keep it past the
    // frame. EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a
    // value.
    static ScriptedScene* make(Mode mode) {
        auto* scene = new ScriptedScene();
        scene->setUserID(kUser);
        scene->setBattleMode(mode);
        EXPECT_TRUE(scene->init());
        scene->autorelease();
        return scene;
    }
    void task(const T& t) { getExecutor().appendDisplayTask(t); }
    // Swapping leaves the record empty, so each comparison holds just the hooks called since the
    // previous take().
    Calls take() {
        Calls out;
        out.swap(calls);
        return out;
    }

    // Both switches are plain fields, so a test can flip them between two frames. Sending starts
    // off, which keeps keep-alives out of the sent list in tests that pump frames for other
    // reasons.
    bool isEnableSendReqCmdNop() const override { return sendNop; }
    bool isEnableIncreaseNopFrame() const override { return countNop; }
    void setShoutOfLongTouchAndFlickEnabled(bool on) override { record("shouts " + std::to_string(on)); }
    void startDecisionUnitEffect() override { record("decision"); }
    void removeReadyLayer() override { record("removeReady"); }
    // A bool goes through std::to_string as a number, so team 2 with the time up is recorded as
    // "finish 2 1".
    void dispFinishBattleLogo(int team, bool timeUp) override {
        record("finish " + std::to_string(team) + " " + std::to_string(timeUp));
    }
    void setDraculaThunderEffectWithCount(int n) override { record("thunder " + std::to_string(n)); }
    void dispReplayWidgetToPlay() override { record("replayPlay"); }
    void dispReplayWidgetToFinish() override { record("replayFinish"); }
    void setContinuanceCountDown(int n) override { record("continuance " + std::to_string(n)); }
    void updateContinuanceStatus() override { record("continuanceStatus"); }
    void dispResult() override { record("result"); }
    void firstCountDown() override { record("firstCountDown"); }
    void initUITournamentCeremony(unsigned user, const std::string& text) override {
        record("ceremony " + std::to_string(user) + " " + text);
    }
    void dispOffResultUI() override { record("offResult"); }
    void finishDarknessFilter() override { record("darknessOff"); }

    bool sendNop = false;
    bool countNop = true;

protected:
    void scrollFieldToDestroyedWall(int team) override { record("scroll " + std::to_string(team)); }

private:
    void record(const std::string& call) { calls.push_back(call); }
    Calls calls;
};

// Gives each test a running scene and a local server instance whose command channel writes to a
// list instead of sending. Scenes are added to the running scene with shown(), then driven either
// by hand through doOneDisplayLayerTask() and updateBase() or by pump.step().
class SceneTaskTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        gBattleClientInfo.clear(kUser);
        host = std::make_unique<BattleServerInstance>();
        BattleServerInstance::setInstance(host.get());
        // Each command becomes one string of tag, command name and index, such as "ClientCmd debug
        // 403". The callback captures the fixture, so the host must not outlive it.
        host->setCommandChannel([this](const char* tag, const Json::Value& json, unsigned) {
            sent.push_back(std::string(tag) + " " + json["cmd"].asString() + " " + std::to_string(json["cmdIdx"].asInt()));
        });
        running = startScene();
    }
    void TearDown() override {
        // The engine goes down first, while the server instance is still registered, so scenes
        // being destroyed can still reach it. The global pointer is then cleared before the host
        // is deleted, or it would dangle for a moment.
        testkit::EngineTest::TearDown();
        BattleServerInstance::setInstance(nullptr);
        host.reset();
    }
    // The running scene holds the new one from here on, so the returned pointer stays good until
    // removeFromParent() or the end of the test. Several scenes may be shown side by side.
    ScriptedScene* shown(Mode mode) {
        ScriptedScene* scene = ScriptedScene::make(mode);
        running->addChild(scene);
        return scene;
    }
    // Handles every queued task, one per call.
    static void drain(ScriptedScene* scene) {
        while (scene->isExistDisplayLayerTask()) scene->doOneDisplayLayerTask();
    }

    // The fixture owns the host; the instance registered in SetUp is a bare pointer to it.
    std::unique_ptr<BattleServerInstance> host;
    // Not cleared within a test, so the sizes checked are totals since SetUp.
    std::vector<std::string> sent;
    engine::Scene* running = nullptr;
};

using CmdPtr = std::unique_ptr<BattleServerCmd::CmdBase>;
CmdPtr cmd(const std::string& json) { return BattleServerCmd::CmdBase::recvCmd(json); }
// A command with a "cn" number. In the forced-stop test these are the ones that raise the pushed
// count, while the fop and nop commands, which carry no number, leave it alone.
CmdPtr numbered(int number) {
    return cmd(R"({"cmd":"sys","userID":0,"cn":)" + std::to_string(number) + R"(,"exf":10,"ev":6,"p0":0})");
}
// The operation travels as cmdIdx: fop(kUser, 100) is the forced stop for this scene's user, and
// the same with 99 is not.
CmdPtr fop(unsigned user, int operation) {
    return cmd(R"({"cmd":"fop","userID":)" + std::to_string(user) + R"(,"cmdIdx":)" + std::to_string(operation) +
               R"(,"0":0,"1":0,"2":0})");
}

TEST_F(SceneTaskTest, OneTaskLeavesTheQueuePerCallInOrder) {
    ScriptedScene* scene = shown(Mode::Versus);
    EXPECT_FALSE(scene->isExistDisplayLayerTask());
    scene->doOneDisplayLayerTask();  // an empty queue: nothing
    // A call on an empty queue does not count as a task taken; the count reaches 3 below after
    // three real tasks.
    EXPECT_EQ(scene->getTakenDisplayTaskCount(), 0);
    scene->task(T::MakeContinuanceCountDown(1));
    scene->task(T::MakeDispResult());
    scene->task(T::MakeContinuanceCountDown(2));
    scene->doOneDisplayLayerTask();
    EXPECT_EQ(scene->take(), (Calls{"continuance 1"}));
    // The first call took the count-down from the front, so the result task now leads and the
    // second count-down waits behind it.
    ASSERT_EQ(scene->getExecutor().getDisplayTasks().size(), 2u);
    EXPECT_EQ(scene->getExecutor().getDisplayTasks().front().task, T::DispResult);
    drain(scene);
    EXPECT_EQ(scene->take(), (Calls{"result", "continuance 2"}));
    EXPECT_EQ(scene->getTakenDisplayTaskCount(), 3);
    // The stand-in frame takes one task a frame.
    scene->task(T::MakeDispResult());
    scene->task(T::MakeDispResult());
    // From here the scene's own frame takes the tasks. Two are queued, and one step must leave the
    // second for the next frame.
    pump.step(1);
    EXPECT_EQ(scene->take(), (Calls{"result"}));
    pump.step(1);
    EXPECT_EQ(scene->take(), (Calls{"result"}));
}

TEST_F(SceneTaskTest, EachKindReachesItsHookOrIsDroppedWithoutItsTarget) {
    struct Case {
        T task;
        Mode mode;
        Calls calls;
    };
    // Task is an enum, so the cast is the way to queue a number for which no maker is used here.
    // The kinds 52 and -1 lie outside the range and 47 lies within it, yet all three must be taken
    // and dropped alike.
    T unknown52(static_cast<T::Task>(52));
    T unknownNegative(static_cast<T::Task>(-1));
    T kind47(static_cast<T::Task>(47));
    // An empty call list is a claim too: the task must leave the queue without reaching any
    // recorded hook. A few kinds appear twice because the mode or the argument decides, such as
    // the unit select layer, which starts the replay widget in a replay and does nothing in a live
    // battle without a bar.
    const Case cases[] = {
        {T::MakeDecisionUnitEffect(), Mode::Versus, {"decision"}},
        {T::MakeDecisionUnitEffect(), Mode::Replay, {}},
        {T::MakeInitUnitSelectLayer(kUser), Mode::Replay, {"replayPlay"}},
        // Without a summon bar the bar's kinds do nothing.
        {T::MakeInitUnitSelectLayer(kUser), Mode::Versus, {}},
        {T::MakeDispUnitSelectLayer(true), Mode::Versus, {"removeReady"}},
        {T::MakeDispUnitSelectLayer(false), Mode::Versus, {}},
        {T::MakeContinuanceCountDown(7), Mode::Versus, {"continuance 7"}},
        {T::MakeContinuanceUpdateStatus(), Mode::Versus, {"continuanceStatus"}},
        {T::MakeDispResult(), Mode::Versus, {"result"}},
        {T::MakeTournamentTable(1, "{}"), Mode::GroupChatTournament, {"offResult"}},
        {T::MakeTournamentDispCeremony(kOther, "[2]"), Mode::GroupChatTournament, {"ceremony 202 [2]"}},
        {T::MakeDraculaThunderEffect(3), Mode::Versus, {"thunder 3"}},
        // A unit its user does not have makes no model.
        {T::MakeReadyUnit(kUser, 100), Mode::Versus, {}},
        // Kinds whose HUD, bar, gauge, shout, ink or bracket targets come later.
        {T::MakeChangeClock(), Mode::Versus, {}},
        {T::MakeChangeScore(1, 5), Mode::Versus, {}},
        {T::MakeChangeGetKeen(1, 5), Mode::Versus, {}},
        {T::MakeChangeCastleHp(1, 5, 9), Mode::Versus, {}},
        {T::MakeChangeSummonRange(1), Mode::Versus, {}},
        {T::MakeChangeCostB(1), Mode::Versus, {}},
        {T::MakeChangeUsers(), Mode::Versus, {}},
        {T::MakeShout(kUser, "a"), Mode::Versus, {}},
        {T::MakeDecoratedShout(kUser, "a"), Mode::Versus, {}},
        {T::MakeCannotSummonUnit(100), Mode::Versus, {}},
        {T::MakeZeusEffectDark(1, 1, 1, 1), Mode::Versus, {}},
        {T::MakeDispSkillIkasumi(1), Mode::Versus, {}},
        {T::MakeRuinClockStartAlarm(1), Mode::Versus, {}},
        {T::MakeChangeDeckInfoForReplay(kUser, 100), Mode::Replay, {}},
        {T::MakeDispNKHCostChange(kUser, 1), Mode::Versus, {}},
        {T::MakeTournamentCountDown(3), Mode::GroupChatTournament, {}},
        {T::MakeDispLeaderSkillEffect(kUser), Mode::Versus, {}},
        {T::MakeStruggleUIProc(), Mode::Struggle, {}},
        {T::MakeChangeLeaderMarkForStadium(kUser, 100), Mode::Stadium, {}},
        {T::MakeDispBadgeOnUnitIcon(kUser, 1), Mode::Versus, {}},
        // Kinds without handling and values outside 1-51.
        {T::MakeChangeCannonRange(1), Mode::Versus, {}},
        {T::MakeWarningMessage(T::SummonCostShortage), Mode::Versus, {}},
        {T::MakeMissionIcon(kUser, 1), Mode::Versus, {}},
        {T::MakeErrorDialog(3), Mode::Versus, {}},
        {kind47, Mode::Versus, {}},
        {T(), Mode::Versus, {}},
        {unknown52, Mode::Versus, {}},
        {unknownNegative, Mode::Versus, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.task.task) << " mode "
                                        << static_cast<int>(c.mode));
        // A new scene for each case, so that nothing an earlier task set can change what a later
        // one does.
        ScriptedScene* scene = shown(c.mode);
        scene->task(c.task);
        scene->doOneDisplayLayerTask();
        EXPECT_EQ(scene->take(), c.calls);
        // A kind without a target is still consumed. If it stayed in front, it would block the
        // tasks behind it, since one is taken per call.
        EXPECT_FALSE(scene->isExistDisplayLayerTask());
        // None of these kinds may create the field as a side effect; MakeReadyField, which does,
        // is tested on its own.
        EXPECT_EQ(scene->getFieldLayer(), nullptr);
        scene->removeFromParent();
    }
}

TEST_F(SceneTaskTest, TheFinishLogoTellsATimeUpFromADestroyedWall) {
    // Value 0 means the time ran out and any other value, negative ones included, means a
    // destroyed wall. The wall adds the scroll after the logo, a replay adds its finish widget
    // after that, and the darkness filter ends last in each case.
    const struct {
        int value;
        Mode mode;
        Calls calls;
    } cases[] = {
        {0, Mode::Versus, {"finish 2 1", "darknessOff"}},
        {1, Mode::Versus, {"finish 2 0", "scroll 2", "darknessOff"}},
        {5, Mode::Versus, {"finish 2 0", "scroll 2", "darknessOff"}},
        {-1, Mode::Versus, {"finish 2 0", "scroll 2", "darknessOff"}},
        {0, Mode::Replay, {"finish 2 1", "replayFinish", "darknessOff"}},
        {1, Mode::Replay, {"finish 2 0", "scroll 2", "replayFinish", "darknessOff"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        ScriptedScene* scene = shown(c.mode);
        T finish = T::MakeFinishBattleLogo(2, false);
        // The maker takes a bool, so values such as 5 and -1 can only be tried by overwriting the
        // field afterwards.
        finish.value = c.value;
        scene->task(finish);
        scene->doOneDisplayLayerTask();
        EXPECT_EQ(scene->take(), c.calls);
        scene->removeFromParent();
    }
}

TEST_F(SceneTaskTest, CountDownsAndTheStartLogoMarkTheCountingAndOpenShouts) {
    // The master value and the battle mode are set before the first task is handled, because the
    // shouts expected below are opened while the count-down is handled.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
        R"({"ParamArray":[{"id":468,"value":1}]})"));
    gBattleClientInfo.setMode(Mode::Versus, Battle::SubMode::OneVsOne);
    ScriptedScene* scene = shown(Mode::Versus);
    // Two count-downs are queued to tell the first from the rest: the first gives the extra hook
    // firstCountDown, the second just opens the shouts again.
    scene->task(T::MakeCountDown(3));
    scene->task(T::MakeCountDown(2));
    scene->doOneDisplayLayerTask();
    EXPECT_TRUE(scene->isFirstCountDownSeen());
    EXPECT_TRUE(scene->isCountingDown());
    EXPECT_EQ(scene->take(), (Calls{"firstCountDown", "shouts 1"}));
    scene->doOneDisplayLayerTask();
    EXPECT_EQ(scene->take(), (Calls{"shouts 1"}));  // the first count-down only once
    scene->task(T::MakeStartBattleLogo());
    scene->doOneDisplayLayerTask();
    // The start logo ends the counting state that the count-downs set, and it opens the shouts
    // once more.
    EXPECT_FALSE(scene->isCountingDown());
    EXPECT_EQ(scene->take(), (Calls{"shouts 1"}));

    // Spectators and offline battles get no shouts.
    gBattleClientInfo.setAudience(true);
    scene->task(T::MakeCountDown(1));
    scene->doOneDisplayLayerTask();
    EXPECT_EQ(scene->take(), Calls{});
    // Being a spectator suppresses the shouts but not the count-down itself, so the counting mark
    // comes back on.
    EXPECT_TRUE(scene->isCountingDown());
}

TEST_F(SceneTaskTest, TheReplayDeckTheDebugLogAndTheCostBalls) {
    ScriptedScene* replay = shown(Mode::Replay);
    // The task for the other user comes first and must leave the index at -1, its value for no
    // deck. The one for the scene's own user then sets it to 1.
    replay->task(T::MakeDispDeckForReplay(kOther, 2));
    replay->task(T::MakeDispDeckForReplay(kUser, 1));
    replay->doOneDisplayLayerTask();
    EXPECT_EQ(replay->getReplayDeckIndex(), -1);
    replay->doOneDisplayLayerTask();
    EXPECT_EQ(replay->getReplayDeckIndex(), 1);
    ScriptedScene* live = shown(Mode::Versus);
    // The user matches here, so it is the mode alone that makes the live scene ignore the deck.
    live->task(T::MakeDispDeckForReplay(kUser, 1));
    live->task(T::MakeStruggleDispOffCostBall());
    live->task(T::MakeAppendDebugLog("hello"));
    drain(live);
    EXPECT_EQ(live->getReplayDeckIndex(), -1);
    EXPECT_TRUE(live->isCostBallHidden());
    ASSERT_EQ(live->getDebugLogLineCount(), 1);
    // Tag 3 is where the first log line goes, and later lines take the tags after it. The cast
    // gives null for a missing child or one of another type, and the next line catches both.
    auto* line = dynamic_cast<engine::LabelTTF*>(live->getDebugLabelNode()->getChildByTag(3));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), "hello");
}

TEST_F(SceneTaskTest, TheDebugLogKeepsTwentyLinesMovingTheOldOnesUp) {
    ScriptedScene* scene = shown(Mode::Versus);
    const engine::Size win = scene->getWindowSize();
    for (int i = 0; i < 25; ++i) scene->addDebugLog("line " + std::to_string(i));
    EXPECT_EQ(scene->getDebugLogLineCount(), 20);
    engine::Node* node = scene->getDebugLabelNode();
    EXPECT_EQ(node->getZOrder(), BattleSceneBase::kZOrderDebugLabels);
    EXPECT_EQ(node->getChildrenCount(), 20u);
    // Five frames are about 0.17 s. Checked earlier, the labels would still be on their way to
    // their new rows.
    pump.step(5);  // the moves of 0.1 s end
    for (int tag = 3; tag < 23; ++tag) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node->getChildByTag(tag));
        ASSERT_NE(label, nullptr) << tag;
        EXPECT_EQ(label->getString(), "line " + std::to_string(tag + 2)) << tag;
        // Rows are 20 apart and a higher tag sits lower on the screen: tag 3 is 130 below the top
        // edge and tag 22 is 510 below it.
        EXPECT_FLOAT_EQ(label->getPosition().y, win.height - 70.f - 20.f * tag) << tag;
        EXPECT_FLOAT_EQ(label->getPosition().x, 0.5f * win.width);
    }
    // Tag 0 lies below the log's first tag, so this fixed label does not take the place of a log
    // line. The text is formatted as with printf.
    scene->setDebugLabelf(0, "NOP %d", 12);
    auto* label0 = dynamic_cast<engine::LabelTTF*>(node->getChildByTag(0));
    ASSERT_NE(label0, nullptr);
    EXPECT_EQ(label0->getString(), "NOP 12");
    EXPECT_EQ(label0->getFontName(), "Helvetica-Bold");
}

// 11 rows, 9 + 12 + 8 columns, a top gap of 1000; with or without a right-hand picture.
Battle::FieldInfo sampleField(bool withRightPicture) {
    Battle::FieldInfo info;
    info.iDepth = 11;
    info.iLTrr = 9;
    info.iGlac = 12;
    info.iRTrr = 8;
    info.fGlTop = 1000.f;
    Battle::SetResFileName(info.sLResFile, "L.json");
    // Only the name of the right picture depends on the argument. The right and middle widths and
    // the top gap stay filled in either way, so the left-only test shows that the missing name,
    // not a zero width, decides the layout.
    if (withRightPicture) Battle::SetResFileName(info.sRResFile, "R.json");
    return info;
}

TEST_F(SceneTaskTest, TheFieldIsReadiedOnceAndTheExecutorLearnsItsWidth) {
    ScriptedScene* scene = shown(Mode::Versus);
    // A reference into the executor, not a copy: the ready task reads the description from there,
    // and the change to iLTrr further down reaches it as well.
    Battle::FieldInfo& info = scene->getExecutor().fieldInfo;
    info = sampleField(true);
    // The width the scene reports before any field is readied.
    EXPECT_FLOAT_EQ(scene->getFieldWidth(), 2000.f);
    // Queued twice on purpose. The first builds the layer, the second is handled after the
    // description has changed.
    scene->task(T::MakeReadyField());
    scene->task(T::MakeReadyField());
    scene->doOneDisplayLayerTask();
    BattleFieldLayer* field = scene->getFieldLayer();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getParent(), scene);
    EXPECT_EQ(field->getZOrder(), BattleSceneBase::kZOrderFieldLayer);
    // The coordinates take the description in its own order (depth, left, right, middle, top gap).
    const BtlClient::FieldCoordInfo& coords = scene->getFieldCoordInfo();
    EXPECT_EQ(coords.depth, 11);
    EXPECT_EQ(coords.leftWidth, 9);
    EXPECT_EQ(coords.rightWidth, 8);
    EXPECT_EQ(coords.middleWidth, 12);
    EXPECT_FLOAT_EQ(coords.topGap, 1000.f);
    // Each half: its columns x 60 + the depth's row shifts + half the top gap.
    EXPECT_FLOAT_EQ(scene->getFieldWidth(), (540.f + 225.f + 500.f) + (480.f + 225.f + 500.f) + 120.f);
    // The executor gets the width in columns, 9 + 12 + 8 = 29. The scene's own width is 1265 +
    // 1205 + 120 = 2590, and the middle columns have no part in that sum.
    EXPECT_EQ(scene->getExecutor().fieldWidth, 29);
    EXPECT_EQ(scene->getExecutor().startDelayFrames, BattleSceneBase::kExecutorStartDelay);
    // A second readiness changes nothing.
    info.iLTrr = 4;
    // Read again, the changed description would give 4 + 12 + 8 = 24 columns. The layer, the
    // coordinates and the executor's width must all keep their first values.
    scene->doOneDisplayLayerTask();
    EXPECT_EQ(scene->getFieldLayer(), field);
    EXPECT_EQ(scene->getFieldCoordInfo().leftWidth, 9);
    EXPECT_EQ(scene->getExecutor().fieldWidth, 29);
    // Called directly, a second readiness reports false, which tells the caller that nothing was
    // built.
    EXPECT_FALSE(scene->readyBattleField(info));
}

TEST_F(SceneTaskTest, AFieldWithoutARightPictureIsLeftOnly) {
    ScriptedScene* scene = shown(Mode::Versus);
    // Called without a task this time, and with a description that is not the executor's own.
    ASSERT_TRUE(scene->readyBattleField(sampleField(false)));
    const BtlClient::FieldCoordInfo& coords = scene->getFieldCoordInfo();
    EXPECT_TRUE(coords.isLeftOnly());
    // The description still says 12 middle columns and a top gap of 1000; left-only sets both to
    // 0.
    EXPECT_EQ(coords.middleWidth, 0);
    EXPECT_FLOAT_EQ(coords.topGap, 0.f);
    // 885 in all: 9 x 60 = 540 for the columns, 225 for the row shifts and the fixed 120. The half
    // gap of 500 is absent because the gap is 0.
    EXPECT_FLOAT_EQ(scene->getFieldWidth(), 540.f + 225.f + 120.f);
    // The 12 middle and 8 right columns are not counted either, so the executor sees the left 9.
    EXPECT_EQ(scene->getExecutor().fieldWidth, 9);
}

TEST_F(SceneTaskTest, TheFieldGivesTheDrawNodesItsCoordinatesAndLayerWhileTheSceneLives) {
    // The registry is shared and outlives any scene, so a scene that goes must not leave its node
    // behind in it.
    BtlClient::DrawNodeManager* registry = BtlClient::DrawNodeManager::sharedManager();
    ScriptedScene* scene = shown(Mode::Versus);
    ASSERT_TRUE(scene->readyBattleField(sampleField(true)));
    // With the picture names from sampleField the parent is the layer itself. With the sample
    // picture in the next test it is the field node inside the layer.
    EXPECT_EQ(registry->getDrawNodeParent(), scene->getFieldLayer());
    EXPECT_EQ(registry->getFieldCoordInfo().leftWidth, 9);
    EXPECT_EQ(registry->getFieldCoordInfo().middleWidth, 12);
    // The scene going takes its layer out of the registry.
    scene->removeFromParent();
    // The scene was autoreleased in make() and no frame has run since, so a step is needed before
    // it is really gone.
    pump.step();
    EXPECT_EQ(registry->getDrawNodeParent(), nullptr);
}

TEST_F(SceneTaskTest, ASamplePictureCarriesTheDrawNodesAndTakesTheFieldTasks) {
    // Must come before the field is readied, since the picture is looked up by its bare file name.
    // The slash is added because the path is joined with the name as it stands.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(PROJECT_RESOURCES_DIR) + "/");
    BtlClient::DrawNodeManager* registry = BtlClient::DrawNodeManager::sharedManager();
    ScriptedScene* scene = shown(Mode::Versus);
    Battle::FieldInfo info = sampleField(true);
    Battle::SetResFileName(info.sLResFile, "bf_ruin.json");
    Battle::SetResFileName(info.sRResFile, "bf_ruin.json");
    ASSERT_TRUE(scene->readyBattleField(info));
    BattleFieldLayer* field = scene->getFieldLayer();
    ASSERT_NE(field->getFieldNode(), nullptr);
    // The nodes are nested: the layer holds the field node, and the field node holds the grid.
    // Draw nodes hung on the layer itself would stay put while the field scrolls under them.
    EXPECT_EQ(registry->getDrawNodeParent(), field->getFieldNode()) << "the floor plane scrolls with the camera";
    EXPECT_EQ(registry->getGrid(), field->getGrid());
    EXPECT_EQ(field->getGrid()->getParent(), field->getFieldNode());
    EXPECT_EQ(field->getPosition(), engine::Point(0.f, 0.f));
    EXPECT_FLOAT_EQ(field->getScale(), 1.f) << "the camera, not the layer, zooms";
    // Both kinds are in the table of dropped tasks above, where the scene has no field. Here the
    // field is ready, so they must take effect.
    scene->task(T::MakeZeusEffectDark(0.f, 0.f, 1.f, 0.f));
    scene->task(T::MakeRuinClockStartAlarm(1));
    drain(scene);
    pump.step();
    // Between them, the two tasks must leave the filter visible and at least one child in the
    // ghost container of the same plane.
    const BattleFieldLayerComponent::Plane* zeus = field->getZeusFilterPlane();
    ASSERT_NE(zeus, nullptr);
    EXPECT_TRUE(zeus->node->getChildByTag(BattleFieldLayer::kTagZeusFilter)->isVisible());
    engine::Node* ghosts = zeus->node->getChildByTag(BattleFieldLayer::kTagGhostContainer);
    ASSERT_NE(ghosts, nullptr);
    EXPECT_FALSE(ghosts->getChildren().empty());
    scene->removeFromParent();
    pump.step();
    EXPECT_EQ(registry->getDrawNodeParent(), nullptr) << "the scene going takes its floor plane out of the registry";
}

TEST_F(SceneTaskTest, TheKeepAliveGoesOutOnThe31stCountedFrame) {
    ScriptedScene* scene = shown(Mode::Versus);
    scene->sendNop = true;
    // updateBase is called by hand rather than through the pump, so the frames counted are exactly
    // the ones written here.
    for (int i = 0; i < 30; ++i) scene->updateBase(1.f / 30.f);
    EXPECT_TRUE(sent.empty());
    scene->updateBase(1.f / 30.f);
    EXPECT_EQ(sent, (std::vector<std::string>{"ClientCmd sys 0"}));
    // Sending resets the count, so the next keep-alive again needs 31 counted frames.
    EXPECT_EQ(scene->getKeepAliveCount(), 0);
    // Frames where sending is off do not count.
    for (int i = 0; i < 20; ++i) scene->updateBase(1.f / 30.f);
    scene->sendNop = false;
    for (int i = 0; i < 50; ++i) scene->updateBase(1.f / 30.f);
    scene->sendNop = true;
    // 20 + 10 = 30 counted frames since the last sending, as the 50 with sending off are left out.
    // The next frame is the 31st and sends.
    for (int i = 0; i < 10; ++i) scene->updateBase(1.f / 30.f);
    EXPECT_EQ(sent.size(), 1u);
    scene->updateBase(1.f / 30.f);
    EXPECT_EQ(sent.size(), 2u);
    for (int i = 0; i < 31; ++i) scene->updateBase(1.f / 30.f);
    EXPECT_EQ(sent.size(), 3u);

    // The NOP frames count only where the scene counts them; a nop resets them.
    EXPECT_EQ(scene->getSilenceCount(), 143);
    scene->countNop = false;
    scene->updateBase(1.f / 30.f);
    EXPECT_EQ(scene->getSilenceCount(), 143);
    // The reset comes from the server's nop arriving; the scene's own keep-alives sent above did
    // not touch the counter.
    scene->pushServerCmd(cmd(R"({"cmd":"nop","userID":0})"));
    EXPECT_EQ(scene->getSilenceCount(), 0);
}

TEST_F(SceneTaskTest, AForcedStopForThisUserOrAllEndsTheIntakeForGood) {
    // Two conditions must hold together: operation 100, and a target that is either this scene's
    // user or 0 for all.
    const struct {
        unsigned user;
        int operation;
        bool stops;
    } cases[] = {{kUser, 100, true}, {0, 100, true}, {kOther, 100, false}, {kUser, 99, false}, {kUser, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << " " << c.operation);
        ScriptedScene* scene = shown(Mode::Versus);
        scene->pushServerCmd(numbered(1));
        scene->pushServerCmd(fop(c.user, c.operation));
        EXPECT_EQ(scene->isForcedStop(), c.stops);
        // The five frames raise the silence count to 5 whether the scene is stopped or not, which
        // gives the later nop something to reset.
        for (int i = 0; i < 5; ++i) scene->updateBase(1.f / 30.f);
        // What follows the stop is one command of each sort: numbered, nop and a harmless fop. A
        // running scene counts the second number and resets on the nop, giving 2 and 0; a stopped
        // one stays at 1 and 5.
        scene->pushServerCmd(numbered(2));
        scene->pushServerCmd(cmd(R"({"cmd":"nop","userID":0})"));
        scene->pushServerCmd(fop(kOther, 1));
        // After the stop nothing is read: no second command, no reset of the NOP frames.
        EXPECT_EQ(scene->getPushedServerCmdCount(), c.stops ? 1 : 2);
        EXPECT_EQ(scene->getSilenceCount(), c.stops ? 5 : 0);
        // The fop for the other user changes nothing either way: it neither stops a running scene
        // nor lifts a stop.
        EXPECT_EQ(scene->isForcedStop(), c.stops);
        scene->removeFromParent();
    }
}

TEST_F(SceneTaskTest, ErrorCodesPickTheirTextWithAndWithoutAudience) {
    // Codes 6 and 7 change with the audience flag: players get the rematch text, spectators the
    // plain notice. Codes without a text of their own, here 0, 10, 13 and -4, give spectators that
    // same notice, while players get the general text with no parent.
    const struct {
        int code;
        bool audience;
        const char* id;
        bool rematch, parent;
    } cases[] = {
        {1, false, "DLT_BTLERR_CANNOT_START_BY_CLIENT_SHORTAGE", false, true},
        {2, true, "DLT_BTLERR_CANNOT_START_ILLEGAL_MEMBER_COUNT", false, true},
        {3, false, "DLT_BTLERR_CANNOT_START_BATTLE", false, true},
        {11, true, "DLT_BTLERR_CANNOT_START_BATTLE", false, true},
        {4, false, "DLT_BTLERR_CANNOT_REBATTLE", false, true},
        {5, false, "DLT_BTLERR_CANNOT_REMATCH", false, true},
        {6, false, "DLT_BTLERR_TOREMATCH_LESSENEMYUSERS", true, true},
        {6, true, "DLT_MSG_not_audience", false, true},
        {7, false, "DLT_BTLERR_TOREMATCH_DISCONNECTENEMYUSERS", true, true},
        {7, true, "DLT_MSG_not_audience", false, true},
        {8, false, "DLT_BTLERR_EXITTOCASTLE_LESSTEAMMATES", false, true},
        {9, true, "DLT_BTLERR_EXITTOCASTLE_DISCONNECTTEAMMATES", false, true},
        {12, false, "DLT_MSG_BTL_BACK_TO_CASTLE_B", false, true},
        {0, false, "DLT_BTLERR_CANNOT_START_BATTLE", false, false},
        {10, true, "DLT_MSG_not_audience", false, true},
        {13, false, "DLT_BTLERR_CANNOT_START_BATTLE", false, false},
        {-4, true, "DLT_MSG_not_audience", false, true},
    };
    testkit::usePackagedLayouts();  // the error dialog's layout
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " audience " << c.audience);
        // A static that outlives the case, so it is set back, or the 4 from a rematch row would
        // carry over into the next one.
        CastleTownMain::msEntryUISituation = 0;
        gBattleClientInfo.setAudience(c.audience);
        // The flags start at the opposite of what most rows expect, so a code path that forgot to
        // write them would fail there.
        bool rematch = true, parent = false;
        EXPECT_STREQ(BattleSceneBase::getErrorDialogTextID(c.code, c.audience, &rematch, &parent), c.id);
        EXPECT_EQ(rematch, c.rematch);
        EXPECT_EQ(parent, c.parent);

        ScriptedScene* scene = shown(Mode::Versus);
        // The dialog is given the code alone; whether the user is a spectator has to come from the
        // battle info set above.
        scene->createErrorDialog(c.code);
        EXPECT_EQ(CastleTownMain::msEntryUISituation, c.rematch ? 4 : 0);
        // The dialog opens on the scene, or on the running scene without a parent.
        engine::Node* holder = c.parent ? static_cast<engine::Node*>(scene) : running;
        ErrorDialog* dialog = nullptr;
        // The dialog is searched for among the holder's children by type, since createErrorDialog
        // does not hand it to the test here.
        for (engine::Node* child : holder->getChildren())
            if (auto* d = dynamic_cast<ErrorDialog*>(child)) dialog = d;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getDialogID(), c.id);
        // Needed for the dialogs without a parent: they sit on the running scene, which lasts
        // through all cases, and the next search could find the old one.
        dialog->removeFromParent();
        scene->removeFromParent();
    }
}

TEST_F(SceneTaskTest, TheExitGoesThroughTheTransitionToTheTownsLoadingScene) {
    // The exit has to pass this unit on to the town's entry object, which is checked after the
    // call.
    gBattleClientInfo.leaderUnitID = 10300;
    CslTown::AuiActCmdCtrl* entry = CslTown::AuiActCmdCtrl::create();
    ASSERT_NE(entry, nullptr);
    // The entry has no parent, so without this retain it would be freed at the end of a frame. The
    // release calls at the end of the test balance this one and the sound manager's.
    entry->retain();
    Sound::SoundManager* soundManager = Sound::SoundManager::create();
    ASSERT_NE(soundManager, nullptr);
    soundManager->retain();
    // Starts as a child of the scene that is about to be replaced, so that its move to the new one
    // can be seen.
    running->addChild(soundManager);
    // Gives the record some data first; otherwise the check that the exit drops it would pass
    // without proving anything.
    host->getRecordReplay().ready();
    ASSERT_NE(host->getRecordReplay().getData(), nullptr);
    ScriptedScene* scene = shown(Mode::Versus);
    CastleTownMain::msbReplaceFromBattle = false;

    scene->replaceSceneToExit();
    EXPECT_TRUE(CastleTownMain::msbReplaceFromBattle);
    EXPECT_EQ(host->getRecordReplay().getData(), nullptr);
    EXPECT_EQ(entry->getLeaderUnitID(), 10300);
    // The flag, the record and the leader are settled within the call itself, but the scene
    // changes on the next frame, and then first to the transition.
    pump.step(1);
    ASSERT_NE(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr);
    // Forty frames are 1.33 s, enough for the transition to end and hand over to the town's scene.
    pump.step(40);  // past the 0.6 s transition
    engine::Scene* town = director()->getRunningScene();
    ASSERT_NE(town, nullptr);
    ASSERT_FALSE(town->getChildren().empty());
    // The loading layer has to be the first child, so the system nodes that were carried over must
    // come after it.
    auto* loading = dynamic_cast<CastleTownEntry*>(town->getChildren().front());
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isTutorialReset());
    // The system nodes came along.
    EXPECT_EQ(soundManager->getParent(), town);
    // Taken off the town first, so that the release below gives up the test's own hold last.
    soundManager->removeFromParent();
    soundManager->release();
    entry->release();
}

TEST_F(SceneTaskTest, TheTutorialsHooksReachTheirTargetsOrDoNothing) {
    // Made before the scene, which finds it and registers itself. It is also destroyed after the
    // scene, so the pointer it holds can be checked for null at the end.
    auto tutorial = std::make_unique<TutorialManager>();
    ScriptedScene* scene = shown(Mode::SiegeOffline);
    EXPECT_EQ(tutorial->getBattleSceneBase(), scene);

    // The summon rectangle: no limit while min x > max x.
    EXPECT_TRUE(scene->isInSummonRect(40, 40));
    // Both corners belong to the rectangle: (2,3) and (4,5) are inside, and the other cells each
    // miss by one step on one side, such as x = 5 against the limit of 4.
    scene->tutorialRectOfSummonUnit(IXYH(2, 3, 0), IXYH(4, 5, 0));
    EXPECT_TRUE(scene->isTutorialRectInForce());
    const struct {
        int x, y;
        bool in;
    } cells[] = {{2, 3, true}, {4, 5, true}, {1, 3, false}, {5, 5, false}, {3, 2, false}, {3, 6, false}};
    for (const auto& c : cells) EXPECT_EQ(scene->isInSummonRect(c.x, c.y), c.in) << c.x << "," << c.y;
    scene->tutorialResetRectOfSummonUnit();
    EXPECT_FALSE(scene->isTutorialRectInForce());
    // The cell (1,3) was refused a moment ago and is allowed again, so the reset really lifts the
    // limit.
    EXPECT_TRUE(scene->isInSummonRect(1, 3));
    // Even without an area to flash, the call puts the rectangle back in force.
    scene->tutorialFlashSummonArea(nullptr);
    EXPECT_TRUE(scene->isTutorialRectInForce());
    scene->tutorialSummonUnitEnabled(false);
    EXPECT_FALSE(scene->isSummonEnabled());

    // Without a field layer or summon bar: nothing, and the answers of none.
    scene->tutorialCameraMove(engine::Point(100.f, 100.f), 1.5f, 0.f);
    scene->tutorialCameraControlByUserEnabled(false);
    scene->tutorialSelectUnitEnabled(false);
    // These queries have to answer with neutral values while there is no bar or field: 0 for IDs
    // and counts, 1 for the scale and the origin for positions.
    EXPECT_EQ(scene->tutorialGetSelectedUnitID(), 0);
    EXPECT_EQ(scene->tutorialGetUnitButtonCount(), 0);
    EXPECT_FLOAT_EQ(scene->tutorialGetUnitIconScale(), 1.f);
    EXPECT_EQ(scene->tutorialGetUnitButtonScreenPos(0), engine::Point());
    EXPECT_EQ(scene->tutorialGetScreenPos(1), engine::Point());
    EXPECT_EQ(scene->tutorialGetUnitCount(1), 0);

    // With the field: the camera moves at once.
    ASSERT_TRUE(scene->readyBattleField(scene->getExecutor().fieldInfo));
    Util::TouchesController& view = scene->getFieldLayer()->getTouchesController();
    // A time of 0 applies the camera at once, with no frame in between, and gives a known scale of
    // 1 for the eased move to start from.
    scene->tutorialCameraMove(engine::Point(100.f, 100.f), 1.f, 0.f);
    EXPECT_FLOAT_EQ(view.getScale(), 1.f);
    // Given a time, the move eases there.
    scene->tutorialCameraMove(engine::Point(100.f, 100.f), 1.5f, 0.5f);
    // The easing runs on a tagged child of the field layer. The scale is still 1 here because no
    // frame has passed.
    EXPECT_NE(scene->getFieldLayer()->getChildByTag(BattleSceneBase::kTagTutorialCamera), nullptr);
    EXPECT_FLOAT_EQ(view.getScale(), 1.f);
    // Twenty frames are 0.67 s, more than the 0.5 s given, so the end value is reached; NEAR
    // allows for the rounding of the steps.
    pump.step(20);
    EXPECT_NEAR(view.getScale(), 1.5f, 1e-3f);

    // The computer player's debug requests go out for the scene's user.
    scene->tutorialCpuSummonUnit(100, IXYH(3, 4, 0));
    scene->tutorialCpuThinkAndAllUnitActionEnabled(false);
    scene->tutorialCastleWallNoDamage(2);
    // Exactly three for three calls. The list is never cleared, so this also shows that none of
    // the earlier hooks or frames sent a command.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "ClientCmd debug 403");

    scene->removeFromParent();
    running->removeAllChildren();
    // The step lets the removed scene go, and in going it must take itself out of the tutorial
    // manager, which is still alive.
    pump.step(1);
    EXPECT_EQ(tutorial->getBattleSceneBase(), nullptr);
}

TEST_F(SceneTaskTest, TheScenesQueriesFollowItsModeChannelAndField) {
    // The three scenes stand side by side, so each answer has to come from the scene's own mode
    // and not from something shared.
    ScriptedScene* offline = shown(Mode::SiegeOffline);
    ScriptedScene* online = shown(Mode::Versus);
    ScriptedScene* replay = shown(Mode::Replay);
    EXPECT_FALSE(offline->isOnline());
    EXPECT_TRUE(online->isOnline());
    EXPECT_TRUE(replay->isReplay());
    EXPECT_FALSE(online->isReplay());
    // Offline is always connected; online only with a connected socket (none here).
    EXPECT_TRUE(offline->isConnected());
    EXPECT_FALSE(online->isConnected());
    // The field's master record and type: none until the table has the executor's field.
    EXPECT_EQ(online->getMasterBtlField(), nullptr);
    // Type 0 stands for having no record, and no null has to be handled by whoever asks for the
    // type.
    EXPECT_EQ(online->getFieldType(), 0);
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterBtlFieldArray.initWithJsonText(
        R"({"ParamArray":[{"id":7,"type":8}]})"));
    // The record is looked up by the executor's current field ID, so a change shows at once,
    // without readying a field.
    online->getExecutor().fieldInfo.btlFldID = 7;
    ASSERT_NE(online->getMasterBtlField(), nullptr);
    EXPECT_EQ(online->getFieldType(), 8);
    // No local server: its pause is off and stays off.
    online->setPauseServerForOffline(true);
    EXPECT_FALSE(online->isPausedServerForOffline());
    // The battle start parameters name the scene's player and mode by default.
    gBattleClientInfo.clear(kOther);
    // The shared info now names another user and mode than the arguments below, so it is visible
    // which of the two each scene took.
    gBattleClientInfo.setMode(Mode::League, Battle::SubMode::OneVsOne);
    BattleSceneBase* made = BattleSceneBase::create(kUser, Mode::Versus);
    // The arguments given to create() win over the shared battle info.
    EXPECT_EQ(made->getUserID(), kUser);
    // The bare constructor takes both values from the shared info, which is why make() sets them
    // itself. This scene is never initialised, autoreleased or given a parent, so it is deleted by
    // hand.
    auto* plain = new ScriptedScene();
    EXPECT_EQ(plain->getUserID(), kOther);
    EXPECT_EQ(plain->getBattleMode(), Mode::League);
    delete plain;
}

}  // namespace
