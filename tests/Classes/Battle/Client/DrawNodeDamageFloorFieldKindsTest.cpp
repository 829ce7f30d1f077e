// The floor pictures that cover or cross the field, driven by their effect
// steps as the simulation sends them, under the frame pump: the food, the
// ground areas, the tomahawk, the lantern, the witch's meteor and the kiss ball,
// with the unit kinds that grab, fling, change and kiss.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/BattleFieldEffects.h"
#include "Battle/Client/DrawNodeDamageFloorCap.h"
#include "Battle/Client/DrawNodeDamageFloorFoods.h"
#include "Battle/Client/DrawNodeDamageFloorGround.h"
#include "Battle/Client/DrawNodeDamageFloorLantern.h"
#include "Battle/Client/DrawNodeDamageFloorSuccubusBall.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/DrawNodeGrabKinds.h"
#include "Battle/Client/DrawNodeModeKinds.h"
#include "Battle/Client/DrawNodeWitchMeteor.h"
#include "DamageFloorFixture.h"

namespace executortest {
namespace {

using namespace BtlClient;

// The other team's columns are mirrored as kWidth - 1 - column, so column 14 is expected at 15 and
// column 12 at 17. The minus one is there because columns count from 0.
constexpr int kWidth = 30;  // the executor's field width in these tests

// --- the food ----------------------------------------------------------------------------------

class FoodFloorTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        addSparkModel("FTO", {"food", "food02", "food03", "FTO_cursor01", "FTO_cursor01B"});
        addSparkModel("FAT", {"std", "walk", "sk01"});
        recordSounds({"SE_FTO_BORN"});
    }
    // Makes a food floor and runs one update so that its intro has been handled before a test
    // looks at it. A null floor is handed on unstepped, so the caller's own check reports it. The
    // maker is the id of the unit whose equipment the food wears, with 0 for none.
    DrawNodeDamageFloorFoods* food(int team = 1, unsigned maker = 0) {
        auto* node = floorOf<DrawNodeDamageFloorFoods>(11, team, 600, maker);
        if (node) pump.step();  // the intro
        return node;
    }
    // Goes through the general factory, where the skill action value 72 selects the class. The
    // cast at the end gives null if the factory built another kind, so a test that checks the
    // pointer also checks that choice.
    DrawNodeFattySwordMan* fatty(uint32_t id) {
        AEAnm::CreateInfo info;
        info.setModelName("FAT");
        info.setTeam(1);
        DrawNodeChr* node = DrawNodeChr::create(executor.get(), id, info, static_cast<DataBase::NeoSkillAction>(72),
                                                10000, 2, 0);
        if (!node) return nullptr;
        node->setBattleFieldPos(FXYH(10.f, 4.f, 0.f));
        field->addChild(node);
        return dynamic_cast<DrawNodeFattySwordMan*>(node);
    }
};

// One effect step carries the target column, the row and the length of the drop in frames. The
// test then watches 100 updates and notes when the cursor and the lying animation first appear.
TEST_F(FoodFloorTest, ItDropsOntoItsCellShowsTheCursorAndLiesDownTwoSecondsAfterTheStep) {
    struct Case {
        int team;
        int frames;
        float column;
        // Equal to the drop length in each case, because the cursor waits for the landing.
        int cursorFrame;  // the frame the cursor shows
        // Counted from the step and not from the landing: 2 s at 30 updates a second is frame 60.
        // A drop of 90 frames is still falling then, so the later of the two, 90, applies.
        int lieFrame;     // the frame "food03" plays
        const char* cursor;
        float rotationY;
    };
    // 22 frames: 0.733 s down, then lying at 2 s; a drop of 3 s lies down as it lands.
    for (const Case& c : {Case{1, 22, 14.f, 22, 60, "FTO_cursor01", 0.f},
                          Case{2, 22, kWidth - 1 - 14.f, 22, 60, "FTO_cursor01B", 180.f},
                          Case{1, 90, 14.f, 90, 90, "FTO_cursor01", 0.f}}) {
        // Packs both values into one number for the failure message: 22 frames for team 2 reads
        // 222, and 90 frames for team 1 reads 901.
        SCOPED_TRACE(c.frames * 10 + c.team);
        auto* node = food(c.team);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ("food", current(node));
        ASSERT_NE(nullptr, node->getCursor());
        EXPECT_EQ(c.cursor, node->getCursor()->getCurrentAnmName());
        EXPECT_FLOAT_EQ(c.rotationY, node->getModel()->getRotationY());
        EXPECT_FALSE(node->getCursor()->isVisible());
        EXPECT_EQ(node->getCursor(), node->getChildByTag(DrawNodeDamageFloorFoods::kCursorTag));
        step(node, 0, 14, 6, c.frames);
        EXPECT_NEAR(c.frames / 30.f, node->getDropSec(), 1e-5f);
        // -1 means not seen yet. Only the first frame of each event is kept, and an event that
        // never comes stays at -1 and fails the comparison below.
        int cursorAt = -1;
        int lieAt = -1;
        for (int frame = 1; frame <= 100; ++frame) {
            pump.step();
            if (cursorAt < 0 && node->getCursor()->isVisible()) cursorAt = frame;
            if (lieAt < 0 && current(node) == "food03") lieAt = frame;
            // The column must not be reached before the last frame of the drop, which rules out a
            // food that jumps to its cell and then merely waits.
            if (frame < c.frames) {
                EXPECT_NE(c.column, node->getBattleFieldPos().x) << frame;
            }
        }
        // One frame of slack absorbs rounding of the seconds against the frame length. The order
        // of the two events is checked separately, since in the 90 frame case both are due
        // together and the slack alone would let them swap.
        EXPECT_NEAR(c.cursorFrame, cursorAt, 1);
        EXPECT_NEAR(c.lieFrame, lieAt, 1);
        EXPECT_GE(lieAt, cursorAt);
        EXPECT_FLOAT_EQ(c.column, node->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(6.f, node->getBattleFieldPos().y);
        EXPECT_TRUE(node->getModel()->isEnableAnmLoop());
        // The life clock never ends the food.
        EXPECT_FALSE(node->isEnded());
    }
}

// The maker wears an empty Main slot, Body 4 and Head 2. The food finds it by id and copies the
// worn slots, where index 0 is Main, 1 is Body and 2 is Head.
TEST_F(FoodFloorTest, TheModelWearsTheMakersEquipmentBesideEmptySlots) {
    AEAnm::CreateInfo info;
    info.setModelName("FIT");
    info.setTeam(1);
    info.addEquipItem("Main", 0);
    info.addEquipItem("Body", 4);
    info.addEquipItem("Head", 2);
    DrawNodeChr* maker = DrawNodeChr::create(executor.get(), 3, info, DataBase::NEO_SKILL_ACTION_NONE, 10000, 1, 0);
    ASSERT_NE(nullptr, maker);
    field->addChild(maker);
    // The second argument is the maker's id, so the maker has to be on the field under id 3 before
    // the food is made.
    auto* node = food(1, 3);
    ASSERT_NE(nullptr, node);
    auto* model = dynamic_cast<AEAnm::ChrNode*>(node->getModel());
    ASSERT_NE(nullptr, model);
    // Compared with what the maker reports and not with 4 and 2, so the test depends on the copy
    // alone and not on how item numbers turn into indices.
    EXPECT_EQ(maker->getEquipIndex(1), model->getEquipIndexBody());
    EXPECT_EQ(maker->getEquipIndex(2), model->getEquipIndexHead());
    // No item for an empty slot: the model keeps its own.
    auto* plain = dynamic_cast<AEAnm::ChrNode*>(food()->getModel());
    ASSERT_NE(nullptr, plain);
    // The plain food made without a maker shows what the model wears by itself. The comparison
    // makes sense only if the maker's Main slot really resolves to nothing.
    if (maker->getEquipIndex(0) <= 0) {
        EXPECT_EQ(plain->getEquipIndexMain(), model->getEquipIndexMain());
    }
}

// Step 2 is the eating step, with the id of the eaten unit first and that of the fat swordsman
// second. It must do nothing unless both are non-zero.
TEST_F(FoodFloorTest, BothBlinksRunUntilTheFoodIsEatenAndAZeroIdChangesNothing) {
    auto* node = food();
    ASSERT_NE(nullptr, node);
    step(node, 3);
    step(node, 4);
    AEAnm::AnmNode* model = node->getModel();
    // The two blinks have their own tags and run side by side; starting the second does not
    // replace the first.
    EXPECT_NE(nullptr, model->getActionByTag(DrawNodeDamageFloorFoods::kBlinkTag));
    EXPECT_NE(nullptr, model->getActionByTag(DrawNodeDamageFloorFoods::kFastBlinkTag));
    pump.step(3);
    EXPECT_LT(model->getOpacity(), 255);  // the fast blink has begun fading

    DrawNodeChr* eater = unit(40, FXYH(10.f, 4.f, 0.f));
    ASSERT_NE(nullptr, eater);
    // Each pair leaves out one of the two ids. The blink, the animation and the sound are the
    // three things a valid step 2 changes, so all three are checked for staying as they were.
    for (const std::pair<int, int>& ids : {std::pair<int, int>{40, 0}, std::pair<int, int>{0, 41}}) {
        step(node, 2, ids.first, ids.second);
        EXPECT_NE(nullptr, model->getActionByTag(DrawNodeDamageFloorFoods::kBlinkTag));
        EXPECT_NE("food02", current(node));
        EXPECT_TRUE(heard.started().empty());
    }
    // An accepted step 2 ends the food after half a second, or 15 frames. Waiting 30 would expose
    // one of the incomplete steps having started that countdown.
    pump.step(30);
    EXPECT_FALSE(node->isEnded());
    EXPECT_EQ(eater, registry()->getChr(40));

    DrawNodeFattySwordMan* fat = fatty(41);
    ASSERT_NE(nullptr, fat);
    // Hidden by hand, so that its being visible at the end can only come from the food bringing it
    // out.
    fat->getChrNode()->setVisible(false);
    step(node, 2, 40, 41);
    EXPECT_EQ(40u, node->getEatenUnit());
    EXPECT_EQ(41u, node->getFatUnit());
    EXPECT_EQ("food02", current(node));
    EXPECT_EQ(nullptr, model->getActionByTag(DrawNodeDamageFloorFoods::kBlinkTag));
    EXPECT_EQ(nullptr, model->getActionByTag(DrawNodeDamageFloorFoods::kFastBlinkTag));
    EXPECT_FALSE(node->getCursor()->isVisible());
    EXPECT_EQ(std::vector<std::string>{"SE_FTO_BORN"}, heard.started());
    // The eating lasts 15 frames. Ten updates land inside the jump, and the six that follow make
    // 16, just past its end.
    pump.step(10);
    EXPECT_GT(model->getPositionY(), 0.f);  // jumping
    EXPECT_FALSE(node->isEnded());
    pump.step(6);
    // Half a second on, the eater is gone and the fat swordsman comes out.
    EXPECT_TRUE(node->isEnded());
    EXPECT_EQ(nullptr, node->getModel());
    EXPECT_EQ(nullptr, node->getCursor());
    EXPECT_EQ(nullptr, registry()->getChr(40));
    EXPECT_TRUE(fat->getChrNode()->isVisible());
}

// Id 77 belongs to no unit. The end of the food and the removal of the eaten unit must not hang on
// finding the swordsman.
TEST_F(FoodFloorTest, AMissingFatSwordsmanStillEndsTheFoodAndErasesTheEater) {
    auto* node = food(2);
    ASSERT_NE(nullptr, node);
    ASSERT_NE(nullptr, unit(40, FXYH(10.f, 4.f, 0.f)));
    step(node, 2, 40, 77);
    pump.step(16);
    EXPECT_EQ(nullptr, registry()->getChr(40));
    EXPECT_TRUE(node->isEnded());
    // Steps after the end change nothing.
    step(node, 3);
    step(node, 0, 3, 3, 22);
    // Longer than the 60 frames after which a living food lies down, so a drop wrongly begun by
    // the late step 0 would have run its course here.
    pump.step(70);
    EXPECT_TRUE(node->isEnded());
}

TEST_F(FoodFloorTest, UneatenItVanishesInSmokeAndGoesOnStepSix) {
    addSparkParticle("PSmokeDead");
    auto* node = food();
    ASSERT_NE(nullptr, node);
    // Taken before step 5 because the smoke is added as a child of the food itself and is
    // recognised only by the count going up by one.
    const size_t children = node->getChildren().size();
    step(node, 5);
    pump.step();
    EXPECT_EQ(children + 1, node->getChildren().size());
    // The end comes inside the step itself: the checks follow without an update in between.
    step(node, 6);
    EXPECT_TRUE(node->isEnded());
    EXPECT_EQ(nullptr, node->getCursor());
    EXPECT_EQ(nullptr, node->getModel());
}


// --- the ground areas --------------------------------------------------------------------------

class GroundFloorTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        addSparkModel("DGR", {"DGR_sk_floor01", "DGR_sk_floor02", "DGR_sk_floor03"});
        addSparkModel("DRR", {"eff_sk_groundA", "eff_sk_ground_endA", "eff_sk_groundB", "eff_sk_ground_endB",
                              "eff_sk_ground_fire", "eff_sk_ground_fire_end"});
        addSparkModel("DRB", {"eff_sk_groundA", "eff_sk_groundA_end", "eff_sk_groundB", "eff_sk_groundB_end",
                              "eff_wave01"});
        addSparkEffects({"STN_explos01"}, 1.f);
        recordSounds({"SE_WEP_BREATH", "SE_WEP_LAKE", "SE_STN_DARKHOLE_START", "SE_STN_DARKHOLE_LOOP",
                      "SE_STN_DARKHOLE_END"});
        // The depth is read from the registry, so the expected extents below follow the field the
        // fixture set up.
        rows = registry()->getFieldCoordInfo().depth;
    }
    // The assertion on null leaves only this helper. The test that called it goes on, so a missing
    // half is reported without being dereferenced here.
    static void expectScale(const AEAnm::AnmNode* half, float x, float y) {
        ASSERT_NE(nullptr, half);
        EXPECT_NEAR(x, half->getScaleX(), 1e-4f);
        EXPECT_NEAR(y, half->getScaleY(), 1e-4f);
    }
    int rows = 0;
};

