/*
 * Turns the numbered steps of a skill command into animations, sounds, effects and timed actions
 * for eight unit kinds. OnNeoSkillEffect is the entry point of each, and p1 and p2 change meaning
 * with the kind and the step: a frame count, an object ID, a size or a level. Other units are
 * found by ID through DrawNodeManager when a step or callback runs, and a null result skips that
 * part. Fox and Succubus keep IDs between steps, so their later calls depend on what an earlier
 * step stored. Where a unit or its MasterSkill is missing, the skill numbers fall back to zero.
 */
#include "Battle/Client/DrawNodeGrabKinds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeDamageFloorSuccubusBall.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Client/ObjectData.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/Kinds/ChrParamFox.h"
#include "Battle/Simulation/Kinds/ChrParamGolem.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
// Seconds per frame at 30 frames a second. Frame counts are multiplied by it before they go to an
// action, so 15 frames become 0.5 seconds.
constexpr float kFrame = 1.f / 30.f;
constexpr int kSmokeZ = 15;

// The skill's start effect with its name; with the skill voice when asked.
void startSkill(DrawNodeChr* chr, const DataBase::UnitInfo* unit, bool voice) {
    // A missing unit or skill still plays a start, with effect 0 and an empty name, so callers
    // need no check of their own.
    const DataBase::MasterSkill* skill = unit ? unit->getMasterSkill() : nullptr;
    chr->runAction_NeoSkillStart(skill ? skill->nskillStartEffect : 0,
                                 unit ? unit->getNeoSkillName() : std::string(), 0, 0);
    if (voice) chr->setupNeoSkillDelaySE(1, 5);
}

// The random value is used directly as an index, so count must not be larger than the cue table
// passed with it.
void playOneOf(const DrawNodeChr* chr, const char* const* cues, int count) {
    kindkit::playSE(chr, cues[Util::PresentationRand(count)]);
}

// A missing model matches no name, so the callers then go on to the base class.
bool isCurrentOneOf(const AEAnm::ChrNode* model, std::initializer_list<const char*> names) {
    if (!model) return false;
    for (const char* name : names) {
        if (model->isCurrentAnm(name)) return true;
    }
    return false;
}

// Without a record it asks the facilitator for this unit's own. If there is none either, the
// facing decides: a direction above zero counts as the viewer's team. Rhino and GiantPanda take
// the sign of their column offsets from the answer.
bool onViewerTeam(const DrawNodeChr* chr, const ObjectData* record) {
    if (!record && chr->getFacilitator()) record = chr->getFacilitator()->getObjectData(chr->getObjectID());
    return record ? record->getTeamIndex() == CLDB::GetTeamIndexForCuurentUser() : chr->getDir() > 0;
}
}  // namespace

// --- Kng ---------------------------------------------------------------------------------------

void DrawNodeKng::OnNeoSkillEffect(int step, int p1, int, const DataBase::UnitInfo* unit, ObjectData*,
                                   const BattleServerCmd::CmdNeoSkillEffect*) {
    static const char* const kCatchCues[] = {"SE_KNG_SKILL_A1", "SE_KNG_SKILL_A2", "SE_KNG_SKILL_A3"};
    static const char* const kThrowCues[] = {"SE_KNG_SKILL_B1", "SE_KNG_SKILL_B2", "SE_KNG_SKILL_B3"};
    switch (step) {
        case 1: {
            tryAnmSafe("sk_catch", "sk_catch_std");
            startSkill(this, unit, false);
            playOneOf(this, kCatchCues, 3);
            // A repeated step 1 drops the grab still waiting from the one before, otherwise both
            // effects would go off.
            stopActionByTag(kGrabActionTag);
            // p1 is the wait in frames, with negative values taken as 0: p1 = 45 shows the grab
            // effect after 1.5 seconds.
            engine::Action* grab = engine::Sequence::create(
                engine::DelayTime::create(static_cast<float>(std::max(p1, 0)) * kFrame),
                engine::CallFunc::create([this] { createKngEffect(); }), nullptr);
            // The tag is how a later step 1 or ClientCancelAllAction finds this wait, so it has to
            // be set for the grab to be cancellable by name.
            grab->setTag(kGrabActionTag);
            runAction(grab);
            break;
        }
        case 2:
            tryAnmSafe("sk_catch_cancel", "std");
            break;
        case 3:
            tryAnmSafe("sk_lift", "sk_lift_std");
            break;
        case 6:
            tryAnmSafe("sk_throw", "std");
            playOneOf(this, kThrowCues, 3);
            break;
        default:
            break;
    }
}

