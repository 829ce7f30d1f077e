#pragma once
// The user-default store file (docs/user-default-format.md): a JSON object
// {"version": 1, "values": {key: value}, "binary": {base64 key: base64 value}}.
// Pairs whose key and value are both valid UTF-8 go to "values" as plain JSON
// strings; any other pair goes to "binary", so arbitrary bytes round-trip.

#include <cstddef>
#include <map>
#include <string>

namespace engine {

using UserDefaultValues = std::map<std::string, std::string>;

std::string encodeUserDefaultStore(const UserDefaultValues& values);
// False (with a reason in `error`) when the bytes are not a complete store
// file; `out` is filled only on success.
bool decodeUserDefaultStore(const char* data, std::size_t size, UserDefaultValues* out, std::string* error);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const std::string& text);

}  // namespace engine
