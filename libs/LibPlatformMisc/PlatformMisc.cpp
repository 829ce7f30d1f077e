/*
 * Wraps the engine's AES routines in a C-style interface that returns malloc'd buffers. The CBC
 * pair checks its arguments, fetches a key and IV from a small table of derived keys shared by
 * both directions, runs the engine and copies the result out; mixPie takes a raw key and leaves
 * that table alone. cipherClean empties the table, as does the engine's state reset once the table
 * has been used. A null buffer means failure; an output length of 0 alone does not.
 */
#include "libs/LibPlatformMisc/PlatformMisc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/base/ResetRegistry.h"
#include "engine/crypto/AES.h"
#include "libs/LibPlatformMisc/Secrets.h"

namespace libplatformmisc {

namespace {

// Both directions share this count; changing it makes data enciphered earlier unreadable.
constexpr int kKeyRounds = 5;
// The game enciphers with one or two passwords; a key is kept for each, so a
// second password never runs with the first one's key. More than this many
// and the oldest ones are derived again when next used.
constexpr size_t kMaxKeptKeys = 8;

struct DerivedKey {
    std::string password;
    engine::AesKeyIv keyIv;
};

std::vector<DerivedKey>& keptKeys() {
    static std::vector<DerivedKey> keys;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Registered once, on first use; the lambda needs no capture because keys is static.
        engine::registerStateReset("libplatformmisc.cipherKey", [] { keys.clear(); });
    }
    return keys;
}

// The returned reference points into the vector, so it holds only until the next keyFor or
// cipherClean. The password is taken by length and may contain zero bytes.
const engine::AesKeyIv& keyFor(const unsigned char* password, int passwordLength) {
    std::string text(reinterpret_cast<const char*>(password), static_cast<size_t>(passwordLength));
    auto& keys = keptKeys();
    for (const DerivedKey& k : keys) {
        if (k.password == text) return k.keyIv;
    }
    // Drops the key derived first, even if it was just used, as a hit does not reorder: a ninth
    // password pushes out the first.
    if (keys.size() >= kMaxKeptKeys) keys.erase(keys.begin());
    engine::AesKeyIv keyIv = engine::evpBytesToKey(text, secrets::cipherSalt().data(), kKeyRounds);
    keys.push_back(DerivedKey{std::move(text), keyIv});
    return keys.back().keyIv;
}

}  // namespace

void cipherClean() {
    auto& keys = keptKeys();
    // The key bytes do not outlive their use.
    for (DerivedKey& k : keys) {
        k.keyIv.key.fill(0);
        k.keyIv.iv.fill(0);
    }
    keys.clear();
}

namespace {

bool validArguments(const unsigned char* data, int length, const unsigned char* password, int passwordLength,
                    int* outLength) {
    // Cleared before the checks so that every early return leaves 0.
    if (outLength) *outLength = 0;
    if (!outLength || length < 0 || passwordLength < 0) return false;
    if (length > 0 && !data) return false;
    if (passwordLength > 0 && !password) return false;
    return true;
}

unsigned char* toMallocBuffer(const std::vector<unsigned char>& bytes, size_t capacity) {
    // malloc(0) may return null, which callers would take for a failure. The capacity has to be at
    // least bytes.size().
    auto* out = static_cast<unsigned char*>(std::malloc(capacity > 0 ? capacity : 1));
    if (out && !bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
    return out;
}

}  // namespace

unsigned char* encryptAES256CBC(const unsigned char* data, int length, const unsigned char* password,
                                int passwordLength, int* outLength) {
    if (!validArguments(data, length, password, passwordLength, outLength)) return nullptr;
    static const unsigned char kNothing = 0;
    const auto& k = keyFor(password ? password : &kNothing, passwordLength);
    std::vector<unsigned char> cipher =
        engine::aes256CbcEncrypt(k.key, k.iv, data ? data : &kNothing, static_cast<size_t>(length));
    // Padding adds at least one byte, so a good result is never empty: 0 bytes give 16, and 16
    // give 32. It can also push a length near the int limit past it.
    if (cipher.empty() || cipher.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    unsigned char* out = toMallocBuffer(cipher, cipher.size());
    if (out) *outLength = static_cast<int>(cipher.size());
    return out;
}

unsigned char* decryptAES256CBC(const unsigned char* data, int length, const unsigned char* password,
                                int passwordLength, int* outLength) {
    // Even empty plain text is enciphered to one block, so length 0 cannot be valid input.
    if (!validArguments(data, length, password, passwordLength, outLength) || length == 0) return nullptr;
    static const unsigned char kNothing = 0;
    const auto& k = keyFor(password ? password : &kNothing, passwordLength);
    auto plain = engine::aes256CbcDecrypt(k.key, k.iv, data, static_cast<size_t>(length));
    if (!plain) return nullptr;
    unsigned char* out = toMallocBuffer(*plain, static_cast<size_t>(length));
    if (out) *outLength = static_cast<int>(plain->size());
    return out;
}

// Empty plain text and failure both return 0; *out tells them apart, being null only on failure.
int mixPie(const unsigned char* data, int length, const unsigned char* key, unsigned char** out) {
    if (!out) return 0;
    *out = nullptr;
    if (!data || !key || length <= 0) return 0;
    engine::AesKey256 aesKey;
    std::memcpy(aesKey.data(), key, aesKey.size());
    auto plain = engine::aes256EcbDecrypt(aesKey, data, static_cast<size_t>(length), true);
    if (!plain) return 0;
    // Room for the input, two blocks and the terminating NUL.
    size_t capacity = static_cast<size_t>(length) + 2 * 16 + 1;
    unsigned char* buffer = toMallocBuffer(*plain, capacity);
    if (!buffer) return 0;
    // The plain text is no longer than the input, so this index lies inside the buffer: 16 input
    // bytes give a capacity of 49.
    buffer[plain->size()] = '\0';
    *out = buffer;
    return static_cast<int>(plain->size());
}

}  // namespace libplatformmisc
