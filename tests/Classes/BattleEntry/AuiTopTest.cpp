/*
 * Opens the battle entry's top screen in a lobby and checks its frames, badges, locks, notices and
 * period timers against prepared state. The fixture puts down a base of clock, castle level and
 * texts; a test then changes the player, schedules, tuning values or MaintenanceInfo and opens the
 * screen, mostly through openTop. These objects are shared, so tests that loop over rows write the
 * differing values again. Clock changes take effect when frames run.
 */
#include <gtest/gtest.h>

#include "BattleEntry/AuiTop.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/ui/CsltClassUp2.h"
#include "LobbyFixture.h"
#include "engine/ui/ScrollView.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiTop;

class TopTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        serverTimeAt("2026-12-28 12:00:00");
        player().setCastleLevel(20);
        player().mBattleEventSchedule.mTrophyOpenFlg = true;
        // The format marks stay in the texts so that a test sees which value was put in: a stadium
        // level of 7 turns "castle %d" into "castle 7".
        addTexts(json(R"({"AUI_TXT_BATTLE": "Battle", "AUI_TXT_ALONE": "Solo", "AUI_TXT_MNT1": "Maintenance",
                          "AUI_TXT_MNT2": "from %s to %s", "AUI_TXT_STDM_LOCK_FMT": "castle %d",
                          "AUI_TXT_TROPHY_LOCK": "trophy at %d", "AUI_TXT_NOTROPHY": "No trophy",
                          "AUI_TXT_NOTROPHY_DATE": "from %s", "TROPHY_PREPARATION": "soon",
                          "AUI_TEXT_MNT3": "battles stop at %s", "AUI_TEXT_MNT4": "all stops at %s",
                          "REMAIN_FMT_SEC": "%2ds"})"));
    }
    // The lobby opened at its top with the league information answered.
    AuiTop* openTop() {
        AuiCtrl* lobby = openLobby(7);
        if (!lobby) return nullptr;
        // Two frames bring the screen from the answered request to step 3. The cast gives null for
        // another kind of screen, so callers assert the result.
        frames(2);
        return dynamic_cast<AuiTop*>(lobby->getCurrentScreen());
    }
    // Searches the screen that is alive now, so the same call works after a second openTop; widget
    // pointers kept from before belong to the replaced screen.
    engine::ui::Widget* at(const char* name) { return find(AuiTop::mpInstance, name); }
    // The digits of the counts do not collide, so a badge's sum tells which tickets went in: 1011
    // is 1 + 10 + 1000, and 2026 is 2 + 4 + 20 + 2000.
    void giveTickets() {
        player().mLeagueTicketCount = 1;
        player().mLeagueTeamTicketCount = 2;
        player().mVersusTicketCount = 4;
        player().decodeItemArr(json(R"([{"itemID": 27, "count": 10}, {"itemID": 28, "count": 20},
            {"itemID": 36, "count": 100}, {"itemID": 48, "count": 1000}, {"itemID": 49, "count": 2000}])"));
    }
};

TEST_F(TopTest, NothingShowsBeforeTheLeagueInformationThenTheFramesAndTheTitle) {
    openTownFrame();
    InputManager::getInstance();
    CslTown::registerEntryScreens();
    // Built step by step instead of through openTop, because the hidden state at step 0 is over by
    // the time openTop returns.
    AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    auto* top = dynamic_cast<AuiTop*>(lobby->getCurrentScreen());
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->isVisible()) << "hidden until the league information";
    EXPECT_EQ(top->getStep(), 0);
    EXPECT_EQ(frame->getTitleText(), "Battle");
    ASSERT_TRUE(answered());
    // With the field badges the opened frame asked for.
    EXPECT_EQ(lastActs(), (std::vector<std::string>{"castle/getBadgeCount2", "league/info"})) << "sent at once";
    frames(2);
    EXPECT_TRUE(top->isVisible());
    EXPECT_EQ(top->getStep(), 3);
    EXPECT_EQ(textOf(top, "AuiTop.frame1_button", "title1"), "Solo");
    EXPECT_EQ(top->getFrameGroup()->getName(), "null_two");
}

