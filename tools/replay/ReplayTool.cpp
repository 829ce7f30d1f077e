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
    bool check = false;
    bool base64 = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s", kUsage);
            return 0;
        } else if (std::strcmp(argv[i], "--check") == 0) {
            check = true;
        } else if (std::strcmp(argv[i], "--base64") == 0) {
            base64 = true;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(stderr, "replay_tool: unknown option '%s'\n", argv[i]);
            return usage();
        } else if (path == nullptr) {
            path = argv[i];
        } else {
            return usage();
        }
    }
    if (path == nullptr) return usage();

    // No saved replay is larger than the plain form's cap; its Base64 text
    // is a third longer, with room for line breaks.
    const size_t cap = base64 ? 2u * Battle::ReplayData::kMaxPlainSize : Battle::ReplayData::kMaxPlainSize;
    std::vector<uint8_t> bytes;
    std::string error;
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
