/*
 * Opens league waiting rooms inside a running lobby and checks how they move from step to step
 * until a battle, a dialog or a return to another lobby mode. A test scripts the server with
 * answerAll, opens a room by its mode, lets frames run so that the room's polling child sends
 * requests and takes the answers, then reads the room and the lobby. A new answer shows its effect
 * only after more frames. The lobby, its flags and the request counts are shared by the cases of a
 * loop, so each case ends with release(). The last test checks the slot counter alone, without a
 * lobby.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleEntry/AuiEntryKit.h"
#include "BattleEntry/AuiLgRoom.h"
#include "LobbyFixture.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiLgRoom;
using Poller = CslTownBtlEntryPolling;

class LeagueRoomTest : public WaitingRoomTest {
protected:
    AuiLgRoom* openRoomIn(int mode, bool rematch = false, bool watching = false) {
        // The qualified name is needed: this helper hides the base template of the same name, so
        // an unqualified openRoomIn<AuiLgRoom> would not compile.
        return WaitingRoomTest::openRoomIn<AuiLgRoom>(mode, rematch, watching);
    }
};

TEST_F(LeagueRoomTest, TheSingleHostWithoutSpectatorsAsksForTheStartAtOnceAndEntersTheBattleWhenMatched) {
    AuiLgRoom* room = openRoomIn(22);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->mpPolling, nullptr);
    EXPECT_EQ(room->mpPolling->getParent(), room);
    EXPECT_EQ(room->mpPolling->getTag(), 1000);
    EXPECT_EQ(room->mpPolling->getLocalZOrder(), 100);
    EXPECT_EQ(room->mpPolling->getPosition(), engine::Point(200.f, 100.f));
    EXPECT_EQ(room->mBattleKind, 11);
    for (const char* name : {"group", "decision_image", "NL_time", "icon_star1", "icon_friend6"}) {
        engine::ui::Widget* w = room->widget(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->isVisible()) << name;
        EXPECT_FALSE(w->isEnabled()) << name;
    }
    // The six slots are two sides of three, 0 to 2 and 3 to 5. A room of one against one shows
    // just the middle of each side, so slot 1 holds the host and slot 4 waits for the opponent.
    for (int slot = 0; slot < 6; ++slot) {
        engine::ui::Widget* list = room->slotWidget("list%d", slot);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->isVisible(), slot == 1 || slot == 4) << slot;
    }
    EXPECT_TRUE(room->mSlotIsMe[1]) << "the host's own place is filled at once";
    EXPECT_TRUE(room->mSlotWaiting[4]);

    ASSERT_TRUE(untilStep(room, 3));
    // The two further frames give a repeated request the chance to appear; the counts below must
    // still be exactly one.
    frames(2);
    EXPECT_EQ(count("matching/startLeague"), 1u) << "no audience period";
    EXPECT_EQ(count("matching/entryLeague"), 1u);

    // This answer names a member on both sides and sets the last flag, which takes the room from
    // step 3 to step 4 and on to battle mode 23.
    answerAll(roomAnswer(R"("100001": "YOU")", R"("200001": "ALDER")", 1, true));
    ASSERT_TRUE(untilStep(room, 4));
    EXPECT_EQ(slotName(room, 4), "ALDER");
    EXPECT_TRUE(untilMode(23));
    EXPECT_EQ(AuiCtrl::sLastLeagueMode, 22) << "the re-match opens the single host";
    release();
}

TEST_F(LeagueRoomTest, WithSpectatorsTheSingleHostWaitsForTheAudienceUntilDecideOrTheClock) {
    audience(true);
    struct Case {
        bool decide;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decide ? "decide" : "clock");
        AuiLgRoom* room = openRoomIn(22);
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(untilStep(room, 1));
        EXPECT_EQ(room->mClockTextKind, 1);
        EXPECT_FALSE(room->mpPolling->mbStartRequested);
        if (c.decide) {
            tap("AuiVsBase.decision_button");
            frames(1);
        } else {
            ASSERT_TRUE(untilStep(room, 2, 120)) << "the audience clock runs out";
        }
        // From here both cases must agree: the button and the clock are two triggers of one
        // change, which requests the start, moves the clock text from kind 1 to kind 2 and locks
        // the lobby's back.
        EXPECT_TRUE(room->mpPolling->mbStartRequested);
        EXPECT_EQ(room->mClockTextKind, 2);
        EXPECT_FALSE(lobby->mbBackEnabled);
        ASSERT_TRUE(untilStep(room, 3));
        release();
    }
    // Leaving during the audience period goes back to the entry.
    AuiLgRoom* room = openRoomIn(22);
    ASSERT_TRUE(untilStep(room, 1));
    tap("AuiVsBase.leave_button");
    frames(1);
    EXPECT_EQ(lobby->getMode(), 20);
    release();
}

TEST_F(LeagueRoomTest, ARematchThatFindsNobodyLeavesAndSaysSo) {
    // The single rooms 22 and 24 end in mode 8, the pair and larger team rooms 39 and 45 in mode
    // 25.
    struct Case {
        int mode;
        int after;  // the mode after the notice
    } cases[] = {{22, 8}, {24, 8}, {39, 25}, {45, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        AuiLgRoom* room = openRoomIn(c.mode, true);
        ASSERT_NE(room, nullptr);
        // Opening the room clears the lobby's flag and keeps the fact in the room itself, so a
        // room opened later is no re-match unless the flag is set again.
        EXPECT_FALSE(lobby->mbLeagueRematch) << "the flag is used once";
        EXPECT_TRUE(room->mbRematching);
        EXPECT_EQ(room->mpPolling->mEntryKind, 5);
        EXPECT_FALSE(shown(room->widget("observe1")));
        EXPECT_TRUE(shown(room->widget("text_warning")));
        // The count keeps growing over the four cases, so each one compares with its own starting
        // value.
        const size_t leaves = count("matching/leave");
        // The limit of 200 frames keeps a room that never gives up from hanging the test; the
        // dialog check below then fails instead.
        for (int i = 0; i < 200 && dialogs().empty(); ++i) frames(1);
        EXPECT_EQ(onlyDialog(), "DLT_LG_NO_ENEMY");
        frames(2);
        // The leave request goes out while the notice is still open. Only the change of mode waits
        // for the player's answer.
        EXPECT_EQ(count("matching/leave"), leaves + 1) << "left at once";
        dismissErrors();
        frames(1);
        EXPECT_EQ(lobby->getMode(), c.after);
        release();
    }
    // Team hosts do not re-match.
    AuiLgRoom* host = openRoomIn(36, true);
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->mbRematching);
    EXPECT_EQ(host->mpPolling->mEntryKind, 1);
    release();
}

TEST_F(LeagueRoomTest, TheSingleRoomsShowTwoMembersAtMost) {
    answerAll(roomAnswer(R"("100001": "YOU", "100002": "EXTRA")", R"("200001": "ALDER", "200002": "BRIAR")"));
    AuiLgRoom* room = openRoomIn(22);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(untilStep(room, 3));
    frames(3);
    // All four members are kept in the room's data; the limit of two applies to the slots that are
    // shown.
    EXPECT_EQ(room->mMemberInfoArr.size(), 4u);
    int shownSlots = 0;
    for (int slot = 0; slot < 6; ++slot) shownSlots += shown(room->slotWidget("list%d", slot)) ? 1 : 0;
    EXPECT_EQ(shownSlots, 2);
    release();
}

TEST_F(LeagueRoomTest, ATeamHostRejectsAMemberAndAnEmptySlotsButtonOnlyClearsTheName) {
    answerAll(roomAnswer(R"("100001": "YOU", "100002": "BRIAR")", ""));
    AuiLgRoom* room = openRoomIn(36);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(untilStep(room, 2));
    // Step 2 may be reached before both members have been taken in, so the list gets up to 20 more
    // frames.
    for (int i = 0; i < 20 && room->mMemberInfoArr.size() < 2; ++i) frames(1);
    ASSERT_EQ(room->mMemberInfoArr.size(), 2u);
    EXPECT_EQ(slotName(room, 1), "BRIAR");
    EXPECT_TRUE(room->widget("AuiVsBase.decision_button")->getColor() == engine::Color3B(255, 255, 255))
        << "the own team is full";

    // The buttons count from 1 and the slots from 0: refusal_button5 belongs to slot 4, which is
    // empty here, and refusal_button2 to slot 1, where BRIAR sits.
    tap("AuiVsBase.refusal_button5");
    frames(1);
    EXPECT_EQ(released(), "");
    EXPECT_TRUE(room->mpPolling->mExpelQueue.empty()) << "nobody there to expel";

    tap("AuiVsBase.refusal_button2");
    frames(1);
    EXPECT_EQ(released(), "");
    // The slot is freed in the frame of the tap; the request to the server is looked for only
    // after three more frames.
    EXPECT_TRUE(room->mSlotWaiting[1]) << "the slot waits again";
    frames(3);
    ASSERT_GE(count("matching/expel"), 1u);
    // Only the last request is read, so the check also holds if the expulsion was sent more than
    // once.
    EXPECT_EQ(Util::JsonValue::getUInt(sent("matching/expel").back(), "targetUserID"), 100002u);
    release();
}

TEST_F(LeagueRoomTest, BattleMaintenanceClosesTheRoomToTheTop) {
    AuiLgRoom* room = openRoomIn(39);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(untilStep(room, 1));
    MaintenanceInfo::getInstance()->mbBattleMainte = true;
    frames(1);
    EXPECT_EQ(onlyDialog(), "DLT_ERR_BTL_MAINTE");
    // The flag lives in a singleton that outlasts the room. It is cleared before the dialog is
    // answered, so the frames that follow do not meet it again and later tests start without it.
    MaintenanceInfo::getInstance()->mbBattleMainte = false;
    dismissErrors();
    frames(1);
    EXPECT_EQ(lobby->getMode(), 7);
    release();
}

TEST_F(LeagueRoomTest, ARematchedPairMemberLeftAloneHearsOfTheShortage) {
    AuiLgRoom* room = openRoomIn(39, true);
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(untilStep(room, 1));
    // The room first runs on ordinary answers; the closing state then arrives in a room that is
    // already polling.
    frames(3);
    // The server says the room was closed.
    answerAll(json(R"({"errorCode": 0, "myTeamInfo": {"state": 20}})"));
    for (int i = 0; i < 30 && dialogs().empty(); ++i) frames(1);
    EXPECT_EQ(onlyDialog(), "DLT_BTLERR_CANNOT_START_BY_CLIENT_SHORTAGE");
    dismissErrors();
    frames(1);
    EXPECT_EQ(lobby->getMode(), 25);
    release();
}

TEST_F(LeagueRoomTest, TheTeamMemberStartsTheBattleOfItsSizeOnceMatched) {
    // A room and its battle are neighbouring modes, 39 to 40 and 45 to 46, but the mode remembered
    // for a re-match is the room's own, not the battle's.
    struct Case {
        int mode;
        int battle;
        int lastLeague;
    } cases[] = {{39, 40, 39}, {45, 46, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        answerAll(roomAnswer(R"("100001": "YOU", "200005": "HOST")", R"("200001": "ALDER")", 1, true));
        AuiLgRoom* room = openRoomIn(c.mode);
        ASSERT_NE(room, nullptr);
        ASSERT_TRUE(untilStep(room, 2));
        EXPECT_FALSE(lobby->mbBackEnabled);
        EXPECT_TRUE(untilMode(c.battle));
        EXPECT_EQ(AuiCtrl::sLastLeagueMode, c.lastLeague);
        release();
    }
}

}  // namespace
}  // namespace lobbytest

namespace lobbytest {
namespace {

TEST_F(LeagueRoomTest, AFailedEntryShowsTheLobbysDialogAndLeavesTheRoom) {
    // Only the single host goes back to the entry, mode 20. Guests and team rooms, hosts included,
    // return to the room list, mode 25.
    struct Case {
        int mode;
        int after;
    } cases[] = {{22, 20}, {24, 25}, {36, 25}, {39, 25}, {42, 25}, {45, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        answerAll(Json::Value(Json::objectValue), 10001);
        AuiLgRoom* room = openRoomIn(c.mode);
        ASSERT_NE(room, nullptr);
        for (int i = 0; i < 30 && dialogs().empty(); ++i) frames(1);
        ASSERT_EQ(room->mpPolling->mPollingMode, Poller::POLLING_MODE_FAILED);
        EXPECT_FALSE(dialogs().empty());
        // Two frames pass with the dialog open to show that the failure alone does not move the
        // lobby; only the answer to the dialog does.
        frames(2);
        EXPECT_EQ(lobby->getMode(), c.mode) << "until the dialog is answered";
        dismissErrors();
        frames(1);
        EXPECT_EQ(lobby->getMode(), c.after);
        release();
    }
}

TEST_F(LeagueRoomTest, TheSpectatorWaitsForTheHostsAudiencePeriodThenForTheOpponent) {
    setTexts({{"AUI_TXT_VIEW_LEAGUE", "watching"}});
    answerAll(roomAnswer(R"("200005": "HOST")", ""));
    AuiLgRoom* room = openRoomIn(24, false, true);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(frame->getTitleText(), "watching");
    ASSERT_TRUE(untilStep(room, 1));
    EXPECT_EQ(room->mClockTextKind, 1);
    frames(5);
    EXPECT_EQ(room->getStep(), 1) << "the room's team state is still 1";
    // Only the third argument, the team state, differs from the first answer. Its change from 1 to
    // 2 ends the audience period and lets the spectator go on to step 3.
    answerAll(roomAnswer(R"("200005": "HOST")", "", 2));
    ASSERT_TRUE(untilStep(room, 3, 30));
    EXPECT_EQ(room->mClockTextKind, 2);
    tap("AuiVsBase.leave_button");
    frames(1);
    EXPECT_EQ(lobby->getMode(), 25) << "a spectator leaves to the rooms";
    release();
}

TEST(RoomSideSlotsTest, EachSideFillsInOrderUntilFullAndTheRestStaysFree) {
    CslTown::AuiEntryKit::SideSlots slots{2};
    EXPECT_EQ(slots.take(false), 3);
    EXPECT_EQ(slots.take(true), 0);
    EXPECT_EQ(slots.take(true), 1);
    EXPECT_EQ(slots.take(true), -1);  // the left side is full
    // The refused take must not count: left stays at the limit of 2 and does not become 3.
    EXPECT_EQ(slots.left, 2);
    std::vector<int> free;
    slots.eachFree([&free](int slot) { free.push_back(slot); });
    // With two places a side the slots in use are 0, 1, 3 and 4. Both left ones and slot 3 are
    // taken, so 4 is left, and slots 2 and 5 are not offered.
    EXPECT_EQ(free, std::vector<int>({4}));

    CslTown::AuiEntryKit::SideSlots none{1};
    free.clear();
    none.eachFree([&free](int slot) { free.push_back(slot); });
    EXPECT_EQ(free, std::vector<int>({0, 3}));
}

}  // namespace
}  // namespace lobbytest
