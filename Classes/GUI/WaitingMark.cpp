#include "GUI/WaitingMark.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

WaitingMark::WaitingMark() : Singleton<WaitingMark>(this) {}

WaitingMark* WaitingMark::create() {
    // The one it replaces may still sit in a scene, which owns it: let it
    // go unregistered instead of deleting it under its parent.
    Singleton<WaitingMark>::mpInstance = nullptr;
    auto* mark = new WaitingMark();
    if (!mark->init()) {
        delete mark;
        return nullptr;
    }
    mark->autorelease();
    return mark;
}

bool WaitingMark::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    setTouchMode(engine::TouchMode::ONE_BY_ONE);
    setTouchPriority(kTouchPriority);
    setVisible(false);
    return true;
}

void WaitingMark::waitOn() {
    WaitingMark* mark = mpInstance ? mpInstance : create();
    if (mark) mark->_waitOn();
}

bool WaitingMark::waitOff() { return mpInstance ? mpInstance->_waitOff() : false; }

void WaitingMark::waitDelete() {
    if (mpInstance) mpInstance->removeFromParent();
}

bool WaitingMark::_waitOn() {
    if (mState == STATE_ON) return true;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene && getParent() != scene) {
        retain();
        removeFromParentAndCleanup(false);
        scene->addChild(this, kZOrder);
        release();
    }
    setVisible(true);
    setTouchEnabled(true);
    scheduleUpdate();  // also after a scene's cleanup took its schedule
    mState = STATE_ON;
    mTimer = 0.f;
    setOpacity(0);
    return true;
}

bool WaitingMark::_waitOff() {
    if (mState != STATE_ON) return true;
    mTimer = kFadeSeconds;
    mState = STATE_FADING;
    return true;
}

void WaitingMark::update(float dt) {
    if (mState == STATE_OFF) return;
    mTimer = mTimer - dt > 0.f ? mTimer - dt : 0.f;
    if (mState != STATE_FADING) return;
    if (mTimer <= 0.f) {
        setVisible(false);
        unscheduleUpdate();
        setTouchEnabled(false);
        mState = STATE_OFF;
    } else if (mTimer < kTouchFreeSeconds) {
        setTouchEnabled(false);
    }
}

bool WaitingMark::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }
