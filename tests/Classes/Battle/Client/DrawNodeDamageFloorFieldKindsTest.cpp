// The floor pictures that cover or cross the field, driven by their effect
// steps as the simulation sends them, under the frame pump: the food, the
// ground areas, the tomahawk, the lantern and the kiss ball.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeDamageFloorFoods.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/DrawNodeModeKinds.h"
#include "DamageFloorFixture.h"

namespace executortest {
namespace {

using namespace BtlClient;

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
    DrawNodeDamageFloorFoods* food(int team = 1, unsigned maker = 0) {
        auto* node = floorOf<DrawNodeDamageFloorFoods>(11, team, 600, maker);
        if (node) pump.step();  // the intro
        return node;
    }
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

TEST_F(FoodFloorTest, ItDropsOntoItsCellShowsTheCursorAndLiesDownTwoSecondsAfterTheStep) {
    struct Case {
        int team;
        int frames;
        float column;
        int cursorFrame;  // the frame the cursor shows
        int lieFrame;     // the frame "food03" plays
        const char* cursor;
        float rotationY;
    };
    // 22 frames: 0.733 s down, then lying at 2 s; a drop of 3 s lies down as it lands.
    for (const Case& c : {Case{1, 22, 14.f, 22, 60, "FTO_cursor01", 0.f},
                          Case{2, 22, kWidth - 1 - 14.f, 22, 60, "FTO_cursor01B", 180.f},
                          Case{1, 90, 14.f, 90, 90, "FTO_cursor01", 0.f}}) {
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
        int cursorAt = -1;
        int lieAt = -1;
        for (int frame = 1; frame <= 100; ++frame) {
            pump.step();
            if (cursorAt < 0 && node->getCursor()->isVisible()) cursorAt = frame;
            if (lieAt < 0 && current(node) == "food03") lieAt = frame;
            if (frame < c.frames) {
                EXPECT_NE(c.column, node->getBattleFieldPos().x) << frame;
            }
        }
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
    auto* node = food(1, 3);
    ASSERT_NE(nullptr, node);
    auto* model = dynamic_cast<AEAnm::ChrNode*>(node->getModel());
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(maker->getEquipIndex(1), model->getEquipIndexBody());
    EXPECT_EQ(maker->getEquipIndex(2), model->getEquipIndexHead());
    // No item for an empty slot: the model keeps its own.
    auto* plain = dynamic_cast<AEAnm::ChrNode*>(food()->getModel());
    ASSERT_NE(nullptr, plain);
    if (maker->getEquipIndex(0) <= 0) {
        EXPECT_EQ(plain->getEquipIndexMain(), model->getEquipIndexMain());
    }
}

TEST_F(FoodFloorTest, BothBlinksRunUntilTheFoodIsEatenAndAZeroIdChangesNothing) {
    auto* node = food();
    ASSERT_NE(nullptr, node);
    step(node, 3);
    step(node, 4);
    AEAnm::AnmNode* model = node->getModel();
    EXPECT_NE(nullptr, model->getActionByTag(DrawNodeDamageFloorFoods::kBlinkTag));
    EXPECT_NE(nullptr, model->getActionByTag(DrawNodeDamageFloorFoods::kFastBlinkTag));
    pump.step(3);
    EXPECT_LT(model->getOpacity(), 255);  // the fast blink has begun fading

    DrawNodeChr* eater = unit(40, FXYH(10.f, 4.f, 0.f));
    ASSERT_NE(nullptr, eater);
    for (const std::pair<int, int>& ids : {std::pair<int, int>{40, 0}, std::pair<int, int>{0, 41}}) {
        step(node, 2, ids.first, ids.second);
        EXPECT_NE(nullptr, model->getActionByTag(DrawNodeDamageFloorFoods::kBlinkTag));
        EXPECT_NE("food02", current(node));
        EXPECT_TRUE(heard.started().empty());
    }
    pump.step(30);
    EXPECT_FALSE(node->isEnded());
    EXPECT_EQ(eater, registry()->getChr(40));

    DrawNodeFattySwordMan* fat = fatty(41);
    ASSERT_NE(nullptr, fat);
    fat->getChrNode()->setVisible(false);
    step(node, 2, 40, 41);
    EXPECT_EQ(40u, node->getEatenUnit());
    EXPECT_EQ(41u, node->getFatUnit());
    EXPECT_EQ("food02", current(node));
    EXPECT_EQ(nullptr, model->getActionByTag(DrawNodeDamageFloorFoods::kBlinkTag));
    EXPECT_EQ(nullptr, model->getActionByTag(DrawNodeDamageFloorFoods::kFastBlinkTag));
    EXPECT_FALSE(node->getCursor()->isVisible());
    EXPECT_EQ(std::vector<std::string>{"SE_FTO_BORN"}, heard.started());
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
    pump.step(70);
    EXPECT_TRUE(node->isEnded());
}

TEST_F(FoodFloorTest, UneatenItVanishesInSmokeAndGoesOnStepSix) {
    addSparkParticle("PSmokeDead");
    auto* node = food();
    ASSERT_NE(nullptr, node);
    const size_t children = node->getChildren().size();
    step(node, 5);
    pump.step();
    EXPECT_EQ(children + 1, node->getChildren().size());
    step(node, 6);
    EXPECT_TRUE(node->isEnded());
    EXPECT_EQ(nullptr, node->getCursor());
    EXPECT_EQ(nullptr, node->getModel());
}

}  // namespace
}  // namespace executortest
