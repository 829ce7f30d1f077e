// The unit kinds that hide, jump, strike, end on their own, lay overlays,
// switch modes and duel: each kind's skill steps scripted as the simulation
// sends them, over spark models (every animation a 10-frame copy of the
// common spark), with the sounds they start recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeChrKinds.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/HpGauge.h"
#include "Battle/Client/ObjectData.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "UnitKindFixture.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/Rand.h"

namespace executortest {
namespace {

using BtlClient::DrawNodeChr;
using BtlClient::ObjectData;
namespace kindkit = BtlClient::kindkit;

// Adds the sound bank to the unit fixture as an opt-in: a test that checks cues calls useSounds()
// itself, ahead of making its units. heard.started() hands over the cues begun since its last call
// and empties the record, so the exact list comparisons below depend on where the previous call
// stood.
class UnitKindTest : public UnitKindFixture {
protected:
    // The kinds' cues in a bank, recorded as they start.
    void useSounds() {
        // The cues that tests here look for by name are in this list. Many checks compare the
        // whole list of started cues, not just a single entry, so a cue added here that begins in
        // the same step as an expected one would change those results.
        recordSounds({"SE_MND_SKILL1",  "SE_MND_SKILL2",  "SE_MND_SKILL3",     "SE_MND_WAIT1",        "SE_MND_WAIT2",
                      "SE_ENV_FARMER_BOX", "SE_PEN_SKILLA", "SE_PEN_SKILLB",   "SE_PEN_SKILLC",       "SE_PEN_STOP",
                      "SE_PEN_SWING1",  "SE_PEN_SWING2",  "SE_PEN_SWING3",     "SE_BET_DRAW",         "SE_BET_END",
                      "SE_BET2_VOICE1", "SE_BET2_VOICE2", "SE_BET2_VOICE3",    "SE_BET2_VOICE4",      "SE_LLTM_SUMMON",
                      "SE_LLTM_BOM",    "SE_LLTM_DEATH_BOM1", "SE_NMKM_PUT",   "SE_NMKM_TIMEUP",      "SE_CYCM_DEATH1",
                      "SE_NMK_ATTACK_INIT1", "SE_BBY_SKILLA", "SE_BBY_SKILLB"});
    }
};

// --- hiding ---------------------------------------------------------------------------------------

const std::initializer_list<const char*> kMandragoraAnms = {
    "std", "atk", "dead", "std_actib", "kyoro", "std_return", "std_waitB", "std_wait", "sk_atk", "sk_dead",
    "sk_alive", "eff_sk"};

// Two plants of the same kind get identical steps and differ only in team, so a difference in what
// is shown comes from the side they are on. Team 1 is the viewer's side here: its plant rests at
// opacity 127, the opposing one at 0.
TEST_F(UnitKindTest, AnOpponentsPlantStaysUnseenThroughEveryHidingSubStepAndTheOwnStaysHalfSeen) {
    addSparkModel("MND", kMandragoraAnms);
    auto* own = unit<BtlClient::DrawNodeMandragora>(3, "MND", 63, 1);
    auto* enemy = unit<BtlClient::DrawNodeMandragora>(4, "MND", 63, 2, FXYH(14.f, 5.f, 0.f));
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, enemy);
    // These four sub-steps run back to back on the same two plants without a reset, so the changes
    // from one hiding state to another are covered too, not just each state by itself.
    for (int sub : {3, 4, 5, 11}) {
        SCOPED_TRACE(sub);
        step(own, 0, sub);
        step(enemy, 0, sub);
        // The state is checked on each of the 20 frames, not once at the end. A plant that flashed
        // up for a single frame while changing its animation would give its place away and has to
        // fail here.
        for (int frame = 0; frame < 20; ++frame) {
            pump.step();
            EXPECT_FALSE(enemy->isVisible());
            // Visibility and opacity are checked separately because they are separate states: the
            // node is off, and the model's override is also on at 0. Turning the node visible
            // again would therefore still show nothing until the override changes.
            EXPECT_EQ(0, enemy->getChrNode()->getOverrideOpacity());
            EXPECT_TRUE(enemy->getChrNode()->isOverrideOpacityEnabled());
            EXPECT_TRUE(own->isVisible());
            EXPECT_EQ(127, own->getChrNode()->getOverrideOpacity());
            EXPECT_TRUE(own->getChrNode()->isOverrideOpacityEnabled());
        }
    }
    // Coming up fades the own plant from half to full, 8 a frame, and lets its own alphas show.
    step(own, 0, 2);
    EXPECT_EQ("kyoro", current(own));
    EXPECT_TRUE(own->getChrNode()->isEnableAnmLoop());
    // Sub-step 5 buries the plant again and puts it back to 127 at once, which gives the fade that
    // follows a known start. 15 frames of 8 lead to 127 + 120 = 247, and the 16th lands on 255
    // exactly.
    step(own, 0, 5);
    step(own, 0, 1);
    EXPECT_EQ("std_actib", current(own));
    pump.step(15);
    EXPECT_EQ(247, own->getOpacityValue());
    EXPECT_TRUE(own->getChrNode()->isOverrideOpacityEnabled());
    pump.step();
    EXPECT_EQ(255, own->getOpacityValue());
    // The override goes off in the same frame in which the value reaches 255. As long as it is on,
    // it governs the model's opacity, so leaving it on would keep the animation's own alphas from
    // showing.
    EXPECT_FALSE(own->getChrNode()->isOverrideOpacityEnabled());
    // Going down again fades to half.
    step(own, 0, 3);
    // Counted down from 255: 8 frames take off 64 and give 191. Ten more would lead to 111, so the
    // 127 expected next shows that the fade stops at its goal and does not run past it.
    pump.step(8);
    EXPECT_EQ(191, own->getOpacityValue());
    pump.step(10);
    EXPECT_EQ(127, own->getOpacityValue());
}

// The counterpart of the fade from half. Starting at 0 with steps of 8, the value never meets 255
// exactly: 31 frames give 248 and the next step would be 256. The last step has to be cut to 255,
// or the opacity would overshoot and the end of the fade be missed.
TEST_F(UnitKindTest, AFadeInNearFullReachesFullInOneFrameAndTakesTheOverrideOff) {
    addSparkModel("MND", kMandragoraAnms);
    auto* enemy = unit<BtlClient::DrawNodeMandragora>(4, "MND", 63, 2);
    ASSERT_NE(nullptr, enemy);
    step(enemy, 0, 10);  // shown to all: from nothing to full
    EXPECT_TRUE(enemy->isVisible());
    pump.step(31);
    EXPECT_EQ(248, enemy->getOpacityValue());
    EXPECT_TRUE(enemy->getChrNode()->isOverrideOpacityEnabled());
    pump.step();
    EXPECT_EQ(255, enemy->getOpacityValue());
    EXPECT_FALSE(enemy->getChrNode()->isOverrideOpacityEnabled());
    // Three further frames after the end show that the finished fade neither runs on nor starts
    // again.
    pump.step(3);
    EXPECT_EQ(255, enemy->getOpacityValue());
    // Buried at once: nothing left to see of it.
    step(enemy, 0, 5);
    // No frame is pumped between the step and these checks, so the animation, the visibility and
    // the opacity must all have changed inside the step itself, without a fade from 255.
    EXPECT_EQ("std_wait", current(enemy));
    EXPECT_FALSE(enemy->isVisible());
    EXPECT_EQ(0, enemy->getChrNode()->getOverrideOpacity());
    // An attack shows it fully at once.
    enemy->requestAnm_ATK();
    // The attack comes while the plant is buried and invisible. It has to undo all of that without
    // a frame passing: node visible, override off and the mode set to shown, since a mode left at
    // hidden would disagree with what is on screen.
    EXPECT_EQ("atk", current(enemy));
    EXPECT_TRUE(enemy->isVisible());
    EXPECT_FALSE(enemy->getChrNode()->isOverrideOpacityEnabled());
    EXPECT_EQ(BtlClient::DrawNodeMandragora::kShown, enemy->getMode());
}

// The step's argument counts quarters: 4 gives a scale of 1, 2 gives 0.5 and 0 gives 0. The zero
// case still expects one ripple model to exist, only without size, so the code must not skip
// making it.
TEST_F(UnitKindTest, TheSkillRippleStandsOneCellAheadAtAQuarterOfItsScale) {
    addSparkModel("MND", kMandragoraAnms);
    useSounds();
    struct Case {
        int team;
        int scale;
        float shown;
    };
    // The plants are not removed between the cases, so each takes a fresh id: 11, 12 and 13. The
    // plant made after the loop uses 20 and stays clear of them.
    uint32_t id = 10;
    for (const Case& c : {Case{1, 4, 1.f}, Case{2, 2, 0.5f}, Case{1, 0, 0.f}}) {
        SCOPED_TRACE(testing::Message() << "team " << c.team << " scale " << c.scale);
        auto* plant = unit<BtlClient::DrawNodeMandragora>(++id, "MND", 63, c.team);
        ASSERT_NE(nullptr, plant);
        step(plant, 0, 7, c.scale);
        EXPECT_EQ("sk_atk", current(plant));
        EXPECT_FALSE(plant->getChrNode()->isEnableAnmLoop());
        EXPECT_TRUE(plant->isVisible());
        // Exactly one cue per round. Because the call empties the record, a cue started late by
        // the plant of the round before would turn up here as an extra entry and fail the
        // comparison.
        EXPECT_EQ(std::vector<std::string>{"SE_MND_SKILL2"}, heard.started());
        // The ripple is delayed against the start of the skill animation: nothing after 29 frames,
        // one model after 31. The two-frame window leaves open on which of the frames between it
        // appears.
        pump.step(29);
        EXPECT_TRUE(modelsPlaying(plant, "eff_sk").empty());
        pump.step(2);
        const auto ripples = modelsPlaying(plant, "eff_sk");
        ASSERT_EQ(1u, ripples.size());
        EXPECT_FLOAT_EQ(c.shown, ripples[0]->getScaleX());
        const FXYH& at = plant->getBattleFieldPos();
        // A child's position is relative to its parent, so the expected distance is the layer
        // point one cell ahead minus the plant's own position. getDir() carries the sign, which
        // makes the distance negative for team 2; the check two lines down relies on that.
        const float ahead = kindkit::layerPoint(FXYH(at.x + plant->getDir(), at.y, at.h)).x - plant->getPositionX();
        EXPECT_FLOAT_EQ(ahead, ripples[0]->getPositionX());
        EXPECT_EQ((c.team == 1) == (ahead > 0.f), true);
        EXPECT_EQ(BtlClient::BattleFieldPosNode::GetZOrderOnFloor(), ripples[0]->getLocalZOrder());
        // The ripple's animation has 10 frames and began by frame 31, so at frame 44 it must have
        // ended and removed its model. Otherwise each use of the skill would leave a node behind
        // on the plant.
        pump.step(13);
        EXPECT_TRUE(modelsPlaying(plant, "eff_sk").empty());
    }
    // Surviving stands again; falling plays its own death and its sound.
    auto* plant = unit<BtlClient::DrawNodeMandragora>(20, "MND", 63);
    // The argument decides the outcome: 1 plays the surviving animation, 0 the falling one. The
    // sound list is read only after both, and holds a single cue, so surviving is also shown to be
    // silent.
    step(plant, 0, 8, 1);
    EXPECT_EQ("sk_alive", current(plant));
    step(plant, 0, 8, 0);
    EXPECT_EQ("sk_dead", current(plant));
    EXPECT_EQ(std::vector<std::string>{"SE_MND_SKILL3"}, heard.started());
    step(plant, 0, 9);
    // The life state is used as a countdown in frames here. The model is hidden at once, but the
    // node stays registered until the 30 have run down; after 31 frames the registry no longer
    // knows the id.
    EXPECT_EQ(30, plant->getLifeState());
    EXPECT_FALSE(plant->getChrNode()->isVisible());
    pump.step(31);
    EXPECT_EQ(nullptr, registry()->getChr(20));
}

// --- jumping ----------------------------------------------------------------------------------------

TEST_F(UnitKindTest, JumpHeightsComeFromTheTableAtChosenFramesAndAreZeroPastIt) {
    struct Case {
        int frame;
        float height;
    };
    // The cases hold both ends of the table as well as heights in between: -1 lies before it, 70
    // past it, and both must give 0 instead of reading outside. A frame number taken from an
    // animation can thus be passed in unchecked.
    for (const Case& c : {Case{-1, 0.f}, Case{0, 0.f}, Case{6, 0.94f}, Case{37, 7.34f}, Case{52, 0.0943f},
                          Case{56, 0.76f}, Case{68, 0.f}, Case{69, 0.f}, Case{70, 0.f}}) {
        EXPECT_FLOAT_EQ(c.height, BtlClient::DrawNodeTroll::getJumpHeight(c.frame)) << c.frame;
    }
    addSparkModel("TRO", {"std", "sk01", "dead", "sk_eff", "sk_eff01", "TRO_onara01", "TRO_onara02"});
    auto* troll = unit<BtlClient::DrawNodeTroll>(3, "TRO", 62);
    ASSERT_NE(nullptr, troll);
    // Step 0 only hands over the size of the move, here 3 by 2 cells; the jump itself begins with
    // step 1, whose second argument picks the smoke variant. The size has to arrive first because
    // the smoke is laid out when the jump starts.
    step(troll, 0, 3, 2);
    step(troll, 1, 0, 1);
    EXPECT_TRUE(troll->isJumping());
    EXPECT_EQ("sk01", current(troll));
    // Every placement while jumping takes the table's height of the jump's frame.
    troll->getChrNode()->setCurrentFrame(6);
    // The height passed in is 0 but 0.94 comes out: in the jump the caller's height is ignored and
    // the table's value for the current animation frame is used. The second overload, called below
    // with a height of 3, has to behave the same way.
    troll->setBattleFieldPos(FXYH(11.f, 5.f, 0.f));
    EXPECT_FLOAT_EQ(0.94f, troll->getBattleFieldPos().h);
    troll->getChrNode()->setCurrentFrame(9);
    troll->setBattleFieldPos(FXYH(11.5f, 5.f, 3.f), engine::Point(0.f, 0.f));
    EXPECT_FLOAT_EQ(0.37f, troll->getBattleFieldPos().h);
    // Out of the jump animation it keeps the height it had.
    troll->getChrNode()->tryAnm("std");
    // The troll still counts as jumping, but no longer plays the jump animation, so there is no
    // frame to look up. It then keeps the last height, 0.37, and does not take the caller's 0,
    // which would drop it to the ground too early.
    troll->setBattleFieldPos(FXYH(12.f, 5.f, 0.f));
    EXPECT_FLOAT_EQ(0.37f, troll->getBattleFieldPos().h);
    // Landing puts it on the ground and ends the jump.
    step(troll, 4);
    EXPECT_FALSE(troll->isJumping());
    EXPECT_FLOAT_EQ(0.f, troll->getBattleFieldPos().h);
    // The jump animation is started again after the landing to show that the animation alone is
    // not enough. Without the jump flag the passed height of 2 is taken as it is.
    troll->getChrNode()->tryAnm("sk01");
    troll->setBattleFieldPos(FXYH(12.f, 5.f, 2.f));
    EXPECT_FLOAT_EQ(2.f, troll->getBattleFieldPos().h);
}

TEST_F(UnitKindTest, TheCloudAndTheLandingSoundGoByTheirTags) {
    addSparkModel("TRO", {"std", "sk01", "dead", "sk_eff", "sk_eff01", "TRO_onara01", "TRO_onara02"});
    addSparkEffects({"TRO_onaraK"}, 1.f);
    useSounds();
    auto* troll = unit<BtlClient::DrawNodeTroll>(3, "TRO", 62);
    ASSERT_NE(nullptr, troll);
    step(troll, 1, 0, 3);
    // The landing sound is a delayed action on the unit, found by its tag. The tag is what lets a
    // cancel stop it before it is heard, as the second part of this test does.
    ASSERT_NE(nullptr, troll->getActionByTag(DrawNodeChr::kTrollLandingSoundTag));
    step(troll, 2);
    ASSERT_NE(nullptr, troll->getChildByTag(DrawNodeChr::kTrollCloudTag));
    EXPECT_EQ(0, troll->getChildByTag(DrawNodeChr::kTrollCloudTag)->getLocalZOrder());
    // Ending the cloud takes its tag away at once while the node is still fading. The child count
    // shows this: the lookup already finds nothing, yet one child goes only during the next 5
    // frames. A new cloud can therefore take the tag without being mistaken for the old one.
    step(troll, 3);
    EXPECT_EQ(nullptr, troll->getChildByTag(DrawNodeChr::kTrollCloudTag));
    const size_t fading = troll->getChildren().size();
    pump.step(5);
    EXPECT_EQ(fading - 1, troll->getChildren().size());
    // By now 51 frames have passed since the step that ended the cloud, enough for the sound to
    // have played once. The cancelled run below waits 55, so its count of 0 means the sound was
    // stopped and not merely late.
    pump.step(46);
    EXPECT_EQ(1, count(heard.started(), "SE_ENV_FARMER_BOX"));

    // A cancel stops the landing sound; type 11 also ends the jump.
    step(troll, 1, 0, 3);
    step(troll, 2);
    // Cancel type 4 clears the sound and the cloud but leaves the troll in its jump; type 11 is
    // needed to end that as well. A cancel that always cleared the jump flag would fail the check
    // after this one.
    step(troll, 5, 4);
    EXPECT_EQ(nullptr, troll->getActionByTag(DrawNodeChr::kTrollLandingSoundTag));
    EXPECT_EQ(nullptr, troll->getChildByTag(DrawNodeChr::kTrollCloudTag));
    EXPECT_TRUE(troll->isJumping());
    step(troll, 5, 11);
    EXPECT_FALSE(troll->isJumping());
    pump.step(55);
    EXPECT_EQ(0, count(heard.started(), "SE_ENV_FARMER_BOX"));

    // Dying in the air lowers it to the ground.
    step(troll, 1, 0, 3);
    troll->getChrNode()->setCurrentFrame(5);
    // Setting the frame does not move the unit. Placing it again at its own position makes it read
    // the table, which lifts it off the ground; the following check makes sure of this, since a
    // fall from height 0 would prove nothing.
    troll->setBattleFieldPos(troll->getBattleFieldPos());
    ASSERT_GT(troll->getBattleFieldPos().h, 0.f);
    troll->runAction_DeadAndDisappear(2, 10, 0, 100, 1, 0, 0.f);
    EXPECT_FALSE(troll->isJumping());
    // The jump flag falls at once, but the height is brought down over frames. After 22 of them
    // the dying troll must lie at exactly 0, as no later placement by the jump would correct it.
    pump.step(22);
    EXPECT_FLOAT_EQ(0.f, troll->getBattleFieldPos().h);
}

TEST_F(UnitKindTest, SmokeRingsHaveTheirPuffsConvergeWithoutSizeAndStopAtTheFieldsEdge) {
    struct Count {
        int variant;
        size_t puffs;
    };
    // Variant 1 has 10 puffs, 2 has 12, and other values fall back to 8, as 0 and 7 show. The
    // array of 12 paths therefore fits the largest ring, and its size is passed along as the
    // limit.
    for (const Count& c : {Count{1, 10}, Count{2, 12}, Count{0, 8}, Count{7, 8}}) {
        BtlClient::DrawNodeTroll::PuffPath paths[12];
        EXPECT_EQ(c.puffs, static_cast<size_t>(BtlClient::DrawNodeTroll::getSmokePuffs(c.variant, 0.f, 0.f, paths, 12)));
        for (size_t i = 0; i < c.puffs; ++i) {
            EXPECT_EQ(0.f, paths[i].endX);
            EXPECT_EQ(0.f, paths[i].endY);
        }
    }
    addSparkModel("TRO", {"std", "sk01", "dead", "sk_eff", "sk_eff01", "TRO_onara01", "TRO_onara02"});
    const int columns = kindkit::fieldColumns();
    const int rows = kindkit::fieldRows();
    struct Case {
        FXYH at;
        int w, h, variant;
        size_t puffs;
    };
    // One jump without a move in the open, one near the lower corner and one near the far corner.
    // In the last two the ring reaches past the field's edge, so the end points must be held back
    // to stay inside.
    const Case cases[] = {
        {FXYH(10.f, 5.f, 0.f), 0, 0, 1, 10},
        {FXYH(1.f, 1.f, 0.f), 6, 4, 2, 12},
        {FXYH(static_cast<float>(columns - 2), static_cast<float>(rows - 1), 0.f), 5, 5, 3, 8},
    };
    uint32_t id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        auto* troll = unit<BtlClient::DrawNodeTroll>(++id, "TRO", 62, 1, c.at);
        ASSERT_NE(nullptr, troll);
        step(troll, 0, c.w, c.h);
        // Taken before the jump because effect models of an earlier case may still be on the
        // field. Only the difference of 2 belongs to this troll.
        const size_t before = holdersPlaying({"sk_eff", "sk_eff01"}).size();
        step(troll, 1, 0, c.variant);
        // The jump's two effect models stand on the field.
        EXPECT_EQ(before + 2, holdersPlaying({"sk_eff", "sk_eff01"}).size());
        // The puffs start together with a delay: none after 9 frames, the whole ring after 11. A
        // partial ring at the second check would fail the count.
        pump.step(9);
        EXPECT_TRUE(holdersPlaying({"TRO_onara01", "TRO_onara02"}).empty());
        pump.step(2);
        EXPECT_EQ(c.puffs, holdersPlaying({"TRO_onara01", "TRO_onara02"}).size());
        // Past the move (4 frames a cell) every puff is at its end, inside the field.
        pump.step(4 * std::max(c.w, c.h) + 2);
        const auto puffs = holdersPlaying({"TRO_onara01", "TRO_onara02"});
        ASSERT_EQ(c.puffs, puffs.size());
        for (BtlClient::BattleFieldPosNode* puff : puffs) {
            const FXYH& end = puff->getBattleFieldPos();
            EXPECT_GE(end.x, 0.f);
            EXPECT_LE(end.x, static_cast<float>(columns));
            EXPECT_LE(end.y, static_cast<float>(rows));
            if (c.w == 0) {
                EXPECT_FLOAT_EQ(c.at.x, end.x);
                EXPECT_FLOAT_EQ(c.at.y, end.y);
            }
            // A puff plays one of two animations, and the test does not fix which one, so it takes
            // whichever is found. The scale is compared without its sign because a mirrored puff
            // has a negative one.
            const auto shown = modelsPlaying(puff, "TRO_onara01").empty() ? modelsPlaying(puff, "TRO_onara02")
                                                                          : modelsPlaying(puff, "TRO_onara01");
            EXPECT_GE(std::fabs(shown[0]->getScaleX()), 0.8f);
            EXPECT_LT(std::fabs(shown[0]->getScaleX()), 1.2f);
        }
        // They fade out and go.
        pump.step(24);
        EXPECT_TRUE(holdersPlaying({"TRO_onara01", "TRO_onara02"}).empty());
        // Landing ends this troll's jump before the next case starts, so no jumping unit is
        // carried over into it.
        step(troll, 4);
    }
}

