// The battle reports: the records of every kind and the merged list read
// from the "news/" answers, and the report window frame-pumped against the
// fake game server on the packaged layout, texts and dialog records: its
// tab sets, badges, touches, rewards, revenge, replays and leaving.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "../TownMenuKit.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/BtlReportInfo.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/UIBtlReport.h"
#include "CastleTown/WidgetFadeTo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "support/DialogKit.h"
#include "CastleTown/VideoShareCtrl.h"
#include "CastleTown/ui/UIUtil.h"
#include "libs/LibPlatformMisc/OpenUrl.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

using apitest::TownMenuTest;
using CslTown::CommonInfo;
using CslTown::CommonInfoArr;
using CslTown::UIBtlReport;

// Nothing here checks that the text parsed, so a typo in a test's JSON shows up as a failed
// expectation further on.
Json::Value json(const std::string& text) {
    Json::Value v;
    Util::JsonValue::parse(text, v);
    return v;
}

// --- the records ----------------------------------------------------------------------------------

TEST(BattleReportRecords, KeysCountOnlyWhenPresentAndOfTheirTypeAndIDsMergeWithinOneAnswer) {
    // Of the five elements two make records. The first and fourth share an ID and merge, the
    // second has its ID as a string, the third has none, and the fifth stands alone with ID 3. The
    // big ID is the largest unsigned 64-bit value, which a signed or floating-point read would
    // spoil.
    CommonInfoArr list;
    EXPECT_EQ(list.appendAnswer(json(R"({"attack": [
        {"battleReportID": 18446744073709551615, "money": "12", "food": 30, "uploadFlg": 1, "replayID": 9000000000,
         "attackMember": [{"userID": 5, "userName": "A"}], "defenseMember": [{"userID": 6}]},
        {"battleReportID": "7", "money": 1},
        {"money": 2},
        {"battleReportID": 18446744073709551615, "food": 40, "attackMember": [], "uploadFlg": true},
        {"battleReportID": 3, "atkUserName": 9, "resultNumber": 1.5, "defenseMember": [{"userID": "x", "userName": "B"}]}]})"),
                                  CslTown::PHP_API_ATTACK),
              2);
    ASSERT_EQ(list.size(), 2u) << "a string ID and a missing one are skipped; the same ID twice is one record";
    const CslTown::AttackInfo& a = list[0].mAttack;
    EXPECT_EQ(list[0].mKind, CommonInfo::KIND_ATTACK);
    EXPECT_EQ(a.mBattleReportID, 18446744073709551615ULL) << "unsigned 64-bit";
    // The fourth element has no replayID, so the value from the first one survives the merge. It
    // needs more than 32 bits.
    EXPECT_EQ(a.mReplayID, 9000000000ULL);
    EXPECT_EQ(a.mMoney, 0) << "a string money keeps its default";
    EXPECT_EQ(a.mFood, 40) << "the second element's values win";
    EXPECT_TRUE(a.mAttackMember.empty()) << "side lists are emptied at every read";
    EXPECT_TRUE(a.mDefenseMember.empty()) << "even without their key";
    EXPECT_TRUE(a.mUploadFlg) << "only the boolean counts";
    EXPECT_FALSE(CslTown::UIBtlReport::canShareVideo(list[1].mAttack)) << "no upload flag, no video";
    const CslTown::AttackInfo& b = list[1].mAttack;
    EXPECT_EQ(b.mAtkUserName, "???");
    ASSERT_EQ(b.mDefenseMember.size(), 1u);
    EXPECT_EQ(b.mDefenseMember[0].mUserID, 0) << "members read without type checks";
    EXPECT_EQ(b.mDefenseMember[0].mUserName, "B");
    EXPECT_EQ(b.mResultNumber, 2);
    EXPECT_EQ(b.mAtkUserUnitID, 10000);
    EXPECT_EQ(b.mAttackerCount, 1);
    EXPECT_FALSE(b.mUploadFlg);
}

// Each case reads one answer into a fresh list and must add exactly one record. The API ID passed
// along picks the list key, the kind code and the reader.
TEST(BattleReportRecords, EveryKindReadsItsOwnKeysUnderItsListKey) {
    const struct {
        CslTown::EPhpApiID api;
        const char* answer;
        std::function<void(const CommonInfo&)> check;
    } cases[] = {
        {CslTown::PHP_API_DEFENSE,
         R"({"defense": [{"defenseReportID": 9, "defenseDate": "2026-12-01 10:00:00", "isStruggle": 1,
             "cannonMember": {"count": 3, "member": [{"assistUserID": 200001, "name": "ALDER"}]}, "historyWord": 4}]})",
         [](const CommonInfo& e) {
             // The count decides the length and the member list fills it from the front. The two
             // places without a member keep user ID 0 and an empty name.
             ASSERT_EQ(e.mDefense.mCannonMembers.size(), 3u) << "count 3 with one member gives three";
             EXPECT_EQ(e.mDefense.mCannonMembers[0].mName, "ALDER");
             EXPECT_EQ(e.mDefense.mCannonMembers[2].mUserID, 0);
             EXPECT_EQ(e.mDefense.mCannonMembers[2].mName, "");
             EXPECT_EQ(e.mDefense.mIsStruggle, 1);
             EXPECT_EQ(e.mDefense.mDefenseResult, 2);
             EXPECT_EQ(e.mDefense.mMemberType, 1);
             EXPECT_EQ(e.mDate.toString(0), "2026-12-01 10:00:00") << "the defence date";
         }},
        {CslTown::PHP_API_DEFENSE,
         R"({"defense": [{"defenseReportID": 9, "cannonMember": {"count": 1000000000, "member": []}}]})",
         [](const CommonInfo& e) {
             // The count comes from the answer and would otherwise size the list to a thousand
             // million entries; it is cut to the fixed maximum.
             EXPECT_EQ(e.mDefense.mCannonMembers.size(), static_cast<size_t>(CslTown::DefenseInfo::kMaxCannonMembers));
         }},
        {CslTown::PHP_API_TROPHY, R"({"trophy": [{"battleReportID": 1, "umap": "12", "gradeID": 3}]})",
         [](const CommonInfo& e) {
             EXPECT_TRUE(e.mTrophy.mHasUmap) << "the key's presence alone";
             // A string is no number, so the value stays 0 although the key counts as present. A
             // reader that tested the value for zero would miss the difference.
             EXPECT_EQ(e.mTrophy.mUmap, 0);
             EXPECT_EQ(e.mTrophy.mGradeID, 3);
         }},
        {CslTown::PHP_API_TROPHY, R"({"trophy": [{"battleReportID": 1}]})",
         [](const CommonInfo& e) { EXPECT_FALSE(e.mTrophy.mHasUmap); }},
        {CslTown::PHP_API_STVERSUS,
         R"({"versus": [{"battleReportID": 2}], "stversus": [{"battleReportID": 1, "realEvent": 4,
             "enemyTeamMember": [{"userID": 1000005, "userName": "E"}]}]})",
         [](const CommonInfo& e) {
             // The answer also has a "versus" list with a record of its own. It must be ignored,
             // or the count of one before this check would fail.
             EXPECT_EQ(e.mKind, CommonInfo::KIND_STVERSUS) << "its own kind code, read as a versus report";
             EXPECT_EQ(e.mVersus.mRealEvent, 4);
             EXPECT_EQ(e.mVersus.mEnemyTeamMember.at(0).mUserID, 1000005);
         }},
        {CslTown::PHP_API_SUBDUE, R"({"subdue": [{"battleReportID": 1, "starList": [1, "x", 0], "stageID": 5}]})",
         [](const CommonInfo& e) {
             // An entry that is no number becomes 0 instead of being dropped, so the stars after
             // it keep their positions.
             EXPECT_EQ(e.mSubdue.mStarList, (std::vector<int>{1, 0, 0}));
             EXPECT_EQ(e.mSubdue.mStageID, 5);
         }},
        {CslTown::PHP_API_TOURNAMENT, R"({"tournament": [{"battleReportID": 1, "panel": 999, "battleCount": 2}]})",
         [](const CommonInfo& e) {
             EXPECT_EQ(e.mTournament.mPanel, 999);
             EXPECT_EQ(e.mTournament.mBattleCount, 2);
         }},
        {CslTown::PHP_API_STADIUM, R"({"stadium": [{"battleReportID": 1, "badgeCoin": 3, "usePass": 60}]})",
         [](const CommonInfo& e) {
             EXPECT_EQ(e.mKind, CommonInfo::KIND_STADIUM);
             EXPECT_EQ(e.mStadium.mBadgeCoin, 3);
         }},
        {CslTown::PHP_API_LEAGUE, R"({"league": [{"battleReportID": 1, "isCharaLeague": 1, "charaPt": -4}]})",
         [](const CommonInfo& e) { EXPECT_EQ(e.mLeague.mCharaPt, -4); }},
        {CslTown::PHP_API_ASSIST,
         R"({"assistTraining": [{"assistID": 5, "assistUserID": 3000000000, "createDate": "2026-12-02 00:00:00"}]})",
         [](const CommonInfo& e) {
             EXPECT_EQ(e.mKind, CommonInfo::KIND_ASSIST);
             // 3000000000 does not fit a signed 32-bit integer, so this fails if the ID is ever
             // read or stored as int.
             EXPECT_EQ(e.mAssist.mAssistUserID, 3000000000u);
             EXPECT_EQ(e.mAssist.mName, "???");
             EXPECT_EQ(e.mDate.toString(0), "2026-12-02 00:00:00") << "the creation date";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        CommonInfoArr list;
        ASSERT_EQ(list.appendAnswer(json(c.answer), c.api), 1);
        c.check(list[0]);
    }
}

