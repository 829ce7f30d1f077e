/*
 * Drives the AuiAlone screen through the lobby as a player would: the fixture fixes clock, castle
 * level and texts, openAlone brings the lobby to mode 8, and the tests tap buttons, run frames and
 * read back widgets, mode and step. The player data outlives a single opening of the screen, so
 * tests that loop over cases set what they depend on before each openAlone. A tap takes effect in
 * a later frame, which is why frames(1) stands between a tap and its checks.
 */
#include <gtest/gtest.h>

#include "BattleEntry/AuiAlone.h"
#include "CastleTown/ui/CsltBattleEventBorad.h"
#include "GUI/ErrorDialog.h"
#include "GUI/Text/GUIFont.h"
#include "LobbyFixture.h"
#include "engine/ui/ScrollView.h"
#include "GUI/Text/LabelTTFDecoration.h"

namespace lobbytest {
namespace {

using CslTown::AuiAlone;
using CslTown::AuiCtrl;

class AloneTest : public LobbyTest {
protected:
    // The base SetUp runs first because the calls after it work on the player and server state of
    // the fixture.
    void SetUp() override {
        LobbyTest::SetUp();
        // The reference point for the dates in this file: league periods and board dates are
        // chosen around this moment.
        serverTimeAt("2026-12-28 12:00:00");
        // Well above the unlock level of 10 set next, so the league is unlocked unless a test
        // lowers the castle level.
        player().setCastleLevel(20);
        setTuning(R"({"id":1,"key":"LG_UNLOCK_CSL_LEVEL","value":10})");
        // The %d texts receive the unlock level, so with a level of 10 the frame title reads "from
        // castle 10" and the warning "castle 10". The two differ so that a test can tell them
        // apart.
        addTexts(json(R"({"WARN_LG_CASTLE_LEVEL": "castle %d", "AUI_TXT_LG_LOCK": "from castle %d",
                          "AUI_TXT_NOLG1": "No league", "LEAGUE_PREPARATION": "soon",
                          "AUI_TXT_TICKET_DETAIL_PAID": "paid", "AUI_TXT_TICKET_DETAIL_FREE": "free"})"));
    }
    // Returns nullptr if the lobby does not open or if the current screen is of another type, so
    // callers assert on the result before using it.
    AuiAlone* openAlone() {
        AuiCtrl* lobby = openLobby(7);
        if (!lobby) return nullptr;
        lobby->setMode(8, 0);
        return dynamic_cast<AuiAlone*>(lobby->getCurrentScreen());
    }
    // Searches from the current AuiAlone instance, so the screen has to be open first.
    engine::ui::Widget* at(const char* name) { return find(AuiAlone::mpInstance, name); }
    // Looks through warning labels 0 to 2 because the text may sit in any of them. A label counts
    // when it is visible and its text matches in full.
    bool warned(const std::string& text) const {
        for (int i = 0; i < 3; ++i) {
            auto* label = town->getWarningLabel(i);
            if (label && label->isVisible() && std::string(label->getString()) == text) return true;
        }
        return false;
    }
    // The league open until `end` (the next period starts at `nextStart`, "" for none).
    void leagueUntil(const char* end, const char* nextStart = "") {
        auto& period = player().mLeaguePeriodInfo;
        period.mEndDate.parse(end);
        // The else branch resets the date, so a next start set by an earlier call cannot linger in
        // the player data.
        if (*nextStart) period.mNextStartDate.parse(nextStart);
        else period.mNextStartDate = Util::DateTime();
    }
};

TEST_F(AloneTest, BelowTheUnlockLevelTheLeagueButtonStaysTouchableAndOnlyWarns) {
    // One below the unlock level, the closest value that must still be refused.
    player().setCastleLevel(9);
    AuiAlone* alone = openAlone();
    ASSERT_NE(alone, nullptr);
    engine::ui::Widget* league = alone->frameButton(2);
    ASSERT_NE(league, nullptr);
    EXPECT_TRUE(league->isTouchEnabled());
    EXPECT_EQ(league->getColor(), engine::Color3B(128, 128, 128));
    EXPECT_FALSE(alone->isLeagueUnlocked());
    EXPECT_EQ(textOf(alone, "frame2_panel", "text_title"), "from castle 10");
    EXPECT_EQ(badgeOf(alone, "frame2", "ticketBadge01"), 0);
    // Taken after the screen has opened, so requests sent by opening it do not count; the later
    // comparison covers the tap alone.
    const size_t sent = server.envelopes().size();
    tap("AuiAlone.frame2_button");
    frames(1);
    EXPECT_TRUE(warned("castle 10"));
    EXPECT_EQ(AuiCtrl::getInstance()->getMode(), 8);
    EXPECT_EQ(alone->getStep(), 0);
    EXPECT_EQ(server.envelopes().size(), sent) << "nothing asked";
}

TEST_F(AloneTest, TheLeagueWaitsForTheRoomUseAnswer) {
    struct Case {
        int entryPossible;
        int mode;
    } cases[] = {{1, 20}, {0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryPossible);
        // Scripted before the tap, so the answer is ready when the request goes out.
        server.script("matching/isRoomUse", json(R"({"entryPossible": )" + std::to_string(c.entryPossible) + "}"));
        AuiAlone* alone = openAlone();
        ASSERT_NE(alone, nullptr);
        // In the accepted case the lobby moves on to mode 20 and may drop this screen. The extra
        // reference keeps the pointer valid until the matching release at the end of the loop
        // body.
        alone->retain();
        tap("AuiAlone.frame2_button");
        frames(1);
        // Step 1 is the wait for the answer; the mode must not change before it has arrived.
        EXPECT_EQ(alone->getStep(), 1);
        ASSERT_TRUE(answered());
        EXPECT_EQ(lastActs(), std::vector<std::string>{"matching/isRoomUse"});
        frames(1);
        EXPECT_EQ(AuiCtrl::getInstance()->getMode(), c.mode);
        if (c.entryPossible == 0) {
            std::vector<ErrorDialog*> shown = dialogs();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0]->getDialogID(), "DLT_BTLERR_CANNOT_CONNECT_SERVER");
            EXPECT_EQ(alone->getStep(), 2);
            frames(1);
            EXPECT_EQ(alone->getStep(), 2) << "until answered";
            // The button is a static value, so the press is imitated by setting it and then
            // removing the dialog. The next frame takes the screen from step 2 back to 0.
            ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_OK;
            shown[0]->removeFromParent();
            frames(1);
            EXPECT_EQ(alone->getStep(), 0);
        }
        alone->release();
    }
}

