/*
 * Connects to the Java location manager and posts its fixes and errors as notifications.
 * getInstance makes the shared object only if the Java connect call answers true, and purge or a
 * state reset drops it. Each call into Java goes through find, which binds the J2C entry points
 * first. Fixes then arrive in onLocationChangedJ2C, which ignores them while no instance exists,
 * checks the coordinates and posts a Location.
 */
#include "libs/LibLocationSensing/LocationSensing.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/jni/JniHelper.h"
#include "engine/notifications/NotificationCenter.h"
#include "java/JavaRegistry.h"

namespace LibLocationSensing {

namespace {

LocationSensing* gInstance = nullptr;

bool find(engine::JniMethodInfo& info, const char* method, const char* signature) {
    // Bound before the lookup, so that Java can call back as early as the connect call.
    bindJavaNatives();
    return engine::JniHelper::getStaticMethodInfo(info, LocationSensing::kJavaClass, method, signature);
}

int callInt(const char* method) {
    engine::JniMethodInfo info;
    // The error code shares the int result with whatever Java returns, so callers have to compare
    // against it.
    if (!find(info, method, "()I")) return kStatusErrorNotFoundJNIMethod;
    return engine::JniHelper::callStaticIntMethod(info, std::vector<engine::JniValue>{});
}

}  // namespace

Location* Location::create(double latitude, double longitude, double time) {
    auto* location = new Location();
    location->latitude = latitude;
    location->longitude = longitude;
    location->time = time;
    location->autorelease();
    return location;
}

Error* Error::create(int64_t code, const std::string& message) {
    auto* error = new Error();
    error->code = code;
    error->message = message;
    error->autorelease();
    return error;
}

LocationSensing* LocationSensing::getInstance() {
    if (gInstance) return gInstance;
    // Registers the reset once, however often the instance is purged and made again.
    static const bool registered = [] {
        engine::registerStateReset("LibLocationSensing", [] { purge(); });
        return true;
    }();
    (void)registered;
    auto* sensing = new LocationSensing();
    // A failed connect leaves gInstance null, so this returns null and the next call tries to
    // connect again. Callers must check for null.
    if (!sensing->init()) {
        sensing->release();
        return nullptr;
    }
    // Keeps the reference that new gave; purge releases it.
    gInstance = sensing;
    return gInstance;
}

// Never connects, so the fix handler can ask for the instance without creating one.
LocationSensing* LocationSensing::existingInstance() { return gInstance; }

void LocationSensing::purge() {
    if (!gInstance) return;
    LocationSensing* sensing = gInstance;
    gInstance = nullptr;
    sensing->release();
}

bool LocationSensing::init() {
    engine::JniMethodInfo info;
    if (!find(info, "connectC2J", "(JJFI)Z")) return false;
    // The casts and literal types have to match "(JJFI)Z": two longs, a float and an int.
    return engine::JniHelper::callStaticBooleanMethod(info, static_cast<long long>(1000), static_cast<long long>(1000),
                                                      1.0f, 100);
}

// The text argument is ignored.
int LocationSensing::startLocationUpdate(const std::string&) { return callInt("startUpdateLocationC2J"); }

int LocationSensing::stopLocationUpdate() { return callInt("stopUpdateLocationC2J"); }

int LocationSensing::getProviderStatus() {
    engine::JniMethodInfo info;
    // A missing method reads as no provider, which makes isAvailable false and getStatus
    // unavailable.
    if (!find(info, "getLocationProvidersAllowdC2J", "()Ljava/lang/String;")) return 0;
    const std::string allowed = engine::JniHelper::callStaticStringMethod(info, std::vector<engine::JniValue>{});
    int bits = 0;
    // Searches for substrings, so "gps,network" sets both bits, while a text with neither word
    // gives 0.
    if (allowed.find("gps") != std::string::npos) bits |= kProviderGps;
    if (allowed.find("network") != std::string::npos) bits |= kProviderNetwork;
    return bits;
}

int LocationSensing::getStatus() { return isAvailable() ? kStatusAvailable : kStatusUnavailable; }

bool LocationSensing::isAvailable() { return getProviderStatus() != 0; }

void LocationSensing::test() {
    engine::JniMethodInfo info;
    if (find(info, "test", "()F")) engine::JniHelper::callStaticFloatMethod(info, std::vector<engine::JniValue>{});
}

void bindJavaNatives() {
    static bool bound = false;
    if (bound) return;
    bound = true;
    using Args = std::vector<java::JavaValue>;
    java::JavaRegistry& registry = java::JavaRegistry::getInstance();
    registry.registerNative(LocationSensing::kJavaClass, "onLocationChangedJ2C", [](const Args& a) {
        // A short argument list is filled with default JavaValues instead of being read past its
        // end.
        auto at = [&a](size_t i) { return i < a.size() ? a[i] : java::JavaValue(); };
        Java_fernwhist_brackenmoor_location_LocationManagerJNIInvoke_onLocationChangedJ2C(
            at(0).asInt(), at(1).asInt(), at(2).asDouble(), at(3).asDouble(), at(4).asBool(), at(5).asFloat(),
            at(6).asBool(), at(7).asFloat(), at(8).asBool(), at(9).asFloat(), at(10).asBool(), at(11).asDouble());
    });
    registry.registerNative(LocationSensing::kJavaClass, "onConnectionFailedJ2C", [](const Args& a) {
        Java_fernwhist_brackenmoor_location_LocationManagerJNIInvoke_onConnectionFailedJ2C(
            a.empty() ? 0 : a[0].asInt(), a.size() > 1 ? a[1].asString().c_str() : "");
    });
}

}  // namespace LibLocationSensing

