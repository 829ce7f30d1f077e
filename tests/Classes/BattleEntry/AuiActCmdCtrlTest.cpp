/*
 * Drives the lobby's command controller against a scripted server and a clock the tests move by
 * hand, and pins what it sends, how its answers are stored and when an access counts as ended.
 * Most sending tests follow one path: script an answer, call a sendCmd method, let the net step,
 * wait for the answer, then compare the sent envelope and the controller's fields. Others hand
 * JSON straight to the callbacks, so they first set by hand whatever state a send would have left.
 * The controller, the town's command manager, gBattleClientInfo and the selected host are shared
 * state, so the order of calls inside a test matters.
 */
#include "BattleEntry/AuiActCmdCtrl.h"

#include <algorithm>
#include <functional>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/RestartData.h"
#include "BattleEntry/AuiActCmd.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/BattleUserSortedIDs.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownLocation.h"
#include "CastleTown/CsltUICodeDialog.h"
#include "CastleTown/UIBtlReport.h"
#include "GUI/WaitingMark.h"
#include "LobbyFixture.h"
#include "Tutorial/TutorialManager.h"

namespace lobbytest {
namespace {

using CslTown::ActCmdMgr;
using Kind = AuiActCmdCtrl::EGhostKind;

// Adds to the base fixture an optional tutorial manager and a check of the waiting mark. The tests
// reach the controller as ctrl, the town as town and the scripted server as server.
class LobbyCtrlTest : public LobbyTest {
protected:
    // The tutorial manager goes first, while the lobby that the base class takes down still
    // exists. Deleting a null pointer does nothing, so tests without a tutorial need no special
    // case.
    void TearDown() override {
        delete tutorial;
        LobbyTest::TearDown();
    }
    // The mark's instance may not exist before something has shown it, so a null instance counts
    // as not busy.
    bool busy() const { return WaitingMark::mpInstance && WaitingMark::mpInstance->getState() == WaitingMark::STATE_ON; }
    // A tutorial that runs (its manager exists) with no script.
    TutorialManager* startTutorial() {
        // The fixture owns the manager and holds a single pointer to it, so call this at most once
        // per test.
        tutorial = new TutorialManager();
        return tutorial;
    }
    TutorialManager* tutorial = nullptr;
};

// Before the first access the result is the sentinel kAccNone. It counts as ended, yet it is not
// an error to show: createErrorDialog refuses it and opens nothing.
TEST_F(LobbyCtrlTest, NoAccessYetHasEndedAndItsSentinelShowsNoDialog) {
    EXPECT_EQ(Singleton<AuiActCmdCtrl>::mpInstance, ctrl);
    EXPECT_TRUE(ctrl->isAccEnd());
    EXPECT_EQ(ctrl->getAccResult(), AuiActCmdCtrl::kAccNone);
    EXPECT_FALSE(ctrl->createErrorDialog(AuiActCmdCtrl::kAccNone));
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(ctrl->getLeaderUnitID(), 10000);
    EXPECT_EQ(ctrl->mTrophyReleaseVersion, -1);
    EXPECT_FLOAT_EQ(ctrl->mRate, 100.f);
    // Both trophy lists have room for 300 entries from the start, which is separate from their
    // size.
    EXPECT_GE(ctrl->mTrophyAllList.capacity(), 300u);
    EXPECT_GE(ctrl->mTrophySortedList.capacity(), 300u);
    pump.step(2);  // the autorelease pool has drained: the controller keeps itself
    EXPECT_EQ(Singleton<AuiActCmdCtrl>::mpInstance, ctrl);
}

// Follows one access through its states: kAccInFlight with the waiting mark on after the send,
// then the answer's err as the result with the mark off. An err of 0 is success, and any other
// value is passed on unchanged.
TEST_F(LobbyCtrlTest, AnAccessIsInFlightUntilItsAnswerAndTakesTheAnswersErr) {
    server.script("battle/festivalInfo", json(R"({"eventID": 4000, "entry": 1})"));
    ASSERT_TRUE(ctrl->sendCmd_festivalInfo());
    EXPECT_FALSE(ctrl->isAccEnd());
    EXPECT_EQ(ctrl->getAccResult(), AuiActCmdCtrl::kAccInFlight);
    EXPECT_TRUE(busy());
    // One step is enough for a forced command to leave the queue. The answer itself is awaited
    // below, so the state between the two can be checked here.
    net.step();
    EXPECT_TRUE(town->getActCmdMgr()->isInFlight()) << "forced: no batch delay";
    ASSERT_TRUE(answered());
    EXPECT_EQ(ctrl->getAccResult(), 0);
    EXPECT_FALSE(busy());
    EXPECT_EQ(ctrl->mFestivalInfo.mEventID, 4000);

    // The third argument is the err that comes with the answer. The body is null, so the version
    // keeps its starting value of -1 while the result becomes 10824.
    server.script("trophy/releaseVersion", json("null"), 10824);
    ASSERT_TRUE(ctrl->sendCmd_trophyReleaseVersion());
    ASSERT_TRUE(answered());
    EXPECT_EQ(ctrl->getAccResult(), 10824) << "the answer's err";
    EXPECT_EQ(ctrl->mTrophyReleaseVersion, -1);
}

// A send that can't be queued must return false and leave the access as it was. If it opened the
// access first, no answer would come to end it and the lobby would wait for good.
TEST_F(LobbyCtrlTest, WithoutATownNothingIsQueuedAndNoAccessHangs) {
    town->removeFromParent();
    // The town's main controller goes away with the town, and the assert after this step makes
    // sure of it. Without that the sends below would still find a command manager.
    pump.step();
    ASSERT_EQ(CslTown::MainController::mpInstance, nullptr);
    EXPECT_FALSE(ctrl->sendCmd_festivalInfo());
    EXPECT_FALSE(ctrl->sendCmd_leagueInfo(true));
    EXPECT_FALSE(ctrl->sendCmd_trophyList(1));
    EXPECT_TRUE(ctrl->isAccEnd());
}

// Each row holds a send, the one action it must produce, whether the answer is asked for as gzip,
// and whether the batch leaves at once. The two unforced rows still open an access, so isAccEnd is
// false for them too although their batch is waiting.
TEST_F(LobbyCtrlTest, GzipIsAskedForTheListsAndForcingSendsAtOnce) {
    struct Case {
        std::function<bool()> send;
        const char* act;
        bool gzip;
        bool forced;
    } cases[] = {
        {[&] { return ctrl->sendCmd_getCastleAttackList(Kind::GHOST_KIND_SOLO, 3, 31); },
         "battle/getCastleAttackUser", true, true},
        {[&] { return ctrl->sendCmd_getCastleAttackForUserID(Kind::GHOST_KIND_USER, 5, false, true); },
         "battle/getCastleAttackForUserID", true, true},
        {[&] { return ctrl->sendCmd_gpsInfo(0, true, 0, false, 0, 0); }, "gps/info2", true, true},
        {[&] { return ctrl->sendCmd_gpsInfo(0, false, 0, false, 0, 0); }, "gps/info2", true, false},
        {[&] { return ctrl->sendCmd_sendLocation(0, false); }, "gps/sendLocation", false, false},
        {[&] { return ctrl->sendCmd_subdueInfo(3); }, "subdue/info", true, true},
        {[&] { return ctrl->sendCmd_subdueInfoMulti(3); }, "subdue/infoMulti", true, true},
        {[&] { return ctrl->sendCmd_specialSubdueInfo(3); }, "subdueSpecial/info", true, true},
        {[&] { return ctrl->sendCmd_specialSubdueInfoMulti(3); }, "subdueSpecial/infoMulti", true, true},
        {[&] { return ctrl->sendCmd_trophyList(2); }, "trophy/getList", true, true},
        {[&] { return ctrl->sendCmd_gctInfo(); }, "groupChatTournament/info", false, true},
        {[&] { return ctrl->sendCmd_checkEntryCode("1234"); }, "matching/checkEntryCode", false, true},
        {[&] { return ctrl->sendCmd_stadiumInfo(); }, "stadium/getInfo", false, true},
        {[&] { return ctrl->sendCmd_stadiumUsePass(2); }, "stadium/usePass", false, true},
        {[&] { return ctrl->sendCmd_buyShortageFood(20); }, "shop/buyShortageFood", false, true},
        {[&] { return ctrl->sendCmd_struggle1vs1(); }, "battle/struggleStart", false, true},
    };
    for (const auto& c : cases) {
        // Older envelopes are dropped so that lastActs and the last envelope belong to this row
        // alone.
        server.clearEnvelopes();
        ASSERT_TRUE(c.send()) << c.act;
        EXPECT_FALSE(ctrl->isAccEnd()) << c.act;
        net.step();
        // After a single step a forced command is already under way, while an unforced one is
        // still held back for its batch. This is the difference the forced column stands for.
        EXPECT_EQ(town->getActCmdMgr()->isInFlight(), c.forced) << c.act;
        ASSERT_TRUE(answered()) << c.act;
        ASSERT_EQ(lastActs(), std::vector<std::string>{c.act});
        EXPECT_EQ(server.envelopes().back().request.header("Accept-Encoding") == "gzip", c.gzip) << c.act;
        EXPECT_EQ(ctrl->getAccResult(), 0) << c.act;
    }
}

// A league request can carry up to three actions in one batch, depending on the tuning, and the
// access must stay open until the last of them is answered. An unforced request is also limited to
// one a minute.
TEST_F(LobbyCtrlTest, LeagueInfoWaitsAMinuteUnlessForcedAndItsBatchEndsWithTheLastAnswer) {
    struct Case {
        const char* tuning;
        // The actions in the order they must appear in the batch. Tuning 338 adds the event
        // schedule, and tuning 494 on top of it adds the leader battle.
        std::vector<std::string> acts;
    } cases[] = {
        {"", {"league/info"}},
        {R"({"id":338,"key":"A","value":1})", {"league/info", "battle/eventSchedule"}},
        {R"({"id":338,"key":"A","value":1},{"id":494,"key":"B","value":1})",
         {"league/info", "battle/eventSchedule", "battle/getLeaderBattle"}},
    };
    server.script("league/info", json(R"({"leagueInfo": {"class": 3}})"));
    for (const auto& c : cases) {
        setTuning(c.tuning);
        server.clearEnvelopes();
        ASSERT_TRUE(ctrl->sendCmd_leagueInfo(true));
        // The send lowers the flag and the answer raises it again, so it tells whether the data
        // belongs to the latest request.
        EXPECT_FALSE(ctrl->mLeagueInfoReceived);
        ASSERT_TRUE(answered());
        ASSERT_EQ(server.envelopeCount(), 1u) << "one batch";
        EXPECT_EQ(lastActs(), c.acts);
        EXPECT_TRUE(ctrl->mLeagueInfoReceived);
        EXPECT_FALSE(busy());
    }
    // The answer is written in two places, the controller's own copy and the current player's
    // info, and both must agree.
    EXPECT_EQ(ctrl->mLeaguePeriodInfo.mClass, 3);
    EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mLeaguePeriodInfo.mClass, 3);

