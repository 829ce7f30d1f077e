/*
 * Turns the in-memory key/value map into JSON text and back. The encoder sorts pairs by whether
 * both halves are valid UTF-8, and the decoder merges the two sections into one map again.
 * Decoding fills a local map and hands it over at the very end, so a refusal halfway leaves the
 * caller's map as it was.
 */
#include "engine/io/UserDefaultFormat.h"

#include <json/json.h>

#include "engine/base/JsonParse.h"
#include "engine/crypto/Base64.h"

#include <exception>
#include <memory>

namespace engine {

namespace {

// The decoder accepts this number alone, so raising it makes existing files unreadable unless the
// decoder also learns to take the old one.
constexpr int kVersion = 1;

// Canonical form only (padding, zero spare bits, no blanks), so every byte
// string has exactly one spelling and two spellings cannot name the same key.
bool base64DecodeCanonical(const std::string& in, std::string* out) {
    auto bytes = base64Decode(in);
    if (!bytes) return false;
    out->assign(bytes->begin(), bytes->end());
    // "QR==" has non-zero spare bits: a lenient decoder reads it as "A", but "A" encodes to
    // "QQ==", so that spelling is refused.
    return base64Encode(*out) == in;
}

bool fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

bool isValidUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The text ends inside a sequence: after E2 82 there are 2 bytes where the lead byte E2
        // needs 3, and the loop below would read past the end.
        if (end - p <= extra) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        // In hex, E0 80 80 decodes to 0 and is overlong, ED A0 80 gives the surrogate D800, and F4
        // 90 80 80 gives 110000, above the last code point.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        p += extra + 1;
    }
    return true;
}

std::string encodeUserDefaultStore(const UserDefaultValues& values) {
    Json::Value root(Json::objectValue);
    root["version"] = kVersion;
    Json::Value plain(Json::objectValue);
    Json::Value binary(Json::objectValue);
    for (const auto& [key, value] : values) {
        if (isValidUtf8(key) && isValidUtf8(value)) {
            // The pointer pair carries the length; a plain C string would be cut at the first zero
            // byte, which is valid UTF-8.
            plain[key] = Json::Value(value.data(), value.data() + value.size());
        } else {
            binary[base64Encode(key)] = base64Encode(value);
        }
    }
    root["values"] = std::move(plain);
    if (!binary.empty()) root["binary"] = std::move(binary);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, root) + "\n";
}

bool decodeUserDefaultStore(const char* data, std::size_t size, UserDefaultValues* out, std::string* error) {
    if (size == 0 || !data) return fail(error, "empty file");
    JsonParseRules rules;
    rules.strict = true;
    Json::Value root;
    std::string parseError;
    if (!parseJson(data, data + size, root, &parseError, rules)) {
        if (error) *error = "not valid JSON: " + parseError;
        return false;
    }
    if (!root.isObject()) return fail(error, "not a JSON object");
    // Needs the object check above, as jsoncpp does not allow looking up a name in an array or
    // number. A missing member reads as null and fails the isInt test.
    const Json::Value& version = root["version"];
    if (!version.isInt() || version.asInt() != kVersion) return fail(error, "missing or unknown version");

    UserDefaultValues values;
    const Json::Value& plain = root["values"];
    if (!plain.isNull()) {
        if (!plain.isObject()) return fail(error, "\"values\" is not an object");
        for (auto it = plain.begin(); it != plain.end(); ++it) {
            if (!it->isString()) return fail(error, "a value in \"values\" is not a string");
            const char* begin = nullptr;
            const char* end = nullptr;
            it->getString(&begin, &end);
            values[it.name()] = std::string(begin, end);
        }
    }
    const Json::Value& binary = root["binary"];
    if (!binary.isNull()) {
        if (!binary.isObject()) return fail(error, "\"binary\" is not an object");
        for (auto it = binary.begin(); it != binary.end(); ++it) {
            std::string key, value;
            if (!it->isString() || !base64DecodeCanonical(it.name(), &key) || !base64DecodeCanonical(it->asString(), &value)) {
                return fail(error, "a pair in \"binary\" is not Base64");
            }
            // The encoder puts a key in one section only, so a key from "values" turning up here
            // again means the file is not its work.
            if (!values.emplace(std::move(key), std::move(value)).second) {
                return fail(error, "a key is stored twice");
            }
        }
    }
    *out = std::move(values);
    return true;
}

}  // namespace engine