TEST(BattleReportRecords, BadAnswersAddNothingAndTheListSortsNewestFirstKeepingEqualDatesInOrder) {
    CommonInfoArr list;
    // The cases cover a root that is no object, a list key holding an object or a string, and an
    // answer without the "attack" key that was asked for. Each must return 0 and leave the list as
    // it was.
    for (const char* bad : {"null", "[]", R"({"attack": {}})", R"({"attack": "x"})", R"({"defense": [1, null]})"})
        EXPECT_EQ(list.appendAnswer(json(bad), CslTown::PHP_API_ATTACK), 0) << bad;
    EXPECT_TRUE(list.empty());
    list.appendAnswer(json(R"({"attack": [{"battleReportID": 1, "battleDate": "2026-12-01 10:00:00"},
        {"battleReportID": 2, "battleDate": "2026-12-03 10:00:00"},
        {"battleReportID": 3, "battleDate": "2026-12-01 10:00:00"}]})"),
                      CslTown::PHP_API_ATTACK);
    list.appendAnswer(json(R"({"league": [{"battleReportID": 4, "battleDate": "2026-12-01 10:00:00"}]})"),
                      CslTown::PHP_API_LEAGUE);
    // Report 2 is two days newer than the rest. Reports 1, 3 and 4 share one date and must keep
    // the order they were appended in, also across the two answers, so the sort has to be stable.
    list.sortByCreateDate();
    std::vector<uint64_t> ids;
    // The ID sits in the member that belongs to the kind, so the league entry is written as a
    // plain 4 here; its mAttack was not filled by the answer.
    for (const CommonInfo& e : list) ids.push_back(e.mKind == CommonInfo::KIND_LEAGUE ? 4 : e.mAttack.mBattleReportID);
    EXPECT_EQ(ids, (std::vector<uint64_t>{2, 1, 3, 4}));
}

// --- the window -----------------------------------------------------------------------------------

class BattleReportsTest : public TownMenuTest {
protected:
    // The base fixture comes first because the lines after it use what it sets up. The server time
    // is later than the report dates in these tests, and the check of the three-day note counts
    // back from exactly this moment.
    void SetUp() override {
        TownMenuTest::SetUp();
        loadDialogTexts();
        engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
        setServerTime("2026-12-29 08:00:00");
        setFlags(true);
    }
    // Writes the five master values that switch the optional report kinds, all to 1 or all to 0.
    // With 0 the window still asks for defence, attack, league and versus reports, but leaves out
    // subdue, trophy, tournament, stadium and stversus.
    void setFlags(bool on) {
        std::string records;
        for (int id : {534, 535, 536, 620, 624})
            records += (records.empty() ? "" : ",") + std::string("{\"id\": ") + std::to_string(id) +
                       ", \"key\": \"K" + std::to_string(id) + "\", \"value\": " + (on ? "1" : "0") + "}";
        setValues(records);
    }
    // The window takes its tab from the static sTabNo, so that is set before create. The result is
    // null when creation fails or the first answers do not bring the window to its idle step in
    // time, which is why callers assert on it before using it.
    UIBtlReport* open(int tab) {
        UIBtlReport::sTabNo = tab;
        UIBtlReport* window = UIBtlReport::create();
        if (!window) return nullptr;
        if (!waitFor([&] { return window->getStep() == UIBtlReport::STEP_IDLE && idle(); })) return nullptr;
        return window;
    }
    // Unlike open, this also accepts the error step. A caller that needs a clean load has to check
    // the step itself.
    bool idleAgain(UIBtlReport* w) {
        return waitFor([&] { return (w->getStep() == UIBtlReport::STEP_IDLE || w->getStep() == UIBtlReport::STEP_ERROR) && idle(); });
    }
    // Lists the requested actions in the order they were sent, keeping those that begin with
    // "news/" or "battle/". Others, such as the badge request to "castle/", would make the
    // comparison depend on more than the report window.
    std::vector<std::string> acts() {
        std::vector<std::string> out;
        for (const auto& e : server.envelopes())
            for (const std::string& a : e.acts())
                if (a.rfind("news/", 0) == 0 || a.rfind("battle/", 0) == 0) out.push_back(a);
        return out;
    }
    // `n` defence reports by real players, newest first, the last ones from user `lastUser`.
    static Json::Value defenses(int n, int userID, const char* extra = "") {
        std::string list;
        for (int i = 0; i < n; ++i) {
            char date[32];
            // The day runs from 28 downwards and stays valid for any n: index 0 gives 28, index 27
            // gives 1, and index 28 starts at 28 again. Past 28 reports the list is therefore no
            // longer in date order.
            std::snprintf(date, sizeof date, "2026-12-%02d 10:00:00", 28 - i % 28);
            // The extra text goes in just before the closing brace, so it must begin with a comma
            // and be valid JSON from there on.
            list += (i ? "," : "") + std::string("{\"defenseReportID\": ") + std::to_string(100 + i) +
                    ", \"atkUserID\": " + std::to_string(userID) + ", \"defenseDate\": \"" + date + "\"" + extra + "}";
        }
        return json("{\"defense\": [" + list + "], \"badgeCount\": {\"defense\": 1}}");
    }
};

// The expected lists are compared in order, so they fix both which actions a tab sends and their
// sequence.
TEST_F(BattleReportsTest, EachTabAsksForItsKindsAsTheMasterValuesSwitchThem) {
    const struct {
        bool flags;
        int tab;
        std::vector<std::string> asked;
    } cases[] = {
        {true, 0, {"news/defenseInfo"}},
        {true, 1, {"news/attackInfo", "news/subdueInfo"}},
        {true, 2, {"news/leagueInfo", "news/trophyInfo"}},
        {true, 3, {"news/versusInfo", "news/tournamentInfo", "news/stadiumInfo", "news/stVersusInfo"}},
        {true, 4, {"news/assistInfo"}},
        {false, 1, {"news/attackInfo"}},
        {false, 2, {"news/leagueInfo"}},
        {false, 3, {"news/versusInfo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + " tab " + std::to_string(c.tab));
        setFlags(c.flags);
        // Envelopes pile up over the whole test. Without clearing them each case would also see
        // the requests of the windows before it.
        server.clearEnvelopes();
        UIBtlReport* w = open(c.tab);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(acts(), c.asked);
        EXPECT_EQ(w->getPlates().size(), 0u);
        w->close();
        // The closed window gets one frame to go before the next case creates another.
        pump.step(1);
    }
    EXPECT_EQ(UIBtlReport::sTabNo, 3) << "the tab outlives the window";
}

TEST_F(BattleReportsTest, TheFirstAnswerCountsEveryTabButItsSiblingsAndDisabledKindsNever) {
    // Every kind has a different count, so a wrong sum tells which kind was left out or counted
    // twice. Both answers of the attack tab carry the full table: if each of them counted
    // everything, the totals would come out doubled.
    const char* counts = R"({"defense": 2, "attack": 3, "subdue": 4, "league": 5, "trophy": 6, "versus": 7,
        "tournament": 8, "stadium": 9, "stversus": 10, "assist": 11})";
    server.script("news/attackInfo", json(std::string(R"({"attack": [], "badgeCount": )") + counts + "}"));
    server.script("news/subdueInfo", json(std::string(R"({"subdue": [], "badgeCount": )") + counts + "}"));
    // Expected totals per tab. With the flags on, the versus tab adds up four kinds, 7 + 8 + 9 +
    // 10 = 34. With them off just the first kind of each tab remains, although the answers still
    // send counts for the others.
    const struct {
        bool flags;
        int tabs[5];
    } cases[] = {
        {true, {2, 3 + 4, 5 + 6, 7 + 8 + 9 + 10, 11}},
        {false, {2, 3, 5, 7, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        setFlags(c.flags);
        UIBtlReport* w = open(1);
        ASSERT_NE(w, nullptr);
        for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(w->getNewCount(tab), c.tabs[tab]) << tab;
        // The sum leaves out the tab being shown, here tab 1. With the flags on that is 2 + 11 +
        // 34 + 11 = 58.
        EXPECT_EQ(w->getOtherTabsNewCount(), c.tabs[0] + c.tabs[2] + c.tabs[3] + c.tabs[4]);
        ASSERT_NE(w->getTabBadge(3, true), nullptr);
        w->close();
        pump.step(1);
    }
    // A later answer counts only its own kind; touching the shown tab reloads it and zeroes its count.
    setFlags(true);
    UIBtlReport* w = open(1);
    ASSERT_NE(w, nullptr);
    // The touch names count from one while the code counts from zero, so null_tab2 is tab 1, the
    // one already shown.
    release("BtlReport.null_tab2");
    ASSERT_TRUE(idleAgain(w));
    EXPECT_EQ(w->getNewCount(1), 3 + 4);
    EXPECT_EQ(w->getNewCount(0), 2) << "not counted again";
    // These scripts drop the badge counts. The reload zeroes the tab, and with no count in the
    // answers nothing fills it again.
    server.script("news/attackInfo", json(R"({"attack": []})"));
    server.script("news/subdueInfo", json(R"({"subdue": []})"));
    release("BtlReport.null_tab2");
    ASSERT_TRUE(idleAgain(w));
    EXPECT_EQ(w->getNewCount(1), 0) << "answers without counts leave the zeroed tab";
    EXPECT_FALSE(w->setTab(6));
    // setTab accepts the tab, yet the static number that the next window opens with stays at 1.
    EXPECT_TRUE(w->setTab(0));
    EXPECT_EQ(UIBtlReport::sTabNo, 1);
}

// The cases are a plate past the twentieth, the twentieth itself, a user ID just below 1000000, a
// struggle report, and a reward button on a report without a reward. The second one alone may
// start a lookup.
TEST_F(BattleReportsTest, OnlyTheFirstTwentyShownReportsOfRealPlayersOpenACard) {
    const struct {
        Json::Value answer;
        const char* touch;
        bool lookUp;
    } cases[] = {
        {defenses(30, 1000001), "BtlReport.DEF021", false},
        {defenses(30, 1000001), "BtlReport.DEF019", true},
        {defenses(3, 999999), "BtlReport.DEF000", false},
        {defenses(3, 1000002, ", \"isStruggle\": 1"), "BtlReport.DEF000", false},
        {defenses(3, 1000003), "BtlReport.AWD0001", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touch);
        server.script("news/defenseInfo", c.answer);
        server.script("news/getUserData", json(R"({"name": "GORSE", "status": 3})"));
        UIBtlReport* w = open(0);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getPlates().size(), std::min<size_t>(20, c.answer["defense"].size()));
        // The requests add up from case to case, so a case without a lookup is judged by the count
        // not moving.
        const size_t before = count("news/getUserData");
        release(c.touch);
        EXPECT_TRUE(InputManager::getInstance()->getLastReleasedName(false) == nullptr) << "the touch is taken";
        if (c.lookUp) {
            ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_DETAIL; }));
            EXPECT_EQ(lastAction("news/getUserData")["userID"].asInt(), 1000001);
            EXPECT_EQ(w->getLookedUpUser().mUserID, 1000001u);
            EXPECT_TRUE(UIBtlReport::sbScrollPositionRecover) << "the list's place is kept";
        } else {
            // A lookup started by mistake gets two frames to send its request before the count is
            // compared.
            pump.step(2);
            EXPECT_EQ(w->getStep(), UIBtlReport::STEP_IDLE);
            EXPECT_EQ(static_cast<size_t>(count("news/getUserData")), before);
        }
        w->close();
        // The card opened by a lookup is a node of its own and can outlast the report window. It
        // is removed so that the next case starts without it.
        if (CslTown::FriendCtrl* card = CslTown::FriendCtrl::mpInstance) card->removeFromParent();
        pump.step(1);
    }
}

