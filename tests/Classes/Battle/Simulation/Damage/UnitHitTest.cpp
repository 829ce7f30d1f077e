/*
 * Checks what one melee or bullet hit does to a unit: the damage formula, its floor of 1000, the
 * anti-damage tiers, the knock-back and the waking of a sleeper. A test sets defence through the
 * unit's record and attack through a PowerParam, lets the hit land, and compares the hp lost with
 * the "dmg" command. Tiers depend on three things together: the lists naming the attacker, the
 * master values and the battle values, so those have to be set before the hit.
 */
#include <gtest/gtest.h>

#include "Battle/Simulation/ChrParam.h"
#include "DamageFixture.h"

namespace {

using BtlServer::ChrParam;

class UnitHitTest : public damagetest::DamageFixture {
protected:
    // Source and calculated get the same number, so the expected damage does not depend on which
    // of the two the hit reads.
    static DataBase::PowerParam power(int calculated) {
        DataBase::PowerParam p;
        p.source = calculated;
        p.calculated = calculated;
        return p;
    }

    // The anti-damage values: 75 and 50 by value ID, one changed 75 for condition level 1.
    void setAntiValues() {
        // A failed ASSERT in a helper leaves only the helper, so the calling test would go on
        // without these values.
        ASSERT_TRUE(master()->mMasterValueArray.initWithJsonText(
            "{\"ParamArray\":[{\"id\":396,\"key\":\"ANTI75\",\"value\":75},{\"id\":395,\"key\":\"ANTI50\",\"value\":50},"
            "{\"id\":403,\"key\":\"ANTI75C1\",\"value\":90}]}"));
    }
};

// Both parts round up on their own before the subtraction: 10001 gives 5001 and 8001 gives 1001,
// so the hit takes 4000.
TEST_F(UnitHitTest, AMeleeHitTakesHalfTheAttackLessAnEighthOfTheDefenceAndNeverLessThan1000) {
    struct Case {
        int atk;
        int def;
        bool ignoreDefence;
        int expected;
    };
    const Case cases[] = {
        {10000, 8000, false, 4000},  // 5000 - 1000
        {10000, 8000, true, 5000},   // the defence ignored
        {10001, 8001, false, 4000},  // ceil(5000.5) - ceil(1000.125)
        {4000, 8000, false, 1000},   // 2000 - 1000 is the least
        {2000, 8000, false, 1000},   // 1000 - 1000 = 0 rises to the least
        {0, 0, false, 1000},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh unit, as the hp lost in one would carry over into the next.
        ChrParam* target = place(kUserB, kPlain, IXYH(3, 2, 0));
        info(kUserB, kPlain)->overwriteDef(c.def);
        const int before = target->hp;
        host.clearSentServerCmds();
        EXPECT_TRUE(target->damageToAttack(1, 0, power(c.atk), ChrParam::kDmgTypeDirect, false, c.ignoreDefence));
        EXPECT_EQ(before - target->hp, c.expected) << c.atk << " vs " << c.def;
        const auto cmds = sent("dmg");
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0]["val"].asInt(), c.expected);
        EXPECT_EQ(cmds[0]["aHp"].asInt(), target->hp);
        EXPECT_EQ(cmds[0]["tp"].asInt(), 0);
        EXPECT_EQ(cmds[0]["kTeam"].asInt(), 0);
        EXPECT_EQ(cmds[0]["frm"].asInt(), 0);
        target->eraseFlag = true;
    }
}

TEST_F(UnitHitTest, AUnitWithoutRecordTakesNothingAndSendsNothing) {
    ChrParam* stray = place(kUserB, kPlain, IXYH(3, 2, 0));
    // Without its record the unit offers no defence to work with, so both kinds of hit have to
    // give up before hp changes.
    stray->setUserID(999);
    const int before = stray->hp;
    host.clearSentServerCmds();
    EXPECT_FALSE(stray->damageToAttack(1, 0, power(90000), ChrParam::kDmgTypeDirect, false, false));
    EXPECT_FALSE(stray->damageByBullet(5, 1, 0, 2, power(90000), false));
    EXPECT_EQ(stray->hp, before);
    EXPECT_TRUE(sent("dmg").empty());
}

// The two states differ in what the caller hears: the hold makes a hit return false, while
// invincibility returns true for a hit that takes nothing. Plain damage returns false under both.
TEST_F(UnitHitTest, SpecialHoldRefusesAndInvincibilityAbsorbsTheHit) {
    ChrParam* target = place(kUserB, kPlain, IXYH(3, 2, 0));
    const int before = target->hp;
    target->thinkSpecial = true;
    EXPECT_FALSE(target->damageToAttack(1, 0, power(9000), ChrParam::kDmgTypeDirect, false, false));
    EXPECT_FALSE(target->damage(3000));
    target->thinkSpecial = false;
    target->invincibleFrame = 5;
    EXPECT_TRUE(target->damageToAttack(1, 0, power(9000), ChrParam::kDmgTypeDirect, false, false));
    EXPECT_TRUE(target->damageByBullet(5, 1, 0, 2, power(9000), false));
    EXPECT_FALSE(target->damage(3000));
    EXPECT_EQ(target->hp, before);
    EXPECT_TRUE(sent("dmg").empty());
}

