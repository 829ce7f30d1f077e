/*
 * Checks the helpers that read, parse and write Json::Value data. Most input starts as text, goes
 * through parsed, and is then read in one of two ways: the get and to functions convert what they
 * can and fall back to the caller's default, while the read functions store a value only if it
 * already has a fitting type and range. Written text is compared with fixed strings and with the
 * output of JsonCpp's own writer. The tables pair an input with the result it must give, so a
 * change in conversion rules shows up as a failing row.
 */
#include "Util/JsonValue.h"

#include "libs/LibPlatformMisc/UriEncode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <cmath>
#include <string>
#include <vector>

using Util::JsonValue;

namespace {

// Parses the input of a test. A failure is recorded with EXPECT, since ASSERT cannot be used in a
// function that returns a value, and the test then goes on with whatever parse left in v.
Json::Value parsed(const std::string& text) {
    Json::Value v;
    std::string error;
    EXPECT_TRUE(JsonValue::parse(text, v, &error)) << text << ": " << error;
    return v;
}

// Defaults that no case converts to, so a row can say "gives the default".
constexpr int kDefI = -42;
constexpr unsigned kDefU = 42u;
constexpr int64_t kDefI64 = -4242;
constexpr uint64_t kDefU64 = 4242u;
constexpr double kDefD = -0.25;
constexpr float kDefF = -0.5f;
const char* const kDefS = "<def>";

enum B { F, T, D };  // bool result: false, true, the default

// One input with the result expected from the getter of each type. Where a getter cannot represent
// the input, its field holds the matching kDef constant.
struct ConvCase {
    const char* member;  // JSON text of member "v"; null for a missing member
    int i;
    unsigned u;
    int64_t i64;
    uint64_t u64;
    double d;
    float f;
    B b;
    const char* s;
};

constexpr int64_t kMaxI64 = std::numeric_limits<int64_t>::max();
// The lowest int64_t cannot be written as a plain literal, because its digits without the minus
// sign already exceed the type.
constexpr int64_t kMinI64 = std::numeric_limits<int64_t>::min();
constexpr uint64_t kMaxU64 = std::numeric_limits<uint64_t>::max();

// Range is judged after truncation and for each target type: 2147483647.5 becomes 2147483647 and
// fits an int, 2147483648.0 does not, and -0.5 becomes 0 and so fits even the unsigned types.
// 9223372036854775808.0 is one past int64_t but inside uint64_t. Numbers other than zero give
// true, -0.5 included. Reals print with up to 17 significant digits, which turns 3.7 into
// 3.7000000000000002. A float rounds 2147483647 up to 2147483648, but 1e300 is beyond its range
// and gives the default.
const ConvCase kConvCases[] = {
    {nullptr, kDefI, kDefU, kDefI64, kDefU64, kDefD, kDefF, D, kDefS},
    {"null", kDefI, kDefU, kDefI64, kDefU64, kDefD, kDefF, D, kDefS},
    {"true", 1, 1u, 1, 1u, 1.0, 1.f, T, "true"},
    {"false", 0, 0u, 0, 0u, 0.0, 0.f, F, "false"},
    {"0", 0, 0u, 0, 0u, 0.0, 0.f, F, "0"},
    {"7", 7, 7u, 7, 7u, 7.0, 7.f, T, "7"},
    {"-1", -1, kDefU, -1, kDefU64, -1.0, -1.f, T, "-1"},
    {"2147483647", 2147483647, 2147483647u, 2147483647, 2147483647u, 2147483647.0, 2147483648.f, T, "2147483647"},
    {"2147483648", kDefI, 2147483648u, 2147483648LL, 2147483648u, 2147483648.0, 2147483648.f, T, "2147483648"},
    {"-2147483648", -2147483647 - 1, kDefU, -2147483648LL, kDefU64, -2147483648.0, -2147483648.f, T, "-2147483648"},
    {"-2147483649", kDefI, kDefU, -2147483649LL, kDefU64, -2147483649.0, -2147483649.f, T, "-2147483649"},
    {"4294967295", kDefI, 4294967295u, 4294967295LL, 4294967295u, 4294967295.0, 4294967295.f, T, "4294967295"},
    {"4294967296", kDefI, kDefU, 4294967296LL, 4294967296u, 4294967296.0, 4294967296.f, T, "4294967296"},
    {"9223372036854775807", kDefI, kDefU, kMaxI64, 9223372036854775807u, 9223372036854775807.0,
     9223372036854775807.f, T, "9223372036854775807"},
    {"9223372036854775808", kDefI, kDefU, kDefI64, 9223372036854775808u, 9223372036854775808.0,
     9223372036854775808.f, T, "9223372036854775808"},
    {"-9223372036854775808", kDefI, kDefU, kMinI64, kDefU64, -9223372036854775808.0, -9223372036854775808.f, T,
     "-9223372036854775808"},
    {"18446744073709551615", kDefI, kDefU, kDefI64, kMaxU64, 18446744073709551615.0, 18446744073709551615.f, T,
     "18446744073709551615"},
    // Reals truncate toward zero; the edges of each range.
    {"3.7", 3, 3u, 3, 3u, 3.7, 3.7f, T, "3.7000000000000002"},
    {"-3.7", -3, kDefU, -3, kDefU64, -3.7, -3.7f, T, "-3.7000000000000002"},
    {"-0.5", 0, 0u, 0, 0u, -0.5, -0.5f, T, "-0.5"},
    {"-1.0", -1, kDefU, -1, kDefU64, -1.0, -1.f, T, "-1.0"},
    {"0.0", 0, 0u, 0, 0u, 0.0, 0.f, F, "0.0"},
    {"2147483647.5", 2147483647, 2147483647u, 2147483647, 2147483647u, 2147483647.5, 2147483648.f, T,
     "2147483647.5"},
    {"2147483648.0", kDefI, 2147483648u, 2147483648LL, 2147483648u, 2147483648.0, 2147483648.f, T,
     "2147483648.0"},
    {"-2147483648.9", -2147483647 - 1, kDefU, -2147483648LL, kDefU64, -2147483648.9, -2147483648.9f, T,
     "-2147483648.9000001"},
    {"4294967296.0", kDefI, kDefU, 4294967296LL, 4294967296u, 4294967296.0, 4294967296.f, T, "4294967296.0"},
    {"-9223372036854775808.0", kDefI, kDefU, kMinI64, kDefU64, -9223372036854775808.0, -9223372036854775808.f, T,
     "-9.2233720368547758e+18"},
    {"9223372036854775808.0", kDefI, kDefU, kDefI64, 9223372036854775808u, 9223372036854775808.0,
     9223372036854775808.f, T, "9.2233720368547758e+18"},
    {"18446744073709551616.0", kDefI, kDefU, kDefI64, kDefU64, 18446744073709551616.0, 18446744073709551616.f, T,
     "1.8446744073709552e+19"},
    {"1e300", kDefI, kDefU, kDefI64, kDefU64, 1e300, kDefF, T, "1.0000000000000001e+300"},
    {"-1e300", kDefI, kDefU, kDefI64, kDefU64, -1e300, kDefF, T, "-1.0000000000000001e+300"},
    // Strings never read as numbers.
    {"\"12\"", kDefI, kDefU, kDefI64, kDefU64, kDefD, kDefF, D, "12"},
    {"\"\"", kDefI, kDefU, kDefI64, kDefU64, kDefD, kDefF, D, ""},
    {"\"true\"", kDefI, kDefU, kDefI64, kDefU64, kDefD, kDefF, D, "true"},
    {"[]", kDefI, kDefU, kDefI64, kDefU64, kDefD, kDefF, D, kDefS},
    {"[5]", kDefI, kDefU, kDefI64, kDefU64, kDefD, kDefF, D, kDefS},
    {"{}", kDefI, kDefU, kDefI64, kDefU64, kDefD, kDefF, D, kDefS},
    {"{\"v\":5}", kDefI, kDefU, kDefI64, kDefU64, kDefD, kDefF, D, kDefS},
};

}  // namespace

