// The ranking window on the packaged layout and texts, in the town's window
// frame, with the fake game server answering the eight rankings; the
// answers' records on their own; and the widget switching display.

#include <gtest/gtest.h>

#include <set>

#include "../TownMenuKit.h"
#include "CastleTown/CslRanking4.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/WidgetSwitchingDisplayCtrl.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/Text/GUIFont.h"
#include "Util/LabelASFont.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "Chat/UIFriendDetail.h"
#include "GUI/ErrorDialog.h"
#include "GUI/UITextDialog.h"
#include "Util/SaveData.h"
#include "engine/ui/Widget.h"

namespace apitest {
namespace {

using CslTown::CslRanking4;
using CslTown::CslRanking4Records;

// The player's own user ID. The JSON texts below spell it out as 100001 because a raw string
// cannot take the constant, so a change here has to be made in each of them too, or no row will
// count as the player's own.
constexpr unsigned kMe = 100001;
// The server time at the start of each test. The dates in the answers are chosen against it: an
// end at 09:00:00 leaves 60 minutes, and one at 07:59:59 is already over.
const char* const kNow = "2026-12-29 08:00:00";

// A building whose menu counts its closings.
class CountingMenu : public CslTown::BldgTouchBase {
public:
    static CountingMenu* create() {
        auto* menu = new CountingMenu();
        menu->init();
        menu->autorelease();
        return menu;
    }
    // The count goes up before the base class closes the menu, so a test can tell how often a
    // close was asked for while the menu still behaves as usual.
    void closeMenu() override {
        ++closes;
        BldgTouchBase::closeMenu();
    }
    int closes = 0;
};

// Tests usually script any answer that differs from the defaults, call openWindow(), then move
// between rankings with choose(). Each of these returns once the answer has been taken, or reports
// failure after a timeout, so callers assert on the result before they touch the window.
class RankingTest : public TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        loadDialogTexts();
        // Master value 518 is the lowest league class that gets to see character ranking rows.
        // With 3 here and the player in class 4 the rows show; a test that wants them hidden
        // lowers the class.
        setValues(R"({"id": 518, "key": "CHARA_RANKING_CLASS", "value": 3})");
        CslTown::SetCurrentUserID(kMe);
        setPlayer(R"({"leagueClass": 4})");
        setServerTime(kNow);
        frame = CslTownBasisWindow::create();
        gui->addChild(frame);
        // The defaults are sub-league type 1, which brings up the group chat tab, and an open
        // character league. A test that needs other answers scripts the same act again before the
        // request goes out.
        scriptAll("2026-12-29 09:00:00", 1, 1);
    }
    // The eight answers; the leagues end at `end`.
    void scriptAll(const char* end, int subLeague, int charaOpen) {
        // The end date goes into the single, team, group chat and defence answers. The friend,
        // strength and character answers carry no date, and the friend answer is a bare array
        // without a surrounding object.
        server.script("league/rankingSingle", single(end, subLeague, charaOpen));
        server.script("league/rankingFriend", parse(R"([{"rank": 1, "name": "ALDER", "userID": 200001},
            {"rank": 2, "name": "ME", "userID": 100001}])"));
        server.script("league/rankingTsuyop", parse(R"({"open": 1, "rankingData": [{"rank": 1, "userID": 7}]})"));
        server.script("league/rankingTag", tag(end));
        server.script("league/rankingTrio", tag(end));
        server.script("league/rankingGroupChat", parse(std::string(R"({"open": 1, "leagueInfo": {"endDate": ")") + end +
                                                       R"("}, "rankingData": [{"rank": 1, "chatRoomID": "r1"}]})"));
        server.script("league/rankingDefense", parse(std::string(R"({"open": 1, "leagueInfo": {"endDate": ")") + end +
                                                     R"("}, "rankingData": [{"rank": 1, "userID": 9}]})"));
        server.script("league/rankingChara", parse(R"({"open": 1, "rankingData": [{"rank": 1, "userID": 5}],
            "charaLeagueUnitList": [20001, 20002]})"));
    }
    // The row's user ID is the player's, so the default single list has exactly one row and it is
    // the player's own. The three varying members are set after parsing, which keeps the text free
    // of string joining.
    static Json::Value single(const char* end, int subLeague, int charaOpen) {
        Json::Value a = parse(R"({"leagueInfo": {"class": 4, "rank": 3}, "rankingData": [{"rank": 1, "userID": 100001}],
            "openCharaLeagueUnitList": [20001, 20002]})");
        a["leagueInfo"]["endDate"] = end;
        a["openSubLeagueType"] = subLeague;
        a["openCharaLeague"] = charaOpen;
        return a;
    }
    // Serves both the 2 vs 2 and the 3 vs 3 request. A team has no user ID of its own; it belongs
    // to the player when one of its members does.
    static Json::Value tag(const char* end) {
        Json::Value a = parse(R"({"open": 1, "rankingData": [{"rank": 1, "memberList": [{"userID": 100001}]}]})");
        a["leagueInfo"]["endDate"] = end;
        return a;
    }
    // The window opened from a building (or not), once its first answer is in.
    CslRanking4* openWindow(CslTown::BldgTouchBase* building = nullptr, bool fromBuilding = false) {
        controller->openRanking(building, fromBuilding);
        CslRanking4* window = CslRanking4::mpInstance;
        if (!window) return nullptr;
        // A test may open the window several times, so the wait is for a rise over the count at
        // this point and not for a fixed number. Without that, an answer from an earlier window
        // would satisfy it at once.
        const int before = count("league/rankingSingle");
        if (!waitFor([&] { return count("league/rankingSingle") > before; })) return nullptr;
        if (!settled(window, CslRanking4::STEP_SINGLE)) return nullptr;
        return window;
    }
    bool settled(CslRanking4* window, int step) {
        // Both conditions have to hold in the same pass: the step shows that the window has moved
        // to the ranking, and idle() that the request behind it is finished.
        return waitFor([&] { return window->getStep() == step && idle(); });
    }
    // A tab's release, then the answer it asked for.
    bool choose(CslRanking4* window, int tab, int step) {
        // Every tab has two widgets, one for the unselected look and one for the selected. The
        // name of the unselected one is used, as that is the one a player can press to change the
        // ranking.
        release(CslRanking4::getTabName(tab, false));
        return settled(window, step);
    }
    bool shown(CslRanking4* window, int tab, bool on = false) {
        engine::ui::Widget* w = window->getTab(tab, on);
        // A tab missing from the layout counts as hidden, so a check that a tab is not shown
        // passes in that case as well, while a check that it is shown fails.
        return w && w->isVisible();
    }
    static Util::DateTime at(const char* text) {
        Util::DateTime t;
        t.parse(text);
        return t;
    }

    CslTownBasisWindow* frame = nullptr;
};

// --- the answers' records

TEST_F(RankingTest, TheSingleAnswerReadsTheStandingRowsAndTheFirstSubLeagueType) {
    // These dates in the player state are the fallback for an answer without its own. From 08:00
    // to the end at 10:00 gives the 120 minutes expected below.
    player->mLeaguePeriodInfo.mEndDate = at("2026-12-29 10:00:00");
    player->mLeaguePeriodInfo.mNextStartDate = at("2026-12-30 00:00:00");
    CslRanking4Records r;
    // Wrong types are mixed in on purpose. A number as a name becomes an empty name, a text as a
    // user ID does not match the player, a text as maxTsuyoPt leaves -1, and a null lastLeagueInfo
    // leaves class 0. None of them drops the row or the answer.
    r.readSingle(parse(R"({"leagueInfo": {"class": 4, "maxTsuyoPt": "9"}, "lastLeagueInfo": null, "rankingData": [],
        "myVicinity": [{"rank": 7, "userID": 100001, "name": 3, "rewardList": [{"itemID": 1, "value": 5}]},
                       {"rank": 8, "userID": "100001"}], "openSubLeagueType": 3})"),
                 at(kNow));
    EXPECT_TRUE(r.mSingle.ranking.empty());
    ASSERT_EQ(r.mSingle.vicinity.size(), 2u) << "the vicinity rows alone";
    EXPECT_TRUE(r.mSingle.vicinity[0].own);
    EXPECT_EQ(r.mSingle.vicinity[0].name, "") << "a number is no name";
    EXPECT_EQ(r.mSingle.vicinity[0].rewards.size(), 1u);
    EXPECT_FALSE(r.mSingle.vicinity[1].own) << "a text ID is no user ID";
    EXPECT_EQ(r.mLeague.maxTsuyoPt, -1);
    EXPECT_EQ(r.mLeague.lastClass, 0);
    EXPECT_EQ(r.mSubLeagueType, 0) << "3 is no sub-league";
    EXPECT_TRUE(r.mLeague.inPeriod) << "no end date: the player state's";
    EXPECT_EQ(r.mLeague.remainMinutes, 120);
    EXPECT_EQ(r.mLeague.date, at("2026-12-29 10:00:00"));

    // This end lies one second before the server time, so the league is over and the date switches
    // from the end to the next start, here again from the player state.
    r.readSingle(parse(R"({"leagueInfo": {"endDate": "2026-12-29 07:59:59"}, "openSubLeagueType": 1})"), at(kNow));
    EXPECT_EQ(r.mSubLeagueType, 0) << "read on the first answer only";
    EXPECT_FALSE(r.mLeague.inPeriod);
    EXPECT_EQ(r.mLeague.date, at("2026-12-30 00:00:00")) << "over: the next start";

    const struct {
        int type;
        int stored;
    } types[] = {{1, 1}, {2, 2}, {0, 0}, {3, 0}, {-1, 0}};
    for (const auto& c : types) {
        // Each type needs a fresh record, because the sub-league type is taken from the first
        // answer a record reads; a shared one would keep the value of the first case.
        CslRanking4Records first;
        Json::Value a(Json::objectValue);
        a["openSubLeagueType"] = c.type;
        first.readSingle(a, at(kNow));
        EXPECT_EQ(first.mSubLeagueType, c.stored) << c.type;
    }
}