TEST_F(UnitHitTest, TheLastAntiDamageListThatNamesTheAttackerDecidesItsTier) {
    setAntiValues();
    struct Case {
        int attacker;
        bool value025Exists;
        bool rateChange;
        float ratio;
    };
    const Case cases[] = {
        {kAttacker75, false, false, 0.75f},
        {kAttacker50, false, false, 0.50f},
        {kAttacker75And25, false, false, 0.75f},  // the 025 list needs its battle value
        {kAttacker75And25, true, false, 0.30f},
        {kAttacker75, true, true, 0.90f},  // the changed 75 of condition level 1
        {999, true, false, -1.f},
        {0, true, false, -1.f},
        {-5, true, false, -1.f},
    };
    for (const Case& c : cases) {
        // The battle values are set anew in each pass, with an unrelated key where the 025 value
        // has to be absent, so nothing carries over from the pass before.
        if (c.value025Exists) {
            // The value is a percent: 30 gives the ratio 0.30, which shows that the tier reads
            // this value and does not assume 25.
            setBattleValues({{"ANTI_DMG_VAL_BASIC_RATE025", 30}});
        } else {
            setBattleValues({{"OTHER", 1}});
        }
        ChrParam* target = place(kUserB, kShielded, IXYH(3, 2, 0));
        target->antiDamageRateChange = c.rateChange;
        // The changed value needs the level as well as the flag, so the two are set together.
        info(kUserB, kShielded)->conditionLevel = c.rateChange ? 1 : 0;
        // A ratio of -1 means that no tier applies, as for attackers that no list names and for
        // IDs of zero or below.
        EXPECT_FLOAT_EQ(target->getAntiDamageValueRatio(c.attacker), c.ratio)
            << c.attacker << " " << c.value025Exists << " " << c.rateChange;
        target->eraseFlag = true;
    }
    // No record: no tier.
    ChrParam* stray = place(kUserB, kShielded, IXYH(3, 3, 0));
    stray->setUserID(999);
    EXPECT_FLOAT_EQ(stray->getAntiDamageValueRatio(kAttacker75), -1.f);
}

// The tier works on the hit after the halving and rounds up again: 10001 gives 5001, then 2500.5,
// then 2501. The least of 1000 is applied last, so a tier cannot push a hit below it.
TEST_F(UnitHitTest, AnAntiDamageTierScalesTheHitUpAndKeepsTheLeast) {
    setAntiValues();
    setBattleValues({{"ANTI_DMG_VAL_BASIC_RATE025", 25}});
    info(kUserB, kShielded)->overwriteDef(0);
    struct Case {
        int attacker;
        int atk;
        int expected;
    };
    const Case cases[] = {
        {kAttacker75, 10000, 3750},       // 5000 x 0.75
        {kAttacker50, 10001, 2501},       // ceil(5001 x 0.5)
        {kAttacker75And25, 10000, 1250},  // 5000 x 0.25
        {kAttacker75And25, 6000, 1000},   // 3000 x 0.25 = 750 rises to the least
        {999, 10000, 5000},
    };
    for (const Case& c : cases) {
        ChrParam* target = place(kUserB, kShielded, IXYH(3, 2, 0));
        const int before = target->hp;
        target->damageToAttack(1, c.attacker, power(c.atk), ChrParam::kDmgTypeDirect, false, false);
        EXPECT_EQ(before - target->hp, c.expected) << c.attacker;
        target->eraseFlag = true;
    }
}

TEST_F(UnitHitTest, ABulletTakesItsDamageTypeFromTheBulletAndItsKnockBackFromTheBulletType) {
    struct Case {
        int unit;
        int bulletType;
        int dmgType;
        bool blown;
    };
    const Case cases[] = {
        {kExploBack, 2, 7, true},  // explosions blow back the units marked for it
        {kPlain, 2, 7, false},
        {kPlain, 15, 15, true},    // a blow bullet, unless the blow is resisted
        {kResistant, 15, 15, false},
        {kExploBack, 9, 0, false},  // no bullet record: type 0, no knock-back
    };
    for (const Case& c : cases) {
        ChrParam* target = place(kUserB, c.unit, IXYH(8, 2, 0));
        // With no defence, an attack of 4000 takes 4000 / 2 = 2000 in each row, so the rows differ
        // only in type and knock-back.
        info(kUserB, c.unit)->overwriteDef(0);
        host.clearSentServerCmds();
        EXPECT_TRUE(target->damageByBullet(77, 1, 0, c.bulletType, power(4000), false));
        const auto cmds = sent("dmg");
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0]["tp"].asInt(), c.dmgType) << c.unit << "/" << c.bulletType;
        EXPECT_EQ(cmds[0]["val"].asInt(), 2000);
        EXPECT_EQ(cmds[0]["frm"].asInt(), c.blown ? 60 : 0) << c.unit << "/" << c.bulletType;
        // A full knock-back is four cells, from x 8 to x 4.
        EXPECT_EQ(target->getMyIPos().x, c.blown ? 4 : 8);
        target->eraseFlag = true;
        // The next unit is placed on the same cell, so this one also gives up its place in the
        // collision map.
        target->clearCollision();
    }
}

TEST_F(UnitHitTest, AMeleeHitWakesASleeperOnlyThroughTheConditionsDraw) {
    // The hit tells the conditions; a unit asleep with a wake-up ratio of 1 always wakes.
    ChrParam* target = place(kUserB, kPlain, IXYH(3, 2, 0));
    // The ratio of 1 takes chance out of the test: whatever the draw gives, the sleeper wakes. The
    // 300 frames rule out that the sleep simply ran out.
    target->condition.setWakeUpFromSleepRatio(1.0f);
    target->appendCondition(DataBase::CONDITION_SLEEP, 300, 100);
    ASSERT_TRUE(target->condition.isEffective(DataBase::CONDITION_SLEEP));
    target->damageToAttack(1, 0, power(4000), ChrParam::kDmgTypeDirect, false, false);
    EXPECT_FALSE(target->condition.isEffective(DataBase::CONDITION_SLEEP));
}

}  // namespace
