// The growth controllers' base, the bars over the town's buildings and the
// count-down timer of screens, on the town controller of the menu tests and
// the test kit's clock.
#include <gtest/gtest.h>

#include <string>

#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/growth/GrowCtrlBase.h"
#include "CastleTown/ui/CsltTimer.h"
#include "GUI/Text/GUIFont.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/ui/TrnUnitGauge.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "TownMenuKit.h"
#include "Util/LabelASFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"

namespace {

using CslTown::GrowCtrlBase;
using CslTown::RemainGauge;
using CslTown::TrnUnitGauge;

// A job of the test's own timing.
class TestGrowCtrl : public GrowCtrlBase {
public:
    // Constructs, initialises and autoreleases, so the caller owns no reference. The controller
    // lasts until the pool is drained unless something retains it, such as a parent node.
    static TestGrowCtrl* create(CslTown::MainController& controller) {
        auto* ctrl = new TestGrowCtrl(controller);
        ctrl->init();
        ctrl->autorelease();
        return ctrl;
    }
    using GrowCtrlBase::setTiming;
    using GrowCtrlBase::showRemain;
    using GrowCtrlBase::updateProgress;
    std::string getRemainGaugeTitle() const override { return title; }
    std::string title;

private:
    using GrowCtrlBase::GrowCtrlBase;
};

// Fixture with its own remaining-time formats and warning texts and a server clock fixed at kNow.
// The expected strings in the tests follow from these formats: %2d pads to two places, so one
// minute and one second reads " 1m 1s" with a leading space.
class FieldGaugesTest : public apitest::TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(std::string(R"({"ParamArray": [
            {"tid": "REMAIN_FMT_MIN_SEC", "txtString": "%2dm%2ds"},
            {"tid": "REMAIN_FMT_HOUR_MIN", "txtString": "%2dh%2dm"},
            {"tid": "REMAIN_FMT_DAY_HOUR", "txtString": "%2dd%2dh"},
            {"tid": "UI_TM_GAUGE_LAB", "txtString": "Lab up"},
            {"tid": "UI_TXT_END_IMM_EGG_HATCH", "txtString": "hatch now?"},
            {"tid": "WARN_LESS_KEEN_FMT", "txtString": "keen short %d"},
            {"tid": "WARN_LESS_FOOD_FMT", "txtString": "food short %d"},
            {"tid": "WARN_LESS_KEEN_MAX", "txtString": "keen max"}, {"tid": "WARN_LESS_FOOD_MAX", "txtString": "food max"},
            {"tid": "WARN_MAKE_NOT_END", "txtString": "not yet"}, {"tid": "WARN_MAKE_NO_NEXT", "txtString": "no next"},
            {"tid": "WARN_SKL_LESS_UNIT_LV", "txtString": "unit low"}, {"tid": "WARN_SKL_LESS_LAB_LV", "txtString": "lab low"},
            {"tid": "WARN_LESS_RARE_BUGU_COUPON", "txtString": "coupons"}, {"tid": "WARN_LESS_KIBIDANGO", "txtString": "kibi"},
            {"tid": "WARN_LESS_CSL_LV", "txtString": "castle low"}, {"tid": "WARN_GROWCTRL_UNKNOWN", "txtString": "unknown"}
        ]})")));
        serverTimeAt(kNow);
    }
    static constexpr int64_t kNow = 1798372800000LL;  // 2026-12-27 12:00:00 UTC
    // Puts a new bar on the field layer, which then holds it. It can return null, so tests check
    // the result before using it.
    RemainGauge* putGauge() {
        RemainGauge* gauge = RemainGauge::create(*controller);
        if (gauge) controller->addNodeToFieldLayer(gauge, 5100);
        return gauge;
    }
    static std::string titleOf(RemainGauge* gauge, const char* frame) {
        // The frame is looked up first because the working and the finished frame both have a
        // child called "text"; a search from the root would find just one of them.
        engine::ui::Widget* label = GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(gauge->getRootWidget(), frame), "text");
        auto* text = label ? dynamic_cast<GUIStFont2Cache*>(label->getChildByName(GUIBase::kStFont2Name)) : nullptr;
        return text && text->getStringValue() ? text->getStringValue() : "<none>";
    }
    static std::string timeOf(RemainGauge* gauge) {
        Util::LabelASFont* label = gauge->getLabelAS(gauge->getTimeLabelIndex());
        return label ? label->getString() : "<none>";
    }
};