// Upwards the half depth is capped at row + 2, downwards at rows - row + 0.5. For row 1 and half
// depth 5 that gives 3 up; for row rows - 2 it gives 2.5 down. A centre at row -2 has nothing left
// above it, so its upper half is 0.
TEST_F(GroundFloorTest, TheHalvesStopAtRowMinusTwoAndHalfARowPastTheLast) {
    ASSERT_GE(rows, 4);
    struct Case {
        float row;
        int halfDepth;
        float up, down;
    };
    const float last = static_cast<float>(rows);
    for (const Case& c : {Case{1.f, 5, 3.f, std::min(5.f, last - 0.5f)}, Case{last - 2.f, 5, 5.f, 2.5f},
                          Case{2.f, 1, 1.f, 1.f}, Case{-2.f, 3, 0.f, 3.f}}) {
        SCOPED_TRACE(c.row);
        EXPECT_FLOAT_EQ(c.up, DrawNodeDamageFloorGround::upExtent(c.row, static_cast<float>(c.halfDepth)));
        EXPECT_FLOAT_EQ(c.down, DrawNodeDamageFloorGround::downExtent(c.row, static_cast<float>(c.halfDepth), rows));
        // The burning area stretches to a third of them in a third of a second.
        auto* burning = floorOf<DrawNodeDamageFloorBurning2>(7, 1, 300, 0, FXYH(10.f, c.row, 0.f));
        ASSERT_NE(nullptr, burning);
        // The arguments are the half width, the half depth and the fire limit. A picture at scale
        // 1 spans three cells, so half width 6 becomes scale 2 while the heights are the capped
        // extents over 3.
        step(burning, 0, 6, c.halfDepth, 4);
        EXPECT_EQ(4u, registry()->getFireReqLimit());
        // The halves start at nothing and grow, so the scale is still zero until an update has
        // run.
        expectScale(burning->getHalfA(), 0.f, 0.f);
        // The stretch takes a third of a second, or 10 frames; two more make sure it has settled.
        pump.step(12);
        expectScale(burning->getHalfA(), 2.f, c.up / 3.f);
        expectScale(burning->getHalfB(), 2.f, c.down / 3.f);
        // The fire between the halves keeps its own size whatever the area measures.
        expectScale(burning->getFire(), 1.f, 1.f);
    }
}