// --- strikes --------------------------------------------------------------------------------------

const std::initializer_list<const char*> kZeusAnms = {"std", "atk", "sk01", "eff01", "eff02", "eff03", "eff04"};

TEST_F(UnitKindTest, SkillStrikesCountFourToSevenByLevelAndTheMarkGrowsWithIt) {
    addSparkModel("ZUS", kZeusAnms);
    struct Case {
        int level;
        size_t strikes;
        float mark;
    };
    uint32_t id = 40;
    // The strike count follows the level but stays within 4 and 7: level 2 still gives 4 and level
    // 9 only 7. The mark has no such limits. Its scale is the level divided by 6, so level 9 gives
    // 1.5 and level 2 a third.
    for (const Case& c : {Case{2, 4, 2.f / 6.f}, Case{3, 4, 0.5f}, Case{5, 5, 5.f / 6.f}, Case{6, 6, 1.f},
                          Case{9, 7, 1.5f}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(static_cast<int>(c.strikes), BtlClient::DrawNodeZeus::getSkillStrikeCount(c.level));
        auto* zeus = unit<BtlClient::DrawNodeZeus>(++id, "ZUS", 34);
        ASSERT_NE(nullptr, zeus);
        step(zeus, 1);
        // In this call the level travels as the step number, unlike in most kinds, where that
        // number names the phase. The call with 1 before it opens the skill.
        step(zeus, c.level, 2, 6);
        EXPECT_EQ(1u, modelsPlaying(zeus, "eff02").size());
        const auto marks = modelsPlaying(zeus, "eff04");
        ASSERT_EQ(1u, marks.size());
        EXPECT_FLOAT_EQ(c.mark, marks[0]->getScaleX());
        // The strikes are counted when 4 frames have passed and all of them are on screen
        // together. Ten frames later both the strikes and the mark must have removed themselves,
        // as their animations last 10 frames.
        pump.step(4);
        EXPECT_EQ(c.strikes, modelsPlaying(zeus, "eff03").size());
        pump.step(10);
        EXPECT_TRUE(modelsPlaying(zeus, "eff03").empty());
        EXPECT_TRUE(modelsPlaying(zeus, "eff04").empty());
        zeus->removeThisNode();
    }
}

TEST_F(UnitKindTest, StrikesFallAheadOfTheUnitEitherWayAndNeverLeaveTheFieldBand) {
    addSparkModel("ZUS", kZeusAnms);
    const int rows = kindkit::fieldRows();
    struct Case {
        int team;
        float row;
    };
    uint32_t id = 50;
    // The first and last rows are the cases where strikes spread around the unit would leave the
    // field; both facings are tried because the spread ahead is mirrored. Row 3 is the ordinary
    // case in between.
    for (const Case& c : {Case{1, 0.f}, Case{2, 0.f}, Case{1, static_cast<float>(rows - 1)},
                          Case{2, static_cast<float>(rows - 1)}, Case{1, 3.f}}) {
        SCOPED_TRACE(testing::Message() << "team " << c.team << " row " << c.row);
        auto* zeus = unit<BtlClient::DrawNodeZeus>(++id, "ZUS", 34, c.team, FXYH(12.f, c.row, 0.f));
        ASSERT_NE(nullptr, zeus);
        const float dir = static_cast<float>(zeus->getDir());
        EXPECT_EQ(c.team == 1 ? 1.f : -1.f, dir);
        step(zeus, 1);
        const float top = zeus->getBandTop();
        const float bottom = zeus->getBandBottom();
        EXPECT_LT(bottom, top);
        // The band's rows at the unit's column.
        EXPECT_FLOAT_EQ(kindkit::layerPoint(FXYH(12.f, static_cast<float>(rows), 0.f)).y, top);
        EXPECT_FLOAT_EQ(kindkit::layerPoint(FXYH(12.f, 0.f, 0.f)).y, bottom);
        // One skill step gives only a few strikes, so it is repeated to sample more positions. The
        // 10 frames at the end of a round let its strikes finish, so the next round looks at new
        // ones.
        for (int round = 0; round < 4; ++round) {
            step(zeus, 4, 4, 6);
            pump.step(4);
            for (const char* anm : {"eff02", "eff03"}) {
                for (AEAnm::AnmNode* strike : modelsPlaying(zeus, anm)) {
                    EXPECT_GT(strike->getPositionX() * dir, 0.f) << anm;
                    // Strikes are children of the unit and their positions are relative to it,
                    // while the band is given in layer coordinates. The unit's position has to be
                    // added before the two can be compared; the 0.01 absorbs rounding.
                    const float y = zeus->getPositionY() + strike->getPositionY();
                    EXPECT_GE(y, bottom - 0.01f);
                    EXPECT_LE(y, top + 0.01f);
                    EXPECT_EQ(zeus->calcZOrder() - 1, strike->getLocalZOrder());
                }
            }
            pump.step(10);
        }
        // The attack's five strikes land between the unit and twice four cells ahead, inside the band.
        zeus->requestAnm_ATK();
        EXPECT_EQ("atk", current(zeus));
        std::vector<AEAnm::AnmNode*> seen;
        // The attack's strikes begin at different frames and last only a short while, so one look
        // at the end would miss some. Every frame is searched instead, and the list of known nodes
        // keeps a strike from being counted twice.
        for (int frame = 0; frame < 55; ++frame) {
            pump.step();
            for (AEAnm::AnmNode* strike : modelsPlaying(zeus, "eff01")) {
                if (std::find(seen.begin(), seen.end(), strike) != seen.end()) continue;
                // Comparing by address works only as long as the address stays taken. A freed
                // strike could make room for a new one at the same place, which would then pass as
                // already seen and leave the count below 5. The extra reference is given back
                // after the loop.
                strike->retain();  // no later strike takes its place in memory
                seen.push_back(strike);
                // The layer distance to a point 4 cells ahead is the unit of measure. A strike may
                // lie up to twice that far, so the spread reaches around the aimed point but never
                // behind the unit.
                const float ahead = kindkit::layerPoint(FXYH(12.f + 4.f * dir, c.row, 0.f)).x - zeus->getPositionX();
                EXPECT_GE(strike->getPositionX() * dir, 0.f);
                EXPECT_LE(std::fabs(strike->getPositionX()), 2.f * std::fabs(ahead));
                const float y = zeus->getPositionY() + strike->getPositionY();
                EXPECT_GE(y, bottom - 0.01f);
                EXPECT_LE(y, top + 0.01f);
            }
        }
        EXPECT_EQ(5u, seen.size());
        for (AEAnm::AnmNode* strike : seen) strike->release();
        zeus->removeThisNode();
    }
}

// --- summoned and timed units -------------------------------------------------------------------

TEST_F(UnitKindTest, ABigSnowmanExplodesInTheBigPatternFromItsCreationOnAndASmallOneOnlyAfterItsNotice) {
    addSparkModel("SNM", {"std", "make", "timeup", "dead_wait", "dead"});
    addSparkEffects({"explos02"}, 1.f);
    int big = 0;
    int small = 0;
    // The burst table is returned as a pointer and its length through the second argument, so both
    // must be used together. Variant 3 gives the big pattern of 8 bursts, variant 0 the small one
    // of 4.
    BtlClient::DrawNodeSnowMan::getBursts(3, big);
    BtlClient::DrawNodeSnowMan::getBursts(0, small);
    EXPECT_EQ(8, big);
    EXPECT_EQ(4, small);
    struct Case {
        int kind;
        int noticeVariant;  // -1: no variant notice
        int variant;
        int bursts;
    };
    uint32_t id = 60;
    // Kind 77 starts with variant 3 and kind 76 with 0, without any notice. A notice then
    // outweighs the kind in both directions: 76 told variant 3 explodes with 8 bursts, and 77 told
    // variant 1 with only 4.
    for (const Case& c : {Case{77, -1, 3, 8}, Case{76, -1, 0, 4}, Case{76, 3, 3, 8}, Case{77, 1, 1, 4}}) {
        SCOPED_TRACE(testing::Message() << c.kind << " notice " << c.noticeVariant);
        auto* snowman = unit<BtlClient::DrawNodeSnowMan>(++id, "SNM", c.kind);
        ASSERT_NE(nullptr, snowman);
        if (c.noticeVariant >= 0) step(snowman, 3, c.noticeVariant);
        EXPECT_EQ(c.variant, snowman->getVariant());
        // The delayed effect nodes belong to the field and not to the snowman, and those of an
        // earlier case may still wait there. Remembering the children beforehand lets the test
        // count only what this explosion adds.
        std::set<engine::Node*> earlier(field->getChildren().begin(), field->getChildren().end());
        step(snowman, 5);
        std::vector<BtlClient::BattleDelayEffectNode*> holders;
        for (engine::Node* child : field->getChildren()) {
            auto* holder = dynamic_cast<BtlClient::BattleDelayEffectNode*>(child);
            if (holder && !earlier.count(holder)) holders.push_back(holder);
        }
        EXPECT_EQ(static_cast<size_t>(c.bursts), holders.size());
        // Each delayed burst sits at its offset from the cell 0.1 deeper, give or take its jitter.
        int count = 0;
        const BtlClient::ExplosionBurst* bursts = BtlClient::DrawNodeSnowMan::getBursts(c.variant, count);
        for (int i = 0; i < count; ++i) {
            const BtlClient::ExplosionBurst& b = bursts[i];
            // The unit stands at (10, 5), so a burst is expected around (10 + b.x, 5.1 + b.y).
            // Position may differ by the jitter of 0.2, with a little added for rounding, but the
            // delay must match exactly, and so must the height where the burst has no height
            // jitter.
            auto found = std::find_if(holders.begin(), holders.end(), [&](BtlClient::BattleDelayEffectNode* h) {
                const FXYH& at = h->getBattleFieldPos();
                const bool heightOk = b.heightJitter == 0 ? at.h == b.h : std::fabs(at.h - b.h) <= 0.2001f;
                return h->getDelayFrames() == b.delayFrames && std::fabs(at.x - (10.f + b.x)) <= 0.2001f &&
                       std::fabs(at.y - (5.1f + b.y)) <= 0.2001f && heightOk;
            });
            ASSERT_NE(holders.end(), found) << "burst " << i;
            // A matched node is taken out of the list, so that two bursts with similar values
            // cannot both be satisfied by the same node.
            holders.erase(found);
        }
        EXPECT_EQ(-1, snowman->getLifeState());
        EXPECT_EQ("dead", current(snowman));
        pump.step(10);
    }
}

TEST_F(UnitKindTest, AClosingAnimationShorterThanThirtyFramesStillKeepsTheUnitForThirty) {
    addSparkModel("SNM", {"std", "timeup", "dead"});
    addSparkModel("NMC", {"std", "timeup", "k_std", "k_out", "k_timeup", "dead"});
    addSparkModel("FSN", {"std", "dead"});
    // The closing time is the animation's length, but at least 30 frames: 10 and 0 are raised to
    // 30, while 45 stays. The units below have 10-frame animations and thus fall under the
    // minimum.
    EXPECT_EQ(30, BtlClient::getClosingFrames(10));
    EXPECT_EQ(30, BtlClient::getClosingFrames(0));
    EXPECT_EQ(45, BtlClient::getClosingFrames(45));
    struct Case {
        const char* model;
        int kind;
        int stepNo;
        const char* closing;
    };
    uint32_t id = 70;
    for (const Case& c : {Case{"SNM", 76, 6, "timeup"}, Case{"NMC", 91, 4, "k_timeup"}, Case{"FSN", 84, 0, "dead"}}) {
        SCOPED_TRACE(c.kind);
        DrawNodeChr* node = unit(++id, c.model, c.kind);
        ASSERT_NE(nullptr, node);
        if (c.kind == 91) step(node, 3);  // a harvest-ready child times out
        step(node, c.stepNo);
        EXPECT_EQ(c.closing, current(node));
        EXPECT_FALSE(node->getChrNode()->isEnableAnmLoop());
        // The animation has ended long before, at frame 10, and does not loop, yet the unit must
        // still be registered and show it at frame 29. Two frames later it has to be gone.
        pump.step(29);
        EXPECT_EQ(node, registry()->getChr(id));
        EXPECT_EQ(c.closing, current(node));  // the normal request keeps it
        pump.step(2);
        EXPECT_EQ(nullptr, registry()->getChr(id));
        // The unit's data record must go together with its node. The lookup accepts either a
        // missing entry or an empty one, and tests count() first because at() throws for an id
        // that is not in the map.
        EXPECT_EQ(nullptr, executor->getObjectDataMap().count(id) ? executor->getObjectDataMap().at(id) : nullptr);
    }
}

TEST_F(UnitKindTest, ASnowmanWithOneHpLeftShowsNoGaugeAndItsVariantsRenameOnlyWhatTheModelHas) {
    addSparkModel("SNM", {"std", "std_a", "walk", "atk_m", "make", "dead"});
    auto* snowman = unit<BtlClient::DrawNodeSnowMan>(3, "SNM", 76);
    ASSERT_NE(nullptr, snowman);
    snowman->setHpGauge(1, 100, 1);
    // The gauge's visibility follows in the unit's update, not in setHpGauge() itself, so a frame
    // has to pass before each check. The limit lies between 1 and 2 HP; the maximum of 100 plays
    // no part in it.
    pump.step();
    EXPECT_FALSE(snowman->getHpGauge()->isVisible());
    snowman->setHpGauge(2, 100, 1);
    pump.step();
    EXPECT_TRUE(snowman->getHpGauge()->isVisible());
    // Its gauge never moves to a duel partner.
    snowman->setDuelIDVissibleHP(4);
    snowman->setHpGauge(50, 100, 1);
    pump.step();
    EXPECT_TRUE(snowman->getHpGauge()->isVisible());

    // Variant 1 adds "_a" and variant 2 "_m" to a requested name, but only where the model has
    // such an animation. Here "std" becomes "std_a" while "walk" stays, and under variant 2 "atk"
    // becomes "atk_m" while "std" stays.
    step(snowman, 2, 1);
    EXPECT_EQ("make", current(snowman));
    snowman->tryAnmSafe("std");
    EXPECT_EQ("std_a", current(snowman));
    snowman->tryAnmSafe("walk");
    EXPECT_EQ("walk", current(snowman));
    step(snowman, 3, 2);
    snowman->tryAnmSafe("atk");
    EXPECT_EQ("atk_m", current(snowman));
    snowman->tryAnmSafe("std");
    EXPECT_EQ("std", current(snowman));
}

TEST_F(UnitKindTest, LilithsChildComesInTintedWithItsSummonPicturesAndExplodesAway) {
    addSparkModel("LLC", {"std", "std_a", "std_b", "explos_a", "dead"});
    addSparkModel("LLT", {"sk_eff01", "sk_eff02", "sk_eff03", "sk_eff04"});
    addSparkEffects({"LLTm_explos"}, 1.f);
    useSounds();
    // createSpecial() is called directly here, without the fixture's unit(), so the test has to
    // register the data record for id 3 itself before the node is made.
    executor->appendObjectData(3, ObjectData::CreateChr(kViewer, 3, 1));
    DrawNodeChr* made = DrawNodeChr::createSpecial(executor.get(), 3, request("LLC", 1), FXYH(10.f, 5.f, 0.f),
                                                   static_cast<DataBase::NeoSkillAction>(102), kViewer, 10000, 1, 0,
                                                   2, 150, 80, 0, nullptr);
    auto* child = dynamic_cast<BtlClient::DrawNodeLilithChild*>(made);
    ASSERT_NE(nullptr, child);
    field->addChild(child);
    child->tryAnmSafe("std");
    EXPECT_EQ("std_a", current(child));
    // The child begins at scale 0 with a violet tint and has its full size within 0.8 seconds. Its
    // base colour is checked only at 1.1 seconds, by which time the four summon pictures must have
    // left the field as well.
    EXPECT_EQ(0.f, child->getScaleX());
    EXPECT_EQ(engine::Color4B(128, 0, 128, 255), child->getChrNode()->getMonoColor());
    const auto pieces = holdersPlaying({"sk_eff01", "sk_eff02", "sk_eff03", "sk_eff04"});
    ASSERT_EQ(4u, pieces.size());
    // Only the second of the four pictures is stretched, 1.5 wide and 0.8 high. Reading it at
    // index 1 relies on the pictures being found in the order in which they were added.
    const auto wide = modelsPlaying(pieces[1], "sk_eff02");
    ASSERT_EQ(1u, wide.size());
    EXPECT_FLOAT_EQ(1.5f, wide[0]->getScaleX());
    EXPECT_FLOAT_EQ(0.8f, wide[0]->getScaleY());
    EXPECT_EQ(std::vector<std::string>{"SE_LLTM_SUMMON"}, heard.started());
    pump.runSeconds(0.8f);
    EXPECT_FLOAT_EQ(1.f, child->getScaleX());
    pump.runSeconds(0.3f);
    EXPECT_EQ(child->getBaseMonoColor(), child->getChrNode()->getMonoColor());
    EXPECT_TRUE(holdersPlaying({"sk_eff01", "sk_eff02", "sk_eff03", "sk_eff04"}).empty());

    step(child, 2, 1);
    EXPECT_EQ(1, child->getVariant());
    EXPECT_EQ("std_b", current(child));
    step(child, 1, 0);
    step(child, 3);
    EXPECT_EQ("explos_a", current(child));
    // Twice the length of the 10-frame animation passes, and still the picture must not fall back
    // to standing. The explosion comes with its own later step, and until then the child has to
    // hold this pose.
    pump.step(20);
    EXPECT_EQ("explos_a", current(child));  // kept while the explosion is pending
    // Counted before the step so that the 6 new delayed effects stand out. They are put on the
    // field and not on the child, which matters because the same step takes the child out of the
    // registry at once; as its children they would vanish with it.
    const int before = static_cast<int>(onField<BtlClient::BattleDelayEffectNode>().size());
    step(child, 4);
    EXPECT_EQ(6, static_cast<int>(onField<BtlClient::BattleDelayEffectNode>().size()) - before);
    EXPECT_EQ((std::vector<std::string>{"SE_LLTM_DEATH_BOM1", "SE_LLTM_BOM"}), heard.started());
    EXPECT_EQ(nullptr, registry()->getChr(3));
}

TEST_F(UnitKindTest, NmkChildrenArePlacedFromTheirMakerAndChangeWithTheirStages) {
    addSparkModel("NMK", {"std", "sk01"});
    addSparkModel("NMC", {"std", "put", "n_std", "n_out", "k_std", "k_out", "k_timeup", "dead", "walk"});
    useSounds();
    DrawNodeChr* maker = unit(3, "NMK", 90, 1, FXYH(4.f, 5.f, 0.f));
    ASSERT_NE(nullptr, maker);
    executor->appendObjectData(5, ObjectData::CreateChr(kViewer, 5, 1));
    // The last argument is the maker's id. The child looks up its maker through it when it is
    // placed, so the maker must exist first; its position is expected as the child's starting
    // point below.
    auto* child = dynamic_cast<BtlClient::DrawNodeNmkChild*>(DrawNodeChr::create(
        executor.get(), 5, request("NMC", 1), static_cast<DataBase::NeoSkillAction>(91), 10000, 1, 3));
    ASSERT_NE(nullptr, child);
    child->setBattleFieldPos(FXYH(8.f, 6.f, 0.f));
    field->addChild(child);
    EXPECT_EQ(1, child->getBulletMainEquipmentResourceIndex(0));
    // The placing step turns the child's current position into the target and moves it back to the
    // maker, so it must be given its final cell beforehand. It stays hidden for a few frames,
    // shows by the 7th and has reached (8, 6) by the 17th.
    step(child, 1, 6, 9);
    EXPECT_FALSE(child->isVisible());
    EXPECT_EQ(FXYH(4.f, 5.f, 0.f), child->getBattleFieldPos());
    EXPECT_EQ(FXYH(8.f, 6.f, 0.f), child->getPlacingTarget());
    pump.step(7);
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ("put", current(child));
    pump.step(10);
    EXPECT_EQ(FXYH(8.f, 6.f, 0.f), child->getBattleFieldPos());
    // Walking never takes over its own pictures.
    child->addWalkActionCount(1);
    // The model does have a "walk" animation, so the check is not met merely for want of one. The
    // child itself must refuse it even while it counts as walking.
    pump.step(12);
    EXPECT_NE("walk", current(child));
    child->addWalkActionCount(-1);
    step(child, 2);
    EXPECT_EQ("n_out", current(child));
    EXPECT_EQ(1, child->getBulletMainEquipmentResourceIndex(0));
    step(child, 3);
    EXPECT_EQ(3, child->getStage());
    EXPECT_EQ("k_out", current(child));
    // The equipment index depends on the stage: it is still 1 after step 2 and becomes 2 with
    // stage 3. Bullets of a child that is ready thus take their looks from another index than
    // those of a younger one.
    EXPECT_EQ(2, child->getBulletMainEquipmentResourceIndex(0));
    step(child, 6, 2);
    EXPECT_EQ("n_std", current(child));
    EXPECT_EQ((std::vector<std::string>{"SE_NMKM_PUT"}), heard.started());
    // The harvest: after its delay the child dies without smoke.
    step(child, 5, 4);
    // The harvest does not kill at once. The life state is still 0 right after the step and
    // becomes -1 within the 5 frames that cover the delay of 4.
    EXPECT_EQ(0, child->getLifeState());
    pump.step(5);
    EXPECT_EQ(-1, child->getLifeState());
    EXPECT_FALSE(child->isEffectDeadWithSmoke());
    // The maker's skill start plays its attack sound with its equipment's index.
    step(maker, 1);
    maker->setupNeoSkillDelaySE(1, 1);
    EXPECT_EQ(1, count(heard.started(), "SE_NMK_ATTACK_INIT1"));
}

TEST_F(UnitKindTest, TheBalloonHoldsItsShadowUpForThirtyFramesThenFollowsTheBaseRule) {
    addSparkModel("FSN", {"std", "dead"});
    auto* balloon = unit<BtlClient::DrawNodeChibiClopsFuusen>(3, "FSN", 84, 1, FXYH(10.f, 5.f, 2.f));
    ASSERT_NE(nullptr, balloon);
    EXPECT_EQ(30, balloon->getShadowHoldCounter());
    pump.step(10);
    EXPECT_EQ(20, balloon->getShadowHoldCounter());
    // The counter goes down by one a frame. 35 frames have passed by now, so the value 0 also
    // shows that it stops there and does not go on to -5.
    pump.step(25);
    EXPECT_EQ(0, balloon->getShadowHoldCounter());
    step(balloon, 1);
    EXPECT_FALSE(balloon->isEffectDeadWithSmoke());
}

// --- breath, beams and overlays -------------------------------------------------------------------

TEST_F(UnitKindTest, FireSizesFollowTheLevelAndTheFirstFireBurnsAtTheLargestScale) {
    struct Size {
        int level;
        int size;
        float minScale, maxScale;
    };
    // Each size covers five levels: 0 to 4 give size 0, 5 to 9 size 1, and from 10 on size 2, with
    // no further growth at 30. The smallest scale is 0.5 plus 0.25 per size, and the largest is
    // always 1 more.
    for (const Size& c : {Size{0, 0, 0.5f, 1.5f}, Size{4, 0, 0.5f, 1.5f}, Size{5, 1, 0.75f, 1.75f},
                          Size{9, 1, 0.75f, 1.75f}, Size{10, 2, 1.f, 2.f}, Size{30, 2, 1.f, 2.f}}) {
        SCOPED_TRACE(c.level);
        const int size = BtlClient::DrawNodeRedDragon::getFireSize(c.level);
        EXPECT_EQ(c.size, size);
        EXPECT_FLOAT_EQ(c.minScale, BtlClient::DrawNodeRedDragon::getFireMinScale(size));
        EXPECT_FLOAT_EQ(c.maxScale, BtlClient::DrawNodeRedDragon::getFireMaxScale(size));
    }
    addSparkModel("DRR", {"std", "atk", "sk01"});
    addSparkEffects({"DRR_sk_fire"}, 1.f);
    for (int level : {10, 4}) {
        SCOPED_TRACE(level);
        auto* dragon = unit<BtlClient::DrawNodeRedDragon>(3 + static_cast<uint32_t>(level), "DRR", 60);
        ASSERT_NE(nullptr, dragon);
        // Filled before the step, so that the children already on the field, among them the
        // dragon, are not taken for fires. Later insertions report true only for nodes not met
        // before.
        std::set<engine::Node*> seen(field->getChildren().begin(), field->getChildren().end());
        std::vector<engine::Node*> fires;
        step(dragon, 1, level);
        for (int frame = 0; frame < 14; ++frame) {
            pump.step();
            for (engine::Node* child : field->getChildren()) {
                if (seen.insert(child).second) {
                    child->retain();  // no later fire takes its place in memory
                    fires.push_back(child);
                }
            }
        }
        const int size = BtlClient::DrawNodeRedDragon::getFireSize(level);
        std::vector<float> scales;
        for (engine::Node* fire : fires) {
            // The scales are read after all 14 frames from nodes that may have left the field by
            // then. The reference taken when a fire was found keeps it valid until this point, and
            // is given back right after.
            scales.push_back(fire->getScaleY());
            fire->release();
        }
        ASSERT_EQ(12u, scales.size());
        EXPECT_FLOAT_EQ(BtlClient::DrawNodeRedDragon::getFireMaxScale(size), scales[0]);
        for (float scale : scales) {
            EXPECT_GE(scale, BtlClient::DrawNodeRedDragon::getFireMinScale(size));
            EXPECT_LE(scale, BtlClient::DrawNodeRedDragon::getFireMaxScale(size));
        }
        EXPECT_EQ(24, dragon->getFirstFireIndex());
        dragon->removeThisNode();
        // Lets the remaining fires and delayed actions of this dragon run out before the next one
        // is made.
        pump.step(40);
    }
}

TEST_F(UnitKindTest, AHighAttackThenALowOneShowBothOverlaysAndACancelTakesThemOff) {
    addSparkModel("DRB", {"std", "atk", "atk_h", "atk_eff", "atk_h_eff", "dead"});
    addSparkModel("DRR", {"std", "atk", "atk_h", "atk_eff", "atk_h_eff", "eff_sk", "sk01", "dead"});
    struct Case {
        const char* model;
        int kind;
        int overlayTag;
        int delay;
        int cancelStep;
    };
    uint32_t id = 80;
    // Both dragons follow the same rule with their own numbers: the overlay's tag, the frames
    // until it appears and the step that cancels it. The red one waits 17 frames, so its overlays
    // come long after the request.
    for (const Case& c : {Case{"DRB", 86, 1390, 1, 7}, Case{"DRR", 60, 1311, 17, 4}}) {
        SCOPED_TRACE(c.model);
        DrawNodeChr* dragon = unit(++id, c.model, c.kind, 2);
        ASSERT_NE(nullptr, dragon);
        dragon->requestAnm_ATK(1);
        EXPECT_EQ("atk_h", current(dragon));
        pump.step();
        dragon->requestAnm_ATK(0);
        EXPECT_EQ("atk", current(dragon));
        // Long enough for the overlay of the second request to appear while that of the first
        // still plays. For the red dragon the high one is 19 frames old by request but has been
        // visible only for a few of its 10 frames.
        pump.step(c.delay + 1);
        const auto high = modelsPlaying(dragon, "atk_h_eff");
        const auto low = modelsPlaying(dragon, "atk_eff");
        ASSERT_EQ(1u, high.size());
        ASSERT_EQ(1u, low.size());
        EXPECT_EQ(c.overlayTag, high[0]->getTag());
        EXPECT_EQ(c.overlayTag, low[0]->getTag());
        // Mirrored with the unit that faces left.
        EXPECT_FLOAT_EQ(-1.f, high[0]->getScaleX());
        step(dragon, c.cancelStep);
        // Both overlays share one tag, and getChildByTag() returns just one match. A null result
        // therefore means that the cancel removed them all; taking off only the first would leave
        // the other to be found here.
        EXPECT_EQ(nullptr, dragon->getChildByTag(c.overlayTag));
        // A cancel before the delayed overlay also stops it.
        dragon->requestAnm_ATK(0);
        // No frame passes between the request and the cancel, so the overlay does not exist yet
        // and there is no node to remove. The pending action has to be stopped, or the overlay
        // would still appear during the frames that follow.
        step(dragon, c.cancelStep);
        pump.step(c.delay + 2);
        EXPECT_EQ(nullptr, dragon->getChildByTag(c.overlayTag));
    }
}

TEST_F(UnitKindTest, WaterRingsReachNoFurtherThanTwoBelowTheFieldAndHalfARowPastItsTop) {
    const int rows = kindkit::fieldRows();
    struct Case {
        float row;
        int reach;
        float a, b;
    };
    const float top = static_cast<float>(rows) + 0.5f;
    // Scale A is the reach limited to row + 2, scale B the reach limited to rows + 0.5 - row, both
    // over 3.5. At row 0.3 with reach 4, A is cut to 2.3 and B keeps 4; at 0.7 below the last row
    // with reach 5, B is cut to 1.2 and A keeps 5.
    for (const Case& c : {Case{5.3f, 3, 3.f / 3.5f, 3.f / 3.5f}, Case{0.3f, 4, 2.3f / 3.5f, 4.f / 3.5f},
                          Case{static_cast<float>(rows) - 0.7f, 5, 5.f / 3.5f, (top - (rows - 0.7f)) / 3.5f}}) {
        SCOPED_TRACE(c.row);
        EXPECT_FLOAT_EQ(c.a, BtlClient::DrawNodeBlueDragon::getRingScaleA(c.row, c.reach));
        EXPECT_FLOAT_EQ(c.b, BtlClient::DrawNodeBlueDragon::getRingScaleB(c.row, c.reach, rows));
    }
    addSparkModel("DRB", {"std", "sk01", "eff_sk_groundA", "eff_sk_groundA_end", "eff_sk_groundB",
                          "eff_sk_groundB_end"});
    auto* dragon = unit<BtlClient::DrawNodeBlueDragon>(3, "DRB", 86, 2, FXYH(12.f, 0.f, 0.f));
    ASSERT_NE(nullptr, dragon);
    step(dragon, 8, 3, 0);
    const auto rings = holdersPlaying({"eff_sk_groundA", "eff_sk_groundB"});
    ASSERT_EQ(2u, rings.size());
    EXPECT_FLOAT_EQ(9.f, rings[0]->getBattleFieldPos().x);  // 3 cells ahead, facing left
    EXPECT_FLOAT_EQ(0.3f, rings[0]->getBattleFieldPos().y);
    pump.step(4);
    const auto a = modelsPlaying(rings[0], "eff_sk_groundA");
    ASSERT_EQ(1u, a.size());
    // The width is the reach of 3 over 3.6, negative because the dragon faces left. The height is
    // cut by the lower limit: the ring lies at row 0.3, so 0.3 + 2 = 2.3 replaces the reach of 3.
    EXPECT_FLOAT_EQ(-3.f / 3.6f, a[0]->getScaleX());
    EXPECT_FLOAT_EQ(2.3f / 3.5f, a[0]->getScaleY());
    // The end animations are included in the search, so the rings must have gone through their
    // whole course, main part and end, and not just switched from one to the other.
    pump.step(42);
    EXPECT_TRUE(holdersPlaying({"eff_sk_groundA", "eff_sk_groundB", "eff_sk_groundA_end", "eff_sk_groundB_end"})
                    .empty());
}

TEST_F(UnitKindTest, BeamsAreTwoHalfSeenCopiesThatLastAtLeastThreeFrames) {
    addSparkModel("NYA", {"std", "sk01", "dead", "NYA_sk_bem", "NYA_sk_bem_02", "NYA_sk_bem_03"});
    addSparkModel("CYP", {"std", "sk01", "CYP_sk_bem02"});
    auto* cat = unit<BtlClient::DrawNodeNyanko>(3, "NYA", 58);
    ASSERT_NE(nullptr, cat);
    EXPECT_EQ(1, cat->getBeamStrength());
    step(cat, 0, 1, 7);  // a strength out of range counts as 1
    // The strength picks the beam's model: 1 uses "NYA_sk_bem_02" and 2 plain "NYA_sk_bem". An
    // unknown value must become one of these, or there would be no model name to play.
    EXPECT_EQ(1, cat->getBeamStrength());
    auto beams = modelsPlaying(cat, "NYA_sk_bem_02");
    ASSERT_EQ(2u, beams.size());
    for (AEAnm::AnmNode* beam : beams) {
        EXPECT_EQ(DrawNodeChr::kNyankoBeamTag, beam->getTag());
        EXPECT_EQ(13, beam->getLocalZOrder());
        EXPECT_EQ(128, beam->getOpacity());
    }
    EXPECT_NE(beams[0]->getBlendFunc().dst, beams[1]->getBlendFunc().dst);  // the second adds
    EXPECT_TRUE(registry()->findChrIDArray(BtlClient::DrawNodeManager::kChrIDArrayBeam, 3));
    // The step asked for a duration of 1 frame, yet the beam is still there at its unchanged
    // opacity after 3. By frame 10 it has to be gone and the unit off the list of beaming units,
    // which must not outlive the beam.
    pump.step(3);
    EXPECT_EQ(128, modelsPlaying(cat, "NYA_sk_bem_02")[0]->getOpacity());
    pump.step(7);
    EXPECT_TRUE(modelsPlaying(cat, "NYA_sk_bem_02").empty());
    EXPECT_FALSE(registry()->findChrIDArray(BtlClient::DrawNodeManager::kChrIDArrayBeam, 3));

    step(cat, 0, 30, 2);
    EXPECT_EQ(2u, modelsPlaying(cat, "NYA_sk_bem").size());
    // Death comes while a 30-frame beam is running. Beam and list entry must go at once, without a
    // frame in between: a dead unit left on the list would count against the smoke limit of the
    // others.
    cat->runAction_DeadAndDisappear(2, 10, 0, 100, 1, 0, 0.f);
    EXPECT_EQ(nullptr, cat->getChildByTag(DrawNodeChr::kNyankoBeamTag));
    EXPECT_FALSE(registry()->findChrIDArray(BtlClient::DrawNodeManager::kChrIDArrayBeam, 3));

    DrawNodeChr* cyclops = unit(4, "CYP", 49);
    ASSERT_NE(nullptr, cyclops);
    cyclops->requestAnm_SKILL(1);
    EXPECT_EQ(2u, modelsPlaying(cyclops, "CYP_sk_bem02").size());
    pump.step(9);
    EXPECT_TRUE(modelsPlaying(cyclops, "CYP_sk_bem02").empty());
}

TEST_F(UnitKindTest, BeamSmokeShowsOnlyWhileTheBeamingUnitsDoNotExceedTheLimit) {
    addSparkModel("NYA", {"std", "sk01", "NYA_sk_bem_02"});
    addSparkEffects({"smoke_beam"}, 1.f);
    std::vector<BtlClient::DrawNodeNyanko*> cats;
    for (uint32_t id = 3; id < 6; ++id) {
        cats.push_back(unit<BtlClient::DrawNodeNyanko>(id, "NYA", 58, 1, FXYH(5.f + id, 3.f, 0.f)));
        ASSERT_NE(nullptr, cats.back());
        // The beams get 60 frames, and no frame is pumped until the end of the test, so all three
        // units stay on the list unless the test itself takes one off.
        step(cats.back(), 0, 60, 1);
    }
    EXPECT_EQ(3, registry()->getChrIDArrayCount(BtlClient::DrawNodeManager::kChrIDArrayBeam));
    struct Case {
        int limit;
        int smokes;
    };
    // Three units are beaming. A limit of 2 is exceeded and gives no smoke, while 3 is just met
    // and gives one, so the comparison includes the limit itself.
    for (const Case& c : {Case{2, 0}, Case{3, 1}, Case{9, 1}}) {
        SCOPED_TRACE(c.limit);
        const size_t before = field->getChildren().size();
        step(cats[0], 1, 4, c.limit);
        EXPECT_EQ(static_cast<size_t>(c.smokes), field->getChildren().size() - before);
    }
    step(cats[1], 2);  // cancelled: off the list
    EXPECT_EQ(2, registry()->getChrIDArrayCount(BtlClient::DrawNodeManager::kChrIDArrayBeam));
    const size_t before = field->getChildren().size();
    // The same limit of 2 that was refused before is accepted now, because the cancelled beam has
    // left the list and two units remain.
    step(cats[0], 1, 4, 2);
    EXPECT_EQ(1u, field->getChildren().size() - before);
    // This unit is removed without a cancel step. Its list entry must still disappear within a
    // frame, otherwise removed units would hold the count up for good.
    cats[2]->removeThisNode();
    pump.step();
    EXPECT_EQ(1, registry()->getChrIDArrayCount(BtlClient::DrawNodeManager::kChrIDArrayBeam));
}

TEST_F(UnitKindTest, OwlAndQbeLayTheirOneSkillOverlay) {
    addSparkModel("OWL", {"std", "sk01", "sk02", "eff01", "eff02"});
    addSparkModel("QBE", {"std", "sk01", "sk01_damage", "dead"});
    DrawNodeChr* owl = unit(3, "OWL", 64);
    ASSERT_NE(nullptr, owl);
    // The argument chooses the skill: -1 plays "sk02" with its overlay "eff02", 0 plays "sk01"
    // with "eff01". The overlay is laid in the same call, without waiting for a frame.
    owl->requestAnm_SHOT_SKILL(-1);
    EXPECT_EQ("sk02", current(owl));
    EXPECT_EQ(1u, modelsPlaying(owl, "eff02").size());
    owl->requestAnm_SHOT_SKILL(0);
    EXPECT_EQ("sk01", current(owl));
    EXPECT_EQ(1u, modelsPlaying(owl, "eff01").size());
    EXPECT_EQ(1331, modelsPlaying(owl, "eff01")[0]->getTag());
    pump.step(61);
    EXPECT_EQ(nullptr, owl->getChildByTag(1331));

    DrawNodeChr* qbe = unit(4, "QBE", 96);
    ASSERT_NE(nullptr, qbe);
    step(qbe, 1);
    ASSERT_EQ(1u, modelsPlaying(qbe, "sk01_damage").size());
    EXPECT_EQ(1410, qbe->getChildByTag(1410)->getTag());
    step(qbe, 6);
    EXPECT_EQ(nullptr, qbe->getChildByTag(1410));
    // Laid a second time to see it end by itself, since the first one was taken off by the cancel
    // step. Both ways must clear the tag.
    step(qbe, 1);
    pump.step(11);  // its own ten frames
    EXPECT_EQ(nullptr, qbe->getChildByTag(1410));
}

// --- modes and postures ----------------------------------------------------------------------------

TEST_F(UnitKindTest, ASleepingBerserkerKeepsSleepingWhileOnlyItsPrefixChanges) {
    addSparkModel("BSK", {"std", "sleep", "bsk:sleep", "bskON", "bskOFF", "bsk:std", "bsk:atk", "atk", "sk01"});
    struct Case {
        int kind;
        int arg;
        bool asleep;
        const char* shown;
        const char* prefix;
    };
    // Arguments 0 and 1 turn the mode on, 2 turns it off. With 1, kind 56 goes straight to its
    // attack while kind 10 still plays the change. For a sleeper the picture stays what it was and
    // only the prefix changes, so it wakes into the right set of animations.
    const Case cases[] = {
        {56, 0, false, "bskON", "bsk:"}, {56, 1, false, "bsk:atk", "bsk:"}, {10, 1, false, "bskON", "bsk:"},
        {56, 2, false, "bskOFF", ""},    {56, 0, true, "sleep", "bsk:"},    {56, 2, true, "bsk:sleep", ""},
        {10, 1, true, "sleep", "bsk:"},
    };
    uint32_t id = 90;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " arg " << c.arg << (c.asleep ? " asleep" : ""));
        DrawNodeChr* node = unit(++id, "BSK", c.kind);
        ASSERT_NE(nullptr, node);
        // Leaving the mode only makes sense from inside it, so the prefix is set by hand first. It
        // must come before the sleep request: this is why that case shows "bsk:sleep" and keeps
        // it, although the prefix is empty afterwards.
        if (c.arg == 2) node->setAnmPrefix("bsk:");
        if (c.asleep) node->tryAnmSafe("sleep");
        node->OnRequestAnm_SKILL(c.arg);
        EXPECT_EQ(c.shown, current(node));
        EXPECT_EQ(c.prefix, node->getAnmPrefix());
        EXPECT_EQ(c.arg != 2, static_cast<BtlClient::DrawNodeBerserkMode*>(node)->isBerserk());
    }
}

