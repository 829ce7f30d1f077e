// The guarded JSON parser: nesting capped without a throw, and the rule sets
// its readers use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/JsonFastParse.h"
#include "engine/base/JsonParse.h"

namespace {

using engine::JsonParseRules;
using engine::kJsonDepthLimit;

std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

JsonParseRules strictRules(int depth = kJsonDepthLimit) {
    JsonParseRules rules;
    rules.strict = true;
    rules.depthLimit = depth;
    return rules;
}

JsonParseRules rootAndEnd() {
    JsonParseRules rules;
    rules.strictRoot = true;
    rules.failIfExtra = true;
    return rules;
}

TEST(JsonParse, NestingIsCappedWithoutAThrow) {
    struct Row {
        std::string text;
        JsonParseRules rules;
        bool ok;
    };
    const Row rows[] = {
        {nested(kJsonDepthLimit), JsonParseRules(), true},
        {nested(kJsonDepthLimit + 1), JsonParseRules(), false},
        {std::string(100000, '['), JsonParseRules(), false},
        {[] {
             std::string t;
             for (int i = 0; i < 100000; ++i) t += "{\"a\":";
             return t;
         }(),
         strictRules(), false},
        {"{\"a\":" + nested(64) + "}", strictRules(64), false},
        {nested(63), strictRules(64), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.substr(0, 20) + " of " + std::to_string(r.text.size()));
        Json::Value out = 5;
        std::string error;
        EXPECT_EQ(engine::parseJson(r.text, out, &error, r.rules), r.ok);
        if (!r.ok) {
            EXPECT_TRUE(out.isNull());
            EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
        }
    }
}

TEST(JsonParse, RuleSetsAcceptAndRefuseTheirTexts) {
    struct Row {
        const char* text;
        bool lenient, strict, layout;
    };
    const Row rows[] = {
        {"{\"a\":1}", true, true, true},
        {"[1,2]", true, true, true},
        {"5", true, false, false},
        {"// note\n{\"a\":1}", true, false, true},
        {"{\"a\":1} trailing", true, false, false},
        {"{\"a\":1,\"a\":2}", true, false, true},
        {"{\"a\":", false, false, false},
        {"", false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        Json::Value out;
        std::string error;
        EXPECT_EQ(engine::parseJson(r.text, out, &error), r.lenient) << error;
        EXPECT_EQ(engine::parseJson(r.text, out, &error, strictRules()), r.strict) << error;
        EXPECT_EQ(engine::parseJson(r.text, out, &error, rootAndEnd()), r.layout) << error;
        if (!r.layout) {
            EXPECT_FALSE(error.empty());
        }
    }
    Json::Value out;
    std::string error;
    EXPECT_FALSE(engine::parseJson(nullptr, nullptr, out, &error));
    EXPECT_EQ(error, "no text");
}

// jsoncpp's own lenient reading, the one the quick reader must give.
Json::Value jsoncppReading(const std::string& text) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value out;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &out, &errors)) return Json::Value("refused");
    return out;
}

