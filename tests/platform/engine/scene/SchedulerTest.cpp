/*
 * Checks the order, timing and ownership rules of Scheduler by driving it by hand, one fixed step
 * at a time. The fixture's tick() raises tickNumber and then calls the scheduler's update, so an
 * expected value of 3 means the third tick, or 0.1 s at the default step. Targets write their
 * updates into one shared log, which shows the order between them, while selector calls are kept
 * per target as tick numbers and elapsed times. Hooks on a target let a test change the scheduler
 * from inside a running call and see what that does to the rest of the tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineTest.h"

namespace {

using engine::Ref;
using engine::Scheduler;

// Thirty steps make one second, so an interval in seconds times 30 gives the tick to expect: 0.5 s
// is tick 15.
constexpr float kStep = 1.f / 30.f;

using Log = std::vector<std::string>;

// A plain target: records updates and selector calls with the tick number.
class Target : public Ref {
public:
    // The new target starts with one reference, which belongs to the caller. The log and tick
    // pointers are only borrowed, so both must outlive the last call made on the target.
    static Target* make(const std::string& name, Log* log, int* tick) {
        auto* t = new Target();
        t->name_ = name;
        t->log_ = log;
        t->tick_ = tick;
        return t;
    }
    ~Target() override {
        if (dead) *dead = true;
    }

    // Logs before running the hook, so a target that unschedules itself there still leaves its
    // entry.
    void update(float dt) override {
        lastDt = dt;
        log_->push_back(name_ + ":update");
        if (onUpdate) onUpdate();
    }
    // The hook comes last because it may release the target, and no member may be touched after
    // that.
    void tick(float dt) {
        elapsed.push_back(dt);
        fired.push_back(*tick_);
        if (onTick) onTick();
    }
    void other(float) { ++otherCalls; }

    // Filled together, one entry per tick() call: fired[i] and elapsed[i] describe the same call.
    std::vector<int> fired;
    std::vector<float> elapsed;
    // No step in these tests is negative, so -1 means that no update has arrived, which 0 could
    // not tell.
    float lastDt = -1.f;
    int otherCalls = 0;
    // Hooks may capture locals of a test by reference, since the scheduler is not ticked again
    // once the test body has ended.
    std::function<void()> onUpdate;
    std::function<void()> onTick;
    // Set to true by the destructor. Owned targets die in TearDown, after the locals of the test
    // are gone, so only targets taken straight from make() may point this at a local.
    bool* dead = nullptr;

private:
    Target() = default;
    std::string name_;
    Log* log_ = nullptr;
    int* tick_ = nullptr;
};

class SchedulerTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scheduler = Scheduler::create();
        scheduler->retain();
    }
    void TearDown() override {
        // The scheduler keeps no reference to its update targets, so it is let go first, while
        // those targets still exist.
        scheduler->release();
        for (Target* t : owned) t->release();
        EngineTest::TearDown();
    }
    // The fixture keeps the reference and gives it back in TearDown, so a test must not release
    // such a target itself.
    Target* target(const std::string& name) {
        Target* t = Target::make(name, &log, &tickNumber);
        owned.push_back(t);
        return t;
    }
    void tick(int n = 1, float dt = kStep) {
        for (int i = 0; i < n; ++i) {
            // Raised before the update so that callbacks read the number of the tick they run in,
            // starting from 1.
            ++tickNumber;
            scheduler->update(dt);
        }
    }

    Scheduler* scheduler = nullptr;
    std::vector<Target*> owned;
    Log log;
    int tickNumber = 0;
};

// Lower priorities run first, and equal ones, here c0 and d0, in the order they were scheduled.
// owned[0] is p5: if -100 had replaced its 5, it would run ahead of m1.
TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
    scheduler->scheduleUpdateForTarget(target("p5"), 5, false);
    scheduler->scheduleUpdateForTarget(target("c0"), 0, false);
    scheduler->scheduleUpdateForTarget(target("m1"), -1, false);
    scheduler->scheduleUpdateForTarget(target("d0"), 0, false);
    scheduler->scheduleUpdateForTarget(target("sys"), engine::kPrioritySystem, false);
    scheduler->scheduleUpdateForTarget(owned[0], -100, false);  // already scheduled: unchanged
    tick();
    EXPECT_EQ(log, (Log{"sys:update", "m1:update", "c0:update", "d0:update", "p5:update"}));
}

struct IntervalCase {
    float interval;
    int ticks;
    std::vector<int> expected;
};

TEST_F(SchedulerTest, IntervalSelectorsOnAFixedStep) {
    // In the 0.05 s row two steps give 0.067 s, so tick 2 fires and carries 0.017 s over; one more
    // step makes that 0.05 s again, and tick 3 fires as well.
    const IntervalCase cases[] = {
        {0.f, 4, {1, 2, 3, 4}},
        {0.1f, 10, {3, 6, 9}},
        {1.f / 15, 7, {2, 4, 6}},
        {0.05f, 9, {2, 3, 5, 6, 8, 9}},  // the remainder carries: 1.5 steps on average
        {0.5f, 45, {15, 30, 45}},
        {1.f, 90, {30, 60, 90}},
    };
    for (const IntervalCase& tc : cases) {
        SCOPED_TRACE(tc.interval);
        // The expected ticks of each case count from 1, and the counter is shared by the whole
        // fixture.
        tickNumber = 0;
        Target* t = target("t");
        scheduler->scheduleSelector(schedule_selector(Target::tick), t, tc.interval, false);
        tick(tc.ticks);
        EXPECT_EQ(t->fired, tc.expected);
        scheduler->unscheduleAllForTarget(t);
    }
}

// A plain comparison of the sum with the interval would miss tick 5 and fire first at tick 6, so
// the scheduler has to allow for a small rounding error.
TEST_F(SchedulerTest, FloatStepsThatFallJustShortDoNotSlipATick) {
    // Five float 1/50 steps add up to a hair less than the float 0.1.
    Target* t = target("t");
    scheduler->scheduleSelector(schedule_selector(Target::tick), t, 0.1f, false);
    tick(15, 1.f / 50);
    EXPECT_EQ(t->fired, (std::vector<int>{5, 10, 15}));
}

TEST_F(SchedulerTest, SelectorsReceiveTheTimeSinceTheirLastCall) {
    Target* t = target("t");
    scheduler->scheduleSelector(schedule_selector(Target::tick), t, 0.1f, false);
    tick(9);
    ASSERT_EQ(t->elapsed.size(), 3u);
    for (float e : t->elapsed) EXPECT_NEAR(e, 0.1f, 1e-5f);

    // A long frame: one call with all of it, no burst of catch-up calls.
    tick(1, 1.f);
    ASSERT_EQ(t->elapsed.size(), 4u);
    EXPECT_NEAR(t->elapsed.back(), 1.f, 1e-5f);
    // Ten intervals fit into the long frame, yet nothing of it is carried over: the next call
    // needs three fresh steps, so two are not enough.
    tick(2);
    EXPECT_EQ(t->elapsed.size(), 4u);
    tick(1);
    EXPECT_EQ(t->elapsed.size(), 5u);
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    Target* t = target("t");
    Target* now = target("now");
    scheduler->scheduleOnce(schedule_selector(Target::tick), t, 0.5f, false);
    scheduler->scheduleOnce(schedule_selector(Target::tick), now, 0.f, false);
    // Goes far past tick 15, so a second run of either selector would show up in its list.
    tick(40);
    EXPECT_EQ(t->fired, std::vector<int>{15});
    EXPECT_NEAR(t->elapsed[0], 0.5f, 1e-5f);
    EXPECT_EQ(now->fired, std::vector<int>{1});
    EXPECT_FALSE(scheduler->isScheduled(schedule_selector(Target::tick), t));
    EXPECT_EQ(scheduler->selectorCount(), 0u);
}

// A repeat count of 2 means three runs. The 0.5 s delay takes the place of the first interval:
// tick 15, then 18 and 21 at 0.1 s apart.
TEST_F(SchedulerTest, DelayThenRepeatRunsOneMoreThanTheRepeatCount) {
    Target* t = target("t");
    scheduler->scheduleSelector(schedule_selector(Target::tick), t, 0.1f, 2, 0.5f, false);
    tick(40);
    EXPECT_EQ(t->fired, (std::vector<int>{15, 18, 21}));
    EXPECT_FALSE(scheduler->isScheduled(schedule_selector(Target::tick), t));
}

// The second call asks for endless repeats but only its interval is taken: 0.2 s gives tick 6, and
// the single run of the first call still holds.
TEST_F(SchedulerTest, SchedulingAgainOnlyChangesTheInterval) {
    Target* t = target("t");
    scheduler->scheduleSelector(schedule_selector(Target::tick), t, 0.1f, 0, 0.f, false);
    scheduler->scheduleSelector(schedule_selector(Target::tick), t, 0.2f, engine::kRepeatForever, 0.f, false);
    EXPECT_EQ(scheduler->selectorCount(), 1u);
    tick(20);
    EXPECT_EQ(t->fired, std::vector<int>{6}) << "still one run: the repeat count stayed";
}

TEST_F(SchedulerTest, UnschedulingFromInsideACallback) {
    Target* self = target("self");
    Target* later = target("later");
    Target* laterUpdate = target("laterUpdate");
    // Runs inside the selector pass of tick 1, before the turn of the later target, which must
    // then be skipped although it was due in the same tick.
    self->onTick = [&] {
        scheduler->unscheduleSelector(schedule_selector(Target::tick), self);
        scheduler->unscheduleSelector(schedule_selector(Target::tick), later);
        scheduler->unscheduleUpdateForTarget(laterUpdate);
    };
    scheduler->scheduleSelector(schedule_selector(Target::tick), self, 0.f, false);
    scheduler->scheduleSelector(schedule_selector(Target::other), self, 0.f, false);
    scheduler->scheduleSelector(schedule_selector(Target::tick), later, 0.f, false);
    scheduler->scheduleUpdateForTarget(laterUpdate, 0, false);
    tick(3);
    EXPECT_EQ(self->fired, std::vector<int>{1});
    EXPECT_EQ(self->otherCalls, 3) << "the other selector of the target goes on";
    EXPECT_TRUE(later->fired.empty());
    // Updates run before selectors: the update saw tick 1 only.
    EXPECT_EQ(log, Log{"laterUpdate:update"});
}

// The second update is removed while the pass that would reach it is under way, so it must not run
// even once.
TEST_F(SchedulerTest, AnUpdateUnschedulingLaterUpdatesAndItself) {
    Target* first = target("first");
    Target* second = target("second");
    first->onUpdate = [&] {
        scheduler->unscheduleUpdateForTarget(second);
        scheduler->unscheduleUpdateForTarget(first);
    };
    scheduler->scheduleUpdateForTarget(first, 0, false);
    scheduler->scheduleUpdateForTarget(second, 1, false);
    tick(2);
    EXPECT_EQ(log, Log{"first:update"});
    EXPECT_EQ(scheduler->updateTargetCount(), 0u);
}

// Target b has the lower priority number, so from tick 2 on it runs ahead of a. The selector of c
// also waits for tick 2, although selectors run after updates and it could have been reached in
// tick 1.
TEST_F(SchedulerTest, WhatIsScheduledDuringATickStartsOnTheNextOne) {
    Target* a = target("a");
    Target* b = target("b");
    Target* c = target("c");
    a->onUpdate = [&] {
        scheduler->scheduleUpdateForTarget(b, -10, false);
        scheduler->scheduleOnce(schedule_selector(Target::tick), c, 0.f, false);
        a->onUpdate = nullptr;
    };
    scheduler->scheduleUpdateForTarget(a, 0, false);
    tick();
    EXPECT_EQ(log, Log{"a:update"});
    EXPECT_TRUE(c->fired.empty());
    tick();
    EXPECT_EQ(log, (Log{"a:update", "b:update", "a:update"}));
    EXPECT_EQ(c->fired, std::vector<int>{2});
}

TEST_F(SchedulerTest, ALastRunMayScheduleItselfAgain) {
    Target* t = target("t");
    int rearms = 2;
    // The hook runs while the finished once-selector is still in its last call; scheduling the
    // same selector there must start a new run and not be lost when the old one is removed. Two
    // rearms after the first run give ticks 3, 6 and 9.
    t->onTick = [&] {
        if (rearms-- > 0) scheduler->scheduleOnce(schedule_selector(Target::tick), t, 0.1f, false);
    };
    scheduler->scheduleOnce(schedule_selector(Target::tick), t, 0.1f, false);
    tick(12);
    EXPECT_EQ(t->fired, (std::vector<int>{3, 6, 9}));
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirSchedulesAndCountNoTime) {
    Target* t = target("t");
    scheduler->scheduleUpdateForTarget(t, 0, false);
    scheduler->scheduleSelector(schedule_selector(Target::tick), t, 0.1f, false);
    tick(2);
    scheduler->pauseTarget(t);
    EXPECT_TRUE(scheduler->isTargetPaused(t));
    tick(10);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(t->fired.empty());
    // The two steps counted before the pause are kept and the ten paused ones are not, so one more
    // step completes 0.1 s at tick 13.
    scheduler->resumeTarget(t);
    EXPECT_FALSE(scheduler->isTargetPaused(t));
    tick(1);
    EXPECT_EQ(t->fired, std::vector<int>{13}) << "two ticks before the pause plus one after";

    Target* idle = target("idle");
    scheduler->pauseTarget(idle);  // nothing scheduled: nothing to pause
    EXPECT_FALSE(scheduler->isTargetPaused(idle));
    // The last argument schedules the target as paused, which gives the scheduler an entry that
    // can hold that state.
    scheduler->scheduleUpdateForTarget(idle, 0, true);
    EXPECT_TRUE(scheduler->isTargetPaused(idle));
}

TEST_F(SchedulerTest, TimeScaleStretchesEveryDt) {
    Target* t = target("t");
    scheduler->scheduleUpdateForTarget(t, 0, false);
    scheduler->setTimeScale(2.f);
    tick();
    EXPECT_FLOAT_EQ(t->lastDt, 2 * kStep);
    // A scale of zero does not stop the updates: they still arrive, with a dt of 0.
    scheduler->setTimeScale(0.f);
    tick();
    EXPECT_EQ(t->lastDt, 0.f);
}

TEST_F(SchedulerTest, SelectorTargetsAreRetainedUpdateTargetsAreNot) {
    bool dead = false;
    // Taken from make() and not target(), because the test gives up the reference itself and
    // TearDown must not release it again.
    Target* t = Target::make("t", &log, &tickNumber);
    t->dead = &dead;
    scheduler->scheduleUpdateForTarget(t, 0, false);
    EXPECT_EQ(t->getReferenceCount(), 1u);
    scheduler->scheduleOnce(schedule_selector(Target::tick), t, 0.1f, false);
    EXPECT_EQ(t->getReferenceCount(), 2u);
    scheduler->scheduleSelector(schedule_selector(Target::other), t, 0.f, 0, 0.f, false);
    EXPECT_EQ(t->getReferenceCount(), 2u) << "one reference per target, not per selector";

    // The update must go before the owner lets go of a target it does not keep.
    scheduler->unscheduleUpdateForTarget(t);
    // From here the scheduler holds the only reference, on behalf of the two selectors.
    t->release();
    EXPECT_FALSE(dead);
    // The selector without an interval has its single run on tick 1, but the 0.1 s one is due on
    // tick 3 and keeps the target alive until then.
    tick(2);
    EXPECT_FALSE(dead) << "the once-selector has not run yet";
    tick(1);
    EXPECT_TRUE(dead) << "gone with its last selector";
    EXPECT_EQ(scheduler->selectorCount(), 0u);
}

TEST_F(SchedulerTest, UnscheduleAllReleasesEveryTarget) {
    bool dead = false;
    Target* t = Target::make("t", &log, &tickNumber);
    t->dead = &dead;
    scheduler->scheduleSelector(schedule_selector(Target::tick), t, 0.f, false);
    t->release();
    scheduler->unscheduleAll();
    EXPECT_TRUE(dead);
    EXPECT_EQ(scheduler->selectorCount(), 0u);
    // A tick with nothing left must not reach for the destroyed target.
    tick();
}

// The bound is inclusive: a target at exactly kPriorityNonSystemMin goes. Selectors have no
// priority, so even those of a system target are removed.
TEST_F(SchedulerTest, UnscheduleAllAboveAPriorityKeepsTheSystemTargets) {
    Target* system = target("system");
    Target* game = target("game");
    scheduler->scheduleUpdateForTarget(system, engine::kPrioritySystem, false);
    scheduler->scheduleUpdateForTarget(game, engine::kPriorityNonSystemMin, false);
    scheduler->scheduleSelector(schedule_selector(Target::tick), system, 0.f, false);
    scheduler->unscheduleAllWithMinPriority(engine::kPriorityNonSystemMin);
    tick();
    EXPECT_EQ(log, Log{"system:update"});
    EXPECT_TRUE(system->fired.empty()) << "selectors all go";
}

TEST_F(SchedulerTest, ATargetReleasingItselfInItsCallbackLivesUntilTheCallReturns) {
    bool dead = false;
    Target* t = Target::make("t", &log, &tickNumber);
    t->dead = &dead;
    // Both the scheduler's reference and the test's go while the target's own tick() is still
    // running, so the scheduler has to hold on to the target until that call returns.
    t->onTick = [&] {
        scheduler->unscheduleAllForTarget(t);
        t->release();
        EXPECT_FALSE(dead);
    };
    scheduler->scheduleSelector(schedule_selector(Target::tick), t, 0.f, false);
    tick();
    EXPECT_TRUE(dead);
    tick();
}

}  // namespace