// The order matters: step 0 builds the two halves and the fire, and step 1 lets them run out. Step
// 1 on an area that was never built must leave the ring empty.
TEST_F(GroundFloorTest, TheBurningAreaIgnoresAnEarlyStepOneAndQueuesItsEndsAfterTheFire) {
    auto* burning = floorOf<DrawNodeDamageFloorBurning2>(7, 2, 40);
    ASSERT_NE(nullptr, burning);
    ASSERT_NE(nullptr, burning->getRing());
    // The ring hangs on the field and not on the floor, so that it can have its own drawing order.
    // It therefore does not leave with the floor by itself, which is what the last part of this
    // test checks.
    EXPECT_EQ(field, burning->getRing()->getParent());
    EXPECT_EQ(DrawNodeDamageFloorGround::kRingZ, burning->getRing()->getLocalZOrder());
    EXPECT_FALSE(burning->getModel()->isVisible());
    step(burning, 1);  // no children yet
    EXPECT_EQ(0u, burning->getRing()->getChildren().size());
    step(burning, 0, 3, 1, 2);
    EXPECT_EQ(std::vector<std::string>{"SE_WEP_BREATH"}, heard.started());
    ASSERT_EQ(3u, burning->getRing()->getChildren().size());
    EXPECT_EQ(burning->getHalfA(), burning->getRing()->getChildByTag(DrawNodeDamageFloorBurning2::kTagA));
    EXPECT_EQ(burning->getFire(), burning->getRing()->getChildByTag(DrawNodeDamageFloorBurning2::kTagFire));
    EXPECT_EQ("eff_sk_ground_fire", burning->getFire()->getCurrentAnmName());
    pump.step(10);
    // Not mirrored for the other team.
    EXPECT_GT(burning->getHalfA()->getScaleX(), 0.f);
    // Step 1 does not switch the halves at once. It takes the loop off the fire, and the halves go
    // on with their standing animation until their end animation is due.
    step(burning, 1);
    EXPECT_EQ("eff_sk_groundA", burning->getHalfA()->getCurrentAnmName());
    EXPECT_FALSE(burning->getFire()->isEnableAnmLoop());
    bool ended = false;
    // The exact frame depends on the length of the running animation, so the loop looks for the
    // change within 25 updates. The half is checked for null first because the floor drops its
    // halves when it ends.
    for (int frame = 0; frame < 25 && !ended; ++frame) {
        pump.step();
        ended = burning->getHalfA() && burning->getHalfA()->getCurrentAnmName() == "eff_sk_ground_endA";
    }
    EXPECT_TRUE(ended);
    pump.step(20);
    EXPECT_TRUE(burning->isEnded());
    EXPECT_EQ(nullptr, burning->getHalfA());
    // Ending empties the ring but leaves the node itself in place; it goes only when the floor is
    // removed.
    EXPECT_EQ(0u, burning->getRing()->getChildren().size());
    // Gone with its floor.
    GroundRingNode* ring = burning->getRing();
    // Holds the ring across the removal. Without the extra reference the pointer could be dangling
    // when its parent is read.
    ring->retain();
    burning->removeFromParent();
    pump.step();
    EXPECT_EQ(nullptr, ring->getParent());
    ring->release();
}

// Step 1 opens the ring, step 2 moves it and step 3 drains it. Unlike the burning area, this ring
// is mirrored for the other team, so the width scale is expected with a sign.
TEST_F(GroundFloorTest, TheWaterRingAppearsWithAWaveMovesMirroredAndDrainsAway) {
    for (int team : {1, 2}) {
        SCOPED_TRACE(team);
        auto* pillar = floorOf<DrawNodeDamageFloorBlueDragonStartPillar>(13, team, 10, 0, FXYH(10.f, 2.f, 0.f));
        ASSERT_NE(nullptr, pillar);
        ASSERT_NE(nullptr, pillar->getHalfA());
        EXPECT_FALSE(pillar->getHalfA()->isVisible());
        EXPECT_EQ(DrawNodeDamageFloorBlueDragonStartPillar::kTagB, pillar->getHalfB()->getTag());
        EXPECT_EQ(10, pillar->getHalfA()->getLocalZOrder());
        // Counted anew for each team, since the wave is told from other effects only by the count
        // rising by one here and returning to this value at the end.
        const size_t before = onField<BattleEffectNode>().size();
        step(pillar, 1, 3, 1);
        EXPECT_EQ(std::vector<std::string>{"SE_WEP_LAKE"}, heard.started());
        EXPECT_EQ(before + 1, onField<BattleEffectNode>().size());
        pump.step(16);
        const float sign = team == 1 ? 1.f : -1.f;
        // Half width 3 and half depth 1 over the picture's three cells give 1 and 1/3; for team 2
        // the width becomes -1.
        expectScale(pillar->getHalfA(), sign, 1.f / 3.f);
        EXPECT_TRUE(pillar->getHalfA()->isVisible());
        // The life clock does not end it; the ring moves, the floor stays.
        EXPECT_FALSE(pillar->isEnded());
        // The arguments are the frames of the move, the column and the row. Six frames are over
        // after seven updates, and for team 2 column 14 comes out at 15.
        step(pillar, 2, 6, 14, 3);
        pump.step(7);
        EXPECT_FLOAT_EQ(team == 1 ? 14.f : kWidth - 1 - 14.f, pillar->getRing()->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(3.f, pillar->getRing()->getBattleFieldPos().y);
        EXPECT_FLOAT_EQ(10.f, pillar->getBattleFieldPos().x);
        step(pillar, 3);
        // The halves change to their end animation one second after step 3. At 29 updates they
        // still stand, at 31 they have changed, so the pair brackets frame 30.
        pump.step(29);
        EXPECT_EQ("eff_sk_groundA", pillar->getHalfA()->getCurrentAnmName());
        pump.step(2);
        EXPECT_EQ("eff_sk_groundA_end", pillar->getHalfA()->getCurrentAnmName());
        EXPECT_EQ("eff_sk_groundB_end", pillar->getHalfB()->getCurrentAnmName());
        EXPECT_FALSE(pillar->isEnded());
        pump.step(26);
        EXPECT_TRUE(pillar->isEnded());
        EXPECT_EQ(nullptr, pillar->getHalfA());
        EXPECT_EQ(before, onField<BattleEffectNode>().size());  // the wave is gone too
    }
}

// Run first without the model and then with it. The opening delay and the loop sound must work in
// both passes, while the start sound and the two halves need the model.
TEST_F(GroundFloorTest, TheDarkHoleOpensAfterItsStartAndEndsInExplosions) {
    for (bool withModel : {false, true}) {
        SCOPED_TRACE(withModel);
        // Registered inside the loop on purpose: the first pass has to find no such model, and the
        // order false, true keeps it that way.
        if (withModel) {
            addSparkModel("STN", {"sk01_tama", "sk_groundA", "sk_groundA_end", "sk_groundA_end02", "sk_groundB",
                                  "sk_groundB_end", "sk_groundB_end02"});
        }
        auto* hole = floorOf<DrawNodeDamageFloorStn>(16, 2, 600);
        ASSERT_NE(nullptr, hole);
        EXPECT_EQ(withModel, hole->getModel() != nullptr);
        if (withModel) {
            EXPECT_FALSE(hole->getModel()->isVisible());
        }
        step(hole, 2, 4, 2);
        EXPECT_EQ(withModel ? std::vector<std::string>{"SE_STN_DARKHOLE_START"} : std::vector<std::string>{},
                  heard.started());
        if (withModel) {
            EXPECT_EQ("tama", current(hole));
            EXPECT_TRUE(hole->getModel()->isVisible());
        }
        // The hole opens 25 to 26 updates after step 2. At 24 there is neither a half nor a loop
        // sound yet, and two updates later the loop has begun.
        pump.step(24);
        EXPECT_EQ(nullptr, hole->getHalfA());
        EXPECT_TRUE(heard.started().empty());
        pump.step(2);
        EXPECT_EQ(std::vector<std::string>{"SE_STN_DARKHOLE_LOOP"}, heard.started());
        // A value of 0 or more is the handle of a playing loop and -1 means none, which is how the
        // stop is seen after step 5.
        EXPECT_GE(hole->getLoopSE(), 0);
        if (!withModel) {
            EXPECT_EQ(nullptr, hole->getHalfA());
            // What follows looks at the halves, which exist only with the model.
            continue;
        }
        pump.step(7);
        // The depth of 2 given in step 2 is drawn at 0.35 a row, so the height settles at 0.7.
        expectScale(hole->getHalfA(), 1.f, 2.f * 0.35f);
        EXPECT_GT(hole->getHalfA()->getScaleX(), 0.f);  // not mirrored for the other team
        step(hole, 4);
        EXPECT_EQ("sk_groundA_end", hole->getHalfA()->getCurrentAnmName());
        EXPECT_FALSE(hole->getHalfB()->isEnableAnmLoop());
        // Both counts are taken after step 4 so that only step 5 adds to them. It adds six nodes
        // to the field, five of them delayed, so one explosion shows at once and the others
        // follow.
        const size_t effects = field->getChildren().size();
        const size_t delayed = onField<BattleDelayEffectNode>().size();
        step(hole, 5, 4, 2);
        EXPECT_EQ("sk_groundB_end02", hole->getHalfB()->getCurrentAnmName());
        EXPECT_EQ(effects + 6, field->getChildren().size());
        EXPECT_EQ(delayed + 5, onField<BattleDelayEffectNode>().size());
        EXPECT_EQ(-1, hole->getLoopSE());
        EXPECT_EQ(std::vector<std::string>{"SE_STN_DARKHOLE_END"}, heard.started());
        step(hole, 6);
        EXPECT_TRUE(hole->isEnded());
        EXPECT_EQ(nullptr, hole->getHalfA());
    }
}


// --- the tomahawk ------------------------------------------------------------------------------

class TomahawkFloorTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        addSparkModel("CAP", {"CAP_tomahawk01", "CAP_tomahawk01B", "sk_sdw"});
        recordSounds({"SE_CAP_SKILL_THROW"});
    }
    // Thrown from column 8, row 3. One update runs before the test goes on, and a null floor is
    // returned as it is.
    DrawNodeDamageFloorCap* tomahawk(int team) {
        auto* node = floorOf<DrawNodeDamageFloorCap>(20, team, 60, 0, FXYH(8.f, 3.f, 0.f));
        if (node) pump.step();
        return node;
    }
};

