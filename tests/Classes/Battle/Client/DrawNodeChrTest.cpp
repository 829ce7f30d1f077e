// The unit draw node over the sample battle models ("FIT" walks through
// "std-walk", "GBL" has no such step but "inv:std", "sleep" and "hold",
// "MAG" only flies) and its factory.

#include <gtest/gtest.h>

#include <typeinfo>

#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeChrKinds.h"
#include "Battle/Client/HpGauge.h"
#include "Battle/Client/ObjectData.h"
#include "ExecutorFixture.h"
#include "Util/Rand.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"

namespace executortest {
namespace {

using BtlClient::DrawNodeChr;
using BtlClient::ObjectData;

class DrawNodeChrTest : public ExecutorFixture {
protected:
    void SetUp() override {
        ExecutorFixture::SetUp();
        setUpDrawField();
        joinUsers();
    }
    static AEAnm::CreateInfo request(const char* model, int team = 1) {
        AEAnm::CreateInfo info;
        info.setModelName(model);
        info.setTeam(team);
        info.setSex(1);
        info.addEquipItem("Main", 1);
        info.addEquipItem("Body", 2);
        return info;
    }
    DrawNodeChr* unit(uint32_t id, const char* model, int kind = 1, int team = 1, int unitID = 10000) {
        DrawNodeChr* node = DrawNodeChr::create(executor.get(), id, request(model, team),
                                                static_cast<DataBase::NeoSkillAction>(kind), unitID, 1, 0);
        if (!node) return nullptr;
        node->setBattleFieldPos(FXYH(10.f, 5.f, 0.f));
        field->addChild(node);
        return node;
    }
    std::string current(const DrawNodeChr* node) const { return node->getChrNode()->getCurrentAnmName(); }
};

TEST_F(DrawNodeChrTest, AMissingModelGivesNoNodeAndLeavesNothingRegistered) {
    EXPECT_EQ(nullptr, unit(3, "NOPE"));
    pump.step();
    EXPECT_EQ(nullptr, registry()->get(3));
    EXPECT_EQ(0, registry()->getDrawNodeCount());
}

TEST_F(DrawNodeChrTest, TheModelStandsOrFliesFacesItsSideAndCarriesItsGauge) {
    DrawNodeChr* fit = unit(3, "FIT");
    ASSERT_NE(nullptr, fit);
    EXPECT_EQ(fit, registry()->getChr(3));
    EXPECT_EQ("std", current(fit));
    EXPECT_EQ(1, fit->getInitialDir());
    EXPECT_EQ(1, fit->getEquipIndex(0));
    EXPECT_EQ(2, fit->getEquipIndex(1));
    EXPECT_EQ(0, fit->getEquipIndex(5));
    EXPECT_EQ(1, fit->getMainEquipmentResourceIndex());
    // Marks sit at the top middle of the model's rectangle; the gauge 10 above.
    const engine::Rect& r = fit->getModelRect();
    EXPECT_EQ(engine::Point(r.getMidX(), r.getMaxY()), fit->getParamBasePoint());
    ASSERT_NE(nullptr, fit->getHpGauge());
    EXPECT_EQ(fit->getParamBasePoint() + engine::Point(0.f, 10.f), fit->getHpGauge()->getPosition());
    EXPECT_EQ(50, fit->getHpGauge()->getLocalZOrder());
    EXPECT_FALSE(fit->getHpGauge()->isVisible());

    DrawNodeChr* mag = unit(4, "MAG", 1, 2);
    ASSERT_NE(nullptr, mag);
    EXPECT_EQ("fly", current(mag));
    EXPECT_EQ(-1, mag->getInitialDir());
    const engine::Rect& m = mag->getModelRect();
    EXPECT_EQ(-m.getMidX(), mag->getParamBasePoint().x);

    // Later kinds read the model's "hpbar" point.
    DrawNodeChr* hydra = unit(5, "FIT", 73);
    ASSERT_NE(nullptr, hydra);
    EXPECT_EQ(engine::Point(0.f, 46.f), hydra->getParamBasePoint());
    EXPECT_NE(nullptr, dynamic_cast<BtlClient::SplitHpGauge*>(hydra->getHpGauge()));

    FXYH shot;
    ASSERT_TRUE(fit->getBulletShotPos(shot));
    EXPECT_FLOAT_EQ(10.f + 14.f / 60.f, shot.x);
    EXPECT_FLOAT_EQ(24.f / 60.f, shot.h);
}

TEST_F(DrawNodeChrTest, SafeRequestsIgnoreAFrozenModelAndTryThePrefixFirst) {
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    gbl->seqFunc_Pause();
    EXPECT_FALSE(gbl->tryAnmSafe("atk"));
    EXPECT_EQ("std", current(gbl));
    gbl->seqFunc_Start();
    EXPECT_TRUE(gbl->tryAnmSafe("atk"));
    EXPECT_EQ("atk", current(gbl));
    EXPECT_FALSE(gbl->tryAnmSafe(""));
    EXPECT_FALSE(gbl->tryAnmSafe("no_such_anm"));

    gbl->setAnmPrefix("inv:");
    EXPECT_TRUE(gbl->tryAnmSafe("std"));
    EXPECT_EQ("inv:std", current(gbl));
    // The prefixed pair is tried first; its second part alone is enough.
    EXPECT_TRUE(gbl->tryAnmSafe("walk", "std"));
    EXPECT_EQ("inv:std", current(gbl));

    DrawNodeChr* fit = unit(4, "FIT");
    fit->setAnmPrefix("inv:");
    EXPECT_TRUE(fit->isExistAnm("atk"));
    EXPECT_TRUE(fit->tryAnmSafe("atk"));
    EXPECT_EQ("atk", current(fit));
    fit->reverseAnim_Attack();
    EXPECT_EQ(-1, fit->getChrNode()->getDirection());
    fit->requestAnm_SHOT(5);
    EXPECT_EQ("shot_m", current(fit));
    EXPECT_EQ("std", fit->getChrNode()->getNextAnmName());
    fit->requestAnm_SHOT(1);  // no "shot_h": straight on to "std"
    EXPECT_EQ("std", current(fit));
}

TEST_F(DrawNodeChrTest, AWalkingUnitGoesThroughItsStartStepAndStandsAfterItsLoop) {
    DrawNodeChr* fit = unit(3, "FIT");
    ASSERT_NE(nullptr, fit);
    fit->addWalkActionCount(1);
    pump.step();
    EXPECT_EQ("std-walk", current(fit));
    const int steps = fit->getAnmMaxFrame("std-walk");
    pump.step(steps + 1);
    EXPECT_EQ("walk", current(fit));

    // Standing again waits for the walk to loop once.
    fit->addWalkActionCount(-5);
    EXPECT_EQ(0, fit->getWalkActionCount());
    pump.step();
    EXPECT_EQ("walk", current(fit));
    EXPECT_TRUE(pump.runUntil([&] { return current(fit) == "std"; }, fit->getAnmMaxFrame("walk") + 2));

    // Without a start step the standing animation ends first once past its third frame.
    DrawNodeChr* gbl = unit(4, "GBL");
    pump.step(4);
    gbl->addWalkActionCount(1);
    pump.step();
    EXPECT_EQ("std", current(gbl));
    EXPECT_TRUE(pump.runUntil([&] { return current(gbl) == "walk"; }, gbl->getAnmMaxFrame("std") + 2));
}

TEST_F(DrawNodeChrTest, OverridesSleepAndHoldChooseTheAnimation) {
    DrawNodeChr* gbl = unit(3, "GBL");
    ASSERT_NE(nullptr, gbl);
    EXPECT_FALSE(gbl->setOnlyThisTimeStdAnm("no_such_anm"));
    ASSERT_TRUE(gbl->setOnlyThisTimeStdAnm("atk"));
    pump.step();
    EXPECT_EQ("atk", current(gbl));
    ASSERT_TRUE(gbl->setOnlyThisTimeStdAnm(""));
    pump.step();
    EXPECT_EQ("std", current(gbl));

    gbl->setCurrentCondition(2);
    pump.step();
    EXPECT_EQ("sleep", current(gbl));
    pump.step(3);
    EXPECT_EQ("sleep", current(gbl));
    gbl->setCurrentCondition(0);

    DrawNodeChr* holder = unit(4, "FIT");
    ASSERT_NE(nullptr, holder);
    gbl->setDrawNodeParent(4, 1);
    EXPECT_EQ("hold", current(gbl));
    pump.step();
    EXPECT_EQ("hold", current(gbl));
}

TEST_F(DrawNodeChrTest, DyingAndHeldUnitsSortBehind) {
    DrawNodeChr* fit = unit(3, "FIT");
    const int standing = DrawNodeChr::GetZOrder(FXYH(10.f, 5.f, 0.f));
    EXPECT_EQ(standing, fit->calcZOrder());
    fit->setLifeState(-1);
    EXPECT_EQ(standing - 1, fit->calcZOrder());
    fit->setLifeState(0);
    fit->setDrawNodeParent(9, 30);
    EXPECT_EQ(standing - 5, fit->calcZOrder());
    fit->setDrawNodeParent(0, 0);

    // A body counting down removes itself and its registration.
    fit->retain();
    fit->setLifeState(2);
    pump.step(2);
    EXPECT_EQ(nullptr, fit->getParent());
    EXPECT_EQ(nullptr, registry()->get(3));
    fit->release();
}

TEST_F(DrawNodeChrTest, EveryKindNumberBuildsItsClass) {
    struct Case {
        int kind;
        const std::type_info& type;
    } cases[] = {
        {0, typeid(DrawNodeChr)},
        {10, typeid(BtlClient::DrawNodeRabbit)},
        {27, typeid(BtlClient::DrawNodeCerberus)},
        {34, typeid(BtlClient::DrawNodeZeus)},
        {49, typeid(BtlClient::DrawNodeCyclops)},
        {52, typeid(BtlClient::DrawNodeGhost)},
        {56, typeid(BtlClient::DrawNodeBerserker)},
        {57, typeid(BtlClient::DrawNodeUncleHouse)},
        {58, typeid(BtlClient::DrawNodeNyanko)},
        {59, typeid(BtlClient::DrawNodeSuccubus)},
        {60, typeid(BtlClient::DrawNodeRedDragon)},
        {61, typeid(DrawNodeChr)},
        {62, typeid(BtlClient::DrawNodeTroll)},
        {63, typeid(BtlClient::DrawNodeMandragora)},
        {64, typeid(BtlClient::DrawNodeOwl)},
        {65, typeid(BtlClient::DrawNodeGiantRobot)},
        {66, typeid(BtlClient::DrawNodeChibiDragon)},
        {67, typeid(BtlClient::DrawNodeCrazyFlower)},
        {68, typeid(BtlClient::DrawNodeBat)},
        {69, typeid(BtlClient::DrawNodeRhino)},
        {70, typeid(BtlClient::DrawNodeGoblinBike)},
        {71, typeid(BtlClient::DrawNodeValkyrie)},
        {72, typeid(BtlClient::DrawNodeFattySwordMan)},
        {73, typeid(BtlClient::DrawNodeHydra)},
        {74, typeid(BtlClient::DrawNodeBommerFather)},
        {75, typeid(BtlClient::DrawNodeSnowChild)},
        {76, typeid(BtlClient::DrawNodeSnowMan)},
        {77, typeid(BtlClient::DrawNodeSnowMan)},
        {78, typeid(BtlClient::DrawNodeFox)},
        {79, typeid(BtlClient::DrawNodeSamuraiBeetle)},
        {80, typeid(BtlClient::DrawNodeGiantBaby)},
        {81, typeid(BtlClient::DrawNodePenguin)},
        {82, typeid(BtlClient::DrawNodeGiantPanda)},
        {83, typeid(BtlClient::DrawNodeChibiClops)},
        {84, typeid(BtlClient::DrawNodeChibiClopsFuusen)},
        {85, typeid(BtlClient::DrawNodeSgk)},
        {86, typeid(BtlClient::DrawNodeBlueDragon)},
        {87, typeid(DrawNodeChr)},
        {88, typeid(BtlClient::DrawNodeaGLM)},
        {89, typeid(BtlClient::DrawNodeKorpokkur)},
        {90, typeid(BtlClient::DrawNodeNmk)},
        {91, typeid(BtlClient::DrawNodeNmkChild)},
        {92, typeid(BtlClient::DrawNodeStn)},
        {93, typeid(BtlClient::DrawNodeWitch)},
        {94, typeid(BtlClient::DrawNodeWitchMeteor)},
        {95, typeid(BtlClient::DrawNodeKng)},
        {96, typeid(BtlClient::DrawNodeQbe)},
        {97, typeid(BtlClient::DrawNodeRhino)},
        {98, typeid(BtlClient::DrawNodeGat)},
        {99, typeid(BtlClient::DrawNodeNbb)},
        {100, typeid(BtlClient::DrawNodeCap)},
        {101, typeid(BtlClient::DrawNodeLilith)},
        {102, typeid(BtlClient::DrawNodeLilithChild)},
        {103, typeid(BtlClient::DrawNodeOni)},
        {104, typeid(BtlClient::DrawNodeChibiBlue)},
        {105, typeid(DrawNodeChr)},
    };
    uint32_t id = 100;
    for (const Case& c : cases) {
        DrawNodeChr* node = unit(++id, "GBL", c.kind);
        ASSERT_NE(nullptr, node) << c.kind;
        EXPECT_EQ(c.type, typeid(*node)) << c.kind;
        EXPECT_EQ(c.kind, static_cast<int>(node->getNeoSkillAction()));
    }
}

TEST_F(DrawNodeChrTest, KindSixtyThreeIsHalfSeenByItsTeamAndUnseenByTheOther) {
    executor->appendObjectData(3, ObjectData::CreateChr(kViewer, 3, 1));
    executor->appendObjectData(4, ObjectData::CreateChr(kOther, 4, 2));
    DrawNodeChr* own = unit(3, "GBL", 63);
    DrawNodeChr* enemy = unit(4, "GBL", 63, 2);
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, enemy);
    EXPECT_EQ(127, own->getChrNode()->getOpacity());
    EXPECT_EQ(0, enemy->getChrNode()->getOpacity());
    EXPECT_EQ(255, unit(5, "GBL", 64)->getChrNode()->getOpacity());
}

TEST_F(DrawNodeChrTest, ASummonGrowsInWithAWhiteFlash) {
    DrawNodeChr* node = DrawNodeChr::createAndAppear(executor.get(), 3, request("FIT"), FXYH(10.f, 5.f, 0.f), 1.2f,
                                                     "", static_cast<DataBase::NeoSkillAction>(1), kViewer, 10000, 1);
    ASSERT_NE(nullptr, node);
    field->addChild(node);
    EXPECT_EQ(kViewer, node->getUserID());
    EXPECT_EQ(FXYH(10.f, 5.f, 0.f), node->getBattleFieldPos());
    EXPECT_EQ(0.f, node->getScaleX());
    EXPECT_FLOAT_EQ(1.2f, node->getScaleY());
    EXPECT_EQ(engine::Color4B(255, 255, 255, 255), node->getChrNode()->getMonoColor());
    pump.runSeconds(0.5f);
    EXPECT_EQ(0.f, node->getScaleX());
    pump.runSeconds(0.3f);
    EXPECT_FLOAT_EQ(1.2f, node->getScaleX());
    pump.runSeconds(0.3f);
    EXPECT_EQ(node->getBaseMonoColor(), node->getChrNode()->getMonoColor());

    // With a second model: it grows in the same way.
    DrawNodeChr* balloon = DrawNodeChr::createAndAppear(executor.get(), 4, request("FIT"), FXYH(12.f, 5.f, 0.f), 1.f,
                                                        "MAG", static_cast<DataBase::NeoSkillAction>(84), kViewer,
                                                        10000, 1);
    ASSERT_NE(nullptr, balloon);
    ASSERT_NE(nullptr, balloon->getExtendModel());
    EXPECT_EQ(0.f, balloon->getExtendModel()->getScaleX());
    EXPECT_EQ(nullptr, DrawNodeChr::createAndAppear(executor.get(), 5, request("NOPE"), FXYH(), 1.f, "MAG",
                                                    static_cast<DataBase::NeoSkillAction>(1), kViewer, 10000, 1));
}

TEST_F(DrawNodeChrTest, CreationTypesHideShowAndSetTheRecordsHp) {
    executor->appendObjectData(3, ObjectData::CreateChr(kViewer, 3, 1));
    ObjectData* record = executor->getObjectData(3);
    ASSERT_NE(nullptr, record);
    struct Case {
        int type, p1, p2;
        float scaleX;
        int maxHp, hp;
    } cases[] = {
        {2, 0, 0, 0.f, 0, 0},   // hidden
        {2, 1, 900, 0.f, 900, 900},  // grows in from 0
        {3, 450, 0, 0.f, 900, 450},
        {7, 1, 1, 1.f, 900, 450},  // other types: nothing
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        DrawNodeChr* node = DrawNodeChr::createSpecial(executor.get(), ++id, request("GBL"), FXYH(3.f, 3.f, 0.f),
                                                       static_cast<DataBase::NeoSkillAction>(1), kViewer, 10000, 1, 0,
                                                       c.type, c.p1, c.p2, 0, record);
        ASSERT_NE(nullptr, node) << c.type;
        EXPECT_EQ(c.scaleX, node->getScaleX()) << c.type;
        EXPECT_EQ(c.maxHp, record->maxHp) << c.type;
        EXPECT_EQ(c.hp, record->hp) << c.type;
        if (c.type == 2) {
            EXPECT_TRUE(node->isShowSkillIcon());
        }
    }
}

TEST_F(DrawNodeChrTest, AHydraNeckTakesTheLeftNeckAndAppearsAfterItsDelay) {
    DrawNodeChr* body = unit(3, "FIT", 73);
    ASSERT_NE(nullptr, body);
    body->setBattleFieldPos(FXYH(10.f, 5.f, 0.f));
    DrawNodeChr* neck = DrawNodeChr::createSpecial(executor.get(), 4, request("GBL"), FXYH(12.f, 6.f, 153.f),
                                                   static_cast<DataBase::NeoSkillAction>(0),
                                                   kViewer, DrawNodeChr::kHydraNeckUnitID, 1, 3, 0, 0, 0, 0, nullptr);
    ASSERT_NE(nullptr, neck);
    field->addChild(neck);
    EXPECT_FALSE(neck->isVisible());
    EXPECT_EQ(FXYH(12.f, 6.f, 0.f), neck->getBattleFieldPos());
    // 15.3 frames: still hidden after 15, out after 17.
    pump.step(15);
    EXPECT_FALSE(neck->isVisible());
    pump.step(2);
    EXPECT_TRUE(neck->isVisible());
    // The left neck starts two cells ahead of the body, a little behind it.
    EXPECT_GT(neck->getBattleFieldPos().x, 10.f);
    EXPECT_LT(neck->getBattleFieldPos().y, 5.f);
    pump.runSeconds(1.1f);
    EXPECT_EQ(FXYH(12.f, 6.f, 0.f), neck->getBattleFieldPos());
}

TEST_F(DrawNodeChrTest, ZombiesAndAnnouncedSummonsAppearByTheirModelAndUnit) {
    Json::Value list;
    Json::Reader().parse(
        "{\"ModelArray\":[{\"ChrType\":\"nZMB\",\"PlistFile\":\"mon_slime.plist\",\"AnmFile\":\"btl_gbl.json\","
        "\"TexFile\":\"mon_slime.png\",\"DefScale\":1.5,\"group\":3}]}",
        list);
    ASSERT_TRUE(AEAnm::Creator::sharedCreator()->appendByJsonValue(list));
    AEAnm::Creator::sharedCreator()->setUpCrMdlModels();
    DrawNodeChr* zombie = DrawNodeChr::createSpecial(executor.get(), 3, request("nZMB"), FXYH(3.f, 3.f, 0.f),
                                                     static_cast<DataBase::NeoSkillAction>(0), kViewer, 10000, 1, 0,
                                                     0, 0, 0, 0, nullptr);
    ASSERT_NE(nullptr, zombie);
    EXPECT_EQ(DrawNodeChr::kZombieCatUnitID, zombie->getZombieSourceUnitID());

    DrawNodeChr* announced = DrawNodeChr::createSpecial(executor.get(), 4, request("GBL"), FXYH(5.f, 3.f, 0.f),
                                                        static_cast<DataBase::NeoSkillAction>(0), kViewer, 50040, 1,
                                                        0, 0, 0, 0, 0, nullptr);
    ASSERT_NE(nullptr, announced);
    field->addChild(announced);
    EXPECT_EQ(0.f, announced->getScaleX());
    EXPECT_EQ(0, announced->getZombieSourceUnitID());
    pump.runSeconds(0.8f);
    EXPECT_FLOAT_EQ(1.f, announced->getScaleX());
}

TEST_F(DrawNodeChrTest, HitOffsetsLieInTheBodyAndDrawNothingFromTheSimulationsSource) {
    DrawNodeChr* fit = unit(3, "FIT");
    ASSERT_NE(nullptr, fit);
    const engine::Rect r = fit->getModelRect();
    Util::InitRand(11);
    std::vector<int> expected;
    for (int i = 0; i < 5; ++i) expected.push_back(Util::Rand(1000));
    Util::InitRand(11);
    for (int i = 0; i < 50; ++i) {
        FXYH offset;
        ASSERT_TRUE(fit->getBulletHitOffset(offset, FXYH()));
        EXPECT_GE(offset.x, -0.2f * r.size.width / 60.f - 1e-5f);
        EXPECT_LT(offset.x, 0.2f * r.size.width / 60.f);
        EXPECT_EQ(0.f, offset.y);
        EXPECT_GE(offset.h, 0.2f * r.size.height / 60.f - 1e-5f);
        EXPECT_LT(offset.h, 0.6f * r.size.height / 60.f);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[static_cast<size_t>(i)], Util::Rand(1000));
}

// The host reaches no battle yet: the picture is made here, a unit growing in
// and one just hit with its gauge up.
TEST_F(DrawNodeChrTest, ScreenshotOfAUnitGrowingInAndOneJustHit) {
    const FXYH growing(10.f, 5.f, 0.f);
    const FXYH hit(12.f, 5.f, 0.f);
    engine::Point a;
    engine::Point b;
    registry()->getFieldCoordInfo().getLayerPos(a, growing, true);
    registry()->getFieldCoordInfo().getLayerPos(b, hit, true);
    field->setScale(2.f);
    field->setPosition(engine::Point(240.f, 120.f) - (a + b) * 0.5f * 2.f);

    DrawNodeChr* summoned = DrawNodeChr::createAndAppear(executor.get(), 3, request("FIT"), growing, 1.f, "",
                                                         static_cast<DataBase::NeoSkillAction>(1), kViewer, 10000, 1);
    ASSERT_NE(nullptr, summoned);
    field->addChild(summoned);
    DrawNodeChr* target = unit(4, "FIT", 1, 2);
    ASSERT_NE(nullptr, target);
    target->setBattleFieldPos(hit);
    pump.runSeconds(0.6f);
    target->setHpGauge(30000, 100000, 2);
    pump.step(4);  // the summon half grown, the gauge shown
    EXPECT_GT(summoned->getScaleX(), 0.f);
    EXPECT_LT(summoned->getScaleX(), 1.f);
    ASSERT_TRUE(target->getHpGauge()->isVisible());

    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(nullptr, shot);
    ASSERT_TRUE(engine::captureScreenshot(engine::FileUtils::getInstance()->getWritablePath() + "unit_grow_and_hit.png"));
    // The gauge's blue fill shows above the hit unit.
    const engine::Point gauge = target->getHpGauge()->convertToWorldSpace(engine::Point(-20.f, -0.5f));
    const engine::Color4B fill = shot->getPixel(static_cast<int>(gauge.x), shot->getHeight() - 1 - static_cast<int>(gauge.y));
    EXPECT_EQ(0, fill.r);
    EXPECT_GT(fill.b, 200);
    // Both models left something drawn at their feet.
    for (DrawNodeChr* node : {summoned, target}) {
        const engine::Point feet = node->convertToWorldSpace(engine::Point(0.f, 5.f));
        const engine::Color4B c = shot->getPixel(static_cast<int>(feet.x), shot->getHeight() - 1 - static_cast<int>(feet.y));
        EXPECT_GT(c.r + c.g + c.b, 0) << node->getObjectID();
    }
}

}  // namespace
}  // namespace executortest
