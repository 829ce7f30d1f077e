/*
 * Checks AES-256 in ECB and CBC mode, and the derivation of a key and IV from a password, against
 * known answers and by round trips. Expected values are written as hex, turned into bytes by
 * fromHex and fixed, and results are turned back by hex for comparison. The tests share one key,
 * IV and plaintext. CBC encryption always pads, whereas the ECB calls take a flag, and input that
 * can't be processed comes back as nullopt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/crypto/AES.h"
#include "engine/crypto/MD5.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Reads two digits at a time. A single digit left at the end is ignored, and an empty string gives
// no bytes.
Bytes fromHex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Takes the first N bytes, so the string must hold at least 2 * N hex digits: 64 for the key, 32
// for the IV. A shorter one would make the copy read past the end of `b`.
template <size_t N>
std::array<unsigned char, N> fixed(const std::string& hex) {
    const Bytes b = fromHex(hex);
    std::array<unsigned char, N> out{};
    std::copy(b.begin(), b.begin() + N, out.begin());
    return out;
}

std::string hex(const Bytes& b) { return engine::toHex(b.data(), b.size()); }

// NIST SP 800-38A, appendix F: the AES-256 key and the four plaintext blocks.
const auto kNistKey = fixed<32>("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
// The two literals join into 128 digits, or 64 bytes. Being exactly four blocks, they can also be
// encrypted without padding.
const Bytes kNistPlain = fromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const auto kNistIv = fixed<16>("000102030405060708090a0b0c0d0e0f");

// F.1.5 ECB-AES256.Encrypt
const std::string kEcbCipher =
    "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
    "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7";
// F.2.5 CBC-AES256.Encrypt
const std::string kCbcCipher =
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

TEST(AES, EcbUnpaddedMatchesNist) {
    auto c = engine::aes256EcbEncrypt(kNistKey, kNistPlain, false);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(hex(*c), kEcbCipher);
    // The decrypted value is an optional compared with plain bytes, so a refusal counts as a
    // mismatch and needs no check of its own.
    EXPECT_EQ(engine::aes256EcbDecrypt(kNistKey, fromHex(kEcbCipher), false), kNistPlain);
}

TEST(AES, CbcMatchesNistAndPadsWithAWholeBlock) {
    // The padding block comes after the NIST blocks, so they are unchanged.
    const Bytes c = engine::aes256CbcEncrypt(kNistKey, kNistIv, kNistPlain);
    // PKCS#7 adds padding even when the data already fills its last block: 64 bytes become 80.
    ASSERT_EQ(c.size(), kNistPlain.size() + 16);
    EXPECT_EQ(hex(Bytes(c.begin(), c.begin() + 64)), kCbcCipher);
    EXPECT_EQ(engine::aes256CbcDecrypt(kNistKey, kNistIv, c), kNistPlain);
}

TEST(AES, PaddedCiphertextMatchesOpensslCommandLine) {
    // printf 'castle gate' | openssl enc -aes-256-cbc -K <NIST key> -iv <NIST iv>   (and -aes-256-ecb)
    const std::string plain = "castle gate";
    // Eleven bytes take five bytes of padding, so each mode yields exactly one block.
    const Bytes p(plain.begin(), plain.end());
    EXPECT_EQ(hex(engine::aes256CbcEncrypt(kNistKey, kNistIv, p)), "eb42cb2891ec89bd31af4e0616b70905");
    EXPECT_EQ(hex(*engine::aes256EcbEncrypt(kNistKey, p, true)), "408911a38d60b1acd2a363561d2dde13");
}

TEST(AES, PaddedRoundTripsAtBlockEdges) {
    // The lengths sit on and beside multiples of 16, where the amount of padding jumps from one
    // byte to a whole block.
    for (size_t len : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        SCOPED_TRACE(len);
        Bytes p(len);
        for (size_t i = 0; i < len; ++i) p[i] = static_cast<unsigned char>(i * 13 + 5);
        // Length 15 gives (0 + 1) * 16 = 16, length 16 gives 32, and length 0 still gives 16.
        const size_t padded = (len / 16 + 1) * 16;
        const Bytes cbc = engine::aes256CbcEncrypt(kNistKey, kNistIv, p);
        EXPECT_EQ(cbc.size(), padded);
        EXPECT_EQ(engine::aes256CbcDecrypt(kNistKey, kNistIv, cbc), p);
        const auto ecb = engine::aes256EcbEncrypt(kNistKey, p, true);
        ASSERT_TRUE(ecb.has_value());
        EXPECT_EQ(ecb->size(), padded);
        EXPECT_EQ(engine::aes256EcbDecrypt(kNistKey, *ecb, true), p);
    }
}

TEST(AES, WrongKeyOrDamagedDataIsRefused) {
    // These ciphertexts decrypt under the wrong key to a last byte of 0x19 and
    // 0x88, which no PKCS#7 padding has.
    auto wrongKey = kNistKey;
    // Changes a single bit of the key.
    wrongKey[31] ^= 0x01;
    // Only the padding can reveal the wrong key here, so the expectation is tied to these exact
    // ciphertexts. With another key or text, the last decrypted byte has to be worked out again.
    EXPECT_EQ(engine::aes256CbcDecrypt(wrongKey, kNistIv, fromHex("eb42cb2891ec89bd31af4e0616b70905")), std::nullopt);
    EXPECT_EQ(engine::aes256EcbDecrypt(wrongKey, fromHex("408911a38d60b1acd2a363561d2dde13"), true), std::nullopt);

    const Bytes good = fromHex("eb42cb2891ec89bd31af4e0616b70905");
    // Fifteen bytes are not a whole block, so this is refused whatever the key.
    EXPECT_EQ(engine::aes256CbcDecrypt(kNistKey, kNistIv, Bytes(good.begin(), good.end() - 1)), std::nullopt);
    // Padded output has at least one block, so empty ciphertext can't be genuine.
    EXPECT_EQ(engine::aes256CbcDecrypt(kNistKey, kNistIv, Bytes()), std::nullopt);
}

TEST(AES, UnpaddedEcbNeedsWholeBlocks) {
    EXPECT_EQ(engine::aes256EcbEncrypt(kNistKey, Bytes(17), false), std::nullopt);
    EXPECT_EQ(engine::aes256EcbDecrypt(kNistKey, Bytes(15), false), std::nullopt);
    // Nothing is zero whole blocks, which is valid without padding: the result holds an empty
    // vector and is not nullopt.
    EXPECT_EQ(engine::aes256EcbEncrypt(kNistKey, Bytes(), false), Bytes());
    // Unpadded decryption keeps whatever the last block holds.
    const auto c = engine::aes256EcbEncrypt(kNistKey, Bytes(32, 0xff), false);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(engine::aes256EcbDecrypt(kNistKey, *c, false), Bytes(32, 0xff));
    // The same ciphertext is refused once padding is expected, because its last byte, 0xff, would
    // mean 255 bytes of padding and a block has 16.
    EXPECT_EQ(engine::aes256EcbDecrypt(kNistKey, *c, true), std::nullopt);
}

// Key and IV together need 48 bytes. SHA-1 gives 20 at a time, so three digests are joined and the
// last 12 bytes dropped; the IV is then the last 8 bytes of the second digest and the first 8 of
// the third. MD5 gives 16 at a time, so three digests fit exactly.
TEST(AES, EvpBytesToKeyKnownAnswers) {
    // Computed once with python3 hashlib: D_i = H^rounds(D_{i-1} || password || salt).
    // The one-round SHA-1 line matches `openssl enc -aes-256-cbc -md sha1 -S 73616c7401020304 -k 'castle gate' -P`.
    const unsigned char salt[8] = {0x73, 0x61, 0x6c, 0x74, 0x01, 0x02, 0x03, 0x04};
    struct Case {
        // Null means that no salt is hashed, which gives a different key from the salted case with
        // the same rounds.
        const unsigned char* salt;
        int rounds;
        engine::KeyDigest digest;
        const char* key;
        const char* iv;
    };
    const Case cases[] = {
        {salt, 5, engine::KeyDigest::Sha1, "702825c7e8f53f9e264a0982a9f501318b3aea2824b0a4ba6a6a2f76d9d7bf27",
         "27cade0946f52d8d8f3cb5c4f6c1fc00"},
        {salt, 1, engine::KeyDigest::Sha1, "ad3a3d9bcf54060b7fc2958560a3dcde57cd43aecaa54c82d251bad544823c15",
         "d4a01b12deb35929b677b3532b9b39d8"},
        {nullptr, 5, engine::KeyDigest::Sha1, "359af6ccd8730a81ba2f452ba2e3e13dc63075e9c2e430910133b9331b5c2a05",
         "d52a0cb40ab4d80ea0c4449b2317fa35"},
        {salt, 5, engine::KeyDigest::Md5, "63317be53ba848bea71669df8422014287bfbd5619868e14b48fadd9cb36dfb5",
         "6aeb599192d0a05c27261580c7980743"},
        // Rounds below one count as one.
        {salt, 0, engine::KeyDigest::Sha1, "ad3a3d9bcf54060b7fc2958560a3dcde57cd43aecaa54c82d251bad544823c15",
         "d4a01b12deb35929b677b3532b9b39d8"},
        {salt, -3, engine::KeyDigest::Sha1, "ad3a3d9bcf54060b7fc2958560a3dcde57cd43aecaa54c82d251bad544823c15",
         "d4a01b12deb35929b677b3532b9b39d8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto k = engine::evpBytesToKey("castle gate", c.salt, c.rounds, c.digest);
        EXPECT_EQ(engine::toHex(k.key.data(), k.key.size()), c.key);
        EXPECT_EQ(engine::toHex(k.iv.data(), k.iv.size()), c.iv);
    }
}

}  // namespace