// Runs from the delayed callback of step 1, so position and hands are read when the grab lands and
// not when the skill starts.
void DrawNodeKng::createKngEffect() {
    engine::Point hands(0.f, 0.f);
    // A failed lookup puts the offset back to zero, whatever it may have left in the point.
    if (chrNode && !chrNode->getNodePoint(hands, "hold05", false)) hands = engine::Point(0.f, 0.f);
    const FXYH& at = battleFieldPos;
    DrawNodeManager::sharedManager()->createEffect("KNG_sk_eff01", FXYH(at.x, at.y - 0.5f, at.h), hands,
                                                   GetZOrderOnFloor(), 1.f, 1.f);
    kindkit::playSE(this, "SE_WEP_GRAB");
}

// The base class cancels first, then the waiting grab is stopped for every type. The listed types
// also send the model back to its standing animation; others, such as the 12 that Rhino uses on
// its victim, leave the current animation to the caller.
void DrawNodeKng::ClientCancelAllAction(int cancelType) {
    DrawNodeChr::ClientCancelAllAction(cancelType);
    stopActionByTag(kGrabActionTag);
    switch (cancelType) {
        case 5:
        case 6:
        case 7:
        case 8:
        case 10:
        case 14:
        case 15:
            tryAnmSafe("std");
            break;
        default:
            break;
    }
}

// While one of the grab animations is current it answers true without calling the base class, so
// the base's normal special does not cut into the grab, lift or throw.
bool DrawNodeKng::requestAnm_NormalSpecial() {
    if (isCurrentOneOf(chrNode,
                       {"sk_catch", "sk_catch_std", "sk_catch_cancel", "sk_lift", "sk_lift_std", "sk_throw"})) {
        return true;
    }
    return DrawNodeChr::requestAnm_NormalSpecial();
}

// --- Rhino -------------------------------------------------------------------------------------

int DrawNodeRhino::flingColumn(int column, int cells, int width) {
    // std::clamp needs its lower bound not to exceed the upper one. On a field 8 wide the margin
    // would give 3, so the bound is raised to 4.
    const int high = std::max(width - kRightMargin, kMinColumn);
    // A positive cells value moves towards lower columns. On a field 30 wide the range is 4 to 25:
    // column 10 with 8 cells gives 2 and is held at 4, while column 10 with -20 cells gives 30 and
    // is held at 25.
    return std::clamp(column - cells, kMinColumn, high);
}

// Step 1 plays the opening. Step 2 does not move this unit: it takes p1 as the victim's ID, works
// out where the victim lands and hands the whole flight to the victim's own
// requestAnm_Rhino_Skill.
void DrawNodeRhino::OnNeoSkillEffect(int step, int p1, int, const DataBase::UnitInfo* unit, ObjectData* record,
                                     const BattleServerCmd::CmdNeoSkillEffect*) {
    if (step == 1) {
        tryAnmSafe("sk01", "std");
        startSkill(this, unit, true);
        return;
    }
    if (step != 2) return;
    DrawNodeChr* victim = DrawNodeManager::sharedManager()->getChr(static_cast<uint32_t>(p1));
    // The victim may already be gone from the table, or the ID may belong to something that is not
    // a DrawNodeChr.
    if (!victim) return;
    // Cancelling has to come before the fling is requested, or the cancel could take the new
    // flight with it.
    victim->ClientCancelAllAction(kVictimCancelType);
    const DataBase::MasterSkill* skill = unit ? unit->getMasterSkill() : nullptr;
    const int frames = skill ? skill->nskillParam1 : 0;
    const int flingHeight = skill ? skill->nskillParam2 : 0;
    const int distance = skill ? skill->nskillParam3 : 0;
    const int bounceFrames = skill ? skill->nskillParam4 : 0;
    const int bounceHeight = skill ? skill->nskillParam5 : 0;
    // Distance is mirrored by team: a distance of 6 is 6 cells for the viewer's team, towards
    // lower columns, and -6 for the other team, towards higher ones.
    const int cells = onViewerTeam(this, record) ? distance : -distance;
    const int width = facilitator ? facilitator->fieldWidth : kindkit::fieldColumns();
    const FXYH& from = victim->getBattleFieldPos();
    // The column is cut to a whole number before clamping, while row and height stay those of the
    // victim.
    const FXYH to(static_cast<float>(flingColumn(static_cast<int>(from.x), cells, width)), from.y, from.h);
    const engine::Point target = kindkit::layerPoint(to);
    const engine::Point top = kindkit::layerPoint(FXYH(from.x, from.y, static_cast<float>(flingHeight)));
    // The flight height is wanted in layer units, so it is the vertical gap between two converted
    // points: the start cell at flingHeight and the landing cell. The absolute value keeps it from
    // going negative.
    const int height = static_cast<int>(std::fabs(top.y - target.y));
    victim->requestAnm_Rhino_Skill(static_cast<float>(frames) * kFrame, to, height, kSpinDegrees, cells, bounceFrames,
                                   bounceHeight);
}

