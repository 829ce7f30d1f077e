/*
 * Runs the stadium's matching rooms, for one player and for teams, against scripted matching
 * answers and checks how they enter, poll, match and leave. The answer builders supply a waiting
 * or a matched team, and the fixture makes the current user the member named in them. Opening a
 * mode creates the room together with its poller, whose entry kind shows which request it makes.
 * Later answers take effect only when the next poll fetches them, so tests count frames or
 * requests before they check a room.
 */
#include <gtest/gtest.h>

#include "BattleEntry/AuiStdmRooms.h"
#include "LobbyFixture.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiStdmMulti;
using CslTown::AuiStdmRoom;

// A room of the player (100001) waiting: `members` its member list members.
Json::Value waiting(const char* members = R"("myTeamMemberIDArray": [100001],
                                             "myTeamMemberList": {"100001": {"name": "YOU"}})") {
    // The members argument is a run of key and value pairs without outer braces, so a caller can
    // add further top-level keys, as the matched answer does with the enemy team.
    return json(std::string(R"({"errorCode": 0, "myTeamInfo": {"state": 1, "teamID": 12, "memberNum": 1,
                                 "createDate": "2026-12-28 11:59:50"}, )") + members + "}");
}

// Extends the waiting answer with an enemy team 11, a battle between teams 11 and 12, and the
// battle room's address. Serving it for both the start and the wait request lets the match be
// found whichever is read first.
Json::Value matched() {
    Json::Value answer = waiting(R"("myTeamMemberIDArray": [100001], "myTeamMemberList": {"100001": {"name": "YOU"}},
        "enemyTeamMemberIDArray": [200001], "enemyTeamMemberList": {"200001": {"name": "ALDER"}},
        "enemyTeamInfo": {"teamID": 11, "memberNum": 1},
        "battleInfo": {"teamID1": 11, "teamID2": 12},
        "roomInfo": {"ip_addr": "127.0.0.1", "port": 4000, "roomID": 9})");
    return answer;
}

class StdmRoomsTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        openShippedScreens();
        setTuning(R"({"id":519,"key":"WAIT","value":60})");
        addTexts(json(R"({"TRP_UN_NAME": "unknown"})"));
        // Must equal the ID in the scripted member lists, or the room could not tell the player
        // from the other members.
        CslTown::SetCurrentUserID(100001);
        CslTown::SetCurrentUserName("YOU");
    }
    // Yields null when the mode opens a screen of another class; passing the base class accepts
    // any stadium room.
    template <class Room>
    Room* open(AuiCtrl*& lobby, int mode) {
        lobby = AuiCtrl::create(7, 0, 0);
        if (!lobby) return nullptr;
        lobby->setMode(mode, 0);
        return dynamic_cast<Room*>(lobby->getCurrentScreen());
    }
    static std::string nameIn(AuiStdmRoom* room, int slot) {
        // The slot number is filled into the widget name, so slot 4 looks for user_name4.
        engine::ui::Widget* holder = room->slotWidget("user_name%d", slot);
        auto* label = dynamic_cast<engine::ui::Label*>(holder ? GUIBase::getChildByNameRec(holder, "user_name") : nullptr);
        return label ? label->getStringValue() : "<none>";
    }
};

TEST_F(StdmRoomsTest, TheTeamEntryNeedsNoTicket) {
    // The first pair spells out its type so that the list's element type can be deduced; the
    // second is converted to it.
    for (const auto& [button, mode] : {std::pair<const char*, int>{"AuiStdmMulti.frame1_button", 125},
                                       {"AuiStdmMulti.frame2_button", 129}}) {
        AuiCtrl* lobby = nullptr;
        AuiStdmMulti* entry = open<AuiStdmMulti>(lobby, 124);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(shown(find(entry, "team_obi")));
        pump.step(1);
        tap(button);
        pump.step(1);
        EXPECT_EQ(lobby->getMode(), mode) << button;
    }
}

