// The Hydra's necks: they fall as its hit points cross two thirds and one
// third of the maximum, become units of their own, cap its healing, and
// grow back through its skill.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamHydra.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParamHydra;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kHydra = 7300;
constexpr int kNeck = ChrParamHydra::kNeckUnitID;
// The start wait of 6 and the post wait of 20 come back in the tests as skillWaitFrame and
// fallLockFrame. With a chance of 100 the gate's draw can't decide a result.
const char* const kSkill =
    "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillStartFrame\":6,\"nskillPostWaitFrame\":20,"
    "\"nskillParam1\":40,\"nskillParam2\":30,\"nskillParam3\":50";

// The tests drive the Hydra by direct calls and step no frame, so the expected lines carry frame
// 0. Commands stay with the host until collect() turns them into `lines` and `made`, so it has to
// run before either is read.
class HydraTest : public KindFixture {
protected:
    // Each call builds a new world and clears the recorded lines, so a Hydra from an earlier call
    // must not be used again. The unchecked cast relies on kind 73 creating a ChrParamHydra.
    ChrParamHydra* fieldHydra() {
        useKinds({{kHydra, 73, kSkill}, {kNeck, 0}});
        return static_cast<ChrParamHydra*>(place(kUserA, kHydra, IXYH(10, 4, 0)));
    }
    // The neck codes ("h") of the units made, in order.
    std::vector<int> neckCodes() const {
        std::vector<int> codes;
        // The code is the last field of a "cteU" line, so a line ending in "12 4 51" gives 51. The
        // unit ID isn't looked at: any unit made counts.
        for (const std::string& line : made) codes.push_back(std::stoi(line.substr(line.rfind(' ') + 1)));
        return codes;
    }
};

TEST_F(HydraTest, NecksFallAtTwoThirdsAndOneThirdAndTellTheirCount) {
    struct Case {
        int necks;
        // The hit points left after the hit, from the maximum M.
        int (*after)(int m);
        int necksAfter;
        std::vector<int> codes;
        Lines steps;
    };
    // With M = 900, 601 points left keep three necks, 600 leave two and 300 leave one. One hit may
    // drop two necks, yet it sends a single step with the final count. The codes fit delay times
    // ten plus the neck's index: 51 is delay 5, neck 1.
    const Case cases[] = {
        // A neck falls once the hit points are down to two thirds (integer).
        {3, [](int m) { return m * 2 / 3 + 1; }, 3, {}, {}},
        {3, [](int m) { return m * 2 / 3; }, 2, {0}, {"0 nskl 73 3 2 0"}},
        {3, [](int m) { return m / 3; }, 1, {0, 51}, {"0 nskl 73 3 1 0"}},
        {2, [](int m) { return m / 3 + 1; }, 2, {}, {}},
        {2, [](int m) { return m / 3; }, 1, {1}, {"0 nskl 73 3 1 0"}},
        // Brought to 0: the necks fall at delays 0 and 5, without a step.
        {3, [](int) { return 0; }, 1, {0, 51}, {}},
    };
    for (const Case& c : cases) {
        ChrParamHydra* hydra = fieldHydra();
        const int m = hydra->getMaxHp();
        hydra->neckCount = c.necks;
        hydra->hp = m;
        // The damage is the difference to the maximum, so the hit ends exactly on the tested
        // boundary.
        hydra->damageWithDmgType(m - c.after(m), Battle::DMG_TYPE_NORMAL, false, 0, 0, false);
        collect();
        EXPECT_EQ(hydra->neckCount, c.necksAfter) << c.necks << " " << c.after(m);
        EXPECT_EQ(neckCodes(), c.codes) << c.necks << " " << c.after(m);
        EXPECT_EQ(skillSteps(73, 0), c.steps) << c.necks << " " << c.after(m);
    }
}

TEST_F(HydraTest, AHydraDyingAboveNoHitPointsDropsItsNecksLater) {
    ChrParamHydra* hydra = fieldHydra();
    // Called directly at full hit points. By the same reading of the codes, 50 and 101 are delays
    // 5 and 10, against 0 and 5 for a Hydra brought to 0 by a hit.
    hydra->deadProc();
    collect();
    EXPECT_EQ(neckCodes(), (std::vector<int>{50, 101}));
    EXPECT_TRUE(skillSteps(73, 0).empty());
}

