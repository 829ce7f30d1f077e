/*
 * Drives the lobby's room list and its entry-code screen against a scripted server. The usual path
 * is setMode(25), a load check through matching/isRoomUse, the list from gps/info2 and then cells
 * whose buttons open a joining mode; a code goes through matching/checkEntryCode instead. Answers
 * have to be scripted before the step that asks for them, and a test notes a request count
 * beforehand so that listed() can wait for a newer one. Buttons are pressed by name, so a test can
 * also send the name of a hidden or unknown button and check that it is taken without effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleEntry/AuiCodeInput.h"
#include "BattleEntry/AuiSelRoom.h"
#include "CastleTown/CslTownLocation.h"
#include "CastleTown/CsltUICodeDialog.h"
#include "GUI/ErrorDialog.h"
#include "GUI/Text/GUIFont.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "java/JavaRegistry.h"
#include "LobbyFixture.h"
#include "libs/LibLocationSensing/LocationSensing.h"

namespace lobbytest {
namespace {

using CslTown::AuiCodeInput;
using CslTown::AuiCtrl;
using CslTown::AuiScreen;
using CslTown::AuiSelRoom;
using engine::ui::Widget;

constexpr int S(AuiScreen screen) { return static_cast<int>(screen); }

// Turns typed digits into button names, one per character: "12" becomes AuiCodeInput.button_1 and
// AuiCodeInput.button_2.
std::vector<std::string> keys(const char* digits) {
    std::vector<std::string> names;
    for (const char* d = digits; *d; ++d) names.push_back(std::string("AuiCodeInput.button_") + *d);
    return names;
}

// The cells' template is 380 x 110 in a 840 x 300 view.
constexpr float kCellW = 380.f;
constexpr float kCellH = 110.f;
// Two rows of cells no longer fit into this height: 20 + 2 x 150 is 320.
constexpr float kViewH = 300.f;

// League, siege, versus, raid, a mode of no cell, trophy, league 3 vs 3.
const char* const kMixedRooms = R"([
    {"userID": 1, "mode": 11, "name": "ALDER", "joinMemberCount": 1, "fullMemberCount": 2},
    {"userID": 2, "mode": 32, "name": "BRIAR"},
    {"userID": 3, "mode": 51, "name": "CEDAR"},
    {"userID": 4, "mode": 62, "stageID": 1201},
    {"userID": 5, "mode": 99},
    {"userID": 6, "mode": 72, "name": "DUNE"},
    {"userID": 7, "mode": 14, "name": "EMBER", "isFriend": 1}])";

TEST_F(LobbyTest, CellsFillTwoColumnsAndKeepTheirRoomsAnswerIndex) {
    openRoomScreens();
    setTexts({{"AUI_TXT_CORP2", "Group"}});
    struct Case {
        bool watching;
        std::vector<std::string> buttons;
    } cases[] = {
        {false, {"roomBtn0", "roomBtn1", "roomBtn2", "roomBtn3", "roomBtn5", "roomBtn6"}},
        // No siege or raid cells while watching: the numbering keeps its gaps.
        {true, {"roomBtn0", "roomBtn2", "roomBtn5", "roomBtn6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watching ? "watching" : "joining");
        AuiCtrl* lobby = openRooms(kMixedRooms, 25, c.watching);
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(lastAction("gps/info2")["audience"].asInt(), c.watching ? 1 : 0);
        // The number in a button's name is the room's index in the answer, not the place of its
        // cell. The room of mode 99 gets no cell, so number 4 is absent in both lists.
        EXPECT_EQ(roomButtons(lobby), c.buttons);
        // One title: the frame's; the layout's own title label stays hidden under it.
        EXPECT_EQ(frame->getTitleText(), "Group");
        EXPECT_FALSE(widgetOf(lobby, "window_title")->isVisible());

        Widget* templ = widgetOf(lobby, "Attack_list");
        ASSERT_NE(templ, nullptr);
        EXPECT_FALSE(templ->isVisible()) << "templates stay hidden";
        // 7 rooms make 4 rows: 20 + 4 x (h + 40) is above the view, less 12.
        const float inner = 20.f + 4.f * (kCellH + 40.f) - 12.f;
        auto* view = dynamic_cast<engine::ui::ScrollView*>(widgetOf(lobby, "ScrollView1"));
        ASSERT_NE(view, nullptr);
        // With the sizes above this is 20 + 4 x 150 - 12 = 608. All seven rooms count towards the
        // height, so it is the same while watching, when four cells fill only two rows.
        EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, inner);
        for (size_t k = 0; k < c.buttons.size(); ++k) {
            // The cells themselves are numbered without gaps: while watching, unit_list001 is the
            // cell whose button is roomBtn2.
            Widget* cell = widgetOf(lobby, ("unit_list00" + std::to_string(k)).c_str());
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(cell->isVisible());
            // Even cells stand in the template's column, odd ones 380 + 58 = 438 further right.
            EXPECT_FLOAT_EQ(cell->getPositionX(), templ->getPositionX() + (k % 2 ? kCellW + 58.f : 0.f)) << k;
            // The first row is at 608 - 75 - 20 = 513 and each further row 150 lower, as heights
            // count from the bottom.
            EXPECT_FLOAT_EQ(cell->getPositionY(), inner - (kCellH + 40.f) / 2.f - 20.f -
                                                      static_cast<float>(k / 2) * (kCellH + 40.f))
                << k;
        }
        Widget* first = widgetOf(lobby, "unit_list000");
        EXPECT_EQ(labelText(lobby, "text_vacancy", first), "1 of 2");
        EXPECT_EQ(GUIBase::getChildByNameRec(first, "text_vacancy")->getColor(), engine::Color3B(0, 0, 0));
        EXPECT_EQ(labelText(lobby, "text", first), c.watching ? " " : "join league");
        // The second cell is a different room in the two cases: the siege at index 1 when joining,
        // the versus at index 2 when watching.
        EXPECT_EQ(labelText(lobby, "text", widgetOf(lobby, "unit_list001")), c.watching ? "watch versus" : " ");
        EXPECT_FALSE(widgetOf(lobby, "room_desc")->isVisible()) << "cells were made";
        pump.step(1);
    }
}

TEST_F(LobbyTest, TheInnerHeightGrowsOnlyPastTheView) {
    openRoomScreens();
    // One row needs 170 and leaves the height at the view's 300. Three rooms need a second row,
    // and the content becomes 2 x 150 + 8 = 308.
    const struct {
        const char* rooms;
        float inner;
        bool described;
    } cases[] = {
        {"[]", kViewH, true},
        {R"([{"mode": 11}, {"mode": 11}])", kViewH, false},
        // 20 + 2 x (h + 40) = 320 is past the view: 2 x (h + 40) + 8.
        {R"([{"mode": 11}, {"mode": 11}, {"mode": 11}])", 2.f * (kCellH + 40.f) + 8.f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rooms);
        AuiCtrl* lobby = openRooms(c.rooms);
        auto* view = dynamic_cast<engine::ui::ScrollView*>(widgetOf(lobby, "ScrollView1"));
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, c.inner);
        // The description and the comment stand in for the cells, so they show only for an empty
        // list.
        EXPECT_EQ(widgetOf(lobby, "room_desc")->isVisible(), c.described);
        EXPECT_EQ(widgetOf(lobby, "frame_comment")->isVisible(), c.described);
    }
}

TEST_F(LobbyTest, TheLoadStatusFollowsTheRateAgainstTheTwoLimits) {
    openRoomScreens();
    const engine::Color3B white(255, 255, 255), yellow(255, 255, 0), red(255, 0, 0);
    // The rates lie just below and on each limit. A limit belongs to the higher status: 145.0 is
    // already busy and 146.0 already full.
    const struct {
        double rate;
        const char* text;
        engine::Color3B colour;
    } cases[] = {
        {0.0, "calm", white},   {144.9, "calm", white}, {145.0, "busy", yellow},
        {145.9, "busy", yellow}, {146.0, "full", red},   {900.0, "full", red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        // The rate is set before the screen opens, because the load check runs ahead of the room
        // list.
        roomUse(1, c.rate);
        AuiCtrl* lobby = openRooms("[]");
        EXPECT_EQ(labelText(lobby, "text_status"), c.text);
        auto* label = dynamic_cast<engine::ui::Label*>(widgetOf(lobby, "text_status"));
        ASSERT_NE(label, nullptr);
        // The status colour is set as the font's fill colour, so it is read from the label's
        // renderer and not from the widget.
        EXPECT_EQ(label->getLabelRenderer()->getFontFillColor(), c.colour);
    }
}

TEST_F(LobbyTest, ARoomButtonOpensItsBattlesJoiningSide) {
    openRoomScreens();
    const char* rooms = R"([
        {"mode": 11}, {"mode": 12, "defenseDeckBattle": 1}, {"mode": 13}, {"mode": 14}, {"mode": 32},
        {"mode": 41}, {"mode": 42}, {"mode": 51}, {"mode": 52}, {"mode": 53},
        {"mode": 62, "stageID": 1202}, {"mode": 64, "stageID": 1301}, {"mode": 72}, {"mode": 73},
        {"mode": 112}, {"mode": 113}, {"mode": 99}])";
    // The room with a defence deck fixes the leader: its joiner goes straight in.
    const int modes[] = {21, 39, 38, 44, 31, 51, 51, 51, 57, 63, 73, 73, 89, 95, 127, 131, 25};
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        // The lobby is opened anew in every pass, since a successful tap leaves the room list.
        AuiCtrl* lobby = openRooms(rooms);
        ASSERT_NE(lobby, nullptr);
        tap("AuiSelRoom.roomBtn" + std::to_string(i));
        pump.step(1);
        EXPECT_EQ(lobby->getMode(), modes[i]);
        // Index 16 is the room of mode 99. Its name is taken from the input, but the list stays
        // open.
        if (modes[i] == 25) {
            EXPECT_NE(dynamic_cast<AuiSelRoom*>(lobby->getCurrentScreen()), nullptr) << "refused";
            EXPECT_EQ(released(), std::string());
            continue;
        }
        // The chosen room is remembered beyond the change of mode, and its mode must be that of
        // the tapped index.
        EXPECT_EQ(AuiActCmdCtrl::mSelectedParent.mMode, json(rooms)[i]["mode"].asInt());
        EXPECT_EQ(lobby->mbRoomFixedLeader, i == 1);
        if (i == 10 || i == 11) {
            // Modes 62 and 64 both open mode 73, so this flag and the stage number are what tells
            // the two kinds of raid apart there.
            EXPECT_EQ(AuiCtrl::mbSpecialSubdue, i == 11);
            EXPECT_EQ(ctrl->mSubdueStageID, i == 10 ? 1202 : 1301);
        }
    }
}

TEST_F(LobbyTest, RoomButtonNamesWithoutAGoodIndexAreIgnored) {
    openRoomScreens();
    const struct {
        // Only plain digits up to the end of the name are a number: a sign, a space, a trailing
        // letter or a value too large for int gives -1.
        const char* name;
        int index;
    } names[] = {
        {"AuiSelRoom.roomBtn0", 0},   {"AuiSelRoom.roomBtn12", 12}, {"AuiSelRoom.roomBtn", -1},
        {"AuiSelRoom.roomBtnx", -1},  {"AuiSelRoom.roomBtn-1", -1}, {"AuiSelRoom.roomBtn1a", -1},
        {"AuiSelRoom.roomBtn 1", -1}, {"AuiSelRoom.roomBtn99999999999999999999", -1}, {"", -1},
    };
    for (const auto& n : names) EXPECT_EQ(AuiSelRoom::roomIndexOf(n.name), n.index) << n.name;
    EXPECT_EQ(AuiSelRoom::roomIndexOf(nullptr), -1);

    AuiCtrl* lobby = openRooms(R"([{"mode": 11}, {"mode": 51}])");
    ASSERT_NE(lobby, nullptr);
    // The screen's address is kept because an unchanged mode would not show that the same screen
    // had been made again.
    CslTown::BuiBase* screen = lobby->getCurrentScreen();
    // Bad numbers and the index one past the list do nothing.
    for (const char* name : {"AuiSelRoom.roomBtn", "AuiSelRoom.roomBtnx", "AuiSelRoom.roomBtn-1",
                             "AuiSelRoom.roomBtn1a", "AuiSelRoom.roomBtn2", "AuiSelRoom.roomBtn99999999999999999999"}) {
        SCOPED_TRACE(name);
        tap(name);
        pump.step(1);
        EXPECT_EQ(lobby->getMode(), 25);
        EXPECT_EQ(lobby->getCurrentScreen(), screen);
        EXPECT_EQ(released(), std::string()) << "taken and dropped";
    }
    tap("AuiSelRoom.roomBtn1");
    pump.step(1);
    EXPECT_EQ(lobby->getMode(), 51) << "the screen still listens";
}

TEST_F(LobbyTest, HostingChoosesHowFarTheNewRoomIsOffered) {
    openRoomScreens();
    const struct {
        const char* button;
        int roomMode;
        bool friendRoom;
    } cases[] = {
        {"AuiSelRoom.button_long", 1, false},
        {"AuiSelRoom.button_short", 2, false},
        {"AuiSelRoom.button_friend", 3, true},
        {"AuiSelRoom.button_code", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        AuiCtrl* lobby = openRooms("[]");
        ASSERT_NE(lobby, nullptr);
        // The last pass left its choice in a static field, and opening the room list must have
        // reset it.
        EXPECT_EQ(AuiCtrl::siRoomMode, 0);
        EXPECT_FALSE(widgetOf(lobby, "mode_select")->isVisible());
        // 321 and 99 are marks: only the code room may replace them, by -1 and 0, and the other
        // three choices must leave them alone.
        lobby->mRoomCode = 321;
        AuiActCmdCtrl::mSelectedParent.mToken = 99;
        EXPECT_TRUE(widgetOf(lobby, "AuiSelRoom.code_room_button")->isVisible()) << "offered beside the list";
        tap("AuiSelRoom.new_room_button");
        pump.step(1);
        EXPECT_TRUE(widgetOf(lobby, "mode_select")->isVisible());
        EXPECT_FALSE(widgetOf(lobby, "AuiSelRoom.code_room_button")->isVisible());
        EXPECT_FALSE(widgetOf(lobby, "AuiSelRoom.button_code")->isVisible()) << "the code button stays hidden";
        EXPECT_FALSE(lobby->mbBackEnabled) << "the frame's back is the screen's own";
        // The code button is hidden, but its name is sent like the others and is still acted on.
        tap(c.button);
        pump.step(1);
        EXPECT_EQ(lobby->getMode(), 26);
        EXPECT_EQ(screenOf(lobby), S(AuiScreen::Multi));
        EXPECT_EQ(AuiCtrl::siRoomMode, c.roomMode);
        EXPECT_EQ(lobby->mbFriendRoom, c.friendRoom);
        EXPECT_TRUE(lobby->mbBackEnabled);
        EXPECT_EQ(lobby->mRoomCode, c.roomMode == 4 ? -1 : 321);
        EXPECT_EQ(AuiActCmdCtrl::mSelectedParent.mToken, c.roomMode == 4 ? 0 : 99);
    }

    // Back from the choice returns to the list and asks again.
    AuiCtrl* lobby = openRooms(R"([{"mode": 11}])");
    tap("AuiSelRoom.new_room_button");
    pump.step(1);
    // The count is taken before the push, so listed() cannot be satisfied by the request that
    // opened the list.
    const int before = asked("gps/info2");
    frame->pushBack();
    ASSERT_TRUE(listed(before));
    EXPECT_EQ(lobby->getMode(), 25);
    // The screen has to use up the push, or the frame would still report it to the next reader.
    EXPECT_FALSE(frame->isBackPushed());
    EXPECT_TRUE(lobby->mbBackEnabled);
    EXPECT_FALSE(widgetOf(lobby, "mode_select")->isVisible());
    EXPECT_TRUE(widgetOf(lobby, "AuiSelRoom.code_room_button")->isVisible());
    EXPECT_EQ(roomButtons(lobby), std::vector<std::string>{"roomBtn0"});

    // While watching there is no new room to host.
    lobby = openRooms("[]", 25, true);
    tap("AuiSelRoom.new_room_button");
    pump.step(1);
    // The choice did not open, so the name of one of its buttons must do nothing either.
    tap("AuiSelRoom.button_long");
    pump.step(1);
    EXPECT_EQ(lobby->getMode(), 25);
    EXPECT_FALSE(widgetOf(lobby, "mode_select")->isVisible());
}

TEST_F(LobbyTest, WatchingDisablesTheSiegeAndRaidTabs) {
    openRoomScreens();
    setTuning(std::string(kRoomTuning) + R"(,{"id":630,"key":"TABS","value":1})");
    server.script("gps/info2", json("[]"));
    AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    // The tab belongs to the lobby and outlasts the screen. It is set before the list opens, so
    // the first request already uses it.
    lobby->mRoomListTab = 1;  // the siege tab, kept from the last visit
    int before = asked("gps/info2");
    lobby->setMode(25);
    ASSERT_TRUE(listed(before));
    // The tab's index goes out as searchKind. Indexes start at 0 and widget names at 1, so index 1
    // is tab2.
    EXPECT_EQ(lastAction("gps/info2")["searchKind"].asInt(), 1);
    EXPECT_TRUE(widgetOf(lobby, "AuiSelRoom.tab2_on")->isVisible());
    EXPECT_TRUE(widgetOf(lobby, "tab")->isVisible());

    // The watching list moves the siege tab to the first.
    before = asked("gps/info2");
    tap("AuiSelRoom.observe_boutton");
    ASSERT_TRUE(listed(before));
    EXPECT_TRUE(AuiCtrl::sbViewerMode);
    // The siege tab cannot be used while watching, so the request falls back to index 0 and the
    // lobby's stored tab is changed with it.
    EXPECT_EQ(lastAction("gps/info2")["searchKind"].asInt(), 0);
    EXPECT_EQ(lastAction("gps/info2")["audience"].asInt(), 1);
    EXPECT_EQ(lobby->mRoomListTab, 0);
    EXPECT_TRUE(widgetOf(lobby, "AuiSelRoom.tab1_on")->isVisible());
    EXPECT_EQ(widgetOf(lobby, "AuiSelRoom.tab2_off")->getColor(), engine::Color3B(128, 128, 128));

    // A disabled tab is taken and does nothing; another tab asks again.
    for (const char* disabled : {"AuiSelRoom.tab2_off", "AuiSelRoom.tab4_off"}) {
        before = asked("gps/info2");
        tap(disabled);
        // Three frames give a wrongly sent request time to appear before the counts are compared.
        pump.step(3);
        EXPECT_EQ(released(), std::string());
        EXPECT_EQ(asked("gps/info2"), before) << disabled;
    }
    before = asked("gps/info2");
    tap("AuiSelRoom.tab3_off");
    ASSERT_TRUE(listed(before));
    EXPECT_EQ(lastAction("gps/info2")["searchKind"].asInt(), 2);
    EXPECT_EQ(lobby->mRoomListTab, 2);
    EXPECT_EQ(labelText(lobby, "frame_comment"), "league guide");

    // Back on the room list every tab can be chosen again.
    before = asked("gps/info2");
    tap("AuiSelRoom.room_boutton");
    ASSERT_TRUE(listed(before));
    EXPECT_FALSE(AuiCtrl::sbViewerMode);
    // Leaving the watching list has asked for the rooms once already, so the count is taken again
    // for the tap on the tab.
    before = asked("gps/info2");
    tap("AuiSelRoom.tab2_off");
    ASSERT_TRUE(listed(before));
    EXPECT_EQ(lastAction("gps/info2")["searchKind"].asInt(), 1);
}

TEST_F(LobbyTest, FailuresShowTheirDialogAndLeadOnward) {
    openRoomScreens();
    // No connection possible: the dialog, then the top.
    roomUse(0, 100.0);
    AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    lobby->setMode(25);
    ASSERT_TRUE(waitFor([&] { return !shownDialogs().empty(); }));
    EXPECT_EQ(shownDialogs().back()->getDialogID(), "DLT_BTLERR_CANNOT_CONNECT_SERVER");
    // The load check comes first and has failed, so the room list is not asked for at all.
    EXPECT_EQ(asked("gps/info2"), 0);
    answerDialog();
    EXPECT_EQ(lobby->getMode(), 7);

    // A room list that is not a list: a clear error, then input again.
    roomUse(1, 100.0);
    // This answer is valid JSON and even contains a room, but it is an object where an array is
    // expected, so the whole answer counts as bad.
    server.script("gps/info2", json(R"({"rooms": [{"mode": 11}]})"));
    lobby->setMode(25);
    ASSERT_TRUE(waitFor([&] { return !shownDialogs().empty(); }));
    EXPECT_EQ(shownDialogs().back()->getDialogID(), "DLT_ERR_CONNECT");
    EXPECT_EQ(shownDialogs().back()->getErrorCode(), AuiActCmdCtrl::kBadAnswer);
    EXPECT_TRUE(roomButtons(lobby).empty());
    answerDialog();
    // Elements that are not rooms make no cells and keep the others' numbers.
    server.script("gps/info2", json(R"(["x", 5, null, [1], {"mode": 11, "name": 7}])"));
    const int before = asked("gps/info2");
    tap("AuiSelRoom.room_renew_boutton");
    ASSERT_TRUE(listed(before));
    // The one proper room is the fifth element and keeps its index 4, so a tap still finds it in
    // the answer.
    EXPECT_EQ(roomButtons(lobby), std::vector<std::string>{"roomBtn4"});

    // A room-list error code: the lobby's dialog, then input.
    server.script("gps/info2", Json::Value(), 601);
    tap("AuiSelRoom.room_renew_boutton");
    ASSERT_TRUE(waitFor([&] { return !shownDialogs().empty(); }));
    EXPECT_EQ(shownDialogs().back()->getDialogID(), "DLT_MSG_no_room");
    answerDialog();
    // The room list is already shown, so this button changes nothing; what counts is that its name
    // is taken, which a screen that had stopped listening would not do.
    tap("AuiSelRoom.room_boutton");
    pump.step(1);
    EXPECT_EQ(released(), std::string()) << "listening again";
}

TEST_F(LobbyTest, CodeRoomsDuringARealVenueEventNeedItsTicket) {
    openRoomScreens();
    // The server's time lies inside the festival's period set below, from 2025-03-01 to
    // 2025-03-02.
    serverTimeAt("2025-03-01 12:00:00");
    setTuning(std::string(kRoomTuning) + R"(,{"id":338,"key":"EVENTS","value":1})");
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    player->mBattleEventSchedule.initWithJson(
        json(R"({"openSchedule": [{"id": 2, "eid": 4000, "open": [0, 0, 0, 0, 0, 1]}]})"));
    // Having entered the festival decides whether the button works, and the tickets then decide
    // between the code screen and the dialog. Without an entry it is grey, and it stays visible
    // only for staff.
    struct Case {
        int entry, customer, tickets;
        bool opens;         // the entry-code screen opens
        bool ticketDialog;  // the missing ticket is named
        bool shown, grey;   // the code room button
    } cases[] = {
        {1, 0, 0, false, true, true, false},
        {1, 0, 2, true, false, true, false},
        {0, 0, 0, false, false, false, true},  // neither entered nor staff: no code rooms
        {0, 1, 0, false, false, true, true},   // staff: no code room to join
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + std::to_string(c.customer) + std::to_string(c.tickets));
        ctrl->mFestivalInfo.clear();
        ctrl->mFestivalInfo.mbNoEvent = false;
        // The festival and the player's open event carry the same number, 4000.
        ctrl->mFestivalInfo.mEventID = 4000;
        ctrl->mFestivalInfo.mEntry = c.entry;
        ctrl->mFestivalInfo.mCustomer = c.customer;
        ctrl->mFestivalInfo.mFesStartDate.parse("2025-03-01 00:00:00");
        ctrl->mFestivalInfo.mFesEndDate.parse("2025-03-02 00:00:00");
        // The ticket count is written straight into the player's items, so the case needs no
        // answer from the server.
        player->mItemCount6[5] = c.tickets;
        AuiCtrl* lobby = openRooms("[]");
        ASSERT_NE(lobby, nullptr);
        Widget* code = widgetOf(lobby, "AuiSelRoom.code_room_button");
        EXPECT_EQ(code->isVisible(), c.shown);
        EXPECT_EQ(code->getColor(), c.grey ? engine::Color3B(128, 128, 128) : engine::Color3B(255, 255, 255));
        // Counting the dialogs before the tap lets the check see exactly those that the tap has
        // added.
        const size_t shown = shownDialogs().size();
        tap("AuiSelRoom.code_room_button");
        pump.step(1);
        EXPECT_EQ(lobby->getMode(), c.opens ? 115 : 25);
        EXPECT_EQ(dynamic_cast<AuiCodeInput*>(lobby->getCurrentScreen()) != nullptr, c.opens);
        EXPECT_EQ(shownDialogs().size(), shown + (c.ticketDialog ? 1u : 0u));
        if (c.ticketDialog) {
            EXPECT_EQ(shownDialogs().back()->getDialogID(), "DLT_MSG_no_event_ticket");
            const int checks = asked("matching/isRoomUse");
            const int lists = asked("gps/info2");
            answerDialog();
            ASSERT_TRUE(listed(lists)) << "the list is asked again";
            // The answered dialog repeats only the list request; the load check of this visit
            // still holds.
            EXPECT_EQ(asked("matching/isRoomUse"), checks) << "without a new load check";
        }
    }
}

TEST_F(LobbyTest, TheRoomsWaitForAFixWhileTheLocationCanBeUsed) {
    openRoomScreens();
    // The Java side is scripted to name gps as an allowed provider, which lets the screen use the
    // location. Without a usable location it would have no fix to wait for.
    java::JavaRegistry::getInstance().scriptAnswer(LibLocationSensing::LocationSensing::kJavaClass,
                                                   "getLocationProvidersAllowdC2J", "()Ljava/lang/String;",
                                                   java::JavaValue("gps"));
    // 500 is the waiting time in milliseconds, which the second half of the test runs out.
    setTuning(std::string(kRoomTuning) + R"(,{"id":141,"key":"GPS","value":500})");
    CslTownLocation* location = CslTownLocation::create();
    scene->addChild(location);
    server.script("gps/info2", json("[]"));

    // A fix arrives: the rooms are asked for at once.
    CslTownLocation::siTotalCount = 1;
    AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    lobby->setMode(25);
    ASSERT_TRUE(listed(0));
    EXPECT_TRUE(ctrl->mUseGps);
    EXPECT_EQ(location->getState(), CslTownLocation::kStateUpdating);

    // None comes: after 500 ms the location gives up and the rooms go out
    // with no position.
    CslTownLocation::siTotalCount = 0;
    // The location is stopped first, so the next opening has to start it again and cannot use the
    // fix from the first half.
    location->setGpsLocationUpdate(false);
    const int before = asked("gps/info2");
    lobby->setMode(25);
    // The wait ends when the second load check is answered and nothing is under way; from there
    // the location alone holds back the list.
    ASSERT_TRUE(waitFor([&] { return asked("matching/isRoomUse") >= 2 && ctrl->isAccEnd() && idle(); }));
    pump.step(3);
    EXPECT_EQ(asked("gps/info2"), before) << "waiting for a fix";
    pump.step(16);  // past 0.5 s
    EXPECT_EQ(location->getState(), CslTownLocation::kStateGaveUp);
    // The three values are not zero, so a failed call that cleared them would be noticed.
    double lat = 7.0, lon = 8.0, time = 9.0;
    EXPECT_EQ(location->getGpsLocation(lat, lon, time), CslTownLocation::kFailed);
    EXPECT_EQ(lat, 7.0) << "no fix, nothing written";
    ASSERT_TRUE(listed(before));
    // The position goes out as a text with six decimals, and without a fix it is zero rather than
    // left out.
    EXPECT_EQ(lastAction("gps/info2")["dlat"], "0.000000");
}

TEST_F(LobbyTest, TheTrophyAndStadiumVariantsListOnlyTheirRooms) {
    openRoomScreens();
    setTexts({{"TRP_TITLE", "Trophies"}, {"AUI_TXT_TTL_STADIUM", "Stadium"}});
    // A trophy is selected in both cases, but only the trophy variant may send its number; the
    // stadium variant sends 0.
    AuiActCmdCtrl::sSelectedTrophyInfo.mID = 10010;
    const struct {
        int mode;
        int selectMode;
        int trophyID;
        bool specialBG;
        const char* title;
    } cases[] = {{84, 1, 10010, false, "Trophies"}, {123, 2, 0, true, "Stadium"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Watching is asked for here on purpose: these variants must drop it, as the checks below
        // show.
        AuiCtrl* lobby = openRooms(R"([{"mode": 72}, {"mode": 113}])", c.mode, true);
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(frame->getTitleText(), c.title);
        const Json::Value sent = lastAction("gps/info2");
        EXPECT_EQ(sent["selectMode"].asInt(), c.selectMode);
        EXPECT_EQ(sent["trophyID"].asInt(), c.trophyID);
        EXPECT_FALSE(AuiCtrl::sbViewerMode) << "no watching here";
        EXPECT_FALSE(widgetOf(lobby, "AuiSelRoom.observe_boutton")->isVisible());
        EXPECT_EQ(roomButtons(lobby), (std::vector<std::string>{"roomBtn0", "roomBtn1"}));
        EXPECT_EQ(lobby->getCurrentScreen()->hasSpecialBG(), c.specialBG);
        EXPECT_FALSE(widgetOf(lobby, "AuiSelRoom.code_room_button")->isVisible());
        // The button is hidden, but its name is sent to show that the screen itself refuses it
        // too.
        tap("AuiSelRoom.code_room_button");
        pump.step(1);
        EXPECT_EQ(lobby->getMode(), c.mode) << "no code rooms";
        tap("AuiSelRoom.new_room_button");
        pump.step(1);
        tap("AuiSelRoom.button_short");
        pump.step(1);
        // Hosting goes to the mode after the variant's own, 84 to 85 and 123 to 124, and not to
        // the usual 26.
        EXPECT_EQ(lobby->getMode(), c.mode == 84 ? 85 : 124);
        EXPECT_EQ(AuiCtrl::siRoomMode, 2);
    }
}

// --- the entry code

TEST_F(LobbyTest, AtMostFiveDigitsAreSentZeroPadded) {
    openRoomScreens();
    server.script("matching/checkEntryCode", json(R"({"validEntryCode": 1, "battleMode": 51})"));
    // The digits fill the five places from the right, and dashes mark the free ones: "12" shows as
    // ---12 and goes out as 00012. Zeros count as typed digits, so "000" shows three places and is
    // sent, while an empty code is not.
    const struct {
        std::vector<std::string> typed;
        const char* shown;
        const char* sent;  // null: nothing sent
    } cases[] = {
        {keys("12"), "---12", "00012"},
        {keys("123456"), "12345", "12345"},  // the sixth digit is refused
        {keys("7"), "----7", "00007"},
        {keys("000"), "--000", "00000"},
        {{}, "-----", nullptr},                                               // join refused without a digit
        {{"AuiCodeInput.button_1", "AuiCodeInput.button_clear"}, "-----", nullptr},
        {{"AuiCodeInput.button_12", "AuiCodeInput.button_x", "AuiCodeInput.button_", "AuiCodeInput.button_4"}, "----4",
         "00004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        AuiCtrl* lobby = openCode();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(places(lobby), "-----");
        type(c.typed);
        EXPECT_EQ(places(lobby), c.shown);
        // Keys that enter nothing, such as button_12 or button_x, are taken from the input like
        // the real digits.
        EXPECT_EQ(released(), std::string()) << "every key is taken";
        // All requests are counted, not just those for the code, so a refused join must send
        // nothing whatever.
        const int before = static_cast<int>(server.envelopes().size());
        tap("AuiCodeInput.button_join");
        if (!c.sent) {
            pump.step(3);
            EXPECT_EQ(static_cast<int>(server.envelopes().size()), before);
            EXPECT_EQ(lobby->getMode(), 115);
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return lobby->getMode() != 115; }));
        EXPECT_EQ(lastAction("matching/checkEntryCode")["entryCode"], c.sent);
    }
}

TEST_F(LobbyTest, TheAnswersBattleModeOpensItsMemberRoom) {
    openRoomScreens();
    const struct {
        int battleMode;
        int mode;
    } cases[] = {{51, 51}, {52, 57}, {53, 63}, {72, 89}, {73, 95}, {121, 136}, {122, 140}, {123, 144}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.battleMode);
        Json::Value answer;
        answer["validEntryCode"] = 1;
        answer["battleMode"] = c.battleMode;
        server.script("matching/checkEntryCode", answer);
        // Only battle mode 121 is tried as a spectator, with the watch button in place of the join
        // button.
        AuiCtrl* lobby = openCode(c.battleMode == 121);
        EXPECT_TRUE(widgetOf(lobby, c.battleMode == 121 ? "AuiCodeInput.button_watch" : "AuiCodeInput.button_join")
                        ->isVisible());
        // The flag is set beforehand so that the check below proves the code has cleared it.
        lobby->mbFriendRoom = true;
        type(keys("42"));
        tap(c.battleMode == 121 ? "AuiCodeInput.button_watch" : "AuiCodeInput.button_join");
        ASSERT_TRUE(waitFor([&] { return lobby->getMode() != 115; }));
        EXPECT_EQ(lobby->getMode(), c.mode);
        // The room code is kept as a number, without the zeros that pad it on the way to the
        // server.
        EXPECT_EQ(lobby->mRoomCode, 42);
        EXPECT_FALSE(lobby->mbFriendRoom);
        EXPECT_EQ(AuiCtrl::siRoomMode, 4);
    }
}

// Two kinds of answer count as an unknown code: a successful one without a usable battle, and
// error 10827. Error 601 leaves the screen for the room list instead.
TEST_F(LobbyTest, AnUnknownCodeOrABattleOfNoRoomClearsTheCodeForAnother) {
    openRoomScreens();
    const struct {
        const char* answer;
        int err;
        const char* dialog;
        bool backToRooms;
    } cases[] = {
        {R"({"validEntryCode": 0})", 0, "DLT_MSG_invalid_code", false},
        {R"({})", 10827, "DLT_MSG_invalid_code", false},
        // A battle this screen has no room for: as an unknown code, never deaf.
        {R"({"validEntryCode": 1, "battleMode": 11})", 0, "DLT_MSG_invalid_code", false},
        {R"({"validEntryCode": 1})", 0, "DLT_MSG_invalid_code", false},
        {R"({})", 601, "DLT_MSG_no_room", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer + std::to_string(c.err));
        server.script("matching/checkEntryCode", json(c.answer), c.err);
        AuiCtrl* lobby = openCode();
        type(keys("12"));
        tap("AuiCodeInput.button_join");
        ASSERT_TRUE(waitFor([&] { return !shownDialogs().empty(); }));
        EXPECT_EQ(shownDialogs().back()->getDialogID(), c.dialog);
        answerDialog();
        if (c.backToRooms) {
            EXPECT_EQ(lobby->getMode(), 25);
            continue;
        }
        EXPECT_EQ(lobby->getMode(), 115);
        EXPECT_EQ(places(lobby), "-----") << "the code is cleared";
        // A second, valid code shows that the screen listens again. Being sent as 00009, it also
        // shows that nothing of the earlier 12 was kept.
        server.script("matching/checkEntryCode", json(R"({"validEntryCode": 1, "battleMode": 52})"));
        type(keys("9"));
        tap("AuiCodeInput.button_join");
        ASSERT_TRUE(waitFor([&] { return lobby->getMode() != 115; }));
        EXPECT_EQ(lobby->getMode(), 57) << "input resumed";
        EXPECT_EQ(lastAction("matching/checkEntryCode")["entryCode"], "00009");
    }
}

TEST_F(LobbyTest, TheCodeDialogIsOneAndShowsFiveDigits) {
    openRoomScreens();
    setTexts({{"ROOM_CODE", "Code"}});
    CsltUICodeDialog* first = CsltUICodeDialog::createWithCode("ROOM_CODE", 12, gui);
    ASSERT_NE(first, nullptr);
    // Opening a second dialog takes the first from its parent, which may hold the last reference.
    // The extra one keeps the pointer valid for the checks until the release below.
    first->retain();
    EXPECT_EQ(CsltUICodeDialog::mpInstance, first);
    EXPECT_EQ(first->getParent(), gui);
    auto* digits = dynamic_cast<GUIFont*>(GUIBase::getChildByNameRec(first->getRootWidget(), "NC_code_font"));
    ASSERT_NE(digits, nullptr);
    // The dialog pads the number with zeros to five digits, so 12 reads 00012, as the code is sent
    // to the server.
    EXPECT_STREQ(digits->getStringValue(), "00012");

    CsltUICodeDialog* second = CsltUICodeDialog::createWithCode("ROOM_CODE", 4321, gui);
    // The static instance must follow the newest dialog and not stay with the one that was
    // removed.
    EXPECT_EQ(CsltUICodeDialog::mpInstance, second);
    EXPECT_EQ(first->getParent(), nullptr) << "the open one made way";
    first->release();

    // A mode change takes it down.
    AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
    lobby->setMode(25);
    EXPECT_EQ(second->getParent(), nullptr);
}

}  // namespace
}  // namespace lobbytest
