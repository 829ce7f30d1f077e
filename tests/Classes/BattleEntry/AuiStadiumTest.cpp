/*
 * Drives the stadium's front and main screens by tapping their buttons while a scripted server
 * supplies the answers, then checks the step, the mode and the widgets that result. The fixture
 * puts passes, limits and texts in place, and its helpers load held items, script the information
 * answer, open the main screen and work its dialogs. Answers must be scripted before a screen
 * opens, because the screen asks for its information on its own. Screens react to a tap in a later
 * frame, so frames are pumped before a check. A mode change builds a new screen, so its pointer is
 * fetched from the lobby again.
 */
#include <gtest/gtest.h>

#include "BattleEntry/AuiStdmEntry.h"
#include "CastleTown/ui/UIBattleRewardDialogs.h"
#include "CastleTown/ui/UIStadiumDialogs.h"
#include "LobbyFixture.h"
#include "Util/SaveData.h"
#include "engine/ui/Label.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiStadiumEntry;
using CslTown::AuiStadiumMain;
using CslTown::UIStadiumPassDialog;
using CslTown::UIStadiumResultRewardDialog;

// Passes 60 to 62 for single play, 70 for team play; 99 is in no item table.
constexpr const char* kPassItems = R"({"ParamArray": [
    {"id": 60, "nameTid": "PASS_60", "detailTid": "PASS_60_D", "longDetailTid": "PASS_60_L"},
    {"id": 61, "nameTid": "PASS_61", "detailTid": "PASS_61_D"},
    {"id": 62, "nameTid": "PASS_62", "detailTid": "PASS_62_D"},
    {"id": 70, "nameTid": "PASS_70", "detailTid": "PASS_70_D"}]})";

// Starts each test with a town at castle level 20, a schedule asking for level 5, and the tutorial
// marked as seen. A test that needs another state changes it before it opens the lobby.
class StadiumTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        player().setCastleLevel(20);
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterItemArray.initWithJsonText(kPassItems));
        CslTown::StadiumSchedule& stadium = player().mStadiumSchedule;
        // The single passes are listed out of order and include 99, which the item table lacks, so
        // sorting and filtering both have something to do. The limits 12 and 3 come back in the
        // room view's text and in its places for wins and losses.
        ASSERT_TRUE(stadium.initWithJson(json(R"({"startDate": "2026-01-01 00:00:00", "endDate": "2027-01-01 00:00:00",
            "castleLv": 5, "passWinMax": 12, "passLoseMax": 3, "viewPass": {"single": [62, 99, 61, 60], "multi": [70]}})")));
        // The two description texts are joined with the limits between them, which is why they
        // carry their own leading spaces and comma.
        addTexts(json(R"({"AUI_TXT_STDM_PASS_NONE": "no pass", "PASS_60": "Bronze", "PASS_62": "Gold",
                          "AUI_TXT_STDM_WAIT_DESC_1": " wins, ", "AUI_TXT_STDM_WAIT_DESC_2": " losses"})"));
        openShippedScreens();
        // Without this the front screen would open its tutorial dialog in any test that visits it;
        // the first test sets the value back to 0.
        Util::SaveData::setInt(AuiStadiumEntry::kTutorialRecord, AuiStadiumEntry::kTutorialKey, 1);
    }
    // Goes through the player's own item decoding, so a count of 0 or an unknown item ID can be
    // given as well.
    void hold(const char* items) { player().decodeItemArr(json(items)); }
    // The stadium's answer: the single and multi sides.
    void stadiumIs(const char* single, const char* multi = R"({"ticketID": 0})") {
        // Both sides are spliced in as JSON text, so each argument must be a complete object. A
        // ticketID of 0 stands for a side with no pass in use.
        server.script("stadium/getInfo",
                      json(std::string(R"({"passInfo": {"single": )") + single + R"(, "multi": )" + multi + "}}"));
    }
    // The lobby switched to the main screen, its information answered.
    AuiStadiumMain* openMain(AuiCtrl*& lobby, int mode = 118) {
        lobby = AuiCtrl::create(7, 0, 0);
        // Failures are handed back as null because the ASSERT macros cannot be used in a function
        // that returns a value; callers assert on the result.
        if (!lobby) return nullptr;
        lobby->setMode(mode, 0);
        auto* screen = dynamic_cast<AuiStadiumMain*>(lobby->getCurrentScreen());
        if (!screen) return nullptr;
        // Step 2 is where the screen accepts taps. A failed information request leads to step 9
        // instead, so this helper suits successful answers only.
        EXPECT_TRUE(waitFor([&] { return screen->getStep() == 2; }));
        return screen;
    }
    // Frames until the dialog takes its buttons, then the named one.
    void press(UIDialogBase* dialog, const std::string& button) {
        // A failed assertion leaves just this helper, and the calling test runs on after it.
        ASSERT_NE(dialog, nullptr);
        dialog->retain();  // its screen lets it go once it has closed
        // The limit of 30 keeps a dialog that never opens from hanging the test.
        EXPECT_TRUE(pump.runUntil([&] { return dialog->getState() == UIDialogBase::STATE_OPEN; }, 30));
        tap(dialog->getScreenName() + "." + button);
        pump.runUntil([&] { return dialog->getState() == UIDialogBase::STATE_CLOSED; }, 30);
        dialog->release();
    }
    std::string label(GUIBase* screen, const char* path) {
        auto* l = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameHierarchy(screen->getRootWidget(), path));
        // The marker text keeps a missing label apart from one that is present but empty.
        return l ? l->getStringValue() : "<none>";
    }
};