TEST_F(RankingTest, TheOwnRowCarriesTheLastChallengeTicketSetForLeagueUse) {
    ASSERT_TRUE(master->mMasterChallengeTicketArray.initWithJsonText(
        R"({"ParamArray": [{"id": 1, "itemID": 61}, {"id": 2, "itemID": 62}, {"id": 3, "itemID": 63}]})"));
    // Two of the three ticket items are set for league use, 61 and 62, and the later one wins.
    // Item 63 is in the master table but not set, so it must not be picked.
    player->mLeagueUseItem.mItems = {{61, 1}, {62, 1}};
    CslRanking4Records r;
    r.readSingle(parse(R"({"rankingData": [{"userID": 100001}, {"userID": 5}]})"), at(kNow));
    EXPECT_EQ(r.mSingle.ranking[0].challengeItemID, 62);
    EXPECT_EQ(r.mSingle.ranking[1].challengeItemID, 0) << "others' rows carry none";
    player->mLeagueUseItem.mItems.clear();
    EXPECT_EQ(CslRanking4Records::challengeTicketItem(), 0);
}

TEST_F(RankingTest, TheCharacterUnitFallsBackToTheFirstListedAndLowClassesSeeNoRows) {
    CslRanking4Records r;
    // 20005 is not among the units of the answer, so the choice falls to the first listed, 20001.
    // A choice that is still listed, such as 20002 in the next answer, is left alone.
    r.mCharaUnit = 20005;
    r.readSingle(parse(R"({"openCharaLeague": 1, "charaLeagueUnitList": [20001, 20002]})"), at(kNow));
    EXPECT_EQ(r.mCharaUnit, 20001);
    r.mCharaUnit = 20002;
    // When both lists are present, openCharaLeagueUnitList wins and 20009 from the other one is
    // ignored.
    r.readSingle(parse(R"({"openCharaLeague": 1, "openCharaLeagueUnitList": [20002, 20003],
        "charaLeagueUnitList": [20009]})"), at(kNow));
    EXPECT_EQ(r.mCharaUnit, 20002) << "still listed";
    EXPECT_EQ(r.mCharaUnits, (std::vector<int>{20002, 20003}));

    const char* answer = R"({"open": 1, "rankingData": [{"userID": 100001}], "myVicinity": [{"userID": 2}],
        "leagueInfo": {"rewardList": [{"highestRank": 1, "lowestRank": 3, "itemID": 4, "itemValue": 50}]},
        "charaLeagueUnitList": [20007]})";
    // Mode 2 reads the rows but leaves the unit list, so 20007 does not show up yet. Mode 0 reads
    // the list too; 20002 is then no longer listed and the choice moves to 20007.
    r.readChara(parse(answer), 2);
    EXPECT_EQ(r.mChara.ranking.size(), 1u);
    EXPECT_TRUE(r.mChara.ranking[0].own);
    EXPECT_EQ(r.mCharaUnits, (std::vector<int>{20002, 20003})) << "mode 2 keeps the list";
    r.readChara(parse(answer), 0);
    EXPECT_EQ(r.mCharaUnit, 20007);
    // Class 2 is below the 3 of master value 518, so the rows are dropped although the answer has
    // them. The reward bands are still read, and after three readings of the same answer there is
    // one band, so they are replaced and not added up.
    player->mLeagueClass = 2;
    r.readChara(parse(answer), 0);
    EXPECT_TRUE(r.mChara.empty()) << "below the class of master value 518";
    EXPECT_EQ(r.mCharaRewards.size(), 1u);
}

TEST_F(RankingTest, TeamsAndBandsReadWrongTypesAsZeroAndTheJoinedTeamsFollowTheVicinity) {
    player->mLeaguePeriodInfo.mNextStartDate = at("2026-12-30 00:00:00");
    CslRanking4Records r;
    // The first argument is the team size, and size 2 is stored at index 0. Joined teams are
    // appended to the vicinity: one vicinity row and two joined ones make three, with rank 9 at
    // index 1. The two counts are kept apart so that the border between them can still be found.
    r.readTag(2, parse(R"({"open": 1, "leagueInfo": {"endDate": "2026-12-29 08:30:59",
        "rewardList": [{"highestRank": "2", "number1": 30}]},
        "rankingData": [{"rank": 1, "teamPt": "x", "memberList": [{"userID": 5}, {"userID": 100001}]}],
        "myVicinity": [{"rank": 4, "memberList": "none"}], "joinTeamInfo": [{"rank": 9}, {"rank": 10}]})"),
              at(kNow));
    EXPECT_TRUE(r.mTag[0].ranking[0].own);
    EXPECT_EQ(r.mTag[0].ranking[0].teamPt, 0);
    EXPECT_TRUE(r.mTag[0].vicinity[0].members.empty());
    ASSERT_EQ(r.mTag[0].vicinity.size(), 3u);
    EXPECT_EQ(r.mTag[0].vicinity[1].rank, 9);
    EXPECT_EQ(r.mTagVicinityCount[0], 1);
    EXPECT_EQ(r.mTagJoinCount[0], 2);
    EXPECT_EQ(r.mTagInfo.rewards[0].slot, 0);
    // From 08:00:00 to 08:30:59 are 30 minutes and 59 seconds, and the seconds are cut off, not
    // rounded up.
    EXPECT_EQ(r.mTagInfo.remainMinutes, 30) << "whole minutes";
    EXPECT_EQ(r.mTagOpenRanking, 1);
    // Both team sizes write to the same mTagInfo, so this answer replaces what the 2 vs 2 one
    // left. The end at 09:00 is still ahead, yet a closed ranking clears the date. mTagAnswers
    // counts the answers of both sizes together.
    r.readTag(3, parse(R"({"openRanking": 0, "leagueInfo": {"endDate": "2026-12-29 09:00:00"}})"), at(kNow));
    EXPECT_EQ(r.mTagInfo.date, Util::DateTime::zero()) << "the ranking closed: no date";
    EXPECT_EQ(r.mTagAnswers, 2);
    r.readTag(3, parse(R"({})"), at(kNow));
    EXPECT_FALSE(r.mTagInfo.inPeriod) << "no end: over";
    EXPECT_EQ(r.mTagInfo.date, at("2026-12-30 00:00:00"));

    // The end has passed, so the date is the next start named in the answer itself, not the one in
    // the player state. A tidList entry that is no text becomes an empty string and keeps its
    // place, so the later entries do not move up.
    EXPECT_TRUE(r.readChat(parse(R"({"open": 1, "leagueInfo": {"endDate": "2026-12-29 07:00:00",
        "nextStartDate": "2026-12-31 00:00:00", "rewardList": [{"highestRank": 1, "lowestRank": 5, "item1": 2,
        "number1": 9}, {"highestRank": 3, "lowestRank": 10, "item1": 3}]}, "tidList": ["A", 4],
        "joinTeamInfo": [{"chatRoomID": "r2"}], "rankingData": [{"chatRoomID": "r1", "rewardList": [{"item1": "7"}]},
        {"chatRoomID": "r2", "highlightUser": {"unitID": 10010}}]})"),
                           at(kNow)));
    EXPECT_FALSE(r.mChatInfo.inPeriod);
    EXPECT_EQ(r.mChatInfo.date, at("2026-12-31 00:00:00"));
    EXPECT_EQ(r.mChatInfo.tips, (std::vector<std::string>{"A", ""}));
    EXPECT_FALSE(r.mChat.ranking[0].own);
    EXPECT_EQ(r.mChat.ranking[0].item1, 0);
    EXPECT_TRUE(r.mChat.ranking[1].own) << "the joined team's room";
    EXPECT_EQ(r.mChat.ranking[1].unitID, 10010);
    EXPECT_TRUE(r.mChat.vicinity[0].own);
    // The two bands overlap, 1 to 5 and 3 to 10, and the first one listed wins: rank 4 gets item 2
    // and rank 6 gets item 3. Ranks 0 and 11 lie outside both, where findBand returns null, so
    // callers have to check.
    const struct {
        int rank, item;
    } bands[] = {{1, 2}, {4, 2}, {6, 3}, {10, 3}, {11, 0}, {0, 0}};
    for (const auto& b : bands) {
        const CslRanking4Records::REWARD_BAND* band = CslRanking4Records::findBand(r.mChatInfo.rewards, b.rank);
        EXPECT_EQ(band ? band->itemID : 0, b.item) << b.rank;
    }
    // A later answer without dates counts to the date kept from the last one.
    EXPECT_TRUE(r.readChat(parse(R"({"open": 1})"), at("2026-12-30 12:00:00")));
    EXPECT_EQ(r.mChatInfo.date, at("2026-12-31 00:00:00"));
    EXPECT_TRUE(r.mChatInfo.inPeriod);
    EXPECT_EQ(r.mChatInfo.remainMinutes, 720);
    // A false result means that the ranking is closed, and the rows that came with the answer are
    // thrown away. For the defence ranking below, an answer without the open member counts as
    // closed too.
    EXPECT_FALSE(r.readChat(parse(R"({"open": 0, "rankingData": [{"rank": 1}]})"), at(kNow)));
    EXPECT_TRUE(r.mChat.empty());
    EXPECT_FALSE(r.readDefense(parse(R"({"rankingData": [{"rank": 1}]})"), at(kNow)));
    EXPECT_TRUE(r.mDefense.empty());
}

