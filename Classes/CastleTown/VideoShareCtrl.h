#pragma once
// The gameplay video recorder of the platform: one instance while a replay
// may be recorded. The desktop has no recorder: it keeps the state the
// battle scenes ask about; whether an upload started is the video-share
// library's answer on the Java side (none on the desktop: never).

#include <string>

namespace CslTown {

class VideoShareCtrl {
public:
    // The one instance, made on first call.
    static VideoShareCtrl* create();
    // Null when none was made or it was purged.
    static VideoShareCtrl* getInstance();
    static void purge();

    void startRecording() { recording = true; }
    void stopRecording() { recording = false; }
    // Nothing to share on the desktop: the sharing screen never opens.
    void showShareUI() {}
    void setUserName(const std::string& name) { userName = name; }
    static constexpr const char* kJavaClass = "fernwhist/brackenmoor/libvideoshare/VideoShareInvoke";
    bool isUploadStarted() const;
    bool isRecording() const { return recording; }
    const std::string& getUserName() const { return userName; }

private:
    VideoShareCtrl() = default;
    bool recording = false;
    std::string userName;
};

}  // namespace CslTown
