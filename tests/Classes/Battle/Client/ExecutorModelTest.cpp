// What the commands do to the client model: object records, team state,
// cost, users and decks, system notices, shouts, re-battle answers, the
// tournament, the finish, the end response, streams and requests.

#include <cstring>
#include <functional>

#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Protocol/CmdStream.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/DeckInfo.h"
#include "ExecutorFixture.h"
#include "UnitWalkingLayer.h"
#include "support/JsonText.h"
#include "Util/TextManager.h"

namespace executortest {
namespace {

using BtlClient::ObjectData;

// Base of the tests below, which check the client model without the command queue. With both users
// joined, a test hands one command at a time to execServerCmd, then reads the executor's fields
// and takes the display tasks that the command queued. Texts too long for one command go first
// through a numbered stream, which a later command names. Tasks pile up until they are taken, so a
// test that compares them has to take earlier ones first.
class ExecutorModelTest : public ExecutorFixture {
protected:
    void SetUp() override {
        ExecutorFixture::SetUp();
        joinUsers();
        // Drops whatever the join queued, so that the first tasks a test takes come from its own
        // commands.
        takeTasks();
    }
    // Takes ownership of the command and deletes it on return, so callers pass a fresh `new` and
    // must not touch the pointer afterwards. The command's number and frame do not decide when it
    // runs here, as it skips the queue; that is why so many commands below can all carry number 1.
    bool run(CmdBase* cmd) {
        std::unique_ptr<CmdBase> owned(cmd);
        return executor->execServerCmd(owned.get(), nullptr);
    }
    // A text that makes no command fails the test but does not stop it, as EXPECT_NE is not fatal;
    // the null check in the return is what keeps the call from dereferencing nothing.
    bool runJson(const std::string& text) {
        std::unique_ptr<CmdBase> cmd = fromJson(text);
        EXPECT_NE(cmd, nullptr) << text;
        return cmd && executor->execServerCmd(cmd.get(), nullptr);
    }
    // Sends the text in pieces of 64 bytes. The first carries flag 0, which starts the stream
    // afresh, and later ones carry 1, which appends: 100 bytes go as 64 with flag 0 and 36 with
    // flag 1. An empty text sends no piece at all, so the stream keeps what it held.
    void stream(unsigned index, const std::string& text) {
        for (size_t at = 0; at < text.size(); at += 64) {
            BattleServerCmd::CmdStream piece(0, 0);
            const std::string part = text.substr(at, 64);
            piece.setData(index, at == 0 ? 0 : 1, reinterpret_cast<const uint8_t*>(part.data()), part.size());
            executor->execCmdStream(&piece);
        }
    }
    bool sys(uint32_t event, int p0, unsigned user = 0) { return run(notice(1, 0, event, p0, user)); }
    static void addTexts(const std::string& records) {
        ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonText(records.data(), records.data() + records.size()));
    }
};

// --- Object records

TEST_F(ExecutorModelTest, EnemyCellsAreMirroredForTheViewerAndASideSwitchTurnsTheRecord) {
    executor->appendObjectData(7, ObjectData::CreateChr(kOther, 7, 2));
    executor->appendObjectData(8, ObjectData::CreateChr(kViewer, 8, 1));
    FXYH pos;
    // The return value tells whether the cell was mirrored; the position is filled in either way.
    EXPECT_TRUE(executor->getBattleFieldPosOfUnit(pos, 7, IXYH(4, 2, 0)));
    // A mirrored x is 30 - x - 1, so cell 4 becomes 25. The extra 1 maps cell 0 to 29, the last
    // column, and not to 30, which is past it.
    EXPECT_FLOAT_EQ(pos.x, 30.f - 4.f - 1.f);
    EXPECT_FALSE(executor->getBattleFieldPosOfUnit(pos, 8, IXYH(4, 2, 0)));
    EXPECT_FLOAT_EQ(pos.x, 4.f);
    EXPECT_FALSE(executor->getBattleFieldPosOfUnit(pos, 99, IXYH(4, 2, 0)));  // no record: as it is

    // A viewer of team 2 sees the team 2 unit unmirrored.
    CslTown::SetCurrentUserID(kOther);
    // The same record gives another answer once the current user changes, so the mirroring goes by
    // the viewer at the time of the call and is not stored in the record.
    EXPECT_FALSE(executor->getBattleFieldPosOfUnit(pos, 7, IXYH(4, 2, 0)));
    CslTown::SetCurrentUserID(kViewer);

    ObjectData* unit = executor->getObjectData(8);
    ASSERT_NE(unit, nullptr);
    unit->setObjDrawOffset(2.f, 1.f, 0.f);
    EXPECT_EQ(executor->getUnitCount(1), 1);
    // The unit was made for team 1, and the flag alone makes it read as team 2. The counts follow
    // at once: team 2 has this unit and unit 7, team 1 has none. The x of the draw offset changes
    // sign as well, from 2 to -2.
    unit->sideSwitched = 1;
    EXPECT_EQ(unit->getTeamIndex(), 2);
    EXPECT_EQ(executor->getUnitCount(2), 2);
    EXPECT_EQ(executor->getUnitCount(1), 0);
    EXPECT_FLOAT_EQ(unit->getObjDrawOffset().x, -2.f);
    EXPECT_FALSE(executor->isSameTeamForCurrentUser(8));
}

TEST_F(ExecutorModelTest, RecordsMoveToTheDeadAndAppendingReplaces) {
    mastertest::LogCapture log;
    // There is no record 5 yet, so nothing may turn up among the dead; the lookup that follows
    // logs one line and gives null.
    executor->deadObjectData(5);
    EXPECT_EQ(executor->getObjectDataDead(5), nullptr);
    EXPECT_EQ(countLines(log, "**** Unfind BtlClient::ObjectDataDead, ChrID=5"), 1);
    executor->appendObjectData(5, ObjectData::CreateChr(kViewer, 5, 1));
    // The same ID again: the second record takes the place of the first, as the kind read back
    // below shows.
    executor->appendObjectData(5, ObjectData::CreateNoUserChr(5, 2));
    ASSERT_NE(executor->getObjectData(5), nullptr);
    EXPECT_EQ(executor->getObjectData(5)->kind, ObjectData::KindNoUserChr);
    executor->deadObjectData(5);
    EXPECT_EQ(Facilitator::getObjectDataFromMap(5, {}), nullptr);
    EXPECT_EQ(executor->getObjectData(5), nullptr);
    ASSERT_NE(executor->getObjectDataDead(5), nullptr);
    EXPECT_FALSE(executor->isSameTeamForCurrentUserDeadUnit(5));
    // The comma right after "ObjectData" keeps the "ObjectDataDead" lines out of this count. The
    // capture runs from the start of the test, so this is the total over all the calls above.
    EXPECT_EQ(countLines(log, "**** Unfind BtlClient::ObjectData, ChrID=5"), 1);
}

TEST_F(ExecutorModelTest, TheJamSpotAndTheCannonExcludedFromCountsAndRects) {
    IXYH spot(-1, -1, 0);
    // With no unit on the field the answer is -1, the value for "no spot".
    EXPECT_EQ(executor->calcUnitJamPos(spot, 1, 1, IRange(0, 29), IRange(0, 9)), -1);
    ObjectData* unit = ObjectData::CreateChr(kViewer, 3, 1);
    unit->cell = IXYH(10, 3, 0);
    unit->hp = 50;
    unit->unitID = 10010;
    executor->appendObjectData(3, unit);
    EXPECT_EQ(executor->calcUnitJamPos(spot, 1, 1, IRange(0, 29), IRange(0, 9)), 2);
    EXPECT_EQ(spot.x, 10);
    EXPECT_EQ(spot.y, 3);
    // The unit stands at x 10, one cell short of the range 11 to 29, so it no longer counts and
    // the answer is -1 again.
    EXPECT_EQ(executor->calcUnitJamPos(spot, 1, 1, IRange(11, 29), IRange(0, 9)), -1);  // out of range

    ObjectData* cannon = ObjectData::CreateChr(kViewer, 4, 1);
    // The cannon is told apart by its unit ID and not by its kind, since it is made with CreateChr
    // like the unit. It stands at x 20, inside the rectangle 19 to 21 tested below, and still
    // neither the rectangle nor the team count sees it.
    cannon->unitID = ObjectData::kCannonUnitID;
    cannon->cell = IXYH(20, 3, 0);
    executor->appendObjectData(4, cannon);
    EXPECT_EQ(executor->getUnitCount(1), 1);
    EXPECT_FALSE(executor->isExistUnitInRect(FXYH(19, 0, 0), FXYH(21, 9, 0)));
    // Both corners are the unit's own cell, which shows that the edges belong to the rectangle.
    EXPECT_TRUE(executor->isExistUnitInRect(FXYH(10, 3, 0), FXYH(10, 3, 0)));
}

// --- Team, cost and clock

TEST_F(ExecutorModelTest, TeamInfoQueuesScoreTasksOnlyWhenTheThousandsChange) {
    struct ScoreCase {
        int milliScore;
        bool task;
    };
    // The order matters, because each score is compared with the one before it. 12345 to 12999
    // stays at 12 and queues nothing, 13000 makes it 13, the same score again is silent, and 999
    // drops it to 0, which is a change too.
    const ScoreCase cases[] = {{12345, true}, {12999, false}, {13000, true}, {13000, false}, {999, true}};
    for (const ScoreCase& c : cases) {
        auto* info = new BattleServerCmd::CmdTeamInfo();
        // Both teams start as copies of what the executor holds, so the score is the one
        // difference; a default-made team could differ in other fields and queue tasks of its own.
        info->tA = executor->getTeamInfo(1);
        info->tA.milliScore = c.milliScore;
        info->tB = executor->getTeamInfo(2);
        ASSERT_TRUE(run(info));
        const std::vector<DisplayLayerTask> tasks = takeTasks();
        EXPECT_EQ(tasks.size(), c.task ? 1u : 0u) << c.milliScore;
        // The size check above does not stop the test, so the emptiness is tested again before the
        // first task is read.
        if (c.task && !tasks.empty()) {
            EXPECT_EQ(tasks[0].task, DisplayLayerTask::ChangeScore);
            EXPECT_EQ(tasks[0].teamIndex, 1);
            EXPECT_EQ(tasks[0].value, c.milliScore / 1000);
        }
    }
    // A summon range is stored without its task until summoning is on.
    auto* ranges = new BattleServerCmd::CmdTeamInfo();
    ranges->tA = executor->getTeamInfo(1);
    ranges->tB = executor->getTeamInfo(2);
    ranges->tB.summonRange.max = 7;
    ranges->tB.keen = 40;
    ranges->tB.castleCurHp = 900;
    ASSERT_TRUE(run(ranges));
    EXPECT_EQ(takeTaskKinds(), (std::vector<int>{DisplayLayerTask::ChangeGetKeen, DisplayLayerTask::ChangeCastleHp}));
    EXPECT_EQ(executor->getTeamInfo_Enemy().summonRange.max, 7);
    // The score from the last case of the loop is still there, because this command carried a copy
    // of team 1 as it stood.
    EXPECT_EQ(executor->getTeamInfo_Mine().milliScore, 999);
}

TEST_F(ExecutorModelTest, CostUpdatesWaitForTheAnswerToASummon) {
    executor->execFrame = 300;
    executor->sendReqCmdSummonUnit(kViewer, 10010, IXYH(3, 2, 0));
    // Nothing is queued, so the wait is counted from the current frame: 300 + 10.
    EXPECT_EQ(executor->costWaitFrame, 310);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].tag, "ClientCmd");
    // With a command queued at 305: 5 after it.
    executor->pushServerCmd(marker(9, 305));
    executor->sendReqCmdShotCannonball(kViewer, IXYH(3, 2, 0));
    EXPECT_EQ(executor->costWaitFrame, 310);

    auto cost = [](int frame, unsigned user, int have) {
        return framed(new BattleServerCmd::CmdBallCost(user, have, 0.25f), 1, frame);
    };
    const int held = executor->cost.getHaveCost();
    // Frame 305 lies before the wait frame 310. The command still counts as executed, but the
    // shown cost does not jump back while the summon is unanswered.
    EXPECT_TRUE(run(cost(305, kViewer, 9)));  // before the wait frame: left alone
    EXPECT_EQ(executor->cost.getHaveCost(), held);
    // Frame 320 is past the wait, so the user ID is what keeps this one out.
    EXPECT_TRUE(run(cost(320, kOther, 9)));  // another user's
    EXPECT_TRUE(takeTasks().empty());
    ASSERT_TRUE(sys(CmdSystemNotice::CostEffect, 2, kViewer));
    // The same early frame 305 as the update that was ignored, but now the pending effect lets it
    // through. The task carries the effect's 2 as its value, and applying it uses the effect up:
    // the mode is back to 0 below.
    EXPECT_TRUE(run(cost(305, kViewer, 4)));  // an effect pending: applied and shown
    EXPECT_EQ(executor->cost.getHaveCost(), 4);
    std::vector<DisplayLayerTask> tasks = takeTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].task, DisplayLayerTask::ChangeCostB);
    EXPECT_EQ(tasks[0].value, 2);
    EXPECT_EQ(executor->costEffectMode, 0);

    // An array entry: the fraction in thousandths.
    auto* array = framed(new BattleServerCmd::CmdBallCostArray(), 1, 400);
    array->appendBallCost(kOther, 3, 0.f);
    array->appendBallCost(kViewer, 6, 0.5f);
    ASSERT_TRUE(run(array));
    EXPECT_EQ(executor->cost.getHaveCost(), 6);
    EXPECT_FLOAT_EQ(executor->cost.dec, 0.5f);
    EXPECT_EQ(takeTaskKinds(), std::vector<int>{DisplayLayerTask::ChangeCostB});
}

