// The cipher key settings as the environment hands them over: the input is
// lines "NAME=VALUE" (the first of a name counts). Nothing may crash; taken
// settings are the values given (hex read back to the same digits), and a
// refused one is named with a fixed reason, never with its value.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "libs/LibPlatformMisc/Secrets.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

template <typename Bytes>
std::string hex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> settings;
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        const size_t equals = line.find('=');
        // The environment holds C strings: a value ends at its first NUL.
        if (equals != std::string::npos) settings.emplace(line.substr(0, equals), line.substr(equals + 1).c_str());
        at = end + 1;
    }
    auto lookup = [&](const char* name) -> const char* {
        auto found = settings.find(name);
        return found == settings.end() ? nullptr : found->second.c_str();
    };
    secrets::CipherKeys keys = secrets::builtInCipherKeys();
    std::string error;
    if (secrets::readCipherKeys(lookup, keys, error)) {
        if (const char* v = lookup("VORNHALL_SAVE_RECORD_KEY")) check(hex(keys.saveRecordKeyMaterial) == lower(v));
        if (const char* v = lookup("VORNHALL_CIPHER_SALT")) check(hex(keys.cipherSalt) == lower(v));
        if (const char* v = lookup("VORNHALL_ARCHIVE_PASSWORD")) check(keys.archivePasswordText == v);
        if (const char* v = lookup("VORNHALL_DOWNLOAD_KEY")) check(keys.downloadKeyText == v);
        if (const char* v = lookup("VORNHALL_SOUND_KEY")) {
            unsigned char bytes[8];
            for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(keys.soundDecrypterKey >> (56 - 8 * i));
            std::string digits = hex(bytes);
            check(digits == lower(v));
        }
    } else {
        const size_t colon = error.find(':');
        check(colon != std::string::npos);
        check(lookup(error.substr(0, colon).c_str()) != nullptr);
        // A fixed reason after the name: the value is never in it.
        const std::string why = error.substr(colon);
        check(why == ": expected 32 hex digits" || why == ": expected 16 hex digits" || why == ": empty");
    }
    return 0;
}
