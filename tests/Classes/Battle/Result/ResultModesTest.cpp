// The mode result screens and the league screen built from their sample
// layouts: names, left buttons and tournament flags, the button step, the
// unparsed text, and the timed sequences under the frame pump.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Battle/Scene/UIResultLeague.h"
#include "Battle/Scene/UIResultModes.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Animation/AnmNode.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/ItemIcon.h"
#include "ResultFixture.h"
#include "Tutorial/TutorialManager.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace resulttest {
namespace {

using namespace BtlClient;

// Builds a result screen from a win/lose value, a member count and a JSON text, attaches it to the
// fixture's scene and advances it with the frame pump, 30 frames to the second. The checks read
// the screen from outside, through widget visibility, selected actions and the log of started
// sounds. Button presses are simulated by recording a released name, which the screen picks up on
// a later step, so a test steps once before the release and once after it. Elapsed times add up
// across the pump calls of a test, and the chosen waits fall on either side of the moment a widget
// is due.
class ResultModesTest : public ResultTest {
protected:
    // The singleton is deleted before the base teardown runs. Deleting a null pointer does
    // nothing, so tests that made no tutorial manager need no check here.
    void TearDown() override {
        delete Singleton<TutorialManager>::mpInstance;
        ResultTest::TearDown();
    }
    // Returns the concrete screen type, so a test can go on to call getters that the base class
    // lacks. A null from create() is passed through without touching the scene, which leaves the
    // test's own ASSERT_NE to report it.
    template <typename Screen>
    Screen* keep(Screen* s) {
        if (s) scene->addChild(s);
        return s;
    }
    // The search starts at this screen's root widget, so screens left in the scene by earlier
    // rounds of a loop cannot be found by mistake, even when they share a layout.
    static engine::ui::Widget* find(UIResultBase* s, const char* name) {
        return GUIBase::getChildByNameRec(s->getRootWidget(), name);
    }
    // A missing widget counts as not shown, so a negative check also passes for a name the layout
    // does not have. Where the existence matters, tests assert find() first. The helper asks the
    // named widget alone and does not walk up to its parents.
    static bool shown(UIResultBase* s, const char* name) {
        engine::ui::Widget* w = find(s, name);
        return w != nullptr && w->isVisible();
    }
    // The animations added as children of `node`, by name, in order.
    static std::vector<std::string> anms(engine::Node* node) {
        std::vector<std::string> names;
        if (node == nullptr) return names;
        for (engine::Node* c : node->getChildren())
            if (auto* anm = dynamic_cast<GUIAEAnm*>(c))
                names.push_back(anm->getAnmNode() ? anm->getAnmNode()->getCurrentAnmName() : "<no node>");
        return names;
    }
    // Pumps frames until every named widget has been shown (at most `maxFrames`); the frame at
    // which each first showed, counted from the call, or -1 for never.
    std::map<std::string, long> firstShown(UIResultBase* s, const std::vector<std::string>& names, int maxFrames) {
        std::map<std::string, long> at;
        // The -1 entries are put in beforehand so that a widget that does not show within the
        // limit still has a key, and callers can use at() without an exception.
        for (const std::string& n : names) at[n] = -1;
        const long start = pump.framesStepped();
        // The loop goes through the whole map even after it meets a name that is still hidden,
        // because another one may become visible on this very frame and its number would otherwise
        // be recorded late.
        auto note = [&] {
            bool all = true;
            for (auto& [name, frame] : at) {
                if (frame < 0 && shown(s, name.c_str())) frame = pump.framesStepped() - start;
                all = all && frame >= 0;
            }
            return all;
        };
        // The result of the wait is dropped on purpose: running out of frames is visible to the
        // caller as a -1 in the map.
        pump.runUntil(note, maxFrames);
        return at;
    }
    // The sprite letters placed in the layout's `placeholder` under `parent`; empty for none.
    static std::string letters(engine::ui::Widget* parent, const char* placeholder) {
        engine::ui::Widget* p = GUIBase::getChildByNameRec(parent, placeholder);
        if (p == nullptr) return "<no placeholder>";
        for (engine::Node* c : p->getChildren())
            if (auto* font = dynamic_cast<GUIFont*>(c)) return font->getStringValue();
        return "";
    }
};

// One row of the table that the shared tests run over: how to make a screen and what it must
// report about itself.
struct Family {
    const char* kind;
    // Takes the win/lose value and the result text; the other create() arguments are fixed in each
    // lambda. The return type is the base class, which lets screens of different classes sit in
    // one table.
    std::function<UIResultBase*(int, const std::string&)> make;
    const char* name;
    const char* leftButton;
    // When true, the left button exists in the layout but is expected to stay hidden.
    bool tournament;
};

// Several kinds share a layout: siege and struggle both report "ResultSiege" and differ in their
// left button, while the two versus kinds and the two spectator kinds differ in the tournament
// flag. The pairs therefore check that a class picks the right part of a common layout.
std::vector<Family> families() {
    return {
        {"siege", [](int w, const std::string& t) { return UIResultSiege::create(w, 1, t, false); }, "ResultSiege",
         "ResultSiege.button_castle", false},
        {"struggle", [](int w, const std::string& t) { return UIResultStruggle::create(w, 1, t, false); },
         "ResultSiege", "ResultSiege.button_news", false},
        {"raid", [](int w, const std::string& t) { return UIResultSubdue::create(w, 1, t, false); }, "ResultSubdue",
         "ResultSubdue.button_subdue", false},
        {"trophy", [](int w, const std::string& t) { return UIResultTrophyBattle::create(w, 1, t, false); },
         "ResultTrophy", "ResultTrophy.button_trophy", false},
        {"stadium", [](int w, const std::string& t) { return UIResultStadium::create(w, 1, t, false); },
         "ResultStadium", "ResultStadium.button_stadium", false},
        {"versus", [](int w, const std::string& t) { return UIResultVersus::create(w, 1, t, true); }, "ResultVersus",
         "ResultVersus.button_castle", false},
        {"tournament player",
         [](int w, const std::string& t) { return UIResultTournamentBattleUser::create(w, 1, t); }, "ResultVersus",
         "ResultVersus.button_castle", true},
        {"spectator", [](int w, const std::string& t) { return UIResultAudience::create(w, 1, t); },
         "ResultAudience", "ResultAudience.button_castle", false},
        {"tournament spectator",
         [](int w, const std::string& t) { return UIResultTournamentAudience::create(w, 1, t); }, "ResultAudience",
         "ResultAudience.button_castle", true},
        {"league", [](int w, const std::string& t) { return UIResultLeague::create(w, 1, t); }, "ResultLeague",
         "ResultLeague.button_castle", false},
    };
}

// Without a parsed result there is nothing to play in sequence, so the left button must be up
// straight after creation, before a single frame is pumped. The tournament kinds are the exception
// and show no button at all.
TEST_F(ResultModesTest, EachScreenHasItsNameButtonAndFlagAndAnUnparsedTextShowsTheLeftButtonOnly) {
    for (const Family& f : families()) {
        // Two forms of unusable text: one that does not resemble an object, and one that opens
        // like an object and then breaks off.
        for (const char* text : {"-", "{not json"}) {
            SCOPED_TRACE(std::string(f.kind) + " " + text);
            UIResultBase* s = keep(f.make(1, text));
            ASSERT_NE(s, nullptr);
            EXPECT_STREQ(s->getUIBaseName(), f.name);
            EXPECT_STREQ(s->getButtonNameToCastle(), f.leftButton);
            EXPECT_EQ(s->isTournament(), f.tournament);
            // Checked separately because shown() would also return false for a missing button, and
            // the tournament rows expect false.
            ASSERT_NE(find(s, f.leftButton), nullptr);
            EXPECT_EQ(shown(s, f.leftButton), !f.tournament);
            // Three seconds, 90 frames, give a wrongly started sequence time to show itself. The
            // button state must be the same as before, and neither the battle chapter nor the
            // money frame may have appeared.
            pump.runSeconds(3.f);
            EXPECT_EQ(shown(s, f.leftButton), !f.tournament);
            EXPECT_FALSE(shown(s, "chapter_battle"));
            EXPECT_FALSE(shown(s, "frame_money"));
        }
    }
}

TEST_F(ResultModesTest, TheLeftButtonIsTakenOnceWithoutRegardToCase) {
    for (const Family& f : families()) {
        // Tournament screens keep this button hidden, so they have no press to test here.
        if (f.tournament || std::string(f.kind) == "league") continue;  // the league's own test
        SCOPED_TRACE(f.kind);
        UIResultBase* s = keep(f.make(2, "-"));
        ASSERT_NE(s, nullptr);
        pump.step();  // step 0 -> 1
        // A name that is not this screen's must be neither acted upon nor cleared, since another
        // reader of the input manager may be waiting for it.
        release("Other.button");
        pump.step();
        EXPECT_EQ(s->getSelectedAction(), UIResultBase::kActionNone);
        EXPECT_NE(InputManager::getInstance()->getLastReleasedName(false), nullptr);  // left for others
        std::string upper = f.leftButton;
        // The cast to unsigned char is needed because toupper has undefined behaviour for negative
        // values, which a plain char can hold.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        release(upper.c_str());
        // The returned list is dropped. Reading it empties the log, so the later call reports just
        // the sounds begun by the accepted press.
        started();
        pump.step();
        EXPECT_EQ(s->getSelectedAction(), UIResultBase::kActionToCastle);
        EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr);
        // Disabling touch is what keeps the choice single: the button stays on the screen but
        // takes no second press.
        EXPECT_FALSE(find(s, f.leftButton)->isTouchEnabled());
        EXPECT_FALSE(started().empty());  // the OK sound
        // Should a check above fail with the name still recorded, this keeps it from reaching the
        // next family's screen.
        InputManager::getInstance()->clearLastReleased();
        s->removeFromParent();
    }
}