TEST(JsonValueTest, ConversionsOfEveryTypeNeverThrow) {
    for (const ConvCase& c : kConvCases) {
        // A null member is tested with an object that holds only w, so that v is absent and not
        // merely null.
        const std::string text = c.member ? std::string("{\"v\":") + c.member + "}" : "{\"w\":1}";
        SCOPED_TRACE(text);
        const Json::Value obj = parsed(text);
        EXPECT_EQ(JsonValue::getInt(obj, "v", kDefI), c.i);
        EXPECT_EQ(JsonValue::getUInt(obj, "v", kDefU), c.u);
        EXPECT_EQ(JsonValue::getInt64(obj, "v", kDefI64), c.i64);
        EXPECT_EQ(JsonValue::getUInt64(obj, "v", kDefU64), c.u64);
        EXPECT_EQ(JsonValue::getDouble(obj, "v", kDefD), c.d);
        EXPECT_EQ(JsonValue::getFloat(obj, "v", kDefF), c.f);
        // Asking with both defaults separates the three outcomes: T gives true twice, F gives
        // false twice, and D echoes whichever default was passed.
        EXPECT_EQ(JsonValue::getBool(obj, "v", false), c.b == T);
        EXPECT_EQ(JsonValue::getBool(obj, "v", true), c.b != F);
        EXPECT_EQ(JsonValue::getString(obj, "v", kDefS), c.s);
        // The value-level forms agree with the member forms.
        const Json::Value& v = JsonValue::member(obj, "v");
        EXPECT_EQ(JsonValue::toInt(v, kDefI), c.i);
        EXPECT_EQ(JsonValue::toUInt64(v, kDefU64), c.u64);
        EXPECT_EQ(JsonValue::toString(v, kDefS), c.s);
    }
}

