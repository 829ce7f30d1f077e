/*
 * Drives the screens that lead into a group chat tournament, with a scripted server answering
 * their requests. A test first hands out items and scripts answers, then creates a lobby and calls
 * setMode, whose number decides which screen comes up. From there it waits for the screen's step
 * to move, taps widgets by name and reads back the lobby's mode, the step and the dialogs. Modes
 * 98 to 100 are tested as the choice of size, and 102, 105, 108 and 111 as the matching.
 */
#include <gtest/gtest.h>

#include "BattleEntry/AuiGct.h"
#include "LobbyFixture.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiGctMatching;
using CslTown::AuiGctModeSelect;

// Every lobby here is opened from this chat. The matching test expects it back as chatRoomID in
// the entry request, and its matched answer repeats the number as a literal.
constexpr unsigned long long kChat = 4242;

class GctTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        openShippedScreens();
        setTuning(R"({"id":495,"key":"GCT_RUBY","value":30})");
        // The "%d free" format is the source of the "2 free" expected in the free play test.
        addTexts(json(R"({"GCHAT_FREE_PLAY_REMAIN": "%d free", "GCT_TICKET": "tickets"})"));
    }
    // Tournament tickets, free plays and ruby entries left.
    void hold(int tickets, int free, int rubyEntries) {
        // All three items are sent on every call, zero counts included, so a case states its whole
        // stock: hold(3, 2, 0) sends 37 with 3, 38 with 2 and 39 with 0.
        Json::Value items(Json::arrayValue);
        const int ids[] = {37, 38, 39};
        const int counts[] = {tickets, free, rubyEntries};
        for (int i = 0; i < 3; ++i) {
            Json::Value item;
            item["itemID"] = ids[i];
            item["count"] = counts[i];
            items.append(item);
        }
        player().decodeItemArr(items);
    }
    void rubyEntryMax(int max) {
        // Has to run before openSelect, because the screen's request is answered while that helper
        // waits.
        server.script("groupChatTournament/info",
                      json(R"({"tournamentInfo": {"rubyEntryMaxCount": )" + std::to_string(max) + "}}"));
    }
    // The lobby, opened from chat `kChat`, at `mode`, its information answered.
    AuiGctModeSelect* openSelect(AuiCtrl*& lobby, int mode) {
        lobby = AuiCtrl::create(7, kChat, 0);
        if (!lobby) return nullptr;
        lobby->setMode(mode, 0);
        // The cast gives null when the mode brought up another kind of screen, so callers assert
        // the result before using it.
        auto* screen = dynamic_cast<AuiGctModeSelect*>(lobby->getCurrentScreen());
        if (!screen) return nullptr;
        // EXPECT is used because gtest's fatal ASSERT macros need a function returning void. After
        // a timeout the test is marked failed, but the screen is still returned.
        EXPECT_TRUE(waitFor([&] { return screen->getStep() >= 2 && idle(); }));
        return screen;
    }
};

TEST_F(GctTest, AMemberCanChooseOnlyTheSizeTheHostChose) {
    // One ticket in hand keeps payment out of this test, so a refusal can only come from the size.
    hold(1, 0, 0);
    rubyEntryMax(0);
    const struct {
        int mode;
        const char* refused;
        const char* chosen;
        int next;
    } cases[] = {{99, "AuiGctModeSelect.frame2_button", "AuiGctModeSelect.frame1_button", 104},
                 {100, "AuiGctModeSelect.frame1_button", "AuiGctModeSelect.frame2_button", 110}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        AuiCtrl* lobby = nullptr;
        AuiGctModeSelect* screen = openSelect(lobby, c.mode);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(find(screen, c.refused)->getColor(), engine::Color3B(128, 128, 128));
        tap(c.refused);
        // One frame passes between a tap and the checks, here and in the other tests.
        pump.step(1);
        EXPECT_EQ(lobby->getMode(), c.mode) << "refused";
        EXPECT_EQ(screen->getStep(), 2);
        tap(c.chosen);
        pump.step(1);
        EXPECT_EQ(lobby->getMode(), c.next);
    }
    // The host: either size, to the leader choice before its matching.
    AuiCtrl* lobby = nullptr;
    // Frame 2 leads the host to 107. The host's other choice, frame 1 to 101, is covered by the
    // ticket test.
    ASSERT_NE(openSelect(lobby, 98), nullptr);
    tap("AuiGctModeSelect.frame2_button");
    pump.step(1);
    EXPECT_EQ(lobby->getMode(), 107);
}

