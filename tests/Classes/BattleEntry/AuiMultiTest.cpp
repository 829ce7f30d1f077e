/*
 * Checks the lobby's screen for group play, mode 26: which frames it shows, what their texts say
 * and which mode a button leads to. Nearly everything is decided when lobby->setMode makes the
 * screen, so the player's data, the tuning, the open events, the window size and the room kind
 * must be set before that call. Player data and AuiCtrl's static fields outlast a screen, so a
 * loop sets or clears them again for its next case. The widgets are looked up through
 * AuiMulti::mpInstance, the screen that is open at that moment.
 */
#include <gtest/gtest.h>

#include "BattleEntry/AuiMulti.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "GUI/Widgets/GUISpriteMarks.h"
#include "LobbyFixture.h"
#include "engine/ui/ScrollView.h"

namespace lobbytest {
namespace {

using CslTown::AuiCtrl;
using CslTown::AuiMulti;

class MultiTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // Noon on a Monday matters twice: the keen event is chosen by the weekday, and its clock
        // is expected to show 12 hours until midnight.
        serverTimeAt("2026-12-28 12:00:00");  // a Monday
        // Level 20 lies above the league's limit of 10 used below, so the league opens unless a
        // test lowers the level.
        player().setCastleLevel(20);
        player().mVersusTicketCount = 3;
        addTexts(json(R"({"AUI4_FREE_PLAY_NO_LIMIT": "no limit", "AUI4_FREE_PLAY_REMAIN": "%d left",
                          "AUI_TXT_VS_TICKET": "versus", "WARN_LG_CASTLE_LEVEL": "castle %d",
                          "AUI_TXT_KEEN_EVENT": "money x%d", "AUI_TXT_CORP2": "Group",
                          "REMAIN_FMT_HOUR_MIN": "%2dh%2dm"})"));
    }
    // The group entry of room kind `roomKind`, made by the lobby without frames run.
    AuiMulti* openMulti(int roomKind = 1) {
        AuiCtrl* lobby = openLobby(7);
        if (!lobby) return nullptr;
        AuiCtrl::siRoomMode = roomKind;  // the room selection's choice
        lobby->setMode(26, 0);
        // The cast gives null if the lobby has opened some other screen, which the callers turn
        // into a failed assertion.
        return dynamic_cast<AuiMulti*>(lobby->getCurrentScreen());
    }
    engine::ui::Widget* at(const char* name) { return find(AuiMulti::mpInstance, name); }
    // Which entries of the free frame show: "d" the day, "1", "2" the events.
    std::string freeShown() {
        // The letters are added in a fixed order, so a result such as "d1" would mean that two
        // entries show at once, and an empty text that none does.
        std::string out;
        engine::ui::Widget* free = at("free_frame");
        if (shown(GUIBase::getChildByNameRec(free, "null_day"))) out += "d";
        if (shown(GUIBase::getChildByNameRec(free, "null_event1"))) out += "1";
        if (shown(GUIBase::getChildByNameRec(free, "null_event2"))) out += "2";
        return out;
    }
};

TEST_F(MultiTest, ALobbyOpenedFromAChatShowsNothingUntilTheLeagueInformation) {
    AuiCtrl* lobby = openLobby(7);
    ASSERT_NE(lobby, nullptr);
    lobby->mChatRoomID = 77;
    lobby->mChatRoomName = "Knights";
    lobby->mbChatReturnAfterBattle = true;
    lobby->setMode(26, 1);
    auto* multi = dynamic_cast<AuiMulti*>(lobby->getCurrentScreen());
    ASSERT_NE(multi, nullptr);
    EXPECT_FALSE(multi->isVisible());
    EXPECT_EQ(multi->getStep(), 1);
    // The answer alone does not show the screen: one more frame is needed, in which it takes the
    // answer and goes from step 1 to step 2.
    ASSERT_TRUE(answered());
    EXPECT_EQ(lastActs(), std::vector<std::string>{"league/info"});
    frames(1);
    EXPECT_TRUE(multi->isVisible());
    EXPECT_EQ(multi->getStep(), 2);
    EXPECT_EQ(frame->getTitleText(), "Knights") << "the chat room names the screen";

    // From the room selection it shows at once.
    lobby->mChatRoomID = 0;
    lobby->mChatRoomName.clear();
    lobby->setMode(26, 0);
    multi = dynamic_cast<AuiMulti*>(lobby->getCurrentScreen());
    ASSERT_NE(multi, nullptr);
    EXPECT_TRUE(multi->isVisible());
    EXPECT_EQ(multi->getStep(), 2);
    EXPECT_EQ(frame->getTitleText(), "Group");
}

