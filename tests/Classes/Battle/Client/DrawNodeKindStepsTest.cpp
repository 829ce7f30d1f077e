// The unit kinds that fly, take riders, hang on a wire, swallow and stab:
// each kind's skill steps scripted as the simulation sends them, over spark
// models (every animation a 10-frame copy of the common spark) with named
// node points, frame by frame through the frame pump, with the sounds they
// start recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeChrKinds.h"
#include "Battle/Client/ObjectData.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "DamageFloorFixture.h"

namespace executortest {
namespace {

using BtlClient::DrawNodeChr;
using BtlClient::ObjectData;

class KindStepTest : public DrawNodeDamageFloorTest {
protected:
    void SetUp() override {
        DrawNodeDamageFloorTest::SetUp();
        skill.nskillStartEffect = 0;
        unitInfo.skill = &skill;
        unitInfo.skillName = "SKILL";
        // The field's middle at the screen's middle: positional sounds are heard.
        field->setPosition(engine::Point(240.f, 40.f) - layerPoint(FXYH(10.f, 5.f, 0.f)));
    }

    static engine::Point layerPoint(const FXYH& pos) {
        engine::Point point;
        BtlClient::BattleFieldPosNode::GetPointFromBattleFieldPos(point, pos);
        return point;
    }
    static AEAnm::CreateInfo request(const char* model, int team) {
        AEAnm::CreateInfo info;
        info.setModelName(model);
        info.setTeam(team);
        info.addEquipItem("Main", 3);
        return info;
    }
    // A unit of `kind` at `pos`, known to the executor as the viewer's (team 1) or the other's.
    template <class T = DrawNodeChr>
    T* unit(uint32_t id, const char* model, int kind, int team = 1, FXYH pos = FXYH(10.f, 5.f, 0.f), int size = 1,
            int unitID = 10000) {
        executor->appendObjectData(id, ObjectData::CreateChr(team == 1 ? kViewer : kOther, id, team));
        DrawNodeChr* node = DrawNodeChr::create(executor.get(), id, request(model, team),
                                                static_cast<DataBase::NeoSkillAction>(kind), unitID, size, 0);
        if (!node) return nullptr;
        node->setBattleFieldPos(pos);
        field->addChild(node);
        return dynamic_cast<T*>(node);
    }
    // A skill notice of the node's own kind, sent by `user`.
    void step(DrawNodeChr* node, int stepNo, int p1 = 0, int p2 = 0, unsigned user = kViewer) {
        const auto& records = executor->getObjectDataMap();
        const auto found = records.find(node->getObjectID());
        BattleServerCmd::CmdNeoSkillEffect cmd(user, node->getObjectID(), node->getNeoSkillAction(), stepNo, p1, p2);
        node->OnNeoSkillEffect(node->getNeoSkillAction(), stepNo, p1, p2, &unitInfo,
                               found == records.end() ? nullptr : found->second, &cmd);
    }
    static std::string current(const DrawNodeChr* node) { return node->getChrNode()->getCurrentAnmName(); }
    // Models directly under `parent` playing `anm`.
    static std::vector<AEAnm::AnmNode*> modelsPlaying(const engine::Node* parent, const std::string& anm) {
        std::vector<AEAnm::AnmNode*> found;
        for (engine::Node* child : parent->getChildren()) {
            auto* model = dynamic_cast<AEAnm::AnmNode*>(child);
            if (model && model->getCurrentAnmName() == anm) found.push_back(model);
        }
        return found;
    }
    static int count(const std::vector<std::string>& cues, const std::string& cue) {
        return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
    }
    // A victim model with its "debuff" and "move" points.
    void addVictimModel() {
        addSparkModel("VIC", {"std", "walk", "hold", "dead"}, {{"debuff", 0, 40}, {"move", 0, 20}});
    }
    // A node point of a unit's model on the field layer.
    static engine::Point pointOn(const DrawNodeChr* chr, const char* name) {
        engine::Point point;
        EXPECT_TRUE(chr->getNodePoint(point, name, false)) << name;
        return point + chr->getPosition();
    }
    static void expectNear(const engine::Point& want, const engine::Point& got, float tolerance = 0.01f) {
        EXPECT_NEAR(want.x, got.x, tolerance);
        EXPECT_NEAR(want.y, got.y, tolerance);
    }