using namespace LibLocationSensing;

extern "C" void Java_fernwhist_brackenmoor_location_LocationManagerJNIInvoke_onLocationChangedJ2C(
    int timeHigh, int timeLow, double latitude, double longitude, bool flag1, float value1, bool flag2, float value2,
    bool flag3, float value3, bool flag4, double value4) {
    // Drops fixes that arrive after purge, and also those that arrive during init, when gInstance
    // is not yet set.
    if (!LocationSensing::existingInstance()) return;
    // A fix no place on earth has goes no further.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90.0 ||
        std::fabs(longitude) > 180.0) {
        // NaN needs the isfinite test above, because comparing it with 90 or 180 is false and
        // would let it through.
        engine::log("LocationSensing: a fix out of range was ignored");
        return;
    }
    // Joins two signed halves into 64 bits. The casts to uint32_t stop a negative low half from
    // filling the upper bits: high 1 and low -1 give 0x1FFFFFFFF, or 8589934591.
    const uint64_t time = (static_cast<uint64_t>(static_cast<uint32_t>(timeHigh)) << 32) | static_cast<uint32_t>(timeLow);
    Location* location = Location::create(latitude, longitude, static_cast<double>(time));
    // Each value is stored whatever its flag says, so a reader has to look at the flag first.
    location->hasReading1 = flag1;
    location->reading1 = value1;
    location->hasReading2 = flag2;
    location->reading2 = value2;
    location->hasReading3 = flag3;
    location->reading3 = value3;
    location->hasReading4 = flag4;
    location->reading4 = value4;
    // The location is auto-released; a listener that keeps it must retain it.
    engine::NotificationCenter::getInstance().postNotification(kEventUpdate, location);
}

extern "C" void Java_fernwhist_brackenmoor_location_LocationManagerJNIInvoke_onConnectionFailedJ2C(int code,
                                                                                                 const char* message) {
    // Posted without looking for an instance, so a failure reported while init is still connecting
    // reaches the listeners.
    engine::NotificationCenter::getInstance().postNotification(
        kEventError, Error::create(static_cast<int64_t>(code), message ? message : ""));
}