// Equipment of 0 or less falls back to 01, other numbers are padded to two digits, and the suffix
// B marks the side that is not the viewer's. So 9 gives 09, 12 stays 12, and 3 on the far side
// gives 03B.
TEST_F(TomahawkFloorTest, TheAnimationNamesTheMainEquipmentInTwoDigits) {
    struct Case {
        int equip;
        bool viewer;
        const char* name;
    };
    for (const Case& c : {Case{0, true, "CAP_tomahawk01"}, Case{-4, true, "CAP_tomahawk01"},
                          Case{1, true, "CAP_tomahawk01"}, Case{9, true, "CAP_tomahawk09"},
                          Case{10, true, "CAP_tomahawk10"}, Case{12, true, "CAP_tomahawk12"},
                          Case{3, false, "CAP_tomahawk03B"}, Case{0, false, "CAP_tomahawk01B"}}) {
        EXPECT_EQ(c.name, DrawNodeDamageFloorCap::getTomahawkAnmName(c.equip, c.viewer)) << c.equip;
    }
}

// Steps 1 and 2 fly out and step 3 flies back, each with frames, column and height, the last two
// in hundredths: 1200 and 300 mean column 12 and height 3. The row is not sent and stays at 3.
TEST_F(TomahawkFloorTest, ItIsMirroredAtTheThrowForTheOtherTeamAndTurnsOnceOnTheWayBack) {
    struct Case {
        int team;
        bool rightAtThrow;
        float column;  // of the first segment's end
    };
    for (const Case& c : {Case{1, true, 12.f}, Case{2, false, kWidth - 1 - 12.f}}) {
        SCOPED_TRACE(c.team);
        auto* node = tomahawk(c.team);
        ASSERT_NE(nullptr, node);
        EXPECT_FALSE(node->getModel()->isVisible());
        // The shadow is an actor of its own. It follows the column of the tomahawk but keeps
        // height 0, so its position is checked apart from the axe's.
        BattleFieldActor* shadow = node->getShadowNode();
        ASSERT_NE(nullptr, shadow);
        EXPECT_FALSE(shadow->isVisible());
        EXPECT_EQ(DrawNodeDamageFloorCap::kShadowZ, shadow->getLocalZOrder());
        ASSERT_NE(nullptr, shadow->getChildByTag(DrawNodeDamageFloorCap::kShadowKind));

        step(node, 1, 6, 1200, 300);
        EXPECT_TRUE(node->getModel()->isVisible());
        EXPECT_EQ(c.rightAtThrow, node->getModel()->getScaleX() > 0.f);
        EXPECT_TRUE(shadow->isVisible());
        EXPECT_FLOAT_EQ(0.f, shadow->getBattleFieldPos().h);
        // A segment of six frames is finished after seven updates, so the end position can be
        // compared exactly.
        pump.step(7);
        EXPECT_FLOAT_EQ(c.column, node->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(3.f, node->getBattleFieldPos().y);
        EXPECT_FLOAT_EQ(3.f, node->getBattleFieldPos().h);
        EXPECT_FLOAT_EQ(c.column, shadow->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(0.f, shadow->getBattleFieldPos().h);
        step(node, 2, 6, 1600, 300);
        pump.step(7);
        // Three return steps follow each other, to columns 10, 9 and 8. The facing may change at
        // the first only; if each step turned it, the second pass would find it facing the old way
        // again.
        for (int turn = 0; turn < 3; ++turn) {
            step(node, 3, 6, 1000 - turn * 100, 300);
            pump.step(7);
            EXPECT_EQ(!c.rightAtThrow, node->getModel()->getScaleX() > 0.f) << turn;
        }
        EXPECT_FALSE(node->isTurnPending());
        EXPECT_FLOAT_EQ(DrawNodeDamageFloorCap::kReturnShadowScale, shadow->getScale());
        heard.started();
        pump.step(30);
        EXPECT_FALSE(node->isEnded());  // only the catch ends it
    }
}

// The throw sounds at once and sets a countdown of 14 updates that sounds and restarts. Thirteen
// silent updates followed by one with a cue pin down the interval.
TEST_F(TomahawkFloorTest, TheThrowWhirsEveryFourteenUpdatesAndTheCatchFadesBothOut) {
    auto* node = tomahawk(1);
    ASSERT_NE(nullptr, node);
    // -1 means that no countdown is running, both before the throw and after the catch.
    EXPECT_EQ(-1, node->getThrowSECountdown());
    step(node, 1, 6, 1200, 300);
    EXPECT_EQ(std::vector<std::string>{"SE_CAP_SKILL_THROW"}, heard.started());
    pump.step(13);
    EXPECT_TRUE(heard.started().empty());
    pump.step();
    EXPECT_EQ(std::vector<std::string>{"SE_CAP_SKILL_THROW"}, heard.started());
    // Comparing the whole list also checks that these 14 updates bring one cue and no more.
    pump.step(14);
    EXPECT_EQ(std::vector<std::string>{"SE_CAP_SKILL_THROW"}, heard.started());

    BattleFieldActor* shadow = node->getShadowNode();
    engine::Node* shade = shadow->getChildByTag(DrawNodeDamageFloorCap::kShadowKind);
    // The floor drops its shadow when it ends, and the node is still looked at after that, so the
    // test keeps a reference until it has read the parent.
    shadow->retain();
    step(node, 4, 30, 800, 0);
    EXPECT_EQ(-1, node->getThrowSECountdown());
    // The shadow fades in 27 frames and the model in 30. After 28 the first is gone and the second
    // still shows; after 32 both are finished and the floor has ended.
    pump.step(28);
    EXPECT_EQ(0, shade->getOpacity());  // the shadow over 0.9 s
    EXPECT_GT(node->getModel()->getOpacity(), 0);
    EXPECT_NE(nullptr, shadow->getParent());
    pump.step(4);
    EXPECT_TRUE(node->isEnded());  // the model over 1 s
    EXPECT_EQ(nullptr, shadow->getParent());
    EXPECT_EQ(nullptr, node->getShadowNode());
    shadow->release();
    // More than one whir interval, so a countdown left running after the catch would be heard.
    pump.step(20);
    EXPECT_TRUE(heard.started().empty());
}


// --- the lantern -------------------------------------------------------------------------------

class LanternFloorTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        addSparkModel("MAP_DRACULA", {"lanthanum01_fly", "lanthanum01_fly-std", "lanthanum01_std", "lanthanum01_out",
                                      "lanthanum02_fly", "lanthanum02_fly-std", "lanthanum02_std", "lanthanum02_out"});
        recordSounds({"SE_LANTERN_LANDING", "SE_LANTERN_LIGHT"});
    }
    // Loads one field record with id 4 and makes it the current field. The spot lies at offset 7,
    // 9 and measures 20 by 21 unlit, 40 by 41 for team 1 and 60 by 61 for team 2. The sizes all
    // differ, so a mix-up of width, height or side shows.
    void darkField() {
        const std::string text =
            "{\"ParamArray\":[{\"id\": 4, \"loc\": [], \"tbl\": \"{#name#:#draculaObj#,#SpotLantern#:{#OfsX#:7,"
            "#OfsY#:9,#BkSzX#:20,#BkSzY#:21,#RedSzX#:40,#RedSzY#:41,#BluSzX#:60,#BluSzY#:61}}\"}]}";
        ASSERT_TRUE(master()->mMasterBtlFieldArray.initWithJsonText(text.data(), text.data() + text.size()));
        executor->fieldInfo.btlFldID = 4;
    }
};