TEST_F(RankingTest, TheFriendAnswerIsTheListItselfAndOnlyTheCharacterRequestCarriesAUnit) {
    CslRanking4Records r;
    // The second element is a text, not an object, and still takes up a row, so the indexes of the
    // rows match those of the answer. An object in place of the array empties the list instead of
    // leaving the old rows.
    r.readFriend(parse(R"([{"userID": 100001, "trophyCountD2": 3}, "x"])"));
    ASSERT_EQ(r.mFriends.size(), 2u);
    EXPECT_TRUE(r.mFriends[0].own);
    EXPECT_EQ(r.mFriends[0].trophyCountD2, 3);
    r.readFriend(parse(R"({"list": []})"));
    EXPECT_TRUE(r.mFriends.empty());

    Json::Value out;
    CslTown::ActCmdRankingChara(20002).toJson(out);
    EXPECT_EQ(out["act"].asString(), "league/rankingChara");
    EXPECT_EQ(out["unitID"].asInt(), 20002);
    Json::Value plain;
    CslTown::ActCmdRankingTrio().toJson(plain);
    // The exact member list is compared, so a unit ID slipping into a request that should not
    // carry one is noticed.
    EXPECT_EQ(plain.getMemberNames(), (std::vector<std::string>{"act"}));
    EXPECT_EQ(plain["act"].asString(), "league/rankingTrio");
}

// --- the window

TEST_F(RankingTest, TheWindowOpensInTheFrameOnTheSingleRankingAndLaysTheTabsOut) {
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(frame->getContent(), window);
    EXPECT_EQ(window->getOpenState(), CslRanking4::OPEN_RUNNING);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(count("league/rankingSingle"), 1);
    EXPECT_TRUE(lastAction("league/rankingSingle").isMember("act"));
    EXPECT_FALSE(lastAction("league/rankingSingle").isMember("unitID"));
    EXPECT_EQ(window->mSubLeagueType, 1);
    // The ranking on show has its selected widget visible, while the tabs that can be pressed show
    // their unselected one. The two sets are therefore asked for with different flags.
    EXPECT_TRUE(shown(window, 1, true)) << "the shown ranking's tab";
    for (int tab : {4, 5, 7, 8, 9}) EXPECT_TRUE(shown(window, tab)) << tab;
    // Tabs 2 and 3 choose the team size inside the team view and stay hidden outside it. Tab 6
    // gives way to tab 4 under sub-league type 1.
    for (int tab : {2, 3, 6}) EXPECT_FALSE(shown(window, tab)) << tab;
    // With nothing missing from the row, no tab is shifted from its place in the layout.
    for (int tab = 1; tab <= 9; ++tab)
        EXPECT_FLOAT_EQ(window->getTab(tab, false)->getPosition().x, window->getTabBaseX(tab)) << tab;
    EXPECT_NE(frame->getTitleText().find("排行榜"), std::string::npos);
}

TEST_F(RankingTest, WithoutSubLeagueAndCharacterLeagueTabsFourSixAndEightGoAndTheRestShift) {
    // Replaces the answer from SetUp, and has to come before openWindow(), which sends the
    // request.
    server.script("league/rankingSingle", single("2026-12-29 09:00:00", 0, 0));
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    for (int tab : {4, 6, 8, 2, 3}) EXPECT_FALSE(shown(window, tab)) << tab;
    for (int tab : {1, 5, 7, 9}) EXPECT_TRUE(shown(window, tab)) << tab;
    // Two places fall empty, so the rest close up around tab 9, which stays put. Each shift counts
    // half tab widths: 2 halves move tab 1 right by one full width, and -2 move tabs 5 and 7 left
    // by the same.
    const struct {
        int tab;
        float halves;  // of its width
    } shifts[] = {{1, 2.f}, {9, 0.f}, {5, -2.f}, {7, -2.f}};
    for (const auto& s : shifts) {
        engine::ui::Widget* off = window->getTab(s.tab, false);
        EXPECT_FLOAT_EQ(off->getPosition().x, window->getTabBaseX(s.tab) + s.halves * off->getSize().width / 2.f)
            << s.tab;
    }
}

TEST_F(RankingTest, TheSubLeagueTypeShowsTheGroupChatsOrTheDefenceTabInTheSamePlace) {
    // Type 2 selects the defence tab in place of the group chats. The two share one place in the
    // row, which is why the position of tab 6 is compared with the base of tab 4.
    server.script("league/rankingSingle", single("2026-12-29 09:00:00", 2, 1));
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(shown(window, 6));
    EXPECT_FALSE(shown(window, 4));
    EXPECT_FLOAT_EQ(window->getTab(6, false)->getPosition().x, window->getTabBaseX(4));
    ASSERT_TRUE(choose(window, 6, CslRanking4::STEP_DEFENSE));
    EXPECT_EQ(count("league/rankingDefense"), 1);
    EXPECT_TRUE(shown(window, 6, true));
}

TEST_F(RankingTest, TabsFollowTheirRulesAndDoNothingWhileARequestIsInFlight) {
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    // The window already shows this ranking, so the release must not send anything. The two frames
    // give a request the chance to appear before the count is read.
    release(CslRanking4::getTabName(1, false));
    pump.step(2);
    EXPECT_EQ(count("league/rankingSingle"), 1) << "the tab shown does nothing";

    ASSERT_TRUE(choose(window, 9, CslRanking4::STEP_TAG));
    EXPECT_EQ(count("league/rankingTag"), 1) << "tab 9 asks for 2 vs 2";
    EXPECT_TRUE(shown(window, 9, true));
    release(CslRanking4::getTabName(9, false));
    pump.step(2);
    EXPECT_EQ(count("league/rankingTag"), 1) << "tab 9 within the team views does nothing";
    EXPECT_EQ(window->getStep(), CslRanking4::STEP_TAG);

    // Tab 3 belongs to the inner row of the team view. Using it sends a new request and moves to
    // another step, while tab 9 in the main row stays selected.
    ASSERT_TRUE(choose(window, 3, CslRanking4::STEP_TRIO)) << "the inner tab switches to 3 vs 3";
    EXPECT_EQ(window->getTagKind(), 3);
    EXPECT_EQ(count("league/rankingTrio"), 1);
    EXPECT_TRUE(shown(window, 9, true)) << "the main row stays as it was";

    // A tab while the answer is out is not taken.
    testkit::ActionScript held;
    held.response = parse(R"([{"rank": 1, "userID": 200001}])");
    // The delay keeps the friend answer out long enough for a second tab to be released during
    // STEP_WAIT. That no strength request has arrived once the friend list is in shows that the
    // release was dropped, not kept for later.
    held.delayMs = 1500;
    server.script("league/rankingFriend", held);
    release(CslRanking4::getTabName(5, false));
    EXPECT_EQ(window->getStep(), CslRanking4::STEP_WAIT);
    release(CslRanking4::getTabName(7, false));
    ASSERT_TRUE(settled(window, CslRanking4::STEP_FRIEND));
    EXPECT_EQ(count("league/rankingTsuyop"), 0);

    // For these rankings the tab and the step have the same number. The single ranking comes last
    // because its tab does nothing while it is on show; by then another ranking has taken its
    // place.
    for (auto [tab, step, act] : {std::tuple{7, 7, "league/rankingTsuyop"}, {4, 4, "league/rankingGroupChat"},
                                  {8, 8, "league/rankingChara"}, {1, 1, "league/rankingSingle"}}) {
        ASSERT_TRUE(choose(window, tab, step)) << act;
        EXPECT_TRUE(lastAction(act).isObject()) << act;
    }
    EXPECT_EQ(lastAction("league/rankingChara")["unitID"].asInt(), 20001) << "no unit saved: the first listed";
}

