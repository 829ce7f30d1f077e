#pragma once
// The busy overlay shown while a request is on its way: a transparent
// full-window layer on the running scene that takes every touch. waitOn
// shows it (however often it is called, one waitOff ends the wait); waitOff
// fades it out over 0.6 s, giving the touches back for the last 0.3 s.

#include "Util/Singleton.h"
#include "engine/scene/Layer.h"

class WaitingMark : public engine::LayerColor, public Singleton<WaitingMark> {
public:
    enum State { STATE_OFF = 0, STATE_ON = 1, STATE_FADING = 2 };
    static constexpr float kFadeSeconds = 0.6f;
    static constexpr float kTouchFreeSeconds = 0.3f;
    static constexpr int kZOrder = 60000;
    static constexpr int kTouchPriority = -1000;

    // A new overlay; it becomes the live instance.
    static WaitingMark* create();
    // The live instance (made when none exists), switched on.
    static void waitOn();
    // False when no instance exists.
    static bool waitOff();
    // Removes the live instance from its parent.
    static void waitDelete();

    bool _waitOn();
    bool _waitOff();
    int getState() const { return mState; }
    // It takes touches now.
    bool isTakingTouches() const { return isTouchEnabled(); }

    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    WaitingMark();

private:
    using engine::LayerColor::init;
    int mState = STATE_OFF;
    float mTimer = 0.f;
};