    // With the leader battle on, only its answer ends the access.
    ctrl->acc_ready();
    // The callbacks are called directly here, without an answer passing through the command
    // manager, so the shared last error is set to a known 0 first. The last row's tuning, with the
    // leader battle on, is still in force.
    ActCmdMgr::msLastErr = 0;
    ctrl->leagueInfoCallback(json("{}"));
    ctrl->battleEventCallback(json("{}"));
    EXPECT_FALSE(ctrl->isAccEnd());
    ctrl->getLearderBattleCallback(json("[]"));
    EXPECT_TRUE(ctrl->isAccEnd());

    server.clearEnvelopes();
    // At 59999 ms the request is refused and leaves the queue empty. One millisecond more makes
    // 60000 and it is accepted, so the limit itself already counts as a full minute.
    clock.advanceMillis(59999);
    EXPECT_FALSE(ctrl->sendCmd_leagueInfo(false)) << "under a minute";
    EXPECT_EQ(town->getActCmdMgr()->getCmdCount(), 0);
    clock.advanceMillis(1);
    EXPECT_TRUE(ctrl->sendCmd_leagueInfo(false));
    // The access still reads as ended from before, because an unforced refresh doesn't reopen it.
    // Code that waits for isAccEnd can't use it to learn when this answer arrives; the waiting
    // mark does show it.
    EXPECT_TRUE(ctrl->isAccEnd()) << "unforced: not marked in flight";
    EXPECT_TRUE(busy());
    EXPECT_FALSE(town->getActCmdMgr()->isInFlight());
    EXPECT_TRUE(ctrl->sendCmd_leagueInfo(true)) << "forced: always";
    ASSERT_TRUE(answered());
    EXPECT_FALSE(busy());
}

// The room request has the same forced and unforced forms as the league request, but its interval
// comes from tuning 139, here 500 ms.
TEST_F(LobbyCtrlTest, AnUnforcedRoomUseWaitsItsTunedInterval) {
    setTuning(R"({"id":139,"key":"R","value":500})");
    server.script("matching/isRoomUse", json(R"({"entryPossible": 1, "rate": 1.5})"));
    ASSERT_TRUE(ctrl->sendCmd_RoomInfo(false));
    EXPECT_TRUE(ctrl->isAccEnd());
    EXPECT_FALSE(ctrl->mRoomInfoReceived);
    // isAccEnd is already true and can't signal the answer, so the wait is on the received flag
    // instead.
    ASSERT_TRUE(waitFor([&] { return ctrl->mRoomInfoReceived; }));
    EXPECT_EQ(ctrl->getAccResult(), 0) << "its answer still sets the result";
    EXPECT_EQ(ctrl->mEntryPossible, 1);
    EXPECT_FLOAT_EQ(ctrl->mRate, 1.5f);
    // 499 ms is one short of the tuned 500, so the unforced request is refused, while a forced one
    // passes at the same moment. After that one's answer, a further 500 ms lets an unforced
    // request through again.
    clock.advanceMillis(499);
    EXPECT_FALSE(ctrl->sendCmd_RoomInfo(false));
    EXPECT_TRUE(ctrl->sendCmd_RoomInfo(true));
    EXPECT_FALSE(ctrl->isAccEnd());
    ASSERT_TRUE(answered());
    clock.advanceMillis(500);
    EXPECT_TRUE(ctrl->sendCmd_RoomInfo(false));

    // A value of the wrong type and a missing one are both replaced by their defaults. The earlier
    // 1 and 1.5 become 0 and 100 rather than staying from the last answer.
    ctrl->roomInfoCallback(json(R"({"rate": "x"})"));
    EXPECT_EQ(ctrl->mEntryPossible, 0);
    EXPECT_FLOAT_EQ(ctrl->mRate, 100.f);
}

// Separates three outcomes: requests refused for their arguments, a flush refused because the
// queue is empty, and commands that are queued without opening an access.
TEST_F(LobbyCtrlTest, RefusedAndUnqueuedRequests) {
    // The count of passes must be positive. The check comes before anything is opened or queued,
    // so the access still reads as ended and the command count is 0.
    EXPECT_FALSE(ctrl->sendCmd_stadiumUsePass(0));
    EXPECT_FALSE(ctrl->sendCmd_stadiumUsePass(-3));
    EXPECT_TRUE(ctrl->isAccEnd());
    EXPECT_EQ(town->getActCmdMgr()->getCmdCount(), 0);
    // A kind of 3 is outside the accepted values. The per-kind arrays are indexed by kind, so it
    // must be refused before it can be used.
    EXPECT_FALSE(ctrl->sendCmd_getCastleAttackList(static_cast<Kind>(3), 3, 31));
    EXPECT_FALSE(ctrl->sendCmd_attackGhost()) << "nothing queued to force out";

    // The recruitment switches join the next batch without an access.
    EXPECT_TRUE(ctrl->sendCmd_SwitchRecruitmentCond());
    EXPECT_TRUE(ctrl->sendCmd_SwitchRecruitmentCond2(4));
    EXPECT_TRUE(ctrl->isAccEnd());
    EXPECT_EQ(town->getActCmdMgr()->getCmdCount(), 2);
    // sendCmd_attackGhost adds no action of its own here. With an empty queue it returned false
    // above; with two commands waiting it returns true and sends them together.
    EXPECT_TRUE(ctrl->sendCmd_attackGhost());
    // No access was opened, so the end of the exchange is seen from the server having one envelope
    // and the net being idle.
    ASSERT_TRUE(waitFor([&] { return server.envelopeCount() == 1 && idle(); }));
    EXPECT_EQ(lastActs(), (std::vector<std::string>{"matching/switchRecruitmentCond",
                                                    "matching/switchRecruitmentCond2"}));
    EXPECT_EQ(server.envelopes()[0].action("matching/switchRecruitmentCond2")["roomKind"], 4);
}

// The request itself succeeds in both halves. A validEntryCode of 0 is turned into the
// controller's own error kInvalidEntryCode, so callers can treat a wrong code like any other
// failed access.
TEST_F(LobbyCtrlTest, AnInvalidEntryCodeEndsWithItsErrorAndAValidOneFillsTheRoom) {
    server.script("matching/checkEntryCode", json(R"({"validEntryCode": 0})"));
    ASSERT_TRUE(ctrl->sendCmd_checkEntryCode("0000"));
    ASSERT_TRUE(answered());
    EXPECT_EQ(ctrl->getAccResult(), AuiActCmdCtrl::kInvalidEntryCode);
    EXPECT_EQ(server.envelopes().back().action("matching/checkEntryCode")["entryCode"], "0000");

    server.script("matching/checkEntryCode",
                  json(R"({"validEntryCode": 1, "battleMode": 51, "teamID": 8, "token": 123456789012})"));
    ASSERT_TRUE(ctrl->sendCmd_checkEntryCode("4321"));
    // The mode is still 0 between the send and the answer, so it can't be mistaken for that of a
    // room found earlier.
    EXPECT_EQ(ctrl->mEntryBattleMode, 0);
    ASSERT_TRUE(answered());
    EXPECT_EQ(ctrl->getAccResult(), 0);
    EXPECT_EQ(ctrl->mEntryBattleMode, 51);
    EXPECT_EQ(ctrl->mEntryTeamID, 8);
    // The token is larger than 32 bits can hold (about 4.29 billion), so this fails if it is
    // narrowed anywhere between the JSON and the selected host.
    EXPECT_EQ(AuiActCmdCtrl::mSelectedParent.mToken, 123456789012LL);
}

// Each kind has its own list, received flag and paging cost. The send remembers the kind and the
// callback files the answer under it, leaving the other kinds alone.
TEST_F(LobbyCtrlTest, TargetListsAreKeptPerKindAndAskedAgainAfterThreeMinutes) {
    server.script("battle/getCastleAttackUser",
                  json(R"({"costOfPaging": 25, "stealth": 1, "opponentInfo": [{"userID": 11}, {"userID": 12}]})"));
    // A list that is empty counts as out of date, so a first visit asks the server without a
    // special case.
    EXPECT_TRUE(ctrl->isPast3Min(Kind::GHOST_KIND_SOLO)) << "empty";
    ASSERT_TRUE(ctrl->sendCmd_getCastleAttackList(Kind::GHOST_KIND_SOLO, 2, 31));
    EXPECT_FALSE(ctrl->mGhostListReceived[0]);
    ASSERT_TRUE(answered());
    EXPECT_TRUE(ctrl->mGhostListReceived[0]);
    EXPECT_FALSE(ctrl->mGhostListReceived[1]);
    ASSERT_EQ(ctrl->getGhostList(Kind::GHOST_KIND_SOLO).size(), 2u);
    EXPECT_EQ(ctrl->getGhostList(Kind::GHOST_KIND_SOLO)[1].mUserID, 12);
    EXPECT_TRUE(ctrl->getGhostList(Kind::GHOST_KIND_ONLINE).empty());
    EXPECT_EQ(ctrl->mCostOfPaging[0], 25);
    EXPECT_TRUE(ctrl->mStealthUser);
    const Json::Value sent = server.envelopes().back().action("battle/getCastleAttackUser");
    EXPECT_EQ(sent["count"], 2);
    EXPECT_EQ(sent["mode"], 31);

    // The list is still fresh at 179 seconds and out of date at 180, so the comparison is a strict
    // one against 179.
    clock.advanceSeconds(179);
    EXPECT_FALSE(ctrl->isPast3Min(Kind::GHOST_KIND_SOLO));
    clock.advanceSeconds(1);
    EXPECT_TRUE(ctrl->isPast3Min(Kind::GHOST_KIND_SOLO)) << "older than 179 s";

    // An answer without opponents outside the tutorial: an empty list.
    ctrl->mGhostKind = Kind::GHOST_KIND_ONLINE;
    ctrl->getCastleAttackListCallback(json(R"({"stealth": 0})"));
    EXPECT_TRUE(ctrl->getGhostList(Kind::GHOST_KIND_ONLINE).empty());
    EXPECT_FALSE(ctrl->mStealthUser);
    EXPECT_EQ(ctrl->getGhostList(Kind::GHOST_KIND_SOLO).size(), 2u) << "other kinds stay";

    ctrl->clearGhostList();
    EXPECT_TRUE(ctrl->getGhostList(Kind::GHOST_KIND_SOLO).empty());
    // reset also lowers the received flags, which clearGhostList is not checked for. After it a
    // screen that waits for a list has to ask again.
    ctrl->reset();
    EXPECT_FALSE(ctrl->mGhostListReceived[0]);
}

// While a tutorial runs, the list request is swapped for a request for one user if the manager
// names a target. If the answer brings no opponents, a fixed target is put in the list so the
// tutorial can go on.
TEST_F(LobbyCtrlTest, TheTutorialAsksForItsNamedTargetOrGetsItsBuiltInOne) {
    TutorialManager* t = startTutorial();
    t->mGhostTargetUserID = 1002;
    ASSERT_TRUE(ctrl->sendCmd_getCastleAttackList(Kind::GHOST_KIND_SOLO, 3, 31));
    // The target is used once. Clearing it on the send keeps a later list request from being
    // redirected as well.
    EXPECT_EQ(t->mGhostTargetUserID, 0u) << "cleared once asked";
    ASSERT_TRUE(answered());
    ASSERT_EQ(lastActs(), std::vector<std::string>{"battle/getCastleAttackForUserID"});
    EXPECT_EQ(server.envelopes().back().action("battle/getCastleAttackForUserID")["targetUserID"], 1002);
    ASSERT_EQ(ctrl->getGhostList(Kind::GHOST_KIND_SOLO).size(), 1u) << "the built-in target";
    const CslTown::AuiGhostInfo& ghost = ctrl->getGhostList(Kind::GHOST_KIND_SOLO)[0];
    EXPECT_EQ(ghost.mUserID, 1002);
    // No answer is scripted for this action, so the values from here on come from the controller
    // and not from the server.
    EXPECT_EQ(ghost.mName, "小次郎");
    EXPECT_EQ(ghost.mMoney, 1000);
    EXPECT_EQ(ghost.mCostOfFood, 1);
    EXPECT_EQ(ghost.mLeaderUnitID, 10000);
    EXPECT_EQ(ghost.mBtlFldID, 1);
    EXPECT_TRUE(ghost.mUnits.empty());

    // An empty array is still an answer and empties the list. The built-in target is for an answer
    // that has no opponentInfo at all.
    ctrl->getCastleAttackListCallback(json(R"({"opponentInfo": []})"));
    EXPECT_TRUE(ctrl->getGhostList(Kind::GHOST_KIND_SOLO).empty()) << "an answer's opponents win";
}

// The room list comes from the server, and a host is chosen either from it by index or built from
// given values. Both ways write the one static selected host.
TEST_F(LobbyCtrlTest, RoomListsAndTheChosenHost) {
    server.script("gps/info2", json(R"([{"userID": 3, "name": "A"}, {"userID": 4, "audienceNum": 2}])"));
    ASSERT_TRUE(ctrl->sendCmd_gpsInfo(0, true, 5, true, 1, 2));
    ASSERT_TRUE(answered());
    EXPECT_TRUE(ctrl->mNearListReceived);
    ASSERT_EQ(ctrl->mNearParentList.size(), 2u);
    // The second room was sent without a name, so it gets the placeholder. In the same room the
    // audience number 2 ends up in the join count, as seen once it is selected.
    EXPECT_EQ(ctrl->mNearParentList[1].mName, "?");
    EXPECT_EQ(server.envelopes().back().action("gps/info2")["audience"], 1);
    // Valid indexes run from 0 to size minus 1, here 0 and 1. A refused index returns false.
    EXPECT_FALSE(ctrl->selectNearParent(2)) << "the list's size is outside it";
    EXPECT_FALSE(ctrl->selectNearParent(-1));
    EXPECT_TRUE(ctrl->selectNearParent(1));
    EXPECT_EQ(AuiActCmdCtrl::mSelectedParent.mUserID, 4u);
    EXPECT_EQ(AuiActCmdCtrl::mSelectedParent.mJoinMemberCount, 2);

    // The host selected before had a join count of 2. It must read 0 afterwards, which shows that
    // the old host is replaced as a whole and not just in the fields passed in.
    EXPECT_TRUE(ctrl->createNearParent(9, "HOST", 10300, "LEAD", 1, 77));
    EXPECT_EQ(AuiActCmdCtrl::mSelectedParent.mUserID, 9u);
    EXPECT_EQ(AuiActCmdCtrl::mSelectedParent.mName, "HOST");
    EXPECT_EQ(AuiActCmdCtrl::mSelectedParent.mToken, 77);
    EXPECT_EQ(AuiActCmdCtrl::mSelectedParent.mJoinMemberCount, 0) << "the rest reset";

    // An object where an array is expected leaves no rooms, and the two from the earlier answer
    // are dropped too.
    ctrl->gpsInfoCallback(json(R"({"userID": 3})"));
    EXPECT_TRUE(ctrl->mNearParentList.empty()) << "rooms come as an array";
}

// Covers where the coordinates in a request come from. They are sent as strings with six decimals,
// so they are compared as text.
TEST_F(LobbyCtrlTest, ThePositionIsTheFixOrTheTunedDefault) {
    setTuning(R"({"id":341,"key":"LAT","value":35},{"id":342,"key":"LON","value":139})");
    ASSERT_TRUE(ctrl->sendCmd_sendLocation(0, true));
    ASSERT_TRUE(answered());
    const Json::Value sent = server.envelopes().back().action("gps/sendLocation");
    EXPECT_EQ(sent["dlat"], "139.000000") << "one tuned value for both";
    EXPECT_EQ(sent["dlon"], "139.000000");
    EXPECT_EQ(sent["unitID"], 10000);
    // The answer to sendLocation raises the same flag as the answer to the room list request.
    EXPECT_TRUE(ctrl->mNearListReceived);
    ASSERT_TRUE(ctrl->sendCmd_gpsInfo(0, true, 0, false, 0, 0));
    ASSERT_TRUE(answered());
    const Json::Value near = server.envelopes().back().action("gps/info2");
    EXPECT_EQ(near["dlat"], "139.000000");
    EXPECT_EQ(near["dlon"], "139.000000");

    // With GPS in use and a location object present that has no fix yet, zeros are sent and not
    // the tuned default that is still set.
    CslTownLocation* location = CslTownLocation::create();
    scene->addChild(location);
    ctrl->mUseGps = true;
    ASSERT_TRUE(ctrl->sendCmd_gpsInfo(0, true, 0, false, 0, 0));
    ASSERT_TRUE(answered());
    const Json::Value asked = server.envelopes().back().action("gps/info2");
    EXPECT_EQ(asked["dlat"], "0.000000") << "no fix";
    EXPECT_EQ(asked["dlon"], "0.000000");
    // The audience field is left out when it isn't asked for, rather than sent as 0.
    EXPECT_FALSE(asked.isMember("audience"));
}

// A stage counts as fully starred when its list holds the three stars. A stage sent without a star
// list is simply not fully starred.
TEST_F(LobbyCtrlTest, RaidStagesAndTheirStageLookup) {
    server.script("subdue/info", json(R"({"subdueStatusList": [{"stageID": 1201, "starList": [1, 1, 1]},
                                                                {"stageID": 1202}]})"));
    ASSERT_TRUE(ctrl->sendCmd_subdueInfo(12));
    EXPECT_EQ(ctrl->mSubdueID, 12);
    ASSERT_TRUE(answered());
    ASSERT_EQ(ctrl->mSubdueInfoList.size(), 2u);
    EXPECT_TRUE(ctrl->mSubdueInfoList[0].mAllStar);
    EXPECT_FALSE(ctrl->mSubdueInfoList[1].mAllStar);
    // A miss returns null. A hit does more than look up: it also records the stage in
    // mSubdueStageID, the field from which the raid start takes its stage ID.
    EXPECT_EQ(ctrl->getSubdueInfoWithStageID(9999), nullptr);
    ASSERT_NE(ctrl->getSubdueInfoWithStageID(1202), nullptr);
    EXPECT_EQ(ctrl->mSubdueStageID, 1202);
}

// The answer is read in a fixed order: clear everything, stop on null, read the counters, then
// read trophies if there is a subRewardList. The three answers below stop at different points of
// that order.
TEST_F(LobbyCtrlTest, TrophyListsReadTheirCountersAndTrophiesOnlyWithSubRewards) {
    serverTimeAt("2026-06-01 12:00:00");
    // Trophies don't carry their kind in the answer. The callback stamps them with the kind of the
    // last request, which is set by hand because nothing was sent.
    ctrl->mTrophyListKind = 2;
    ctrl->trophyGetListCallback(json(R"({"remainRubyEntry": 2, "trophyCountD2": 5,
        "subRewardList": [{"itemID": 1, "value": 2, "gradeID": 3}],
        "entryBonusTrophyPt": [{"trophyBonusPt": 10, "gradeID": 1}],
        "trophyList": [{"id": 5, "gradeID": 1}, {"id": 6, "gradeID": 2}]})"));
    ASSERT_EQ(ctrl->mTrophyAllList.size(), 2u);
    EXPECT_EQ(ctrl->mTrophyAllList[0].mListKind, 2) << "the kind it was asked with";
    EXPECT_EQ(AuiActCmdCtrl::sAuiTrophyParam.mRemainRubyEntry, 2);
    // The counters are kept from index 0, so trophyCountD2 lands in element 1.
    EXPECT_EQ(AuiActCmdCtrl::sAuiTrophyParam.mTrophyCount[1], 5);
    EXPECT_EQ(AuiActCmdCtrl::sAuiTrophyParam.mSubRewards.size(), 1u);
    EXPECT_EQ(AuiActCmdCtrl::sAuiTrophyParam.mEntryBonus.size(), 1u);
    ASSERT_NE(ctrl->getTrophyInfoByID(6), nullptr);
    EXPECT_EQ(ctrl->getTrophyInfoByID(7), nullptr);
    EXPECT_TRUE(ctrl->mTrophyAllList[0].mEntryCondOK) << "no conditions: met";

    // The trophy in this answer is ignored for lack of sub-rewards, and the two from before are
    // gone. The ruby counter still moves from 2 to 4.
    ctrl->trophyGetListCallback(json(R"({"remainRubyEntry": 4, "trophyList": [{"id": 5}]})"));
    EXPECT_TRUE(ctrl->mTrophyAllList.empty()) << "no sub-rewards: no trophies";
    EXPECT_EQ(AuiActCmdCtrl::sAuiTrophyParam.mRemainRubyEntry, 4) << "the counters still";
    EXPECT_TRUE(AuiActCmdCtrl::sAuiTrophyParam.mSubRewards.empty());

    // The counter falls from 4 to 0, so the clearing happens before the null check and an error
    // can't leave old numbers on the screen.
    ctrl->trophyGetListCallback(Json::Value());
    EXPECT_TRUE(ctrl->mTrophyAllList.empty());
    EXPECT_EQ(AuiActCmdCtrl::sAuiTrophyParam.mRemainRubyEntry, 0) << "null stops after the clearing";
}