// The siege and versus screens get the same press under the same full lock. The siege must refuse
// it and stay without an action, while versus accepts it. In both cases the released name is used
// up, so a refused press is not tried again on a later frame.
TEST_F(ResultModesTest, ATutorialLockedButtonIsRefusedButVersusNeverAsks) {
    for (const bool versus : {false, true}) {
        SCOPED_TRACE(versus);
        // The cast gives the conditional expression a common type, as the two screen classes do
        // not convert to one another.
        UIResultBase* s = versus ? static_cast<UIResultBase*>(keep(UIResultVersus::create(1, 1, "-", false)))
                                 : keep(UIResultSiege::create(1, 1, "-", false));
        ASSERT_NE(s, nullptr);
        pump.step();
        release(s->getButtonNameToCastle());
        // The object is handed to nobody: the screen meets it through the singleton. Creating it
        // after the release means that the refusal comes from the screen's own question during the
        // next step.
        auto* tutorial = new TutorialManager();  // locks everything after the release was recorded
        tutorial->mWaitState = 1;
        tutorial->mbLockAll = true;
        pump.step();
        EXPECT_EQ(s->getSelectedAction(), versus ? UIResultBase::kActionToCastle : UIResultBase::kActionNone);
        EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr);  // cleared either way
        // Removed before the next round, so that the versus screen is created and its press
        // recorded without a lock, just as for the siege.
        delete tutorial;
    }
}

// Choosing the replay must lock the castle button as well as its own, otherwise the screen could
// be asked for two different exits. The second release checks that the recorded action cannot be
// overwritten once the step is done.
TEST_F(ResultModesTest, VersusOffersTheReplayAndGreysBothButtons) {
    auto* s = keep(UIResultVersus::create(1, 1, "-", true));
    ASSERT_NE(s, nullptr);
    pump.step();
    release(UIResultVersus::kReplayButton);
    pump.step();
    EXPECT_EQ(s->getSelectedAction(), UIResultBase::kActionWatchReplay);
    EXPECT_EQ(s->getButtonStep(), UIResultModeScreen::kStepDone);
    EXPECT_FALSE(find(s, UIResultVersus::kReplayButton)->isTouchEnabled());
    EXPECT_FALSE(find(s, "ResultVersus.button_castle")->isTouchEnabled());
    release("ResultVersus.button_castle");  // the choice is final
    pump.step();
    EXPECT_EQ(s->getSelectedAction(), UIResultBase::kActionWatchReplay);
}

TEST_F(ResultModesTest, TheStadiumStopsTheMusicWhenItsButtonIsPressed) {
    sound->setBGMEnabled(true);
    sound->playBGM("BGM_STADIUM", 1.f, 0.f);
    // The music has to be running at this point, or the empty name expected at the end would prove
    // nothing.
    ASSERT_FALSE(sound->getCurrentBGM().empty());
    auto* s = keep(UIResultStadium::create(1, 1, "-", false));
    pump.step();
    release("ResultStadium.button_stadium");
    pump.step();
    EXPECT_EQ(s->getSelectedAction(), UIResultBase::kActionToCastle);
    EXPECT_TRUE(sound->getCurrentBGM().empty());
}

// With no bonuses, lead image or skill money, the optional chapters take no time: battle comes at
// 0.6 s and the money frame follows at 0.8 s. The checks at 0.65 s and 0.85 s stand just behind
// these two moments.
TEST_F(ResultModesTest, TheMinimalSiegeShowsBattleThenMoneyThenTheButton) {
    auto* s = keep(UIResultSiege::create(1, 1, R"({"battleResult":5,"addMoney":100})", false));
    ASSERT_NE(s, nullptr);
    // A parsed text keeps the button back until the sequence has run, the opposite of the unparsed
    // case. The news button shares this layout but belongs to the struggle screen.
    EXPECT_FALSE(shown(s, "ResultSiege.button_castle"));
    EXPECT_FALSE(shown(s, "ResultSiege.button_news"));
    pump.runSeconds(0.65f);
    EXPECT_TRUE(shown(s, "chapter_battle"));
    EXPECT_FALSE(shown(s, "frame_money"));
    pump.runSeconds(0.2f);
    EXPECT_TRUE(shown(s, "frame_money"));  // at 0.8: no victory, lead image or skill chapter between
    EXPECT_FALSE(shown(s, "chapter_victory"));
    EXPECT_FALSE(shown(s, "chapter_skill"));
    EXPECT_FALSE(shown(s, "chapter_all"));
    EXPECT_FALSE(shown(s, "ResultSiege.button_castle"));
    pump.runSeconds(3.f);
    EXPECT_TRUE(shown(s, "ResultSiege.button_castle"));
}

