// The floors that hurt what stands in an area on a timetable: the crack, the
// burning patches, the spear of light and the sand worm. Each test reads the
// floor's "dfe" stream and the damage calls its targets took, with frames
// counted from the floor's first update.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/Kinds/DamageFloorBurning.h"
#include "Battle/Simulation/Kinds/DamageFloorParamCrack.h"
#include "Battle/Simulation/Kinds/DamageFloorParamSandworm.h"
#include "Battle/Simulation/Kinds/DamageFloorShiningSpear.h"
#include "CastleTown/MasterData/MasterData.h"
#include "KindFixture.h"

namespace {

using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kFireMaker = 4500;
constexpr int kCrackMaker = 4100;
constexpr int kSpearMaker = 7100;

class GroundFloorTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        // For the fire, nskillFrame is its life of 60 frames, nskillParam1 the fixed power of 5000
        // and nskillParam2 the interval of 20. For the spear, nskillParam5 and nskillParam6 are
        // the frames of its ground and air passes, 3 and 8.
        useKinds({{kFireMaker, 45, "\"nskillFrame\":60,\"nskillParam1\":5000,\"nskillParam2\":20,\"nskillParam3\":1"},
                  {kCrackMaker, 41, "\"nskillFrame\":4,\"nskillParam1\":3,\"nskillParam3\":150"},
                  {kSpearMaker, 71,
                   "\"nskillParam1\":150,\"nskillParam2\":150,\"nskillParam3\":250,\"nskillParam4\":250,"
                   "\"nskillParam5\":3,\"nskillParam6\":8,\"nskillAtkScale\":200"}});
    }
    // The maker, team A, far behind and holding still.
    kindtest::RecordingUnit* maker(int unitID) { return placeRecorder(kUserA, unitID, IXYH(1, 0, 0)); }
    // The frame of the floor's first update.
    int firstUpdate() const { return world->getCurrentFrame() + 1; }
};

// A floor type and the attacker's unit id its damage calls must carry: type 2 reports 0, type 9
// the unit that made it.
struct BurningCase {
    int type;
    int attackerUnitID;
};

class BurningTypeTest : public GroundFloorTest, public ::testing::WithParamInterface<BurningCase> {};

TEST_P(BurningTypeTest, BurnsAFixedPowerAtEachIntervalUpToItsLifeAndEndsInTheUpdateAfter) {
    const BurningCase c = GetParam();
    auto* floor = floorOf<BtlServer::DamageFloorParamBurning>(kUserA, maker(kFireMaker), c.type);
    ASSERT_NE(floor, nullptr);
    floor->setMyPosAndCollision(IXYH(10, 4, 0));
    // Seen from the floor at (10, 4), this unit is one cell off on both axes and inside the radius
    // of 2, while the far one is three columns away. The flying unit stands on the centre cell, so
    // only its height can spare it.
    auto* near = recorderEnemy(kTarget, 11, 5);
    auto* sky = recorderEnemy(kSkyTarget, 10, 4, 3);
    auto* far = recorderEnemy(kTarget, 13, 4);
    const int from = firstUpdate();
    // Updates count from 0. The last burn falls on 60, the end of the life, and the floor goes in
    // update 61, which is the 62nd.
    EXPECT_EQ(runUntilGone(floor->getChrID(), 100), 62);
    EXPECT_EQ(hitsOf(near->getChrID(), from), (Lines{"0 5000 2", "20 5000 2", "40 5000 2", "60 5000 2"}));
    EXPECT_TRUE(hitsOf(sky->getChrID(), from).empty()) << "flying units are not burnt";
    EXPECT_TRUE(hitsOf(far->getChrID(), from).empty()) << "outside the radius of 2";
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().attackerUnitID, c.attackerUnitID);
    EXPECT_TRUE(hits.front().flag) << "\"nskillParam3\" makes the fire ignore defence";
    EXPECT_TRUE(floorSteps(from).empty()) << "the client plays it from its creation alone";
}

INSTANTIATE_TEST_SUITE_P(Types, BurningTypeTest, ::testing::Values(BurningCase{2, 0}, BurningCase{9, kFireMaker}));

