// vornhall: the desktop host around the game's application delegate.
#include <cstdio>

#include "AppDelegate.h"
#include "Entry.h"
#include "Util/Rand.h"
#include "app/BattleEndLog.h"
#include "app/DevelopmentStart.h"
#include "app/Host.h"
#include "libs/LibPlatformMisc/Secrets.h"

// Returns 2 for bad options, folders, key settings or script, 0 after printing the help, and
// otherwise what the host's run returns. The checks all come before the delegate and the host are
// built, so a wrong setting stops the program before the game starts.
int main(int argc, char** argv) {
    std::string error;
    auto options = host::parseHostOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "vornhall: %s\n%s", error.c_str(), host::hostUsage());
        return 2;
    }
    if (options->showHelp) {
        std::printf("%s", host::hostUsage());
        return 0;
    }

    if (!host::checkHostFolders(*options, error)) {
        std::fprintf(stderr, "vornhall: %s\n", error.c_str());
        return 2;
    }
    // A malformed key would encipher saves that no later start could read.
    if (!secrets::loadCipherKeySettings(error)) {
        std::fprintf(stderr, "vornhall: cipher key setting %s (see docs/cipher-keys.md)\n", error.c_str());
        return 2;
    }
    host::InputScript script;
    if (!options->scriptPath.empty() && !host::loadInputScriptFile(options->scriptPath, script, error)) {
        std::fprintf(stderr, "vornhall: script %s\n", error.c_str());
        return 2;
    }

    // Set before the delegate and the host exist, so both are built with the chosen server already
    // in place.
    if (!options->server.empty()) {
        Entry::setGameServerHost(options->server);
        host::setDevelopmentGameServer(options->server);
    }
    AppDelegate app;
    host::Host h(*options, app);
    h.setScript(std::move(script));
    host::BattleEndLog battleEnd;
    // Copies that the observer changes through references, to mark each request as done. They live
    // in main, so they outlast the run that calls the observer.
    bool collaboList = options->collaboList;
    long seed = options->seed;
    // The observer's first call comes after the launch and the development
    // start, before the first frame: the battle's draws start from the seed.
    h.setFrameObserver([&battleEnd, &collaboList, &seed] {
        // A negative seed means none is wanted or it has been used: 7 seeds the generator on the
        // first call, becomes -1, and later frames leave the generator alone.
        if (seed >= 0) {
            Util::InitRand(static_cast<unsigned>(seed));
            seed = -1;
        }
        // Tried again on each frame until the list reports that it opened.
        if (collaboList && host::openDevelopmentCollaboList()) collaboList = false;
        return battleEnd.onFrame();
    });
    if (options->battleOffline) h.setAfterLaunch(host::startDevelopmentOfflineBattle);
    if (!options->battleServer.empty()) {
        const std::string address = options->battleServer;
        h.setAfterLaunch([address] { return host::startDevelopmentVersusBattle(address); });
    }
    if (!options->closeBattleRooms.empty()) {
        const std::vector<std::string> rooms = options->closeBattleRooms;
        h.setAfterLaunch([rooms] { return host::startBattleRoomClosing(rooms); });
    }
    if (options->debugMenu) {
        const std::string battleHost = options->develBattleHost;
        const std::string tool = options->debugTool;
        h.setAfterLaunch([battleHost, tool] {
            // The tool is tried only once the menu has started; with no tool named, the menu alone
            // counts as success.
            return host::startDebugMenu(battleHost) && (tool.empty() || host::openDebugTool(tool));
        });
        h.setMenuKeyAction([] { host::openDebugMenu(); });
    }
    return h.run();
}