// Json::Value's own operator[] raises an error on a value of the wrong kind, whereas these
// wrappers give null, false or the default. Callers can therefore chain lookups without checking
// the kind first, as getInt does below on the result of at.
TEST(JsonValueTest, ContainersOfTheWrongKindHaveNoMembersOrElements) {
    const Json::Value array = parsed("[1, {\"a\": 2}]");
    // The member named 0 shows that at with index 0 does not find it: lookups by index and by name
    // stay apart.
    const Json::Value object = parsed("{\"a\": 1, \"0\": 2}");
    const Json::Value text = parsed("\"abc\"");
    const Json::Value number = parsed("5");
    for (const Json::Value* notObject : {&array, &text, &number, &JsonValue::null()}) {
        EXPECT_TRUE(JsonValue::member(*notObject, "a").isNull());
        EXPECT_TRUE(JsonValue::member(*notObject, std::string("a")).isNull());
        EXPECT_FALSE(JsonValue::has(*notObject, "a"));
        EXPECT_TRUE(JsonValue::memberNames(*notObject).empty());
        EXPECT_EQ(JsonValue::getInt(*notObject, "a", 9), 9);
        EXPECT_FALSE(JsonValue::isInt(*notObject, "a"));
    }
    for (const Json::Value* notArray : {&object, &text, &number, &JsonValue::null()}) {
        EXPECT_TRUE(JsonValue::at(*notArray, 0).isNull());
    }
    EXPECT_EQ(JsonValue::at(array, 0).asInt(), 1);
    // Index 2 is one past the end, and 0xffffffff is the largest 32-bit index, where adding one
    // would wrap to 0.
    EXPECT_TRUE(JsonValue::at(array, 2).isNull());
    EXPECT_TRUE(JsonValue::at(array, 0xffffffffu).isNull());
    EXPECT_EQ(JsonValue::getInt(JsonValue::at(array, 1), "a"), 2);
    EXPECT_TRUE(JsonValue::has(object, "a"));
    EXPECT_FALSE(JsonValue::has(object, "b"));
    EXPECT_FALSE(JsonValue::has(object, nullptr));
    EXPECT_TRUE(JsonValue::member(object, nullptr).isNull());
    // Names come back sorted, not in the order of the text, where a came first.
    EXPECT_EQ(JsonValue::memberNames(object), (std::vector<std::string>{"0", "a"}));
}