// Follows two visits in a row: the first shows the tutorial unasked and records it, the second
// shows it on request only. The lounge button is disabled on the way and the other button leads to
// the main screen.
TEST_F(StadiumTest, TheFrontScreenOpensTheTutorialOnTheFirstVisitOnly) {
    Util::SaveData::setInt(AuiStadiumEntry::kTutorialRecord, AuiStadiumEntry::kTutorialKey, 0);
    AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    lobby->setMode(117, 0);
    auto* entry = dynamic_cast<AuiStadiumEntry*>(lobby->getCurrentScreen());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->hasSpecialBG());
    EXPECT_TRUE(entry->hasSpecialSoundBGM());
    ASSERT_NE(entry->getTutorialDialog(), nullptr);
    // Record and key are written out here instead of using the constants, so the stored place
    // itself is checked and not just agreement between writer and reader.
    EXPECT_EQ(Util::SaveData::getInt(26, "TUTO_STEP", 0), 1);
    engine::ui::Widget* lounge = find(entry, "AuiStdmEntry.frame2_button");
    ASSERT_NE(lounge, nullptr);
    EXPECT_FALSE(lounge->isTouchEnabled()) << "the lounge is locked";
    EXPECT_EQ(lounge->getColor(), engine::Color3B(128, 128, 128));
    pump.step(1);
    // Step 1 lasts as long as the tutorial is open; closing it and running one more frame leads to
    // step 2, where the dialog pointer is cleared as well.
    EXPECT_EQ(entry->getStep(), 1);
    press(entry->getTutorialDialog(), "dialog_ok");
    pump.step(1);
    EXPECT_EQ(entry->getStep(), 2);
    EXPECT_EQ(entry->getTutorialDialog(), nullptr);

    // The next visit: no tutorial until the information button.
    lobby->setMode(117, 0);
    // Setting the same mode again still replaces the screen, so the old pointer must not be used
    // past this point.
    entry = dynamic_cast<AuiStadiumEntry*>(lobby->getCurrentScreen());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getTutorialDialog(), nullptr);
    pump.step(1);
    tap("AuiStdmEntry.frame2_button");
    pump.step(1);
    EXPECT_EQ(lobby->getMode(), 117) << "the lounge only sounds";
    tap("AuiStdmEntry.ibtn_stm");
    pump.step(1);
    EXPECT_NE(entry->getTutorialDialog(), nullptr);
    EXPECT_EQ(Util::SaveData::getInt(26, "TUTO_STEP", 0), 1);
    press(entry->getTutorialDialog(), "dialog_ok");
    pump.step(1);
    tap("AuiStdmEntry.frame1_button");
    pump.step(1);
    EXPECT_EQ(lobby->getMode(), 118);
    EXPECT_NE(dynamic_cast<AuiStadiumMain*>(lobby->getCurrentScreen()), nullptr);
}

