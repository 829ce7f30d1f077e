#pragma once
// Routes the device's touches to delegates.
//
// Targeted delegates go first, one touch at a time, in ascending priority
// value; among equal priorities the one added last goes first. A targeted
// delegate that returns true from ccTouchBegan claims the touch and alone
// receives its moved/ended/cancelled among the targeted ones that did not
// claim it; if it also swallows, no later targeted delegate and no standard
// delegate sees that touch. Standard (all-at-once) delegates then get the
// touches of the event that were not swallowed, as one list, in priority
// order too.
//
// Delegates are not retained: a delegate must remove itself before it dies
// (Layer does in onExit). Adding, removing and re-prioritising from inside a
// handler is safe: additions and priority changes take effect after the
// dispatch round; a removed delegate gets nothing more, even in that round.
//
// The host feeds events in view coordinates (frame pixels, top-left); they
// are converted with Director::convertToGL. Touch ids that are already down
// are ignored on begin, unknown ids on move/end/cancel. At most kMaxTouches
// fingers are tracked.

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

class TouchDispatcher : public Ref {
public:
    static constexpr int kMaxTouches = 10;

    static TouchDispatcher* create();
    ~TouchDispatcher() override;

    // Adding a delegate already in that list keeps the first registration.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    // From both lists.
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    // Moves the delegate as if it were added anew with this priority.
    void setPriority(int priority, TouchDelegate* delegate);

    bool isTargetedDelegate(const TouchDelegate* delegate) const;
    bool isStandardDelegate(const TouchDelegate* delegate) const;
    std::size_t targetedDelegateCount() const;
    std::size_t standardDelegateCount() const;

    // Off: touches are still tracked but nobody is told.
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Host entry points: view coordinates (frame pixels, top-left origin).
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);

    // One finger, for tests and scripts (view coordinates).
    void handleTouchBegin(int id, float x, float y) { handleTouchesBegin(1, &id, &x, &y); }
    void handleTouchMove(int id, float x, float y) { handleTouchesMove(1, &id, &x, &y); }
    void handleTouchEnd(int id, float x, float y) { handleTouchesEnd(1, &id, &x, &y); }
    void handleTouchCancel(int id, float x, float y) { handleTouchesCancel(1, &id, &x, &y); }
    // A whole tap (begin and end at one point) in view coordinates.
    void tap(float x, float y, int id = 0);

    // Cancels every finger that is down (the app goes to the background).
    void cancelAllTouches();
    std::size_t activeTouchCount() const { return active_.size(); }
    // The touch that is down with this id, or null.
    Touch* findTouch(int id) const;

private:
    TouchDispatcher() = default;

    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        bool removed = false;
        std::vector<Touch*> claimed;  // not retained: the dispatcher holds them while down
        bool hasClaimed(const Touch* t) const;
        void unclaim(const Touch* t);
    };
    using HandlerList = std::vector<std::unique_ptr<Handler>>;
    struct PendingOp {
        enum Kind { AddTargeted, AddStandard, Remove, RemoveAll, SetPriority } kind;
        TouchDelegate* delegate;
        int priority;
        bool swallows;
    };

    void handle(Phase phase, int count, const int ids[], const float xs[], const float ys[]);
    void dispatch(Phase phase, const TouchList& touches);
    void apply(const PendingOp& op);
    static void insertHandler(HandlerList& list, TouchDelegate* delegate, int priority, bool swallows);
    static void eraseDelegate(HandlerList& list, const TouchDelegate* delegate);
    void retireTouch(Touch* touch);

    HandlerList targeted_;
    HandlerList standard_;
    std::vector<PendingOp> pending_;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;
    // Retained while down, in the order they went down.
    std::vector<Touch*> active_;
    Event event_;
};

}  // namespace engine