TEST_F(RankingTest, OneReloadFollowsSixtyFramesAfterTheCountdownEndsButNotForFriendsStrengthOrCharacters) {
    // The end is five seconds after the server time, so the countdown runs out within the frames
    // allowed below and the reload can be watched.
    server.script("league/rankingSingle", single("2026-12-29 08:00:05", 1, 1));
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(pump.runUntil([&] { return !window->isCountdownRunning(); }, 400));
    // The reload needs an answer with a later end, scripted before it is sent. With the old one
    // the countdown checked below would have nothing left to run.
    server.script("league/rankingSingle", single("2026-12-29 09:00:00", 1, 1));
    // The frame in which the countdown was seen to end counts as the first, so 58 more reach the
    // 59th, where nothing may happen yet, and the next one is the 60th.
    pump.step(58);
    EXPECT_EQ(window->getStep(), CslRanking4::STEP_SINGLE);
    pump.step(1);
    EXPECT_EQ(window->getStep(), CslRanking4::STEP_WAIT) << "the 60th frame asks again";
    ASSERT_TRUE(settled(window, CslRanking4::STEP_SINGLE));
    EXPECT_EQ(count("league/rankingSingle"), 2);
    EXPECT_TRUE(window->isCountdownRunning());
    pump.step(120);
    EXPECT_EQ(count("league/rankingSingle"), 2) << "once";

    // The friend, strength and character rankings keep their tabs and never reload.
    server.script("league/rankingSingle", single("2026-12-29 08:00:10", 1, 1));
    // The tab on show does nothing, so the new end date is fetched by going to the friends and
    // back. That is the third single request, and the count must stay at 3 through the loop.
    ASSERT_TRUE(choose(window, 5, CslRanking4::STEP_FRIEND));
    ASSERT_TRUE(choose(window, 1, CslRanking4::STEP_SINGLE));
    for (auto [tab, act] : {std::pair{5, "league/rankingFriend"}, {7, "league/rankingTsuyop"}, {8, "league/rankingChara"}}) {
        ASSERT_TRUE(choose(window, tab, tab)) << act;
        const int before = count(act);
        // Long enough for a reload to follow if the single ranking's countdown were still being
        // watched from these tabs. Both the step and the request counts are checked, since a
        // reload would change the counts even if the step had returned.
        pump.step(400);
        EXPECT_EQ(window->getStep(), tab) << act;
        EXPECT_EQ(count(act), before) << act;
        EXPECT_EQ(count("league/rankingSingle"), 3) << act;
    }
    ASSERT_TRUE(choose(window, 1, CslRanking4::STEP_SINGLE)) << "their tabs still work";
}

TEST_F(RankingTest, AClosedGroupChatLeagueEndsTheSelectionAndReturnsToTheSingleRanking) {
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    server.script("league/rankingGroupChat", parse(R"({"open": 0, "rankingData": [{"rank": 1}]})"));
    release(CslRanking4::getTabName(4, false));
    // The closed answer makes the window ask for the single ranking by itself, so the wait is for
    // the second such request, the first having come from opening the window. choose() would not
    // do, as the group chat step is not where this ends.
    ASSERT_TRUE(waitFor([&] { return count("league/rankingSingle") == 2 && idle() &&
                                     window->getStep() == CslRanking4::STEP_SINGLE; }));
    EXPECT_TRUE(window->mChat.empty());
    // The single answer that follows still says type 1, but the type is taken from the first
    // answer, so the 0 set by the closing holds and both sub-league tabs stay hidden.
    EXPECT_EQ(window->mSubLeagueType, 0);
    bool ended = false;
    // Other text dialogs may hang on the frame as well, so it is enough for one of them to have
    // the expected ID.
    for (auto* d : frame->getChildrenOfType<CslTown::UITextDialog>()) ended |= d->getDialogID() == "DLT_MSG_league_end";
    EXPECT_TRUE(ended);
    EXPECT_FALSE(shown(window, 4));
    EXPECT_FALSE(shown(window, 6));
    EXPECT_EQ(window->mSubLeagueType, 0) << "the single answers after the first keep it";
}

