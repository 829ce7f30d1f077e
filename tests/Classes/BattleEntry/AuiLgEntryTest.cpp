/*
 * Drives the single and team league entry screens from the outside: player data goes in, a named
 * button is tapped, and the lobby mode, the screen's step, its texts and its dialogs are read
 * back. The fixture sets a fixed clock, the tuning, the texts and an open league period, and each
 * case then overwrites what it is about. The data has to be in place before the screen is opened,
 * because several checks read the screen before a frame has run. A tap takes effect when a frame
 * runs after it. Screens are retained where they are read after the lobby may have moved on.
 */
#include <gtest/gtest.h>

#include "BattleEntry/AuiEntryKit.h"
#include "BattleEntry/AuiLgAlone.h"
#include "BattleEntry/AuiLgMulti.h"
#include "CastleTown/ConfirmBase.h"
#include "GUI/UITextDialog.h"
#include "LobbyFixture.h"
#include "Util/LabelASFont.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiLgAlone;
using CslTown::AuiLgMulti;

// The defaults describe a player who may enter: the period is open and both the entry limit and
// the purchase allowance are above zero. A test that sets neither of them, such as the purchase
// confirmation, depends on that to get past the earlier checks.
class LeagueEntryTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The dates in the cases are chosen around this noon: 27 December has passed, 28 December
        // 00:00 began twelve hours ago, and 29 December is still ahead.
        serverTimeAt("2026-12-28 12:00:00");
        // The class value 5 is what the standing cases turn on: class 5 shows a strength of 0 as a
        // number, class 2 shows it as "none". The two prices differ so that a check on 40 proves
        // the team price was taken, and both lie between the 10 and the 100 rubies the purchase
        // cases hold.
        setTuning(R"({"id":455,"key":"TSUYO_CLASS","value":5},{"id":1,"key":"LEAGUE1_PLAY_RUBY","value":30},)"
                  R"({"id":2,"key":"LEAGUE2_PLAY_RUBY","value":40})");
        addTexts(json(R"({"DATA_NONE": "none", "RANKING_CLASS_PROVISION_ROOKIE": "up to %d",
                          "AUI_TXT_1vs1Entry": "Single"})"));
        auto& period = player().mLeaguePeriodInfo;
        period.mEntryLimitSingle = period.mEntryLimitMulti = 5;
        period.mSLeaguePayCount = period.mMLeaguePayCount = 3;
        leagueDates("2027-01-04 00:00:00", "2027-01-05 00:00:00", "2027-01-12 00:00:00");
    }
    // Sets the three dates that decide whether the panel is open and what it counts towards. All
    // are blanked before parsing, so a case with an empty text or one like "soon" cannot keep a
    // date from the case before it.
    void leagueDates(const char* end, const char* nextStart, const char* nextEnd) {
        auto& period = player().mLeaguePeriodInfo;
        period.mEndDate = period.mNextStartDate = period.mNextEndDate = Util::DateTime();
        period.mEndDate.parse(end);
        period.mNextStartDate.parse(nextStart);
        period.mNextEndDate.parse(nextEnd);
    }
    // The lobby in `mode` with its screen made (no frame run yet).
    template <class T>
    T* openIn(int mode) {
        // The top asks for the league information, whose answer here names
        // no period: the period the case set stays.
        const CslTown::LeaguePeriodInfo period = player().mLeaguePeriodInfo;
        AuiCtrl* lobby = openLobby(7);
        // Put back before setMode, since the league screen is made there and its open state is
        // checked straight after. It also comes before the null check, so the player's period is
        // restored even when no lobby was made.
        player().mLeaguePeriodInfo = period;
        if (!lobby) return nullptr;
        lobby->setMode(mode, 0);
        // Null when the mode brought up a screen of another type, so a test should assert the
        // result before using it.
        return dynamic_cast<T*>(lobby->getCurrentScreen());
    }
    static std::string fontText(GUIBase* screen, const char* placeholder) {
        engine::ui::Widget* at = find(screen, placeholder);
        auto* font = at ? dynamic_cast<GUIFont*>(at->getChildByName(std::string(placeholder) + "_font")) : nullptr;
        return font ? font->getStringValue() : "<none>";
    }
    // The colour is read from the letters inside the font widget, not from the widget. Black
    // stands for a missing font or letters, so a case that expects plain white fails when there is
    // nothing to read.
    static engine::Color3B fontColour(GUIBase* screen, const char* placeholder) {
        engine::ui::Widget* at = find(screen, placeholder);
        engine::ui::Widget* font = at ? at->getChildByName(std::string(placeholder) + "_font") : nullptr;
        if (!font) return engine::Color3B(0, 0, 0);
        for (engine::Node* child : font->getChildren())
            if (auto* letters = dynamic_cast<Util::LabelASFont*>(child)) return letters->getColor();
        return engine::Color3B(0, 0, 0);
    }
    // Gives the dialog's ID when exactly one is up. Otherwise it gives a text such as "<2
    // dialogs>", so a failed comparison prints how many there were.
    std::string onlyDialog() {
        const std::vector<ErrorDialog*> shown = dialogs();
        return shown.size() == 1 ? shown[0]->getDialogID() : "<" + std::to_string(shown.size()) + " dialogs>";
    }
};