// A caller can loop over the result without testing it, because a null value has equal begin and
// end. A container of the other kind is a wrong type too: getObject refuses the array a, and
// getArray refuses the object o.
TEST(JsonValueTest, GetObjectAndArrayGiveAWalkableNullForOtherTypes) {
    const Json::Value obj = parsed(R"({"o": {"k": 1}, "a": [1, 2], "s": "x", "n": null})");
    EXPECT_EQ(JsonValue::getObject(obj, "o").size(), 1u);
    EXPECT_EQ(JsonValue::getArray(obj, "a").size(), 2u);
    for (const char* key : {"a", "s", "n", "missing"}) {
        const Json::Value& o = JsonValue::getObject(obj, key);
        EXPECT_TRUE(o.isNull()) << key;
        EXPECT_EQ(o.begin(), o.end());
    }
    for (const char* key : {"o", "s", "n", "missing"}) {
        const Json::Value& a = JsonValue::getArray(obj, key);
        EXPECT_TRUE(a.isNull()) << key;
        int walked = 0;
        for (const Json::Value& element : a) walked += element.asInt();
        EXPECT_EQ(walked, 0);
    }
    EXPECT_STREQ(JsonValue::getCString(obj, "s"), "x");
    EXPECT_STREQ(JsonValue::getCString(obj, "o"), "");
    // The fallback comes back as given, so passing a null pointer lets a caller tell a wrong type
    // from an empty text.
    EXPECT_EQ(JsonValue::getCString(obj, "a", nullptr), nullptr);
}

// The getters turn 3.7 into 3 and true into 1; the readers refuse to drop a fraction or to cross
// between number, bool and string. Their result tells whether the target was written, so a partial
// object can be laid over values that are already set.
TEST(JsonValueTest, MergeReadersStoreOnlyTheirOwnType) {
    const Json::Value obj = parsed(R"({"int": -5, "intReal": 3.0, "real": 3.5, "big": 2147483648, "neg": -1,
        "huge": 18446744073709551615, "str": "12", "bool": true, "one": 1, "far": 1e300, "nul": null})");
    struct Row {
        const char* key;
        bool asInt, asUInt, asInt64, asUInt64, asFloat, asDouble, asBool, asString;
    };
    // A whole real such as 3.0 counts as an integer, while 3.5 is only a real. Range decides the
    // rest: 2147483648 is one past int yet fits unsigned, -1 fits only the signed integer types,
    // and 1e300 fits only double. A null member is treated like a missing one.
    const Row rows[] = {
        {"int", true, false, true, false, true, true, false, false},
        {"intReal", true, true, true, true, true, true, false, false},
        {"real", false, false, false, false, true, true, false, false},
        {"big", false, true, true, true, true, true, false, false},
        {"neg", true, false, true, false, true, true, false, false},
        {"huge", false, false, false, true, true, true, false, false},
        {"str", false, false, false, false, false, false, false, true},
        {"bool", false, false, false, false, false, false, true, false},
        {"one", true, true, true, true, true, true, false, false},
        {"far", false, false, false, false, false, true, false, false},
        {"nul", false, false, false, false, false, false, false, false},
        {"missing", false, false, false, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        // No member of the object has the value 77, so a stray store into a refused target shows
        // up below.
        int i = 77;
        unsigned u = 77;
        int64_t i64 = 77;
        uint64_t u64 = 77;
        float f = 77.f;
        double d = 77.0;
        bool b = false;
        std::string s = "kept";
        EXPECT_EQ(JsonValue::readInt(obj, r.key, i), r.asInt);
        EXPECT_EQ(JsonValue::readUInt(obj, r.key, u), r.asUInt);
        EXPECT_EQ(JsonValue::readInt64(obj, r.key, i64), r.asInt64);
        EXPECT_EQ(JsonValue::readUInt64(obj, r.key, u64), r.asUInt64);
        EXPECT_EQ(JsonValue::readFloat(obj, r.key, f), r.asFloat);
        EXPECT_EQ(JsonValue::readDouble(obj, r.key, d), r.asDouble);
        EXPECT_EQ(JsonValue::readBool(obj, r.key, b), r.asBool);
        EXPECT_EQ(JsonValue::readString(obj, r.key, s), r.asString);
        // A refused read leaves the target exactly as it was.
        EXPECT_TRUE(r.asInt || i == 77);
        // When a read is expected to succeed, the left side is already true, so the old value is
        // demanded only after a refusal.
        EXPECT_TRUE(r.asUInt || u == 77u);
        EXPECT_TRUE(r.asInt64 || i64 == 77);
        EXPECT_TRUE(r.asUInt64 || u64 == 77u);
        EXPECT_TRUE(r.asFloat || f == 77.f);
        EXPECT_TRUE(r.asDouble || d == 77.0);
        EXPECT_TRUE(r.asBool || !b);
        EXPECT_TRUE(r.asString || s == "kept");
    }
    int i = 0;
    ASSERT_TRUE(JsonValue::readInt(obj, "intReal", i));
    EXPECT_EQ(i, 3);
    uint64_t u64 = 0;
    // This number has to stay an unsigned integer all the way: int64_t cannot hold it, and a
    // double would round it up to 18446744073709551616.
    ASSERT_TRUE(JsonValue::readUInt64(obj, "huge", u64));
    EXPECT_EQ(u64, kMaxU64);
    std::string s;
    ASSERT_TRUE(JsonValue::readString(obj, "str", s));
    EXPECT_EQ(s, "12");
}