// Team 1 comes from column -5 and team 2 from column 35, five beyond either edge of the 30
// columns. Both times fit 0.4 s plus 0.025 s a column: 15 columns take 0.775 s and 8 take 0.6 s.
// The landing column is not mirrored for team 2.
TEST_F(LanternFloorTest, ItFliesInFromItsSidesEdgeOnOneArc) {
    struct Case {
        int team;
        float landing, start, seconds;
        const char* fly;
    };
    for (const Case& c : {Case{2, 20.f, 35.f, 0.775f, "lanthanum02_fly"}, Case{1, 3.f, -5.f, 0.6f, "lanthanum01_fly"}}) {
        SCOPED_TRACE(c.team);
        auto* node = floorOf<DrawNodeDamageFloorLantern>(8, c.team, 60, 0, FXYH(c.landing, 4.f, 0.f));
        ASSERT_NE(nullptr, node);
        EXPECT_FLOAT_EQ(c.start, node->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(5.f, node->getBattleFieldPos().h);
        // The path is stored backwards: entry 0 is the landing with the flight time, and entry 1
        // is the start.
        EXPECT_FLOAT_EQ(c.start, node->getPath(1).pos.x);
        EXPECT_FLOAT_EQ(c.landing, node->getPath(0).pos.x);
        EXPECT_NEAR(c.seconds, node->getPath(0).seconds, 1e-5f);
        EXPECT_EQ("fly", current(node));
        EXPECT_FLOAT_EQ(0.85f, node->getModel()->getScaleX());
        // Rounded up to whole updates: 0.775 s is 23.25 frames and so 24, 0.6 s is 18. The small
        // amount taken off keeps a float result just above 18 from becoming 19.
        const int frames = static_cast<int>(std::ceil(c.seconds * 30.f - 1e-3f));
        float highest = 0.f;
        // Stops one frame short of the landing, so the lantern must still be on segment 0 in each
        // of these updates.
        for (int frame = 1; frame < frames; ++frame) {
            pump.step();
            highest = std::max(highest, node->getBattleFieldPos().h);
            EXPECT_EQ(0, node->getSegment()) << frame;
        }
        // The middle of the arc is raised by 3 over the straight line from 5 to 0.
        EXPECT_GT(highest, 3.f);
        EXPECT_TRUE(heard.started().empty());
        pump.step(2);
        // -1 stands for no segment left, which means that the lantern has landed.
        EXPECT_EQ(-1, node->getSegment());
        EXPECT_FLOAT_EQ(c.landing, node->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(0.f, node->getBattleFieldPos().h);
        // Kept in a variable because reading the cues also empties the record. Only the first is
        // compared, since others may follow within the same two updates.
        const std::vector<std::string> landed = heard.started();
        ASSERT_FALSE(landed.empty());
        EXPECT_EQ("SE_LANTERN_LANDING", landed.front());
    }
}

// Follows the dark mask through its sizes: unlit during the flight, the team's own size once lit,
// and zero from the moment the model has vanished until the node leaves the field.
TEST_F(LanternFloorTest, ItLightsOnItsSidesSizeAndGoesDarkBeforeItLeaves) {
    darkField();
    for (int team : {1, 2}) {
        SCOPED_TRACE(team);
        auto* node = floorOf<DrawNodeDamageFloorLantern>(8, team, 60, 0, FXYH(team == 1 ? 3.f : 20.f, 4.f, 0.f));
        ASSERT_NE(nullptr, node);
        engine::Point point;
        engine::Size size;
        EXPECT_EQ(1, node->getDarknessMaskPointAndSize(point, size));
        EXPECT_FLOAT_EQ(7.f, point.x);
        EXPECT_FLOAT_EQ(9.f, point.y);
        EXPECT_FLOAT_EQ(20.f, size.width);  // unlit
        // Read before the landing is played, as whether the light makes a sound depends on the
        // length of that animation.
        const int landFrames = node->getModel()->getAnmFrameCount("land");
        // The limit of 80 updates keeps a lantern that never lights from hanging the test.
        ASSERT_TRUE(pump.runUntil([&] { return node->isLit(); }, 80));
        // A landing of ten frames or fewer reaches "std" first and lights without a sound.
        const bool sounded = landFrames > DrawNodeDamageFloorLantern::kLightFrame + 1;
        const std::vector<std::string> cues = heard.started();
        EXPECT_EQ(sounded, std::find(cues.begin(), cues.end(), "SE_LANTERN_LIGHT") != cues.end());
        node->getDarknessMaskPointAndSize(point, size);
        EXPECT_FLOAT_EQ(team == 1 ? 40.f : 60.f, size.width);
        EXPECT_FLOAT_EQ(team == 1 ? 41.f : 61.f, size.height);

        step(node, 1, 5, 5, 5);
        EXPECT_TRUE(node->isOut());
        EXPECT_EQ("out", current(node));
        EXPECT_FALSE(node->getModel()->isEnableAnmLoop());
        // The out animation is waited for and not counted, so the frames below start from the
        // moment the model disappears.
        ASSERT_TRUE(pump.runUntil([&] { return !node->getModel()->isVisible(); }, 120));
        node->getDarknessMaskPointAndSize(point, size);
        EXPECT_FLOAT_EQ(0.f, size.width);
        EXPECT_FLOAT_EQ(0.f, size.height);
        // The node takes itself off the field within the next updates, and its parent is read
        // after that.
        node->retain();
        // It stays for about 90 frames, or three seconds, after vanishing: still there at 88, gone
        // at 91. In that time the mask must already be zero, although the node can still be asked.
        pump.step(88);
        EXPECT_NE(nullptr, node->getParent());
        node->getDarknessMaskPointAndSize(point, size);
        EXPECT_FLOAT_EQ(0.f, size.width);
        pump.step(3);
        EXPECT_EQ(nullptr, node->getParent());
        node->release();
    }
}

TEST_F(LanternFloorTest, ALandingThatEndsBeforeItsTenthFrameLightsWithoutASound) {
    auto* node = floorOf<DrawNodeDamageFloorLantern>(8, 1, 60, 0, FXYH(3.f, 4.f, 0.f));
    ASSERT_NE(nullptr, node);
    // The flight from this side takes 18 frames, so 20 updates are enough to land.
    pump.step(20);
    ASSERT_EQ(-1, node->getSegment());
    // Throws away the landing cue, so that the check for silence below sees only what the light
    // itself starts.
    heard.started();
    // Straight to "std": lit at once, silently.
    node->getModel()->tryAnm("std");
    // Changing the animation does not light it directly. The lantern notices "std" in its next
    // update.
    EXPECT_FALSE(node->isLit());
    pump.step();
    EXPECT_TRUE(node->isLit());
    EXPECT_TRUE(heard.started().empty());
    // Without a field record the spot stays empty.
    engine::Point point(1.f, 1.f);
    engine::Size size(1.f, 1.f);
    node->getDarknessMaskPointAndSize(point, size);
    EXPECT_FLOAT_EQ(0.f, point.x);
    EXPECT_FLOAT_EQ(0.f, size.width);
}


// --- the witch's meteor ------------------------------------------------------------------------

class MeteorTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        addSparkModel("WITm", {"std", "fall", "dead_self", "floor_effA01", "floor_effB01", "hit_effA01", "hit_effB01"});
        addSparkEffects({"WIT_sk_effC"}, 1.f);
        recordSounds({"SE_WITM_FALL", "SE_WITM_HIT", "SE_WITM_OUT"});
    }
    // The object data is entered under the same id as the unit, so that the last meteor test can
    // check that both disappear together. The value 94 selects the meteor class in the factory.
    DrawNodeWitchMeteor* meteor(uint32_t id, const FXYH& at = FXYH(10.f, 4.f, 0.f)) {
        AEAnm::CreateInfo info;
        info.setModelName("WITm");
        info.setTeam(1);
        executor->appendObjectData(id, ObjectData::CreateChr(1, id, 1));
        DrawNodeChr* node = DrawNodeChr::create(executor.get(), id, info, static_cast<DataBase::NeoSkillAction>(94),
                                                10000, 2, 0);
        if (!node) return nullptr;
        node->setBattleFieldPos(at);
        field->addChild(node);
        return dynamic_cast<DrawNodeWitchMeteor*>(node);
    }
    static void skill(DrawNodeChr* node, int stepNo, int a = 0, int b = 0) {
        node->OnNeoSkillEffect(stepNo, a, b, nullptr, nullptr, nullptr);
    }
    // Finds the smoke puffs by their look, as they are plain effect nodes: fragments and delayed
    // nodes are passed over, and what remains must have a single child playing "hit_effB01".
    std::vector<BattleEffectNode*> puffs() const {
        std::vector<BattleEffectNode*> found;
        for (BattleEffectNode* node : onField<BattleEffectNode>()) {
            if (dynamic_cast<WitEffectNode*>(node) || dynamic_cast<BattleDelayEffectNode*>(node)) continue;
            if (node->getChildren().size() == 1 && dynamic_cast<AEAnm::AnmNode*>(node->getChildren()[0]) &&
                static_cast<AEAnm::AnmNode*>(node->getChildren()[0])->getCurrentAnmName() == "hit_effB01") {
                found.push_back(node);
            }
        }
        return found;
    }
};

