#include "CastleTown/UIUtil.h"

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

TEST(UIUtil, TabIconAndTextSitSideBySideAroundTheCentre) {
    auto* icon = engine::Node::create();
    auto* label = engine::Node::create();
    CslTown::UIUtil::locateTabTextAndIconHorizontal(engine::Point(100.f, 0.f), icon, engine::Size(20.f, 20.f), label,
                                                     engine::Size(60.f, 20.f));
    EXPECT_EQ(icon->getPosition(), engine::Point(70.f, 0.f));
    EXPECT_EQ(label->getPosition(), engine::Point(110.f, 0.f));
}

}  // namespace
