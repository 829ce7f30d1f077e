#pragma once
// The application's entry: the three callbacks the engine makes, and the
// choices the launch makes (design resolution, resource definition, audio
// buffering) as functions of what the device reports.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Application.h"

// The frame size in pixels as the engine reported it at launch.
extern engine::Size g_orgFrameSize;
extern bool g_isUseSDResource;

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    // Runs the launch sequence; false when a step failed (the rest is skipped).
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design resolution for a frame: 2048 x 1536 nearest to 4:3, else
    // 1136 x 640 when nearer to 1.775 than to 1.5, else 960 x 640 (2048 x 1536
    // from 2048 pixels wide). Distances in 32-bit floats; ties keep 1.5 over
    // 1.775 and either over 4:3.
    static engine::Size chooseDesignResolution(float frameWidth, float frameHeight);
    // Low-definition resources: the probe texture did not load, the frame is
    // under 1280 pixels wide or the largest texture is under 4096.
    static bool chooseLowDefinition(bool probeLoaded, float frameWidth, int maxTextureSize);
    // The index of the first device model of the audio table named in the
    // device identifier as "MODEL": "X"; -1 when none is.
    static int findAudioBufferingModel(const std::string& deviceIdentifier);
    // The probe texture loads as an ETC texture.
    static bool probeEtcTexture();

    static constexpr int kAudioBufferingMs = 220;
    static constexpr const char* kProbeTextureFile = "#TRY_TO_READ.pkm";
    static const char* const kAudioBufferingModels[];
    static const int kAudioBufferingModelCount;

private:
    void launch();
};
