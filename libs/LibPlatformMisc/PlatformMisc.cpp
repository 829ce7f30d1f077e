#include "libs/LibPlatformMisc/PlatformMisc.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/base/ResetRegistry.h"
#include "engine/crypto/AES.h"
#include "engine/io/FileUtils.h"
#include "libs/LibPlatformMisc/Secrets.h"

namespace libplatformmisc {

namespace {

constexpr int kKeyRounds = 5;

// Deriving a key costs five SHA-1 rounds; the game always passes the same
// password, so the last derivation is kept.
struct DerivedKey {
    std::string password;
    engine::AesKeyIv keyIv;
};

std::optional<DerivedKey>& cachedKey() {
    static std::optional<DerivedKey> key;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::registerStateReset("libplatformmisc.cipherKey", [] { key.reset(); });
    }
    return key;
}

const engine::AesKeyIv& keyFor(const unsigned char* password, int passwordLength) {
    std::string text(reinterpret_cast<const char*>(password), static_cast<size_t>(passwordLength));
    auto& cached = cachedKey();
    if (!cached || cached->password != text) {
        cached = DerivedKey{text, engine::evpBytesToKey(text, secrets::cipherSalt().data(), kKeyRounds)};
    }
    return cached->keyIv;
}

bool validArguments(const unsigned char* data, int length, const unsigned char* password, int passwordLength,
                    int* outLength) {
    if (outLength) *outLength = 0;
    if (!outLength || length < 0 || passwordLength < 0) return false;
    if (length > 0 && !data) return false;
    if (passwordLength > 0 && !password) return false;
    return true;
}

unsigned char* toMallocBuffer(const std::vector<unsigned char>& bytes, size_t capacity) {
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
    if (cipher.empty() || cipher.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    unsigned char* out = toMallocBuffer(cipher, cipher.size());
    if (out) *outLength = static_cast<int>(cipher.size());
    return out;
}

unsigned char* decryptAES256CBC(const unsigned char* data, int length, const unsigned char* password,
                                int passwordLength, int* outLength) {
    if (!validArguments(data, length, password, passwordLength, outLength) || length == 0) return nullptr;
    static const unsigned char kNothing = 0;
    const auto& k = keyFor(password ? password : &kNothing, passwordLength);
    auto plain = engine::aes256CbcDecrypt(k.key, k.iv, data, static_cast<size_t>(length));
    if (!plain) return nullptr;
    unsigned char* out = toMallocBuffer(*plain, static_cast<size_t>(length));
    if (out) *outLength = static_cast<int>(plain->size());
    return out;
}

std::string getFilePathCaches(const char* name) {
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + "cache";
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) ::mkdir(path.c_str(), 0700);
    if (name) {
        path += "/";
        path += name;
    }
    return path;
}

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
    buffer[plain->size()] = '\0';
    *out = buffer;
    return static_cast<int>(plain->size());
}

}  // namespace libplatformmisc