TEST_F(TopTest, FramesLeadToTheirModes) {
    struct Case {
        const char* button;
        int mode;
    } cases[] = {{"AuiTop.frame1_button", 8}, {"AuiTop.frame2_button", 25}, {"AuiTop.frame3_button", 76},
                 {"AuiTop.frame4_button", 117}};
    scheduleStadium(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NE(openTop(), nullptr);
        // Set for every row but checked only for mode 25, whose frame must clear it.
        AuiCtrl::sbViewerMode = true;
        tap(c.button);
        frames(1);
        EXPECT_EQ(AuiCtrl::getInstance()->getMode(), c.mode);
        EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr);
        if (c.mode == 25) {
            EXPECT_FALSE(AuiCtrl::sbViewerMode);
        }
    }
}

TEST_F(TopTest, BadgesCountTicketsOfOpenEventsAndUnlockedFrames) {
    // Below the league level the league tickets 1 and 2 drop out, so 1011 becomes 1010 and 2026
    // becomes 2024. With only open events the items drop out instead, leaving 1 and 2 + 4. Battle
    // maintenance brings all four badges to 0.
    struct Case {
        const char* what;
        int castle, stadiumLevel, leagueLevel;
        bool maintenance, openOnly;
        int b1, b2, b3, b4;
    } cases[] = {
        {"all counted", 20, 5, 5, false, false, 1011, 2026, 100, 0},
        {"battle maintenance", 20, 5, 5, true, false, 0, 0, 0, 0},
        {"below the league level", 20, 5, 21, false, false, 1010, 2024, 100, 0},
        {"only open events", 20, 5, 5, false, true, 1, 6, 0, 0},
    };
    giveTickets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().setCastleLevel(c.castle);
        scheduleStadium(c.stadiumLevel);
        // The object is shared between rows, so the flag is written each time; the third row needs
        // the second row's true taken back.
        MaintenanceInfo::getInstance()->mbBattleMainte = c.maintenance;
        // The entries are joined as text, so the optional second one brings its own comma. A
        // league level of 21 against castle 20 locks the league in the third row.
        setTuning(R"({"id":1,"key":"LG_UNLOCK_CSL_LEVEL","value":)" + std::to_string(c.leagueLevel) + "}" +
                  (c.openOnly ? R"(,{"id":581,"key":"A","value":1})" : ""));
        AuiTop* top = openTop();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(badgeOf(top, "frame1", "ticketBadge01"), c.b1);
        EXPECT_EQ(badgeOf(top, "frame2", "ticketBadge02"), c.b2);
        EXPECT_EQ(badgeOf(top, "frame3", "ticketBadge03"), c.b3);
        EXPECT_EQ(badgeOf(top, "frame4", "ticketBadge04"), c.b4);
    }
}

TEST_F(TopTest, TheStadiumOpensAtItsLevelAndALevelOfNoneMeansTen) {
    // Both levels are tried at the exact castle level and one below, since equality opens the
    // frame: castle 7 opens level 7, castle 6 does not. A level of -1 falls back to 10, so 10
    // opens and 9 does not.
    struct Case {
        int scheduleLevel, castle;
        bool open;
    } cases[] = {{7, 7, true}, {7, 6, false}, {-1, 10, true}, {-1, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scheduleLevel) + " at castle " + std::to_string(c.castle));
        scheduleStadium(7);
        player().mStadiumSchedule.mCastleLv = c.scheduleLevel;  // enabled, with a level of none
        player().setCastleLevel(c.castle);
        AuiTop* top = openTop();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(AuiTop::stadiumUnlockLevel(), c.scheduleLevel > 0 ? c.scheduleLevel : 10);
        EXPECT_EQ(locked(at("AuiTop.frame4_button")), !c.open);
        EXPECT_EQ(shown(at("frame4_panel")), !c.open);
        if (!c.open) {
            EXPECT_EQ(textOf(top, "frame4_panel", "text_title"), "castle " + std::to_string(AuiTop::stadiumUnlockLevel()));
        }
    }
}

