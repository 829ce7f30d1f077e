/*
 * Opens the versus entry screen through the lobby and checks what a tap on one of its three size
 * frames leads to. A free pass, a ticket, an event ticket or a purchase with rubies lets the
 * player in, and the lobby's mode then tells which room was opened. Each case sets the player's
 * items and tickets before openEntry, because the screen draws its ticket band from them. The step
 * the screen reports is 1 while choosing, 2 with the ruby offer open and 3 behind an error dialog.
 */
#include <gtest/gtest.h>

#include "BattleEntry/AuiVersus.h"
#include "CastleTown/ConfirmBase.h"
#include "GUI/UITextDialog.h"
#include "LobbyFixture.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiVersusEntry;

// Fixes the clock, the texts and a price of 10 rubies, and gives the player two versus tickets, so
// a case only changes what it is about.
class VersusEntryTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        serverTimeAt("2026-12-28 12:00:00");
        setTuning(R"({"id":2,"key":"FREE_PLAY_RUBY","value":10})");
        addTexts(json(R"({"AUI4_FREE_PLAY_NO_LIMIT": "no limit", "AUI4_FREE_PLAY_REMAIN": "%d left of %d",
                          "AUI_TXT_VS_TICKET": "versus", "AUI_TXT_FES_TICKET": "festival",
                          "AUI_TXT_VS": "Versus", "ST_VERSUS_TITLE": "Stadium versus"})"));
        player().mVersusTicketCount = 2;
    }
    // The entry of `mode` (47 or 133) in room kind `roomKind`, one frame run.
    AuiVersusEntry* openEntry(int mode, int roomKind = 1) {
        AuiCtrl* lobby = openLobby(7);
        if (!lobby) return nullptr;
        // The top's festival answer here names no event: the case's comes after it.
        if (afterTop) afterTop();
        // The room kind decides whether an event applies, so it has to stand before setMode builds
        // the screen.
        AuiCtrl::siRoomMode = roomKind;
        lobby->setMode(mode, 0);
        auto* entry = dynamic_cast<AuiVersusEntry*>(lobby->getCurrentScreen());
        frames(1);
        return entry;
    }
    // The items go inside the brackets, so an empty string makes an empty list.
    static void holdItems(const std::string& items) { player().decodeItemArr(json("[" + items + "]")); }
    // The player takes part in a real-venue event now, with these team sizes open.
    void festival(int solo, int tag, int trio) {
        openEvent(5, 4000, 1);
        CslTown::FestivalInfo& fes = ctrl->mFestivalInfo;
        fes.mbNoEvent = false;
        fes.mEventID = 9;
        fes.mEntry = 1;
        fes.mSoloEntry = solo;
        fes.mTagEntry = tag;
        fes.mTrioEntry = trio;
        // The two dates enclose the fixed server time of 28 December 2026, so the event is
        // running.
        fes.mFesStartDate.parse("2026-12-01 00:00:00");
        fes.mFesEndDate.parse("2027-01-31 00:00:00");
    }
    static int mode() { return AuiCtrl::getInstance()->getMode(); }

    // Runs after the lobby's top has opened and before the entry does; left empty, it is skipped.
    std::function<void()> afterTop;
};

TEST_F(VersusEntryTest, TheTwoEditionsDifferInTitleAndTheModesTheirFramesOpen) {
    struct Case {
        int mode;
        const char* title;
        int modes[3];
    } cases[] = {{47, "Versus", {48, 54, 60}}, {133, "Stadium versus", {134, 138, 142}}};
    for (const Case& c : cases) {
        // The entry is opened anew for each size, because the tap leaves it for the room's mode.
        for (int size = 0; size < 3; ++size) {
            SCOPED_TRACE(std::to_string(c.mode) + " size " + std::to_string(size));
            AuiVersusEntry* entry = openEntry(c.mode);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(frame->getTitleText(), c.title);
            EXPECT_EQ(entry->getConstants().modes[size], c.modes[size]);
            tap("AuiVersus.frame" + std::to_string(size + 1) + "_button");
            frames(1);
            EXPECT_EQ(mode(), c.modes[size]);
        }
    }
}

