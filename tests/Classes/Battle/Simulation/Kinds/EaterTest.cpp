// The eaters: the Chimera bites, holds and swallows; the crazy flower
// chews with damage that waits for the victim's next think, may spit on a
// hit, swallows and dies, giving its user back a summon and some cost.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamChimera.h"
#include "Battle/Simulation/Kinds/ChrParamCrazyFlower.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParam;
using BtlServer::ChrParamChimera;
using BtlServer::ChrParamCrazyFlower;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kChimera = 3800;
constexpr int kFlower = 6700;
// nskillParam1 is the hit points a swallow gives back: the swallowing test starts 1000 short of
// the maximum and ends 500 short.
const char* const kChimeraSkill = "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":500";
// nskillParam1 is the number of chews, nskillParam2 the frames between them and nskillParam4 the
// cost handed back at the end, so 3, 10 and 7 reappear in the expected values below.
const char* const kFlowerSkill =
    "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillPostWaitFrame\":5,\"nskillParam1\":3,\"nskillParam2\":10,"
    "\"nskillParam4\":7";
// The same flower with nskillParam3 at 100, which makes a hit spit the victim for certain, and
// with no cost to give back.
const char* const kSpittingFlowerSkill =
    "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillPostWaitFrame\":5,\"nskillParam1\":3,\"nskillParam2\":10,"
    "\"nskillParam3\":100";

class EaterTest : public KindFixture {
protected:
    // The first frame at which the kind's step p1 was sent, -1 when never.
    int frameOfStep(int action, int step) const {
        // The spaces on both sides keep a short number from matching inside a longer one, so step
        // 1 does not find step 10.
        const std::string tag = " nskl " + std::to_string(action) + " " + std::to_string(step) + " ";
        for (const std::string& line : lines) {
            // A line starts with its frame, and stoi stops at the first space, so "54 nskl 67 2 3
            // 3" gives 54.
            if (line.find(tag) != std::string::npos) return std::stoi(line);
        }
        return -1;
    }
};

TEST_F(EaterTest, TheFlowerChewsThreeTimesSwallowsAndDiesGivingBackCostButNoSummonItNeverMade) {
    useKinds({{kFlower, 67, kFlowerSkill}});
    auto* flower = static_cast<ChrParamCrazyFlower*>(place(kUserA, kFlower, IXYH(10, 4, 0)));
    ChrParam* victim = placeEnemy(kTarget, 12, 4);
    const int m = victim->getMaxHp();
    DataBase::UserInfo* user = users.GetUserInfo(kUserA);
    const int costBefore = user->cost.plusToHaveCost;

    frame();
    ASSERT_EQ(flower->flowerStep, ChrParamCrazyFlower::kStepSeized);
    EXPECT_EQ(victim->getParentChrID(), flower->getChrID());
    frame();
    EXPECT_EQ(victim->getBattleIPos().x, flower->getBattleIPos().x + 3) << "held three cells ahead";

    // Both units are erased during the run, so their IDs are copied now and later checks ask the
    // world by ID instead of following the pointers.
    const unsigned flowerID = flower->getChrID();
    const unsigned victimID = victim->getChrID();
    std::vector<int> gathered;
    // Runs until the flower is erased. The 200 frames are a stop for a flower that never dies; the
    // expected run ends 173 frames after the seizing.
    for (int i = 0; i < 200 && world->getChrParam(flowerID); ++i) {
        const size_t before = lines.size();
        frame();
        for (size_t k = before; k < lines.size(); ++k) {
            // Reads the waiting damage in the frame of each chew. The victim pointer still holds
            // here, because the swallow comes only after the last chew.
            if (lines[k].find(" nskl 67 2 ") != std::string::npos) gathered.push_back(victim->thinkSpecialDamage);
        }
    }
    const int start = frameOfStep(67, 1);
    const std::string id = std::to_string(victimID);
    // Frames count from the seizing. The first chew falls at 53, the others 10 frames apart while
    // the count runs 3, 2, 1; the swallow follows at 53 + 3 * 10 = 83 and the death 90 frames
    // later at 173.
    EXPECT_EQ(skillSteps(67, start),
              (Lines{"0 nskl 67 1 30 " + id, "53 nskl 67 2 3 3", "63 nskl 67 2 2 3", "73 nskl 67 2 1 3",
                     "83 nskl 67 4 " + std::to_string(kUserA) + " " + id, "173 nskl 67 5 0 0"}));
    // Each share is rounded down before it is added: a maximum of 1001 would give 0, 333 and 666,
    // not 667.
    EXPECT_EQ(gathered, (std::vector<int>{0, m / 3, 2 * (m / 3)})) << "the first chew adds nothing";
    EXPECT_EQ(world->getChrParam(victimID), nullptr) << "swallowed";
    EXPECT_EQ(world->getChrParam(flowerID), nullptr);
    EXPECT_EQ(user->cost.plusToHaveCost, costBefore + 7);
    // The fixture placed this flower without counting a summon, so giving one back has to stop at
    // 0.
    EXPECT_EQ(user->getSummonCount(kFlower), 0) << "never below 0";
}

