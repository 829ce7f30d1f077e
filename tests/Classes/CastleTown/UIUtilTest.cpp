#include "CastleTown/ui/UIUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"

namespace {

TEST(UIUtil, ReplaceStringReplacesTheFirstOccurrenceOnly) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        int result;
        const char* out;
    } cases[] = {
        {"Error %d, try %d", "%d", "42", 1, "Error 42, try %d"},
        {"no code", "%d", "42", 0, "no code"},
        {"%d", "%d", "", 1, ""},
        {"text", "", "x", 0, "text"},
        {"", "%d", "1", 0, ""},
    };
    for (const auto& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(CslTown::UIUtil::replaceString(c.text, c.from, c.to, out), c.result) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
    }
}

TEST(UIUtil, SplitStringKeepsWholeCharactersBelowThreeBytesEach) {
    const std::string seven = "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c\xe5\x92\x8c\xe5\xb9\xb3\xe5\x95\x8a";
    const struct {
        std::string text;
        int n;
        std::string out;
        int length;
    } cases[] = {
        {seven, 7, seven.substr(0, 18), 7},           // 21 bytes is not below 21: six characters
        {seven.substr(0, 18), 7, seven.substr(0, 18), 6},
        {"abcdefghijklmnopqrstuvwxyz", 7, "abcdefghijklmnopqrst", 26},
        {"ab\xe4\xbd\xa0", 1, "ab", 3},                 // the 3-byte character would reach 3 x n
        {"\xe4\xbd", 7, "", 1},                           // a cut-off character is never split
        {"", 7, "", 0},
        {"abc", 0, "", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CslTown::UIUtil::splitString(c.text, c.n), c.out) << c.text;
        EXPECT_EQ(CslTown::UIUtil::stringLength(c.text), c.length) << c.text;
    }
}

TEST(UIUtil, TabIconAndTextSitSideBySideAroundTheCentre) {
    auto* icon = engine::Node::create();
    auto* label = engine::Node::create();
    CslTown::UIUtil::locateTabTextAndIconHorizontal(engine::Point(100.f, 0.f), icon, engine::Size(20.f, 20.f), label,
                                                     engine::Size(60.f, 20.f));
    EXPECT_EQ(icon->getPosition(), engine::Point(70.f, 0.f));
    EXPECT_EQ(label->getPosition(), engine::Point(110.f, 0.f));
}

}  // namespace
