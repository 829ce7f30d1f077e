#pragma once
// Per-frame updates and interval selectors, driven once per frame by the
// director (Scheduler::update).
//
// Ownership: update targets are NOT retained (a node that schedules its own
// update would otherwise keep itself alive); a Node unschedules its update
// when it dies, other Ref targets must unschedule before they die. Selector
// targets ARE retained while they have a selector scheduled, so a
// fire-and-forget object lives until its last selector ends; a node removed
// with cleanup unschedules everything and is released normally. Every target
// is also retained for the length of its own callback, so it may remove or
// release itself there.
//
// Order in one tick: update targets by ascending priority (same priority in
// scheduling order), then selectors, by target in order of first scheduling.
// Anything scheduled during a tick starts on the next tick; anything
// unscheduled during a tick does not run again, even later in that tick.
//
// Interval selectors: each tick adds dt to the selector's clock; it fires
// when the clock reaches the interval (with a small tolerance so float error
// never slips a tick), receives the time since its previous call (or since
// it was scheduled), and keeps the remainder, so the average rate is exact.
// It fires at most once per tick: a long tick does not cause a burst; the
// missed whole intervals are dropped.

#include <climits>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// `repeat` value for a selector that never ends.
constexpr unsigned int kRepeatForever = UINT_MAX - 1;
// The priority of engine systems (the action manager) that run before all else.
constexpr int kPrioritySystem = INT_MIN;
// The lowest priority a game target should use (runs after everything else).
constexpr int kPriorityNonSystemMin = INT_MIN + 1;

class Scheduler : public Ref {
public:
    static Scheduler* create();
    ~Scheduler() override;

    // dt is multiplied by the time scale before anything sees it.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Calls target->update(dt) every tick. Scheduling an already scheduled
    // target changes nothing.
    void scheduleUpdateForTarget(Ref* target, int priority, bool paused);
    void unscheduleUpdateForTarget(Ref* target);
    bool isUpdateScheduled(Ref* target) const;

    // interval 0 = every tick; repeat = runs after the first (kRepeatForever
    // for ever); the first run waits `delay` instead of `interval`. For a
    // selector already scheduled on the target only the interval changes.
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    // Runs for ever, first run after one interval.
    void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
    // Runs once after `delay`.
    void scheduleOnce(SEL_SCHEDULE selector, Ref* target, float delay, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;

    // The update and every selector of the target.
    void unscheduleAllForTarget(Ref* target);
    // Everything, the action manager included (the director's reset puts it
    // back); game code wants unscheduleAllWithMinPriority(kPriorityNonSystemMin).
    void unscheduleAll();
    // Every selector, and the updates of priority >= minPriority.
    void unscheduleAllWithMinPriority(int minPriority);

    // Paused targets keep their schedules but neither update nor count time.
    // Pausing a target with nothing scheduled does nothing.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Number of update targets and of selectors scheduled (not yet ended).
    std::size_t updateTargetCount() const { return updateIndex_.size(); }
    std::size_t selectorCount() const;

    void update(float dt) override;

private:
    Scheduler();

    struct UpdateEntry {
        Ref* target;
        int priority;
        bool paused;
        bool dead;
    };
    struct Timer {
        SEL_SCHEDULE selector;
        double interval;
        double delay;
        double clock = 0.0;          // time counted towards the next run
        double sinceLastCall = 0.0;  // what the callback receives
        unsigned int repeat;         // runs left after the next one (unless forever)
        bool forever;
        bool waitingForDelay;
        bool dead = false;
        uint64_t bornInTick = 0;  // set when scheduled during a tick: skipped in that tick
    };
    struct TimerTarget {
        Ref* target;
        bool paused;
        bool dead = false;
        std::vector<std::unique_ptr<Timer>> timers;
        std::size_t liveTimers = 0;
    };

    void insertUpdateEntry(UpdateEntry* entry);
    void compact();
    void killTimer(TimerTarget& tt, Timer& timer);
    void killTimerTarget(TimerTarget& tt);
    void tickTimer(TimerTarget& tt, Timer& timer, double dt);

    float timeScale_ = 1.f;
    bool ticking_ = false;
    uint64_t tickCount_ = 0;

    // Sorted by priority, then scheduling order; dead entries are compacted
    // away outside of a tick.
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    // Scheduled during a tick; merged in after it.
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::unordered_map<Ref*, UpdateEntry*> updateIndex_;
    std::size_t deadUpdates_ = 0;

    std::vector<std::unique_ptr<TimerTarget>> timerTargets_;
    std::unordered_map<Ref*, TimerTarget*> timerIndex_;
    bool needsCompaction_ = false;
};

}  // namespace engine
