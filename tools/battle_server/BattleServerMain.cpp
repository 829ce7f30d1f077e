// battle_server: a development battle server hosting one battle room on the
// loopback interface. It prints "port N" once it listens, steps the room once
// its first client has connected and leaves when the room has closed.
//
//   battle_server [--port N] [--rate STEPS_PER_SECOND] [--cpu USER_ID]
//                 [--battle-seconds N] [--count-down N] [--seed N]
//                 [--deck ID,ID,...] [--sample-areas] [--resources DIR]

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BattleRoomServer.h"
#include "tools/ToolArgs.h"
#include "CastleTown/MasterData/MasterData.h"
#include "engine/io/FileUtils.h"

namespace {

volatile bool stopRequested = false;

void onSignal(int) { stopRequested = true; }

void usage() {
    std::fprintf(stderr,
                 "usage: battle_server [--port N] [--rate STEPS_PER_SECOND] [--cpu USER_ID]\n"
                 "                     [--battle-seconds N] [--count-down N] [--seed N]\n"
                 "                     [--deck ID,ID,...] [--sample-areas] [--resources DIR]\n");
}

using toolargs::readInt;

// Unit IDs separated by commas.
bool readDeck(const char* text, std::vector<int>& deck) {
    deck.clear();
    std::string item;
    for (const char* c = text;; ++c) {
        if (*c == ',' || *c == '\0') {
            long id = 0;
            if (!readInt(item.c_str(), 1, 0x7fffffff, id)) return false;
            deck.push_back(static_cast<int>(id));
            item.clear();
            if (*c == '\0') break;
        } else {
            item += *c;
        }
    }
    return !deck.empty();
}

}  // namespace

int main(int argc, char** argv) {
    battleserver::ServerOptions options;
    std::string resources = BATTLE_SERVER_RESOURCES_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        }
        if (arg == "--port") {
            ok = readInt(value, 0, 65535, n);
            options.port = static_cast<int>(n);
        } else if (arg == "--rate") {
            ok = readInt(value, 1, 100000, n);
            options.stepsPerSecond = static_cast<int>(n);
        } else if (arg == "--cpu") {
            ok = readInt(value, 1, 0x7fffffff, n);
            options.cpuUserID = static_cast<unsigned>(n);
        } else if (arg == "--battle-seconds") {
            ok = readInt(value, 1, 3600, n);
            options.battleSeconds = static_cast<int>(n);
        } else if (arg == "--count-down") {
            ok = readInt(value, 0, 60, n);
            options.countDownSeconds = static_cast<int>(n);
        } else if (arg == "--seed") {
            ok = readInt(value, 0, 0x7fffffff, n);
            options.seed = static_cast<unsigned>(n);
        } else if (arg == "--deck") {
            ok = value != nullptr && readDeck(value, options.deck);
        } else if (arg == "--sample-areas") {
            options.sampleAreas = true;
            continue;
        } else if (arg == "--resources") {
            ok = value != nullptr;
            if (ok) resources = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "battle_server: bad argument %s%s%s\n", arg.c_str(), value ? " " : "",
                         value ? value : "");
            usage();
            return 2;
        }
        ++i;
    }

    if (!resources.empty() && resources.back() != '/') resources += '/';
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(resources);
    if (!DataBase::MasterData::sharedMasterData()->initMasterData()) {
        std::fprintf(stderr, "battle_server: the master data in %s did not load\n", resources.c_str());
        return 1;
    }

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
    std::printf("closed steps %d received %d sent %d bad %d\n", server.getStepCount(), server.getReceivedLineCount(),
                server.getSentLineCount(), server.getBadLineCount());
    std::fflush(stdout);
    return result;
}
