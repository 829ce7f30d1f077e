// The guarded JSON parser: nesting capped without a throw, and the rule sets
// its readers use.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