TEST_F(TopTest, BattleMaintenanceCoversTheGroupTrophyAndStadiumFrames) {
    scheduleStadium(5);
    MaintenanceInfo* info = MaintenanceInfo::getInstance();
    info->mbBattleMainte = true;
    info->mNoBattleStartTime.parse("2026-12-28 10:00:00");
    info->mNoBattleEndTime.parse("2026-12-28 14:00:00");
    AuiTop* top = openTop();
    ASSERT_NE(top, nullptr);
    // Frame 1 is left out because it stays usable during battle maintenance, as the check after
    // the loop shows.
    for (int i = 2; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const std::string panel = "frame" + std::to_string(i) + "_panel";
        const std::string button = "AuiTop.frame" + std::to_string(i) + "_button";
        EXPECT_TRUE(shown(at(panel.c_str())));
        EXPECT_TRUE(locked(at(button.c_str())));
        EXPECT_EQ(textOf(top, panel.c_str(), "text_title"), "Maintenance");
        EXPECT_NE(textOf(top, panel.c_str(), "text_lead").find("from "), std::string::npos);
        // The hidden lock icon tells a maintenance panel from a locked trophy panel, which shows
        // it.
        EXPECT_FALSE(shown(GUIBase::getChildByNameRec(at(panel.c_str()), "icon_lock")));
    }
    EXPECT_FALSE(locked(at("AuiTop.frame1_button")));
    EXPECT_FALSE(shown(at("free_frame")));
    EXPECT_FALSE(shown(at("frame3_ribbon")));
}

