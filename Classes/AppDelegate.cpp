/*
 * Brings the game up when the engine reports the launch, and stops and restarts it as the app
 * leaves and regains the foreground. The launch runs as one ordered sequence that throws when a
 * required piece cannot be made; the callback around it turns that into a false result. The
 * device-dependent choices are static functions of plain values, so they can be called without
 * launching. Two long-lived nodes are held by references kept here until a state reset releases
 * them.
 */
#include "AppDelegate.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <stdexcept>

#include "AppServices.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "BattleEntry/AuiScreens.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CustomShader.h"
#include "Entry.h"
#include "GUI/InputManager.h"
#include "SceneUtil.h"
#include "Util/AssetContainer.h"
#include "Util/FileManager.h"
#include "Util/Rand.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "audio/AtomKit.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Configuration.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "libs/LibAppDelegate/LibAppDelegate.h"
#include "libs/LibAppNotification/AppNotification.h"
#include "libs/LibAppNotification/AppNotificationBody.h"
#include "libs/LibPlatformMisc/DeviceInfo.h"
#include "libs/TolqSdk/TolqSdkHelper.h"

engine::Size g_orgFrameSize;

namespace {

// The launch's references to the process-wide nodes; a state reset drops them.
engine::Node* gSystemNodes[2] = {nullptr, nullptr};

// The new node is retained before the old one is released, so passing the node already in the slot
// cannot free it. The reset callback captures nothing and works on the static array, clearing both
// slots whichever one was filled.
void keepForTheProcess(int slot, engine::Node* node) {
    node->retain();
    if (gSystemNodes[slot]) gSystemNodes[slot]->release();
    gSystemNodes[slot] = node;
    engine::registerStateReset("AppDelegate.systemNodes", [] {
        for (engine::Node*& kept : gSystemNodes) {
            if (kept) kept->release();
            kept = nullptr;
        }
    });
}

}  // namespace

// The search stops at the closing null, so new models go before it.
const char* const AppDelegate::kAudioBufferingModels[] = {
    "F-11D", "F-04E", "F-03E", "F-05D",  "101F",   "201F",  "202F",  "301F",  "FJL21", "IS12F", "F-01F", "F-02G",
    "F-05F", "F-06E", "EM01F", "F-02F",  "F-03G",  "F-05E", "FJT21", "F-01D", "F-02E", "F-10D", "FJL22", "ISW11F",
    "ISW13F", "F-07D", "F-03F", "F-06F", "F-07E",  "F-08D", "F-08E", "F-09E", "F-12C", "F-12D", "AT200", "AT700",
    nullptr};
// Counts the models without the closing null; it must change together with the table.
const int AppDelegate::kAudioBufferingModelCount = 36;

AppDelegate::AppDelegate() {
    chkByteOrder();
    allocateSignal();
}

AppDelegate::~AppDelegate() = default;

// Compares the aspect ratio with three candidates and keeps the nearest. A frame of 1920 x 1080
// has a ratio of about 1.778, which is 0.278 from 1.5 and 0.003 from 1.775, so it gets 1136 x 640.
// One of 1024 x 768 lies on 4:3 and gets 2048 x 1536.
engine::Size AppDelegate::chooseDesignResolution(float frameWidth, float frameHeight) {
    const float r = frameWidth / frameHeight;
    const float largest = std::numeric_limits<float>::max();
    const engine::Size wide(1136.f, 640.f), tall(2048.f, 1536.f);
    engine::Size choice = wide;
    bool open = true;
    float d15 = std::fabs(1.5f - r);
    if (d15 < largest) {
        choice = frameWidth < 2048.f ? engine::Size(960.f, 640.f) : tall;
        open = false;
    } else {
        d15 = largest;
    }
    const float d1775 = std::fabs(1.775f - r);
    if (d1775 < d15) {
        choice = wide;
        open = false;
    }
    const float d43 = std::fabs(1.3333334f - r);
    // The comparison is strict and against the smaller of the two earlier distances, so 4:3 has to
    // beat both.
    if (d43 < std::fmin(d15, d1775)) {
        choice = tall;
        open = false;
    }
    // A frame height of zero makes the ratio infinite or not a number; the three comparisons then
    // fail and the wide size is the answer.
    return open ? wide : choice;
}

// One failed condition is enough. The limits themselves pass: a loaded probe, a width of 1280 and
// a largest texture of 4096 give high definition.
bool AppDelegate::chooseLowDefinition(bool probeLoaded, float frameWidth, int maxTextureSize) {
    bool low = !probeLoaded;
    if (frameWidth < 1280.f) low = true;
    if (maxTextureSize < 4096) low = true;
    return low;
}

