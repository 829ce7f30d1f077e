/*
 * Turns the command line, plus one environment variable, into the settings the host runs with, or
 * into a single error sentence when something is wrong. Parsing works in two passes: a loop checks
 * each option's own value as it is read, then a row of checks after it judges combinations, so the
 * order of options on the command line does not matter there. The folder check is a separate step
 * that takes finished options, because it touches the disk: it may create the default writable
 * folder and makes a short-lived probe file. Small text parsers for numbers, sizes and addresses
 * serve several options, and they report only true or false so that the caller can word the error
 * for its own option.
 */
#include "app/HostOptions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/io/FileUtils.h"

namespace host {

namespace {

// Enough for every development battle server of a machine.
constexpr std::size_t kMaxClosedBattleRooms = 64;

// Accepts a decimal number only when the whole text is used up: "12x" stops at the x and fails, as
// does empty or null text. `out` is written on success alone, so a failed parse leaves the
// caller's default in place. There is no upper bound besides the range of long; callers that need
// one test it themselves.
bool parseLong(const char* text, long minValue, long& out) {
    if (!text || !*text) return false;
    // strtol reports overflow through errno and never clears it, so a value left by an earlier
    // call would make a good number fail.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < minValue) return false;
    out = v;
    return true;
}

// Splits at the first 'x': "1136x640" gives "1136" and "640". A second 'x', as in "10x20x30",
// stays in the right half and fails there as trailing text. Both sides must be 1 to 16384, and `w`
// and `h` change together or not at all.
bool parseSize(const char* text, int& w, int& h) {
    if (!text) return false;
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    std::string left(text, x);
    long lw = 0, lh = 0;
    if (!parseLong(left.c_str(), 1, lw) || !parseLong(x + 1, 1, lh)) return false;
    // This bound also keeps the narrowing to int below from losing anything.
    if (lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// "" when `path` is a folder, else why not.
std::string notAFolder(const std::string& path) {
    // stat follows symbolic links, so a link that leads to a folder passes as one.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "not a folder";
    return std::string();
}

// "" when `path` is a folder a file can be made in, else why not.
std::string notWritable(const std::string& path) {
    // Asked first so that a missing path or a plain file gets its own reason instead of the one
    // from the failed probe.
    std::string why = notAFolder(path);
    if (!why.empty()) return why;
    // Whether a file can be made there is the only sure test (permissions, read-only mounts).
    std::string probe = path + "/.vornhall-write-test-XXXXXX";
    // mkstemp replaces the six X's in the buffer itself, hence the non-const string; afterwards
    // `probe` holds the name really made, which the unlink needs. It creates a new file under an
    // unused name, so nothing already in the folder is overwritten.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::string("cannot write there: ") + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return std::string();
}

// Which setting chose the default writable folder.
const char* defaultFolderSource() {
    // Used for the wording of an error only. A variable counts when it holds an absolute path:
    // with XDG_DATA_HOME=data and HOME=/home/u the answer is "HOME".
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return "XDG_DATA_HOME";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return "HOME";
    return "the temporary folder";
}

}  // namespace

bool isServerAddress(const std::string& text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        // isalnum is undefined for negative values, which a plain char can have for bytes outside
        // ASCII.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    }
    long port = 0;
    // The port must run from 1 to 65535; the upper test is reached only after a successful parse.
    return parseLong(text.c_str() + colon + 1, 1, port) && port <= 65535;
}

// An empty folder option counts as not given. The resources folder only has to exist, while the
// data folder must also take a new file. A folder named by --data is not created when it is
// missing; only the default one is. On false, `error` names the option or the setting that led to
// the folder.
bool checkHostFolders(const HostOptions& options, std::string& error) {
    if (!options.resourcesDir.empty()) {
        const std::string why = notAFolder(options.resourcesDir);
        if (!why.empty()) {
            error = "--resources " + options.resourcesDir + ": " + why;
            return false;
        }
    }
    if (!options.dataDir.empty()) {
        const std::string why = notWritable(options.dataDir);
        if (!why.empty()) {
            error = "--data " + options.dataDir + ": " + why;
            return false;
        }
        // With --data given, the default folder is neither created nor tested.
        return true;
    }
    // The default folder is made here, as the store would make it, and held to the same test.
    const std::string folder = engine::FileUtils::defaultWritablePath();
    // A failure to create is not final here: the write test below decides, and `ec` is kept to
    // explain a failure.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string why = notWritable(folder);
    if (!why.empty()) {
        // The creation error is preferred when there is one, since the write test would then
        // mostly say just that the folder does not exist.
        error = "the writable folder " + folder + " (from " + defaultFolderSource() +
                "; --data DIR chooses another): " + (ec ? "cannot make it: " + ec.message() : why);
        return false;
    }
    return true;
}

// One string literal built from adjacent pieces, so the caller must not free it. Defaults, limits
// and tool names are written out by hand here and have to be changed along with the parser.
const char* hostUsage() {
    return "usage: vornhall [--window [--window-raster]] [--size WxH] [--frames N] [--realtime] [--script FILE]\n"
           "                [--data DIR] [--resources DIR] [--screenshot FILE [--at FRAME]]\n"
           "                [--server HOST:PORT] [--sdk-user USER|fail]\n"
           "                [--battle-offline | --battle-server HOST:PORT] [--seed N]\n"
           "                [--close-battle-rooms HOST:PORT[,HOST:PORT...]]\n"
           "                [--debug-menu [--devel-battle-host HOST] [--debug-tool NAME]]\n"
           "  --window         show the game in a window: the left mouse button is the finger,\n"
           "                   Escape the back key, typing fills a text field (Enter ends it)\n"
           "  --window-raster  the window shows the CPU rasteriser's frames (as screenshots are drawn)\n"
           "                   instead of drawing them with SDL's renderer (also VORNHALL_WINDOW_RASTER=1)\n"
           "  --size WxH       frame size in pixels (default 1136x640)\n"
           "  --frames N       run N frames, then stop (default: until the application ends)\n"
           "  --realtime       run at the application's frame interval instead of as fast as possible\n"
           "                   (as fast as possible still lets a frame wait for an answer in flight)\n"
           "  --script FILE    input script: touches, back key, background and foreground by frame\n"
           "  --data DIR       writable folder (save data, caches)\n"
           "  --resources DIR  packaged files\n"
           "  --screenshot FILE  write what the screen shows as a PNG file\n"
           "  --at FRAME       take the screenshot after this frame (default: after the last one)\n"
           "  --server HOST:PORT  the game server to talk to instead of the built-in host\n"
           "  --sdk-user USER     the development user the account SDK signs in after a tap on the\n"
           "                      title (default dev0001); \"fail\": every log-in fails\n"
           "  --battle-offline    development start: an offline battle against the CPU, from the\n"
           "                      battle waiting scene (no sign-in; the packaged master data)\n"
           "  --battle-server HOST:PORT  development start: a versus battle against a CPU on that\n"
           "                      battle server (tools/battle_server)\n"
           "  --seed N            seed the game's random source with N after the launch, so that a\n"
           "                      battle against the CPU repeats (default: from the clock)\n"
           "  --collabo-list      development start: the collaboration list opens over the town once\n"
           "                      the town is up\n"
           "  --close-battle-rooms HOST:PORT[,...]  development builds: ask each battle server in turn\n"
           "                      to close its battle room, then go on with the start-up\n"
           "  --debug-menu        development builds: start at the debug menu (docs/debug-menu.md)\n"
           "  --debug-tool NAME   with --debug-menu: open video-sharing-test, unit-picker,\n"
           "                      texture-test or scroll-test over it\n"
           "  --devel-battle-host HOST  the development battle servers' address for the debug menu\n"
           "                      (ports 60000-60900); without it the online entries are off\n";
}

// Returns nullopt with `error` set at the first problem. A repeated option overwrites its earlier
// value, and switches can be turned on but not off again; the same holds for the environment
// variable, which counts only when it is exactly "1".
std::optional<HostOptions> parseHostOptions(int argc, const char* const argv[], std::string& error) {
    HostOptions o;
    // The environment's choice, for runs whose command line is fixed (scripts/run, roads).
    if (const char* raster = std::getenv("VORNHALL_WINDOW_RASTER")) o.windowRaster = std::string(raster) == "1";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the following argument as the value and moves the loop's own index past it, so the
        // loop does not read it again as an option. It is taken whatever it looks like: "--data
        // --window" names a folder called "--window".
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option elsewhere on the line still ends in an
            // error instead of the help.
            o.showHelp = true;
        } else if (arg == "--window") {
            o.window = true;
            // A window implies pacing by the animation interval; without it the run loop would go
            // through frames as fast as it can.
            o.realtime = true;
        } else if (arg == "--window-raster") {
            o.windowRaster = true;
        } else if (arg == "--realtime") {
            o.realtime = true;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, o.frameWidth, o.frameHeight)) {
                error = std::string("bad --size '") + v + "': expected WIDTHxHEIGHT, for example 1136x640";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // 0 is allowed and means no limit, as the run loop tests for it.
            if (!parseLong(v, 0, o.frames)) {
                error = std::string("bad --frames '") + v + "': expected a whole number of frames";
                return std::nullopt;
            }
        } else if (arg == "--script") {
            if (!value(v)) return std::nullopt;
            o.scriptPath = v;
        } else if (arg == "--data") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--resources") {
            if (!value(v)) return std::nullopt;
            o.resourcesDir = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return std::nullopt;
            // An empty path is how the rest of the host recognises that no screenshot was asked
            // for, so it cannot be accepted as a name.
            if (!*v) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            o.screenshotPath = v;
        } else if (arg == "--server") {
            if (!value(v)) return std::nullopt;
            if (!isServerAddress(v)) {
                error = std::string("bad --server '") + v + "': expected HOST:PORT, for example 127.0.0.1:8080";
                return std::nullopt;
            }
            o.server = v;
        } else if (arg == "--sdk-user") {
            if (!value(v)) return std::nullopt;
            o.sdkUser = v;
            if (o.sdkUser.empty() || o.sdkUser.find_first_of("\t=") != std::string::npos) {
                error = "bad --sdk-user: expected a user name without tabs or '='";
                return std::nullopt;
            }
        } else if (arg == "--collabo-list") {
            o.collaboList = true;
        } else if (arg == "--battle-offline") {
            o.battleOffline = true;
        } else if (arg == "--battle-server") {
            if (!value(v)) return std::nullopt;
            if (!isServerAddress(v)) {
                error = std::string("bad --battle-server '") + v + "': expected HOST:PORT, for example 127.0.0.1:60900";
                return std::nullopt;
            }
            o.battleServer = v;
        } else if (arg == "--close-battle-rooms") {
            if (!value(v)) return std::nullopt;
            // A second --close-battle-rooms replaces the first list instead of adding to it.
            o.closeBattleRooms.clear();
            const std::string list = v;
            std::size_t from = 0;
            for (;;) {
                // For "a:1,b:2" the first round finds the comma at 3, takes "a:1" and goes on from
                // 4; the second finds none, takes "b:2" and leaves the loop. A doubled or trailing
                // comma yields an empty piece, which fails the address check.
                const std::size_t comma = list.find(',', from);
                const std::string address =
                    list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
                // The size is tested before the push, so 64 addresses pass and the 65th is
                // refused.
                if (!isServerAddress(address) || o.closeBattleRooms.size() >= kMaxClosedBattleRooms) {
                    error = std::string("bad --close-battle-rooms '") + v +
                            "': expected HOST:PORT[,HOST:PORT...], for example 127.0.0.1:60900,127.0.0.1:60901";
                    return std::nullopt;
                }
                o.closeBattleRooms.push_back(address);
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
        } else if (arg == "--debug-menu") {
            o.debugMenu = true;
        } else if (arg == "--debug-tool") {
            if (!value(v)) return std::nullopt;
            o.debugTool = v;
            // A new tool name has to be added to this test, to the message below and to the usage
            // text.
            if (o.debugTool != "video-sharing-test" && o.debugTool != "unit-picker" &&
                o.debugTool != "texture-test" && o.debugTool != "scroll-test") {
                error = std::string("bad --debug-tool '") + v +
                        "': expected video-sharing-test, unit-picker, texture-test or scroll-test";
                return std::nullopt;
            }
        } else if (arg == "--devel-battle-host") {
            if (!value(v)) return std::nullopt;
            const std::string host = v;
            if (host.empty() || host.size() > 31 || !isServerAddress(host + ":1")) {
                error = std::string("bad --devel-battle-host '") + v + "': expected a host, for example 127.0.0.1";
                return std::nullopt;
            }
            o.develBattleHost = host;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            // long may be wider than 32 bits, so the largest 32-bit signed value is enforced
            // explicitly.
            if (!parseLong(v, 0, o.seed) || o.seed > 2147483647L) {
                error = std::string("bad --seed '") + v + "': expected a whole number from 0 to 2147483647";
                return std::nullopt;
            }
        } else if (arg == "--at") {
            if (!value(v)) return std::nullopt;
            // Starts at 1 because 0 is kept for "after the last frame", which is what the run loop
            // does when --at is absent.
            if (!parseLong(v, 1, o.screenshotFrame)) {
                error = std::string("bad --at '") + v + "': expected a frame number from 1";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // The combinations are judged only now, when every option has been read. The development
    // starts are compared in turn, each check covering the pairs that the ones before it have not.
    if (o.battleOffline && !o.battleServer.empty()) {
        error = "--battle-offline and --battle-server exclude each other";
        return std::nullopt;
    }
    if (!o.closeBattleRooms.empty() && (o.battleOffline || !o.battleServer.empty())) {
        error = "--close-battle-rooms and a development battle start exclude each other";
        return std::nullopt;
    }
    if (o.debugMenu && (o.battleOffline || !o.battleServer.empty() || !o.closeBattleRooms.empty())) {
        error = "--debug-menu and the other development starts exclude each other";
        return std::nullopt;
    }
    // This option and the next only have an effect through the debug menu, so giving one without
    // it is an error instead of being silently ignored.
    if (!o.debugTool.empty() && !o.debugMenu) {
        error = "--debug-tool needs --debug-menu";
        return std::nullopt;
    }
    if (!o.develBattleHost.empty() && !o.debugMenu) {
        error = "--devel-battle-host needs --debug-menu";
        return std::nullopt;
    }
    // A frame above 0 can only come from a given --at, given the lower bound in its parsing.
    if (o.screenshotFrame > 0 && o.screenshotPath.empty()) {
        error = "--at needs --screenshot FILE";
        return std::nullopt;
    }
    return o;
}

}  // namespace host
