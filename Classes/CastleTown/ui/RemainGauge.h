#pragma once
// The remaining-time bar over a building: a field-layer node that a growth
// controller fills while its job runs. Hidden until a job shows it; the
// drawing of the bar comes with the town's timers.

#include "engine/scene/Node.h"

namespace CslTown {

class MainController;

class RemainGauge : public engine::Node {
public:
    // Auto-released and hidden.
    static RemainGauge* create(MainController& controller);
    bool init() override;

protected:
    explicit RemainGauge(MainController& controller) : mController(controller) {}

    MainController& mController;
};

}  // namespace CslTown
