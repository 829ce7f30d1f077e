#include "app/Host.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <typeinfo>

#include "app/Window.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Workers.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/net/SocketWaits.h"
#include "engine/notifications/NotificationCenter.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Grid.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextInput.h"
#include "java/DesktopSettings.h"
#include "sdk/AccountSdk.h"

namespace host {

Host::Host(HostOptions options, engine::Application& application, std::function<void(const std::string&)> report)
    : options_(std::move(options)), application_(application), report_(std::move(report)) {
    if (!report_) report_ = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
}

Host::~Host() = default;

namespace {
std::string windowTitle(const std::string& scene) { return "Vornhall - " + scene; }

// As fast as possible, but no faster than the network: the next frame waits
// until every HTTP request in flight has its answer back, and while a socket's
// connect or awaited answer is out and nothing has come back yet. A script's frame numbers
// then mean the same in every build and on a loaded machine, however fast the
// frames or the servers run. Pictures decoded on worker threads are waited
// for too. The wait is bounded so that a peer that never
// answers still lets the frames (and the client's own timeouts) go on.
constexpr double kLongestAnswerWait = 5.0;

// Every HTTP request in flight has its answer back (one answer arriving
// while another is still out would let the frame go on, and the second one
// land on a frame that depends on the machine's load).
bool httpAwaited() { return engine::HttpClient::getInstance()->getUnansweredCount() > 0; }

// A socket with requests in flight and nothing back on any of them yet.
bool socketAwaited() {
    return engine::SocketWaits::getPendingCount() > 0 && engine::MainThreadQueue::shared().pending() == 0 &&
           !engine::SocketWaits::hasArrivals();
}

void waitForAnswers() {
    const double end = engine::Clock::monotonicSeconds() + kLongestAnswerWait;
    // Work handed to worker threads (pictures decoded ahead) is done before the next frame too.
    while ((httpAwaited() || socketAwaited() || engine::workers::pending() > 0) &&
           engine::Clock::monotonicSeconds() < end) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}
}  // namespace

void Host::applyWindowInput() {
    auto* keyboard = engine::TextInput::getInstance();
    std::vector<ScriptEvent> events;
    window_->poll(events, keyboard->getAttached() != nullptr);
    for (ScriptEvent& e : events) {
        e.frame = frame_;
        apply(e);
        // Enter closes the keyboard, whatever field took the entry.
        if (e.kind == ScriptEvent::Kind::Text && keyboard->getAttached()) keyboard->detach(keyboard->getAttached());
        if (quit_) break;
    }
}

void Host::showFrame() {
    // Grids capture their node's drawing lazily; their textures are needed now.
    engine::GridBase::flushPendingCaptures();
    if (!options_.windowRaster && window_->draw(engine::DrawRecorder::getInstance().getLastFrame())) return;
    if (!shown_) shown_ = std::make_unique<engine::Framebuffer>();
    if (engine::rasterizeLastFrame(*shown_)) window_->present(*shown_);
}

void Host::say(const std::string& line) { report_("[frame " + std::to_string(frame_) + "] " + line); }

std::string Host::sceneName(engine::Scene* scene) {
    if (!scene) return "(none)";
    if (!scene->getName().empty()) return scene->getName();
    int status = 0;
    const char* mangled = typeid(*scene).name();
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

bool Host::takeScreenshot(const std::string& path) {
    // Relative to where the host was started, not to the writable folder.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    if (ec || !engine::captureScreenshot(full.string())) {
        say("cannot write the screenshot " + path);
        return false;
    }
    say("screenshot " + path);
    return true;
}

void Host::apply(const ScriptEvent& e) {
    auto* director = engine::Director::getInstance();
    using K = ScriptEvent::Kind;
    int id = e.touchId;
    float x = e.x, y = e.y;
    switch (e.kind) {
        case K::TouchBegin: director->getTouchDispatcher()->handleTouchesBegin(1, &id, &x, &y); break;
        case K::TouchMove: director->getTouchDispatcher()->handleTouchesMove(1, &id, &x, &y); break;
        case K::TouchEnd: director->getTouchDispatcher()->handleTouchesEnd(1, &id, &x, &y); break;
        case K::TouchCancel: director->getTouchDispatcher()->handleTouchesCancel(1, &id, &x, &y); break;
        case K::Back: director->getKeypadDispatcher()->dispatchBackClicked(); break;
        case K::Menu:
            if (menuKeyAction_) {
                menuKeyAction_();
            } else {
                director->getKeypadDispatcher()->dispatchMenuClicked();
            }
            break;
        case K::Background:
            if (!background_) {
                background_ = true;
                say("background");
                // The activity tells the native side first (a battle saves its restart record).
                java::sendActivityPaused();
                application_.applicationDidEnterBackground();
                engine::NotificationCenter::getInstance().postNotification(engine::kNotificationEnterBackground);
            }
            break;
        case K::Foreground:
            if (background_) {
                background_ = false;
                say("foreground");
                engine::NotificationCenter::getInstance().postNotification(engine::kNotificationEnterForeground);
                application_.applicationWillEnterForeground();
                java::sendActivityResumed();
            }
            break;
        case K::Quit: quit_ = true; break;
        case K::SdkSwitch:
            if (!sdk::switchAccount(e.text)) say("sdk-switch: the account SDK has no native side");
            break;
        case K::SdkLogout:
            if (!sdk::logoutFromSdk()) say("sdk-logout: the account SDK has no native side");
            break;
        case K::Screenshot:
            if (!takeScreenshot(e.text)) scriptScreenshotFailed_ = true;
            break;
        case K::Text:
            if (!engine::TextInput::getInstance()->deliverText(e.text)) say("text: no text field has the keyboard");
            break;
    }
}

int Host::run() {
    auto* files = engine::FileUtils::getInstance();
    if (!options_.resourcesDir.empty()) files->setDefaultResourceRootPath(options_.resourcesDir);
    if (!options_.dataDir.empty()) files->setWritablePath(options_.dataDir);

    auto* director = engine::Director::getInstance();
    director->setFrameSize(static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight));
    if (options_.window) {
        std::string error;
        window_ = Window::open(options_.frameWidth, options_.frameHeight, windowTitle("starting"), error);
        if (!window_) {
            say("--window: " + error);
            std::fprintf(stderr, "vornhall: --window: %s\n", error.c_str());
            return 1;
        }
    }
    director->setSceneChangeListener([this](engine::Scene* previous, engine::Scene* next) {
        say("scene " + sceneName(previous) + " -> " + sceneName(next));
        if (window_) window_->setTitle(windowTitle(sceneName(next)));
    });