TEST(JsonParse, ReadsEveryTextAsJsoncppDoes) {
    // quick: the quick reader takes it (else jsoncpp alone reads it);
    // a null root type: jsoncpp refuses the text.
    struct Row {
        const char* text;
        bool quick;
        Json::ValueType rootType;
    };
    const Row rows[] = {
        {"0", true, Json::intValue},
        {"-0", true, Json::intValue},
        {"-0.0", true, Json::realValue},
        {"123456789012345678", true, Json::intValue},
        {"9223372036854775807", true, Json::intValue},
        {"9223372036854775808", true, Json::uintValue},
        {"18446744073709551615", true, Json::uintValue},
        {"18446744073709551616", false, Json::realValue},
        {"-9223372036854775808", true, Json::intValue},
        {"-9223372036854775809", false, Json::realValue},
        {"1e5", true, Json::realValue},
        {"1E+2", true, Json::realValue},
        {"0.1", true, Json::realValue},
        {"1e999", false, Json::nullValue},  // jsoncpp refuses it
        {"01", false, Json::intValue},
        {"\"a\\u00e9\\n\\/\"", true, Json::stringValue},
        {"\"\\ud83d\\ude00\"", false, Json::stringValue},
        {"\"\\u0000x\"", true, Json::stringValue},
        {"{\"a\":1,\"a\":[true,false,null]}", true, Json::objectValue},
        {"{\"\":{}, \"b\" : [ ] }", true, Json::objectValue},
        {"[1,2,]", false, Json::arrayValue},
        {"// c\n[1]", false, Json::arrayValue},
        {"\xEF\xBB\xBF[1]", false, Json::arrayValue},
        {"[1] tail", false, Json::arrayValue},
        {"\"tab\there\"", false, Json::stringValue},
        {"\"caf\xC3\xA9\"", true, Json::stringValue},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const std::string text = r.text;
        Json::Value quick;
        EXPECT_EQ(engine::detail::parsePlainJson(text.data(), text.data() + text.size(), quick, kJsonDepthLimit,
                                                 false),
                  r.quick);
        const Json::Value expected = jsoncppReading(text);
        Json::Value out;
        std::string error;
        if (r.rootType == Json::nullValue) {
            EXPECT_FALSE(engine::parseJson(text, out, &error));
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(engine::parseJson(text, out, &error)) << error;
        EXPECT_EQ(out.type(), r.rootType);
        EXPECT_TRUE(out == expected) << out.toStyledString() << " against " << expected.toStyledString();
        if (r.quick) {
            EXPECT_TRUE(quick == expected);
        }
    }
    // Strict readers still see a repeated name as an error, and a bare value at the root.
    Json::Value out;
    EXPECT_FALSE(engine::parseJson("{\"a\":1,\"a\":2}", out, nullptr, strictRules()));
    EXPECT_FALSE(engine::parseJson("7", out, nullptr, rootAndEnd()));
}

// Short objects and arrays are made from blanks of their names or length;
// longer ones, names that are not kept and repeated names take the
// member-by-member way from where they appear. Every text reads as jsoncpp
// reads it, and a text the quick reader gives up on halfway leaves nothing
// behind for the next. (Ahead of the next test, which fills the table of names.)
TEST(JsonParse, ContainersReadAsJsoncppDoes) {
    const auto members = [](int n, const std::string& prefix) {
        std::string text = "{";
        for (int i = 0; i < n; ++i) text += (i ? ",\"" : "\"") + prefix + std::to_string(n - i) + "\":" + std::to_string(i);
        return text + "}";
    };
    const auto elements = [](int n, const std::string& element) {
        std::string text = "[";
        for (int i = 0; i < n; ++i) text += (i ? "," : "") + element;
        return text + "]";
    };
    std::string deep;
    for (int i = 0; i < 120; ++i) deep += i % 2 ? "[{\"d\":1,\"e\":" : "{\"e\":[2,";
    deep += "null";
    for (int i = 119; i >= 0; --i) deep += i % 2 ? "}]" : "]}";
    std::string shapes = "[";
    for (int i = 0; i < 700; ++i) shapes += (i ? ",{\"s" : "{\"s") + std::to_string(i % 350) + "\":1,\"t\":[" + std::to_string(i) + "]}";
    shapes += "]";
    struct Row {
        std::string text;
        bool repeats;        // a strict reader refuses it
        bool quick = false;  // the quick reader takes it, not only jsoncpp
    };
    const Row rows[] = {
        {members(31, "m"), false},
        {members(32, "m"), false},
        {members(33, "m"), false},
        {members(70, "m"), false},
        {"{\"b\":1,\"a\":2}", false},
        {"{\"a\":1,\"b\":2}", false},
        {"{\"b\":{\"a\":[]},\"a\":{\"b\":{}}}", false},
        {"{\"x\":1,\"y\":\"s\",\"x\":[3]}", true},
        {"{\"x\":1,\"y\":2,\"x\":3,\"y\":4,\"x\":5}", true},
        {"{\"a\":1,\"b\":2,\"q\\n\":3,\"a\":4,\"c\":5}", true},
        {"{\"a\":1,\"7\":2,\"b\":[1,2],\"7\":{}}", true},
        {"{\"a\":1,\"" + std::string(80, 'l') + "\":2,\"b\":3}", false},
        {"{\"a\":\"x\",\"b\":-1,\"c\":1023,\"d\":1024,\"e\":0,\"f\":-0,\"g\":1.5,\"h\":true,\"i\":false,"
         "\"j\":null,\"k\":18446744073709551615,\"l\":\"\\u00e9\\\"\",\"m\":-9223372036854775808,\"n\":00001}",
         false},
        {elements(63, "7"), false},
        {elements(64, "{\"p\":1}"), false},
        {elements(65, "[1,\"two\",{}]"), false},
        {elements(200, "{\"q\":[],\"r\":{\"q\":1}}"), false},
        {elements(3, elements(66, elements(2, "0"))), false},
        {deep, false},
        {shapes, false},
        // Objects at one depth compared with the one before them: the same
        // names, fewer, more, one differing in the middle, a shorter or
        // longer one, one written with an escape, names of 8, 9 and 16 bytes.
        {"[{\"abc\":1,\"defghijk\":2,\"lmnopqrstuvwxyz0\":3},{\"abc\":4,\"defghijk\":5,\"lmnopqrstuvwxyz0\":6},"
         "{\"abc\":7,\"defghijk\":8},{\"abc\":9,\"defghijk\":1,\"lmnopqrstuvwxyz0\":2,\"x\":3},"
         "{\"abc\":1,\"zz\":2,\"lmnopqrstuvwxyz0\":3},{\"ab\":1,\"defghijk\":2},{\"abcd\":1,\"defghijk\":2},"
         "{\"ab\\u0063\":1,\"defghijk\":2,\"lmnopqrstuvwxyz0\":3},{\"abc\":1,\"defghijkl\":2,\"lmnopqrstuvwxyz0\":3},"
         "{\"abc\":1,\"defghijk\":2,\"lmnopqrstuvwxyz\":3},{\"abc\":{\"abc\":1},\"defghijk\":[{\"abc\":2}]}]",
         false, true},
        {"[{\"abc\":1,\"defghijk\":2},{\"abc\":1,\"defghijk\":2,\"abc\":3}]", true, true},
        // Arrays at one depth against the length before them: the same, more, fewer, past the cap.
        {"[[1,\"a\",[2]],[3,\"b\",[4]],[5,{}],[6,7,8,[9,1]]," + elements(40, "[0]") + ",[1,2,3]," + elements(32, "1") +
             "," + elements(33, "2") + "]",
         false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.substr(0, 60));
        const Json::Value expected = jsoncppReading(r.text);
        Json::Value out;
        std::string error;
        ASSERT_TRUE(engine::parseJson(r.text, out, &error)) << error;
        EXPECT_TRUE(out == expected);
        EXPECT_EQ(out.toStyledString(), expected.toStyledString());
        EXPECT_EQ(engine::parseJson(r.text, out, nullptr, strictRules()), !r.repeats);
        if (r.quick) {
            Json::Value quick;
            EXPECT_TRUE(engine::detail::parsePlainJson(r.text.data(), r.text.data() + r.text.size(), quick, kJsonDepthLimit, false));
            EXPECT_TRUE(quick == expected);
            EXPECT_EQ(engine::detail::parsePlainJson(r.text.data(), r.text.data() + r.text.size(), quick, kJsonDepthLimit, true),
                      !r.repeats);
        }
    }
    // Given up on in the middle of containers of every kind, then read again whole.
    const std::string good = "{\"a\":\"some text\",\"b\":{\"c\":[1,\"s\",{\"d\":2,\"e\":[3,4]}]," + members(40, "w").substr(1) +
                             ",\"f\":" + elements(70, "[5]") + "}";
    for (std::size_t cut = 1; cut < good.size(); cut += 3) {
        for (const std::string& broken : {good.substr(0, cut), good.substr(0, cut) + "x" + good.substr(cut)}) {
            SCOPED_TRACE(broken);
            Json::Value out;
            std::string error;
            const bool read = engine::parseJson(broken, out, &error);
            const Json::Value expected = jsoncppReading(broken);
            if (read) {
                EXPECT_TRUE(out == expected);
            } else {
                EXPECT_TRUE(expected == Json::Value("refused"));
                EXPECT_FALSE(error.empty());
            }
            ASSERT_TRUE(engine::parseJson(good, out, &error)) << error;
            EXPECT_TRUE(out == jsoncppReading(good));
        }
    }
}

// Member names are kept once for the process, up to a cap; every tree
// still reads as jsoncpp reads it, whichever names are kept, in any order of
// texts and from two threads at once.
TEST(JsonParse, MemberNamesReadAsJsoncppDoes) {
    std::string manyNames = "{";
    for (int i = 0; i < 5000; ++i) manyNames += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    manyNames += "}";
    std::string sameShapes = "[";
    for (int i = 0; i < 40; ++i) {
        sameShapes += i ? "," : "";
        sameShapes += i % 2 ? "{\"id\":1,\"act\":\"a\",\"err\":[1,2]}" : "{\"err\":{},\"id\":2,\"act\":null}";
    }
    sameShapes += ",{\"id\":1,\"act\":2,\"id\":3}]";
    std::string arrays = "[";
    for (int n = 0; n < 80; ++n) {
        arrays += n ? ",[" : "[";
        for (int k = 0; k < n; ++k) arrays += (k ? "," : "") + std::to_string(k * n);
        arrays += "]";
    }
    arrays += "]";
    // Strings of every short length with a quote, escape, control or
    // multi-byte character at every place, as names and as values.
    std::string strings = "[";
    const std::string specials[] = {"\\\"", "\\\\", "\\u0041", "\xC3\xA9", "\x7F", "~"};
    for (int length = 0; length < 20; ++length) {
        for (const std::string& special : specials) {
            for (int at = 0; at <= length; ++at) {
                const std::string text = std::string(at, 'a') + special + std::string(length - at, 'b');
                strings += "{\"" + text + "\":\"" + text + "\"},";
            }
        }
    }
    strings += "\"" + std::string(40, 'x') + "\"]";
    const std::string rows[] = {
        strings,
        "[\"" + std::string(9, 'a') + "\x01\"]",  // a raw control character: jsoncpp's to judge
        "{\"a\\u0000b\":1,\"a\":2,\"a\\u0000\":3}",
        "{\"" + std::string(64, 'n') + "\":1,\"" + std::string(65, 'n') + "\":2,\"" + std::string(300, 'n') + "\":3}",
        "{\"10001\":{\"10001\":[]},\"0\":1,\"\":2,\"-1\":3}",
        "{\"caf\\u00e9\":1,\"caf\xC3\xA9\":2,\"q\\\"\\n\":3,\"id\":4,\"id\":5}",
        // A name met escaped, then plain in mid-text (read from its words),
        // then in the text's last bytes; and names of 7 to 17 bytes.
        "{\"ab\\u0063\":1,\"abc\":2,\"x\":\"0123456789abcdef\",\"abcdefg\":{\"abcdefgh\":[{\"abcdefghi\":0,"
        "\"abcdefghijklmno\":1,\"abcdefghijklmnop\":2,\"abcdefghijklmnopq\":3}]},\"abc\":4}",
        sameShapes,
        arrays,
        manyNames,
        manyNames,  // after the cap
    };
    for (const std::string& text : rows) {
        SCOPED_TRACE(text.substr(0, 40));
        const Json::Value expected = jsoncppReading(text);
        Json::Value out;
        std::string error;
        ASSERT_TRUE(engine::parseJson(text, out, &error)) << error;
        EXPECT_TRUE(out == expected);
        EXPECT_EQ(out.toStyledString(), expected.toStyledString());
        Json::Value quick;
        const bool plain = text.find('\x01') == std::string::npos;
        EXPECT_EQ(engine::detail::parsePlainJson(text.data(), text.data() + text.size(), quick, kJsonDepthLimit,
                                                 false),
                  plain);
        if (!plain) continue;
        EXPECT_TRUE(quick == expected);
        const Json::Value copied = quick;  // a copy keeps the names it shares
        quick = Json::Value();
        EXPECT_TRUE(copied == expected);
        // A strict reader still refuses the repeated names.
        if (text.find("\"id\":3") != std::string::npos || text.find("\"id\":5") != std::string::npos) {
            EXPECT_FALSE(engine::parseJson(text, out, nullptr, strictRules()));
        }
    }
    std::vector<std::thread> threads;
    bool same[2] = {false, false};
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            bool all = true;
            for (int i = 0; i < 20; ++i) {
                for (const std::string& text : {sameShapes, manyNames, arrays}) {
                    Json::Value out;
                    all = all && engine::parseJson(text, out) && out == jsoncppReading(text);
                }
            }
            same[t] = all;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_TRUE(same[0] && same[1]);
}

}  // namespace
