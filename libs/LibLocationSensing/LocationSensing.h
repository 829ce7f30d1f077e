#pragma once
// Whether the device's location provider can be used, asked of the Java
// side. Without its method (the desktop has no location source) the
// provider counts as unavailable. One per process; main thread only.
// Fixes come from the Java location service's callback, which posts each as
// kEventUpdate with a Location.

#include "engine/base/Ref.h"

namespace LibLocationSensing {

inline constexpr const char* kEventUpdate = "kLibLocationSensingEventUpdate";
inline constexpr const char* kJavaLocationClass = "fernwhist/brackenmoor/location/LocationManagerJNIInvoke";

// One fix: degrees and the fix time.
class Location : public engine::Ref {
public:
    Location(double lat, double lon, double time) : latitude(lat), longitude(lon), time(time) {}
    double latitude;
    double longitude;
    double time;
};

class LocationSensing {
public:
    static constexpr int kStatusUnavailable = 2;
    static constexpr int kStatusAvailable = 3;
    static constexpr const char* kJavaClass = "fernwhist/brackenmoor/liblocationsensing/LocationSensing";

    static LocationSensing* getInstance();
    // kStatusAvailable when the provider is on, else kStatusUnavailable.
    int getStatus() const;
    // Binds the Java service's fix callback ("onLocationChangedJ2C": time
    // high and low halves, latitude, longitude, then optional readings).
    static void bindJavaNatives();
};

}  // namespace LibLocationSensing
