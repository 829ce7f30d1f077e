/*
 * Checks Base64 encoding and strict decoding, through the forms that return strings or optionals
 * and through the C-style forms that return a length and hand over a buffer. Whitespace and stray
 * low bits are accepted, while wrong padding or foreign characters make the whole decode fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/crypto/Base64.h"

namespace {

// Builds the string from the full range, so a zero byte in the decoded data would not cut it
// short.
std::string text(const std::vector<unsigned char>& v) { return std::string(v.begin(), v.end()); }

struct Vector {
    const char* plain;
    const char* encoded;
};

// RFC 4648, section 10.
const Vector kRfcVectors[] = {
    {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, RfcVectorsEncodeAndDecode) {
    for (const auto& v : kRfcVectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(engine::base64Encode(std::string(v.plain)), v.encoded);
        auto decoded = engine::base64Decode(v.encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(text(*decoded), v.plain);
    }
}

TEST(Base64, AllByteValuesRoundTripWithoutLineBreaks) {
    std::vector<unsigned char> bytes;
    // Since 7 is odd, i * 7 runs through all 256 byte values before repeating. The 769 bytes hold
    // three such runs, which put each value in each place of a three-byte group, and one extra
    // byte that forces "==" at the end.
    for (int i = 0; i < 3 * 256 + 1; ++i) bytes.push_back(static_cast<unsigned char>(i * 7));
    const std::string encoded = engine::base64Encode(bytes.data(), bytes.size());
    EXPECT_EQ(encoded.find_first_of("\r\n"), std::string::npos);
    // Rounds up to whole groups: (769 + 2) / 3 * 4 = 1028 characters.
    EXPECT_EQ(encoded.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(engine::base64Decode(encoded), bytes);
    // Both non-letter characters of the standard alphabet.
    EXPECT_EQ(engine::base64Encode(std::string("\xfb\xff")), "+/8=");
}

TEST(Base64, WhitespaceIsSkipped) {
    EXPECT_EQ(text(*engine::base64Decode("Zm9v\r\nYmFy\n")), "foobar");
    // Whitespace may split a group of four and even stand between the padding signs.
    EXPECT_EQ(text(*engine::base64Decode(" Zm 9v\tYg = = ")), "foob");
    EXPECT_EQ(text(*engine::base64Decode(" \r\n")), "");
}

// "Zh" carries the bits 011001 100001. The first eight make 0x66, "f", and the remaining 0001 is
// dropped, so it decodes just like "Zg==".
TEST(Base64, UnusedLowBitsAreIgnored) { EXPECT_EQ(text(*engine::base64Decode("Zh==")), "f"); }

TEST(Base64, MalformedInputIsRefused) {
    const std::string bad[] = {
        "Zg",            // padding missing
        "Zg=",           // padding short
        "Zm9vY",         // length not a multiple of four
        "Z===",          // padding in the second place
        "====",          // padding only
        "=Zg=",          // padding first
        "Zg=a",          // data after padding
        "Zg==Zg==",      // a second quantum after a padded one
        "Zg===",         // too much padding
        "Zm9v!",         // outside the alphabet
        "Zm-_",          // the URL-safe alphabet is not this one
        std::string("Zm\0v", 4),  // embedded NUL
        "Zm9v\xc3\xa9",  // non-ASCII
    };
    for (const auto& s : bad) {
        SCOPED_TRACE(s);
        EXPECT_FALSE(engine::base64Decode(s).has_value());
    }
}

TEST(Base64, CStyleFormsReturnLengthAndBufferOrMinusOne) {
    const std::string in = "Zm9vYmE=";
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    int n = engine::base64Decode(reinterpret_cast<const unsigned char*>(in.data()), in.size(), &out);
    ASSERT_EQ(n, 5);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 5), "fooba");
    // The caller owns the buffer, which must be freed with delete[].
    delete[] out;

    const std::string bad = "Zm9vYmE";
    // Starts from a non-null value so that the null check below proves the failing call reset the
    // pointer.
    out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(engine::base64Decode(reinterpret_cast<const unsigned char*>(bad.data()), bad.size(), &out), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(engine::base64Decode(nullptr, 4, &out), -1);

    // Empty results still come with a buffer to free.
    EXPECT_EQ(engine::base64Decode(reinterpret_cast<const unsigned char*>(""), 0, &out), 0);
    EXPECT_NE(out, nullptr);
    delete[] out;

    char* encoded = nullptr;
    // The returned 8 leaves out the terminator, which the buffer must still have for the string
    // comparison below.
    ASSERT_EQ(engine::base64Encode(reinterpret_cast<const unsigned char*>("foob"), 4, &encoded), 8);
    EXPECT_STREQ(encoded, "Zm9vYg==");
    delete[] encoded;
}

}  // namespace