TEST_F(ResultModesTest, TheSiegesChaptersFollowItsBonusesLeadImageAndSkills) {
    struct Case {
        const char* name;
        // The lead image needs a second member, so the cases with a memberRatio use 2 here.
        int members;
        std::string extra;
        std::vector<std::pair<std::string, float>> chapters;  // each chapter with the second it shows at
    } cases[] = {
        {"victory bonuses", 1, R"("addMoneyTimeBonus":10)", {{"chapter_victory", 0.8f}, {"frame_money", 1.0f}}},
        {"a lead image", 2, R"("memberRatio":0.7)", {{"chapter_all", 0.8f}, {"frame_money", 1.0f}}},
        {"skill money", 1, R"("addMoneyHeal":4)", {{"chapter_skill", 0.8f}, {"frame_money", 1.0f}}},
        {"all of them", 2, R"("addMoneyFortBonus":2,"memberRatio":0.7,"addMoneyPick":3)",
         {{"chapter_victory", 0.8f}, {"chapter_all", 1.0f}, {"chapter_skill", 1.2f}, {"frame_money", 1.4f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = keep(UIResultSiege::create(1, c.members, "{\"battleResult\":5,\"addMoney\":100," + c.extra + "}", false));
        ASSERT_NE(s, nullptr);
        std::vector<std::string> names = {"chapter_battle"};
        for (const auto& ch : c.chapters) names.push_back(ch.first);
        // At most 120 frames, or 4 s, well past the latest chapter at 1.4 s. The wait ends on the
        // frame where the last listed name appears.
        const auto at = firstShown(s, names, 120);
        ASSERT_GE(at.at("chapter_battle"), 0);
        for (const auto& ch : c.chapters) {
            SCOPED_TRACE(ch.first);
            ASSERT_GE(at.at(ch.first), 0);
            // From the battle chapter at 0.6 s, to the frame.
            EXPECT_NEAR(at.at(ch.first) - at.at("chapter_battle"), (ch.second - 0.6f) * 30.f, 1.0);
        }
        // The last expected chapter is up by now, so an optional chapter that does not belong to
        // the case would already have had its turn.
        for (const char* other : {"chapter_victory", "chapter_all", "chapter_skill"}) {
            bool listed = false;
            for (const auto& ch : c.chapters) listed = listed || ch.first == other;
            if (!listed) {
                EXPECT_FALSE(shown(s, other)) << other;
            }
        }
        if (c.members == 2) {
            EXPECT_TRUE(shown(s, "image_2_ratio_parent"));
        }
        s->removeFromParent();
    }
}

// The struggle borrows the siege layout but plays none of its chapters, so the castle button and
// the battle chapter must remain hidden while the news button comes at 0.75 s, between the checks
// at 0.7 s and 0.8 s.
TEST_F(ResultModesTest, StruggleShowsItsButtonAtThreeQuartersOfASecond) {
    auto* s = keep(UIResultStruggle::create(1, 1, R"({"battleResult":5})", false));
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(shown(s, "ResultSiege.button_castle"));
    pump.runSeconds(0.7f);
    EXPECT_FALSE(shown(s, "ResultSiege.button_news"));
    pump.runSeconds(0.1f);
    EXPECT_TRUE(shown(s, "ResultSiege.button_news"));
    EXPECT_FALSE(shown(s, "ResultSiege.button_castle"));
    EXPECT_FALSE(shown(s, "chapter_battle"));
}

// The player is put on team 2, so the "b" values are the player's own. Points of 3 to 3 are a draw
// and the comparison goes on; 2 to 5 is a victory for side B and settles it. The third entry, 1 to
// 0, must then make no row, which leaves two.
TEST_F(ResultModesTest, TheVersusJudgementPlayedOnSideBStopsAtTheDecidingCriterion) {
    // These texts must be loaded before the screen is created, because a criterion whose text is
    // missing makes no row.
    Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray":[{"tid":"BTLUI_JUDGE_LIST_du","txtString":"Defeated"},
                          {"tid":"BTLUI_JUDGE_LIST_lu","txtString":"Living"},
                          {"tid":"BTLUI_JUDGE_LIST_hc","txtString":"Held"},
                          {"tid":"BTLUI_JUDGE_VS","txtString":"vs"}]})");
    CLDB::GetUserInfo(kMe)->teamIndex = 2;
    CLDB::GetUserInfo(kEnemy)->teamIndex = 1;
    auto* s = keep(UIResultVersus::create(
        1, 1,
        R"({"battleResult":100,"judgement":[{"nm":"du","a":3,"b":3},{"nm":"lu","a":2,"b":5},{"nm":"hc","a":1,"b":0}]})",
        true));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getRankIndex(), 8);
    const auto& rows = s->getJudgementRows();
    ASSERT_EQ(rows.size(), 2u);
    // Searches inside one row, since the rows carry the same widget names and a search from the
    // root could not tell them apart.
    auto visible = [](engine::ui::Widget* row, const char* name) {
        engine::ui::Widget* w = GUIBase::getChildByNameRec(row, name);
        return w != nullptr && w->isVisible();
    };
    EXPECT_TRUE(visible(rows[0], "typo_draw"));
    EXPECT_FALSE(visible(rows[0], "typo_victory"));
    EXPECT_TRUE(visible(rows[1], "typo_victory"));
    EXPECT_FALSE(visible(rows[1], "typo_lose"));
    // The verdicts inside a row are settled at creation, while the row itself waits hidden for its
    // turn. That is why the checks above can run before any frame is pumped.
    EXPECT_FALSE(rows[0]->isVisible());
    // From here the waits add up to about 0.65, 0.75, 0.85, 1.05, 1.25 and 1.45 s. Chapter, first
    // row and second row appear in the first three intervals, followed by the button and then the
    // centre.
    pump.runSeconds(0.65f);
    EXPECT_TRUE(shown(s, "chapter_judgment"));
    EXPECT_FALSE(rows[0]->isVisible());
    pump.runSeconds(0.1f);
    EXPECT_TRUE(rows[0]->isVisible());
    EXPECT_FALSE(rows[1]->isVisible());
    pump.runSeconds(0.1f);
    EXPECT_TRUE(rows[1]->isVisible());
    EXPECT_FALSE(shown(s, "ResultVersus.button_castle"));
    EXPECT_FALSE(shown(s, "null_center"));
    pump.runSeconds(0.2f);  // 1.07
    EXPECT_FALSE(shown(s, "ResultVersus.button_castle"));  // at 1.15
    pump.runSeconds(0.2f);
    EXPECT_TRUE(shown(s, "ResultVersus.button_castle"));
    EXPECT_FALSE(shown(s, "null_center"));  // at 1.25
    pump.runSeconds(0.2f);
    EXPECT_TRUE(shown(s, "null_center"));
}

// Two things shift or differ here: skill money and a money count-up come first and push the
// judgement back, and the "av" criterion gets a verdict but no score text. With the player on side
// A, 10 against 4 is a victory.
TEST_F(ResultModesTest, VersusShowsItsSkillMoneyBeforeTheJudgementAndTheOverallValueWithoutAScore) {
    Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray":[{"tid":"BTLUI_JUDGE_LIST_av","txtString":"Overall"}]})");
    // Played on side A: the player's points are "a".
    auto* s = keep(UIResultVersus::create(
        1, 1, R"({"battleResult":100,"addMoneyPick":3,"addMoney":50,"judgement":[{"nm":"av","a":10,"b":4}]})", false));
    ASSERT_NE(s, nullptr);
    const auto& rows = s->getJudgementRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(GUIBase::getChildByNameRec(rows[0], "typo_victory")->isVisible());
    EXPECT_FALSE(GUIBase::getChildByNameRec(rows[0], "typo_lose")->isVisible());
    // No score for the overall value: the layout's label is left as it is.
    auto* score = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(rows[0], "text_score"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getStringValue(), "");
    // Skill chapter at 0.6, money at 0.7 and its count-up of 0.5 s from 0.9; the judgement from 1.4.
    const auto at = firstShown(s, {"chapter_skill", "frame_money", "chapter_judgment"}, 120);
    ASSERT_GE(at.at("chapter_skill"), 0);
    // 0.7 s less 0.6 s is 0.1 s, or 3 frames.
    EXPECT_NEAR(at.at("frame_money") - at.at("chapter_skill"), 3, 1);
    // The chapter comes 0.1 s after the judgement part starts at 1.4 s, so the distance from the
    // skill chapter is 0.9 s, or 27 frames.
    EXPECT_NEAR(at.at("chapter_judgment") - at.at("chapter_skill"), 27, 1);  // 1.5 s
    ASSERT_TRUE(pump.runUntil([&] { return rows[0]->isVisible(); }, 10));  // at 1.6
    // Counted from the row at 1.6 s, this reaches 1.9 s, just short of the button at 1.95 s; the
    // next 0.1 s passes it.
    pump.runSeconds(0.3f);
    EXPECT_FALSE(shown(s, "ResultVersus.button_castle"));
    pump.runSeconds(0.1f);
    EXPECT_TRUE(shown(s, "ResultVersus.button_castle"));  // at 1.95
}

// The empty text table replaces the criterion names, so the judgement entry is left out rather
// than shown with a blank title. Three seconds is long past the times at which the ordinary versus
// screen shows its button and centre, so for the tournament player hidden means not coming at all.
TEST_F(ResultModesTest, AJudgementWithoutItsTextMakesNoRowAndTheTournamentPlayerShowsNoButton) {
    Util::TextManager::getInstance()->initWithJsonText(R"({"ParamArray":[]})");
    auto* s = keep(UIResultTournamentBattleUser::create(2, 1, R"({"battleResult":-100,"judgement":[{"nm":"du","a":1,"b":2}]})"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->getJudgementRows().empty());
    pump.runSeconds(3.f);
    EXPECT_FALSE(shown(s, "ResultVersus.button_castle"));
    EXPECT_FALSE(shown(s, "null_center"));
}

// A draw has no winners to list, so the result widgets hold the animation alone. It exists from
// creation and is merely hidden until 0.5 s; the checks at 0.8 s and 0.9 s enclose the button at
// 0.85 s.
TEST_F(ResultModesTest, TheSpectatorsDrawShowsTheDrawAnimationAndNoRows) {
    auto* s = keep(UIResultAudience::create(0, 1, R"({"battleResult":0})"));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getResultWidgets().size(), 1u);
    auto* anm = dynamic_cast<GUIAEAnm*>(s->getResultWidgets()[0]);
    ASSERT_NE(anm, nullptr);
    EXPECT_FALSE(anm->isVisible());
    pump.runSeconds(0.55f);
    EXPECT_TRUE(anm->isVisible());
    EXPECT_FALSE(shown(s, "ResultAudience.button_castle"));
    pump.runSeconds(0.25f);
    EXPECT_FALSE(shown(s, "ResultAudience.button_castle"));
    pump.runSeconds(0.1f);
    EXPECT_TRUE(shown(s, "ResultAudience.button_castle"));  // 0.5 + 0.1 + 0.25
}