TEST_F(UnitKindTest, AGhostGoesInvisibleOnItsOwnSideAndPlaysItsFadeForTheOther) {
    addSparkModel("GST", {"std", "sk01", "inv:ON", "inv:std"});
    struct Case {
        int team;
        const char* shown;
        const char* prefix;
    };
    uint32_t id = 100;
    // Both sides play the same fade, but only the viewer's own ghost takes the "inv:" prefix and
    // goes on to "inv:std". The opposing one plays the fade once, without looping and with nothing
    // queued after it.
    for (const Case& c : {Case{1, "inv:ON", "inv:"}, Case{2, "inv:ON", ""}}) {
        SCOPED_TRACE(c.team);
        auto* ghost = unit<BtlClient::DrawNodeGhost>(++id, "GST", 52, c.team);
        ASSERT_NE(nullptr, ghost);
        ghost->OnRequestAnm_SKILL(0);
        EXPECT_FALSE(ghost->isShownToAll());
        EXPECT_EQ(c.shown, current(ghost));
        EXPECT_EQ(c.prefix, ghost->getAnmPrefix());
        EXPECT_EQ(c.team == 1 ? "inv:std" : "", ghost->getChrNode()->getNextAnmName());
        if (c.team == 2) {
            EXPECT_FALSE(ghost->getChrNode()->isEnableAnmLoop());
        }
    }
}

