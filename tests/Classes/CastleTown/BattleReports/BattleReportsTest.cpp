// The battle reports: the records of every kind and the merged list read
// from the "news/" answers, and the report window frame-pumped against the
// fake game server on the packaged layout, texts and dialog records: its
// tab sets, badges, touches, rewards, revenge, replays and leaving.

#include <gtest/gtest.h>

#include <fstream>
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
#include "support/DialogKit.h"
#include "CastleTown/VideoShareCtrl.h"
#include "CastleTown/ui/UIUtil.h"
#include "libs/LibPlatformMisc/OpenUrl.h"
#include "engine/ui/ScrollView.h"

namespace {

using apitest::TownMenuTest;
using CslTown::CommonInfo;
using CslTown::CommonInfoArr;
using CslTown::UIBtlReport;

Json::Value json(const std::string& text) {
    Json::Value v;
    Util::JsonValue::parse(text, v);
    return v;
}

// --- the records ----------------------------------------------------------------------------------

TEST(BattleReportRecords, KeysCountOnlyWhenPresentAndOfTheirTypeAndIDsMergeWithinOneAnswer) {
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
             EXPECT_EQ(e.mDefense.mCannonMembers.size(), static_cast<size_t>(CslTown::DefenseInfo::kMaxCannonMembers));
         }},
        {CslTown::PHP_API_TROPHY, R"({"trophy": [{"battleReportID": 1, "umap": "12", "gradeID": 3}]})",
         [](const CommonInfo& e) {
             EXPECT_TRUE(e.mTrophy.mHasUmap) << "the key's presence alone";
             EXPECT_EQ(e.mTrophy.mUmap, 0);
             EXPECT_EQ(e.mTrophy.mGradeID, 3);
         }},
        {CslTown::PHP_API_TROPHY, R"({"trophy": [{"battleReportID": 1}]})",
         [](const CommonInfo& e) { EXPECT_FALSE(e.mTrophy.mHasUmap); }},
        {CslTown::PHP_API_STVERSUS,
         R"({"versus": [{"battleReportID": 2}], "stversus": [{"battleReportID": 1, "realEvent": 4,
             "enemyTeamMember": [{"userID": 1000005, "userName": "E"}]}]})",
         [](const CommonInfo& e) {
             EXPECT_EQ(e.mKind, CommonInfo::KIND_STVERSUS) << "its own kind code, read as a versus report";
             EXPECT_EQ(e.mVersus.mRealEvent, 4);
             EXPECT_EQ(e.mVersus.mEnemyTeamMember.at(0).mUserID, 1000005);
         }},
        {CslTown::PHP_API_SUBDUE, R"({"subdue": [{"battleReportID": 1, "starList": [1, "x", 0], "stageID": 5}]})",
         [](const CommonInfo& e) {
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
    for (const char* bad : {"null", "[]", R"({"attack": {}})", R"({"attack": "x"})", R"({"defense": [1, null]})"})
        EXPECT_EQ(list.appendAnswer(json(bad), CslTown::PHP_API_ATTACK), 0) << bad;
    EXPECT_TRUE(list.empty());
    list.appendAnswer(json(R"({"attack": [{"battleReportID": 1, "battleDate": "2026-12-01 10:00:00"},
        {"battleReportID": 2, "battleDate": "2026-12-03 10:00:00"},
        {"battleReportID": 3, "battleDate": "2026-12-01 10:00:00"}]})"),
                      CslTown::PHP_API_ATTACK);
    list.appendAnswer(json(R"({"league": [{"battleReportID": 4, "battleDate": "2026-12-01 10:00:00"}]})"),
                      CslTown::PHP_API_LEAGUE);
    list.sortByCreateDate();
    std::vector<uint64_t> ids;
    for (const CommonInfo& e : list) ids.push_back(e.mKind == CommonInfo::KIND_LEAGUE ? 4 : e.mAttack.mBattleReportID);
    EXPECT_EQ(ids, (std::vector<uint64_t>{2, 1, 3, 4}));
}

// --- the window -----------------------------------------------------------------------------------

