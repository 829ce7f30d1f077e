// The defence field view without a picture, the nearest wall place, and the previews.
#include <gtest/gtest.h>

#include "Animation/AnmNode.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/DeployUnit.h"
#include "CastleTown/TouchUnits.h"
#include "DefenceFixture.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"

namespace defencetest {
namespace {

using FieldTest = DefenceFixture;
using DeployUnit::FieldLayer;

TEST_F(FieldTest, WithoutAPictureTheForwardsDoNothingAndPlacingFails) {
    FieldLayer* layer = FieldLayer::create();
    ASSERT_NE(layer, nullptr);
    layer->setTouchScrollEnabled(true);
    layer->setScrollPosAndScale(engine::Point(1, 2), 0.5f);
    layer->setTouchPrio(3);
    layer->setGridOn(engine::Color4B(255, 255, 255, 255));
    layer->setGridOff();
    layer->removeCloud();
    layer->setSummonRangeLine(true);
    layer->flashEnableSummonArea({FXYH(1, 1, 1)});
    EXPECT_FALSE(layer->isGridOn());
    EXPECT_FALSE(layer->isSummonRangeLineOn());
    EXPECT_EQ(layer->getObjectPlane(), nullptr);
    const DataBase::UnitInfo* unit = CLDB::GetUnitInfoWithUnitID(CLDB::GetCurrentUserID(), 20003);
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(layer->locateUnit(*unit, FXYH(2, 1, 0), 10000, false, true));
    EXPECT_FALSE(layer->locateUnit(*unit, IXYH(2, 1, 1), 10000, false, true, {FXYH(1, 1, 1)}));
    EXPECT_FALSE(layer->locateBaseModel(IXYH(3, 2, 0), true));
    EXPECT_FALSE(layer->locateCastle(1, 1, 1, FXYH(2, 0, 0), false, nullptr));
    EXPECT_FALSE(layer->removeUnit(10000, true));
}

TEST_F(FieldTest, AWallCellGoesToTheNearestWallPlaceHoweverFar) {
    const std::vector<FXYH> places = {FXYH(1, 22, 1), FXYH(1, 30, 1), FXYH(2, 25, 2), FXYH(1, 30, 1)};
    struct Case {
        FXYH cell;
        FXYH nearest;
    } cases[] = {
        {FXYH(1, 23, 1), FXYH(1, 22, 1)},
        {FXYH(40, 29, 1), FXYH(1, 30, 1)},
        {FXYH(2, 26, 3), FXYH(2, 25, 2)},
    };
    for (const Case& c : cases) {
        FXYH out;
        ASSERT_TRUE(FieldLayer::nearestWallPosition(places, c.cell, out));
        EXPECT_EQ(out.x, c.nearest.x);
        EXPECT_EQ(out.y, c.nearest.y);
        EXPECT_EQ(out.h, c.nearest.h);
    }
    FXYH out;
    ASSERT_TRUE(FieldLayer::nearestWallPosition({FXYH(1, 22, 1), FXYH(1, 30, 1)}, FXYH(1, 26, 1), out));
    EXPECT_EQ(out.y, 22.f) << "of equal ones the first";
    EXPECT_FALSE(FieldLayer::nearestWallPosition({FXYH(1, 5000, 1)}, FXYH(1, 1, 1), out)) << "beyond 1000";
    EXPECT_FALSE(FieldLayer::nearestWallPosition({}, FXYH(1, 1, 1), out));
}

TEST_F(FieldTest, APreviewOfCastleLevelZeroHasNoCastle) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    FieldLayer* none = DeployUnit::createMyCastleWallAndBattleField2(0, 0, 0, false);
    ASSERT_NE(none, nullptr);
    ASSERT_NE(none->getObjectPlane(), nullptr) << "the default field picture";
    EXPECT_EQ(none->getObjectPlane()->getChildByTag(FieldLayer::kTagCastleWall), nullptr);
    FieldLayer* castle = DeployUnit::createMyCastleWallAndBattleField(1, 1, 1, false);
    ASSERT_NE(castle, nullptr);
    ASSERT_NE(castle->getObjectPlane(), nullptr);
    EXPECT_NE(castle->getObjectPlane()->getChildByTag(FieldLayer::kTagCastleWall), nullptr);
}

// The placed unit's summoning: a ring of its size just below it, which goes
// by its own end animation, and a white flash that fades.
TEST_F(FieldTest, AUnitPlacedWithTheEffectRisesFromARingOfItsSizeAndFlashesWhite) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    engine::Scene* scene = startScene();
    FieldLayer* layer = DeployUnit::createMyCastleWallAndBattleField(1, 1, 1, false);
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    engine::Node* plane = layer->getObjectPlane();
    ASSERT_NE(plane, nullptr);
    // A kind of size 3 with a sample model.
    ASSERT_TRUE(m->mMasterUnitParameterArray.initWithJsonText(
        R"({"ParamArray":[{"ID":60001,"size":3,"mcode":"FIT","tapAction":1}]})"));
    DataBase::UnitInfo kind;
    ASSERT_TRUE(kind.setMasterData(60001, 1, 1, m));
    const DataBase::UnitInfo* unit = &kind;
    constexpr int kTag = 10000;
    layer->locateUnit(*unit, IXYH(3, 2, 0), kTag, false, true, {});
    const auto ring = [plane]() -> CslTown::RecallRingNode* {
        for (engine::Node* child : plane->getChildren())
            if (auto* r = dynamic_cast<CslTown::RecallRingNode*>(child)) return r;
        return nullptr;
    };
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(ring()->getKind(), 3) << "the kind's size";
    auto* model = dynamic_cast<AEAnm::AnmNode*>(plane->getChildByTag(kTag));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(ring()->getLocalZOrder(), model->getLocalZOrder() - 1);
    EXPECT_EQ(model->getMonoColor().a, 255) << "white at first";
    pump.runSeconds(0.5f);
    EXPECT_EQ(model->getMonoColor().a, 0) << "the flash faded after 0.4 s";
    EXPECT_TRUE(pump.runUntil([&] { return ring() == nullptr; }, 300)) << "the ring removes itself";

    layer->locateUnit(*unit, IXYH(4, 2, 0), kTag + 1, false, false, {});
    EXPECT_EQ(ring(), nullptr) << "no ring without the effect";
}

}  // namespace
}  // namespace defencetest