TEST_F(BattleReportsTest, ARubyRewardIsReceivedOnceAndAFailedOneStaysReceivable) {
    // The report ID needs more than 32 bits, so the check on the request below also proves that it
    // is sent unshortened.
    server.script("news/defenseInfo",
                  json(R"({"defense": [{"defenseReportID": 8000000001, "receiveReward": 1, "defenseResult": 1}]})"));
    // The failure is scripted first. The receivable flag must be cleared after a successful answer
    // and not when the button is touched, or the player would lose the reward to a connection
    // error.
    server.script("news/getRuby", Json::Value(), 10001);
    UIBtlReport* w = open(0);
    ASSERT_NE(w, nullptr);
    release("BtlReport.AWD0000");
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_ERROR; }));
    EXPECT_EQ(testkit::lastDialogID(), "DLT_ERR_CONNECT");
    EXPECT_EQ(w->getMergedList()[0].mDefense.mReceiveReward, 1) << "still receivable";
    EXPECT_EQ(lastAction("news/getRuby")["defenseReportID"].asUInt64(), 8000000001ULL);
    // Stands in for the player pressing OK. The window waits in its error step until the dialog
    // reports a button, then goes back to idle and takes touches again.
    ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_OK;
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_IDLE; }));
    // The same action is scripted anew and now succeeds; its answer is the bare number 25, not an
    // object.
    server.script("news/getRuby", Json::Value(25));
    release("BtlReport.AWD0000");
    ASSERT_TRUE(waitFor([&] { return w->getRewardDialog() != nullptr; }));
    EXPECT_EQ(w->getRewardDialog()->getScreenName(), "CstDlgDefenseAward");
    // The window's own copy of the report is updated at once, so the reward cannot be received
    // again from the list that is still on screen.
    EXPECT_EQ(w->getMergedList()[0].mDefense.mReceiveReward, 0);
    EXPECT_GE(count("castle/getBadgeCount2"), 1) << "the field's badges are asked for again";
    w->close();
}

TEST_F(BattleReportsTest, ARevengeGoesOnlyToAReportThatAllowsItAndOnAPlayerLoggedInShowsItsError) {
    // The first report alone has revengePossibleFlag. The second lacks the key, and a missing key
    // counts as not allowed.
    server.script("news/defenseInfo", json(R"({"defense": [{"defenseReportID": 8000000002, "atkUserID": 1000004,
        "revengePossibleFlag": 1}, {"defenseReportID": 8000000003, "atkUserID": 1000005}]})"));
    server.script("battle/getCastleAttackForUserID", Json::Value(), 10800);
    UIBtlReport* w = open(0);
    ASSERT_NE(w, nullptr);
    // The number in a button's name is the index of the report, so REV0001 belongs to the second
    // one. The touch is sent although the plate offers no revenge, which tests the window's own
    // check.
    release("BtlReport.REV0001");
    pump.step(2);
    EXPECT_EQ(count("battle/getCastleAttackForUserID"), 0) << "no revenge on that report";
    release("BtlReport.REV0000");
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_ERROR; }));
    EXPECT_EQ(testkit::lastDialogID(), "DLT_ERR_LOGIN_USER");
    // The report's ID is kept in a static, where it can still be read once the window is gone. It
    // is set even though the server turned this attack down.
    EXPECT_EQ(UIBtlReport::sRevengeDefenseReportID, 8000000002ULL);
    EXPECT_EQ(lastAction("battle/getCastleAttackForUserID")["targetUserID"].asUInt(), 1000004u);
    EXPECT_TRUE(lastAction("battle/getCastleAttackForUserID")["revengeBattleFlg"].asBool());
    w->close();
}

TEST_F(BattleReportsTest, AReplayThatIsNoReplayIsRefusedAndAGoodOneIsSeenFromTeamB) {
    std::ifstream file(std::string(PROJECT_RESOURCES_DIR) + "/replay.txt", std::ios::binary);
    // The recording is read whole and its trailing newlines are cut, so that the server answers
    // with the bare text. The assertion after it catches a missing or empty file, which would
    // otherwise look like a refused replay.
    std::string sample((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    while (!sample.empty() && sample.back() == '\n') sample.pop_back();
    ASSERT_FALSE(sample.empty());
    server.script("news/defenseInfo", json(R"({"defense": [{"defenseReportID": 1, "replayID": 5,
        "defenseResult": 1}, {"defenseReportID": 2}]})"));
    // Three answers arrive without an error but hold no usable replay: two strings and an object.
    // The fourth is a server error and must bring up the connection dialog instead of the one for
    // bad data.
    const struct {
        Json::Value answer;
        int err;
        const char* dialog;
    } cases[] = {
        {Json::Value("not base64 !!"), 0, "DLT_ILLIGAL_REPLAY_DATA"},
        {Json::Value("QUJDRA=="), 0, "DLT_ILLIGAL_REPLAY_DATA"},
        {json(R"({"replay": 1})"), 0, "DLT_ILLIGAL_REPLAY_DATA"},
        {Json::Value(), 10001, "DLT_ERR_CONNECT"},
    };
    UIBtlReport* w = open(0);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->getReplayEntries().size(), 1u) << "one plate with a replay";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        server.script("battle/getReplayData", c.answer, c.err);
        // There is a single replay entry, so REP0001 points past the end of the list. It must be
        // ignored without a request; without a range check it would read beyond the entries.
        release("BtlReport.REP0001");
        pump.step(2);
        EXPECT_EQ(w->getStep(), UIBtlReport::STEP_IDLE) << "only the entries there are";
        release("BtlReport.REP0000");
        ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_ERROR; }));
        EXPECT_EQ(testkit::lastDialogID(), c.dialog);
        EXPECT_EQ(UIBtlReport::mpInstance, w) << "the player stays in the window";
        // The window goes back to idle once the dialog is answered. That has to happen before the
        // next case, since the replay button is tried again from the idle step.
        ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_OK;
        ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_IDLE; }));
    }
    EXPECT_EQ(lastAction("battle/getReplayData")["replayID"].asUInt64(), 5u);
    server.script("battle/getReplayData", Json::Value(sample));
    release("BtlReport.REP0000");
    // A good replay ends the report window, and the battle's global client info is filled for the
    // replay mode.
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_ENDED; }));
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::Replay);
    EXPECT_EQ(gBattleClientInfo.name, "UserName");
    std::vector<unsigned> teamB;
    // Team index 2 is team B here. The call fills the vector and returns a value above 0 when the
    // team has members; the assertion has to stop the test otherwise, because teamB[0] is read
    // next.
    ASSERT_GT(gBattleClientInfo.replayData.getUserIDWithTeamIndex(teamB, 2), 0);
    EXPECT_EQ(CLDB::GetCurrentUserID(), teamB[0]) << "the player took no part: seen from team B";
    CLDB::ClearDummyCurrentUserIDForCheckReplay();
}