// --- Fox ---------------------------------------------------------------------------------------

void DrawNodeFox::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                   const BattleServerCmd::CmdNeoSkillEffect*) {
    // Both directions of the change wait this long, so the swap happens after the smoke has been
    // started.
    const float delay = static_cast<float>(BattleChr::FOX_CHANGE_DELAY_FRAME) * kFrame;
    // The longer side is used for width and height, which makes the smoke a square that covers a
    // tall or a wide model.
    const float size = std::max(modelRect.size.width, modelRect.size.height);
    switch (step) {
        case 0:
            tryAnmSafe("sk_ON", "std");
            startSkill(this, unit, true);
            break;
        case 1: {
            // Stored before the branch, so getChangedID answers correctly on both paths.
            changedID = static_cast<uint32_t>(p2);
            // A non-zero p1 skips smoke and delay: this unit goes at once and the other one is not
            // scaled.
            if (p1 != 0) {
                eraseChrFunc();
                break;
            }
            drawSmokeEffect(FXYH(battleFieldPos.x, battleFieldPos.y - 1.f, battleFieldPos.h), size, size);
            runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                               engine::CallFunc::create([this] { eraseChrFunc(); }), nullptr));
            // The other unit is held at scale zero for the same delay and then grows to full size
            // in 8 frames, about 0.27 seconds. If it has no node yet, this side of the change
            // still runs.
            if (DrawNodeChr* changed = DrawNodeManager::sharedManager()->getChr(changedID)) {
                changed->setScale(0.f);
                changed->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                            engine::ScaleTo::create(8.f * kFrame, 1.f), nullptr));
            }
            break;
        }
        case 2:
            // On the way back the other unit's ID arrives in p1, where step 1 has it in p2.
            // changeEndFunc reads it after the delay.
            changedID = static_cast<uint32_t>(p1);
            drawSmokeEffect(FXYH(battleFieldPos.x, battleFieldPos.y - 1.f, battleFieldPos.h), size, size);
            kindkit::playSE(this, "SE_FOX_RETURN");
            runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                               engine::CallFunc::create([this] { changeEndFunc(); }), nullptr));
            break;
        default:
            break;
    }
}

// Ends the change. The other unit is looked up again by ID because it may have been removed during
// the delay; this unit then comes back at full scale even if the other is gone.
void DrawNodeFox::changeEndFunc() {
    if (DrawNodeChr* changed = DrawNodeManager::sharedManager()->getChr(changedID)) {
        changed->eraseChrScaleZero(BattleChr::FOX_CHANGE_DELAY_FRAME);
    }
    setScale(1.f);
    tryAnmSafe("sk_OFF", "std");
    // A unit that comes back above the ground falls to height 0 on its own cell; one already down
    // needs no move.
    if (battleFieldPos.h > 0.f) {
        runAction(MoveTo::create(static_cast<float>(BattleChr::FOX_CHANGE_FALL_FRAME) * kFrame,
                                 FXYH(battleFieldPos.x, battleFieldPos.y, 0.f)));
    }
}