    DataBase::MasterSkill skill;
    DataBase::UnitInfo unitInfo;
};

// --- the bat ------------------------------------------------------------------------------------

const std::initializer_list<const char*> kBatAnms = {
    "std", "walk", "dead", "hold", "sk_atk", "sk_std", "sk_end", "sk_atk_bullet_S", "sk_atk_bullet_M",
    "sk_atk_bullet_L", "sk_std_bullet_S", "sk_std_bullet_M", "sk_std_bullet_L", "sk_end_bullet_S",
    "sk_end_bullet_M", "sk_end_bullet_L"};

TEST_F(KindStepTest, TheBatsEffectsTakeTheVictimsSizeLetterAndEachNoticeTakesThePreviousOnesAway) {
    addSparkModel("BAT", kBatAnms);
    addVictimModel();
    struct Case {
        int size;
        const char* letter;
    };
    const Case cases[] = {{0, "S"}, {1, "S"}, {2, "M"}, {3, "L"}, {7, "S"}};
    uint32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        auto* bat = unit<BtlClient::DrawNodeBat>(id++, "BAT", 68);
        DrawNodeChr* victim = unit(id++, "VIC", 0, 2, FXYH(14.f, 5.f, 0.f), c.size);
        ASSERT_NE(nullptr, bat);
        ASSERT_NE(nullptr, victim);
        step(bat, 1, static_cast<int>(victim->getObjectID()));
        EXPECT_EQ("sk_atk", current(bat));
        ASSERT_NE(nullptr, bat->getAttackEffect());
        EXPECT_EQ(std::string("sk_atk_bullet_") + c.letter, bat->getAttackEffect()->getCurrentAnmName());
        EXPECT_EQ(field, bat->getAttackEffect()->getParent());
        EXPECT_EQ(victim->getLocalZOrder() + 10, bat->getAttackEffect()->getLocalZOrder());
        EXPECT_FALSE(bat->getAttackEffect()->isEnableAnmLoop());
        pump.step(15);
        step(bat, 2);
        EXPECT_EQ(nullptr, bat->getAttackEffect());
        EXPECT_TRUE(modelsPlaying(field, std::string("sk_atk_bullet_") + c.letter).empty());
        ASSERT_NE(nullptr, bat->getClingEffect());
        EXPECT_EQ(std::string("sk_std_bullet_") + c.letter, bat->getClingEffect()->getCurrentAnmName());
        EXPECT_TRUE(bat->getClingEffect()->isEnableAnmLoop());
        step(bat, 3, 4, 3);
        EXPECT_EQ(nullptr, bat->getClingEffect());
        ASSERT_NE(nullptr, bat->getEndEffect());
        EXPECT_EQ(std::string("sk_end_bullet_") + c.letter, bat->getEndEffect()->getCurrentAnmName());
        step(bat, 4);
        EXPECT_EQ(nullptr, bat->getEndEffect());
        EXPECT_EQ(0, bat->getStep());
        EXPECT_EQ(0u, bat->getVictimID());
    }
}

TEST_F(KindStepTest, FiveReAimsLandTheBatHalfASecondAfterItsStartWhereverTheVictimWent) {
    addSparkModel("BAT", kBatAnms);
    addVictimModel();
    auto* bat = unit<BtlClient::DrawNodeBat>(10, "BAT", 68);
    DrawNodeChr* victim = unit(11, "VIC", 0, 2, FXYH(14.f, 5.f, 0.f));
    ASSERT_NE(nullptr, bat);
    ASSERT_NE(nullptr, victim);
    const engine::Point start = bat->getPosition();
    step(bat, 1, 11);
    // Its stored cell is the victim's at once; its picture is where it was.
    EXPECT_EQ(FXYH(14.f, 5.f, 0.f), bat->getBattleFieldPos());
    EXPECT_EQ(FXYH(14.f, 5.f, 0.f), bat->getVictimStartPos());
    expectNear(start, bat->getPosition());
    EXPECT_FLOAT_EQ(0.1f, bat->getApproachTime());
    expectNear(pointOn(victim, "debuff"), bat->getTargetPoint());
    pump.step(4);
    // The victim walks on; the later re-aims follow it. The last move ends
    // with the engine's first-tick frame after the 0.5 s.
    victim->setBattleFieldPos(FXYH(13.f, 6.f, 0.f));
    for (int frame = 5; frame <= 17; ++frame) {
        pump.step();
        const bool arrived = std::fabs(bat->getPositionX() - bat->getTargetPoint().x) < 0.01f &&
                             std::fabs(bat->getPositionY() - bat->getTargetPoint().y) < 0.01f;
        EXPECT_EQ(frame == 17, arrived) << frame;
    }
    const engine::Point debuff = pointOn(victim, "debuff");
    expectNear(debuff, bat->getTargetPoint());
    expectNear(debuff, bat->getPosition());
    EXPECT_NEAR(0.5f, bat->getApproachTime(), 1e-5f);
    ASSERT_NE(nullptr, bat->getAttackEffect());
    expectNear(pointOn(victim, "move"), bat->getAttackEffect()->getPosition());
}

TEST_F(KindStepTest, AClingingBatFollowsItsVictimAndItsLandingColumnIsMirroredBySideAndFacing) {
    addSparkModel("BAT", kBatAnms);
    addVictimModel();
    DrawNodeChr* victim = unit(11, "VIC", 0, 2, FXYH(14.f, 5.f, 0.f));
    ASSERT_NE(nullptr, victim);
    struct Case {
        int team;      // the bat's, so its facing: team 2 faces left
        unsigned user; // the notice's user: kViewer is on side 1
        int column;
        float landed;
    };
    const Case cases[] = {{1, kViewer, 4, 4.f}, {2, kViewer, 4, 25.f}, {1, kOther, 4, 25.f}, {2, kOther, 4, 4.f}};
    uint32_t id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team * 10 + static_cast<int>(c.user));
        auto* bat = unit<BtlClient::DrawNodeBat>(id++, "BAT", 68, c.team);
        ASSERT_NE(nullptr, bat);
        victim->setBattleFieldPos(FXYH(14.f, 5.f, 0.f));
        step(bat, 1, 11, 0, c.user);
        pump.step(15);
        step(bat, 2, 0, 0, c.user);
        EXPECT_EQ("sk_std", current(bat));
        victim->setBattleFieldPos(FXYH(12.f, 4.f, 0.f));
        pump.step();
        expectNear(pointOn(victim, "debuff"), bat->getPosition());
        expectNear(pointOn(victim, "move"), bat->getClingEffect()->getPosition());
        step(bat, 3, c.column, 3, c.user);
        EXPECT_EQ(FXYH(c.landed, 3.f, 0.f), bat->getLandingPos());
        EXPECT_EQ("sk_end", current(bat));
        pump.step(15);
        ASSERT_NE(nullptr, bat->getEndEffect());
        pump.step();
        expectNear(layerPoint(bat->getLandingPos()), bat->getPosition());
        EXPECT_EQ(bat->getLandingPos(), bat->getBattleFieldPos());
        pump.step();
        EXPECT_EQ(nullptr, bat->getEndEffect());
        bat->removeFromParent();
    }
}