TEST_F(ExecutorModelTest, LocalScoreKeenAndClockOperations) {
    // Adding nothing leaves the changed flag as it is, whether down, as here, or up, as after the
    // 5 below. That differs from updateMilliScore, which lowers the flag when the scores are the
    // same.
    executor->addDispCurrentTeamKeen(0);
    EXPECT_FALSE(executor->isChangedScore());
    executor->addDispCurrentTeamKeen(5);
    EXPECT_TRUE(executor->isChangedScore());
    executor->addDispCurrentTeamKeen(0);
    EXPECT_TRUE(executor->isChangedScore());  // left as it was
    executor->updateMilliScore(0, 0);
    EXPECT_FALSE(executor->isChangedScore());  // unchanged clears it
    // A single thousandth raises this flag, whereas the score task of CmdTeamInfo waits for the
    // whole thousands to change.
    executor->updateMilliScore(1, 0);
    EXPECT_TRUE(executor->isChangedScore());
    executor->updateBattleFrames(100, 3700);
    EXPECT_TRUE(executor->isChangedBattleFrame());
    executor->clearChangedBattleFrame();
    // Start and end both move by 100 frames, so the battle is still 3600 frames long, and the flag
    // stays down.
    executor->updateBattleFrames(200, 3800);
    EXPECT_FALSE(executor->isChangedBattleFrame());
    executor->execFrame = 250;
    // The end is frame 3800, so 3550 frames are left; at 30 a second that is 118.3 seconds, cut
    // down to 1:58.
    EXPECT_EQ(executor->getRemainTimeText(), "1:58");
    executor->execFrame = 3800;
    EXPECT_EQ(executor->getRemainTimeText(), "0:00");
    // An end frame of -1 means that there is no clock, which has its own text and is not shown as
    // zero time.
    executor->updateBattleFrames(100, -1);
    EXPECT_EQ(executor->getRemainTimeText(), "-:--");
    executor->addCost(3);
    EXPECT_EQ(takeTaskKinds(), std::vector<int>{DisplayLayerTask::ChangeCostB});
    EXPECT_FALSE(executor->isChangedUserList());
}