TEST_F(LeagueEntryTest, AReleasedButtonIsFoundByThePartOfItsNameItHolds) {
    namespace kit = CslTown::AuiEntryKit;
    // The released name must contain a whole listed name. "panel/AuiLgMulti.frame1_button" holds
    // the first entry and gives 0, while "frame1_button" is shorter than either entry and gives
    // -1.
    const char* const frames[] = {"AuiLgMulti.frame1_button", "AuiLgMulti.frame2_button"};
    EXPECT_EQ(kit::releasedButton(frames, 2), -1);  // nothing released yet
    const struct {
        const char* tapped;
        int index;
    } cases[] = {
        {"AuiLgMulti.frame2_button", 1},
        {"panel/AuiLgMulti.frame1_button", 0},
        {"AuiLgMulti.frame3_button", -1},
        {"frame1_button", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tapped);
        tap(c.tapped);
        EXPECT_EQ(kit::releasedButton(frames, 2), c.index);
        // Asked after releasedButton for the same tap, so this also shows that the first read
        // leaves the release in place.
        EXPECT_EQ(kit::released("AuiLgMulti.frame1_button"), c.index == 0);
    }
    EXPECT_EQ(kit::releasedButton(frames, 0), -1);
}

// While the period runs the target is its end. After that it is the next start if that is still
// ahead, or the next end once the next period has begun. With next start 28 December 00:00 and the
// clock at noon, the panel is open and counts towards 4 January.
TEST_F(LeagueEntryTest, ThePeriodPanelOpensClosesAndCountsTowardsItsNextDate) {
    struct Case {
        const char* what;
        const char* end;
        const char* nextStart;
        const char* nextEnd;
        bool open;
        const char* target;  // "" : no count-down
        // Whether the panel still has its one refresh ahead. It stays true for a closed panel
        // without a count-down, and is false where the next period has already begun.
        bool refreshes;
    } cases[] = {
        {"in the period", "2026-12-30 00:00:00", "2027-01-01 00:00:00", "2027-01-08 00:00:00", true,
         "2026-12-30 00:00:00", true},
        {"ended, no next period", "2026-12-27 00:00:00", "", "", false, "", true},
        {"ended, before the next", "2026-12-27 00:00:00", "2026-12-29 00:00:00", "2027-01-05 00:00:00", false,
         "2026-12-29 00:00:00", true},
        {"the next period has begun", "2026-12-27 00:00:00", "2026-12-28 00:00:00", "2027-01-04 00:00:00", true,
         "2027-01-04 00:00:00", false},
        {"a next start that is no date", "2026-12-27 00:00:00", "soon", "2027-01-04 00:00:00", false, "", true},
        {"an end that is no date", "--", "2026-12-29 00:00:00", "2027-01-05 00:00:00", false, "2026-12-29 00:00:00",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leagueDates(c.end, c.nextStart, c.nextEnd);
        AuiLgAlone* alone = openIn<AuiLgAlone>(20);
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(alone->isOpen(), c.open);
        EXPECT_EQ(alone->isRefreshing(), c.refreshes);
        Util::DateTime target;
        target.parse(c.target);
        // An empty target expects 0 outright, whatever parsing the empty text left in the local
        // date.
        EXPECT_EQ(alone->getTarget().mPassedSec, *c.target ? target.mPassedSec : 0);
        EXPECT_EQ(shown(find(alone, "image_single_close")), !c.open);
        EXPECT_EQ(shown(find(alone, "NL_time")), c.open);
        engine::ui::Widget* button = find(alone, "AuiLgAlone.frame1_button");
        EXPECT_EQ(locked(button), !c.open);
    }
}

TEST_F(LeagueEntryTest, AnEmptyNextStartFromTheServerReplacesTheOneHeld) {
    auto& period = player().mLeaguePeriodInfo;
    period.initWithJson(json(R"({"leagueInfo": {"endDate": "2026-12-27 00:00:00",
                                                "nextStartDate": "2026-12-29 00:00:00"}})"));
    // Makes sure a next start was really held; otherwise the zero after the second answer would
    // prove nothing.
    ASSERT_GT(period.mNextStartDate.mPassedSec, 0);
    period.initWithJson(json(R"({"leagueInfo": {"endDate": "2026-12-27 00:00:00", "nextStartDate": ""}})"));
    EXPECT_EQ(period.mNextStartDate.mPassedSec, 0);
    AuiLgAlone* alone = openIn<AuiLgAlone>(20);
    ASSERT_NE(alone, nullptr);
    EXPECT_FALSE(alone->isOpen());
    EXPECT_EQ(alone->getTarget().mPassedSec, 0) << "closed without a count-down";
}

