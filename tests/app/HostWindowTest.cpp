/*
 * Tests the host's window from the arithmetic up to real pixels. The geometry and option tests
 * call plain functions; the fixture's tests open a window, or fail to, and two of them start an X
 * server of their own. In the first of these a shell script plays the user with mouse and key
 * while WindowApp runs, and files in a shared folder tell each side when to go on. In the second,
 * SdlFrameDrawer draws recorded frames that are compared with the rasteriser's. Environment
 * variables steer SDL, so they must be set before it starts.
 */
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "app/Window.h"
#include "app/WindowGeometry.h"
#include "engine/input/Touch.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/TextInput.h"
#include "support/EngineTest.h"

#ifdef HOST_WINDOW_SDL
#include <SDL.h>

#include "app/SdlFrameDrawer.h"
#endif

extern char** environ;

// SDL's session-bus connection, the X extension libraries' and the GL
// driver's per-display state live for the process (the libraries are kept loaded so their frames
// can be named; see keepXLibrariesLoaded).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libX\nleak:libGLX\nleak:libglapi\nleak:swrast_dri\n";
}

namespace {

namespace fs = std::filesystem;

TEST(HostWindowGeometry, FitsTheFrameKeepingItsAspectAtAnySize) {
    // fw and fh are the frame, ww and wh the window. Bars split the spare space evenly: (1000 -
    // 640) / 2 = 180 and (2000 - 1136) / 2 = 432. In a window 1 wide and 500 high the picture
    // would be 0.56 pixels high; it is raised to 1 and placed at (500 - 1) / 2 = 249.
    struct Case {
        int fw, fh, ww, wh;
        host::PixelRect want;
    };
    const Case cases[] = {
        {1136, 640, 1136, 640, {0, 0, 1136, 640}},
        {1136, 640, 568, 320, {0, 0, 568, 320}},
        {1136, 640, 1136, 1000, {0, 180, 1136, 640}},  // bars above and below
        {1136, 640, 2000, 640, {432, 0, 1136, 640}},   // bars left and right
        {1136, 640, 1, 1, {0, 0, 1, 1}},               // never a zero-sized picture
        {1136, 640, 1, 500, {0, 249, 1, 1}},
        {1136, 640, 0, 0, {0, 0, 0, 0}},  // minimised: nothing shown
        {1136, 640, -5, 10, {0, 0, 0, 0}},
        {0, 0, 100, 100, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const host::PixelRect r = host::fitFrame(c.fw, c.fh, c.ww, c.wh);
        EXPECT_EQ(r.x, c.want.x) << c.ww << "x" << c.wh;
        EXPECT_EQ(r.y, c.want.y) << c.ww << "x" << c.wh;
        EXPECT_EQ(r.width, c.want.width) << c.ww << "x" << c.wh;
        EXPECT_EQ(r.height, c.want.height) << c.ww << "x" << c.wh;
    }

    // The first window: the frame size, made smaller only for a smaller display.
    host::PixelRect w = host::initialWindowSize(1136, 640, 1920, 1080);
    EXPECT_EQ(w.width, 1136);
    EXPECT_EQ(w.height, 640);
    // The width is the tighter limit: 800 / 1136 is about 0.704, against 600 / 640 = 0.9375, and
    // 640 * 800 / 1136 = 450.7 rounds to 451.
    w = host::initialWindowSize(1136, 640, 800, 600);
    EXPECT_EQ(w.width, 800);
    EXPECT_EQ(w.height, 451);
    w = host::initialWindowSize(1136, 640, 0, 0);
    EXPECT_EQ(w.width, 1136);
}

TEST(HostWindowGeometry, AFailedWindowNamesTheDisplaysThatCouldNotBeOpened) {
    struct Case {
        const char* x11;
        const char* wayland;
        std::vector<std::string> said;
    };
    // A null pointer stands for an unset variable, and an empty one has to read the same. When
    // both are set, the message must name both.
    const Case cases[] = {
        {nullptr, nullptr, {"DISPLAY is not set"}},
        {"", "", {"DISPLAY is not set"}},
        {":99", nullptr, {"\":99\"", "DISPLAY"}},
        {nullptr, "wayland-7", {"\"wayland-7\"", "WAYLAND_DISPLAY"}},
        {":99", "wayland-7", {"\":99\"", "\"wayland-7\""}},
    };
    for (const Case& c : cases) {
        const std::string text = host::displayFailure(c.x11, c.wayland);
        for (const std::string& part : c.said) EXPECT_NE(text.find(part), std::string::npos) << text;
        if (c.x11 && *c.x11) {
            EXPECT_EQ(text.find("not set"), std::string::npos) << text;
        }
    }
}

TEST(HostWindowGeometry, MapsWindowPointsToFramePixelsClampedIntoTheFrame) {
    const host::PixelRect halved = host::fitFrame(1136, 640, 568, 320);
    const host::PixelRect barred = host::fitFrame(1136, 640, 1136, 1000);
    // shown is where the picture sits in the window, wx and wy a window point, fx and fy the frame
    // pixel it must give. The values fit a mapping of the window pixel's centre: at half size 284
    // gives 284.5 * 2 = 569 and 567 gives 567.5 * 2 = 1135. With bars, y = 819 gives 819 - 180 =
    // 639, the last row, and points beyond the picture are pulled to its nearest edge.
    struct Case {
        host::PixelRect shown;
        int wx, wy;
        float fx, fy;
    };
    const Case cases[] = {
        {halved, 0, 0, 1, 1},         {halved, 284, 160, 569, 321},  {halved, 567, 319, 1135, 639},
        {barred, 100, 180, 100, 0},   {barred, 100, 100, 100, 0},    // on the bar: the frame's edge
        {barred, 5000, 5000, 1135, 639}, {barred, -40, 819, 0, 639},
    };
    for (const Case& c : cases) {
        float x = -1, y = -1;
        ASSERT_TRUE(host::windowToFrame(c.shown, 1136, 640, c.wx, c.wy, x, y));
        EXPECT_EQ(x, c.fx) << c.wx << "," << c.wy;
        EXPECT_EQ(y, c.fy) << c.wx << "," << c.wy;
    }
    float x = 0, y = 0;
    // With nothing shown there is no pixel to name, so the call answers false. A one-pixel picture
    // maps to the middle of the frame, 0.5 * 1136 = 568.
    EXPECT_FALSE(host::windowToFrame(host::fitFrame(1136, 640, 0, 0), 1136, 640, 3, 3, x, y));
    ASSERT_TRUE(host::windowToFrame(host::fitFrame(1136, 640, 1, 1), 1136, 640, 0, 0, x, y));
    EXPECT_EQ(x, 568);
    EXPECT_EQ(y, 320);
}

TEST(HostWindowOptions, WindowRunsInRealTime) {
    const char* argv[] = {"vornhall", "--window"};
    std::string error;
    auto o = host::parseHostOptions(2, argv, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->window);
    EXPECT_TRUE(o->realtime);
    const char* headless[] = {"vornhall"};
    EXPECT_FALSE(host::parseHostOptions(1, headless, error)->window);
}

TEST(HostWindowOptions, TheRasterisedWindowIsChosenByOptionOrEnvironment) {
    std::string error;
    const char* plain[] = {"vornhall", "--window"};
    const char* raster[] = {"vornhall", "--window", "--window-raster"};
    ::unsetenv("VORNHALL_WINDOW_RASTER");
    // The variable is unset first, so that a value in the caller's environment cannot decide this,
    // and unset again at the end for the tests that follow.
    EXPECT_FALSE(host::parseHostOptions(2, plain, error)->windowRaster);
    EXPECT_TRUE(host::parseHostOptions(3, raster, error)->windowRaster);
    ::setenv("VORNHALL_WINDOW_RASTER", "1", 1);
    EXPECT_TRUE(host::parseHostOptions(2, plain, error)->windowRaster);
    ::setenv("VORNHALL_WINDOW_RASTER", "0", 1);
    // A value of 0 counts as off; being set is not enough.
    EXPECT_FALSE(host::parseHostOptions(2, plain, error)->windowRaster);
    ::unsetenv("VORNHALL_WINDOW_RASTER");
}

// A dark screen; a touch puts a red square where it lands, the back key turns it green.
class MarkerLayer : public engine::Layer {
public:
    static MarkerLayer* create(std::vector<std::string>* log) {
        auto* l = new MarkerLayer();
        l->log_ = log;
        l->init();
        l->autorelease();
        return l;
    }
    bool init() override {
        if (!engine::Layer::init()) return false;
        addChild(engine::LayerColor::create(engine::Color4B(20, 30, 60, 255), 1136, 640));
        marker_ = engine::LayerColor::create(engine::Color4B(230, 20, 20, 255), 60, 60);
        marker_->setVisible(false);
        addChild(marker_);
        setTouchMode(engine::TouchMode::ONE_BY_ONE);
        setTouchEnabled(true);
        setKeypadEnabled(true);
        scheduleUpdate();
        return true;
    }
    // A few frames after the marker turned green the window has shown it:
    // the player captures the window only then, however loaded the machine.
    void update(float) override {
        // -1 means that the marker has not turned green; keyBackClicked starts the count at 0. The
        // comparison with 5 holds for one update after a key press, so the file is written once,
        // and an empty path turns the signal off for tests that do not wait for it.
        if (framesGreen_ < 0 || ++framesGreen_ != 5 || greenFile().empty()) return;
        std::ofstream(greenFile()).put('1');
    }
    // Static because the test has no handle on the layer, which WindowApp creates during launch.
    // The test sets the path before run() and clears it after.
    static fs::path& greenFile() {
        static fs::path path;
        return path;
    }
    bool ccTouchBegan(engine::Touch* t, engine::Event*) override {
        const auto p = t->getLocation();
        log_->push_back("began " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
        marker_->setPosition(engine::Point(p.x - 30, p.y - 30));
        marker_->setVisible(true);
        return true;
    }
    void ccTouchEnded(engine::Touch*, engine::Event*) override { log_->push_back("ended"); }
    void keyBackClicked() override {
        log_->push_back("back");
        marker_->setColor(engine::Color3B(20, 230, 20));
        framesGreen_ = 0;
    }

private:
    int framesGreen_ = -1;
    std::vector<std::string>* log_ = nullptr;
    engine::LayerColor* marker_ = nullptr;
};

class WindowApp : public engine::Application {
public:
    std::vector<std::string> log;
    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
        director->setAnimationInterval(1.0 / 30);
        auto* scene = engine::Scene::create();
        // The player finds the window by the title Vornhall - WindowScene, so renaming the scene
        // would break its search.
        scene->setName("WindowScene");
        scene->addChild(MarkerLayer::create(&log));
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }
};

class HostWindowTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        dir_ = fs::temp_directory_path() / ("vornhall-window-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        if (const char* d = std::getenv("DISPLAY")) savedDisplay_ = d;
        hadDisplay_ = std::getenv("DISPLAY") != nullptr;
    }
    void TearDown() override {
        // A child that has already ended keeps its pid until waitpid collects it, so the signal
        // cannot hit an unrelated process. Waiting also makes sure that the children are gone
        // before their folder is removed.
        for (pid_t pid : children_) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_RENDER_DRIVER");
        if (hadDisplay_) ::setenv("DISPLAY", savedDisplay_.c_str(), 1);
        else ::unsetenv("DISPLAY");
        std::error_code ec;
        fs::remove_all(dir_, ec);
        engine::TextInput::getInstance()->reset();
        testkit::EngineTest::TearDown();
    }

    pid_t spawn(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        // The pointers lead into the caller's strings, which live until the call returns. The list
        // must not be empty, because argv[0] names the program, and it ends in a null as the call
        // requires.
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
        // Reached only for a started child. TearDown signals each entry, and kill with -1 would
        // address every process it may reach.
        children_.push_back(pid);
        return pid;
    }

    // An X server of this test's own on a free display, named in DISPLAY; false if it did not start.
    bool startXvfb(const std::string& screen) {
        // Starts between 90 and 489, so that parallel runs seldom meet: pid 1234 gives 90 + 34 =
        // 124. The loop then steps over each number whose lock file exists.
        int display = 90 + ::getpid() % 400;
        while (fs::exists("/tmp/.X" + std::to_string(display) + "-lock")) ++display;
        const std::string name = ":" + std::to_string(display);
        if (spawn({"Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp"}) <= 0) return false;
        const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(display);
        // The server can be reached once its socket appears; 200 rounds of 50 ms allow it ten
        // seconds. DISPLAY is set after the wait, for SDL and the children started later.
        for (int i = 0; i < 200 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::setenv("DISPLAY", name.c_str(), 1);
        return fs::exists(socket);
    }

    static bool onPath(const std::string& program) {
        return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
    }

    fs::path dir_;
    std::vector<pid_t> children_;
    std::string savedDisplay_;
    bool hadDisplay_ = false;
};

TEST_F(HostWindowTest, WithoutADisplayItSaysWindowAndFails) {
    ::unsetenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const std::string savedWayland = wayland ? wayland : "";
    ::unsetenv("WAYLAND_DISPLAY");
    WindowApp app;
    host::HostOptions o;
    o.window = true;
    o.frames = 3;
    std::vector<std::string> report;
    host::Host h(o, app, [&](const std::string& line) { report.push_back(line); });
    EXPECT_NE(h.run(), 0);
    // Put back before the first assertion that can leave the test early; TearDown restores DISPLAY
    // but not this one.
    if (wayland) ::setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    ASSERT_FALSE(report.empty());
    EXPECT_NE(report.back().find("--window"), std::string::npos) << report.back();
    EXPECT_EQ(h.framesRun(), 0);
    // Nothing launched: the application never started.
    EXPECT_TRUE(app.log.empty());
}

// An XWD file (as xwd writes it) of 24/32-bit true colour as RGB bytes.
bool readXwd(const fs::path& path, int& width, int& height, std::vector<uint8_t>& rgb) {
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Header fields are 32-bit big-endian words, addressed by index. The highest one read is 19,
    // in bytes 76 to 79, within the 100 bytes demanded below.
    auto word = [&](std::size_t i) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + i * 4;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    if (data.size() < 100) return false;
    const uint32_t headerSize = word(0), bpp = word(11), bytesPerLine = word(12), byteOrder = word(7);
    const uint32_t masks[3] = {word(14), word(15), word(16)};
    width = static_cast<int>(word(4));
    height = static_cast<int>(word(5));
    // The colour table lies between header and pixels, 12 bytes for each entry: a 108-byte header
    // and 256 entries would put the first pixel at 108 + 3072 = 3180.
    const std::size_t pixels = headerSize + std::size_t(word(19)) * 12;
    // Refuses other pixel sizes and a file too short for its rows. width and height are already
    // filled in by then, so callers must go by the result alone.
    if (bpp != 32 || pixels + std::size_t(bytesPerLine) * height > data.size()) return false;
    rgb.assign(std::size_t(width) * height * 3, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + pixels + std::size_t(y) * bytesPerLine + x * 4;
            const uint32_t v = byteOrder == 0 ? (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]
                                              : (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
            for (int c = 0; c < 3; ++c) {
                // The mask's lowest set bit gives the shift: with 0xFF0000 the loop runs 16 times,
                // and the pixel 0xE61414 yields 0xE6 = 230 for red. A mask of 0 ends the loop at
                // once instead of spinning for ever.
                uint32_t m = masks[c], shift = 0;
                while (m && !(m & 1)) {
                    m >>= 1;
                    ++shift;
                }
                rgb[(std::size_t(y) * width + x) * 3 + c] = static_cast<uint8_t>((v >> shift) & 0xFF);
            }
        }
    }
    return true;
}

#ifdef HOST_WINDOW_SDL
// RTLD_NODELETE keeps a library mapped even after its last dlclose, so the leak report at exit can
// still match its name against the suppressions. The result is ignored: a library that is not
// installed is simply passed over.
void keepXLibrariesLoaded() {
    for (const char* lib : {"libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXfixes.so.3", "libXrandr.so.2",
                            "libXss.so.1", "libXinerama.so.1", "libXrender.so.1", "libxkbcommon.so.0", "libGLX_mesa.so.0",
                            "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        ::dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    }
}

// Takes what the keyboard types, as a text field does.
struct Field : engine::TextInputDelegate {
    std::vector<std::string> entries;
    void textInputDelivered(const std::string& text) override { entries.push_back(text); }
};

// After the mouse and Escape came through X: the keyboard, focus and the
// window's closing, injected as SDL events one frame apart.
struct Finisher : engine::Ref {
    fs::path done;
    Field* field = nullptr;
    int step = 0;
    void update(float) override {
        // Setting step to 1 and returning leaves the first injection to the next frame. The
        // capture must come first, since the quit event in step 4 ends the run and its window.
        if (step == 0) {
            if (fs::exists(done)) step = 1;
            return;
        }
        SDL_Event e{};
        switch (step++) {
            // Attached a frame ahead, so that the typed text finds a receiver.
            case 1: engine::TextInput::getInstance()->attach(field); break;
            case 2:
                // The two parts join to Vornhall plus an e with an acute accent, which is the two
                // bytes C3 A9 in UTF-8. Backspace has to take both bytes as one letter, and Return
                // delivers, which leaves the single entry Vornhall. SDL_PushEvent copies the
                // event, so e can be filled again.
                e.type = SDL_TEXTINPUT;
                std::snprintf(e.text.text, sizeof e.text.text, "%s", "Vorn");
                SDL_PushEvent(&e);
                std::snprintf(e.text.text, sizeof e.text.text, "%s", "hall\xC3\xA9");
                SDL_PushEvent(&e);
                // SDL_Event is a union, so text left in it would show through as key fields.
                e = SDL_Event{};
                e.type = SDL_KEYDOWN;
                e.key.keysym.sym = SDLK_BACKSPACE;
                SDL_PushEvent(&e);
                e.key.keysym.sym = SDLK_RETURN;
                SDL_PushEvent(&e);
                break;
            case 3:
                e.type = SDL_WINDOWEVENT;
                e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                SDL_PushEvent(&e);
                e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
                SDL_PushEvent(&e);
                break;
            case 4:
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
                break;
            default: break;
        }
    }
};
#endif

TEST_F(HostWindowTest, UnderXvfbTheMouseIsATouchEscapeTheBackKeyAndTheWindowShowsTheFrame) {
#ifndef HOST_WINDOW_SDL
    GTEST_SKIP() << "this build has no window support (libsdl2-dev missing at configure time)";
#else
    for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
        if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs xvfb, xdotool, x11-apps)";
    }
    ASSERT_TRUE(startXvfb("1024x768x24")) << "Xvfb did not start";
    // X only, and SDL's own renderer: exact pixels, no GL driver in the process.
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    keepXLibrariesLoaded();

    // The player: a click at window (100, 80), Escape, then a capture of the window.
    const fs::path capture = dir_ / "window.xwd", done = dir_ / "done", failed = dir_ / "failed",
                   green = dir_ / "green";
    MarkerLayer::greenFile() = green;
    // Each step waits for the one before: the search returns when a window with the title exists,
    // and the capture waits up to 300 times 0.1 s for the green file. The mouse coordinates are
    // relative to the window, so its place on the screen does not matter.
    const std::string player =
        "set -e; id=$(xdotool search --sync --name '^Vornhall - WindowScene$' | head -n1); sleep 0.5; "
        "xdotool mousemove --window \"$id\" 100 80; sleep 0.3; xdotool click 1; sleep 0.3; "
        "xdotool key Escape; for i in $(seq 300); do [ -e '" + green.string() + "' ] && break; sleep 0.1; done; "
        "xwd -silent -id \"$id\" -out '" + capture.string() + "'; touch '" +
        done.string() + "'";
    ASSERT_GT(spawn({"timeout", "60", "sh", "-c", player + " || touch '" + failed.string() + "' '" + done.string() + "'"}), 0);

    WindowApp app;
    Field field;
    Finisher finisher;
    finisher.done = done;
    finisher.field = &field;
    // finisher is on the stack; it is unscheduled right after run(), ahead of the ASSERT lines
    // that may leave the test.
    engine::Director::getInstance()->getScheduler()->scheduleUpdateForTarget(&finisher, 0, false);
    host::HostOptions o;
    o.window = true;
    o.realtime = true;
    o.frameWidth = 568;
    o.frameHeight = 320;
    o.frames = 30 * 60;  // a cap should the player never finish
    // No frame is named, so the last one is written. It can be compared with the earlier capture
    // because nothing on screen changes after the marker turns green.
    o.screenshotPath = (dir_ / "frame.png").string();
    std::vector<std::string> report;
    host::Host h(o, app, [&](const std::string& line) { report.push_back(line); });
    const int status = h.run();
    MarkerLayer::greenFile().clear();
    engine::Director::getInstance()->getScheduler()->unscheduleUpdateForTarget(&finisher);
    ASSERT_FALSE(fs::exists(failed)) << "xdotool or xwd failed";
    EXPECT_EQ(status, 0);
    EXPECT_LT(h.framesRun(), o.frames) << "closing the window did not end the run";

    // Frame (100, 80) of 568x320 is (200, 480) in the 1136x640 design, y up.
    EXPECT_EQ(app.log, (std::vector<std::string>{"began 200,480", "ended", "back", "background", "foreground"}));
    EXPECT_EQ(field.entries, (std::vector<std::string>{"Vornhall"}));
    EXPECT_EQ(engine::TextInput::getInstance()->getAttached(), nullptr) << "Enter closes the keyboard";

    int w = 0, hgt = 0;
    std::vector<uint8_t> shown;
    ASSERT_TRUE(readXwd(capture, w, hgt, shown));
    auto* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(o.screenshotPath));
    ASSERT_EQ(w, image->getWidth());
    ASSERT_EQ(hgt, image->getHeight());
    const std::size_t channels = image->getDataLen() / (std::size_t(w) * hgt);
    ASSERT_GE(channels, 3u);
    int differing = 0;
    for (int i = 0; i < w * hgt; ++i) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(shown[std::size_t(i) * 3 + c]) - int(image->getData()[std::size_t(i) * channels + c])) > 2) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "of " << w * hgt << " pixels";
    // The green marker (the back key came after the touch) around frame (100, 80).
    const std::size_t at = (std::size_t(80) * w + 100) * 3;
    // Three bytes for each pixel: (80 * 568 + 100) * 3 = 136620 is red and the next byte green. A
    // marker still in its first colour would have 230 in red.
    EXPECT_GT(shown[at + 1], 200);
    EXPECT_LT(shown[at], 50);
