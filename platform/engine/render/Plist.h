#pragma once
// A small reader of XML property lists (dict, array, string, integer, real,
// true, false, date, data) over tinyxml2. Malformed files give false and a
// message; accessors are lenient and fall back to defaults.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct PlistValue {
    enum class Type { None, String, Integer, Real, Bool, Date, Data, Dict, Array };

    Type type = Type::None;
    // String, date and data text; integers and reals keep their text too.
    std::string text;
    double number = 0.0;
    bool boolean = false;
    // In file order; a repeated key keeps its first value for lookups.
    std::vector<std::pair<std::string, PlistValue>> dict;
    std::vector<PlistValue> array;

    bool isDict() const { return type == Type::Dict; }
    bool isArray() const { return type == Type::Array; }
    // Null when this is no dict or the key is absent.
    const PlistValue* get(const std::string& key) const;
    // Strings as they are, numbers as their text; "" otherwise.
    std::string asString() const;
    // Numbers, and strings that read as numbers; `fallback` otherwise.
    double asNumber(double fallback = 0.0) const;
    // Booleans, non-zero numbers and the strings "true"/"YES"/"1".
    bool asBool(bool fallback = false) const;
};

// Deeper nesting is refused (the input is untrusted).
inline constexpr int kMaxPlistDepth = 64;

bool parsePlist(const char* data, std::size_t size, PlistValue& root, std::string& error);

}  // namespace engine
