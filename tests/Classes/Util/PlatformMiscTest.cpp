/*
 * Checks the platform helpers: password-based AES-256-CBC, the key settings read from the
 * environment, the cache folder, the ECB deciphering of mixPie and the filter on addresses to
 * open. The cipher results come back as memory that the caller frees, with null standing for
 * refusal. Key settings and derived keys are shared by the whole process, so a changed setting
 * takes effect only after it is loaded and the engine state is reset, in that order. Tests that
 * change the environment or script the Java side put it back, as later tests count on the
 * defaults.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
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
#include "libs/LibPlatformMisc/Secrets.h"

namespace {

using utiltest::StorageTest;

// Owns one result and frees it at the end of the scope. It is passed by reference, because a copy
// would free the same memory twice.
struct Buffer {
    unsigned char* data = nullptr;
    int length = 0;
    ~Buffer() { std::free(data); }
    // Built from the length, so zero bytes inside the data survive. Null gives an empty string as
    // well, so a test that must tell refusal from an empty result looks at data first.
    std::string text() const { return data ? std::string(reinterpret_cast<char*>(data), length) : std::string(); }
};

// The pointer is good only as long as the string lives; a temporary lasts until the end of the
// full expression, which covers a call it is passed to.
const unsigned char* bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }
int len(const std::string& s) { return static_cast<int>(s.size()); }

// Expects an empty Buffer, since a pointer already in it would be overwritten without being freed.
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
    // Stops the test here on null, so that toHex is not given a null pointer. Five bytes pad to
    // one block, hence 32 hex digits.
    ASSERT_NE(cipher.data, nullptr);
    EXPECT_EQ(engine::toHex(cipher.data, static_cast<size_t>(cipher.length)), "6adc5de621a7ae5a356cacd02c757816");
}

// Sets an environment variable for one scope, and the keys from it; both
// are as before afterwards.
class ScopedKeySetting {
public:
    // Changes only the environment; the test has to load the settings itself. The old value is
    // noted before setenv and copied into a string, because the pointer from getenv may not
    // outlast the change. The name is kept as a bare pointer, so it has to outlive the object, as
    // a literal does.
    ScopedKeySetting(const char* name, const char* value) : name_(name), had_(std::getenv(name) != nullptr) {
        if (had_) saved_ = std::getenv(name);
        ::setenv(name, value, 1);
    }
    ~ScopedKeySetting() {
        if (had_) {
            ::setenv(name_, saved_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
        // The order matters: the environment is already restored, the settings are read from it
        // again, and the reset then drops the key derived from the old salt. Without the reset the
        // next test would go on with that key.
        std::string error;
        secrets::loadCipherKeySettings(error);
        engine::resetAllState();
    }

private:
    const char* name_;
    bool had_;
    std::string saved_;
};

TEST_F(PlatformMiscTest, TheSaltSettingReplacesTheBuiltInOneAndItsDefaultKeepsTheKnownAnswer) {
    const std::string known = "6adc5de621a7ae5a356cacd02c757816";
    struct Case {
        // The first two spell the same bytes in lower and upper case, so both must give the known
        // answer.
        const char* salt;
        bool builtIn;
    } cases[] = {{"3e9107c45ad2681f", true}, {"3E9107C45AD2681F", true}, {"0011223344556677", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.salt);
        ScopedKeySetting setting("VORNHALL_CIPHER_SALT", c.salt);
        std::string error;
        ASSERT_TRUE(secrets::loadCipherKeySettings(error)) << error;
        engine::resetAllState();  // the derived key is kept until a reset
        Buffer cipher;
        encrypt("hello", "abc", cipher);
        ASSERT_NE(cipher.data, nullptr);
        // Checks both directions: the built-in salt must give the known text, and the other salt
        // must not.
        EXPECT_EQ(engine::toHex(cipher.data, static_cast<size_t>(cipher.length)) == known, c.builtIn);
        Buffer back;
        decrypt(cipher.text(), "abc", back);
        EXPECT_EQ(back.text(), "hello");
    }
    // Unset again: the built-in salt.
    Buffer cipher;
    // The last setting went out of scope with the loop, so this also shows that its destructor
    // brought the built-in salt back into use.
    encrypt("hello", "abc", cipher);
    EXPECT_EQ(engine::toHex(cipher.data, static_cast<size_t>(cipher.length)), known);
}

// Goes through readCipherKeys with a lookup of its own, so the environment is not touched. Hex
// settings need their exact number of digits, 32 for the record key and 16 for the salt and the
// sound key, while the text settings need only be non-empty. An empty value is an error and not
// the same as unset. The cases with a space or 0x have 16 characters, so they fail on the
// character and not on the length.
TEST(CipherKeySettings, EachSettingReplacesItsOwnValueAndAMalformedOneIsNamed) {
    const secrets::CipherKeys builtIn = secrets::builtInCipherKeys();
    EXPECT_EQ(builtIn.soundDecrypterKey, 0x5d2f93c1a8e4076bULL);
    EXPECT_EQ(builtIn.archivePasswordText, "vornhall/assets/archive-password/v1");
    struct Case {
        const char* name;
        const char* value;
        bool ok;
    } cases[] = {
        {"VORNHALL_SAVE_RECORD_KEY", "000102030405060708090a0b0c0d0e0f", true},
        {"VORNHALL_SAVE_RECORD_KEY", "000102030405060708090a0b0c0d0e0", false},    // 31 digits
        {"VORNHALL_SAVE_RECORD_KEY", "000102030405060708090a0b0c0d0e0f00", false},  // 34
        {"VORNHALL_SAVE_RECORD_KEY", "000102030405060708090a0b0c0d0e0g", false},
        {"VORNHALL_CIPHER_SALT", "0001020304050607", true},
        {"VORNHALL_CIPHER_SALT", "", false},
        {"VORNHALL_CIPHER_SALT", "00 1020304050607", false},
        {"VORNHALL_ARCHIVE_PASSWORD", "another text", true},
        {"VORNHALL_ARCHIVE_PASSWORD", "", false},
        {"VORNHALL_DOWNLOAD_KEY", "key/v2", true},
        {"VORNHALL_DOWNLOAD_KEY", "", false},
        {"VORNHALL_SOUND_KEY", "0102030405060708", true},
        {"VORNHALL_SOUND_KEY", "0x02030405060708", false},
        {"VORNHALL_SOUND_KEY", "01020304050607", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        secrets::CipherKeys keys = builtIn;
        std::string error;
        // Null stands for a setting that is not there, so each case sets exactly one.
        const auto lookup = [&](const char* name) { return std::strcmp(name, c.name) == 0 ? c.value : nullptr; };
        ASSERT_EQ(secrets::readCipherKeys(lookup, keys, error), c.ok);
        if (!c.ok) {
            EXPECT_NE(error.find(c.name), std::string::npos) << error;
            // An empty string is found in every string, so this check would fail for an empty
            // value and has to be skipped.
            if (*c.value) {
                EXPECT_EQ(error.find(c.value), std::string::npos) << "never the value: " << error;
            }
            continue;
        }
        // Only its own value changed.
        const std::string name = c.name;
        // Each line works both ways: the named value must have changed and the others must equal
        // the built-in ones. This needs test values that differ from the built-in ones.
        EXPECT_EQ(keys.saveRecordKeyMaterial == builtIn.saveRecordKeyMaterial, name != "VORNHALL_SAVE_RECORD_KEY");
        EXPECT_EQ(keys.cipherSalt == builtIn.cipherSalt, name != "VORNHALL_CIPHER_SALT");
        EXPECT_EQ(keys.archivePasswordText == builtIn.archivePasswordText, name != "VORNHALL_ARCHIVE_PASSWORD");
        EXPECT_EQ(keys.downloadKeyText == builtIn.downloadKeyText, name != "VORNHALL_DOWNLOAD_KEY");
        EXPECT_EQ(keys.soundDecrypterKey == builtIn.soundDecrypterKey, name != "VORNHALL_SOUND_KEY");
    }
    // The hex values in their byte order.
    secrets::CipherKeys keys = builtIn;
    std::string error;
    ASSERT_TRUE(secrets::readCipherKeys(
        [](const char* name) -> const char* {
            // Digits are read with the most significant first, so 01 ends up as the top byte of
            // the 64-bit key.
            if (std::strcmp(name, "VORNHALL_SOUND_KEY") == 0) return "0102030405060708";
            if (std::strcmp(name, "VORNHALL_CIPHER_SALT") == 0) return "a0B1c2D3e4F50617";
            return nullptr;
        },
        keys, error));
    EXPECT_EQ(keys.soundDecrypterKey, 0x0102030405060708ULL);
    // The first two digits make the first byte, and upper and lower case may be mixed.
    const std::array<unsigned char, 8> salt = {0xa0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5, 0x06, 0x17};
    EXPECT_EQ(keys.cipherSalt, salt);
    // With nothing set, the accessors give the built-in values.
    EXPECT_EQ(secrets::soundDecrypterKey(), builtIn.soundDecrypterKey);
    // Holds only while the variables are unset, which is why ScopedKeySetting reloads the settings
    // when it ends.
    EXPECT_STREQ(secrets::downloadKeyText(), builtIn.downloadKeyText.c_str());
}

TEST_F(PlatformMiscTest, CbcRoundTripsWithPaddingOfOneToSixteenBytes) {
    for (int n : {0, 1, 15, 16, 17, 31, 32, 100}) {
        std::string plain(static_cast<size_t>(n), '\0');
        // Gives a zero byte at the start and, from index 19 on, bytes above 0x7F, so code that
        // stopped at a zero or relied on signed chars would be caught.
        for (int i = 0; i < n; ++i) plain[static_cast<size_t>(i)] = static_cast<char>(i * 7);
        Buffer cipher;
        encrypt(plain, "pw", cipher);
        ASSERT_NE(cipher.data, nullptr) << n;
        // Padding is added even to whole blocks: 15 bytes give 16, 16 give 32, 100 give 112 and an
        // empty text gives 16.
        EXPECT_EQ(cipher.length, (n / 16 + 1) * 16) << n;
        Buffer back;
        decrypt(cipher.text(), "pw", back);
        // For n = 0 the text comparison alone would pass on a refusal too.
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
    // A wrong password may end in a padding error, which gives null and so an empty text, or in
    // garbage. Either one passes; only the real text would not.
    EXPECT_NE(wrong.text(), "same text");
}

TEST_F(PlatformMiscTest, EachPasswordKeepsItsOwnKeyAndStoredTextsStillReadAfterCipherClean) {
    // Stored before: "hello" under "abc" with the built-in salt.
    const std::string stored = "6adc5de621a7ae5a356cacd02c757816";
    Buffer first, second, hello;
    encrypt("same text", "one", first);
    encrypt("same text", "two", second);
    // Comes after two other passwords on purpose: a key left over from either of them would give a
    // different cipher text.
    encrypt("hello", "abc", hello);
    EXPECT_EQ(engine::toHex(hello.data, static_cast<size_t>(hello.length)), stored) << "after two other passwords";
    // Every call starts from the IV: the same text enciphers the same.
    Buffer again;
    encrypt("same text", "one", again);
    EXPECT_EQ(again.text(), first.text());
    libplatformmisc::cipherClean();
    libplatformmisc::cipherClean();  // nothing set up: nothing to do
    Buffer back, backStored;
    // The keys were dropped by cipherClean, so deciphering has to derive them from the password
    // and must reach the same ones.
    decrypt(first.text(), "one", back);
    EXPECT_EQ(back.text(), "same text") << "derived anew after cipherClean";
    decrypt(hello.text(), "abc", backStored);
    EXPECT_EQ(backStored.text(), "hello");
}

TEST_F(PlatformMiscTest, DamagedCipherTextsAreRefused) {
    Buffer cipher;
    encrypt("a text that fills more than one block", "pw", cipher);
    std::string good = cipher.text();
    // The 37 bytes of text make a cipher of 48. Changing its last byte scrambles the whole last
    // block when deciphered, so the padding no longer fits. The other three cases fail on their
    // length: 0, 47 and 5 bytes.
    std::string lastByteFlipped = good;
    lastByteFlipped.back() = static_cast<char>(lastByteFlipped.back() ^ 0x5a);
    const std::vector<std::string> damaged = {"", good.substr(0, good.size() - 1), good.substr(0, 5),
                                              lastByteFlipped};
    for (const auto& bad : damaged) {
        Buffer out;
        // Starts at a value that is not zero, so the check below proves that the length is written
        // on refusal as well.
        out.length = 77;
        decrypt(bad, "pw", out);
        EXPECT_EQ(out.data, nullptr) << bad.size();
        EXPECT_EQ(out.length, 0);
    }
}

TEST_F(PlatformMiscTest, BadArgumentsGiveNothing) {
    // Not zero at first, so the 0 checked after the first call must have been stored by it. The
    // last encrypt call passes no place for the length at all, which has to be refused rather than
    // written through.
    int length = 5;
    EXPECT_EQ(libplatformmisc::encryptAES256CBC(bytes("abc"), -1, bytes("pw"), 2, &length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(libplatformmisc::encryptAES256CBC(nullptr, 3, bytes("pw"), 2, &length), nullptr);
    EXPECT_EQ(libplatformmisc::encryptAES256CBC(bytes("abc"), 3, nullptr, 2, &length), nullptr);
    EXPECT_EQ(libplatformmisc::encryptAES256CBC(bytes("abc"), 3, bytes("pw"), 2, nullptr), nullptr);
    EXPECT_EQ(libplatformmisc::decryptAES256CBC(nullptr, 16, bytes("pw"), 2, &length), nullptr);
}

TEST_F(PlatformMiscTest, CacheFolderPathIsMadeWithOwnerOnlyAccess) {
    // Null asks for the folder itself and gives a path without a trailing slash; a name is joined
    // on with one.
    EXPECT_EQ(libplatformmisc::getFilePathCaches(nullptr), writable + "cache");
    struct stat st;
    ASSERT_EQ(::stat((writable + "cache").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(libplatformmisc::getFilePathCaches("Assets/x.png"), writable + "cache/Assets/x.png");
}

TEST_F(PlatformMiscTest, CacheFolderThatExistsKeepsItsMode) {
    // The umask may take bits away from the mode given to mkdir, so chmod sets 0755 exactly. The
    // call must then leave that mode alone and not tighten it to 0700.
    ASSERT_EQ(::mkdir((writable + "cache").c_str(), 0755), 0);
    ::chmod((writable + "cache").c_str(), 0755);
    libplatformmisc::getFilePathCaches("a");
    struct stat st;
    ASSERT_EQ(::stat((writable + "cache").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

// Fixed bytes, 0x30 up to 0x4F, so that separate calls give equal keys.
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
    // The key returned by testKey is a temporary that lasts until this call has returned.
    int n = libplatformmisc::mixPie(cipher->data(), static_cast<int>(cipher->size()), testKey().data(), &out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(n, len(plain));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n)), plain);
    // The terminator lies one past the returned count and is not part of it, so the result can
    // also be read as a C string.
    EXPECT_EQ(out[n], '\0');
    std::free(out);
}

TEST_F(PlatformMiscTest, MixPieFailuresStoreNull) {
    // Sixteen bytes fill a block and get a whole block of padding, so the cipher has 32 bytes. The
    // length of 17 below therefore stays inside the buffer and is wrong only for not being whole
    // blocks.
    auto cipher = engine::aes256EcbEncrypt(testKey(), bytes("sixteen byte txt"), 16, true);
    ASSERT_TRUE(cipher);
    const engine::AesKey256 key = testKey();
    engine::AesKey256 otherKey = key;
    // One changed bit is enough: the last block deciphers to unrelated bytes and its padding does
    // not fit.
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
        // A marker that is not null and is not dereferenced: if mixPie merely left the pointer
        // alone on failure, the null check would fail.
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        EXPECT_EQ(libplatformmisc::mixPie(c.data, c.length, c.key, &out), 0) << c.what;
        EXPECT_EQ(out, nullptr) << c.what;
    }
}

}  // namespace

namespace {

const char* kMiscClass = "fernwhist/brackenmoor/libplatformmisc/PlatformMiscInvoke";

// The scheme is compared without regard to case and must be followed by "://". A space anywhere
// refuses the address, and so does a scheme that is not on the list, such as market or file.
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
        // Cleared each time, so the count below belongs to this address alone.
        registry.clearCalls();
        EXPECT_EQ(libplatformmisc::openUrl(c.url), c.openable) << c.url;
        // A refused address must not reach the Java side at all; returning false after the call
        // would not be enough.
        EXPECT_EQ(registry.calls().size(), c.openable ? 1u : 0u) << c.url;
    }
    // Java is scripted to say yes, so the false for the unknown scheme can only come from the
    // check made before asking.
    registry.scriptAnswer(kMiscClass, "isAppInstalled", "(Ljava/lang/String;)Z", java::JavaValue(true));
    EXPECT_TRUE(libplatformmisc::isAppInstalled("skarrow://open"));
    EXPECT_FALSE(libplatformmisc::isAppInstalled("evil://open")) << "never asked about other schemes";
    // The registry is shared, so the scripted answers are removed before other tests run.
    registry.reset();
}

}  // namespace
