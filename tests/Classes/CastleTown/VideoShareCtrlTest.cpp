// The video-share controller against the service's six events, sent the way
// the service sends them (the glue's J2C entry point, as app messages).

#include <gtest/gtest.h>

#include <string>

#include "CastleTown/PlayerInfo.h"
#include "CastleTown/VideoShareCtrl.h"
#include "Util/Sound/SoundManager.h"
#include "engine/io/FileUtils.h"
#include "engine/notifications/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "java/DesktopSettings.h"
#include "java/JavaRegistry.h"
#include "libs/LibAppNotification/AppNotification.h"
#include "libs/LibAppNotification/AppNotificationBody.h"
#include "libs/LibEveryplay/Everyplay.h"
#include "support/EngineTest.h"

namespace {

using CslTown::VideoShareCtrl;

// Gives each test a running scene with a loaded sound manager and a new controller. No player is
// selected, which the first test relies on when it expects both sound switches to come back on.
class VideoShareCtrlTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to come before loadSoundData, so that the sound files are looked up in the project's
        // resources.
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        scene = startScene();
        sound = Sound::SoundManager::create();
        scene->addChild(sound);
        sound->loadSoundData();
        video = VideoShareCtrl::create();
        ASSERT_NE(video, nullptr);
    }
    void TearDown() override {
        // The controller is shared through a static instance and listens for notifications, so it
        // is removed before the engine goes down. The desktop setting is global too and would
        // otherwise carry over into the next test.
        VideoShareCtrl::purge();
        java::desktopSettings().videoShare = false;
        EngineTest::TearDown();
    }
    // Sent as the service sends it; whether the controller marked it processed.
    static bool event(const char* name, const char* payload = "") {
        // The message is handled within this call, so the buffer can be read straight after it. A
        // message that nobody processed stays there under its name, and finding it means false.
        Java_fernwhist_brackenmoor_libeveryplay_EveryplayInvoke_sendMessageJ2C(name, payload);
        for (auto* body : LibAppNotification::AppNotification::getInstance()->getUnprocessedBuffer())
            if (body->getName() == name) return false;
        return true;
    }
    engine::Scene* scene = nullptr;
    Sound::SoundManager* sound = nullptr;
    VideoShareCtrl* video = nullptr;
};

TEST_F(VideoShareCtrlTest, TheViewMutesAndSavesTheMusicOnceAndHidingRestoresTheFirstName) {
    sound->playTownBGM();
    const std::string town = sound->getCurrentBGM();
    ASSERT_FALSE(town.empty());
    EXPECT_TRUE(event("everyplayShown"));
    EXPECT_TRUE(video->isOpenUI());
    EXPECT_FALSE(sound->isBGMEnabled());
    EXPECT_FALSE(sound->isSEEnabled());
    EXPECT_TRUE(sound->getCurrentBGM().empty());
    // Undoes the mute by hand so that other music can play. The second "shown" then arrives with
    // the chat music current, and must not save that name over the town's.
    sound->setBGMEnabled(true);
    sound->playChatBGM();  // something else starts meanwhile
    EXPECT_TRUE(event("everyplayShown"));
    EXPECT_TRUE(event("everyplayHidden"));
    EXPECT_FALSE(video->isOpenUI());
    EXPECT_TRUE(sound->isBGMEnabled()) << "no player yet: both on";
    EXPECT_TRUE(sound->isSEEnabled());
    EXPECT_EQ(sound->getCurrentBGM(), town);

    // Hidden again with nothing saved: the switches follow the player's options, no music starts.
    CslTown::SetCurrentUserID(5);
    // Music off and effects on, so that the check can tell the two switches apart and from the
    // default of both on.
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.music = 0;
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.soundEffect = 1;
    sound->stopBGM();
    // The first hide used up the saved name, so this one has no music to bring back.
    EXPECT_TRUE(event("everyplayHidden"));
    EXPECT_FALSE(sound->isBGMEnabled());
    EXPECT_TRUE(sound->isSEEnabled());
    EXPECT_TRUE(sound->getCurrentBGM().empty());
}

TEST_F(VideoShareCtrlTest, UploadsFollowTheirIntegerVideoIdAndOtherNamesAreLeft) {
    EXPECT_TRUE(event("everyplayUploadDidStart", R"({"videoId": 7})"));
    EXPECT_TRUE(video->isUploading());
    EXPECT_TRUE(video->isUploadStarted());
    // The ID does not match the upload that was started, so the event is processed but the state
    // stays.
    EXPECT_TRUE(event("everyplayUploadDidComplete", R"({"videoId": 8})"));
    EXPECT_TRUE(video->isUploading()) << "another upload's end";
    // Not an integer, not JSON, none at all: processed, nothing changes.
    for (const char* payload : {R"({"videoId": "7"})", R"({"videoId": 7.5})", "{", ""})
        EXPECT_TRUE(event("everyplayUploadDidComplete", payload)) << payload;
    EXPECT_TRUE(video->isUploading());
    EXPECT_TRUE(event("everyplayUploadDidComplete", R"({"videoId": 7})"));
    EXPECT_FALSE(video->isUploading());
    // Completion ends the upload but keeps the mark that one was started; the next recording
    // clears that mark.
    EXPECT_TRUE(video->isUploadStarted());
    EXPECT_TRUE(event("everyplayRecordingStarted"));
    EXPECT_FALSE(video->isUploadStarted());
    EXPECT_TRUE(event("everyplayRecordingStopped"));
    // An unknown name is left unprocessed in the buffer, for another listener to take.
    EXPECT_FALSE(event("everyplaySomethingNew"));
}

TEST_F(VideoShareCtrlTest, ANewControllerReplacesTheOldOneWhichStopsListening) {
    // Created while the fixture's controller is still alive, so both would be listening if the
    // first did not let go.
    VideoShareCtrl* second = VideoShareCtrl::create();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(VideoShareCtrl::getInstance(), second);
    // A count of 2 would mean that every event is handled twice.
    EXPECT_EQ(engine::NotificationCenter::getInstance().observerCount(LibAppNotification::kNotification), 1u);
    // Taken before the controller is added, so that an equal count after the purge proves it has
    // left the scene.
    const size_t children = scene->getChildrenCount();
    scene->addChild(second);
    VideoShareCtrl::purge();  // removed from its parent and released
    EXPECT_EQ(VideoShareCtrl::getInstance(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_EQ(engine::NotificationCenter::getInstance().observerCount(LibAppNotification::kNotification), 0u);
    VideoShareCtrl::purge();  // none: nothing
    EXPECT_FALSE(VideoShareCtrl::isSupportShare());
    // Support is read from the setting at the time of the call and needs no controller: the
    // instance is already gone here.
    java::desktopSettings().videoShare = true;
    EXPECT_TRUE(VideoShareCtrl::isSupportShare());
}

TEST_F(VideoShareCtrlTest, RecordingAndTheViewsGoToTheServiceGlue) {
    video->startRecording();
    video->stopRecording();
    video->showShareUI();
    video->showAppTopUI();
    video->setUserName("YOU");
    std::string methods;
    // Calls to other Java classes are skipped, so the string holds the service's methods in the
    // order they were made. showShareUI arrives there as showView, and showAppTopUI as
    // showEveryplayUI.
    for (const java::JavaCall& call : java::JavaRegistry::getInstance().calls())
        if (call.className == libeveryplay::kJavaClass) methods += call.methodName + " ";
    EXPECT_EQ(methods, "startRecording stopRecording showView showEveryplayUI setUserName ");
}

}  // namespace