TEST_F(BattleReportsTest, TheBackKeyLeavesOnlyOnceTheAnswerIsInAndAWindowTakenAwayGetsNone) {
    // The report window attaches itself to this frame when it is created, as the parent check
    // below shows. The frame therefore has to exist and be in the tree first.
    CslTownBasisWindow* frame = CslTownBasisWindow::create();
    ASSERT_NE(frame, nullptr);
    gui->addChild(frame);
    // The delay keeps the request under way long enough to press the back key and to remove a
    // window while it is still loading.
    server.setDelay(300);
    UIBtlReport::sTabNo = 0;
    UIBtlReport* w = UIBtlReport::create();
    ASSERT_NE(w, nullptr);
    pump.step(1);
    ASSERT_EQ(w->getStep(), UIBtlReport::STEP_LOADING);
    // Leaving takes the window out of its parent, which would free it. The extra reference keeps
    // it readable for the checks and is given back after them.
    w->retain();
    w->keyBackClicked();
    pump.step(1);
    EXPECT_EQ(w->getParent(), frame) << "the request is out";
    // The back key is not pressed a second time. The earlier press is remembered while loading and
    // carried out when the answer arrives.
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_ENDED; }));
    EXPECT_EQ(w->getParent(), nullptr);
    EXPECT_FALSE(frame->isOpen());
    w->release();
    // Taken away while its request is out: the answer reaches nobody.
    frame->clearPushed();
    UIBtlReport* second = UIBtlReport::create();
    ASSERT_NE(second, nullptr);
    pump.step(1);
    ASSERT_EQ(second->getStep(), UIBtlReport::STEP_LOADING);
    // No reference is held this time, so the window is gone from here on and the pointer must not
    // be used again. The static instance has to be cleared with it, or the late answer would be
    // handed to a dead window.
    second->removeFromParent();
    EXPECT_EQ(UIBtlReport::mpInstance, nullptr);
    // Waits until the delayed answer has come in and then runs two more frames, so that a callback
    // to the removed window would show itself inside this test.
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    pump.step(2);
    server.setDelay(0);
}

}  // namespace

namespace {

// Without video sharing the button leads to the text table's address, which
// must be one the device may open.
TEST_F(BattleReportsTest, TheUnsupportedVideoAddressIsOneTheDeviceOpens) {
    EXPECT_TRUE(libplatformmisc::isOpenableUrl(CslTown::UIUtil::textOf("EVERY_PLAY_UNSUPPORT_URL")));
    UIBtlReport* w = open(0);
    ASSERT_NE(w, nullptr);
    // The touch must neither start a request nor move the window out of idle, and no sharing
    // controller may be created along the way.
    release("BtlReport.button_everyplay");
    pump.step(1);
    EXPECT_EQ(w->getStep(), UIBtlReport::STEP_IDLE);
    EXPECT_EQ(CslTown::VideoShareCtrl::getInstance(), nullptr);
    w->close();
}

}  // namespace

namespace {

// The assist card's kind follows the helper's friend status; a status
// without a card ends the lookup.
TEST_F(BattleReportsTest, AnAssistReportsHelperIsLookedUpAndOnlyKnownStatusesOpenACard) {
    // The two helpers lie on either side of the limit for real players: 1000007 may be looked up,
    // 999999 may not.
    server.script("news/assistInfo", json(R"({"assistTraining": [{"assistID": 1, "assistUserID": 1000007},
        {"assistID": 2, "assistUserID": 999999}]})"));
    UIBtlReport* w = open(4);
    ASSERT_NE(w, nullptr);
    release("BtlReport.FRE001");
    pump.step(2);
    EXPECT_EQ(count("news/getUserData"), 0) << "below 1000000: no card";
    // One window serves all four statuses, so each round also proves that the one before it left
    // the list usable.
    for (int status : {0, 1, 2, 3}) {
        SCOPED_TRACE(status);
        server.script("news/getUserData", json("{\"name\": \"FERN\", \"status\": " + std::to_string(status) + "}"));
        release("BtlReport.FRE000");
        // Both conditions are needed: the window back at its idle step, and no request or other
        // activity still running. The looked-up user is read after that.
        ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_IDLE && idle(); }));
        EXPECT_EQ(w->getLookedUpUser().mUserID, 1000007u);
        EXPECT_EQ(w->getLookedUpUser().mStatus, status);
        EXPECT_EQ(w->getPlates().size(), 2u) << "the plates are there again";
    }
    EXPECT_EQ(lastAction("news/getUserData")["userID"].asInt(), 1000007);
    w->close();
}

// Leaving for a card keeps the list's place; the rebuild after it puts the
// list back there, and a list of another size starts at the top.
TEST_F(BattleReportsTest, TheListComesBackWhereItWasLeftWhenItsSizeIsTheSame) {
    server.script("news/defenseInfo", defenses(12, 1000001));
    server.script("news/getUserData", json(R"({"name": "GORSE", "status": 0})"));
    UIBtlReport* w = open(0);
    ASSERT_NE(w, nullptr);
    engine::ui::ScrollView* view = w->getScrollView();
    ASSERT_NE(view, nullptr);
    // The top position is read from the built list rather than assumed, and the scrolled one is
    // 200 above it. Twelve reports make the list long enough to be scrolled.
    const engine::Point top = view->getInnerContainer()->getPosition();
    const engine::Point scrolled(top.x, top.y + 200.f);
    view->getInnerContainer()->setPosition(scrolled);
    // Touching the plate stores the list's position and size and sets the recover flag. The
    // rebuild after the lookup uses the stored position and clears the flag, so it applies to one
    // build.
    release("BtlReport.DEF004");
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_IDLE && idle(); }));
    EXPECT_EQ(view->getInnerContainer()->getPosition(), scrolled);
    EXPECT_FALSE(UIBtlReport::sbScrollPositionRecover) << "used by the build";
    view->getInnerContainer()->setPosition(scrolled);
    release("BtlReport.DEF004");
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_DETAIL || w->getStep() == UIBtlReport::STEP_IDLE; }));
    // Three reports instead of twelve change the height of the list. The old position could lie
    // outside the shorter list, so it must not be used there.
    server.script("news/defenseInfo", defenses(3, 1000001));
    w->close();
    pump.step(1);
    // Set by hand so that the new window does try to recover; the difference in size is then what
    // keeps it at the top.
    UIBtlReport::sbScrollPositionRecover = true;
    UIBtlReport* again = open(0);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->getScrollView()->getInnerContainer()->getPosition(), scrolled) << "another size starts at the top";
    EXPECT_FALSE(UIBtlReport::sbScrollPositionRecover);
    again->close();
}

}  // namespace