class BattleReportsTest : public TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        loadDialogTexts();
        engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
        setServerTime("2026-12-29 08:00:00");
        setFlags(true);
    }
    void setFlags(bool on) {
        std::string records;
        for (int id : {534, 535, 536, 620, 624})
            records += (records.empty() ? "" : ",") + std::string("{\"id\": ") + std::to_string(id) +
                       ", \"key\": \"K" + std::to_string(id) + "\", \"value\": " + (on ? "1" : "0") + "}";
        setValues(records);
    }
    UIBtlReport* open(int tab) {
        UIBtlReport::sTabNo = tab;
        UIBtlReport* window = UIBtlReport::create();
        if (!window) return nullptr;
        if (!waitFor([&] { return window->getStep() == UIBtlReport::STEP_IDLE && idle(); })) return nullptr;
        return window;
    }
    bool idleAgain(UIBtlReport* w) {
        return waitFor([&] { return (w->getStep() == UIBtlReport::STEP_IDLE || w->getStep() == UIBtlReport::STEP_ERROR) && idle(); });
    }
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
            std::snprintf(date, sizeof date, "2026-12-%02d 10:00:00", 28 - i % 28);
            list += (i ? "," : "") + std::string("{\"defenseReportID\": ") + std::to_string(100 + i) +
                    ", \"atkUserID\": " + std::to_string(userID) + ", \"defenseDate\": \"" + date + "\"" + extra + "}";
        }
        return json("{\"defense\": [" + list + "], \"badgeCount\": {\"defense\": 1}}");
    }
};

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
        server.clearEnvelopes();
        UIBtlReport* w = open(c.tab);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(acts(), c.asked);
        EXPECT_EQ(w->getPlates().size(), 0u);
        w->close();
        pump.step(1);
    }
    EXPECT_EQ(UIBtlReport::sTabNo, 3) << "the tab outlives the window";
}

TEST_F(BattleReportsTest, TheFirstAnswerCountsEveryTabButItsSiblingsAndDisabledKindsNever) {
    const char* counts = R"({"defense": 2, "attack": 3, "subdue": 4, "league": 5, "trophy": 6, "versus": 7,
        "tournament": 8, "stadium": 9, "stversus": 10, "assist": 11})";
    server.script("news/attackInfo", json(std::string(R"({"attack": [], "badgeCount": )") + counts + "}"));
    server.script("news/subdueInfo", json(std::string(R"({"subdue": [], "badgeCount": )") + counts + "}"));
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
        EXPECT_EQ(w->getOtherTabsNewCount(), c.tabs[0] + c.tabs[2] + c.tabs[3] + c.tabs[4]);
        ASSERT_NE(w->getTabBadge(3, true), nullptr);
        w->close();
        pump.step(1);
    }
    // A later answer counts only its own kind; touching the shown tab reloads it and zeroes its count.
    setFlags(true);
    UIBtlReport* w = open(1);
    ASSERT_NE(w, nullptr);
    release("BtlReport.null_tab2");
    ASSERT_TRUE(idleAgain(w));
    EXPECT_EQ(w->getNewCount(1), 3 + 4);
    EXPECT_EQ(w->getNewCount(0), 2) << "not counted again";
    server.script("news/attackInfo", json(R"({"attack": []})"));
    server.script("news/subdueInfo", json(R"({"subdue": []})"));
    release("BtlReport.null_tab2");
    ASSERT_TRUE(idleAgain(w));
    EXPECT_EQ(w->getNewCount(1), 0) << "answers without counts leave the zeroed tab";
    EXPECT_FALSE(w->setTab(6));
    EXPECT_TRUE(w->setTab(0));
    EXPECT_EQ(UIBtlReport::sTabNo, 1);
}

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
        const size_t before = count("news/getUserData");
        release(c.touch);
        EXPECT_TRUE(InputManager::getInstance()->getLastReleasedName(false) == nullptr) << "the touch is taken";
        if (c.lookUp) {
            ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_DETAIL; }));
            EXPECT_EQ(lastAction("news/getUserData")["userID"].asInt(), 1000001);
            EXPECT_EQ(w->getLookedUpUser().mUserID, 1000001u);
            EXPECT_TRUE(UIBtlReport::sbScrollPositionRecover) << "the list's place is kept";
        } else {
            pump.step(2);
            EXPECT_EQ(w->getStep(), UIBtlReport::STEP_IDLE);
            EXPECT_EQ(static_cast<size_t>(count("news/getUserData")), before);
        }
        w->close();
        if (CslTown::FriendCtrl* card = CslTown::FriendCtrl::mpInstance) card->removeFromParent();
        pump.step(1);
    }
}

