#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "StorageFixture.h"
#include "engine/crypto/AES.h"
#include "engine/crypto/MD5.h"
#include "java/JavaRegistry.h"
#include "libs/LibPlatformMisc/OpenUrl.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace {

using utiltest::StorageTest;

struct Buffer {
    unsigned char* data = nullptr;
    int length = 0;
    ~Buffer() { std::free(data); }
    std::string text() const { return data ? std::string(reinterpret_cast<char*>(data), length) : std::string(); }
};

const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
int len(const std::string& s) { return static_cast<int>(s.size()); }

void encrypt(const std::string& plain, const std::string& password, Buffer& out) {
    out.data = libplatformmisc::encryptAES256CBC(bytes(plain), len(plain), bytes(password), len(password),
                                                 &out.length);
}

void decrypt(const std::string& cipher, const std::string& password, Buffer& out) {
    out.data = libplatformmisc::decryptAES256CBC(bytes(cipher), len(cipher), bytes(password), len(password),
                                                 &out.length);
}

class PlatformMiscTest : public StorageTest {};

// Computed independently (SHA-1 five rounds over password and the built-in
// salt, then openssl enc): pins the derivation that stored records rely on.
TEST_F(PlatformMiscTest, CbcMatchesTheKnownAnswerForTheBuiltInSalt) {
    Buffer cipher;
    encrypt("hello", "abc", cipher);
    ASSERT_NE(cipher.data, nullptr);
    EXPECT_EQ(engine::toHex(cipher.data, static_cast<size_t>(cipher.length)), "6adc5de621a7ae5a356cacd02c757816");
}

TEST_F(PlatformMiscTest, CbcRoundTripsWithPaddingOfOneToSixteenBytes) {
    for (int n : {0, 1, 15, 16, 17, 31, 32, 100}) {
        std::string plain(static_cast<size_t>(n), '\0');
        for (int i = 0; i < n; ++i) plain[static_cast<size_t>(i)] = static_cast<char>(i * 7);
        Buffer cipher;
        encrypt(plain, "pw", cipher);
        ASSERT_NE(cipher.data, nullptr) << n;
        EXPECT_EQ(cipher.length, (n / 16 + 1) * 16) << n;
        Buffer back;
        decrypt(cipher.text(), "pw", back);
        ASSERT_NE(back.data, nullptr) << n;
        EXPECT_EQ(back.text(), plain) << n;
    }
}

TEST_F(PlatformMiscTest, ASecondPasswordGetsItsOwnKey) {
    Buffer first, second;
    encrypt("same text", "one", first);
    encrypt("same text", "two", second);
    ASSERT_TRUE(first.data && second.data);
    EXPECT_NE(first.text(), second.text());
    Buffer back;
    decrypt(second.text(), "two", back);
    EXPECT_EQ(back.text(), "same text");
    Buffer wrong;
    decrypt(first.text(), "two", wrong);
    EXPECT_NE(wrong.text(), "same text");
}

TEST_F(PlatformMiscTest, DamagedCipherTextsAreRefused) {
    Buffer cipher;
    encrypt("a text that fills more than one block", "pw", cipher);
    std::string good = cipher.text();
    std::string lastByteFlipped = good;
    lastByteFlipped.back() = static_cast<char>(lastByteFlipped.back() ^ 0x5a);
    const std::vector<std::string> damaged = {"", good.substr(0, good.size() - 1), good.substr(0, 5),
                                              lastByteFlipped};
    for (const auto& bad : damaged) {
        Buffer out;
        out.length = 77;
        decrypt(bad, "pw", out);
        EXPECT_EQ(out.data, nullptr) << bad.size();
        EXPECT_EQ(out.length, 0);
    }
}

