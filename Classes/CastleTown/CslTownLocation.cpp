/*
 * Runs bursts of location updates and answers from the last fix received. A start zeroes the
 * burst's counters and starts the service; the listener then stores incoming fixes in the
 * class-wide values while update measures the time. Whichever limit is passed first ends the burst
 * through setGpsLocationUpdate(false). As the fix is class-wide, a new node can answer from one
 * that an earlier node received.
 */
#include "CastleTown/CslTownLocation.h"

#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"
#include "engine/notifications/NotificationCenter.h"
#include "libs/LibLocationSensing/LocationSensing.h"

double CslTownLocation::sGpsLat = 0.0;
double CslTownLocation::sGpsLon = 0.0;
double CslTownLocation::sGpsLocationTime = 0.0;
int CslTownLocation::siTotalCount = 0;

namespace {

using LibLocationSensing::LocationSensing;

const bool kResetRegistered = (engine::registerStateReset("CslTownLocation",
                                                          [] {
                                                              CslTownLocation::siTotalCount = 0;
                                                              CslTownLocation::sGpsLat = 0.0;
                                                              CslTownLocation::sGpsLon = 0.0;
                                                              CslTownLocation::sGpsLocationTime = 0.0;
                                                          }),
                               true);

const char* const kStartOptions = "{ \"iOS8OptionAuthorization\":\"WhenInUse\" }";

int fixLimit() {
    const int limit = DataBase::MasterData::valueOf(CslTownLocation::kMasterValueFixLimit);
    // A master value of 0 would end a burst on its first fix, so anything below 1 becomes 20.
    return limit < 1 ? CslTownLocation::kDefaultFixLimit : limit;
}

}  // namespace

CslTownLocation::CslTownLocation() : Singleton<CslTownLocation>(this) { reset(); }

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
    node->scheduleUpdate();
    return node;
}

bool CslTownLocation::init() {
    if (!engine::Node::init()) return false;
    // Tested before the observer is added, so a failure here leaves nothing registered.
    if (!LocationSensing::getInstance()) return false;
    engine::NotificationCenter::getInstance().addObserver(
        this, callfuncO_selector(CslTownLocation::locationUpdatelistener), LibLocationSensing::kEventUpdate);
    mbUpdating = false;
    return true;
}

CslTownLocation::~CslTownLocation() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    if (LocationSensing* sensing = LocationSensing::existingInstance()) {
        sensing->stopLocationUpdate();
        LocationSensing::purge();
    }
}

void CslTownLocation::reset() {
    miState = kStateUpdating;
    miResult = kResultNone;
    mbUpdating = false;
    miFixCount = 0;
    mfElapsed = 0.f;
}

int CslTownLocation::setGpsLocationUpdate(bool on) {
    // Asking for the state already held changes nothing: a second start neither restarts the clock
    // nor clears the fix count.
    if (on == mbUpdating) return miState;
    mfElapsed = 0.f;
    miFixCount = 0;
    mbUpdating = on;
    if (on) {
        miState = kStateUpdating;
        miResult = kResultNone;
        if (LocationSensing* sensing = LocationSensing::getInstance()) sensing->startLocationUpdate(kStartOptions);
    } else {
        // miState is left as it stands, so update sets the outcome before it calls this.
        miResult = kResultStopped;
        if (DataBase::MasterData::valueOf(kMasterValueStopJava) != 0) {
            if (LocationSensing* sensing = LocationSensing::existingInstance()) sensing->stopLocationUpdate();
        }
    }
    return miState;
}

int CslTownLocation::getGpsLocation(double& lat, double& lon, double& time) const {
    if (siTotalCount == 0) return miResult != kResultNone ? kFailed : kNoFix;
    lat = sGpsLat;
    lon = sGpsLon;
    time = sGpsLocationTime;
    return kFix;
}

void CslTownLocation::locationUpdatelistener(engine::Ref* object) {
    auto* location = dynamic_cast<LibLocationSensing::Location*>(object);
    if (!location) return;
    // mbUpdating is not consulted: an update that arrives after a stop still replaces the last
    // fix.
    sGpsLat = location->latitude;
    sGpsLon = location->longitude;
    sGpsLocationTime = location->time;
    miState = kStateFixed;
    if (siTotalCount < kMaxTotalCount) ++siTotalCount;
    // The test is strict: with the default 20, the twentieth fix passes and the twenty-first ends
    // the burst.
    if (++miFixCount > fixLimit()) {
        miResult = kResultOverLimit;
        setGpsLocationUpdate(false);
    }
}

void CslTownLocation::update(float dt) {
    if (!mbUpdating) return;
    mfElapsed += dt;
    if (mfElapsed <= static_cast<float>(DataBase::MasterData::valueOf(kMasterValueFixWaitMs)) * 0.001f) return;
    // Decided before the stop, which zeroes miFixCount; the other way round every timeout would
    // read as given up. With a master value of 5000 this is reached on the first frame past 5
    // seconds.
    miState = miFixCount > 0 ? kStateFixed : kStateGaveUp;
    setGpsLocationUpdate(false);
}
