// replay_tool [--check] [--base64] FILE
// Prints a saved replay (either saved form) one command per line: the entry
// index, a space, the command's compact JSON. With --check it prints nothing
// but a one-line verdict and exits 0 for a sound replay, 1 otherwise. With
// --base64 the file holds the replay as the game server hands it out, as
// Base64 text (line breaks and spaces allowed).
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Battle/Protocol/ReplayData.h"
#include "ReplayPrinter.h"
#include "engine/base/Log.h"
#include "engine/io/BoundedRead.h"

namespace {

const char* kUsage =
    "usage: replay_tool [--check] [--base64] FILE\n"
    "  Prints a saved battle replay one command per line: its index, then the command's JSON.\n"
    "  --check   only say whether the replay loads (exit 0) or why not (exit 1)\n"
    "  --base64  FILE holds the replay as Base64 text, as the game server hands it out\n"
    "  --help    this text\n";

int usage() {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
}

void quietLog(const char*) {}

}  // namespace

int main(int argc, char** argv) {
    ReplayTool::ToolArguments args;
    std::string error;
    if (!ReplayTool::parseToolArguments(argc, argv, args, error)) {
        std::fprintf(stderr, "replay_tool: %s\n", error.c_str());
        return usage();
    }
    if (args.help) {
        std::printf("%s", kUsage);
        return 0;
    }
    const bool check = args.check;
    const bool base64 = args.base64;
    const char* path = args.path.c_str();

    // No saved replay is larger than the plain form's cap; its Base64 text
    // is a third longer, with room for line breaks.
    const size_t cap = base64 ? 2u * Battle::ReplayData::kMaxPlainSize : Battle::ReplayData::kMaxPlainSize;
    std::vector<uint8_t> bytes;
    if (!engine::readRegularFile(path, cap, bytes, error)) {
        std::fprintf(stderr, "replay_tool: %s: %s\n", path, error.c_str());
        return 1;
    }
    if (base64 && !ReplayTool::decodeBase64(bytes, error)) {
        std::fprintf(stderr, "replay_tool: %s: %s\n", path, error.c_str());
        return 1;
    }
    // The replay's own log lines are for the game's log, not this output.
    engine::setLogSink(quietLog);

    if (check) {
        std::string summary;
        if (!ReplayTool::checkReplay(bytes, summary, error)) {
            std::fprintf(stderr, "replay_tool: %s: %s\n", path, error.c_str());
            return 1;
        }
        std::printf("%s: ok, %s\n", path, summary.c_str());
        return 0;
    }
    if (!ReplayTool::printReplay(bytes, std::cout, error)) {
        std::fprintf(stderr, "replay_tool: %s: %s\n", path, error.c_str());
        return 1;
    }
    return 0;
}
