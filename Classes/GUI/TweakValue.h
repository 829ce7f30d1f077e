#pragma once
// A float that moves from its current value to a target over a duration
// along a chosen curve, stepped by the caller's frame time. Screens use it
// for their open effect; gauges and counters for counting up and filling.
// A plain value: copy it freely.

class TweakValue {
public:
    enum ETweakType {
        TWEAK_NONE = 0,       // jump at once
        TWEAK_LINEAR = 1,
        TWEAK_EASE_IN = 2,    // quadratic
        TWEAK_EASE_OUT = 3,   // quadratic, decelerating
        TWEAK_HALF_WAIT = 4,  // hold for the first half, then linear
    };

    TweakValue() = default;

    // value = target = v; the next update reports the jump once.
    void setValue(int v) { setValue(static_cast<float>(v)); }
    void setValue(float v);
    // Eases from the current value to `target`. Type 0, a target equal to the
    // value or a duration of 0 or less jump there as setValue does.
    bool lerp(float target, float duration, ETweakType type);
    // Time that passes before the easing starts.
    void setDelay(float seconds) { mDelay = seconds; }
    float getDelay() const { return mDelay; }

    // One step; true while the value moved (or reached its end) this step.
    bool update(float dt);
    // No delay left and the value is at its target.
    bool isEnd() const { return mDelay <= 0.f && mValue == mTarget; }
    bool isActive() const { return mbActive; }

    float getValue() const { return mValue; }
    float getTarget() const { return mTarget; }
    float getStart() const { return mStart; }
    float getDuration() const { return mDuration; }
    float getElapsed() const { return mElapsed; }
    ETweakType getType() const { return static_cast<ETweakType>(mType); }

    int mType = TWEAK_NONE;
    float mDelay = 0.f;
    float mStart = 0.f;
    float mValue = 0.f;  // read directly by users
    float mTarget = 0.f;
    float mDuration = 0.f;
    float mElapsed = 0.f;
    bool mbActive = false;
};