// Each failure, even one that JsonCpp reports by throwing, has to end as a false result with a
// null value and a message.
TEST(JsonValueTest, ParseReportsBadTextWithoutThrowing) {
    struct Row {
        std::string text;
        bool ok;
    };
    // Comments, text after the root value and a bare scalar as root are accepted; text without a
    // value, unfinished values and half of a surrogate pair are not. The 5000 brackets go past
    // JsonCpp's default nesting limit, where its reader throws. The last row states its length of
    // 7 because the NUL inside would otherwise end the string and drop the brace after it.
    const Row rows[] = {
        {"{\"a\": [1, 2.5, \"x\", null, true]}", true},
        {"// a comment\n{\"a\": 1 /* and another */}", true},
        {"{} trailing words", true},
        {"5", true},
        {"", false},
        {"   ", false},
        {"{", false},
        {"{\"a\": }", false},
        {"{\"a\" 1}", false},
        {"[1, 2", false},
        {"\"unterminated", false},
        {"\"\\ud800\"", false},
        {"nul", false},
        {std::string(5000, '['), false},
        {std::string("{\"a\":\0}", 7), false},
    };
    for (const Row& r : rows) {
        // The cut at 40 characters keeps the trace of the 5000 brackets readable.
        SCOPED_TRACE(r.text.substr(0, 40));
        // Starting from a number shows that a failed parse clears the target instead of leaving
        // old data in it.
        Json::Value out = 123;
        std::string error;
        EXPECT_EQ(JsonValue::parse(r.text, out, &error), r.ok);
        if (r.ok) {
            EXPECT_FALSE(out.isNull());
        } else {
            EXPECT_TRUE(out.isNull());
            EXPECT_FALSE(error.empty());
            // JsonCpp ends its formatted messages with a line break, so parse has to trim it.
            EXPECT_NE(error.back(), '\n');
        }
        Json::Value again;
        EXPECT_EQ(JsonValue::parse(r.text, again), r.ok);  // without an error text
    }
    Json::Value out = 1;
    std::string error;
    // The pointer form takes a begin and an end. A null pair fails as bad input, and so does a
    // begin that lies after the end, as with text + 3 and text.
    EXPECT_FALSE(JsonValue::parse(nullptr, nullptr, out, &error));
    EXPECT_TRUE(out.isNull());
    const char* text = "[1]";
    EXPECT_FALSE(JsonValue::parse(text + 3, text, out, &error));
    EXPECT_TRUE(JsonValue::parse(text, text + 3, out, &error));
    EXPECT_EQ(out.size(), 1u);
}