// No frame has run when the first checks are made, so the player's name in slot 1 comes from the
// local user and not from the server. The decision button stays hidden because this room starts by
// itself.
TEST_F(StdmRoomsTest, TheSingleRoomAsksForTheStartAsSoonAsItHasEntered) {
    server.script("matching/entryStadium", waiting());
    server.script("matching/startStadium", waiting());
    server.script("matching/waitMatching", waiting());
    AuiCtrl* lobby = nullptr;
    auto* room = open<CslTown::AuiStdm1PPol>(lobby, 120);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->mBattleKind, 111);
    EXPECT_EQ(room->mpPolling->mEntryKind, 27);
    EXPECT_EQ(nameIn(room, 1), CslTown::GetCurrentUserName()) << "its own slot at once";
    EXPECT_EQ(room->mSlotUnitIDs[1], 1);
    EXPECT_FALSE(shown(room->button("decision_button")));
    frames(4);
    EXPECT_GE(count("matching/startStadium"), 1u) << "nothing to press: the start went out";
    EXPECT_EQ(room->getStep(), 2);
    EXPECT_TRUE(lastAction("matching/entryStadium").isObject());

    // Leaving goes back to the stadium's main screen.
    tap("AuiVsBase.leave_button");
    frames(3);
    EXPECT_EQ(lobby->getMode(), 118);
}

TEST_F(StdmRoomsTest, TheSingleRoomHandsOverToTheBattleASecondAfterTheMatch) {
    server.script("matching/entryStadium", waiting());
    server.script("matching/startStadium", matched());
    server.script("matching/waitMatching", matched());
    AuiCtrl* lobby = nullptr;
    auto* room = open<CslTown::AuiStdm1PPol>(lobby, 120);
    ASSERT_NE(room, nullptr);
    // Keeps the room readable after the lobby has switched to the battle and let it go.
    room->retain();
    ASSERT_TRUE(waitFor([&] { return room->getStep() == 3; }));
    EXPECT_EQ(room->mpPolling->mPollingMode, CslTownBtlEntryPolling::POLLING_MODE_MATCHED);
    EXPECT_EQ(nameIn(room, 4), "ALDER");
    EXPECT_FALSE(frame->isBackEnabled());
    int waited = 0;
    // The cap of 60 frames ends the loop if the switch never comes. Counting begins once step 3
    // has been seen, and at least 28 frames must follow.
    while (lobby->getMode() != 121 && waited < 60) {
        pump.step(1);
        ++waited;
    }
    EXPECT_EQ(lobby->getMode(), 121);
    EXPECT_GE(waited, 28) << "a second after the match";
    EXPECT_EQ(AuiCtrl::sLastLeagueMode, 120) << "the stadium's room re-opens";
    room->release();
}

TEST_F(StdmRoomsTest, ATeamHostsDecideButtonStaysDarkUntilTheTeamIsFullAndLeavingStillLeavesAfterDeciding) {
    server.script("matching/entryStadium", waiting());
    server.script("matching/waitMatching", waiting());
    AuiCtrl* lobby = nullptr;
    auto* room = open<CslTown::AuiStdm2PPol>(lobby, 125);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->mpPolling->mEntryKind, 28);
    frames(3);
    engine::ui::Widget* decide = room->button("decision_button");
    ASSERT_NE(decide, nullptr);
    EXPECT_FALSE(decide->isTouchEnabled()) << "one of two";

    // The scripted answer changes while the room is open, so nothing happens until the next poll
    // picks it up; the wait below is for that request.
    server.script("matching/waitMatching", waiting(R"("myTeamMemberIDArray": [100001, 100002],
        "myTeamMemberList": {"100001": {"name": "YOU"}, "100002": {"name": "BRIAR"}})"));
    ASSERT_GE(framesUntilNext("matching/waitMatching", 200), 1);
    frames(2);
    // Slot 1 holds the other member in this team room, while in the single room it is the player's
    // own.
    EXPECT_EQ(nameIn(room, 1), "BRIAR");
    EXPECT_EQ(room->mSlotUnitIDs[1], 1) << "the unknown unit for every member";
    EXPECT_TRUE(decide->isTouchEnabled()) << "the team is full";

    tap("AuiVsBase.decision_button");
    frames(1);
    // Deciding moves the room to step 3 and darkens the button again, yet the leave button must
    // still lead back to the team entry, mode 124.
    EXPECT_EQ(room->getStep(), 3);
    EXPECT_FALSE(decide->isTouchEnabled());
    tap("AuiVsBase.leave_button");
    frames(1);
    EXPECT_EQ(lobby->getMode(), 124);
}