TEST_F(GroundFloorTest, ABurningFloorWithoutASkillRecordBurnsOnceAndEnds) {
    const unsigned id = world->createDamageFloorWithUnspecifiedID(kUserA, static_cast<DataBase::DamageFloorType>(2));
    ASSERT_NE(id, 0u);
    EXPECT_EQ(runUntilGone(id, 10), 2) << "life 0, interval 0: no damage, gone in its second update";
}

TEST_F(GroundFloorTest, ACrackOfDistanceThreeMovesFourCellsHittingEachObjectOnceEvenWithItsMakerGone) {
    auto* unit = maker(kCrackMaker);
    auto* floor = floorOf<BtlServer::DamageFloorParamCrack>(kUserA, unit, 1);
    ASSERT_NE(floor, nullptr);
    // One move every 4 frames, the first in update 1. Distance 3 still gives four moves, at 1, 5,
    // 9 and 13, and the floor is gone with the last of them, after 14 updates.
    floor->setFrameMoveMst(4);
    floor->setDistance(3);
    floor->setSize(1, 0, 0, 1);
    floor->setSkillAtkScale(150);
    floor->setDamageFloorChrID(floor->getChrID());
    floor->setMyPosAndCollision(IXYH(10, 4, 0));
    // The expected power is worked out while the maker still exists, since its pointer must not be
    // used once it is removed. The crack has to hit with the same 150 percent although it can no
    // longer ask its maker.
    DataBase::PowerParam power = unit->getPowAtk();
    power.scaleWithPercent(150);
    removeFromBattle(unit);
    auto* first = recorderEnemy(kTarget, 10, 5);
    auto* later = recorderEnemy(kTarget, 12, 4);
    auto* sky = recorderEnemy(kSkyTarget, 13, 4, 3);
    const int from = firstUpdate();
    EXPECT_EQ(runUntilGone(floor->getChrID(), 40), 14);
    EXPECT_EQ(floorSteps(from), (Lines{"1 dfe 0 4 11 4", "5 dfe 0 4 12 4", "9 dfe 0 4 13 4", "13 dfe 0 4 14 4"}));
    const std::string p = " " + std::to_string(power.calculated) + " 2";
    EXPECT_EQ(hitsOf(first->getChrID(), from), (Lines{"0" + p})) << "hit before the first move, and once";
    // A hit comes before the move in the same update. The crack reaches column 12 in update 5 but
    // hits there in update 9, just before it leaves for column 13; the flying unit in column 13
    // follows in update 13 in the same way.
    EXPECT_EQ(hitsOf(later->getChrID(), from), (Lines{"9" + p})) << "hit where the crack stands, before it moves on";
    EXPECT_EQ(hitsOf(sky->getChrID(), from), (Lines{"13" + p})) << "flying units are hit too";
}

TEST_F(GroundFloorTest, ACrackEndsAtTheFarEdgeWhateverDistanceIsLeft) {
    auto* floor = floorOf<BtlServer::DamageFloorParamCrack>(kUserA, maker(kCrackMaker), 1);
    ASSERT_NE(floor, nullptr);
    floor->setFrameMoveMst(4);
    floor->setDistance(10);
    floor->setDamageFloorChrID(floor->getChrID());
    floor->setMyPosAndCollision(IXYH(kWidth - 3, 2, 0));
    const int from = firstUpdate();
    // From column 37 the first move leads to 38. The second, due in update 5, would enter the last
    // column, 39; the crack ends there instead, after 6 updates, with most of its distance unused.
    EXPECT_EQ(runUntilGone(floor->getChrID(), 40), 6);
    EXPECT_EQ(floorSteps(from), (Lines{"1 dfe 0 4 38 2"}));
}

