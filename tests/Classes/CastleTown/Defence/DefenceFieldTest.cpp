// The defence field view without a picture, the nearest wall place, and the previews.
#include <gtest/gtest.h>

#include "Animation/AnmNode.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ParticleBatchNode.h"
#include "BattleEntry/AuiLobbyRecords.h"
#include "GUI/GUIBase.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/DeployUnit.h"
#include "CastleTown/TouchUnits.h"
#include "DefenceFixture.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"

namespace defencetest {
namespace {

using DeployUnit::FieldLayer;

class FieldTest : public DefenceFixture {
protected:
    // A castle preview on a running scene, and one unit kind of `size` with a sample model.
    FieldLayer* fieldWithKind(int size) {
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        engine::Scene* scene = startScene();
        FieldLayer* layer = DeployUnit::createMyCastleWallAndBattleField(1, 1, 1, false);
        if (!layer || !layer->getObjectPlane()) return nullptr;
        scene->addChild(layer);
        const bool made = m->mMasterUnitParameterArray.initWithJsonText(
            R"({"ParamArray":[{"ID":60001,"size":)" + std::to_string(size) + R"(,"mcode":"FIT","tapAction":1}]})");
        return made && kind.setMasterData(60001, 1, 1, m) ? layer : nullptr;
    }

    // Filled by fieldWithKind, which returns just the layer; the tests take the unit to place from
    // here.
    DataBase::UnitInfo kind;
};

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
    // The line was switched on above and never off again, so false here shows that the call was
    // dropped and not remembered for a later picture.
    EXPECT_FALSE(layer->isSummonRangeLineOn());
    EXPECT_EQ(layer->getObjectPlane(), nullptr);
    // The fixture's deck supplies a valid unit, so the failures below come from the missing
    // picture and not from a bad argument. Both forms of locateUnit, by float and by integer cell,
    // are tried.
    const DataBase::UnitInfo* unit = CLDB::GetUnitInfoWithUnitID(CLDB::GetCurrentUserID(), 20003);
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(layer->locateUnit(*unit, FXYH(2, 1, 0), 10000, false, true));
    EXPECT_FALSE(layer->locateUnit(*unit, IXYH(2, 1, 1), 10000, false, true, {FXYH(1, 1, 1)}));
    EXPECT_FALSE(layer->locateBaseModel(IXYH(3, 2, 0), true));
    EXPECT_FALSE(layer->locateCastle(1, 1, 1, FXYH(2, 0, 0), false, nullptr));
    EXPECT_FALSE(layer->removeUnit(10000, true));
}

TEST_F(FieldTest, AWallCellGoesToTheNearestWallPlaceHoweverFar) {
    // The place (1, 30, 1) is listed twice to show that duplicates do no harm.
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
    // Row 26 is 4 away from both 22 and 30, so the order of the list decides.
    ASSERT_TRUE(FieldLayer::nearestWallPosition({FXYH(1, 22, 1), FXYH(1, 30, 1)}, FXYH(1, 26, 1), out));
    EXPECT_EQ(out.y, 22.f) << "of equal ones the first";
    // The only place is 4999 rows away. "However far" thus has an end, and the result must be
    // checked before the position is used.
    EXPECT_FALSE(FieldLayer::nearestWallPosition({FXYH(1, 5000, 1)}, FXYH(1, 1, 1), out)) << "beyond 1000";
    EXPECT_FALSE(FieldLayer::nearestWallPosition({}, FXYH(1, 1, 1), out));
}

TEST_F(FieldTest, APreviewOfCastleLevelZeroHasNoCastle) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    // Level 0 still yields a field with its picture; what must be absent is the child tagged as
    // castle wall. The level 1 preview below proves that this tag is really used, so the null here
    // means something.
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
    FieldLayer* layer = fieldWithKind(3);
    ASSERT_NE(layer, nullptr);
    engine::Node* plane = layer->getObjectPlane();
    const DataBase::UnitInfo* unit = &kind;
    constexpr int kTag = 10000;
    layer->locateUnit(*unit, IXYH(3, 2, 0), kTag, false, true, {});
    // The ring is looked up afresh on each call because it removes itself when its animation ends;
    // a pointer kept from before would then dangle.
    const auto ring = [plane]() -> CslTown::RecallRingNode* {
        for (engine::Node* child : plane->getChildren())
            if (auto* r = dynamic_cast<CslTown::RecallRingNode*>(child)) return r;
        return nullptr;
    };
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(ring()->getKind(), 3) << "the kind's size";
    auto* model = dynamic_cast<AEAnm::AnmNode*>(plane->getChildByTag(kTag));
    ASSERT_NE(model, nullptr);
    // One depth order below the model, so the unit is drawn over its ring.
    EXPECT_EQ(ring()->getLocalZOrder(), model->getLocalZOrder() - 1);
    EXPECT_EQ(model->getMonoColor().a, 255) << "white at first";
    // Half a second is just past the 0.4 s fade, so the white must be gone completely.
    pump.runSeconds(0.5f);
    EXPECT_EQ(model->getMonoColor().a, 0) << "the flash faded after 0.4 s";
    EXPECT_TRUE(pump.runUntil([&] { return ring() == nullptr; }, 300)) << "the ring removes itself";

    // The first ring has gone by now, so one found here could come from this call alone. A new tag
    // keeps the second unit apart from the first, which is still on the field.
    layer->locateUnit(*unit, IXYH(4, 2, 0), kTag + 1, false, false, {});
    EXPECT_EQ(ring(), nullptr) << "no ring without the effect";
}

// A unit taken off with the effect leaves a smoke puff one depth order above
// it, fitted to its frame and lighter than a death's.
TEST_F(FieldTest, AUnitRemovedWithTheEffectLeavesASmokePuffAboveIt) {
    FieldLayer* layer = fieldWithKind(1);
    ASSERT_NE(layer, nullptr);
    engine::Node* plane = layer->getObjectPlane();
    // The field's start-up loads the packaged catalogue; the smoke is defined after it.
    ASSERT_TRUE(EffectWithParticleCache::sharedCache()->initByJsonText(R"({"EffectArray": [], "ParticleArray": [
      {"name": "PSmokeDead", "chrName": "EFF_SPARK", "anmNames": "spark", "lifeFrame": 20, "density": 2,
       "rectW": 16, "rectH": 8, "ptclSclMin": 0.6, "ptclSclMax": 1.2}]})"));
    const auto smokes = [plane] { return plane->getChildrenOfType<AEAnm::ParticleBatchNode>(); };
    // The run without the effect comes first and must leave no smoke. It also frees the tag, which
    // the second run uses again.
    for (bool effect : {false, true}) {
        SCOPED_TRACE(effect);
        constexpr int kTag = 10000;
        ASSERT_TRUE(layer->locateUnit(kind, IXYH(3, 2, 0), kTag, false, false, {}));
        engine::Node* model = plane->getChildByTag(kTag);
        ASSERT_NE(model, nullptr);
        // Read before the removal, because the model may be gone or changed afterwards.
        const int z = model->getLocalZOrder();
        ASSERT_TRUE(layer->removeUnit(kTag, effect));
        ASSERT_EQ(smokes().size(), effect ? 1u : 0u);
        if (!effect) continue;
        AEAnm::ParticleBatchNode* smoke = smokes().front();
        EXPECT_EQ(smoke->getLocalZOrder(), z + 1);
        // With the defined density of 2 this gives 2 * 0.25 + 1 = 1.5, thinner than the effect's
        // own value.
        EXPECT_FLOAT_EQ(smoke->getEmitterParam().density, 2.f * 0.25f + 1.f) << "a quarter plus one";
        // The scale follows the unit's frame, so a lower bound is checked: 1.2 * 2.5 = 3.
        EXPECT_GE(smoke->getEmitterParam().particleScale.max, 1.2f * 2.5f) << "a ratio of at least 2.5";
        // While it shrinks the removed model no longer has its unit tag and is looked up as -1, so
        // the wait covers both the puff and the model.
        EXPECT_TRUE(pump.runUntil([&] { return smokes().empty() && !plane->getChildByTag(-1); }, 300))
            << "the puff and the shrunk model go by themselves";
    }
}

// The camera of an opponent's castle preview and of the editor's home.
TEST_F(FieldTest, TheCameraScalesDampTheWidgetScaleEachByItsOwnFactors) {
    // The expected 0.6 holds at widget scale 1, so this is asserted first; on another scale the
    // test stops here instead of failing with a puzzling number.
    ASSERT_FLOAT_EQ(getWidgetScaleOnScreen(), 1.f);
    EXPECT_FLOAT_EQ(FieldLayer::cameraScale(0.8f, 0.6f), 0.6f);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    CslTown::AuiGhostInfo ghost;
    ghost.mUserID = 7;
    // An empty but readable defence: the text has the "ver" and "unitArray" keys without which a
    // record refuses it.
    ghost.mCastleLv = 1;
    ghost.mDefenseUnits = R"({"ver":20150220,"unitArray":[],"leaderUnitID":10000,"strategy":0,"fieldIdx":2,)"
                          R"("locArray":[],"baseArray":[]})";
    auto* node = dynamic_cast<DeployUnit::EnemyDefenseNode*>(DeployUnit::createEnemyDefenseNode(6, &ghost));
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->getFieldLayer(), nullptr);
    BattleFieldLayer* field = node->getFieldLayer()->getBattleFieldLayer();
    ASSERT_NE(field, nullptr);
    // Read from the field's touch controller, so the scale must have been applied to the view and
    // not merely computed.
    EXPECT_FLOAT_EQ(field->getTouchesController().getScale(), 0.6f) << "an opponent's castle at widget scale 1";
}

}  // namespace
}  // namespace defencetest