TEST_F(EaterTest, ASummonedFlowerGivesItsSummonBack) {
    useKinds({{kFlower, 67, kFlowerSkill}});
    auto* flower = static_cast<ChrParamCrazyFlower*>(place(kUserA, kFlower, IXYH(10, 4, 0)));
    DataBase::UserInfo* user = users.GetUserInfo(kUserA);
    user->setSummonCount(kFlower, 2);
    // Setting the step by hand skips the chewing, so the single neoSkillProc call below must both
    // return the summon and mark the flower for erasing.
    flower->flowerStep = ChrParamCrazyFlower::kStepSwallowed;
    flower->neoSkillProc(info(kUserA, kFlower));
    EXPECT_EQ(user->getSummonCount(kFlower), 1);
    EXPECT_TRUE(flower->isEnableErase());
}

TEST_F(EaterTest, AHitWhileChewingSpitsTheVictimWhoThenTakesTheChewing) {
    useKinds({{kFlower, 67, kSpittingFlowerSkill}});
    auto* flower = static_cast<ChrParamCrazyFlower*>(place(kUserA, kFlower, IXYH(10, 4, 0)));
    ChrParam* victim = placeEnemy(kTarget, 12, 4);
    const int m = victim->getMaxHp();
    // One frame to seize, 53 to the first chew, 10 to the second and one beyond it. Only the
    // second chew adds damage, so exactly one third is waiting.
    frames(1 + 53 + 10 + 1);
    ASSERT_EQ(flower->flowerStep, ChrParamCrazyFlower::kStepChewing);
    ASSERT_EQ(victim->thinkSpecialDamage, m / 3);
    const int hit = world->getCurrentFrame();
    flower->damageWithDmgType(10, Battle::DMG_TYPE_NORMAL, false, 0, 0, false);
    // The hit was dealt outside a frame, so the lines it sent must be gathered by hand.
    collect();
    EXPECT_EQ(flower->flowerStep, ChrParamCrazyFlower::kStepSpat);
    EXPECT_EQ(victim->getParentChrID(), 0u);
    EXPECT_TRUE(victim->thinkSpecial);
    // Taken after the spit, so the loss measured below is only the chewing damage that the
    // victim's own think applies.
    const int hpBefore = victim->hp;
    frames(30);
    EXPECT_EQ(victim->hp, hpBefore - m / 3);
    // One damage line, kSpitEnemyFrame frames after the hit, shows that the stored damage lands
    // once and not at the moment of the spit.
    EXPECT_EQ(damageOf(victim->getChrID()), (Lines{std::to_string(hit + ChrParamCrazyFlower::kSpitEnemyFrame) + " tp 2"}));
    EXPECT_EQ(skillSteps(67, hit).back(), "0 nskl 67 3 0 0");
}

