/*
 * Makes a touch-driven view usable as an ordinary node that actions can move and scale. While
 * neither control flag is set, the node copies position and scale from its TouchesController; in
 * the other direction, the setters pass new values on when feedsController() allows it. controlOn
 * and controlOff bracket a programmed movement, and runAction_ScaleAndMoveTo places them around
 * its animation.
 */
#include "Util/ScrollController.h"

#include "Util/TouchesController.h"
#include "engine/actions/Actions.h"

namespace Util {

ScrollController* ScrollController::createWithTouchesController(TouchesController* controller) {
    auto* node = new ScrollController();
    if (node->initWithTouchesController(controller)) {
        node->autorelease();
        return node;
    }
    // Gives up the reference from new, so a node that failed to initialise is destroyed.
    node->release();
    return nullptr;
}

// Plain initialisation is refused because the node needs a controller; initWithTouchesController
// therefore names the base class's init explicitly.
bool ScrollController::init() { return false; }

bool ScrollController::initWithTouchesController(TouchesController* controller) {
    if (!controller || !engine::Node::init()) return false;
    mpTouchesController = controller;
    mControlEnabled = false;
    mControlOn = false;
    updateThisPositionByTouchesController();
    return true;
}

void ScrollController::updateThisPositionByTouchesController() {
    if (mControlEnabled || mControlOn || !mpTouchesController) return;
    // The base setters are called by name, since this class's own would go through the
    // feedsController() check and could send the values straight back.
    engine::Node::setPosition(mpTouchesController->mScrPos);
    engine::Node::setScale(mpTouchesController->mScale);
}

void ScrollController::setPosition(const engine::Point& position) {
    engine::Node::setPosition(position);
    if (feedsController()) mpTouchesController->setScrollPos(position);
}

void ScrollController::setPosition(float x, float y) { setPosition(engine::Point(x, y)); }

void ScrollController::setPositionX(float x) { setPosition(engine::Point(x, getPositionY())); }

void ScrollController::setPositionY(float y) { setPosition(engine::Point(getPositionX(), y)); }

void ScrollController::setScale(float scaleX, float scaleY) {
    engine::Node::setScale(scaleX, scaleY);
    // The controller takes a single scale, the horizontal one, so setScaleY hands it the unchanged
    // x scale.
    if (feedsController()) mpTouchesController->setScale(scaleX);
}

void ScrollController::setScale(float scale) { setScale(scale, scale); }

void ScrollController::setScaleX(float scaleX) { setScale(scaleX, engine::Node::getScaleY()); }

void ScrollController::setScaleY(float scaleY) { setScale(engine::Node::getScaleX(), scaleY); }

float ScrollController::getScale() {
    // Reading refreshes first, so the caller sees the controller's present scale even if nobody
    // has updated the node since the last touch.
    updateThisPositionByTouchesController();
    return engine::Node::getScale();
}

float ScrollController::getScaleX() {
    updateThisPositionByTouchesController();
    return engine::Node::getScaleX();
}

float ScrollController::getScaleY() {
    updateThisPositionByTouchesController();
    return engine::Node::getScaleY();
}

void ScrollController::controlOn() {
    // Must come before the flag is set, as the update does nothing afterwards; the movement then
    // starts from where the user left the view.
    updateThisPositionByTouchesController();
    mControlOn = true;
    if (mpTouchesController) mpTouchesController->setMoveLockOn();
}

void ScrollController::controlOff() {
    // Cleared before the update for the same reason. If mControlEnabled is still set, the node
    // keeps its own values.
    mControlOn = false;
    if (mpTouchesController) mpTouchesController->setMoveLockOff();
    updateThisPositionByTouchesController();
}

void ScrollController::setControlEnabled(bool enabled) {
    mControlEnabled = enabled;
    if (mpTouchesController) mpTouchesController->setScrollAndZoomByUserEnabled(!enabled);
}

void ScrollController::runAction_ScaleAndMoveTo(float duration, float scale, const engine::Point& position) {
    if (!mpTouchesController) return;
    engine::Point pos = position;
    float s = scale;
    // The goal is fitted to the scroll range before the actions are built, so the animation
    // already heads for the adjusted place and scale.
    mpTouchesController->adjustScrollPosAndScaleInScrollRange(pos, s);
    // Spawn runs scaling and moving side by side, and the sequence calls controlOff only after
    // both have ended.
    runAction(engine::Sequence::create(
        engine::CallFunc::create(this, callfunc_selector(ScrollController::controlOn)),
        engine::Spawn::create(engine::EaseInOut::create(engine::ScaleTo::create(duration, s), 2.f),
                              engine::EaseInOut::create(engine::MoveTo::create(duration, pos), 2.f), nullptr),
        engine::CallFunc::create(this, callfunc_selector(ScrollController::controlOff)), nullptr));
}

}  // namespace Util