TEST_F(RankingTest, AFailedAnswerReturnsToTheShownRankingAndBattleMaintenanceEndsTheWindow) {
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    // The third argument makes the server answer with an error code. The ranking on show has to
    // remain, and the step has to leave STEP_WAIT, because tabs are not taken in that step.
    server.script("league/rankingTsuyop", Json::Value(), 20001);
    release(CslRanking4::getTabName(7, false));
    ASSERT_TRUE(waitFor([&] { return count("league/rankingTsuyop") == 1 && idle(); }));
    pump.step(1);
    EXPECT_EQ(window->getStep(), CslRanking4::STEP_SINGLE) << "the tabs work again";
    EXPECT_EQ(window->getOpenState(), CslRanking4::OPEN_RUNNING);
    ASSERT_TRUE(choose(window, 5, CslRanking4::STEP_FRIEND));

    // This flag sits in a singleton that outlives the window, so it is switched back at the end of
    // the test. While it is set, the next tab leads to OPEN_MAINTENANCE and not back to the shown
    // ranking.
    MaintenanceInfo::getInstance()->mbBattleMainte = true;
    release(CslRanking4::getTabName(7, false));
    ASSERT_TRUE(waitFor([&] { return window->getOpenState() == CslRanking4::OPEN_MAINTENANCE && idle(); }));
    EXPECT_EQ(testkit::lastDialogID(), "DLT_ERR_BTL_MAINTE");
    std::vector<ErrorDialog*> open = dialogs();
    ASSERT_EQ(open.size(), 1u);
    // The dialog passes through an opening state first, so the OK touch waits until it is open.
    // The window goes away after that touch.
    ASSERT_TRUE(waitFor([&] { return open.back()->getState() == UIDialogBase::STATE_OPEN; }));
    InputManager::getInstance()->touchEvent("ErrorDlg.dialog_ok", InputManager::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(waitFor([&] { return CslRanking4::mpInstance == nullptr; }));
    MaintenanceInfo::getInstance()->mbBattleMainte = false;
}

TEST_F(RankingTest, BackLeavesTheHeadquartersMenuOpenAndCloseEndsIt) {
    // Both ways of leaving end the ranking window and keep the town display open. The difference
    // is the menu underneath: back returns to it, so its close count stays 0, and close shuts it
    // once.
    for (bool back : {true, false}) {
        SCOPED_TRACE(back ? "back" : "close");
        CountingMenu* hq = CountingMenu::create();
        field->addChild(hq);
        CslRanking4* window = openWindow(hq, true);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(hud->isOpen()) << "shown over the building's menu";
        if (back) {
            frame->pushBack();
        } else {
            frame->pushClose();
        }
        pump.step(2);
        EXPECT_EQ(CslRanking4::mpInstance, nullptr);
        EXPECT_EQ(hq->closes, back ? 0 : 1);
        EXPECT_TRUE(hud->isOpen());
        EXPECT_FALSE(frame->isOpen());
        // Each round brings its own menu, so the old one is taken out of the field before the next
        // count begins.
        hq->removeFromParent();
    }
}

TEST_F(RankingTest, AFriendsDetailOpensFromItsRowWithoutReloadingAndAStrayRowIsIgnored) {
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(choose(window, 5, CslRanking4::STEP_FRIEND));
    // The default friend answer has two rows, so valid button names end in 0 or 1. Index 7 has to
    // be turned down before it is used to look up a friend.
    release("CsltRanking4.button_details7");
    EXPECT_EQ(window->getFriendDetail(), nullptr) << "no such row";
    release("CsltRanking4.button_details0");
    ASSERT_NE(window->getFriendDetail(), nullptr);
    EXPECT_EQ(CslTown::UIFriendDetail::sType, CslRanking4::kFriendDetailType);
    ASSERT_NE(CslTown::FriendCtrl::mpInstance, nullptr);
    EXPECT_EQ(CslTown::FriendCtrl::mpInstance->getModeRow()->mode, CslRanking4::kFriendDetailMode);
    // Here "null" is the name of a widget in the layout, not a missing one. It is hidden while the
    // detail page is open.
    EXPECT_FALSE(window->getRootWidget()->getChildByName("null")->isVisible());
    // While the detail page is open it takes the back button for itself, so the ranking window
    // survives. Close is not held up by the page and ends the window together with the friend
    // controller.
    frame->pushBack();
    pump.step(2);
    EXPECT_NE(CslRanking4::mpInstance, nullptr) << "back belongs to the detail page";
    frame->pushClose();
    pump.step(2);
    EXPECT_EQ(CslRanking4::mpInstance, nullptr) << "close ends both";
    EXPECT_EQ(CslTown::FriendCtrl::mpInstance, nullptr);
}

TEST_F(RankingTest, ChoosingACharacterSavesItAndAsksAgainInTheSameStep) {
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(choose(window, 8, CslRanking4::STEP_CHARA_LEAGUE));
    // The scripted list has two units, so index 5 names none and must neither send a request nor
    // change the choice.
    release("CsltRanking4.rank_unit_5");
    EXPECT_EQ(count("league/rankingChara"), 1) << "no such unit";
    release("CsltRanking4.rank_unit_1");
    EXPECT_EQ(window->getStep(), CslRanking4::STEP_CHARA_LEAGUE) << "stays while the list reloads";
    // The step does not change during this reload, so settled() could be content before the answer
    // is in. The wait is therefore for the second request.
    ASSERT_TRUE(waitFor([&] { return count("league/rankingChara") == 2 && idle(); }));
    EXPECT_EQ(lastAction("league/rankingChara")["unitID"].asInt(), 20002);
    EXPECT_EQ(Util::SaveData::getInt(CslRanking4::kCharaSaveRecord, CslRanking4::kCharaSaveKey, 0), 20002);
    EXPECT_EQ(window->mCharaUnits, (std::vector<int>{20001, 20002}));
    // The window is closed and opened again so that the unit has to come from the save record. The
    // extra frame lets the old instance go before openWindow() looks at mpInstance.
    window->close(true);
    pump.step(1);
    ASSERT_NE(openWindow(), nullptr);
    EXPECT_EQ(CslRanking4::mpInstance->mCharaUnit, 20002) << "read back from the save record";
}

// --- the widget switching display

TEST_F(RankingTest, TheSwitchingDisplayShowsEachWidgetIntervalPlusOneFramesAndANullKeepsItsTurn) {
    for (int interval : {60, 30}) {
        SCOPED_TRACE(interval);
        WidgetSwitchingDisplayCtrl* ctrl = WidgetSwitchingDisplayCtrl::create(interval);
        ASSERT_NE(ctrl, nullptr);
        engine::ui::Widget* a = engine::ui::Widget::create();
        engine::ui::Widget* b = engine::ui::Widget::create();
        scene->addChild(a);
        scene->addChild(b);
        ctrl->setBadge(a);
        // A null entry is stored like the others and takes a full turn with nothing visible. It is
        // no error and is not skipped.
        ctrl->setBadge(nullptr);
        ctrl->setBadge(b);
        // The first widget shows and the others hide as soon as the display starts, before any
        // frame has run. The frames are counted from there.
        ctrl->start();
        scene->addChild(ctrl);
        EXPECT_TRUE(a->isVisible());
        EXPECT_FALSE(b->isVisible());
        // With an interval of 60 the first widget still shows after 60 frames and goes on the
        // 61st. Three entries thus make a round of 183 frames, or 93 with an interval of 30.
        pump.step(interval);
        EXPECT_TRUE(a->isVisible());
        pump.step(1);
        EXPECT_FALSE(a->isVisible()) << "the null entry's turn: nothing shown";
        EXPECT_FALSE(b->isVisible());
        pump.step(interval + 1);
        EXPECT_TRUE(b->isVisible());
        pump.step(interval + 1);
        EXPECT_TRUE(a->isVisible()) << "round again";
        // Removing the controller does not touch the widgets: one that was hidden at that moment
        // stays hidden, so whoever removes it must set the visibility wanted afterwards.
        ctrl->removeFromParent();
        EXPECT_TRUE(a->isVisible()) << "the widgets keep their last visibility";
    }
}

// --- the list builders and the league panels

using engine::ui::Widget;

// A null parent gives null back, so lookups can be nested without a check at each level, and a
// missing widget ends up as a failed expectation instead of a crash.
Widget* in(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }
bool visible(Widget* parent, const char* name) {
    Widget* w = in(parent, name);
    return w && w->isVisible();
}
std::string label(Widget* parent, const char* name) {
    auto* l = dynamic_cast<engine::ui::Label*>(in(parent, name));
    // The marker tells a missing label from an empty one. The difference matters where a row is
    // expected to have its label with no text in it.
    return l ? l->getStringValue() : "<none>";
}
// The letters written into a placeholder; "<none>" without any.
std::string letters(Widget* holder) {
    std::string found = "<none>";
    int n = 0;
    if (holder)
        for (engine::Node* c : holder->getChildren())
            if (auto* f = dynamic_cast<GUIFont*>(c)) {
                found = f->getStringValue();
                ++n;
            }
    // More than one label in a holder is reported as a count, for example "<2 labels>", which
    // matches no expected text. A rebuild that adds a new label without removing the old one is
    // caught this way.
    return n > 1 ? "<" + std::to_string(n) + " labels>" : found;
}
std::string letters(Widget* parent, const char* name) { return letters(in(parent, name)); }
std::string tx(const char* id) { return Util::TextManager::getInstance()->getText(id); }
Widget* view(CslRanking4* window, const char* name) { return in(window->getRootWidget(), name); }
int named(Widget* parent, const char* name) {
    int n = 0;
    // Looks at direct children and does not descend, so widgets of the same name deeper down do
    // not add to the count.
    for (engine::Node* c : parent->getChildren())
        if (auto* w = dynamic_cast<Widget*>(c); w && w->getName() == name) ++n;
    return n;
}

TEST_F(RankingTest, SingleRowsShowTheirRewardLinesAndVicinityRowsAloneComeBehindTheSeparator) {
    Json::Value a = single("2026-12-29 09:00:00", 1, 1);
    a["rankingData"] = Json::Value(Json::arrayValue);
    // Four reward cases, one per row: a single reward, a battle-join count that takes the place of
    // the items, several rewards split over two lines, and an item ID without an entry in the
    // table.
    a["myVicinity"] = parse(R"([
        {"rank": 2, "userID": 100001, "rewardList": [{"itemID": 11, "value": 3}]},
        {"rank": 8, "userID": 5, "battleJoin": 2, "rewardList": [{"itemID": 11, "value": 3}]},
        {"rank": 9, "userID": 6, "rewardList": [{"itemID": 5, "value": 100}, {"itemID": 40, "value": 2}, {"itemID": 1, "value": 1}]},
        {"rank": 10, "userID": 7, "rewardList": [{"itemID": 999, "value": 1}]}])");
    server.script("league/rankingSingle", a);
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    const std::vector<Widget*>& rows = window->getRows(CslRanking4::STEP_SINGLE);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->getName(), "single_list_my");
    // Rank 2 is shown by a picture and rank 8 by letters, so the two rows are checked through
    // different widgets.
    EXPECT_TRUE(visible(rows[0], "ranking_second"));
    EXPECT_FALSE(visible(rows[0], "ranking_first"));
    EXPECT_EQ(letters(rows[1], "NC_ranking"), "8");

    EXPECT_TRUE(visible(rows[0], "icon_dragon")) << "one reward of item 11";
    EXPECT_EQ(label(rows[0], "text_reward"),
              CslTown::UIUtil::formatText(tx("RANKING_REWARD"), {"", 3, tx("ITEM_UNIT_11")}));
    EXPECT_EQ(label(rows[1], "text_reward"), CslTown::UIUtil::formatText(tx("RANKING_REWARD_COUNT"), {2}));
    EXPECT_FALSE(visible(rows[1], "icon_dragon")) << "a battle-join count shows no items";
    EXPECT_FALSE(visible(rows[1], "icon_dango"));
    // Item 5 goes to the first line and item 40 to the second, each as its amount followed by its
    // unit. The second line has a closing text added and keeps its icon, while the first has its
    // icon hidden.
    EXPECT_EQ(label(rows[2], "text_dragon"), std::string("100") + tx("ITEM_UNIT_5"));
    EXPECT_EQ(label(rows[2], "text_dango"), std::string("2") + tx("ITEM_UNIT_40") + tx("RANKING_REWARD_CHAR_FLUCTUATION"));
    EXPECT_FALSE(visible(rows[2], "icon_dragon"));
    EXPECT_TRUE(visible(rows[2], "icon_dango"));
    EXPECT_EQ(label(rows[3], "text_reward"), "") << "an item the table lacks is skipped";
    EXPECT_TRUE(visible(rows[3], "image_obi"));

    Widget* list = view(window, "ScrollView_single");
    EXPECT_FALSE(visible(list, "typo_top")) << "no ranking rows";
    ASSERT_TRUE(visible(list, "single_line"));
    ASSERT_TRUE(visible(list, "typo_you"));
    const float rowH = in(list, "single_list_my")->getSize().height;
    // The separator sits above the top edge of the first row by 44 plus 8. For a row 100 high that
    // is 44 + 50 + 8 = 102 above the row's position, which shows that positions are measured at
    // the row's centre.
    EXPECT_FLOAT_EQ(in(list, "single_line")->getPositionY(), rows[0]->getPositionY() + 44.f + rowH / 2 + 8.f);
    EXPECT_GT(in(list, "typo_you")->getPositionY(), rows[0]->getPositionY() + rowH / 2);
    const float updateH = in(list, "frame_update")->getSize().height;
    auto* scroll = dynamic_cast<engine::ui::ScrollView*>(list);
    // The height has a floor of 440, so a short list still fills the view. With rows 100 high and
    // an update frame of 40, four rows need 116 * 4 + 80 + 60 = 604, which is above the floor.
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().height, std::max(440.f, (rowH + 16) * 4 + updateH * 2 + 60));
    EXPECT_FALSE(visible(list, "text_single_nodata"));
}

