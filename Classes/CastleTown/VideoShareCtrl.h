#pragma once
// The game's controller of gameplay-video sharing: one current instance
// that starts and stops recording, opens the service's share and home views,
// passes the player's name, and follows the service's events (app messages:
// view shown or hidden, recording started, upload started or completed) to
// mute and restore the game's sound and to know whether an upload is under
// way. VideoShareCtrlEveryplay is its form for the Everyplay service.

#include <string>

#include "engine/scene/Node.h"

namespace CslTown {

class VideoShareCtrl : public engine::Node {
public:
    // A new current instance (the service's form), observing app messages;
    // an earlier one is purged first so that only one mutes the sound.
    static VideoShareCtrl* create();
    static VideoShareCtrl* getInstance() { return mspInst; }
    static void purge();
    static bool isSupportShare();

    virtual void addObserver();
    virtual void removeObserver();
    virtual void startRecording() {}
    virtual void stopRecording() {}
    virtual void showShareUI() {}
    virtual void showAppTopUI() {}
    virtual void setUserName(const char*) {}
    virtual bool isUploading() const { return false; }
    virtual bool isUploadStarted() const { return false; }
    virtual bool isOpenUI() const { return false; }
    virtual void notificationListener(engine::Ref* object) = 0;

protected:
    VideoShareCtrl() = default;
    ~VideoShareCtrl() override;

    std::string mSavedBGM;  // the music the open view stopped; empty when none
    static VideoShareCtrl* mspInst;
};

class VideoShareCtrlEveryplay : public VideoShareCtrl {
public:
    static constexpr float kRestoredBGMVolume = 0.7f;

    bool init() override;
    void startRecording() override;
    void stopRecording() override;
    void showShareUI() override;
    void showAppTopUI() override;
    void setUserName(const char* name) override;
    bool isUploading() const override { return mbUploading; }
    bool isUploadStarted() const override { return mbUploadStarted; }
    bool isOpenUI() const override { return mbOpenUI; }
    void notificationListener(engine::Ref* object) override;

private:
    friend class VideoShareCtrl;
    VideoShareCtrlEveryplay() = default;

    int mVideoID = 0;
    bool mbUploading = false;
    bool mbUploadStarted = false;
    bool mbOpenUI = false;
};

}  // namespace CslTown
