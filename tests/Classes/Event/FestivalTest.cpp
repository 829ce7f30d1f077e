// The festival: the qualifying league's records and requests, its window in
// the town's window frame on the packaged layout and texts, and the entry
// page, with the fake game server answering "festival/*" and
// "battle/festivalEntryPage".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../CastleTown/TownMenuKit.h"
#include "CastleTown/ActCmdFestival.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/UIFesQualifyElement.h"
#include "CastleTown/ui/UIUtil.h"
#include "Event/UIFesEntry.h"
#include "Event/UIFesQualify.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "engine/ui/Label.h"
#include "java/JavaRegistry.h"

namespace apitest {
namespace {

using namespace CslTown::UIFesQualifyElement;
using CslTown::UIFesEntry;
using CslTown::UIFesQualify;

// The player's ID in this file. SetUp hands it to SetCurrentUserID, and the JSON answers below
// spell it out as 100001, so a row counts as the player's own only while the literals and this
// constant agree.
constexpr unsigned kMe = 100001;

// Entries open, the player in the single ranking and in none of the others.
const char* const kOpenInfo = R"({"leagueStartDate": "2026-12-28 00:00:00", "leagueEndDate": "2027-01-04 00:00:00",
    "isSettingTime": 1, "fesJoinSingle": 1, "fesJoinMulti": 0, "passedSingleInfo": 0, "passedMultiInfo": 0})";

// Every test starts with an open qualifying period and a working answer for saving entries. A test
// that needs another answer scripts the same path again before it opens the window, and the later
// script is the one served.
class FestivalTest : public TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        loadDialogTexts();
        ASSERT_TRUE(master->mMasterCollaboEventArray.initWithJsonFile("MasterCollaboEvent.json"));
        ASSERT_TRUE(master->mMasterFestivalEventResArray.initWithJsonFile("MasterFestivalEventRes.json"));
        setValues("");
        // This moment lies inside the league dates of kOpenInfo, 28 December to 4 January. Moving
        // either one alone can put the league in the past or the future.
        setServerTime("2026-12-29 08:00:00");
        frame = CslTownBasisWindow::create();
        gui->addChild(frame);
        CslTown::SetCurrentUserID(kMe);
        server.script("festival/info", parse(kOpenInfo));
        server.script("festival/setOption", parse(R"({"isUpdate": 1})"));
        // The last tab is static and outlives its window, so without this line a test would open
        // on whichever tab an earlier test had left.
        UIFesQualify::msLastTab = UIFesQualify::TAB_ENTRY;
        // The registry gathers the Java calls that opened() counts, so it has to start empty.
        java::JavaRegistry::getInstance().reset();
    }
    void TearDown() override {
        java::JavaRegistry::getInstance().reset();
        TownMenuTest::TearDown();
    }
    static Json::Value read(const char* text) { return parse(text); }
    // No waiting mark at all counts as not busy, so this may be asked before the first request has
    // made one.
    static bool busy() { return WaitingMark::mpInstance && WaitingMark::mpInstance->getState() == WaitingMark::STATE_ON; }
    // The window as the town opens it, shown on its first tab.
    UIFesQualify* openWindow() {
        // Opens the frame, hands it the window and waits until the first tab stands and no request
        // is running. The comparison is "at least SEQ_ENTRY" because a reopened window may go on
        // to a ranking tab. A null result means that creation failed or the wait ran out, so
        // callers assert on it before they use the window.
        UIFesQualify* window = UIFesQualify::create();
        if (!window) return nullptr;
        frame->open(true, true, true);
        frame->setContent(window);
        if (!waitFor([&] { return window->getSeq() >= UIFesQualify::SEQ_ENTRY && idle(); })) return nullptr;
        return window;
    }
    // The step alone is not enough to wait for: idle() also makes sure that no request is still
    // running when the test reads the views or counts the requests.
    bool waitSeq(UIFesQualify* window, UIFesQualify::ESeq seq) {
        return waitFor([&] { return window->getSeq() == seq && idle(); });
    }
    // Gives null for a name the layout does not have. Tests that use the result directly rely on
    // the packaged layout holding that widget.
    engine::ui::Widget* widget(GUIBase* screen, const char* name) {
        return GUIBase::getChildByNameRec(screen->getRootWidget(), name);
    }
    std::string labelOf(GUIBase* screen, const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(widget(screen, name));
        return label ? label->getStringValue() : "<none>";
    }
    // Expected texts are looked up by ID in the same table the screens use, so a changed wording
    // does not break a test.
    static std::string text(const char* id) { return CslTown::UIUtil::textOf(id); }
    // Needs the widget to be there, visible and enabled. A missing widget also gives false, so an
    // EXPECT_FALSE on this holds for a misspelt name too.
    bool shown(GUIBase* screen, const char* name) {
        engine::ui::Widget* w = widget(screen, name);
        return w && w->isVisible() && w->isEnabled();
    }
    // Counts the recorded calls of one Java method since the last reset, so a test that checks
    // several cases resets the registry before each.
    int opened(const char* method = "openUrlC2J") {
        int n = 0;
        for (const auto& c : java::JavaRegistry::getInstance().calls()) n += c.methodName == method;
        return n;
    }

    CslTownBasisWindow* frame = nullptr;
};

