/*
 * Exercises the battle event schedule against one fixed JSON answer: which records land under
 * which kind, which rule switches they turn on and which time windows they open. The tests read
 * the answer into the current player's own schedule, because the switches and the player's window
 * getters look there. Tuning record 338 and the tutorial step decide whether an answer is taken in
 * at all, so the fixture sets the record before each test. Tests that depend on the clock call
 * townAt first, which fixes the server time and creates the town controller.
 */
#include "CastleTown/BattleEventSchedule.h"

#include <gtest/gtest.h>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"

namespace {

using namespace CslTown;

constexpr auto parse = testkit::parseJson;

// The position of a 1 in "open" is the kind a record belongs to, and a record can have several:
// [0, 1, 0, 1] puts record 1 under kinds 1 and 3. Events 4000 and 2000 come under more than one
// record ID, which the checks on merging by event ID rely on.
const char* kAnswer = R"({
  "openSchedule": [
    {"id": 1, "eid": 3003, "signboard": 0, "param1": 2, "open": [0, 1, 0, 1],
     "startDate": "2024-01-01 00:00:00", "endDate": "2024-02-01 00:00:00", "detailTid": 5},
    {"id": 2, "eid": 4000, "signboard": 3, "open": [0, 0, 0, 0, 0, 1, 1],
     "startDate": "2024-01-01 00:00:00", "endDate": "2024-02-01 00:00:00", "detailTid": "EV_4000"},
    {"id": 3, "eid": 4000, "signboard": 4, "open": [0, 0, 0, 0, 0, 0, 1]},
    {"id": 4, "eid": 1014, "open": [0, 0, 0, 0, 0, 0, 0, 0, 1]},
    {"id": 5, "eid": 4, "open": [0, 0, 0, 0, 0, 0, 0, 1]},
    {"id": 6, "eid": 3004, "open": [0, 0, 0, 0, 0, 0, 0, 1]}
  ],
  "nextSchedule": [
    {"id": 10, "eid": 2000, "signboard": 1, "open": [0, 0, 0, 0, 0, 0, 0, 0, 1],
     "startDate": "2024-03-01 00:00:00", "endDate": "2024-03-05 00:00:00"},
    {"id": 11, "eid": 2000, "signboard": 1, "open": [0, 0, 0, 0, 0, 0, 0, 0, 1],
     "startDate": "2024-02-10 00:00:00", "endDate": "2024-02-12 00:00:00"},
    {"id": 12, "eid": 2000, "signboard": 0, "open": [0, 0, 0, 0, 0, 0, 0, 0, 1]},
    {"id": 13, "eid": 4100, "open": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1],
     "startDate": "2024-01-10 00:00:00", "endDate": "2024-01-20 00:00:00"}
  ],
  "trophyOpenSchedule": {"single": {"startDate": "2024-01-10 00:00:00", "endDate": "2024-01-20 00:00:00"}},
  "trophyNextSchedule": {"single": {"startDate": "2024-01-25 00:00:00", "endDate": "2024-01-30 00:00:00"}},
  "trophyOpenFlg": 0, "trophyOpenLv": 12
})";

class BattleEventScheduleTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        setTuning(R"({"id":338,"key":"A","value":1})");
    }
    // The town exists only in tests that called townAt. It is released before the base class takes
    // the engine down.
    void TearDown() override {
        if (town) town->release();
        testkit::EngineTest::TearDown();
    }
    void setTuning(const std::string& records) {
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
            "{\"ParamArray\":[" + records + "]}"));
    }
    // Sets the last server time together with the local moment it was received, so the current
    // server time starts at the given text. The town is created on the first call and retained
    // until TearDown; later calls just move the clock.
    void townAt(const char* text) {
        HTTPDataMediator::msLastServerTime.parse(text);
        HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
        if (!town) {
            town = MainController::create();
            town->retain();
        }
    }
    BattleEventSchedule& schedule() { return GetCurrentPlayerInfo()->mBattleEventSchedule; }
    MainController* town = nullptr;
};

TEST_F(BattleEventScheduleTest, EventsLandUnderTheirOpenKindsAndBoardsNeedASignboard) {
    schedule().initWithJson(parse(kAnswer));
    EXPECT_EQ(schedule().mOpenEvents.count(0), 0u);
    ASSERT_EQ(schedule().mOpenEvents[1].size(), 1u);
    EXPECT_EQ(schedule().mOpenEvents[3][0].param1, 2);
    EXPECT_TRUE(schedule().mOpenEvents[1][0].detailTid.empty()) << "detailTid only as text";
    EXPECT_EQ(schedule().mOpenBoards.count(1), 0u) << "signboard 0: no board";
    // Records 2 and 3 both carry a signboard and kind 6. They share event 4000, so the boards keep
    // duplicates that getOpenRecords merges below.
    EXPECT_EQ(schedule().mOpenBoards[6].size(), 2u);

    const int leagues[] = {5, 6};
    const auto open = schedule().getOpenRecords(leagues, 2);
    ASSERT_EQ(open.size(), 1u) << "one entry per event ID";
    EXPECT_EQ(open[0].id, 2) << "from the first kind listing it";
    EXPECT_EQ(open[0].detailTid, "EV_4000");

    const int subdue[] = {8};
    const auto next = schedule().getFutureRecords(subdue, 1);
    ASSERT_EQ(next.size(), 1u) << "eid 2000 once; the signboard-0 entry dropped";
    EXPECT_EQ(next[0].id, 10);
    EXPECT_FALSE(schedule().mTrophyOpenFlg);
    EXPECT_EQ(schedule().mTrophyOpenLv, 12);

    // The 2 passed in stays in front and is not added again. The rest follow in kind order: 1 from
    // kind 1, 3 from kind 6, 5 and 6 from kind 7, 4 from kind 8. The result equals the length of
    // the list.
    std::vector<int> ids = {2};
    EXPECT_EQ(schedule().getOpenEventMasterID(ids), 6);
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 3, 5, 6, 4}));
}

