#pragma once
// The one JSON text parser every reader goes through. jsoncpp throws when a
// text nests deeper than its stack limit; this never throws, caps the
// nesting and says why a text was refused.

#include <json/json.h>

#include <string>

namespace engine {

// Deeper than any file or message the game reads; shallow enough that the
// recursive readers and walkers over a parsed value stay far from the stack's end.
constexpr int kJsonDepthLimit = 256;

struct JsonParseRules {
    // jsoncpp's strict mode: no comments, an object or array at the root,
    // nothing after the value, no repeated member names.
    bool strict = false;
    // Lenient mode only: these three of strict mode one by one.
    bool allowComments = true;
    bool strictRoot = false;
    bool failIfExtra = false;
    int depthLimit = kJsonDepthLimit;
};

// Parses [begin, end). On failure `out` is null and `error`, when given, says
// where and why; a text nested too deeply reads "nested too deeply (...)".
bool parseJson(const char* begin, const char* end, Json::Value& out, std::string* error = nullptr,
               const JsonParseRules& rules = JsonParseRules());
bool parseJson(const std::string& text, Json::Value& out, std::string* error = nullptr,
               const JsonParseRules& rules = JsonParseRules());

}  // namespace engine