TEST_F(FieldGaugesTest, RemainingSecondsRoundUpAndNeverGoBelowZero) {
    TestGrowCtrl* ctrl = TestGrowCtrl::create(*controller);
    // No timing has been set yet, and that must read as nothing left rather than as some leftover
    // value.
    EXPECT_EQ(ctrl->getRemainSec(), 0) << "right after construction";
    EXPECT_FALSE(ctrl->isTouchable());
    EXPECT_FALSE(ctrl->touched()) << "the base takes no tap";
    // Part of a second counts as a whole one: 1 ms gives 1, 1001 ms gives 2 and 59999 ms gives 60.
    // Zero and negative durations give 0. The last case, 2^62 ms, does not fit an int in seconds
    // and is held at the largest int instead of wrapping round.
    const struct {
        int64_t duration;
        int seconds;
    } cases[] = {{1, 1}, {1000, 1}, {1001, 2}, {0, 0}, {-5, 0}, {59999, 60}, {86400000, 86400},
                 {int64_t(1) << 62, 2147483647}};
    for (const auto& c : cases) {
        // The start is the present moment, so the time left equals the duration. The last argument
        // stays at 1000 throughout and has no effect on the seconds.
        ctrl->setTiming(now(), c.duration, 1000);
        EXPECT_EQ(ctrl->getRemainSec(), c.seconds) << c.duration;
    }
    // An end already passed: the start lies further back than the duration.
    ctrl->setTiming(now() - 5000, 3000, 3000);
    // The job ended 2000 ms ago, which reads as 0 and not as -2.
    EXPECT_EQ(ctrl->getRemainSec(), 0);
    clock.advanceMillis(1);
    ctrl->setTiming(now(), 1500, 1500);
    clock.advanceMillis(600);
    // 1500 ms less the 600 that passed leaves 900 ms; cutting off instead of rounding up would
    // show 0 while the job still runs.
    EXPECT_EQ(ctrl->getRemainSec(), 1) << "900 ms left on the kit's clock";
}