// The schedules are walked in order against a server time of 12:00:00 on 1 June. Ended ones are
// skipped, an open one gives state 2 and its seconds left, and one starting within a day gives
// state 1 and its seconds to the start. One further ahead ends the walk with state 0.
TEST_F(LobbyCtrlTest, TrophySchedulesOpenWithinADayOrStopTheWalk) {
    serverTimeAt("2026-06-01 12:00:00");
    // Builds an answer with one trophy and returns a copy, which stays valid when the next call
    // clears the list. The empty subRewardList is needed: without it no trophies are read and
    // at(0) would throw.
    auto trophyWith = [&](const std::string& schedules, const std::string& conds = "[]") {
        ctrl->trophyGetListCallback(json(R"({"subRewardList": [], "trophyList": [{"id": 1, "schedule": )" +
                                         schedules + R"(, "entryCond": )" + conds + "}]}"));
        return ctrl->mTrophyAllList.at(0);
    };
    struct Case {
        const char* schedules;
        int state;
        float remain;
        // In the first row the start is exactly 86400 seconds away and still counts. In the second
        // it is 86401, so the walk stops and the open schedule behind it isn't reached. In the
        // third the first schedule ends at this very second and counts as over, leaving field 5
        // with 3600 seconds. The fourth gives a single object instead of an array and starts right
        // now, which counts as open.
        int field;
    } cases[] = {
        {R"([{"startDate": "2026-06-02 12:00:00", "endDate": "2026-06-03 12:00:00", "fieldID": 4}])", 1, 86400.f, 4},
        {R"([{"startDate": "2026-06-02 12:00:01", "endDate": "2026-06-03 12:00:00", "fieldID": 4},
            {"startDate": "2026-06-01 10:00:00", "endDate": "2026-06-01 13:00:00", "fieldID": 5}])", 0, 0.f, 0},
        {R"([{"startDate": "2026-06-01 10:00:00", "endDate": "2026-06-01 12:00:00", "fieldID": 4},
            {"startDate": "2026-06-01 11:00:00", "endDate": "2026-06-01 13:00:00", "fieldID": 5}])", 2, 3600.f, 5},
        {R"({"startDate": "2026-06-01 12:00:00", "endDate": "2026-06-01 12:00:10", "fieldID": 6})", 2, 10.f, 6},
        {R"([{"startDate": "2026-05-01 12:00:00", "endDate": "2026-05-02 12:00:00"}])", 0, 0.f, 0},
        {"[]", 0, 0.f, 0},
    };
    for (const auto& c : cases) {
        const CslTown::AuiTrophyInfo trophy = trophyWith(c.schedules);
        EXPECT_EQ(trophy.mScheduleState, c.state) << c.schedules;
        EXPECT_FLOAT_EQ(trophy.mRemainSec, c.remain) << c.schedules;
        EXPECT_EQ(trophy.mFieldID, c.field) << c.schedules;
    }
    const CslTown::AuiTrophyInfo open = trophyWith(R"([{"startDate": "2026-06-01 11:00:00",
                                                         "endDate": "2026-06-01 13:00:00"}])");
    EXPECT_EQ(open.mStartDate.toString(0), "2026-06-01 11:00:00");
    EXPECT_EQ(open.mEndDate.toString(0), "2026-06-01 13:00:00");

    // All conditions must have flag 1. One flag of 2 is enough to fail the trophy, and an empty
    // list passes.
    EXPECT_FALSE(trophyWith("[]", R"([{"flag": 1}, {"flag": 2}])").mEntryCondOK) << "only 1 is met";
    EXPECT_TRUE(trophyWith("[]", R"([{"flag": 1}, {"flag": 1}])").mEntryCondOK);
}