TEST_F(MultiTest, TheControllerRenamesTheScreenAndLendsTheTutorialItsScrollView) {
    AuiCtrl* lobby = openLobby(7);
    ASSERT_NE(lobby, nullptr);
    // The name starts with a value of its own to show that a refused getChatRoomName leaves the
    // argument untouched.
    std::string name = "kept";
    EXPECT_FALSE(lobby->getChatRoomName(name));
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(lobby->tutorialCameraMove(1, 0.5f), 0) << "the top has no camera";
    lobby->setMode(26, 0);
    auto* multi = dynamic_cast<AuiMulti*>(lobby->getCurrentScreen());
    ASSERT_NE(multi, nullptr);
    lobby->setChatRoomName("Lancers");
    EXPECT_TRUE(lobby->getChatRoomName(name));
    EXPECT_EQ(name, "Lancers");
    EXPECT_EQ(frame->getTitleText(), "Lancers");
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(multi->getScrollView());
    ASSERT_NE(scroll, nullptr);
    lobby->setScrollEnabled(false, "AuiSelRoom");
    EXPECT_TRUE(scroll->isInertiaScrollEnabled()) << "another screen's name";
    lobby->setScrollEnabled(false, "AuiMulti");
    EXPECT_FALSE(scroll->isInertiaScrollEnabled());
    // The tutorial can still move the view after it has been locked by name: the lock turns off
    // the inertia, not the automatic scrolling.
    EXPECT_EQ(lobby->tutorialCameraMove(1, 0.5f), 1);
    EXPECT_TRUE(scroll->isAutoScrolling());
}

