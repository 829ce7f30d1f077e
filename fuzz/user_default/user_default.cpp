// Bytes as a user-default store file. Whatever decodes must encode and decode
// back to the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/UserDefaultFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::UserDefaultValues values;
    std::string error;
    if (!engine::decodeUserDefaultStore(reinterpret_cast<const char*>(data), size, &values, &error)) return 0;
    const std::string text = engine::encodeUserDefaultStore(values);
    engine::UserDefaultValues again;
    if (!engine::decodeUserDefaultStore(text.data(), text.size(), &again, &error) || again != values) {
        __builtin_trap();
    }
    return 0;
}