// Members come out in name order, not in the order they were set: b is assigned first here but
// written after a.
TEST(JsonValueTest, CompactTextHasNoSpacesAndReadsBack) {
    Json::Value v;
    v["b"] = 1;
    // Indexing a null value turns it into an object and appending turns it into an array, so the
    // nested list needs no setup.
    v["a"]["list"].append(0.1);
    v["a"]["list"].append(-3);
    v["a"]["list"].append(Json::Value(Json::arrayValue));
    v["a"]["empty"] = Json::Value(Json::objectValue);
    // The quote, the backslash and the control characters must be escaped, while the last three
    // bytes form one UTF-8 character that passes through unchanged.
    v["c"] = "quote \" slash \\ tab \t nl \n \x01 \xe4\xb8\xad";
    v["d"] = Json::Value();
    v["e"] = false;
    v["f"] = Json::UInt64(18446744073709551615u);
    const std::string text = JsonValue::toCompactString(v);
    EXPECT_EQ(text,
              "{\"a\":{\"empty\":{},\"list\":[0.10000000000000001,-3,[]]},\"b\":1,"
              "\"c\":\"quote \\\" slash \\\\ tab \\t nl \\n \\u0001 \xe4\xb8\xad\",\"d\":null,\"e\":false,"
              "\"f\":18446744073709551615}");
    // The flag adds one line break after the text and changes nothing within it.
    EXPECT_EQ(JsonValue::toCompactString(v, true), text + "\n");
    Json::Value back;
    ASSERT_TRUE(JsonValue::parse(text, back));
    // Seventeen significant digits are enough for a double to read back unchanged, so the parsed
    // 0.1 can be compared for exact equality.
    EXPECT_EQ(back, v);
    EXPECT_EQ(JsonValue::toCompactString(Json::Value()), "null");
    EXPECT_EQ(JsonValue::toCompactString(Json::Value(Json::arrayValue), true), "[]\n");
}

// The text is written straight into a string; it must be the library
// writer's text with the same settings, byte for byte.
TEST(JsonValueTest, CompactTextIsTheLibraryWritersText) {
    // The reference writer: the empty indentation removes line breaks and spaces, the comment
    // style drops comments, and emitUTF8 leaves text beyond ASCII unescaped. toCompactString has
    // to behave as if it had the same settings, so changing one here breaks the comparison.
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["commentStyle"] = "None";
    builder["emitUTF8"] = true;
    // newStreamWriter returns a raw pointer that the caller owns.
    const std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
    const double inf = std::numeric_limits<double>::infinity();
    Json::Value nested;
    // The byte 0xff never occurs in valid UTF-8, so this key checks that malformed text is also
    // written just as the library writes it.
    nested["k\x7f\xff"]["\x1f"].append(Json::Value(Json::objectValue));
    // The explicit length of 10 keeps the NUL and the text after it.
    nested[""] = std::string("nul\0inside", 10);
    // An array written past its end holds gaps, which the writer prints as null.
    Json::Value gapped(Json::arrayValue);
    // Setting index 3 makes the size 4. With index 1 filled next, 0 and 2 stay without elements,
    // and the text is [null,{"a":[[]]},null,1].
    gapped[3] = 1;
    gapped[1]["a"].append(Json::Value(Json::arrayValue));
    Json::Value leadingGap(Json::arrayValue);
    leadingGap[2] = "x";
    // JSON has no form for infinity or NaN, so these cases take whatever the library writes as the
    // rule instead of spelling it out. 1e300 * 10 is still finite, unlike the infinities near it.
    const Json::Value cases[] = {
        Json::Value(0.0),  Json::Value(-0.0),     Json::Value(1.0),        Json::Value(1e21),
        Json::Value(1e-7), Json::Value(123456.0), Json::Value(-2.5e-300),  Json::Value(0.1 + 0.2),
        Json::Value(inf),  Json::Value(-inf),     Json::Value(std::nan("")), Json::Value(1e300 * 10),
        Json::Value(Json::Int64(-9223372036854775807LL - 1)), Json::Value(Json::UInt64(0)),
        Json::Value(""),   Json::Value("\x7f/\b\f\r"), Json::Value(true), nested,
        Json::Value(Json::UInt64(18446744073709551615ULL)), Json::Value(Json::Int64(9223372036854775807LL)),
        gapped, leadingGap,
    };
    for (const Json::Value& v : cases) {
        std::ostringstream out;
        writer->write(v, &out);
        EXPECT_EQ(JsonValue::toCompactString(v), out.str());
    }
}

