/*
 * Checks that up to four characters pack into one unsigned integer, the first in the lowest byte,
 * and that comparing, copying and reading back follow from that value.
 */
#include <gtest/gtest.h>

#include "Code4C.h"

namespace {

TEST(Code4C, HoldsTheFirstFourCharactersInTextOrder) {
    EXPECT_EQ(_code4C::GetIntValue("ABCD"), 0x44434241u) << "the first character in the lowest byte";
    // 'H' is 0x48 and 'd' 0x64; the two absent characters leave the upper bytes zero.
    EXPECT_EQ(_code4C::GetIntValue("Hd"), 0x00006448u);
    EXPECT_EQ(_code4C::GetIntValue(nullptr), 0u);
    EXPECT_EQ(_code4C::GetIntValue(""), 0u);

    const _code4C a("Hd"), b(std::string("Hd"));
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == "Hd");
    EXPECT_FALSE(a == "Hdx");
    EXPECT_FALSE(_code4C("Head") == "Heads") << "a text longer than four never matches";
    EXPECT_FALSE(a == static_cast<const char*>(nullptr));
    EXPECT_EQ(_code4C("Shield").getStr(), "Shie");
    EXPECT_EQ(a.getStr(), "Hd");

    _code4C c;
    c = "Main";
    _code4C d(c);
    EXPECT_TRUE(d == "Main");
    d.set("Body");
    EXPECT_TRUE(d != c);
}

}  // namespace
