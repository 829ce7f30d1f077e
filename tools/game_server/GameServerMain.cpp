// game_server: a development game server on the loopback interface. It packs
// a sample folder into the asset list, answers the start-up (white list,
// registration, log-in, announcement, agreement, maintenance check, player
// data, options, tournament re-entry, rename), the town and the lobby from
// samples, the matching requests with waiting rooms that start a battle
// server each, and "assets/getList" (other actions with an empty result),
// serves the listed files from two asset hosts and prints one line per
// request until it is stopped.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <chrono>
#include <mutex>
#include <thread>

#include "BattleSample.h"
#include "DevGameServer.h"
#include "libs/LibPlatformMisc/Secrets.h"
#include "tools/ToolArgs.h"

namespace {

// The flag has the one integer type the language lets a signal handler write and ordinary code
// read; the loop at the end of main polls it.
volatile std::sig_atomic_t stopRequested = 0;

// Setting the flag is all the handler may do: printing, locking a mutex or tearing the server down
// is not permitted inside a signal handler, so that work waits until main has left its loop.
void onSignal(int) { stopRequested = 1; }

// One line of the request log; the servers' threads call it at once.
void logLine(const std::string& line) {
    // A function-local static is constructed once, on the first call, even when several threads
    // make that call together, and all callers then share it.
    static std::mutex mutex;
    // The lock covers text, line end and flush together, so lines from two threads cannot mix.
    std::lock_guard<std::mutex> lock(mutex);
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    // Output to a pipe or a file is normally buffered in blocks; without the flush, a program
    // reading this log would get the lines late and in bunches.
    std::fflush(stdout);
}

// The text is printed as an argument of "%s", not as a format, so a percent sign in it would be
// harmless. The defaults and ranges it names are plain words, not taken from the settings or the
// parser, so a change there has to be repeated here.
const char* kUsage =
    "usage: game_server [--samples DIR] [--asset-version N] [--fail-host 1|2]...\n"
    "                   [--maintenance [--maintenance-message TEXT]] [--min-version N] [--ban]\n"
    "                   [--agreement] [--billboard TEXT] [--server-list ZONE:HOST:VERSION]...\n"
    "                   [--player new|returning|tutorial|chat] [--refuse-name NAME]... [--name-max N]\n"
    "                   [--battle-server PROGRAM] [--bot-polls N] [--bot-host-leaves N] [--allow-room-clear]\n"
    "                   [--treasure-cool] [--treasure-idle] [--treasure-err CODE] [--lab-crafted] [--cannon-done] [--login-bonus]\n"
    "                   [--no-tickets] [--castle-lvup-ready]\n"
    "                   [--challenge] [--chat-appoint]\n"
    "                   [--ranking-over] [--sub-league none|chat|defence] [--festival qualify|closed|entry]\n"
    "                   [--collabo general|aot|promo|error|scheme-error]\n"
    "                   [--deck N] [--leader-skill N] [--topics-version N] [--class-change OLD:NEW]\n"
    "  --samples DIR       the sample folder to pack (default: the project's sample assets)\n"
    "  --asset-version N   the asset version the list names (default 1)\n"
    "  --fail-host K       asset host K answers 503 to everything (may be given twice)\n"
    "  --maintenance       every answer reports maintenance (the client shows its maintenance screen)\n"
    "  --maintenance-message TEXT  the maintenance message (lines split at \\n)\n"
    "  --min-version N     the white list's minimum application version (default 3080000)\n"
    "  --ban               \"user/login\" answers a banned account (err 10103)\n"
    "  --agreement         \"user/login\" asks for the terms agreement until it is read\n"
    "  --billboard TEXT    the announcement \"user/billboard\" answers\n"
    "  --server-list ZONE:HOST:VERSION  the white list offers this server to choose (may repeat);\n"
    "                      without it the white list names this server\n"
    "  --player KIND       the sample player \"user/getData\" answers: new (tutorial step 1),\n"
    "                      returning (the default, tutorial done), tutorial (step 5) or chat (returning,\n"
    "                      the waiting friend request taken: three friends for a group chat); the\n"
    "                      last three hold what every battle entry asks: castle level 5 (league and team league),\n"
    "                      food, rubies, raid, trophy and versus tickets and stadium passes; a new\n"
    "                      player holds 10 rubies and has not hired the trainer (type 3)\n"
    "  --unhired TYPE      the sample player has not hired the worker of that type (1 to 8) and the\n"
    "                      shop sells it\n"
    "  --refuse-name NAME  \"user/rename\" refuses this name as not allowed (err 10006; may repeat)\n"
    "  --name-max N        \"user/rename\" refuses empty names and names of more than N characters\n"
    "                      (err 10100; default 12); other names are taken\n"
    "  --battle-server PROGRAM  the battle server each started waiting room runs (default: the project's\n"
    "                      tools/battle_server), as PROGRAM --port 0 --parent PID --cpu BOT... --ally BOT...,\n"
    "                      every bot of the room a computer player (--cpu: the other side's, --ally: the\n"
    "                      player's own); stopped when the room closes, and gone with this server (--parent)\n"
    "  --bot-polls N       polls of the player before the first bot joins a room, then one a poll (default 2)\n"
    "  --bot-host-leaves N a bot who hosts the player's room leaves after N polls, closing it (default 0: never)\n"
    "  --treasure-cool     the sample vault idle, its treasure hunt cooling down, three reset items held\n"
    "  --treasure-idle     the sample vault idle and ready for a treasure hunt\n"
    "  --challenge         the sample player arrives with challenge letters to use or decline\n"
    "  --chat-appoint      the chat room Night raiders makes the player its host; the room's first\n"
    "                      fetch says so (the client's appointed-host notice)\n"
    "  --treasure-err CODE the treasure hunt's field list, start and completion answer err CODE\n"
    "                      (16002 to 16006: the hunt's own errors)\n"
    "  --lab-crafted       the sample laboratory's craft of body armour done, waiting to be collected\n"
    "  --cannon-done       the sample vault's cannon level-up ended, waiting to be collected\n"
    "  --login-bonus       the day's log-in bonus: one entry with tomorrow's and a special present\n"
    "  --no-tickets        the sample player holds no raid or trophy tickets, only three purchases of\n"
    "                      raid tickets (items 29, 30): the entries offer the tickets for rubies\n"
    "  --castle-lvup-ready the sample castle at level 4, one experience short of level 5, and the\n"
    "                      training ground's trainee one short of its next level: the first collection\n"
    "                      of its experience raises both (the castle level-up presentation)\n"
    "  --ranking-over      the rankings' periods ended an hour ago, the next a day away (default: a day left)\n"
    "  --sub-league KIND   the sub-league open beside the single league's ranking (default chat)\n"
    "  --festival KIND     the sample festival: qualify (its qualifying league behind the event button,\n"
    "                      entries open), closed (entries closed, the tag team passed) or entry (its\n"
    "                      entry page behind the festival button)\n"
    "  --collabo KIND      the sample collaboration event behind the event button: general (event 1),\n"
    "                      aot (event 9), promo (event 7, the promotion window), error (its mission\n"
    "                      lists refused, 13000) or scheme-error (its scheme reports refused, 13002)\n"
    "  --class-change OLD:NEW  a league season ended moving the sample player from class OLD to NEW\n"
    "                      (1 to 99 each): \"user/getData\" carries the change, the final rank and rewards\n"
    "                      until \"castle/checkLeagueClassChange\" says it was seen\n"
    "  --allow-room-clear  obey \"debug/battleRoomClear\" (clear every room); refused otherwise\n"
    "  --deck N            the sample deck (1 to 10, tools/sample_masters/decks.csv) the player's offline\n"
    "                      battle data and unit list answer with; opponents get deck N + 1 (default 1)\n"
    "  --leader-skill N    the leader-skill level (0 to 3) of the leader in the player's battle data\n"
    "                      (default 1); at 3 the leader's own leader skill acts in the battle\n"
    "  --topics-version N  the topics version every answer reports (default 1; 0: none); a higher one than\n"
    "                      the client last showed makes its news window ask \"assets/getTopics\" again\n"
    "It answers the start-up, the town and every lobby request from samples (room code 12345 is valid),\n"
    "and the matching requests with waiting rooms of its own (see docs/dev-game-server.md).\n"
    "Prints \"port N\" (the game server) and \"asset host K port N\", then one line per request.\n";

using toolargs::readInt;

// "OLD:NEW", two classes from 1 to 99.
bool readClassChange(const char* value, devserver::StartupSettings& startup) {
    // The caller checks value for null first, since a string cannot be built from a null pointer.
    // The text is split at its first colon: "12:15" has it at index 2, so the halves are "12" and
    // "15".
    const std::string text = value;
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    long before = 0, after = 0;
    // Both halves are read into locals before either setting is written, so a bad second half
    // leaves startup as it was. The temporary strings live until the whole condition has been
    // evaluated, which keeps their c_str() pointers valid during the calls.
    if (!readInt(text.substr(0, colon).c_str(), 1, 99, before) || !readInt(text.substr(colon + 1).c_str(), 1, 99, after))
        return false;
    startup.classChangeBefore = static_cast<int>(before);
    startup.classChangeAfter = static_cast<int>(after);
    return true;
}

}  // namespace

