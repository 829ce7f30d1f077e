/*
 * Works on bytes already in memory: the functions here open no files and report a failure by
 * returning false with the reason in `error`. Printing and checking both go through one loader
 * into a local ReplayData, then walk its entries by index, so no state is kept between calls.
 * Base64 input has to be decoded in place before either of them gets the bytes. Printing tolerates
 * entries that are not JSON, while checking stops at the first bad one.
 */
#include "ReplayPrinter.h"

#include <json/json.h>

#include <cctype>
#include <cstdio>
#include <sstream>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/ReplayData.h"
#include "Util/JsonValue.h"

namespace ReplayTool {

namespace {

bool load(const std::vector<uint8_t>& bytes, Battle::ReplayData& replay, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    if (!replay.setSaveData(bytes.data(), bytes.size())) {
        error = "not a replay: " + replay.getLastError();
        return false;
    }
    return true;
}

// A text as it stands, line breaks shown, for entries that are not JSON.
std::string shown(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // UTF-8 text would turn into question marks.
            out += '?';
        } else {
            out += c;
        }
    }
    return out;
}

std::string idList(const std::vector<unsigned>& ids) {
    std::ostringstream s;
    s << '[';
    // The comma goes before each id but the first, so no ids give "[]" and two give "[7,9]".
    for (size_t i = 0; i < ids.size(); ++i) s << (i ? "," : "") << ids[i];
    s << ']';
    return s.str();
}

}  // namespace

bool printReplay(const std::vector<uint8_t>& bytes, std::ostream& out, std::string& error) {
    Battle::ReplayData replay;
    // Loading comes first, so a failed load leaves `out` untouched.
    if (!load(bytes, replay, error)) return false;
    for (size_t i = 0; i < replay.getProtocolCount(); ++i) {
        const std::string text = replay.getProtocolString(i);
        Json::Value value;
        if (Util::JsonValue::parse(text, value)) {
            out << i << ' ' << Util::JsonValue::toCompactString(value) << '\n';
        } else {
            out << i << " (not JSON) " << shown(text) << '\n';
        }
    }
    return true;
}

bool checkReplay(const std::vector<uint8_t>& bytes, std::string& summary, std::string& error) {
    Battle::ReplayData replay;
    if (!load(bytes, replay, error)) return false;
    if (!replay.isEffective()) {
        error = "the replay holds no commands";
        return false;
    }
    for (size_t i = 0; i < replay.getProtocolCount(); ++i) {
        Json::Value value;
        // The object test must come before the "cmd" lookup below, as JsonCpp does not allow a
        // lookup by name on a number, text or array.
        if (!Util::JsonValue::parse(replay.getProtocolString(i), value) || !value.isObject()) {
            error = "entry " + std::to_string(i) + " is not a JSON object";
            return false;
        }
        if (!value["cmd"].isString()) {
            error = "entry " + std::to_string(i) + " has no \"cmd\" text";
            return false;
        }
        if (i == 0 && value["cmd"].asString() != "joinCBasic") {
            error = "entry 0 is \"" + value["cmd"].asString() + "\", not the user list \"joinCBasic\"";
            return false;
        }
    }
    std::vector<unsigned> team1;
    std::vector<unsigned> team2;
    replay.getUserIDWithTeamIndex(team1, 1);
    replay.getUserIDWithTeamIndex(team2, 2);
    summary = std::to_string(replay.getProtocolCount()) + " commands, team 1 " + idList(team1) + ", team 2 " +
              idList(team2);
    return true;
}

bool parseToolArguments(int argc, const char* const* argv, ToolArguments& out, std::string& error) {
    bool havePath = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        // Help ends the parse at once, so no file is needed and later arguments go unread; a bad
        // argument before it still fails.
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            return true;
        } else if (arg == "--check") {
            out.check = true;
        } else if (arg == "--base64") {
            // The size test lets a lone "-" through as a file name.
            out.base64 = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option '" + arg + "'";
            return false;
        } else if (!havePath && !arg.empty()) {
            out.path = arg;
            havePath = true;
        } else {
            error = havePath ? "more than one file" : "an empty file name";
            return false;
        }
    }
    if (!havePath) {
        error = "no file";
        return false;
    }
    return true;
}

bool decodeBase64(std::vector<uint8_t>& bytes, std::string& error) {
    std::string text;
    size_t padding = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = bytes[i];
        if (std::isspace(c)) continue;
        const bool letter = std::isalnum(c) || c == '+' || c == '/';
        // `padding` grows only when the byte is '=', as the && stops earlier for others. "QQ=="
        // passes; "QQ==QQ" fails at byte 4 and "Q===" at byte 3. Positions count skipped white
        // space too.
        if ((letter && padding > 0) || (!letter && c != '=') || (c == '=' && ++padding > 2)) {
            error = "not Base64 text: byte " + std::to_string(i) + " is " +
                    (std::isprint(c) ? "'" + std::string(1, static_cast<char>(c)) + "'" : "0x" + [c] {
                        char hex[3];
                        std::snprintf(hex, sizeof hex, "%02x", c);
                        return std::string(hex);
                    }());
            return false;
        }
        text += static_cast<char>(c);
    }
    if (text.empty()) {
        error = "the file holds no Base64 text";
        return false;
    }
    // Four letters carry three bytes, so a remainder of 2 or 3 still yields one or two bytes, but
    // a single left-over letter has only 6 bits. "QUI=" leaves 3 and passes; "QUJDR" leaves 1 and
    // fails.
    if ((text.size() - padding) % 4 == 1) {
        error = "not Base64 text: it ends in the middle of a byte";
        return false;
    }
    // `bytes` is replaced only here, so each failure above leaves the input as it was.
    bytes = base64_decode(text);
    return true;
}

}  // namespace ReplayTool