// The five trophies differ so that 20 falls out by its kind and 40 by its grade, which leaves 30,
// -5 and 10 to be ordered.
TEST_F(LobbyCtrlTest, TheSortedListFiltersByKindAndGradeAndOrdersByUnsignedID) {
    for (int id : {30, -5, 10, 20, 40}) {
        CslTown::AuiTrophyInfo trophy;
        trophy.mID = id;
        trophy.mGradeID = id == 40 ? 2 : 1;
        trophy.mListKind = id == 20 ? 2 : 1;
        ctrl->mTrophyAllList.push_back(trophy);
    }
    const auto& sorted = ctrl->getTrophySortedList(1, 1);
    std::vector<int> ids;
    for (const auto& t : sorted) ids.push_back(t.mID);
    // Read as unsigned 32 bits, -5 becomes 4294967291 and sorts last. The stored key itself still
    // reads as -5.
    EXPECT_EQ(ids, (std::vector<int>{10, 30, -5})) << "a negative ID is a large unsigned key";
    EXPECT_EQ(sorted.back().mSortKey, -5);
    EXPECT_EQ(ctrl->getTrophySortedList(2, 1).size(), 1u);
    EXPECT_TRUE(ctrl->getTrophySortedList(3, 1).empty());
}

// An event is the player's own when there is an event ID, the entry flag is set and the server
// time lies within the festival. The customer flag decides the staff role separately.
TEST_F(LobbyCtrlTest, TheFestivalDecidesTheRealEvent) {
    serverTimeAt("2026-03-01 12:00:00");
    EXPECT_FALSE(ctrl->isMyRealEvent()) << "no event";
    struct Case {
        const char* answer;
        bool mine;
        // The rows move the bounds around 12:00:00. A start one second later or an end one second
        // earlier fails, while a start and end both at 12:00:00 pass, so both bounds are included.
        // In the last row the flags are set but there is no event ID, and neither role is given.
        bool staff;
    } cases[] = {
        {R"({"eventID": 4000, "entry": 1, "fesStartDate": "2026-03-01 09:00:00", "fesEndDate": "2026-03-01 18:00:00"})",
         true, false},
        {R"({"eventID": 4000, "entry": 0, "customer": 1, "fesStartDate": "2026-03-01 09:00:00",
             "fesEndDate": "2026-03-01 18:00:00"})", false, true},
        {R"({"eventID": 4000, "entry": 1, "fesStartDate": "2026-03-01 12:00:01", "fesEndDate": "2026-03-01 18:00:00"})",
         false, false},
        {R"({"eventID": 4000, "entry": 1, "fesStartDate": "2026-03-01 09:00:00", "fesEndDate": "2026-03-01 11:59:59"})",
         false, false},
        {R"({"eventID": 4000, "entry": 1, "fesStartDate": "2026-03-01 12:00:00", "fesEndDate": "2026-03-01 12:00:00"})",
         true, false},
        {R"({"entry": 1, "customer": 1})", false, false},
    };
    for (const auto& c : cases) {
        ctrl->festivalInfoCallback(json(c.answer));
        EXPECT_EQ(ctrl->isMyRealEvent(), c.mine) << c.answer;
        EXPECT_EQ(ctrl->isRealEventStaff(), c.staff) << c.answer;
    }
}