// Ranks 0 and -1 both show as "---". The second colour appears for class 2 with a strength of 7,
// but neither for class 5 nor for the "none" text.
TEST_F(LeagueEntryTest, TheStandingShowsRankPointsAndStrengthByClass) {
    struct Case {
        int leagueClass;
        int rank;
        int strength;
        const char* rankShown;
        const char* strengthShown;
        bool secondColour;
    } cases[] = {
        {5, 0, 0, "---", "0", false},  {5, 3, 12, "3", "12", false}, {2, -1, 0, "---", "none", false},
        {2, 1, 7, "1", "7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.leagueClass) + "/" + std::to_string(c.rank) + "/" + std::to_string(c.strength));
        player().mLeagueClass = c.leagueClass;
        player().mLeagueRank = c.rank;
        player().mTsuyoPt = c.strength;
        player().mLeaguePt = 340;
        AuiLgAlone* alone = openIn<AuiLgAlone>(20);
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(fontText(alone, "NC_my_ranking"), c.rankShown);
        EXPECT_EQ(fontText(alone, "NC_my_leaguep"), "340");
        EXPECT_EQ(fontText(alone, "NC_my_tsuyop"), c.strengthShown);
        EXPECT_EQ(fontColour(alone, "NC_my_tsuyop") != engine::Color3B(255, 255, 255), c.secondColour);
    }
    // A rookie class names its limit; another its point range.
    player().mLeaguePeriodInfo.mRequirement = 1;
    // With the requirement at 1 just the upper bound is used, giving "up to 90" from the text set
    // up for the fixture. With 0 both bounds appear, as "10-90".
    player().mLeaguePeriodInfo.mMin = 10;
    player().mLeaguePeriodInfo.mMax = 90;
    AuiLgAlone* alone = openIn<AuiLgAlone>(20);
    EXPECT_FALSE(shown(find(alone, "umap_caption")));
    EXPECT_EQ(textOf(alone, "image_league", "text_caption"), "up to 90");
    player().mLeaguePeriodInfo.mRequirement = 0;
    alone = openIn<AuiLgAlone>(20);
    EXPECT_TRUE(shown(find(alone, "umap_caption")));
    EXPECT_EQ(fontText(alone, "NL_umap_caption"), "10-90");
}

// Each row fails or passes at one check while later values would say otherwise. A limit of 0 stops
// the entry despite three tickets, one ticket enters without allowance or purchases, and an
// allowance of 0 gives the no-ticket error despite five purchases.
TEST_F(LeagueEntryTest, TheSingleEntryTakesLimitTicketsAllowanceAndPurchasesInThatOrder) {
    struct Case {
        int limit, tickets, allowance, purchases;
        const char* dialog;  // null: no error
        int mode;            // the lobby's mode after the press
        bool confirmation;
    } cases[] = {
        {0, 3, 3, 3, "DLT_MSG_entry_limit_over", 20, false},
        {5, 1, 0, 0, nullptr, 21, false},
        {5, 0, 0, 5, "DLT_ERR_SLG_NO_TICKET", 20, false},
        {5, 0, 2, 4, nullptr, 20, true},
        {5, 0, 2, 0, "DLT_ERR_SLG_RUBY_MAX", 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit) + " " + std::to_string(c.tickets) + " " + std::to_string(c.allowance) +
                     " " + std::to_string(c.purchases));
        auto& period = player().mLeaguePeriodInfo;
        period.mEntryLimitSingle = c.limit;
        period.mSLeaguePayCount = c.allowance;
        player().mLeagueTicketCount = c.tickets;
        // The count of item 24 is what the screen takes as purchases left for the single entry;
        // the team entry uses item 25.
        player().decodeItemArr(json(R"([{"itemID": 24, "count": )" + std::to_string(c.purchases) + "}]"));
        AuiLgAlone* alone = openIn<AuiLgAlone>(20);
        ASSERT_NE(alone, nullptr);
        // The lobby may leave this screen during the press, as in the row that ends in mode 21,
        // yet its confirmation is read afterwards. The extra reference keeps it alive until the
        // release at the end of the case.
        alone->retain();
        frames(1);
        tap("AuiLgAlone.frame1_button");
        frames(1);
        EXPECT_EQ(AuiCtrl::getInstance()->getMode(), c.mode);
        EXPECT_EQ(alone->getConfirmCtrl() != nullptr, c.confirmation);
        if (c.dialog) {
            EXPECT_EQ(onlyDialog(), c.dialog);
            // Step 3 holds the screen until the error is dismissed; the next frame then sends the
            // lobby to mode 8. Step 2 waits for the purchase confirmation, and step 1 for the
            // button.
            EXPECT_EQ(alone->getStep(), 3);
            frames(1);
            EXPECT_EQ(AuiCtrl::getInstance()->getMode(), 20) << "until the dialog is answered";
            dismissErrors();
            frames(1);
            EXPECT_EQ(AuiCtrl::getInstance()->getMode(), 8);
        }
        if (c.confirmation) {
            EXPECT_EQ(alone->getStep(), 2);
            // This case leaves the confirmation unanswered, so it is taken down by hand before the
            // next case opens its screen.
            alone->removeConfirmCtrl();
        }
        alone->release();
        dismissErrors();
    }
}

