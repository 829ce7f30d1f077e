/*
 * Eases a float towards a target: lerp() or setValue() arms a move, and update() waits out any
 * delay, then recomputes the value from the elapsed share of the duration until it ends.
 */
#include "GUI/TweakValue.h"

void TweakValue::setValue(float v) {
    mValue = v;
    mTarget = v;
    mStart = v;
    mType = TWEAK_NONE;
    // The jump is over on the next update.
    mDuration = 0.f;
    mElapsed = 0.f;
    mbActive = true;
}

bool TweakValue::lerp(float target, float duration, ETweakType type) {
    if (type == TWEAK_NONE || target == mValue || duration <= 0.f) {
        setValue(target);
        return true;
    }
    mbActive = true;
    mType = type;
    mDuration = duration;
    mTarget = target;
    mElapsed = 0.f;
    // Starting from the current value lets a new lerp take over a running one without a jump.
    mStart = mValue;
    return true;
}

bool TweakValue::update(float dt) {
    if (!mbActive) return false;
    if (mDelay > 0.f) {
        if (mDelay - dt < 0.f) {
            mDelay = 0.f;
        } else {
            mDelay -= dt;
            return false;
        }
    }
    mElapsed += dt;
    if (mElapsed >= mDuration) {
        // Assigned, not mixed, so isEnd()'s exact comparison holds.
        mValue = mTarget;
        mbActive = false;
        return true;
    }
    const float t = mElapsed / mDuration;
    auto mix = [this](float u) { mValue = mStart * (1.f - u) + mTarget * u; };
    switch (mType) {
        case TWEAK_LINEAR:
            mix(t);
            break;
        case TWEAK_EASE_IN:
            mix(t * t);
            break;
        case TWEAK_EASE_OUT:
            // At t = 0.5 this gives 0.75, where easing in gives 0.25.
            mix(1.f - (1.f - t) * (1.f - t));
            break;
        case TWEAK_HALF_WAIT:
            if (t >= 0.5f) mix((t - 0.5f) * 2.f);
            break;
        default:
            break;  // waits for the end
    }
    return true;
}