TEST_F(VersusEntryTest, FreePassesComeBeforeTicketsAndShowTheirCountOrNoLimit) {
    // 999 passes are still written as a count while 1000 read as no limit, so these two cases
    // stand on either side of the change.
    struct Case {
        int passes;
        const char* comment;  // null: the ticket band
    } cases[] = {{0, nullptr}, {999, "999 left of 999"}, {1000, "no limit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passes);
        holdItems(R"({"itemID": 21, "count": )" + std::to_string(c.passes) + "}");
        AuiVersusEntry* entry = openEntry(47, 1);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(shown(find(entry, "frame_comment")), c.comment != nullptr);
        EXPECT_EQ(shown(find(entry, "free_obi")), c.comment == nullptr);
        if (c.comment) {
            EXPECT_EQ(textOf(entry, "frame_comment", "text_comment"), c.comment);
        } else {
            EXPECT_EQ(textOf(entry, "free_obi", "ticket_text"), "versus");
        }
    }
    // With passes and no versus ticket the player is let in.
    player().mVersusTicketCount = 0;
    holdItems(R"({"itemID": 21, "count": 3})");
    AuiVersusEntry* entry = openEntry(47, 1);
    ASSERT_NE(entry, nullptr);
    // The tap takes the lobby to another mode, which may let go of this screen. The extra
    // reference keeps it readable for the check that no ruby offer was made, and release() gives
    // it back.
    entry->retain();
    tap("AuiVersus.frame2_button");
    frames(1);
    EXPECT_EQ(mode(), 54);
    EXPECT_EQ(entry->getConfirmCtrl(), nullptr);
    entry->release();
}

TEST_F(VersusEntryTest, WithoutTicketOrPassTheEntryIsOfferedForRubies) {
    player().mVersusTicketCount = 0;
    holdItems("");
    // Enough for the price of 10, so the offer can be accepted.
    holdRubies(100);
    AuiVersusEntry* entry = openEntry(47, 2);
    ASSERT_NE(entry, nullptr);
    entry->retain();
    tap("AuiVersus.frame1_button");
    frames(1);
    EXPECT_EQ(mode(), 47);
    EXPECT_EQ(entry->getStep(), 2);
    CslTown::ConfirmBase* confirm = entry->getConfirmCtrl();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getPrice(), 10);
    // The dialog appears some frames after the offer is made, so the test waits for it before
    // looking inside.
    ASSERT_TRUE(pump.runUntil([&] { return confirmDialogOf(confirm) != nullptr; }, 30));
    engine::ui::Widget* limit = GUIBase::getChildByNameRec(confirmDialogOf(confirm)->getRootWidget(), "blowoff_frame");
    ASSERT_NE(limit, nullptr);
    EXPECT_FALSE(limit->isEnabled()) << "no purchase limit";
    answerConfirm(entry, "dialog_Lack.dialog_close");
    frames(1);
    EXPECT_EQ(entry->getStep(), 1) << "back to the choice";
    // A different frame than the first time: the purchase must open 60, the mode of the frame
    // tapped last, and not 48 from the cancelled try.
    tap("AuiVersus.frame3_button");
    frames(1);
    answerConfirm(entry, "dialog_Lack.dialog_ruby");
    frames(1);
    EXPECT_EQ(mode(), 60);
    entry->release();
}

TEST_F(VersusEntryTest, AtARealVenueEventOnlyTheOpenSizesTakeEventTickets) {
    afterTop = [this] {
        // Solo and trio are open and tag is closed, so the middle frame is the grey one.
        festival(1, 0, 1);
        AuiCtrl::getInstance()->mbRealEvent = true;
    };
    holdItems(R"({"itemID": 41, "count": 2})");
    // Room kind 4 is what lets the event apply; the next test opens kind 1 with the same event and
    // gets the plain entry.
    AuiVersusEntry* entry = openEntry(47, 4);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEventMode());
    EXPECT_FALSE(AuiCtrl::getInstance()->mbRealEvent) << "cleared until a room is chosen";
    EXPECT_EQ(textOf(entry, "free_obi", "ticket_text"), "festival");
    EXPECT_TRUE(shown(find(entry, "icon_event")));
    EXPECT_FALSE(shown(find(entry, "icon_ticket")));
    EXPECT_EQ(find(entry, "AuiVersus.frame2_button")->getColor(), engine::Color3B(128, 128, 128));
    EXPECT_EQ(find(entry, "AuiVersus.frame1_button")->getColor(), engine::Color3B(255, 255, 255));
    tap("AuiVersus.frame2_button");
    frames(1);
    EXPECT_EQ(mode(), 47) << "a closed size does nothing";
    // The release is used up even though the closed size does nothing.
    EXPECT_EQ(released(), "");
    EXPECT_EQ(entry->getStep(), 1);
    tap("AuiVersus.frame1_button");
    frames(1);
    EXPECT_EQ(mode(), 48);
    EXPECT_TRUE(AuiCtrl::getInstance()->mbRealEvent);

    // Out of event tickets.
    holdItems(R"({"itemID": 41, "count": 0})");
    // afterTop runs again here and sets up the event anew, so the tickets are the only difference.
    entry = openEntry(47, 4);
    ASSERT_NE(entry, nullptr);
    entry->retain();
    tap("AuiVersus.frame3_button");
    frames(1);
    EXPECT_EQ(mode(), 47);
    const std::vector<ErrorDialog*> shownNow = dialogs();
    ASSERT_EQ(shownNow.size(), 1u);
    EXPECT_EQ(shownNow[0]->getDialogID(), "DLT_MSG_no_event_ticket");
    // Without event tickets an error is shown and no rubies are offered; closing it leads back to
    // step 1 in the same mode.
    EXPECT_EQ(entry->getStep(), 3);
    dismissErrors();
    frames(1);
    EXPECT_EQ(entry->getStep(), 1);
    EXPECT_EQ(mode(), 47);
    entry->release();
}

TEST_F(VersusEntryTest, OutsideACodeRoomTheEventDoesNotApply) {
    afterTop = [this] { festival(1, 0, 1); };
    AuiVersusEntry* entry = openEntry(47, 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isEventMode());
    // The tag size is closed at the event, yet its frame opens 54 here because the event is left
    // out of account.
    tap("AuiVersus.frame2_button");
    frames(1);
    EXPECT_EQ(mode(), 54);
    EXPECT_FALSE(AuiCtrl::getInstance()->mbRealEvent);
}

}  // namespace
}  // namespace lobbytest