TEST_F(GroundFloorTest, TheSpearHitsGroundUnitsOnlyInItsGroundPassFlyingOnlyInItsAirPassAndBuildingsInBoth) {
    auto* unit = maker(kSpearMaker);
    auto* floor = floorOf<BtlServer::DamageFloorShiningSpear>(kUserA, unit, 10);
    ASSERT_NE(floor, nullptr);
    floor->setMyPosAndCollision(IXYH(20, 4, 0));
    DataBase::PowerParam power = unit->getPowAtk();
    // 200 is the spear's nskillAtkScale, so the expected hits are twice the maker's attack.
    power.scaleWithPercent(200);
    auto* ground = recorderEnemy(kTarget, 21, 4);
    auto* sky = recorderEnemy(kSkyTarget, 22, 5, 3);
    BtlServer::BuildingParam* block =
        world->buildBuilding(DataBase::BUILDING_TYPE_RNBLK, 0, IXYH(20, 3, 0), Battle::IChrSize());
    ASSERT_NE(block, nullptr);
    // Enough hit points to outlast both passes, so the block pointer stays good and the two losses
    // can be told apart.
    block->setHp(1000000);
    const int from = firstUpdate();
    // Four frames run updates 0 to 3 and so take in the ground pass at 3. The next five run 4 to 8
    // and take in the air pass, which lets the block's loss be read between the two.
    frames(4);
    const int afterGround = block->getHp();
    EXPECT_LT(afterGround, 1000000);
    frames(5);
    EXPECT_LT(block->getHp(), afterGround) << "a building is hit by both passes";
    EXPECT_EQ(runUntilGone(floor->getChrID(), 40), 6) << "ends five frames after its air pass";
    const std::string p = " " + std::to_string(power.calculated) + " 14";
    EXPECT_EQ(hitsOf(ground->getChrID(), from), (Lines{"3" + p}));
    EXPECT_EQ(hitsOf(sky->getChrID(), from), (Lines{"8" + p}));
    EXPECT_EQ(hits.front().attackerUnitID, kSpearMaker);
}

TEST_F(GroundFloorTest, DragonFireSetsTheFirstSixUnitsOnFireForSureAndSendsItsStartAndEndSteps) {
    auto* floor = floorOf<BtlServer::DamageFloorBurning2>(kUserA, maker(kFireMaker), 7);
    ASSERT_NE(floor, nullptr);
    floor->setMyPosAndCollision(IXYH(20, 4, 0));
    // The first two values shift the floor by one column, from 20 to 21. The last four are the
    // power of 1000, the interval of 10, the life of 20 and 5 frames after it: burns at 0, 10 and
    // 20, the end step at 20, and the floor gone in update 26, the 27th.
    floor->Start(1, 0, 3, 3, 2, 1000, 10, 20, 5);
    EXPECT_EQ(floor->getMyIPos(), IXYH(21, 4, 0));
    std::vector<unsigned> ids;
    // The column repeats every 3 units and the row every 5, so no two of the ten share a cell.
    // They fill columns 20 to 22 and rows 2 to 6.
    for (int i = 0; i < 10; ++i) ids.push_back(recorderEnemy(kTarget, 20 + i % 3, 2 + i % 5)->getChrID());
    const int from = firstUpdate();
    EXPECT_EQ(runUntilGone(floor->getChrID(), 60), 27) << "ends after its life and after-frames";
    EXPECT_EQ(floorSteps(from), (Lines{"2 dfe 0 3 3 15", "20 dfe 1 0 0 0"}));
    int atFirst = 0;
    int onFire = 0;
    for (const kindtest::Hit& hit : hits) {
        // Only the first pass is judged, because the later passes hit the same units again and
        // would mix their results into the counts.
        if (hit.frame != from) continue;
        ++atFirst;
        EXPECT_EQ(hit.power, 1000);
        EXPECT_GE(hit.type, 24);
        EXPECT_LE(hit.type, 27);
        if (hit.type == 24 || hit.type == 25) ++onFire;
    }
    EXPECT_EQ(atFirst, 10);
    // A lower bound, not an equality: the four units after the sixth may or may not catch fire.
    EXPECT_GE(onFire, 6) << "the first six go on fire with certainty";
    int passes = 0;
    // Following a single target turns its number of hits into the number of passes.
    for (const kindtest::Hit& hit : hits) passes += hit.target == ids[0] ? 1 : 0;
    EXPECT_EQ(passes, 3) << "frames 0, 10 and 20";
}