TEST_F(GctTest, FreePlaysAreShownBeforeTickets) {
    // The band and the comment exclude each other. With 3 tickets and 2 free plays only the
    // comment shows; with no free play the band shows the ticket count, even when that is 0.
    const struct {
        int tickets, free;
        bool band;
        const char* comment;
    } cases[] = {{3, 2, false, "2 free"}, {3, 0, true, ""}, {0, 0, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tickets * 10 + c.free);
        hold(c.tickets, c.free, 0);
        rubyEntryMax(0);
        AuiCtrl* lobby = nullptr;
        AuiGctModeSelect* screen = openSelect(lobby, 98);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(shown(find(screen, "tournament_obi")), c.band);
        EXPECT_EQ(shown(find(screen, "frame_comment")), !c.band);
        if (!c.band) {
            EXPECT_EQ(textOf(screen, "frame_comment", "text_comment"), c.comment);
        }
        if (c.band) {
            auto* number = dynamic_cast<GUIFont*>(find(screen, "gctTicket"));
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->getStringValue(), std::to_string(c.tickets));
        }
    }
}

TEST_F(GctTest, WithoutATicketOrAFreePlayTheEntryIsBoughtOrRefused) {
    // The ruby rows differ by limit and stock: 2 left with a limit of 3 asks for confirmation, 0
    // left with the same limit reports the maximum, and a limit of 0 refuses for want of a ticket
    // although 2 are left. A step of -1 means the screen was left, so its step is not compared.
    const struct {
        int tickets, free, rubyLeft, rubyMax;
        int step;             // after the choice
        const char* dialog;   // the refusal shown, if any
    } cases[] = {
        {1, 0, 0, 0, -1, nullptr},  // a ticket: straight on
        {0, 1, 0, 0, -1, nullptr},  // a free play: the same
        {0, 0, 2, 3, 3, nullptr},   // ruby entries left: the confirmation
        {0, 0, 0, 3, 4, "DLT_ERR_GCT_RUBY_MAX"},
        {0, 0, 2, 0, 4, "DLT_ERR_GCT_NO_TICKET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tickets) + "/" + std::to_string(c.free) + "/" + std::to_string(c.rubyLeft) + "/" +
                     std::to_string(c.rubyMax));
        hold(c.tickets, c.free, c.rubyLeft);
        rubyEntryMax(c.rubyMax);
        AuiCtrl* lobby = nullptr;
        AuiGctModeSelect* screen = openSelect(lobby, 98);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getRubyEntryMax(), c.rubyMax);
        // The tap can replace this screen, and answering the dialog moves the lobby on. The extra
        // reference keeps the pointer valid until the release below.
        screen->retain();
        tap("AuiGctModeSelect.frame1_button");
        pump.step(1);
        if (c.step < 0) {
            EXPECT_EQ(lobby->getMode(), 101) << "the leader choice of the 4-member host";
        } else {
            EXPECT_EQ(screen->getStep(), c.step);
            EXPECT_EQ(lobby->getMode(), 98);
            // The confirmation control must exist at step 3 and at no other step reached here.
            EXPECT_EQ(screen->getConfirmCtrl() != nullptr, c.step == 3);
        }
        if (c.dialog) {
            ASSERT_FALSE(shownDialogs().empty());
            EXPECT_EQ(shownDialogs().back()->getDialogID(), c.dialog);
            answerDialog();
            EXPECT_EQ(lobby->getMode(), 26) << "the host goes back to the multi-battle menu";
        }
        screen->release();
        dismissErrors();
    }
}

