#pragma once
// Actions change a node over time. The action manager keeps the running ones
// and steps them once per frame; composite actions (sequences, spawns,
// repeats, eases) drive their children through update(t) instead.
//
// Life of an action: startWithTarget(node) -> step(dt) every frame, which
// calls update(t) with t in [0, 1] -> once isDone(), the manager calls stop()
// and lets it go. An action can be started again after it stopped; clone()
// gives an independent, not-started copy for running on another node.

#include "engine/base/Ref.h"
#include "engine/base/SlabPool.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    ENGINE_SLAB_POOLED

    static constexpr int INVALID_TAG = -1;

    // A fresh, not-started copy, autoreleased. A custom action overrides
    // either clone() or copyWithZone(); each falls back on the other. The
    // concrete actions of the engine override clone(), so a custom action
    // derived from one of them (rather than from ActionInterval or
    // ActionInstant) overrides clone().
    virtual Action* clone() const;
    // The same copy under its older name; `zone` is unused. An override may
    // return a created (autoreleased) or a plain `new` object: clone()
    // autoreleases it when needed. When called directly, this returns what
    // clone() returns (autoreleased).
    virtual Action* copyWithZone(void* zone = nullptr) const;
    // The action that plays this one backwards, autoreleased; null (and a
    // log line) for actions that have none (the *To actions).
    virtual Action* reverse() const;

    virtual bool isDone() const;
    // Remembers the target; subclasses read their start values here.
    virtual void startWithTarget(Node* target);
    // Called when the action finished, by the manager or by the composite
    // that runs it. Removing an action from the manager does not call it.
    virtual void stop();
    // One frame of dt seconds.
    virtual void step(float dt);
    // The state at t in [0, 1] (eases may pass values slightly outside).
    void update(float t) override;
    // Asks the cache for the actions this one holds: a scene's teardown
    // releases them next, and each would be a wait on memory.
    virtual void prefetchHeld() const {}

protected:
    // What releasing a held action reads: its count and its neighbours in
    // the live list, which run into the next line when it starts late in one.
    static void prefetchRelease(const void* held) {
        __builtin_prefetch(held);
        __builtin_prefetch(static_cast<const char*>(held) + sizeof(Ref) - 1);
    }

public:
    // The node being changed; null before start and after stop.
    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was started on; kept after stop.
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    // The copy for clone() of the abstract bases: copyWithZone() with the
    // result autoreleased, or null (logged) when neither is overridden.
    Action* copyThroughZone() const;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;

private:
    mutable bool copying_ = false;
};

// An action with a duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    FiniteTimeAction* clone() const override;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;
    float duration_ = 0.f;
};

class ActionInterval;

// Plays an interval action faster (speed > 1) or slower. Not a finite-time
// action: it cannot go into a sequence.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    bool initWithAction(ActionInterval* action, float speed);
    ~Speed() override;

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    ActionInterval* getInnerAction() const { return inner_; }

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void prefetchHeld() const override { prefetchRelease(inner_); }

protected:
    Speed() = default;
    ActionInterval* inner_ = nullptr;
    float speed_ = 1.f;
};

}  // namespace engine
