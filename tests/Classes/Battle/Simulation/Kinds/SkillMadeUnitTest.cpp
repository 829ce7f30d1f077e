// Units made through the unit-creation event: the Treant's trees and the
// Slime's copies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamSlime.h"
#include "Battle/Simulation/Kinds/ChrParamTreant.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParam;
using BtlServer::ChrParamSlime;
using BtlServer::ChrParamTreant;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kTreant = 3600;
// Taken from the class, so the record made here is the one the Treant looks for when it grows a
// tree.
constexpr int kTree = ChrParamTreant::kTreeUnitID;
constexpr int kSlime = 2100;

// Builds the Treant's skill record with the number of trees in nskillParam2. nskillParam1 is the
// tree's health as a percentage of the Treant's maximum, here 10.
std::string treantSkill(int trees) {
    return "\"nskillWhen\":3,\"nskillPercent\":100,\"nskillPostWaitFrame\":15,\"nskillParam1\":10,\"nskillParam2\":" +
           std::to_string(trees);
}
const char* const kTreeSkill = "\"nskillPostInvFrame\":4,\"nskillPostWaitFrame\":9";
// The copy comes 5 frames after the hit and gets the 50 percent of nskillParam1 as its health.
const char* const kSlimeSkill =
    "\"nskillWhen\":2,\"nskillPercent\":100,\"nskillStartFrame\":5,\"nskillPostWaitFrame\":10,"
    "\"nskillPostInvFrame\":10,\"nskillParam1\":50";

class SkillMadeUnitTest : public KindFixture {
protected:
    // The frames of the units made, relative to `from`.
    std::vector<int> madeFrames(int from) const {
        // std::stoi reads the frame number at the head of each line and stops at the space after
        // it.
        std::vector<int> out;
        for (const std::string& line : madeUnits(from)) out.push_back(std::stoi(line));
        return out;
    }
};

TEST_F(SkillMadeUnitTest, TreesComeFiftyFramesAfterTheSkillThenOneOrTwoApart) {
    // One tree checks the first on its own, and the gap loop below does not run; four give three
    // gaps to check. Both rounds read entry 0 of the made units, so the test relies on useKinds
    // starting each round afresh.
    for (int trees : {1, 4}) {
        useKinds({{kTreant, 36, treantSkill(trees)}, {kTree, 0, kTreeSkill}});
        auto* treant = static_cast<ChrParamTreant*>(place(kUserA, kTreant, IXYH(10, 4, 0)));
        ChrParam* target = placeEnemy(kTarget, 14, 4);
        unsigned aimed = target->getChrID();
        treant->getShootTargetChrID(aimed);
        // The skill is asked for directly instead of waiting for a decision, so the current frame
        // is the skill's frame 0.
        ASSERT_TRUE(treant->think_UseSkillWithShootCancel(info(kUserA, kTreant), {aimed}));
        // Held in place, so the trees are placed from its cell.
        treant->thinkWaitFrame = 1000;
        const int start = world->getCurrentFrame();
        // Enough for the slowest case: the first tree at 50 and three more at most 2 frames apart
        // end at 56.
        frames(60);
        const std::vector<int> at = madeFrames(start);
        ASSERT_EQ(static_cast<int>(at.size()), trees) << trees;
        EXPECT_EQ(at[0], 50);
        for (size_t i = 1; i < at.size(); ++i) {
            EXPECT_GE(at[i] - at[i - 1], 1);
            EXPECT_LE(at[i] - at[i - 1], 2);
        }
        const Lines steps = skillSteps(36, start);
        // One step for the start of the skill and one for each tree.
        ASSERT_EQ(static_cast<int>(steps.size()), trees + 1);
        EXPECT_EQ(steps[0], "0 nskl 36 0 0 0");
        // The frame number is cut off because the gaps between trees vary; what is compared is the
        // flag that marks the first tree and is 0 on the second.
        EXPECT_EQ(steps[1].substr(steps[1].find(" nskl")), " nskl 36 1 1 0") << "the first tree";
        if (trees > 1) {
            EXPECT_EQ(steps[2].substr(steps[2].find(" nskl")), " nskl 36 1 0 0");
        }
        ChrParam* tree = world->getChrParam(madeChrIDs[0]);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->madeChrID, treant->getChrID());
        // Adding 9 before the integer division rounds up: a maximum of 95 gives 104 / 10 = 10.
        EXPECT_EQ(tree->hp, (treant->getMaxHp() + 9) / 10) << "a tenth of the Treant's maximum, rounded up";
        // The tree's record is given the same maximum, so a tree starts at full health.
        EXPECT_EQ(info(kUserA, kTree)->getMaxHp(), tree->hp);
        // Placed 3 to 5 cells ahead, or on the Treant's own cell after three blocked tries.
        const std::string& first = made[0];
        // Skips the 6 characters of " cteU " and 6 more in front of the x, so this holds as long
        // as the fields before the x keep their width.
        const int x = std::stoi(first.substr(first.find(" cteU ") + 12));
        EXPECT_TRUE(x == 10 || (x >= 13 && x <= 15)) << first;
    }
}