TEST_F(PlatformMiscTest, BadArgumentsGiveNothing) {
    int length = 5;
    EXPECT_EQ(libplatformmisc::encryptAES256CBC(bytes("abc"), -1, bytes("pw"), 2, &length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(libplatformmisc::encryptAES256CBC(nullptr, 3, bytes("pw"), 2, &length), nullptr);
    EXPECT_EQ(libplatformmisc::encryptAES256CBC(bytes("abc"), 3, nullptr, 2, &length), nullptr);
    EXPECT_EQ(libplatformmisc::encryptAES256CBC(bytes("abc"), 3, bytes("pw"), 2, nullptr), nullptr);
    EXPECT_EQ(libplatformmisc::decryptAES256CBC(nullptr, 16, bytes("pw"), 2, &length), nullptr);
}

TEST_F(PlatformMiscTest, CacheFolderPathIsMadeWithOwnerOnlyAccess) {
    EXPECT_EQ(libplatformmisc::getFilePathCaches(nullptr), writable + "cache");
    struct stat st;
    ASSERT_EQ(::stat((writable + "cache").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(libplatformmisc::getFilePathCaches("Assets/x.png"), writable + "cache/Assets/x.png");
}

TEST_F(PlatformMiscTest, CacheFolderThatExistsKeepsItsMode) {
    ASSERT_EQ(::mkdir((writable + "cache").c_str(), 0755), 0);
    ::chmod((writable + "cache").c_str(), 0755);
    libplatformmisc::getFilePathCaches("a");
    struct stat st;
    ASSERT_EQ(::stat((writable + "cache").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

engine::AesKey256 testKey() {
    engine::AesKey256 key;
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(0x30 + i);
    return key;
}

TEST_F(PlatformMiscTest, MixPieDeciphersEcbAndTerminatesTheText) {
    const std::string plain = "PK\x03\x04 archive bytes of some length";
    auto cipher = engine::aes256EcbEncrypt(testKey(), bytes(plain), plain.size(), true);
    ASSERT_TRUE(cipher);
    unsigned char* out = nullptr;
    int n = libplatformmisc::mixPie(cipher->data(), static_cast<int>(cipher->size()), testKey().data(), &out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(n, len(plain));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n)), plain);
    EXPECT_EQ(out[n], '\0');
    std::free(out);
}

TEST_F(PlatformMiscTest, MixPieFailuresStoreNull) {
    auto cipher = engine::aes256EcbEncrypt(testKey(), bytes("sixteen byte txt"), 16, true);
    ASSERT_TRUE(cipher);
    const engine::AesKey256 key = testKey();
    engine::AesKey256 otherKey = key;
    otherKey[0] ^= 1;
    struct Case {
        const char* what;
        const unsigned char* data;
        int length;
        const unsigned char* key;
    } cases[] = {
        {"not whole blocks", cipher->data(), 17, key.data()},
        {"empty", cipher->data(), 0, key.data()},
        {"no data", nullptr, 16, key.data()},
        {"no key", cipher->data(), 32, nullptr},
        {"wrong key", cipher->data(), 32, otherKey.data()},
    };
    for (const auto& c : cases) {
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(libplatformmisc::mixPie(c.data, c.length, c.key, &out), 0) << c.what;
        EXPECT_EQ(out, nullptr) << c.what;
    }
}

}  // namespace

namespace {

const char* kMiscClass = "fernwhist/brackenmoor/libplatformmisc/PlatformMiscInvoke";

TEST(OpenUrl, OpensOnlyWebAddressesAndThePartnerSchemes) {
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://www.vornhall.example/rule", true}, {"http://a.example", true},
        {"HTTPS://A.EXAMPLE/x", true},                {"skarrow://open", true},
        {"ostelle://open?x=1", true},                 {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},                {"intent://x#Intent;end", false},
        {"https:/no-slashes", false},                 {"https://a.example/ b", false},
        {"", false},                                   {"://x", false},
        {"market://details?id=x", false},             {"www.vornhall.example", false},
    };
    java::JavaRegistry& registry = java::JavaRegistry::getInstance();
    registry.scriptAnswer(kMiscClass, "openUrlC2J", "(Ljava/lang/String;)V", java::JavaValue());
    for (const auto& c : cases) {
        EXPECT_EQ(libplatformmisc::isOpenableUrl(c.url), c.openable) << c.url;
        registry.clearCalls();
        EXPECT_EQ(libplatformmisc::openUrl(c.url), c.openable) << c.url;
        EXPECT_EQ(registry.calls().size(), c.openable ? 1u : 0u) << c.url;
    }
    registry.scriptAnswer(kMiscClass, "isAppInstalledC2J", "(Ljava/lang/String;)Z", java::JavaValue(true));
    EXPECT_TRUE(libplatformmisc::isAppInstalled("skarrow://open"));
    EXPECT_FALSE(libplatformmisc::isAppInstalled("evil://open")) << "never asked about other schemes";
    registry.reset();
}

}  // namespace
