// The command lines of the programs users run: the host's, the battle
// server's and the replay tool's, from arguments split at line feeds. A line
// that parses must hold only values inside their ranges; a refusal must say why.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ReplayPrinter.h"
#include "ServerArguments.h"
#include "app/HostOptions.h"

namespace {

// Aborts rather than asserting, so a broken rule stops the run even in a build with NDEBUG.
void check(bool condition) {
    if (!condition) std::abort();
}

// The program name counts too, so an input supplies at most 23 arguments.
constexpr size_t kMaxArguments = 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"program"};
    std::string word;
    for (size_t i = 0; i < size && words.size() < kMaxArguments; ++i) {
        // Two line feeds in a row make an empty argument: "a\n\nb" becomes program, "a", "" and
        // "b".
        if (data[i] == '\n') {
            words.push_back(word);
            // NUL bytes are dropped, since c_str() would otherwise end the argument there.
            word.clear();
        } else if (data[i] != '\0') {
            word += static_cast<char>(data[i]);
        }
    }
    // The last argument needs no line feed after it, and a closing line feed adds no empty one.
    if (!word.empty() && words.size() < kMaxArguments) words.push_back(word);
    std::vector<const char*> argv;
    // These pointers borrow from words, which must stay unchanged until the last parser has run.
    // No null pointer ends the array; argc alone bounds it.
    for (const std::string& w : words) argv.push_back(w.c_str());
    const int argc = static_cast<int>(argv.size());

    std::string error;
    if (auto host = host::parseHostOptions(argc, argv.data(), error)) {
        check(host->frameWidth >= 1 && host->frameWidth <= 16384 && host->frameHeight >= 1 &&
              host->frameHeight <= 16384);
        check(host->frames >= 0 && host->screenshotFrame >= 0);
        // Frame 0 needs no path; any other screenshot frame does.
        check(host->screenshotFrame == 0 || !host->screenshotPath.empty());
        check(!(host->battleOffline && !host->battleServer.empty()));
        check(host->battleServer.empty() || host::isServerAddress(host->battleServer));
    } else {
        check(!error.empty());
    }

    // Emptied so that a refusal by the next parser cannot pass its check on text left by the
    // previous one.
    error.clear();
    battleserver::ServerArguments server;
    if (battleserver::parseServerArguments(argc, argv.data(), server, error)) {
        const battleserver::ServerOptions& o = server.options;
        check(o.port >= 0 && o.port <= 65535 && o.stepsPerSecond >= 1);
        for (int id : o.deck) check(id >= 1);
        check(o.moreCpuUserIDs.size() <= 16 && o.allyUserIDs.size() <= 16);
        // Further CPU users are accepted only beside a main one, so cpuUserID is checked whenever
        // this list has an entry.
        for (unsigned id : o.moreCpuUserIDs) check(id >= 1 && o.cpuUserID >= 1);
        for (unsigned id : o.allyUserIDs) check(id >= 1);
        check(server.gameServer.empty() || server.gameServer.find(':') != std::string::npos);
    } else {
        check(!error.empty());
    }

    error.clear();
    ReplayTool::ToolArguments tool;
    if (ReplayTool::parseToolArguments(argc, argv.data(), tool, error)) {
        check(tool.help || !tool.path.empty());
    } else {
        check(!error.empty());
    }
    return 0;
}
