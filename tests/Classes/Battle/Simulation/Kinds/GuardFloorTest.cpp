// The UncleHouse and its walking guard: the variant draw, the walk and its
// step rule, side-stepping buildings, going home, the strike's hit digits
// and a resisted condition.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/Kinds/ChrParamUncleHouse.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParamUncleHouse;
using BtlServer::DamageFloorUncle;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kUncle = 5700;
constexpr int kPoisonProof = 5710;

class GuardFloorTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        // At 100 percent the draw can only give the plain guard, so the walking tests do not
        // depend on chance.
        useWith(100);
    }
    void useWith(int normalPercent) {
        setBattleValues({{"BTLCHR_UNCLE_HOUSE_NORMAL_PERCENT", normalPercent}});
        useKinds({{kUncle, 57, "\"nskillFrame\":200,\"nskillAtkScale\":150,\"nskillParam1\":2"},
                  {kPoisonProof, 1, "", "\"antiPoisonPer\":100"}});
    }
    // The huge think wait keeps the house from sending guards of its own, so a guard in the field
    // is one the test asked for. A placement may fail, hence the null check before the write.
    ChrParamUncleHouse* uncleAt(const IXYH& cell) {
        auto* unit = static_cast<ChrParamUncleHouse*>(place(kUserA, kUncle, cell));
        if (unit) unit->thinkWaitFrame = 1000000;
        return unit;
    }
    // Chooses and sends a guard at the target; null when none was sent.
    DamageFloorUncle* sendGuard(ChrParamUncleHouse* uncle, unsigned target) {
        const DataBase::UnitInfo* record = uncle->getUnitInfo();
        // This call only picks the target and the variant; the guard itself is made by
        // neoSkillProc below. The waits are set again after that, so no second guard follows
        // during the test.
        EXPECT_TRUE(uncle->think_UseSkillWithShootCancel(record, {target}));
        collect();
        lines.clear();
        // Frames count from the guard's first update. The step sent while it is created falls in
        // the current frame and so shows up as -1.
        from = world->getCurrentFrame() + 1;
        if (!uncle->neoSkillProc(record)) return nullptr;
        uncle->thinkWaitFrame = 1000000;
        uncle->setNeoSkillWaitFrame(0);
        std::vector<BtlServer::DamageFloorParam*> guards;
        world->getDamageFloorOnBattleField(static_cast<DataBase::DamageFloorType>(4), guards);
        return guards.empty() ? nullptr : static_cast<DamageFloorUncle*>(guards.back());
    }
    // Keeps the walking steps alone and drops their frames, so a test can compare the path without
    // the timing.
    Lines moves() const {
        Lines out;
        for (const std::string& step : floorSteps(from)) {
            if (step.find(" dfe 1 ") != std::string::npos) out.push_back(step.substr(step.find("dfe")));
        }
        return out;
    }
    int from = 0;
};

struct DrawCase {
    int percent;
    int lowest;
    int highest;
};

class GuardDrawTest : public GuardFloorTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(GuardDrawTest, TheNormalPercentDecidesBetweenThePlainGuardAndTheSixOthers) {
    const DrawCase c = GetParam();
    useWith(c.percent);
    ChrParamUncleHouse* uncle = uncleAt(IXYH(5, 4, 0));
    auto* target = placeEnemy(kTarget, 12, 4);
    // A single draw could fall inside the range by luck, so forty are checked. At 100 percent only
    // 0 is allowed, at 0 percent only 1 to 6, and at 50 percent the whole range.
    for (int i = 0; i < 40; ++i) {
        uncle->think_UseSkillWithShootCancel(uncle->getUnitInfo(), {target->getChrID()});
        EXPECT_GE(uncle->uncleType, c.lowest);
        EXPECT_LE(uncle->uncleType, c.highest);
        EXPECT_EQ(uncle->skillWaitFrame, 11);
    }
    EXPECT_EQ(uncle->uncleTargetChrID, target->getChrID());
}

