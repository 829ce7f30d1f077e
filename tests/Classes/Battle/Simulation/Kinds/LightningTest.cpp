// The lightning area called in place of an attack.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/Kinds/ChrParamZeus.h"
#include "Battle/Simulation/ObjectCondition.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParamZeus;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kZeus = 3400;

class LightningTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        // Radii 3 along and 2 across, two cells ahead.
        useKinds({{kZeus, 34,
                   "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":2,\"nskillParam2\":3,\"nskillParam3\":2,"
                   "\"nskillPostWaitFrame\":50,\"nskillAtkScale\":100"}});
        // The cast relies on kind 34 being created as a ChrParamZeus. Another kind number in the
        // record above would make it invalid.
        zeus = static_cast<ChrParamZeus*>(place(kUserA, kZeus, IXYH(10, 5, 0)));
    }
    ChrParamZeus* zeus = nullptr;
};

TEST_F(LightningTest, BuildingTargetsStillCallItButUnattackableUnitsDoNot) {
    BtlServer::BuildingParam* block =
        world->buildBuilding(DataBase::BUILDING_TYPE_RNBLK, 0, IXYH(12, 5, 0), Battle::IChrSize());
    ASSERT_NE(block, nullptr);
    BtlServer::ChrParam* held = placeEnemy(kTarget, 11, 5);
    // Any holder ID that is not zero takes a unit out of the possible attack targets; the next
    // line makes sure of that before the test builds on it.
    held->heldState = 1;
    ASSERT_FALSE(held->isTargetOfAttack(static_cast<int>(zeus->getChrID())));
    EXPECT_FALSE(zeus->think_UseSkillWithAttackCancel(zeus->getUnitInfo(), {held->getChrID()}));
    // The refused call must leave no strike pending. This is checked before the accepted call,
    // which sets the same field.
    EXPECT_EQ(zeus->skillWaitFrame, 0);
    EXPECT_TRUE(zeus->think_UseSkillWithAttackCancel(zeus->getUnitInfo(), {block->getChrID()}));
    EXPECT_EQ(zeus->skillWaitFrame, ChrParamZeus::kStrikeDelay);
    // The wait of 50 frames comes from nskillPostWaitFrame. It outlasts the 40 frame strike delay,
    // so the unit decides nothing new before its lightning falls.
    EXPECT_EQ(zeus->thinkWaitFrame, 50);
    EXPECT_EQ(zeus->zeusRadiusX, 3);
    EXPECT_EQ(zeus->zeusRadiusY, 2);
    EXPECT_EQ(zeus->zeusOffsetX, 2);
}

TEST_F(LightningTest, TheStrikeHitsAndStripsEnemiesAndCleansesFriendsInTheSameArea) {
    const auto good = DataBase::CONDITION_ATTACK_UP;
    const auto bad = DataBase::CONDITION_SLOW;
    // The strike takes good conditions from enemies and bad ones from friends, so the test depends
    // on how these two are sorted.
    ASSERT_TRUE(BtlServer::ObjectCondition::IsGoodCondition(good));
    ASSERT_FALSE(BtlServer::ObjectCondition::IsGoodCondition(bad));
    auto* enemy = recorderEnemy(kTarget, 13, 5);
    auto* sky = recorderEnemy(kSkyTarget, 11, 6, 3);
    // Four cells from the centre at x 12, against a radius of 3. The enemy at x 13 and the flyer
    // at x 11 are both one column away.
    auto* far = recorderEnemy(kTarget, 16, 5);
    BtlServer::ChrParam* friendUnit = place(kUserA, kTarget, IXYH(12, 6, 0));
    friendUnit->thinkWaitFrame = 1000000;
    enemy->appendCondition(good, 500, 100);
    friendUnit->appendCondition(bad, 500, 100);
    ASSERT_TRUE(enemy->condition.isEffective(good));
    ASSERT_TRUE(friendUnit->condition.isEffective(bad));
    ASSERT_TRUE(zeus->think_UseSkillWithAttackCancel(zeus->getUnitInfo(), {enemy->getChrID()}));
    collect();
    const int from = world->getCurrentFrame();
    frames(ChrParamZeus::kStrikeDelay);
    const std::string id = std::to_string(zeus->getChrID());
    // The call sends its line at once and the strike sends a second one 40 frames later. The
    // numbers after the kind in the strike line are the radius along, the radius across and the
    // offset: 3, 2, 2.
    EXPECT_EQ(skillSteps(34, from), (Lines{"0 nskl 34 1 0 0", "40 nskl 34 3 2 2"}));
    EXPECT_EQ(commandLines("sys 0 25", from), (Lines{"40 sys 0 25 " + id}));
    const std::string p = " " + std::to_string(zeus->getPowAtk().calculated) + " 2";
    EXPECT_EQ(hitsOf(enemy->getChrID(), from), (Lines{"40" + p}));
    EXPECT_EQ(hitsOf(sky->getChrID(), from), (Lines{"40" + p})) << "the area reaches the sky";
    EXPECT_TRUE(hitsOf(far->getChrID(), from).empty()) << "a quarter cell short of the radius";
    EXPECT_FALSE(enemy->condition.isEffective(good));
    EXPECT_FALSE(friendUnit->condition.isEffective(bad));
}

TEST_F(LightningTest, AnEmptyAreaSendsOnlyItsTwoNotices) {
    // Sets the area by hand because neoSkillProc is called directly, without the call that copies
    // these values from the record. The centre is then x 14 with a radius of 1, well short of the
    // enemy at x 20.
    zeus->zeusRadiusX = 1;
    zeus->zeusRadiusY = 1;
    zeus->zeusOffsetX = 4;
    recorderEnemy(kTarget, 20, 5);
    // False means that nobody was hit. The strike line and the "sys" line go out all the same, so
    // they can't be taken as a sign of a hit.
    EXPECT_FALSE(zeus->neoSkillProc(zeus->getUnitInfo()));
    collect();
    EXPECT_EQ(skillSteps(34, world->getCurrentFrame()), (Lines{"0 nskl 34 1 1 4"}));
    EXPECT_EQ(commandLines("sys 0 25", world->getCurrentFrame()).size(), 1u);
    EXPECT_TRUE(hits.empty());
}

TEST_F(LightningTest, ItsAttacksFindFlyingUnits) {
    auto* sky = recorderEnemy(kSkyTarget, 11, 5, 3);
    Battle::FindChrInfoArray found;
    // The flyer stands at height 3, directly ahead. The return value and the size of the array
    // must both count it.
    EXPECT_EQ(zeus->enumerateChrForAttackStart(found, zeus->getUnitInfo()), 1);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.getInfos()[0].chrID, sky->getChrID());
}

}  // namespace
