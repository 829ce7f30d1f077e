#pragma once
// A quick reader for plain JSON, in front of jsoncpp's own. It takes only
// texts whose jsoncpp reading it can give exactly (standard JSON, no
// comments, no byte-order mark, no trailing commas, nothing after the value)
// and answers false for anything else, leaving the text to jsoncpp, which
// then decides, reports errors and reads the extensions it allows.

#include <json/json.h>

namespace engine {
namespace detail {

// `rejectDuplicateKeys`: a repeated member name makes it answer false, so
// strict readers see jsoncpp's error; otherwise the last value wins, as in
// jsoncpp. On false, `out` holds a partial value the caller discards.
bool parsePlainJson(const char* begin, const char* end, Json::Value& out, int depthLimit,
                    bool rejectDuplicateKeys);

}  // namespace detail
}  // namespace engine
