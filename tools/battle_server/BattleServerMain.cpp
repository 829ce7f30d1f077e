// battle_server: a development battle server hosting one battle room on the
// loopback interface. It prints "port N" once it listens, steps the room once
// its first client has connected and leaves when the room has closed (a
// connection that declares no join may close it with the system request of
// command index 103, as the development tools' room closing does).
//
//   battle_server [--port N] [--rate STEPS_PER_SECOND] [--cpu USER_ID]... [--ally USER_ID]...
//                 [--battle-seconds N] [--count-down N] [--seed N]
//                 [--deck ID,ID,...] [--sample-areas] [--resources DIR]
//                 [--game-server HOST:PORT] [--wait-seconds N] [--parent PID]
//
// It also leaves when no client comes within --wait-seconds, and once its
// --parent (the game server that started it) is gone, so a killed game
// server leaves no room holding its port.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BattleRoomServer.h"
#include "ServerArguments.h"
#include "CastleTown/MasterData/MasterData.h"
#include "engine/io/FileUtils.h"
#include "Util/net/HttpManager.h"

namespace {

volatile bool stopRequested = false;

void onSignal(int) { stopRequested = true; }

}  // namespace

int main(int argc, char** argv) {
    battleserver::ServerArguments args;
    args.resources = BATTLE_SERVER_RESOURCES_DIR;
    std::string error;
    if (!battleserver::parseServerArguments(argc, argv, args, error)) {
        std::fprintf(stderr, "battle_server: %s\n%s", error.c_str(), battleserver::serverUsage());
        return 2;
    }
    if (args.help) {
        std::fprintf(stderr, "%s", battleserver::serverUsage());
        return 0;
    }
    const battleserver::ServerOptions& options = args.options;
    std::string resources = args.resources;

    if (!resources.empty() && resources.back() != '/') resources += '/';
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(resources);
    if (!DataBase::MasterData::sharedMasterData()->initMasterData()) {
        std::fprintf(stderr, "battle_server: the master data in %s did not load\n", resources.c_str());
        return 1;
    }

    if (!args.gameServer.empty()) Util::HttpManager::getInstance()->setDomain(args.gameServer);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGPIPE, SIG_IGN);

    battleserver::BattleRoomServer server(options);
    if (!server.start()) {
        std::fprintf(stderr, "battle_server: %s\n", server.getError().c_str());
        return 1;
    }
    std::printf("port %u\n", static_cast<unsigned>(server.getPort()));
    std::fflush(stdout);
    const int result = server.run(&stopRequested);
    if (!server.getError().empty()) std::fprintf(stderr, "battle_server: %s; closing\n", server.getError().c_str());
    std::printf("closed steps %d received %d sent %d bad %d\n", server.getStepCount(), server.getReceivedLineCount(),
                server.getSentLineCount(), server.getBadLineCount());
    std::fflush(stdout);
    return result;
}