TEST_F(GctTest, AFailingInformationSendsAMemberBackToTheChat) {
    server.script("groupChatTournament/info", Json::Value(Json::objectValue), 10821);
    AuiCtrl* lobby = AuiCtrl::create(7, kChat, 0);
    ASSERT_NE(lobby, nullptr);
    lobby->setMode(99, 0);
    auto* screen = dynamic_cast<AuiGctModeSelect*>(lobby->getCurrentScreen());
    ASSERT_NE(screen, nullptr);
    // Waits for exactly step 4, where openSelect would accept anything from 2 up.
    ASSERT_TRUE(waitFor([&] { return screen->getStep() == 4 && idle(); }));
    ASSERT_FALSE(shownDialogs().empty());
    EXPECT_EQ(shownDialogs().back()->getDialogID(), "DLT_MSG_gct_not_open");
    answerDialog();
    EXPECT_EQ(AuiCtrl::getInstance(), nullptr) << "the lobby gave way to the chat";
}

// The matching screens: the poller of each, back and close off, and where a
// match and a failure lead.
TEST_F(GctTest, TheMatchingScreenRunsItsPollerUntilTheTournamentOrBackToTheChat) {
    const Json::Value matched = json(R"({"errorCode": 0, "myTeamInfo": {"state": 1, "teamID": 1},
        "roomInfo": {"ip_addr": "127.0.0.1", "port": 4000, "roomID": 9},
        "tournamentInfo": {"chatRoomID": 4242, "tournamentID": 77}, "rewardInfo": [{"itemID": 3, "count": 1}]})");
    // Error code 0 but no roomInfo or tournamentInfo: the screen must treat this as a failure, not
    // as a match.
    const Json::Value notSetUp = json(R"({"errorCode": 0, "myTeamInfo": {"state": 1, "teamID": 1}})");
    const Json::Value failed = json(R"({"errorCode": 10822})");
    const struct {
        int mode;
        int kind;
        const Json::Value* answer;
        int battle;  // 0: back to the chat
    } cases[] = {
        {102, 21, &matched, 103}, {105, 22, &matched, 106}, {108, 23, &matched, 109}, {111, 24, &matched, 112},
        {102, 21, &notSetUp, 0},  {111, 24, &failed, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode * 100 + c.battle);
        // Both actions get the same answer, so the outcome does not depend on whether the entry or
        // a later wait delivers it.
        server.script("matching/entryGroupChatTournament", *c.answer);
        server.script("matching/waitMatching", *c.answer);
        AuiCtrl* lobby = AuiCtrl::create(7, kChat, 0);
        ASSERT_NE(lobby, nullptr);
        // Set before setMode, since the poller already exists when that call returns and kinds 22
        // and 24 send this id.
        lobby->mRoomHostID = 3003;
        lobby->setMode(c.mode, 0);
        auto* screen = dynamic_cast<AuiGctMatching*>(lobby->getCurrentScreen());
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->getPolling(), nullptr);
        EXPECT_EQ(screen->getPolling()->mEntryKind, c.kind);
        EXPECT_FALSE(frame->isBackEnabled());
        EXPECT_FALSE(frame->isCloseEnabled());
        screen->retain();
        ASSERT_TRUE(waitFor([&] { return screen->getStep() != 0 && idle(); }));
        const Json::Value entry = lastAction("matching/entryGroupChatTournament");
        // Kinds 21 and 23 enter with the chat's id, 22 and 24 with the host's. The host id is
        // searched for in the whole request text, so its field name is not pinned.
        if (c.kind == 21 || c.kind == 23) EXPECT_EQ(entry["chatRoomID"].asUInt64(), kChat) << entry;
        else EXPECT_EQ(entry.toStyledString().find("3003") != std::string::npos, true) << entry;
        if (c.battle != 0) {
            EXPECT_EQ(lobby->getMode(), c.battle);
            EXPECT_TRUE(lobby->mbBattle);
            lobby->mbBattle = false;  // not this test's battle
        } else {
            EXPECT_EQ(screen->getStep(), 2) << "the failure's dialog first";
            ASSERT_FALSE(shownDialogs().empty());
            answerDialog();
            EXPECT_EQ(AuiCtrl::getInstance(), nullptr) << "the lobby gave way to the chat";
            // The screen is still retained here, so back must be switched on again without waiting
            // for its destructor.
            EXPECT_TRUE(frame->isBackEnabled());
        }
        screen->release();
        dismissErrors();
    }
}

}  // namespace
}  // namespace lobbytest
