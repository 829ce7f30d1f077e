// The skill gate's trigger times at attacks and shots, and a kind's skill
// used in place of an attack or a shot.

#include <gtest/gtest.h>

#include <vector>

#include "RunFixture.h"

namespace runtest {
namespace {

using BtlServer::ChrParam;

// Both teams count x from their own side, so a cell is mirrored across the 16 columns: battle x 5
// becomes 15 - 5 = 10 for team B. A unit placed with this result stands at battle x 5 as team A
// sees it.
IXYH ownB(int battleX, int y) { return IXYH(RunFixture::kWidth - 1 - battleX, y, 0); }

// A kind whose skill replaces the attack or the shot when it is asked.
class SkillUser : public ChrParam {
public:
    bool think_UseSkillWithAttackCancel(const DataBase::UnitInfo*, const std::vector<unsigned>& targets) override {
        ++attackAsks;
        seen = targets;
        // The kind's skill sets its own wait.
        if (useOnAttack) thinkWaitFrame = 80;
        return useOnAttack;
    }
    bool think_UseSkillWithShootCancel(const DataBase::UnitInfo*, const std::vector<unsigned>& targets) override {
        seen = targets;
        return useOnShot;
    }
    bool useOnAttack = false;
    bool useOnShot = false;
    int attackAsks = 0;
    std::vector<unsigned> seen;
};

class SkillThinkTest : public RunFixture {
public:
    // Repeats by hand what the fixture's place() does, because createWithUnitInfo gives the test
    // no way to choose the SkillUser class. The kind number must therefore be copied from the
    // master record here, with 0 when the unit has none. The zeroed wait lets the first think()
    // decide at once.
    SkillUser* placeSkillUser(int unitID, const IXYH& pos) {
        auto* chr = new SkillUser();
        chr->setBattleData(world.get());
        chr->setUserID(kUserA);
        chr->setChrID(world->GetNeoChrID());
        chr->unitID = unitID;
        const DataBase::MasterUnitParameter* m = users.GetUnitInfoWithUnitID(kUserA, unitID)->getMasterUnitParameter();
        chr->kindNumber = m ? m->nskillAction : 0;
        chr->initWithUnitInfo(*users.GetUnitInfoWithUnitID(kUserA, unitID));
        world->pushBackObject(chr);
        chr->setMyPosAndCollision(pos);
        chr->thinkWaitFrame = 0;
        chr->invincibleFrame = 0;
        return chr;
    }
};

TEST_F(SkillThinkTest, TriggerTimesOfAttacksAndShots) {
    struct Case {
        int unit;
        bool atAttack;
        bool atShot;
    };
    // The skills behind these units differ in nskillWhen (1, 3 and 7) and all carry a percentage
    // of 100, so the answers depend on the trigger time and not on luck. kMelee names no skill and
    // is refused at both times.
    const Case cases[] = {
        {kSkillOnAttack, true, false}, {kSkillOnShot, false, true}, {kSkillOnEither, true, true}, {kMelee, false, false}};
    BtlServer::BuildingParam* target = building(2, IXYH(12, 5, 0));
    for (const Case& c : cases) {
        ChrParam* chr = place(kUserA, c.unit, IXYH(4, 2, 0));
        const DataBase::UnitInfo* info = chr->getUnitInfo();
        EXPECT_EQ(chr->isUsefulSkillAtAttack(info), c.atAttack) << c.unit;
        EXPECT_EQ(chr->isUsefulSkillAtShoot(info), c.atShot) << c.unit;
        EXPECT_FALSE(chr->isUsefulSkillAtShootWithTargetObject(info, target)) << "never at a building";
    }
}

TEST_F(SkillThinkTest, TheGateRefusesInCoolTimeEvenWhenRequested) {
    ChrParam* chr = place(kUserA, kSkillOnEither, IXYH(4, 2, 0));
    const DataBase::UnitInfo* info = chr->getUnitInfo();
    // With the request set and a percentage of 100, the running cool time is what refuses. Zeroing
    // the counter alone, below, opens the gate again.
    chr->skillRequest = true;
    chr->OnSkillUse();
    EXPECT_EQ(chr->coolTimeCounter, 90);
    EXPECT_FALSE(chr->isUsefulSkillAtAttack(info));
    chr->coolTimeCounter = 0;
    EXPECT_TRUE(chr->isUsefulSkillAtAttack(info));
}

TEST_F(SkillThinkTest, ASkillReplacesTheAttackWhenTheKindSaysSo) {
    SkillUser* chr = placeSkillUser(kSkillOnEither, IXYH(4, 2, 0));
    const unsigned enemy = place(kUserB, kTurret, ownB(5, 2))->getChrID();
    chr->useOnAttack = true;
    // Sets up the slowed wait: the skill asks for 80 frames and the ratio of 0.5 turns that into
    // 40.
    chr->condition.append(DataBase::CONDITION_SLOW, 500, 100);
    chr->slowIntervalRatio = 0.5f;
    chr->thinkWaitFrame = 0;
    chr->think();
    EXPECT_EQ(chr->lastThinkResult, 10);
    EXPECT_TRUE(chr->skillUsedInThink);
    EXPECT_EQ(chr->thinkWaitFrame, 40) << "the skill's wait, halved while slowed";
    EXPECT_EQ(chr->coolTimeCounter, 90) << "the use starts the cool time";
    EXPECT_EQ(room.getEventCount(), 0) << "no attack is queued";
    EXPECT_EQ(chr->seen, std::vector<unsigned>{enemy});
    EXPECT_EQ(chr->attackAsks, 1);

    // Without the kind's skill: an attack event, and the skill-used mark is cleared.
    chr->useOnAttack = false;
    // The 40 frames left by the skill would make the next think() merely wait, so they are cleared
    // first.
    chr->thinkWaitFrame = 0;
    chr->think();
    EXPECT_EQ(chr->lastThinkResult, 10);
    EXPECT_FALSE(chr->skillUsedInThink);
    // The ratio of 0.5 was not reset, yet the attack's wait is the full constant: the shortening
    // belongs to skill use.
    EXPECT_EQ(chr->thinkWaitFrame, ChrParam::kActionWaitFrame);
    EXPECT_EQ(room.getEventCount(), 1);
}

TEST_F(SkillThinkTest, AKindOfThirtyThreeIsAskedAgainEvenFacingBuildings) {
    SkillUser* chr = placeSkillUser(kNoBuildingMelee, IXYH(4, 2, 0));
    building(2, IXYH(5, 2, 0));
    // The same unit before the same building walks on with result 15 when its kind offers no
    // skill; the skill is what turns the result into 10.
    chr->useOnAttack = true;
    chr->think();
    EXPECT_EQ(chr->lastThinkResult, 10);
    EXPECT_EQ(chr->attackAsks, 1) << "asked once, by the kind's own rule";
    EXPECT_TRUE(chr->skillUsedInThink);
}

TEST_F(SkillThinkTest, ASkillReplacesTheShotStillWaitingItsTime) {
    // A shooter whose kind uses its skill on the shot: no shot event.
    SkillUser* chr = placeSkillUser(kShooter, IXYH(4, 2, 0));
    place(kUserB, kTurret, ownB(7, 2));
    chr->useOnShot = true;
    // This unit's record names no skill, so the cool time is given here. The counter reaching 30
    // shows that a skill used on a shot starts it as well.
    chr->coolTime = 30;
    chr->think();
    EXPECT_EQ(chr->lastThinkResult, 11);
    EXPECT_EQ(chr->coolTimeCounter, 30);
    EXPECT_EQ(room.getEventCount(), 0);
    EXPECT_EQ(chr->seen.size(), 1u);
}

}  // namespace
}  // namespace runtest
