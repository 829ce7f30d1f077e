// The quick JSON reader against jsoncpp: whatever text the quick reader
// takes, jsoncpp must take too and read to an equal value of the same types,
// under the lenient and the strict rules.
#include <json/json.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/JsonFastParse.h"
#include "engine/base/JsonParse.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool jsoncppReads(const char* begin, const char* end, bool strict, Json::Value& out) {
    Json::CharReaderBuilder builder;
    if (strict) Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder["collectComments"] = false;
    builder["stackLimit"] = engine::kJsonDepthLimit;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        return reader->parse(begin, end, &out, &errors);
    } catch (const Json::Exception&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    const char* end = begin + size;
    for (const bool strict : {false, true}) {
        Json::Value quick;
        if (!engine::detail::parsePlainJson(begin, end, quick, engine::kJsonDepthLimit, strict)) continue;
        if (strict && !quick.isObject() && !quick.isArray()) continue;
        Json::Value expected;
        check(jsoncppReads(begin, end, strict, expected));
        check(quick == expected);
    }
    Json::Value out;
    engine::parseJson(begin, end, out);
    return 0;
}