// An extra user on team 1 makes two winners. Rows stand 120 apart and the group is raised by 60,
// so the first lies 60 above the template and the second 60 below it, centred on the template's
// place.
TEST_F(ResultModesTest, TheWinnersAreListedLastFirstAndRaisedTogether) {
    addUser(303, 1);
    auto* s = keep(UIResultAudience::create(1, 2, R"({"battleResult":5})"));
    ASSERT_NE(s, nullptr);
    std::vector<engine::ui::Widget*> rows;  // the users of team 1, without the animation
    // The result widgets hold the win animation next to the player rows, so the animation has to
    // be filtered out before rows can be counted or indexed.
    for (engine::ui::Widget* w : s->getResultWidgets())
        if (dynamic_cast<GUIAEAnm*>(w) == nullptr) rows.push_back(w);
    ASSERT_EQ(rows.size(), 2u);
    engine::ui::Widget* model = find(s, "list_red");
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(rows[0]->getPosition().y, model->getPosition().y + 60.f);
    EXPECT_FLOAT_EQ(rows[1]->getPosition().y, model->getPosition().y + 60.f - 120.f);
    EXPECT_FALSE(find(s, "list_blue")->isVisible());
}

// The same opponent wins in both cases, yet the row differs: an ordinary spectator gets the blue
// template with the castle icon hidden, a tournament spectator the red one with castle level 7.
TEST_F(ResultModesTest, TheWinnersRowsTakeTheirSidesColour) {
    CLDB::GetUserInfo(kEnemy)->castleLv = 7;
    struct Case {
        const char* name;
        bool tournament;
        const char* model;  // the row template the winner's row is cloned from
        const char* level;  // the castle level shown, or null for none
    } cases[] = {
        {"a spectator sees the other side win", false, "list_blue", nullptr},
        {"a tournament spectator", true, "list_red", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = R"({"battleResult":-5})";
        // Both branches can meet in one pointer type because the tournament screen derives from
        // the ordinary spectator screen.
        UIResultAudience* s = c.tournament ? UIResultTournamentAudience::create(2, 1, text) : UIResultAudience::create(2, 1, text);
        keep(s);
        ASSERT_NE(s, nullptr);
        std::vector<engine::ui::Widget*> rows;
        for (engine::ui::Widget* w : s->getResultWidgets())
            if (dynamic_cast<GUIAEAnm*>(w) == nullptr) rows.push_back(w);
        ASSERT_EQ(rows.size(), 1u);  // the opponent alone
        // A cloned row keeps the name of its template, which is how the test can tell the colour.
        EXPECT_EQ(rows[0]->getName(), c.model);
        EXPECT_EQ(GUIBase::getChildByNameRec(rows[0], "icon_castle")->isVisible(), c.level != nullptr);
        if (c.level != nullptr) {
            EXPECT_EQ(letters(rows[0], "SL_lv_number"), c.level);
        }
        pump.runSeconds(1.5f);
        EXPECT_TRUE(rows[0]->isVisible());
        EXPECT_EQ(shown(s, "ResultAudience.button_castle"), !c.tournament);
        s->removeFromParent();
    }
}

// Stars delay the money chapter from 0.6 s to 1.8 s. The two checks are at 0.55 s and 0.65 s
// without stars, and at 1.75 s and 1.85 s with them, so the chapter must fall inside the same
// narrow gap in both cases.
TEST_F(ResultModesTest, TheRaidsMoneyChapterWaitsForItsStars) {
    for (const bool stars : {false, true}) {
        SCOPED_TRACE(stars);
        const std::string text = stars ? R"({"addMoney":10,"starList":[1,0,1]})" : R"({"addMoney":10})";
        auto* s = keep(UIResultSubdue::create(1, 1, text, false));
        ASSERT_NE(s, nullptr);
        const float money = stars ? 1.7f : 0.5f;
        pump.runSeconds(money + 0.05f);
        EXPECT_FALSE(shown(s, "chapter_money"));
        EXPECT_EQ(shown(s, "chapter_star"), stars);
        pump.runSeconds(0.1f);
        EXPECT_TRUE(shown(s, "chapter_money"));
        EXPECT_FALSE(shown(s, "ResultSubdue.button_subdue"));
        pump.runSeconds(3.f);
        EXPECT_TRUE(shown(s, "chapter_comment"));
        EXPECT_TRUE(shown(s, "ResultSubdue.button_subdue"));
        s->removeFromParent();
    }
}

// Follows one full raid result from creation to the button and then compares it with a bare one.
// The three rewards have display types 3, 4 and 2: newly got, already got and out of reach. The
// first is marked late, the second is dark and stamped from the start, the third turns dark late.
TEST_F(ResultModesTest, TheRaidsStarsRewardsAndChildrenFrame) {
    const std::string rewards =
        R"("rewardList":[{"itemKind":2,"itemID":1,"itemNum":2,"rewardDisplayType":3},
                         {"itemKind":2,"itemID":2,"itemNum":1,"rewardDisplayType":4},
                         {"itemKind":2,"itemID":1,"itemNum":1,"rewardDisplayType":2}])";
    auto* s = keep(UIResultSubdue::create(1, 1, R"({"addMoney":10,"displayText":1,"starList":[1,0,1],)" + rewards + "}",
                                          false));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(shown(s, "frame_children"));
    engine::ui::Widget* bonus = find(s, "chapter_bonus");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(anms(GUIBase::getChildByNameRec(bonus, "pivot_bonus")), std::vector<std::string>{"bonus"});
    // One icon a reward on the three item pivots, in order; the one already got is dark and stamped at once.
    const auto& icons = s->getBonusItemIcons();
    ASSERT_EQ(icons.size(), 3u);
    const char* const kPivots[] = {"null_item_01", "null_item_02", "null_item_03"};
    // Darkening tints the icon's picture, so a red channel below the full 255 is enough to
    // recognise it.
    auto dark = [](GUIItemIcon* icon) { return icon->getIconPtr()->getPicture()->getColor().r < 255; };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(icons[i]->getParent(), GUIBase::getChildByNameRec(bonus, kPivots[i]));
        // Index 1 is the reward of type 4. The one of type 2 is still bright here and is checked
        // again at the end, which shows that its darkening belongs to the sequence.
        EXPECT_EQ(dark(icons[i]), i == 1);
    }
    EXPECT_EQ(count(anms(icons[1]->getParent()), "zumi"), 1);
    EXPECT_EQ(count(anms(icons[0]->getParent()), "zumi"), 0);
    // The stars: earned ones by their place, the missed one plain; the caution after them (its
    // decorated text stays hidden until then).
    EXPECT_FALSE(shown(s, "text_caution"));
    // The screen has not been stepped yet, so this frame number stands for its time zero.
    const long created = pump.framesStepped();
    ASSERT_TRUE(pump.runUntil([&] { return shown(s, "text_caution"); }, 60));
    EXPECT_NEAR(pump.framesStepped() - created, 37, 1);  // at 1.2 s, give or take the engine's frame
    engine::ui::Widget* stars = find(s, "chapter_star");
    // The list [1,0,1] fills the three pivots in order. The earned first and third get the star
    // named after their own pivot, while the missed second gets the common "starA".
    EXPECT_EQ(anms(GUIBase::getChildByNameRec(stars, "pivot_star_toride")), std::vector<std::string>{"star_toride"});
    EXPECT_EQ(anms(GUIBase::getChildByNameRec(stars, "pivot_star_rakujo")), std::vector<std::string>{"starA"});
    EXPECT_EQ(anms(GUIBase::getChildByNameRec(stars, "pivot_star_boss")), std::vector<std::string>{"star_boss"});
    // The bonus chapter instead of the comment; the new reward marked and the one out of reach darkened
    // before the button.
    started();
    ASSERT_TRUE(pump.runUntil([&] { return shown(s, "ResultSubdue.button_subdue"); }, 300));
    EXPECT_TRUE(shown(s, "chapter_bonus"));
    EXPECT_FALSE(shown(s, "chapter_comment"));
    EXPECT_EQ(count(anms(bonus), "getmark"), 1);
    EXPECT_TRUE(dark(icons[2]));
    EXPECT_FALSE(dark(icons[0]));
    EXPECT_EQ(count(started(), "SE_HAPPY"), 1);
    s->removeFromParent();

    // Without displayText and rewardList, neither the children frame nor the reward icons may
    // appear.
    auto* plain = keep(UIResultSubdue::create(1, 1, R"({"addMoney":10})", false));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(shown(plain, "frame_children"));
    EXPECT_TRUE(plain->getBonusItemIcons().empty());
}