INSTANTIATE_TEST_SUITE_P(Percents, GuardDrawTest,
                         ::testing::Values(DrawCase{100, 0, 0}, DrawCase{0, 1, 6}, DrawCase{50, 0, 6}));

TEST_F(GuardFloorTest, NoGroundTargetMeansNoShotAndNoGuard) {
    ChrParamUncleHouse* uncle = uncleAt(IXYH(5, 4, 0));
    auto* sky = placeEnemy(kSkyTarget, 12, 4, 3);
    // The call still returns true without a ground target, so the return value does not tell
    // whether a guard will come. The target id of 0 and the missing wait do.
    EXPECT_TRUE(uncle->think_UseSkillWithShootCancel(uncle->getUnitInfo(), {sky->getChrID()}));
    EXPECT_EQ(uncle->uncleTargetChrID, 0u);
    EXPECT_EQ(uncle->skillWaitFrame, 0);
}

TEST_F(GuardFloorTest, APlainGuardWaitsWalksToItsTargetAndStrikesItWithOneDigit) {
    ChrParamUncleHouse* uncle = uncleAt(IXYH(5, 4, 0));
    auto* target = recorderEnemy(kTarget, 12, 6);
    DamageFloorUncle* guard = sendGuard(uncle, target->getChrID());
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->getMyIPos(), IXYH(7, 4, 0));
    // Ready for 5 frames, a step every 10, the strike announced near the
    // target with one more step, the blow 8 frames later.
    EXPECT_EQ(runUntilGone(guard->getChrID(), 200), 65);
    const Lines steps = floorSteps(from);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps.front(), "-1 dfe 0 0 8 0") << "sent as it is sent out";
    EXPECT_EQ(moves(), (Lines{"dfe 1 10 8 4", "dfe 1 10 9 4", "dfe 1 10 10 4", "dfe 1 10 11 4", "dfe 1 10 12 5",
                              "dfe 1 8 11 6"}));
    EXPECT_EQ(steps[steps.size() - 2], "55 dfe 3 0 1 " + std::to_string(target->getChrID()))
        << "one unit given effect 0";
    EXPECT_EQ(hitsOf(target->getChrID(), from), (Lines{"63 " + std::to_string(uncle->getPowAtk().calculated) + " 2"}));
}

TEST_F(GuardFloorTest, AGuardWhoseTargetStandsBehindStepsBackButNeverBelowColumnTwo) {
    ChrParamUncleHouse* uncle = uncleAt(IXYH(1, 4, 0));
    auto* target = recorderEnemy(kTarget, 0, 4);
    DamageFloorUncle* guard = sendGuard(uncle, target->getChrID());
    ASSERT_NE(guard, nullptr);
    // Moved by hand to column 4, so that two free steps back are left before the limit. The 40
    // frames hold four steps, at 5, 15, 25 and 35; the last two are still announced, but stay on
    // column 2.
    guard->setMyPosAndCollision(IXYH(4, 4, 0));
    frames(40);
    EXPECT_EQ(moves(), (Lines{"dfe 1 10 3 4", "dfe 1 10 2 4", "dfe 1 10 2 4", "dfe 1 10 2 4"}));
}