// --- records --------------------------------------------------------------------------------------

TEST_F(FestivalTest, ARowStartsClearedAndKeepsTheClearedValueOfAMissingOrMistypedMember) {
    // Each case gives the JSON and the four values the row must hold after it. The cleared values
    // are 0, 0, -1 and an empty name. The battle count clears to -1 and not to 0 so that a count
    // of 0 that was really sent, as in the last case, can be told from none. Types are not
    // converted: the text "3" and the number 1.5 both leave 0.
    const struct {
        const char* json;
        int rank, points, battles;
        const char* name;
    } cases[] = {
        {R"({"rank": 3, "tsuyoPt": 120, "name": "ALDER", "battleJoinCount": 7})", 3, 120, 7, "ALDER"},
        {R"({"rank": 3, "tsuyoPt": 120})", 3, 120, -1, ""},  // no battle count: not shown
        {R"({"rank": "3", "tsuyoPt": 1.5, "name": 9, "battleJoinCount": "7"})", 0, 0, -1, ""},
        {R"([1, 2])", 0, 0, -1, ""},
        {R"({"battleJoinCount": 0})", 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        RankingElemSingle row;
        // Without clearing first, the cases that send no usable rank would still hold 99 here.
        row.mRank = 99;  // read over a used row
        row.initWithJson(read(c.json));
        EXPECT_EQ(row.mRank, c.rank) << c.json;
        EXPECT_EQ(row.mTsuyoPt, c.points) << c.json;
        EXPECT_EQ(row.mBattleJoinCount, c.battles) << c.json;
        EXPECT_EQ(row.mName, c.name) << c.json;
    }
}

// The points 300, 500, 400 and 300 must give the teams 2, 3, 1 and 4. Teams 1 and 4 tie at 300 and
// stay as they were sent, so the sort has to be a stable one.
TEST_F(FestivalTest, OwnTeamsAreHeldHighestPointsFirstWithTiesInTheirOrder) {
    RankingMultiInfo info;
    info.initWithJson(read(R"({"myTeamData": [
        {"teamID": 1, "teamPt": 300}, {"teamID": 2, "teamPt": 500}, {"teamID": 3, "teamPt": 400},
        {"teamID": 4, "teamPt": 300}], "rankingJoinData": "none"})"));
    std::vector<int> order;
    for (const RankingElemMulti& t : info.mMyTeams.mList) order.push_back(t.mTeamID);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4}));
    EXPECT_TRUE(info.mJoinList.empty()) << "a list that is no array adds nothing";
}

// The same record is read twice. Whatever the second answer leaves out must be back at its cleared
// value and not carry over from the first.
TEST_F(FestivalTest, TheOwnRowIsReadOnlyFromAnObjectAndASecondReadReplacesTheFirst) {
    RankingSingleInfo info;
    // Here myData is an array. The own row must then count as absent, and the rest of the answer
    // is still read.
    info.initWithJson(read(R"({"rankingJoinData": [{"userID": 7}, {"userID": 100001}], "myData": [1],
                               "batchTime": "2026-12-29 07:00:00", "fesJoinSingle": 1})"));
    EXPECT_FALSE(info.mbHasMyData);
    ASSERT_EQ(info.mJoinList.size(), 2u);
    // isMine() compares the row's user ID with the current user's: 7 is another player and 100001
    // is kMe.
    EXPECT_FALSE(info.mJoinList.mList[0].isMine());
    EXPECT_TRUE(info.mJoinList.mList[1].isMine());
    info.initWithJson(read(R"({"rankingJoinData": [{"userID": 8}], "myData": {"userID": 100001, "rank": 4}})"));
    ASSERT_EQ(info.mJoinList.size(), 1u);
    EXPECT_EQ(info.mJoinList.mList[0].mUserID, 8);
    EXPECT_TRUE(info.mbHasMyData);
    EXPECT_EQ(info.mMyData.mRank, 4);
    // The second answer sends no batchTime, so it falls back to an empty date. The qualify info in
    // the next test behaves differently and keeps its dates.
    EXPECT_EQ(info.mBatchTime, Util::DateTime()) << "cleared before the second read";
    EXPECT_EQ(info.mFesJoinSingle, 0);

    RankingElemMulti team;
    team.initWithJson(read(R"({"memberList": [{"userID": 5}, {"userID": 100001}]})"));
    EXPECT_TRUE(team.isIncludeMyData());
    // The member list is an object this time, not an array. It holds the player's ID, yet no
    // member is taken from it and the two members of the first read are gone.
    team.initWithJson(read(R"({"memberList": {"userID": 100001}})"));
    EXPECT_TRUE(team.mMembers.empty());
    EXPECT_FALSE(team.isIncludeMyData());
}

