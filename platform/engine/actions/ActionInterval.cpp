/*
 * Turns frame times into a fraction t from 0 to 1, and nests actions by dividing that fraction
 * among children. ActionInterval::step() adds up the elapsed time and calls update(t); Sequence,
 * Spawn and Repeat translate t into a local time for each child, which they start, update and stop
 * themselves. RepeatForever has no end to measure against, so it steps its inner action and
 * carries the leftover time into the next loop. Containers retain their children, and their copies
 * and reverses are built from copies and reverses of those children. A container must be started
 * before it is updated, since the start resets its progress.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Float steps (1/30 s) add up to a hair less than a duration that is a whole
// number of them; ending within this share of the duration keeps frame
// counts exact without being visible.
constexpr double kEndTolerance = 1e-6;

// Cap on loops one RepeatForever step may run (a huge dt over a tiny action).
constexpr int kMaxLoopsPerStep = 100000;

// Whether a time in seconds has reached a point in time, with the tolerance above.
bool reached(double now, double at) { return now >= at - kEndTolerance * std::max(1.0, at); }

template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Null when there is no copy or when it is of another type.
template <typename T>
T* typedCopy(Action* copy) {
    return copy ? dynamic_cast<T*>(copy) : nullptr;
}

void retainAll(const std::vector<FiniteTimeAction*>& actions) {
    for (auto* a : actions) a->retain();
}

// Clears the list as well, so a second call releases nothing twice.
void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (auto* a : actions) a->release();
    actions.clear();
}

// Keeps the order and takes no references; the caller retains the result.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions, const char* who) {
    std::vector<FiniteTimeAction*> list;
    list.reserve(actions.size());
    for (auto* a : actions) {
        if (a) {
            list.push_back(a);
        } else {
            log("%s: null action skipped", who);
        }
    }
    return list;
}

// Clones every action; empty when one cannot be copied.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (auto* a : actions) {
        FiniteTimeAction* c = a->clone();
        if (!c) return {};
        copies.push_back(c);
    }
    return copies;
}
}  // namespace

// --- ActionInterval ------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    duration_ = (duration > 0.f) ? duration : 0.f;  // also catches NaN
    elapsed_ = 0.0;
    firstTick_ = true;
    return true;
}

ActionInterval* ActionInterval::clone() const { return typedCopy<ActionInterval>(copyThroughZone()); }

ActionInterval* ActionInterval::reverse() const {
    Action::reverse();
    return nullptr;
}

// For a duration of 5 s the end counts as reached from 4.999995 s on; below 1 s the margin stays
// at one microsecond.
bool ActionInterval::reachedEnd() const { return reached(elapsed_, duration_); }

// The first-tick test makes even a zero-length action run one step before it is done.
bool ActionInterval::isDone() const { return !firstTick_ && reachedEnd(); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    // A NaN added to elapsed_ would stay there, and the action would never reach its end.
    if (std::isnan(dt)) dt = 0.f;
    // The first step drops its dt and shows the start state. With a duration of 1 and steps of
    // 0.5, update() gets 0, then 0.5, then 1.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0.0;
    } else {
        elapsed_ += dt;
    }
    float t = 1.f;
    // A zero duration has always reached its end, so it never gets to this division. Only t is
    // clamped: elapsed_ may pass the duration, and RepeatForever needs that surplus.
    if (!reachedEnd()) t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

// --- DelayTime -----------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}

DelayTime* DelayTime::clone() const { return DelayTime::create(duration_); }

DelayTime* DelayTime::reverse() const { return DelayTime::create(duration_); }

void DelayTime::update(float) {}

// --- Sequence ------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    s->initWithActions(actions);
    return autoreleased(s);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> list = withoutNulls(actions, "Sequence");
    // Retain the new list before releasing the old one: a child found in both could otherwise be
    // destroyed in between.
    retainAll(list);
    releaseAll(actions_);
    actions_ = std::move(list);
    spans_.clear();
    // Sequences are made by the thousand (a field's tiles each fade in and out).
    spans_.reserve(actions_.size());
    // Lays the children end to end: durations 1, 0 and 2 give the spans 0-1, 1-1 and 1-3. The sums
    // stay in double so that long lists do not drift.
    double at = 0.0;
    for (auto* a : actions_) {
        const double start = at;
        at += std::max(0.f, a->getDuration());
        spans_.push_back({start, at});
    }
    total_ = at;
    // Refreshes child_ and span_, which would otherwise still describe the old list.
    enterChild(current_);
    return initWithDuration(static_cast<float>(total_));
}

// Caches the child and its span for update(). An index past the end gives a null child. The run
// state is left alone, so the caller sets it.
void Sequence::enterChild(std::size_t index) {
    current_ = index;
    const bool inRange = index < actions_.size();
    child_ = inRange ? actions_[index] : nullptr;
    span_ = inRange ? spans_[index] : Span{0.0, 0.0};
}

Sequence::~Sequence() { releaseAll(actions_); }

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies = cloneAll(actions_);
    // cloneAll() reports failure with an empty list. Comparing sizes tells that apart from a
    // sequence that is empty itself, which copies normally.
    if (copies.size() != actions_.size()) return nullptr;
    return Sequence::create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // One child without a reverse makes the whole sequence irreversible.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return Sequence::create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The first child is only selected here; it starts in the first update() that needs it.
    enterChild(0);
    state_ = ChildState::Idle;
    lastInstantDone_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && state_ == ChildState::Running) {
        // Marked before the call, so that a nested stop() does not stop the child twice.
        state_ = ChildState::Stopped;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::finishChild(std::size_t index) {
    FiniteTimeAction* child = actions_[index];
    // A child that one long step jumps over still gets its full life: start, update(1), stop.
    if (state_ == ChildState::Idle) {
        child->startWithTarget(target_);
        state_ = ChildState::Running;
    }
    if (state_ == ChildState::Running) {
        child->update(1.f);
        state_ = ChildState::Stopped;
        child->stop();
    }
}

// With durations 1, 0 and 2, t = 0.5 is 1.5 s: the first two children finish in the loop, and the
// third gets (1.5 - 1) / 2 = 0.25. Progress never goes back to an earlier child, even when an ease
// makes t fall.
void Sequence::update(float t) {
    const std::size_t n = actions_.size();
    if (n == 0 || !target_) return;  // not started, or stopped
    const double now = static_cast<double>(t) * total_;

    // Children before the last one finish (update(1), stop) once the time
    // passes their end; the last one takes whatever time is left, overshoot
    // included, and stops with the sequence.
    while (current_ + 1 < n && (t >= 1.f || reached(now, span_.end))) {
        finishChild(current_);
        enterChild(current_ + 1);
        state_ = ChildState::Idle;
    }

    FiniteTimeAction* child = child_;
    const Span span = span_;
    const double duration = span.end - span.start;
    const bool last = current_ + 1 == n;
    if (duration <= 0.0) {
        // An instant in the middle finishes in the loop above; only the last
        // child can be a not-yet-reached instant here.
        if (last && reached(now, span.start) && !lastInstantDone_ && state_ != ChildState::Stopped) {
            if (state_ == ChildState::Idle) {
                child->startWithTarget(target_);
                state_ = ChildState::Running;
            }
            // Later updates may arrive at or past the same time; this flag keeps the instant from
            // running again.
            lastInstantDone_ = true;
            child->update(1.f);
        }
        return;
    }
    if (state_ == ChildState::Stopped) return;
    if (state_ == ChildState::Idle) {
        child->startWithTarget(target_);
        state_ = ChildState::Running;
    }
    // Exactly 1 at the end avoids a rounded quotient. The last child also follows overshoot: with
    // durations 1 and 2, t = 1.1 is 3.3 s and gives 1.15.
    float local = (last && t == 1.f) ? 1.f : static_cast<float>((now - span.start) / duration);
    if (!last) local = std::min(local, 1.f);
    if (t >= 0.f) local = std::max(local, 0.f);  // a child that began within the tolerance
    child->update(local);
}

// --- Spawn ---------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    s->initWithActions(actions);
    return autoreleased(s);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> list = withoutNulls(actions, "Spawn");
    retainAll(list);
    releaseAll(actions_);
    actions_ = std::move(list);
    // One flag per child, in the same order; it means the child has been stopped and must not be
    // touched again in this run.
    finished_.assign(actions_.size(), false);
    float longest = 0.f;
    for (auto* a : actions_) longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(actions_); }

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies = cloneAll(actions_);
    if (copies.size() != actions_.size()) return nullptr;
    return Spawn::create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto* a : actions_) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return Spawn::create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All children start together, including those that will end early.
    for (auto* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Children that finished during update() were stopped there already.
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

// With durations 1 and 2 the spawn lasts 2. At t = 0.25, or 0.5 s, the first child gets 0.5 and
// the second 0.25; at t = 0.5 the first gets update(1) and stops.
void Spawn::update(float t) {
    if (!target_) return;
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* child = actions_[i];
        const float d = child->getDuration();
        if (d <= 0.f) {
            // Instants run once, on the first update.
            finished_[i] = true;
            child->update(1.f);
            child->stop();
        } else if (d >= duration_) {
            child->update(t);  // the longest ones take the time as it is, overshoot included
        } else if (t >= 1.f || reached(now, d)) {
            // Set first, so that a nested update() or stop() set off by the child skips it.
            finished_[i] = true;
            child->update(1.f);
            child->stop();
        } else {
            child->update(static_cast<float>(now / d));
        }
    }
}

// --- Repeat --------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* r = new Repeat();
    if (!r->initWithAction(action, times)) {
        // Not autoreleased yet, so a failed repeat is deleted directly.
        delete r;
        return nullptr;
    }
    return autoreleased(r);
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return false;
    }
    safeAssign(inner_, action);
    times_ = times;
    // Half a second three times lasts 1.5 s. Zero times gives a zero duration, and the inner
    // action is then never started.
    return initWithDuration(static_cast<float>(static_cast<double>(std::max(0.f, action->getDuration())) * times));
}

Repeat::~Repeat() { safeRelease(inner_); }

Repeat* Repeat::clone() const {
    FiniteTimeAction* inner = inner_->clone();
    return inner ? Repeat::create(inner, times_) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* inner = inner_->reverse();
    return inner ? Repeat::create(inner, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
    if (times_ > 0) {
        inner_->startWithTarget(target);
        innerRunning_ = true;
    }
}

void Repeat::stop() {
    // The flag pairs each start of the inner action with one stop, whichever of update() and
    // stop() gets there first.
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (completed_ >= times_ || !target_) return;
    const double d = inner_->getDuration();
    if (d <= 0.0) {
        // Nothing to spread over time: every repetition now.
        while (completed_ < times_) {
            if (!innerRunning_) {
                inner_->startWithTarget(target_);
                innerRunning_ = true;
            }
            inner_->update(1.f);
            innerRunning_ = false;
            inner_->stop();
            ++completed_;
        }
        return;
    }
    // With an inner duration of 1 and 3 times, t = 0.5 is 1.5 s: one repetition is closed below
    // and the second gets 0.5.
    const double now = static_cast<double>(t) * times_ * d;
    // All but the last repetition end here; the last one stops with the repeat.
    while (completed_ + 1 < times_ && (t >= 1.f || reached(now, (completed_ + 1) * d))) {
        inner_->update(1.f);
        innerRunning_ = false;
        inner_->stop();
        ++completed_;
        // A stopped action cannot simply be updated again; each repetition needs a fresh start.
        inner_->startWithTarget(target_);
        innerRunning_ = true;
    }
    if (!innerRunning_) return;
    const bool last = completed_ + 1 == times_;
    float local = static_cast<float>(now / d - completed_);
    if (last && t == 1.f) local = 1.f;
    // Only the last repetition may pass 1; an earlier one must not overshoot into its successor.
    if (!last) local = std::min(local, 1.f);
    if (t >= 0.f) local = std::max(local, 0.f);
    inner_->update(local);
    // Makes further updates return at once. The inner action stays running until stop().
    if (last && t == 1.f) completed_ = times_;
}

// --- RepeatForever -------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = new RepeatForever();
    if (!r->initWithAction(action)) {
        delete r;
        return nullptr;
    }
    return autoreleased(r);
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    safeAssign(inner_, action);
    // The zero is a placeholder for the base class; step() below goes by the inner action's
    // duration instead.
    return initWithDuration(0.f);
}

RepeatForever::~RepeatForever() { safeRelease(inner_); }

RepeatForever* RepeatForever::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? RepeatForever::create(inner) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? RepeatForever::create(inner) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = target_;
    if (!target) return;
    inner_->step(dt);
    // A zero-length inner action runs once per step. In the loop below it would be done again
    // after every restart and spin up to the cap.
    if (inner_->getDuration() <= 0.f) {
        if (inner_->isDone()) {
            inner_->stop();
            inner_->startWithTarget(target);
        }
        return;
    }
    for (int loops = 0; inner_->isDone(); ++loops) {
        // Read before the restart, which zeroes elapsed_. An inner duration of 1 with 1.25 elapsed
        // leaves 0.25 for the next loop. The end tolerance can make this slightly negative, and
        // step() clamps the resulting t to 0.
        const double leftover = inner_->elapsed_ - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target);
        // Leaves the inner action freshly started, so its next step is an ordinary first tick.
        if (loops >= kMaxLoopsPerStep) break;  // drop the rest of an absurd dt
        // The new loop starts as if its first tick happened at the boundary.
        inner_->firstTick_ = false;
        inner_->elapsed_ = leftover;
        // Adds no time but shows the new loop at the leftover. If that still covers a whole
        // duration, the action is done again and the loop goes round once more.
        inner_->step(0.f);
    }
}

// Only step() moves the inner action. Sequence and Spawn drive their children through update(), so
// inside them this action stands still.
void RepeatForever::update(float) {}

}  // namespace engine
