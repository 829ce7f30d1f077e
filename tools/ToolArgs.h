#pragma once
// Command-line helpers shared by the developer programs.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace toolargs {

// A whole decimal number from `low` to `high`; false (out unchanged) otherwise.
inline bool readInt(const char* text, long low, long high, long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// The sheet tools' one option, "--out DIR" (and --help): -1 to go on with
// `out` set, else the exit status (0 after --help, 2 for a bad argument).
inline int readOutFolder(int argc, char** argv, const char* tool, void (*usage)(FILE*), std::string& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
            continue;
        }
        std::fprintf(stderr, "%s: unknown or incomplete argument '%s'\n", tool, arg.c_str());
        usage(stderr);
        return 2;
    }
    return -1;
}

}  // namespace toolargs