// Entries and dates follow different rules on a second read: an entry that is not sent goes to 0,
// while a date that is missing or mistyped stays as it was.
TEST_F(FestivalTest, TheQualifyInfoZeroesItsEntriesAndKeepsADateThatIsNotSent) {
    FesQualifyInfo info;
    info.initWithJson(read(kOpenInfo));
    EXPECT_EQ(info.mFesJoinSingle, 1);
    EXPECT_EQ(info.mIsSettingTime, 1);
    // Held from the first answer, because the second one sends no start date and must leave this
    // one in place.
    const Util::DateTime start = info.mLeagueStartDate;
    info.initWithJson(read(R"({"fesJoinMulti": 2, "leagueEndDate": 5})"));
    EXPECT_EQ(info.mFesJoinSingle, 0);
    EXPECT_EQ(info.mIsSettingTime, 0);
    EXPECT_EQ(info.mFesJoinMulti, 2);
    EXPECT_EQ(info.mLeagueStartDate, start);
    EXPECT_NE(info.mLeagueEndDate, Util::DateTime()) << "a mistyped date keeps the held one";
}

// A selector has one button for each value and shows just the button of the value it holds. A
// release of that button moves to the next value, and after the last it starts again at 0.
TEST_F(FestivalTest, AnEntrySelectorMovesToTheNextValueWhenItsShownButtonIsReleased) {
    std::vector<engine::ui::Widget*> buttons;
    for (const char* name : {"S.a", "S.b", "S.c"}) {
        engine::ui::Widget* w = engine::ui::Widget::create();
        w->setName(name);
        scene->addChild(w);
        buttons.push_back(w);
    }
    EntryButtonCtrl selector;
    EXPECT_FALSE(selector.isInitialized());
    // The start value 2 picks the third button, so S.c shows and the other two hide.
    selector.init(buttons, 2);
    EXPECT_TRUE(selector.isInitialized());
    EXPECT_FALSE(buttons[0]->isVisible());
    EXPECT_TRUE(buttons[2]->isVisible());
    // The release is put in by name and so does not depend on what is visible. The selector itself
    // has to turn down a button that is not showing.
    InputManager::getInstance()->touchEvent("S.a", InputManager::TOUCH_EVENT_ENDED);
    EXPECT_FALSE(selector.update()) << "a hidden button's name";
    InputManager::getInstance()->touchEvent("S.c", InputManager::TOUCH_EVENT_ENDED);
    // With three buttons the step from 2 wraps round to 0.
    EXPECT_TRUE(selector.update());
    EXPECT_EQ(selector.getValue(), 0);
    EXPECT_TRUE(buttons[0]->isVisible() && buttons[0]->isEnabled());
    EXPECT_FALSE(buttons[2]->isVisible());

    engine::ui::Widget* pass = engine::ui::Widget::create();
    scene->addChild(pass);
    // Disabling hides all the value buttons and shows the given widget in their place with its
    // touch off. The value, 0 here, is kept.
    selector.disable(pass);
    EXPECT_TRUE(pass->isVisible());
    EXPECT_FALSE(pass->isTouchEnabled());
    for (engine::ui::Widget* b : buttons) EXPECT_FALSE(b->isVisible());
    // S.a belongs to the held value 0 and would have moved the selector to 1 had it still been
    // enabled.
    InputManager::getInstance()->touchEvent("S.a", InputManager::TOUCH_EVENT_ENDED);
    EXPECT_FALSE(selector.update()) << "a disabled selector has no button to release";
    EXPECT_EQ(selector.getValue(), 0);
}

// A request's path is written in two places, by its toJson and by the table from action ID to
// path. Each case checks that both agree.
TEST_F(FestivalTest, TheRequestsWriteTheirPathsAndTheOptionItsTwoEntries) {
    const struct {
        // Each writer makes its command, writes it and lets it go within one call, so commands of
        // different types fit into one table.
        std::function<void(Json::Value&)> write;
        int id;
        const char* path;
    } cases[] = {
        {[](Json::Value& j) { CslTown::ActCmdFestivalQualifyInfo().toJson(j); }, 236, "festival/info"},
        {[](Json::Value& j) { CslTown::ActCmdFestivalSetOption(1, 2).toJson(j); }, 237, "festival/setOption"},
        {[](Json::Value& j) { CslTown::ActCmdFestivalQualifyRankingSingle().toJson(j); }, 238, "festival/rankingSingle"},
        {[](Json::Value& j) { CslTown::ActCmdFestivalQualifyRankingTag().toJson(j); }, 239, "festival/rankingTag"},
        {[](Json::Value& j) { CslTown::ActCmdFestivalQualifyRankingTrio().toJson(j); }, 240, "festival/rankingTrio"},
        {[](Json::Value& j) { CslTown::ActCmdFesEntry().toJson(j); }, 198, "battle/festivalEntryPage"},
    };
    for (const auto& c : cases) {
        Json::Value j(Json::objectValue);
        c.write(j);
        EXPECT_EQ(j["act"].asString(), c.path);
        EXPECT_EQ(CslTown::ActCmdMgr::ActIDToActString(c.id), std::string(c.path));
        // The option request, ID 237, holds "act" and its two entries, which makes three members.
        // The others carry nothing besides "act".
        EXPECT_EQ(j.size(), c.id == 237 ? 3u : 1u) << c.path;
    }
    Json::Value option(Json::objectValue);
    // The two values differ on purpose: with equal ones, single and multi could be swapped without
    // being noticed.
    CslTown::ActCmdFestivalSetOption(1, 2).toJson(option);
    EXPECT_EQ(option["fesJoinSingle"].asInt(), 1);
    EXPECT_EQ(option["fesJoinMulti"].asInt(), 2);
}

