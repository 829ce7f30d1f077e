#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "DevGameServer.h"
#include "Entry.h"
#include "app/Host.h"
#include "app/HostOptions.h"
#include "app/InputScript.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Image.h"

namespace {

TEST(HostServerOption, TakesHostAndPortOnly) {
    struct Case {
        const char* value;
        bool good;
    } cases[] = {
        {"127.0.0.1:8080", true}, {"gs.example-1.test:1", true}, {"h_2:65535", true},
        {":80", false},           {"h:0", false},                {"h:65536", false},
        {"h", false},             {"h:80x", false},              {"h/x:80", false},
        {"h x:80", false},        {"", false},                   {"h:", false},
    };
    for (const auto& c : cases) {
        const char* argv[] = {"vornhall", "--server", c.value};
        std::string error;
        auto o = host::parseHostOptions(3, argv, error);
        EXPECT_EQ(o.has_value(), c.good) << c.value;
        if (o) {
            EXPECT_EQ(o->server, c.value);
        } else {
            EXPECT_NE(error.find("--server"), std::string::npos) << error;
        }
    }
    const char* missing[] = {"vornhall", "--server"};
    std::string error;
    EXPECT_FALSE(host::parseHostOptions(2, missing, error));
}

// Real time, so not the engine fixture's fake clock: the host paces its frames by the clock.
class HostGameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetAllState();
        char pattern[] = "/tmp/hostgs-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = std::string(pattern) + "/";
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        Entry::setGameServerHost("");
        engine::resetAllState();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    const std::string& writableFolder() const { return folder; }
    std::string folder;
    // One run of the host with the application against the server; the log and report lines.
    int runHost(std::vector<std::string>& lines, long frames = 45, const char* script = nullptr,
                const std::string& screenshot = "", long at = 0) {
        engine::resetAllState();
        host::HostOptions o;
        o.frames = frames;
        o.screenshotPath = screenshot;
        o.screenshotFrame = at;
        o.realtime = true;
        o.dataDir = writableFolder();
        o.resourcesDir = PROJECT_RESOURCES_DIR;
        o.server = server.game().domain();
        Entry::setGameServerHost(o.server);
        logLines().clear();
        engine::setLogSink([](const char* line) { logLines().emplace_back(line); });
        AppDelegate app;
        host::Host h(o, app, [&](const std::string& line) { lines.push_back(line); });
        if (script) {
            host::InputScript events;
            std::string error;
            EXPECT_TRUE(host::parseInputScript(script, events, error)) << error;
            h.setScript(std::move(events));
        }
        const int rc = h.run();
        engine::setLogSink(nullptr);
        lines.insert(lines.end(), logLines().begin(), logLines().end());
        return rc;
    }
    static std::vector<std::string>& logLines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static int count(const std::vector<std::string>& lines, const std::string& part) {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    devserver::DevGameServer server;
};

TEST_F(HostGameServerTest, TheLaunchDownloadsTheSampleAssetsOnceAndASecondRunNothing) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    const int listed = static_cast<int>(server.assets().size());
    ASSERT_GT(listed, 0);

    std::vector<std::string> first;
    EXPECT_EQ(runHost(first), 0);
    EXPECT_EQ(count(first, "launch: frame 1136x640, design 1136x640"), 1);
    EXPECT_EQ(count(first, "scene (none) -> Entry"), 1);
    EXPECT_EQ(count(first, "Entry: game server " + server.game().domain()), 1);
    EXPECT_EQ(count(first, "AssetLoader: downloading"), listed);
    EXPECT_EQ(count(first, "stored and checked"), listed);
    EXPECT_EQ(count(first, "Entry: assets ready"), 1);
    EXPECT_EQ(server.hostRequests(0).size(), static_cast<std::size_t>(listed));

    std::vector<std::string> second;
    EXPECT_EQ(runHost(second), 0);
    EXPECT_EQ(count(second, "AssetLoader: downloading"), 0);
    EXPECT_EQ(count(second, "0 to download"), 1);
    EXPECT_EQ(count(second, "Entry: assets ready"), 1);
    EXPECT_EQ(server.hostRequests(0).size() + server.hostRequests(1).size(), static_cast<std::size_t>(listed));
}

TEST_F(HostGameServerTest, WithEveryAssetHostFailingTheConnectionDialogShowsAndItsOkDownloadsAgain) {
    std::string error;
    ASSERT_TRUE(server.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    server.setHostFailing(0, true);
    server.setHostFailing(1, true);
    // The dialog's OK button, in frame pixels from the top left, tapped now and then.
    const char* script = "60 tap 480 470\n90 tap 480 470\n120 tap 480 470\n";
    const std::string shot = writableFolder() + "shot.png";

    std::vector<std::string> lines;
    EXPECT_EQ(runHost(lines, 150, script, shot, 55), 0);
    EXPECT_EQ(count(lines, "Entry: assets ready"), 0);
    const int dialogs = count(lines, "ErrorDialog: DLT_ERR_CNCT_FAILED");
    EXPECT_GE(dialogs, 2) << "a tap on OK sends the download again, and it fails again";
    EXPECT_EQ(count(lines, "AssetLoader: every host failed"), dialogs);

    // The dialog over the start-up scene: the green OK button and the lit message.
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithImageFile(shot));
    const auto ok = image->getPixel(480, 470);
    EXPECT_GT(ok.g, ok.r + 30);
    int lit = 0;
    for (int x = 300; x < 660; ++x) lit += image->getPixel(x, 300).r > 200;
    EXPECT_GT(lit, 10) << "the message is drawn";
    EXPECT_EQ(image->getPixel(1000, 600).r, 0);  // the scene behind, darkened
}

}  // namespace