// --- Users and decks

TEST_F(ExecutorModelTest, JoinedUsersAreMadeOnceAndDecksGoToTheirUsers) {
    EXPECT_TRUE(executor->usersChanged);
    // The join in SetUp raised the flag; it is lowered by hand so that a repeated join could be
    // seen to raise it.
    executor->usersChanged = 0;
    joinUsers();  // the same entries again
    EXPECT_FALSE(executor->usersChanged);

    // The player's own deck of three units: the next walking strip shows all three, the leader last.
    CslTown::UpdateCurrentUserWithJson(
        testkit::parseJson(R"({"unit":[{"unitID":10000,"lv":1},{"unitID":10010,"lv":1},{"unitID":10020,"lv":1}]})"));
    auto* deck = framed(new BattleServerCmd::CmdBuildDeck(), 1, 0);
    deck->userID = kViewer;
    deck->setUnitIDs({10000, 10010, 10020});
    ASSERT_TRUE(run(deck));
    EXPECT_EQ(CLDB::GetUserInfo(kViewer)->deck.getSetOfDeckCount(), 1);
    ASSERT_EQ(UnitWalkingLayer::msiWalkingUnitsCount, 3);
    EXPECT_EQ(UnitWalkingLayer::msWalkingUnits[2], 10000);
    // The sum accepts the two other units in either order; the leader's place at the end is the
    // one that is fixed.
    EXPECT_EQ(UnitWalkingLayer::msWalkingUnits[0] + UnitWalkingLayer::msWalkingUnits[1], 10010 + 10020);
    auto* stranger = framed(new BattleServerCmd::CmdBuildDeck(), 1, 0);
    stranger->userID = 999;
    stranger->setUnitIDs({10000});
    // A deck for a user who is not in the table is accepted, but must not create that user.
    EXPECT_TRUE(run(stranger));  // taken without effect
    EXPECT_EQ(CLDB::GetUserInfo(999), nullptr);

    auto* status = framed(new BattleServerCmd::CmdUnitStatus(), 1, 0);
    status->userID = kViewer;
    ASSERT_TRUE(run(status));  // unit 0: the viewer's unit bar
    std::vector<DisplayLayerTask> tasks = takeTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].task, DisplayLayerTask::InitUnitSelectLayer);
    EXPECT_EQ(tasks[0].userID, kViewer);

    auto* badges = framed(new BattleServerCmd::CmdBadgeShuffleInfo(kOther), 1, 0);
    // With the shuffle off, the badges given next are not kept: both lists of the user's deck stay
    // empty.
    badges->setShuffleOnOff(false);
    badges->setBattleBadges({5, 6});
    badges->setRandomBadges({7});
    ASSERT_TRUE(run(badges));
    EXPECT_TRUE(CLDB::GetUserInfo(kOther)->deck.badgeIDsByDeckIndex.empty());
    EXPECT_TRUE(CLDB::GetUserInfo(kOther)->deck.randomBadgeIDs.empty());

    // A single command changes the name and the cost limit, so two tasks come out, the cost before
    // the users.
    ASSERT_TRUE(runJson(R"({"cmd":"playCInfo","userID":101,"cn":1,"exf":0,"name":"Me","maxCost":40,"fAddCost":0.5,)"
                        R"("shouts2":[{"id":3,"str":"Go"}]})"));
    EXPECT_EQ(CLDB::GetUserInfo(kViewer)->name, "Me");
    EXPECT_EQ(executor->cost.max, 40);
    EXPECT_EQ(takeTaskKinds(), (std::vector<int>{DisplayLayerTask::ChangeCostB, DisplayLayerTask::ChangeUsers}));
}