TEST_F(RankingTest, TheOwnSingleRowAlternatesItsRewardAndChallengeLinesEverySixtyFrames) {
    ASSERT_TRUE(master->mMasterChallengeTicketArray.initWithJsonFile("MasterChallengeTicket.json"));
    // A ticket set for league use is what gives the own row its second line. It has to be in place
    // before the answer is read, because the row takes its ticket item at that time.
    player->mLeagueUseItem.mItems = {{20, 1}};
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    Widget* own = window->getRows(CslRanking4::STEP_SINGLE).at(0);
    Widget* reward = in(own, "doragon_list");
    Widget* ticket = in(own, "challenge_list");
    EXPECT_TRUE(visible(ticket, "icon_ticket_1"));
    EXPECT_EQ(label(ticket, "text_challenge"), tx("TICKET_USE_1"));
    // The frames run while the window opened may have used up part of the first turn, so the test
    // counts changes over 240 frames and does not name the frame of each. In every frame exactly
    // one of the two lines must be visible.
    int switches = 0;
    bool last = reward->isVisible();
    EXPECT_TRUE(last);
    EXPECT_FALSE(ticket->isVisible());
    for (int frame = 0; frame < 240; ++frame) {
        pump.step(1);
        EXPECT_NE(reward->isVisible(), ticket->isVisible());
        switches += reward->isVisible() != last;
        last = reward->isVisible();
    }
    EXPECT_EQ(switches, 4) << "every 60 frames";
    player->mLeagueUseItem.mItems.clear();
}

TEST_F(RankingTest, GroupChatTeamsShowTheirRewardExpectationAndTheBannerItsBands) {
    // The rows cover one icon each and then none: item 5 shows the ruby, 11 the dragon and 20 the
    // rare one. Rank 12 lies below the last rewarded rank, 10, so its text names that rank instead
    // of a reward. Room "d" comes twice, in the ranking and as the joined team, which makes five
    // rows.
    server.script("league/rankingGroupChat", parse(R"({"open": 1, "leagueInfo": {"endDate": "2026-12-29 09:00:00",
        "rewardList": [{"highestRank": 1, "lowestRank": 1, "item1": 6, "number1": 50},
                       {"highestRank": 2, "lowestRank": 3, "item1": 20, "number1": 2}]},
        "tidList": ["RANKING_NO_DATA"],
        "rankingData": [{"rank": 1, "chatRoomID": "a", "rewardList": [{"item1": 5, "number1": 100}]},
                        {"rank": 2, "chatRoomID": "b", "rewardList": [{"item1": 11, "number1": 1}]},
                        {"rank": 4, "chatRoomID": "c", "rewardList": [{"item1": 20, "number1": 1}]},
                        {"rank": 12, "chatRoomID": "d", "mostLowestRewardRank": 10}],
        "joinTeamInfo": [{"rank": 12, "chatRoomID": "d", "mostLowestRewardRank": 10}]})"));
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(choose(window, 4, CslRanking4::STEP_CHAT));
    const std::vector<Widget*>& rows = window->getRows(CslRanking4::STEP_CHAT);
    ASSERT_EQ(rows.size(), 5u);
    const struct {
        bool ruby, dragon, rare;
    } icons[] = {{true, false, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(visible(rows[i], "icon_ruby"), icons[i].ruby) << i;
        EXPECT_EQ(visible(rows[i], "icon_dragon"), icons[i].dragon) << i;
        EXPECT_EQ(visible(rows[i], "icon_rare"), icons[i].rare) << i;
    }
    EXPECT_EQ(label(rows[0], "text_bonus"),
              tx("ITEM_NAME_5") + std::string("100") + tx("ITEM_UNIT_5") + tx("RANKING_GET_REWARD_EXPECTATION"));
    EXPECT_EQ(label(rows[3], "text_bonus"),
              CslTown::UIUtil::formatText(tx("RANKING_GET_REWARD_EXPECTATION_NONE2"), {10}));
    EXPECT_EQ(rows[4]->getName(), "double_list_my") << "the joined team";
    Widget* chat = view(window, "ScrollView_chat");
    Widget* banner = in(chat, "image_banner_open");
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(label(banner, "text_update"), tx("RANKING_GROUP_CHAT_COUNTING"));
    // The first band covers rank 1 and fills reward_1. The second covers ranks 2 and 3 and is
    // looked up under reward_3, so the widget number is not the index of the band. Item 6 shows
    // the ruby icon just as item 5 does in the rows.
    EXPECT_TRUE(visible(in(banner, "reward_1"), "icon_ruby"));
    EXPECT_EQ(letters(in(banner, "reward_1"), "NL_bonus"), "50");
    EXPECT_TRUE(visible(in(banner, "reward_3"), "icon_rare"));
    EXPECT_TRUE(visible(chat, "typo_top"));
    EXPECT_TRUE(visible(chat, "double_line"));
    // Positions grow upwards, so from top to bottom come the separator, the caption and the joined
    // team's row.
    EXPECT_LT(in(chat, "typo_you")->getPositionY(), in(chat, "double_line")->getPositionY());
    EXPECT_GT(in(chat, "typo_you")->getPositionY(), rows[4]->getPositionY());
}

