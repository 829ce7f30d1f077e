#pragma once
// The native side of the Java location service
// ("fernwhist/brackenmoor/location/LocationManagerJNIInvoke"): it connects,
// starts and stops location updates, says which providers are allowed, and
// turns the Java callbacks into engine notifications (kEventUpdate with a
// Location, kEventError with an Error). One per process; main thread only.

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace LibLocationSensing {

inline constexpr const char* kEventUpdate = "kLibLocationSensingEventUpdate";
inline constexpr const char* kEventError = "kLibLocationSensingEventError";
inline constexpr int kStatusSuccess = 0;
inline constexpr int kStatusFailed = -1;
inline constexpr int kStatusErrorNotFoundJNIMethod = -1000;

// One fix.
class Location : public engine::Ref {
public:
    static Location* create(double latitude, double longitude, double time);
    double latitude = 0.0;
    double longitude = 0.0;
    double time = 0.0;  // the unsigned 64-bit time Java sends in two halves
    // The optional readings, in the order Java sends them.
    bool hasReading1 = false, hasReading2 = false, hasReading3 = false, hasReading4 = false;
    float reading1 = 0.f, reading2 = 0.f, reading3 = 0.f;
    double reading4 = 0.0;

private:
    Location() = default;
};

// A failed connection.
class Error : public engine::Ref {
public:
    static Error* create(int64_t code, const std::string& message);
    std::string domain = "unknown";
    int64_t code = 0;
    std::string message;

private:
    Error() = default;
};

class LocationSensing : public engine::Ref {
public:
    static constexpr const char* kJavaClass = "fernwhist/brackenmoor/location/LocationManagerJNIInvoke";
    // Provider bits of getProviderStatus.
    static constexpr int kProviderGps = 1;
    static constexpr int kProviderNetwork = 2;
    // getStatus's answers.
    static constexpr int kStatusUnavailable = 2;
    static constexpr int kStatusAvailable = 3;

    // Null when the Java service refuses to connect or is missing (asked
    // again on the next call).
    static LocationSensing* getInstance();
    // The live one, without connecting.
    static LocationSensing* existingInstance();
    static void purge();

    // Java's result, or kStatusErrorNotFoundJNIMethod. The options are not
    // passed on Android.
    int startLocationUpdate(const std::string& options);
    int stopLocationUpdate();
    int getProviderStatus();
    int getStatus();
    bool isAvailable();
    void test();

private:
    LocationSensing() = default;
    bool init();
};

// Binds the J2C entry points to the Java side.
void bindJavaNatives();

}  // namespace LibLocationSensing

extern "C" {
void Java_fernwhist_brackenmoor_location_LocationManagerJNIInvoke_onLocationChangedJ2C(
    int timeHigh, int timeLow, double latitude, double longitude, bool flag1, float value1, bool flag2, float value2,
    bool flag3, float value3, bool flag4, double value4);
void Java_fernwhist_brackenmoor_location_LocationManagerJNIInvoke_onConnectionFailedJ2C(int code, const char* message);
}