TEST_F(BattleEventScheduleTest, RuleSwitches) {
    schedule().initWithJson(parse(kAnswer));
    BattleEventSchedule other;  // switches read the player's schedule whatever object is asked
    EXPECT_TRUE(other.isRealEvent());
    EXPECT_EQ(other.getSubLeaderCountEvent(), 2);
    EXPECT_TRUE(other.isDefenseDeckBattle(IRUD_MODE_STADIUM_61));
    EXPECT_FALSE(other.isDefenseDeckBattle(IRUD_MODE_FREE_13));
    EXPECT_TRUE(other.getDefaultLevelEqualFlag(IRUD_MODE_LEAGUE_TRIO));
    EXPECT_FALSE(other.getDefaultLevelEqualFlag(IRUD_MODE_LEAGUE_SINGLE));
    EXPECT_TRUE(other.isFreeBattleConditionInfluence(7));
    EXPECT_FALSE(other.isFreeBattleConditionInfluence(2));
    EXPECT_FALSE(other.isOpenedStVersus()) << "announced only";

    EXPECT_FALSE(other.isMyRealEvent()) << "no battle-entry controller";
    AuiActCmdCtrl* ctrl = AuiActCmdCtrl::create();
    ctrl->retain();
    ctrl->mFestivalInfo.mbNoEvent = false;
    ctrl->mFestivalInfo.mEntry = 1;
    // An end date this far ahead keeps the festival running, so mbNoEvent alone decides the two
    // answers around it.
    ctrl->mFestivalInfo.mFesEndDate.setPastSec(INT32_MAX);
    EXPECT_TRUE(other.isMyRealEvent());
    ctrl->mFestivalInfo.mbNoEvent = true;
    EXPECT_FALSE(other.isMyRealEvent());
    ctrl->release();

    setTuning(R"({"id":338,"key":"A","value":1},{"id":221,"key":"B","value":1})");
    // With the schedule emptied, no event can switch the defence deck on, which leaves record 221
    // as the cause.
    schedule().clear();
    EXPECT_TRUE(other.isDefenseDeckBattle(IRUD_MODE_FREE_13)) << "the tuning value alone";
}

TEST_F(BattleEventScheduleTest, EmptyWhileTheTutorialRunsOrSwitchedOff) {
    // This moment lies inside the open trophy window, so a false from isTrophyBattle comes from
    // the skipped answer and not from the clock.
    townAt("2024-01-15 00:00:00");
    for (int step : {1, 500, 9999}) {
        GetCurrentPlayerInfo()->mTutorial = step;
        schedule().initWithJson(parse(kAnswer));
        EXPECT_TRUE(schedule().mOpenEvents.empty()) << step;
        EXPECT_EQ(schedule().getSubLeaderCountEvent(), -1);
        EXPECT_FALSE(schedule().isTrophyBattle(false));
    }
    GetCurrentPlayerInfo()->mTutorial = 10000;
    schedule().initWithJson(parse(kAnswer));
    EXPECT_FALSE(schedule().mOpenEvents.empty());
    setTuning(R"({"id":338,"key":"A","value":0})");
    schedule().initWithJson(parse(kAnswer));
    EXPECT_TRUE(schedule().mOpenEvents.empty());
    // The answer says 0 here, so a true flag shows that it was not read.
    EXPECT_TRUE(schedule().mTrophyOpenFlg);
}

TEST_F(BattleEventScheduleTest, TrophyWindowsAreStrictAndThePlayerFindsWindows) {
    schedule().initWithJson(parse(kAnswer));
    // The window column is the getter's result: 1 for a window that has started, 2 for one still
    // ahead, 0 for none left. At the exact start, 2024-01-10, it is already 1 while the battle is
    // still closed; at the exact end, 2024-01-20, the getter has moved on to the window of
    // 2024-01-25.
    struct Case {
        const char* now;
        bool battle;
        int window;
    } cases[] = {{"2024-01-10 00:00:00", false, 1}, {"2024-01-15 00:00:00", true, 1},
                 {"2024-01-20 00:00:00", false, 2}, {"2024-01-27 00:00:00", true, 1},
                 {"2024-01-30 00:00:00", false, 0}};
    Util::DateTime start, end;
    for (const Case& c : cases) {
        townAt(c.now);
        EXPECT_EQ(schedule().isTrophyBattle(false), c.battle) << c.now;
        EXPECT_FALSE(schedule().isTrophyBattle(true));
        EXPECT_EQ(GetCurrentPlayerInfo()->getTrophyBattleStartEndDate(start, end, false), c.window) << c.now;
    }

    townAt("2024-01-15 00:00:00");
    PlayerInfo* p = GetCurrentPlayerInfo();
    EXPECT_EQ(p->getSubdueStartEndDate(start, end, false), 2);
    // The collected boards hold each event ID once, so the first listed wins
    // over a later entry that starts sooner.
    Util::DateTime first;
    first.parse("2024-03-01 00:00:00");
    EXPECT_EQ(start.mPassedSec, first.mPassedSec);
    // When nothing is found the dates are cleared as well, so the start left by the call above
    // does not survive.
    EXPECT_EQ(p->getSubdueStartEndDate(start, end, true), 0);
    EXPECT_EQ(start.mPassedSec, 0);
    EXPECT_EQ(p->getStVersusStartEndDate(start, end), 1) << "an announced board running now";
    EXPECT_EQ(p->getSpecialSubdueEventStartEndDate(2000, start, end, false), 0);
}

}  // namespace
