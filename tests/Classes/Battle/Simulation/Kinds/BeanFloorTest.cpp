// The bean floor: its phases while it lies, who may pick it up, and the
// explosion when its carrier dies through the damage road.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"
#include "KindFixture.h"

namespace {

using BtlServer::DamageFloorOniBeans;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kOni = 10300;
constexpr int kHalfResist = 10310;
constexpr int kImmune = 10320;

// throwBeans creates the floor, starts it on (10, 4) and notes the frame in from, which steps then
// uses as its origin. The thrower stands far off at (1, 0), so it can't meet its own beans unless
// a test moves it.
class BeanFloorTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        // The resistances are percentages taken off the explosion: 40 leaves 60 percent of the
        // damage, and 100 leaves none.
        useKinds({{kOni, 103, ""},
                  {kHalfResist, 2, "", "\"antiOniBeansDamagePer\":40"},
                  {kImmune, 3, "", "\"antiOniBeansDamagePer\":100"}});
        thrower = placeRecorder(kUserA, kOni, IXYH(1, 0, 0));
    }
    // Beans thrown by the Oni onto (10, 4), lying 100 frames.
    DamageFloorOniBeans* throwBeans(int radius = 2) {
        auto* beans = floorOf<DamageFloorOniBeans>(kUserA, thrower, 22);
        // Callers must check for null before they use the floor.
        if (!beans) return nullptr;
        beans->InitOniBeansCollisionLevel(thrower->getCollisionLevel());
        // Read just before start, whose first line is stamped with this same frame.
        from = world->getCurrentFrame();
        beans->start(IXYH(10, 4, 0), 100, 3, 0, radius, 0);
        return beans;
    }
    // Counting from the frame after the throw puts the throw itself at -1.
    Lines steps() const { return floorSteps(from + 1); }
    kindtest::RecordingUnit* thrower = nullptr;
    int from = 0;
};

TEST_F(BeanFloorTest, TheLastPhaseIsThreeTenthsOfTheLifePlusADrawBelowThree) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        // Reseeding varies the draw while keeping each round repeatable. A life of 100 frames
        // gives 30, plus a draw of 0, 1 or 2.
        Util::InitRand(seed);
        DamageFloorOniBeans* beans = throwBeans();
        ASSERT_NE(beans, nullptr);
        EXPECT_GE(beans->lastPhaseFrames, 30);
        EXPECT_LE(beans->lastPhaseFrames, 32);
        // Marks the floor for removal before the next round throws another.
        beans->setEraseFlag(true);
    }
}

TEST_F(BeanFloorTest, BeansNobodyPicksUpLandLieInTwoPhasesAndVanish) {
    DamageFloorOniBeans* beans = throwBeans();
    ASSERT_NE(beans, nullptr);
    // Copied now, because the floor no longer exists once runUntilGone returns.
    const int last = beans->lastPhaseFrames;
    const int gone = runUntilGone(beans->getChrID(), 300);
    collect();
    EXPECT_EQ(gone, 30 + 100 + 1);
    // After 30 frames of flight the beans lie for 100. A last phase of 31 frames would begin at
    // 129 - 31 = 98.
    EXPECT_EQ(steps(), (Lines{"-1 dfe 1 10 4 30", "29 dfe 2 150 0 0", std::to_string(129 - last) + " dfe 5 0 0 0",
                              "130 dfe 6 0 0 0"}));
}

// gatPushed has a default, so only the case that needs it spells it out.
struct PickUpCase {
    const char* name;
    int unitID;
    int h;
    bool thrower;
    bool carrying;
    bool picks;
    bool gatPushed = false;
};

