// The frames of a step: the record's normal (25) and attack (20) step plus
// the bonus, sped up by the speed-up condition, slowed by the slow one, and
// the faster walk on ice.

#include "MovementFixture.h"

namespace movetest {
namespace {

using BtlServer::ChrParam;

// Checks how many frames a unit's step takes and which of its record's two move types applies. The
// tests place units through the shared fixture, write the inputs straight into the unit's fields
// and read the getters back, so no walk is queued and no event pass runs. The frame getters start
// from the record's frames plus the bonus, then apply the condition's ratio and last the ice.
class MoveFramesTest : public MovementFixture {};

struct FrameCase {
    const char* name;
    int bonus;
    DataBase::ConditionIndex condition;
    float speedUp;
    float slowMove;
    bool berserk;
    bool lock;
    int speedType;
    int speedPercent;
    int normal;
    int attack;
};

TEST_F(MoveFramesTest, StepFramesFollowTheBonusConditionsAndIce) {
    const DataBase::ConditionIndex none = DataBase::CONDITION_NONE;
    const DataBase::ConditionIndex fast = DataBase::CONDITION_SPEED_UP;
    const DataBase::ConditionIndex slow = DataBase::CONDITION_SLOW;
    const FrameCase cases[] = {
        {"record frames", 0, none, 1.f, 1.f, false, false, 0, 0, 25, 20},
        {"bonus", 5, none, 1.f, 1.f, false, false, 0, 0, 30, 25},
        // ceil(30 / 1.5) = 20, ceil(25 / 1.5) = 17
        {"speed-up", 5, fast, 1.5f, 1.f, false, false, 0, 0, 20, 17},
        {"speed-up ratio kept without the condition", 5, none, 1.5f, 1.f, false, false, 0, 0, 30, 25},
        {"speed-up in berserk mode", 5, fast, 1.5f, 1.f, true, false, 0, 0, 30, 25},
        {"speed-up with the move lock", 5, fast, 1.5f, 1.f, false, true, 0, 0, 30, 25},
        {"speed-up ratio 0", 5, fast, 0.f, 1.f, false, false, 0, 0, 30, 25},
        // ceil(30 x 1.5) = 45, ceil(25 x 1.5) = 38
        {"slow", 5, slow, 1.f, 1.5f, false, false, 0, 0, 45, 38},
        // s = 1.5: the fastest is ceil(30 / 1.5) = 20 (attack 17)
        {"ice", 5, none, 1.f, 1.f, false, false, 9, 150, 20, 17},
        // slowed to 45 on ice: max(ceil(45 / 1.5), 20) = 30; attack 38 -> 26
        {"slow on ice", 5, slow, 1.f, 1.5f, false, false, 9, 150, 30, 26},
        // already faster than the ice's fastest (15 < 20): kept
        {"speed-up beyond the ice", 5, fast, 2.f, 1.f, false, false, 9, 150, 15, 13},
        {"ice of 0 percent", 5, none, 1.f, 1.f, false, false, 9, 0, 30, 25},
        {"another speed type", 5, none, 1.f, 1.f, false, false, 3, 150, 30, 25},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChrParam* chr = place(kUserA, kWalker, IXYH(5, 2, 0));
        // One bonus feeds both steps: with 5 they start at 25 + 5 = 30 and 20 + 5 = 25, before a
        // ratio is applied.
        chr->plsFrmMvN = chr->plsFrmMvA = c.bonus;
        // The ratios are set in any case, but a row with none gets no condition, which is how a
        // ratio of 1.5 can be shown to have no effect by itself.
        if (c.condition != none) {
            ASSERT_TRUE(chr->condition.append(c.condition, 100));
        }
        chr->speedUpRatio = c.speedUp;
        chr->slowMoveRatio = c.slowMove;
        chr->berserkMode = c.berserk;
        chr->moveModeLock = c.lock;
        chr->moveSpeedType = c.speedType;
        chr->moveSpeedPercent = c.speedPercent;
        EXPECT_EQ(chr->getCalculatedFrameMoveNormal(), c.normal);
        EXPECT_EQ(chr->getCalculatedFrameMoveAttack(), c.attack);
        // The next case places its walker on the same cell, so this one is flagged and swept out
        // of the world first.
        chr->eraseFlag = true;
        world->removeEnableEraseObject();
    }
}

TEST_F(MoveFramesTest, WithoutARecordTheStepsTakeSixtyAndFortyFrames) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(5, 2, 0));
    // No deck holds a unit 9999, so the record lookup fails from here on and the defaults 60 and
    // 40 apply: 60 + 3 = 63 and 40 - 4 = 36.
    chr->unitID = 9999;
    ASSERT_EQ(chr->getUnitInfo(), nullptr);
    chr->plsFrmMvN = 3;
    chr->plsFrmMvA = -4;
    EXPECT_EQ(chr->getCalculatedFrameMoveNormal(), 63);
    EXPECT_EQ(chr->getCalculatedFrameMoveAttack(), 36);
    // The slow condition needs the record.
    ASSERT_TRUE(chr->condition.append(DataBase::CONDITION_SLOW, 100));
    // If the ratio were applied, the result would be 63 x 2 = 126.
    chr->slowMoveRatio = 2.f;
    EXPECT_EQ(chr->getCalculatedFrameMoveNormal(), 63);
}

TEST_F(MoveFramesTest, OutsideBonusesSaturateInsteadOfOverflowing) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(5, 2, 0));
    // Adding the record's 25 to the largest int would already overflow, before the slow ratio of 4
    // multiplies it.
    chr->plsFrmMvN = 2147483647;
    ASSERT_TRUE(chr->condition.append(DataBase::CONDITION_SLOW, 100));
    chr->slowMoveRatio = 4.f;
    EXPECT_EQ(chr->getCalculatedFrameMoveNormal(), 2147483647);
}

TEST_F(MoveFramesTest, TheMoveTypeIsTheLandOrSkyOneOfTheRecord) {
    ChrParam* homer = place(kUserA, kHomer, IXYH(5, 2, 0));
    EXPECT_EQ(homer->getCurrentMoveType(), 2);
    // The homer's record has only a land type, so in the air it falls to 0.
    homer->flying = true;
    EXPECT_EQ(homer->getCurrentMoveType(), 0);
    ChrParam* flyer = place(kUserA, kFlyer, IXYH(6, 2, 3));
    flyer->flying = true;
    EXPECT_EQ(flyer->getCurrentMoveType(), 1);
    // Without a record the type is 0, even while flying.
    flyer->unitID = 9999;
    EXPECT_EQ(flyer->getCurrentMoveType(), 0);
}

}  // namespace
}  // namespace movetest