TEST_F(LeagueEntryTest, ThePurchaseConfirmationEntersOrReturnsToTheButton) {
    // No tickets but two purchases left, together with the fixture's allowance of 3, makes the
    // press lead to the confirmation in each case.
    player().mLeagueTicketCount = 0;
    player().decodeItemArr(json(R"([{"itemID": 24, "count": 2}])"));
    struct Case {
        int rubies;
        std::vector<const char*> buttons;
        int mode;
        // -1 skips the step check, for the case where the lobby has gone on to mode 21 and left
        // the screen.
        int step;
    } cases[] = {{100, {"dialog_Lack.dialog_ruby"}, 21, -1},
                 {100, {"dialog_Lack.dialog_close"}, 20, 1},
                 // Too few: the missing-rubies notice, which only closes.
                 {10, {"dialog_Lack.dialog_ruby", "dialog_Lack.dialog_close"}, 20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.back());
        holdRubies(c.rubies);
        AuiLgAlone* alone = openIn<AuiLgAlone>(20);
        ASSERT_NE(alone, nullptr);
        alone->retain();
        frames(1);
        tap("AuiLgAlone.frame1_button");
        frames(1);
        ASSERT_EQ(alone->getStep(), 2);
        answerConfirm(alone, c.buttons);
        frames(1);
        EXPECT_EQ(AuiCtrl::getInstance()->getMode(), c.mode);
        if (c.step >= 0) {
            EXPECT_EQ(alone->getStep(), c.step);
        }
        alone->release();
    }
}

TEST_F(LeagueEntryTest, TheEndOfTheCountDownRefreshesThePanelOnce) {
    // Two seconds before the period ends, so the first frame still finds the panel open with its
    // refresh ahead. One second past the end, a single frame closes it and moves the target to the
    // next start.
    serverTimeAt("2026-12-29 23:59:58");
    leagueDates("2026-12-30 00:00:00", "2027-01-01 00:00:00", "2027-01-08 00:00:00");
    AuiLgAlone* alone = openIn<AuiLgAlone>(20);
    ASSERT_NE(alone, nullptr);
    EXPECT_TRUE(alone->isOpen());
    frames(1);
    EXPECT_TRUE(alone->isRefreshing());
    serverTimeAt("2026-12-30 00:00:01");
    frames(1);
    EXPECT_FALSE(alone->isOpen()) << "closed until the next start";
    EXPECT_FALSE(alone->isRefreshing());
    Util::DateTime next;
    next.parse("2027-01-01 00:00:00");
    EXPECT_EQ(alone->getTarget(), next);
    serverTimeAt("2027-01-01 00:00:01");
    // The clock is now past the next start, but the refresh was used up at the end of the period,
    // so the panel stays closed.
    frames(2);
    EXPECT_FALSE(alone->isOpen()) << "no second refresh";
}