TEST_F(KindStepTest, ABatDyingWhileClingingFallsToItsVictimsCellAndShowsNoFurtherSteps) {
    addSparkModel("BAT", kBatAnms);
    addVictimModel();
    auto* bat = unit<BtlClient::DrawNodeBat>(10, "BAT", 68);
    DrawNodeChr* victim = unit(11, "VIC", 0, 2, FXYH(14.f, 5.f, 0.f));
    ASSERT_NE(nullptr, bat);
    ASSERT_NE(nullptr, victim);
    step(bat, 1, 11);
    pump.step(15);
    step(bat, 2);
    pump.step();
    const float ground = layerPoint(FXYH(14.f, 5.f, 0.f)).y;
    ASSERT_GT(bat->getPositionY(), ground);
    const float x = bat->getPositionX();
    bat->OnRequestAnm_DEAD();
    EXPECT_TRUE(bat->isDead());
    EXPECT_EQ(nullptr, bat->getClingEffect());
    pump.step(15);
    EXPECT_GT(bat->getPositionY(), ground + 0.01f);
    pump.step();
    EXPECT_NEAR(ground, bat->getPositionY(), 0.01f);
    EXPECT_NEAR(x, bat->getPositionX(), 0.01f);
    step(bat, 1, 11);
    EXPECT_EQ(nullptr, bat->getAttackEffect());
    EXPECT_NE("sk_atk", current(bat));
}

