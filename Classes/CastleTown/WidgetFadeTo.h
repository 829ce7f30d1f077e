#pragma once
// Fades a widget's own opacity to a target (the league plate's rematch
// blink). The start is read from the widget when the action starts; on a
// node that is not a widget the action runs for its time and changes nothing.

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace CslTown {

class WidgetFadeTo : public engine::ActionInterval {
public:
    static WidgetFadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    engine::Action* copyWithZone(void* zone = nullptr) const override;
    ~WidgetFadeTo() override;
    // start + (target − start) · t, truncated to 8 bits.
    void update(float t) override;
    void startWithTarget(engine::Node* target) override;

protected:
    WidgetFadeTo() = default;

    uint8_t mToOpacity = 0;
    uint8_t mFromOpacity = 0;
};

}  // namespace CslTown