TEST_F(ExecutorModelTest, ASecondCloseJoinMarksTheNextMatchOnlyInATournament) {
    for (Battle::BattleMode mode : {Battle::BattleMode::Versus, Battle::BattleMode::GroupChatTournament}) {
        // Each mode gets a fresh executor, since the first and second "closeJoin" are told apart
        // by state that the executor keeps.
        executor = std::make_unique<Facilitator>();
        gBattleClientInfo.setMode(mode, Battle::SubMode::Tournament4);
        // The command lives on the stack because it is executed twice; run() would delete it after
        // the first time.
        BattleServerCmd::CmdCloseJoin close(0u);
        // Summoning is switched on beforehand so that the first "closeJoin" can be seen to switch
        // it off.
        executor->summonEnabled = 1;
        ASSERT_TRUE(executor->execPreBattleServerCmd(&close, nullptr));
        EXPECT_FALSE(executor->summonEnabled);
        EXPECT_FALSE(executor->nextMatchPending);
        executor->execPreBattleServerCmd(&close, nullptr);
        EXPECT_EQ(executor->nextMatchPending != 0, mode == Battle::BattleMode::GroupChatTournament);
    }
}

// --- System notices

struct NoticeCase {
    // Used as the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    uint32_t event;
    int p0;
    unsigned user;
    bool audience;
    // The kinds expected, in the order they are queued; empty when the notice must show nothing.
    std::vector<int> tasks;
};

