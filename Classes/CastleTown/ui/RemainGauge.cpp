#include "CastleTown/ui/RemainGauge.h"

namespace CslTown {

RemainGauge* RemainGauge::create(MainController& controller) {
    auto* gauge = new RemainGauge(controller);
    if (!gauge->init()) {
        delete gauge;
        return nullptr;
    }
    gauge->autorelease();
    return gauge;
}

bool RemainGauge::init() {
    if (!engine::Node::init()) return false;
    setVisible(false);
    return true;
}

}  // namespace CslTown