TEST_F(UnitKindTest, AHydraPlaysNeckVariantsOnlyWhereItsModelHasThemAndKeepsTheFrameOnARestore) {
    addSparkModel("HYD", {"std", "atk", "walk", "sk_L", "sk_R", "cut_neck_L", "cut_neck_R", "cut_neck_LR"});
    // This model has only part of the variants: standing and walking exist for "_B" and "_C",
    // attacking only for "_B". The other model has none, so the same neck state must fall back to
    // the plain names there.
    addSparkModel("HYB", {"std", "atk", "walk", "std_B", "atk_B", "walk_B", "std_C", "walk_C", "sk_R", "cut_neck_L"});
    auto* plain = unit<BtlClient::DrawNodeHydra>(3, "HYD", 73);
    auto* necked = unit<BtlClient::DrawNodeHydra>(4, "HYB", 73, 1, FXYH(14.f, 5.f, 0.f));
    ASSERT_NE(nullptr, plain);
    ASSERT_NE(nullptr, necked);
    EXPECT_EQ(1, plain->getCreateHpGaugeType());
    // Step 2 sets the neck state to its argument. In the checks below state 2 goes with the suffix
    // "_B" and state 1 with "_C".
    for (BtlClient::DrawNodeHydra* hydra : {plain, necked}) step(hydra, 2, 2);
    EXPECT_EQ(2, plain->getNeckState());
    plain->tryAnmSafe("atk");
    EXPECT_EQ("atk", current(plain));
    necked->tryAnmSafe("atk");
    EXPECT_EQ("atk_B", current(necked));
    // The skill of the second state swings the right neck, and the normal request keeps it.
    step(necked, 1);
    EXPECT_EQ("sk_R", current(necked));
    pump.step(3);
    EXPECT_EQ("sk_R", current(necked));
    // A cut plays as named and then takes the new state.
    step(necked, 4, 1);
    EXPECT_EQ("cut_neck_L", current(necked));
    // The state is already 1 while the cut is still playing. The picture catches up later: once
    // the 10-frame cut has ended, the next standing animation is the one of the new state.
    EXPECT_EQ(1, necked->getNeckState());
    pump.step(12);
    EXPECT_EQ("std_C", current(necked));
    // A restore restarts the walk in the new variant where it was.
    necked->tryAnmSafe("walk");
    EXPECT_EQ("walk_C", current(necked));
    pump.step(4);
    // The frame is read just before the restore and compared just after it, with no frame pumped
    // between. A walk restarted from 0 would visibly jump, so the new variant must pick up at the
    // same frame.
    const int frame = necked->getChrNode()->getCurrentFrame();
    step(necked, 3, 2);
    EXPECT_EQ("walk_B", current(necked));
    EXPECT_EQ(frame, necked->getChrNode()->getCurrentFrame());
    // Nothing to match: nothing changes.
    necked->getChrNode()->tryAnm("cut_neck_L");
    step(necked, 3, 1);
    EXPECT_EQ("cut_neck_L", current(necked));
}