TEST_F(TopTest, WithoutAStadiumTheFourthFrameGoesAndTheOthersKeepTheirPlaces) {
    AuiTop* top = openTop();
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(shown(at("AuiTop.frame4_button")));
    EXPECT_FALSE(shown(at("frame4_panel")));
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(at("ScrollView"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDirection(), engine::ui::ScrollViewDirection::NONE);
    const char* moved[] = {"AuiTop.frame2_button", "frame3_ribbon", "AuiTop.frame4_button"};
    float without[3];
    // Copied as plain numbers, because the next openTop replaces the screen and its widgets.
    for (int i = 0; i < 3; ++i) without[i] = at(moved[i])->getPosition().x;

    scheduleStadium(5);
    top = openTop();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(shown(at("AuiTop.frame4_button")));
    EXPECT_EQ(dynamic_cast<engine::ui::ScrollView*>(at("ScrollView"))->getDirection(),
              engine::ui::ScrollViewDirection::HORIZONTAL);
    const float by[] = {20.f, 40.f, 60.f};
    // With the fourth frame present, each place moves 20 further left than the one before: the
    // second by 20, the third by 40, the fourth by 60.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(at(moved[i])->getPosition().x, without[i] - by[i]) << moved[i];
}

TEST_F(TopTest, TheTrophyFrameLocksOrFollowsItsPeriodWithoutReopening) {
    // Locked: the panel names the level, and the ribbon stays away.
    player().mBattleEventSchedule.mTrophyOpenFlg = false;
    player().mBattleEventSchedule.mTrophyOpenLv = 30;
    AuiTop* top = openTop();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(locked(at("AuiTop.frame3_button")));
    EXPECT_EQ(textOf(top, "frame3_panel", "text_title"), "trophy at 30");
    EXPECT_TRUE(shown(GUIBase::getChildByNameRec(at("frame3_panel"), "icon_lock")));
    EXPECT_FALSE(shown(at("frame3_ribbon")));

    // Unlocked: not yet started, then running, then over.
    player().mBattleEventSchedule.mTrophyOpenFlg = true;
    auto& next = player().mBattleEventSchedule.mTrophyNext;
    next.singleStart.parse("2026-12-28 12:00:10");
    next.singleEnd.parse("2026-12-28 12:00:20");
    top = openTop();
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(shown(at("frame3_ribbon")));
    EXPECT_TRUE(shown(at("frame3_panel")));
    EXPECT_EQ(textOf(top, "frame3_panel", "text_title"), "No trophy");
    EXPECT_EQ(textOf(top, "frame3_panel", "text_lead").rfind("from ", 0), 0u);

    // Only the clock moves and one frame runs, so the change has to come from the screen's own
    // update. From 12:00:11 to the end at 12:00:20 leaves 9 s, which "%2ds" pads to " 9s".
    serverTimeAt("2026-12-28 12:00:11");
    frames(1);
    EXPECT_TRUE(shown(at("frame3_ribbon"))) << "running";
    EXPECT_FALSE(shown(at("frame3_panel")));
    EXPECT_EQ(timeOf(top, "frame3_ribbon", "SC_time"), " 9s");

    // One second past the end, with no later period set, the lead falls back to the text without a
    // date.
    serverTimeAt("2026-12-28 12:00:21");
    frames(1);
    EXPECT_FALSE(shown(at("frame3_ribbon"))) << "over";
    EXPECT_EQ(textOf(top, "frame3_panel", "text_lead"), "soon");
    EXPECT_EQ(AuiTop::mpInstance, top) << "the same screen throughout";
}

TEST_F(TopTest, AnAnnouncedMaintenanceShowsItsNotice) {
    // A notice needs its announcement flag set and its maintenance not yet running; the third row
    // has both flags, so nothing shows.
    struct Case {
        bool notice, running, battleNotice, battleRunning;
        const char* text;
    } cases[] = {
        {true, false, false, false, "all stops at "},
        {false, false, true, false, "battles stop at "},
        {true, true, false, false, nullptr},
        {false, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "none");
        MaintenanceInfo* info = MaintenanceInfo::getInstance();
        // Cleared because the object outlives the row. Both start times are then filled for all
        // rows, so the flags alone decide which notice appears.
        info->clear();
        info->mbNoticeMainte = c.notice;
        info->mbMainte = c.running;
        info->mbNoticeBattleMainte = c.battleNotice;
        info->mbBattleMainte = c.battleRunning;
        info->mStartTime.parse("2026-12-29 10:00:00");
        info->mNoBattleStartTime.parse("2026-12-29 11:00:00");
        AuiTop* top = openTop();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(shown(at("frame_notice")), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(textOf(top, "frame_notice", "text_notice").rfind(c.text, 0), 0u);
        }
    }
}


TEST_F(TopTest, AClassUpShownOverTheTopStandsInTheUntouchedFrameAndGivesBackTheHud) {
    // Closed beforehand, so that finding it open at the end shows that closing the layer brought
    // it back.
    CslTownWidget hud;
    hud.close();
    // The season's end as the server reports it.
    setTuning(R"({"id":428,"key":"CLASS_UP_ENABLE","value":1})");
    player().initWithJson(json(R"({"classChange": {"beforeClass": 2, "afterClass": 3}})"));
    AuiTop* top = openTop();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->getStep(), 3);
    CsltClassUp2* layer = CsltClassUp2::mpInstance;
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), frame) << "in the frame the top lives in";
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->isFrameTouchEnabled());
    layer->close();
    frames(1);
    EXPECT_TRUE(frame->isFrameTouchEnabled()) << "given back";
    EXPECT_TRUE(hud.isOpen());
    EXPECT_EQ(player().mClassUpInfo.mPresentationState, 0) << "the origin reset";
}

}  // namespace
}  // namespace lobbytest