TEST_F(RankingTest, FriendAndDefenceRowsCarryTheirNumbersAndTheFriendsDetailButtonsTheirIndex) {
    // Type 2 is needed for the defence tab to appear. scriptAll() also sets a plain defence
    // answer, so the detailed one has to be scripted after it.
    scriptAll("2026-12-29 09:00:00", 2, 1);
    server.script("league/rankingDefense", parse(R"({"open": 1, "rankingRewardDisplayType": 1,
        "leagueInfo": {"endDate": "2026-12-29 09:00:00"},
        "rankingData": [{"rank": 4, "userID": 9, "winCount": 5, "loseCount": 2, "drawCount": 1, "battleCount": 8,
                         "defensePt": 300}],
        "myVicinity": [{"rank": 20, "userID": 100001, "defensePt": 12}]})"));
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(choose(window, 6, CslRanking4::STEP_DEFENSE));
    const std::vector<Widget*>& rows = window->getRows(CslRanking4::STEP_DEFENSE);
    ASSERT_EQ(rows.size(), 2u);
    // The five values all differ, so a number written into the wrong widget shows up. The 8 games
    // are the 5 wins, 2 losses and 1 draw.
    const struct {
        const char* widget;
        const char* shown;
    } numbers[] = {{"NR_games", "8"}, {"NR_win", "5"}, {"NR_lose", "2"}, {"NR_draw", "1"}, {"NR_defense", "300"}};
    for (const auto& n : numbers) EXPECT_EQ(letters(rows[0], n.widget), n.shown) << n.widget;
    EXPECT_EQ(rows[1]->getName(), "defense_list_my");
    Widget* banner = in(view(window, "ScrollView_defense"), "image_banner_open");
    EXPECT_FALSE(visible(banner, "reward_1")) << "a display type other than 0 shows the frame instead";
    EXPECT_TRUE(visible(banner, "reward_frame"));
    EXPECT_EQ(label(banner, "reward_text"), tx("RANKING_DEFENSE_REWARD_TEXT"));

    ASSERT_TRUE(choose(window, 5, CslRanking4::STEP_FRIEND));
    const std::vector<Widget*>& friends = window->getRows(CslRanking4::STEP_FRIEND);
    ASSERT_EQ(friends.size(), 2u);
    // The row index is part of the button's name, and the window finds the friend for the detail
    // page through it. A row built with the wrong index would open someone else's page.
    EXPECT_NE(in(friends[1], "CsltRanking4.button_details1"), nullptr);
    EXPECT_EQ(label(in(friends[1], "CsltRanking4.button_details1"), "text_details"), tx("FRI_BTN_DETAIL"));
    EXPECT_EQ(friends[1]->getName(), "friend_list_my");
}

TEST_F(RankingTest, AClosedStrengthRankingShowsTheComingBannerAndNoData) {
    server.script("league/rankingTsuyop", parse(R"({"open": 0, "rankingData": [{"rank": 1, "userID": 7}]})"));
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    // The step is still reached, unlike with a closed group chat league, which sends the player
    // back to the single ranking. The row in the answer is dropped and the no-data text shown in
    // its place.
    ASSERT_TRUE(choose(window, 7, CslRanking4::STEP_TSUYOP));
    Widget* list = view(window, "ScrollView_tsuyop");
    EXPECT_TRUE(visible(list, "image_banner_coming"));
    EXPECT_FALSE(visible(list, "image_banner_open"));
    EXPECT_TRUE(visible(list, "text_double_nodata"));
    EXPECT_EQ(label(list, "text_double_nodata"), tx("RANKING_NO_DATA"));
    EXPECT_TRUE(window->getRows(CslRanking4::STEP_TSUYOP).empty());
}

TEST_F(RankingTest, TeamRankingsCloneTheirSeparatorPerFollowingListAndEmptyingRemovesThem) {
    server.script("league/rankingTag", parse(R"({"open": 1, "leagueInfo": {"endDate": "2026-12-29 09:00:00",
        "rewardList": [{"highestRank": 2, "number1": 30}]},
        "rankingData": [{"rank": 1, "teamPt": 9, "memberList": [{"userID": 1, "name": "A"}, {"userID": 2}]}],
        "myVicinity": [{"rank": 5, "memberList": [{"userID": 3}]}],
        "joinTeamInfo": [{"rank": 6, "memberList": [{"userID": 100001}]}]})"));
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(choose(window, 9, CslRanking4::STEP_TAG));
    Widget* list = view(window, "ScrollView_double");
    Widget* inner = dynamic_cast<engine::ui::ScrollView*>(list)->getInnerContainer();
    // The answer has three lists: the ranking, the vicinity and the joined team. The two that
    // follow the first get a cloned separator each, which makes three together with the one from
    // the layout.
    EXPECT_EQ(named(inner, "double_line"), 3) << "the laid-out one and a clone per following list";
    EXPECT_EQ(window->getRows(CslRanking4::STEP_TAG).size(), 5u);
    // The band's highestRank of 2 decides the place, so its amount goes to reward_2 although it is
    // the first band in the list.
    EXPECT_EQ(letters(in(in(list, "image_banner_open"), "reward_2"), "NL_ruby"), "30");
    EXPECT_EQ(letters(window->getRows(CslRanking4::STEP_TAG)[0], "NR_team"), "9");
    ASSERT_TRUE(choose(window, 1, CslRanking4::STEP_SINGLE));
    // Leaving the view removes the clones along with the rows but keeps the separator from the
    // layout, which later builds copy again. Clones left behind would add up with every visit.
    EXPECT_EQ(named(inner, "double_line"), 1);
    EXPECT_TRUE(window->getRows(CslRanking4::STEP_TAG).empty());
}

TEST_F(RankingTest, TheCharacterGridHasARowPerThreeUnits) {
    // Nine and ten lie on either side of a full row: 9 units fill 3 rows of three, and the tenth
    // starts a fourth.
    for (int units : {9, 10}) {
        SCOPED_TRACE(units);
        Json::Value list(Json::arrayValue);
        for (int i = 0; i < units; ++i) list.append(20001 + i);
        Json::Value a = parse(R"({"open": 1, "rankingData": [{"rank": 1, "userID": 5}]})");
        a["charaLeagueUnitList"] = list;
        server.script("league/rankingChara", a);
        CslRanking4* window = openWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(choose(window, 8, CslRanking4::STEP_CHARA_LEAGUE));
        Widget* grid = view(window, "ScrollView_kyara");
        Widget* templ = in(grid, "CsltRanking4.unit_button");
        ASSERT_NE(templ, nullptr);
        // Cells in the same row share a height, so the number of different values is the number of
        // rows. The rows follow each other without a gap, so the first and last of four are three
        // cell heights apart.
        std::set<float> rows;
        for (int i = 0; i < units; ++i) {
            Widget* cell = in(grid, ("rank_unit_" + std::to_string(i)).c_str());
            ASSERT_NE(cell, nullptr) << i;
            rows.insert(cell->getPositionY());
        }
        EXPECT_EQ(rows.size(), units == 9 ? 3u : 4u);
        EXPECT_FLOAT_EQ(*rows.rbegin() - *rows.begin(), (rows.size() - 1) * templ->getSize().height);
        EXPECT_TRUE(visible(in(grid, "rank_unit_0"), "unit_check")) << "the first listed unit, chosen";
        EXPECT_FALSE(visible(in(grid, "rank_unit_1"), "unit_check"));
        // The next round needs a new window that asks again with the longer list, so this one is
        // closed and given a frame to go.
        window->close(true);
        pump.step(1);
    }
}

// The league table's classes: a line of a rookie class, two ranged ones
// (the last followed by an unused record), and a line ending in a class
// not in use.
const char* const kLeagues = R"({"ParamArray": [
    {"id": 0, "group": 0, "use": 0},
    {"id": 1, "group": 1, "use": 1, "requirement": 1, "value": 0},
    {"id": 2, "group": 1, "use": 1, "requirement": 2, "value": 100},
    {"id": 3, "group": 1, "use": 1, "requirement": 2, "value": 300},
    {"id": 4, "group": 2, "use": 0, "value": 0},
    {"id": 5, "group": 2, "use": 1, "requirement": 2, "value": 10, "ballBaseUnitCount": 4},
    {"id": 6, "group": 2, "use": 2, "requirement": 2, "value": 50}]})";