TEST_F(UnitKindTest, APenguinsSwingSoundComesEveryTwiceItsRanksTornadoPlusOneFrames) {
    addSparkModel("PEN", {"std", "walk", "sk_atk", "sk_atkB", "sk_atkC", "sk_end"});
    useSounds();
    auto* penguin = unit<BtlClient::DrawNodePenguin>(3, "PEN", 81);
    ASSERT_NE(nullptr, penguin);
    const int tornado = penguin->getAnmMaxFrame("sk_atkC");
    // The expectations below are worked out from this length, so it is asserted first. With 10
    // frames the interval is 2 * 10 = 20.
    ASSERT_EQ(10, tornado);
    step(penguin, 0, 1);
    EXPECT_EQ((std::vector<std::string>{"SE_PEN_SKILLA", "SE_PEN_SWING1"}), heard.started());
    step(penguin, 1, 3);
    // The change to rank 3 starts only its own skill sound. Unlike the first step, it plays no
    // swing at once; that one comes from the counter.
    EXPECT_EQ(std::vector<std::string>{"SE_PEN_SKILLC"}, heard.started());
    EXPECT_EQ(2 * tornado, penguin->getSwingInterval());
    // Standing and walking both spin in the rank's tornado.
    penguin->tryAnmSafe("std");
    EXPECT_EQ("sk_atkC", current(penguin));
    std::vector<int> swings;
    // Runs for three full periods. An interval of 20 takes 21 frames from one swing to the next,
    // since the frame of the swing itself is counted too, which gives 21, 42 and 63.
    for (int frame = 1; frame <= 3 * (2 * tornado + 1); ++frame) {
        pump.step();
        for (const std::string& cue : heard.started()) {
            if (cue == "SE_PEN_SWING3") swings.push_back(frame);
        }
    }
    EXPECT_EQ((std::vector<int>{21, 42, 63}), swings);
    step(penguin, 2, -1);
    EXPECT_EQ("sk_end", current(penguin));
    // A counter of -1 means that no swing is pending. The 50 frames after it would be enough for
    // two more swings, so the single stop sound proves that the counter really rests.
    EXPECT_EQ(-1, penguin->getSwingCounter());
    pump.step(50);
    EXPECT_EQ(std::vector<std::string>{"SE_PEN_STOP"}, heard.started());
    penguin->tryAnmSafe("std");
    EXPECT_EQ("std", current(penguin));
    // In a duel without a rank the tornado stands still.
    penguin->setDuelIDVissibleHP(9);
    penguin->tryAnmSafe("sk_atkB");
    EXPECT_EQ("std", current(penguin));
}

