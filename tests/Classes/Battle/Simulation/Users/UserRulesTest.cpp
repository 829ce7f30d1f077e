/*
 * Checks the small battle rules that turn one number into another: the opposing team, the building
 * target bits, the meaning of a continuance reply and the display coefficients. The first three
 * run over tables of input and expected answer, and print the input when a row fails. The
 * coefficients are compared by bits as well as by value, because the numbers made from them are
 * cut to whole ones.
 */
#include "Battle/Simulation/UserRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Copies the bytes with memcpy, because reading a float through a uint32_t pointer would break the
// aliasing rule.
uint32_t bitsOf(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

TEST(UserRulesTest, TheEnemyOfTeamOneIsTwoAndOfEverythingElseOne) {
    const int cases[][2] = {{1, 2}, {2, 1}, {0, 1}, {3, 1}, {-1, 1}};
    for (const auto& c : cases) EXPECT_EQ(DataBase::GetEnemyTeamIndex(c[0]), c[1]) << c[0];
}

TEST(UserRulesTest, NoAttackBuildingBitsAreBitsZeroToThree) {
    struct Case {
        uint32_t bits;
        bool wall, base, breakObj, others;
    };
    const Case cases[] = {{0x0, false, false, false, false}, {0x1, true, false, false, false},
                          {0x2, false, true, false, false},  {0x4, false, false, true, false},
                          {0x8, false, false, false, true},  {0xF0, false, false, false, false},
                          {0xF, true, true, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(DataBase::isNoAttackBuildingCastleWall(c.bits), c.wall) << c.bits;
        EXPECT_EQ(DataBase::isNoAttackBuildingBase(c.bits), c.base) << c.bits;
        EXPECT_EQ(DataBase::isNoAttackBuildingBreakObj(c.bits), c.breakObj) << c.bits;
        EXPECT_EQ(DataBase::isNoAttackBuildingOthers(c.bits), c.others) << c.bits;
    }
}

TEST(UserRulesTest, ContinuanceRepliesEndAtNoOrAFinalYes) {
    const struct {
        int reply;
        bool ended, ok;
    } cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true}, {4, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(DataBase::IsContinuanceReplyEnded(c.reply), c.ended) << c.reply;
        EXPECT_EQ(DataBase::IsContinuanceReplyOk(c.reply), c.ok) << c.reply;
    }
}

TEST(UserRulesTest, DisplayCoefficientsAreTheTownsFloats) {
    // Floats near 1/95 lie about 1e-9 apart, so the 1e-8 tolerance further down would accept
    // several neighbours; the bit patterns admit just one.
    EXPECT_EQ(bitsOf(GetUnitAtkCoefficient()), 0x3C2C7696u);
    EXPECT_EQ(bitsOf(GetUnitDefCoefficient()), 0x3C5A7415u);
    EXPECT_EQ(bitsOf(GetUnitHPCoefficient()), 0x3BDA7415u);
    EXPECT_NEAR(GetUnitAtkCoefficient(), 1.0 / 95, 1e-8);
    EXPECT_NEAR(GetUnitDefCoefficient(), 1.0 / 75, 1e-8);
    EXPECT_NEAR(GetUnitHPCoefficient(), 1.0 / 150, 1e-8);
    // A whole multiple never shows one short.
    for (int k = 1; k <= 1000; ++k) {
        // The cast to int cuts off the fraction, so a product of 2.9999998 for k = 3 would come
        // out as 2.
        EXPECT_EQ(static_cast<int>(static_cast<float>(95 * k) * GetUnitAtkCoefficient()), k);
        EXPECT_EQ(static_cast<int>(static_cast<float>(75 * k) * GetUnitDefCoefficient()), k);
        EXPECT_EQ(static_cast<int>(static_cast<float>(150 * k) * GetUnitHPCoefficient()), k);
    }
}