namespace {

// The plates' fade: from the widget's opacity when it starts, truncated to
// 8 bits; a plain node is left alone.
TEST_F(BattleReportsTest, TheWidgetFadeTruncatesFromItsStartAndLeavesAPlainNodeAlone) {
    // The value is from + (to - from) * t with the fraction cut off: 255 to 0 at 0.5 gives 127.5
    // and so 127, and 100 to 101 at 0.99 gives 100.99 and stays 100. The last two cases pin both
    // ends of the fade.
    const struct {
        uint8_t from, to;
        float t;
        uint8_t expected;
    } cases[] = {{255, 0, 0.5f, 127}, {0, 255, 0.5f, 127}, {100, 101, 0.99f, 100}, {10, 200, 1.f, 200},
                 {200, 10, 0.f, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        engine::ui::Widget* widget = engine::ui::Widget::create();
        widget->setOpacity(c.from);
        CslTown::WidgetFadeTo* fade = CslTown::WidgetFadeTo::create(1.f, c.to);
        // The starting opacity is read at this call and not when the action is created, so the
        // widget must have its opacity before it.
        fade->startWithTarget(widget);
        fade->update(c.t);
        EXPECT_EQ(widget->getOpacity(), c.expected);
        // copyWithZone returns a base type, hence the cast. The copy must carry the duration over.
        auto* copy = static_cast<CslTown::WidgetFadeTo*>(fade->copyWithZone());
        EXPECT_FLOAT_EQ(copy->getDuration(), 1.f);
    }
    // A plain node is no widget. The action runs on it to the end, and the opacity of 40 must be
    // unchanged.
    engine::Node* node = engine::Node::create();
    node->setOpacity(40);
    CslTown::WidgetFadeTo* fade = CslTown::WidgetFadeTo::create(1.f, 200);
    fade->startWithTarget(node);
    fade->update(1.f);
    EXPECT_EQ(node->getOpacity(), 40);
}

}  // namespace

// --- the plates and their captions ----------------------------------------------------------------

namespace {

using engine::ui::Widget;
using CslTown::UIUtil;

// The widget at a dotted path below the plate, each step looked up below the
// last; a touchable button's name keeps its screen prefix ("BtlReport.REP0000").
Widget* at(Widget* plate, const std::string& path) {
    Widget* w = plate;
    size_t from = 0;
    // A step that finds nothing makes w null, which ends the loop and becomes the result. A null
    // plate passes through in the same way, so calls can be nested without checks.
    while (w && from <= path.size()) {
        size_t dot = path.find('.', from);
        // A touchable name contains a dot itself, so the search for the next separator starts
        // after the ten characters of the prefix. "BtlReport.REP0000.text_button" is thus split
        // into "BtlReport.REP0000" and "text_button".
        if (path.compare(from, 10, "BtlReport.") == 0) dot = path.find('.', from + 10);
        w = GUIBase::getChildByNameRec(w, path.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return w;
}
std::string textAt(Widget* plate, const std::string& path) {
    auto* label = dynamic_cast<engine::ui::Label*>(at(plate, path));
    return label ? label->getStringValue() : "<none>";
}
// The sprite letters in a number place; "<none>" when none were made.
std::string numberAt(Widget* plate, const std::string& path) {
    // The sprite font is a child named "brep_number" below the place. It is missing until a number
    // has been set there, and at() passes a missing place on as null.
    auto* font = dynamic_cast<GUIFont*>(at(at(plate, path), "brep_number"));
    return font && font->getStringValue() ? font->getStringValue() : "<none>";
}
engine::Color3B numberColourAt(Widget* plate, const std::string& path) {
    auto* font = dynamic_cast<GUIFont*>(at(at(plate, path), "brep_number"));
    // The odd colour is a marker for a missing number. It equals none of the colours the tests
    // expect, so a missing number cannot pass by chance.
    return font && font->getLabelASFont() ? font->getLabelASFont()->getColor() : engine::Color3B(1, 2, 3);
}
// Shown when it and every widget up to the plate are visible; a missing one fails.
bool shownAt(Widget* plate, const std::string& path) {
    // The failure is recorded here because a plain false would satisfy EXPECT_FALSE. A misspelt
    // path could then pass as a hidden widget.
    Widget* w = at(plate, path);
    if (!w) {
        ADD_FAILURE() << "no " << path;
        return false;
    }
    // The walk stops below the plate, so the visibility of the plate itself and of the list around
    // it does not count.
    for (engine::Node* n = w; n && n != plate; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
std::string t(const char* id) { return UIUtil::textOf(id); }

class BattleReportPlatesTest : public BattleReportsTest {
protected:
    void SetUp() override {
        BattleReportsTest::SetUp();
        // The subdue plates take their stage from the first table, and the league caption looks up
        // the leader's name in the second. Without the stage table a subdue report would turn into
        // the placeholder plate.
        ASSERT_TRUE(master->mMasterSubdueStageArray.initWithJsonFile("MasterSubdueStage.json"));
        ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonFile("MasterUnitParam.json"));
    }
    // The window on `tab` with one answer scripted for `act`.
    UIBtlReport* openWith(int tab, const char* act, const std::string& answer) {
        // All ten lists are first given an empty answer, so that a tab asking for several kinds
        // gets reports from the one under test alone. The wanted action is in this list too, so it
        // has to be scripted after the loop.
        for (const char* list : {"news/defenseInfo", "news/attackInfo", "news/leagueInfo", "news/versusInfo",
                                 "news/trophyInfo", "news/subdueInfo", "news/tournamentInfo", "news/assistInfo",
                                 "news/stadiumInfo", "news/stVersusInfo"})
            server.script(list, json("{}"));
        server.script(act, json(answer));
        return open(tab);
    }
    // Returns null for a missing window as well as for an index past the last plate; callers
    // assert on it.
    Widget* plate(UIBtlReport* w, size_t i) { return w && i < w->getPlates().size() ? w->getPlates()[i] : nullptr; }
    // Gives the tests a reference to the window's own entry, including its caption state. It is
    // good until the list is built again.
    CommonInfo& entry(UIBtlReport* w, size_t i) { return const_cast<CommonInfo&>(w->getMergedList()[i]); }
};

TEST_F(BattleReportPlatesTest, EveryKindFillsItsOwnPartAndRemovesTheOthers) {
    const struct {
        int tab;
        const char* act;
        const char* answer;
        const char* name;
        const char* part;
        std::function<void(Widget*)> check;
    } cases[] = {
        {0, "news/defenseInfo",
         R"({"defense": [{"defenseReportID": 1, "defenseResult": 4, "atkUserName": "GORSE", "attackerCount": 3,
             "money": -800, "food": -200, "receiveReward": 0, "revengePossibleFlag": 1, "isRevenged": 1,
             "isDefenseLeague": 1, "defensePt": 12, "replayID": 5, "resultOption": 3,
             "cannonMember": {"count": 2, "member": [{"assistUserID": 1, "name": "ALDER"}, {"assistUserID": 2, "name": "BIRCH"}]}}]})",
         "DEF000", "defense",
         [](Widget* p) {
             // A lost defence with everything switched on: three attackers choose the group title,
             // and two cannon helpers fill two marks and leave the third hidden. The losses are
             // written as negative numbers.
             EXPECT_EQ(textAt(p, "icon_defense.text_title"), UIUtil::formatText(t("BREP_DEF_MULTI"), {3}));
             EXPECT_EQ(textAt(p, "icon_mark.text_name"), "GORSE");
             EXPECT_TRUE(shownAt(p, "image_revenge"));
             EXPECT_FALSE(shownAt(p, "image_try"));
             EXPECT_FALSE(shownAt(p, "icon_cannon"));
             EXPECT_FALSE(shownAt(p, "BtlReport.AWD0000")) << "no reward to receive";
             EXPECT_TRUE(shownAt(p, "BtlReport.REV0000"));
             EXPECT_EQ(textAt(p, "BtlReport.REV0000.text_revenge"), t("UI_TXT_REVENGE"));
             EXPECT_EQ(textAt(p, "frame_defense.text_defensep"), t("BREP_GOT"));
             EXPECT_EQ(numberAt(p, "NR_defensep"), "12");
             EXPECT_EQ(textAt(p, "frame_resources.text_resources"), t("BREP_LOST_RES"));
             // The number keeps its minus sign, unlike the league captions, where gains also get a
             // plus.
             EXPECT_EQ(numberAt(p, "NR_money"), "-800");
             EXPECT_EQ(numberAt(p, "NR_food"), "-200");
             EXPECT_TRUE(shownAt(p, "icon_money"));
             EXPECT_TRUE(shownAt(p, "icon_food"));
             EXPECT_FALSE(shownAt(p, "icon_umap"));
             EXPECT_EQ(textAt(p, "text_help"), t("BREP_HELP_CANNON"));
             EXPECT_EQ(textAt(p, "text_name02"), "BIRCH");
             EXPECT_FALSE(shownAt(p, "icon_mark03"));
             EXPECT_TRUE(shownAt(p, "lose"));
             EXPECT_TRUE(shownAt(p, "typo_attack5")) << "lost with option 3";
             EXPECT_FALSE(shownAt(p, "typo_attack4"));
             EXPECT_EQ(textAt(p, "BtlReport.REP0000.text_button"), t("BREP_REPLAY"));
         }},
        {0, "news/defenseInfo",
         R"({"defense": [{"defenseReportID": 1, "memberType": 2, "atkUserName": "HAZEL", "receiveReward": 1,
             "isDefenseLeague": 0}]})",
         "DEF000", "defense",
         [](Widget* p) {
             // With memberType 2 the player was a helper and not the defender. Resources, the
             // revenge button and the helper row are therefore hidden, and the text about the
             // cannon takes their place.
             EXPECT_EQ(textAt(p, "icon_defense.text_title"), t("BREP_HELPED_FRIEND"));
             EXPECT_EQ(textAt(p, "frame_resources.text_comment"), t("BREP_HELP_BY_CANNON"));
             EXPECT_EQ(textAt(p, "BtlReport.AWD0000.text_button"), t("BREP_REWARD"));
             EXPECT_TRUE(shownAt(p, "BtlReport.AWD0000"));
             EXPECT_FALSE(shownAt(p, "BtlReport.revenge_button"));
             EXPECT_FALSE(shownAt(p, "icon_money"));
             EXPECT_FALSE(shownAt(p, "icon_help"));
             EXPECT_FALSE(shownAt(p, "frame_defense"));
             // The face is a widget added at run time under this name, so finding it proves that
             // the icon was created.
             EXPECT_NE(at(p, "unit_iconaddedUnitIcon"), nullptr) << "the cannon's face";
         }},
        {0, "news/defenseInfo",
         R"({"defense": [{"defenseReportID": 1, "isStruggle": 1, "historyWord": "THE RAIDERS CAME", "isFreeBattle": 1}]})",
         "DEF000", "defense",
         [](Widget* p) {
             // A struggle shows the history word from the answer as its comment and offers neither
             // reward nor revenge. image_try comes from isFreeBattle here; the first case, without
             // that key, expects it hidden.
             EXPECT_EQ(textAt(p, "icon_defense.text_title"), t("BREP_DEF_C"));
             EXPECT_EQ(textAt(p, "frame_resources.text_comment"), "THE RAIDERS CAME");
             EXPECT_FALSE(shownAt(p, "BtlReport.get_button"));
             EXPECT_FALSE(shownAt(p, "BtlReport.revenge_button"));
             EXPECT_FALSE(shownAt(p, "icon_help"));
             EXPECT_TRUE(shownAt(p, "image_try"));
         }},
        {1, "news/attackInfo",
         R"({"attack": [{"battleReportID": 1, "resultNumber": 2, "resultOption": 2, "money": 900, "atkUserUnitID": 10010,
             "attackMember": [{"userName": "YOU"}, {"userName": "ALDER"}], "defenseMember": [{"userName": "IVY", "unitID": 10020}]}]})",
         "ATK000", "attack",
         [](Widget* p) {
             // Two members on the attacking side choose the title for several players and show a
             // second mark. Result option 2 shows typo_attack3, as option 3 showed typo_attack5 in
             // the defence above.
             EXPECT_EQ(textAt(p, "icon_attack.text_title"), t("BREP_SIEGE_TARGET_MULTI"));
             EXPECT_EQ(textAt(p, "icon_mark.text_name"), "IVY");
             EXPECT_EQ(textAt(p, "frame_resources.text_resources"), t("BREP_SIEGE_RES"));
             EXPECT_EQ(numberAt(p, "NR_money"), "900");
             EXPECT_EQ(textAt(p, "text_help"), t("BREP_SIEGE_MEMBER"));
             EXPECT_TRUE(shownAt(p, "icon_mark02"));
             EXPECT_FALSE(shownAt(p, "BtlReport.get_button"));
             EXPECT_TRUE(shownAt(p, "victory"));
             EXPECT_TRUE(shownAt(p, "typo_attack3"));
             EXPECT_FALSE(shownAt(p, "typo_attack7"));
         }},
        {2, "news/leagueInfo",
         R"({"league": [{"battleReportID": 1, "resultNumber": 1, "battleCount": 4, "isRevenge": 1, "money": 300,
             "enemyTeamMember": [{"userName": "A"}, {"userName": "B"}]}]})",
         "LEA000", "league",
         [](Widget* p) {
             // The number of enemies picks the title and the group of marks. Two give the tag
             // marks, and the marks for a single enemy are hidden.
             EXPECT_EQ(textAt(p, "icon_league.text_title_0"), t("BREP_LEAGUE_2VS2"));
             EXPECT_FALSE(shownAt(p, "icon_mark_single"));
             EXPECT_EQ(textAt(p, "icon_mark_tag.text_name2"), "B");
             EXPECT_EQ(numberAt(p, "NC_number"), "4");
             EXPECT_TRUE(shownAt(p, "image_rematch"));
             // The blinking runs as an action on the image, so one running action shows that it
             // was started, and started once.
             EXPECT_EQ(at(p, "image_rematch")->getNumberOfRunningActions(), 1u) << "it blinks";
             EXPECT_FALSE(shownAt(p, "icon_member")) << "no team of my own";
             EXPECT_FALSE(shownAt(p, "frame_tsuyop"));
             EXPECT_TRUE(shownAt(p, "perfect"));
         }},
        {2, "news/trophyInfo",
         R"({"trophy": [{"battleReportID": 1, "gradeID": 3, "trophyTitle": "BRONZE CUP", "trophyPt": 9, "money": 50,
             "enemyTeamMember": [{"userName": "C"}]}]})",
         "TRO000", "trophy",
         [](Widget* p) {
             EXPECT_EQ(textAt(p, "icon_trophy.text_title"), "BRONZE CUP");
             EXPECT_EQ(textAt(p, "icon_mark_single.text_name"), "C");
             // The grade picks one emblem out of the set: grade 3 shows emblem_d1, and emblem_d3
             // must stay hidden although its number matches.
             EXPECT_TRUE(shownAt(p, "emblem_d1"));
             EXPECT_FALSE(shownAt(p, "emblem_d3"));
             EXPECT_EQ(textAt(p, "text_resources"), t("BREP_TROPHY_REWARD"));
         }},
        {3, "news/versusInfo",
         R"({"versus": [{"battleReportID": 1, "realEvent": 2, "resultNumber": 3,
             "enemyTeamMember": [{"userName": "D"}, {"userName": "E"}, {"userName": "F"}, {"userName": "G"}]}]})",
         "VER000", "free",
         [](Widget* p) {
             // The answer lists four enemies but there are marks for three. The plate is filled as
             // a battle of three against three, and the fourth name is left out.
             EXPECT_EQ(textAt(p, "icon_free.text_title_0"), t("BREP_VERSUS_3VS3"));
             EXPECT_EQ(textAt(p, "icon_mark_trio.text_name3"), "F");
             EXPECT_TRUE(shownAt(p, "logo_event"));
             EXPECT_EQ(textAt(p, "text_comment"), t("BREP_VERSUS_DESC"));
             EXPECT_FALSE(shownAt(p, "icon_money"));
             EXPECT_TRUE(shownAt(p, "draw"));
         }},
        {1, "news/subdueInfo", R"({"subdue": [{"battleReportID": 1, "stageID": 101, "starList": [1, 0, 1], "money": 70}]})",
         "SUB000", "subdue",
         [](Widget* p) {
             EXPECT_EQ(textAt(p, "icon_subdue.text_title"), t("SUBDUE_STAGE_101"));
             EXPECT_EQ(textAt(p, "icon_mark_single.text_name"), t("SDT_DIFF01"));
             // The three stars stand for fort, castle and boss in this order. [1, 0, 1] therefore
             // lights the first and third and leaves the castle on its "off" frame.
             EXPECT_TRUE(shownAt(p, "frame_fort_on"));
             EXPECT_FALSE(shownAt(p, "frame_fort_off"));
             EXPECT_TRUE(shownAt(p, "frame_castle_off"));
             EXPECT_TRUE(shownAt(p, "frame_boss_on"));
             EXPECT_FALSE(shownAt(p, "null_result"));
             EXPECT_EQ(textAt(p, "text_resources"), t("BREP_SUBDUE_REWARD"));
             EXPECT_EQ(numberAt(p, "NR_money"), "70");
         }},
        {1, "news/subdueInfo", R"({"subdue": [{"battleReportID": 1, "stageID": 101, "starList": [1, 1]}]})",
         "SUB000", "subdue",
         [](Widget* p) {
             EXPECT_FALSE(shownAt(p, "frame_fort_on")) << "a short star list leaves the template's stars";
             EXPECT_TRUE(shownAt(p, "frame_fort_off"));
         }},
        {3, "news/tournamentInfo",
         R"({"tournament": [{"battleReportID": 1, "battleType": 1, "panel": 0, "battleCount": 7,
             "enemyTeamMember": [{"userName": "H"}]}]})",
         "TOU000", "tournament",
         [](Widget* p) {
             // Panel 0 with battle count 7 is captioned as match number 7. Panel 2, in the next
             // case, is captioned as the final without a number.
             EXPECT_EQ(textAt(p, "icon_tournament.text_title"), t("BREP_TOURNAMENT4"));
             EXPECT_EQ(textAt(p, "icon_mark_single.text_name"), "H");
             EXPECT_EQ(numberAt(p, "SC_game"), "第7試合");
             EXPECT_EQ(textAt(p, "text_comment"), t("BREP_TOURNAMENT_DESC"));
         }},
        {3, "news/tournamentInfo", R"({"tournament": [{"battleReportID": 1, "panel": 2}]})", "TOU000", "tournament",
         [](Widget* p) {
             EXPECT_EQ(textAt(p, "icon_tournament.text_title"), t("BREP_TOURNAMENT8"));
             EXPECT_EQ(numberAt(p, "SC_game"), t("BREP_FINAL"));
         }},
        {4, "news/assistInfo",
         R"({"assistTraining": [{"assistID": 1, "name": "FERN", "resultFlg": 1, "resultExp": 40}]})", "FRE000", "tomo",
         [](Widget* p) {
             EXPECT_EQ(textAt(p, "tomo.text_title"), t("BREP_ASSIST"));
             EXPECT_EQ(textAt(p, "icon_mark.text_name"), "FERN");
             EXPECT_TRUE(shownAt(p, "typo_victory"));
             EXPECT_FALSE(shownAt(p, "typo_lose"));
             // Experience is a gain, so it is written with a plus sign and in green.
             EXPECT_EQ(numberAt(p, "NR_exp"), "+40");
             EXPECT_EQ(numberColourAt(p, "NR_exp"), engine::Color3B(0, 255, 0));
             EXPECT_FALSE(shownAt(p, "BtlReport.replay_button"));
             EXPECT_FALSE(shownAt(p, "null_result"));
         }},
        {3, "news/stadiumInfo",
         R"({"stadium": [{"battleReportID": 1, "resultNumber": 2, "winCount": 3, "badgeCoin": 6,
             "enemyTeamMember": [{"userName": "J"}], "myTeamMember": [{"userName": "YOU"}]}]})",
         "STA000", "stadium",
         [](Widget* p) {
             EXPECT_EQ(textAt(p, "icon_stadium.text_title_0"), t("BREP_STADIUM_1VS1"));
             EXPECT_EQ(numberAt(p, "NC_number"), "3");
             EXPECT_EQ(numberAt(p, "NR_badge_coin"), "6");
             EXPECT_TRUE(shownAt(p, "icon_badge_coin"));
             EXPECT_EQ(textAt(p, "text_resources"), t("BREP_STADIUM_S_REWARD"));
             EXPECT_EQ(textAt(p, "text_help"), t("BREP_STADIUM_MEMBER"));
             EXPECT_FALSE(shownAt(p, "frame_tsuyop"));
         }},
    };
    const char* const parts[] = {"defense", "attack", "league", "free", "tomo", "trophy", "subdue", "tournament", "stadium"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        UIBtlReport* w = openWith(c.tab, c.act, c.answer);
        ASSERT_NE(w, nullptr);
        Widget* p = plate(w, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getName(), std::string("BtlReport.") + c.name);
        // The parts of other kinds are removed from the plate and not just hidden, so the check
        // asks whether they exist. Names that occur in several parts, such as text_comment or
        // NR_money, then lead to the one that is left.
        for (const char* other : parts) EXPECT_EQ(at(p, other) != nullptr, std::string(other) == c.part) << other;
        const std::vector<GUINewMarkImg*> marks = p->getChildrenOfType<GUINewMarkImg>();
        ASSERT_EQ(marks.size(), 1u) << "an unread report carries the new mark";
        EXPECT_EQ(marks[0]->getPosition(), engine::Point(370.f, 72.f));
        // The text depends on the time passed since the report, so it is checked for being there
        // and not for its wording.
        EXPECT_FALSE(textAt(p, "time_frame.text_time").empty());
        c.check(p);
        w->close();
        pump.step(1);
    }
}