// The base class is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class ExecutorNoticeTest : public ExecutorModelTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(ExecutorNoticeTest, QueuesTheTasksOfItsEventForWhomItIsMeant) {
    const NoticeCase& c = GetParam();
    // Set for every case, true or false, because the battle parameters are global and the flag
    // could otherwise carry over from an earlier test.
    gBattleClientInfo.setAudience(c.audience);
    EXPECT_TRUE(sys(c.event, c.p0, c.user));  // every notice is taken
    EXPECT_EQ(takeTaskKinds(), c.tasks);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ExecutorNoticeTest,
    ::testing::Values(
        NoticeCase{"Ready", 1, 0, 0, false, {DisplayLayerTask::DecisionUnitEffect}},
        NoticeCase{"Start", 2, 0, 0, false, {DisplayLayerTask::StartBattleLogo}},
        NoticeCase{"Finish", 3, 0, 0, false, {}},
        NoticeCase{"SummonOn", 4, 1, 0, false, {DisplayLayerTask::ChangeSummonRange, DisplayLayerTask::DispUnitSelectLayer}},
        NoticeCase{"SummonOff", 4, 0, 0, false, {DisplayLayerTask::DispUnitSelectLayer}},
        NoticeCase{"ClockStart", 6, 90, 0, false, {DisplayLayerTask::ChangeClock}},
        NoticeCase{"CountDown", 8, 3, 0, false, {DisplayLayerTask::CountDown}},
        NoticeCase{"TimerForPlayer", 11, 9, 0, false, {DisplayLayerTask::ContinuanceCountDown}},
        NoticeCase{"TimerForSpectator", 11, 9, 0, true, {}},
        NoticeCase{"ResultForViewer", 21, 0, kViewer, false, {DisplayLayerTask::DispResult}},
        NoticeCase{"ResultForOther", 21, 0, kOther, false, {}},
        NoticeCase{"NoBgmName", 20, 4, 0, false, {}},
        NoticeCase{"SpecialCostOnlyViewer", 26, 1, 0, false, {}},
        NoticeCase{"SpecialCost", 26, 1, kViewer, false, {DisplayLayerTask::DispNKHCostChange}},
        NoticeCase{"LeaderSkill", 27, 0, kOther, false, {DisplayLayerTask::DispLeaderSkillEffect}},
        NoticeCase{"Thunder", 29, 2, 0, false, {DisplayLayerTask::DraculaThunderEffect}},
        NoticeCase{"Struggle", 34, 0, 0, false, {DisplayLayerTask::StruggleUIProc}},
        NoticeCase{"StadiumLeader", 40, 10010, kOther, false, {DisplayLayerTask::ChangeLeaderMarkForStadium}},
        NoticeCase{"Unknown", 77, 1, 0, false, {}}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST_F(ExecutorModelTest, NoticeStateChanges) {
    ASSERT_TRUE(sys(CmdSystemNotice::SummonEnabled, 1));
    takeTasks();
    ASSERT_TRUE(sys(CmdSystemNotice::SummonEnabled, 1));  // already on: no range task
    EXPECT_EQ(takeTaskKinds(), std::vector<int>{DisplayLayerTask::DispUnitSelectLayer});

    // A recovery time of 0 seconds is no time: the gauge keeps its rate.
    const float rate = executor->cost.addDec;
    // Taken as a time, 0 would end up as a divisor in the rate, so the old rate must survive it.
    ASSERT_TRUE(sys(CmdSystemNotice::CostRecoverSec, 0, kViewer));
    EXPECT_FLOAT_EQ(executor->cost.addDec, rate);
    ASSERT_TRUE(sys(CmdSystemNotice::CostRecoverSec, 2, kViewer));
    // Two seconds are 60 frames at 30 a second, and the gauge gains 1 over that time, which makes
    // 1/60 a frame.
    EXPECT_FLOAT_EQ(executor->cost.addDec, 1.f / 60.f);

    ASSERT_TRUE(sys(CmdSystemNotice::CostEffect, 7));
    // The 7 is not stored as it came but ends up as mode 1, while the 2 in the cost test reached
    // its task as 2.
    EXPECT_EQ(executor->costEffectMode, 1);
    ASSERT_TRUE(sys(CmdSystemNotice::ErrorDialog, 42, kOther));
    EXPECT_EQ(executor->errorCode, 0);
    ASSERT_TRUE(sys(CmdSystemNotice::ErrorDialog, 42, kViewer));
    EXPECT_EQ(executor->errorCode, 42);

    // Ink on a name once within its frames; the second clears the mark.
    executor->execFrame = 500;
    // The frame stays at 500 for both notices, so the second falls within the 30 frames of the
    // first. Just one of the two queues a task.
    ASSERT_TRUE(sys(CmdSystemNotice::InkStart, 30, kOther));
    EXPECT_TRUE(executor->inkShown);
    EXPECT_EQ(executor->inkShownFrame, 500);
    ASSERT_TRUE(sys(CmdSystemNotice::InkStart, 30, kOther));
    EXPECT_FALSE(executor->inkShown);
    EXPECT_EQ(takeTaskKinds(), std::vector<int>{DisplayLayerTask::DispIkasumiEffectOnName});

    // Castle equipment by team.
    ASSERT_TRUE(sys(CmdSystemNotice::CastleCenterWall, 5, 0));
    // Neither team 0 nor equipment 0 makes an entry, so the map is still empty after these two. A
    // later value for the same team replaces the earlier one, as 5 gives way to 6 below.
    ASSERT_TRUE(sys(CmdSystemNotice::CastleCenterWall, 0, 1));
    EXPECT_TRUE(executor->castleCenterWallBugu.empty());
    ASSERT_TRUE(sys(CmdSystemNotice::CastleCenterWall, 5, 1));
    ASSERT_TRUE(sys(CmdSystemNotice::CastleCenterWall, 6, 1));
    EXPECT_EQ(executor->castleCenterWallBugu.at(1), 6);

    // Music names from stream 0, played by key.
    stream(0, "BGM_BOSS");
    // The name must already be in stream 0 when this arrives; it is then filed under key 3, and
    // the play notice needs just the key.
    ASSERT_TRUE(sys(CmdSystemNotice::BgmNameStream, 3));
    ASSERT_TRUE(sys(CmdSystemNotice::PlaySpecialBgm, 3));
    std::vector<DisplayLayerTask> tasks = takeTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].text, "BGM_BOSS");

    ASSERT_TRUE(sys(CmdSystemNotice::ServerVersion, 30400));
    EXPECT_EQ(executor->serverBattleVersion, 30400);
    ASSERT_TRUE(sys(CmdSystemNotice::AbilityCountForLeaderSkill, 2));
    EXPECT_EQ(executor->leaderAbilityCount, 2);
    ASSERT_TRUE(sys(CmdSystemNotice::FoxUnitID, 10020, kOther));
    EXPECT_EQ(CLDB::GetUserInfo(kOther)->foxUnitID, 10020);
    ASSERT_TRUE(sys(CmdSystemNotice::KorSummonRangeMax, 9, kOther));
    EXPECT_EQ(CLDB::GetUserInfo(kOther)->korSummonRange.max, 9);
}

