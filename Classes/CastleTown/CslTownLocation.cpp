#include "CastleTown/CslTownLocation.h"

CslTownLocation* CslTownLocation::create() {
    // An earlier node may still be owned by its scene: unregister, not delete.
    Singleton<CslTownLocation>::mpInstance = nullptr;
    auto* node = new CslTownLocation();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

int CslTownLocation::getGpsLocation(double&, double&, double&) const { return kNoFix; }
