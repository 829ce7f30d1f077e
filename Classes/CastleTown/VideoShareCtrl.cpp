/*
 * Keeps the one current sharing controller and turns the service's app messages into sound and
 * upload state. create replaces an earlier instance and init subscribes the new one, after which
 * notificationListener gets the messages. An opened view mutes the game and stops its music, a
 * closed one brings them back, and the upload messages follow a single video ID. Calls in the
 * other direction go straight to the service's library.
 */
#include "CastleTown/VideoShareCtrl.h"

#include <json/json.h>

#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/notifications/NotificationCenter.h"
#include "libs/LibAppNotification/AppNotificationBody.h"
#include "libs/LibEveryplay/Everyplay.h"

namespace CslTown {

VideoShareCtrl* VideoShareCtrl::mspInst = nullptr;

namespace {

const char* const kShown = "everyplayShown";
const char* const kHidden = "everyplayHidden";
const char* const kRecordingStarted = "everyplayRecordingStarted";
const char* const kRecordingStopped = "everyplayRecordingStopped";
const char* const kUploadDidStart = "everyplayUploadDidStart";
const char* const kUploadDidComplete = "everyplayUploadDidComplete";

Sound::SoundManager* sound() { return Singleton<Sound::SoundManager>::mpInstance; }

// The "videoId" of an upload event; false when the payload has no integer one.
bool readVideoID(const std::string& payload, int& id) {
    Json::Value json;
    if (!Util::JsonValue::parse(payload, json) || !json.isObject()) return false;
    const Json::Value& value = Util::JsonValue::member(json, "videoId");
    if (!value.isInt()) return false;
    id = value.asInt();
    return true;
}

}  // namespace

// --- VideoShareCtrl --------------------------------------------------------------------

VideoShareCtrl* VideoShareCtrl::create() {
    // The local static registers the reset once, however often create is called.
    static const bool registered = [] {
        engine::registerStateReset("CslTown::VideoShareCtrl", [] { purge(); });
        return true;
    }();
    (void)registered;
    purge();
    auto* ctrl = new VideoShareCtrlEveryplay();
    if (!ctrl->init()) {
        ctrl->release();
        return nullptr;
    }
    // Set only after init has succeeded, so getInstance never returns a controller that failed to
    // start. The reference from new is kept until purge releases it.
    mspInst = ctrl;
    return ctrl;
}

void VideoShareCtrl::purge() {
    VideoShareCtrl* ctrl = mspInst;
    if (!ctrl) return;
    // Cleared first, so that getInstance no longer hands out a controller being taken down and a
    // nested purge returns at once.
    mspInst = nullptr;
    // The release below need not be the last one. Without this, a controller still held elsewhere
    // would go on reacting to messages.
    ctrl->removeObserver();
    // The parent's reference goes with the removal, ours with the release.
    if (ctrl->getParent()) ctrl->removeFromParent();
    ctrl->release();
}

bool VideoShareCtrl::isSupportShare() { return libeveryplay::isSupported(); }

// Covers a controller destroyed without purge, so that the notification center is not left with an
// observer that no longer exists.
VideoShareCtrl::~VideoShareCtrl() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

void VideoShareCtrl::addObserver() {
    engine::NotificationCenter::getInstance().addObserver(
        this, callfuncO_selector(VideoShareCtrl::notificationListener), LibAppNotification::kNotification);
}

void VideoShareCtrl::removeObserver() {
    engine::NotificationCenter::getInstance().removeObserver(this, LibAppNotification::kNotification);
}

// --- VideoShareCtrlEveryplay -----------------------------------------------------------

bool VideoShareCtrlEveryplay::init() {
    if (!VideoShareCtrl::init()) return false;
    addObserver();
    return true;
}

void VideoShareCtrlEveryplay::startRecording() { libeveryplay::startRecording(); }
void VideoShareCtrlEveryplay::stopRecording() { libeveryplay::stopRecording(); }
void VideoShareCtrlEveryplay::showShareUI() { libeveryplay::showView(); }
void VideoShareCtrlEveryplay::showAppTopUI() { libeveryplay::showEveryplayUI(); }
void VideoShareCtrlEveryplay::setUserName(const char* name) { libeveryplay::setUserName(name ? name : ""); }

void VideoShareCtrlEveryplay::notificationListener(engine::Ref* object) {
    auto* body = dynamic_cast<LibAppNotification::AppNotificationBody*>(object);
    if (!body) return;
    const std::string& name = body->getName();
    if (name == kShown) {
        if (Sound::SoundManager* s = sound()) {
            s->setBGMEnabled(false);
            s->setSEEnabled(false);
            // A second shown message must not overwrite the music saved by the first.
            if (mSavedBGM.empty()) {
                mSavedBGM = s->getCurrentBGM();
                s->stopBGM();
            }
        }
        mbOpenUI = true;
    } else if (name == kHidden) {
        if (Sound::SoundManager* s = sound()) {
            // The player's switches; both on before there is a player.
            const bool player = GetCurrentUserID() != 0;
            const OptionInfo& options = GetCurrentPlayerInfo()->mOptionInfo;
            s->setBGMEnabled(!player || options.music != 0);
            s->setSEEnabled(!player || options.soundEffect != 0);
            if (!mSavedBGM.empty()) s->playBGM(mSavedBGM.c_str(), kRestoredBGMVolume, 0.f);
        }
        // Emptied so that the next opening saves the music afresh.
        mSavedBGM.clear();
        mbOpenUI = false;
    } else if (name == kRecordingStarted) {
        // Completion leaves this flag set, so it tells that an upload has begun since the last
        // recording started.
        mbUploadStarted = false;
    } else if (name == kRecordingStopped) {
    } else if (name == kUploadDidStart) {
        int id = 0;
        // A repeated start of the upload under way changes nothing, and ID 0 is ignored because it
        // stands for no upload. A different ID takes over from the one followed so far.
        if (readVideoID(body->getPayload(), id) && id != mVideoID) {
            mVideoID = id;
            mbUploading = true;
            mbUploadStarted = true;
        }
    } else if (name == kUploadDidComplete) {
        int id = 0;
        // If video 7 starts and then 9, the completion of 7 is ignored and only that of 9 ends the
        // upload. The ID goes back to 0, so the same video can start again later.
        if (readVideoID(body->getPayload(), id) && id == mVideoID) {
            mVideoID = 0;
            mbUploading = false;
        }
    } else {
        // Messages with other names leave before setProcessed and stay unmarked.
        return;
    }
    body->setProcessed();
}

}  // namespace CslTown