TEST_F(ExecutorModelTest, ARebattleNoticeResetsTheModelOnlyForTheViewer) {
    executor->appendObjectData(3, ObjectData::CreateChr(kViewer, 3, 1));
    // These values all differ from what a reset would leave, so the checks below can tell what was
    // kept from what was cleared.
    executor->nextCmdNumber = 40;
    executor->execFrame = 900;
    executor->fighting = 1;
    executor->dispTeamKeen = 12;
    gBattleClientInfo.winLose = 1;
    // Sent for the other user, the notice must leave the viewer's records and result alone.
    ASSERT_TRUE(sys(CmdSystemNotice::NextBattle, 77, kOther));
    EXPECT_EQ(executor->getUnitCount(1), 1);
    EXPECT_EQ(gBattleClientInfo.winLose, 1);

    ASSERT_TRUE(sys(CmdSystemNotice::NextBattle, 77, kViewer));
    EXPECT_EQ(executor->getUnitCount(1), 0);
    EXPECT_EQ(executor->nextCmdNumber, 40);  // the numbering runs on
    EXPECT_EQ(executor->execFrame, 900);
    EXPECT_EQ(executor->clockEndFrame, -1);
    EXPECT_TRUE(executor->preBattleOver);
    EXPECT_TRUE(executor->nextMatchPending);
    EXPECT_FALSE(executor->fighting);
    EXPECT_EQ(executor->dispTeamKeen, 0);
    // No result is -1 and not 0, because 0 stands for a draw.
    EXPECT_EQ(gBattleClientInfo.winLose, -1);
    EXPECT_EQ(gBattleClientInfo.battleID, 77);
}

// --- Shouts, re-battle answers, tournament, finish and end response

TEST_F(ExecutorModelTest, ShoutTextsAndNamesFromTheServerAreTakenLiterally) {
    // The raw strings need the delimiter x: one text holds a closing bracket followed by a quote,
    // which would end a plain raw string too early.
    addTexts(R"x({"ParamArray":[{"tid":"BTL_CHARA_SHOUT_CAN","txtString":"Fire!"},)x"
             R"x({"tid":"BTL_HELPCANNON_TELOP_WITH_NAME","txtString":"Help from %s (%s)"},)x"
             R"x({"tid":"BTL_HELPCANNON_TELOP","txtString":"Help!"}]})x");
    CLDB::GetUserInfo(kOther)->shoutTexts[3] = "Charge";
    struct ShoutCase {
        unsigned user;
        int index;
        unsigned streamIndex;
        std::string streamText;
        int task;
        std::string text;
    };
    // The cases share the streams, so their order counts. The help call with a name empties stream
    // 1, and the next case relies on that: its empty text sends no piece, the stream is still
    // empty, and the telop without a name is used. The name made of percent signs must come out
    // unchanged in both places, which shows that it is inserted as plain text and not read as a
    // format.
    const ShoutCase cases[] = {
        {kOther, 3, 0, "", DisplayLayerTask::DecoratedShout, "Charge"},
        {kOther, 50000, 0, "", DisplayLayerTask::DecoratedShout, "Fire!"},
        {kOther, 8, 0, "", 0, ""},       // no such text
        {999, 3, 0, "", 0, ""},          // no such user
        {0, 100, 1, "%n%s%d", DisplayLayerTask::Shout, "Help from %n%s%d (%n%s%d)"},
        {0, 100, 1, "", DisplayLayerTask::Shout, "Help!"},
        {0, 199, 9, "free", DisplayLayerTask::Shout, "free"},
        {0, 5, 0, "", 0, ""},
    };
    for (const ShoutCase& c : cases) {
        if (!c.streamText.empty()) stream(c.streamIndex, c.streamText);
        ASSERT_TRUE(run(framed(new BattleServerCmd::CmdShout(c.user, c.index, c.streamIndex), 1, 0)));
        const std::vector<DisplayLayerTask> tasks = takeTasks();
        if (c.task == 0) {
            EXPECT_TRUE(tasks.empty()) << c.index;
            continue;
        }
        ASSERT_EQ(tasks.size(), 1u) << c.index;
        EXPECT_EQ(tasks[0].task, c.task);
        EXPECT_EQ(tasks[0].text, c.text);
        if (c.streamIndex != 0) {
            // The room's shout texts are read and emptied.
            ASSERT_NE(executor->getStreamPtr(c.streamIndex), nullptr);
            EXPECT_TRUE(executor->getStreamPtr(c.streamIndex)->empty());
        }
    }
    // With the option off users' shouts show nothing; the room's still do.
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.showShout = 0;
    // The same shout that gave "Charge" above. The single task found at the end belongs to the
    // room's shout that follows.
    ASSERT_TRUE(run(framed(new BattleServerCmd::CmdShout(kOther, 3), 1, 0)));
    stream(9, "room");
    ASSERT_TRUE(run(framed(new BattleServerCmd::CmdShout(0, 199, 9), 1, 0)));
    EXPECT_EQ(takeTaskKinds(), std::vector<int>{DisplayLayerTask::Shout});
}

TEST_F(ExecutorModelTest, TheFirstRebattleAnswerStandsAndZeroClearsIt) {
    auto answers = [this](std::vector<std::pair<unsigned, unsigned>> entries, unsigned payer) {
        auto* cmd = framed(new BattleServerCmd::CmdContinuanceStatus(0u), 1, 0);
        cmd->payUserID = payer;
        for (const auto& [user, status] : entries) cmd->addStatus(user, status);
        ASSERT_TRUE(run(cmd));
    };
    // User 999 does not exist, and the entry is passed over without failing the command.
    answers({{kViewer, 1}, {999, 1}}, 0);
    // The viewer has already answered 1, so this 2 is ignored, while the other user's first answer
    // is taken. The payer named in the command gets the ruby mark.
    answers({{kViewer, 2}, {kOther, 2}}, kOther);
    EXPECT_EQ(CLDB::GetUserInfo(kViewer)->continuanceReply, 1);
    EXPECT_EQ(CLDB::GetUserInfo(kOther)->continuanceReply, 2);
    EXPECT_FALSE(CLDB::GetUserInfo(kViewer)->continuancePayRuby);
    EXPECT_TRUE(CLDB::GetUserInfo(kOther)->continuancePayRuby);
    EXPECT_EQ(executor->payRubyUserID, kOther);
    answers({{kViewer, 0}}, 0);
    EXPECT_EQ(CLDB::GetUserInfo(kViewer)->continuanceReply, 0);
    // One task for each of the three commands, including the one that changed nothing for the
    // viewer.
    EXPECT_EQ(takeTaskKinds().size(), 3u);
}