TEST_F(BattleReportPlatesTest, TheListsEdgesTwentyPlatesPlaceholdersGreyReplaysAndTheThreeDayNote) {
    // 25 reports: 20 plates, the list 20 plates high; the read ones carry no mark.
    UIBtlReport* w = openWith(0, "news/defenseInfo", defenses(25, 1000001, ", \"isRead\": 1").toStyledString());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->getPlates().size(), 20u);
    // The scrolled area is exactly as high as the plates shown. Reports 21 to 25 must not leave
    // empty space at the end.
    EXPECT_FLOAT_EQ(w->getScrollView()->getInnerContainerSize().height, 20 * w->getPlates()[0]->getSize().height);
    EXPECT_TRUE(w->getPlates()[0]->getChildrenOfType<GUINewMarkImg>().empty());
    w->close();
    pump.step(1);
    // An unknown stage: the placeholder at its index, untouchable; replays numbered over the plates with one.
    server.script("news/attackInfo", json(R"({"attack": [
        {"battleReportID": 1, "battleDate": "2026-12-28 10:00:00", "replayID": 0},
        {"battleReportID": 2, "battleDate": "2026-12-27 10:00:00", "replayID": 77}]})"));
    server.script("news/subdueInfo",
                  json(R"({"subdue": [{"battleReportID": 3, "battleDate": "2026-12-28 12:00:00", "stageID": 999, "isRead": 0}]})"));
    w = open(1);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->getPlates().size(), 3u);
    // The order comes from the dates: the subdue report of 12:00 on the 28th is first, attack 1 of
    // 10:00 that day second, and attack 2 of the 27th third.
    Widget* old = plate(w, 0);
    EXPECT_EQ(old->getName(), "SUB000") << "not registered for touch: no screen prefix";
    EXPECT_EQ(textAt(old, "attack.icon_attack.text_title"), t("BREP_OLD_DATA"));
    EXPECT_FALSE(shownAt(old, "frame_resources"));
    EXPECT_FALSE(shownAt(old, "time_frame"));
    EXPECT_FALSE(shownAt(old, "defense"));
    EXPECT_TRUE(shownAt(old, "attack"));
    EXPECT_EQ(at(plate(w, 1), "BtlReport.REP0000"), nullptr) << "no replay, no number";
    // A replayID of 0 means there is none. The button then keeps its name from the layout, takes
    // no number and is greyed out.
    ASSERT_NE(at(plate(w, 1), "BtlReport.replay_button"), nullptr);
    EXPECT_EQ(at(plate(w, 1), "BtlReport.replay_button")->getColor(), engine::Color3B(128, 128, 128)) << "grey";
    // The numbers count replays and not plates. The third plate holds the first replay and is
    // therefore REP0000, which is also its index in the replay entries.
    EXPECT_NE(at(plate(w, 2), "BtlReport.REP0000"), nullptr);
    ASSERT_EQ(w->getReplayEntries().size(), 1u);
    EXPECT_EQ(w->getReplayEntries()[0].replayID, 77u);
    w->close();
    pump.step(1);
    // Result 4, no struggle, no revenge possible: the note from three days on.
    const struct {
        // The server time is 2026-12-29 08:00:00, so the first date is exactly three days old and
        // already gets the note. The other two are 30 seconds short of that; there the note
        // appears if the revenge was already taken, and otherwise the text is empty.
        const char* date;
        int revenged;
        std::string note;
    } notes[] = {
        {"2026-12-26 08:00:00", 0, t("BREP_RVG_NOTE_PAST_3DAYS")},
        {"2026-12-26 08:00:30", 1, t("BREP_RVG_NOTE_REVENGE_ATK")},
        {"2026-12-26 08:00:30", 0, ""},
    };
    for (const auto& n : notes) {
        SCOPED_TRACE(n.date);
        w = openWith(0, "news/defenseInfo",
                     std::string(R"({"defense": [{"defenseReportID": 1, "defenseResult": 4, "isRevenged": )") +
                         std::to_string(n.revenged) + R"(, "defenseDate": ")" + n.date + R"("}]})");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(textAt(plate(w, 0), "defense.text_note"), n.note);
        EXPECT_FALSE(shownAt(plate(w, 0), "icon_help"));
        w->close();
        pump.step(1);
    }
    // No reports: the no-data text.
    w = openWith(0, "news/defenseInfo", R"({"defense": []})");
    ASSERT_NE(w, nullptr);
    // The text belongs to the window and not to a plate, so it is looked up from the root widget.
    EXPECT_EQ(textAt(w->getRootWidget(), "text_nodata"), t("BREP_NODATA"));
    EXPECT_TRUE(shownAt(w->getRootWidget(), "text_nodata"));
    w->close();
}

