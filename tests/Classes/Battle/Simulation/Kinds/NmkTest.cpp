// The Nmk's children: the shuffled cells and the count, the rise delays,
// the life of a child, its harmless hits and its throw at its killer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamNmk.h"
#include "Battle/Simulation/Kinds/ChrParamNmkChild.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParam;
using BtlServer::ChrParamNmk;
using BtlServer::ChrParamNmkChild;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// Lets a summoner raise children in a simulated battle and checks the outcome both in the recorded
// skill lines and in the units' own fields. Each test calls field() to register the kinds and
// place the summoner, and the frame run after it is the one in which the children appear. Tests
// that hit a child set its step and clear its invincible frames by hand, so they need not wait for
// it to rise. Pointers to children go stale when the child leaves the battle, so long runs keep
// the ID and look it up again.
constexpr int kNmk = 9000;
constexpr int kChild = ChrParamNmk::kChildUnitID;
constexpr int kCannon = 50000;
constexpr int kResistant = 120;

// The offset is counted from the summoner's column: it stands at x 10, so an offset of 2 puts the
// children at x 12. The count of 3 is the number of uses, one of which is spent by a successful
// summon.
std::string nmkSkill(int xOffset) {
    return "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillCount\":3,\"nskillParam1\":" + std::to_string(xOffset) +
           ",\"nskillParam3\":1,\"nskillParam4\":5,\"nskillParam5\":7,\"nskillParam6\":7";
}
// The two 30s are the standing and king times, and the 200 is the percentage a king's throw
// carries. startFrame goes into the wait before the throw; oneHit makes a hit of 1 damage fatal.
std::string childSkill(int startFrame, bool oneHit) {
    return "\"nskillWhen\":4,\"nskillPercent\":100,\"nskillParam1\":100,\"nskillParam2\":100,\"nskillParam3\":100,"
           "\"nskillParam4\":30,\"nskillParam5\":30,\"nskillParam6\":200,\"nskillParam7\":" +
           std::to_string(oneHit ? 1 : 0) + ",\"nskillStartFrame\":" + std::to_string(startFrame);
}

class NmkTest : public KindFixture {
protected:
    // Some tests call this again inside a loop, so nmk must be read after the latest call.
    void field(int xOffset, int startFrame = 8, bool oneHit = false) {
        useKinds({{kNmk, 90, nmkSkill(xOffset)},
                  {kChild, 91, childSkill(startFrame, oneHit)},
                  {kCannon, 0},
                  {kResistant, 0, "", "\"antiNmkChildPer\":100"}});
        nmk = static_cast<ChrParamNmk*>(place(kUserA, kNmk, IXYH(10, 2, 0)));
    }
    // Gives null for an index beyond the children made, which is why callers assert before use.
    // The cast is unchecked and relies on madeChrIDs holding nothing but children here.
    ChrParamNmkChild* child(size_t i) const {
        return i < madeChrIDs.size() ? static_cast<ChrParamNmkChild*>(world->getChrParam(madeChrIDs[i])) : nullptr;
    }
    ChrParamNmk* nmk = nullptr;
};

// Seven children are asked for but five cells are free, so the cells set the limit.
TEST_F(NmkTest, FiveCellsAndACountOfSevenGiveFiveChildrenRisingFiveFramesApart) {
    field(2);
    frame();
    EXPECT_EQ(made.size(), 5u);
    // All five lines start with 0 because the children are made in the same frame. Their
    // staggering shows in the delays 0, 5, 10, 15 and 20.
    EXPECT_EQ(skillSteps(91, 1), (Lines{"0 nskl 91 1 0 22", "0 nskl 91 1 5 22", "0 nskl 91 1 10 22",
                                        "0 nskl 91 1 15 22", "0 nskl 91 1 20 22"}));
    EXPECT_EQ(skillSteps(90, 1), (Lines{"0 nskl 90 1 0 0"}));
    EXPECT_TRUE(nmk->firstSummonEnd);
    EXPECT_EQ(nmk->skillCount, 2);
    std::vector<int> rows;
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_NE(child(i), nullptr);
        EXPECT_EQ(child(i)->getMyIPos().x, 12);
        EXPECT_EQ(child(i)->madeChrID, nmk->getChrID());
        EXPECT_FALSE(child(i)->isTargetOfAttack(0)) << "rising";
        rows.push_back(child(i)->getMyIPos().y);
    }
    // The cells are handed out in shuffled order, so the rows are sorted before they are compared.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST_F(NmkTest, NoValidCellMakesNoChildAndSpendsNoUse) {
    // Column 10 - 100 = -90 lies off the field, so there is no cell to use and the count stays at
    // 3.
    field(-100);
    frame();
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(skillSteps(90, 0).empty());
    EXPECT_EQ(nmk->skillCount, 3);
}