TEST_F(ExecutorModelTest, TheSecondNextMatchNoticeResetsTheField) {
    gBattleClientInfo.setMode(Battle::BattleMode::GroupChatTournament, Battle::SubMode::Tournament4);
    executor->appendObjectData(3, ObjectData::CreateChr(kViewer, 3, 1));
    gBattleClientInfo.winLose = 2;
    // The first match notice stores its three numbers but clears nothing: the unit and the old
    // result are still there.
    ASSERT_TRUE(runJson(R"({"cmd":"tmtNtc","userID":0,"cn":1,"exf":0,"ev":3,"p0":1,"p1":2,"p2":3})"));
    EXPECT_EQ(executor->tournamentMatch[2], 3);
    EXPECT_EQ(executor->getUnitCount(1), 1);
    EXPECT_EQ(gBattleClientInfo.winLose, 2);
    ASSERT_TRUE(runJson(R"({"cmd":"tmtNtc","userID":0,"cn":1,"exf":0,"ev":3,"p0":4,"p1":5,"p2":6})"));
    EXPECT_EQ(executor->getUnitCount(1), 0);
    EXPECT_EQ(gBattleClientInfo.winLose, -1);
    // This counts the notices and not the resets: two came, and just the second one cleared the
    // field.
    EXPECT_EQ(executor->tournamentResetCount, 2);

    // Who plays: a client in neither seat watches as the first.
    ASSERT_TRUE(runJson(R"({"cmd":"tmtNtc","userID":0,"cn":1,"exf":0,"ev":5,"p0":301,"p1":302})"));
    EXPECT_TRUE(gBattleClientInfo.isAudience());
    // Neither 301 nor 302 is this client, so it becomes audience and takes on the first player's
    // ID. From here on "the current user" is no longer 101, and the users who joined before are
    // gone from the table.
    EXPECT_EQ(CLDB::GetCurrentUserID(), 301u);
    EXPECT_EQ(CLDB::GetUserInfo(kOther), nullptr);
    stream(4, "{}");
    ASSERT_TRUE(runJson(R"({"cmd":"tmtTbl","userID":0,"cn":1,"exf":0,"maxEntry":8,"strmIdx":4})"));
    std::vector<DisplayLayerTask> tasks = takeTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].value, 8);
    EXPECT_EQ(tasks[0].text, "{}");
    EXPECT_EQ(executor->getStreamPtr(4)->size(), 0u);  // read and emptied
}

TEST_F(ExecutorModelTest, TheFinishGoesIntoTheBattleParameters) {
    // The winning team, the seconds left and the largest number of forts. Zero seconds left is
    // what gives the logo task its value 0 below.
    auto* finish = framed(new BattleServerCmd::CmdFinishBattle(1, 0, 5), 1, 0);
    finish->setTeamResult(1, 2, 3, 4);
    finish->setTeamResult(2, 1, 0, 6);
    Battle::KeenActionCounter theirs;
    theirs.dmgWall = 7000;
    // Only team 2 gets a counter. Its wall damage shows up as the enemy's, and the viewer's own
    // counter has to read as null and not as zeros.
    finish->setKeenActionCounter(2, theirs);
    ASSERT_TRUE(run(finish));
    EXPECT_TRUE(executor->battleFinished);
    EXPECT_FALSE(executor->isRunningBattle());
    std::vector<DisplayLayerTask> tasks = takeTasks();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].task, DisplayLayerTask::FinishBattleLogo);
    EXPECT_EQ(tasks[0].value, 0);  // the clock ran out
    EXPECT_EQ(gBattleClientInfo.winLose, 1);
    EXPECT_EQ(gBattleClientInfo.maxFortCount, 5);
    EXPECT_EQ(gBattleClientInfo.fortCount, 2);
    EXPECT_EQ(gBattleClientInfo.summonLSize, 3);
    EXPECT_EQ(gBattleClientInfo.kindSummon, 4);
    EXPECT_EQ(gBattleClientInfo.enemyFortCount, 1);
    EXPECT_EQ(gBattleClientInfo.enemyDmgWall, 7000);
    EXPECT_EQ(gBattleClientInfo.getKeenActionCounter(), nullptr);  // none for the viewer's team

    auto* draw = framed(new BattleServerCmd::CmdFinishBattle(0, 12, 3), 1, 0);
    ASSERT_TRUE(run(draw));
    EXPECT_EQ(gBattleClientInfo.winLose, 0);
    EXPECT_EQ(gBattleClientInfo.remainSec, 12);
    CslTown::SetCurrentUserID(kOther);
    // Team 1 wins again, but the viewer now plays team 2. The stored result is relative to the
    // viewer: 1 for a win, 2 for a loss, 0 for a draw.
    ASSERT_TRUE(run(framed(new BattleServerCmd::CmdFinishBattle(1, 12, 3), 1, 0)));
    EXPECT_EQ(gBattleClientInfo.winLose, 2);
}

TEST_F(ExecutorModelTest, TheEndResponseReadsItsTextLeniently) {
    struct EndCase {
        std::string text;
        std::string mine;
        std::string leaderName;
    };
    const std::string good = R"({"userID":101,"leaderCustomNm":"Bolt","rank":2})";
    // The accepted text comes last, so the empty results expected before it cannot be hidden by a
    // response kept from an earlier case. The text for user 202 does set that user's leader name,
    // as the check after the loop shows, but is not the viewer's response.
    const EndCase cases[] = {
        {"not json", "", ""},
        {R"([1,2])", "", ""},
        {R"({"userID":"101","leaderCustomNm":5})", "", ""},  // wrong types read as defaults
        {R"({"userID":202,"leaderCustomNm":"Ace"})", "", ""},
        {good, good, "Bolt"},
    };
    for (const EndCase& c : cases) {
        // The first piece starts stream 5 afresh, so nothing of the previous case's text is left
        // in front of this one.
        stream(5, c.text);
        ASSERT_TRUE(run(framed(new BattleServerCmd::CmdEndResponse(0u, 5), 1, 0))) << c.text;
        EXPECT_EQ(executor->myEndResponse, c.mine) << c.text;
        EXPECT_EQ(CLDB::GetUserInfo(kViewer)->leaderCustomName, c.leaderName) << c.text;
    }
    EXPECT_EQ(CLDB::GetUserInfo(kOther)->leaderCustomName, "Ace");
}

