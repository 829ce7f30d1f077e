// The spear thrown in place of a shot and the seal struck in place of one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/Kinds/ChrParamSpearAndSeal.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParamValkyrie;
using BtlServer::ChrParamVenus;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// These IDs are only keys for the records passed to useKinds. The number beside each one there
// (71, 43, 4) is the kind, and the step checks filter by that kind, not by the ID.
constexpr int kValkyrie = 7100;
constexpr int kVenus = 4300;
constexpr int kSealProof = 401;

// Six shot cells ahead on the row, on the ground and in the sky.
constexpr const char* kShooter =
    "\"atkType\":2,\"bulletType\":1,\"frnShootOut\":5,\"frmShootInter\":30,"
    "\"searchRect\":[{\"lv\":0,\"tbl\":\"*SSSSSS\"},{\"lv\":1,\"tbl\":\"*SSSSSS\"}]";

class SpearSealTest : public KindFixture {
protected:
    // Also called from inside a test body to start a fresh battle for each case, so everything a
    // case needs must be set up here.
    void SetUp() override {
        KindFixture::SetUp();
        useKinds({{kValkyrie, 71, "\"nskillWhen\":3,\"nskillPercent\":100,\"nskillStartFrame\":6,\"nskillPostWaitFrame\":20",
                   kShooter},
                  {kVenus, 43,
                   "\"nskillWhen\":3,\"nskillPercent\":100,\"nskillPostWaitFrame\":30,\"nskillFrame\":90,"
                   "\"nskillParam1\":40,\"nskillAtkScale\":150",
                   kShooter},
                  {kSealProof, 4, "", "\"antiSealSkillPer\":100"}});
        // Bullet 1 is the plain shot named by bulletType in kShooter, and bullet 36 is the one the
        // spear test expects to see launched.
        ASSERT_TRUE(master()->mMasterBulletArray.initWithJsonText(
            "{\"ParamArray\":[{\"bltID\":1,\"bltSpeed\":10},{\"bltID\":36,\"bltSpeed\":10}]}"));
    }
    // The cast is unchecked: Kind must be the class that belongs to the kind number registered for
    // unitID. The shooter stands at column 10 of row 4, so a target at column 15 is five cells
    // ahead.
    template <class Kind>
    Kind* shooter(int unitID) {
        return static_cast<Kind*>(place(kUserA, unitID, IXYH(10, 4, 0)));
    }
    // Returns null when the building can't be placed, so callers assert on it first. The large hit
    // point value keeps the block standing however it is hit.
    BtlServer::BuildingParam* buildingAt(int x, int y) {
        BtlServer::BuildingParam* block =
            world->buildBuilding(DataBase::BUILDING_TYPE_RNBLK, 0, IXYH(x, y, 0), Battle::IChrSize());
        if (block) block->setHp(1000000);
        return block;
    }
};

TEST_F(SpearSealTest, TheSpearGoesByDistanceClassAndLandsAsASpearBullet) {
    struct Case {
        int x;
        int step;
    };
    // Column 15 is five cells ahead and gives step 1; column 12 is two cells ahead and gives step
    // 2.
    for (const Case& c : {Case{15, 1}, Case{12, 2}}) {
        SCOPED_TRACE(c.x);
        // A second case in the same battle would still hold the first one's units and recorded
        // lines, and each check expects exactly one line.
        SetUp();
        auto* valkyrie = shooter<ChrParamValkyrie>(kValkyrie);
        recorderEnemy(kTarget, c.x, 4);
        frame();
        // Read after the frame in which the throw is chosen. The step is checked against offset 0,
        // so its line carries this absolute frame number, while the bullet is counted from here
        // and leaves 6 frames on, as nskillStartFrame says.
        const int from = world->getCurrentFrame();
        frames(6);
        EXPECT_EQ(skillSteps(71, 0), (Lines{std::to_string(from) + " nskl 71 " + std::to_string(c.step) + " 0 0"}));
        EXPECT_EQ(valkyrie->injectTargetPos, IXYH(c.x, 4, 0));
        EXPECT_EQ(linesOf("shtC", from), (Lines{"6 shtC 36 " + std::to_string(c.x) + " 4"}));
    }
}