TEST_F(GroundFloorTest, WithoutAFieldRecordTheSandWormWaitsBetween300And899FramesBeforeRising) {
    // The wait is drawn at random, so twenty worms are made and each must keep the bounds. The
    // last entry is tied to the drawn one, always 900 + 45 frames after it.
    for (int i = 0; i < 20; ++i) {
        const unsigned id = world->createDamageFloorWithUnspecifiedID(BtlServer::Object::kNoUserID,
                                                                      static_cast<DataBase::DamageFloorType>(3));
        auto* worm = static_cast<BtlServer::DamageFloorParamSandworm*>(world->getDamageFloorParam(id));
        ASSERT_NE(worm, nullptr);
        EXPECT_EQ(worm->getPowAtk().calculated, 75000);
        EXPECT_GE(worm->pattern[1].frame, 300);
        EXPECT_LE(worm->pattern[1].frame, 899);
        EXPECT_EQ(worm->pattern[3].frame, worm->pattern[1].frame + 900 + 45);
    }
}

TEST_F(GroundFloorTest, TheSandWormTakesItsTimingsFromTheFieldRecordAndBitesBothSidesOnceAtItsBite) {
    // The record has to be in place before the worm is created, as the pattern is read right after
    // that. A param2 and param3 of 1 both stand for 30 frames, so the wait is fixed at 30; a
    // param4 of 2 adds 60 for the bite at 90, and 45 more lead to 135.
    ASSERT_TRUE(master()->mMasterBtlFieldArray.initWithJsonText(
        "{\"ParamArray\":[{\"id\":5,\"param1\":1234,\"param2\":1,\"param3\":1,\"param4\":2}]}"));
    world->fieldInfo.btlFldID = 5;
    // The draw that decides the bite comes second: find a seed that bites.
    unsigned seed = 1;
    // Replays the worm's draws in their order: the wait first, although 30 to 30 leaves no choice,
    // then the draw from 10 that must be 6 or less. The generator is then set back to the seed
    // found, so nothing that draws may come between that and the creation.
    for (; seed < 1000; ++seed) {
        Util::InitRand(seed);
        Util::Rand(30, 30);
        if (Util::Rand(10) <= 6) break;
    }
    Util::InitRand(seed);
    const unsigned id = world->createDamageFloorWithUnspecifiedID(BtlServer::Object::kNoUserID,
                                                                  static_cast<DataBase::DamageFloorType>(3));
    auto* worm = static_cast<BtlServer::DamageFloorParamSandworm*>(world->getDamageFloorParam(id));
    ASSERT_NE(worm, nullptr);
    worm->setMyPosAndCollision(IXYH(20, 4, 0));
    EXPECT_EQ(worm->getPowAtk().calculated, 1234);
    EXPECT_EQ(worm->pattern[1].frame, 30);
    EXPECT_EQ(worm->pattern[2].frame, 90);
    // Confirms that the seed really gave a biting worm. If the order of the draws changes, this
    // fails before the hits are looked at.
    EXPECT_EQ(worm->pattern[2].act, 2);
    auto* ours = placeRecorder(kUserA, kTarget, IXYH(21, 4, 0));
    auto* theirs = recorderEnemy(kTarget, 19, 5);
    auto* sky = recorderEnemy(kSkyTarget, 20, 4, 3);
    const int from = firstUpdate();
    frames(140);
    const Lines steps = floorSteps(from);
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ((Lines(steps.begin(), steps.begin() + 4)),
              (Lines{"0 dfe 1 0 0 0", "30 dfe 1 1 0 0", "90 dfe 1 2 0 0", "135 dfe 1 3 0 0"}));
    // A bitten unit takes two damage calls in the same frame, the bite itself and one of power 0
    // that knocks it back. Two units therefore make the four hits counted below, and hits[1] is
    // the knock-back of the first.
    EXPECT_EQ(hitsOf(ours->getChrID(), from), (Lines{"90 1234 14", "90 0 0"}));
    EXPECT_EQ(hitsOf(theirs->getChrID(), from), (Lines{"90 1234 14", "90 0 0"}));
    EXPECT_TRUE(hitsOf(sky->getChrID(), from).empty());
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_TRUE(hits[1].knockBack);
    EXPECT_NE(world->getObject(id), nullptr) << "the worm lives for the whole battle";
}

}  // namespace