// Step 2 starts the fall with the smoke kind and step 3 is the impact. Kinds 1 and 2 give rings of
// 10 and 12 puffs, and the others tried give 8.
TEST_F(MeteorTest, ItFallsBurstsInEightFragmentsAndASmokeRingOfItsKind) {
    struct Case {
        int kind;
        size_t puffs;
    };
    uint32_t id = 60;
    for (const Case& c : {Case{1, 10}, Case{2, 12}, Case{0, 8}, Case{3, 8}, Case{-1, 8}}) {
        SCOPED_TRACE(c.kind);
        DrawNodeWitchMeteor* node = meteor(id++);
        ASSERT_NE(nullptr, node);
        EXPECT_FALSE(node->isEnableDamageQuakeJump());
        skill(node, 1);
        EXPECT_FALSE(node->isVisible());
        skill(node, 2, c.kind);
        // A kind above 2 is stored as 0, while 0 and below are kept as sent. So 3 reads back as 0
        // and -1 as -1, and both get the ring of 8.
        EXPECT_EQ(c.kind == 1 || c.kind == 2 ? c.kind : (c.kind < 1 ? c.kind : 0), node->getSmokeKind());
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ("fall", node->getChrNode()->getCurrentAnmName());
        EXPECT_TRUE(node->requestAnm_NormalSpecial());
        EXPECT_EQ(std::vector<std::string>{"SE_WITM_FALL"}, heard.started());

        const size_t fragmentsBefore = onField<WitEffectNode>().size();
        skill(node, 3, 2, 1);
        EXPECT_EQ(std::vector<std::string>{"SE_WITM_HIT"}, heard.started());
        const std::vector<WitEffectNode*> all = onField<WitEffectNode>();
        // Has to stop the test when it fails, since the next line steps back eight places from the
        // end of this list.
        ASSERT_EQ(fragmentsBefore + 8, all.size());
        // New fragments are added at the end of the field's children, so the last eight are those
        // of this impact in the order of their index.
        std::vector<WitEffectNode*> fragments(all.end() - 8, all.end());
        // Landed fragments leave the field while the test still asks for their parent.
        for (WitEffectNode* fragment : fragments) fragment->retain();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(i, fragments[i]->getIndex());
            ASSERT_NE(nullptr, fragments[i]->getFragment());
            // Each fragment shows a different picture, because its animation stands at the frame
            // equal to its index.
            EXPECT_EQ(i, fragments[i]->getFragment()->getCurrentFrame()) << i;
            EXPECT_TRUE(std::isfinite(fragments[i]->getBattleFieldPos().x));
        }
        EXPECT_TRUE(puffs().empty());
        // The ring of smoke is not there in the step itself but comes within the next three
        // updates.
        pump.step(3);
        EXPECT_EQ(c.puffs, puffs().size());
        // Fragment i flies 30 - 2i frames: the last lands first.
        pump.step(15);
        EXPECT_EQ(nullptr, fragments[7]->getParent());
        EXPECT_NE(nullptr, fragments[0]->getParent());
        for (WitEffectNode* fragment : fragments) fragment->release();
        pump.step(60);
        EXPECT_TRUE(puffs().empty());
        node->removeFromParent();
    }
}

// The first meteor strikes in the last column and row, where a ring around it would reach past two
// edges. Its puffs must be held inside, while its fragments may leave. The second has no extent
// and drops its eight fragments on one spot.
TEST_F(MeteorTest, PuffsStayInsideTheFieldAndAnAreaWithoutExtentSpreadsNoFragment) {
    const float width = static_cast<float>(registry()->getFieldCoordInfo().getTotalWidth());
    const float rows = static_cast<float>(registry()->getFieldCoordInfo().depth);
    DrawNodeWitchMeteor* node = meteor(61, FXYH(width - 1.f, rows - 1.f, 0.f));
    ASSERT_NE(nullptr, node);
    skill(node, 2, 0);
    skill(node, 3, 6, 4);
    pump.step(3);
    const std::vector<BattleEffectNode*> ring = puffs();
    ASSERT_EQ(8u, ring.size());
    // Twelve updates since the impact: the shortest fragment flight is 16 frames, so all fragments
    // are still on the field for the check below.
    pump.step(9);
    for (BattleEffectNode* puff : ring) {
        EXPECT_LE(puff->getBattleFieldPos().x, width);
        EXPECT_GE(puff->getBattleFieldPos().x, 0.f);
        EXPECT_LE(puff->getBattleFieldPos().y, rows);
    }
    // Fragments fly past the edge unclamped.
    bool beyond = false;
    for (WitEffectNode* fragment : onField<WitEffectNode>()) beyond |= fragment->getBattleFieldPos().x > width;
    EXPECT_TRUE(beyond);

    DrawNodeWitchMeteor* flat = meteor(62);
    // Fragments of the first meteor are still flying, so only the growth by eight and the last
    // eight entries belong to this one.
    const size_t before = onField<WitEffectNode>().size();
    skill(flat, 3, 0, 0);
    const std::vector<WitEffectNode*> all = onField<WitEffectNode>();
    ASSERT_EQ(before + 8, all.size());
    for (auto it = all.end() - 8; it != all.end(); ++it) {
        const FXYH& at = (*it)->getBattleFieldPos();
        // Read before any update, so these are starting positions. With no extent to spread over
        // they coincide: the meteor's column 10, a quarter row off its row 4, at height 1.
        EXPECT_FLOAT_EQ(10.f, at.x);
        EXPECT_FLOAT_EQ(3.75f, at.y);
        EXPECT_FLOAT_EQ(1.f, at.h);
    }
}

TEST_F(MeteorTest, ItLiesThenCrumblesAndIsErasedAfterItsCrumble) {
    DrawNodeWitchMeteor* node = meteor(63);
    ASSERT_NE(nullptr, node);
    // Step 1 hides the meteor, so that step 6 has something to undo when it shows it lying.
    skill(node, 1);
    skill(node, 6);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ("std", node->getChrNode()->getCurrentAnmName());
    skill(node, 7);
    EXPECT_EQ("dead_self", node->getChrNode()->getCurrentAnmName());
    EXPECT_EQ(std::vector<std::string>{"SE_WITM_OUT"}, heard.started());
    // Read after step 7, when the current animation is the crumble. The removal waits for its
    // length but at least 30 frames, plus 10. The updates below stop two short of that and then go
    // one past it.
    const int frames = std::max(node->getChrNode()->getAnmFrameCount(), 30) + 10;
    pump.step(frames - 2);
    EXPECT_EQ(node, registry()->getChr(63));
    pump.step(3);
    EXPECT_EQ(nullptr, registry()->getChr(63));
    // The removal takes the object data as well as the picture, so the id is free in both maps.
    EXPECT_EQ(0u, executor->getObjectDataMap().count(63));
}


// --- the kiss ball -----------------------------------------------------------------------------

class KissBallTest : public DrawNodeDamageFloorTest {
protected:
    using Ball = DrawNodeDamageFloorSuccubusBall;
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        const std::vector<std::string> plain = {"sk_eff01", "sk_eff03", "sk_eff04", "meter0", "meter1",
                                                "meter2",   "meter3",   "p_juiceBall01"};
        addSparkModel("SUC", plain, {});
        addSparkModel("bSUC", {"bSUC_sk__eff01", "bSUC_sk__eff03", "bSUC_sk__eff04", "bSUC_meter0", "bSUC_meter1",
                               "bSUC_meter2", "bSUC_meter3", "pb_juiceBall01", "bsk_eff01", "bsk_eff03", "bsk_eff04"});
        // The third argument gives the model's named points with their x and y. The ball ends at
        // "mouth", and the kiss is placed between "move" and "debuff".
        addSparkModel("SUCM", {"std"}, {{"mouth", 4, 40}});
        addSparkModel("AIM", {"std"}, {{"move", 2, 10}, {"debuff", 6, 48}});
        addSparkParticle("PJuiceBall01");
        addSparkParticle("PbJuiceBall01");
        recordSounds({"SE_WEP_KISS"});
    }
    // A kiss floor of the succubus `maker` at column 5 aimed at the unit `aim`.
    Ball* kiss(unsigned maker, unsigned aim, int makerUnit = 0) {
        auto* node = dynamic_cast<Ball*>(floor(6, 1, 600, makerUnit, maker, FXYH(5.f, 4.f, 0.f)));
        if (node) node->initBall(aim);
        return node;
    }
};

// The scale is half the type. Its sign is the opposite of the target's direction: a target of team
// 1 looks in direction 1 and gets -1.5 for type 3, one of team 2 looks in direction -1 and gets
// 0.5 for type 1.
TEST_F(KissBallTest, TheKissIsScaledByTypeAndFacesAwayFromItsTarget) {
    EXPECT_FLOAT_EQ(0.5f, Ball::getKissScale(1));
    EXPECT_FLOAT_EQ(1.f, Ball::getKissScale(2));
    EXPECT_FLOAT_EQ(1.5f, Ball::getKissScale(3));
    struct Case {
        int type, team;
        float sx, sy;
    };
    uint32_t id = 30;
    for (const Case& c : {Case{3, 1, -1.5f, 1.5f}, Case{1, 2, 0.5f, 0.5f}}) {
        SCOPED_TRACE(c.type);
        DrawNodeChr* aim = unit(id, FXYH(15.f, 4.f, 0.f), "AIM", c.team);
        ASSERT_NE(nullptr, aim);
        ASSERT_EQ(c.team == 1 ? 1 : -1, aim->getDir());
        Ball* node = kiss(0, id++);
        ASSERT_NE(nullptr, node);
        EXPECT_FALSE(node->getModel()->isVisible());
        node->playAnmKiss(c.type);
        // The kiss belongs to the target unit and not to the floor, so it is looked for among the
        // target's children.
        engine::Node* effect = aim->getChildByTag(Ball::kKissTag);
        ASSERT_NE(nullptr, effect);
        EXPECT_FLOAT_EQ(c.sx, effect->getScaleX());
        EXPECT_FLOAT_EQ(c.sy, effect->getScaleY());
        engine::Point move, debuff;
        ASSERT_TRUE(aim->getNodePoint(move, "move", false));
        ASSERT_TRUE(aim->getNodePoint(debuff, "debuff", false));
        EXPECT_FLOAT_EQ(move.x, effect->getPositionX());
        // Its height is halfway between the two points of the target, while its column is that of
        // "move" alone.
        EXPECT_FLOAT_EQ((move.y + debuff.y) * 0.5f, effect->getPositionY());
        EXPECT_TRUE(node->isKissOn());
        EXPECT_EQ(std::vector<std::string>{"SE_WEP_KISS"}, heard.started());
        pump.step(40);
        EXPECT_EQ(nullptr, aim->getChildByTag(Ball::kKissTag));  // faded after 28 frames and 1/6 s
    }
}

