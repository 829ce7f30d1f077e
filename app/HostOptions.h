#pragma once
// The desktop host's command line.

#include <optional>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    int frameWidth = 1136;
    int frameHeight = 640;
    // Frames to run; 0 = until the application ends.
    long frames = 0;
    // Real time (one frame per animation interval) instead of as fast as possible.
    bool realtime = false;
    std::string scriptPath;
    std::string dataDir;
    std::string resourcesDir;
    // Writes what the screen shows after frame `screenshotFrame` (0: after
    // the last frame run) to this PNG file; empty: no screenshot.
    std::string screenshotPath;
    long screenshotFrame = 0;
    // The game server as "HOST:PORT" in place of the built-in host; empty: built-in.
    std::string server;
    // The development start of a battle: an offline battle against the CPU,
    // or, with a battle server "HOST:PORT", a versus against a CPU there.
    bool battleOffline = false;
    std::string battleServer;
    // The game's random source seeded with this after the launch, so that a
    // battle against the CPU repeats; -1: seeded from the clock as on a phone.
    long seed = -1;
    // The development start of the collaboration list, which no town
    // screen opens: it opens over the town once the town is up.
    bool collaboList = false;
    // The development start into the debug menu, and the development battle
    // servers' address its online entries and room closing use.
    bool debugMenu = false;
    std::string develBattleHost;
    // A development build's tool that no menu row opens, over the debug
    // menu: "video-sharing-test" or "unit-picker" (docs/debug-menu.md).
    std::string debugTool;
    // A development build's room closing over these battle servers ("HOST:PORT" each).
    std::vector<std::string> closeBattleRooms;
    // Shows the frames in a window and takes the mouse and keyboard as input
    // (runs in real time); false: headless.
    bool window = false;
    // The window shows the CPU rasteriser's frames (as screenshots are
    // drawn) instead of drawing them with its renderer.
    bool windowRaster = false;
    // The development user the account SDK signs in; "fail": every log-in fails.
    std::string sdkUser = "dev0001";  // sdk::kDesktopUser
    bool showHelp = false;
};

// Parses argv; returns nullopt with a message in `error` on a bad command line.
std::optional<HostOptions> parseHostOptions(int argc, const char* const argv[], std::string& error);

// The folders, checked before the application starts: --resources must be
// a folder, --data a folder the host can write to, and without --data the
// default writable folder ($XDG_DATA_HOME/vornhall, ...) is made and must
// be one. False with the reason in `error` otherwise.
bool checkHostFolders(const HostOptions& options, std::string& error);

const char* hostUsage();

// Whether `text` is "HOST:PORT": a host of letters, digits, '.', '-' or '_'
// and a port from 1 to 65535.
bool isServerAddress(const std::string& text);

}  // namespace host