// The first button leads to mode 35 and the second to 41. The team entry has its own limit,
// allowance, tickets and purchase item, and its errors lead to mode 26 instead of the single
// entry's 8. The third row holds a ticket and still fails, because the limit is checked first.
TEST_F(LeagueEntryTest, TheTeamEntryChoosesItsSizeAndLeadsErrorsToTheGroupEntry) {
    struct Case {
        const char* button;
        int limit, tickets, allowance, purchases;
        const char* dialog;
        int mode;
    } cases[] = {
        {"AuiLgMulti.frame1_button", 5, 1, 0, 0, nullptr, 35},
        {"AuiLgMulti.frame2_button", 5, 1, 0, 0, nullptr, 41},
        {"AuiLgMulti.frame2_button", 0, 1, 3, 3, "DLT_MSG_entry_limit_over", 34},
        {"AuiLgMulti.frame1_button", 5, 0, 0, 3, "DLT_ERR_MLG_NO_TICKET", 34},
        {"AuiLgMulti.frame1_button", 5, 0, 3, 0, "DLT_ERR_MLG_RUBY_MAX", 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.limit) + " " + std::to_string(c.tickets));
        auto& period = player().mLeaguePeriodInfo;
        period.mEntryLimitMulti = c.limit;
        period.mMLeaguePayCount = c.allowance;
        player().mLeagueTeamTicketCount = c.tickets;
        player().decodeItemArr(json(R"([{"itemID": 25, "count": )" + std::to_string(c.purchases) + "}]"));
        AuiLgMulti* multi = openIn<AuiLgMulti>(34);
        ASSERT_NE(multi, nullptr);
        multi->retain();
        frames(1);
        tap(c.button);
        frames(1);
        EXPECT_EQ(AuiCtrl::getInstance()->getMode(), c.mode);
        if (c.dialog) {
            EXPECT_EQ(onlyDialog(), c.dialog);
            dismissErrors();
            frames(1);
            EXPECT_EQ(AuiCtrl::getInstance()->getMode(), 26);
        }
        multi->release();
    }
}

TEST_F(LeagueEntryTest, ABoughtTeamEntryOpensTheSizeThatWasChosen) {
    player().mLeagueTeamTicketCount = 0;
    player().decodeItemArr(json(R"([{"itemID": 25, "count": 120}])"));
    holdRubies(100);
    AuiLgMulti* multi = openIn<AuiLgMulti>(34);
    ASSERT_NE(multi, nullptr);
    multi->retain();
    frames(1);
    tap("AuiLgMulti.frame2_button");
    frames(1);
    ASSERT_EQ(multi->getStep(), 2);
    // The size is kept while the confirmation is open, because the tap on the second button is
    // long over when the purchase is answered. Without it the lobby could not tell 41 from 35.
    EXPECT_EQ(multi->getBoughtMode(), 41);
    ASSERT_NE(multi->getConfirmCtrl(), nullptr);
    ASSERT_NE(confirmDialogOf(multi->getConfirmCtrl()), nullptr);
    engine::ui::Widget* limit =
        GUIBase::getChildByNameRec(confirmDialogOf(multi->getConfirmCtrl())->getRootWidget(), "blowoff_frame");
    ASSERT_NE(limit, nullptr);
    EXPECT_FALSE(limit->isEnabled()) << "120 purchases left: no limit shown";
    // The price comes from the second tuning entry, 40 and not 30, and the 100 rubies held cover
    // it, so the ruby button leads to the entry and not to the missing-rubies notice.
    EXPECT_EQ(multi->getConfirmCtrl()->getPrice(), 40);
    answerConfirm(multi, "dialog_Lack.dialog_ruby");
    frames(1);
    EXPECT_EQ(AuiCtrl::getInstance()->getMode(), 41);
    multi->release();
}

}  // namespace
}  // namespace lobbytest