TEST_F(FieldGaugesTest, ProgressIsTheElapsedFractionAndAZeroCycleIsOver) {
    // Progress is one minus remain over cycle, held between 0 and 1: 250 of 1000 left gives 0.75,
    // and 1500 of 1000 gives 0, not -0.5. A cycle of zero or less counts as over whatever remains,
    // which also avoids dividing by zero.
    const struct {
        int64_t remain, cycle;
        float progress;
    } cases[] = {{0, 1000, 1.f}, {250, 1000, 0.75f}, {1000, 1000, 0.f}, {1500, 1000, 0.f}, {-1, 1000, 1.f},
                 {100, 0, 1.f}, {0, 0, 1.f}, {100, -5, 1.f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GrowCtrlBase::progressOf(c.remain, c.cycle), c.progress) << c.remain << " / " << c.cycle;
}

TEST_F(FieldGaugesTest, ErrorKindsGiveTheirWarningTexts) {
    TestGrowCtrl* ctrl = TestGrowCtrl::create(*controller);
    // Kinds 1 and 2 return the format with its %d still in place, so the caller has to fill in the
    // amount. Kind 9 has the unknown text as its own, and values outside the list, negative ones
    // included, fall back to the same text.
    const struct {
        int kind;
        const char* text;
    } cases[] = {{0, ""}, {1, "keen short %d"}, {2, "food short %d"}, {3, "keen max"}, {4, "food max"},
                 {5, "not yet"}, {6, "no next"}, {7, "unit low"}, {8, "lab low"}, {9, "unknown"}, {10, "coupons"},
                 {11, "kibi"}, {12, "castle low"}, {13, "unknown"}, {-1, "unknown"}, {1000, "unknown"}};
    for (const auto& c : cases)
        EXPECT_EQ(ctrl->getErrStr(static_cast<GrowCtrlBase::EGrowErr>(c.kind)), c.text) << c.kind;
    EXPECT_EQ(ctrl->getEndImmDialogMsg(), "hatch now?");
    std::string out;
    // 61000 ms is one minute and one second, which takes the minute and second format.
    GrowCtrlBase::remainMsecToString(61000, out);
    EXPECT_EQ(out, " 1m 1s");
}

TEST_F(FieldGaugesTest, ATouchEffectOfAnAnimationTheModelLacksAddsNothing) {
    TestGrowCtrl* ctrl = TestGrowCtrl::create(*controller);
    // An effect would show up as an extra child of the field, so an unchanged count proves that
    // neither call left a node behind.
    const size_t before = field->getChildrenCount();
    ctrl->setTouchEff("NO_SUCH_ANIMATION", engine::Point(0.f, 40.f), true);
    ctrl->setTouchEffWithModelAnm("NO_SUCH_MODEL", "act", engine::Point(0.f, 0.f), false);
    EXPECT_EQ(field->getChildrenCount(), before);
}

TEST_F(FieldGaugesTest, TheBarShowsTheWorkingFrameWhileTimeIsLeftAndTheFinishedFrameAfter) {
    RemainGauge* gauge = putGauge();
    ASSERT_NE(gauge, nullptr);
    EXPECT_FALSE(gauge->isVisible()) << "hidden until a job shows it";
    EXPECT_FALSE(gauge->isWorkingShown());
    EXPECT_FALSE(gauge->isFinishedShown());
    // Refusing the touch leaves it to whatever else listens for it, so the bar does not block taps
    // on the town.
    EXPECT_FALSE(gauge->ccTouchBegan(nullptr, nullptr));
    ASSERT_NE(gauge->getBar(), nullptr);
    // The time left alone picks the frame; progress just fills the bar. So -5 ms with 0.7 is
    // finished at 70 percent, while 1 ms with progress 2 is still working at a full 100. Progress
    // is held to 0 to 100 percent, time left rounds up to whole seconds, and from one hour on the
    // text changes to hours and minutes.
    const struct {
        long long remain;
        float progress;
        bool finished;
        int percent;
        const char* time;
    } cases[] = {{5000, 0.25f, false, 25, " 0m 5s"}, {0, 1.f, true, 100, " 0m 0s"}, {-5, 0.7f, true, 70, " 0m 0s"},
                 {3600000, 0.f, false, 0, " 1h 0m"}, {1, 2.f, false, 100, " 0m 1s"}, {2, -1.f, false, 0, " 0m 1s"}};
    for (const auto& c : cases) {
        gauge->setRemain(c.remain, c.progress);
        EXPECT_EQ(gauge->isFinishedShown(), c.finished) << c.remain;
        EXPECT_EQ(gauge->isWorkingShown(), !c.finished) << c.remain;
        EXPECT_EQ(gauge->getBar()->getPercent(), c.percent) << c.remain;
        EXPECT_EQ(timeOf(gauge), c.time) << c.remain;
    }
    // The finished picture pulses.
    engine::ui::Widget* image = GUIBase::getChildByNameRec(gauge->getRootWidget(), "finish_image");
    ASSERT_NE(image, nullptr);
    // The last case above put the bar back into its working state, so the pulse is there even
    // while the finished frame is not shown.
    EXPECT_GT(image->getNumberOfRunningActions(), 0u);
}

TEST_F(FieldGaugesTest, TheFirstUnforcedTitleAfterAShowOrHideWins) {
    RemainGauge* gauge = putGauge();
    ASSERT_NE(gauge, nullptr);
    gauge->setVisible(true);
    // An unforced title is taken only when none is set. Several controllers can therefore write to
    // the same bar, and the first one keeps it until the bar is shown, hidden or given a forced
    // title.
    gauge->setTitleStr("Lab up", false);
    gauge->setTitleStr("Egg", false);
    EXPECT_EQ(titleOf(gauge, "grow_frame"), "Lab up") << "a second controller's title waits";
    EXPECT_EQ(titleOf(gauge, "finish_frame"), "Lab up");
    gauge->setTitleStr("Forced", true);
    EXPECT_EQ(titleOf(gauge, "grow_frame"), "Forced");
    // Changing visibility clears the title, which frees the place for the next unforced one; "Egg"
    // was turned down above and is accepted now.
    gauge->setVisible(false);
    gauge->setVisible(true);
    gauge->setTitleStr("Egg", false);
    EXPECT_EQ(titleOf(gauge, "grow_frame"), "Egg") << "showing again clears the title";
    gauge->setVisible(false);
    gauge->setTitleStr("Hidden", false);
    EXPECT_EQ(titleOf(gauge, "finish_frame"), "Hidden") << "hiding clears it too";
    // One decorated title per frame, however often it is written.
    engine::ui::Widget* label =
        GUIBase::getChildByNameRec(GUIBase::getChildByNameRec(gauge->getRootWidget(), "grow_frame"), "text");
    ASSERT_NE(label, nullptr);
    int titles = 0;
    // Counts the decorated labels after five accepted writes. Each write has to reuse or replace
    // the earlier label; otherwise old titles would pile up, and a lookup by name could return a
    // stale one.
    for (engine::Node* child : label->getChildren()) titles += child->getName() == GUIBase::kStFont2Name ? 1 : 0;
    EXPECT_EQ(titles, 1);
}

TEST_F(FieldGaugesTest, ALevelUpFeedsItsBarOnTheClockAndATapCollectsItOnceItIsOver) {
    // The level-up takes its full length from these tables, so they are loaded before it is
    // created.
    loadSampleTables();
    // The player's own laboratory: the new level is merged into the player's state.
    setPlayer(R"({"lab": [{"labID": 1, "lv": 1}]})");
    ASSERT_NE(player->mLabs.findByID(1), nullptr);
    // A reference into the player's own list, not a copy, so the level gained by the tap at the
    // end can be read from it.
    CslTown::LabInfo& lab = *player->mLabs.findByID(1);
    lab.mLv = 1;  // 30 minutes in the sample table
    lab.mIsBuild = 1;
    lab.mLabState = CslTown::LabInfo::STATE_LV_UP;
    // The end is an absolute time, ten minutes ahead of the clock. With a 30 minute cycle, the job
    // is then already 20 minutes in.
    lab.mLvUpEndTime.setPastMsec(now() + 10 * 60000);
    CslTown::LabLvUpCtrl* lvUp = CslTown::LabLvUpCtrl::create(&lab, *controller);
    ASSERT_NE(lvUp, nullptr);
    RemainGauge* gauge = putGauge();
    ASSERT_NE(gauge, nullptr);
    lvUp->setRemainGauge(gauge);
    // The level-up feeds its bar from its own per-frame update, so it has to be in the running
    // scene before the pump steps.
    controller->addNodeToFieldLayer(lvUp, 0);
    // The cycle is the level's whole length from the table; the duration is what was left when the
    // controller was created.
    EXPECT_EQ(lvUp->getCycleMsec(), 30 * 60000);
    EXPECT_EQ(lvUp->getDurationMsec(), 10 * 60000);
    EXPECT_FALSE(lvUp->touched()) << "a running level-up lets the tap through";

    pump.step(1);
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_TRUE(gauge->isWorkingShown());
    EXPECT_EQ(titleOf(gauge, "grow_frame"), "Lab up");
    // 20 of 30 minutes are done, about 0.667, and the bar rounds that to 67 percent rather than
    // cutting it to 66.
    EXPECT_NEAR(lvUp->getProgress(), 20.f / 30.f, 0.001f);
    EXPECT_EQ(gauge->getBar()->getPercent(), 67);
    EXPECT_EQ(timeOf(gauge), "10m 0s");

    // Nine and a half of the ten minutes pass, which leaves 30 seconds. The 31 seconds that follow
    // carry the clock one second beyond the end.
    clock.advanceSeconds(9 * 60 + 30);
    pump.step(1);
    EXPECT_EQ(timeOf(gauge), " 0m30s");
    clock.advanceSeconds(31);
    pump.step(1);
    EXPECT_TRUE(gauge->isFinishedShown());
    EXPECT_EQ(gauge->getBar()->getPercent(), 100);
    EXPECT_FLOAT_EQ(lvUp->getProgress(), 1.f);
    EXPECT_EQ(lvUp->getRemainSec(), 0);

    // The return value tells whether the tap was used up. This one raises the level from 1 to 2,
    // ends the building state and hides the bar, so the tap after it finds nothing to collect.
    EXPECT_TRUE(lvUp->touched()) << "a finished level-up is collected";
    EXPECT_EQ(lab.mLv, 2);
    EXPECT_FALSE(lvUp->isBuilding());
    EXPECT_FALSE(gauge->isVisible());
    EXPECT_FALSE(lvUp->touched()) << "and only once";
}

TEST_F(FieldGaugesTest, ALevelUpStopsCountingOnceTheTownIsBeingLeft) {
    loadSampleTables();
    // This test sets up the fixture's lab directly, as it never collects the finished level.
    lab.mIsBuild = 1;
    lab.mLabState = CslTown::LabInfo::STATE_LV_UP;
    lab.mLvUpEndTime.setPastMsec(now() + 60000);
    CslTown::LabLvUpCtrl* lvUp = CslTown::LabLvUpCtrl::create(&lab, *controller);
    ASSERT_NE(lvUp, nullptr);
    RemainGauge* gauge = putGauge();
    lvUp->setRemainGauge(gauge);
    controller->addNodeToFieldLayer(lvUp, 0);
    pump.step(1);
    EXPECT_EQ(timeOf(gauge), " 1m 0s");
    // The scene's way out starts: the records the job reads may go at any moment.
    scene->onExitTransitionDidStart();
    clock.advanceSeconds(30);
    pump.step(1);
    // With 30 seconds passed, an update would have written " 0m30s"; the unchanged text shows that
    // there was none.
    EXPECT_EQ(timeOf(gauge), " 1m 0s") << "no update ran";
}

TEST_F(FieldGaugesTest, TheUnitBarDerivesTheLevelFromTheExperience) {
    // Unit 10000 points to level table 3, which is how the bar finds the thresholds loaded next.
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
        {"ID": 10000, "levelTableID": 3}]})")));
    // Each ultExp is the total experience at which that level ends, not the amount needed within
    // it. Level 2 runs from 100 to 249 and so spans 150. The last level has 0, as nothing follows
    // it.
    ASSERT_TRUE(master->mMasterUnitLevelArray.initWithJsonText(std::string(R"({"ParamArray":[
        {"ultID": 3, "ultLevel": 1, "ultExp": 100}, {"ultID": 3, "ultLevel": 2, "ultExp": 250},
        {"ultID": 3, "ultLevel": 3, "ultExp": 450}, {"ultID": 3, "ultLevel": 4, "ultExp": 0}]})")));
    // The player's first training ground trains to level 3.
    ASSERT_TRUE(master->mMasterTrainingArray.initWithJsonText(std::string(R"({"ParamArray":[
        {"lv": 1, "maxLv": 3}]})")));
    setPlayer(R"({"training": [{"position": 1, "trainingID": 1, "lv": 1}]})");
    ASSERT_FALSE(player->mTrainings.empty());
    TrnUnitGauge* gauge = TrnUnitGauge::create(*controller);
    ASSERT_NE(gauge, nullptr);
    controller->addNodeToFieldLayer(gauge, 5100);
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_FALSE(gauge->ccTouchBegan(nullptr, nullptr));
    Util::LabelASFont* level = gauge->getLabelAS(gauge->getLvLabelIndex());
    Util::LabelASFont* exp = gauge->getLabelAS(gauge->getExpLabelIndex());
    ASSERT_NE(level, nullptr);
    ASSERT_NE(exp, nullptr);
    const engine::Color3B red(255, 0, 0), white(255, 255, 255);
    // The text shows experience within the level: 300 is 50 past the 250 where level 3 begins, out
    // of 450 - 250 = 200, so 25 percent. 149 of 150 gives 99, not a full bar. Red starts at level
    // 3, the ground's maxLv, and the last level shows "-/-" with a full bar.
    const struct {
        int exp;
        const char* level;
        const char* text;
        int percent;
        bool red;
    } cases[] = {
        {40, "Lv.1", "40/100", 40, false},
        {100, "Lv.2", "0/150", 0, false},     // a threshold belongs to the next level
        {249, "Lv.2", "149/150", 99, false},
        {300, "Lv.3", "50/200", 25, true},    // the ground's maximum reached
        {450, "Lv.4", "-/-", 100, true},      // the last level
    };
    int unit = 10000;
    for (const auto& c : cases) {
        // Easing is off, so one step is enough for the labels and the bar to show the final
        // values.
        gauge->setLevelExpValue(unit, 99, c.exp, false);  // the level given is not read
        pump.step(1);
        EXPECT_EQ(level->getString(), c.level) << c.exp;
        EXPECT_EQ(exp->getString(), c.text) << c.exp;
        EXPECT_EQ(gauge->getBar()->getPercent(), c.percent) << c.exp;
        EXPECT_EQ(level->getColor(), c.red ? red : white) << c.exp;
        EXPECT_EQ(exp->getColor(), c.red ? red : white) << c.exp;
    }

    // The same unit eases over 0.33 s; a new one jumps even when asked to ease.
    gauge->setLevelExpValue(unit, 1, 40, false);
    pump.step(1);
    gauge->setLevelExpValue(unit, 1, 90, true);
    pump.step(1);
    // After a single frame the number must not have arrived yet; half a second is then more than
    // the easing takes.
    EXPECT_NE(exp->getString(), "90/100") << "on its way";
    pump.runSeconds(0.5f);
    EXPECT_EQ(exp->getString(), "90/100");
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
        {"ID": 10000, "levelTableID": 3}, {"ID": 10010, "levelTableID": 3}]})")));
    // Easing is asked for, but the number belongs to another unit, and counting from 90 to 20
    // would show values that neither unit has.
    gauge->setLevelExpValue(10010, 1, 20, true);
    pump.step(1);
    EXPECT_EQ(gauge->getUnitID(), 10010);
    EXPECT_EQ(exp->getString(), "20/100") << "a new unit jumps";
    gauge->setPos(engine::Point(100.f, 200.f));
    // The bar is placed 32 below the point it is given: y 200 becomes 168, and x stays the same.
    EXPECT_EQ(gauge->getPosition(), engine::Point(100.f, 168.f));
}