TEST_F(UnitKindTest, TheGiantBabySitsDownToAttackAndSleepsSeated) {
    addSparkModel("BBY", {"std", "walk", "std_a", "std-atk", "atk", "atk-std", "sk01s", "sk01", "sk01e", "sk02",
                          "sleep", "sleep_a"});
    addSparkEffects({"BBY_sk_eff01"}, 1.f);
    auto* baby = unit<BtlClient::DrawNodeGiantBaby>(3, "BBY", 80);
    ASSERT_NE(nullptr, baby);
    EXPECT_FALSE(baby->isSitDowm());
    // An attack from a standing position cannot start right away: the first request plays the way
    // down, and the baby counts as seated from that moment. Only the second request, made once it
    // sits, plays the attack itself.
    baby->requestAnm_ATK();
    EXPECT_EQ("std-atk", current(baby));
    EXPECT_TRUE(baby->isSitDowm());
    pump.step(12);
    EXPECT_EQ("std_a", current(baby));
    baby->requestAnm_ATK();
    EXPECT_EQ("atk", current(baby));
    baby->requestAnm_Sleep();
    EXPECT_EQ("sleep_a", current(baby));
    // A few frames pass because the normal animation request could put the unseated "sleep" back
    // in place. The model has both, so the seated one must be chosen again.
    pump.step(3);
    EXPECT_EQ("sleep_a", current(baby));
    step(baby, 2);
    EXPECT_EQ("sk01s", current(baby));
    step(baby, 3, 4, 6);
    EXPECT_EQ("sk02", current(baby));
    EXPECT_EQ(3, baby->getSkillStage());
    // A cry without a base size keeps its picture's own size.
    EXPECT_FLOAT_EQ(1.5f, BtlClient::DrawNodeGiantBaby::getCryScale(4, 6));
    EXPECT_FLOAT_EQ(1.f, BtlClient::DrawNodeGiantBaby::getCryScale(0, 6));
    EXPECT_FLOAT_EQ(1.f, BtlClient::DrawNodeGiantBaby::getCryScale(-3, 6));
    step(baby, 3, 0, 6);
    pump.step(12);
    step(baby, 5);
    EXPECT_EQ(0, baby->getSkillStage());
}

