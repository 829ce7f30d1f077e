/*
 * Checks how a unit regains hp and how a change of form carries values from one unit record to
 * another. Healing stops at the maximum and is announced as "rcv" with the hp reached, and a cure
 * may end conditions on the way. The change of form writes to the target's record, so its results
 * are read there and not from the placed unit.
 */
#include <gtest/gtest.h>

#include "Battle/Simulation/ChrParam.h"
#include "DamageFixture.h"

namespace {

using BtlServer::ChrParam;

class UnitHealingTest : public damagetest::DamageFixture {};

TEST_F(UnitHealingTest, HealingStopsAtTheMaximumAndIsAnnounced) {
    ChrParam* unit = place(kUserB, kPlain, IXYH(3, 2, 0));
    const int full = unit->getMaxHp();
    unit->hp = full - 3000;
    EXPECT_TRUE(unit->recover(1000, static_cast<Battle::DmgType>(5)));
    EXPECT_EQ(unit->hp, full - 2000);
    // Adding the largest int to the current hp would overflow, yet the result has to stop at the
    // maximum.
    EXPECT_TRUE(unit->recover(2147483647, ChrParam::kDmgTypeDirect));
    EXPECT_EQ(unit->hp, full);
    const auto cmds = sent("rcv");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0]["tp"].asInt(), 5);
    EXPECT_EQ(cmds[0]["val"].asInt(), 1000);
    EXPECT_EQ(cmds[0]["aHp"].asInt(), full - 2000);
    EXPECT_EQ(cmds[1]["aHp"].asInt(), full);
}

TEST_F(UnitHealingTest, ACureEndsTheConditionsButTheSpeedUp) {
    struct Case {
        DataBase::ConditionIndex index;
        bool cure;
        bool stays;
    };
    const Case cases[] = {
        {DataBase::CONDITION_SLEEP, true, false},
        {DataBase::CONDITION_SLEEP, false, true},
        {DataBase::CONDITION_SPEED_UP, true, true},
        {DataBase::CONDITION_POISON, true, false},
    };
    for (const Case& c : cases) {
        ChrParam* unit = place(kUserB, kPlain, IXYH(3, 2, 0));
        unit->appendCondition(c.index, 100, 100);
        EXPECT_TRUE(unit->_recover(10, ChrParam::kDmgTypeDirect, c.cure));
        EXPECT_EQ(unit->condition.isEffective(c.index), c.stays) << c.index << " " << c.cure;
        // Frees the cell for the next pass, which places a new unit there.
        unit->eraseFlag = true;
    }
}

TEST_F(UnitHealingTest, AUnitWithoutRecordIsNotHealed) {
    ChrParam* unit = place(kUserB, kPlain, IXYH(3, 2, 0));
    unit->hp = 10;
    unit->setUserID(999);
    EXPECT_FALSE(unit->recover(1000, ChrParam::kDmgTypeDirect));
    EXPECT_EQ(unit->hp, 10);
    EXPECT_TRUE(sent("rcv").empty());
}

TEST_F(UnitHealingTest, AFairyLeavesAUnitThatRefusesFairies) {
    ChrParam* refuses = place(kUserB, kResistant, IXYH(3, 2, 0));
    // Hurt first, so that full hp cannot be the reason for the refusal.
    refuses->hp -= 1000;
    EXPECT_FALSE(refuses->isTargetOfFairy());
}

TEST_F(UnitHealingTest, AChangeOfFormHandsOverAttackDefenceAndMaxHp) {
    DataBase::UnitInfo* from = info(kUserA, kPlain);
    DataBase::UnitInfo* to = info(kUserA, kFlyer);
    from->overwriteAtk(3001);
    from->overwriteDef(2001);
    from->overwriteMaxHp(5001);
    ChrParam* unit = place(kUserA, kPlain, IXYH(3, 2, 0));
    host.clearSentServerCmds();
    // The ratios apply to max HP, attack and defence in that order: 5001 x 1.5, 3001 x 2.0 and
    // 2001 x 0.5. The odd bases give halves, which show that defence rounds down and max HP up.
    EXPECT_TRUE(unit->takeOverParam(kFlyer, 1.5f, 2.0f, 0.5f, true, true, true));
    EXPECT_EQ(to->getPowAtk().calculated, 6002);
    EXPECT_EQ(to->getPowDef(), 1000);  // floor(1000.5)
    EXPECT_EQ(to->getMaxHp(), 7502);   // ceil(7501.5)
    auto cmds = sent("unitStatus");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]["id"].asInt(), kFlyer);
    EXPECT_EQ(cmds[0]["maxHp"].asInt(), 7502);

    // The same max HP again sends nothing; only the chosen values move.
    host.clearSentServerCmds();
    // The flags follow the same order, so only max HP is taken over. Had attack moved too, its
    // ratio of 1.0 would have left 3001 in place of 6002.
    EXPECT_TRUE(unit->takeOverParam(kPlain, kFlyer, 1.5f, 1.0f, 1.0f, true, false, false));
    EXPECT_TRUE(sent("unitStatus").empty());
    EXPECT_EQ(to->getPowAtk().calculated, 6002);
    EXPECT_EQ(to->getPowDef(), 1000);

    // An unknown unit ID fails the call, whether it is the target or the source.
    EXPECT_FALSE(unit->takeOverParam(kPlain, 4242, 1.f, 1.f, 1.f, true, true, true));
    EXPECT_FALSE(unit->takeOverParam(4242, kFlyer, 1.f, 1.f, 1.f, true, true, true));
}

}  // namespace