// The particle ratio grows with the shorter side: a size of 60 by 90 gives 1 + 60 / 30 = 3, and a
// size of zero gives 1.
void DrawNodeFox::drawSmokeEffect(const FXYH& pos, float w, float h) {
    AEAnm::ParticleBatchNode* smoke = AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio(
        "PSmokeDead", engine::Size(w, h), 1.f + std::min(w, h) / 30.f);
    // Checked before the holder is made, so a failed particle node leaves no empty holder on the
    // field.
    if (!smoke) return;
    BattleEffectNode* holder = kindkit::createFieldHolder(pos, kSmokeZ);
    if (!holder) return;
    // Lifts the smoke by half its height above the holder's cell.
    smoke->setPosition(engine::Point(0.f, h * 0.5f));
    holder->addChild(smoke, kSmokeZ);
}

// For the first 30 calls that find a model, the quad is shifted down by the unit's height in
// pixels: at height 2 the shift is minus two cell widths. The counter falls per call, not with
// time, and stands still while there is no model. After that the base class takes over.
void DrawNodeFox::setShadowPosOffset() {
    if (shadowHold > 0 && chrNode) {
        --shadowHold;
        chrNode->setMove1QuadPosOffset(0.f, -(battleFieldPos.h * FieldCoordInfo::getOneCellPixelWidth()));
        return;
    }
    DrawNodeChr::setShadowPosOffset();
}

// Answers true without the base class while either change animation is current, so neither is
// replaced halfway.
bool DrawNodeFox::requestAnm_NormalSpecial() {
    if (isCurrentOneOf(chrNode, {"sk_ON", "sk_OFF"})) return true;
    return DrawNodeChr::requestAnm_NormalSpecial();
}

// --- Succubus ----------------------------------------------------------------------------------

void DrawNodeSuccubus::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                        const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 0:
            // The ID must be stored before getSuccubusBall is called, since that reads it to find
            // the ball.
            ballFloorID = p1;
            kissedID = p2;
            if (DrawNodeDamageFloorSuccubusBall* ball = getSuccubusBall()) ball->initBall(static_cast<unsigned>(p2));
            runNeoSkillOpening(unit);
            break;
        case 1:
            if (DrawNodeDamageFloorSuccubusBall* ball = getSuccubusBall()) ball->playAnmKiss(p1);
            break;
        case 4:
            playAnmMeter(p1);
            break;
        default:
            break;
    }
}

// Looks the ball up afresh on each call instead of keeping a pointer, so a ball that has left the
// table reads as null. An ID of zero, or a floor of another class, gives null as well.
DrawNodeDamageFloorSuccubusBall* DrawNodeSuccubus::getSuccubusBall() const {
    if (ballFloorID == 0) return nullptr;
    return dynamic_cast<DrawNodeDamageFloorSuccubusBall*>(
        DrawNodeManager::sharedManager()->getDamageFloor(static_cast<uint32_t>(ballFloorID)));
}

// Raises the model's "hpbar" point by 16 percent, so a height of 100 becomes 116. Without that
// point it takes the top centre of the model rectangle and raises it by 20.8 percent.
void DrawNodeSuccubus::initParamBasePoint() {
    engine::Point point;
    if (chrNode && chrNode->getNodePoint(point, "hpbar", false)) {
        paramBasePoint = engine::Point(point.x, point.y * 1.16f);
        return;
    }
    paramBasePoint = engine::Point(modelRect.origin.x + modelRect.size.width * 0.5f,
                                   (modelRect.origin.y + modelRect.size.height) * 1.208f);
}