TEST_F(KindStepTest, ABatWhoseVictimIsGoneOnlyStartsItsSkillAndHealingDuringAStepLeavesTheTintOff) {
    addSparkModel("BAT", kBatAnms);
    auto* bat = unit<BtlClient::DrawNodeBat>(10, "BAT", 68);
    ASSERT_NE(nullptr, bat);
    step(bat, 1, 99);
    EXPECT_EQ(0u, bat->getVictimID());
    EXPECT_EQ(nullptr, bat->getAttackEffect());
    EXPECT_EQ("std", current(bat));
    pump.step(20);
    // Healing while step 1 is on: the heal shows, the tint does not.
    const engine::Color4B before = bat->getChrNode()->getMonoColor();
    bat->runAction_Recover(1, 10, 50, 100, 1, true);
    pump.step();
    EXPECT_EQ(before, bat->getChrNode()->getMonoColor());
    step(bat, 4);
    bat->runAction_Recover(1, 10, 60, 100, 1, true);
    pump.step();
    EXPECT_NE(before, bat->getChrNode()->getMonoColor());
    // Held: "hold", else "std".
    bat->requestAnm_Hold();
    EXPECT_EQ("hold", current(bat));
}

// --- the korpokkur ------------------------------------------------------------------------------

const std::initializer_list<const char*> kKorAnms = {"std",         "walk",        "dead",       "sk01",
                                                     "sk_cannon01", "sk_cannon02", "sk_cannon03"};

TEST_F(KindStepTest, AKorpokkurShotWithoutFramesOnlyMakesTheCannonSmokeAndStaysHidden) {
    addSparkModel("KOR", kKorAnms);
    addVictimModel();
    addSparkEffects({"KOR_cannon01"}, 1.f);
    auto* kor = unit<BtlClient::DrawNodeKorpokkur>(10, "KOR", 89);
    DrawNodeChr* cannon = unit(11, "VIC", 0, 1, FXYH(3.f, 5.f, 0.f));
    ASSERT_NE(nullptr, kor);
    step(kor, 4);
    EXPECT_FALSE(kor->isVisible());
    step(kor, 2, 11, 0);
    EXPECT_FALSE(kor->isVisible());
    EXPECT_FALSE(kor->getFlyEvent().isFlying());
    EXPECT_EQ(FXYH(10.f, 5.f, 0.f), kor->getBattleFieldPos());
    ASSERT_NE(nullptr, cannon);
    // 0.1 s later, after the engine's first tick.
    pump.step(3);
    EXPECT_EQ(nullptr, kor->getChildByTag(DrawNodeChr::kKorpokkurSmokeTag));
    pump.step();
    EXPECT_NE(nullptr, kor->getChildByTag(DrawNodeChr::kKorpokkurSmokeTag));
    // A cannonball without its draw node announces nothing.
    step(kor, 1, 777, 30);
    pump.step();
}

