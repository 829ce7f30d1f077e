// The gravity well and the sweep: their timetables as "dfe" streams, who is
// pulled, who is hurt by which pass, and the condition the sweep gives.
// Frames are counted from the floor's first update.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/DamageFloorQbe.h"
#include "Battle/Simulation/Kinds/DamageFloorStn.h"
#include "KindFixture.h"

namespace {

using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// Runs two floor skills update by update and compares their event lines and hits with fixed
// timetables. A helper places the maker, creates the floor, moves it to its cell and starts it;
// the test then takes firstUpdate() as its zero and runs until the floor is gone. Expected damage
// is worked out from the maker's own attack power, so the helper must have run before scaledAtk()
// is used. Some tests switch off pulling or wearing damage on the floor object to look at the
// other effect alone.
constexpr int kStn = 9200;
constexpr int kQbe = 9600;
// Plain units with a resistance to the well.
constexpr int kHalfResistant = 500;
constexpr int kLowPriority = 510;
// Full resistance to both damage and pull: the floor neither hurts nor moves it.
constexpr int kImmune = 520;

// Radius 2 around the well; the pull reaches 3 cells around one cell ahead;
// 500 a hit every 8 frames; two units pulled, re-chosen every 10 frames.
constexpr const char* kStnSkill =
    "\"nskillFrame\":20,\"nskillParam1\":200,\"nskillParam2\":500,\"nskillParam3\":8,\"nskillParam4\":10300,"
    "\"nskillParam6\":2,\"nskillParam7\":10,\"nskillAtkScale\":200";
// Landing area 1 ahead, 1 behind, 1 row each way; sweep area 1 ahead, 3 behind
// and 2 rows back towards row 0; sweep 150 %, again 150 × 40 / 100 = 60 %.
constexpr const char* kQbeSkill =
    "\"nskillFrame\":90,\"nskillParam2\":1320,\"nskillParam3\":1111,\"nskillParam4\":150,\"nskillParam5\":40,"
    "\"nskillAtkScale\":100";

class PullSweepFloorTest : public KindFixture {
protected:
    // The base set-up runs first because useKinds() works on what it prepares.
    void SetUp() override {
        KindFixture::SetUp();
        useKinds({{kStn, 92, kStnSkill},
                  {kQbe, 96, kQbeSkill},
                  {kHalfResistant, 5, "", "\"antiStnDamagePer\":50"},
                  {kLowPriority, 5, "", "\"antiStnPriorityPer\":50"},
                  {kImmune, 5, "", "\"antiStnDamagePer\":100,\"antiStnPriorityPer\":100"}});
    }
    // The maker stands at (1, 0), away from the well. The floor gets its cell before start(),
    // which already emits the first line with that cell's surroundings in force.
    BtlServer::DamageFloorStn* well(const IXYH& at) {
        maker = placeRecorder(kUserA, kStn, IXYH(1, 0, 0));
        auto* floor = floorOf<BtlServer::DamageFloorStn>(kUserA, maker, BtlServer::DamageFloorStn::kType);
        floor->setMyPosAndCollision(at);
        floor->start(nullptr);
        return floor;
    }
    BtlServer::DamageFloorQbe* sweep(int unitID, IXYH at) {
        maker = placeRecorder(kUserA, unitID, IXYH(1, 0, 0));
        auto* floor = floorOf<BtlServer::DamageFloorQbe>(kUserA, maker, BtlServer::DamageFloorQbe::kType);
        floor->setMyPosAndCollision(at);
        floor->start(info(kUserA, unitID), at);
        return floor;
    }
    // Scales a copy of the maker's power with the simulation's own arithmetic, so rounding matches
    // and the maker stays unchanged.
    std::string scaledAtk(int percent) const {
        DataBase::PowerParam p = maker->getPowAtk();
        p.scaleWithPercent(percent);
        return std::to_string(p.calculated);
    }
    // Must be read after the floor has started and before the next frame. Whatever start() emitted
    // then shows at -1.
    int firstUpdate() const { return world->getCurrentFrame() + 1; }
    kindtest::RecordingUnit* maker = nullptr;
};

TEST_F(PullSweepFloorTest, AWellWithTwentyFramesPullsForThirtyTwoAndWarnsThirtyOneBeforeItsBlast) {
    auto* floor = well(IXYH(10, 4, 0));
    const int from = firstUpdate();
    // The 20 frames of the record become 32 here, and nskillParam4 10300 yields the offset 1 and
    // the radius 3.
    EXPECT_EQ(floor->durationFrames, 32);
    EXPECT_EQ(floor->gravityOffsetX, 1);
    EXPECT_EQ(floor->gravityRadius, 3);
    // Updates 0 to 81 make 82.
    EXPECT_EQ(runUntilGone(floor->getChrID(), 200), 82);
    // Spread 30 updates (0-29), pull 32 (30-61), blast 20 (61-81).
    EXPECT_EQ(floorSteps(from), (Lines{"-1 dfe 2 2 2 0", "31 dfe 4 0 0 0", "61 dfe 5 2 2 0", "81 dfe 6 0 0 0"}));
}

TEST_F(PullSweepFloorTest, TheWearingHitsSpareFlyersAndWallStandersWhileTheBlastHitsAll) {
    auto* ground = recorderEnemy(kTarget, 11, 4);
    auto* sky = recorderEnemy(kSkyTarget, 9, 4, 3);
    auto* wall = recorderEnemy(kTarget, 10, 5, 1);
    // Height 1 without flying makes it a unit standing on a wall, which the wearing hits pass over
    // as they do a flyer.
    wall->flying = false;
    auto* half = recorderEnemy(kHalfResistant, 10, 3);
    auto* immune = recorderEnemy(kImmune, 12, 4);
    // Three cells from the centre at x 10, one beyond the radius of 2; the immune unit at x 12 is
    // still inside.
    auto* outside = recorderEnemy(kTarget, 13, 4);
    auto* floor = well(IXYH(10, 4, 0));
    floor->gravityInterval = 0;  // nobody pulled: the targets keep their cells
    const int from = firstUpdate();
    runUntilGone(floor->getChrID(), 200);
    const std::string blast = "61 " + scaledAtk(200) + " 14";
    // Hits fall every 8 updates from 30 on: 30, 38, 46 and 54. The next would be 62, but the blast
    // comes at 61.
    EXPECT_EQ(hitsOf(ground->getChrID(), from), (Lines{"30 500 2", "38 500 2", "46 500 2", "54 500 2", blast}));
    EXPECT_EQ(hitsOf(sky->getChrID(), from), (Lines{blast}));
    EXPECT_EQ(hitsOf(wall->getChrID(), from), (Lines{blast}));
    DataBase::PowerParam halfBlast = maker->getPowAtk();
    halfBlast.scaleWithPercent(200);
    // The resistance is applied as a second scaling after the 200 %, in the same order as expected
    // of the floor, so any rounding agrees.
    halfBlast.scaleWithPercent(50);
    EXPECT_EQ(hitsOf(half->getChrID(), from), (Lines{"30 250 2", "38 250 2", "46 250 2", "54 250 2",
                                                    "61 " + std::to_string(halfBlast.calculated) + " 14"}));
    EXPECT_TRUE(hitsOf(immune->getChrID(), from).empty());
    EXPECT_TRUE(hitsOf(outside->getChrID(), from).empty());
}

TEST_F(PullSweepFloorTest, ThePullTakesTheLowestPriorityFirstNeverAnImmuneUnitAndLetsGoAtTheEnd) {
    // Placed before the other two, so being made first is not enough to be chosen.
    auto* favoured = recorderEnemy(kLowPriority, 11, 3);
    auto* first = recorderEnemy(kTarget, 11, 4);
    auto* second = recorderEnemy(kTarget, 11, 5);
    auto* floor = well(IXYH(10, 4, 0));
    // No wearing hits, so the units keep their hp while the pull is watched.
    floor->damageInterval = 0;
    frames(31);  // the first gravity choice falls in update 30
    EXPECT_EQ(first->gravityFloorChrID, floor->getChrID());
    EXPECT_EQ(second->gravityFloorChrID, floor->getChrID());
    EXPECT_EQ(favoured->gravityFloorChrID, 0u) << "50 % priority goes behind two of 0 %";

    // Five places for four units: the immune one is now left out for its resistance and not for
    // lack of room. Ten more frames reach the next choice, in update 40.
    floor->maxPulled = 5;
    auto* immune = recorderEnemy(kImmune, 12, 6);
    frames(10);
    EXPECT_EQ(favoured->gravityFloorChrID, floor->getChrID());
    EXPECT_EQ(immune->gravityFloorChrID, 0u);
    runUntilGone(floor->getChrID(), 200);
    // An ID of 0 means no floor holds the unit, so the well must have cleared it on ending.
    for (const auto* unit : {favoured, first, second}) EXPECT_EQ(unit->gravityFloorChrID, 0u);
}

TEST_F(PullSweepFloorTest, ASweepFromRowZeroOnDepthTenMovesTwoRowsAFrameAndEndsAtRowFourteen) {
    auto* floor = sweep(kQbe, IXYH(10, 0, 0));
    const int from = firstUpdate();
    Lines rows;
    const unsigned id = floor->getChrID();
    // The floor is looked up by ID before its centre is read, since the pointer is of no use after
    // the floor has ended.
    for (int i = 0; i < 100 && world->getObject(id); ++i) {
        const int before = floor->centre.y;
        frame();
        if (world->getObject(id) && floor->centre.y != before) rows.push_back(std::to_string(world->getCurrentFrame() - from) + ":" +
                                                     std::to_string(floor->centre.y));
    }
    // Landing at 0, sweeping from update 60 on, a move each update.
    EXPECT_EQ(rows, (Lines{"60:2", "61:4", "62:6", "63:8", "64:10", "65:12", "66:14"}));
    EXPECT_EQ(floorSteps(from), (Lines{"-1 dfe 1 10 40 2", "67 dfe 5 0 0 0"}));
}

struct SweepCase {
    const char* name;
    // Appended to the skill text as it stands, so a value that is not empty has to begin with a
    // comma.
    const char* extraSkill;
    bool conditionOnce;
};

class SweepHitsTest : public PullSweepFloorTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepHitsTest, ALandedUnitTakesTheRepeatPowerOnTheSweepAndTheConditionOnceWhenAsked) {
    const SweepCase c = GetParam();
    // Registers the sweep kind again with the case's extra parameter, replacing the one from
    // SetUp().
    useKinds({{kQbe, 96, std::string(kQbeSkill) + c.extraSkill}});
    auto* ground = recorderEnemy(kTarget, 10, 1);
    auto* sky = recorderEnemy(kSkyTarget, 11, 1, 3);
    auto* later = recorderEnemy(kTarget, 9, 6);
    auto* floor = sweep(kQbe, IXYH(10, 1, 0));
    const int from = firstUpdate();
    // Covers updates 0 to 44, so the landing has just struck the ground unit.
    frames(45);
    EXPECT_TRUE(ground->condition.isEffective(DataBase::CONDITION_PARALY2)) << c.name;
    // Taken away so that, if the condition is found at the end, the sweep must have given it.
    ground->removeCondition(DataBase::CONDITION_PARALY2);
    runUntilGone(floor->getChrID(), 200);
    const std::string again = " " + scaledAtk(60) + " 2";
    // The landing on the ground in update 44, on flyers in 47; the sweep passes
    // rows 1-3 in update 60 and rows 5-7 in 62.
    EXPECT_EQ(hitsOf(ground->getChrID(), from), (Lines{"44 " + scaledAtk(100) + " 2", "60" + again})) << c.name;
    EXPECT_EQ(hitsOf(sky->getChrID(), from), (Lines{"47 " + scaledAtk(100) + " 2", "60" + again})) << c.name;
    // Row 6 lies outside the landing, so this is the unit's first hit and takes the full 150 %
    // instead of the repeat 60 %.
    EXPECT_EQ(hitsOf(later->getChrID(), from), (Lines{"62 " + scaledAtk(150) + " 2"})) << c.name;
    EXPECT_EQ(ground->condition.isEffective(DataBase::CONDITION_PARALY2), !c.conditionOnce) << c.name;
    // With no earlier hit it receives the condition in both cases, even when each unit may get it
    // once.
    EXPECT_TRUE(later->condition.isEffective(DataBase::CONDITION_PARALY2)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Passes, SweepHitsTest,
                         ::testing::Values(SweepCase{"condition at each hit", "", false},
                                           SweepCase{"condition once", ",\"nskillParam6\":1", true}));

}  // namespace