// Calls the static rule directly on hand-made parameters, so no screen or frames are needed.
TEST_F(ResultModesTest, TheTrophyIconStateFollowsTheRewardsAndTheReachedPoints) {
    struct Case {
        const char* name;
        std::vector<int> rewards;  // display types
        // Points before the battle, the limit to reach, and points after it. Landing exactly on
        // the limit counts as reached, as in 10, 50, 50. Starting at the limit does not count as
        // reaching it: 50, 50, 60 without rewards gives 2 instead of 1.
        int from, max, to;
        // Newly reached is 1, already got is 2, out of reach is 3, and 0 is left for a mixed list
        // when the limit is not reached. A mixed list with the limit reached still gives 1.
        int state;
    } cases[] = {
        {"all new and reached", {3, 3}, 10, 50, 60, 1},
        {"all already got", {4}, 10, 50, 40, 2},
        {"none can be got", {2, 2}, 10, 50, 40, 3},
        {"mixed, not reached", {3, 4}, 10, 50, 40, 0},
        {"mixed but reached", {2, 4}, 10, 50, 50, 1},
        {"no rewards, reached", {}, 10, 50, 60, 1},  // an empty list counts as every case
        {"no rewards, not reached", {}, 50, 50, 60, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIResultBase::Param p;
        for (int type : c.rewards) {
            UIResultBase::Reward r;
            r.rewardDisplayType = type;
            p.rewardList.push_back(r);
        }
        p.trophyPt = c.from;
        p.maxTrophyPt = c.max;
        p.resultTrophyPt = c.to;
        EXPECT_EQ(UIResultTrophyBattle::TrophyIconState(p), c.state);
    }
}

// Follows the icon through its drop-in. Icon numbers from 10000 up are drawn mirrored by a
// negative horizontal scale, so 10001 must end at -1.2 by 1.2 where icon 1 has 1.2 both ways.
TEST_F(ResultModesTest, ALaterTrophyIconIsShownMirroredAfterItsDropIn) {
    const std::string dir = ::testing::TempDir() + "result_cues";
    // The cue file is written and its folder added to the search path before loading, since the
    // sound system has to know the cue for the get mark to be counted as started.
    testkit::writeCueBank(dir, "ResultCues.acb", {"SE_TROPHY"});
    engine::FileUtils::getInstance()->addSearchPath(dir + "/", true);
    ASSERT_TRUE(sound->loadStageSoundData("ResultCues.acb"));
    for (const int icon : {1, 10001}) {
        SCOPED_TRACE(icon);
        const std::string text = R"({"battleResult":5,"trophyPt":10,"maxTrophyPt":50,"resultTrophyPt":60,"trophyIcon":)" +
                                 std::to_string(icon) + "}";
        auto* s = keep(UIResultTrophyBattle::create(1, 1, text, false));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getTrophyIconState(), UIResultTrophyBattle::kIconNewlyReached);
        GUITrophyIcon* trophy = s->getTrophyIcon();
        // The icon depends on a master record in the sample data. Without it the test is skipped
        // rather than failed, as there is nothing to animate.
        if (trophy == nullptr) GTEST_SKIP() << "no trophy icon record in the sample data";
        EXPECT_FALSE(trophy->isVisible());
        ASSERT_TRUE(pump.runUntil([&] { return trophy->isVisible(); }, 600));
        pump.runSeconds(0.2f);
        EXPECT_FLOAT_EQ(trophy->getScaleX(), icon >= 10000 ? -1.2f : 1.2f);
        EXPECT_FLOAT_EQ(trophy->getScaleY(), 1.2f);
        EXPECT_GT(trophy->getPosition().y, 50.f);  // still dropping in
        // Empties the sound log while the icon is still falling, so the count below covers the
        // time from here through its landing.
        started();
        pump.runSeconds(1.5f);
        EXPECT_FLOAT_EQ(trophy->getPosition().y, 50.f);
        EXPECT_EQ(count(started(), "SE_TROPHY"), 1);  // the get mark
        pump.runSeconds(1.f);
        EXPECT_TRUE(shown(s, "ResultTrophy.button_trophy"));
        s->removeFromParent();
    }
}

// The chapters wait for the count-ups before them, so the expected times carry their uneven
// lengths, such as the 0.505 s of "UMAP".
TEST_F(ResultModesTest, TheTrophyBattlesChaptersFollowTheirCountUps) {
    // "UMAP" to 13 lasts 0.505 s, "MONEY" to 0 0.5 s, "TOROP" to 0 0.01 s; no points: no gauge count-up.
    auto* s = keep(UIResultTrophyBattle::create(1, 1, R"({"battleResult":5,"addUmap":13,"baseTrophyPt":4})", false));
    ASSERT_NE(s, nullptr);
    const std::vector<std::pair<std::string, float>> chapters = {
        {"frame_umap2", 0.7f},    {"chapter_money", 1.505f}, {"frame_money", 1.605f}, {"chapter_torop", 2.405f},
        {"frame_torop", 2.705f},  {"chapter_exp", 3.015f},   {"gauge_exp", 3.115f},
        {"ResultTrophy.button_trophy", 3.865f},
    };
    std::vector<std::string> names = {"chapter_umap2"};
    for (const auto& c : chapters) names.push_back(c.first);
    const auto at = firstShown(s, names, 200);
    ASSERT_GE(at.at("chapter_umap2"), 0);
    for (const auto& c : chapters) {
        SCOPED_TRACE(c.first);
        ASSERT_GE(at.at(c.first), 0);
        // For "chapter_torop" this is (2.405 - 0.6) * 30 = 54.15 frames. Such fractions are why
        // the tolerance is 1.5 here and not 1.
        EXPECT_NEAR(at.at(c.first) - at.at("chapter_umap2"), (c.second - 0.6f) * 30.f, 1.5);
    }
    EXPECT_FALSE(shown(s, "chapter_bonus"));  // no rewards
    EXPECT_EQ(s->getCountUps().at("UMAP").value, 13);
}

// The detail lines are copies of a hidden template, added one after another as their turn comes. A
// base line is present in all five cases; the ruby and rookie lines appear when their points are
// given. The scale line is the rookie one if there are rookie points and the plain bonus one
// otherwise.
TEST_F(ResultModesTest, TheTrophyDetailLinesFollowTheBaseRubyAndRookiePoints) {
    struct Case {
        const char* name;
        std::string extra;
        std::vector<std::string> lines;  // the detail lines, top to bottom, with their numbers
        std::vector<std::string> numbers;
        const char* bonusLine;  // the scale line shown, or null
    } cases[] = {
        {"a negative base shows 0", R"("baseTrophyPt":-5)", {"text_fight_torop_base"}, {"0"}, nullptr},
        {"the ruby step", R"("baseTrophyPt":20,"ruby200TrophyPt":7)",
         {"text_fight_torop_base", "text_fight_torop_ruby200"}, {"+20", "+7"}, nullptr},
        {"the rookie step", R"("baseTrophyPt":20,"rookieBonusPoint":3)",
         {"text_fight_torop_base", "text_fight_torop_rookieBonus"}, {"+20", "+3"}, nullptr},
        {"both steps and a scale", R"("baseTrophyPt":20,"ruby200TrophyPt":7,"rookieBonusPoint":3,"trophyPtScale":2000)",
         {"text_fight_torop_base", "text_fight_torop_ruby200", "text_fight_torop_rookieBonus"}, {"+20", "+7", "+3"},
         "null_battle_rookie"},
        {"a scale without rookie", R"("baseTrophyPt":20,"trophyPtScale":3000)", {"text_fight_torop_base"}, {"+20"},
         "null_battle_bonus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = keep(UIResultTrophyBattle::create(1, 1, "{\"battleResult\":5," + c.extra + "}", false));
        ASSERT_NE(s, nullptr);
        engine::ui::Widget* model = find(s, "text_fight_torop");
        ASSERT_NE(model, nullptr);
        auto* parent = dynamic_cast<engine::ui::Widget*>(model->getParent());
        ASSERT_NE(parent, nullptr);
        auto line = [&](const std::string& name) { return GUIBase::getChildByNameRec(parent, name); };
        // The base line does not exist at creation, so the test waits for the widget itself and
        // not just for its visibility. Its frame is the starting point for the timing below.
        ASSERT_TRUE(pump.runUntil([&] { return line("text_fight_torop_base") != nullptr; }, 300));
        const long base = pump.framesStepped();
        ASSERT_TRUE(pump.runUntil([&] { return shown(s, "frame_torop"); }, 60));
        // Each step and the scale line put the frame 0.1 s later.
        const int extras = static_cast<int>(c.lines.size()) - 1 + (c.bonusLine ? 1 : 0);
        // With nothing extra the frame follows after 6 frames. Two further steps and a scale line
        // make 3 extras, so 6 + 3 * 3 = 15 frames.
        EXPECT_NEAR(pump.framesStepped() - base, 6 + 3 * extras, 1);
        for (size_t i = 0; i < c.lines.size(); ++i) {
            SCOPED_TRACE(c.lines[i]);
            engine::ui::Widget* w = line(c.lines[i]);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(letters(w, "NR_torop"), c.numbers[i]);
            if (i > 0) {
                // Lines are stacked 30 apart without gaps for absent ones: if the ruby line is
                // left out, the rookie line moves up to stand directly under the base.
                EXPECT_FLOAT_EQ(w->getPosition().y, line(c.lines[i - 1])->getPosition().y - 30.f);
            }
        }
        for (const char* other : {"text_fight_torop_ruby200", "text_fight_torop_rookieBonus"})
            if (std::find(c.lines.begin(), c.lines.end(), other) == c.lines.end()) {
                // A line without points is not made at all, which is stricter than being hidden.
                EXPECT_EQ(line(other), nullptr) << other;
            }
        EXPECT_FALSE(model->isVisible());
        for (const char* bonus : {"null_battle_bonus", "null_battle_rookie"})
            EXPECT_EQ(shown(s, bonus), c.bonusLine != nullptr && std::string(bonus) == c.bonusLine) << bonus;
        if (c.bonusLine != nullptr) {
            EXPECT_EQ(letters(find(s, c.bonusLine), "NR_bonus"), std::to_string(s->getParam().trophyScale));
        }
        s->removeFromParent();
    }
}