TEST_F(UnitKindTest, TheFattySwordsmansWalkVariantNeverPlaysTwiceInARow) {
    addSparkModel("FAT", {"std", "walk", "walk02", "sk01"});
    auto* fatty = unit<BtlClient::DrawNodeFattySwordMan>(3, "FAT", 72);
    ASSERT_NE(nullptr, fatty);
    EXPECT_EQ(30, fatty->getWalkChance());
    fatty->addWalkActionCount(1);
    std::vector<std::string> loops;
    // The walk variant is drawn at random, so the test needs many loops. 1200 frames of 10-frame
    // animations give well over the 50 demanded below, and the name is noted only on frames in
    // which a loop was completed.
    for (int frame = 0; frame < 1200; ++frame) {
        pump.step();
        if (fatty->getChrNode()->isAnmLooped()) loops.push_back(current(fatty));
    }
    ASSERT_GT(loops.size(), 50u);
    int variants = 0;
    for (size_t i = 0; i < loops.size(); ++i) {
        if (loops[i] != "walk02") continue;
        ++variants;
        if (i + 1 < loops.size()) {
            EXPECT_NE("walk02", loops[i + 1]) << "loop " << i;
        }
    }
    // Without at least one variant the check in the loop would never have run, and the test would
    // pass without showing anything.
    EXPECT_GT(variants, 0);
    EXPECT_LE(fatty->getWalkChance(), 100);
    // Made inside the foods floor: hidden until it comes out, powered or not.
    fatty->OnCreateSpecial(request("FAT", 1), FXYH(10.f, 5.f, 0.f), kViewer);
    EXPECT_FALSE(fatty->getChrNode()->isVisible());
    // The unit is still hidden at this point; coming out takes some frames, after which the model
    // is visible and, being powered, 1.3 times its size.
    fatty->DrawFattySwordMan(true);
    pump.step(10);
    EXPECT_TRUE(fatty->getChrNode()->isVisible());
    EXPECT_FLOAT_EQ(1.3f, fatty->getChrNode()->getScaleX());
    // Both steps write the new maximum HP to the unit's data record, but read it from different
    // places: step 1 from its second argument, step 0 from its first.
    step(fatty, 1, 1, 900);
    EXPECT_EQ(900, executor->getObjectDataMap().at(3)->maxHp);
    step(fatty, 0, 700);
    EXPECT_EQ(700, executor->getObjectDataMap().at(3)->maxHp);
}

TEST_F(UnitKindTest, TheUncleHousesIdleVariantPlaysOnceAndTheValkyrieShootsFromItsPoints) {
    addSparkModel("UHS", {"std", "std02", "sk01", "shot_m"});
    auto* house = unit<BtlClient::DrawNodeUncleHouse>(3, "UHS", 57);
    ASSERT_NE(nullptr, house);
    std::vector<std::string> loops;
    for (int frame = 0; frame < 600; ++frame) {
        pump.step();
        if (house->getChrNode()->isAnmLooped()) loops.push_back(current(house));
    }
    int variants = 0;
    // Stops one short of the end because the last loop has no follower to look at. After each idle
    // variant the plain animation must come next, so the variant neither repeats nor stays.
    for (size_t i = 0; i + 1 < loops.size(); ++i) {
        if (loops[i] != "std02") continue;
        ++variants;
        EXPECT_EQ("std", loops[i + 1]);
    }
    EXPECT_GT(variants, 0);
    // The first argument picks the picture: 7 plays the skill, 2 a shot. Step 1 ends the skill and
    // returns the house to standing.
    step(house, 0, 7);
    EXPECT_EQ("sk01", current(house));
    step(house, 1, 7);
    EXPECT_EQ("std", current(house));
    step(house, 0, 2);
    EXPECT_EQ("shot_m", current(house));
    EXPECT_FALSE(house->isEffectDeadWithSmoke());

    addSparkModel("VAL", {"std", "sk01", "sk01_u", "shot_m", "shot_u"});
    struct Case {
        int team;
        int rank;
        const char* anm;
        float fx, fy;
    };
    uint32_t id = 110;
    for (const Case& c : {Case{1, 1, "shot_m", 0.6f, 0.8f}, Case{2, 1, "shot_u", 0.2f, 0.2f},
                          Case{1, 2, "sk01_u", 0.2f, 0.66f}}) {
        SCOPED_TRACE(c.anm);
        auto* valkyrie = unit<BtlClient::DrawNodeValkyrie>(++id, "VAL", 71, c.team);
        ASSERT_NE(nullptr, valkyrie);
        EXPECT_EQ(3, valkyrie->getBulletMainEquipmentResourceIndex(0));
        step(valkyrie, c.rank);
        EXPECT_EQ(c.rank, valkyrie->getRank());
        EXPECT_EQ(c.rank == 1 ? "sk01" : "sk01_u", current(valkyrie));
        // The animation is set directly after the rank, because the shot point goes by the
        // animation playing and not by the rank: rank 1 with "shot_u" uses that animation's point.
        valkyrie->getChrNode()->tryAnm(c.anm);
        FXYH shot;
        ASSERT_TRUE(valkyrie->getBulletShotPos(shot));
        const engine::Rect& r = valkyrie->getModelRect();
        const float dir = c.team == 1 ? 1.f : -1.f;
        // The point is a fraction of the model's size, divided by 60 to get cells. A model 60 wide
        // with 0.6 would shoot from 0.6 cells ahead, at x 10.6 for team 1 and 9.4 for team 2. Only
        // x is mirrored; the height is the same for both sides.
        EXPECT_FLOAT_EQ(10.f + dir * r.size.width * c.fx / 60.f, shot.x);
        EXPECT_FLOAT_EQ(r.size.height * c.fy / 60.f, shot.h);
    }
}

// --- the beetle's duel --------------------------------------------------------------------------------

const std::initializer_list<const char*> kBeetleAnms = {
    "std", "atk", "sk_ON", "sk_std", "sk_atk", "sk_OFF", "BET_sk_icon_ON", "BET_sk_icon_atk", "BET_sk_icon_OFF",
    "BET_sk_hpbar01", "BET_sk_hpbar02", "BET_sk_hpbar03", "BET_sk_effA_ON", "BET_sk_effA_atk", "BET_sk_effA_OFF"};

// Sets up the beetle with its duel animations, a plain opponent and the fight effect. Tests start
// a duel through open() and then let about half a second pass, in which both units walk to their
// places.
class DuelTest : public UnitKindTest {
protected:
    void SetUp() override {
        UnitKindTest::SetUp();
        addSparkModel("BET", kBeetleAnms);
        addSparkModel("GBX", {"std", "atk", "walk"});
        addSparkEffects({"BET_sk_figth"}, 1.f);
    }
    // The five opening steps as the simulation sends them, the enemy's HP and both return cells.
    void open(BtlClient::DrawNodeSamuraiBeetle* beetle, DrawNodeChr* enemy, int ownHp, int ownMax, int enemyHp,
              int enemyMax) {
        // The order matters: HP values and return cells are only stored, and step 3, which names
        // the enemy by its id, starts the duel with them. Sent earlier, it would start without the
        // values that the gauges and the way back need.
        step(beetle, 1, ownHp, ownMax);
        step(beetle, 2, enemyHp, enemyMax);
        step(beetle, 8, 2, 3);
        step(beetle, 9, 20, 6);
        step(beetle, 3, static_cast<int>(enemy->getObjectID()));
    }
};

TEST_F(DuelTest, ADuelNearACastleMeetsInsideTheFieldAndShowsItsDisplay) {
    const int columns = kindkit::fieldColumns();
    struct Case {
        float beetleX, enemyX;
        float meeting;
    };
    // The meeting column is kept between 6 and columns - 7. The units stand 3 cells to either side
    // of it, so the outer ones end at 3 and columns - 4, with room left to the castles.
    EXPECT_FLOAT_EQ(6.f, BtlClient::DrawNodeSamuraiBeetle::clampMeetingColumn(1.f, columns));
    EXPECT_FLOAT_EQ(static_cast<float>(columns - 7),
                    BtlClient::DrawNodeSamuraiBeetle::clampMeetingColumn(static_cast<float>(columns), columns));
    uint32_t id = 200;
    // The meeting point lies halfway between the two units: 8 and 14 give 11. For 1 and 3 the
    // middle is 2, which is raised to 6, and at the far end columns - 2 is lowered to columns - 7.
    for (const Case& c : {Case{1.f, 3.f, 6.f}, Case{static_cast<float>(columns - 3), static_cast<float>(columns - 1),
                                                   static_cast<float>(columns - 7)},
                          Case{8.f, 14.f, 11.f}}) {
        SCOPED_TRACE(c.beetleX);
        auto* beetle = unit<BtlClient::DrawNodeSamuraiBeetle>(++id, "BET", 79, 1, FXYH(c.beetleX, 4.f, 0.f));
        DrawNodeChr* enemy = unit(++id, "GBX", 1, 2, FXYH(c.enemyX, 5.f, 0.f));
        ASSERT_NE(nullptr, beetle);
        ASSERT_NE(nullptr, enemy);
        open(beetle, enemy, 500, 1000, 800, 1000);
        EXPECT_TRUE(beetle->isInDuel());
        EXPECT_EQ(1, beetle->getVoiceMode(nullptr));
        engine::Node* display = beetle->getChildByTag(1372);
        ASSERT_NE(nullptr, display);
        // The parts of the display are created with the duel but stay hidden until the units have
        // met. They are checked for existence first, as the visibility is read through the
        // pointer.
        for (int tag : {1001, 1003, 1004}) {
            ASSERT_NE(nullptr, display->getChildByTag(tag)) << tag;
            EXPECT_FALSE(display->getChildByTag(tag)->isVisible()) << tag;
        }
        EXPECT_EQ("sk_ON", current(beetle));
        pump.runSeconds(0.6f);
        EXPECT_FLOAT_EQ(c.meeting, beetle->getMeetingPoint().x);
        // The row is the enemy's and is not limited like the column. The beetle comes to it from
        // row 4 and stops at 4.8, a little off the enemy's 5.
        EXPECT_FLOAT_EQ(5.f, beetle->getMeetingPoint().y);
        EXPECT_EQ(FXYH(c.meeting - 3.f, 4.8f, 0.f), beetle->getBattleFieldPos());
        EXPECT_EQ(FXYH(c.meeting + 3.f, 5.f, 0.f), enemy->getBattleFieldPos());
        EXPECT_GE(beetle->getBattleFieldPos().x, 0.f);
        EXPECT_LT(enemy->getBattleFieldPos().x, static_cast<float>(columns));
        EXPECT_TRUE(display->isVisible());
        EXPECT_EQ(4, beetle->getDuelStep());
        EXPECT_NE(nullptr, beetle->getChildByTag(1370));
        EXPECT_NE(nullptr, enemy->getChildByTag(1371));
        EXPECT_FLOAT_EQ(300.f, display->getPositionY());
        // The link goes both ways, since each unit has to find the other. The end of a duel must
        // clear both, as the next test checks.
        EXPECT_EQ(enemy->getObjectID(), beetle->getDuelPartnerID());
        EXPECT_EQ(beetle->getObjectID(), enemy->getDuelPartnerID());
        // Its gauge and the enemy's grow opposite ways.
        auto* own = static_cast<BtlClient::DuelHpGauge*>(display->getChildByTag(1003));
        auto* other = static_cast<BtlClient::DuelHpGauge*>(display->getChildByTag(1004));
        EXPECT_EQ(1.f, own->getScaleX());
        EXPECT_EQ(-1.f, other->getScaleX());
        EXPECT_EQ("BET_sk_hpbar02", own->getBar()->getCurrentAnmName());
        EXPECT_EQ("BET_sk_hpbar03", other->getBar()->getCurrentAnmName());
        // During the duel its requests play the duel's own animations.
        beetle->tryAnmSafe("atk");
        EXPECT_EQ("sk_atk", current(beetle));
        // Ends the duel as a draw and waits until the units have gone back. The next case then
        // starts without a running duel or its pending actions.
        step(beetle, 7);
        pump.runSeconds(1.5f);
    }
}

