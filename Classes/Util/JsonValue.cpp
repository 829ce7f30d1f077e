#include "Util/JsonValue.h"

#include "engine/base/JsonParse.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

namespace Util {

namespace {

// Converts an integer, unsigned or real value to the integer type T when T can
// hold it. The real bounds are exclusive where the largest value of T has no
// exact double (2^31 - 1 has one, 2^63 - 1 and 2^64 - 1 do not).
template <class T>
bool toInteger(const Json::Value& v, T& out) {
    using Limits = std::numeric_limits<T>;
    switch (v.type()) {
    case Json::intValue: {
        const Json::LargestInt x = v.asLargestInt();
        if constexpr (Limits::is_signed) {
            if (x < static_cast<Json::LargestInt>(Limits::min()) || x > static_cast<Json::LargestInt>(Limits::max()))
                return false;
        } else {
            if (x < 0 || static_cast<Json::LargestUInt>(x) > Limits::max()) return false;
        }
        out = static_cast<T>(x);
        return true;
    }
    case Json::uintValue: {
        const Json::LargestUInt x = v.asLargestUInt();
        if (x > static_cast<Json::LargestUInt>(Limits::max())) return false;
        out = static_cast<T>(x);
        return true;
    }
    case Json::realValue: {
        // Truncation toward zero: a real fits when it lies above min - 1 and
        // below max + 1. max + 1 is a power of two and so exact as a double.
        const double d = v.asDouble();
        const double upper = static_cast<double>(Limits::max() / 2 + 1) * 2.0;
        if (!(d < upper)) return false;  // also NaN
        if constexpr (Limits::is_signed) {
            const double lower = -upper;  // min, exact
            if (d < lower) {
                // min - 1 has no exact double for 64 bits; compare the gap.
                if (!(lower - d < 1.0)) return false;
                out = Limits::min();
                return true;
            }
        } else {
            if (!(d > -1.0)) return false;
            if (d < 0.0) {
                out = 0;
                return true;
            }
        }
        out = static_cast<T>(d);
        return true;
    }
    case Json::booleanValue:
        out = v.asBool() ? 1 : 0;
        return true;
    default:
        return false;
    }
}

template <class T>
T convertInteger(const Json::Value& v, T def) {
    T out;
    return toInteger(v, out) ? out : def;
}

bool floatFits(double d) { return std::isfinite(d) && std::fabs(d) <= static_cast<double>(FLT_MAX); }

}  // namespace

const Json::Value& JsonValue::null() { return Json::Value::nullSingleton(); }

const Json::Value& JsonValue::member(const Json::Value& obj, const char* key) {
    if (!key || !obj.isObject()) return null();
    const Json::Value* found = obj.find(key, key + std::strlen(key));
    return found ? *found : null();
}

const Json::Value& JsonValue::member(const Json::Value& obj, const std::string& key) {
    if (!obj.isObject()) return null();
    const Json::Value* found = obj.find(key.data(), key.data() + key.size());
    return found ? *found : null();
}

const Json::Value& JsonValue::at(const Json::Value& array, Json::ArrayIndex index) {
    if (!array.isArray() || index >= array.size()) return null();
    return array[index];
}

bool JsonValue::has(const Json::Value& obj, const char* key) {
    return key && obj.isObject() && obj.find(key, key + std::strlen(key)) != nullptr;
}

std::vector<std::string> JsonValue::memberNames(const Json::Value& obj) {
    if (!obj.isObject()) return {};
    return obj.getMemberNames();
}

int JsonValue::toInt(const Json::Value& v, int def) { return convertInteger(v, def); }
unsigned int JsonValue::toUInt(const Json::Value& v, unsigned int def) { return convertInteger(v, def); }
int64_t JsonValue::toInt64(const Json::Value& v, int64_t def) { return convertInteger(v, def); }
uint64_t JsonValue::toUInt64(const Json::Value& v, uint64_t def) { return convertInteger(v, def); }

double JsonValue::toDouble(const Json::Value& v, double def) {
    switch (v.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
        return v.asDouble();
    case Json::booleanValue:
        return v.asBool() ? 1.0 : 0.0;
    default:
        return def;
    }
}

float JsonValue::toFloat(const Json::Value& v, float def) {
    if (!v.isNumeric() && !v.isBool()) return def;
    const double d = toDouble(v, 0.0);
    return floatFits(d) ? static_cast<float>(d) : def;
}

bool JsonValue::toBool(const Json::Value& v, bool def) {
    switch (v.type()) {
    case Json::booleanValue:
        return v.asBool();
    case Json::intValue:
        return v.asLargestInt() != 0;
    case Json::uintValue:
        return v.asLargestUInt() != 0;
    case Json::realValue:
        return v.asDouble() != 0.0;
    default:
        return def;
    }
}

std::string JsonValue::toString(const Json::Value& v, const std::string& def) {
    switch (v.type()) {
    case Json::stringValue:
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
    case Json::booleanValue:
        return v.asString();
    default:
        return def;
    }
}

const char* JsonValue::getCString(const Json::Value& obj, const char* key, const char* def) {
    const Json::Value& v = member(obj, key);
    return v.isString() ? v.asCString() : def;
}

const Json::Value& JsonValue::getObject(const Json::Value& obj, const char* key) {
    const Json::Value& v = member(obj, key);
    return v.isObject() ? v : null();
}

const Json::Value& JsonValue::getArray(const Json::Value& obj, const char* key) {
    const Json::Value& v = member(obj, key);
    return v.isArray() ? v : null();
}

bool JsonValue::readInt(const Json::Value& obj, const char* key, int& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isInt()) return false;
    out = v.asInt();
    return true;
}