TEST_F(BattleReportPlatesTest, EmptySidesAndOutOfRangeCountsLeaveTheTemplateAlone) {
    UIBtlReport* w = openWith(2, "news/leagueInfo", R"({"league": [{"battleReportID": 1, "battleCount": 0}]})");
    ASSERT_NE(w, nullptr);
    Widget* p = plate(w, 0);
    ASSERT_NE(p, nullptr);
    // The number of enemies normally decides which marks stay. With none listed nothing is hidden,
    // so the marks for one and for three are both visible.
    EXPECT_TRUE(shownAt(p, "icon_mark_single")) << "no enemies: the template's marks stay";
    EXPECT_TRUE(shownAt(p, "icon_mark_trio"));
    EXPECT_EQ(at(p, "unit_iconaddedUnitIcon"), nullptr);
    // The flame is made transparent instead of being hidden, so it is the opacity that has to be
    // checked.
    EXPECT_EQ(at(p, "image_flame")->getOpacity(), 0) << "no battle count";
    EXPECT_FALSE(shownAt(p, "image_rematch"));
    w->close();
    pump.step(1);
    w = openWith(3, "news/tournamentInfo", R"({"tournament": [{"battleReportID": 1, "panel": 0, "battleCount": 999}]})");
    ASSERT_NE(w, nullptr);
    // A battle count with no caption gives no number at all. It is not cut down to the nearest
    // valid match.
    EXPECT_EQ(numberAt(plate(w, 0), "SC_game"), "<none>");
    w->close();
}

TEST_F(BattleReportPlatesTest, TheRewardCaptionsTurnTheirPagesByTheTable) {
    const std::string me = R"({"userName": "YOU"})";
    const struct {
        const char* act;
        std::string answer;
        // Pages 0 and 1 are in every cycle. One team member of the player's own adds page 2 and,
        // with tsuyo points, page 4; two members lead to pages 3 and 5 instead. Character points
        // add page 6, and without a team the cycle is 0, 1. A trophy has page 2 when its umap key
        // is present.
        std::vector<int> pages;
    } cases[] = {
        {"news/leagueInfo",
         R"({"league": [{"battleReportID": 1, "isTsuyoPt": 1, "tsuyoPt": 5, "isCharaLeague": 1, "charaPt": 3,
             "leaderUnitID": 10000, "myTeamMember": [)" + me + "]}]}",
         {0, 1, 2, 4, 6, 0, 1}},
        {"news/leagueInfo", R"({"league": [{"battleReportID": 1, "myTeamMember": [)" + me + "]}]}", {0, 1, 2, 0, 1}},
        {"news/leagueInfo", R"({"league": [{"battleReportID": 1, "isTsuyoPt": 1, "myTeamMember": [)" + me + "," + me + "]}]}",
         {0, 1, 3, 5, 0}},
        {"news/leagueInfo", R"({"league": [{"battleReportID": 1}]})", {0, 1, 0, 1}},
        {"news/trophyInfo", R"({"trophy": [{"battleReportID": 1, "umap": 4}]})", {0, 1, 2, 0}},
        {"news/trophyInfo", R"({"trophy": [{"battleReportID": 1}]})", {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        UIBtlReport* w = openWith(2, c.act, c.answer);
        ASSERT_NE(w, nullptr);
        Widget* p = plate(w, 0);
        ASSERT_NE(p, nullptr);
        CommonInfo& e = entry(w, 0);
        // A reference into the window's own entry, so it shows the page turns made by the window's
        // frames and those made by the calls below.
        CslTown::ReportCaptionState& state = e.mKind == CommonInfo::KIND_LEAGUE ? e.mLeague.mCaption : e.mTrophy.mCaption;
        // The window's own frames turn the first page.
        ASSERT_TRUE(waitFor([&] { return state.mPage != c.pages[0]; }));
        std::vector<int> pages{c.pages[0], state.mPage};
        while (pages.size() < c.pages.size()) {
            // Short of the timer nothing turns.
            const int before = state.mPage;
            if (e.mKind == CommonInfo::KIND_LEAGUE) w->setupLeagueReward(p, e.mLeague, 0.1f, false);
            else w->setupTrophyReward(p, e.mTrophy, 0.1f, false);
            // A step of 0.1 seconds must leave the page as it is, while the further 1.2 seconds
            // below turn exactly one page. Together they show that the time is added up and that a
            // long step skips nothing.
            ASSERT_EQ(state.mPage, before);
            if (e.mKind == CommonInfo::KIND_LEAGUE) w->setupLeagueReward(p, e.mLeague, 1.2f, false);
            else w->setupTrophyReward(p, e.mTrophy, 1.2f, false);
            pages.push_back(state.mPage);
        }
        EXPECT_EQ(pages, c.pages);
        w->close();
        pump.step(1);
    }
}