// The answer is written into the current player's info, so the reference taken here sees each
// change the callback makes.
TEST_F(LobbyCtrlTest, TheStadiumAnswerReplacesThePlayersStanding) {
    CslTown::StadiumInfo& standing = CslTown::GetCurrentPlayerInfo()->mStadiumInfo;
    // A value from before that the answer must overwrite: 9 becomes 2.
    standing.mSingle.winCount = 9;
    ctrl->stadiumInfoCallback(json(R"({"passInfo": {"single": {"ticketID": 3, "winCount": 2}}})"));
    EXPECT_EQ(standing.mSingle.ticketID, 3);
    EXPECT_EQ(standing.mSingle.winCount, 2);
    // A null answer doesn't leave the old standing. It is cleared before the answer is read, so
    // the ticket goes from 3 back to 0.
    ctrl->stadiumInfoCallback(Json::Value());
    EXPECT_EQ(standing.mSingle.ticketID, 0) << "cleared";

    ctrl->gctInfoCallback(json(R"({"tournamentInfo": {"rubyEntryMaxCount": 3}})"));
    EXPECT_EQ(ctrl->mGctRubyEntryMaxCount, 3);
    ctrl->trophyReleaseVersionCallback(json(R"({"version": 12})"));
    EXPECT_EQ(ctrl->mTrophyReleaseVersion, 12);
}

// Checks which codes the table accepts, then how a code leads to a dialog. The values that must be
// refused include 0, negative numbers and near misses such as 101 and 10806.
TEST_F(LobbyCtrlTest, TheErrorTableAndItsDialogs) {
    const int codes[] = {100,   600,   601,   602,   900,   10000, 10805, 10820, 10822, 10823, 10824,
                         10827, 14002, 14003, 14004, 10826, 10828, 10022, 10821, 18000, 18004, 18005};
    for (int code : codes) EXPECT_TRUE(AuiActCmdCtrl::isValidError(code)) << code;
    for (int code : {-2, -1, 0, 101, 10806, 99999}) EXPECT_FALSE(AuiActCmdCtrl::isValidError(code)) << code;

    // The two dialogs opened below are looked up by ID, so their records have to exist first.
    testkit::useDialogRecords(R"({"id": "DLT_MSG_no_room"}, {"id": "DLT_ERR_CONNECT"})");
    CslTownBasisWindow* frame = CslTownBasisWindow::create();
    scene->addChild(frame);
    CsltUICodeDialog* code = CsltUICodeDialog::create();
    scene->addChild(code);
    // The error dialog takes the code dialog off its parent. This extra reference keeps the object
    // alive so that its parent can still be asked for afterwards, and it is given back right after
    // the check.
    code->retain();
    ASSERT_EQ(CsltUICodeDialog::mpInstance, code);

    EXPECT_TRUE(ctrl->createErrorDialog(601));
    EXPECT_EQ(code->getParent(), nullptr) << "the code dialog goes first";
    code->release();
    EXPECT_EQ(testkit::lastDialogID(), "DLT_MSG_no_room");

    // 12345 is not among the codes listed above, so the general connection dialog is used. It
    // carries the number along, so the code isn't lost even without a message of its own.
    EXPECT_TRUE(ctrl->createErrorDialog(12345));
    std::vector<ErrorDialog*> onFrame = frame->getChildrenOfType<ErrorDialog>();
    ASSERT_EQ(onFrame.size(), 1u) << "on the window frame";
    EXPECT_EQ(onFrame[0]->getDialogID(), "DLT_ERR_CONNECT");
    EXPECT_EQ(onFrame[0]->getErrorCode(), 12345);
}

// Each set-up fills the global battle parameters for one kind of battle. Offline ones are 1
// against 1, online ones 3 against 1, and only the raid kinds carry a stage.
TEST_F(LobbyCtrlTest, SetUpsPrepareEachBattleKind) {
    CslTown::SetCurrentUserID(100001);
    CslTown::SetCurrentUserName("YOU");
    ctrl->setLeaderUnitID(10300);
    CslTown::AuiGhostInfo ghost;
    ghost.mUserID = 555;
    using Mode = Battle::BattleMode;
    struct Case {
        std::function<bool()> setup;
        Mode mode;
        int countA, countB;
        uint32_t target;
        int stage;
    } cases[] = {
        {[&] { return ctrl->setupGhostBattle(true, ghost); }, Mode::SiegeOffline, 1, 1, 555, 0},
        {[&] { return ctrl->setupGhostBattle(false, ghost); }, Mode::SiegeOnline, 3, 1, 555, 0},
        {[&] { return ctrl->setupSubdueBattle(true, 1203, 77); }, Mode::SubdueOffline, 1, 1, 77, 1203},
        {[&] { return ctrl->setupSubdueBattle(false, 1203, 77); }, Mode::SubdueOnline, 3, 1, 77, 1203},
        {[&] { return ctrl->setupSpecialSubdueBattle(true, 9, 78); }, Mode::SubdueSpecialOffline, 1, 1, 78, 9},
        {[&] { return ctrl->setupSpecialSubdueBattle(false, 9, 78); }, Mode::SubdueSpecialOnline, 3, 1, 78, 9},
        {[&] { return ctrl->setupStruggleBattle(4242); }, Mode::Struggle, 1, 1, 4242, 0},
    };
    for (const auto& c : cases) {
        // Each row begins with a foreign address in place. The checks for no server address and
        // for battle and room 0 therefore prove that the set-up resets the parameters as a whole,
        // not just the fields it fills.
        gBattleClientInfo.setIpAddrAndPort("10.0.0.9", 5000, 3, 4, 2, 2);  // left from an earlier battle
        ASSERT_TRUE(c.setup());
        EXPECT_EQ(gBattleClientInfo.battleMode, c.mode);
        EXPECT_EQ(gBattleClientInfo.subMode, Battle::SubMode::None);
        EXPECT_EQ(gBattleClientInfo.memberCountA, c.countA);
        EXPECT_EQ(gBattleClientInfo.memberCountB, c.countB);
        EXPECT_EQ(gBattleClientInfo.enemyUserID, c.target);
        EXPECT_EQ(gBattleClientInfo.subdueStageID, c.stage);
        EXPECT_EQ(gBattleClientInfo.myTeam, 1);
        EXPECT_EQ(gBattleClientInfo.leaderUnitID, 10300);
        EXPECT_EQ(gBattleClientInfo.name, "YOU");
        EXPECT_EQ(gBattleClientInfo.myUserID, 100001u);
        // Online, no address until matchmaking gives one: nothing to connect to.
        EXPECT_FALSE(gBattleClientInfo.hasServerAddress());
        EXPECT_EQ(gBattleClientInfo.battleID, 0);
        EXPECT_EQ(gBattleClientInfo.roomID, 0);
        EXPECT_FALSE(gBattleClientInfo.noCountDown);
    }
    EXPECT_EQ(gBattleClientInfo.audienceMemberCount, 0);
}

