// The damage-floor draw nodes over spark models named as the floors ask:
// the type factory, the clock under the frame pump and the small types.

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/AnmNodeEndAnm.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeDamageFloor.h"
#include "Battle/Client/DrawNodeDamageFloorKinds.h"
#include "Battle/Client/DrawNodeDamageFloorOniBeans.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "DamageFloorFixture.h"
#include "Util/Sound/SoundManager.h"
#include "audio/AtomKitStandIn.h"
#include "support/CueLog.h"

namespace executortest {
namespace {

using namespace BtlClient;

// Creates damage floors by type number and checks what they show: the class behind a number, the
// animation playing, the cell, the scale, the sounds and the moment of ending. A test first
// registers the spark models, particles or effects its floor asks for, since some types are
// refused without their model. It then makes the node through the fixture's floor(), sends
// numbered steps with step() and advances frames with the pump. Lives are given in frames at 30 to
// the second; 0 leaves the clock standing and -1 means no end.
TEST_F(DrawNodeDamageFloorTest, TheFactoryMapsEveryTypeToItsClass) {
    const std::type_index base(typeid(DrawNodeDamageFloor));
    // Types 0 to 3 share the base class, and 24 lies past the last type with a class of its own,
    // so it has to fall back to the base. A type_index compares exact types: a derived class would
    // not pass for the base here.
    const std::vector<std::pair<int, std::type_index>> table = {
        {0, base},
        {1, base},
        {2, base},
        {3, base},
        {4, typeid(DrawNodeDamageFloorUncle)},
        {5, typeid(DrawNodeDamageFloorNKH)},
        {6, typeid(DrawNodeDamageFloorSuccubusBall)},
        {7, typeid(DrawNodeDamageFloorBurning2)},
        {8, typeid(DrawNodeDamageFloorLantern)},
        {9, typeid(DrawNodeDamageFloorBurning3)},
        {10, typeid(DrawNodeDamageFloorShiningSpear)},
        {11, typeid(DrawNodeDamageFloorFoods)},
        {12, typeid(DrawNodeDamageFloorBomSkill)},
        {13, typeid(DrawNodeDamageFloorBlueDragonStartPillar)},
        {14, typeid(DrawNodeDamageFloorBlueDragonSkillPillar)},
        {15, typeid(DrawNodeDamageFloorKor)},
        {16, typeid(DrawNodeDamageFloorStn)},
        {17, typeid(DrawNodeDamageFloorKng)},
        {18, typeid(DrawNodeDamageFloorQbe)},
        {19, typeid(DrawNodeDamageFloorNbb)},
        {20, typeid(DrawNodeDamageFloorCap)},
        {21, typeid(DrawNodeDamageFloorLilith)},
        {22, typeid(DrawNodeDamageFloorOniBeans)},
        {23, typeid(DrawNodeDamageFloorChibiBlue)},
        {24, base},
    };
    for (const auto& entry : table) {
        // The node never gets a parent, so the loop itself gives up the reference with release().
        // That also lets the next round use id 90 again. The typeid below has to be taken from the
        // dereferenced pointer, which yields the dynamic class.
        DrawNodeDamageFloor* node = DrawNodeDamageFloor::makeOfType(executor.get(), 90, entry.first);
        EXPECT_EQ(std::type_index(typeid(*node)), entry.second) << entry.first;
        node->release();
    }
    // An entry left under 90 would now point at a released node.
    EXPECT_EQ(nullptr, registry()->get(90));
}

TEST_F(DrawNodeDamageFloorTest, AFloorWithoutItsModelIsNotShownButModellessTypesAre) {
    // No spark model has been added in this test, so creation must fail for these types and return
    // null.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 20, 22, 24}) {
        EXPECT_EQ(nullptr, floor(type)) << type;
    }
    // Has to come before the food floor is made: at this point a count above 0 can only be a
    // refused floor that stayed registered.
    EXPECT_EQ(0, registry()->getDrawNodeCount());
    // The food floor's sample model (FTO) exists: it stands with its model.
    DrawNodeDamageFloor* food = floor(11);
    ASSERT_NE(nullptr, food);
    EXPECT_NE(nullptr, food->getModel());
    // Classes that make no model, or whose model is missing, still count as created.
    for (int type : {13, 14, 15, 16, 17, 18, 19, 21, 23}) {
        // These nodes stand without a model, so the step sent below also runs the step handling
        // with a null model.
        DrawNodeDamageFloor* node = floor(type);
        ASSERT_NE(nullptr, node) << type;
        step(node, 99, 1, 2, 3);  // an unknown step changes nothing
        EXPECT_EQ(nullptr, node->getModel()) << type;
    }
}

TEST_F(DrawNodeDamageFloorTest, TheMakerGivesItsModelCodeAndEquipment) {
    AEAnm::CreateInfo info;
    info.setModelName("FIT");
    info.setTeam(1);
    info.addEquipItem("Main", 2);
    info.addEquipItem("Head", 3);
    DrawNodeChr* maker = DrawNodeChr::create(executor.get(), 3, info, DataBase::NEO_SKILL_ACTION_NONE, 10000, 1, 0);
    ASSERT_NE(nullptr, maker);
    field->addChild(maker);
    // The fourth argument is the maker's master unit id and the fifth the object id of the unit on
    // the field. With 0 and 3 the values can come only from the living unit made above.
    DrawNodeDamageFloor* node = floor(23, 1, 60, 0, 3);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(2, node->getMakerMainEquipment());
    // Index 0 is the main item and index 2 the head item; index 5 was given nothing and reads as
    // 0.
    EXPECT_EQ(2, node->getMakerEquipIndex(0));
    EXPECT_EQ(3, node->getMakerEquipIndex(2));
    EXPECT_EQ(0, node->getMakerEquipIndex(5));
    EXPECT_EQ("FIT", node->getMakerModelCode());  // no master record: the maker's model

    // Nobody has object id 77. The equipment falls back to 0 and the code to the default handed in
    // by the caller, which is empty when none is given.
    DrawNodeDamageFloor* lone = floor(23, 1, 60, 0, 77);
    EXPECT_EQ(0, lone->getMakerMainEquipment());
    EXPECT_EQ("", lone->getMakerModelCode());
    EXPECT_EQ("CAP", lone->getMakerModelCode("CAP"));

    // A master record's code goes before the living unit's, unless the record leaves it empty. The
    // expected value is worked out from the loaded table, so the check holds in both cases.
    const std::string mcode = master()->mMasterUnitParameterArray.getMasterUnitParameterWithID(10000, true)->mcode;
    EXPECT_EQ(mcode.empty() ? "FIT" : mcode, floor(23, 1, 60, 10000, 3)->getMakerModelCode());
}

TEST_F(DrawNodeDamageFloorTest, TheBurningFloorBurnsThenRunsItsEndAnimationOutBeforeItEnds) {
    addSparkModel("DGR", {"DGR_sk_floor01", "DGR_sk_floor02", "DGR_sk_floor03"});
    addSparkModel("fDGR", {"fDGR_sk_floor01", "fDGR_sk_floor02", "fDGR_sk_floor03"});
    addSparkParticle("PDgrFire01");
    addSparkParticle("PfDgrFire01");
    // Models and particles are registered under both prefixes, yet for both makers the animation
    // names are expected in their DGR form.
    for (int maker : {0, 60103}) {
        SCOPED_TRACE(maker);
        DrawNodeDamageFloor* burning = floor(2, 1, 40, maker);
        ASSERT_NE(nullptr, burning);
        pump.step();
        EXPECT_EQ("DGR_sk_floor01", current(burning));
        ASSERT_NE(nullptr, burning->getEffectNode());
        // The fire is emitted for 10 frames less than the floor lives: 40 - 10 = 30.
        EXPECT_EQ(30, burning->getEffectNode()->getEmitterParam().life);
        // With the first frame this makes 40, the whole life. The last animation begins, but the
        // node may not count as ended until that has run out, which the next 12 frames allow for.
        pump.step(39);
        EXPECT_EQ("DGR_sk_floor03", current(burning));
        EXPECT_FALSE(burning->isEnded());
        pump.step(12);
        EXPECT_TRUE(burning->isEnded());
        EXPECT_EQ(nullptr, burning->getModel());
        // Read only after the end, so a difference three frames later can mean nothing but a clock
        // still running.
        const float elapsed = burning->getElapsedSec();
        pump.step(3);
        EXPECT_FLOAT_EQ(elapsed, burning->getElapsedSec());  // the clock has stopped
    }
}

TEST_F(DrawNodeDamageFloorTest, TheClockRunsFasterInAFastReplayStopsWhilePausedAndNeedsALife) {
    gBattleClientInfo.setMode(Battle::BattleMode::Replay, Battle::SubMode::OneVsOne);
    host->setReplaySpeed(4);
    DrawNodeDamageFloor* replayed = floor(23, 1, 90);
    ASSERT_NE(nullptr, replayed);
    // At replay speed 4 the time is divided by 0.625: 1.8 s becomes 2.88 s, just short of the 3 s
    // that 90 frames last. Another 0.1 s carries it over.
    replayed->update(1.8f);
    EXPECT_FLOAT_EQ(1.8f / 0.625f, replayed->getElapsedSec());
    EXPECT_FALSE(replayed->isEnded());
    replayed->update(0.1f);
    EXPECT_TRUE(replayed->isEnded());  // 3.04 s against a life of 3 s

    // The mode is shared state; left on replay, the floors below would be made for the scaled
    // clock as well.
    gBattleClientInfo.setMode(Battle::BattleMode::Versus, Battle::SubMode::OneVsOne);
    DrawNodeDamageFloor* paused = floor(23, 1, 90);
    // The pump goes on delivering frames while this is set. It is the floor that must let them
    // pass without counting them.
    executor->paused = 1;
    pump.step(5);
    EXPECT_FLOAT_EQ(0.f, paused->getElapsedSec());
    executor->paused = 0;
    pump.step(5);
    EXPECT_GT(paused->getElapsedSec(), 0.f);

    addSparkModel("SAND_WORM", {"herald", "std", "atk"});
    DrawNodeDamageFloor* still = floor(3, 1, 0);
    ASSERT_NE(nullptr, still);
    pump.step(5);
    EXPECT_FLOAT_EQ(0.f, still->getElapsedSec());
    EXPECT_NE("std", current(still));  // no intro without a life

    // Unlike a life of 0, a negative life sets no end at all: 100 frames are more than the 90 that
    // ended the first floor.
    DrawNodeDamageFloor* endless = floor(23, 1, -1);
    pump.step(100);
    EXPECT_FALSE(endless->isEnded());
}

TEST_F(DrawNodeDamageFloorTest, TheSandWormChangesAnimationByCode) {
    addSparkModel("SAND_WORM", {"herald", "std", "atk"});
    DrawNodeDamageFloor* worm = floor(3);
    ASSERT_NE(nullptr, worm);
    pump.step();
    EXPECT_EQ("std", current(worm));
    step(worm, 1, 1);
    EXPECT_EQ("herald", current(worm));
    step(worm, 1, 0);
    EXPECT_EQ("herald", current(worm));  // let run out into "std"
    EXPECT_EQ("std", worm->getModel()->getNextAnmName());
    step(worm, 1, 2);
    EXPECT_EQ("atk", current(worm));
    // Code 3 has no animation of its own and must leave the running one alone.
    step(worm, 1, 3);
    EXPECT_EQ("atk", current(worm));
    // From "atk" code 0 switches over at once; only "herald" is allowed to finish first.
    step(worm, 1, 0);
    EXPECT_EQ("std", current(worm));
}

TEST_F(DrawNodeDamageFloorTest, ACrackOfTheOtherTeamIsMirroredAndMovesToTheMirroredColumn) {
    addSparkModel("AMZ", {"AMZ_hazan"});
    addSparkModel("bAMZ", {"bAMZ_hazan"});
    addSparkEffects({"AMZdaitigiri", "bAMZdaitigiri"}, 1.5f);
    struct Case {
        int team;
        int maker;
        float column;
        bool mirrored;
    };
    // The field is 30 columns wide, so for team 2 column 7 becomes 30 - 1 - 7 = 22. Mirroring
    // follows the team, not the maker: the third case has another maker but team 1 and stays as it
    // is.
    for (const Case& c : {Case{1, 0, 7.f, false}, Case{2, 0, 30.f - 1.f - 7.f, true}, Case{1, 60700, 7.f, false}}) {
        SCOPED_TRACE(c.team);
        DrawNodeDamageFloor* crack = floor(1, c.team, 60, c.maker);
        ASSERT_NE(nullptr, crack);
        pump.step();
        EXPECT_EQ("AMZ_hazan", current(crack));
        // Only the x scale changes sign. A negative y scale as well would turn the picture upside
        // down.
        EXPECT_FLOAT_EQ(c.mirrored ? -1.5f : 1.5f, crack->getModel()->getScaleX());
        EXPECT_FLOAT_EQ(1.5f, crack->getModel()->getScaleY());
        step(crack, 0, 6, 7);
        pump.step(8);
        EXPECT_FLOAT_EQ(c.column, crack->getBattleFieldPos().x);
        EXPECT_FLOAT_EQ(4.f, crack->getBattleFieldPos().y);
        // Stopping the loop also switches the node's sounds off, which keeps a later step from
        // starting it again.
        crack->stopLoopSE();
        EXPECT_EQ(-1, crack->getLoopSE());
        EXPECT_FALSE(crack->isSoundEnabled());
    }
}

TEST_F(DrawNodeDamageFloorTest, TheBeamCreatureLeavesASummonRingOnlyForAKnownUser) {
    addSparkModel("NKH", {"std", "atk"});
    // This one is never sent an attack step, so it never learns of a user, and its end passes
    // without a ring.
    DrawNodeDamageFloor* silent = floor(5, 1, 10);
    ASSERT_NE(nullptr, silent);
    pump.step(20);
    EXPECT_TRUE(registry()->getAnnouncedRings().empty());
    pump.step(60);
    EXPECT_TRUE(silent->isEnded());

    DrawNodeDamageFloor* creature = floor(5, 1, 10);
    pump.step();
    // The user comes as the last argument of step 0 and is kept by the node for the time when its
    // life ends.
    step(creature, 0, 0, 0, 0, kViewer);
    EXPECT_EQ("atk", current(creature));
    EXPECT_EQ(kViewer, static_cast<unsigned>(dynamic_cast<DrawNodeDamageFloorNKH*>(creature)->getSummoningUser()));
    pump.step(10);
    // One frame plus ten take it past its life of 10, and exactly one ring must have been
    // announced by then.
    EXPECT_EQ(1u, registry()->getAnnouncedRings().size());
    pump.step(20);
    EXPECT_TRUE(registry()->getAnnouncedRings().empty());  // the notice took it
    pump.step(20);
    EXPECT_TRUE(creature->isEnded());
}

TEST_F(DrawNodeDamageFloorTest, TheSmallTypesStepsAndEnds) {
    // 9: the other dragon's fire.
    addSparkModel("CDG", {"CDG_sk_floor01", "CDG_sk_floor02", "CDG_sk_floor03"});
    addSparkParticle("PCdgFire01");
    DrawNodeDamageFloor* fire = floor(9, 1, 20);
    ASSERT_NE(nullptr, fire);
    pump.step();
    EXPECT_EQ("CDG_sk_floor01", current(fire));
    ASSERT_NE(nullptr, fire->getEffectNode());
    // Again 10 frames less than the life: 20 - 10 = 10.
    EXPECT_EQ(10, fire->getEffectNode()->getEmitterParam().life);
    pump.step(20);
    EXPECT_EQ("CDG_sk_floor03", current(fire));
    pump.step(12);
    EXPECT_TRUE(fire->isEnded());

    // 14: the pillar mirrors, moves by column and row, and finishes twice harmlessly.
    addSparkModel("DRB", {"eff_pillar_01", "eff_pillar_02", "eff_pillar_03"});
    // With a life of -1 the pillar cannot run out by itself, so the end seen below is the work of
    // step 6.
    DrawNodeDamageFloor* pillar = floor(14, 2, -1);
    ASSERT_NE(nullptr, pillar);
    EXPECT_FLOAT_EQ(-1.8f, pillar->getModel()->getScaleX());
    EXPECT_FLOAT_EQ(1.8f, pillar->getModel()->getScaleY());
    pump.step();
    EXPECT_EQ("eff_pillar_01", current(pillar));
    step(pillar, 5, 3, 5, 2);
    pump.step(5);
    EXPECT_FLOAT_EQ(30.f - 1.f - 5.f, pillar->getBattleFieldPos().x);
    EXPECT_FLOAT_EQ(2.f, pillar->getBattleFieldPos().y);
    step(pillar, 6);
    // The closing animation still has to play before the pillar counts as ended; the second step 6
    // arrives in the middle of it.
    EXPECT_EQ("eff_pillar_03", current(pillar));
    step(pillar, 6);
    pump.step(25);
    EXPECT_TRUE(pillar->isEnded());
    EXPECT_EQ(nullptr, pillar->getModel());

    // 19: the box opens by variant and shoots from its mirrored side.
    addSparkModel("NBB", {"sk01_box", "sk02_box"}, {{"bullet", 30, 12}});
    for (int team : {1, 2}) {
        DrawNodeDamageFloor* box = floor(19, team, -1);
        ASSERT_NE(nullptr, box);
        EXPECT_FALSE(box->getModel()->isVisible());
        step(box, 2, 2);
        EXPECT_TRUE(box->getModel()->isVisible());
        EXPECT_EQ("sk02_box", current(box));
        step(box, 2, 1);
        EXPECT_EQ("sk01_box", current(box));
        FXYH shot;
        ASSERT_TRUE(box->getBulletShotPos(shot));
        // The bullet point lies at 30, 12 in the model. At 60 points to a cell that is half a
        // column and a height of 0.2, so from column 10 the shot leaves at 10.5, or at 9.5 when
        // mirrored.
        EXPECT_FLOAT_EQ(team == 1 ? 10.5f : 9.5f, shot.x);
        EXPECT_FLOAT_EQ(0.2f, shot.h);
        step(box, 5);
        EXPECT_FALSE(box->getModel()->isVisible());
        step(box, 6);
        EXPECT_TRUE(box->isEnded());
        // An ended box has no shot position to give and must say so through the return value.
        FXYH none;
        EXPECT_FALSE(box->getBulletShotPos(none));
    }

    // 21 ends on step 4 only; 21 and 23 end with their life.
    DrawNodeDamageFloor* lilith = floor(21, 1, -1);
    step(lilith, 3);
    EXPECT_FALSE(lilith->isEnded());
    step(lilith, 4);
    EXPECT_TRUE(lilith->isEnded());
    for (int type : {21, 23}) {
        DrawNodeDamageFloor* invisible = floor(type, 1, 3);
        // These types draw nothing, so they may not have a single child, yet their life of 3
        // frames is counted.
        EXPECT_EQ(0u, invisible->getChildren().size());
        pump.step(5);
        EXPECT_TRUE(invisible->isEnded()) << type;
    }
}

TEST_F(DrawNodeDamageFloorTest, TheLightSpearsHitThreeTimesWithAHiddenModel) {
    addSparkModel("VLK", {"VLK_sk_eff01", "VLK_sk_eff02", "VLK_sk_eff03"});
    addSparkEffects({"VLK_hit_lightspear01", "VLK_hit_lightspear02", "VLK_hit_lightspear03"}, 1.f);
    DrawNodeDamageFloor* spears = floor(10, 1, 30);
    ASSERT_NE(nullptr, spears);
    EXPECT_FALSE(spears->getModel()->isVisible());
    // Taken with the floor already on the field, so the difference of 3 is the hit effects alone.
    // They hang on the field and not on the floor, whose model stays hidden.
    const size_t before = field->getChildren().size();
    pump.step();
    EXPECT_EQ(before + 3, field->getChildren().size());
    pump.step(30);
    EXPECT_TRUE(spears->isEnded());
}

TEST_F(DrawNodeDamageFloorTest, TheUncleAnimationNamesAndTheEndAnimationNodes) {
    // The first argument counts from 0 and the name from 01, so 3 gives 04; 9 is out of range and
    // falls back to 01. The second picks the ending: 0 none, 1 atk, 2 kyoro, 3 return. A third
    // argument of 2 adds the rare ending to the attack.
    EXPECT_EQ("KPKb_osuan01", DrawNodeDamageFloorUncle::getAnmName(0, 0, 1));
    EXPECT_EQ("KPKb_osuan04_atk_rare", DrawNodeDamageFloorUncle::getAnmName(3, 1, 2));
    EXPECT_EQ("KPKb_osuan08_return", DrawNodeDamageFloorUncle::getAnmName(7, 3, 0));
    EXPECT_EQ("KPKb_osuan01_kyoro", DrawNodeDamageFloorUncle::getAnmName(9, 2, 0));

    addSparkModel("STN", {"a", "b"});
    AEAnm::UseAnmMap map;
    map["a"] = "a";
    map["b"] = "b";
    EXPECT_EQ(nullptr, AnmNodeStn::createUnit("NOPE", map));
    AnmNodeStn* node = AnmNodeStn::createUnit("STN", map);
    ASSERT_NE(nullptr, node);
    field->addChild(node);
    node->tryAnm("a");
    // The animation under way is finished first. Then "b" takes over and holds at its end instead
    // of looping, which the second check after another 12 frames shows.
    node->setEndAnm("b");
    pump.step(12);
    EXPECT_TRUE(node->isCurrentAnm("b"));
    pump.step(12);
    EXPECT_TRUE(node->isCurrentAnm("b"));
    EXPECT_TRUE(node->isAnmEndStop());
    EXPECT_NE(nullptr, AnmNodeBurning2::create());
    EXPECT_NE(nullptr, AnmNodeWitchMeteor::create());
}

TEST_F(DrawNodeDamageFloorTest, FloorSoundsPlayAtTheFloorAndStopForGoodWithTheBattle) {
    addSparkModel("AMZ", {"AMZ_hazan"});
    addSparkModel("SAND_WORM", {"herald", "std", "atk"});
    addSparkModel("NKH", {"std", "atk"});
    addSparkModel("NBB", {"sk01_box", "sk02_box"});
    recordSounds({"SE_WEP_SONICWAVE", "SE_SDW_QUAKE", "SE_SDW_ATTACK", "SE_NKH_ATTACK1", "SE_NKH_DEATH1",
                  "SE_NBB_SKILL_BOX1", "SE_NBB_SKILL_BOX2"});
    testkit::CueLog& log = heard;

    DrawNodeDamageFloor* crack = floor(1, 1, -1, 0, 0, FXYH(2.f, 4.f, 0.f));
    pump.step();
    EXPECT_EQ(std::vector<std::string>{"SE_WEP_SONICWAVE"}, log.started());
    const int loop = crack->getLoopSE();
    ASSERT_GE(loop, 0);
    auto playing = [](int id) {
        auto record = audio::StandIn::findPlayback(static_cast<CriAtomExPlaybackId>(id));
        return record && record->status == CRIATOMEXPLAYBACK_STATUS_PLAYING;
    };
    EXPECT_TRUE(playing(loop));

    DrawNodeDamageFloor* worm = floor(3, 1, -1, 0, 0, FXYH(3.f, 4.f, 0.f));
    pump.step();
    step(worm, 1, 1);
    step(worm, 1, 2);
    // The log hands out only what was started since it was last asked, so the crack's sound does
    // not turn up again here.
    EXPECT_EQ((std::vector<std::string>{"SE_SDW_QUAKE", "SE_SDW_ATTACK"}), log.started());

    DrawNodeDamageFloor* creature = floor(5, 1, -1, 0, 0, FXYH(4.f, 4.f, 0.f));
    step(creature, 0, 0, 0, 0, kViewer);
    DrawNodeDamageFloor* box = floor(19, 1, -1, 0, 0, FXYH(5.f, 4.f, 0.f));
    step(box, 2, 2);
    // Variant 0 has no sound of its own and shares that of variant 1.
    step(box, 2, 0);
    EXPECT_EQ((std::vector<std::string>{"SE_NKH_ATTACK1", "SE_NBB_SKILL_BOX2", "SE_NBB_SKILL_BOX1"}), log.started());

    // Running loops must stop and the floors must stay mute: the same steps that started sounds
    // above are sent again below and may start none.
    registry()->stopSkillSeForBattleEnd();
    EXPECT_FALSE(playing(loop));
    EXPECT_EQ(-1, crack->getLoopSE());
    step(worm, 1, 1);
    step(worm, 1, 2);
    step(creature, 0, 0, 0, 0, kViewer);
    pump.step(3);
    EXPECT_TRUE(log.started().empty());
}

}  // namespace
}  // namespace executortest