// The total is 3 + 0 + 2 = 5 and is known at creation, while the displayed count reaches it later.
// A zero part adds nothing and gets no line of its own.
TEST_F(ResultModesTest, TheStadiumCountsItsCoinsLineByLine) {
    auto* s = keep(UIResultStadium::create(1, 1, R"({"battleResult":5,"coinBattleResult":3,"coinCharaBonus":0,"coinWinCount":2})",
                                           false));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getCoinTotal(), 5);
    // Asserted first because at() throws on a missing key and would end the test without a
    // readable message.
    ASSERT_EQ(s->getCountUps().count("COIN"), 1u);
    EXPECT_EQ(s->getCountUps().at("COIN").to, 5);
    engine::ui::Widget* model = find(s, "text_bonus_badge_coin");
    ASSERT_NE(model, nullptr);
    // Copies keep the template's name, so the count includes the template itself even after it has
    // been hidden.
    auto lines = [model] {
        int n = 0;
        for (engine::Node* c : model->getParent()->getChildren()) n += c->getName() == "text_bonus_badge_coin" ? 1 : 0;
        return n;
    };
    pump.runSeconds(0.55f);
    EXPECT_FALSE(shown(s, "chapter_coin"));
    pump.runSeconds(0.5f);  // the three lines: the zero bonus makes none
    EXPECT_TRUE(shown(s, "chapter_coin"));
    EXPECT_EQ(lines(), 3);  // the model and two lines
    EXPECT_FALSE(model->isVisible());
    pump.runSeconds(0.1f);
    EXPECT_TRUE(shown(s, "frame_badge_coin"));
    EXPECT_FALSE(shown(s, "ResultStadium.button_stadium"));
    pump.runSeconds(3.f);
    EXPECT_EQ(s->getCountUps().at("COIN").value, 5);
    EXPECT_TRUE(shown(s, "ResultStadium.button_stadium"));
}

// --- the league screen

TEST_F(ResultModesTest, TheLeaguesRightButtonFollowsTheResult) {
    // The tuning value gives a series length of 3 for texts that carry no maxWinCount. The
    // perfect-win case depends on it: 2 wins out of 3 leave another battle to play.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
        R"({"ParamArray":[{"id":9010,"key":"LEAGUE_SERIAL_BATTLE_MAX_COUNT","value":3}]})"));
    // After a loss, a ticket saves a player with 0 rubies against a cost of 10, and without one
    // the button is the short one. With enough rubies the rematch count decides: none given means
    // no limit, 0 ends the series, 4 gives the limited button. Being able to continue is a
    // separate value, still true when no rematch is left.
    struct Case {
        const char* name;
        // As the case names say, 0 is a draw, 1 a win, 2 a loss and 3 a perfect win; 7 stands for
        // a value outside these and is treated like the draw.
        int winLose;
        std::string extra;
        int mode;
        bool continues;
    } cases[] = {
        {"draw", 0, "", UIResultLeague::kModeEnd, true},
        {"win in the series", 1, R"("winCount":1,"maxWinCount":3)", UIResultLeague::kModeBattle, true},
        {"the series' last win", 1, R"("winCount":3,"maxWinCount":3)", UIResultLeague::kModeEnd, false},
        {"perfect win, length from the tuning", 3, R"("winCount":2)", UIResultLeague::kModeBattle, true},
        {"a ticket without rubies", 2, R"("haveRuby":0,"revengeCost":10,"rebattleAgainCount":5,"leagueRematchTicketCount":1)",
         UIResultLeague::kModeRevengeTicket, true},
        {"short of rubies", 2, R"("haveRuby":0,"revengeCost":10,"rebattleAgainCount":5)",
         UIResultLeague::kModeRevengeShort, true},
        {"no limit and rubies", 2, R"("haveRuby":20,"revengeCost":10)", UIResultLeague::kModeRevenge, true},
        {"no rematch left", 2, R"("haveRuby":20,"revengeCost":10,"rebattleAgainCount":0)", UIResultLeague::kModeEnd,
         true},
        {"rematches left", 2, R"("haveRuby":20,"revengeCost":10,"rebattleAgainCount":4)",
         UIResultLeague::kModeRevengeLimit, true},
        {"an unexpected value", 7, "", UIResultLeague::kModeEnd, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "{\"battleResult\":5" + (c.extra.empty() ? "" : "," + c.extra) + "}";
        auto* s = keep(UIResultLeague::create(c.winLose, 1, text));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getRightButtonMode(), c.mode);
        EXPECT_EQ(s->getCanContinue(), c.continues);
        EXPECT_FALSE(shown(s, UIResultLeague::getRightButtonName(c.mode)));
        pump.runSeconds(6.f);
        EXPECT_TRUE(shown(s, "ResultLeague.button_castle"));
        // The draw and the unexpected value are left out, so the right button, the centre and the
        // opponents' frame are required after a win or a loss alone.
        if (c.winLose != 0 && c.winLose != 7) {
            EXPECT_TRUE(shown(s, UIResultLeague::getRightButtonName(c.mode)));
            EXPECT_TRUE(shown(s, "null_center"));
            EXPECT_TRUE(shown(s, "frame_enemy"));
        }
        if (c.mode == UIResultLeague::kModeRevengeShort) {  // greyed as a whole
            EXPECT_EQ(find(s, UIResultLeague::getRightButtonName(c.mode))->getColor(), engine::Color3B(128, 128, 128));
        }
        for (int other = 1; other <= 8; ++other) {  // one right button at a time (mode 3: no limit text shown)
            if (other != c.mode) {
                EXPECT_FALSE(shown(s, UIResultLeague::getRightButtonName(other))) << other;
            }
        }
        s->removeFromParent();
    }
}