TEST_F(MultiTest, FreePassesShowTheirCountAndAboveNineHundredNinetyNineNoLimit) {
    // The rows stand on both sides of the limits: 0 to 1 brings up the comment, and 999 to 1000
    // changes the number into the text without one.
    struct Case {
        int passes;
        const char* comment;  // null: the versus tickets instead
    } cases[] = {{0, nullptr}, {1, "1 left"}, {999, "999 left"}, {1000, "no limit"}, {5000, "no limit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passes);
        player().decodeItemArr(json(R"([{"itemID": 21, "count": )" + std::to_string(c.passes) + "}]"));
        AuiMulti* multi = openMulti(1);
        ASSERT_NE(multi, nullptr);
        // The comment and the ticket band exclude each other: with passes the comment shows,
        // without them the band with the versus tickets.
        EXPECT_EQ(shown(at("frame_comment")), c.comment != nullptr);
        EXPECT_EQ(shown(at("free_obi")), c.comment == nullptr);
        if (c.comment) {
            EXPECT_EQ(textOf(multi, "frame_comment", "text_comment"), c.comment);
        } else {
            EXPECT_EQ(textOf(multi, "free_obi", "ticket_text"), "versus");
        }
    }
    // Passes of another room kind do not count.
    player().decodeItemArr(json(R"([{"itemID": 21, "count": 5}])"));
    openMulti(2);
    EXPECT_FALSE(shown(at("frame_comment")));
}

TEST_F(MultiTest, TheFreeFrameRotatesEveryHundredTwentyFramesFromItsFirstEntry) {
    struct Case {
        const char* what;
        bool playedVersus;
        std::vector<int> events;
        std::vector<std::string> shownAt;  // at update 1, 120, 121, 241
    } cases[] = {
        {"none", true, {}, {"", "", "", ""}},
        {"one", false, {}, {"d", "d", "d", "d"}},
        {"two", false, {1}, {"d", "d", "1", "d"}},
        {"three", false, {1, 2}, {"d", "d", "1", "2"}},
        {"an event without a place", false, {7}, {"d", "d", "d", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The day's entry depends on this mark: it is in the rotation only while the player has
        // not yet played a versus battle.
        player().mIsPlayVersus = c.playedVersus ? 1 : 0;
        // The player keeps the events of the case before, so they are cleared first.
        player().mBattleEventSchedule.mOpenEvents.clear();
        for (int e : c.events) openEvent(5, e, 3);
        AuiMulti* multi = openMulti(1);
        ASSERT_NE(multi, nullptr);
        EXPECT_EQ(shown(at("free_frame")), !c.shownAt[0].empty());
        std::vector<std::string> seen;
        for (int update = 1; update <= 241; ++update) {
            // The screen is updated by hand, since openMulti has run no frames and the count must
            // start at 1. The entry in view is (update - 1) / 120, taken modulo the number of
            // entries: updates 1 and 120 give 0, 121 gives 1, and 241 gives 2, which with two
            // entries is the first again.
            multi->update(1.f / 30.f);
            if (update == 1 || update == 120 || update == 121 || update == 241) seen.push_back(freeShown());
        }
        // Event 7 has no place in the frame and must not take a turn; otherwise update 121 would
        // show an empty frame.
        EXPECT_EQ(seen, c.shownAt);
    }
}

TEST_F(MultiTest, ButtonsLeadToTheirModesAndTheLeagueWarnsBelowItsLevel) {
    setTuning(R"({"id":1,"key":"LG_UNLOCK_CSL_LEVEL","value":10})");
    // At castle level 9 the league button stays in mode 26, and so does the stadium button,
    // because this is no code room.
    struct Case {
        int castle;
        const char* button;
        int mode;
        bool special;
    } cases[] = {
        {20, "AuiMulti.frame1_button", 27, false}, {20, "AuiMulti.frame2_button", 34, false},
        {9, "AuiMulti.frame2_button", 26, false},  {20, "AuiMulti.frame3_button", 47, false},
        {20, "AuiMulti.frame5_button", 69, false}, {20, "AuiMulti.udesta_button", 26, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.castle));
        player().setCastleLevel(c.castle);
        // The flag starts as the opposite of the expected value, so the check for mode 69 can pass
        // only if the button wrote it.
        AuiCtrl::mbSpecialSubdue = !c.special;
        ASSERT_NE(openMulti(1), nullptr);
        tap(c.button);
        frames(1);
        EXPECT_EQ(AuiCtrl::getInstance()->getMode(), c.mode);
        if (c.mode == 69) {
            EXPECT_EQ(AuiCtrl::mbSpecialSubdue, c.special);
        }
        // A button that leads nowhere must be taken as well, or its name would still be waiting
        // for the next reader.
        EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr);
    }
    player().setCastleLevel(9);
    openMulti(1);
    // The button is left open below the level because the press is what brings up the warning.
    EXPECT_FALSE(locked(at("AuiMulti.frame2_button"))) << "below the level it stays touchable";
    EXPECT_TRUE(at("AuiMulti.frame2_button")->isTouchEnabled());
}

TEST_F(MultiTest, CodeRoomsHideTheSoloStyleFramesAndHaveTheStadiumVersusOnlyWithItsValue) {
    for (bool stadiumVersus : {false, true}) {
        SCOPED_TRACE(stadiumVersus);
        // Both tunings switch on Monday's keen event with value 3, so its absence below comes from
        // the room kind and not from the tuning.
        setTuning(stadiumVersus ? R"({"id":618,"key":"A","value":1},{"id":1,"key":"BTLEVT_KX_MON","value":3})"
                                : R"({"id":1,"key":"BTLEVT_KX_MON","value":3})");
        AuiMulti* multi = openMulti(4);
        ASSERT_NE(multi, nullptr);
        EXPECT_TRUE(multi->isCodeRoom());
        for (const char* hidden : {"AuiMulti.frame1_button", "AuiMulti.frame2_button", "AuiMulti.frame5_button",
                                   "league_obi", "subdue_obi"})
            EXPECT_FALSE(shown(at(hidden))) << hidden;
        EXPECT_TRUE(shown(at("AuiMulti.frame3_button")));
        // Without the value the button is not merely hidden: the lookup finds no such widget.
        EXPECT_EQ(at("AuiMulti.udesta_button") != nullptr, stadiumVersus);
        EXPECT_FALSE(shown(at("attack_day_frame"))) << "no keen event in code rooms";
        if (stadiumVersus) {
            EXPECT_NE(at("udesta_panel"), nullptr);
            EXPECT_NE(at("udestaBadge"), nullptr);
            EXPECT_TRUE(locked(at("AuiMulti.udesta_button"))) << "no stadium versus period";
            EXPECT_LT(at("AuiMulti.frame3_button")->getPosition().x, at("AuiMulti.udesta_button")->getPosition().x);
        }
    }
    // The stadium versus button leads to its mode only in code rooms.
    AuiMulti* multi = openMulti(4);
    // The tuning of the loop's last pass still holds here, so this room has its stadium button.
    ASSERT_NE(multi, nullptr);
    tap("AuiMulti.udesta_button");
    frames(1);
    EXPECT_EQ(AuiCtrl::getInstance()->getMode(), 133);
}

TEST_F(MultiTest, TheKeenEventOpensByTheWeekdayAndIsNotReopenedWhileShown) {
    struct Case {
        const char* key;
        int value;
        bool open;
    } cases[] = {{"BTLEVT_KX_MON", 3, true}, {"BTLEVT_KX_MON", 1, false}, {"BTLEVT_KX_TUE", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        setTuning(std::string(R"({"id":1,"key":")") + c.key + R"(","value":)" + std::to_string(c.value) + "}");
        AuiMulti* multi = openMulti(1);
        ASSERT_NE(multi, nullptr);
        EXPECT_EQ(shown(at("attack_day_frame")), c.open);
        // The remaining checks read the texts and the mark of an open event, which the closed
        // cases do not show.
        if (!c.open) continue;
        EXPECT_EQ(textOf(multi, "attack_day_frame", "text_title"), "money x3");
        EXPECT_EQ(timeOf(multi, "null_set", "SC_time"), "12h 0m") << "to the next midnight";
        // Two more calls on an event already shown would add a second and a third mark if the
        // check did not notice that it is open.
        multi->checkKeenEvent();
        multi->checkKeenEvent();
        // The icon keeps its own picture; the mark is made once.
        int marks = 0;
        for (engine::Node* child : at("icon_money")->getChildren()) marks += dynamic_cast<GUIMoneyUpIcon*>(child) != nullptr;
        EXPECT_EQ(marks, 1) << "made once";
    }
}

TEST_F(MultiTest, TheSixFrameFormWhileTheSpecialSubdueRunsAndTheScrollWidths) {
    // Frames 210 wide; on windows of 3:2 or narrower the tournament, subdue
    // (and in the six-frame form special subdue) columns count 1.5 times.
    struct Case {
        float windowWidth;
        bool special, tournament;
        const char* view;
        // With frames of 210, a wide column adds 315 and a plain one 210. The special form at 960
        // thus adds 630, or 840 with the tournament. 960 x 640 is exactly 3:2 and still counts as
        // narrow; 1136 x 640 does not.
        float inner;  // beyond the layout's width
    } cases[] = {
        {1136.f, false, false, "ScrollView", 210.f},
        {960.f, false, false, "ScrollView", 1.5f * 210.f},
        {960.f, true, false, "ScrollView_s", 1.5f * 210.f + 1.5f * 210.f},
        {960.f, true, true, "ScrollView_s", 1.5f * 210.f + 1.5f * 210.f + 210.f},
        {1136.f, false, true, "ScrollView", 210.f + 210.f},
    };
    for (const Case& c : cases) {
        // The size is set before the lobby opens, since the screen measures its columns when it is
        // made.
        director()->setFrameSize(c.windowWidth, 640.f);
        SCOPED_TRACE(std::string(c.view) + (c.tournament ? " with the tournament" : ""));
        player().mBattleEventSchedule.mOpenEvents.clear();
        if (c.special) openEvent(18, 2001, 1);
        setTuning(c.tournament ? R"({"id":484,"key":"A","value":1})" : "");
        AuiCtrl* lobby = openLobby(7);
        ASSERT_NE(lobby, nullptr);
        AuiCtrl::siRoomMode = 3;
        // The tournament cases have both the tuning value and a chat room, and the others have
        // neither.
        lobby->mChatRoomID = c.tournament ? 5 : 0;
        lobby->setMode(26, 0);
        auto* multi = dynamic_cast<AuiMulti*>(lobby->getCurrentScreen());
        ASSERT_NE(multi, nullptr);
        ASSERT_NE(multi->getScrollView(), nullptr);
        EXPECT_EQ(multi->getScrollView()->getName(), c.view);
        // The form not in use is removed rather than hidden, so a lookup by its name must give
        // null.
        EXPECT_EQ(at(c.special ? "ScrollView" : "ScrollView_s"), nullptr) << "the other form is gone";
        EXPECT_EQ(multi->isTournamentShown(), c.tournament);
        EXPECT_EQ(shown(at("AuiMulti.frame4_button")), c.tournament);
        EXPECT_EQ(shown(at("AuiMulti.frame6_button")), c.special);
        auto* scroll = dynamic_cast<engine::ui::ScrollView*>(multi->getScrollView());
        EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().width, multi->getRootWidget()->getSize().width + c.inner);
    }
}

}  // namespace
}  // namespace lobbytest
