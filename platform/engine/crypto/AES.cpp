/*
 * Encrypts and decrypts whole buffers with AES-256 through OpenSSL's EVP interface. The CBC and
 * ECB functions differ only in the cipher, IV, direction and padding they pass to runCipher, which
 * does the work and reports failure as nullopt; the vector overloads forward to the pointer ones.
 * Key derivation stands apart and yields a key and IV that fit the CBC functions.
 */
#include "engine/crypto/AES.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

// Lets unique_ptr free the context on every return path of runCipher.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::optional<std::vector<unsigned char>> runCipher(const EVP_CIPHER* cipher, const AesKey256& key,
                                                    const unsigned char* iv, bool encrypt, bool padded,
                                                    const unsigned char* data, size_t len) {
    // Null data is accepted with length 0, which is what an empty vector may pass: padded
    // encryption then yields one 16-byte block of padding, while padded decryption fails for want
    // of a block.
    if (!data && len > 0) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), padded ? 1 : 0) != 1) {
        // OpenSSL queues errors per thread; clearing them here keeps a later, unrelated OpenSSL
        // call from finding this one's.
        ERR_clear_error();
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so 16 bytes of plaintext become 32 and len + 16 is the most that
    // can be written.
    std::vector<unsigned char> out(len + 16);
    size_t written = 0;
    // EVP takes int lengths; big inputs go in pieces.
    constexpr size_t kChunk = 1 << 20;
    for (size_t done = 0; done < len;) {
        const size_t piece = std::min(kChunk, len - done);
        int n = 0;
        if (EVP_CipherUpdate(ctx.get(), out.data() + written, &n, data + done, static_cast<int>(piece)) != 1) {
            ERR_clear_error();
            return std::nullopt;
        }
        // The count may differ from the piece's size: EVP holds back a partial block, and on
        // padded decryption also the last full one, until more data or the final call comes.
        written += static_cast<size_t>(n);
        done += piece;
    }
    int n = 0;
    // Fails on bad padding, or on a partial block without padding.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &n) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    // Cuts the spare room off: 32 bytes of ciphertext holding 20 bytes of plaintext leave 20 of
    // the 48 allocated.
    out.resize(written + static_cast<size_t>(n));
    return out;
}

const EVP_MD* digestFor(KeyDigest d) {
    switch (d) {
        case KeyDigest::Md5: return EVP_md5();
        case KeyDigest::Sha256: return EVP_sha256();
        case KeyDigest::Sha1: break;
    }
    // Sha1 leaves the switch to end here, so the function returns a digest for a value outside the
    // enum as well.
    return EVP_sha1();
}

}  // namespace

std::vector<unsigned char> aes256CbcEncrypt(const AesKey256& key, const AesIv& iv, const unsigned char* data,
                                            size_t len) {
    auto out = runCipher(EVP_aes_256_cbc(), key, iv.data(), true, true, data, len);
    return out ? std::move(*out) : std::vector<unsigned char>();
}

std::vector<unsigned char> aes256CbcEncrypt(const AesKey256& key, const AesIv& iv,
                                            const std::vector<unsigned char>& plaintext) {
    return aes256CbcEncrypt(key, iv, plaintext.data(), plaintext.size());
}

std::optional<std::vector<unsigned char>> aes256CbcDecrypt(const AesKey256& key, const AesIv& iv,
                                                           const unsigned char* data, size_t len) {
    return runCipher(EVP_aes_256_cbc(), key, iv.data(), false, true, data, len);
}

std::optional<std::vector<unsigned char>> aes256CbcDecrypt(const AesKey256& key, const AesIv& iv,
                                                           const std::vector<unsigned char>& ciphertext) {
    return aes256CbcDecrypt(key, iv, ciphertext.data(), ciphertext.size());
}

std::optional<std::vector<unsigned char>> aes256EcbEncrypt(const AesKey256& key, const unsigned char* data,
                                                           size_t len, bool padded) {
    // ECB chains nothing between blocks and takes no IV, hence the null.
    return runCipher(EVP_aes_256_ecb(), key, nullptr, true, padded, data, len);
}

std::optional<std::vector<unsigned char>> aes256EcbEncrypt(const AesKey256& key,
                                                           const std::vector<unsigned char>& plaintext, bool padded) {
    return aes256EcbEncrypt(key, plaintext.data(), plaintext.size(), padded);
}

std::optional<std::vector<unsigned char>> aes256EcbDecrypt(const AesKey256& key, const unsigned char* data,
                                                           size_t len, bool padded) {
    return runCipher(EVP_aes_256_ecb(), key, nullptr, false, padded, data, len);
}

std::optional<std::vector<unsigned char>> aes256EcbDecrypt(const AesKey256& key,
                                                           const std::vector<unsigned char>& ciphertext, bool padded) {
    return aes256EcbDecrypt(key, ciphertext.data(), ciphertext.size(), padded);
}

// The key and IV need 48 bytes of digest output. SHA-1 gives 20 a time, so the key is D_1 and 12
// bytes of D_2, and the IV the other 8 of D_2 and 8 of D_3; MD5 needs exactly three digests,
// SHA-256 one and a half.
AesKeyIv evpBytesToKey(const std::string& password, const unsigned char salt[8], int rounds, KeyDigest digest) {
    AesKeyIv out;
    // OpenSSL reads the count as unsigned: a negative one would loop for ages.
    const int count = std::max(rounds, 1);
    // Returns the key length on success, so anything but 32 counts as failure.
    if (EVP_BytesToKey(EVP_aes_256_cbc(), digestFor(digest), salt,
                       reinterpret_cast<const unsigned char*>(password.data()), static_cast<int>(password.size()),
                       count, out.key.data(), out.iv.data()) != static_cast<int>(out.key.size())) {
        ERR_clear_error();
        out = AesKeyIv();
    }
    return out;
}

}  // namespace engine