// --- the qualifying window ------------------------------------------------------------------------

TEST_F(FestivalTest, AFirstOpeningShowsTheEntryTabAndAReopeningTheTabShownLast) {
    // Follows one tab choice over two windows: the first opens on the entry tab and moves to the
    // single ranking, and the second must come up on that ranking by itself.
    UIFesQualify* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTab(), UIFesQualify::TAB_ENTRY);
    EXPECT_EQ(count("festival/info"), 1);
    EXPECT_TRUE(shown(window, "fes_entry"));
    EXPECT_FALSE(shown(window, "fes_ranking"));
    EXPECT_EQ(frame->getTitleText(), text("COLLABO_RIBBON_TITLE_FES_QUF"));
    EXPECT_EQ(window->getSingleSelector().getValue(), 1) << "the record's entry";
    // The value 1 shows the solo button and hides the "no" button, as the single selector has one
    // button for each of its two values.
    EXPECT_TRUE(shown(window, "UIFesQlf.btn_entry_solo"));
    EXPECT_FALSE(shown(window, "UIFesQlf.btn_entry_no"));
    EXPECT_FALSE(shown(window, "text_season_off"));
    EXPECT_FALSE(shown(window, "UIFesQlf.btn_entry_pass"));

    server.script("festival/rankingSingle", parse(R"({"rankingJoinData": [{"userID": 7, "rank": 1}]})"));
    release("UIFesQlf.tab3_off");
    ASSERT_TRUE(waitSeq(window, UIFesQualify::SEQ_SINGLE));
    EXPECT_EQ(window->getTab(), UIFesQualify::TAB_SINGLE);
    // Leaving the entry tab sends the entries only if a selector differs from the record. Nothing
    // was touched here, so the ranking is asked for straight away.
    EXPECT_EQ(count("festival/setOption"), 0) << "unchanged entries are not sent";
    frame->pushClose();
    pump.step(2);
    EXPECT_EQ(UIFesQualify::mpInstance, nullptr);
    EXPECT_FALSE(frame->isOpen());

    // A new window, as the first one is gone. Only the static last tab links the two.
    window = openWindow();
    ASSERT_NE(window, nullptr);
    // openWindow() is content with any step from SEQ_ENTRY on, so the ranking step is waited for
    // by name.
    ASSERT_TRUE(waitSeq(window, UIFesQualify::SEQ_SINGLE));
    EXPECT_EQ(window->getTab(), UIFesQualify::TAB_SINGLE);
    // The reopened window asks for the ranking again and does not reuse the first window's answer.
    EXPECT_EQ(count("festival/rankingSingle"), 2);
    EXPECT_TRUE(shown(window, "fes_ranking"));
}

// Covers the whole way of a changed entry: two releases on a selector, a tab change that is held
// back, the save, the ranking request, and the record that takes the new entry in.
TEST_F(FestivalTest, ChangedEntriesAreSavedBeforeTheNextTabAndTheAnswerTakesThemIn) {
    UIFesQualify* window = openWindow();
    ASSERT_NE(window, nullptr);
    // Each release has to name the button showing at that moment. The multi entry starts at 0, so
    // btn_entry_m_no comes first and btn_entry_tag shows only after it.
    release("UIFesQlf.btn_entry_m_no");  // none -> tag
    release("UIFesQlf.btn_entry_tag");   // tag -> trio
    EXPECT_EQ(window->getMultiSelector().getValue(), 2);
    EXPECT_TRUE(window->needEntryChangeReq());
    // The answer has to be in place before the tab is released, because the release sets off the
    // requests.
    server.script("festival/rankingTag", parse(R"({"rankingJoinData": []})"));
    release("UIFesQlf.tab4_off");
    ASSERT_TRUE(waitSeq(window, UIFesQualify::SEQ_TAG));
    // Two releases but one save: only the last value goes out, and the 1 passed on the way is
    // never sent.
    ASSERT_EQ(count("festival/setOption"), 1);
    // The save carries both entries, so the untouched single entry goes along with its old value
    // 1.
    const Json::Value option = lastAction("festival/setOption");
    EXPECT_EQ(option["fesJoinSingle"].asInt(), 1);
    EXPECT_EQ(option["fesJoinMulti"].asInt(), 2);
    // The option went out in an envelope before the ranking's.
    std::vector<std::string> acts;
    // Keeps only the paths that begin with "festival/", so other actions in the same envelopes do
    // not disturb the expected order.
    for (const auto& e : server.envelopes())
        for (const std::string& a : e.acts())
            if (a.rfind("festival/", 0) == 0) acts.push_back(a);
    EXPECT_EQ(acts, (std::vector<std::string>{"festival/info", "festival/setOption", "festival/rankingTag"}));
    // The answer says only "isUpdate": 1, so the 2 comes from the entries that were sent. Once the
    // record holds it, the selector and the record agree again.
    EXPECT_EQ(window->getQualifyInfo().mFesJoinMulti, 2);
    // The multi entry 2 stands for trio, so the tag ranking shows the text for a player who is not
    // entered there.
    EXPECT_EQ(labelOf(window, "text_comment"), text("FES_QUF_CANT_JOIN_TAG"));
    EXPECT_TRUE(widget(window, "logo_tsuyop_tag")->isVisible());
    EXPECT_FALSE(widget(window, "logo_tsuyop_solo")->isVisible());
}

