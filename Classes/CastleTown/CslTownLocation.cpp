#include "CastleTown/CslTownLocation.h"

#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"

int CslTownLocation::siTotalCount = 0;

namespace {
const bool kResetRegistered = (engine::registerStateReset("CslTownLocation", [] { CslTownLocation::siTotalCount = 0; }),
                               true);
}

CslTownLocation* CslTownLocation::create() {
    (void)kResetRegistered;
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

int CslTownLocation::getGpsLocation(double&, double&, double&) const {
    // No fix ever arrives here, so the outputs stay as they are.
    return mState == kStateGaveUp ? kFailed : kNoFix;
}

void CslTownLocation::setGpsLocationUpdate(bool on) {
    if (on == mbUpdating) return;
    mbUpdating = on;
    if (!on) {
        unscheduleUpdate();
        return;
    }
    mState = kStateUpdating;
    mWaitedMs = 0.f;
    scheduleUpdate();
}

void CslTownLocation::update(float dt) {
    if (!mbUpdating) return;
    mWaitedMs += dt * 1000.f;
    const int limit = DataBase::MasterData::valueOf(kMasterValueFixWaitMs);
    if (mWaitedMs < static_cast<float>(limit)) return;
    mState = kStateGaveUp;
    setGpsLocationUpdate(false);
}