// The sprite-letter label the last timer added inside a layout label, and its text.
GUIFont* lettersOf(engine::ui::Widget* place) {
    // Each timer set up on a layout label can add its own letters, so the last match belongs to
    // the newest timer.
    GUIFont* last = nullptr;
    for (engine::Node* child : place->getChildren())
        if (auto* font = dynamic_cast<GUIFont*>(child)) last = font;
    return last;
}
std::string lettersIn(engine::ui::Widget* place) {
    GUIFont* font = lettersOf(place);
    return !font ? "<none>" : font->getStringValue() ? font->getStringValue() : "";
}

TEST_F(FieldGaugesTest, TheTimerWritesItsOwnLettersInTheRemainingTimeTextsAndStopsUnderOneMillisecond) {
    const std::string texts = R"({"ParamArray": [
        {"tid": "REMAIN_FMT_SEC", "txtString": "%2ds"}, {"tid": "REMAIN_FMT_MIN", "txtString": "%dm"},
        {"tid": "REMAIN_FMT_DAY_HOUR_MIN", "txtString": "%2dd%2dh%2dm"}]})";
    // Adds to the texts loaded in SetUp. The timer writes seconds alone, minutes alone or days
    // with hours and minutes, which the formats there do not cover.
    ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonText(texts.data(), texts.data() + texts.size()));
    GUIBase* screen = GUIBase::create("Timers", "growbars.ExportJson", engine::Point(0.f, 0.f), 0, 1000);
    ASSERT_NE(screen, nullptr);
    gui->addChild(screen);
    auto* panel = engine::ui::Layout::create();
    screen->getRootWidget()->addChild(panel);
    // The timer's letters are drawn from sprite frames, so the sheet has to be in the cache before
    // a timer makes its label.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("FNT01.plist");
    // The layout's time labels, sized as a layout sizes them.
    auto* label = engine::ui::Label::create();
    label->setName("SC_time");
    // Makes the widget keep the size set next instead of taking the size of its content; the
    // positions checked below depend on the icon's width of 24.
    label->ignoreContentAdaptWithSize(false);
    label->setSize(engine::Size(120.f, 24.f));
    label->setPosition(engine::Point(100.f, 20.f));
    panel->addChild(label);
    auto* icon = engine::ui::ImageView::create();
    icon->setName("icon_time");
    icon->ignoreContentAdaptWithSize(false);
    icon->setSize(engine::Size(24.f, 24.f));
    icon->setPosition(engine::Point(50.f, 20.f));
    panel->addChild(icon);
    auto* other = engine::ui::Label::create();
    other->setName("NL_time");
    other->ignoreContentAdaptWithSize(false);
    other->setSize(engine::Size(120.f, 24.f));
    other->setPosition(engine::Point(300.f, 20.f));
    panel->addChild(other);

    CsltTimer empty;
    // A default DateTime stands for no end time. The letters are created but never written, and
    // update() keeps returning true.
    empty.init(Util::DateTime(), screen, panel, "SC_time", "icon_time", 1.f);
    EXPECT_TRUE(empty.update()) << "no end time: counting";
    EXPECT_EQ(lettersIn(label), "時間日") << "its first letters, nothing written";

    CsltTimer atNow;
    atNow.init(controller->getVServerTime(), screen, panel, "NL_time", "", 1.f);
    EXPECT_EQ(lettersIn(other), "<none>") << "an end that is now makes no label";

    Util::DateTime end;
    // 2500 ms rounds up to 3 seconds.
    end.setPastMsec(now() + 2500);
    CsltTimer timer;
    timer.init(end, screen, panel, "SC_time", "icon_time", 1.f);
    EXPECT_TRUE(timer.update());
    EXPECT_EQ(lettersIn(label), " 3s");
    GUIFont* letters = lettersOf(label);
    ASSERT_NE(letters, nullptr);
    const float lettersW = letters->getContentSize().width;
    EXPECT_GT(lettersW, 0.f);
    // The icon's centre lies half the letters' width plus 2 to the left of the label's original x
    // of 100. The label itself moves right by half the icon's width, 24 / 2 = 12.
    EXPECT_FLOAT_EQ(icon->getPositionX(), 100.f - lettersW / 2.f - 2.f) << "the icon left of the letters";
    EXPECT_FLOAT_EQ(label->getPositionX(), 100.f + 12.f);
    const int fonts = screen->getNumberFontCount();
    // The label now stands at 112. A second set-up has to work from the original 100, or it would
    // add another 12 and end at 124.
    timer.init(end, screen, panel, "SC_time", "icon_time", 1.f);
    EXPECT_FLOAT_EQ(label->getPositionX(), 100.f + 12.f) << "setting up again does not drift";
    EXPECT_EQ(screen->getNumberFontCount(), fonts) << "nor does the screen's list grow";

    clock.advanceMillis(2499);
    EXPECT_TRUE(timer.update()) << "1 ms left";
    EXPECT_EQ(lettersIn(label), " 1s");
    clock.advanceMillis(1);
    // 2499 + 1 ms uses up the whole 2500. update() then returns false without writing, so the
    // label never shows zero seconds.
    EXPECT_FALSE(timer.update()) << "under 1 ms";
    EXPECT_EQ(lettersIn(label), " 1s") << "the label keeps its last text";

    // Here the smaller units are dropped, not rounded up: 3599000 ms is 59 minutes and 59 seconds
    // but reads "59m". 93784000 ms is one day, two hours, three minutes and four seconds, and the
    // four seconds are left out.
    const struct {
        int64_t msec;
        const char* text;
    } cases[] = {{60000, "1m"}, {3599000, "59m"}, {93784000, " 1d 2h 3m"}};
    // The icon stays where the SC_time timer put it. The timers below are given its name as well,
    // so any move would show against this position.
    const engine::Point iconAt = icon->getPosition();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msec);
        CsltTimer plain;
        end.setPastMsec(now() + c.msec);
        plain.init(end, screen, panel, "NL_time", "icon_time", 1.f);
        EXPECT_TRUE(plain.update());
        EXPECT_EQ(lettersIn(other), c.text);
        EXPECT_EQ(icon->getPosition(), iconAt) << "only an SC_time label moves the icon";
        EXPECT_EQ(other->getPosition(), engine::Point(300.f, 20.f));
    }
}

}  // namespace
