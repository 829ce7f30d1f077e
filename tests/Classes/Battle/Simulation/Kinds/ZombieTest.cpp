// The bite that kills its victim and raises a zombie in its place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamZombie.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParamZombie;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// The tests bite enemies through neoSkillProcAtDamageToEnemy and then check the unit that takes
// each victim's place. A bite takes effect in two stages. At once it marks the victim for erasure,
// uses up one of the zombie's uses and queues a birth in bornQueue. The next frame() empties that
// queue and makes the units, whose IDs turn up in madeChrIDs. A test therefore has to call frame()
// before it looks for a risen unit.
constexpr int kZombie = 800;

class ZombieTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        // nskillParam2 is the starting count of 3 uses. The 12 and the 7 come back as
        // thinkWaitFrame and invincibleFrame after nskillAttack.
        useKinds({{kZombie, 8,
                   "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam2\":3,\"nskillPostWaitFrame\":12,"
                   "\"nskillPostInvFrame\":7"}});
        zombie = static_cast<ChrParamZombie*>(place(kUserA, kZombie, IXYH(10, 5, 0)));
    }
    ChrParamZombie* zombie = nullptr;
};

TEST_F(ZombieTest, AVictimAtHalfHealthRisesWithHalfTheNewUnitsHealthInItsPlace) {
    BtlServer::ChrParam* first = placeEnemy(kTarget, 12, 5);
    BtlServer::ChrParam* second = placeEnemy(kTarget, 13, 7);
    // The two victims get different shares, a half and a quarter, so a mixed-up order or a shared
    // value would show in the risen units.
    first->hp = first->getMaxHp() / 2;
    second->hp = second->getMaxHp() / 4;
    EXPECT_FALSE(zombie->neoSkillProcAtDamageToEnemy(first, zombie->getUnitInfo())) << "the bite deals no damage";
    EXPECT_FALSE(zombie->neoSkillProcAtDamageToEnemy(second, zombie->getUnitInfo()));
    collect();
    EXPECT_TRUE(first->isEnableErase());
    EXPECT_TRUE(second->isEnableErase());
    const std::string infected = " nskl 8 1000 " + std::to_string(kZombie) + " 0";
    EXPECT_EQ(skillSteps(8, 0), (Lines{"0" + infected, "0" + infected}));
    // Two bites out of three uses leave 1.
    EXPECT_EQ(zombie->zombieUsesLeft, 1);
    EXPECT_EQ(zombie->thinkWaitFrame, ChrParamZombie::kAfterBiteWait);
    ASSERT_EQ(zombie->bornQueue.size(), 2u);
    frame();
    ASSERT_EQ(madeChrIDs.size(), 2u);
    EXPECT_TRUE(zombie->bornQueue.empty());
    // In the order bitten, each where its victim stood as the zombie's side sees it.
    const BtlServer::ChrParam* risen = world->getChrParam(madeChrIDs[0]);
    const BtlServer::ChrParam* risen2 = world->getChrParam(madeChrIDs[1]);
    ASSERT_NE(risen, nullptr);
    ASSERT_NE(risen2, nullptr);
    EXPECT_EQ(risen->getMyIPos(), IXYH(12, 5, 0));
    EXPECT_EQ(risen2->getMyIPos(), IXYH(13, 7, 0));
    EXPECT_EQ(risen->getTeamIndexOfObj(), zombie->getTeamIndexOfObj());
    EXPECT_EQ(risen->unitID, kZombie);
    // The share of health carries over, not the points: it is applied to the risen unit's own
    // maximum.
    EXPECT_EQ(risen->hp, risen->getMaxHp() / 2);
    EXPECT_EQ(risen2->hp, risen2->getMaxHp() / 4);
}

TEST_F(ZombieTest, UsesRunOutAndASwitchedZombieRaisesNone) {
    EXPECT_EQ(zombie->zombieUsesLeft, 3);
    EXPECT_EQ(zombie->getFoxChangeSkillUseCount(), 3);
    EXPECT_TRUE(zombie->isUsefulSkillAtAttack(zombie->getUnitInfo()));
    // The switch alone blocks the skill, as all three uses are still left here.
    zombie->switchSide = true;
    EXPECT_FALSE(zombie->isUsefulSkillAtAttack(zombie->getUnitInfo()));
    zombie->switchSide = false;
    // Each bite gets a fresh victim, on rows 0 to 2 of column 12.
    for (int i = 0; i < 3; ++i) zombie->neoSkillProcAtDamageToEnemy(placeEnemy(kTarget, 12, i), zombie->getUnitInfo());
    EXPECT_EQ(zombie->zombieUsesLeft, 0);
    EXPECT_FALSE(zombie->isUsefulSkillAtAttack(zombie->getUnitInfo()));
    zombie->setFoxChangeSkillUseCount(2);
    EXPECT_TRUE(zombie->isUsefulSkillAtAttack(zombie->getUnitInfo())) << "a fox change hands the count over";
    zombie->nskillAttack(zombie->getUnitInfo());
    EXPECT_EQ(zombie->invincibleFrame, 7);
    EXPECT_EQ(zombie->thinkWaitFrame, 12);
}

TEST_F(ZombieTest, ARisenUnitKeepsOneHitPointOfAVanishingShare) {
    BtlServer::ChrParam* victim = placeEnemy(kTarget, 12, 5);
    // One hit point is the smallest share a living victim can have, and it must not leave the
    // risen unit with 0.
    victim->hp = 1;
    zombie->neoSkillProcAtDamageToEnemy(victim, zombie->getUnitInfo());
    frame();
    ASSERT_EQ(madeChrIDs.size(), 1u);
    EXPECT_EQ(world->getChrParam(madeChrIDs[0])->hp, 1);
}

}  // namespace
