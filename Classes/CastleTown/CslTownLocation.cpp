#include "CastleTown/CslTownLocation.h"

#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"
#include "engine/notifications/NotificationCenter.h"
#include "libs/LibLocationSensing/LocationSensing.h"

int CslTownLocation::siTotalCount = 0;
double CslTownLocation::sGpsLat = 0.0;
double CslTownLocation::sGpsLon = 0.0;
double CslTownLocation::sGpsLocationTime = 0.0;

namespace {
constexpr int kMaxTotalCount = 1000;
const bool kResetRegistered = (engine::registerStateReset("CslTownLocation",
                                                          [] {
                                                              CslTownLocation::siTotalCount = 0;
                                                              CslTownLocation::sGpsLat = 0.0;
                                                              CslTownLocation::sGpsLon = 0.0;
                                                              CslTownLocation::sGpsLocationTime = 0.0;
                                                          }),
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
    LibLocationSensing::LocationSensing::bindJavaNatives();
    engine::NotificationCenter::getInstance().addHandler(node, LibLocationSensing::kEventUpdate, [node](engine::Ref* o) {
        if (auto* fix = dynamic_cast<LibLocationSensing::Location*>(o))
            node->locationUpdatelistener(fix->latitude, fix->longitude, fix->time);
    });
    return node;
}

CslTownLocation::~CslTownLocation() { engine::NotificationCenter::getInstance().removeAllHandlers(this); }

int CslTownLocation::getGpsLocation(double& lat, double& lon, double& time) const {
    if (siTotalCount == 0) return mState == kStateGaveUp ? kFailed : kNoFix;
    lat = sGpsLat;
    lon = sGpsLon;
    time = sGpsLocationTime;
    return kFix;
}

void CslTownLocation::locationUpdatelistener(double lat, double lon, double time) {
    sGpsLat = lat;
    sGpsLon = lon;
    sGpsLocationTime = time;
    mState = kStateFixed;
    if (siTotalCount < kMaxTotalCount) ++siTotalCount;
    // One fix ends the burst.
    setGpsLocationUpdate(false);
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