TEST_F(DuelTest, ADrawSendsBothBackAWinOnlyTheBeetleAndALossOnlyTheEnemy) {
    useSounds();
    struct Case {
        int end;
        bool beetleBack, enemyBack;
        const char* sound;
    };
    uint32_t id = 300;
    // A win is step 5, a loss step 6 and a draw step 7. The side that lost stays where it stood in
    // the duel, which is why only the winner, or both after a draw, have a way back.
    for (const Case& c : {Case{7, true, true, "SE_BET_DRAW"}, Case{5, true, false, "SE_BET_END"},
                          Case{6, false, true, "SE_BET_END"}}) {
        SCOPED_TRACE(c.end);
        auto* beetle = unit<BtlClient::DrawNodeSamuraiBeetle>(++id, "BET", 79, 2, FXYH(16.f, 4.f, 0.f));
        DrawNodeChr* enemy = unit(++id, "GBX", 1, 1, FXYH(10.f, 5.f, 0.f));
        ASSERT_NE(nullptr, beetle);
        open(beetle, enemy, 500, 1000, 800, 1000);
        // The return cells of a beetle of the other side are mirrored.
        EXPECT_EQ(FXYH(static_cast<float>(kindkit::fieldColumns() - 3), 3.f, 0.f), beetle->getOwnReturnCell());
        EXPECT_EQ(FXYH(static_cast<float>(kindkit::fieldColumns() - 21), 6.f, 0.f), beetle->getEnemyReturnCell());
        pump.runSeconds(0.6f);
        // Called only to empty the record, so the cues of the opening are not counted with those
        // of the end.
        heard.started();
        const FXYH beetleStand = beetle->getBattleFieldPos();
        const FXYH enemyStand = enemy->getBattleFieldPos();
        step(beetle, c.end);
        // The duel state and both partner links end with the step itself, before the units have
        // moved. The enemy's id held by the beetle is checked as 0 only after the return, which
        // still needs to know whom to send back.
        EXPECT_FALSE(beetle->isInDuel());
        EXPECT_EQ(0u, beetle->getDuelPartnerID());
        EXPECT_EQ(0u, enemy->getDuelPartnerID());
        EXPECT_EQ("sk_OFF", current(beetle));
        const auto cues = heard.started();
        EXPECT_EQ(1, count(cues, c.sound));
        pump.runSeconds(0.9f);
        // After 0.9 seconds the beetle must still be at its place while the closing animation
        // runs; 0.5 seconds later the return has taken place. Going back at once would cut the end
        // of the duel off.
        EXPECT_EQ(beetleStand, beetle->getBattleFieldPos());
        // A won duel: one of the beetle's four voices half a second later.
        int voices = 0;
        // rfind() with position 0 matches only at the start of the cue, so this adds 1 for each
        // cue that begins with the voice prefix, whichever of the voices was drawn.
        for (const std::string& cue : heard.started()) voices += cue.rfind("SE_BET2_VOICE", 0) == 0;
        EXPECT_EQ(c.end == 5 ? 1 : 0, voices);
        pump.runSeconds(0.5f);
        EXPECT_EQ(c.beetleBack ? beetle->getOwnReturnCell() : beetleStand, beetle->getBattleFieldPos());
        EXPECT_EQ(c.enemyBack ? beetle->getEnemyReturnCell() : enemyStand, enemy->getBattleFieldPos());
        EXPECT_EQ(0u, beetle->getDuelEnemy());
        EXPECT_FALSE(beetle->getChildByTag(1372)->isVisible());
        EXPECT_EQ(nullptr, beetle->getChildByTag(1370));
        // After a loss its requests still play the duel's animations where the model has them.
        if (c.end == 6) {
            beetle->tryAnmSafe("atk");
            EXPECT_EQ("sk_atk", current(beetle));
        } else {
            beetle->tryAnmSafe("atk");
            EXPECT_EQ("atk", current(beetle));
        }
        if (c.end == 5) {
            bool voiced = false;
            // Looks at the cues taken right after the end step, saved before any frame passed. The
            // count above already found the voice in the later frames; this shows that it was not
            // there too early.
            for (const std::string& cue : cues) voiced |= cue.rfind("SE_BET2_VOICE", 0) == 0;
            EXPECT_FALSE(voiced);  // the voice comes half a second later
        }
    }
}

TEST_F(DuelTest, TheGaugesScaleByHpAndAnEnemyUpdateAtZeroHpLeavesItsGaugeAlone) {
    struct Bar {
        int hp, maxHp;
        float scale;
    };
    // The scale is HP + 1, but no more than the maximum, over 200000; HP of 0 or less gives 0. So
    // 99999 gives 100000 / 200000 = 0.5, and 1 gives 0.00001. A full unit of 1000 reaches 0.005
    // only: the bar shows absolute HP, not a share of the maximum.
    for (const Bar& b : {Bar{99999, 200000, 0.5f}, Bar{0, 200000, 0.f}, Bar{-5, 1000, 0.f}, Bar{1000, 1000, 0.005f},
                         Bar{1, 1000, 0.00001f}}) {
        EXPECT_FLOAT_EQ(b.scale, BtlClient::DuelHpGauge::getBarScale(b.hp, b.maxHp)) << b.hp;
    }
    auto* beetle = unit<BtlClient::DrawNodeSamuraiBeetle>(3, "BET", 79, 1, FXYH(8.f, 4.f, 0.f));
    DrawNodeChr* enemy = unit(4, "GBX", 1, 2, FXYH(14.f, 5.f, 0.f));
    ASSERT_NE(nullptr, beetle);
    open(beetle, enemy, 99999, 200000, 150000, 200000);
    pump.runSeconds(0.8f);
    engine::Node* display = beetle->getChildByTag(1372);
    auto* own = static_cast<BtlClient::DuelHpGauge*>(display->getChildByTag(1003));
    auto* other = static_cast<BtlClient::DuelHpGauge*>(display->getChildByTag(1004));
    EXPECT_FLOAT_EQ(1.f, own->getFrame()->getScaleX());
    EXPECT_FLOAT_EQ(0.5f, own->getFrame()->getScaleY());
    EXPECT_FLOAT_EQ(0.5f, own->getBar()->getScaleX());
    EXPECT_FLOAT_EQ(0.75f + 0.000005f, other->getBar()->getScaleX());
    // The enemy's HP reaches the enemy's gauge; at 0 HP nothing changes.
    enemy->setHpGauge(100000, 200000, 2);
    pump.step(7);
    EXPECT_FLOAT_EQ(100001.f * 0.000005f, other->getBar()->getScaleX());
    EXPECT_EQ(100000, beetle->getDuelEnemyHp());
    // An HP of 0 is ignored by the duel: the bar keeps its length and the beetle keeps the last
    // value of 100000. The outcome of the duel comes with its own step, not through this update.
    enemy->setHpGauge(0, 200000, 2);
    pump.step(7);
    EXPECT_FLOAT_EQ(100001.f * 0.000005f, other->getBar()->getScaleX());
    EXPECT_EQ(100000, beetle->getDuelEnemyHp());
    // The beetle's own HP goes to its own gauge.
    beetle->setHpGauge(40000, 200000, 1);
    pump.step(7);
    EXPECT_FLOAT_EQ(40001.f * 0.000005f, own->getBar()->getScaleX());
    // While the duel gauge shows the HP, the ordinary gauge over the unit stays hidden, even after
    // an update that would normally bring it up.
    EXPECT_FALSE(beetle->getHpGauge()->isVisible());
    // Erasing the beetle sends the units back at once.
    step(beetle, 7);
    // The erase cuts the usual wait short. An ordinary end still has the units standing after 0.9
    // seconds, so the enemy being on its cell after 0.5 shows that the return did not depend on
    // the erased beetle's delayed actions.
    beetle->eraseChrFunc();
    pump.runSeconds(0.5f);
    EXPECT_EQ(FXYH(20.f, 6.f, 0.f), enemy->getBattleFieldPos());
}

// --- through the executor ------------------------------------------------------------------------------

TEST_F(UnitKindTest, TheExecutorHandsEachSkillNoticeToItsUnitsKindAndANoticeForNothingDoesNothing) {
    // Notices go by the unit's record, not by the node, so the units here are made from a deck
    // that gives them their unit information. The check on the record's pointer below confirms
    // this before any notice is sent.
    buildViewerDeck();
    addSparkModel("MND", kMandragoraAnms);
    addSparkModel("NYA", {"std", "sk01", "NYA_sk_bem"});
    addSparkModel("BSK", {"std", "bskON", "bsk:std", "bsk:atk"});
    addSparkModel("TRO", {"std", "sk01", "sk_eff", "sk_eff01", "TRO_onara01", "TRO_onara02"});
    auto* plant = static_cast<BtlClient::DrawNodeMandragora*>(deckUnit(3, "MND", 63));
    auto* cat = static_cast<BtlClient::DrawNodeNyanko*>(deckUnit(4, "NYA", 58));
    DrawNodeChr* berserker = deckUnit(5, "BSK", 56);
    auto* troll = static_cast<BtlClient::DrawNodeTroll*>(deckUnit(6, "TRO", 62));
    ASSERT_NE(nullptr, executor->getObjectDataMap().at(3)->getUnitInfoPtr());

    // The arguments are the unit's id, the kind's number, the step and its values. The kind is
    // sent along and must fit the unit, which the mismatch further down relies on.
    EXPECT_TRUE(notice(3, 63, 0, 2));
    EXPECT_EQ("kyoro", current(plant));
    EXPECT_TRUE(notice(4, 58, 0, 5, 2));
    EXPECT_EQ(2u, modelsPlaying(cat, "NYA_sk_bem").size());
    EXPECT_TRUE(notice(5, 56, 1));
    EXPECT_EQ("bsk:atk", current(berserker));
    EXPECT_EQ("bsk:", berserker->getAnmPrefix());
    EXPECT_TRUE(notice(6, 62, 0, 4, 3));
    EXPECT_EQ(4, troll->getSmokeW());
    EXPECT_TRUE(notice(6, 62, 1, 0, 2));
    EXPECT_TRUE(troll->isJumping());
    // Another kind's number reaches no kind hook.
    EXPECT_TRUE(notice(3, 62, 0, 9, 9));
    EXPECT_EQ("kyoro", current(plant));
    // An unknown unit, or one without its record, changes nothing.
    EXPECT_TRUE(notice(77, 63, 0, 1));
    // Clearing the unit id leaves node and record in place but breaks the way to the unit's
    // information. Step 4 would land the troll, so the jump flag that stays set proves that the
    // step was not passed on.
    executor->getObjectDataMap().at(6)->unitID = 0;
    EXPECT_TRUE(notice(6, 62, 4));
    EXPECT_TRUE(troll->isJumping());
    pump.step(20);
}

TEST_F(UnitKindTest, StepsWithoutTheirExtraModelsOrEffectsChangeNothingFurther) {
    // Models with only a standing animation: no effect, overlay or extra model can be made.
    addSparkModel("BARE", {"std"});
    // The kinds covered by this test all share one bare model. Since nothing but standing exists,
    // every request for another animation, overlay or effect model comes back empty, and the code
    // has to cope with that.
    const int kinds[] = {10, 34, 49, 52, 56, 57, 58, 60, 62, 63, 64, 71, 72, 73, 76, 77, 79, 80, 81, 84, 86, 90, 91,
                         96, 102};
    uint32_t id = 500;
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        DrawNodeChr* node = unit(++id, "BARE", kind);
        ASSERT_NE(nullptr, node);
        for (int stepNo = 0; stepNo <= 11; ++stepNo) {
            // For the beetle, kind 79, step 3 names the duel enemy by id. 9999 belongs to no unit
            // made here, so this runs a duel start whose opponent cannot be found. The second call
            // walks through the sub-steps of step 0.
            step(node, stepNo, stepNo == 3 && kind == 79 ? 9999 : 2, 1);
            step(node, 0, stepNo, 1);
        }
        node->requestAnm_ATK();
        node->requestAnm_ATK(1);
        node->requestAnm_SHOT_SKILL(-1);
        node->OnRequestAnm_SKILL(1);
    }
    // Steps also leave delayed actions behind, and these run only when frames pass. There are no
    // expectations after the loop: the test holds if all of it runs to the end.
    pump.step(90);
}

}  // namespace
}  // namespace executortest