TEST_F(SpearSealTest, OfThreeTargetsTheNearestIsChosenElevenTimesInEighteen) {
    auto* valkyrie = shooter<ChrParamValkyrie>(kValkyrie);
    for (int x : {12, 13, 15}) recorderEnemy(kTarget, x, 4);
    constexpr int kDraws = 36000;
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < kDraws; ++i) {
        // No frame is stepped between draws, so the three targets stay where they are and only the
        // random choice varies.
        ASSERT_TRUE(valkyrie->setInjectTargetPos(valkyrie->getUnitInfo()));
        const int x = valkyrie->injectTargetPos.x;
        ++counts[x == 12 ? 0 : x == 13 ? 1 : 2];
    }
    // The shares match drawing n evenly from 1 to 3 and then one of the n nearest evenly. The
    // nearest gets (1 + 1/2 + 1/3) / 3 = 11/18, the second (1/2 + 1/3) / 3 = 5/18 and the third
    // (1/3) / 3 = 2/18.
    const double expected[3] = {11.0 / 18, 5.0 / 18, 2.0 / 18};
    // With 36000 draws the standard deviation of a share is below 0.003, so 0.01 leaves room for
    // chance yet still tells the three shares apart.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(static_cast<double>(counts[i]) / kDraws, expected[i], 0.01) << i;
}

TEST_F(SpearSealTest, OnlyBuildingsInReachMeanAPlainShotForBothKinds) {
    auto* valkyrie = shooter<ChrParamValkyrie>(kValkyrie);
    auto* venus = static_cast<ChrParamVenus*>(place(kUserA, kVenus, IXYH(10, 6, 0)));
    BtlServer::BuildingParam* block = buildingAt(13, 4);
    ASSERT_NE(block, nullptr);
    const std::vector<unsigned> onlyBuilding = {block->getChrID()};
    // The target list is handed in directly, so the decision is tested without stepping a frame.
    // False means that the skill does not replace the shot.
    EXPECT_FALSE(valkyrie->think_UseSkillWithShootCancel(valkyrie->getUnitInfo(), onlyBuilding));
    EXPECT_FALSE(venus->think_UseSkillWithShootCancel(venus->getUnitInfo(), onlyBuilding));
    EXPECT_FALSE(venus->think_UseSkillWithShootCancel(venus->getUnitInfo(), {}));
    // A refusal must leave no trace: a wait or a seal step set here would hold up the plain shot
    // that follows.
    EXPECT_EQ(valkyrie->skillWaitFrame, 0);
    EXPECT_EQ(venus->sealStep, 0);
    EXPECT_TRUE(skillSteps(71, 0).empty());
    EXPECT_TRUE(skillSteps(43, 0).empty());
}

TEST_F(SpearSealTest, TheSealStrikesFiftyEightFramesOnAndAResisterIsHitButOnlyAnnouncesIt) {
    auto* venus = shooter<ChrParamVenus>(kVenus);
    auto* plain = recorderEnemy(kTarget, 12, 4);
    auto* sky = recorderEnemy(kSkyTarget, 13, 4, 3);
    auto* proof = recorderEnemy(kSealProof, 14, 4);
    frame();
    const int from = world->getCurrentFrame();
    // The single frame above has already begun the wind-up, so frame 0 of the expected steps is
    // the frame of that choice.
    ASSERT_EQ(venus->sealStep, ChrParamVenus::kStepFirstWindUp);
    frames(58);
    EXPECT_EQ(skillSteps(43, from), (Lines{"0 nskl 43 1 0 0", "36 nskl 43 2 0 0", "58 nskl 43 3 0 0"}));
    // Built from the power the unit itself holds, so the check does not depend on the unit's
    // attack value.
    const std::string p = " " + std::to_string(venus->sealPower.calculated) + " 19";
    for (auto* unit : {plain, sky, proof}) EXPECT_EQ(hitsOf(unit->getChrID(), from), (Lines{"58" + p}));
    const auto seal = static_cast<DataBase::ConditionIndex>(ChrParamVenus::kSealCondition);
    EXPECT_TRUE(plain->condition.isEffective(seal));
    EXPECT_TRUE(sky->condition.isEffective(seal)) << "the strike reaches the sky";
    // Resistance of 100 percent blocks the condition but not the damage, which the loop above has
    // already checked for this unit too.
    EXPECT_FALSE(proof->condition.isEffective(seal));
    EXPECT_EQ(skillSteps(0, from), (Lines{"58 nskl 0 0 0 0"})) << "only the resister's notice";
}

}  // namespace