TEST_F(AloneTest, FramesLeadToTheirModesAndTheSpecialSubdueAddsAFourthFrame) {
    struct Case {
        bool special;
        const char* button;
        int mode;
        bool specialFlag;
    } cases[] = {
        {false, "AuiAlone.frame1_button", 9, false},
        {false, "AuiAlone.frame3_button", 66, false},
        {true, "AuiAlone.frame4_button", 66, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Events opened by an earlier case would otherwise remain, and event 17 would show the
        // fourth frame where it is not expected.
        player().mBattleEventSchedule.mOpenEvents.clear();
        if (c.special) openEvent(17, 2001, 1);
        player().mBattleEventSchedule.mOpenEvents[8].clear();
        openEvent(8, 2000, 1);  // the subdue runs
        AuiAlone* alone = openAlone();
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(at("only") != nullptr, !c.special);
        EXPECT_EQ(at("only_s") != nullptr, c.special);
        auto* scroll = dynamic_cast<engine::ui::ScrollView*>(at("ScrollView"));
        ASSERT_NE(scroll, nullptr);
        // The fourth frame widens the scroll area by 240, from 880 to 1120.
        EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().width, c.special ? 880.f + 240.f : 880.f);
        // Preset to the opposite of the expected value, so the check after the tap passes only if
        // the tap itself wrote the flag.
        AuiCtrl::mbSpecialSubdue = !c.specialFlag;
        tap(c.button);
        frames(1);
        EXPECT_EQ(AuiCtrl::getInstance()->getMode(), c.mode);
        if (c.mode == 66) {
            EXPECT_EQ(AuiCtrl::mbSpecialSubdue, c.specialFlag);
        }
    }
}

