// Parses arbitrary bytes and reads every member and element with every
// accessor. Nothing may throw; the compact text of whatever parses must read
// back to an equal value; a merge reader that stores must agree with the
// lenient reader of the same type.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "Util/JsonValue.h"

using Util::JsonValue;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Reads one key through each typed pair. The read form reports whether it stored a value, and only
// then must the get form, given a different fallback, return that same value. For a stored 5,
// getInt is offered 6, so a getter that wrongly falls back is caught.
void readMember(const Json::Value& obj, const char* key) {
    const Json::Value& v = JsonValue::member(obj, key);
    // A missing member is told by the address of the shared null value, not by its type, so a
    // member that holds a JSON null still counts as present.
    check(JsonValue::has(obj, key) == !(&v == &JsonValue::null()));

    int i = 0;
    if (JsonValue::readInt(obj, key, i)) check(JsonValue::getInt(obj, key, i + 1) == i);
    unsigned u = 0;
    if (JsonValue::readUInt(obj, key, u)) check(JsonValue::getUInt(obj, key, u + 1) == u);
    int64_t i64 = 0;
    // Flipping the lowest bit gives a fallback that differs from every value, 5 becoming 4, and
    // cannot overflow at either end of the range.
    if (JsonValue::readInt64(obj, key, i64)) check(JsonValue::getInt64(obj, key, i64 ^ 1) == i64);
    uint64_t u64 = 0;
    if (JsonValue::readUInt64(obj, key, u64)) check(JsonValue::getUInt64(obj, key, u64 ^ 1) == u64);
    float f = 0.f;
    if (JsonValue::readFloat(obj, key, f)) check(JsonValue::getFloat(obj, key, -1.f) == f);
    double d = 0.0;
    if (JsonValue::readDouble(obj, key, d)) check(JsonValue::getDouble(obj, key, -1.0) == d);
    bool b = false;
    if (JsonValue::readBool(obj, key, b)) check(JsonValue::getBool(obj, key, !b) == b);
    std::string s;
    if (JsonValue::readString(obj, key, s)) check(JsonValue::getString(obj, key, "x") == s);

    (void)JsonValue::isInt(obj, key);
    (void)JsonValue::isUInt(obj, key);
    (void)JsonValue::isInt64(obj, key);
    (void)JsonValue::isUInt64(obj, key);
    (void)JsonValue::isNumber(obj, key);
    (void)JsonValue::isBool(obj, key);
    (void)JsonValue::isString(obj, key);
    (void)JsonValue::getCString(obj, key, nullptr);
    check(JsonValue::getObject(obj, key).isObject() == v.isObject());
    check(JsonValue::getArray(obj, key).isArray() == v.isArray());
}

void readValue(const Json::Value& v) {
    (void)JsonValue::toInt(v);
    (void)JsonValue::toUInt(v);
    (void)JsonValue::toInt64(v);
    (void)JsonValue::toUInt64(v);
    (void)JsonValue::toFloat(v);
    (void)JsonValue::toDouble(v);
    (void)JsonValue::toBool(v);
    (void)JsonValue::toString(v);
    // Keys that the value may or may not have, on every type.
    readMember(v, "");
    readMember(v, "0");
    (void)JsonValue::at(v, 0);
    (void)JsonValue::at(v, v.size());
    // No type test comes first, so memberNames has to accept scalars and arrays too.
    for (const std::string& name : JsonValue::memberNames(v)) {
        readMember(v, name.c_str());
        check(&JsonValue::member(v, name) != &JsonValue::null());
        readValue(JsonValue::member(v, name));
    }
    if (v.isArray()) {
        for (Json::ArrayIndex k = 0; k < v.size(); ++k) readValue(JsonValue::at(v, k));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    Json::Value root;
    std::string error;
    if (!JsonValue::parse(begin, begin + size, root, &error)) {
        // A refused text must leave root null and give a reason.
        check(root.isNull() && !error.empty());
        return 0;
    }
    readValue(root);
    const std::string text = JsonValue::toCompactString(root);
    Json::Value back;
    check(JsonValue::parse(text, back));
    check(back == root);
    // Equality alone would miss a lost sign, since 0.0 and -0.0 compare equal; comparing the texts
    // catches that.
    check(JsonValue::toCompactString(back) == text);
    // The direct writer writes what the library's compact writer writes.
    static const std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        builder["commentStyle"] = "None";
        builder["emitUTF8"] = true;
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    std::ostringstream library;
    writer->write(root, &library);
    check(library.str() == text);
    return 0;
}
