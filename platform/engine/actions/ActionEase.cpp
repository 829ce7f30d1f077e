/*
 * Bends the time of an interval action: an ease holds an inner action, and update(t) hands it
 * easedTime(t) instead of t. ActionEase does the holding, starting and stopping and pins both ends
 * of the range; the concrete eases add a curve() and rebuild themselves around a copied or
 * reversed inner action. In and Out eases reverse into each other, while the InOut eases keep
 * their kind. Eases can be nested, so curve() may receive a t outside 0 to 1.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
// With this value the back eases swing about a tenth beyond the range, down to -0.1 for In and up
// to 1.1 for Out.
constexpr float kBackOvershoot = 1.70158f;

template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Inner eases (back, elastic) may hand a nested power ease values below 0;
// mirror the power there instead of producing NaN.
float signedPow(float base, float exponent) {
    // std::pow gives NaN for a negative base with a fractional exponent. With exponent 2, -0.5
    // becomes -0.25 here, so the sign survives even exponents too.
    return base < 0.f ? -std::pow(-base, exponent) : std::pow(base, exponent);
}

template <typename E, typename... Args>
E* initEase(E* e, ActionInterval* action, Args... args) {
    // args carries the rate or period for the eases that take one. After a failed init the object
    // is not yet autoreleased, so it is deleted directly.
    if (!e->initWithAction(action, args...)) {
        delete e;
        return nullptr;
    }
    return autoreleased(e);
}
}  // namespace

// --- ActionEase ----------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ActionEase: no action to ease");
        return false;
    }
    safeAssign(inner_, action);
    // The ease lasts as long as the inner action does at this moment; a curve changes the pace,
    // not the length.
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() { safeRelease(inner_); }

float ActionEase::easedTime(float t) const {
    // Some curves miss their ends: EaseExponentialIn gives 2^-10, about 0.001, at 0, and
    // EaseExponentialOut about 0.999 at 1. Passing 0 and 1 through lets the inner action begin and
    // finish exactly.
    if (t == 0.f || t == 1.f) return t;
    return curve(t);
}

float ActionEase::curve(float t) const { return t; }

ActionEase* ActionEase::clone() const {
    // Serves eases that do not override clone(). A copy that is not an ActionEase gives null.
    Action* copy = copyThroughZone();
    return copy ? dynamic_cast<ActionEase*>(copy) : nullptr;
}

ActionEase* ActionEase::reverse() const {
    Action::reverse();
    return nullptr;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action gets no step() from the ease, only start, update and stop, so it has to be
    // started here to read its start values.
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(easedTime(t)); }

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    period_ = period;
    return ActionEase::initWithAction(action);
}

// --- rate eases ----------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return initEase(new EaseIn(), action, rate); }
EaseIn* EaseIn::clone() const {
    // The inner action is copied too, so both eases can run at once on different nodes. If it
    // cannot be copied, or reversed in reverse(), the result is null; the eases below follow the
    // same pattern.
    ActionInterval* inner = inner_->clone();
    return inner ? EaseIn::create(inner, rate_) : nullptr;
}
ActionEase* EaseIn::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? EaseOut::create(inner, rate_) : nullptr;
}
float EaseIn::curve(float t) const { return signedPow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return initEase(new EaseOut(), action, rate); }
EaseOut* EaseOut::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? EaseOut::create(inner, rate_) : nullptr;
}
ActionEase* EaseOut::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? EaseIn::create(inner, rate_) : nullptr;
}
// The inverse function of the EaseIn curve: with rate 2, EaseIn turns 0.5 into 0.25 and this turns
// 0.25 into 0.5.
float EaseOut::curve(float t) const { return signedPow(t, 1.f / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return initEase(new EaseInOut(), action, rate); }
EaseInOut* EaseInOut::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? EaseInOut::create(inner, rate_) : nullptr;
}
EaseInOut* EaseInOut::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? EaseInOut::create(inner, rate_) : nullptr;
}
float EaseInOut::curve(float t) const {
    const float twice = t * 2.f;
    if (twice < 1.f) return 0.5f * signedPow(twice, rate_);
    // The first half turned about the midpoint: with rate 2, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875. For t above 1 the base is negative, and signedPow() carries the result past 1.
    return 1.f - 0.5f * signedPow(2.f - twice, rate_);
}

// --- exponential ---------------------------------------------------------

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) { return initEase(new EaseExponentialIn(), action); }
EaseExponentialIn* EaseExponentialIn::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? EaseExponentialIn::create(inner) : nullptr;
}
ActionEase* EaseExponentialIn::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? EaseExponentialOut::create(inner) : nullptr;
}
float EaseExponentialIn::curve(float t) const { return std::pow(2.f, 10.f * (t - 1.f)); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return initEase(new EaseExponentialOut(), action);
}
EaseExponentialOut* EaseExponentialOut::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? EaseExponentialOut::create(inner) : nullptr;
}
ActionEase* EaseExponentialOut::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? EaseExponentialIn::create(inner) : nullptr;
}
// Equals 1 - In(1 - t), so an eased action and its reverse pass through the same states in
// opposite order.
float EaseExponentialOut::curve(float t) const { return 1.f - std::pow(2.f, -10.f * t); }

// --- sine ----------------------------------------------------------------

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return initEase(new EaseSineInOut(), action); }
EaseSineInOut* EaseSineInOut::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? EaseSineInOut::create(inner) : nullptr;
}
EaseSineInOut* EaseSineInOut::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? EaseSineInOut::create(inner) : nullptr;
}
// Half a cosine wave, scaled to run from 0 to 1: t = 0.25 gives about 0.146 and t = 0.5 gives 0.5.
float EaseSineInOut::curve(float t) const { return -0.5f * (std::cos(kPi * t) - 1.f); }

// --- back ----------------------------------------------------------------

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return initEase(new EaseBackIn(), action); }
EaseBackIn* EaseBackIn::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? EaseBackIn::create(inner) : nullptr;
}
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? EaseBackOut::create(inner) : nullptr;
}
float EaseBackIn::curve(float t) const { return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return initEase(new EaseBackOut(), action); }
EaseBackOut* EaseBackOut::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? EaseBackOut::create(inner) : nullptr;
}
ActionEase* EaseBackOut::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? EaseBackIn::create(inner) : nullptr;
}
float EaseBackOut::curve(float t) const {
    // Shifted so that u runs from -1 to 0, which makes the curve 1 - In(1 - t): t = 0.5 gives
    // about 1.088, past the goal before it settles at 1.
    const float u = t - 1.f;
    return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
}

// --- elastic -------------------------------------------------------------

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return initEase(new EaseElasticIn(), action, period);
}
EaseElasticIn* EaseElasticIn::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? EaseElasticIn::create(inner, period_) : nullptr;
}
ActionEase* EaseElasticIn::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? EaseElasticOut::create(inner, period_) : nullptr;
}
float EaseElasticIn::curve(float t) const {
    const float u = t - 1.f;
    // The quarter-period shift makes the sine -1 at u = 0, so the growing swing lands on 1 at the
    // end whatever the period.
    return -std::pow(2.f, 10.f * u) * std::sin((u - period_ / 4.f) * 2.f * kPi / period_);
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return initEase(new EaseElasticOut(), action, period);
}
EaseElasticOut* EaseElasticOut::clone() const {
    ActionInterval* inner = inner_->clone();
    return inner ? EaseElasticOut::create(inner, period_) : nullptr;
}
ActionEase* EaseElasticOut::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? EaseElasticIn::create(inner, period_) : nullptr;
}
float EaseElasticOut::curve(float t) const {
    // The same shift starts the curve at 0. With period 0.3, t = 0.15 gives about 1.354 and t =
    // 0.3 gives 0.875, a swing around 1 that dies away.
    return std::pow(2.f, -10.f * t) * std::sin((t - period_ / 4.f) * 2.f * kPi / period_) + 1.f;
}

}  // namespace engine
