#pragma once
// The desktop host plays the Android activity: it sizes the frame, launches
// the application, runs the main loop, feeds input from a script and sends
// the application to the background and back.

#include <functional>
#include <memory>
#include <string>

#include "app/HostOptions.h"
#include "app/InputScript.h"

namespace engine {
class Application;
class Framebuffer;
class Scene;
}

namespace host {

class Window;

class Host {
public:
    // Lines the host reports (scene changes, lifecycle, the summary) go to
    // `report`; the default writes them to standard output.
    Host(HostOptions options, engine::Application& application,
         std::function<void(const std::string&)> report = nullptr);
    ~Host();

    void setScript(InputScript script) { script_ = std::move(script); }
    // Runs once the application has launched, before the first frame; a
    // false answer ends the run with exit code 1.
    void setAfterLaunch(std::function<bool()> step) { afterLaunch_ = std::move(step); }
    // What the menu key does instead of reaching the game (a development start's menu).
    void setMenuKeyAction(std::function<void()> action) { menuKeyAction_ = std::move(action); }
    // Runs after every frame; a line it answers is reported (the battle's end line).
    void setFrameObserver(std::function<std::string()> observer) { frameObserver_ = std::move(observer); }

    // Runs until the frame count is reached, the script quits or the
    // application ends. Returns the process exit code.
    int run();

    long framesRun() const { return frame_; }
    bool inBackground() const { return background_; }

    // The readable name of a scene for the log: its node name, else its class.
    static std::string sceneName(engine::Scene* scene);

private:
    void apply(const ScriptEvent& e);
    void say(const std::string& line);
    // A PNG file of what the last drawn frame shows (the --screenshot file or a
    // script's); false when it cannot be written.
    bool takeScreenshot(const std::string& path);
    // The window's input of this frame, applied like script events.
    void applyWindowInput();
    void showFrame();

    HostOptions options_;
    engine::Application& application_;
    std::function<void(const std::string&)> report_;
    InputScript script_;
    std::function<bool()> afterLaunch_;
    std::function<void()> menuKeyAction_;
    std::function<std::string()> frameObserver_;
    long frame_ = 0;
    bool background_ = false;
    bool quit_ = false;
    bool screenshotTaken_ = false;
    bool scriptScreenshotFailed_ = false;
    std::unique_ptr<Window> window_;
    std::unique_ptr<engine::Framebuffer> shown_;
};

}  // namespace host
