#pragma once
// The battle server's command line, parsed apart from main() so tests and
// the command-line fuzz target reach it.

#include <string>

#include "BattleRoomServer.h"

namespace battleserver {

struct ServerArguments {
    ServerOptions options;
    std::string resources;
    // HOST:PORT of the game server the room asks for its users' battle data (empty: none).
    std::string gameServer;
    bool help = false;
};

// Parses argv into `out` (resources keep their default unless given); false
// with the offending argument in `error`.
bool parseServerArguments(int argc, const char* const* argv, ServerArguments& out, std::string& error);

const char* serverUsage();

}  // namespace battleserver