// --- Streams and requests

TEST_F(ExecutorModelTest, AStreamIsCappedAndAnEmptyPieceChangesNothing) {
    BattleServerCmd::CmdStream empty(0, 0);
    empty.idx = 2;
    EXPECT_TRUE(executor->execCmdStream(&empty));
    // An empty piece does not even create the stream, so there is still nothing to point at.
    EXPECT_EQ(executor->getStreamPtr(2), nullptr);
    const std::string piece(64, 'x');
    BattleServerCmd::CmdStream more(0, 0);
    more.setData(2, 1, reinterpret_cast<const uint8_t*>(piece.data()), piece.size());
    // Ten pieces more than fit. The size must then stop exactly at the cap, where an unchecked
    // append would be at least 576 bytes over it.
    const size_t pieces = Facilitator::kMaxStreamBytes / 64 + 10;
    for (size_t i = 0; i < pieces; ++i) executor->execCmdStream(&more);
    ASSERT_NE(executor->getStreamPtr(2), nullptr);
    EXPECT_EQ(executor->getStreamPtr(2)->size(), Facilitator::kMaxStreamBytes);
    more.apFlg = 0;  // a new start empties it first
    executor->execCmdStream(&more);
    EXPECT_EQ(executor->getStreamPtr(2)->size(), 64u);
    executor->clearStream(2);
    // Clearing empties the stream but keeps its entry, so the pointer is still valid and index 2
    // goes on counting as held.
    EXPECT_EQ(executor->getStreamPtr(2)->size(), 0u);

    // So many indices are no room's: past the cap new ones are dropped, held ones still fill.
    for (unsigned index = 100; index < 100 + 2 * Facilitator::kMaxStreams; ++index) {
        more.setData(index, 0, reinterpret_cast<const uint8_t*>(piece.data()), 8);
        executor->execCmdStream(&more);
    }
    EXPECT_NE(executor->getStreamPtr(100), nullptr);
    // Twice as many indices as the cap are tried, so the last one finds no room.
    EXPECT_EQ(executor->getStreamPtr(100 + 2 * Facilitator::kMaxStreams - 1), nullptr);
    // Index 2 was made before the flood and still accepts data. It was cleared above, so appending
    // 8 bytes gives exactly 8.
    more.setData(2, 1, reinterpret_cast<const uint8_t*>(piece.data()), 8);
    executor->execCmdStream(&more);
    EXPECT_EQ(executor->getStreamPtr(2)->size(), 8u);

    // Music names likewise keep to their cap.
    stream(0, "BGM");
    // The 200 keys all differ, so they would make 200 entries if there were no cap.
    for (int key = 0; key < 200; ++key) sys(CmdSystemNotice::BgmNameStream, key);
    EXPECT_EQ(executor->bgmNames.size(), Facilitator::kMaxBgmNames);
}

TEST_F(ExecutorModelTest, RequestsGoOutWithTheirCodesAndUsers) {
    struct RequestCase {
        std::function<void(Facilitator&)> send;
        const char* cmd;
        int code;
        int param;
        unsigned user;
    };
    const RequestCase cases[] = {
        {[](Facilitator& f) { f.sendReqContinuanceStatus(kViewer, false); }, "sys", 301, 0, kViewer},
        {[](Facilitator& f) { f.sendReqContinuanceStatus(kViewer, true); }, "sys", 300, 0, kViewer},
        {[](Facilitator& f) { f.sendReqCmdSetOfDeckIndex(kViewer, 2); }, "sys", 320, 2, kViewer},
        {[](Facilitator& f) { f.sendReqSelectedLeaderUnitID(kViewer, 10010); }, "sys", 310, 10010, kViewer},
        {[](Facilitator& f) { f.sendReqCmdDebug_DbCpuSummon(10020, IXYH(4, 1, 0)); }, "debug", 403, 10020, kViewer},
        {[](Facilitator& f) { f.sendReqCmdDebug_DbEnableNoSkill(true, 2); }, "debug", 418, 1, kViewer},
        {[](Facilitator& f) { f.sendReqTournamentStart(); }, "tmtStart", -1, 0, kViewer},
    };
    for (const RequestCase& c : cases) {
        // The channel callback appends to this list, so it is emptied before each request for the
        // count of one to hold.
        sent.clear();
        c.send(*executor);
        ASSERT_EQ(sent.size(), 1u) << c.cmd;
        EXPECT_EQ(sent[0].userID, c.user);
        const Json::Value& json = sent[0].json;
        EXPECT_EQ(json["cmd"].asString(), c.cmd);
        // A code of -1 marks a request that is known by its "cmd" alone; it has no index or
        // parameter to compare.
        if (c.code < 0) continue;
        EXPECT_EQ(json["cmdIdx"].asInt(), c.code) << json.toStyledString();
        // The two kinds of request name their first parameter differently: "prm0" in "sys" and
        // "p0" in "debug".
        EXPECT_EQ(json[std::string(c.cmd) == "sys" ? "prm0" : "p0"].asInt(), c.param);
    }
    sent.clear();
    // With 0 as the second argument, where the table above used 2, nothing goes out, and neither
    // does the DPS request.
    executor->sendReqCmdDebug_DbEnableNoSkill(true, 0);
    executor->sendReqCmdDebug_DebugDPS();
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace executortest
