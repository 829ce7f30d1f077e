// The lift-and-throw floor: the packed damage percent, how the lifted units
// spread when thrown or put down, where they land, the landing blast that
// spares them, and that a lift holding nobody ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/DamageFloorKng.h"
#include "KindFixture.h"

namespace {

using BtlServer::DamageFloorKng;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kKng = 9500;
constexpr int kPriority10 = 9510;
constexpr int kPriority30 = 9530;
constexpr int kNeverChosen = 9590;

class LiftFloorTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        // nskillParam7 packs one percent per number of lifted units, three digits each from the
        // right: 80|090|100 reads as 100 for one unit, 90 for two and 80 for three. nskillParam1
        // is the throw distance of six cells.
        useKinds({{kKng, 95,
                   "\"nskillParam1\":6,\"nskillParam2\":2,\"nskillParam3\":1,\"nskillParam4\":2,\"nskillParam5\":2,"
                   "\"nskillParam6\":3,\"nskillParam7\":80090100"},
                  {kPriority10, 2, "", "\"antiKngPriorityPer\":10"},
                  {kPriority30, 3, "", "\"antiKngPriorityPer\":30"},
                  {kNeverChosen, 4, "", "\"antiKngPriorityPer\":100"}});
        kng = placeRecorder(kUserA, kKng, IXYH(5, 4, 0));
    }
    // A lift of `count` enemies standing just ahead of the Kng.
    DamageFloorKng* lift(int count) {
        // Adds to the lifted list without emptying it, so a test that lifts more than once must
        // clear the list itself before it relies on lifted[0]. The IDs handed to the floor are
        // only those of the new units.
        auto* floor = floorOf<DamageFloorKng>(kUserA, kng, 17);
        if (!floor) return nullptr;
        std::vector<unsigned> ids;
        for (int i = 0; i < count; ++i) {
            lifted.push_back(recorderEnemy(kTarget, 6, 3 + i));
            ids.push_back(lifted.back()->getChrID());
        }
        // Must be read before stepLift, which scales the floor's power by the percent for the
        // number of units. Read afterwards, the expected values would be scaled twice.
        liftedPower = floor->getPowAtk();
        floor->stepLift(kng->getUnitInfo(), ids, kngOnEnemy);
        return floor;
    }
    // Drops every line gathered so far, so that only the throw's own steps are searched. It keeps
    // the landing lines, step 7, and cuts the frame number off the front, leaving "dfe 7", the
    // unit's index and its cell.
    Lines throwSteps(DamageFloorKng* floor) {
        collect();
        lines.clear();
        IXYH own = kng->getMyIPos();
        floor->stepThrow(kng->getUnitInfo(), own, kngOnEnemy);
        collect();
        Lines out;
        for (const std::string& step : floorSteps(0)) {
            if (step.find(" dfe 7 ") != std::string::npos) out.push_back(step.substr(step.find("dfe")));
        }
        return out;
    }
    kindtest::RecordingUnit* kng = nullptr;
    // The Kng's cell as the enemy side counts columns: column c becomes kWidth - 1 - c. Landing
    // cells are reported in this count, so six cells ahead of column 34 reads as 28.
    IXYH kngOnEnemy{kWidth - 1 - 5, 4, 0};
    std::vector<kindtest::RecordingUnit*> lifted;
    DataBase::PowerParam liftedPower;
};

struct SpreadCase {
    int count;
    int percent;
    // One line per lifted unit, in the order in which they were lifted.
    Lines landings;
};

class LiftSpreadTest : public LiftFloorTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(LiftSpreadTest, TheLiftedUnitsSpreadOverTheRowsAroundTheLandingAndSetTheDamagePercent) {
    const SpreadCase c = GetParam();
    DamageFloorKng* floor = lift(c.count);
    ASSERT_NE(floor, nullptr);
    // Starts from the power before the lift, so the percent is applied exactly once on each side
    // of the comparison.
    DataBase::PowerParam expected = liftedPower;
    expected.scaleWithPercent(c.percent);
    EXPECT_EQ(floor->getPowAtk(), expected);
    // A held unit carries the ID of the floor that holds it; zero means that it is free.
    for (const auto* unit : lifted) EXPECT_EQ(unit->heldState, static_cast<int32_t>(floor->getChrID()));
    // Nobody near: six cells in front of the Kng.
    EXPECT_EQ(throwSteps(floor), c.landings);
}

// The units land two rows apart, centred on row 4. For three units the first row is 4 - 2 = 2,
// then 4 and 6; for two it is 3 and 5, with the middle row left empty.
INSTANTIATE_TEST_SUITE_P(Counts, LiftSpreadTest,
                         ::testing::Values(SpreadCase{1, 100, {"dfe 7 0 28 4"}},
                                           SpreadCase{2, 90, {"dfe 7 0 28 3", "dfe 7 1 28 5"}},
                                           SpreadCase{3, 80, {"dfe 7 0 28 2", "dfe 7 1 28 4", "dfe 7 2 28 6"}}));