// The ball takes 20 frames from the target to the succubus, counted down. Its lift is symmetric
// about the middle, so frames f and 21 - f share a value, as 12 and 9 do with 990.
TEST_F(KissBallTest, TheBallRisesOnItsLiftTableAndLandsInTheMouth) {
    const std::vector<std::pair<int, int>> lifts = {{20, 0},   {19, 250}, {12, 990}, {11, 1000},
                                                    {10, 1000}, {9, 990}, {2, 250},  {1, 0}};
    for (const auto& entry : lifts) EXPECT_EQ(entry.second, Ball::getLift(entry.first)) << entry.first;

    DrawNodeChr* succubus = unit(40, FXYH(5.f, 4.f, 0.f), "SUCM");
    DrawNodeChr* aim = unit(41, FXYH(25.f, 6.f, 0.f), "AIM", 2);
    ASSERT_NE(nullptr, succubus);
    ASSERT_NE(nullptr, aim);
    Ball* node = kiss(40, 41);
    ASSERT_NE(nullptr, node);
    node->playAnmKiss(2);
    step(node, 0);
    // Throwing the ball ends the kiss state that playAnmKiss set.
    EXPECT_FALSE(node->isKissOn());
    EXPECT_EQ(Ball::SUCCUBUS_FRAME_MOVE_BALL, node->getBallFrames());
    SuccubusBallNode* ball = node->getBallNode();
    ASSERT_NE(nullptr, ball);
    EXPECT_EQ(field, ball->getParent());
    ASSERT_NE(nullptr, ball->getChildByTag(SuccubusBallNode::kModelTag));
    ASSERT_NE(nullptr, ball->getChildByTag(SuccubusBallNode::kParticleTag));
    float remainder = 25.f - 5.f;
    std::map<int, float> liftAt;
    // Each update keeps (f - 1) / f of the remaining distance, which makes an even flight: 20
    // columns become 19, then 18, and exactly 0 at f = 1. Starting from the measured remainder
    // keeps rounding from adding up.
    for (int f = 20; f >= 1; --f) {
        pump.step();
        const float now = ball->getBattleFieldPos().x - 5.f;
        EXPECT_NEAR(remainder * (f - 1) / f, now, 1e-3f) << f;
        remainder = now;
        liftAt[f] = node->getLiftHeight();
    }
    // A table value of 1000 is a height of 4, so 990 gives 3.96.
    EXPECT_FLOAT_EQ(4.f, liftAt[11]);
    EXPECT_FLOAT_EQ(4.f, liftAt[10]);
    EXPECT_FLOAT_EQ(3.96f, liftAt[12]);
    EXPECT_FLOAT_EQ(3.96f, liftAt[9]);
    EXPECT_FLOAT_EQ(5.f, ball->getBattleFieldPos().x);
    EXPECT_FLOAT_EQ(4.f, ball->getBattleFieldPos().y);
    EXPECT_FLOAT_EQ(0.f, ball->getBattleFieldPos().h);
    engine::Point mouth;
    ASSERT_TRUE(succubus->getNodePoint(mouth, "mouth", false));
    // The shift towards the mouth is put on the model inside the ball node and grows by a
    // twentieth each frame. In the last flying frame it has reached 19/20.
    EXPECT_NEAR(mouth.x * 19.f / 20.f, ball->getChildByTag(SuccubusBallNode::kModelTag)->getPositionX(), 1e-3f);
    // The 21st update is the arrival: the ball's picture goes, and the drinking effect appears on
    // the succubus.
    pump.step();
    EXPECT_EQ(-1, node->getBallFrames());
    EXPECT_EQ(nullptr, ball->getChildByTag(SuccubusBallNode::kModelTag));
    EXPECT_NE(nullptr, succubus->getChildByTag(Ball::kDrinkTag));
}

// Death in mid-flight does not stop the ball. 5 + 16 updates are the same 21 as a full flight, but
// the arrival then leaves out the drink, and later kisses and throws are refused.
TEST_F(KissBallTest, ADeadSuccubusGetsNoDrinkAndStartsNothingNew) {
    DrawNodeChr* succubus = unit(40, FXYH(5.f, 4.f, 0.f), "SUCM");
    DrawNodeChr* aim = unit(41, FXYH(12.f, 4.f, 0.f), "AIM", 2);
    ASSERT_NE(nullptr, aim);
    Ball* node = kiss(40, 41);
    step(node, 0);
    pump.step(5);
    node->deadModeON();
    pump.step(16);
    // The ball in flight still flies out and goes.
    EXPECT_EQ(-1, node->getBallFrames());
    EXPECT_EQ(nullptr, node->getBallNode()->getChildByTag(SuccubusBallNode::kModelTag));
    EXPECT_EQ(nullptr, succubus->getChildByTag(Ball::kDrinkTag));
    node->playAnmKiss(1);
    EXPECT_EQ(nullptr, aim->getChildByTag(Ball::kKissTag));
    step(node, 0);
    EXPECT_EQ(-1, node->getBallFrames());
    // Gone with its floor.
    SuccubusBallNode* ball = node->getBallNode();
    // The ball hangs on the field and is detached when the floor goes, so the pointer needs its
    // own reference for the check of the parent.
    ball->retain();
    node->removeFromParent();
    EXPECT_EQ(nullptr, ball->getParent());
    ball->release();
}

// The choice rests on the maker's unit id and not on the model. It must hold for all three
// pictures: the kiss, the ball and the drink.
TEST_F(KissBallTest, TheSixtyNineOhThreeMakerUsesTheBVariant) {
    DrawNodeChr* succubus = unit(40, FXYH(5.f, 4.f, 0.f), "SUCM");
    ASSERT_NE(nullptr, succubus);
    ASSERT_NE(nullptr, unit(41, FXYH(12.f, 4.f, 0.f), "AIM", 2));
    Ball* node = kiss(40, 41, Ball::kVariantMaker);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(Ball::kVariantMaker, node->getMakerUnitID());
    node->playAnmKiss(2);
    auto* effect = dynamic_cast<AEAnm::AnmNode*>(registry()->getChr(41)->getChildByTag(Ball::kKissTag));
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ("bsk_eff01", effect->getCurrentAnmName());
    step(node, 0);
    auto* ball = dynamic_cast<AEAnm::AnmNode*>(node->getBallNode()->getChildByTag(SuccubusBallNode::kModelTag));
    ASSERT_NE(nullptr, ball);
    EXPECT_EQ("bsk_eff03", ball->getCurrentAnmName());
    // The 20 frames of flight and the arrival, which makes the drink.
    pump.step(21);
    auto* drink = dynamic_cast<AEAnm::AnmNode*>(succubus->getChildByTag(Ball::kDrinkTag));
    ASSERT_NE(nullptr, drink);
    EXPECT_EQ("bsk_eff04", drink->getCurrentAnmName());
}


// --- the grab, fling and change kinds ----------------------------------------------------------

class GrabKindTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        addSparkModel("KNG", {"std", "sk_catch", "sk_catch_std", "sk_catch_cancel", "sk_lift", "sk_lift_std",
                              "sk_throw"},
                      {{"hold05", 8, 30}});
        addSparkModel("FOX", {"std", "sk_ON", "sk_OFF"});
        addSparkModel("SUC", {"std", "meter0", "meter1", "meter2", "meter3"});
        addSparkEffects({"KNG_sk_eff01"}, 1.f);
        addSparkParticle("PSmokeDead");
        recordSounds({"SE_KNG_SKILL_A1", "SE_KNG_SKILL_A2", "SE_KNG_SKILL_A3", "SE_WEP_GRAB", "SE_WEP_BUFF"});
    }
    // Makes a unit of the wanted kind and returns null if the factory chose another class. Team 1
    // units are given to the viewer and the others to owner 102.
    template <class T>
    T* kindUnit(uint32_t id, const char* model, int kind, int team = 1, const FXYH& at = FXYH(10.f, 4.f, 0.f)) {
        AEAnm::CreateInfo info;
        info.setModelName(model);
        info.setTeam(team);
        executor->appendObjectData(id, ObjectData::CreateChr(team == 1 ? kViewer : 102, id, team));
        DrawNodeChr* node =
            DrawNodeChr::create(executor.get(), id, info, static_cast<DataBase::NeoSkillAction>(kind), 10000, 2, 0);
        if (!node) return nullptr;
        node->setBattleFieldPos(at);
        field->addChild(node);
        return dynamic_cast<T*>(node);
    }
    static void skill(DrawNodeChr* node, int stepNo, int a = 0, int b = 0) {
        node->OnNeoSkillEffect(stepNo, a, b, nullptr, nullptr, nullptr);
    }
    // Counts the effects that actually show something: delayed nodes and holders without children
    // are left out, so a grab that is only scheduled does not count.
    int grabEffects() const {
        int n = 0;
        for (BattleEffectNode* node : onField<BattleEffectNode>()) {
            if (dynamic_cast<BattleDelayEffectNode*>(node)) continue;
            n += !node->getChildren().empty();
        }
        return n;
    }
    // Takes a list and does not read the cues itself, because each reading empties the record.
    static bool has(const std::vector<std::string>& cues, const char* cue) {
        return std::find(cues.begin(), cues.end(), cue) != cues.end();
    }
};

// Step 1 sets the grab to come after 10 frames. The cancel at frame 5 must take the waiting action
// with it; by frame 13 the other pass has shown its grab and sounded it.
TEST_F(GrabKindTest, AKngCatchCancelledBeforeItsFramesShowsNoGrab) {
    for (bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled);
        auto* kng = kindUnit<DrawNodeKng>(cancelled ? 20 : 21, "KNG", 95);
        ASSERT_NE(nullptr, kng);
        const int before = grabEffects();
        skill(kng, 1, 10);
        EXPECT_EQ("sk_catch", kng->getChrNode()->getCurrentAnmName());
        EXPECT_TRUE(kng->requestAnm_NormalSpecial());
        const std::vector<std::string> start = heard.started();
        ASSERT_EQ(1u, start.size());
        // Finding the text at position 0 is a test for the beginning, so any of the three variants
        // A1 to A3 is accepted.
        EXPECT_EQ(0u, start[0].rfind("SE_KNG_SKILL_A", 0));
        ASSERT_NE(nullptr, kng->getActionByTag(DrawNodeKng::kGrabActionTag));
        pump.step(5);
        if (cancelled) {
            kng->ClientCancelAllAction(5);
            EXPECT_EQ("std", kng->getChrNode()->getCurrentAnmName());
            EXPECT_EQ(nullptr, kng->getActionByTag(DrawNodeKng::kGrabActionTag));
        }
        pump.step(8);
        EXPECT_EQ(cancelled ? before : before + 1, grabEffects());
        EXPECT_EQ(!cancelled, has(heard.started(), "SE_WEP_GRAB"));
        kng->removeFromParent();
    }
    // A cancel of another type keeps the animation.
    auto* kng = kindUnit<DrawNodeKng>(22, "KNG", 95);
    skill(kng, 3);
    kng->ClientCancelAllAction(12);
    EXPECT_EQ("sk_lift", kng->getChrNode()->getCurrentAnmName());
}

// The column is column - cells, held between 4 and width - 5: 10 - 3 = 7 stays, 6 - 5 = 1 becomes
// 4, and 22 + 6 = 28 becomes 25. On a field 6 wide the limits cross, at 4 and 1, and the lower
// limit wins.
TEST_F(GrabKindTest, TheRhinosVictimIsNeverFlungPastColumnFourOrWidthMinusFive) {
    struct Case {
        int column, cells, width, expected;
    };
    for (const Case& c : {Case{10, 3, 30, 7}, Case{6, 5, 30, 4}, Case{2, -1, 30, 4}, Case{22, -6, 30, 25},
                          Case{28, 0, 30, 25}, Case{10, -40, 30, 25}, Case{3, 0, 6, 4}}) {
        EXPECT_EQ(c.expected, DrawNodeRhino::flingColumn(c.column, c.cells, c.width)) << c.column << " " << c.cells;
    }
}

// In step 1 the first value is the erase flag and the second the id of the unit that takes the
// fox's place. With the flag set the fox is gone before any update has run.
TEST_F(GrabKindTest, AFoxWithTheEraseFlagGoesAtOnceWithoutSmoke) {
    auto* fox = kindUnit<DrawNodeFox>(30, "FOX", 78);
    ASSERT_NE(nullptr, fox);
    skill(fox, 0);
    EXPECT_EQ("sk_ON", fox->getChrNode()->getCurrentAnmName());
    const size_t holders = onField<BattleEffectNode>().size();
    skill(fox, 1, 1, 31);
    EXPECT_EQ(nullptr, registry()->getChr(30));
    EXPECT_EQ(holders, onField<BattleEffectNode>().size());

    // Without the flag: smoke, then the fox goes after four frames and the new unit grows in.
    auto* slow = kindUnit<DrawNodeFox>(32, "FOX", 78);
    DrawNodeChr* changed = kindUnit<DrawNodeChr>(33, "FOX", 0);
    ASSERT_NE(nullptr, changed);
    skill(slow, 1, 0, 33);
    EXPECT_EQ(holders + 1, onField<BattleEffectNode>().size());
    // Set to nothing in the step itself, so the new unit is not seen at full size beside the fox
    // that is still there.
    EXPECT_FLOAT_EQ(0.f, changed->getScale());
    pump.step(3);
    EXPECT_EQ(slow, registry()->getChr(32));
    pump.step(2);
    EXPECT_EQ(nullptr, registry()->getChr(32));
    pump.step(10);
    EXPECT_FLOAT_EQ(1.f, changed->getScale());
}

// The meter alternates between two tags so that the new one can appear while the old one fades.
// The tag expected in each case therefore shows whether the step caused a change.
TEST_F(GrabKindTest, TheSuccubusMeterIgnoresARepeatedLevelAndLevelZeroIsSilent) {
    auto* succubus = kindUnit<DrawNodeSuccubus>(40, "SUC", 59);
    ASSERT_NE(nullptr, succubus);
    // Made with level 0: a meter, no sound.
    EXPECT_EQ(0, succubus->getMeterLevel());
    EXPECT_NE(nullptr, succubus->getChildByTag(DrawNodeSuccubus::kMeterTagA));
    EXPECT_FALSE(has(heard.started(), "SE_WEP_BUFF"));
    struct Case {
        int level;
        int shown;
        int tag;
        bool sound;
    };
    // Starting from level 0 under tag A: 1 moves to B with a sound, the repeated 1 and the -1
    // leave it there silently, 2 returns to A with a sound, and 0 goes to B without one.
    for (const Case& c : {Case{1, 1, DrawNodeSuccubus::kMeterTagB, true}, Case{1, 1, DrawNodeSuccubus::kMeterTagB, false},
                          Case{-1, 1, DrawNodeSuccubus::kMeterTagB, false},
                          Case{2, 2, DrawNodeSuccubus::kMeterTagA, true}, Case{0, 0, DrawNodeSuccubus::kMeterTagB, false}}) {
        SCOPED_TRACE(c.level);
        skill(succubus, 4, c.level);
        EXPECT_EQ(c.shown, succubus->getMeterLevel());
        auto* meter = dynamic_cast<AEAnm::AnmNode*>(succubus->getChildByTag(c.tag));
        ASSERT_NE(nullptr, meter);
        EXPECT_EQ("meter" + std::to_string(c.shown), meter->getCurrentAnmName());
        EXPECT_EQ(c.sound, has(heard.started(), "SE_WEP_BUFF"));
        pump.step(8);
        // The meter shown before has faded out.
        EXPECT_EQ(nullptr, succubus->getChildByTag(c.tag == DrawNodeSuccubus::kMeterTagA ? DrawNodeSuccubus::kMeterTagB
                                                                                          : DrawNodeSuccubus::kMeterTagA));
    }
    // Hidden with the unit, shown again with it; gone for good at death.
    succubus->setVisible(false);
    // The meter follows the unit's visibility in its update, so one has to pass before it can be
    // asked.
    pump.step();
    EXPECT_FALSE(succubus->isMeterVisible());
    succubus->setVisible(true);
    pump.step();
    EXPECT_TRUE(succubus->isMeterVisible());
    succubus->OnRequestAnm_DEAD();
    // -1 means that there is no meter, unlike level 0, which shows an empty reading of its own.
    // The last case left the meter under tag B, so that is the tag to look for.
    EXPECT_EQ(-1, succubus->getMeterLevel());
    EXPECT_EQ(nullptr, succubus->getChildByTag(DrawNodeSuccubus::kMeterTagB));
    engine::Point offset;
    succubus->getOniBeansGrowOffset(offset);
    EXPECT_FLOAT_EQ(21.f, offset.x);
    EXPECT_FLOAT_EQ(30.f, offset.y);
}

}  // namespace
}  // namespace executortest
