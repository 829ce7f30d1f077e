/*
 * Calls updates and timer selectors on registered targets once per tick: updates first, in
 * priority order, then timers, target by target. Indexes map a target to its live record, while
 * the vectors own the records and fix the running order. Unscheduling only marks records dead;
 * compact frees them when no tick is running, which keeps pointers and positions valid while
 * callbacks schedule, pause or unschedule. Timer targets are retained as long as they have a live
 * timer; update targets are not.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Float steps (1/30 as a float) add up to slightly less than the interval
// they should reach; 10 microseconds is far below a frame.
constexpr double kTolerance = 1e-5;
// How far ahead the update loop asks for entries and for their targets.
constexpr std::size_t kEntryAhead = 8;
constexpr std::size_t kTargetAhead = 4;
}  // namespace

Scheduler* Scheduler::create() {
    auto* scheduler = new Scheduler();
    scheduler->autorelease();
    return scheduler;
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { unscheduleAll(); }

// --- updates -------------------------------------------------------------

void Scheduler::insertUpdateEntry(UpdateEntry* entry) {
    // upper_bound lands behind entries of equal priority, so these run in scheduling order: a new
    // 0 among 0, 0, 5 goes to index 2. The search relies on updates_ staying sorted.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                                [](int priority, const std::unique_ptr<UpdateEntry>& e) {
                                    return priority < e->priority;
                                });
    updates_.insert(pos, std::unique_ptr<UpdateEntry>(entry));
}

void Scheduler::scheduleUpdateForTarget(Ref* target, int priority, bool paused) {
    // A target that already has an update keeps it, and the priority and paused flag passed here
    // are dropped; changing the priority means unscheduling first. The target is not retained, so
    // it has to be unscheduled before it dies.
    if (!target || updateIndex_.count(target)) return;
    auto* entry = new UpdateEntry{target, priority, paused, false};
    // Indexed at once even when the entry has to wait in pendingUpdates_, so it can be paused or
    // unscheduled before it first runs.
    updateIndex_[target] = entry;
    target->onScheduled();
    if (ticking_) {
        pendingUpdates_.emplace_back(entry);
    } else {
        insertUpdateEntry(entry);
    }
}

void Scheduler::unscheduleUpdateForTarget(Ref* target) {
    auto it = updateIndex_.find(target);
    if (it == updateIndex_.end()) return;
    it->second->dead = true;
    updateIndex_.erase(it);
    ++deadUpdates_;
}

bool Scheduler::isUpdateScheduled(Ref* target) const { return updateIndex_.count(target) != 0; }

// --- selectors -----------------------------------------------------------

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                                 float delay, bool paused) {
    if (!target || !selector) return;
    TimerTarget* tt = nullptr;
    auto it = timerIndex_.find(target);
    if (it != timerIndex_.end()) {
        tt = it->second;
    } else {
        // The paused argument counts only here: a target that already has timers keeps its current
        // state.
        tt = new TimerTarget{target, paused, false, {}, 0};
        timerTargets_.emplace_back(tt);
        timerIndex_[target] = tt;
        target->retain();
        target->onScheduled();
    }
    for (auto& timer : tt->timers) {
        if (!timer->dead && timer->selector == selector) {
            // Scheduling a live selector again changes only its interval; clock, remaining repeats
            // and delay carry on. Going from 1 s to 0.2 s with 0.5 s on the clock, and no delay
            // pending, fires on the next tick.
            timer->interval = std::max(0.f, interval);
            return;
        }
    }
    auto* timer = new Timer{};
    timer->selector = selector;
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    timer->forever = repeat == kRepeatForever;
    timer->waitingForDelay = delay > 0.f;
    if (ticking_) timer->bornInTick = tickCount_;
    tt->timers.emplace_back(timer);
    ++tt->liveTimers;
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kRepeatForever, 0.f, paused);
}

void Scheduler::scheduleOnce(SEL_SCHEDULE selector, Ref* target, float delay, bool paused) {
    scheduleSelector(selector, target, 0.f, 0, delay, paused);
}

void Scheduler::killTimer(TimerTarget& tt, Timer& timer) {
    if (timer.dead) return;
    timer.dead = true;
    needsCompaction_ = true;
    // The last live timer takes the whole target record with it, which drops the scheduler's
    // reference and may destroy the target.
    if (--tt.liveTimers == 0) killTimerTarget(tt);
}

void Scheduler::killTimerTarget(TimerTarget& tt) {
    if (tt.dead) return;
    tt.dead = true;
    needsCompaction_ = true;
    for (auto& timer : tt.timers) timer->dead = true;
    tt.liveTimers = 0;
    // Must leave the index before the release, so that a call back from the target's destructor no
    // longer finds this record.
    timerIndex_.erase(tt.target);
    // Last: releasing may destroy the target, whose destructor may call back in.
    tt.target->release();
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Ref* target) {
    auto it = timerIndex_.find(target);
    if (it == timerIndex_.end()) return;
    TimerTarget& tt = *it->second;
    for (auto& timer : tt.timers) {
        if (!timer->dead && timer->selector == selector) {
            killTimer(tt, *timer);
            return;
        }
    }
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const {
    auto it = timerIndex_.find(target);
    if (it == timerIndex_.end()) return false;
    for (const auto& timer : it->second->timers) {
        if (!timer->dead && timer->selector == selector) return true;
    }
    return false;
}

std::size_t Scheduler::selectorCount() const {
    std::size_t n = 0;
    for (const auto& entry : timerIndex_) n += entry.second->liveTimers;
    return n;
}

// --- whole targets ---------------------------------------------------------

void Scheduler::unscheduleAllForTarget(Ref* target) {
    unscheduleUpdateForTarget(target);
    auto it = timerIndex_.find(target);
    if (it != timerIndex_.end()) killTimerTarget(*it->second);
}

void Scheduler::unscheduleAll() { unscheduleAllWithMinPriority(kPrioritySystem); }

// Updates go only at minPriority or above, but timers carry no priority and all of them go.
void Scheduler::unscheduleAllWithMinPriority(int minPriority) {
    for (auto it = updateIndex_.begin(); it != updateIndex_.end();) {
        if (it->second->priority >= minPriority) {
            it->second->dead = true;
            ++deadUpdates_;
            it = updateIndex_.erase(it);
        } else {
            ++it;
        }
    }
    // Mark everything first, release afterwards: a dying target may call back in.
    std::vector<Ref*> toRelease;
    for (auto& entry : timerIndex_) {
        TimerTarget& tt = *entry.second;
        tt.dead = true;
        for (auto& timer : tt.timers) timer->dead = true;
        tt.liveTimers = 0;
        toRelease.push_back(tt.target);
    }
    timerIndex_.clear();
    needsCompaction_ = true;
    if (!ticking_) compact();
    for (Ref* target : toRelease) target->release();
}

void Scheduler::pauseTarget(Ref* target) {
    auto u = updateIndex_.find(target);
    if (u != updateIndex_.end()) u->second->paused = true;
    auto t = timerIndex_.find(target);
    if (t != timerIndex_.end()) t->second->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto u = updateIndex_.find(target);
    if (u != updateIndex_.end()) u->second->paused = false;
    auto t = timerIndex_.find(target);
    if (t != timerIndex_.end()) t->second->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    auto t = timerIndex_.find(target);
    // Timers decide when the target has both kinds; the two flags can differ because each is set
    // when its own record is created.
    if (t != timerIndex_.end()) return t->second->paused;
    auto u = updateIndex_.find(target);
    if (u != updateIndex_.end()) return u->second->paused;
    return false;
}

// --- the tick --------------------------------------------------------------

void Scheduler::compact() {
    // Must not run during a tick, whose loops hold indices and raw pointers into these vectors.
    // Dead updates go first, then the waiting ones are merged by priority; an entry unscheduled
    // while waiting is freed with the local vector.
    if (deadUpdates_) {
        updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                      [](const std::unique_ptr<UpdateEntry>& e) { return e->dead; }),
                       updates_.end());
        deadUpdates_ = 0;
    }
    if (!pendingUpdates_.empty()) {
        std::vector<std::unique_ptr<UpdateEntry>> pending;
        pending.swap(pendingUpdates_);
        for (auto& entry : pending) {
            if (!entry->dead) insertUpdateEntry(entry.release());
        }
    }
    if (needsCompaction_) {
        timerTargets_.erase(std::remove_if(timerTargets_.begin(), timerTargets_.end(),
                                           [](const std::unique_ptr<TimerTarget>& t) { return t->dead; }),
                            timerTargets_.end());
        for (auto& tt : timerTargets_) {
            auto& timers = tt->timers;
            timers.erase(std::remove_if(timers.begin(), timers.end(),
                                        [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                         timers.end());
        }
        needsCompaction_ = false;
    }
}

void Scheduler::tickTimer(TimerTarget& tt, Timer& timer, double dt) {
    timer.clock += dt;
    timer.sinceLastCall += dt;
    const double due = timer.waitingForDelay ? timer.delay : timer.interval;
    if (timer.clock + kTolerance < due) return;

    const double elapsed = timer.sinceLastCall;
    timer.sinceLastCall = 0.0;
    // Subtracting instead of zeroing keeps the remainder, so late ticks do not shift the rhythm: a
    // 0.5 delay reached at 0.6 leaves 0.1 towards the interval.
    timer.clock -= due;
    timer.waitingForDelay = false;
    // At most one run per tick: whole intervals missed in a long tick are dropped.
    if (timer.interval <= 0.0) {
        timer.clock = 0.0;
    } else if (timer.clock + kTolerance >= timer.interval) {
        // Interval 0.1 and a first tick of 0.25: 0.15 is left after the subtraction, fmod leaves
        // 0.05, and the callback runs once with 0.25. A remainder within the tolerance of a full
        // interval becomes 0, or the next tick would fire too early.
        timer.clock = std::fmod(timer.clock, timer.interval);
        if (timer.clock + kTolerance >= timer.interval) timer.clock = 0.0;
    }

    const SEL_SCHEDULE selector = timer.selector;
    Ref* target = tt.target;
    // A last run ends the timer before the call, so the callback may schedule
    // the same selector again.
    if (!timer.forever) {
        // repeat counts the runs after the first: 2 goes 2, 1, 0 and gives three calls. killTimer
        // may release the scheduler's reference here, but update holds its own until the call
        // returns.
        if (timer.repeat == 0) {
            killTimer(tt, timer);
        } else {
            --timer.repeat;
        }
    }
    (target->*selector)(static_cast<float>(elapsed));
}

void Scheduler::update(float dt) {
    if (ticking_) {
        log("Scheduler: update called from inside a scheduler callback; ignored");
        return;
    }
    const double step = static_cast<double>(dt) * timeScale_;
    const float fstep = static_cast<float>(step);
    compact();
    ticking_ = true;
    ++tickCount_;

    // Entries are only marked while ticking and new ones wait in
    // pendingUpdates_, so indices stay valid.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        // Entries and targets are blocks of their own and most updates are
        // short: ask for the entry a few ahead, and the target of a nearer one.
        if (i + kEntryAhead < updateCount) __builtin_prefetch(updates_[i + kEntryAhead].get());
        if (i + kTargetAhead < updateCount) __builtin_prefetch(updates_[i + kTargetAhead]->target);
        UpdateEntry* entry = updates_[i].get();
        if (entry->dead || entry->paused) continue;
        Ref* target = entry->target;
        // Entries hold no reference, so without this an update that drops the last one would
        // destroy the object while its method is still running.
        target->retain();
        target->update(fstep);
        target->release();
    }

    // Timers scheduled during this tick (by an update or another selector)
    // wait for the next one.
    const std::size_t targetCount = timerTargets_.size();
    for (std::size_t i = 0; i < targetCount; ++i) {
        TimerTarget* tt = timerTargets_[i].get();
        if (tt->dead || tt->paused) continue;
        Ref* target = tt->target;
        target->retain();
        const std::size_t timerCount = tt->timers.size();
        // Checked again for each timer, as a callback can pause or unschedule its own target.
        for (std::size_t j = 0; j < timerCount && !tt->dead && !tt->paused; ++j) {
            Timer* timer = tt->timers[j].get();
            // The counts alone do not keep new timers out: one added by an update, or by an
            // earlier target to a later one, is already within them and is recognised by its birth
            // tick.
            if (!timer->dead && timer->bornInTick != tickCount_) tickTimer(*tt, *timer, step);
        }
        target->release();
    }

    ticking_ = false;
    compact();
}

}  // namespace engine