// Same record and cells as a Treant that does grow trees, with a chance of 100 percent, so the
// refusal comes from the target being a flyer.
TEST_F(SkillMadeUnitTest, ATreantAimingAtAFlyerGrowsNoTree) {
    useKinds({{kTreant, 36, treantSkill(2)}, {kTree, 0, kTreeSkill}});
    auto* treant = static_cast<ChrParamTreant*>(place(kUserA, kTreant, IXYH(10, 4, 0)));
    ChrParam* flyer = placeEnemy(kSkyTarget, 14, 4, 3);
    unsigned aimed = flyer->getChrID();
    treant->getShootTargetChrID(aimed);
    EXPECT_FALSE(treant->think_UseSkillWithShootCancel(info(kUserA, kTreant), {aimed}));
}

TEST_F(SkillMadeUnitTest, ASlimeSplitsOnAHitButNeverOnTypeNineteen) {
    useKinds({{kSlime, 21, kSlimeSkill}});
    auto* slime = static_cast<ChrParamSlime*>(place(kUserA, kSlime, IXYH(10, 4, 0)));
    slime->thinkWaitFrame = 1000;
    slime->damageWithDmgType(10, static_cast<Battle::DmgType>(19), false, 0, 0, true);
    // Twice the start frame of 5, so a split that was merely delayed would be seen too.
    frames(10);
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(skillSteps(21, 0).empty());

    // Clears any invincibility so that the second hit is sure to count.
    slime->setInvincibleFrame(0);
    const int start = world->getCurrentFrame();
    slime->damageWithDmgType(10, Battle::DMG_TYPE_NORMAL, false, 0, 0, true);
    // Set again after the hit, because the split has a post wait of its own and the Slime has to
    // stay on its cell.
    slime->thinkWaitFrame = 1000;
    // Gathers the step sent by the hit itself before time moves on, which gives it frame 0.
    collect();
    frames(8);
    ASSERT_EQ(made.size(), 1u);
    ChrParam* copy = world->getChrParam(madeChrIDs[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->hp, (copy->getMaxHp() + 1) / 2);
    // With no uses left the copy cannot split in its turn.
    EXPECT_EQ(copy->skillCount, 0);
    EXPECT_EQ(copy->getMyIPos().x, 8) << "two cells back";
    const Lines steps = skillSteps(21, start);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0], "0 nskl 21 0 0 0");
}

// From x 1, two cells back would be x -1, off the grid, so the copy goes two cells the other way,
// to 3. Condition 2 is put on the Slime before the hit, so that there is something for the copy to
// take over.
TEST_F(SkillMadeUnitTest, ACopyAtTheWallWalksForward) {
    useKinds({{kSlime, 21, kSlimeSkill}});
    auto* slime = static_cast<ChrParamSlime*>(place(kUserA, kSlime, IXYH(1, 4, 0)));
    slime->appendCondition(static_cast<DataBase::ConditionIndex>(2), 300, 50);
    slime->damageWithDmgType(10, Battle::DMG_TYPE_NORMAL, false, 0, 0, true);
    slime->thinkWaitFrame = 1000;
    frames(8);
    ASSERT_EQ(made.size(), 1u);
    ChrParam* copy = world->getChrParam(madeChrIDs[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getMyIPos().x, 3);
    EXPECT_TRUE(copy->condition.isEffective(static_cast<DataBase::ConditionIndex>(2))) << "the Slime's conditions";
    const Lines steps = skillSteps(21, 0);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().substr(steps.back().find(" nskl")), " nskl 21 1 1 0") << "condition 2 sets the flag";
}

}  // namespace