TEST_F(LiftFloorTest, OnlyTheLowestPriorityCanBeChosenToLandOnAndOneOfHundredNever) {
    recorderEnemy(kPriority30, 12, 4);
    recorderEnemy(kPriority10, 10, 4);
    recorderEnemy(kPriority10, 11, 5);
    recorderEnemy(kNeverChosen, 11, 3);
    // Two enemies share the lowest priority, so the choice between them is drawn. Several seeds
    // check that neither of the other two is ever picked.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Util::InitRand(seed);
        DamageFloorKng* floor = lift(1);
        ASSERT_NE(floor, nullptr);
        const Lines got = throwSteps(floor);
        ASSERT_EQ(got.size(), 1u);
        // The landing is one cell beyond the chosen enemy. Column 10 is 29 on the enemy side and
        // gives 28 in row 4; column 11 is 28 and gives 27 in row 5. Choosing the priority 30 unit
        // would give 26 in row 4, and the one of 100 would give 27 in row 3.
        EXPECT_TRUE(got[0] == "dfe 7 0 28 4" || got[0] == "dfe 7 0 27 5") << got[0];
        // Ends the floor without waiting for its flight, and the frame after it clears it away, so
        // each seed starts with a Kng that holds nobody.
        floor->setEraseFlag(true);
        frame();
        lifted.clear();
    }
}

TEST_F(LiftFloorTest, TheLandingBlastSparesTheThrownUnitsAndTheFloorEndsAfterIt) {
    DamageFloorKng* floor = lift(2);
    ASSERT_NE(floor, nullptr);
    auto* near = recorderEnemy(kPriority10, 11, 4);
    throwSteps(floor);
    const int from = world->getCurrentFrame();
    const int flight = BtlServer::Object::getServerFrame_from_ClientSpeed(DamageFloorKng::kFlyingFrame);
    // The blast comes when the flight time is over, and the floor stays 10 more frames before it
    // ends. The thrown units are held through those frames, which is what keeps the blast from
    // hitting them.
    EXPECT_EQ(runUntilGone(floor->getChrID(), 200), flight + 10);
    DataBase::PowerParam ninety = liftedPower;
    ninety.scaleWithPercent(90);
    EXPECT_EQ(hitsOf(near->getChrID(), from),
              (Lines{std::to_string(flight) + " " + std::to_string(ninety.calculated) + " 14"}));
    for (const auto* unit : lifted) {
        EXPECT_TRUE(hitsOf(unit->getChrID(), from).empty()) << "still held when the blast lands";
        EXPECT_EQ(unit->heldState, 0) << "let go when the floor ends";
    }
    const Lines steps = floorSteps(from);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), std::to_string(flight + 10) + " dfe 10 0 0 0");
}

TEST_F(LiftFloorTest, PuttingDownPlacesTheUnitsTwoCellsBackAndEndsThirtyFramesLater) {
    DamageFloorKng* floor = lift(2);
    ASSERT_NE(floor, nullptr);
    // The lift has sent its steps in this same frame. They must be dropped, or they would appear
    // among the frame 0 lines checked below.
    collect();
    lines.clear();
    const int from = world->getCurrentFrame();
    EXPECT_TRUE(floor->stepLiftCancel());
    // Unlike after a throw, the units are free at once and not only when the floor ends.
    for (const auto* unit : lifted) EXPECT_EQ(unit->heldState, 0);
    EXPECT_EQ(lifted[0]->getMyIPos(), IXYH(32, 3, 0));
    EXPECT_EQ(runUntilGone(floor->getChrID(), 100), 30);
    // The column is 34 - 2 = 32. The units stood in rows 3 and 4 but are set down in rows 3 and 5,
    // the same spread that a throw uses for two.
    EXPECT_EQ(floorSteps(from), (Lines{"0 dfe 4 0 0 0", "0 dfe 5 0 32 3", "0 dfe 5 1 32 5", "30 dfe 10 0 0 0"}));
}

TEST_F(LiftFloorTest, ALiftHoldingNobodyEndsAtOnce) {
    auto* empty = floorOf<DamageFloorKng>(kUserA, kng, 17);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->stepLift(kng->getUnitInfo(), {}, kngOnEnemy)) << "nothing lifted";
    EXPECT_EQ(runUntilGone(empty->getChrID(), 5), 1);

    DamageFloorKng* gone = lift(1);
    ASSERT_NE(gone, nullptr);
    // The floor still has this unit's ID on its list, so the throw has to find out for itself that
    // the unit is no longer in the battle.
    removeFromBattle(lifted[0]);
    IXYH own = kng->getMyIPos();
    EXPECT_FALSE(gone->stepThrow(kng->getUnitInfo(), own, kngOnEnemy)) << "the lifted unit left the battle";
    EXPECT_EQ(runUntilGone(gone->getChrID(), 5), 1);
    // Drops the pointer to the removed unit, so that lifted[0] below is the unit of the next lift.
    lifted.clear();

    DamageFloorKng* cancelled = lift(1);
    ASSERT_NE(cancelled, nullptr);
    removeFromBattle(lifted[0]);
    EXPECT_FALSE(cancelled->stepLiftCancel());
    EXPECT_EQ(runUntilGone(cancelled->getChrID(), 5), 1);
    int ends = 0;
    // Lines are not cleared between the three cases, so the sum covers all of them: each floor
    // must send its end step exactly once.
    for (const std::string& step : floorSteps(0)) ends += step.find(" dfe 10 ") != std::string::npos;
    EXPECT_EQ(ends, 3);
}

}  // namespace
