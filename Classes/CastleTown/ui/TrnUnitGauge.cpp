#include "CastleTown/ui/TrnUnitGauge.h"

namespace CslTown {

TrnUnitGauge* TrnUnitGauge::create(MainController& controller) {
    auto* gauge = new TrnUnitGauge(controller);
    if (!gauge->init()) {
        delete gauge;
        return nullptr;
    }
    gauge->autorelease();
    return gauge;
}

void TrnUnitGauge::setLevelExpValue(int unitID, int level, int exp, bool) {
    mUnitID = unitID;
    mLevel = level;
    mExp = exp;
}

}  // namespace CslTown