TEST_F(GuardFloorTest, AGuardOnABuildingSideStepsUpAndGoesHomeAfterSixBlockedSteps) {
    ChrParamUncleHouse* uncle = uncleAt(IXYH(5, 8, 0));
    auto* target = recorderEnemy(kTarget, 30, 8);
    // Ruin blocks cover three rows each: rows 0 to 8 of column 7.
    for (int y : {0, 3, 6}) ASSERT_NE(world->buildBuilding(DataBase::BUILDING_TYPE_RNBLK, 0, IXYH(7, y, 0), Battle::IChrSize()), nullptr);
    ASSERT_TRUE(world->isBuildingInterfereToMove(IXYH(7, 8, 0), uncle->getCollisionLevel()));
    // Row 9, right beside the blocked row 8, is free. The guard still side-steps towards row 0
    // only and so stays on the ruins: five steps lead from row 8 to row 3, and the sixth blocked
    // one sends it home.
    EXPECT_FALSE(world->isBuildingInterfereToMove(IXYH(7, 9, 0), uncle->getCollisionLevel()));
    DamageFloorUncle* guard = sendGuard(uncle, target->getChrID());
    ASSERT_NE(guard, nullptr);
    const int gone = runUntilGone(guard->getChrID(), 200);
    EXPECT_EQ(moves(), (Lines{"dfe 1 10 7 7", "dfe 1 10 7 6", "dfe 1 10 7 5", "dfe 1 10 7 4", "dfe 1 10 7 3"}));
    const Lines steps = floorSteps(from);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().substr(steps.back().find("dfe")), "dfe 4 5 0 0") << "home after the sixth";
    EXPECT_GT(gone, 0);
    EXPECT_TRUE(hitsOf(target->getChrID(), from).empty());
}

TEST_F(GuardFloorTest, AGuardWhoseTargetLeftGoesHomeWithoutStriking) {
    ChrParamUncleHouse* uncle = uncleAt(IXYH(5, 4, 0));
    auto* target = recorderEnemy(kTarget, 20, 4);
    DamageFloorUncle* guard = sendGuard(uncle, target->getChrID());
    ASSERT_NE(guard, nullptr);
    // The target goes before the guard has taken a step. The guard notices when its 5 frames of
    // readiness are over, turns home in update 5 without walking, and is gone after 7 updates.
    removeFromBattle(target);
    EXPECT_EQ(runUntilGone(guard->getChrID(), 50), 7);
    const Lines steps = floorSteps(from);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "5 dfe 4 5 0 0");
}

TEST_F(GuardFloorTest, HitDigitsCountEachEffectInItsOwnDigit) {
    DamageFloorUncle guard;
    guard.addHitCount(BattleChr::UNCLE_TYPE_CHARM);
    guard.addHitCount(BattleChr::UNCLE_TYPE_CHARM);
    guard.addHitCount(BattleChr::UNCLE_TYPE_NORMAL);
    // Each effect has its own decimal place: two charm hits give 200 and one plain hit gives 1.
    EXPECT_EQ(guard.hitDigits(), 201);
    for (int i = 0; i < 12; ++i) guard.addHitCount(BattleChr::UNCLE_TYPE_SEAL);
    // Twelve seal hits count as 9 in the millions place. Without the stop they would carry into
    // the next digit and read as 12000201.
    EXPECT_EQ(guard.hitDigits(), 9000201) << "a digit stops at 9";
}

TEST_F(GuardFloorTest, APoisonGuardAgainstAUnitThatResistsTellsItAndDealsPlainSkillDamage) {
    ChrParamUncleHouse* uncle = uncleAt(IXYH(5, 4, 0));
    auto* target = recorderEnemy(kPoisonProof, 12, 4);
    uncle->think_UseSkillWithShootCancel(uncle->getUnitInfo(), {target->getChrID()});
    // The draw at 100 percent has just chosen the plain guard, so the variant is overwritten here,
    // after the choice and before neoSkillProc makes the guard. sendGuard does both in one go and
    // leaves no room for this.
    uncle->uncleType = BattleChr::UNCLE_TYPE_POISON;
    from = world->getCurrentFrame() + 1;
    ASSERT_TRUE(uncle->neoSkillProc(uncle->getUnitInfo()));
    uncle->setNeoSkillWaitFrame(0);
    frames(60);
    DataBase::PowerParam power = uncle->getPowAtk();
    // 150 is the record's nskillAtkScale. The plain guard's blow in the walking test is the
    // unscaled attack, so this amount also shows that the poison variant struck.
    power.scaleWithPercent(150);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].power, power.calculated);
    EXPECT_EQ(hits[0].type, 2);
    bool told = false;
    for (const std::string& line : lines) told |= line.find(" nskl 0 0 0 0") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_FALSE(target->condition.isEffective(DataBase::CONDITION_POISON));
}

}  // namespace