// An object written with members given beside it must read as the object
// those members would make when set on a copy, byte for byte, as it stands
// and percent-encoded.
TEST(JsonValueTest, ObjectWithExtraMembersIsTheTextOfTheMergedObject) {
    const Json::Value id(7);
    const Json::Value time("2026-01-02 03:04:05");
    const Json::Value big(Json::UInt64(18446744073709551615ULL));
    const Json::Value real(0.1 + 0.2);
    const Json::Value escaped("q\"\\\x01\n\xe3\x81\x82");
    const Json::Value empty(Json::objectValue);
    const Json::Value none(Json::arrayValue);
    // Longer than any buffer the writer keeps, escapes across its pieces.
    std::string longText;
    // Every seventh piece is a quote and a control byte, the others are plain letters. The 1400
    // bytes grow to 2000 once escaped, as each such pair takes 8 bytes instead of 2.
    for (int i = 0; i < 700; ++i) longText += i % 7 == 0 ? "\"\x02" : "ab";
    const Json::Value longValue(longText);
    // The extras hold pointers to the values above, which must stay alive until the last call has
    // returned.
    struct Case {
        const char* members;  // JSON text of the object (or anything else)
        std::vector<JsonValue::Member> extras;  // in name order
    };
    // Extras land at their sorted place among the object's own members: {"a":1,"z":2} with id,
    // pastSec and vsvrTime is written in the order a, id, pastSec, vsvrTime, z. Extras that sort
    // after the last member, or that meet an empty object, must be written too.
    const Case cases[] = {
        {R"({})", {{"id", &id}}},
        {R"({})", {}},
        {R"({"a":1,"z":2})", {{"id", &id}, {"pastSec", &big}, {"vsvrTime", &time}}},
        // Same names are replaced in place; prefixes sort before longer names.
        {R"({"i":0,"id":"own","ids":[1,2],"pastSec":{"x":null}})", {{"id", &id}, {"pastSec", &real}}},
        // Upper case before lower, bytes above 0x7f after every ASCII name.
        {R"({"AppVer":"1","\u3042":true,"act":"a/b","zz":-1.5e300})", {{"Zed", &escaped}, {"\xc3\xa9", &id}}},
        {R"({"":"empty name","k\"ey":[],"n":{}})", {{"", &id}, {"k\"ey", &empty}, {"n", &none}}},
        {R"({"list":[{"a":[[],{}]},-9223372036854775808,1e21,"\u001f"]})", {{"vsvrTime", &time}}},
        {R"(null)", {{"id", &id}, {"vsvrTime", &time}}},
        {R"([1,2])", {{"id", &id}}},
        {R"("text")", {}},
        {R"({"a":1})", {{"long", &longValue}, {"zz", &longValue}}},
    };
    for (const Case& c : cases) {
        const Json::Value members = parsed(c.members);
        Json::Value merged(Json::objectValue);
        // Input that is not an object counts as one without members, so null and [1,2] give just
        // the extras, and the string without extras gives {}.
        if (members.isObject()) merged = members;
        // Assigning by name lets an extra win over the object's own member: "id":"own" becomes
        // "id":7, while i and ids beside it stay as they are.
        for (const JsonValue::Member& extra : c.extras) merged[extra.name] = *extra.value;
        // The function appends, so text already in the string must survive.
        std::string out = "prefix";
        JsonValue::appendCompactObject(out, members, c.extras.data(), c.extras.size());
        EXPECT_EQ(out, "prefix" + JsonValue::toCompactString(merged)) << c.members;
        std::string encoded = "data=";
        // Only the appended text is encoded, so the equals sign in data= stays as it is. The
        // result must match encoding the finished text in one go.
        JsonValue::appendCompactObject(encoded, members, c.extras.data(), c.extras.size(),
                                       JsonValue::TextForm::kPercentEncoded);
        EXPECT_EQ(encoded, "data=" + libplatformmisc::uriEncode(JsonValue::toCompactString(merged))) << c.members;
    }
}
