#pragma once
// AES-256 in CBC and ECB modes, and OpenSSL's password-to-key derivation.
// PKCS#7 padding unless asked otherwise. Decryption with a wrong key is
// normally caught by the padding check, but about 1 in 256 wrong keys still
// yield valid-looking padding: callers that must know check the content too.
// Keys are never logged.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using AesKey256 = std::array<unsigned char, 32>;
using AesIv = std::array<unsigned char, 16>;

// Padded, so it cannot fail on any input; empty only if OpenSSL itself fails.
std::vector<unsigned char> aes256CbcEncrypt(const AesKey256& key, const AesIv& iv, const unsigned char* data,
                                            size_t len);
std::vector<unsigned char> aes256CbcEncrypt(const AesKey256& key, const AesIv& iv,
                                            const std::vector<unsigned char>& plaintext);
// nullopt on bad padding (a wrong key, damaged data) or a length that is not
// a whole number of blocks.
std::optional<std::vector<unsigned char>> aes256CbcDecrypt(const AesKey256& key, const AesIv& iv,
                                                           const unsigned char* data, size_t len);
std::optional<std::vector<unsigned char>> aes256CbcDecrypt(const AesKey256& key, const AesIv& iv,
                                                           const std::vector<unsigned char>& ciphertext);

// ECB, block by block. Unpadded (`padded` false) the input must be a whole
// number of 16-byte blocks, else nullopt; padded decryption also fails on bad padding.
std::optional<std::vector<unsigned char>> aes256EcbEncrypt(const AesKey256& key, const unsigned char* data,
                                                           size_t len, bool padded);
std::optional<std::vector<unsigned char>> aes256EcbEncrypt(const AesKey256& key,
                                                           const std::vector<unsigned char>& plaintext, bool padded);
std::optional<std::vector<unsigned char>> aes256EcbDecrypt(const AesKey256& key, const unsigned char* data,
                                                           size_t len, bool padded);
std::optional<std::vector<unsigned char>> aes256EcbDecrypt(const AesKey256& key,
                                                           const std::vector<unsigned char>& ciphertext, bool padded);

enum class KeyDigest { Sha1, Md5, Sha256 };

struct AesKeyIv {
    AesKey256 key{};
    AesIv iv{};
};

// OpenSSL's EVP_BytesToKey for AES-256-CBC: D_i = H^rounds(D_{i-1} || password
// || salt), key and iv taken from D_1 D_2 ... in turn. `salt` is 8 bytes or
// null (no salt); rounds below 1 count as 1.
AesKeyIv evpBytesToKey(const std::string& password, const unsigned char salt[8], int rounds,
                       KeyDigest digest = KeyDigest::Sha1);

}  // namespace engine