// While a tutorial runs, its battle field decides whether the manager's values replace the chosen
// target. The same ghost, 555, is passed each time so that a replaced target shows.
TEST_F(LobbyCtrlTest, TheTutorialsSiegeTakesItsFieldTargetAndCountDownSkip) {
    TutorialManager* t = startTutorial();
    CslTown::AuiGhostInfo ghost;
    ghost.mUserID = 555;
    t->mGhostBattleFieldID = 3;
    t->mGhostTargetUserID = 1002;
    t->mbSkipCountDown = true;
    ctrl->setupGhostBattle(true, ghost);
    EXPECT_EQ(gBattleClientInfo.btlFieldID, 3);
    EXPECT_EQ(gBattleClientInfo.enemyUserID, 1002u);
    EXPECT_TRUE(gBattleClientInfo.noCountDown);

    // The manager still names 1002 as its target, but with field 0 it isn't used and the ghost's
    // own ID returns. The count-down skip is a separate switch and follows its own flag.
    t->mGhostBattleFieldID = 0;
    t->mbSkipCountDown = false;
    ctrl->setupGhostBattle(true, ghost);
    EXPECT_EQ(gBattleClientInfo.enemyUserID, 555u) << "the target only with a field";
    EXPECT_EQ(gBattleClientInfo.btlFieldID, 0);
    EXPECT_FALSE(gBattleClientInfo.noCountDown);

    // A manager whose tutorial has ended (as after every sign-in) leads nothing.
    t->mGhostBattleFieldID = 3;
    t->mbSkipCountDown = true;
    // Field, target and skip are all set again at this point. They must have no effect, so the
    // set-up has to ask whether the tutorial is running and not just whether its manager exists.
    t->theEnd();
    ctrl->setupGhostBattle(true, ghost);
    EXPECT_EQ(gBattleClientInfo.enemyUserID, 555u);
    EXPECT_EQ(gBattleClientInfo.btlFieldID, 0);
    EXPECT_FALSE(gBattleClientInfo.noCountDown);
}

// Follows a siege from its set-up to a started battle: the set-up fills the parameters, the send
// takes the target and leader from them, and the answer adds the battle values and saves the
// restart record.
TEST_F(LobbyCtrlTest, ASiegeStartWritesTheRestartRecordAndOrdersTheUsers) {
    CslTown::SetCurrentUserID(100001);
    CslTown::AuiGhostInfo ghost;
    ghost.mUserID = 555;
    ctrl->setLeaderUnitID(10300);
    ctrl->setupGhostBattle(true, ghost);
    // The report ID needs more than 32 bits, so it is read back below with asUInt64.
    CslTown::UIBtlReport::sRevengeDefenseReportID = 987654321012ULL;
    server.script("battle/questMultiStart", json(R"({"btlFldID": 2, "downCoefficient": 7})"));
    ASSERT_TRUE(ctrl->sendCmd_attackGhost1vs1(true));
    // The order is fixed at the send, before any answer: the player first, then the target. It
    // isn't numeric, since 100001 stands before 555.
    EXPECT_EQ(getBattleUserSortedIDs(), (std::vector<unsigned>{100001, 555}));
    ASSERT_TRUE(answered());
    const Json::Value sent = server.envelopes().back().action("battle/questMultiStart");
    EXPECT_EQ(sent["userID"], 555);
    EXPECT_EQ(sent["unitID"], 10300);
    EXPECT_EQ(sent["defenseReportID"].asUInt64(), 987654321012ULL);
    EXPECT_FALSE(sent.isMember("freeBattleFlg"));
    EXPECT_EQ(gBattleClientInfo.keenCalcFactor.downCoefficient, 7);
    EXPECT_TRUE(BtlClient::RestartData::isExistRestartData());
    // The record is read into a fresh object, so the values compared come from what was saved and
    // not from the live parameters.
    BattleClientInfo restored;
    ASSERT_TRUE(BtlClient::RestartData::getBattleCliendInfo(restored));
    EXPECT_EQ(restored.battleMode, Battle::BattleMode::SiegeOffline);
    EXPECT_EQ(restored.enemyUserID, 555u);
    EXPECT_EQ(restored.leaderUnitID, 10300);

    // A null answer (an error) clears the parameters: no battle starts.
    server.script("battle/questMultiStart", json("null"), 10805);
    ASSERT_TRUE(ctrl->sendCmd_attackFriendGhost());
    ASSERT_TRUE(answered());
    EXPECT_EQ(server.envelopes().back().action("battle/questMultiStart")["freeBattleFlg"], 1);
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::None);
    EXPECT_EQ(ctrl->getAccResult(), 10805);
}

// A siege that would otherwise be saved must leave no record in two cases, one per round: no
// count-down, and a running tutorial. The battle itself still starts, as the unchanged mode shows.
TEST_F(LobbyCtrlTest, TutorialAndCountDownLessSiegesWriteNoRestartRecord) {
    for (int round = 0; round < 2; ++round) {
        // A record left by earlier work would make the check below fail for the wrong reason, so
        // it is erased at the start of both rounds.
        BtlClient::RestartData::setSaveEnabled(false);
        BtlClient::RestartData::eraseRestartFlag();
        CslTown::AuiGhostInfo ghost;
        ctrl->setupGhostBattle(true, ghost);
        // Both conditions are put in place after the set-up, because the set-up writes noCountDown
        // itself. In the second round the flag is therefore off again and the tutorial is the one
        // reason left.
        if (round == 0) gBattleClientInfo.noCountDown = true;
        else startTutorial();
        ctrl->attackGhost1vs1Callback(json(R"({"btlFldID": 2})"));
        EXPECT_FALSE(BtlClient::RestartData::isExistRestartData()) << round;
        EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::SiegeOffline);
    }
}

// The raid start sends the stage and the struggle start sends the target user. Both depend on a
// set-up having been done before.
TEST_F(LobbyCtrlTest, RaidAndStruggleStartsSendTheirTargets) {
    CslTown::SetCurrentUserID(100001);
    ctrl->setLeaderUnitID(10300);
    ctrl->setupSubdueBattle(true, 1203, 77);
    // The stage sent comes from this controller field, which a stage lookup would normally have
    // filled.
    ctrl->mSubdueStageID = 1203;
    ASSERT_TRUE(ctrl->sendCmd_attackSubdueStart());
    ASSERT_TRUE(answered());
    EXPECT_EQ(server.envelopes().back().action("battle/subdueStart")["stageID"], 1203);
    EXPECT_EQ(getBattleUserSortedIDs(), (std::vector<unsigned>{100001, 77}));
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::SubdueOffline);
    ASSERT_TRUE(ctrl->sendCmd_attackSpecialSubdueStart());
    ASSERT_TRUE(answered());
    EXPECT_EQ(lastActs(), std::vector<std::string>{"battle/subdueSpecialStart"});

    ctrl->setupStruggleBattle(4242);
    ASSERT_TRUE(ctrl->sendCmd_struggle1vs1());
    ASSERT_TRUE(answered());
    EXPECT_EQ(server.envelopes().back().action("battle/struggleStart")["userID"], 4242);
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::Struggle);
    // As with a siege, a null answer sets the mode back to None, so the battle isn't entered with
    // half-filled parameters.
    ctrl->struggle1vs1Callback(Json::Value());
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::None);
}