TEST_F(EaterTest, TheChimeraBitesHoldsAndSwallowsHealing) {
    useKinds({{kChimera, 38, kChimeraSkill}});
    auto* chimera = static_cast<ChrParamChimera*>(place(kUserA, kChimera, IXYH(10, 4, 0)));
    ChrParam* victim = placeEnemy(kTarget, 12, 4);
    // Leaves more room than the 500 to be healed, so the maximum cannot hide a wrong amount.
    chimera->hp = chimera->getMaxHp() - 1000;
    const unsigned victimID = victim->getChrID();
    frames(62);
    const int start = frameOfStep(38, 0);
    const std::string id = std::to_string(victimID);
    // The hold begins 48 frames after the bite and the swallow 10 frames later at 58, the same 10
    // that the hold's line carries.
    EXPECT_EQ(skillSteps(38, start), (Lines{"0 nskl 38 0 " + id + " 0", "48 nskl 38 1 " + id + " 10",
                                            "58 nskl 38 2 " + id + " 0"}));
    EXPECT_EQ(world->getChrParam(victimID), nullptr) << "swallowed";
    EXPECT_EQ(chimera->hp, chimera->getMaxHp() - 500);
}

TEST_F(EaterTest, AHoldingChimeraSeizesNoMoreAndLetsGoWhenKnockedBack) {
    useKinds({{kChimera, 38, kChimeraSkill}});
    auto* chimera = static_cast<ChrParamChimera*>(place(kUserA, kChimera, IXYH(10, 4, 0)));
    ChrParam* victim = placeEnemy(kTarget, 12, 4);
    // A second enemy stays free, so the refusal below comes from the full mouth and not from a
    // lack of targets.
    ChrParam* other = placeEnemy(kTarget, 11, 4);
    frame();
    ASSERT_TRUE(chimera->isParent());
    EXPECT_FALSE(chimera->think_UseSkillWithAttackCancel(info(kUserA, kChimera), {other->getChrID()}));

    // Either enemy may have been bitten, so the held one is read from the chimera.
    const unsigned held = chimera->getChildren().front();
    const int hp = chimera->hp;
    // The third argument is true here, unlike in the flower's test, and asks for the knock-back
    // that breaks the hold.
    chimera->damageWithDmgType(10, Battle::DMG_TYPE_NORMAL, true, 0, 0, false);
    // Runs past frame 58, where the swallow would have come, so the missing step 2 and the missing
    // healing mean something.
    frames(70);
    ChrParam* released = world->getChrParam(held);
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(released->getParentChrID(), 0u);
    EXPECT_FALSE(released->isEnableErase());
    EXPECT_EQ(chimera->hp, hp - 10) << "nothing healed";
    EXPECT_EQ(frameOfStep(38, 2), -1);
    (void)victim;
}

TEST_F(EaterTest, AFlowerHoldsItsVictimAgainAfterAResume) {
    useKinds({{kFlower, 67, kFlowerSkill}});
    auto* flower = static_cast<ChrParamCrazyFlower*>(place(kUserA, kFlower, IXYH(10, 4, 0)));
    placeEnemy(kTarget, 12, 4);
    frames(2);
    std::vector<Battle::UnitLocationInfo> units = saveUnits();
    ASSERT_EQ(units.size(), 2u);
    // The object number finds the same flower after the restore, so it is taken while the old
    // flower still exists.
    const int flowerNumber = world->getObjectNumberWithChrIDForRestart(flower->getChrID());
    restoreUnits(units);
    auto* again = static_cast<ChrParamCrazyFlower*>(restored(flowerNumber));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->flowerStep, ChrParamCrazyFlower::kStepSeized);
    EXPECT_EQ(again->connectIndex, ChrParamCrazyFlower::kConnectGround);
    // No chew has happened yet, so all three are still to come.
    EXPECT_EQ(again->eatCount, 3);
    ASSERT_EQ(again->getChildren().size(), 1u);
    EXPECT_EQ(again->targetChrID, again->getChildren().front());
    ChrParam* child = world->getChrParam(again->targetChrID);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getParentChrID(), again->getChrID());

    // A child link naming no unit is dropped.
    for (Battle::UnitLocationInfo& record : units) {
        // Only two units were saved and 999 names neither of them.
        if (static_cast<int>(record.objNum) == flowerNumber) record.pcObjNums = {0, 999};
    }
    restoreUnits(units);
    again = static_cast<ChrParamCrazyFlower*>(restored(flowerNumber));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->getChildren().empty());
    // The target has to be cleared with the link, or the flower would go on chewing a victim that
    // is not there.
    EXPECT_EQ(again->targetChrID, 0u);
}

}  // namespace