TEST_F(RankingTest, TheClassTableLaysOutALinePerGroupWithTheUmapRangeOfEveryClass) {
    ASSERT_TRUE(master->mMasterLeagueArray.initWithJsonText(kLeagues));
    setValues(R"({"id": 518, "key": "CHARA_RANKING_CLASS", "value": 3}, {"id": 27, "key": "LEAGUE_PT_MAX", "value": 9999},
              {"id": 455, "key": "TSUYOP_RANKING_CLASS", "value": 5})");
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    const auto& lines = window->getClassLines();
    // Record 0 is not in use and has group 0, and it gets no line. Groups 1 and 2 make the two
    // lines.
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_EQ(lines[0][0].highestUmap, 0) << "a rookie class's own value";
    // A class reaches up to one below the value of the record after it: 300 - 1 = 299 here and 50
    // - 1 = 49 in the second line. If the next record has use 0, as after class 3, there is no
    // such value and the field stays 0.
    EXPECT_EQ(lines[0][1].highestUmap, 299);
    EXPECT_EQ(lines[0][2].highestUmap, 0) << "the next record is not in use";
    EXPECT_EQ(lines[1][0].highestUmap, 49);
    const std::vector<Widget*>& widgets = window->getClassLineWidgets();
    ASSERT_EQ(widgets.size(), 2u);
    // The widgets count the other way round from the records. In a line of three, text_class3
    // belongs to the first and lowest class, and the class1 widgets to the last and highest.
    EXPECT_EQ(label(widgets[0], "text_class3"), CslTown::UIUtil::formatText(tx("RANKING_CLASS_PROVISION_ROOKIE"), {0}));
    EXPECT_FALSE(visible(widgets[0], "icon_class3_umap"));
    EXPECT_EQ(letters(widgets[0], "NC_class2_umap"), CslTown::UIUtil::formatText(tx("DATA_PROVISION"), {100, 299}));
    // The highest class in the line has no upper end of its own, so the text takes 9999 from
    // master value 27.
    EXPECT_EQ(letters(widgets[0], "NC_class1_umap"), CslTown::UIUtil::formatText(tx("DATA_PROVISION"), {300, 9999}));
    EXPECT_EQ(letters(widgets[1], "NC_class1_umap"), tx("DATA_PROVISION_NONE"));
    EXPECT_EQ(in(widgets[1], "icon_arrow1")->getColor(), engine::Color3B(50, 50, 50)) << "towards the unused class";
    EXPECT_EQ(in(widgets[0], "icon_arrow1")->getColor(), engine::Color3B(255, 255, 255));
    Widget* templ = view(window, "class_template");
    const float width = templ->getSize().width;
    auto* classes = dynamic_cast<engine::ui::ScrollView*>(view(window, "ScrollView_class"));
    EXPECT_FLOAT_EQ(classes->getInnerContainerSize().width, std::max(780.f, 48 + 2 * (width + 48)));
    EXPECT_FLOAT_EQ(widgets[1]->getPositionX() - widgets[0]->getPositionX(), width + 48);
}

TEST_F(RankingTest, TheLeaguePanelShowsTheStandingAndASecondBuildReusesItsLabels) {
    ASSERT_TRUE(master->mMasterLeagueArray.initWithJsonText(kLeagues));
    setValues(R"({"id": 518, "key": "CHARA_RANKING_CLASS", "value": 3}, {"id": 27, "key": "LEAGUE_PT_MAX", "value": 9999},
              {"id": 455, "key": "TSUYOP_RANKING_CLASS", "value": 6})");
    Json::Value a = single("2026-12-29 09:00:00", 1, 1);
    a["leagueInfo"] = parse(R"({"class": 5, "rank": 0, "umap": 12, "tsuyoPt": 0, "requirement": 1, "max": 500,
                                "endDate": "2026-12-29 09:00:00"})");
    server.script("league/rankingSingle", a);
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    Widget* panel = view(window, "image_league");
    ASSERT_TRUE(panel->isVisible());
    Widget* rankHolder = nullptr;
    // The frame of the previous league has a widget of the same name, and a recursive search could
    // return that one. Searching the direct children gives the holder of the current rank.
    for (engine::Node* c : panel->getChildren())
        if (auto* w = dynamic_cast<Widget*>(c); w && w->getName() == "NC_my_ranking") rankHolder = w;
    ASSERT_NE(rankHolder, nullptr);
    EXPECT_EQ(letters(rankHolder), tx("DATA_NONE")) << "rank 0";
    EXPECT_EQ(letters(panel, "NC_my_umap"), "12");
    // The 4 is the ballBaseUnitCount of class 5 in the league table, not a value from the answer.
    EXPECT_EQ(letters(panel, "NL_kyara_caption"), "4");
    EXPECT_FALSE(visible(panel, "umap_caption")) << "a rookie class";
    EXPECT_EQ(label(panel, "text_caption"), CslTown::UIUtil::formatText(tx("RANKING_CLASS_PROVISION_ROOKIE"), {500}));
    EXPECT_EQ(letters(in(panel, "frame_tsuyop"), "NC_my_tsuyop"), tx("DATA_NONE")) << "below class 455 with none";
    // Without maxTsuyoPt in the answer the best value is unknown, so its frame is hidden and there
    // is nothing to alternate. A 0, as in the second answer, counts as sent: the frame then shows
    // the text for no value and the switching starts.
    EXPECT_FALSE(visible(panel, "frame_tsuyop_highest")) << "no best value sent";
    EXPECT_EQ(window->getStrengthSwitch(), nullptr);
    EXPECT_EQ(letters(in(panel, "frame_previous"), "NC_my_ranking"), "<none>");
    EXPECT_EQ(label(in(panel, "frame_previous"), "text_nodata"), tx("RANKING_PREV_NONE"));
    // The pointer is kept so that the second build can be compared with it. Getting the same label
    // back proves that it was given a new text and not created again.
    GUIFont* umap = window->getPanelLabel("NC_my_umap");
    ASSERT_NE(umap, nullptr);

    a["leagueInfo"] = parse(R"({"class": 5, "rank": 3, "umap": 40, "tsuyoPt": 7, "maxTsuyoPt": 0, "requirement": 2,
                                "min": 10, "max": 49, "endDate": "2026-12-29 09:00:00"})");
    a["lastLeagueInfo"] = parse(R"({"class": 2, "rank": 8})");
    server.script("league/rankingSingle", a);
    // The second answer is fetched by leaving the single ranking and returning, which also builds
    // the panel a second time.
    ASSERT_TRUE(choose(window, 5, CslRanking4::STEP_FRIEND));
    ASSERT_TRUE(choose(window, 1, CslRanking4::STEP_SINGLE));
    EXPECT_EQ(window->getPanelLabel("NC_my_umap"), umap) << "made once";
    EXPECT_EQ(letters(panel, "NC_my_umap"), "40");
    EXPECT_EQ(letters(rankHolder), "3") << "the rank label made anew, one of it";
    EXPECT_TRUE(visible(panel, "umap_caption"));
    EXPECT_EQ(letters(in(panel, "umap_caption"), "NL_umap_caption"),
              CslTown::UIUtil::formatText(tx("DATA_PROVISION"), {10, 49}));
    GUIFont* now = window->getPanelLabel("NC_my_tsuyop");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(std::string(now->getStringValue()), "7");
    EXPECT_EQ(now->getLabelASFont()->getColor(), engine::Color3B(128, 128, 128)) << "grey below class 455";
    EXPECT_EQ(letters(in(panel, "frame_tsuyop_highest"), "NC_my_tsuyop"), tx("DATA_NONE"));
    EXPECT_EQ(letters(in(panel, "frame_previous"), "NC_my_ranking"), "8");
    ASSERT_NE(window->getStrengthSwitch(), nullptr) << "a best value of 0 alternates";
    Widget* best = in(panel, "frame_tsuyop_highest");
    Widget* current = in(panel, "frame_tsuyop");
    EXPECT_TRUE(current->isVisible());
    EXPECT_FALSE(best->isVisible());
    ASSERT_TRUE(pump.runUntil([&] { return best->isVisible(); }, 70));
    EXPECT_FALSE(current->isVisible());
    // The loop starts on the frame in which the best value appeared and counts until it goes: an
    // interval of 60 plus one frame. The limit of 100 ends the loop if the switch stops working.
    int frames = 0;
    while (best->isVisible() && frames < 100) {
        pump.step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 61);
}

TEST_F(RankingTest, ALayoutWithoutAWidgetSkipsItAndStillBuildsTheRows) {
    CslRanking4* window = openWindow();
    ASSERT_NE(window, nullptr);
    Widget* list = view(window, "ScrollView_single");
    // The rows are copied from these two templates, so taking a widget out of them affects the
    // rows built from now on and not those already shown. That is why the test leaves the ranking
    // and comes back.
    for (const char* templ : {"single_list_my", "single_list_others"}) {
        Widget* obi = in(in(list, templ), "image_obi");
        ASSERT_NE(obi, nullptr);
        obi->removeFromParent();
    }
    // The panel loses the holder of one of its labels as well, so the next build has to pass over
    // a label it had filled before.
    if (Widget* league = view(window, "image_league")) in(league, "NC_my_umap")->removeFromParent();
    ASSERT_TRUE(choose(window, 5, CslRanking4::STEP_FRIEND));
    ASSERT_TRUE(choose(window, 1, CslRanking4::STEP_SINGLE));
    ASSERT_EQ(window->getRows(CslRanking4::STEP_SINGLE).size(), 1u);
    EXPECT_TRUE(window->getRows(CslRanking4::STEP_SINGLE)[0]->isVisible());
    // The frame updates have to cope with the missing widgets too, so the window keeps running for
    // a while after the rebuild.
    pump.step(130);
}

}  // namespace
}  // namespace apitest
