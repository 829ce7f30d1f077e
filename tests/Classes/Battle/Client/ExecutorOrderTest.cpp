// The order and timing in which the executor runs its commands: number
// order, never before their frame, gaps, repeats, steps per call, the
// frame-sync notice, the pre-battle phase and pause.

#include "ExecutorFixture.h"

namespace executortest {
namespace {

// Commands pushed after the join closed (closeJoin is command 1 at frame 0),
// as (number, frame); the markers each call runs, call by call.
struct OrderCase {
    const char* name;
    std::vector<std::pair<int, int>> pushed;
    int calls;
    std::vector<std::vector<int>> runPerCall;
};

class ExecutorOrderTest : public ExecutorFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ExecutorOrderTest, RunsInNumberOrderNoEarlierThanTheFrame) {
    const OrderCase& c = GetParam();
    closeJoin();
    for (const auto& [number, frame] : c.pushed) executor->pushServerCmd(marker(number, frame));
    std::vector<std::vector<int>> ran;
    for (int i = 0; i < c.calls; ++i) {
        executor->update(nullptr, false);
        ran.push_back(takeRunMarkers());
    }
    EXPECT_EQ(ran, c.runPerCall);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecutorOrderTest,
    ::testing::Values(
        // Pushed out of order, all due: number order.
        OrderCase{"OutOfOrder", {{5, 1}, {3, 1}, {4, 1}, {2, 1}}, 1, {{2, 3, 4, 5}}},
        // Each waits for its frame: one frame step a call.
        OrderCase{"ByFrame", {{2, 1}, {3, 2}, {4, 2}, {5, 3}}, 3, {{2}, {3, 4}, {5}}},
        // A gap stops everything behind it.
        OrderCase{"Gap", {{2, 1}, {3, 1}, {5, 1}}, 3, {{2, 3}, {}, {}}},
        // A later frame never runs before an earlier number, even when due.
        OrderCase{"NumberBeforeFrame", {{2, 3}, {3, 1}}, 3, {{}, {}, {2, 3}}},
        // Four or more queued with the newest more than 4 frames ahead: two steps a call.
        OrderCase{"CatchUp", {{2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 9}, {7, 9}}, 3, {{2, 3}, {4, 5}, {}}},
        // Only three queued: one step.
        OrderCase{"NoCatchUpBelowFour", {{2, 1}, {3, 2}, {4, 9}}, 2, {{2}, {3}}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(ExecutorFixture, AGapIsLoggedEachStepAndClosesWhenTheMissingCommandArrives) {
    closeJoin();
    for (int n : {2, 3, 5}) executor->pushServerCmd(marker(n, 1));
    mastertest::LogCapture log;
    executor->update(nullptr, false);
    EXPECT_EQ(takeRunMarkers(), (std::vector<int>{2, 3}));
    executor->update(nullptr, false);
    executor->update(nullptr, false);
    EXPECT_EQ(countLines(log, " Wait TopCmd=5(sys) Next=4"), 3);
    EXPECT_EQ(executor->execFrame, 3);  // waiting steps still advance the frame
    executor->pushServerCmd(marker(4, 1));
    executor->update(nullptr, false);
    EXPECT_EQ(takeRunMarkers(), (std::vector<int>{4, 5}));
    EXPECT_EQ(executor->nextCmdNumber, 6);
}

TEST_F(ExecutorFixture, AtMostOneHundredCommandsRunInAStep) {
    closeJoin();
    for (int n = 2; n < 153; ++n) executor->pushServerCmd(marker(n, 1));
    executor->update(nullptr, true);  // single step: one command
    EXPECT_EQ(takeRunMarkers().size(), 1u);
    // All due, the newest not ahead: one step a call, 100 commands a step.
    executor->update(nullptr, false);
    EXPECT_EQ(executor->stepsPerCall, 1);
    EXPECT_EQ(takeRunMarkers().size(), 100u);
    executor->update(nullptr, false);
    EXPECT_EQ(takeRunMarkers().size(), 50u);
    EXPECT_EQ(executor->getPendingCmdCount(), 0);

    // Behind by far: two steps of 100 each.
    for (int n = 153; n < 500; ++n) executor->pushServerCmd(marker(n, n < 450 ? executor->execFrame : 400));
    executor->update(nullptr, false);
    EXPECT_EQ(executor->stepsPerCall, 2);
    EXPECT_EQ(takeRunMarkers().size(), 200u);
}

TEST_F(ExecutorFixture, SingleStepRunsOneCommandACallAndNeverDoubles) {
    closeJoin();
    for (int n = 2; n < 8; ++n) executor->pushServerCmd(marker(n, 1));
    executor->pushServerCmd(marker(8, 40));
    for (int call = 0; call < 3; ++call) {
        const int before = executor->execFrame;
        executor->update(nullptr, true);
        EXPECT_EQ(executor->stepsPerCall, 1);
        EXPECT_EQ(takeRunMarkers().size(), 1u);
        EXPECT_LE(executor->execFrame, before + 2);  // a step, or the command's own frame
    }
}

TEST_F(ExecutorFixture, ReplaySpeedStepsEachCallAndTheMoveScaleFollows) {
    gBattleClientInfo.setMode(Battle::BattleMode::Replay, Battle::SubMode::None);
    struct SpeedCase {
        int speed;
        float scale;
    };
    for (const SpeedCase& s : {SpeedCase{1, 1.f}, SpeedCase{2, .5f}, SpeedCase{3, .5f}, SpeedCase{4, .25f}}) {
        executor = std::make_unique<Facilitator>();
        host->setReplaySpeed(s.speed);
        closeJoin();
        executor->pushServerCmd(marker(2, 40));
        const int before = executor->execFrame;
        executor->update(nullptr, false);
        EXPECT_EQ(executor->execFrame, before + s.speed) << s.speed;
        EXPECT_EQ(executor->stepsPerCall, s.speed);
        EXPECT_FLOAT_EQ(Facilitator::getMoveTimeScale(), s.scale);
    }
    gBattleClientInfo.setMode(Battle::BattleMode::Versus, Battle::SubMode::None);
    EXPECT_EQ(Facilitator::getReplaySpeed(), 1);
    EXPECT_FLOAT_EQ(Facilitator::getMoveTimeScale(), 1.f);
}

TEST_F(ExecutorFixture, AFrameSyncNoticeAheadIsHeldNineStepsAndRunsOnTheTenth) {
    closeJoin();
    executor->pushServerCmd(notice(2, 20, CmdSystemNotice::DelayClientExecFrame, 300));
    for (int step = 1; step <= 9; ++step) {
        executor->update(nullptr, false);
        EXPECT_EQ(executor->nextCmdNumber, 2) << step;
        EXPECT_EQ(executor->frameSyncHoldCount, step);
    }
    executor->update(nullptr, false);
    EXPECT_EQ(executor->nextCmdNumber, 3);
    EXPECT_EQ(executor->execFrame, 300);  // its value, not its frame
    EXPECT_EQ(executor->frameSyncHoldCount, 0);
    EXPECT_EQ(takeTaskKinds(), std::vector<int>{DisplayLayerTask::ChangeClock});

    // One reached by its own frame runs then and leaves the count alone.
    executor->frameSyncHoldCount = 4;
    executor->pushServerCmd(notice(3, 301, CmdSystemNotice::DelayClientExecFrame, 320));
    executor->update(nullptr, false);
    EXPECT_EQ(executor->execFrame, 320);
    EXPECT_EQ(executor->frameSyncHoldCount, 4);

    // A command that runs late (its frame behind the client's) re-aligns the frame.
    executor->pushServerCmd(marker(4, 310));
    executor->update(nullptr, false);
    EXPECT_EQ(takeRunMarkers(), std::vector<int>{4});
    EXPECT_EQ(executor->execFrame, 310);
}

TEST_F(ExecutorFixture, InAReplayTheFrameSyncNoticeRunsAtOnce) {
    gBattleClientInfo.setMode(Battle::BattleMode::Replay, Battle::SubMode::None);
    closeJoin();
    executor->pushServerCmd(notice(2, 500, CmdSystemNotice::DelayClientExecFrame, 480));
    executor->update(nullptr, false);
    EXPECT_EQ(executor->nextCmdNumber, 3);
    EXPECT_EQ(executor->execFrame, 480);
    EXPECT_EQ(executor->frameSyncHoldCount, 0);
}

TEST_F(ExecutorFixture, BeforeTheJoinClosesOneCommandRunsACallThroughThePreBattleChain) {
    mastertest::LogCapture log;
    executor->pushServerCmd(marker(1, 0));
    auto* damage = fromJson(R"({"cmd":"dmg","userID":0,"cn":2,"exf":0,"chrID":5})").release();
    ASSERT_NE(damage, nullptr);
    executor->pushServerCmd(damage);
    executor->pushServerCmd(marker(3, 0));
    executor->pushServerCmd(framed(new BattleServerCmd::CmdCloseJoin(0u), 4, 7));
    executor->pushServerCmd(marker(5, 7));
    std::vector<std::vector<int>> ran;
    for (int call = 0; call < 4; ++call) {
        executor->update(nullptr, false);
        ran.push_back(takeRunMarkers());
    }
    EXPECT_EQ(ran, (std::vector<std::vector<int>>{{1}, {}, {3}, {}}));
    EXPECT_EQ(countLines(log, "BCF **** unknown PreBattle-Cmd, 'dmg'"), 1);
    EXPECT_TRUE(executor->preBattleOver);
    EXPECT_EQ(executor->nextCmdNumber, 5);
    EXPECT_EQ(executor->execFrame, 7);
    // Now the running chain, a frame step at a time.
    executor->update(nullptr, false);
    EXPECT_EQ(takeRunMarkers(), std::vector<int>{5});
}

TEST_F(ExecutorFixture, TheFirstCommandAfterTheJoinWaitsForTheStartDelay) {
    executor->init(8, 30);
    executor->runEnabled = 1;
    executor->preBattleOver = 1;
    executor->pushServerCmd(marker(10, 50));
    mastertest::LogCapture log;
    executor->update(nullptr, false);  // the count stands at 5 after a reset: 6, 7 wait
    executor->update(nullptr, false);
    EXPECT_EQ(countLines(log, "Client NoExec : StartCmdDelayFrame=8"), 2);
    EXPECT_EQ(executor->nextCmdNumber, -1);
    executor->update(nullptr, false);
    EXPECT_EQ(countLines(log, "BCF StartUpdate : CmdNumber=10 ExecFrame=49"), 1);
    EXPECT_EQ(takeRunMarkers(), std::vector<int>{10});
    EXPECT_EQ(executor->execFrame, 50);
}

TEST_F(ExecutorFixture, ARepeatedNumberIsDroppedAndLaterNumbersStayInStep) {
    closeJoin();
    mastertest::LogCapture log;
    // Two sevens: the first to arrive runs, the second would shift every later number.
    for (int n : {2, 3, 4, 5, 6, 7}) executor->pushServerCmd(marker(n, 1));
    executor->pushServerCmd(notice(7, 1, CmdSystemNotice::CountDown, 70));
    executor->pushServerCmd(marker(9, 1));
    executor->update(nullptr, false);
    EXPECT_EQ(takeRunMarkers(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(executor->nextCmdNumber, 8);  // 9 still waits for 8
    EXPECT_EQ(countLines(log, "repeated Cmd dropped, 'sys' CmdNumber=7 Next=8"), 1);
    // One arriving after its number ran is dropped at once.
    executor->pushServerCmd(marker(3, 1));
    EXPECT_EQ(executor->getPendingCmdCount(), 1);
    executor->pushServerCmd(marker(8, 1));
    executor->update(nullptr, false);
    EXPECT_EQ(takeRunMarkers(), (std::vector<int>{8, 9}));
}

TEST_F(ExecutorFixture, NumbersAndFramesNoSimulationSendsAreDropped) {
    mastertest::LogCapture log;
    executor->pushServerCmd(static_cast<CmdBase*>(nullptr));
    executor->pushServerCmd(marker(0, 1));
    executor->pushServerCmd(marker(-3, 1));
    executor->pushServerCmd(marker(2, -1));
    executor->pushServerCmd(marker(2, 2147483647));
    executor->pushServerCmd(marker(2147483647, 1));
    EXPECT_EQ(executor->getPendingCmdCount(), 0);
    EXPECT_EQ(countLines(log, "BCF **** Null Cmd"), 1);
    EXPECT_EQ(countLines(log, "bad Cmd dropped"), 5);
}

TEST_F(ExecutorFixture, PauseFreezesTheFrameAndTheQueueUntilTheSceneClearsIt) {
    closeJoin();
    executor->pushServerCmd(notice(2, 1, CmdSystemNotice::PauseEnabled, 1));
    executor->pushServerCmd(marker(3, 1));
    executor->pushServerCmd(notice(4, 2, CmdSystemNotice::PauseEnabled, 0));
    executor->update(nullptr, false);
    EXPECT_TRUE(executor->paused);
    const int frame = executor->execFrame;
    for (int i = 0; i < 5; ++i) executor->update(nullptr, false);
    EXPECT_EQ(executor->execFrame, frame);
    EXPECT_EQ(executor->getPendingCmdCount(), 2);
    EXPECT_TRUE(takeRunMarkers().empty());
    executor->paused = 0;
    executor->update(nullptr, false);
    EXPECT_EQ(takeRunMarkers(), std::vector<int>{3});
}

TEST_F(ExecutorFixture, UnknownAndNotYetTakenCommandsAreLoggedAndTheirNumbersAdvance) {
    closeJoin();
    mastertest::LogCapture log;
    // A floor step for a floor that is not there is not taken.
    executor->pushServerCmd(fromJson(R"({"cmd":"dfe","userID":0,"cn":2,"exf":1,"chrID":9,"p1":1})"));
    // Tournament commands outside a tournament are no handler's.
    executor->pushServerCmd(fromJson(R"({"cmd":"tmtNtc","userID":0,"cn":3,"exf":1,"ev":1,"p0":5})"));
    executor->pushServerCmd(marker(4, 1));
    executor->update(nullptr, false);
    EXPECT_EQ(countLines(log, "BCF **** unknown Cmd, 'dfe'"), 1);
    EXPECT_EQ(countLines(log, "BCF **** unknown Cmd, 'tmtNtc'"), 1);
    EXPECT_EQ(takeRunMarkers(), std::vector<int>{4});
    EXPECT_EQ(executor->nextCmdNumber, 5);
    EXPECT_EQ(executor->getFrameToLastCommand(), 0);
}

TEST_F(ExecutorFixture, TournamentReEntryKeepsStreamsAndStopsAtTheBracket) {
    gBattleClientInfo.setMode(Battle::BattleMode::GroupChatTournament, Battle::SubMode::Tournament4);
    auto* piece = framed(new BattleServerCmd::CmdStream(0, 0), 3, 4);
    const std::string text = "bracket";
    piece->setData(4, 0, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    executor->pushServerCmd(marker(2, 4));
    executor->pushServerCmd(piece);
    executor->pushServerCmd(fromJson(R"({"cmd":"tmtTbl","userID":0,"cn":4,"exf":6,"maxEntry":4,"strmIdx":4})"));
    EXPECT_TRUE(executor->checkToReEntryTournament(nullptr, true));
    EXPECT_EQ(executor->nextCmdNumber, 4);
    EXPECT_EQ(executor->execFrame, 6);
    EXPECT_EQ(executor->getPendingCmdCount(), 1);
    std::string kept;
    executor->getStreamString(4, kept);
    EXPECT_EQ(kept, text);
    EXPECT_TRUE(takeRunMarkers().empty());  // nothing else ran
    executor->popPendingCmd();
    EXPECT_FALSE(executor->checkToReEntryTournament(nullptr, true));
}

}  // namespace
}  // namespace executortest
