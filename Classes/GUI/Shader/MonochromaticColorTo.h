#pragma once
// Interval actions over the colour-tint settings of a MonochromaticProtocol
// node: the tint colour (MonochromaticColorTo) and the slash-fade level
// (SlashFadeTo). Each reads its start value when it starts, so a second
// action continues from wherever the first left the value. Other targets run
// for the duration and change nothing.

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

class MonochromaticColorTo : public engine::ActionInterval {
public:
    static MonochromaticColorTo* create(float duration, const engine::Color4B& target);
    static MonochromaticColorTo* create(float duration, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    bool initWithDuration(float duration, const engine::Color4B& target);
    bool initWithDuration(float duration, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    engine::Action* copyWithZone(void* zone = nullptr) const override;
    ~MonochromaticColorTo() override;
    // Each channel start + (target − start) · t, truncated.
    void update(float t) override;
    void startWithTarget(engine::Node* target) override;

    const engine::Color4B& getTargetColor() const { return m_to; }
    const engine::Color4B& getStartColor() const { return m_from; }

protected:
    MonochromaticColorTo() = default;

    engine::Color4B m_to{0, 0, 0, 0};
    engine::Color4B m_from{0, 0, 0, 0};
};

class SlashFadeTo : public engine::ActionInterval {
public:
    static SlashFadeTo* create(float duration, int target);
    bool initWithDuration(float duration, int target);

    engine::Action* copyWithZone(void* zone = nullptr) const override;
    ~SlashFadeTo() override;
    void update(float t) override;
    void startWithTarget(engine::Node* target) override;

protected:
    SlashFadeTo() = default;

    int m_to = 0;
    int m_from = 0;
};