TEST_F(HydraTest, ANeckIsAUnitOfItsOwnWithTheHydrasShareOfStrength) {
    ChrParamHydra* hydra = fieldHydra();
    const int m = hydra->getMaxHp();
    // The fixture's master gives both units the same HP, so the half doesn't come from there. An M
    // of 901 would give 451.
    EXPECT_EQ(info(kUserA, kNeck)->getMaxHp(), (m + 1) / 2) << "half the maximum, rounded up";
    // Leaves m / 2, which lies between one third and two thirds, so exactly one neck falls.
    hydra->damageWithDmgType(m - m / 2, Battle::DMG_TYPE_NORMAL, false, 0, 0, false);
    collect();
    ASSERT_EQ(madeChrIDs.size(), 1u);
    BtlServer::ChrParam* neck = world->getChrParam(madeChrIDs[0]);
    ASSERT_NE(neck, nullptr);
    EXPECT_EQ(neck->madeChrID, hydra->getChrID());
    EXPECT_EQ(neck->skillCount, 0) << "a neck never uses a skill";
    EXPECT_EQ(neck->invincibleFrame, ChrParamHydra::kNeckAnmFrame);
    EXPECT_GE(neck->getMyIPos().x, 3);
    EXPECT_LE(neck->getMyIPos().x, kWidth - 5);
}

TEST_F(HydraTest, HealingStopsAtTheNecksShareAndTheSkillGrowsANeckBack) {
    ChrParamHydra* hydra = fieldHydra();
    const DataBase::UnitInfo* record = info(kUserA, kHydra);
    const int m = hydra->getMaxHp();
    EXPECT_FALSE(hydra->think_UseSkillWithAttackCancel(record, {})) << "never with three necks";

    hydra->neckCount = 2;
    hydra->hp = m / 2;
    // Healing by the whole maximum would overshoot; with two necks it stops at two thirds.
    hydra->recover(m, Battle::DMG_TYPE_NORMAL);
    EXPECT_EQ(hydra->hp, m * 2 / 3);

    ASSERT_TRUE(hydra->think_UseSkillWithAttackCancel(record, {}));
    EXPECT_EQ(hydra->fallLockFrame, 20);
    EXPECT_EQ(hydra->skillWaitFrame, 6);
    // The step is run by hand instead of waiting out the 6 frames.
    ASSERT_TRUE(hydra->neoSkillProc(record));
    collect();
    EXPECT_EQ(hydra->neckCount, 3);
    // Both terms round down, so an M of 100 gives 66 + 33 = 99 and not the full maximum.
    EXPECT_EQ(hydra->hp, std::min(m, m * 2 / 3 + m / 3));
    EXPECT_EQ(skillSteps(73, 0), (Lines{"0 nskl 73 1 0 0", "0 nskl 73 2 3 0"}));
}

TEST_F(HydraTest, FallsHeldByTheLockComeAtTheNextThink) {
    ChrParamHydra* hydra = fieldHydra();
    const DataBase::UnitInfo* record = info(kUserA, kHydra);
    const int m = hydra->getMaxHp();
    // While the lock runs, the hit below lowers the hit points but leaves the count at 3. One
    // skill clock ends the lock, and think_First then drops the neck, announced as step 5 instead
    // of 3.
    hydra->fallLockFrame = 1;
    hydra->damageWithDmgType(m - m / 2, Battle::DMG_TYPE_NORMAL, false, 0, 0, false);
    EXPECT_EQ(hydra->neckCount, 3);
    hydra->updateNeoSkill();
    EXPECT_TRUE(hydra->think_First(record));
    collect();
    EXPECT_EQ(hydra->neckCount, 2);
    EXPECT_EQ(hydra->thinkWaitFrame, ChrParamHydra::kThinkFallFrame);
    EXPECT_EQ(skillSteps(73, 0), (Lines{"0 nskl 73 5 2 0"}));
}

TEST_F(HydraTest, TheNeckCountSurvivesAResume) {
    ChrParamHydra* hydra = fieldHydra();
    hydra->neckCount = 2;
    std::vector<Battle::UnitLocationInfo> units = saveUnits();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].indStr, "{\"miNeckCount\":2}");
    lines.clear();
    // This replaces the world, so `hydra` is gone afterwards. The saved records are copies, and
    // the object number in them finds the new unit.
    restoreUnits(units);
    auto* again = static_cast<ChrParamHydra*>(restored(static_cast<int>(units[0].objNum)));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->neckCount, 2);
    EXPECT_EQ(skillSteps(73, 0), (Lines{"0 nskl 73 3 2 0"}));

    // A count of the wrong type, one out of range and a text that isn't an object all leave the
    // starting count of 3.
    for (const char* text : {"{\"miNeckCount\":\"2\"}", "{\"miNeckCount\":9}", "[1]"}) {
        units[0].indStr = text;
        restoreUnits(units);
        again = static_cast<ChrParamHydra*>(restored(static_cast<int>(units[0].objNum)));
        ASSERT_NE(again, nullptr) << text;
        EXPECT_EQ(again->neckCount, 3) << text;
    }
}

}  // namespace