// A close asked for while entries are unsaved has to wait: the window goes to SEQ_WAIT with
// SEQ_CLOSING as its next step and leaves the frame only when the answer is in.
TEST_F(FestivalTest, ClosingWithChangedEntriesClosesOnlyAfterTheirAnswer) {
    UIFesQualify* window = openWindow();
    ASSERT_NE(window, nullptr);
    // The frame lets go of the window on closing, and the test reads it after that. The extra
    // reference keeps it alive and is given back at the end.
    window->retain();
    release("UIFesQlf.btn_entry_solo");  // entered -> not entered
    // The delay of 300 ms keeps the answer out for longer than the single step below, so the
    // waiting state can be seen before it ends.
    server.script("festival/setOption", [] {
        testkit::ActionScript s;
        s.response = parse(R"({"isUpdate": 1})");
        s.delayMs = 300;
        return s;
    }());
    frame->pushBack();
    pump.step(1);
    EXPECT_EQ(window->getSeq(), UIFesQualify::SEQ_WAIT);
    EXPECT_EQ(window->getNextSeq(), UIFesQualify::SEQ_CLOSING);
    EXPECT_EQ(window->getParent(), frame) << "still open while the entries are saved";
    ASSERT_TRUE(waitFor([&] { return window->getParent() == nullptr; }));
    EXPECT_EQ(count("festival/setOption"), 1);
    // The single entry was 1, and one release moved it on to 0, the other of its two values.
    EXPECT_EQ(lastAction("festival/setOption")["fesJoinSingle"].asInt(), 0);
    EXPECT_EQ(window->getQualifyInfo().mFesJoinSingle, 0);
    EXPECT_FALSE(frame->isOpen());
    EXPECT_TRUE(hud->isOpen());
    window->release();
}

// With passedMultiInfo set, the multi selector is disabled: btn_entry_pass stands in for its three
// buttons and the entry stays as the server sent it.
TEST_F(FestivalTest, APassedTeamCannotChangeItsMultiEntryAndClosingUnchangedSendsNothing) {
    server.script("festival/info", parse(R"({"isSettingTime": 1, "fesJoinSingle": 0, "fesJoinMulti": 1,
                                              "passedMultiInfo": 1})"));
    UIFesQualify* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(widget(window, "UIFesQlf.btn_entry_pass")->isVisible());
    EXPECT_FALSE(widget(window, "UIFesQlf.btn_entry_pass")->isTouchEnabled());
    EXPECT_EQ(labelOf(window, "typo_pass"), text("FES_QUF_BTN_PASSED"));
    for (const char* b : {"UIFesQlf.btn_entry_m_no", "UIFesQlf.btn_entry_tag", "UIFesQlf.btn_entry_trio"})
        EXPECT_FALSE(widget(window, b)->isVisible()) << b;
    // The tag button belongs to the held value 1, so it is the one a working selector would have
    // taken. The value must not move.
    release("UIFesQlf.btn_entry_tag");
    EXPECT_EQ(window->getMultiSelector().getValue(), 1);
    EXPECT_FALSE(window->needEntryChangeReq());
    // As no entry differs from the record, the close has no answer to wait for and is through
    // within two steps.
    frame->pushClose();
    pump.step(2);
    EXPECT_EQ(UIFesQualify::mpInstance, nullptr);
    EXPECT_EQ(count("festival/setOption"), 0);
}

// Outside the setting time both entry sets are hidden. The record still holds a single entry of 1,
// and this must not be taken for a change that needs saving.
TEST_F(FestivalTest, OutsideTheSettingTimeOnlyTheSeasonEndShows) {
    server.script("festival/info", parse(R"({"isSettingTime": 0, "fesJoinSingle": 1})"));
    UIFesQualify* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(shown(window, "text_season_off"));
    EXPECT_EQ(labelOf(window, "text_season_off"), text("FES_QUF_FINAL_TERM_END"));
    EXPECT_FALSE(shown(window, "solo_entry_set"));
    EXPECT_FALSE(shown(window, "multi_entry_set"));
    EXPECT_FALSE(window->needEntryChangeReq());
}