bool JsonValue::readUInt(const Json::Value& obj, const char* key, unsigned int& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isUInt()) return false;
    out = v.asUInt();
    return true;
}

bool JsonValue::readInt64(const Json::Value& obj, const char* key, int64_t& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isInt64()) return false;
    out = v.asInt64();
    return true;
}

bool JsonValue::readUInt64(const Json::Value& obj, const char* key, uint64_t& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isUInt64()) return false;
    out = v.asUInt64();
    return true;
}

bool JsonValue::readFloat(const Json::Value& obj, const char* key, float& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isNumeric()) return false;
    const double d = v.asDouble();
    if (!floatFits(d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool JsonValue::readDouble(const Json::Value& obj, const char* key, double& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isNumeric()) return false;
    out = v.asDouble();
    return true;
}

bool JsonValue::readBool(const Json::Value& obj, const char* key, bool& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isBool()) return false;
    out = v.asBool();
    return true;
}

bool JsonValue::readString(const Json::Value& obj, const char* key, std::string& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isString()) return false;
    out = v.asString();
    return true;
}

bool JsonValue::parse(const std::string& text, Json::Value& out, std::string* error) {
    return parse(text.data(), text.data() + text.size(), out, error);
}

bool JsonValue::parse(const char* begin, const char* end, Json::Value& out, std::string* error) {
    return engine::parseJson(begin, end, out, error);
}

namespace {

// The bytes a string writes as they stand: all but the quote, the backslash
// and control characters.
struct PlainBytes {
    bool plain[256];
};

constexpr PlainBytes makePlainBytes() {
    PlainBytes table{};
    for (int byte = 0; byte < 256; ++byte) table.plain[byte] = byte >= 0x20 && byte != '"' && byte != '\\';
    return table;
}

constexpr PlainBytes kPlainBytes = makePlainBytes();

void appendQuotedText(std::string& out, const char* begin, const char* end) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    const char* run = begin;
    for (const char* c = begin;; ++c) {
        while (c != end && kPlainBytes.plain[static_cast<unsigned char>(*c)]) ++c;
        if (c == end) break;
        const auto byte = static_cast<unsigned char>(*c);
        out.append(run, static_cast<std::size_t>(c - run));
        run = c + 1;
        switch (byte) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf]};
            out.append(escape, sizeof escape);
        }
        }
    }
    out.append(run, static_cast<std::size_t>(end - run));
    out += '"';
}

