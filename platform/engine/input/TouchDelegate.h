#pragma once
// What touch handlers implement. A targeted handler (TouchDispatcher::
// addTargetedDelegate) sees one touch at a time and claims it by returning
// true from ccTouchBegan; it then gets that touch's moved/ended/cancelled.
// A standard handler (addStandardDelegate) gets all the touches of an event
// that no swallowing handler claimed, in the order the device reported them.

#include <vector>

namespace engine {

class Event;
class Touch;

using TouchList = std::vector<Touch*>;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    virtual bool ccTouchBegan(Touch* touch, Event* event) {
        (void)touch;
        (void)event;
        return false;
    }
    virtual void ccTouchMoved(Touch* touch, Event* event) { (void)touch; (void)event; }
    virtual void ccTouchEnded(Touch* touch, Event* event) { (void)touch; (void)event; }
    virtual void ccTouchCancelled(Touch* touch, Event* event) { (void)touch; (void)event; }

    virtual void ccTouchesBegan(const TouchList& touches, Event* event) { (void)touches; (void)event; }
    virtual void ccTouchesMoved(const TouchList& touches, Event* event) { (void)touches; (void)event; }
    virtual void ccTouchesEnded(const TouchList& touches, Event* event) { (void)touches; (void)event; }
    virtual void ccTouchesCancelled(const TouchList& touches, Event* event) { (void)touches; (void)event; }
};

}  // namespace engine