// Two accesses overlap. The first one's answer must still be stored, but it may not end the access
// or hide the waiting mark, because both now belong to the second.
TEST_F(LobbyCtrlTest, AnAnswerToAReplacedAccessLeavesTheNewerOneOpen) {
    server.script("battle/festivalInfo", json(R"({"eventID": 7})"));
    testkit::ActionScript slow;
    slow.response = json(R"({"version": 3})");
    // The delay holds the second answer back long enough for the state between the two answers to
    // be seen.
    slow.delayMs = 300;
    server.script("trophy/releaseVersion", slow);
    ASSERT_TRUE(ctrl->sendCmd_festivalInfo());
    // The first command has to be on its way before the second is made. Still queued together,
    // they could leave in one batch and no answer would arrive early.
    net.step();
    ASSERT_TRUE(town->getActCmdMgr()->isInFlight());
    ASSERT_TRUE(ctrl->sendCmd_trophyReleaseVersion());  // replaces the access in flight
    ASSERT_TRUE(waitFor([&] { return ctrl->mFestivalInfo.mEventID == 7; }));
    EXPECT_FALSE(ctrl->isAccEnd()) << "the newer access is still open";
    EXPECT_TRUE(busy());
    ASSERT_TRUE(answered());
    EXPECT_EQ(ctrl->mTrophyReleaseVersion, 3);
    EXPECT_EQ(ctrl->getAccResult(), 0);
    EXPECT_FALSE(busy());
}

// After a lost batch the controller must not go on counting an answer that will never come. If it
// did, the next answer would be taken for the old one and the new access would stay open.
TEST_F(LobbyCtrlTest, ALostBatchDoesNotKeepLaterAnswersFromEndingTheirAccess) {
    server.dropConnections(4);
    ASSERT_TRUE(ctrl->sendCmd_festivalInfo());
    // The four dropped connections show up as four envelopes. Once the net is idle after them,
    // nothing more is going to be tried for this command.
    ASSERT_TRUE(waitFor([&] { return idle() && server.envelopeCount() == 4; }));
    net.step(3);
    EXPECT_FALSE(ctrl->isAccEnd()) << "no answer: the failure road takes over";
    server.script("battle/festivalInfo", json(R"({"eventID": 8})"));
    ASSERT_TRUE(ctrl->sendCmd_festivalInfo());
    ASSERT_TRUE(answered());
    EXPECT_EQ(ctrl->mFestivalInfo.mEventID, 8);
}

// Covers two things: the leader unit falls back to 10000 without a defence leader, and opening the
// lobby from the town creates the controller when it is missing but keeps one that exists.
TEST_F(LobbyCtrlTest, TheDefenceLeaderAndTheLobbysControllerRoad) {
    ctrl->setLeaderUnitIDFromDefenseUnits();
    EXPECT_EQ(ctrl->getLeaderUnitID(), 10000) << "no defence leader";

    // The lobby opened from the town makes sure the controller exists.
    AuiActCmdCtrl* live = ctrl;
    CslTown::AuiCtrl::create(7, 0, 0);
    EXPECT_EQ(Singleton<AuiActCmdCtrl>::mpInstance, live) << "an existing one is kept";

    // The controller holds a reference to itself, so it survives without a parent until this one
    // is given back. The fixture's pointer is then set to null because the object it named is
    // gone.
    ctrl->release();  // its own reference
    pump.step();
    ctrl = nullptr;
    ASSERT_EQ(Singleton<AuiActCmdCtrl>::mpInstance, nullptr);
    CslTown::AuiCtrl::create(7, 0, 0);  // the town's battle button
    ASSERT_NE(Singleton<AuiActCmdCtrl>::mpInstance, nullptr);
    CslTown::AuiCtrl::createLeagueRematchingUI(11, 0, 0);
    // The step lets the autorelease pool drain. A controller that didn't hold its own reference
    // would be destroyed here.
    pump.step();
    EXPECT_NE(Singleton<AuiActCmdCtrl>::mpInstance, nullptr) << "kept without a parent";
}

// The readers return the given default for a missing member, a wrong type or a value that doesn't
// fit, and don't convert or cut it. For example 4000000000 is too large for a signed int and gives
// 9, but it fits 32 unsigned bits and is returned as it is.
TEST_F(LobbyCtrlTest, JsonReadersTakeAnyValue) {
    const Json::Value v = json(R"({"i": 5, "s": "x", "u": 4000000000, "big": 18446744073709551615, "neg": -1})");
    EXPECT_EQ(AuiActCmdCtrl::getJsonInt("i", v, 9), 5);
    EXPECT_EQ(AuiActCmdCtrl::getJsonInt("s", v, 9), 9);
    EXPECT_EQ(AuiActCmdCtrl::getJsonInt("u", v, 9), 9) << "out of range";
    EXPECT_EQ(AuiActCmdCtrl::getJsonInt("none", v, 9), 9);
    EXPECT_EQ(AuiActCmdCtrl::getJsonU32("u", v, 1), 4000000000u);
    // A negative number isn't wrapped to a large unsigned one; the default of 1 comes back.
    EXPECT_EQ(AuiActCmdCtrl::getJsonU32("neg", v, 1), 1u);
    EXPECT_EQ(AuiActCmdCtrl::getJsonU64("big", v, 1), 18446744073709551615ULL);
    EXPECT_EQ(AuiActCmdCtrl::getJsonString("s", v, "d"), "x");
    EXPECT_EQ(AuiActCmdCtrl::getJsonString("none", v, "d"), "d");
    EXPECT_EQ(AuiActCmdCtrl::getJsonInt("i", json("[1]"), 9), 9) << "an array has no members";
}

// One entry is put in the list first, so that a build with NDEBUG can show that the call returns
// false and leaves the list untouched.
TEST_F(LobbyCtrlTest, DummyTrophiesOnlyInDevelopmentBuilds) {
    ctrl->mTrophyAllList.push_back(CslTown::AuiTrophyInfo());
#ifdef NDEBUG
    EXPECT_FALSE(ctrl->createDummyTrophy());
    EXPECT_EQ(ctrl->mTrophyAllList.size(), 1u);
#else
    ASSERT_TRUE(ctrl->createDummyTrophy());
    // The debug build's list has exactly 132 entries, which the checks below rely on: index 131 is
    // the last one, with its reward already taken, and the first has not been.
    ASSERT_EQ(ctrl->mTrophyAllList.size(), 132u);
    EXPECT_EQ(ctrl->mTrophyAllList[0].mID, 10000);
    EXPECT_EQ(ctrl->mTrophyAllList[4].mID, 21000);
    EXPECT_EQ(ctrl->getTrophySortedList(1, 3).size(), 44u);
    EXPECT_TRUE(ctrl->mTrophyAllList[131].mbGetReward);
    EXPECT_FALSE(ctrl->mTrophyAllList[0].mbGetReward);
#endif
}

}  // namespace
}  // namespace lobbytest