// The battle button is filled in at creation whatever the mode: the lost case reads "0" although
// its mode is the end one. Three wins out of nine show the number 3, but the fourth win replaces
// the number by the last-battle text.
TEST_F(ResultModesTest, TheLeaguesEndOfTheSeriesAndTheWinsOnItsBattleButton) {
    Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray":[{"tid":"BTLUI_CONTI_BTN_BATTLE_LAST","txtString":"LAST"},
                          {"tid":"BTLUI_CONTI_BTN_END","txtString":"End"},
                          {"tid":"BTLUI_CONTI_BTN_END_2","txtString":"End after a loss"}]})");
    struct Case {
        const char* name;
        int winLose;
        std::string extra;
        const char* number;  // the battle button's count, and its last-battle text
        const char* last;
        // False just for the win that completes the series, 3 of 3, where there is no further
        // decision to count down to.
        bool countFrame;
        const char* endText;
    } cases[] = {
        {"the first win", 1, R"("winCount":1,"maxWinCount":9)", "1", "", true, "End"},
        {"the third win", 1, R"("winCount":3,"maxWinCount":9)", "3", "", true, "End"},
        {"the fourth win is the last battle", 1, R"("winCount":4,"maxWinCount":9)", "", "LAST", true, "End"},
        {"the series' last win", 1, R"("winCount":3,"maxWinCount":3)", "3", "", false, "End"},
        {"no rematch left", 2, R"("winCount":0,"haveRuby":20,"revengeCost":10,"rebattleAgainCount":0)", "0", "", true,
         "End after a loss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = keep(UIResultLeague::create(c.winLose, 1, "{\"battleResult\":5," + c.extra + "}"));
        ASSERT_NE(s, nullptr);
        engine::ui::Widget* battle = find(s, "ResultLeague.button_battle");
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(letters(battle, "NC_number"), c.number);
        EXPECT_EQ(letters(battle, "NC_last"), c.last);
        // Searched inside the end image and not from the root, so that the label checked is the
        // one belonging to it. Its text depends on whether the battle was lost.
        auto* end = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(find(s, "image_battle_end"), "text_end"));
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->getStringValue(), c.endText);
        EXPECT_EQ(end->getColor().r, 166);
        EXPECT_FALSE(shown(s, "text_waring"));  // the points warning waits for its step
        pump.runSeconds(6.f);
        EXPECT_TRUE(shown(s, "text_waring"));
        EXPECT_EQ(shown(s, "image_battle_end"), s->getRightButtonMode() == UIResultLeague::kModeEnd);
        EXPECT_TRUE(shown(s, "null_center"));
        EXPECT_EQ(GUIBase::getChildByNameRec(find(s, "null_center"), "frame_count")->isVisible(), c.countFrame);
        s->removeFromParent();
    }
}

// The pivot exists in the layout either way, so its visibility is checked together with its
// animations: without the flag it must be hidden and also hold no stamp.
TEST_F(ResultModesTest, TheLeaguesChallengeStampOnlyWhenTheTextAsks) {
    for (const bool stamp : {false, true}) {
        SCOPED_TRACE(stamp);
        auto* s = keep(UIResultLeague::create(
            1, 1, std::string(R"({"battleResult":5,"winCount":1,"maxWinCount":3)") + (stamp ? R"(,"isDispKakuueStamp":1})" : "}")));
        ASSERT_NE(s, nullptr);
        engine::ui::Widget* pivot = GUIBase::getChildByNameRec(find(s, "null"), "pivot_challenge_bonus");
        ASSERT_NE(pivot, nullptr);
        EXPECT_EQ(pivot->isVisible(), stamp);
        EXPECT_EQ(anms(pivot), stamp ? std::vector<std::string>{"kakuue"} : std::vector<std::string>{});
        s->removeFromParent();
    }
}

// The displayed number follows setCountDown() from the start, but the tick is held back until the
// left button is up. Below zero the display stops at 0 and makes no sound.
TEST_F(ResultModesTest, TheLeaguesCountDownSoundsOnlyOnceTheButtonsAreUp) {
    auto* s = keep(UIResultLeague::create(1, 1, R"({"battleResult":5,"winCount":1,"maxWinCount":3})"));
    ASSERT_NE(s, nullptr);
    engine::ui::Widget* centre = find(s, "null_center");
    EXPECT_EQ(letters(centre, "NC_count"), "10");
    started();
    s->setCountDown(7);  // the left button is not up yet: silent
    EXPECT_EQ(letters(centre, "NC_count"), "7");
    EXPECT_EQ(count(started(), "SE_COUNT"), 0);
    pump.runSeconds(6.f);
    ASSERT_TRUE(shown(s, "ResultLeague.button_castle"));
    // Clears the sounds made during the six seconds of the sequence, so the count below belongs to
    // the next call alone.
    started();
    s->setCountDown(3);
    EXPECT_EQ(letters(centre, "NC_count"), "3");
    EXPECT_EQ(count(started(), "SE_COUNT"), 1);
    s->setCountDown(-2);  // below 0: 0, silently
    EXPECT_EQ(letters(centre, "NC_count"), "0");
    EXPECT_EQ(count(started(), "SE_COUNT"), 0);
}

// The opponents' balloon sums up two players, while the teammate's row speaks for one. One refusal
// among the opponents still reads as choosing; the balloon turns to "Gone" when one has declined
// and the other is disconnected. An agreement replaces the comment with a sign, and which one
// depends on who lost: the losing side asks for revenge, the winning side for the next battle.
TEST_F(ResultModesTest, TheLeaguesBalloonAndTeammateRowFollowTheDecisions) {
    Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray":[{"tid":"BTLUI_CONTI_FRAME_ENEMY_COMMENT_A","txtString":"Choosing"},
                          {"tid":"BTLUI_CONTI_FRAME_ENEMY_COMMENT_B","txtString":"Gone"},
                          {"tid":"BTLUI_CONTI_FRAME_FRIEND_COMMENT_A","txtString":"Thinking"},
                          {"tid":"BTLUI_CONTI_FRAME_FRIEND_COMMENT_B","txtString":"No"},
                          {"tid":"BTLUI_CONTI_FRAME_FRIEND_COMMENT_C","txtString":"Offline"}]})");
    using DataBase::CONTINUANCE_REPLY_NG;
    using DataBase::CONTINUANCE_REPLY_NONE;
    using DataBase::CONTINUANCE_REPLY_OK;
    using DataBase::CONTINUANCE_REPLY_OK_FINAL;
    using DataBase::USER_STATE_CONNECTING;
    using DataBase::USER_STATE_DISCONNECTED;
    // Reply and connection are kept apart because a disconnected player counts as gone even while
    // the reply is still NONE.
    struct Party {
        int reply;
        int state;
    };
    struct Case {
        const char* name;
        int winLose;
        Party mate, enemy1, enemy2;
        const char* balloon;  // the balloon's shown part, and its comment
        const char* balloonComment;
        const char* mateShows;  // the teammate row's shown part, and its comment
        const char* mateComment;
    } cases[] = {
        {"everyone still choosing", 2, {CONTINUANCE_REPLY_NONE, USER_STATE_CONNECTING},
         {CONTINUANCE_REPLY_NONE, USER_STATE_CONNECTING}, {CONTINUANCE_REPLY_NONE, USER_STATE_CONNECTING}, "text_comment",
         "Choosing", "text_comment", "Thinking"},
        {"one opponent of two declined", 2, {CONTINUANCE_REPLY_NG, USER_STATE_CONNECTING},
         {CONTINUANCE_REPLY_NG, USER_STATE_CONNECTING}, {CONTINUANCE_REPLY_NONE, USER_STATE_CONNECTING}, "text_comment",
         "Choosing", "text_comment", "No"},
        {"both opponents gone", 2, {CONTINUANCE_REPLY_NONE, USER_STATE_DISCONNECTED},
         {CONTINUANCE_REPLY_NG, USER_STATE_CONNECTING}, {CONTINUANCE_REPLY_NONE, USER_STATE_DISCONNECTED},
         "text_comment", "Gone", "text_comment", "Offline"},
        {"an opponent takes the next battle after a loss", 2, {CONTINUANCE_REPLY_OK, USER_STATE_CONNECTING},
         {CONTINUANCE_REPLY_OK, USER_STATE_CONNECTING}, {CONTINUANCE_REPLY_NONE, USER_STATE_CONNECTING}, "type_battle",
         nullptr, "type_revenge", nullptr},
        {"an opponent wants revenge after a win", 1, {CONTINUANCE_REPLY_OK_FINAL, USER_STATE_CONNECTING},
         {CONTINUANCE_REPLY_OK, USER_STATE_CONNECTING}, {CONTINUANCE_REPLY_NONE, USER_STATE_CONNECTING},
         "type_revenge", nullptr, "type_battle", nullptr},
    };
    addUser(303, 1)->name = "Mate";
    addUser(404, 2);
    gBattleClientInfo.setMemberCount(2, 2);
    auto set = [](unsigned id, const Party& p) {
        CLDB::GetUserInfo(id)->continuanceReply = p.reply;
        CLDB::GetUserInfo(id)->connectState = p.state;
    };
    auto label = [](engine::ui::Widget* parent, const char* name) {
        auto* l = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(parent, name));
        return l ? l->getStringValue() : std::string("<no label>");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // User records outlive the screens of the loop. Resetting all four before creation keeps
        // the replies of the previous case from affecting the new screen.
        for (unsigned id : {kMe, 303u, kEnemy, 404u}) set(id, {CONTINUANCE_REPLY_NONE, USER_STATE_CONNECTING});
        auto* s = keep(UIResultLeague::create(c.winLose, 2, R"({"battleResult":5,"winCount":1,"maxWinCount":3})"));
        ASSERT_NE(s, nullptr);
        set(303, c.mate);
        set(kEnemy, c.enemy1);
        set(404, c.enemy2);
        // The records were changed after creation, so the screen has to be told to read them
        // again. Calling this directly avoids pumping frames just for the update.
        s->updateStatus();
        engine::ui::Widget* balloon = find(s, "frame_enemy");
        for (const char* part : {"text_comment", "type_battle", "type_revenge"})
            EXPECT_EQ(GUIBase::getChildByNameRec(balloon, part)->isVisible(), std::string(part) == c.balloon) << part;
        if (c.balloonComment != nullptr) {
            EXPECT_EQ(label(balloon, "text_comment"), c.balloonComment);
        }
        engine::ui::Widget* row = nullptr;
        // The row is looked up by user id, so the test does not depend on the order of the
        // members.
        for (const auto& m : s->getMembers())
            if (m.userID == 303) row = m.row;
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(GUIBase::getChildByNameRec(row, "text_player")->isVisible());
        EXPECT_EQ(label(row, "text_player"), "Mate");
        // Together with the comparison this requires exactly one part to be visible: the expected
        // one on and the other three off.
        for (const char* part : {"text_comment", "type_battle", "type_revenge", "type_revenge_free"})
            EXPECT_EQ(GUIBase::getChildByNameRec(row, part)->isVisible(), std::string(part) == c.mateShows) << part;
        if (c.mateComment != nullptr) {
            EXPECT_EQ(label(row, "text_comment"), c.mateComment);
        }
        s->removeFromParent();
    }
}

