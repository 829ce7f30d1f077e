#pragma once
// Whether the device's location provider can be used, asked of the Java
// side. Without its method (the desktop has no location source) the
// provider counts as unavailable. One per process; main thread only.

namespace LibLocationSensing {

class LocationSensing {
public:
    static constexpr int kStatusUnavailable = 2;
    static constexpr int kStatusAvailable = 3;
    static constexpr const char* kJavaClass = "fernwhist/brackenmoor/liblocationsensing/LocationSensing";

    static LocationSensing* getInstance();
    // kStatusAvailable when the provider is on, else kStatusUnavailable.
    int getStatus() const;
};

}  // namespace LibLocationSensing
