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

TEST(UIUtil, TabIconAndTextSitSideBySideAroundTheCentreAPixelApart) {
    auto* icon = engine::Node::create();
    auto* label = engine::Node::create();
    CslTown::UIUtil::locateTabTextAndIconHorizontal(engine::Point(100.f, 0.f), icon, engine::Size(20.f, 20.f), label,
                                                     engine::Size(60.f, 20.f));
    EXPECT_EQ(icon->getPosition(), engine::Point(69.f, 0.f));
    EXPECT_EQ(label->getPosition(), engine::Point(111.f, 0.f));
    CslTown::UIUtil::locateTabTextAndIconVertical(engine::Point(100.f, 0.f), icon, engine::Size(20.f, 30.f), label,
                                                   engine::Size(60.f, 10.f));
    EXPECT_EQ(icon->getPosition(), engine::Point(69.f, -6.f)) << "below the text, a pixel lower";
    EXPECT_EQ(label->getPosition(), engine::Point(111.f, 16.f)) << "above the icon, a pixel higher";
}

// Server names reach these: a cut or invalid sequence counts once and
// nothing is read past the end.
TEST(UIUtil, Utf8HelpersCountLeadBytesAndNeverSplitOrOverrunACharacter) {
    const std::string cjk = "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c";  // four 3-byte characters
    const struct {
        std::string text;
        int limit;
        std::string cut;
        int length;
    } cases[] = {
        {cjk, 4, cjk.substr(0, 9), 4},                  // 12 bytes would not be below 12: three characters
        {"\xf0\x9f\x8f\xb0x", 2, "\xf0\x9f\x8f\xb0x", 2},  // a 4-byte character
        {"a\xf0\x9f", 5, "a", 2},                        // a 4-byte lead cut off by the end
        {"\xff\xfe", 5, "", 1},                          // 0xFF leads a 4-byte sequence that is not there
        {"\x80\x80x", 5, "\x80\x80x", 2},               // a stray byte below 0xE0 takes the next one along
        {"\xc3\xa9t\xc3", 5, "\xc3\xa9t", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CslTown::UIUtil::splitString(c.text, c.limit), c.cut) << c.text;
        EXPECT_EQ(CslTown::UIUtil::stringLength(c.text), c.length) << c.text;
    }
}

TEST(UIUtil, NullTextIsEmptyOrAsciiSpacesOnly) {
    const struct {
        const char* text;
        bool null;
    } cases[] = {{"", true}, {"  ", true}, {"\t", false}, {" a ", false}, {"\xe3\x80\x80", false}, {"\n", false}};
    for (const auto& c : cases) EXPECT_EQ(CslTown::UIUtil::checkNullText(c.text), c.null) << c.text;
}

}  // namespace
