// vornhall: the desktop host around the game's application delegate.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "AppDelegate.h"
#include "Entry.h"
#include "app/Host.h"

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

    host::InputScript script;
    if (!options->scriptPath.empty()) {
        std::ifstream in(options->scriptPath, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "vornhall: cannot read the script %s\n", options->scriptPath.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        if (!host::parseInputScript(text.str(), script, error)) {
            std::fprintf(stderr, "vornhall: %s: %s\n", options->scriptPath.c_str(), error.c_str());
            return 2;
        }
    }

    if (!options->server.empty()) Entry::setGameServerHost(options->server);
    AppDelegate app;
    host::Host h(*options, app);
    h.setScript(std::move(script));
    return h.run();
}