TEST_F(BattleReportsTest, ARubyRewardIsReceivedOnceAndAFailedOneStaysReceivable) {
    server.script("news/defenseInfo",
                  json(R"({"defense": [{"defenseReportID": 8000000001, "receiveReward": 1, "defenseResult": 1}]})"));
    server.script("news/getRuby", Json::Value(), 10001);
    UIBtlReport* w = open(0);
    ASSERT_NE(w, nullptr);
    release("BtlReport.AWD0000");
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_ERROR; }));
    EXPECT_EQ(testkit::lastDialogID(), "DLT_ERR_CONNECT");
    EXPECT_EQ(w->getMergedList()[0].mDefense.mReceiveReward, 1) << "still receivable";
    EXPECT_EQ(lastAction("news/getRuby")["defenseReportID"].asUInt64(), 8000000001ULL);
    ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_OK;
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_IDLE; }));
    server.script("news/getRuby", Json::Value(25));
    release("BtlReport.AWD0000");
    ASSERT_TRUE(waitFor([&] { return w->getRewardDialog() != nullptr; }));
    EXPECT_EQ(w->getRewardDialog()->getScreenName(), "CstDlgDefenseAward");
    EXPECT_EQ(w->getMergedList()[0].mDefense.mReceiveReward, 0);
    EXPECT_GE(count("castle/getBadgeCount2"), 1) << "the field's badges are asked for again";
    w->close();
}

TEST_F(BattleReportsTest, ARevengeGoesOnlyToAReportThatAllowsItAndOnAPlayerLoggedInShowsItsError) {
    server.script("news/defenseInfo", json(R"({"defense": [{"defenseReportID": 8000000002, "atkUserID": 1000004,
        "revengePossibleFlag": 1}, {"defenseReportID": 8000000003, "atkUserID": 1000005}]})"));
    server.script("battle/getCastleAttackForUserID", Json::Value(), 10800);
    UIBtlReport* w = open(0);
    ASSERT_NE(w, nullptr);
    release("BtlReport.REV0001");
    pump.step(2);
    EXPECT_EQ(count("battle/getCastleAttackForUserID"), 0) << "no revenge on that report";
    release("BtlReport.REV0000");
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_ERROR; }));
    EXPECT_EQ(testkit::lastDialogID(), "DLT_ERR_LOGIN_USER");
    EXPECT_EQ(UIBtlReport::sRevengeDefenseReportID, 8000000002ULL);
    EXPECT_EQ(lastAction("battle/getCastleAttackForUserID")["targetUserID"].asUInt(), 1000004u);
    EXPECT_TRUE(lastAction("battle/getCastleAttackForUserID")["revengeBattleFlg"].asBool());
    w->close();
}