// Shows the meter for a level by cross-fading: a new node is added while the old one fades out.
// Two tags take turns, so the new meter can be told from the one it replaces.
void DrawNodeSuccubus::playAnmMeter(int level) {
    // Repeats are dropped, so the clip does not restart. The level starts at -1, which lets the
    // first request for level 0 through.
    if (level < 0 || level == meterLevel) return;
    const bool variant = unitID == kVariantUnit;
    // The level is part of the clip name: level 3 plays "meter3", or "bmeter3" for the variant
    // unit.
    const std::string anm = (variant ? "bmeter" : "meter") + std::to_string(level);
    AEAnm::AnmNode* meter = AEAnm::AnmNode::createUnit(variant ? "bSUC" : "SUC", anm);
    // Leaves before meterLevel changes, so the same level can be asked for again later.
    if (!meter) return;
    meter->tryAnm(anm);
    meter->setPosition(engine::Point(0.f, 0.f));
    const float sx = chrNode ? chrNode->getScaleX() : 1.f;
    const float sy = chrNode ? chrNode->getScaleY() : 1.f;
    // The scale copies the model's and is multiplied by the direction, so the meter is mirrored
    // when the direction is negative.
    meter->setScale(sx * static_cast<float>(getDir()), sy);
    meter->setAnmLoopEnabled(false);
    // A meter made while meters are hidden has to start hidden, because update acts only when the
    // state changes.
    meter->setVisible(meterVisible);
    int tag = kMeterTagA;
    if (engine::Node* old = getChildByTag(kMeterTagA)) {
        tag = kMeterTagB;
        // Clearing the tag takes the old meter out of reach of setVisibleAnmMeter and
        // deleteAnmMeter; it fades for a sixth of a second and removes itself.
        old->setTag(engine::Node::kInvalidTag);
        old->runAction(engine::Sequence::create(engine::FadeTo::create(1.f / 6.f, 0), engine::RemoveSelf::create(),
                                                nullptr));
    } else if (engine::Node* other = getChildByTag(kMeterTagB)) {
        other->setTag(engine::Node::kInvalidTag);
        other->runAction(engine::Sequence::create(engine::FadeTo::create(1.f / 6.f, 0), engine::RemoveSelf::create(),
                                                  nullptr));
    }
    addChild(meter, kMeterZ, tag);
    meterLevel = level;
    // Level 0 is the empty start shown by OnInit, so it makes no sound.
    if (level != 0) kindkit::playSE(this, "SE_WEP_BUFF");
}

void DrawNodeSuccubus::deleteAnmMeter() {
    // Loops on each tag until no child has it. Meters already fading have lost their tag and go by
    // themselves.
    for (int tag : {kMeterTagA, kMeterTagB}) {
        while (engine::Node* meter = getChildByTag(tag)) meter->removeFromParentAndCleanup(true);
    }
    // Back to -1, so a later request for any level, 0 included, is drawn again.
    meterLevel = -1;
}

void DrawNodeSuccubus::setVisibleAnmMeter(bool on) {
    // The flag is kept even when no meter exists, because playAnmMeter applies it to the next one.
    meterVisible = on;
    for (int tag : {kMeterTagA, kMeterTagB}) {
        if (engine::Node* meter = getChildByTag(tag)) meter->setVisible(on);
    }
}

void DrawNodeSuccubus::update(float dt) {
    DrawNodeChr::update(dt);
    // While stabbed is set the meter's visibility is left alone, otherwise the next frame could
    // undo the hiding done in OnStabStart.
    if (stabbed || !chrNode) return;
    // The meter waits until the model has its full width, so it does not show while the model is
    // still growing, at 0.9 for instance.
    const bool shown = isVisible() && chrNode->getScaleX() >= 1.f;
    if (meterVisible && !shown) {
        setVisibleAnmMeter(false);
    } else if (!meterVisible && shown) {
        setVisibleAnmMeter(true);
    }
}

void DrawNodeSuccubus::OnStabStart() {
    setVisibleAnmMeter(false);
    DrawNodeChr::OnStabStart();
}

// The ball is a floor node of its own and has to be told; the meter is a child of this node and is
// taken off directly.
void DrawNodeSuccubus::OnRequestAnm_DEAD() {
    if (DrawNodeDamageFloorSuccubusBall* ball = getSuccubusBall()) ball->deadModeON();
    deleteAnmMeter();
}

// --- the ground effects ------------------------------------------------------------------------