TEST_F(KindStepTest, AKorpokkurFliesItsArcAtTheReplaysMoveTimeScaleAndSailsDownUnderItsParasol) {
    addSparkModel("KOR", kKorAnms);
    addVictimModel();
    addSparkEffects({"KOR_cannon01"}, 1.f);
    recordSounds({"SE_KOR_FALL"});
    struct Case {
        bool replay;
        int speed;
        int landingFrame;  // of a 30-frame flight
    };
    // dt / (1 + (s - 1) x 0.5): s 0.5 flies 1 s in 0.75 s, s 0.25 in 0.625 s.
    const Case cases[] = {{false, 1, 30}, {true, 1, 30}, {true, 2, 23}, {true, 3, 23}, {true, 4, 19}, {true, 6, 19}};
    uint32_t id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed + (c.replay ? 10 : 0));
        gBattleClientInfo.setMode(c.replay ? Battle::BattleMode::Replay : Battle::BattleMode::Versus,
                                  Battle::SubMode::OneVsOne);
        host->setReplaySpeed(c.speed);
        auto* kor = unit<BtlClient::DrawNodeKorpokkur>(id++, "KOR", 89, 1, FXYH(12.f, 5.f, 0.f));
        DrawNodeChr* cannon = unit(id++, "VIC", 0, 1, FXYH(3.f, 5.f, 0.f));
        ASSERT_NE(nullptr, kor);
        ASSERT_NE(nullptr, cannon);
        step(kor, 4);
        step(kor, 2, static_cast<int>(cannon->getObjectID()), 30);
        EXPECT_TRUE(kor->isVisible());
        EXPECT_EQ("sk_cannon02", current(kor));
        // The cannon's model has no shot point: its cell raised by one.
        const FXYH launch(3.f, 5.f, 1.f);
        EXPECT_EQ(launch, kor->getBattleFieldPos());
        for (int frame = 1; frame < c.landingFrame; ++frame) {
            pump.step();
            const float t = kor->getFlyEvent().getElapsed() / 1.f;
            const float u = t / 1.3f;
            ASSERT_TRUE(kor->getFlyEvent().isFlying()) << frame;
            EXPECT_NEAR(launch.x + (12.f - launch.x) * t, kor->getBattleFieldPos().x, 1e-3f) << frame;
            EXPECT_NEAR(launch.h * (1.f - t) + u * 4.f * (1.f - u) * 6.f, kor->getBattleFieldPos().h, 1e-3f) << frame;
        }
        EXPECT_EQ(0, count(heard.started(), "SE_KOR_FALL"));
        pump.step();
        EXPECT_FALSE(kor->getFlyEvent().isFlying());
        EXPECT_EQ("sk_cannon03", current(kor));
        EXPECT_EQ(1, count(heard.started(), "SE_KOR_FALL"));
        // The smoke fades away and the parasol brings it down in 71 frames.
        EXPECT_EQ(nullptr, kor->getChildByTag(DrawNodeChr::kKorpokkurSmokeTag));
        pump.step(71);
        EXPECT_FALSE(FXYH(12.f, 5.f, 0.f) == kor->getBattleFieldPos());
        pump.step();
        EXPECT_EQ(FXYH(12.f, 5.f, 0.f), kor->getBattleFieldPos());
        kor->removeFromParent();
        cannon->removeFromParent();
    }
}

TEST_F(KindStepTest, ASummonedKorpokkurAppearsAtFullScaleWithoutTheSummonEffect) {
    addSparkModel("KOR", kKorAnms);
    DrawNodeChr* kor = DrawNodeChr::createAndAppear(executor.get(), 3, request("KOR", 1), FXYH(10.f, 5.f, 0.f), 1.2f,
                                                    "", static_cast<DataBase::NeoSkillAction>(89), kViewer, 10000, 1);
    ASSERT_NE(nullptr, kor);
    field->addChild(kor);
    EXPECT_FLOAT_EQ(1.2f, kor->getScaleX());
    EXPECT_FLOAT_EQ(1.2f, kor->getScaleY());
    EXPECT_EQ(kor->getBaseMonoColor(), kor->getChrNode()->getMonoColor());
    pump.runSeconds(1.f);
    EXPECT_FLOAT_EQ(1.2f, kor->getScaleX());
    EXPECT_EQ(kor->getBaseMonoColor(), kor->getChrNode()->getMonoColor());
}

}  // namespace
}  // namespace executortest