// Runs in a fixed order: read the options, load the keys, start the server, hand it the settings,
// print the ports, install the handlers and listeners, then wait for a stop signal. The exit code
// is 0 after help or a requested stop, 2 for a bad option or cipher key setting and 1 when the
// server does not start.
int main(int argc, char** argv) {
    std::string samples = GAME_SERVER_SAMPLES_DIR;
    // This is a long, like deck and leaderSkill below, because readInt stores its result in a
    // long; each is narrowed to int when handed to the server.
    long version = 1;
    // Indexed from 0, while the command line and the log count the hosts from 1.
    bool fail[devserver::DevGameServer::kHostCount] = {false, false};
    // The options only fill these plain objects, so a bad option ends the program before a server
    // exists.
    devserver::StartupSettings startup;
    devserver::MatchingSettings matching;
    long deck = 1;
    long leaderSkill = devserver::BattleSample::kLeaderSkillLevel;
#ifdef BATTLE_SERVER_PROGRAM
    // Compiled in only when the build defines the macro. It is set before the options are read, so
    // "--battle-server" replaces it.
    matching.battleServerProgram = BATTLE_SERVER_PROGRAM;
#endif
    // A shell normally passes \n as two characters, a backslash and an n; this turns the pair into
    // one line break. Other backslashes stay, so "a\tb" is unchanged.
    auto unescape = [](std::string text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            // The bounds check comes before the look at the next character, so a backslash at the
            // very end is copied as it is.
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                out += '\n';
                // Skips the n as well. In "a\nb" the pair sits at indexes 1 and 2, and the loop
                // goes on at 3 with the b.
                ++i;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    // Starts at 1 because argv[0] is the program's name. Each branch that uses a value advances i
    // once more, or the value would be read as an option on the next round. For a repeated option
    // with a single setting the last one wins, while failing hosts, server list entries and
    // refused names add up.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Looks at the next argument without consuming it, and is null when the option ends the
        // command line. Branches that use it as text test it first; those that call readInt
        // directly pass it on untested and rely on readInt to refuse a null pointer.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        if (arg == "--help" || arg == "-h") {
            // Help goes to stdout with exit code 0, whereas the usage after an error goes to
            // stderr. It is answered as soon as it is reached, so a bad option standing before it
            // is reported instead.
            std::printf("%s", kUsage);
            return 0;
        } else if (arg == "--samples" && value) {
            samples = value;
            ++i;
        } else if (arg == "--asset-version" && readInt(value, 1, 1000000, version)) {
            // The value was already stored by the condition. When readInt refuses it, the branch
            // is not taken and the option falls through to the "needs a value" branch near the end
            // of the chain.
            ++i;
        } else if (arg == "--fail-host" && readInt(value, 1, devserver::DevGameServer::kHostCount, n)) {
            // The range check keeps n between 1 and kHostCount, so n - 1 is always a valid index:
            // "--fail-host 2" sets fail[1].
            fail[n - 1] = true;
            ++i;
        } else if (arg == "--maintenance") {
            startup.maintenance = true;
        } else if (arg == "--maintenance-message" && value) {
            startup.maintenanceMessage = unescape(value);
            ++i;
        } else if (arg == "--min-version" && readInt(value, 0, 2000000000, n)) {
            startup.minimumVersion = static_cast<int>(n);
            ++i;
        } else if (arg == "--ban") {
            startup.banned = true;
        } else if (arg == "--agreement") {
            startup.agreement = true;
        } else if (arg == "--billboard" && value) {
            startup.billboard = unescape(value);
            ++i;
        } else if (arg == "--server-list" && value) {
            const std::string server = value;
            // Three fields need at least two colons, and more are let through; a comma anywhere is
            // refused. Only this shape is checked, not whether the zone, host or version make
            // sense.
            if (std::count(server.begin(), server.end(), ':') < 2 || server.find(',') != std::string::npos) {
                std::fprintf(stderr, "game_server: bad --server-list '%s': expected ZONE:HOST:VERSION\n%s", value,
                             kUsage);
                return 2;
            }
            // Entries are kept in the order given, duplicates included.
            startup.serverList.push_back(server);
            ++i;
        } else if (arg == "--player" && value) {
            // Stored before it is checked, which does no harm because an unknown kind ends the
            // program just below. Having its own check lets the message list the accepted kinds.
            startup.player = value;
            if (startup.player != "new" && startup.player != "returning" && startup.player != "tutorial" &&
                startup.player != "chat") {
                std::fprintf(stderr, "game_server: bad --player '%s': expected new, returning, tutorial or chat\n%s",
                             value, kUsage);
                return 2;
            }
            ++i;
        } else if (arg == "--unhired" && readInt(value, 1, 8, n)) {
            startup.unhiredWorker = static_cast<int>(n);
            ++i;
        } else if (arg == "--refuse-name" && value) {
            // Added to a list rather than assigned, so every repeat of the option refuses one more
            // name.
            startup.refusedNames.emplace_back(value);
            ++i;
        } else if (arg == "--name-max" && readInt(value, 1, 1000, n)) {
            startup.nameMaxLength = static_cast<int>(n);
            ++i;
        } else if (arg == "--battle-server" && value) {
            matching.battleServerProgram = value;
            ++i;
        } else if (arg == "--bot-polls" && readInt(value, 0, 1000, n)) {
            // Zero is accepted here, unlike for "--name-max", whose range starts at 1.
            matching.botPolls = static_cast<int>(n);
            ++i;
        } else if (arg == "--bot-host-leaves" && readInt(value, 0, 1000, n)) {
            matching.botHostLeavesAfter = static_cast<int>(n);
            ++i;
        } else if (arg == "--deck" && readInt(value, 1, devserver::BattleSample::deckCount(), deck)) {
            // The upper bound comes from deckCount(), so the accepted range follows the sample
            // decks rather than a number written here.
            ++i;
        } else if (arg == "--leader-skill" &&
                   readInt(value, 0, devserver::BattleSample::kMaxLeaderSkillLevel, leaderSkill)) {
            ++i;
        } else if (arg == "--treasure-cool") {
            startup.treasureCool = true;
        } else if (arg == "--treasure-idle") {
            startup.treasureIdle = true;
        } else if (arg == "--challenge") {
            startup.challengeLetters = true;
        } else if (arg == "--chat-appoint") {
            startup.chatAppoint = true;
        } else if (arg == "--treasure-err" && readInt(value, 1, 99999, n)) {
            startup.treasureErr = static_cast<int>(n);
            ++i;
        } else if (arg == "--lab-crafted") {
            startup.labCrafted = true;
        } else if (arg == "--cannon-done") {
            startup.cannonDone = true;
        } else if (arg == "--login-bonus") {
            startup.loginBonus = true;
        } else if (arg == "--no-tickets") {
            startup.noTickets = true;
        } else if (arg == "--castle-lvup-ready") {
            startup.castleLvUpReady = true;
        } else if (arg == "--topics-version" && readInt(value, 0, 1000000, n)) {
            startup.topicsVersion = static_cast<int>(n);
            ++i;
        } else if (arg == "--class-change" && value && readClassChange(value, startup)) {
            // A value without a colon, or with a class outside 1 to 99, makes readClassChange
            // answer false, and the option ends in the "needs a value" branch.
            ++i;
        } else if (arg == "--ranking-over") {
            startup.rankingPeriodsOver = true;
        } else if (arg == "--sub-league" && value &&
                   (std::string(value) == "none" || std::string(value) == "chat" || std::string(value) == "defence")) {
            // Maps the word to its number: chat is 1, defence is 2. The condition has let only
            // three words through, so 0 stands for none and not for a mistyped word.
            startup.subLeagueType = std::string(value) == "chat" ? 1 : std::string(value) == "defence" ? 2 : 0;
            ++i;
        } else if (arg == "--festival" && value &&
                   (std::string(value) == "qualify" || std::string(value) == "closed" ||
                    std::string(value) == "entry")) {
            // The word itself is stored, so the comparisons in the condition are what keep other
            // text out of the setting.
            startup.festival = value;
            ++i;
        } else if (arg == "--collabo" && value &&
                   (std::string(value) == "general" || std::string(value) == "aot" || std::string(value) == "promo" ||
                    std::string(value) == "error" || std::string(value) == "scheme-error")) {
            startup.collabo = value;
            ++i;
        } else if (arg == "--allow-room-clear") {
            matching.allowRoomClear = true;
        } else if (arg == "--samples" || arg == "--asset-version" || arg == "--fail-host" ||
                   arg == "--maintenance-message" || arg == "--min-version" || arg == "--billboard" ||
                   arg == "--server-list" || arg == "--player" || arg == "--unhired" || arg == "--refuse-name" || arg == "--name-max" ||
                   arg == "--battle-server" || arg == "--bot-polls" || arg == "--bot-host-leaves" || arg == "--deck" || arg == "--leader-skill" ||
                   arg == "--topics-version" || arg == "--treasure-err" || arg == "--sub-league" ||
                   arg == "--festival" || arg == "--collabo" || arg == "--class-change") {
            // Reached by a known option whose own branch did not match, because its value is
            // absent, out of range or not an accepted word: "--bot-polls 2000" lands here, as its
            // limit is 1000. A new option that takes a value has to be named in this condition
            // too, or a bad value for it would be reported as an unknown option.
            std::fprintf(stderr, "game_server: %s needs a value (see below)\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            std::fprintf(stderr, "game_server: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }

    // Shared by the two steps that follow; whichever fails leaves its reason here for the message.
    std::string error;
    // The archives and enciphered files are made with the client's keys.
    if (!secrets::loadCipherKeySettings(error)) {
        std::fprintf(stderr, "game_server: cipher key setting %s (see docs/cipher-keys.md)\n", error.c_str());
        return 2;
    }
    // Created only after the keys are loaded. It is a local of main, so it is destroyed when main
    // returns, which is why the stop signal must lead to a normal return.
    devserver::DevGameServer server;
    // Starting comes before the settings are applied and before the ports are asked for, and on
    // failure none of the later steps run.
    if (!server.start(samples, static_cast<int>(version), error)) {
        std::fprintf(stderr, "game_server: %s\n", error.c_str());
        return 1;
    }
    // Called for both failing and working hosts, so each host's state is set explicitly from the
    // array.
    for (int k = 0; k < devserver::DevGameServer::kHostCount; ++k) server.setHostFailing(k, fail[k]);
    // The settings go in before the ports are printed, so a client that learns the port from this
    // output meets a server already set up.
    server.setStartup(startup);
    server.setSampleDeck(static_cast<int>(deck));
    server.setLeaderSkillLevel(static_cast<int>(leaderSkill));
    server.rooms().setSettings(matching);
    // The usage text promises this form of the line to whoever starts the program, so the wording
    // should stay as it is.
    std::printf("port %d\n", server.gamePort());
    for (int k = 0; k < devserver::DevGameServer::kHostCount; ++k) {
        // With "--fail-host 1", the round for k = 0 prints "asset host 1", its port and "
        // (failing)".
        std::printf("asset host %d port %d%s\n", k + 1, server.hostPort(k), fail[k] ? " (failing)" : "");
    }
    std::printf("%zu assets listed\n", server.assets().size());
    // The deck is read back from the server instead of from the option, so the line shows what the
    // server holds.
    std::printf("sample deck %d, opponents deck %d\n", server.sampleDeck(),
                devserver::BattleSample::opponentDeck(server.sampleDeck()));
    // Asked for after setStartup, so the answer printed reflects the options given.
    std::printf("white list: %s%s\n", server.whiteListAnswer().c_str(), startup.maintenance ? " (in maintenance)" : "");
    // One flush is enough for the whole block, and it is needed because a program waiting for the
    // ports would otherwise see nothing until the first logged request.
    std::fflush(stdout);

    // From here on an interrupt or termination request only ends the loop below, so main returns
    // in the normal way and the server's destructor runs.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Each request is logged as it arrives, so nothing is kept for the log.
    server.game().setEnvelopeListener([](const testkit::GameEnvelope& envelope) {
        // One request can carry several actions, and they share a line: "help/info" and
        // "help/helpCannon" are logged as "game: help/info,help/helpCannon". An envelope without
        // actions still gets its line.
        std::string acts;
        for (const auto& act : envelope.acts()) acts += (acts.empty() ? "" : ",") + act;
        logLine("game: " + (acts.empty() ? std::string("(no action)") : acts));
    });
    server.game().http().setRequestListener([](const testkit::RecordedRequest& request) {
        // This listener sees plain requests by path and logs just the white list. Logging other
        // paths here too would give a request already reported by the envelope listener a second
        // line.
        if (request.path == devserver::DevGameServer::kWhiteListPath) logLine("white list asked");
    });
    for (int k = 0; k < devserver::DevGameServer::kHostCount; ++k) {
        // The host index is captured by value because the listener runs long after this loop has
        // ended; a reference to k would then be dangling.
        server.setHostRequestListener(k, [k](const testkit::RecordedRequest& request) {
            // Adds 1 so that the number agrees with the "asset host" lines printed at the start
            // and with "--fail-host".
            logLine("asset host " + std::to_string(k + 1) + ": " + request.path);
        });
    }
    // Begins at 0, so the first battle server to run counts as a change and is logged.
    int battleServers = 0;
    // Requests are answered on the servers' own threads, so this thread only waits. The 50
    // millisecond sleep keeps it from using the processor all the time and still lets a stop
    // request be noticed soon.
    while (!stopRequested) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int running = server.rooms().runningBattleServers();
        // Only a changed count is logged. If one battle server ends and another starts between two
        // looks, the count is the same and no line appears.
        if (running != battleServers) {
            battleServers = running;
            logLine("battle servers running: " + std::to_string(running));
        }
    }
    // The rooms' battle servers are stopped as the server goes.
    return 0;
}