TEST_F(NmkTest, AChildStandsTurnsKingAndGoes) {
    field(2);
    frame();
    ChrParamNmkChild* first = child(0);
    ASSERT_NE(first, nullptr);
    const unsigned id = first->getChrID();
    const int start = world->getCurrentFrame();
    // The ID is looked up before first is touched, since the pointer must not be read once the
    // child has gone. The bound of 200 ends the loop if the child never leaves.
    for (int i = 0; i < 200 && world->getChrParam(id); ++i) {
        frame();
        if (world->getChrParam(id) && first->step == ChrParamNmkChild::kStepStanding) {
            EXPECT_TRUE(first->isTargetOfAttack(0));
        }
    }
    EXPECT_EQ(world->getChrParam(id), nullptr);
    Lines own;
    for (const std::string& line : skillSteps(91, start)) {
        // Drops the lines for step 1, which announce the children. The later steps of all five
        // remain mixed in the list, so the checks below search for a line instead of comparing the
        // whole list.
        if (line.find(" 91 1 ") == std::string::npos) own.push_back(line);
    }
    // Up after the start wait of 40, standing 30 and king 30 frames.
    EXPECT_NE(std::find(own.begin(), own.end(), "40 nskl 91 2 0 0"), own.end());
    // 40 + 30 standing frames = 70, and 30 more as king give the 100 below.
    EXPECT_NE(std::find(own.begin(), own.end(), "70 nskl 91 3 0 0"), own.end());
    EXPECT_NE(std::find(own.begin(), own.end(), "100 nskl 91 4 0 0"), own.end());
}

TEST_F(NmkTest, CannonHitsDoAChildNoHarmAndAOneHitChildFallsToAnyOther) {
    field(2, 8, true);
    frame();
    ChrParamNmkChild* first = child(0);
    ASSERT_NE(first, nullptr);
    // Step and invincible frames are set by hand so that the result of the hits depends on the
    // attacker alone.
    first->step = ChrParamNmkChild::kStepStanding;
    first->setInvincibleFrame(0);
    ChrParam* cannon = placeEnemy(kCannon, 30, 8);
    const int hp = first->hp;
    // The attacker is found through its ID: a cannon unit's hit is refused and leaves hp
    // unchanged, even for a child that falls to one hit.
    EXPECT_FALSE(first->damageWithDmgType(5, Battle::DMG_TYPE_NORMAL, false, cannon->getChrID(), 0, false));
    EXPECT_EQ(first->hp, hp);
    // A bullet names itself as the attacker: that hit is not spared.
    EXPECT_TRUE(first->damageWithDmgType(1, Battle::DMG_TYPE_NORMAL, false, 424242, 0, false));
    EXPECT_EQ(first->hp, 1) << "the hit killed it; it holds on for its throw";
    EXPECT_EQ(first->step, ChrParamNmkChild::kStepDying);
}