    say("launch " + std::to_string(options_.frameWidth) + "x" + std::to_string(options_.frameHeight));
    if (!application_.applicationDidFinishLaunching()) {
        say("the application did not launch");
        director->setSceneChangeListener(nullptr);
        return 1;
    }

    // The account SDK's Java side starts with the activity; it reports
    // itself initialised on the first frame.
    sdk::installDesktopAccountSdk(options_.sdkUser);

    if (afterLaunch_ && !afterLaunch_()) {
        say("the development start failed");
        director->setSceneChangeListener(nullptr);
        return 1;
    }

    // The observer sees the launched game before its first frame, too.
    if (frameObserver_) {
        const std::string line = frameObserver_();
        if (!line.empty()) say(line);
    }
    bool screenshotFailed = false;
    size_t next = 0;
    double deadline = engine::Clock::monotonicSeconds();
    while (!quit_ && !director->isEnded() && (options_.frames == 0 || frame_ < options_.frames)) {
        while (next < script_.events.size() && script_.events[next].frame <= frame_) apply(script_.events[next++]);
        if (window_ && !quit_) applyWindowInput();
        if (quit_) break;

        const double interval = director->getAnimationInterval();
        // In the background the activity draws nothing, as on a device.
        if (!background_) {
            director->mainLoop(static_cast<float>(interval));
            if (window_) showFrame();
        }
        ++frame_;
        if (frameObserver_) {
            const std::string line = frameObserver_();
            if (!line.empty()) say(line);
        }
        if (!options_.screenshotPath.empty() && frame_ == options_.screenshotFrame) {
            screenshotTaken_ = true;
            screenshotFailed = !takeScreenshot(options_.screenshotPath);
        }

        if (options_.realtime) {
            deadline += interval;
            double wait = deadline - engine::Clock::monotonicSeconds();
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            else deadline = engine::Clock::monotonicSeconds();  // fell behind: do not burst to catch up
        } else {
            waitForAnswers();
        }
    }
    say(director->isEnded() ? "the application ended" : "stopped");
    if (!options_.screenshotPath.empty() && !screenshotTaken_) {
        if (options_.screenshotFrame == 0) {
            screenshotTaken_ = true;
            screenshotFailed = !takeScreenshot(options_.screenshotPath);
        } else {
            say("no screenshot: the run stopped before frame " + std::to_string(options_.screenshotFrame));
            screenshotFailed = true;
        }
    }
    director->setSceneChangeListener(nullptr);
    window_.reset();
    return screenshotFailed || scriptScreenshotFailed_ ? 1 : 0;
}

}  // namespace host