TEST_F(BattleReportsTest, AReplayThatIsNoReplayIsRefusedAndAGoodOneIsSeenFromTeamB) {
    std::ifstream file(std::string(PROJECT_RESOURCES_DIR) + "/replay.txt", std::ios::binary);
    std::string sample((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    while (!sample.empty() && sample.back() == '\n') sample.pop_back();
    ASSERT_FALSE(sample.empty());
    server.script("news/defenseInfo", json(R"({"defense": [{"defenseReportID": 1, "replayID": 5,
        "defenseResult": 1}, {"defenseReportID": 2}]})"));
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
        release("BtlReport.REP0001");
        pump.step(2);
        EXPECT_EQ(w->getStep(), UIBtlReport::STEP_IDLE) << "only the entries there are";
        release("BtlReport.REP0000");
        ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_ERROR; }));
        EXPECT_EQ(testkit::lastDialogID(), c.dialog);
        EXPECT_EQ(UIBtlReport::mpInstance, w) << "the player stays in the window";
        ErrorDialog::sLastButton = UIDialogBase::DLG_BTN_OK;
        ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_IDLE; }));
    }
    EXPECT_EQ(lastAction("battle/getReplayData")["replayID"].asUInt64(), 5u);
    server.script("battle/getReplayData", Json::Value(sample));
    release("BtlReport.REP0000");
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_ENDED; }));
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::Replay);
    EXPECT_EQ(gBattleClientInfo.name, "UserName");
    std::vector<unsigned> teamB;
    ASSERT_GT(gBattleClientInfo.replayData.getUserIDWithTeamIndex(teamB, 2), 0);
    EXPECT_EQ(CLDB::GetCurrentUserID(), teamB[0]) << "the player took no part: seen from team B";
    CLDB::ClearDummyCurrentUserIDForCheckReplay();
}

TEST_F(BattleReportsTest, TheBackKeyLeavesOnlyOnceTheAnswerIsInAndAWindowTakenAwayGetsNone) {
    CslTownBasisWindow* frame = CslTownBasisWindow::create();
    ASSERT_NE(frame, nullptr);
    gui->addChild(frame);
    server.setDelay(300);
    UIBtlReport::sTabNo = 0;
    UIBtlReport* w = UIBtlReport::create();
    ASSERT_NE(w, nullptr);
    pump.step(1);
    ASSERT_EQ(w->getStep(), UIBtlReport::STEP_LOADING);
    w->retain();
    w->keyBackClicked();
    pump.step(1);
    EXPECT_EQ(w->getParent(), frame) << "the request is out";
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
    second->removeFromParent();
    EXPECT_EQ(UIBtlReport::mpInstance, nullptr);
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
    server.script("news/assistInfo", json(R"({"assistTraining": [{"assistID": 1, "assistUserID": 1000007},
        {"assistID": 2, "assistUserID": 999999}]})"));
    UIBtlReport* w = open(4);
    ASSERT_NE(w, nullptr);
    release("BtlReport.FRE001");
    pump.step(2);
    EXPECT_EQ(count("news/getUserData"), 0) << "below 1000000: no card";
    for (int status : {0, 1, 2, 3}) {
        SCOPED_TRACE(status);
        server.script("news/getUserData", json("{\"name\": \"FERN\", \"status\": " + std::to_string(status) + "}"));
        release("BtlReport.FRE000");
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
    const engine::Point top = view->getInnerContainer()->getPosition();
    const engine::Point scrolled(top.x, top.y + 200.f);
    view->getInnerContainer()->setPosition(scrolled);
    release("BtlReport.DEF004");
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_IDLE && idle(); }));
    EXPECT_EQ(view->getInnerContainer()->getPosition(), scrolled);
    EXPECT_FALSE(UIBtlReport::sbScrollPositionRecover) << "used by the build";
    view->getInnerContainer()->setPosition(scrolled);
    release("BtlReport.DEF004");
    ASSERT_TRUE(waitFor([&] { return w->getStep() == UIBtlReport::STEP_DETAIL || w->getStep() == UIBtlReport::STEP_IDLE; }));
    server.script("news/defenseInfo", defenses(3, 1000001));
    w->close();
    pump.step(1);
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
        fade->startWithTarget(widget);
        fade->update(c.t);
        EXPECT_EQ(widget->getOpacity(), c.expected);
        auto* copy = static_cast<CslTown::WidgetFadeTo*>(fade->copyWithZone());
        EXPECT_FLOAT_EQ(copy->getDuration(), 1.f);
    }
    engine::Node* node = engine::Node::create();
    node->setOpacity(40);
    CslTown::WidgetFadeTo* fade = CslTown::WidgetFadeTo::create(1.f, 200);
    fade->startWithTarget(node);
    fade->update(1.f);
    EXPECT_EQ(node->getOpacity(), 40);
}

}  // namespace