TEST_F(NmkTest, TheThrowGoesAtTheKillerUnlessItResistsAndAKingThrowsHarder) {
    struct Case {
        int killerUnit;
        bool king;
        bool throws;
        int percent;
    };
    // The resistant killer has antiNmkChildPer 100, so no target is stored and the percentage
    // stays 0.
    const Case cases[] = {{kTarget, false, true, 100}, {kTarget, true, true, 200}, {kResistant, false, false, 0}};
    for (const Case& c : cases) {
        field(2);
        frame();
        ChrParamNmkChild* first = child(0);
        ASSERT_NE(first, nullptr);
        first->step = c.king ? ChrParamNmkChild::kStepKing : ChrParamNmkChild::kStepStanding;
        first->setInvincibleFrame(0);
        ChrParam* killer = placeEnemy(c.killerUnit, 14, 8);
        // Damage equal to the full hp kills without the one-hit flag, which field() leaves off
        // here.
        first->damageWithDmgType(first->hp, Battle::DMG_TYPE_NORMAL, false, killer->getChrID(), 0, false);
        EXPECT_EQ(first->throwTargetChrID, c.throws ? killer->getChrID() : 0u) << c.killerUnit << c.king;
        EXPECT_EQ(first->powerPercent, c.percent) << c.killerUnit << c.king;
        EXPECT_FALSE(first->isTargetOfAttack(0));
    }
}

TEST_F(NmkTest, AThrowWaitOfNoFramesStillFires) {
    // A skill start of 0 frames and a spread draw of 0 give a wait of 0,
    // which would never count down and leave the child on 1 HP for good.
    bool seen = false;
    // The spread is random, so seeds are tried until one draws 0; the final check fails if none
    // does.
    for (unsigned seed = 1; seed < 200 && !seen; ++seed) {
        field(2, 0);
        frame();
        ChrParamNmkChild* one = child(0);
        ASSERT_NE(one, nullptr);
        one->step = ChrParamNmkChild::kStepStanding;
        one->setInvincibleFrame(0);
        lines.clear();
        // Seeded after the field is set up and just before the fatal hit, so draws made during
        // setup cannot use up the seed.
        Util::InitRand(seed);
        one->damageWithDmgType(one->hp, Battle::DMG_TYPE_NORMAL, false, 0, 0, false);
        collect();
        const Lines steps = skillSteps(91, world->getCurrentFrame());
        ASSERT_FALSE(steps.empty());
        if (steps.back() != "0 nskl 91 5 0 0") continue;
        seen = true;
        // The line announces a wait of 0 while the child holds 1, so the next frame can count it
        // down and remove the child.
        EXPECT_EQ(one->skillWaitFrame, 1);
        const unsigned id = one->getChrID();
        frame();
        EXPECT_EQ(world->getChrParam(id), nullptr) << "gone after one frame";
    }
    EXPECT_TRUE(seen);
}

TEST_F(NmkTest, TheFirstSummonAndTheChildStepSurviveAResume) {
    field(2);
    frame();
    ChrParamNmkChild* first = child(0);
    ASSERT_NE(first, nullptr);
    first->step = ChrParamNmkChild::kStepNew;
    std::vector<Battle::UnitLocationInfo> units = saveUnits();
    // Object numbers are taken before the restore because they are what finds the same units again
    // afterwards.
    const int nmkNumber = world->getObjectNumberWithChrIDForRestart(nmk->getChrID());
    const int childNumber = world->getObjectNumberWithChrIDForRestart(first->getChrID());
    // Cleared so that the line looked for at the end can come from the restore alone.
    lines.clear();
    restoreUnits(units);
    auto* nmkAgain = static_cast<ChrParamNmk*>(restored(nmkNumber));
    auto* childAgain = static_cast<ChrParamNmkChild*>(restored(childNumber));
    ASSERT_NE(nmkAgain, nullptr);
    ASSERT_NE(childAgain, nullptr);
    EXPECT_TRUE(nmkAgain->firstSummonEnd);
    EXPECT_EQ(childAgain->step, ChrParamNmkChild::kStepRising) << "a new child comes back rising";
    const Lines steps = skillSteps(91, 0);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "0 nskl 91 6 1 0"), steps.end());
}

}  // namespace
