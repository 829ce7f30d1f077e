/*
 * Runs the trophy screens, from list to detail to matching rooms, against scripted server answers
 * and a movable clock. TrophyTest scripts the release version and the lists; TrophyDetailTest goes
 * on by tapping a trophy, and TrophyRoomTest scripts the matching answers and enters rooms by
 * lobby mode. The screens hand over through lobby modes and shared statics such as the selected
 * trophy, the trophy last shown and the release version, some of which SetUp resets. Answers and
 * tuning values a screen needs on opening have to be in place before the mode is set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiStdmEntry.h"
#include "BattleEntry/AuiTrophy.h"
#include "BattleEntry/AuiTrophyDetail.h"
#include "BattleEntry/AuiTrophyRooms.h"
#include "CastleTown/ConfirmBase.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/UITextDialog.h"
#include "GUI/Widgets/ItemIcon.h"
#include "LobbyFixture.h"
#include "Util/Sound/SoundManager.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "support/CueLog.h"

namespace lobbytest {
namespace {

using CslTown::AnmPanel;
using CslTown::AuiCtrl;
using CslTown::AuiTrophy;
using CslTown::AuiTrophyDetail;

constexpr const char* kNow = "2026-12-28 12:00:00";

// The server's time text `offset` seconds after kNow.
std::string at(int offset) {
    Util::DateTime t;
    t.parse(kNow);
    // Going through milliseconds lets an offset cross midnight: -90000 s is 25 hours, so the text
    // reads 2026-12-27 11:00:00. The cast comes before the multiplication so that a large offset
    // does not overflow int.
    t.setPastMsec(t.getPastMsec() + static_cast<int64_t>(offset) * 1000);
    return t.toString(0);
}

// Filled by position in the tests, so the order of the fields matters. Left at its defaults, a
// sample is not won, meets its entry condition, uses icon 1 and has 10 of 30 points.
struct Sample {
    int id;
    int grade;
    int start, end;  // seconds from now
    bool won = false;
    bool condsMet = true;
    int icon = 1;
    int point = 10;
};

class TrophyTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
        // The icons are needed before a list is drawn, since the strips take their spacing from
        // the icon's width.
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterTrophyIconArray.initWithJsonFile(
            "MasterTrophyIcon.json"));
        serverTimeAt(kNow);
        setTexts({{"TRP_GAUGE_ACHIVE", "%d of %d"},
                  {"TRP_POINT_MAX", "full"},
                  {"TRP_TITLE", "Trophies"},
                  {"TRP_CANNT_PLAY_BATTLE", "cannot play"},
                  {"TRP_CANNT_GET_TROP", "cannot gain"},
                  {"TRP_PRE", "soon"},
                  {"TRP_START_TO", "opens in"},
                  {"TRP_END_TO", "ends in"},
                  {"TROPHY_NAME_1", "First"},
                  {"COND_A", "castle 3"},
                  {"COND_B", "win once"}});
        version(1);
        // The standard list covers the time cases: 100 is open for two more hours, 110 opens in an
        // hour with its condition unmet, 120 is over and won, and 200 in grade 2 opens after 2 s
        // and closes after 4 s.
        list(1, {{100, 1, -3600, 7200}, {110, 1, 3600, 9000, false, false}, {120, 1, -90000, -80000, true},
                 {200, 2, 2, 4}});
        list(2, {{500, 1, -60, 60}});
        // The kept list, the version and the tab outlive a test. A version of -1 matches no
        // scripted answer, so the first opening asks for the list, and tab 1 makes that the list
        // of kind 1.
        ctrl->mTrophyAllList.clear();
        AuiTrophy::sReleaseVersion = -1;
        AuiTrophy::sTabNo = 1;
        player().getItemCount(0);
    }
    // Scripts the number that the list screen compares with the one it remembers; the same number
    // again means that the kept list is drawn without a new request.
    void version(int v) {
        Json::Value answer;
        answer["version"] = v;
        server.script("trophy/releaseVersion", answer);
    }
    // Builds one trophy as the server would send it. The gain condition is met in every sample, so
    // condsMet varies the entry condition alone, and the single reward is two of item 36.
    static Json::Value trophyJson(const Sample& s, int kind) {
        Json::Value t;
        t["id"] = s.id;
        t["gradeID"] = s.grade;
        t["pointMax"] = 30;
        t["point"] = s.point;
        t["icon"] = s.icon;
        t["isGetReward"] = s.won ? 1 : 0;
        t["nameTid"] = "TROPHY_NAME_1";
        t["entryCond"] = json(s.condsMet ? R"([{"flag":1,"text":"COND_A"}])" : R"([{"flag":0,"text":"COND_A"}])");
        t["pointGainCond"] = json(R"([{"flag":1,"text":"COND_B"}])");
        t["reward"] = json(R"([{"itemID":36,"value":2,"kind":1}])");
        Json::Value schedule;
        // The dates are fixed texts counted from kNow. Moving the server clock later therefore
        // changes whether a trophy is open, not when it opens.
        schedule["startDate"] = at(s.start);
        schedule["endDate"] = at(s.end);
        schedule["fieldID"] = 0;
        t["schedule"].append(schedule);
        (void)kind;
        return t;
    }
    // The list the server answers for `kind`.
    void list(int kind, const std::vector<Sample>& samples, const std::string& head = "{}") {
        // head brings further top-level fields into the answer, such as the trophy counts or the
        // remaining ruby entries; its trophyList, if it had one, would be replaced below.
        Json::Value answer = json(head);
        // The answer carries its list only beside the sub rewards.
        if (!answer.isMember("subRewardList")) answer["subRewardList"] = Json::Value(Json::arrayValue);
        answer["trophyList"] = Json::Value(Json::arrayValue);
        for (const Sample& s : samples) answer["trophyList"].append(trophyJson(s, kind));
        lists[kind] = answer;
        // The list is looked up when the request arrives, not now. A test can therefore put its
        // own answer straight into lists[1] later without scripting the action again. A kind other
        // than 2 gets list 1.
        server.scriptWith("trophy/getList", [this](const Json::Value& action) {
            testkit::ActionScript script;
            script.response = lists[Util::JsonValue::getInt(action, "kind") == 2 ? 2 : 1];
            return script;
        });
    }
    // The lobby at the list, its first list shown.
    AuiTrophy* openList() {
        InputManager::getInstance();  // made at launch: the screens register with it
        openTownFrameWithScreens();
        lobby = AuiCtrl::create(7, 0, 0);
        if (!lobby) return nullptr;
        // The lobby starts at the top in mode 7 and is then moved on to mode 76, the trophy list,
        // which shownList waits for.
        lobby->setMode(76);
        return shownList();
    }
    AuiTrophy* shownList() {
        auto* screen = dynamic_cast<AuiTrophy*>(lobby->getCurrentScreen());
        if (!screen) return nullptr;
        // Step 4 is the drawn list. settle runs before every look so that requests made on the way
        // get their answers. If 200 frames are not enough, the failure is recorded but the screen
        // is still returned.
        EXPECT_TRUE(pump.runUntil(
            [&] {
                settle();
                return screen->getStep() == 4;
            },
            200));
        return screen;
    }
    engine::ui::Widget* in(GUIBase* screen, const std::string& name) { return find(screen, name.c_str()); }

    std::map<int, Json::Value> lists;
    AuiCtrl* lobby = nullptr;
};

// The version is asked for on every opening and the list only if needed, so the test follows the
// two request counts side by side: 1 and 1, then 2 and 1 for the same version, and a second list
// once the version is 2.
TEST_F(TrophyTest, TheListIsAskedForOnlyWhenTheReleaseVersionChangesOrTheTabDoes) {
    AuiTrophy* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(count("trophy/releaseVersion"), 1u);
    ASSERT_EQ(count("trophy/getList"), 1u);
    EXPECT_EQ(Util::JsonValue::getInt(sent("trophy/getList")[0], "kind"), 1);

    // Back again: the version is the same, the kept list is drawn.
    lobby->setMode(76);
    // Setting the mode again makes a new screen, so the pointer has to be fetched anew.
    screen = shownList();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(count("trophy/releaseVersion"), 2u);
    EXPECT_EQ(count("trophy/getList"), 1u);
    EXPECT_NE(in(screen, "AuiTrophy.TRP_100"), nullptr) << "the strips are built from the kept list";

    // A new version asks again.
    version(2);
    lobby->setMode(76);
    screen = shownList();
    EXPECT_EQ(count("trophy/getList"), 2u);

    // A tab switch forgets the version.
    tap("AuiTrophy.null_tab2");
    // The step alone would not do: it may still be 4 from the first tab right after the tap.
    // Waiting for the third list request as well makes sure that the second tab's list is the one
    // on show.
    ASSERT_TRUE(pump.runUntil(
        [&] {
            settle();
            return screen->getStep() == 4 && count("trophy/getList") == 3u;
        },
        200));
    EXPECT_EQ(Util::JsonValue::getInt(sent("trophy/getList").back(), "kind"), 2);
    EXPECT_EQ(AuiTrophy::sTabNo, 2);
    EXPECT_NE(in(screen, "AuiTrophy.TRP_500"), nullptr);
    EXPECT_EQ(in(screen, "AuiTrophy.TRP_100"), nullptr) << "the single tab's clones are gone";
    EXPECT_TRUE(shown(in(screen, "tab2_on")));
    EXPECT_FALSE(shown(in(screen, "tab1_on")));
}

TEST_F(TrophyTest, AnotherAccountAsksForItsOwnListWhileTheSameAccountKeepsTheKeptOne) {
    // The account is set before the list opens, so that the kept list belongs to 1001 and the
    // second sign-in below is a repeat, not a change.
    CslTown::SetCurrentUserID(1001);
    AuiTrophy* screen = openList();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(count("trophy/getList"), 1u);

    // The same account signing in again keeps its list.
    CslTown::SetCurrentUserID(1001);
    lobby->setMode(76);
    ASSERT_NE(shownList(), nullptr);
    EXPECT_EQ(count("trophy/getList"), 1u);
    EXPECT_FALSE(ctrl->getTrophyAllList().empty());

    // What account A chose on the lobby's screens.
    AuiTrophy::sTrophyID = 100;
    AuiTrophyDetail::sDisplayTrophyID = 100;
    AuiTrophy::sScrollPositionReset = false;
    AuiTrophy::sScrollViewSizeEnabled[0] = true;
    CslTown::AuiStadiumMain::msLastTab = CslTown::AuiStadiumMain::TAB_MULTI;
    CslTown::AuiActCmdCtrl::sSelectedTrophyInfo.mID = 100;

    // Account B, same release version: nothing of A's is left, B's list is asked for.
    CslTown::SetCurrentUserID(1002);
    EXPECT_TRUE(ctrl->getTrophyAllList().empty());
    // This reset is what makes B ask: both accounts get version 1 from the server, so with A's
    // version still remembered the list request would be skipped.
    EXPECT_EQ(AuiTrophy::sReleaseVersion, -1);
    EXPECT_EQ(AuiTrophy::sTrophyID, -1);
    EXPECT_EQ(AuiTrophyDetail::sDisplayTrophyID, -1);
    EXPECT_TRUE(AuiTrophy::sScrollPositionReset);
    EXPECT_FALSE(AuiTrophy::sScrollViewSizeEnabled[0]);
    EXPECT_EQ(CslTown::AuiStadiumMain::msLastTab, CslTown::AuiStadiumMain::TAB_SINGLE);
    EXPECT_NE(CslTown::AuiActCmdCtrl::sSelectedTrophyInfo.mID, 100);
    lobby->setMode(76);
    ASSERT_NE(shownList(), nullptr);
    EXPECT_EQ(count("trophy/getList"), 2u) << "B's list comes from the server";

    // A logout forgets B's too.
    CslTown::ClearCurrentPlayerInfo();
    EXPECT_TRUE(ctrl->getTrophyAllList().empty());
    EXPECT_EQ(AuiTrophy::sReleaseVersion, -1);
}

TEST_F(TrophyTest, StripsHoldTheGradesWithNamedButtonsMarksGaugesAndSpacing) {
    // The same trophies as in SetUp, scripted again to add the three counts. They differ from one
    // another, so a number shown beside the wrong emblem is noticed.
    list(1, {{100, 1, -3600, 7200}, {110, 1, 3600, 9000, false, false}, {120, 1, -90000, -80000, true},
             {200, 2, 2, 4}},
         R"({"trophyCountD1": 4, "trophyCountD2": 5, "trophyCountD3": 6})");
    AuiTrophy* screen = openList();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shown(find(screen, "null_get")));
    for (const auto& [at, count] : {std::pair{"count_NR_d3", "6"}, std::pair{"count_NR_d2", "5"},
                                    std::pair{"count_NR_d1", "4"}}) {
        auto* number = dynamic_cast<GUIFont*>(find(screen, at));
        ASSERT_NE(number, nullptr) << at;
        EXPECT_STREQ(number->getStringValue(), count) << at;
    }
    engine::ui::ScrollView* first = screen->getScrollView(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "ScrollView_d3") << "grade 1 is the first strip";
    // Grade 1: 100 (open), 110 (opens within the day, conditions unmet), 120 (past, won).
    engine::ui::Widget* b100 = in(screen, "AuiTrophy.TRP_100");
    engine::ui::Widget* b110 = in(screen, "AuiTrophy.TRP_110");
    engine::ui::Widget* b120 = in(screen, "AuiTrophy.TRP_120");
    ASSERT_NE(b100, nullptr);
    ASSERT_NE(b110, nullptr);
    ASSERT_NE(b120, nullptr);
    // Icon 1 is 64 wide: spacing max(0, 70 - 32) = 38, button width 102.
    EXPECT_FLOAT_EQ(b100->getPosition().x, 100.f);
    EXPECT_FLOAT_EQ(b110->getPosition().x, 202.f);
    EXPECT_FLOAT_EQ(b120->getPosition().x, 304.f);
    EXPECT_FLOAT_EQ(b100->getSize().width, 102.f);
    // Three trophies take 100 + 3 * 102 + 10 = 416. A strip that is wider than this keeps its own
    // width, hence the maximum.
    EXPECT_FLOAT_EQ(first->getInnerContainerSize().width, std::max(100.f + 3 * 102.f + 10.f, first->getSize().width));
    // The gauge only where every condition is met and the reward not won.
    auto* gauge = in(screen, "GAUGE_100");
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_FLOAT_EQ(gauge->getScaleX(), 0.7f);
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(GUIBase::getChildByNameRec(gauge, "ProgressBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 33) << "10 * 100 / 30";
    EXPECT_EQ(in(screen, "GAUGE_110"), nullptr) << "its entry condition is not met";
    EXPECT_EQ(in(screen, "GAUGE_120"), nullptr) << "nothing pending";
    // Marks: now for 100, next for 110, none for 120.
    const auto& infos = screen->getUpdateInfos();
    ASSERT_GE(infos.size(), 3u);
    EXPECT_NE(infos[0].mpIcon->engine::Node::getChildByName("PANEL_100"), nullptr);
    EXPECT_NE(infos[1].mpIcon->engine::Node::getChildByName("PANEL_110"), nullptr);
    EXPECT_EQ(infos[2].mpIcon->engine::Node::getChildByName("PANEL_120"), nullptr);
    // Dark until won.
    auto* dark = dynamic_cast<GUITrophyIcon*>(infos[0].mpIcon);
    auto* won = dynamic_cast<GUITrophyIcon*>(infos[2].mpIcon);
    ASSERT_NE(dark, nullptr);
    ASSERT_NE(won, nullptr);
    // The picture is the same for won and unwon trophies; a black tint turns it into a silhouette,
    // and white leaves its colours as they are.
    EXPECT_EQ(dark->getIconPtr()->getFigure()->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(won->getIconPtr()->getFigure()->getColor(), engine::Color3B(255, 255, 255));
    // Grade 3 holds nothing: one coming-soon picture.
    int soon = 0;
    // Counted over the children instead of found by name, because the point is that there is one
    // visible picture and not several.
    for (engine::Node* n : find(screen, "null")->getChildren())
        if (n->getName() == "image_comingsoon" && n->isVisible()) ++soon;
    EXPECT_EQ(soon, 1);
}

TEST_F(TrophyTest, MarksTurnFromNextToNowAndDisappearWithoutAReload) {
    AuiTrophy* screen = openList();
    ASSERT_NE(screen, nullptr);
    // Trophy 200 opens 2 s from now and closes 2 s later.
    const CslTown::TrophyUpdateInfo* info = nullptr;
    for (const auto& i : screen->getUpdateInfos())
        if (i.mTrophyID == 200) info = &i;
    ASSERT_NE(info, nullptr);
    engine::ui::Widget* icon = info->mpIcon;
    auto* mark = dynamic_cast<AnmPanel*>(icon->engine::Node::getChildByName("PANEL_200"));
    ASSERT_NE(mark, nullptr);
    // State 1 is the mark for a trophy still to open, state 2 the one for a trophy that is open.
    ASSERT_EQ(info->mState, 1);
    const size_t lists = count("trophy/getList");
    // Held, so that a new mark cannot be made at the old one's address.
    mark->retain();
    // At 30 frames a second, 75 frames are 2.5 s, half a second past the opening at 2 s and well
    // before the end at 4 s.
    pump.step(75);
    auto* now = dynamic_cast<AnmPanel*>(icon->engine::Node::getChildByName("PANEL_200"));
    EXPECT_EQ(mark->getParent(), nullptr) << "the next mark is gone";
    mark->release();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, mark) << "a new now mark";
    EXPECT_EQ(info->mState, 2);
    // Its end: now counted from the virtual server time, 2 s after the start.
    serverTimeAt(at(3).c_str());
    // From 3 s, another 45 frames add 1.5 s, which passes the end at 4 s.
    pump.step(45);
    EXPECT_FALSE(now->isVisible());
    EXPECT_EQ(count("trophy/getList"), lists) << "no reload";
}

TEST_F(TrophyTest, TheListReloadsAfterTheTuningSecondsOnlyWhenTheyArePositive) {
    ASSERT_NE(openList(), nullptr);
    for (int seconds : {0, 10}) {
        SCOPED_TRACE(seconds);
        setTuning(R"({"id":487,"key":"TRP_RELOAD","value":)" + std::to_string(seconds) + "}");
        // The row before left the clock at 11 s, so it is put back before the list opens and
        // starts counting.
        serverTimeAt(kNow);
        lobby->setMode(76);
        ASSERT_NE(shownList(), nullptr);
        // Taken once the list is shown, because opening it asks for the version too; what is added
        // afterwards belongs to the reload.
        const size_t before = count("trophy/releaseVersion");
        // 11 s is just past the 10 s of the second row. The first row's 0 means no reload at all,
        // not one on every frame.
        serverTimeAt(at(11).c_str());
        frames(3);
        EXPECT_EQ(count("trophy/releaseVersion"), before + (seconds > 0 ? 1u : 0u));
    }
}

TEST_F(TrophyTest, ATappedTrophyOpensItsDetailAndOneThatVanishedIsRefused) {
    Sound::SoundManager* sound = Sound::SoundManager::create();
    ASSERT_NE(sound, nullptr);
    scene->addChild(sound);
    sound->loadSoundData();
    testkit::CueLog log;
    AuiTrophy* screen = openList();
    ASSERT_NE(screen, nullptr);
    // Read and dropped, so that sounds from opening the list are not taken for the tap's.
    log.started();
    // The list holds no trophy 999, so the tap must leave the mode at 76 and answer with the
    // refusal sound.
    tap("AuiTrophy.TRP_999");
    pump.step(2);
    EXPECT_EQ(lobby->getMode(), 76);
    const auto cues = log.started();
    EXPECT_NE(std::find_if(cues.begin(), cues.end(), [](const std::string& c) { return c.find("SE_NG") == 0; }),
              cues.end());
    // The number behind TRP_ is read from the button's name. The first name is too large for an
    // int and the second holds no number; both must be refused, and the tap used up, without a
    // change of mode.
    for (const char* bad : {"AuiTrophy.TRP_99999999999999", "AuiTrophy.TRP_x"}) {
        tap(bad);
        pump.step(2);
        EXPECT_EQ(lobby->getMode(), 76) << bad;
        EXPECT_EQ(released(), "") << "refused: " << bad;
    }
    tap("AuiTrophy.TRP_110");
    pump.step(2);
    EXPECT_EQ(lobby->getMode(), 77);
    EXPECT_EQ(AuiTrophy::sTrophyID, 110);
    // The tap leaves the trophy in two places: sTrophyID remembers what was tapped in the list,
    // and the selected info is what the detail shows.
    EXPECT_EQ(CslTown::AuiActCmdCtrl::sSelectedTrophyInfo.mID, 110);
    EXPECT_NE(dynamic_cast<AuiTrophyDetail*>(lobby->getCurrentScreen()), nullptr);
    EXPECT_TRUE(AuiTrophy::sScrollViewSizeEnabled[0]) << "positions were saved";
}

TEST_F(TrophyTest, TheListCentresTheTrophyLastShownAndKeepsSavedPositionsOtherwise) {
    // Enough trophies in grade 1 to scroll.
    std::vector<Sample> many;
    // Twenty trophies take 100 + 20 * 102 + 10 = 2150. The assertion below makes sure that this is
    // wider than the strip, without which there would be nothing to scroll.
    for (int k = 0; k < 20; ++k) many.push_back({1000 + k, 1, -60, 600});
    list(1, many);
    AuiTrophy* screen = openList();
    ASSERT_NE(screen, nullptr);
    engine::ui::ScrollView* strip = screen->getScrollView(0);
    const float width = strip->getSize().width;
    const float inner = strip->getInnerContainerSize().width;
    ASSERT_GT(inner, width);
    EXPECT_FLOAT_EQ(strip->getInnerContainer()->getPosition().x, 0.f) << "no trophy to centre on: the left end";

    // Back from a detail that paged on to trophy 1015: the list centres it.
    AuiTrophy::sTrophyID = 1000;
    AuiTrophyDetail::sDisplayTrophyID = 1015;
    AuiTrophy::sScrollPositionReset = false;
    lobby->setMode(76);
    screen = shownList();
    ASSERT_NE(screen, nullptr);
    strip = screen->getScrollView(0);
    // The middle of the sixteenth button: 100 + 15 * 102 + 51 = 1681. The percentage is cut short
    // by the same inner - width that it is multiplied with, so the container ends up at width / 2
    // - 1681.
    const float target = 100.f + 15 * 102.f + 51.f;
    const float percent = (target - width / 2.f) / (inner - width);
    EXPECT_NEAR(-strip->getInnerContainer()->getPosition().x, percent * (inner - width), 1.f);
    EXPECT_FALSE(AuiTrophy::sScrollPositionReset);

    // The same trophy as last tapped, no reset: the saved position stays.
    strip->getInnerContainer()->setPosition(engine::Point(-200.f, strip->getInnerContainer()->getPosition().y));
    // Saved before the mode is set, since the new screen has its own strips and can restore only
    // what was stored.
    screen->stockScrollPosition();
    // Tapped and last shown are now both 1015, so there is nothing to centre and the stored -200
    // counts.
    AuiTrophy::sTrophyID = 1015;
    lobby->setMode(76);
    screen = shownList();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->getScrollView(0)->getInnerContainer()->getPosition().x, -200.f);
}

TEST_F(TrophyTest, PagingWrapsInTheGradeAndNeedsADisplayedTrophy) {
    ASSERT_NE(openList(), nullptr);
    auto& selected = CslTown::AuiActCmdCtrl::sSelectedTrophyInfo;
    AuiTrophyDetail::sDisplayTrophyID = -1;
    EXPECT_FALSE(AuiTrophy::nextTrophy());
    // Paging works on the selected info, so it starts as a copy of a real trophy from the kept
    // list.
    selected = *ctrl->getTrophyInfoByID(100);
    AuiTrophyDetail::sDisplayTrophyID = 100;
    // The grade holds 100, 110 and 120. Going on from 120 wraps to 100 and going back from 100
    // wraps to 120. The last row shows a trophy that is not in the grade, and paging then starts
    // at its first.
    const struct {
        int shown;
        bool next;
        int expected;
    } cases[] = {{100, true, 110}, {120, true, 100}, {100, false, 120}, {110, false, 100}, {555, true, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        AuiTrophyDetail::sDisplayTrophyID = c.shown;
        // Paging overwrites the selection, so the grade is put back for each row.
        selected.mGradeID = 1;
        ASSERT_TRUE(c.next ? AuiTrophy::nextTrophy() : AuiTrophy::preTrophy());
        EXPECT_EQ(selected.mID, c.expected);
    }
    // Grade 4 lies outside the three strips and grade 3 is empty. Both must give false instead of
    // wrapping within nothing.
    selected.mGradeID = 4;
    EXPECT_FALSE(AuiTrophy::nextTrophy());
    selected.mGradeID = 3;
    EXPECT_FALSE(AuiTrophy::preTrophy()) << "grade 3 holds nothing";
}

TEST_F(TrophyTest, GaugesStayWithinTheirBarForAnyPoints) {
    CslTown::AuiTrophyInfo t;
    // The percentage is cut off, not rounded: 10 * 100 / 30 gives 33. A maximum of 0 or below
    // gives 0 instead of a division, and results are held within 0 and 100. In the last two rows
    // point * 100 does not fit in 32 bits; 2000000000 of 2100000000 must still come out as 95.
    const struct {
        int point, max, percent;
    } cases[] = {{10, 30, 33}, {30, 30, 100}, {0, 0, 0}, {5, -1, 0}, {-4, 30, 0}, {90, 30, 100},
                 {2000000000, 3, 100}, {2000000000, 2100000000, 95}};
    for (const auto& c : cases) {
        t.mPoint = c.point;
        t.mPointMax = c.max;
        EXPECT_EQ(AuiTrophy::gaugePercent(t), c.percent) << c.point << " of " << c.max;
    }
}

TEST_F(TrophyTest, MarksPulseOutOfStep) {
    AnmPanel* a = AnmPanel::create("TRPY_typo_now", 0.f);
    AnmPanel* b = AnmPanel::create("TRPY_typo_now", 0.11f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // An unknown picture gives null instead of an empty panel, so a caller can test the result.
    EXPECT_EQ(AnmPanel::create("TRPY_no_such_frame", 0.f), nullptr);
    EXPECT_NEAR(a->getAngle(), 0.f, 1e-4f) << "pi - 0 wraps to 0";
    EXPECT_NEAR(b->getAngle(), 3.14159265f - 0.11f, 1e-4f);
    // The angle grows by 2 per second: 0.5 s brings it from 0 to 1, and a further 1.2 s brings it
    // to 3.4, which wraps at pi.
    a->update(0.5f);
    EXPECT_NEAR(a->getAngle(), 1.f, 1e-4f);
    // Between 0 and pi the sine is never negative, so the product stays within 0 and 255 and fits
    // a byte; sin(1) * 255 is cut to 214.
    EXPECT_EQ(a->getSprite()->getOpacity(), static_cast<uint8_t>(std::sin(1.f) * 255.f));
    a->update(1.2f);
    EXPECT_NEAR(a->getAngle(), 3.4f - 3.14159265f, 1e-4f) << "modulo pi";
}

// --- the detail

class TrophyDetailTest : public TrophyTest {
protected:
    // Takes the way a player takes, through the list and a tap, so the selected info is filled by
    // the list itself. Null means that the tap did not lead to a detail; the two further frames
    // let an opened detail reach its drawn state.
    AuiTrophyDetail* openDetail(int id) {
        if (!openList()) return nullptr;
        tap("AuiTrophy.TRP_" + std::to_string(id));
        pump.step(2);
        auto* detail = dynamic_cast<AuiTrophyDetail*>(lobby->getCurrentScreen());
        if (detail) pump.step(2);
        return detail;
    }
    std::string label(GUIBase* s, const char* parent, const char* name) { return textOf(s, parent, name); }
};

TEST_F(TrophyDetailTest, TheDetailShowsConditionsGaugeRewardsAndTimers) {
    AuiTrophyDetail* detail = openDetail(100);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(AuiTrophyDetail::sDisplayTrophyID, 100);
    EXPECT_EQ(detail->getStep(), 3);
    engine::ui::Widget* entry = find(detail, "null_entry");
    ASSERT_NE(GUIBase::getChildByNameRec(entry, "entry_cond0"), nullptr);
    EXPECT_EQ(label(detail, "null_entry", "entry_cond0"), "castle 3");
    EXPECT_EQ(label(detail, "null_trop", "gain_cond0"), "win once");
    EXPECT_EQ(label(detail, "trophy_details_root", "text_title"), "First");
    EXPECT_FALSE(shown(find(detail, "text_error"))) << "all conditions met";
    EXPECT_TRUE(shown(find(detail, "emblem_d3")));
    EXPECT_FALSE(shown(find(detail, "emblem_d1")));
    // The timer state is 1 before the period, 2 while it runs and 0 after it. Trophy 100 has been
    // open for an hour.
    EXPECT_EQ(detail->getTimerState(), 2);
    EXPECT_TRUE(shown(find(detail, "open_ribbon")));
    EXPECT_FALSE(shown(find(detail, "close_ribbon")));
    engine::ui::Widget* battle = find(detail, "AuiTrophyDetails.button_battle");
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(battle->isTouchEnabled()) << "open and the entry conditions met";
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(GUIBase::getChildByNameRec(find(detail, "icon_emerald"), "ProgressBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 33);
    Util::LabelASFont* points = nullptr;
    // The points may sit in one of the first eight label slots; finding one is enough, whichever
    // it is.
    for (int k = 0; k < 8 && !points; ++k)
        if (Util::LabelASFont* l = detail->getLabelAS(k); l) points = l;
    EXPECT_NE(points, nullptr);
    EXPECT_FALSE(shown(find(detail, "AuiTrophyDetails.next_button"))) << "paging needs value 614";
}

TEST_F(TrophyDetailTest, ATrophyThatIsNotOpenKeepsItsButtonDimAndTellsWhy) {
    AuiTrophyDetail* detail = openDetail(110);
    // Trophy 110 fails in two ways at once: it opens only in an hour, and its entry condition is
    // not met.
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getTimerState(), 1);
    EXPECT_TRUE(shown(find(detail, "close_ribbon")));
    engine::ui::Widget* battle = find(detail, "AuiTrophyDetails.button_battle");
    EXPECT_FALSE(battle->isTouchEnabled());
    EXPECT_TRUE(shown(find(detail, "text_error")));
    EXPECT_EQ(label(detail, "trophy_details_root", "text_error"), "cannot play");
}

TEST_F(TrophyDetailTest, ATrophyThatOpensWhileShownEnablesItsButtonAndClosingDisablesIt) {
    AuiTrophyDetail* detail = openDetail(200);
    ASSERT_NE(detail, nullptr);
    engine::ui::Widget* battle = find(detail, "AuiTrophyDetails.button_battle");
    EXPECT_FALSE(battle->isTouchEnabled());
    // Trophy 200 is open from 2 s to 4 s, so 3 s falls inside and 5 s behind it. The button
    // pointer is kept throughout, which shows that the same screen changes its own button.
    serverTimeAt(at(3).c_str());
    pump.step(2);
    EXPECT_EQ(detail->getTimerState(), 2);
    EXPECT_TRUE(battle->isTouchEnabled());
    EXPECT_TRUE(shown(find(detail, "open_ribbon")));
    serverTimeAt(at(5).c_str());
    pump.step(2);
    EXPECT_EQ(detail->getTimerState(), 0);
    EXPECT_FALSE(battle->isTouchEnabled());
    EXPECT_TRUE(shown(find(detail, "close_ribbon")));
}

TEST_F(TrophyDetailTest, WithTicketsTheEntryNeedsItsConditions) {
    // Item 36 is the ticket. With two in hand, a lack of tickets cannot be the reason for the
    // refusal below.
    player().decodeItemArr(json(R"([{"itemID":36,"count":2}])"));
    ASSERT_EQ(player().getItemCount(36), 2);
    AuiTrophyDetail* detail = openDetail(110);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getTicketCount(), 2);
    tap("AuiTrophyDetails.button_battle");
    pump.step(2);
    EXPECT_EQ(lobby->getMode(), 77) << "refused: the entry conditions are not met";
    // The second trophy is reached through the list again, so that its tap sets the selection
    // anew.
    lobby->setMode(76);
    ASSERT_NE(shownList(), nullptr);
    tap("AuiTrophy.TRP_100");
    pump.step(4);
    ASSERT_EQ(lobby->getMode(), 77);
    tap("AuiTrophyDetails.button_battle");
    pump.step(2);
    EXPECT_EQ(AuiTrophy::sTrophyID, 100);
    // Entering asks the list to scroll afresh next time, unlike a plain return from the detail,
    // which keeps the saved positions.
    EXPECT_TRUE(AuiTrophy::sScrollPositionReset);
    EXPECT_NE(lobby->getMode(), 77) << "mode 81 chose the leader step";
}

TEST_F(TrophyDetailTest, WithoutTicketsTheRubyEntryOffersTheBonusOnlyWithItsValueAndReward) {
    // The bonus needs parts from both sides: here the server's answer names the grade's bonus
    // points and leaves two ruby entries, and the tuning values below switch the offer on.
    list(1, {{100, 1, -3600, 7200}},
         R"({"remainRubyEntry":2,"maxCountRubyEntry":3,"entryBonusTrophyPt":[{"trophyBonusPt":5,"gradeID":1}]})");
    setTuning(R"({"id":602,"key":"TRP_BONUS","value":1},{"id":4,"key":"TROPHY1_PLAY_RUBY","value":40},)"
              R"({"id":603,"key":"TROPHY1_BONUS","value":80})");
    // 100 rubies are more than either of the two values just set, 40 and 80, so a lack of rubies
    // does not get in the way.
    holdRubies(100);
    AuiTrophyDetail* detail = openDetail(100);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getTicketCount(), 0);
    tap("AuiTrophyDetails.button_battle");
    pump.step(2);
    EXPECT_EQ(detail->getStep(), 4);
    auto* confirm = dynamic_cast<CslTown::ConfirmTrophyEntryByRubyCtrl*>(detail->getConfirmCtrl());
    ASSERT_NE(confirm, nullptr) << "the bonus entry is offered";
    // The dialog takes some frames to open, and its button is tapped only after the dialog reports
    // the open state.
    ASSERT_TRUE(pump.runUntil(
        [&] { return confirm->getOpenDialog() && confirm->getOpenDialog()->getState() == UIDialogBase::STATE_OPEN; }, 30));
    tap("dlg_trp_tk_lack.dialog_ruby_r");
    ASSERT_TRUE(pump.runUntil([&] { return lobby->getMode() != 77; }, 60));
    EXPECT_EQ(ctrl->mTrophyEntryType, 1) << "the bonus entry marks the entry type";
}

TEST_F(TrophyDetailTest, WithoutTicketsOrRubyEntriesTheDialogSaysSo) {
    // The test sets no ticket count, and the server leaves no ruby entry, so there is no way to
    // enter: the detail shows a message at step 6 and makes no confirm controller.
    list(1, {{100, 1, -3600, 7200}}, R"({"remainRubyEntry":0,"maxCountRubyEntry":3})");
    AuiTrophyDetail* detail = openDetail(100);
    ASSERT_NE(detail, nullptr);
    tap("AuiTrophyDetails.button_battle");
    pump.step(2);
    EXPECT_EQ(detail->getStep(), 6);
    EXPECT_EQ(detail->getConfirmCtrl(), nullptr);
    dismissErrors();
    // Closing the message has to bring the detail back from step 6 to step 3, or its buttons would
    // stay without effect.
    pump.step(1);
    EXPECT_EQ(detail->getStep(), 3);
}

TEST_F(TrophyDetailTest, PagingRedrawsInPlaceUntilTheTuningCountThenRecreates) {
    // Value 614 switches paging on and 615 sets after how many pages a new screen is made. With 2,
    // the first page is drawn in place and counts 1, and the second reaches the limit.
    setTuning(R"({"id":614,"key":"TRP_GRID","value":1},{"id":615,"key":"TRP_PAGING","value":2})");
    AuiTrophyDetail* detail = openDetail(100);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(shown(find(detail, "AuiTrophyDetails.next_button")));
    tap("AuiTrophyDetails.next_button");
    pump.step(3);
    EXPECT_EQ(lobby->getCurrentScreen(), detail) << "redrawn in place";
    EXPECT_EQ(AuiTrophyDetail::sDisplayTrophyID, 110);
    EXPECT_EQ(detail->getPagingCount(), 1);
    tap("AuiTrophyDetails.next_button");
    pump.step(3);
    EXPECT_NE(lobby->getCurrentScreen(), detail) << "a fresh screen";
    auto* fresh = dynamic_cast<AuiTrophyDetail*>(lobby->getCurrentScreen());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(AuiTrophyDetail::sDisplayTrophyID, 120);
    // The new screen has to page as well, here backwards from 120 to 110.
    tap("AuiTrophyDetails.pre_button");
    pump.step(3);
    EXPECT_EQ(AuiTrophyDetail::sDisplayTrophyID, 110);
}

TEST_F(TrophyDetailTest, TheGridShowsRequiredTrophiesAndWhatTheyRequireUpToThreeRows) {
    setTuning(R"({"id":614,"key":"TRP_GRID","value":1})");
    // Trophy 300 (grade 3) requires icon 2 (trophy 301) and icon 1 (none in the list);
    // trophy 301 requires icons 1 and 2 (two rows below row 0 in column 0).
    Json::Value answer;
    answer["subRewardList"] = Json::Value(Json::arrayValue);
    Json::Value t300 = trophyJson({300, 3, -60, 600, false, true, 3}, 1);
    // The conditions are placed by position: one and two fill columns 1 and 2, the third has icon
    // 0 and leaves its column empty, and the fourth has no column.
    t300["pointGainCond"] =
        json(R"([{"flag":1,"text":"COND_B","trophyIconID":2},{"flag":0,"text":"COND_B","trophyIconID":1},)"
             R"({"flag":1,"text":"COND_B","trophyIconID":0},{"flag":1,"text":"COND_B","trophyIconID":1}])");
    Json::Value t301 = trophyJson({301, 2, -60, 600, false, true, 2}, 1);
    // The second entry asks for icon 2, which is trophy 301's own. The grid still ends after three
    // rows, so a trophy that leads back to itself does not go on for ever.
    t301["pointGainCond"] = json(R"([{"flag":1,"text":"COND_B","trophyIconID":1},)"
                                 R"({"flag":0,"text":"COND_B","trophyIconID":2}])");
    answer["trophyList"].append(t300);
    answer["trophyList"].append(t301);
    lists[1] = answer;
    AuiTrophyDetail* detail = openDetail(300);
    ASSERT_NE(detail, nullptr);
    // Counts only the trophy icons among the direct children, in the order in which they were
    // added, so index 0 is row 0 and index 2 is row 2.
    auto icons = [&](const char* pivot) {
        std::vector<engine::Point> out;
        for (engine::Node* n : find(detail, pivot)->getChildren())
            if (dynamic_cast<GUITrophyIcon*>(n)) out.push_back(n->getPosition());
        return out;
    };
    const float h = find(detail, "pivot_trophy_01")->getSize().height;
    const auto first = icons("pivot_trophy_01");
    ASSERT_EQ(first.size(), 3u) << "the required trophy and the two it requires";
    EXPECT_FLOAT_EQ(first[0].y, -35.f);
    // Rows are one pivot height apart, starting at -35, so the third icon sits at -35 - 2 * h.
    EXPECT_FLOAT_EQ(first[2].y, -35.f - 2.f * h);
    EXPECT_EQ(icons("pivot_trophy_02").size(), 1u) << "no trophy of icon 1 in the list: row 0 only";
    EXPECT_EQ(icons("pivot_trophy_03").size(), 0u) << "condition 2 names no trophy; the fourth is not shown";
}

TEST_F(TrophyDetailTest, RewardsShowTheirIconsCountsAndTheSetCautionAndFreeTicketsAlternate) {
    setTexts({{"AUI_TXT_TICKET_DETAIL_PAID", "paid"},
              {"AUI_TXT_TICKET_DETAIL_FREE", "free"},
              {"TRP_REWARD_BUGUSET_GET_CAUTION", "sets go to the box"}});
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterItemArray.initWithJsonFile("MasterItem.json"));
    Json::Value answer;
    answer["subRewardList"] = Json::Value(Json::arrayValue);
    Json::Value t = trophyJson({100, 1, -60, 600, true}, 1);
    // The first reward has item 0 and takes no slot, so item 1 moves up into slot 1 and item 2
    // into slot 2.
    t["reward"] = json(R"([{"itemID":0,"value":9,"kind":1},{"itemID":1,"value":2,"kind":1},)"
                       R"({"itemID":2,"value":1,"kind":1},{"itemID":1,"value":1,"kind":4}])");
    answer["trophyList"].append(t);
    lists[1] = answer;
    player().decodeItemArr(json(R"([{"itemID":36,"count":3},{"itemID":52,"count":1}])"));
    AuiTrophyDetail* detail = openDetail(100);
    ASSERT_NE(detail, nullptr);
    engine::ui::Widget* white = find(detail, "icon_white");
    auto icons = [&](const char* slot) {
        engine::ui::Widget* at = GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(white, slot), "null_item");
        int n = 0;
        for (engine::Node* c : at->getChildren()) n += dynamic_cast<GUIItemIcon*>(c) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(icons("null_item_01"), 1) << "the reward without an item is skipped";
    EXPECT_EQ(icons("null_item_02"), 1);
    EXPECT_TRUE(shown(GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(white, "null_item_01"), "image_get")));
    EXPECT_EQ(textOf(detail, "trophy_details_root", "text_attention"), "sets go to the box");
    // Three tickets, one free: the bands take turns every 3 s.
    engine::ui::Widget* band = find(detail, "trophy_obi");
    engine::ui::Widget* parts = find(detail, "trophy_obi_dtl");
    EXPECT_EQ(detail->getTicketCount(), 3);
    EXPECT_TRUE(shown(band));
    EXPECT_FALSE(shown(parts));
    // The bands change after 3 s, which is 90 frames; 92 goes just past the first change and 90
    // more past the second.
    pump.step(92);
    EXPECT_FALSE(shown(band));
    EXPECT_TRUE(shown(parts));
    pump.step(90);
    EXPECT_TRUE(shown(band));
    EXPECT_FALSE(shown(parts));
}

TEST_F(TrophyDetailTest, TheTeamSizeScreenLeadsToTheTwoAndThreeAsideLeaderSteps) {
    InputManager::getInstance();
    openTownFrameWithScreens();
    lobby = AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    for (const auto& [button, next] : {std::pair{"AuiTrophyMulti.frame1_button", 86},
                                       std::pair{"AuiTrophyMulti.frame2_button", 92}}) {
        // The mode is set again for the second button, because the first one has already led away
        // from this screen.
        lobby->setMode(85);
        auto* sizes = dynamic_cast<CslTown::AuiTrophyMulti*>(lobby->getCurrentScreen());
        ASSERT_NE(sizes, nullptr);
        EXPECT_FALSE(shown(find(sizes, "team_obi")));
        pump.step(1);
        tap(button);
        pump.step(1);
        EXPECT_EQ(lobby->getMode(), next) << button;
        // The next mode is one above the leader step in both cases: 86 leads to 87 and 92 leads to
        // 93.
        EXPECT_EQ(lobby->mLeaderNextMode, next + 1) << "the leader choice leads to the host room";
    }
}

TEST_F(TrophyDetailTest, TheConditionShopButtonNeedsEveryOneOfItsConditions) {
    // Trophy 100 is open, its conditions met, 10 of 30 points, leader 10020.
    Json::Value answer;
    answer["subRewardList"] = Json::Value(Json::arrayValue);
    Json::Value t = trophyJson({100, 1, -60, 600}, 1);
    t["leaderUnitID"] = 10020;
    answer["trophyList"].append(t);
    lists[1] = answer;
    // Each row but the last takes away one condition and keeps the others, so a button that
    // ignored one of them would show up in that row.
    struct Case {
        const char* what;
        bool value, owns, item, worker;
        bool shown;
    } cases[] = {
        {"no tuning value", false, true, true, true, false}, {"no such leader", true, false, true, true, false},
        {"no condition item", true, true, false, true, false}, {"no worker", true, true, true, false, false},
        {"everything", true, true, true, true, true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTuning(c.value ? R"({"id":601,"key":"TRP_CONDITION_SHOP","value":1})" : "");
        ownUnits(c.owns ? R"({"unitID":10020})" : R"({"unitID":10000})");
        // The item is written with a count of 0 instead of being left out, since the player is
        // shared between rows.
        player().decodeItemArr(json(c.item ? R"([{"itemID":17,"count":1}])" : R"([{"itemID":17,"count":0}])"));
        player().mCastleInfo.setWorkerFlag(2, c.worker);
        AuiTrophyDetail* detail = nullptr;
        if (first) {
            // The first row goes through the list, which fills the selected info. That stays set,
            // so later rows can enter mode 77 directly.
            detail = openDetail(100);
            first = false;
        } else {
            lobby->setMode(77);
            detail = dynamic_cast<AuiTrophyDetail*>(lobby->getCurrentScreen());
        }
        ASSERT_NE(detail, nullptr);
        engine::ui::Widget* button = find(detail, "AuiTrophyDetails.btn_condition");
        ASSERT_NE(button, nullptr);
        // Both are asked for, since a visible button that cannot be touched is not on offer.
        EXPECT_EQ(button->isVisible() && button->isTouchEnabled(), c.shown);
        EXPECT_EQ(shown(find(detail, "frame_condition")), c.owns) << "the leader's condition frame";
    }
    // The last case shows it: a tap opens the shop for the trophy's leader.
    tap("AuiTrophyDetails.btn_condition");
    pump.step(2);
    EXPECT_EQ(lobby->mConditionUnit, 10020);
    EXPECT_EQ(lobby->getMode(), 6) << "the unit condition-up shop";
}

TEST_F(TrophyDetailTest, AConditionTapWithoutALeaderIsRefusedAndTheScreenStaysLive) {
    Sound::SoundManager* sound = Sound::SoundManager::create();
    ASSERT_NE(sound, nullptr);
    scene->addChild(sound);
    sound->loadSoundData();
    testkit::CueLog log;
    AuiTrophyDetail* detail = openDetail(100);  // no "leaderUnitID"
    ASSERT_NE(detail, nullptr);
    // A precondition of the test: the sample names no leader, so the selected info must hold 0 or
    // less for the tap to have nothing to open.
    ASSERT_LE(CslTown::AuiActCmdCtrl::sSelectedTrophyInfo.mLeaderUnitID, 0);
    log.started();
    tap("AuiTrophyDetails.btn_condition");
    pump.step(2);
    EXPECT_EQ(lobby->getMode(), 77);
    // Step 3 is the state that takes taps; a refusal must not leave it.
    EXPECT_EQ(detail->getStep(), 3);
    const auto cues = log.started();
    EXPECT_NE(std::find_if(cues.begin(), cues.end(), [](const std::string& c) { return c.find("SE_NG") == 0; }),
              cues.end());

    // The other buttons still answer: paging moves on to the next trophy.
    tap("AuiTrophyDetails.next_button");
    pump.step(3);
    EXPECT_EQ(AuiTrophyDetail::sDisplayTrophyID, 110);
}

TEST_F(TrophyDetailTest, ADetailAfterABattleWaitsForTheListAndStaysHiddenForALostTrophy) {
    InputManager::getInstance();
    openTownFrameWithScreens();
    lobby = AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    for (int id : {100, 999}) {
        SCOPED_TRACE(id);
        AuiTrophy::sTrophyID = id;
        // Mode 78 opens the detail without the list screen before it, so it knows only sTrophyID
        // and has to ask for the list itself. Until the answer is there the view is hidden and no
        // trophy counts as shown.
        lobby->setMode(78);
        auto* detail = dynamic_cast<AuiTrophyDetail*>(lobby->getCurrentScreen());
        ASSERT_NE(detail, nullptr);
        EXPECT_FALSE(shown(find(detail, "null_view")));
        EXPECT_EQ(AuiTrophyDetail::sDisplayTrophyID, -1);
        ASSERT_TRUE(pump.runUntil(
            [&] {
                settle();
                return detail->getStep() == 3;
            },
            100));
        // Both rows reach step 3, but trophy 999 is not in the answer. The screen then stays
        // hidden and the shown trophy stays -1.
        EXPECT_EQ(shown(find(detail, "null_view")), id == 100);
        EXPECT_EQ(shown(find(detail, "null_details")), id == 100);
        EXPECT_EQ(AuiTrophyDetail::sDisplayTrophyID, id == 100 ? 100 : -1);
    }
    // One request per row: the second entry asks again although the version is the same and a list
    // is already kept.
    EXPECT_EQ(count("trophy/getList"), 2u);
}


// --- the rooms

constexpr unsigned kMe = 100001;

// The player (100001) and 100002 on the player's side; 200001 (a friend)
// and 200002 opposing; the battle server named when `matched`.
Json::Value roomAnswer(bool matched, bool withPartner = true) {
    Json::Value answer = json(R"({"errorCode": 0,
        "myTeamInfo": {"state": 1, "teamID": 12, "memberNum": 2, "mode": 72, "createDate": "2026-12-28 12:00:00"},
        "enemyTeamInfo": {"teamID": 11, "memberNum": 2, "mode": 72},
        "roomInfo": {"ip_addr": "127.0.0.1", "port": 4000, "roomID": 9},
        "battleInfo": {"teamID1": 11, "teamID2": 12, "evenLv": 0},
        "myTeamMemberIDArray": [100001, 100002],
        "myTeamMemberList": {"100001": {"name": "YOU", "leaderUnitID": 10300, "entryDate": "2026-12-28 11:59:00"},
                             "100002": {"name": "BRIAR", "leaderUnitID": 10020, "entryDate": "2026-12-28 11:59:10"}},
        "enemyTeamMemberIDArray": [200001, 200002],
        "enemyTeamMemberList": {"200001": {"name": "ALDER", "isMyFriend": 1, "entryDate": "2026-12-28 11:59:20"},
                                "200002": {"name": "CEDAR", "entryDate": "2026-12-28 11:59:30"}}})");
    // The room info is what makes an answer a match. Without it the opposing team is still listed,
    // so names and slots can be tested while the room goes on waiting.
    if (!matched) answer.removeMember("roomInfo");
    if (!withPartner) {
        answer["myTeamMemberIDArray"] = json("[100001]");
        answer["myTeamMemberList"].removeMember("100002");
    }
    return answer;
}

class TrophyRoomTest : public TrophyTest {
protected:
    // The frame (once) and the lobby at its top.
    AuiCtrl* openTop() {
        if (!frame) {
            InputManager::getInstance();
            openTownFrameWithScreens();
        }
        // The first call makes the lobby at its top; later ones bring the same lobby back there,
        // so that a loop starts each room from the same place.
        if (!lobby) lobby = AuiCtrl::create(7, 0, 0);
        else lobby->setMode(7);
        return lobby;
    }
    void SetUp() override {
        TrophyTest::SetUp();
        // The user has to be 100001 before a room opens, because the rooms find the player among
        // the members by this number.
        CslTown::InitCurrentUserDefault(kMe);
        CslTown::SetCurrentUserID(kMe);
        setTexts({{"TRP_UN_NAME", "unknown"}});
        // All four actions get the unmatched answer, so a room stays in its waiting state until a
        // test scripts matching/waitMatching anew.
        for (const char* act : {"matching/entryTrophyBattle", "matching/entryLeague",
                                "matching/waitMatching", "matching/startTrophyBattle"})
            server.script(act, roomAnswer(false));
    }
    // The lobby in `mode` with the trophy 100 selected.
    CslTown::AuiVsBase* openRoom(int mode) {
        if (!openTop()) return nullptr;
        // Set after the lobby is at its top and before the mode, since the room hands this trophy
        // to its poller when it is made.
        CslTown::AuiActCmdCtrl::sSelectedTrophyInfo.mID = 100;
        lobby->setMode(mode);
        return dynamic_cast<CslTown::AuiVsBase*>(lobby->getCurrentScreen());
    }
    static void hideNames(int value) {
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterBattleValueArray.initWithJsonText(
            R"({"ParamArray":[{"id":1,"key":"BTL_TROPHY_MATCHIN_USER_NAME_HIDE","value":)" + std::to_string(value) +
            "}]}"));
    }
    // Slots count from 0 and the widgets from 1, so slot 3, the first opponent, is read from
    // user_name4.
    std::string nameIn(GUIBase* room, int slot) {
        return textOf(room, ("user_name" + std::to_string(slot + 1)).c_str(), "user_name");
    }
    // A missing, hidden or untouchable button all count as not shown.
    bool rejectShown(GUIBase* room, int slot) {
        engine::ui::Widget* w = find(room, ("AuiVsBase.refusal_button" + std::to_string(slot + 1)).c_str());
        return w && w->isVisible() && w->isTouchEnabled();
    }
    // Frames until the poller has taken `n` more answers.
    void answers(CslTown::AuiVsBase* room, int n) {
        // The goal is counted from the answers already taken, so the helper can be called again in
        // the same room.
        const int until = room->mpPolling->mAnswerCount + n;
        ASSERT_TRUE(pump.runUntil(
            [&] {
                settle();
                return room->mpPolling->mAnswerCount >= until;
            },
            400));
    }
};

TEST_F(TrophyRoomTest, TheSingleRoomWaitsOneSecondOfFramesAfterTheMatchThenStartsTheBattle) {
    // Set before the room opens, as the poller takes the entry type over when the room starts it.
    ctrl->setTrophyEntryType(1);
    CslTown::AuiVsBase* room = openRoom(82);
    auto* single = dynamic_cast<CslTown::AuiTrophy1PPol*>(room);
    ASSERT_NE(single, nullptr) << "mode 81 went through the leader step";
    ASSERT_NE(room->mpPolling, nullptr);
    EXPECT_EQ(room->mpPolling->mEntryKind, 16);
    EXPECT_EQ(room->mpPolling->mTrophyID, 100);
    EXPECT_EQ(room->mpPolling->mTrophyEntryType, 1) << "the bonus entry's type goes with the request";
    EXPECT_EQ(room->mBattleKind, 71);
    EXPECT_EQ(room->mpPolling->getTag(), 1000);
    // Scripted only after the checks on the waiting room; the next poll then brings the match.
    server.script("matching/waitMatching", roomAnswer(true));
    ASSERT_TRUE(pump.runUntil(
        [&] {
            settle();
            return single->getStep() == 2;
        },
        400));
    EXPECT_EQ(room->mpPolling->mPollingMode, CslTownBtlEntryPolling::POLLING_MODE_MATCHED);
    EXPECT_FALSE(lobby->mbBackEnabled) << "back and close are off once matched";
    // 1 s counted in frame time: the 30th frame after the match starts the battle.
    EXPECT_FLOAT_EQ(single->getDelay(), 1.f);
    // 15 frames are half a second, so half of the 1 s delay is left.
    pump.step(15);
    EXPECT_NEAR(single->getDelay(), 0.5f, 1e-4f);
    int frame = 15;
    // The limit of 60 ends the loop even if the battle never starts; the count check below then
    // fails.
    while (frame < 60 && lobby->getMode() == 82) {
        pump.step(1);
        ++frame;
    }
    EXPECT_EQ(frame, 30);
    EXPECT_EQ(lobby->getMode(), 83);
}

TEST_F(TrophyRoomTest, OnlyThePlayerShowsALeaderAndStrangersOpposingLoseTheirNamesWhenTheValueSaysSo) {
    for (int hide : {0, 1}) {
        SCOPED_TRACE(hide);
        hideNames(hide);
        CslTown::AuiVsBase* room = openRoom(87);
        ASSERT_NE(dynamic_cast<CslTown::AuiTrp2PPol*>(room), nullptr);
        EXPECT_EQ(room->mpPolling->mEntryKind, 17);
        answers(room, 2);
        pump.step(1);
        EXPECT_EQ(nameIn(room, 0), "YOU");
        EXPECT_EQ(nameIn(room, 1), "BRIAR") << "the player's side keeps its names";
        EXPECT_EQ(nameIn(room, 3), "ALDER") << "a friend keeps the name";
        EXPECT_EQ(nameIn(room, 4), hide ? "unknown" : "CEDAR");
        EXPECT_EQ(room->mSlotUnitIDs[0], 10300) << "the player's own leader";
        // The answer gives BRIAR the leader 10020, yet the slot holds 1: the leaders of others are
        // not shown, on either side.
        for (int slot : {1, 3, 4}) EXPECT_EQ(room->mSlotUnitIDs[slot], 1) << slot;
        // Reject buttons for everyone but the host until decide.
        EXPECT_FALSE(rejectShown(room, 0));
        for (int slot : {1, 3, 4}) EXPECT_TRUE(rejectShown(room, slot)) << slot;
        tap("AuiVsBase.decision_button");
        pump.step(1);
        auto* host = dynamic_cast<CslTown::AuiTrp2PPol*>(room);
        EXPECT_EQ(host->getStep(), 3);
        EXPECT_TRUE(room->mpPolling->mbStartRequested);
        for (int slot : {1, 3, 4}) EXPECT_FALSE(rejectShown(room, slot)) << slot;
        // Deciding takes the reject buttons away from the slots; the hidden name must survive that
        // change.
        EXPECT_EQ(nameIn(room, 4), hide ? "unknown" : "CEDAR") << "decide does not show a hidden name";
    }
}

TEST_F(TrophyRoomTest, TheHostRejectsAMemberAndTheRejectedChildLeavesForTheRoomList) {
    CslTown::AuiVsBase* room = openRoom(87);
    ASSERT_NE(room, nullptr);
    answers(room, 2);
    pump.step(1);
    // Button 2 belongs to slot 1, the player's partner, so the queue must hold 100002.
    tap("AuiVsBase.refusal_button2");
    pump.step(1);
    ASSERT_EQ(room->mpPolling->mExpelQueue.size(), 1u);
    EXPECT_EQ(room->mpPolling->mExpelQueue[0], 100002);

    // The member's side: an answer without the player.
    room = openRoom(90);
    ASSERT_NE(dynamic_cast<CslTown::AuiTrp2CPol*>(room), nullptr);
    EXPECT_EQ(room->mpPolling->mEntryKind, 18);
    Json::Value without = roomAnswer(false);
    // The player is taken out of both the ID array and the member list, so the two stay in
    // agreement.
    without["myTeamMemberIDArray"] = json("[100002]");
    without["myTeamMemberList"].removeMember("100001");
    server.script("matching/waitMatching", without);
    ASSERT_TRUE(pump.runUntil(
        [&] {
            settle();
            return lobby->getMode() == 84;
        },
        400));
}

TEST_F(TrophyRoomTest, RematchingTeamMembersWatchTheLeagueRematchingPollerAndTellWhenNoOpponentCame) {
    setTexts({{"AUI_LG_TIPS", "rematch"}});
    setTuning(R"({"id":519,"key":"ROOM_LIMIT","value":2})");
    for (int mode : {90, 96, 82}) {
        SCOPED_TRACE(mode);
        ASSERT_NE(openTop(), nullptr);
        // Set between opening the top and entering the room, because a room takes the flag and
        // clears it when it is made; each row needs it set again.
        lobby->mbLeagueRematch = true;
        CslTown::AuiActCmdCtrl::sSelectedTrophyInfo.mID = 100;
        lobby->setMode(mode);
        auto* room = dynamic_cast<CslTown::AuiVsBase*>(lobby->getCurrentScreen());
        ASSERT_NE(room, nullptr);
        EXPECT_FALSE(lobby->mbLeagueRematch) << "the flag is taken";
        EXPECT_TRUE(room->mbRematching);
        ASSERT_NE(room->mpPolling, nullptr) << "a poller to read every frame";
        // A rematch uses one entry kind, 5, in all three modes, where a first entry has 16 in mode
        // 82 and 18 in mode 90.
        EXPECT_EQ(room->mpPolling->mEntryKind, 5);
        EXPECT_TRUE(shown(find(room, "text_warning")));
        // The clock runs out without an opponent.
        room->mbCountDownRunning = true;
        room->mCountDown = 0.f;
        // Counted just before the clock runs out, so that leaves sent by earlier rows do not help
        // this one pass.
        const size_t leaves = count("matching/leave");
        pump.step(2);
        settle();
        EXPECT_FALSE(shownDialogs().empty()) << "DLT_TRP_NO_ENEMY";
        frames(2);
        EXPECT_GT(count("matching/leave"), leaves) << "matching left at once";
        dismissErrors();
        pump.step(2);
        // The single room goes back to the trophy's detail and the team rooms to the room list.
        EXPECT_EQ(lobby->getMode(), mode == 82 ? 77 : 84);
    }
}

TEST_F(TrophyRoomTest, AThreeAsideHostLightsDecideOnlyWithThreeOfItsOwnSide) {
    CslTown::AuiVsBase* room = openRoom(93);
    auto* host = dynamic_cast<CslTown::AuiTrp3PPol*>(room);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(room->mpPolling->mEntryKind, 19);
    engine::ui::Widget* decide = find(room, "AuiVsBase.decision_button");
    ASSERT_NE(decide, nullptr);
    answers(room, 2);
    pump.step(1);
    // Four players are in the answer, but the two opposing ones do not count towards the three
    // that the host needs.
    EXPECT_FALSE(decide->isTouchEnabled()) << "two of three";
    Json::Value full = roomAnswer(false);
    full["myTeamMemberIDArray"] = json("[100001, 100002, 100003]");
    full["myTeamMemberList"]["100003"] = json(R"({"name": "DUNE", "entryDate": "2026-12-28 11:59:40"})");
    server.script("matching/waitMatching", full);
    answers(room, 1);
    pump.step(1);
    EXPECT_TRUE(decide->isTouchEnabled());
    EXPECT_EQ(nameIn(room, 2), "DUNE");
}

TEST_F(TrophyRoomTest, BattleMaintenanceSendsTeamRoomsToTheTopAndTheSingleRoomToTheDetail) {
    for (const auto& [mode, back] : {std::pair{87, 7}, std::pair{90, 7}, std::pair{82, 77}}) {
        SCOPED_TRACE(mode);
        CslTown::AuiVsBase* room = openRoom(mode);
        ASSERT_NE(room, nullptr);
        pump.step(3);
        MaintenanceInfo::getInstance()->mbBattleMainte = true;
        pump.step(2);
        // Taken back after two frames, so that the maintenance is noticed once and does not also
        // stop the next row's room.
        MaintenanceInfo::getInstance()->mbBattleMainte = false;
        EXPECT_FALSE(shownDialogs().empty());
        dismissErrors();
        pump.step(2);
        EXPECT_EQ(lobby->getMode(), back);
    }
}

TEST_F(TrophyRoomTest, PollerErrorsAndTheClockLeadBackToWhereEachRoomCameFrom) {
    // The way back depends on the room and not on the reason: the single room returns to the
    // detail, a host to the team size choice and a member to the room list.
    const struct {
        int mode;
        bool failed;  // else the clock runs out
        int back;
    } cases[] = {{82, true, 77}, {87, true, 85}, {90, true, 84}, {82, false, 77}, {93, false, 85}, {96, false, 84}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.failed ? " failed" : " clock"));
        CslTown::AuiVsBase* room = openRoom(c.mode);
        ASSERT_NE(room, nullptr);
        answers(room, 1);
        pump.step(2);
        if (c.failed) {
            // The failure is written straight into the poller, so the room is tested on its own
            // reaction without a failing answer from the server.
            room->mpPolling->mErrorCode = 601;
            room->mpPolling->setPollingMode(CslTownBtlEntryPolling::POLLING_MODE_FAILED);
            pump.step(2);
            EXPECT_FALSE(shownDialogs().empty()) << "the request controller's error dialog";
            EXPECT_EQ(lobby->getMode(), c.mode) << "the room waits for the dialog";
            dismissErrors();
        } else {
            // Unlike the rematch, this way out needs no dialog closed: the frames below are enough
            // to leave the room.
            room->mbCountDownRunning = true;
            room->mCountDown = 0.f;
        }
        pump.step(2);
        EXPECT_EQ(lobby->getMode(), c.back);
    }
}

TEST_F(TrophyRoomTest, AHostWhoDecidedStillLeavesForTheTeamSizeChoice) {
    CslTown::AuiVsBase* room = openRoom(87);
    ASSERT_NE(room, nullptr);
    answers(room, 2);
    pump.step(1);
    tap("AuiVsBase.decision_button");
    pump.step(1);
    // Step 3 shows that the decision was taken, so the leave below is tested in that state and not
    // in the waiting one.
    ASSERT_EQ(dynamic_cast<CslTown::AuiTrp2PPol*>(room)->getStep(), 3);
    EXPECT_FALSE(rejectShown(room, 1)) << "no reject buttons after decide";
    tap("AuiVsBase.leave_button");
    pump.step(1);
    // The same place a host reaches when its poller fails or its clock runs out.
    EXPECT_EQ(lobby->getMode(), 85);
}

}  // namespace
}  // namespace lobbytest