// Four items are held but two buttons appear: 99 has no entry in the item table and 61 has a count
// of 0. The remaining 62 and 60 are expected as 60, 62, both in the list and from left to right.
TEST_F(StadiumTest, TheReceptionListsTheHeldPassesTheItemTableKnowsInAscendingOrder) {
    hold(R"([{"itemID": 62, "count": 1}, {"itemID": 60, "count": 2}, {"itemID": 99, "count": 5},
             {"itemID": 61, "count": 0}])");
    stadiumIs(R"({"ticketID": 0})");
    AuiCtrl* lobby = nullptr;
    AuiStadiumMain* screen = openMain(lobby);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(lastAction("stadium/getInfo").isNull(), false);
    // Copied into a vector of name and item ID pairs so that one comparison covers names, IDs and
    // order.
    std::vector<std::pair<std::string, int>> buttons(screen->getPassButtons().begin(), screen->getPassButtons().end());
    const std::vector<std::pair<std::string, int>> expected{{"AuiStdmEntry.passBtn60", 60}, {"AuiStdmEntry.passBtn62", 62}};
    EXPECT_EQ(buttons, expected);
    engine::ui::Widget* first = find(screen, "AuiStdmEntry.passBtn60");
    engine::ui::Widget* second = find(screen, "AuiStdmEntry.passBtn62");
    ASSERT_TRUE(first && second);
    EXPECT_LT(first->getPositionX(), second->getPositionX());
    // The badge does not hang on the button itself but on its active frame, so the direct lookup
    // yields -1 and the lines below go through scroll_frame_active to find the count of 2.
    EXPECT_EQ(badgeOf(screen, "AuiStdmEntry.passBtn60", "passBadge"), -1);
    auto* active = GUIBase::getChildByNameRec(first, "scroll_frame_active");
    ASSERT_NE(active, nullptr);
    auto* badge = dynamic_cast<GUIBadge*>(active->getChildByName("passBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getNumber(), 2);
    // A single space, not an empty text, stands here while passes are held; the \"no pass\"
    // message takes its place on a tab without one.
    EXPECT_EQ(textOf(screen, "pass", "text_pass"), " ");
    EXPECT_TRUE(shown(find(screen, "pass")));
    EXPECT_FALSE(shown(find(screen, "room")));

    // The multi tab: no pass held.
    tap("AuiStdmEntry.tab2_off");
    pump.step(1);
    EXPECT_EQ(screen->getTab(), 2);
    // The last tab is a static member, so it outlives the screen and decides which tab the next
    // one opens on.
    EXPECT_EQ(AuiStadiumMain::msLastTab, 2);
    EXPECT_TRUE(screen->getPassButtons().empty());
    EXPECT_EQ(find(screen, "AuiStdmEntry.passBtn60"), nullptr) << "the other tab's buttons went";
    EXPECT_EQ(textOf(screen, "pass", "text_pass"), "no pass");
    // The shown tab again: nothing but the sound.
    tap("AuiStdmEntry.tab2_off");
    pump.step(1);
    EXPECT_EQ(screen->getTab(), 2);
    // An empty name means the release was consumed and is not left over for a later frame.
    EXPECT_EQ(released(), "");

    // The next opening remembers the tab.
    lobby->setMode(118, 0);
    screen = dynamic_cast<AuiStadiumMain*>(lobby->getCurrentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTab(), 2);
}

// Takes one pass through three outcomes on the same lobby: declined, refused by the server, and
// used. The first two return the screen to step 2, so the same button can be tapped again; the
// third replaces the screen.
TEST_F(StadiumTest, UsingAPassReopensTheScreenOnTheRoomViewAndAPassGoneShowsItsMessage) {
    hold(R"([{"itemID": 60, "count": 2}])");
    stadiumIs(R"({"ticketID": 0})");
    AuiCtrl* lobby = nullptr;
    AuiStadiumMain* screen = openMain(lobby);
    ASSERT_NE(screen, nullptr);

    // No: the choice is forgotten.
    tap("AuiStdmEntry.passBtn60");
    pump.step(1);
    // Step 3 covers the open confirmation. The chosen pass is kept meanwhile and falls back to -1
    // when the dialog is declined, with no request sent.
    EXPECT_EQ(screen->getStep(), 3);
    EXPECT_EQ(screen->getChosenPass(), 60);
    auto* dialog = dynamic_cast<UIStadiumPassDialog*>(screen->getDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getForm(), UIStadiumPassDialog::FORM_CONFIRMATION);
    EXPECT_EQ(dialog->getHeld(), 2);
    press(dialog, "dialog_close");
    pump.step(1);
    EXPECT_EQ(screen->getStep(), 2);
    EXPECT_EQ(screen->getChosenPass(), -1);
    EXPECT_TRUE(lastAction("stadium/usePass").isNull());

    // The server has it no more.
    server.script("stadium/usePass", Json::Value(Json::objectValue), AuiStadiumMain::kNoPassCode);
    tap("AuiStdmEntry.passBtn60");
    pump.step(1);
    press(screen->getDialog(), "dialog_ok");
    // Waiting for idle as well as the step makes sure that the traffic has ended before the
    // request and the dialog are examined.
    ASSERT_TRUE(waitFor([&] { return screen->getStep() == 2 && idle(); }));
    EXPECT_EQ(lastAction("stadium/usePass")["stadiumPass"].asInt(), 60);
    ASSERT_FALSE(shownDialogs().empty());
    EXPECT_EQ(shownDialogs().back()->getDialogID(), "DLT_MSG_stdm_pass_none");
    dismissErrors();

    // Used: the screen opens again and shows the room view.
    server.script("stadium/usePass", Json::Value(Json::objectValue));
    // Scripted before the tap, because the reopened screen asks for the information again and must
    // then find ticket 60 in use.
    stadiumIs(R"({"ticketID": 60, "winCount": 2, "loseCount": 1, "isBattleEntry": 1})");
    tap("AuiStdmEntry.passBtn60");
    pump.step(1);
    press(screen->getDialog(), "dialog_ok");
    // The old pointer is only compared here, never followed, since the screen behind it may
    // already be gone.
    ASSERT_TRUE(waitFor([&] { return lobby->getCurrentScreen() != screen; }));
    screen = dynamic_cast<AuiStadiumMain*>(lobby->getCurrentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(lobby->getMode(), 118);
    ASSERT_TRUE(waitFor([&] { return screen->getStep() == 2; }));
    EXPECT_TRUE(shown(find(screen, "room")));
    EXPECT_FALSE(shown(find(screen, "pass")));
    // With isBattleEntry at 1 the room offers the battle button and hides the bonus button; the
    // reward test uses 0 and expects the reverse.
    EXPECT_TRUE(shown(find(screen, "AuiStdmEntry.btn_battle")));
    EXPECT_FALSE(shown(find(screen, "AuiStdmEntry.btn_bonus")));
    EXPECT_EQ(label(screen, "null.frame_comment.stm_pass_comment"), "12 wins, 3 losses");
    // Two of the twelve wins drawn, three places for losses.
    engine::ui::Widget* wins = GUIBase::getChildByNameHierarchy(find(screen, "room"), "result.win");
    engine::ui::Widget* losses = GUIBase::getChildByNameHierarchy(find(screen, "room"), "result.lose");
    ASSERT_TRUE(wins && losses);
    // The count_num pictures stop at the 2 wins achieved, while the count_no places run up to the
    // limits, 12 for wins and 3 for losses.
    EXPECT_NE(GUIBase::getChildByNameRec(wins, "count_num2"), nullptr);
    EXPECT_EQ(GUIBase::getChildByNameRec(wins, "count_num3"), nullptr);
    EXPECT_NE(GUIBase::getChildByNameRec(wins, "count_no12"), nullptr);
    EXPECT_NE(GUIBase::getChildByNameRec(losses, "count_no3"), nullptr);
    EXPECT_EQ(GUIBase::getChildByNameRec(losses, "count_no4"), nullptr);
}

TEST_F(StadiumTest, TheBattleButtonAsksTheServerForTheSideAndGoesToItsRoom) {
    stadiumIs(R"({"ticketID": 60, "winCount": 0, "loseCount": 0, "isBattleEntry": 1})",
              R"({"ticketID": 70, "winCount": 1, "loseCount": 0, "isBattleEntry": 1})");
    // Tab 1 leads to mode 120 and tab 2 to mode 123; an error code leaves the lobby in mode 118.
    const struct {
        int tab;
        int err;
        int mode;
    } cases[] = {{1, 0, 120}, {2, 0, 123}, {1, 10500, 118}};
    for (const auto& c : cases) {
        // Packs both values into one number for the failure message: tab 1 with error 10500 reads
        // 110500.
        SCOPED_TRACE(c.tab * 100000 + c.err);
        // Chooses the side before the screen is built, which saves tapping the tab.
        AuiStadiumMain::msLastTab = c.tab;
        server.script("stadium/checkJoinBattle", Json::Value(Json::objectValue), c.err);
        AuiCtrl* lobby = nullptr;
        AuiStadiumMain* screen = openMain(lobby);
        ASSERT_NE(screen, nullptr);
        screen->retain();  // the mode switch lets it go
        tap("AuiStdmEntry.btn_battle");
        pump.step(1);
        EXPECT_EQ(screen->getStep(), 7);
        // From the retain above to the release below only EXPECT is used, so a failed check cannot
        // skip the release.
        EXPECT_TRUE(waitFor([&] { return screen->isAccEnd() && idle(); }));
        pump.step(1);
        EXPECT_EQ(lastAction("stadium/checkJoinBattle")["battleMode"].asInt(), c.tab);
        EXPECT_EQ(lobby->getMode(), c.mode);
        if (c.err != 0) {
            EXPECT_EQ(screen->getStep(), 2) << "the screen stays usable";
            EXPECT_FALSE(shownDialogs().empty());
            dismissErrors();
        }
        screen->release();
    }
}

TEST_F(StadiumTest, TheRewardButtonShowsTheRewardsAndReturnsToTheFrontScreen) {
    stadiumIs(R"({"ticketID": 60, "winCount": 8, "loseCount": 3, "isBattleEntry": 0})");
    // Two well-formed rewards give a count of 2. An object instead of a list, or a plain string,
    // gives 0, and the dialog must still open so that the player can leave.
    const struct {
        const char* answer;
        size_t rewards;
    } cases[] = {{R"([{"rewardNum": 1, "itemKind": 5, "itemID": 0, "itemCount": 30},
                      {"rewardNum": 2, "itemKind": 2, "itemID": 60, "itemCount": 1}])", 2},
                 {R"({"rewardNum": 1})", 0},
                 {R"("broken")", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        server.script("stadium/receiveReward", json(c.answer));
        AuiCtrl* lobby = nullptr;
        AuiStadiumMain* screen = openMain(lobby);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(shown(find(screen, "AuiStdmEntry.btn_bonus")));
        EXPECT_FALSE(shown(find(screen, "AuiStdmEntry.btn_battle")));
        tap("AuiStdmEntry.btn_bonus");
        pump.step(1);
        EXPECT_EQ(screen->getStep(), 5);
        ASSERT_TRUE(waitFor([&] { return screen->isAccEnd() && idle(); }));
        pump.step(1);
        EXPECT_EQ(lastAction("stadium/receiveReward")["kind"].asInt(), 0);
        bool badges = false;
        // The badge request may travel in any envelope, so all of them are searched.
        for (const auto& e : server.envelopes()) badges = badges || !e.action("castle/getBadgeCount2").isNull();
        EXPECT_TRUE(badges) << "the badges are asked for with it";
        auto* dialog = dynamic_cast<UIStadiumResultRewardDialog*>(screen->getDialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(screen->getStep(), 6);
        EXPECT_EQ(screen->getRewards().size(), c.rewards);
        EXPECT_EQ(dialog->getParent(), CslTownBasisWindow::mpInstance) << "on the window frame";
        press(dialog, "ok_button");
        pump.step(1);
        EXPECT_EQ(lobby->getMode(), 117);
    }
}

// The failed request takes the screen to step 9 while it is still invisible. The lobby stays in
// mode 118 for as long as the error dialog is open and goes to mode 7 once it is answered.
TEST_F(StadiumTest, AFailingInformationGoesBackToTheTopOnceItsDialogIsClosed) {
    server.script("stadium/getInfo", Json::Value(Json::objectValue), 10500);
    AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    lobby->setMode(118, 0);
    auto* screen = dynamic_cast<AuiStadiumMain*>(lobby->getCurrentScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitFor([&] { return screen->getStep() == 9; }));
    EXPECT_FALSE(screen->isVisible());
    pump.step(2);
    EXPECT_EQ(lobby->getMode(), 118) << "waits for the dialog";
    ASSERT_FALSE(shownDialogs().empty());
    answerDialog();
    EXPECT_EQ(lobby->getMode(), 7);
}

// The same number of wins can earn a different cue depending on the limit: 7 wins are SE_HAPPY out
// of 12 but SE_LVUP_INSTITUTION without a limit, and 8 wins move from SE_LVUP_INSTITUTION to
// SE_VICTORY.
TEST_F(StadiumTest, TheRewardSoundFollowsTheWinsAgainstTheLimits) {
    const struct {
        int win, winLimit, loseLimit;
        const char* cue;
    } cases[] = {
        {0, 12, 3, "SE_FAULT"},  {2, 12, 3, "SE_CLEAR"},  {5, 12, 3, "SE_HAPPY"},
        {8, 12, 3, "SE_LVUP_INSTITUTION"}, {7, 12, 3, "SE_HAPPY"}, {12, 12, 3, "SE_VICTORY"}, {13, 12, 3, "SE_VICTORY"},
        // Without a win limit, by the wins alone.
        {0, 0, 3, "SE_FAULT"}, {2, 0, 3, "SE_CLEAR"}, {4, 0, 0, "SE_HAPPY"}, {7, 0, 0, "SE_LVUP_INSTITUTION"},
        {8, 0, 0, "SE_VICTORY"},
    };
    for (const auto& c : cases) {
        // Compares the text of the cues, not their addresses.
        EXPECT_STREQ(AuiStadiumMain::rewardSE(c.win, c.winLimit, 0, c.loseLimit, false), c.cue)
            << c.win << " of " << c.winLimit << "/" << c.loseLimit;
    }
}

TEST_F(StadiumTest, TheTownsArrivalOpensTheMainScreenDirectlyAndTheInformationButtonTellsOfThePass) {
    hold(R"([{"itemID": 60, "count": 4}])");
    stadiumIs(R"({"ticketID": 60, "winCount": 1, "loseCount": 0, "isBattleEntry": 1})");
    AuiCtrl* lobby = nullptr;
    AuiStadiumMain* screen = openMain(lobby, 119);
    ASSERT_NE(screen, nullptr);
    // Mode 119 shows the same screen class as 118, but its row names mode 7 as the way back.
    EXPECT_EQ(lobby->getCurrentRow()->back, 7);
    tap("AuiStdmEntry.btn_info");
    pump.step(1);
    // The information dialog leaves the step at 2, unlike the confirmation, which moves it to 3.
    EXPECT_EQ(screen->getStep(), 2);
    auto* dialog = dynamic_cast<UIStadiumPassDialog*>(screen->getDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getForm(), UIStadiumPassDialog::FORM_INFORMATION);
    EXPECT_EQ(dialog->getPassItemID(), 60);
    EXPECT_EQ(dialog->getHeld(), 4);
    press(dialog, "dialog_ok");
    pump.step(1);
    EXPECT_EQ(screen->getDialog(), nullptr);
    EXPECT_EQ(lobby->getMode(), 119);
}

}  // namespace
}  // namespace lobbytest