class BeanPickUpTest : public BeanFloorTest, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(BeanPickUpTest, OnlyAFreeGroundFriendOtherThanTheThrowerPicksTheBeansUp) {
    const PickUpCase c = GetParam();
    DamageFloorOniBeans* beans = throwBeans();
    ASSERT_NE(beans, nullptr);
    BtlServer::ChrParam* unit = thrower;
    if (!c.thrower) unit = placeRecorder(kUserA, c.unitID, IXYH(10, 4, c.h));
    if (c.thrower) unit->setMyPosAndCollision(IXYH(10, 4, 0));
    // Any ID other than 0 counts as carrying; no floor with this one is needed.
    if (c.carrying) unit->oniBeansFloorChrID = 999999;
    // Held by a Gat's push for the whole time the beans lie.
    if (c.gatPushed) unit->debuffGatsChrID = 999998;
    // The beans land after 30 frames and lie for 100, so they are on the ground for the second
    // half of this run.
    frames(60);
    const Lines got = steps();
    // The throw and the landing are the first two lines, so a pick-up can only be the third. The
    // last phase begins too late to take that place within 60 frames.
    const bool picked = got.size() > 2 && got[2].find(" dfe 7 ") != std::string::npos;
    EXPECT_EQ(picked, c.picks) << c.name;
    if (c.picks) {
        // The link runs both ways: the unit keeps the floor's ID, and the floor switches to its
        // carried state.
        EXPECT_EQ(unit->oniBeansFloorChrID, beans->getChrID());
        EXPECT_EQ(beans->beanState, DamageFloorOniBeans::kCarried);
        bool told = false;
        for (const std::string& line : lines)
            told |= line.find(" nskl 0 3 1 " + std::to_string(beans->getChrID())) != std::string::npos;
        EXPECT_TRUE(told) << "the carrier shows that it holds them";
    }
}

INSTANTIATE_TEST_SUITE_P(Who, BeanPickUpTest,
                         ::testing::Values(PickUpCase{"a ground friend", KindFixture::kTarget, 0, false, false, true},
                                           PickUpCase{"a flying friend", KindFixture::kSkyTarget, 3, false, false, false},
                                           PickUpCase{"the thrower", kOni, 0, true, false, false},
                                           PickUpCase{"a friend already carrying", KindFixture::kTarget, 0, false, true, false},
                                           PickUpCase{"a friend pushed by a Gat", KindFixture::kTarget, 0, false, false,
                                                      false, true}));

TEST_F(BeanFloorTest, ACarrierKilledThroughTheDamageRoadExplodesItsBeansOncePerObjectByResistance) {
    DamageFloorOniBeans* beans = throwBeans(3);
    ASSERT_NE(beans, nullptr);
    const unsigned id = beans->getChrID();
    auto* carrier = placeRecorder(kUserA, kTarget, IXYH(10, 4, 0));
    frames(60);
    ASSERT_EQ(carrier->oniBeansFloorChrID, id);
    // Moved off the pick-up cell, so the explosion has to happen where the carrier dies, not where
    // the beans lay.
    carrier->setMyPosAndCollision(IXYH(12, 5, 0));
    auto* plain = recorderEnemy(kTarget, 13, 5);
    auto* half = recorderEnemy(kHalfResist, 12, 6);
    auto* immune = recorderEnemy(kImmune, 11, 5);
    // Within reach like the three enemies, so only its side can spare it.
    auto* friendly = placeRecorder(kUserA, kTarget, IXYH(12, 4, 0));
    DataBase::PowerParam deadly;
    // Far more than the carrier's health, so a single hit kills it.
    deadly.source = deadly.calculated = 100000000;
    const int killed = world->getCurrentFrame();
    carrier->damageToAttack(plain->getChrID(), kTarget, deadly, static_cast<Battle::DmgType>(2), false, false);
    collect();
    const std::string full = std::to_string(thrower->getPowAtk().calculated);
    // Scaled by PowerParam itself, so the expected value gets the same rounding as its own
    // percentage arithmetic.
    DataBase::PowerParam sixty = thrower->getPowAtk();
    sixty.scaleWithPercent(60);
    EXPECT_EQ(hitsOf(plain->getChrID(), killed), (Lines{"0 " + full + " 2"}));
    EXPECT_EQ(hitsOf(half->getChrID(), killed), (Lines{"0 " + std::to_string(sixty.calculated) + " 2"}));
    EXPECT_TRUE(hitsOf(immune->getChrID(), killed).empty()) << "\"antiOniBeansDamagePer\" 100";
    EXPECT_TRUE(hitsOf(friendly->getChrID(), killed).empty());
    const Lines after = floorSteps(killed);
    ASSERT_FALSE(after.empty());
    // The explosion line carries the carrier's cell, 12 5, and the radius, 3.
    EXPECT_EQ(after.back(), "0 dfe 8 12 5 3");
    // A second death notice (or any later one) changes nothing.
    IXYH cell(12, 5, 0);
    beans->notifyDeadFromUnit(cell, false);
    EXPECT_EQ(hitsOf(plain->getChrID(), killed).size(), 1u);
    EXPECT_EQ(runUntilGone(id, 100), 30) << "ends 30 frames after the explosion";
}

