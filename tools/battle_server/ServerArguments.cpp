/*
 * Turns the argument list into a ServerArguments, checking each value before the server sees it.
 * parseServerArguments walks the list in option and value pairs, sends numbers through readInt
 * with a range per option, and hands decks to readDeck and host names to isAddress. Results go
 * straight into the caller's struct, so options that are not given keep what it held before. The
 * first bad argument ends the walk with a message, and what was stored up to then stays.
 */
#include "ServerArguments.h"

#include <cctype>
#include <vector>

#include "tools/ToolArgs.h"

namespace battleserver {

namespace {

using toolargs::readInt;

// A room holds no more users than this; more on the command line is a mistake.
constexpr size_t kMaxNamedUsers = 16;

// Unit IDs separated by commas.
bool readDeck(const char* text, std::vector<int>& deck) {
    // Cleared first, so a repeated --deck replaces the earlier deck instead of adding to it.
    deck.clear();
    std::string item;
    // The loop also visits the closing zero, so the last ID goes through the same branch as one
    // ended by a comma: "101,7" stores 101 at the comma and 7 at the end.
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

// HOST:PORT on the loopback or a named host: letters, digits, dots and dashes, then a port.
bool isAddress(const std::string& text) {
    // The last colon splits host from port. An earlier colon then falls into the host part and is
    // refused there, so "a:b:80" fails.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return false;
    }
    long port = 0;
    return readInt(text.c_str() + colon + 1, 1, 65535, port);
}

}  // namespace

// Returns a string literal, which the caller must not free. The options are listed by hand, so a
// new branch in parseServerArguments needs its line here too.
const char* serverUsage() {
    return "usage: battle_server [--port N] [--rate STEPS_PER_SECOND] [--cpu USER_ID]... [--ally USER_ID]...\n"
           "                     [--battle-seconds N] [--count-down N] [--seed N]\n"
           "                     [--deck ID,ID,...] [--sample-areas] [--resources DIR]\n"
           "                     [--game-server HOST:PORT] [--wait-seconds N] [--parent PID]\n"
           "  --wait-seconds N  leave when no client has come within N seconds (default 120; 0: wait on)\n"
           "  --parent PID    leave once process PID is no longer this one's parent (its game server is gone)\n"
           "  --game-server HOST:PORT  the game server the room asks for each user's battle data (deck,\n"
           "                  castle) as the battle gets ready; without it users without a deck get the\n"
           "                  room's minimum decks\n"
           "  --cpu USER_ID   a CPU player of the team the first player is not on (may repeat); with any\n"
           "                  --cpu or --ally, every place the first player's declaration counts is\n"
           "                  seated, with made-up users where none is named\n"
           "  --ally USER_ID  a CPU player of the first player's own team (may repeat)\n";
}

bool parseServerArguments(int argc, const char* const* argv, ServerArguments& out, std::string& error) {
    ServerOptions& options = out.options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        // Null for the last argument. Otherwise it is simply the next word, even if that word is
        // itself an option.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        bool ok = true;
        // Help ends the parse with success at once: later arguments are not looked at, so the
        // caller has to test `help` before using the rest.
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
            // The first names the first CPU user, each further one another of that team.
            ok = readInt(value, 1, 0x7fffffff, n) &&
                 (options.cpuUserID == 0 || options.moreCpuUserIDs.size() < kMaxNamedUsers);
            // A cpuUserID of 0 means none named yet, which is why IDs start at 1.
            if (ok && options.cpuUserID == 0) options.cpuUserID = static_cast<unsigned>(n);
            else if (ok) options.moreCpuUserIDs.push_back(static_cast<unsigned>(n));
        } else if (arg == "--ally") {
            ok = readInt(value, 1, 0x7fffffff, n) && options.allyUserIDs.size() < kMaxNamedUsers;
            if (ok) options.allyUserIDs.push_back(static_cast<unsigned>(n));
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
            // This option takes no value, so it must skip the extra step at the loop's end, which
            // would swallow the next option.
            continue;
        } else if (arg == "--game-server") {
            ok = value != nullptr && isAddress(value);
            if (ok) out.gameServer = value;
        } else if (arg == "--wait-seconds") {
            ok = readInt(value, 0, 86400, n);
            // Stored in milliseconds; the limit of one day gives 86,400,000, which fits an int.
            options.firstClientTimeoutMs = static_cast<int>(n) * 1000;
        } else if (arg == "--parent") {
            // Starts at 2 because process 1 is the one that adopts orphans on Unix systems, so it
            // cannot stand for a parent that may go away.
            ok = readInt(value, 2, 0x7fffffff, n);
            options.parentProcess = static_cast<int>(n);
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
        // Steps over the value just used.
        ++i;
    }
    return true;
}

}  // namespace battleserver
