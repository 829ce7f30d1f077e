/*
 * Turns the host's arrays of touch ids and positions into Touch objects and calls the delegates.
 * handle looks up or creates the touches of one event, dispatch offers them to targeted_ and then
 * to standard_, and retireTouch drops them once they end. active_ owns one reference to each
 * finger that is down. While dispatchDepth_ is above zero the handler lists keep their entries and
 * order: changes queue in pending_, and apply carries them out in sequence when the outermost
 * round ends.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {

TouchDispatcher* TouchDispatcher::create() {
    auto* dispatcher = new TouchDispatcher();
    dispatcher->autorelease();
    return dispatcher;
}

// Fingers still down at destruction hold the reference taken in handle.
TouchDispatcher::~TouchDispatcher() {
    for (Touch* touch : active_) touch->release();
}

bool TouchDispatcher::Handler::hasClaimed(const Touch* t) const {
    return std::find(claimed.begin(), claimed.end(), t) != claimed.end();
}

void TouchDispatcher::Handler::unclaim(const Touch* t) {
    auto it = std::find(claimed.begin(), claimed.end(), t);
    if (it != claimed.end()) claimed.erase(it);
}

// --- delegates -----------------------------------------------------------------

void TouchDispatcher::insertHandler(HandlerList& list, TouchDelegate* delegate, int priority, bool swallows) {
    for (const auto& h : list) {
        if (h->delegate == delegate && !h->removed) return;
    }
    // Before the first one of the same or a greater priority: the newest of
    // equal priorities is asked first.
    auto pos = std::find_if(list.begin(), list.end(),
                            [priority](const std::unique_ptr<Handler>& h) { return h->priority >= priority; });
    // Among priorities 0, 5, 5, 9 a new 5 goes in at index 1, ahead of both existing ones.
    auto* handler = new Handler{delegate, priority, swallows, false, {}};
    list.insert(pos, std::unique_ptr<Handler>(handler));
}

// Frees the Handler objects, claims included, so it must not run while dispatch holds raw pointers
// to them.
void TouchDispatcher::eraseDelegate(HandlerList& list, const TouchDelegate* delegate) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [delegate](const std::unique_ptr<Handler>& h) { return h->delegate == delegate; }),
               list.end());
}

void TouchDispatcher::apply(const PendingOp& op) {
    switch (op.kind) {
        case PendingOp::AddTargeted:
            insertHandler(targeted_, op.delegate, op.priority, op.swallows);
            break;
        case PendingOp::AddStandard:
            insertHandler(standard_, op.delegate, op.priority, false);
            break;
        case PendingOp::Remove:
            eraseDelegate(targeted_, op.delegate);
            eraseDelegate(standard_, op.delegate);
            break;
        case PendingOp::RemoveAll:
            targeted_.clear();
            standard_.clear();
            break;
        case PendingOp::SetPriority:
            // A delegate may be registered in both lists, and then both registrations move. The
            // continue below goes on to the next list.
            for (HandlerList* list : {&targeted_, &standard_}) {
                auto it = std::find_if(list->begin(), list->end(), [&op](const std::unique_ptr<Handler>& h) {
                    return h->delegate == op.delegate && !h->removed;
                });
                if (it == list->end()) continue;
                // The same Handler object is moved, so touches it has claimed stay claimed. Its
                // slot, now null, must be erased before the search below, which dereferences the
                // entries.
                std::unique_ptr<Handler> handler = std::move(*it);
                list->erase(it);
                handler->priority = op.priority;
                auto pos = std::find_if(list->begin(), list->end(), [&op](const std::unique_ptr<Handler>& h) {
                    return h->priority >= op.priority;
                });
                list->insert(pos, std::move(handler));
            }
            break;
    }
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    PendingOp op{PendingOp::AddTargeted, delegate, priority, swallowsTouches};
    // Duplicates are checked only when apply runs, so a remove followed by an add in the same
    // round registers the delegate anew.
    if (dispatchDepth_ > 0) {
        pending_.push_back(op);
    } else {
        apply(op);
    }
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate) return;
    PendingOp op{PendingOp::AddStandard, delegate, priority, false};
    if (dispatchDepth_ > 0) {
        pending_.push_back(op);
    } else {
        apply(op);
    }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    PendingOp op{PendingOp::Remove, delegate, 0, false};
    if (dispatchDepth_ > 0) {
        // Silenced now, erased after the round.
        for (HandlerList* list : {&targeted_, &standard_}) {
            for (auto& h : *list) {
                // The flag stops further calls in this round; the queued Remove then erases the
                // entry. It also undoes an addition queued before it, since the operations run in
                // order.
                if (h->delegate == delegate) h->removed = true;
            }
        }
        pending_.push_back(op);
    } else {
        apply(op);
    }
}

void TouchDispatcher::removeAllDelegates() {
    PendingOp op{PendingOp::RemoveAll, nullptr, 0, false};
    if (dispatchDepth_ > 0) {
        for (HandlerList* list : {&targeted_, &standard_}) {
            for (auto& h : *list) h->removed = true;
        }
        // Additions queued earlier in the round are cleared too; later ones survive.
        pending_.push_back(op);
    } else {
        apply(op);
    }
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    if (!delegate) return;
    PendingOp op{PendingOp::SetPriority, delegate, priority, false};
    if (dispatchDepth_ > 0) {
        pending_.push_back(op);
    } else {
        apply(op);
    }
}

namespace {
// Queued additions are not seen: a delegate added inside a handler is reported only after the
// round.
template <class List>
bool listHas(const List& list, const TouchDelegate* delegate) {
    for (const auto& h : list) {
        if (h->delegate == delegate && !h->removed) return true;
    }
    return false;
}
template <class List>
std::size_t liveCount(const List& list) {
    std::size_t n = 0;
    for (const auto& h : list) n += h->removed ? 0 : 1;
    return n;
}
}  // namespace

bool TouchDispatcher::isTargetedDelegate(const TouchDelegate* delegate) const { return listHas(targeted_, delegate); }

bool TouchDispatcher::isStandardDelegate(const TouchDelegate* delegate) const { return listHas(standard_, delegate); }

std::size_t TouchDispatcher::targetedDelegateCount() const { return liveCount(targeted_); }

std::size_t TouchDispatcher::standardDelegateCount() const { return liveCount(standard_); }

// --- touches -------------------------------------------------------------------

Touch* TouchDispatcher::findTouch(int id) const {
    for (Touch* touch : active_) {
        if (touch->getID() == id) return touch;
    }
    return nullptr;
}

void TouchDispatcher::retireTouch(Touch* touch) {
    auto it = std::find(active_.begin(), active_.end(), touch);
    // Covers a touch that a nested cancelAllTouches has already retired; going on would release a
    // reference that active_ no longer owns.
    if (it == active_.end()) return;
    active_.erase(it);
    // A later touch may reuse the address: no claim may outlive its touch.
    for (HandlerList* list : {&targeted_, &standard_}) {
        for (auto& h : *list) h->unclaim(touch);
    }
    touch->release();
}

void TouchDispatcher::handle(Phase phase, int count, const int ids[], const float xs[], const float ys[]) {
    if (count <= 0 || !ids || !xs || !ys) return;
    const Director* director = Director::getInstance();
    TouchList touches;
    for (int i = 0; i < count; ++i) {
        const Point view(xs[i], ys[i]);
        const Point gl = director->convertToGL(view);
        Touch* touch = findTouch(ids[i]);
        if (phase == Phase::Began) {
            // This also drops an id repeated within one begin event, since its first copy is
            // already in active_.
            if (touch) continue;  // already down
            // An ignored finger has no Touch, so its later moves and end are dropped as unknown
            // ids.
            if (static_cast<int>(active_.size()) >= kMaxTouches) {
                log("TouchDispatcher: more than %d touches; touch %d ignored", kMaxTouches, ids[i]);
                continue;
            }
            touch = Touch::create(ids[i]);
            // create returns an autoreleased object; this extra reference belongs to active_ and
            // is given back in retireTouch or the destructor.
            touch->retain();
            touch->setTouchInfo(view, gl);
            active_.push_back(touch);
        } else {
            if (!touch) continue;  // never went down
            // Only the first position for an id counts: a second moveTo would overwrite the
            // previous location, and the touch would be listed twice.
            if (std::find(touches.begin(), touches.end(), touch) != touches.end()) continue;
            touch->moveTo(view, gl);
        }
        touches.push_back(touch);
    }
    if (touches.empty()) return;

    // Held through the round even if a handler cancels everything.
    for (Touch* touch : touches) touch->retain();
    // With dispatching off, ended touches are still retired, which also clears claims made before
    // it was switched off.
    if (dispatchEvents_) dispatch(phase, touches);
    // Retiring comes after dispatch, so findTouch still finds a touch while its end is being
    // reported.
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (Touch* touch : touches) retireTouch(touch);
    }
    for (Touch* touch : touches) touch->release();
}

void TouchDispatcher::dispatch(Phase phase, const TouchList& touches) {
    // Rounds nest when a handler feeds touches or calls cancelAllTouches; only the outermost one
    // applies pending_.
    ++dispatchDepth_;
    // Handler objects are only freed after the round, so raw pointers hold.
    std::vector<Handler*> targeted;
    std::vector<Handler*> standard;
    for (auto& h : targeted_) targeted.push_back(h.get());
    for (auto& h : standard_) standard.push_back(h.get());

    TouchList unswallowed = touches;
    for (Touch* touch : touches) {
        for (Handler* h : targeted) {
            if (h->removed) continue;
            bool claimed = false;
            if (phase == Phase::Began) {
                claimed = h->delegate->ccTouchBegan(touch, &event_);
                // A handler that removed itself inside ccTouchBegan gets no claim recorded, though
                // returning true can still swallow the touch below.
                if (claimed && !h->removed) h->claimed.push_back(touch);
            } else if (h->hasClaimed(touch)) {
                claimed = true;
                if (phase == Phase::Moved) {
                    h->delegate->ccTouchMoved(touch, &event_);
                } else {
                    // Cleared before the callback, so a nested cancelAllTouches from inside it
                    // cannot report this touch to the same handler again.
                    h->unclaim(touch);
                    if (phase == Phase::Ended) {
                        h->delegate->ccTouchEnded(touch, &event_);
                    } else {
                        h->delegate->ccTouchCancelled(touch, &event_);
                    }
                }
            }
            // Say touches 1 and 2 begin and a swallowing handler claims only 1: the targeted
            // handlers after it see just 2, and the standard ones get the list {2}.
            if (claimed && h->swallows) {
                unswallowed.erase(std::remove(unswallowed.begin(), unswallowed.end(), touch), unswallowed.end());
                break;
            }
        }
    }

    if (!unswallowed.empty()) {
        for (Handler* h : standard) {
            if (h->removed) continue;
            switch (phase) {
                case Phase::Began: h->delegate->ccTouchesBegan(unswallowed, &event_); break;
                case Phase::Moved: h->delegate->ccTouchesMoved(unswallowed, &event_); break;
                case Phase::Ended: h->delegate->ccTouchesEnded(unswallowed, &event_); break;
                case Phase::Cancelled: h->delegate->ccTouchesCancelled(unswallowed, &event_); break;
            }
        }
    }

    if (--dispatchDepth_ == 0) {
        std::vector<PendingOp> ops;
        ops.swap(pending_);
        for (const PendingOp& op : ops) apply(op);
    }
}

void TouchDispatcher::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    handle(Phase::Began, count, ids, xs, ys);
}

void TouchDispatcher::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    handle(Phase::Moved, count, ids, xs, ys);
}

void TouchDispatcher::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    handle(Phase::Ended, count, ids, xs, ys);
}

void TouchDispatcher::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    handle(Phase::Cancelled, count, ids, xs, ys);
}

// If id is already down, the begin is ignored and the end finishes that existing touch at x, y.
void TouchDispatcher::tap(float x, float y, int id) {
    handleTouchBegin(id, x, y);
    handleTouchEnd(id, x, y);
}

// Copies ids and positions first, since retireTouch shrinks active_. Passing the last view
// position back makes the previous view location equal to the current one, so the cancel shows no
// new movement there.
void TouchDispatcher::cancelAllTouches() {
    if (active_.empty()) return;
    std::vector<int> ids;
    std::vector<float> xs, ys;
    for (Touch* touch : active_) {
        ids.push_back(touch->getID());
        xs.push_back(touch->getLocationInView().x);
        ys.push_back(touch->getLocationInView().y);
    }
    handleTouchesCancel(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
}

}  // namespace engine
