#pragma once
// Interval actions on a node's opacity (0-255) and colour. Values between
// the ends are truncated to whole steps; eases that overshoot are clamped to
// the valid range.

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// From the opacity at start to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    FadeTo* reverse() const override;  // null
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;

    uint8_t from_ = 255;
    uint8_t to_ = 255;
};

// From fully transparent to opaque, whatever the opacity at start.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    ActionInterval* reverse() const override;  // a FadeOut
    void update(float t) override;

protected:
    FadeIn() = default;
};

// From opaque to fully transparent, whatever the opacity at start.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    ActionInterval* reverse() const override;  // a FadeIn
    void update(float t) override;

protected:
    FadeOut() = default;
};

// From the colour at start to `color`, each channel on its own.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, const Color3B& color);

    TintTo* clone() const override;
    TintTo* reverse() const override;  // null
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;

    Color3B from_;
    Color3B to_;
};

}  // namespace engine