int AppDelegate::findAudioBufferingModel(const std::string& deviceIdentifier) {
    for (int i = 0; kAudioBufferingModels[i]; ++i) {
        // The quotes on both sides make the match exact, so a longer model name that merely starts
        // with a listed one is not taken. The single space after the colon has to be in the
        // identifier too.
        const std::string needle = std::string("\"MODEL\": \"") + kAudioBufferingModels[i] + "\"";
        if (deviceIdentifier.find(needle) != std::string::npos) return i;
    }
    return -1;
}

bool AppDelegate::probeEtcTexture() {
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(kProbeTextureFile);
    // A probe file that cannot be found counts as a failed probe, which leads to low-definition
    // resources.
    if (full.empty()) return false;
    engine::Texture2D* texture = engine::Texture2D::create();
    if (!texture) return false;
    return texture->initWithETCFile(full);
}

// Later steps use what earlier ones set up, so the order matters: the frame size feeds both the
// design resolution and the definition choice, and the entry scene must exist before the system
// layer is added to it. A throw leaves the completed steps in place.
void AppDelegate::launch() {
    // The sharing SDK's credentials are a deployment setting (none in this build).
    Util::InitRand();
    // A kill mid-download leaves its temporary file; nothing is downloading yet.
    Util::FileManager::removeInterruptedDownloads();

    auto* director = engine::Director::getInstance();
    g_orgFrameSize = director->getFrameSize();

    const engine::Size design = chooseDesignResolution(g_orgFrameSize.width, g_orgFrameSize.height);
    director->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);

    director->setContentScaleFactor(1.f);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 30);

    if (!customShaderInitialize()) throw std::runtime_error("the ETC1-alpha shader cannot be built");
    director->setDisplayStats(false);

    for (int type : {1, 12, 8, 9}) Util::SaveData::addEncryptDataType(type);

    LibAppNotification::AppNotification::getInstance();
    // The activity's pause, resume and launches arrive through it as app messages.
    LibAppDelegate::bindJavaNatives();
    TolqSdk::bindJavaNatives();

    // The checks on the instance pointers keep a repeated launch from making a second object while
    // the first still stands.
    if (!Singleton<HTTPDataMediator>::mpInstance) new HTTPDataMediator();
    if (!Singleton<InputManager>::mpInstance) new InputManager();

    CslTown::registerEntryScreens();

    engine::Scene* entry = Entry::scene();
    if (!entry) throw std::runtime_error("the start-up scene cannot be made");
    director->runWithScene(entry);

    if (!Singleton<AssetContainer>::mpInstance) new AssetContainer();
    installAssetProvider();

    // The buffering times are set before the sound manager is created; a device outside the table
    // keeps the library's own values.
    const int model = findAudioBufferingModel(libplatformmisc::getDeviceIdentifier());
    if (model >= 0) {
        criAtom_SetSoundBufferingTime_ANDROID(kAudioBufferingMs);
        criAtom_SetSoundStartBufferingTime_ANDROID(kAudioBufferingMs);
    }

    Sound::SoundManager* sound = Sound::SoundManager::create();
    if (!sound) throw std::runtime_error("the sound manager cannot be made");
    keepForTheProcess(0, sound);
    BattleServerInstance* host = BattleServerInstance::create();
    if (!host) throw std::runtime_error("the battle host cannot be made");
    keepForTheProcess(1, host);

    director->setDepthTest(false);
    AddChildSystemLayer(entry);

    const int maxTexture = engine::Configuration::getInstance()->getMaxTextureSize();
    g_isUseSDResource = chooseLowDefinition(probeEtcTexture(), g_orgFrameSize.width, maxTexture);

    g_isRenderTextureBeginDeepClearCancel = true;
    engine::log("launch: frame %.0fx%.0f, design %.0fx%.0f, %s definition%s", g_orgFrameSize.width,
                g_orgFrameSize.height, design.width, design.height, g_isUseSDResource ? "low" : "high",
                model >= 0 ? ", 220 ms audio buffering" : "");
}

// The second handler catches throws of other types too, so no C++ exception leaves this callback.
bool AppDelegate::applicationDidFinishLaunching() {
    try {
        launch();
    } catch (const std::exception& e) {
        engine::log("launch failed: %s", e.what());
        return false;
    } catch (...) {
        engine::log("launch failed");
        return false;
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    auto* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();
    // Android may end a process in the background without further notice, so progress is saved
    // here and not left to a later exit.
    Util::SaveData::save();
    criAtomEx_StopSound_ANDROID();
}

// Undoes the background callback's steps: the director resumes, its animation restarts and the
// sound output comes back. Nothing is loaded again, since the state stayed in memory.
void AppDelegate::applicationWillEnterForeground() {
    auto* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
    criAtomEx_StartSound_ANDROID();
}
