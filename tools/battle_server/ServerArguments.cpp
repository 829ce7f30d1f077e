#include "ServerArguments.h"

#include <vector>

#include "tools/ToolArgs.h"

namespace battleserver {

namespace {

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

const char* serverUsage() {
    return "usage: battle_server [--port N] [--rate STEPS_PER_SECOND] [--cpu USER_ID]\n"
           "                     [--battle-seconds N] [--count-down N] [--seed N]\n"
           "                     [--deck ID,ID,...] [--sample-areas] [--resources DIR]\n";
}

bool parseServerArguments(int argc, const char* const* argv, ServerArguments& out, std::string& error) {
    ServerOptions& options = out.options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            return true;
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
            if (ok) out.resources = value;
        } else {
            ok = false;
        }
        if (!ok) {
            error = "bad argument " + arg + (value ? " " + std::string(value) : std::string());
            return false;
        }
        ++i;
    }
    return true;
}

}  // namespace battleserver
