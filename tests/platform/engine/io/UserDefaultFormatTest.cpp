/*
 * Pins down the text format behind the key-value store: which bytes count as valid UTF-8, the
 * exact text the encoder writes, and what the decoder takes or refuses. Calls to the decoder go
 * through the small decode() helper, which passes the text with its length. Several tests seed the
 * output map first, so that a successful decode has to replace the old content and a failed one
 * has to leave it alone.
 */
#include "engine/io/UserDefaultFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::decodeUserDefaultStore;
using engine::encodeUserDefaultStore;
using engine::UserDefaultValues;

bool decode(const std::string& text, UserDefaultValues* out, std::string* error = nullptr) {
    return decodeUserDefaultStore(text.data(), text.size(), out, error);
}

TEST(UserDefaultFormatTest, Utf8CheckIsStrict) {
    // The upper limit is tested from both sides: f4 8f bf bf is U+10FFFF and passes, f4 90 80 80
    // would be 0x110000 and fails. The text with a NUL inside needs its length of 10, or it would
    // end at the NUL.
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ascii", true},
        {std::string("nul\0inside", 10), true},
        {"\xc3\xa9", true},                  // é
        {"\xe5\x9f\x8e", true},              // 城
        {"\xf0\x9f\x8f\xb0", true},          // U+1F3F0
        {"\xf4\x8f\xbf\xbf", true},          // U+10FFFF
        {"\x80", false},                     // lone continuation
        {"\xc3", false},                     // cut short
        {"\xe5\x9f", false},                 // cut short
        {"\xc0\xaf", false},                 // overlong "/"
        {"\xe0\x80\xaf", false},             // overlong "/"
        {"\xf0\x80\x80\xaf", false},         // overlong "/"
        {"\xed\xa0\x80", false},             // surrogate
        {"\xf4\x90\x80\x80", false},         // above U+10FFFF
        {"\xff", false},
        {"\xc3\x28", false},                 // bad continuation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(engine::isValidUtf8(c.text), c.valid);
    }
}

TEST(UserDefaultFormatTest, TextPairsStayReadableOthersGoToBase64) {
    // One bad half sends the whole pair to Base64: the key ff has a plain value, while "bin" is a
    // plain key whose value ends in fe. The bytes 61 62 fe become "YWL+".
    const UserDefaultValues values{{"name", "Ann"}, {"\xff", "x"}, {"bin", "ab\xfe"}};
    const std::string text = encodeUserDefaultStore(values);
    EXPECT_EQ(text,
              "{\n"
              "  \"binary\" : \n"
              "  {\n"
              "    \"/w==\" : \"eA==\",\n"
              "    \"Ymlu\" : \"YWL+\"\n"
              "  },\n"
              "  \"values\" : \n"
              "  {\n"
              "    \"name\" : \"Ann\"\n"
              "  },\n"
              "  \"version\" : 1\n"
              "}\n");
    UserDefaultValues back;
    ASSERT_TRUE(decode(text, &back));
    EXPECT_EQ(back, values);

    UserDefaultValues empty{{"seed", "1"}};
    ASSERT_TRUE(decode(encodeUserDefaultStore({}), &empty));
    EXPECT_TRUE(empty.empty());
}

TEST(UserDefaultFormatTest, HandWrittenFilesAreAccepted) {
    UserDefaultValues out;
    // The three JSON escapes give 1 + 1 + 3 = 5 bytes, hence the length in the expected string.
    // The unknown member "comment" is skipped.
    ASSERT_TRUE(decode("{\"version\":1,\"values\":{\"a\":\"\\u0000\\n\\u57ce\"},\"comment\":[1,2]}", &out));
    EXPECT_EQ(out, (UserDefaultValues{{"a", std::string("\0\n\xe5\x9f\x8e", 5)}}));
    // out still holds "a" here, so a file without "values" has to clear it.
    ASSERT_TRUE(decode("{\"version\":1}", &out));
    EXPECT_TRUE(out.empty());
}

TEST(UserDefaultFormatTest, DamagedFilesAreRejectedWithAReason) {
    // "YQ==" is the letter a, which makes the last case the same key in both sections. In "YR=="
    // the second character stands for 010001; its low four bits belong to no byte and must be
    // zero.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "empty"},
        {"{\"version\":1,\"values\":{\"a\":\"b\"}", "JSON"},
        {"{\"version\":1,\"values\":{\"a\":\"b\"}}x", "JSON"},
        {"[1]", "JSON"},
        {"\"just a string\"", "JSON"},
        {"{\"values\":{}}", "version"},
        {"{\"version\":2,\"values\":{}}", "version"},
        {"{\"version\":\"1\",\"values\":{}}", "version"},
        {"{\"version\":1,\"values\":[]}", "\"values\""},
        {"{\"version\":1,\"values\":{\"a\":1}}", "not a string"},
        {"{\"version\":1,\"values\":{\"a\":\"b\",\"a\":\"c\"}}", "JSON"},
        {"{\"version\":1,\"binary\":\"x\"}", "\"binary\""},
        {"{\"version\":1,\"binary\":{\"YQ==\":1}}", "Base64"},
        {"{\"version\":1,\"binary\":{\"YQ=\":\"YQ==\"}}", "Base64"},
        {"{\"version\":1,\"binary\":{\"YR==\":\"YQ==\"}}", "Base64"},  // spare bits set
        {"{\"version\":1,\"binary\":{\"Y=Q=\":\"YQ==\"}}", "Base64"},
        {"{\"version\":1,\"binary\":{\"YQ==\":\"Y Q==\"}}", "Base64"},
        {"{\"version\":1,\"values\":{\"a\":\"1\"},\"binary\":{\"YQ==\":\"Mg==\"}}", "twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        UserDefaultValues out{{"untouched", "yes"}};
        std::string error;
        EXPECT_FALSE(decode(c.text, &out, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(out.size(), 1u);
    }
    // Deep nesting is refused, not a crash.
    UserDefaultValues out;
    // No error string is passed, so a refusal must also work with a null error pointer.
    EXPECT_FALSE(decode("{\"version\":1,\"x\":" + std::string(100000, '['), &out));
}

}  // namespace
