// replay_tool [--check] [--base64] FILE
// Prints a saved replay (either saved form) one command per line: the entry
// index, a space, the command's compact JSON. With --check it prints nothing
// but a one-line verdict and exits 0 for a sound replay, 1 otherwise. With
// --base64 the file holds the replay as the game server hands it out, as
// Base64 text (line breaks and spaces allowed).
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "ReplayPrinter.h"
#include "engine/base/Log.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: replay_tool [--check] [--base64] FILE\n");
    return 2;
}

void quietLog(const char*) {}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    bool base64 = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0) {
            check = true;
        } else if (std::strcmp(argv[i], "--base64") == 0) {
            base64 = true;
        } else if (path == nullptr) {
            path = argv[i];
        } else {
            return usage();
        }
    }
    if (path == nullptr) return usage();

    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "replay_tool: %s: cannot open the file\n", path);
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (base64) {
        std::string text;
        for (uint8_t c : bytes) {
            if (!std::isspace(c)) text += static_cast<char>(c);
        }
        bytes = base64_decode(text);
    }
    // The replay's own log lines are for the game's log, not this output.
    engine::setLogSink(quietLog);

    std::string error;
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
