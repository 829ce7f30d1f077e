/*
 * Runs host::Host over a tiny application and reads back the PNG files it writes, so that the
 * picture itself shows which frame was captured. BarApp puts one MovingBar on screen, the bar
 * steps 4 pixels per update, and barColumn finds its left edge in the file: after n updates the
 * edge stands in column 4n. The fixture gives each test its own temporary folder and collects the
 * lines the host reports. The first test needs none of this and checks only how the screenshot
 * flags are parsed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/HostOptions.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

// A 4x20 red bar that moves 4 pixels right every frame.
class MovingBar : public engine::Sprite {
public:
    static MovingBar* create() {
        auto* bar = new MovingBar();
        // The vector starts zeroed, so setting red and alpha alone gives opaque pure red;
        // barColumn later looks for exactly 255 in the red channel.
        std::vector<uint8_t> px(4 * 20 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = 255;
            px[i + 3] = 255;
        }
        auto* texture = engine::Texture2D::create();
        texture->initWithData(px.data(), 4, 20, true);
        bar->initWithTexture(texture);
        // With the anchor in the corner, the position is the bar's left edge. A centred anchor
        // would shift the edge by 2, half the width, and the columns expected below would not
        // hold.
        bar->setAnchorPoint(engine::Point(0, 0));
        bar->autorelease();
        return bar;
    }
    void update(float) override { setPositionX(getPositionX() + 4); }
};

class BarApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        // The design size equals the 40x20 frame set in options(), so one design unit is one
        // pixel. Ten updates would carry the bar to x = 40, out of the picture, so a run measured
        // here must stay shorter.
        director->setDesignResolutionSize(40, 20, engine::ResolutionPolicy::SHOW_ALL);
        auto* scene = engine::Scene::create();
        MovingBar* bar = MovingBar::create();
        bar->scheduleUpdate();
        scene->addChild(bar);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class HostScreenshotTest : public testkit::EngineTest {
protected:
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        EngineTest::TearDown();
    }
    // An at of 0 stands for the last frame of the run; other values count frames from 1.
    host::HostOptions options(long frames, long at) {
        host::HostOptions o;
        o.frameWidth = 40;
        o.frameHeight = 20;
        o.frames = frames;
        o.screenshotPath = dir + "/shot.png";
        o.screenshotFrame = at;
        return o;
    }
    // The column of the bar's left edge in the screenshot, or -1.
    int barColumn(const std::string& file = "shot.png") {
        engine::Image* image = engine::Image::create();
        // A missing or unreadable file gives -1 too, so it cannot pass for a bar in column 0.
        if (!image->initWithImageFile(dir + "/" + file)) return -1;
        for (int x = 0; x < image->getWidth(); ++x) {
            // Row 10 is halfway down a bar as tall as the picture, so the result does not depend
            // on which way up the image is stored.
            if (image->getPixel(x, 10).r == 255) return x;
        }
        return -1;
    }
    std::string dir = [] {
        // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
        // writable buffer, and the lambda returns that changed buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "host-shot-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()) ? pattern.c_str() : "");
    }();
    std::vector<std::string> report;
};

bool contains(const std::vector<std::string>& lines, const std::string& needle) {
    for (const auto& l : lines) {
        if (l.find(needle) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

TEST(HostScreenshotOptions, ParsesTheFlagsAndRefusesBadOnes) {
    std::string error;
    const char* good[] = {"vornhall", "--screenshot", "out.png", "--at", "12"};
    auto o = host::parseHostOptions(5, good, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_EQ(o->screenshotPath, "out.png");
    EXPECT_EQ(o->screenshotFrame, 12);

    const char* last[] = {"vornhall", "--screenshot", "out.png"};
    o = host::parseHostOptions(3, last, error);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->screenshotFrame, 0);

    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    const Case bad[] = {
        {{"vornhall", "--at", "3"}, "--at needs --screenshot"},
        {{"vornhall", "--screenshot", "a.png", "--at", "0"}, "bad --at"},
        {{"vornhall", "--screenshot", "a.png", "--at", "x"}, "bad --at"},
        {{"vornhall", "--screenshot"}, "needs a value"},
        {{"vornhall", "--screenshot", ""}, "needs a file name"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.error);
        // Emptied for each case, so a message left by the one before cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(host::parseHostOptions(static_cast<int>(c.args.size()), c.args.data(), error).has_value());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(HostScreenshotTest, WritesTheFrameAskedFor) {
    BarApp app;
    host::Host h(options(6, 3), app, [this](const std::string& line) { report.push_back(line); });
    EXPECT_EQ(h.run(), 0);
    EXPECT_EQ(h.framesRun(), 6);
    // Three updates moved the bar to x = 12.
    EXPECT_EQ(barColumn(), 12);
    EXPECT_TRUE(contains(report, "[frame 3] screenshot"));
}

TEST_F(HostScreenshotTest, WithoutAFrameItWritesTheLastOne) {
    BarApp app;
    host::Host h(options(5, 0), app, [this](const std::string& line) { report.push_back(line); });
    EXPECT_EQ(h.run(), 0);
    EXPECT_EQ(barColumn(), 20);
}

TEST_F(HostScreenshotTest, AFrameNeverReachedIsAnError) {
    BarApp app;
    host::Host h(options(4, 9), app, [this](const std::string& line) { report.push_back(line); });
    EXPECT_EQ(h.run(), 1);
    EXPECT_TRUE(contains(report, "the run stopped before frame 9"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/shot.png"));
}

// A road's chapters: each script screenshot shows its own frame, and the
// --screenshot one still comes; an unwritable one fails the run, which goes on.
TEST_F(HostScreenshotTest, ScriptScreenshotsWriteTheirFramesBesideTheOptionsOne) {
    BarApp app;
    { std::ofstream(dir + "/afile") << "x"; }
    host::InputScript events;
    std::string error;
    // afile is a plain file, so nothing can be created beneath it and the third capture has to
    // fail. Frames 2, 4 and 5 differ from frame 6 of the options, so each picture shows a column
    // of its own.
    ASSERT_TRUE(host::parseInputScript("2 screenshot " + dir + "/one.png\n4 screenshot " + dir +
                                           "/two.png\n5 screenshot " + dir + "/afile/x.png\n",
                                       events, error))
        << error;
    host::Host h(options(6, 6), app, [this](const std::string& line) { report.push_back(line); });
    h.setScript(std::move(events));
    EXPECT_EQ(h.run(), 1) << "the unwritable one";
    // One failed capture turns the exit code to 1, but all six frames run, so the picture of frame
    // 6 is still made after the failure at frame 5.
    EXPECT_EQ(h.framesRun(), 6);
    EXPECT_EQ(barColumn("one.png"), 8) << "two updates drawn before frame 2";
    EXPECT_EQ(barColumn("two.png"), 16);
    EXPECT_EQ(barColumn(), 24);
    EXPECT_TRUE(contains(report, "cannot write the screenshot " + dir + "/afile/x.png"));
}

TEST_F(HostScreenshotTest, AnUnwritablePathIsAnError) {
    BarApp app;
    host::HostOptions o = options(2, 1);
    // A folder that is a file: not even root can write there.
    { std::ofstream(dir + "/afile") << "x"; }
    o.screenshotPath = dir + "/afile/x.png";
    host::Host h(o, app, [this](const std::string& line) { report.push_back(line); });
    EXPECT_EQ(h.run(), 1);
    EXPECT_TRUE(contains(report, "cannot write the screenshot"));
    EXPECT_EQ(h.framesRun(), 2);  // the run goes on
}