TEST_F(StdmRoomsTest, AMemberRoomEnteredForARematchMatchesWithTheLeaguesRematchingPoller) {
    // Set as the server's default, so it answers whichever matching request the re-matching sends.
    testkit::ActionScript all;
    all.response = waiting();
    server.setDefault(all);  // the re-matching's entry too
    const struct {
        int mode;
        int size;
    } cases[] = {{127, 2}, {131, 3}};
    for (const auto& c : cases) {
        AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
        ASSERT_NE(lobby, nullptr);
        // Must be set before the mode, because the room reads and clears the flag while it opens.
        lobby->mbLeagueRematch = true;
        lobby->setMode(c.mode, 0);
        auto* room = dynamic_cast<AuiStdmRoom*>(lobby->getCurrentScreen());
        ASSERT_NE(room, nullptr);
        ASSERT_NE(room->mpPolling, nullptr) << "a poller to read";
        EXPECT_EQ(room->mpPolling->mEntryKind, 5);
        EXPECT_TRUE(room->mbRematching);
        EXPECT_FALSE(lobby->mbLeagueRematch) << "the flag is taken";
        frames(3);
        EXPECT_EQ(room->getStep(), 1);
    }
    // Without the flag: the member's own entry with the chosen host.
    AuiActCmdCtrl::mSelectedParent.mToken = 7000000005;
    AuiCtrl* lobby = nullptr;
    auto* room = open<CslTown::AuiStdm3CPol>(lobby, 131);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->mpPolling->mEntryKind, 31);
    // The token does not fit in 32 bits: cut down, 7000000005 would arrive as 2705032709.
    EXPECT_EQ(room->mpPolling->mToken, 7000000005ULL);
    EXPECT_FALSE(room->mbRematching);
}

// Re-matching and nobody comes before the clock runs out: the matching is
// left at once, the notice shown, then the room selection.
TEST_F(StdmRoomsTest, ARematchThatFindsNobodyInTimeLeavesWithItsNotice) {
    // Shortens the wait from the fixture's 60 to 1 before the room opens, so that the clock runs
    // out within the test.
    setTuning(R"({"id":519,"key":"WAIT","value":1})");
    testkit::ActionScript all;
    all.response = waiting();
    server.setDefault(all);
    AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    lobby->mbLeagueRematch = true;
    lobby->setMode(127, 0);
    auto* room = dynamic_cast<AuiStdmRoom*>(lobby->getCurrentScreen());
    ASSERT_NE(room, nullptr);
    room->retain();
    // Taken as a baseline, so that the check below sees a new leave request and not an earlier
    // one.
    const size_t left = count("matching/leave");
    ASSERT_TRUE(waitFor([&] { return room->getStep() == 5; }));
    EXPECT_TRUE(waitFor([&] { return count("matching/leave") > left; })) << "left at once, the dialog still open";
    ASSERT_FALSE(shownDialogs().empty());
    EXPECT_EQ(shownDialogs().back()->getDialogID(), "DLT_TRP_NO_ENEMY");
    // The request to leave is already out, but the screen itself changes only after the notice is
    // answered.
    EXPECT_EQ(lobby->getMode(), 127);
    answerDialog();
    EXPECT_EQ(lobby->getMode(), 123);
    room->release();
}

// The refusal comes as an errorCode inside an otherwise normal entry answer. Each kind of room has
// its own way back: the single room to 118, the team host's to 124 and the member's to 123.
TEST_F(StdmRoomsTest, AFailedMatchShowsItsDialogAndLeavesToTheRoomsEntry) {
    const struct {
        int mode;
        int back;
    } cases[] = {{120, 118}, {129, 124}, {127, 123}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        server.script("matching/entryStadium", json(R"({"errorCode": 601})"));
        AuiCtrl* lobby = nullptr;
        // Opened through the base class, since the three modes build different room classes.
        auto* room = open<AuiStdmRoom>(lobby, c.mode);
        ASSERT_NE(room, nullptr);
        room->retain();
        frames(4);
        ASSERT_FALSE(shownDialogs().empty());
        EXPECT_EQ(lobby->getMode(), c.mode) << "the dialog first";
        answerDialog();
        frames(1);
        EXPECT_EQ(lobby->getMode(), c.back);
        room->release();
        dismissErrors();
    }
}

}  // namespace
}  // namespace lobbytest
