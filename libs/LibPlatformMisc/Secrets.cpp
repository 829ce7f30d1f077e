/*
 * Supplies the cipher keys and a few fixed deployment values to the rest of the client. The keys
 * start from the built-in constants, and readCipherKeys lays the environment's settings over them.
 * The result sits in one record shared by the key accessors, filled at first use or replaced by
 * loadCipherKeySettings. A malformed setting puts the whole record back to the built-in values, so
 * a half-read mix is not used.
 */
#include "libs/LibPlatformMisc/Secrets.h"

#include <cstdlib>
#include <cstring>

namespace secrets {

namespace {
constexpr std::array<unsigned char, 16> kSaveRecordKeyMaterial = {
    0x56, 0x68, 0x2d, 0x53, 0x61, 0x76, 0x65, 0x52, 0xa7, 0x19, 0xe4, 0x3c, 0x0b, 0x92, 0x5d, 0xf1};
constexpr std::array<unsigned char, 8> kCipherSalt = {0x3e, 0x91, 0x07, 0xc4, 0x5a, 0xd2, 0x68, 0x1f};
constexpr const char* kArchivePasswordText = "vornhall/assets/archive-password/v1";
constexpr const char* kDownloadKeyText = "vornhall/assets/download-key/v1";
constexpr unsigned long long kSoundDecrypterKey = 0x5d2f93c1a8e4076bULL;
constexpr const char* kDeviceUuidText = "79279944-8118-2920-2986-082698867493";
constexpr const char* kGameServerHost = "gs.vornhall.example";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly 2 * N hex digits into N bytes, first byte first.
template <std::size_t N>
bool readHex(const char* text, std::array<unsigned char, N>& out) {
    if (std::strlen(text) != 2 * N) return false;
    // The bytes are collected apart and copied out after the last digit has passed, so a malformed
    // text leaves the caller's value as it was.
    std::array<unsigned char, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        const int high = hexDigit(text[2 * i]);
        const int low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        // The first digit is the high half: "3e" gives 3 * 16 + 14 = 62.
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    out = bytes;
    return true;
}

CipherKeys& currentKeys() {
    static CipherKeys keys = [] {
        CipherKeys read = builtInCipherKeys();
        std::string error;
        // A failed read may already have replaced some keys, so the whole record is taken afresh.
        // The reason is dropped here; loadCipherKeySettings is the call that reports it.
        if (!readCipherKeys(std::getenv, read, error)) read = builtInCipherKeys();
        return read;
    }();
    return keys;
}

}  // namespace

CipherKeys builtInCipherKeys() {
    CipherKeys keys;
    keys.saveRecordKeyMaterial = kSaveRecordKeyMaterial;
    keys.cipherSalt = kCipherSalt;
    keys.archivePasswordText = kArchivePasswordText;
    keys.downloadKeyText = kDownloadKeyText;
    keys.soundDecrypterKey = kSoundDecrypterKey;
    return keys;
}

// Overwrites just the keys whose variable is set, so the caller passes a record that already holds
// the defaults. Reading stops at the first malformed setting.
bool readCipherKeys(const std::function<const char*(const char*)>& lookup, CipherKeys& keys, std::string& error) {
    // Returns false so that a check can record the reason and fail in one statement.
    auto bad = [&error](const char* name, const char* why) {
        error = std::string(name) + ": " + why;
        return false;
    };
    if (const char* v = lookup("VORNHALL_SAVE_RECORD_KEY")) {
        if (!readHex(v, keys.saveRecordKeyMaterial)) return bad("VORNHALL_SAVE_RECORD_KEY", "expected 32 hex digits");
    }
    if (const char* v = lookup("VORNHALL_CIPHER_SALT")) {
        if (!readHex(v, keys.cipherSalt)) return bad("VORNHALL_CIPHER_SALT", "expected 16 hex digits");
    }
    if (const char* v = lookup("VORNHALL_ARCHIVE_PASSWORD")) {
        // A variable that is set but empty is an error, unlike one that is not set, which keeps
        // the default.
        if (!*v) return bad("VORNHALL_ARCHIVE_PASSWORD", "empty");
        keys.archivePasswordText = v;
    }
    if (const char* v = lookup("VORNHALL_DOWNLOAD_KEY")) {
        if (!*v) return bad("VORNHALL_DOWNLOAD_KEY", "empty");
        keys.downloadKeyText = v;
    }
    if (const char* v = lookup("VORNHALL_SOUND_KEY")) {
        std::array<unsigned char, 8> bytes{};
        if (!readHex(v, bytes)) return bad("VORNHALL_SOUND_KEY", "expected 16 hex digits");
        keys.soundDecrypterKey = 0;
        // The first byte ends up highest: bytes 01 and 02 would fold to 0x0102.
        for (unsigned char b : bytes) keys.soundDecrypterKey = keys.soundDecrypterKey << 8 | b;
    }
    return true;
}

bool loadCipherKeySettings(std::string& error) {
    CipherKeys read = builtInCipherKeys();
    const bool ok = readCipherKeys(std::getenv, read, error);
    // Assigning the record can move its texts, so pointers obtained earlier from
    // archivePasswordText or downloadKeyText must not be used after this.
    currentKeys() = ok ? read : builtInCipherKeys();
    return ok;
}

const std::array<unsigned char, 16>& saveRecordKeyMaterial() { return currentKeys().saveRecordKeyMaterial; }
const std::array<unsigned char, 8>& cipherSalt() { return currentKeys().cipherSalt; }
const char* archivePasswordText() { return currentKeys().archivePasswordText.c_str(); }
const char* downloadKeyText() { return currentKeys().downloadKeyText.c_str(); }
unsigned long long soundDecrypterKey() { return currentKeys().soundDecrypterKey; }
// This and the values below are not part of CipherKeys, so no environment variable replaces them.
const char* deviceUuidText() { return kDeviceUuidText; }
const char* gameServerHost() { return kGameServerHost; }

const SharingCredentials& sharingCredentials() {
    static const SharingCredentials none;
    return none;
}

const std::vector<std::string>& partnerUrlSchemes() {
    static const std::vector<std::string> schemes = {"skarrow", "ostelle"};
    return schemes;
}

const char* appUrlScheme() { return "vornhall"; }

}  // namespace secrets