// One answer feeds two views of the ranking: the entrants, who are none here, and the overall list
// of two rows. The own row belongs to both.
TEST_F(FestivalTest, NoEntrantsButAnOwnRowShowsTheNoDataTextAndTheRowUnderTypoYou) {
    server.script("festival/rankingSingle", parse(R"({"rankingJoinData": [], "rankingAllData": [
        {"userID": 7, "rank": 1, "tsuyoPt": 900, "name": "ALDER"}, {"userID": 8, "rank": 5, "tsuyoPt": 400}],
        "myData": {"userID": 100001, "rank": 12, "tsuyoPt": 100, "name": "ME"}})"));
    UIFesQualify* window = openWindow();
    ASSERT_NE(window, nullptr);
    release("UIFesQlf.tab3_off");
    ASSERT_TRUE(waitSeq(window, UIFesQualify::SEQ_SINGLE));
    EXPECT_TRUE(window->isEntrantsView());
    EXPECT_EQ(labelOf(window, "text_nodata"), text("FES_QUF_RANKING_NONE"));
    EXPECT_FALSE(widget(window, "typo_top")->isVisible());
    engine::ui::Widget* you = widget(window, "typo_you");
    ASSERT_TRUE(you->isVisible());
    // With no entrants the only plate is the own row.
    ASSERT_EQ(window->getPlates().size(), 1u);
    engine::ui::Widget* own = window->getPlates()[0];
    // Y grows upwards, so a smaller Y lies further down the screen.
    EXPECT_LT(own->getPositionY(), you->getPositionY()) << "under typo_you";
    // With no rows above it, typo_you is placed from the row template: kOwnRowsGap below the
    // height of rank_others_solo.
    EXPECT_EQ(widget(window, "rank_others_solo")->getPositionY() - UIFesQualify::kOwnRowsGap, you->getPositionY());
    EXPECT_EQ(labelOf(window, "text_comment"), text("FES_QUF_JOIN_SINGLE"));
    EXPECT_EQ(labelOf(window, "text_notice"), text("FES_QUF_WARN_SINGLE"));
    EXPECT_TRUE(shown(window, "UIFesQlf.btn_ranking_hidden"));
    EXPECT_FALSE(shown(window, "UIFesQlf.btn_ranking_diplay"));

    // The overall list: rows 16 apart, the own row after them.
    release("UIFesQlf.btn_ranking_hidden");
    EXPECT_FALSE(window->isEntrantsView());
    // Two rows of the overall list and the own row after them, so plates[1] is the last row of the
    // list and plates[2] is the player's.
    ASSERT_EQ(window->getPlates().size(), 3u);
    const auto& plates = window->getPlates();
    // The step from one row to the next is the row's height and a gap of 16.
    EXPECT_FLOAT_EQ(plates[0]->getPositionY() - plates[1]->getPositionY(), plates[1]->getSize().height + 16.f);
    EXPECT_TRUE(widget(window, "typo_top")->isVisible());
    EXPECT_EQ(labelOf(window, "text_nodata"), "");
    // The row was sent without a battle count and so holds the cleared -1, which hides the frame.
    // A count that is sent, such as the 3 in the tag and trio test, shows it.
    EXPECT_FALSE(GUIBase::getChildByNameRec(plates[0], "frame_battle_num")->isVisible()) << "no battle count";
    EXPECT_TRUE(GUIBase::getChildByNameRec(plates[0], "ranking_first")->isVisible());
    // In this view typo_you hangs 32 below the last list row, not at the place it had without
    // entrants, so it moves with the length of the list.
    EXPECT_FLOAT_EQ(you->getPositionY(), plates[1]->getPositionY() - 32.f);
    EXPECT_TRUE(shown(window, "UIFesQlf.btn_ranking_diplay"));
}

TEST_F(FestivalTest, TagAndTrioAnswersUseTheirOwnTemplatesAndLogos) {
    // Both tabs get the same answer, so whatever differs between them comes from the tab and not
    // from the data.
    const char* const team = R"({"rankingJoinData": [{"rank": 1, "teamPt": 800, "battleJoinCount": 3,
        "memberList": [{"userID": 7, "name": "ALDER"}, {"userID": 100001, "name": "ME"}]}],
        "myTeamData": [{"rank": 1, "teamPt": 800, "memberList": [{"userID": 100001}]}]})";
    server.script("festival/rankingTag", parse(team));
    server.script("festival/rankingTrio", parse(team));
    UIFesQualify* window = openWindow();
    ASSERT_NE(window, nullptr);
    const struct {
        const char* tab;
        UIFesQualify::ESeq seq;
        const char* logo;
        const char* ownTemplate;
        int tagFlag;
    } cases[] = {{"UIFesQlf.tab4_off", UIFesQualify::SEQ_TAG, "logo_tsuyop_tag", "rank_own_tag", 1},
                 {"UIFesQlf.tab5_off", UIFesQualify::SEQ_TRIO, "logo_tsuyop_trio", "rank_own_trio", 0}};
    // Goes from tag to trio in one window. The second round therefore also shows that the plates
    // and the logo of the first are replaced and not added to.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        release(c.tab);
        ASSERT_TRUE(waitSeq(window, c.seq));
        // Tag and trio share one multi info, and this flag tells which of them filled it: 1 for
        // tag and 0 for trio.
        EXPECT_EQ(window->getMultiInfo().mTagFlag, c.tagFlag);
        EXPECT_TRUE(widget(window, c.logo)->isVisible());
        ASSERT_EQ(window->getPlates().size(), 2u) << "the team row and the own team";
        // The number of children shows which template a plate was copied from, as plates do not
        // name their source.
        for (engine::ui::Widget* p : window->getPlates())
            EXPECT_EQ(p->getChildrenCount(), widget(window, c.ownTemplate)->getChildrenCount());
        EXPECT_TRUE(GUIBase::getChildByNameRec(window->getPlates()[0], "frame_battle_num")->isVisible());
        EXPECT_EQ(labelOf(window, "text_notice"), text("FES_QUF_WARN_MULTI"));
    }
}