TEST_F(AloneTest, EventBoardsOfEventTwoThousandNeverReachTheSoloScreen) {
    // The three boards share the same dates, which include the fixture's clock, so 2000 can be
    // missing because of its ID and not because of time.
    for (int eid : {2000, 5, 6}) {
        CslTown::BattleEventSchedule::EventBoardParam board;
        board.eid = eid;
        board.signboard = eid;
        board.startDate.parse("2026-01-01 00:00:00");
        board.endDate.parse("2027-01-01 00:00:00");
        player().mBattleEventSchedule.mOpenBoards[0].push_back(board);
    }
    AuiAlone* alone = openAlone();
    ASSERT_NE(alone, nullptr);
    engine::ui::Widget* holder = at("pivot_attack_signboard");
    ASSERT_NE(holder, nullptr);
    std::vector<int> boards;
    // The holder may have children of other types; the cast gives null for those and they are
    // skipped.
    for (engine::ui::Widget* child : holder->getWidgetChildren())
        if (auto* board = dynamic_cast<CsltBattleEventBorad*>(child)) boards.push_back(board->getData().boardID);
    // Compares order as well as content: 5 was added before 6.
    EXPECT_EQ(boards, (std::vector<int>{5, 6}));
}

TEST_F(AloneTest, TheLeagueFrameFlipsAtMostOnceWhileTheScreenStaysOpen) {
    // The period ends after 5 seconds and the next begins after 10, which leaves a gap in which
    // the league is closed.
    leagueUntil("2026-12-28 12:00:05", "2026-12-28 12:00:10");
    AuiAlone* alone = openAlone();
    ASSERT_NE(alone, nullptr);
    EXPECT_TRUE(alone->isLeagueShownOpen());
    EXPECT_TRUE(alone->frameButton(2)->isTouchEnabled());

    serverTimeAt("2026-12-28 12:00:06");
    frames(1);
    EXPECT_FALSE(alone->isLeagueShownOpen()) << "the period ended";
    EXPECT_TRUE(locked(alone->frameButton(2)));
    EXPECT_EQ(textOf(alone, "frame2_panel", "text_title"), "No league");

    // One second into the next period. Three frames give the screen time to flip back, which it
    // must not do while it stays open.
    serverTimeAt("2026-12-28 12:00:11");
    frames(3);
    EXPECT_FALSE(alone->isLeagueShownOpen()) << "no second flip";
    EXPECT_TRUE(locked(alone->frameButton(2)));
}

TEST_F(AloneTest, NoLeagueTicketsShowAPinkZeroAndFreeTicketsOnlyInTheDetailBand) {
    struct Case {
        int tickets, free;
        engine::Color3B colour;
        bool detail;
    } cases[] = {{0, 0, {255, 115, 163}, false}, {5, 0, {255, 255, 255}, false}, {5, 2, {255, 255, 255}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tickets) + "/" + std::to_string(c.free));
        // This total includes the free tickets: with 5 tickets of which 2 are free, the detail
        // band shows 3 paid and 2 free.
        player().mLeagueTicketCount = c.tickets;
        player().mItemCounts[50] = c.free;
        leagueUntil("2026-12-29 00:00:00");
        AuiAlone* alone = openAlone();
        ASSERT_NE(alone, nullptr);
        auto* number = dynamic_cast<GUIFont*>(GUIBase::getChildByNameRec(at("league_obi"), "leagueTicket"));
        ASSERT_NE(number, nullptr);
        ASSERT_NE(number->getLabelASFont(), nullptr);
        EXPECT_EQ(number->getLabelASFont()->getColor(), c.colour);
        engine::ui::Widget* detail = at("league_obi_dtl");
        auto* freePart = dynamic_cast<GUIFont*>(GUIBase::getChildByNameRec(detail, "leagueTicketF"));
        // Without free tickets the label must not exist at all; showing a 0 would fail.
        EXPECT_EQ(freePart != nullptr, c.detail);
        if (c.detail) {
            auto* paid = dynamic_cast<GUIFont*>(GUIBase::getChildByNameRec(detail, "leagueTicketP"));
            ASSERT_NE(paid, nullptr);
            EXPECT_STREQ(paid->getStringValue(), std::to_string(c.tickets - c.free).c_str());
            EXPECT_STREQ(freePart->getStringValue(), std::to_string(c.free).c_str());
        }
    }
}

}  // namespace
}  // namespace lobbytest