TEST_F(BattleReportPlatesTest, EachCaptionPageShowsItsNumbersInTheirColours) {
    UIBtlReport* w = openWith(2, "news/leagueInfo", R"({"league": [{"battleReportID": 1, "money": 500, "umap": 12,
        "leaguePt": -3, "teamPt": 0, "isGroupChat": 1, "groupChatPt": 2, "isTsuyoPt": 1, "tsuyoPt": 7,
        "isCharaLeague": 1, "charaPt": 1, "leaderUnitID": 10000, "myTeamMember": [{"userName": "YOU"}]}]})");
    ASSERT_NE(w, nullptr);
    Widget* p = plate(w, 0);
    ASSERT_NE(p, nullptr);
    // A copy of the record with its own caption state. The calls below turn its pages and later
    // change its leader without touching the entry in the window.
    CslTown::LeagueInfo league = entry(w, 0).mLeague;
    // With true as the last argument the plate is set up from the first page and all numbers are
    // written, including those on pages not yet shown. Later calls pass false and turn pages.
    w->setupLeagueReward(p, league, 0.f, true);
    EXPECT_EQ(textAt(p, "text_resources"), t("BREP_LEAGUE_S_REWARD"));
    EXPECT_TRUE(shownAt(p, "NR_money"));
    EXPECT_FALSE(shownAt(p, "NR_umap"));
    // Gains other than money get a plus sign, a loss keeps its minus, and zero has no sign. The
    // team points of 0 are written in both the tag and the trio place, and the page decides which
    // of them is seen.
    const struct {
        const char* number;
        std::string text;
        engine::Color3B colour;
    } numbers[] = {
        {"NR_money", "500", {255, 255, 255}},   {"NR_umap", "+12", {255, 127, 0}},  {"NR_leaguep", "-3", {255, 255, 0}},
        {"NR_tagp", "0", {0, 255, 0}},          {"NR_triop", "0", {255, 0, 255}},   {"NR_gurutyap", "+2", {0, 255, 255}},
        {"NR_tsuyop_tag", "+7", {255, 255, 255}}, {"NR_kyarap", "+1", {255, 255, 255}},
    };
    for (const auto& n : numbers) {
        EXPECT_EQ(numberAt(p, n.number), n.text) << n.number;
        EXPECT_EQ(numberColourAt(p, n.number), n.colour) << n.number;
    }
    const struct {
        std::vector<const char*> shown;
        std::string caption;
    } pages[] = {
        {{"icon_umap", "icon_leaguep", "NR_umap", "NR_leaguep"}, t("BREP_LEAGUE_S_REWARD")},
        {{"icon_tagp", "NR_tagp", "icon_gurutyap", "NR_gurutyap"}, t("BREP_LEAGUE_M_REWARD")},
        {{"icon_tsuyop_tag", "NR_tsuyop_tag"}, t("BREP_LEAGUE_M_REWARD")},
        {{"icon_kyarap", "NR_kyarap"}, t("BREP_LEAGUE_CHARA_REWARD") + "  " +
                                           t(master->mMasterUnitParameterArray.getMasterUnitParameterWithID(10000, false)->nameE.c_str()) +
                                           t("BREP_LEAGUE_GET_CHARA_PT")},
    };
    for (const auto& page : pages) {
        // Each call turns one page, so the four entries are pages 1, 2, 4 and 6. Their order in
        // the table matters.
        w->setupLeagueReward(p, league, 1.2f, false);
        SCOPED_TRACE(league.mCaption.mPage);
        EXPECT_EQ(textAt(p, "text_resources"), page.caption);
        // Counts the visible ones among the twenty icons and numbers. The right count together
        // with the named ones being visible means that nothing else is left over from the page
        // before.
        int shown = 0;
        for (const char* name : {"icon_money", "icon_umap", "icon_leaguep", "icon_tagp", "icon_triop", "icon_gurutyap",
                                 "icon_kyarap", "icon_torop", "icon_tsuyop_tag", "icon_tsuyop_trio", "NR_money", "NR_umap",
                                 "NR_leaguep", "NR_tagp", "NR_triop", "NR_gurutyap", "NR_kyarap", "NR_torop",
                                 "NR_tsuyop_tag", "NR_tsuyop_trio"})
            shown += shownAt(p, name);
        EXPECT_EQ(shown, static_cast<int>(page.shown.size()));
        for (const char* name : page.shown) EXPECT_TRUE(shownAt(p, name)) << name;
    }
    // Without the leader unit, page 6 leaves the caption as it was.
    league.mCaption.mPage = 2;
    // Turning from page 2 puts the caption of page 4 on the plate. That is the text which must
    // still be there after the next turn, when the leader can't be found.
    w->setupLeagueReward(p, league, 1.2f, false);
    ASSERT_EQ(league.mCaption.mPage, 4);
    league.mLeaderUnitID = 424242;
    w->setupLeagueReward(p, league, 1.2f, false);
    EXPECT_EQ(league.mCaption.mPage, 6);
    EXPECT_TRUE(shownAt(p, "NR_kyarap"));
    EXPECT_EQ(textAt(p, "text_resources"), t("BREP_LEAGUE_M_REWARD"));
    w->close();
    pump.step(1);

    // A trophy without umap: money, then trophy points shown as "0".
    w = openWith(2, "news/trophyInfo", R"({"trophy": [{"battleReportID": 1, "trophyPt": 0, "money": 30}]})");
    ASSERT_NE(w, nullptr);
    p = plate(w, 0);
    CslTown::TrophyInfo trophy = entry(w, 0).mTrophy;
    w->setupTrophyReward(p, trophy, 0.f, true);
    // Trophy points of 0 are written out, while a missing umap leaves no number at all. Page 1
    // then shows the trophy points directly, since there is no umap page before them.
    EXPECT_EQ(numberAt(p, "NR_torop"), "0");
    EXPECT_EQ(numberAt(p, "NR_umap"), "<none>");
    w->setupTrophyReward(p, trophy, 1.2f, false);
    EXPECT_TRUE(shownAt(p, "icon_torop"));
    EXPECT_FALSE(shownAt(p, "icon_money"));
    EXPECT_EQ(textAt(p, "text_resources"), t("BREP_TROPHY_REWARD"));
    w->close();
    pump.step(1);

    // A stadium without coins: the description and no coin.
    w = openWith(3, "news/stadiumInfo", R"({"stadium": [{"battleReportID": 1, "badgeCoin": 0}]})");
    ASSERT_NE(w, nullptr);
    p = plate(w, 0);
    EXPECT_EQ(textAt(p, "text_comment"), t("BREP_STADIUM_DESC"));
    EXPECT_FALSE(shownAt(p, "icon_badge_coin"));
    // Zero coins leave the number uncreated instead of writing "0", which differs from the trophy
    // points above.
    EXPECT_EQ(numberAt(p, "NR_badge_coin"), "<none>");
    w->close();
}

TEST_F(BattleReportPlatesTest, LeavingTheBattleTabStopsTheCaptionsAndReturningStartsThemAgain) {
    server.script("news/leagueInfo", json(R"({"league": [{"battleReportID": 1}]})"));
    server.script("news/trophyInfo", json(R"({"trophy": []})"));
    UIBtlReport* w = open(2);
    ASSERT_NE(w, nullptr);
    for (int tab = 1; tab <= 5; ++tab)
        EXPECT_NE(at(w->getRootWidget(), "BtlReport.null_tab" + std::to_string(tab)), nullptr) << "tab " << tab << " takes touches";
    // The page moving to 1 proves that the captions are running before the tab is left.
    ASSERT_TRUE(waitFor([&] { return w->getMergedList()[0].mLeague.mCaption.mPage == 1; }));
    release("BtlReport.null_tab1");
    ASSERT_TRUE(idleAgain(w));
    // Any of the three is enough: no plates, no reports, or a first report of another kind. The
    // list has to be tested for being empty before its first entry is read.
    EXPECT_TRUE(w->getPlates().empty() || w->getMergedList().empty() ||
                w->getMergedList()[0].mKind != CommonInfo::KIND_LEAGUE);
    release("BtlReport.null_tab3");
    ASSERT_TRUE(idleAgain(w));
    ASSERT_EQ(w->getMergedList().size(), 1u);
    // The reports are read afresh on return, so the entry starts with a new caption state instead
    // of the page it was left on.
    EXPECT_EQ(w->getMergedList()[0].mLeague.mCaption.mPage, 0) << "rebuilt at the first page";
    w->close();
}

TEST_F(BattleReportPlatesTest, ALayoutLackingWidgetsLosesOnlyThosePiecesAndAPartlessKindTakesThePlaceholder) {
    // The packaged layout without the league part and the reward frame, first on the search path.
    std::ifstream in(std::string(PROJECT_RESOURCES_DIR) + "/cos_report.ExportJson", std::ios::binary);
    Json::Value layout = json(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    // Removes the named widgets together with everything below them, at every depth. The remaining
    // children go into a new array that replaces the old one at the end, so nothing is erased from
    // the array being walked. It is a std::function because it calls itself.
    std::function<void(Json::Value&)> strip = [&](Json::Value& w) {
        Json::Value& kids = w["children"];
        if (!kids.isArray()) return;
        Json::Value kept(Json::arrayValue);
        for (Json::Value& k : kids) {
            const std::string name = k["name"].asString();
            if (name == "league" || name == "frame_resources" || name == "null_result" || name == "time_frame") continue;
            strip(k);
            kept.append(k);
        }
        kids = kept;
    };
    strip(layout["root"]);
    const std::string dir = testing::TempDir() + "brep_layout";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/cos_report.ExportJson") << layout.toStyledString();
    // The paths are saved before the changed layout is put in front of the packaged one, so that
    // they can be put back exactly.
    const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->addSearchPath(dir, true);
    server.script("news/leagueInfo", json(R"({"league": [{"battleReportID": 1, "battleDate": "2026-12-28 10:00:00"}]})"));
    server.script("news/trophyInfo", json(R"({"trophy": [{"battleReportID": 2, "battleDate": "2026-12-27 10:00:00", "umap": 3}]})"));
    UIBtlReport* w = open(2);
    // Restored straight after the window is built and before the first assertion. A failing
    // assertion returns from the test and would otherwise leave the cut layout in place for the
    // tests after it.
    engine::FileUtils::getInstance()->setSearchPaths(paths);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->getPlates().size(), 2u);
    // The league report is the newer one and so comes first. The trophy after it keeps index 1 in
    // its name, so a placeholder still takes up a number.
    EXPECT_EQ(plate(w, 0)->getName(), "SUB000") << "no league part: the placeholder";
    EXPECT_EQ(plate(w, 1)->getName(), "BtlReport.TRO001");
    EXPECT_TRUE(shownAt(plate(w, 1), "trophy"));
    // Forty steps of half a second turn the trophy's captions many times over. Its reward frame
    // and the widgets in it are missing, so every page has to cope with absent icons and numbers.
    for (int i = 0; i < 40; ++i) w->advanceRewardCaptions(0.5f);
    EXPECT_EQ(w->getStep(), UIBtlReport::STEP_IDLE);
    w->close();
}

}  // namespace