void appendReal(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "null" : (value < 0 ? "-1e+9999" : "1e+9999");
        return;
    }
    char buffer[40];
    const int length = std::snprintf(buffer, sizeof buffer, "%.17g", value);
    const size_t size = length > 0 ? static_cast<size_t>(length) : 0;
    // A real keeps a point or an exponent, so it reads back as a real.
    bool marked = false;
    for (size_t i = 0; i < size; ++i) {
        if (buffer[i] == ',') buffer[i] = '.';
        if (buffer[i] == '.' || buffer[i] == 'e') marked = true;
    }
    out.append(buffer, size);
    if (!marked) out += ".0";
}

template <typename Integer>
void appendInteger(std::string& out, Integer value) {
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

void appendCompact(std::string& out, const Json::Value& value) {
    switch (value.type()) {
    case Json::nullValue: out += "null"; break;
    case Json::intValue: appendInteger(out, value.asLargestInt()); break;
    case Json::uintValue: appendInteger(out, value.asLargestUInt()); break;
    case Json::realValue: appendReal(out, value.asDouble()); break;
    case Json::booleanValue: out += value.asBool() ? "true" : "false"; break;
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (value.getString(&begin, &end)) {
            appendQuotedText(out, begin, end);
        }
        break;
    }
    case Json::arrayValue: {
        // Walked in order rather than looked up by index; an index the array
        // never set (it has gaps when written past its end) reads as null.
        out += '[';
        Json::ArrayIndex next = 0;
        const auto end = value.end();
        for (auto it = value.begin(); it != end; ++it) {
            for (const Json::ArrayIndex index = it.index(); next < index; ++next) {
                if (next > 0) out += ',';
                out += "null";
            }
            if (next > 0) out += ',';
            appendCompact(out, *it);
            ++next;
        }
        out += ']';
        break;
    }
    case Json::objectValue: {
        out += '{';
        bool first = true;
        const auto end = value.end();
        for (auto it = value.begin(); it != end; ++it) {
            if (!first) out += ',';
            first = false;
            const char* end = nullptr;
            const char* begin = it.memberName(&end);
            appendQuotedText(out, begin, end);
            out += ':';
            appendCompact(out, *it);
        }
        out += '}';
        break;
    }
    }
}

}  // namespace

// Written straight into the string, without a stream: the same text as the
// library's compact writer (indentation "", no comments, UTF-8 as it stands).
std::string JsonValue::toCompactString(const Json::Value& value, bool lineFeed) {
    std::string out;
    out.reserve(128);
    appendCompactString(out, value, lineFeed);
    return out;
}

void JsonValue::appendCompactString(std::string& out, const Json::Value& value, bool lineFeed) {
    appendCompact(out, value);
    if (lineFeed) out += '\n';
}

void JsonValue::appendQuoted(std::string& out, const char* begin, const char* end) {
    appendQuotedText(out, begin, end);
}

void JsonValue::appendCompactObject(std::string& out, const Json::Value& object, const Member* extras,
                                    std::size_t count) {
    out += '{';
    bool first = true;
    std::size_t next = 0;
    const auto writeExtra = [&](const Member& extra) {
        if (!first) out += ',';
        first = false;
        appendQuotedText(out, extra.name, extra.name + std::strlen(extra.name));
        out += ':';
        appendCompact(out, *extra.value);
    };
    if (object.isObject()) {
        const auto end = object.end();
        for (auto it = object.begin(); it != end; ++it) {
            const char* nameEnd = nullptr;
            const char* nameBegin = it.memberName(&nameEnd);
            const std::string_view name(nameBegin, static_cast<std::size_t>(nameEnd - nameBegin));
            // The extras that sort before this member come first; one of the
            // same name takes its place.
            bool replaced = false;
            while (next < count) {
                const int order = std::string_view(extras[next].name).compare(name);
                if (order > 0) break;
                writeExtra(extras[next++]);
                if (order == 0) {
                    replaced = true;
                    break;
                }
            }
            if (replaced) continue;
            if (!first) out += ',';
            first = false;
            appendQuotedText(out, nameBegin, nameEnd);
            out += ':';
            appendCompact(out, *it);
        }
    }
    while (next < count) writeExtra(extras[next++]);
    out += '}';
}

}  // namespace Util