TEST_F(FestivalTest, TheDetailTextsTurnEveryTwoSeconds) {
    // The event's ID becomes the end of the schedule text's ID, so 2 leads to COLLABO_TERM_FES_2.
    // It is set before the window opens because the text is checked right after.
    player->mCollaboEventInfo.mID = 2;
    player->mCollaboEventInfo.mStartDate.parse("2026-12-28 00:00:00");
    player->mCollaboEventInfo.mEndDate.parse("2027-01-04 00:00:00");
    server.script("festival/rankingSingle", parse(R"({"rankingJoinData": []})"));
    UIFesQualify* window = openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->getDetailTexts().size(), 3u);
    EXPECT_EQ(labelOf(window, "text_schedule"), text("COLLABO_TERM_FES_2"));
    release("UIFesQlf.tab3_off");
    ASSERT_TRUE(waitSeq(window, UIFesQualify::SEQ_SINGLE));
    const std::string first = text(window->getDetailTexts()[0].c_str());
    EXPECT_EQ(labelOf(window, "text_ranking"), first) << "the first at once";
    // Thirty steps make one second, so an interval of two seconds takes 60 steps. The two more put
    // the check just past the first turn and well before the next.
    pump.step(static_cast<int>(UIFesQualify::kDetailInterval * 30) + 2);
    EXPECT_EQ(labelOf(window, "text_ranking"), text(window->getDetailTexts()[1].c_str()));
}

TEST_F(FestivalTest, AnErrorAnswerShowsItsDialogAndThenClosesTheWindow) {
    // The third argument is the error code sent with the empty answer.
    server.script("festival/info", Json::Value(Json::objectValue), 10500);
    // Opened by hand, because openWindow() waits for the entry step, which a failed first request
    // does not reach.
    UIFesQualify* window = UIFesQualify::create();
    ASSERT_NE(window, nullptr);
    frame->open(true, true, true);
    frame->setContent(window);
    ASSERT_TRUE(waitFor([&] { return window->getSeq() == UIFesQualify::SEQ_ERROR; }));
    EXPECT_FALSE(window->isVisible()) << "no view was built";
    ASSERT_EQ(testkit::lastDialogID(), "DLT_ERR_CONNECT");
    EXPECT_EQ(UIFesQualify::mpInstance, window) << "open until the dialog is dismissed";
    pump.step(10);  // the dialog opens
    EXPECT_EQ(window->getSeq(), UIFesQualify::SEQ_ERROR);
    // The dialog's OK is what lets the window go on from SEQ_ERROR to its close, which takes the
    // frame along.
    release("ErrorDlg.dialog_ok");
    ASSERT_TRUE(waitFor([&] { return UIFesQualify::mpInstance == nullptr; }));
    EXPECT_FALSE(frame->isOpen());
}

// Closing a window does not take back a request already under way. The answer still arrives, and
// it must find neither the window nor a busy mark left behind.
TEST_F(FestivalTest, AWindowGoneBeforeItsAnswerHearsNothingAndTakesItsBusyMarkAlong) {
    UIFesQualify* window = openWindow();
    ASSERT_NE(window, nullptr);
    server.script("festival/rankingSingle", [] {
        testkit::ActionScript s;
        s.response = parse(R"({"rankingJoinData": [{"userID": 7}]})");
        s.delayMs = 300;
        return s;
    }());
    // Keeps the closed window readable, so that the test can see that nothing was written to it.
    window->retain();
    release("UIFesQlf.tab3_off");
    // Makes sure the request is really on its way. Closing any earlier would leave no answer to
    // miss.
    ASSERT_TRUE(waitFor([&] { return window->getSeq() == UIFesQualify::SEQ_WAIT && !idle(); }));
    window->close();
    EXPECT_FALSE(busy());
    // Waits until the delayed answer has come in. Without this the empty list below would hold
    // simply because nothing had arrived yet.
    ASSERT_TRUE(waitFor([&] { return count("festival/rankingSingle") == 1 && idle(); }));
    pump.step(2);
    EXPECT_TRUE(window->getSingleInfo().mJoinList.empty()) << "the answer did not reach it";
    EXPECT_EQ(window->getSeq(), UIFesQualify::SEQ_CLOSED);
    window->release();
}

// --- the entry page -------------------------------------------------------------------------------

TEST_F(FestivalTest, AFestivalWhosePageLayoutIsNowhereOpensNothing) {
    // Three records name a layout that cannot be used: a file that does not exist, a path that
    // climbs out of its folder and an absolute path. The loop adds ID 4, which has no record. All
    // four must end the same way.
    ASSERT_TRUE(master->mMasterFestivalEventResArray.initWithJsonText(R"({"ParamArray": [
        {"eventID": 1, "entryPageJson": "FesEntry_missing.json"}, {"eventID": 2, "entryPageJson": "../FesEntry_1.json"},
        {"eventID": 3, "entryPageJson": "/etc/passwd"}]})"));
    // The HUD is opened first so that the last check means something: a failed create must not
    // have closed it.
    hud->open();
    for (int id : {1, 2, 3, 4}) {
        EXPECT_EQ(UIFesEntry::create(id), nullptr) << id;
        EXPECT_FALSE(frame->isOpen());
    }
    // The layout is settled before the server is asked, so a page that cannot be built sends no
    // request.
    EXPECT_EQ(count("battle/festivalEntryPage"), 0);
    EXPECT_TRUE(hud->isOpen());
}