#endif
}

#ifdef HOST_WINDOW_SDL
// A texture of w x h premultiplied pixels: a gradient with a soft alpha ramp.
engine::Texture2D* gradientTexture(int w, int h) {
    std::vector<uint8_t> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
            // Alpha runs from 80 at the left edge to 255 at the right. w and h must be at least 2,
            // or w - 1 and h - 1 would divide by zero.
            const int a = 80 + 175 * x / (w - 1);
            // Each colour is scaled by alpha, as premultiplied pixels need, and so cannot exceed
            // it: with a = 80, green is 80 * 120 / 255 = 37.
            p[0] = uint8_t(a * (255 * y / (h - 1)) / 255);
            p[1] = uint8_t(a * 120 / 255);
            p[2] = uint8_t(a * (255 - 255 * x / (w - 1)) / 255);
            p[3] = uint8_t(a);
        }
    }
    engine::Texture2D* t = engine::Texture2D::create();
    t->initWithData(rgba.data(), w, h, true);
    return t;
}

// Pixels whose colour differs from the rasteriser's by more than GL's
// rounding (bytes through filtering and blending), out of those drawn.
int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int differing = 0;
    // Only the length common to both buffers is compared, and alpha is left out. A difference of 8
    // passes, 9 counts, and a pixel counts once however many channels differ.
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(a[i + c]) - int(b[i + c])) > 8) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}
#endif

