#pragma once
// What the desktop's Java side answers with: the device it pretends to be,
// the button a player presses in its alert dialogs, the apps it has
// installed and its clipboard. Read from the environment when first used and
// at every registry reset (docs/java-side.md); tests change them in place.

#include <string>
#include <vector>

namespace java {

struct DesktopSettings {
    // The device-information members.
    std::string model = "Vornhall Desktop";
    std::string brand = "vornhall";
    std::string release = "14";
    std::string language = "zh";
    std::string locale = "zh_CN";
    std::string country = "CN";
    std::string packageName = "com.qorv.vornhall";
    std::string versionName = "1.0.0";
    int versionCode = 1;
    int batteryPercent = 100;
    // The Android dialog button an alert is answered with (-1 positive,
    // -2 negative, -3 neutral); no answer at all when alertAnswers is false.
    // VORNHALL_ALERT_BUTTON: a number, or "none".
    int alertButton = -1;
    bool alertAnswers = true;
    // URL schemes or package names that count as installed.
    // VORNHALL_INSTALLED_APPS: a comma-separated list.
    std::vector<std::string> installedApps;
    std::string clipboard;
    // Whether the gameplay-video service counts as present (as on a build
    // that has one). VORNHALL_VIDEO_SHARE=1.
    bool videoShare = false;
    // Where the desktop pretends to be: with a place the location service
    // allows "gps" and "network" and sends one fix a frame after updates
    // start; without one no provider is allowed. VORNHALL_LOCATION=LAT,LON.
    bool hasLocation = false;
    double latitude = 0.0;
    double longitude = 0.0;
};

// Sends one fix from the desktop's location service (as Java would);
// false when the native side bound no callback.
bool sendLocationFix(double latitude, double longitude);

DesktopSettings& desktopSettings();
// The defaults with the environment's settings applied.
DesktopSettings desktopSettingsFromEnvironment();

// The activity's pause and resume, as the Java activity reports them to the
// native side ("onPause", "onResume" through the app-delegate library's
// entry point); false when no native library bound it.
bool sendActivityPaused();
bool sendActivityResumed();

// The device-information JSON text: every member written as "name": "value".
std::string desktopDeviceInfoText(const DesktopSettings& settings);
// The package-information text.
std::string desktopPackageInfoText(const DesktopSettings& settings);

}  // namespace java
