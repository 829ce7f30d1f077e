#pragma once
// Reads a saved replay and writes it for a person: one command a line, the
// entry index and then the command's compact JSON; or only checks it.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace ReplayTool {

// Prints every entry; false (with `error` set) when the bytes do not load.
bool printReplay(const std::vector<uint8_t>& bytes, std::ostream& out, std::string& error);
// Loads the bytes and checks every entry is a command object with a "cmd"
// text and the first is "joinCBasic"; `summary` says what was found.
bool checkReplay(const std::vector<uint8_t>& bytes, std::string& summary, std::string& error);
// The command line: [--check] [--base64] FILE, or --help.
struct ToolArguments {
    bool check = false;
    bool base64 = false;
    bool help = false;
    std::string path;
};
// False with what is wrong in `error` for a command line it does not take.
bool parseToolArguments(int argc, const char* const* argv, ToolArguments& out, std::string& error);

// Replaces Base64 text (line breaks and spaces allowed) by the bytes it
// holds; false, with what is wrong in `error`, for text that is not Base64.
bool decodeBase64(std::vector<uint8_t>& bytes, std::string& error);

}  // namespace ReplayTool
