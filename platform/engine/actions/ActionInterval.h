#pragma once
// Actions that take time, and the ones that combine other actions.
//
// Timing: the first step after start counts as time zero (update(0)); each
// later step adds its dt. When the elapsed time reaches the duration (to
// within a microsecond per second, so float steps such as 1/30 s never need
// an extra frame) the step calls update(1) exactly and the action is done;
// elapsed may overshoot. A zero duration is done on its first step, with
// update(1).
//
// A custom interval action derives from ActionInterval, calls
// initWithDuration, and overrides startWithTarget (read start values, after
// calling the base), update(t), clone() or copyWithZone(), and reverse().

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // Negative or NaN durations count as 0.
    bool initWithDuration(float duration);

    float getElapsed() const { return static_cast<float>(elapsed_); }
    bool isFirstTick() const { return firstTick_; }

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInterval() = default;

private:
    friend class RepeatForever;
    bool reachedEnd() const;

    // Double so long-running loops keep exact time.
    double elapsed_ = 0.0;
    bool firstTick_ = true;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override;

protected:
    DelayTime() = default;
};

namespace detail {
// Variadic create(a, b, ..., nullptr): a null ends the list, as does NULL.
inline bool appendActionArg(std::vector<FiniteTimeAction*>& list, bool ended, FiniteTimeAction* action) {
    if (ended || !action) return true;
    list.push_back(action);
    return false;
}
inline bool appendActionArg(std::vector<FiniteTimeAction*>&, bool, std::nullptr_t) { return true; }
template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
inline bool appendActionArg(std::vector<FiniteTimeAction*>&, bool, T) {
    return true;
}
template <typename... Rest>
std::vector<FiniteTimeAction*> actionList(FiniteTimeAction* first, Rest... rest) {
    std::vector<FiniteTimeAction*> list;
    bool ended = appendActionArg(list, false, first);
    ((ended = appendActionArg(list, ended, rest)), ...);
    return list;
}
}  // namespace detail

// Runs its actions one after the other; its duration is their sum, and each
// child gets its own share of the time. Zero-duration children (instants)
// run exactly once, when the time reaches them: a sequence of instants
// completes in one step. Each child reads its start values when it begins.
class Sequence : public ActionInterval {
public:
    // create(a, b, c, nullptr); the list ends at the first null.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(detail::actionList(first, rest...));
    }
    // Null entries are skipped.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

    Sequence* clone() const override;
    // The reversed children in reverse order; null if one has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Sequence() = default;

private:
    enum class ChildState { Idle, Running, Stopped };
    void finishChild(std::size_t index);
    void enterChild(std::size_t index);

    std::vector<FiniteTimeAction*> actions_;  // retained
    // Each child's start and end in seconds from the sequence start, side by
    // side: a step reads both of the current child.
    struct Span {
        double start;
        double end;
    };
    std::vector<Span> spans_;
    double total_ = 0.0;
    std::size_t current_ = 0;
    // The current child and its span, copied out of the lists: a step reads
    // the sequence's own block, not the two lists' blocks as well.
    FiniteTimeAction* child_ = nullptr;
    Span span_{0.0, 0.0};
    ChildState state_ = ChildState::Idle;
    bool lastInstantDone_ = false;
};

// Runs its actions together; its duration is the longest. Shorter children
// finish (update(1), stop) at their own end and then wait.
class Spawn : public ActionInterval {
public:
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(detail::actionList(first, rest...));
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Spawn() = default;

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<bool> finished_;
};

// Runs an action `times` times; each repetition starts it afresh and ends in
// its end state. An instant (or zero-duration) action repeats all its times
// within one step.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned int getTimes() const { return times_; }
    // Repetitions completed so far.
    unsigned int getCompletedCount() const { return completed_; }

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void prefetchHeld() const override { prefetchRelease(inner_); }

protected:
    Repeat() = default;

private:
    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned int times_ = 0;
    unsigned int completed_ = 0;
    bool innerRunning_ = false;
};

// Runs an action again and again; never done. Time past the end of one loop
// carries into the next, so loops do not drift. A zero-duration action runs
// once per step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);
    ~RepeatForever() override;

    ActionInterval* getInnerAction() const { return inner_; }

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    void prefetchHeld() const override { prefetchRelease(inner_); }

protected:
    RepeatForever() = default;

private:
    ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace engine