// A win that would normally offer another battle must offer nothing when the text cannot be read,
// so all eight modes are tried, as well as the opponents' frame and the centre.
TEST_F(ResultModesTest, AnUnparsedLeagueTextShowsOnlyTheLeftButton) {
    auto* s = keep(UIResultLeague::create(1, 1, "-"));
    ASSERT_NE(s, nullptr);
    pump.runSeconds(3.f);
    EXPECT_TRUE(shown(s, "ResultLeague.button_castle"));
    for (int mode = 1; mode <= 8; ++mode) EXPECT_FALSE(shown(s, UIResultLeague::getRightButtonName(mode))) << mode;
    EXPECT_FALSE(shown(s, "frame_enemy"));
    EXPECT_FALSE(shown(s, "null_center"));
}

// The names are released directly, whether or not the screen offers that button, so the acceptance
// rule is tested apart from the choice of button. Rubies equal to the cost are enough, 10 for 10,
// while 5 for 10 is refused. The limited button also needs a rematch left, and the short one is
// refused outright.
TEST_F(ResultModesTest, LeaguePressesAreAcceptedOnlyWhenAffordable) {
    struct Case {
        const char* button;
        std::string extra;
        int action;
    } cases[] = {
        {"ResultLeague.button_revenge", R"("haveRuby":5,"revengeCost":10)", UIResultBase::kActionNone},
        {"ResultLeague.button_revenge", R"("haveRuby":10,"revengeCost":10)", UIResultBase::kActionContinue},
        {"ResultLeague.button_revenge_limit", R"("haveRuby":10,"revengeCost":10,"rebattleAgainCount":0)",
         UIResultBase::kActionNone},
        {"ResultLeague.button_revenge_ticket", R"("rebattleAgainCount":1)", UIResultBase::kActionContinue},
        {"ResultLeague.button_revenge_short", "", UIResultBase::kActionNone},
        {"ResultLeague.button_revenge_free", "", UIResultBase::kActionContinue},
        {"ResultLeague.button_castle", "", UIResultBase::kActionToCastle},
        // Names are compared whatever their case.
        {"resultleague.BUTTON_CASTLE", "", UIResultBase::kActionToCastle},
        {"RESULTLEAGUE.button_revenge", R"("haveRuby":10,"revengeCost":10)", UIResultBase::kActionContinue},
        {"ResultLeague.Button_Revenge_Short", "", UIResultBase::kActionNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.extra);
        const std::string text = "{\"battleResult\":-5" + (c.extra.empty() ? "" : "," + c.extra) + "}";
        auto* s = keep(UIResultLeague::create(2, 1, text));
        ASSERT_NE(s, nullptr);
        pump.step();
        release(c.button);
        pump.step();
        EXPECT_EQ(s->getSelectedAction(), c.action);
        // An accepted press moves the button step to 4. A refusal leaves it at 1, where the screen
        // goes on listening for another press.
        EXPECT_EQ(s->getButtonStep(), c.action == UIResultBase::kActionNone ? 1 : 4);
        EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr);  // cleared even when refused
        s->removeFromParent();
    }
}

// The ticket button carries two texts that take turns in one place. The limit is up first, the
// ticket count by 1.6 s, and the limit again by 3.1 s; checking both widgets at each point makes
// sure that they do not overlap.
TEST_F(ResultModesTest, TheTicketAndLimitTextsBlinkInTurn) {
    auto* s = keep(UIResultLeague::create(
        2, 1, R"({"battleResult":-5,"haveRuby":0,"revengeCost":10,"rebattleAgainCount":5,"leagueRematchTicketCount":1})"));
    ASSERT_NE(s, nullptr);
    engine::ui::Widget* ticket = find(s, "ResultLeague.button_revenge_ticket");
    ASSERT_NE(ticket, nullptr);
    engine::ui::Widget* limit = GUIBase::getChildByNameRec(ticket, "text_limit");
    // The local name hides the counting helper that other tests use, so the helper cannot be
    // called by its plain name in this test.
    engine::ui::Widget* count = GUIBase::getChildByNameRec(ticket, "text_ticket");
    ASSERT_NE(limit, nullptr);
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(limit->isVisible());
    EXPECT_FALSE(count->isVisible());
    pump.runSeconds(1.6f);
    EXPECT_FALSE(limit->isVisible());
    EXPECT_TRUE(count->isVisible());
    pump.runSeconds(1.5f);
    EXPECT_TRUE(limit->isVisible());
    EXPECT_FALSE(count->isVisible());
}

// With 0 rubies against a cost of 10 the player starts on the short button. Once the connected
// teammate agrees, the update must swap it for the free one and hide the old button, so that two
// right buttons are not up together.
TEST_F(ResultModesTest, ATeammatesAgreementOffersTheFreeRematch) {
    DataBase::UserInfo* mate = addUser(303, 1);
    mate->name = "Mate";
    mate->connectState = DataBase::USER_STATE_CONNECTING;
    gBattleClientInfo.setMemberCount(2, 2);
    auto* s = keep(UIResultLeague::create(2, 2, R"({"battleResult":-5,"haveRuby":0,"revengeCost":10})"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getRightButtonMode(), UIResultLeague::kModeRevengeShort);
    ASSERT_EQ(s->getMembers().size(), 2u);
    EXPECT_TRUE(shown(s, "frame_friend_two"));
    CLDB::GetUserInfo(303)->continuanceReply = DataBase::CONTINUANCE_REPLY_OK;
    s->updateStatus();
    EXPECT_EQ(s->getRightButtonMode(), UIResultLeague::kModeRevengeFree);
    EXPECT_TRUE(shown(s, "ResultLeague.button_revenge_free"));
    EXPECT_FALSE(shown(s, "ResultLeague.button_revenge_short"));
}

// The update may run many times while the opponent's reply stays the same. Calling it twice shows
// that the change is announced once: the flag and the sign stay, and the sound is not repeated.
TEST_F(ResultModesTest, AnOpponentsAgreementAfterAWinShowsTheRevengeOnce) {
    auto* s = keep(UIResultLeague::create(1, 1, R"({"battleResult":5,"winCount":1,"maxWinCount":3})"));
    ASSERT_NE(s, nullptr);
    const std::string dir = ::testing::TempDir() + "result_cues";
    // Uses the same folder and file name as the trophy icon test. Each writes its own cue list
    // before loading, so neither depends on the order in which they run.
    testkit::writeCueBank(dir, "ResultCues.acb", {"SE_REMATCH"});
    engine::FileUtils::getInstance()->addSearchPath(dir + "/", true);
    ASSERT_TRUE(sound->loadStageSoundData("ResultCues.acb"));
    CLDB::GetUserInfo(kEnemy)->connectState = DataBase::USER_STATE_CONNECTING;
    CLDB::GetUserInfo(kEnemy)->continuanceReply = DataBase::CONTINUANCE_REPLY_OK;
    started();
    s->updateStatus();
    s->updateStatus();
    EXPECT_TRUE(s->isRevengeShown());
    EXPECT_EQ(count(started(), "SE_REMATCH"), 1);
    EXPECT_TRUE(GUIBase::getChildByNameRec(find(s, "frame_enemy"), "type_revenge")->isVisible());
}

}  // namespace
}  // namespace resulttest