TEST_F(BeanFloorTest, ADeathNoticeWhileTheBeansLieChangesNothing) {
    DamageFloorOniBeans* beans = throwBeans();
    ASSERT_NE(beans, nullptr);
    // Ten frames after the landing, with nobody near to pick the beans up.
    frames(40);
    const int state = beans->beanState;
    IXYH cell(10, 4, 0);
    beans->notifyDeadFromUnit(cell, false);
    // Even a cancel that asks for the end is ignored, because the beans have no carrier.
    beans->notifyOniBeansCancelFromUnit(true);
    EXPECT_EQ(beans->beanState, state);
    collect();
    EXPECT_EQ(steps().size(), 2u);
}

TEST_F(BeanFloorTest, ACancelWithEndDropsTheBeansAndEndsThemWithoutEndOnlyTellsTheClient) {
    DamageFloorOniBeans* beans = throwBeans();
    ASSERT_NE(beans, nullptr);
    auto* carrier = placeRecorder(kUserA, kTarget, IXYH(10, 4, 0));
    frames(60);
    ASSERT_EQ(beans->beanState, DamageFloorOniBeans::kCarried);
    collect();
    // Drops the lines of the throw and the pick-up, leaving only what the cancels send.
    lines.clear();
    const int at = world->getCurrentFrame();
    beans->notifyOniBeansCancelFromUnit(false);
    EXPECT_EQ(beans->beanState, DamageFloorOniBeans::kCarried);
    // Goes through the carrier, which clears its own link and passes the end on to the floor.
    carrier->noticeCancelToDamageFloorOniBeans(true);
    EXPECT_EQ(carrier->oniBeansFloorChrID, 0u);
    EXPECT_EQ(runUntilGone(beans->getChrID(), 100), 30);
    // Each of the two cancels sends its own 10, but only the second starts the 30 frames that lead
    // to the vanishing.
    EXPECT_EQ(floorSteps(at), (Lines{"0 dfe 10 0 0 0", "0 dfe 10 0 0 0", "30 dfe 6 0 0 0"}));
}

TEST_F(BeanFloorTest, ACarrierThatHadSwitchedSidesExplodesAgainstItsNewEnemies) {
    DamageFloorOniBeans* beans = throwBeans(3);
    ASSERT_NE(beans, nullptr);
    auto* carrier = placeRecorder(kUserA, kTarget, IXYH(10, 4, 0));
    frames(60);
    // The carrier's cell after the switch is in its new side's coordinates: 29 as team A counts.
    auto* formerFriend = placeRecorder(kUserA, kTarget, IXYH(28, 4, 0));
    collect();
    lines.clear();
    const int at = world->getCurrentFrame();
    IXYH cell(10, 4, 0);
    // The flag says that the carrier had switched sides: the floor changes team first, so the
    // thrower's former friend is now struck.
    beans->notifyDeadFromUnit(cell, true);
    EXPECT_EQ(beans->getTeamIndexOfObj(), 2);
    EXPECT_EQ(hitsOf(formerFriend->getChrID(), at).size(), 1u);
    collect();
    // A switched carrier's explosion is reported as 9 instead of 8, with the cell just as it was
    // passed in.
    EXPECT_EQ(floorSteps(at), (Lines{"0 dfe 9 10 4 3"}));
    (void)carrier;
}

}  // namespace