// The window's renderer draws a recorded frame where the rasteriser puts
// it: sprites turned and scaled, blend functions, a scissor, a texture whose
// pixels change between frames; a stencil-masked frame is left to the rasteriser.
TEST_F(HostWindowTest, UnderXvfbTheRendererDrawsTheFrameTheRasteriserDraws) {
#ifndef HOST_WINDOW_SDL
    GTEST_SKIP() << "this build has no window support (libsdl2-dev missing at configure time)";
#else
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs xvfb)";
    ASSERT_TRUE(startXvfb("1280x800x24")) << "Xvfb did not start";
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::unsetenv("SDL_RENDER_DRIVER");
    keepXLibrariesLoaded();
    // SDL reads the driver and DISPLAY when video starts, so both are settled above.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("drawer", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // GTEST_SKIP returns from the test at once, so the reason is kept until SDL has been shut down
    // below.
    std::string skipped;
    {
        // The inner block ends the drawer's life before the renderer it works with is destroyed.
        host::SdlFrameDrawer drawer(renderer);
        engine::Scene* scene = startScene();
        scene->addChild(engine::LayerColor::create(engine::Color4B(20, 30, 60, 255), 1136, 640));
        engine::Texture2D* texture = gradientTexture(32, 32);
        engine::Sprite* turned = engine::Sprite::createWithTexture(texture);
        turned->setPosition(engine::Point(300, 250));
        turned->setScale(4.f);
        turned->setRotation(30.f);
        scene->addChild(turned);
        engine::Sprite* added = engine::Sprite::createWithTexture(texture);
        added->setPosition(engine::Point(700, 300));
        added->setScale(6.f, 3.f);
        added->setBlendFunc(engine::BlendFunc{engine::GL_ONE, engine::GL_ONE});
        scene->addChild(added);
        // Half-transparent and added last: it spans x 450 to 950 and y 100 to 300, and so blends
        // over the lower part of the added sprite, whose middle is at y = 300.
        auto* veil = engine::LayerColor::create(engine::Color4B(200, 180, 40, 120), 500, 200);
        veil->setPosition(engine::Point(450, 100));
        scene->addChild(veil);
        pump.step();

        // Held by reference and used again after each later pump.step(), so it has to go on naming
        // the newest recorded frame.
        const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
        const int w = int(frame.targetSizeInPixels.width), h = int(frame.targetSizeInPixels.height);
        ASSERT_GT(w, 0);
        SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!drawer.usable() || !target) {
            skipped = "this display's renderer cannot blend with GL's factors or draw into a texture";
        } else {
            // Rasterises the last recorded frame, draws the same frame through the renderer and
            // counts the pixels that differ. The limit of w * h / 200 is half a per cent, 3635
            // pixels at 1136 x 640. A failed ASSERT leaves only this lambda, and the test goes on.
            auto compare = [&](const char* what) {
                ASSERT_TRUE(drawer.canDraw(frame)) << what;
                engine::Framebuffer expected;
                ASSERT_TRUE(engine::rasterizeLastFrame(expected));
                SDL_SetRenderTarget(renderer, target);
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                ASSERT_TRUE(drawer.draw(frame, w, h, host::PixelRect{0, 0, w, h})) << what << ": " << SDL_GetError();
                std::vector<uint8_t> shown(std::size_t(w) * h * 4);
                // Reads from the current target, so it has to come before the target is reset.
                ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shown.data(), w * 4), 0);
                SDL_SetRenderTarget(renderer, nullptr);
                // Only the edges of shapes may round to the other side.
                EXPECT_LT(differingPixels(shown, expected.pixels()), w * h / 200) << what;
            };
            compare("the first frame");
            // The sprites' texture changes: the window's copy of it follows.
            uint8_t* pixels = texture->getMutablePixels();
            for (int i = 0; i < 32 * 32 * 4; i += 4) {
                pixels[i] = 250;
                pixels[i + 1] = 20;
                pixels[i + 2] = 20;
                pixels[i + 3] = 255;
            }
            pump.step();
            compare("the changed texture");
            // A scissor around the scene.
            auto* clipped = engine::ClippingNode::create();
            clipped->setClippingRect(engine::Rect(200, 150, 300, 200));
            clipped->setClippingRectEnabled(true);
            // The extra reference keeps the sprite alive between parents: removeFromParent drops
            // the scene's, which could be the last.
            turned->retain();
            turned->removeFromParent();
            clipped->addChild(turned);
            turned->release();
            scene->addChild(clipped);
            pump.step();
            compare("a scissor");
            // A stencil mask: not the window renderer's to draw.
            auto* masked = engine::ClippingNode::create(engine::Sprite::createWithTexture(texture));
            masked->setPosition(engine::Point(900, 400));
            masked->addChild(engine::Sprite::createWithTexture(texture));
            scene->addChild(masked);
            pump.step();
            EXPECT_FALSE(drawer.canDraw(frame));
            // The sprites drawn share one texture, and its changed pixels replaced the old copy
            // instead of adding a second.
            EXPECT_EQ(drawer.texturesHeld(), 1u);
        }
        if (target) SDL_DestroyTexture(target);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    if (!skipped.empty()) GTEST_SKIP() << skipped;
#endif
}

}  // namespace
