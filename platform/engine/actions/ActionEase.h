#pragma once
// Eases: wrap an interval action and bend its time. Every ease maps 0 to
// exactly 0 and 1 to exactly 1, so the wrapped action still ends exactly;
// the back and elastic eases pass values outside [0, 1] between the ends.
//
// Reverses: in-out, sine in-out and the exponential, back and elastic pairs
// mirror exactly (EaseBackOut <-> EaseBackIn, ...). EaseIn(rate) reverses to
// EaseOut(rate) and back, the usual approximation (t^(1/rate)).

#include "engine/actions/ActionInterval.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    ~ActionEase() override;

    ActionInterval* getInnerAction() const { return inner_; }
    // The eased time for t; 0 and 1 map to themselves.
    float easedTime(float t) const;

    ActionEase* clone() const override;
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void prefetchHeld() const override { prefetchRelease(inner_); }

protected:
    ActionEase() = default;
    // The curve strictly between the ends.
    virtual float curve(float t) const;

    ActionInterval* inner_ = nullptr;  // retained
};

// Eases with a rate (the power of t).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    EaseRateAction() = default;
    float rate_ = 2.f;
};

// t^rate
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;  // EaseOut(reverse, rate)

protected:
    EaseIn() = default;
    float curve(float t) const override;
};

// t^(1/rate)
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;  // EaseIn(reverse, rate)

protected:
    EaseOut() = default;
    float curve(float t) const override;
};

// 0.5 * (2t)^rate for the first half, 1 - 0.5 * (2 - 2t)^rate for the second.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    EaseInOut* reverse() const override;

protected:
    EaseInOut() = default;
    float curve(float t) const override;
};

// 2^(10 (t - 1))
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;  // EaseExponentialOut

protected:
    EaseExponentialIn() = default;
    float curve(float t) const override;
};

// 1 - 2^(-10 t)
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;  // EaseExponentialIn

protected:
    EaseExponentialOut() = default;
    float curve(float t) const override;
};

// -0.5 (cos(pi t) - 1)
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;
    EaseSineInOut* reverse() const override;

protected:
    EaseSineInOut() = default;
    float curve(float t) const override;
};

// Backs off first: t^2 ((s + 1) t - s), s = 1.70158.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;  // EaseBackOut

protected:
    EaseBackIn() = default;
    float curve(float t) const override;
};

// Overshoots the end and comes back: (t-1)^2 ((s + 1)(t - 1) + s) + 1.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;  // EaseBackIn

protected:
    EaseBackOut() = default;
    float curve(float t) const override;
};

// Elastic eases with a period (default 0.3).
class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float period);
    float getPeriod() const { return period_; }
    void setPeriod(float period) { period_ = period; }

protected:
    EaseElastic() = default;
    float period_ = 0.3f;
};

// -2^(10 (t - 1)) sin((t - 1 - period/4) 2pi / period)
class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;  // EaseElasticOut

protected:
    EaseElasticIn() = default;
    float curve(float t) const override;
};

// 2^(-10 t) sin((t - period/4) 2pi / period) + 1
class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;  // EaseElasticIn

protected:
    EaseElasticOut() = default;
    float curve(float t) const override;
};

}  // namespace engine