TEST_F(FestivalTest, TheEntryPageOpensOnlyACheckedAddressFromTheAnswer) {
    // Each case gives the answer, the address the page holds after it and how many times the
    // button opens it. A missing address and one that is no text both leave it empty. The last
    // case is kept as sent and still not opened, so the check takes place at the button and not
    // when the answer is read.
    const struct {
        const char* answer;
        std::string url;
        int opens;
    } cases[] = {
        {R"({"url": "https://vornhall.example/fes"})", "https://vornhall.example/fes", 1},
        {R"({"other": 1})", "", 0},
        {R"({"url": 42})", "", 0},
        {R"({"url": "intent://settings"})", "intent://settings", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // opened() counts from the last reset, so without this the call of the first case would be
        // counted in the cases after it.
        java::JavaRegistry::getInstance().reset();
        server.script("battle/festivalEntryPage", parse(c.answer));
        // create() does the opening as well: it puts the page into the frame, sets the title and
        // closes the HUD before any answer is there.
        UIFesEntry* page = UIFesEntry::create(1);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(frame->getContent(), page);
        EXPECT_EQ(frame->getTitleText(), text("FES_TITLE_1"));
        EXPECT_FALSE(hud->isOpen());
        ASSERT_TRUE(waitFor([&] { return idle() && !busy(); }));
        EXPECT_EQ(page->getUrl(), c.url);
        release("fes_event.button_subdue");
        EXPECT_EQ(opened(), c.opens);
        // Every round closes its page, so the next create() starts with a closed frame and an open
        // HUD.
        frame->pushBack();
        pump.step(2);
        EXPECT_EQ(UIFesEntry::mpInstance, nullptr);
        EXPECT_FALSE(frame->isOpen());
        EXPECT_TRUE(hud->isOpen());
    }
}

// The controller takes the event ID from the player's festival info, so a change there decides
// what the next call opens.
TEST_F(FestivalTest, TheTownOpensTheEntryPageOfThePlayersFestival) {
    player->mFestivalInfoCastle.mEventID = 1;
    controller->openFesEntry();
    ASSERT_NE(UIFesEntry::mpInstance, nullptr);
    EXPECT_EQ(UIFesEntry::mpInstance->getEventID(), 1);
    EXPECT_EQ(frame->getContent(), UIFesEntry::mpInstance);
    ASSERT_TRUE(waitFor([&] { return count("battle/festivalEntryPage") == 1 && idle(); }));
    player->mFestivalInfoCastle.mEventID = 9;  // no record: the empty one names no layout
    UIFesEntry* page = UIFesEntry::mpInstance;
    controller->openFesEntry();
    EXPECT_EQ(UIFesEntry::mpInstance, page) << "nothing opened, the open page stays";
}

// The second page comes while the first may still be waiting for its answer. The instance, the
// frame's content and the address must all belong to the second.
TEST_F(FestivalTest, ASecondEntryPageReplacesTheFirstAndKeepsTheFrameOpen) {
    server.script("battle/festivalEntryPage", parse(R"({"url": "https://vornhall.example/fes"})"));
    UIFesEntry* first = UIFesEntry::create(1);
    ASSERT_NE(first, nullptr);
    UIFesEntry* second = UIFesEntry::create(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(UIFesEntry::mpInstance, second);
    ASSERT_TRUE(waitFor([&] { return !second->getUrl().empty() && idle(); }));
    // The first page is removed in these steps. Its going must not close the frame or open the
    // HUD, since the second page now uses them.
    pump.step(2);  // the first one goes
    EXPECT_TRUE(frame->isOpen());
    EXPECT_EQ(frame->getContent(), second);
    EXPECT_FALSE(hud->isOpen());
    EXPECT_EQ(second->getUrl(), "https://vornhall.example/fes");
}

// Unlike the qualifying window, which stays until its error dialog is dismissed, the entry page
// goes by itself and leaves the dialog standing.
TEST_F(FestivalTest, AnEntryPageErrorShowsTheConnectionErrorAndRemovesThePage) {
    server.script("battle/festivalEntryPage", Json::Value(Json::objectValue), 10400);
    UIFesEntry* page = UIFesEntry::create(1);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return UIFesEntry::mpInstance == nullptr && idle(); }));
    pump.step(2);
    EXPECT_EQ(testkit::lastDialogID(), "DLT_ERR_CONNECT");
    EXPECT_FALSE(busy());
    EXPECT_FALSE(frame->isOpen());
}

// The address behind the link is an entry of the text table, and it has to pass the same kind of
// check before it is opened. One recorded call shows that it did.
TEST_F(FestivalTest, TheWebLinkOpensTheTextTablesAddressThroughTheCheck) {
    UIFesQualify* window = openWindow();
    ASSERT_NE(window, nullptr);
    release("UIFesQlf.btn_link");
    EXPECT_EQ(opened(), 1);
}

}  // namespace
}  // namespace apitest