void DrawNodeGiantPanda::OnNeoSkillEffect(int step, int, int, const DataBase::UnitInfo* unit, ObjectData* record,
                                          const BattleServerCmd::CmdNeoSkillEffect*) {
    if (step == 1) {
        runNeoSkillOpening(unit);
        return;
    }
    if (step != 2) return;
    // Width, depth and offset come from the skill. Without one all three are zero and the five
    // puffs land on the unit's own cell.
    const DataBase::MasterSkill* skill = unit ? unit->getMasterSkill() : nullptr;
    const float w = skill ? static_cast<float>(skill->nskillParam1) : 0.f;
    const float d = skill ? static_cast<float>(skill->nskillParam2) : 0.f;
    float o = skill ? static_cast<float>(skill->nskillParam3) : 0.f;
    // The offset is mirrored for the other team, like Rhino's distance, so the impact lies on the
    // matching side.
    if (!onViewerTeam(this, record)) o = -o;
    const FXYH c(battleFieldPos.x + o, battleFieldPos.y, battleFieldPos.h);
    struct Puff {
        float x, y;
        int delay;
    };
    // Positions are fractions of width and depth, followed by a delay. With width 4 and depth 2
    // the first puff lands 2.4 columns up and 0.2 rows down from the centre, with delay 4.
    const Puff puffs[] = {{0.6f, -0.1f, 4}, {-0.3f, -0.3f, 6}, {0.1f, -0.6f, 5}, {0.3f, 0.6f, 7}, {-0.5f, 0.1f, 8}};
    for (const Puff& p : puffs) {
        DrawNodeManager::sharedManager()->createDelayEffect("smoke_spread_golem",
                                                            FXYH(c.x + p.x * w, c.y + p.y * d, c.h),
                                                            engine::Point(0.f, 0.f), kSmokeZ, 1.2f, 1.2f, p.delay);
    }
}

// Step 1 plays the opening with a ground clip attached to the unit. Step 2 sends the blast over
// the field, with p1 and p2 as its two extents.
void DrawNodeaGLM::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                    const BattleServerCmd::CmdNeoSkillEffect*) {
    if (step == 1) {
        requestAnm_SKILL(0);
        startSkill(this, unit, true);
        if (AEAnm::AnmNode* ground = AEAnm::AnmNode::createUnit("aGLM", "eff_sk_ground")) {
            ground->tryAnm("eff_sk_ground");
            addChild(ground);
            // The ground clip is a child of the unit and is taken off after 58 frames, about 1.9
            // seconds.
            kindkit::removeAfter(ground, 58.f * kFrame);
        }
        return;
    }
    if (step != 2) return;
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    const FXYH& at = battleFieldPos;
    // The total time follows the larger extent: 3 by 5 gives 5 times the interval.
    registry->createSpreadEffect(at, static_cast<float>(p1), static_cast<float>(p2),
                                 std::max(p1, p2) * Battle::GolemSkill_IntervalFrame, "aGLM_neppuu");
    // Two more blasts stand at the ends of the first extent: p1 = 6 puts them 3 columns to either
    // side.
    const float half = 0.5f * static_cast<float>(p1);
    registry->createDelayEffect("aGLM_neppuu", FXYH(at.x + half, at.y, at.h + 3.f), engine::Point(0.f, 0.f), kSmokeZ,
                                1.f, 1.f, 5);
    registry->createDelayEffect("aGLM_neppuu", FXYH(at.x - half, at.y, at.h + 3.1f), engine::Point(0.f, 0.f), kSmokeZ,
                                1.f, 1.f, 5);
}

// Step 2 sounds every time it arrives, but repeats the start effect only when p1 is not zero.
void DrawNodeOni::OnNeoSkillEffect(int step, int p1, int, const DataBase::UnitInfo* unit, ObjectData*,
                                   const BattleServerCmd::CmdNeoSkillEffect*) {
    if (step == 1) {
        runNeoSkillOpening(unit);
    } else if (step == 2) {
        kindkit::playSE(this, "SE_ONI_MAME1");
        if (p1 != 0) startSkill(this, unit, false);
    }
}

// p1 chooses between two skill animations: 2 plays "sk02", anything else the ordinary skill
// request. The start effect and voice follow in both cases.
void DrawNodeNbb::OnNeoSkillEffect(int step, int p1, int, const DataBase::UnitInfo* unit, ObjectData*,
                                   const BattleServerCmd::CmdNeoSkillEffect*) {
    if (step != 1) return;
    if (p1 == 2) {
        tryAnmSafe("sk02", "std");
    } else {
        requestAnm_SKILL(0);
    }
    startSkill(this, unit, true);
}

}  // namespace BtlClient
