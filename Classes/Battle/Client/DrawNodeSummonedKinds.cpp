/*
 * Turns the numbered skill steps of several summoned units, and of one maker, into animations,
 * sounds, effects and timed removal. The variant or stage is stored before an animation is
 * requested, because convertAnmName builds the real name from it. Closing animations run once, and
 * an action on the unit itself erases it after a wait taken from getClosingFrames. Explosions take
 * an offset table and pass it to burst, which places one main effect and a set of delayed ones
 * around the unit's cell. Step numbers have their own meaning in each class.
 */
#include "Battle/Client/DrawNodeSummonedKinds.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Client/HpGauge.h"
#include "GUI/Shader/MonochromaticColorTo.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {

// Pattern for the big variant. The second row, for example, starts an effect after 4 frames at
// scale 0.4, shifted by -1.2 in x, -6.6 in y and 0.7 in height, with the common height jitter.
const ExplosionBurst kSnowManBig[] = {
    {0.f, -3.4f, 0.f, 0.5f, 2, 1},  {-1.2f, -6.6f, 0.7f, 0.4f, 4, 1}, {-3.6f, 0.7f, 0.f, 0.5f, 4, 0},
    {2.f, -6.8f, 0.8f, 0.4f, 5, 1}, {-2.3f, 1.f, 1.5f, 0.5f, 6, 1},   {3.2f, 0.4f, 0.f, 0.5f, 5, 1},
    {2.2f, 1.f, 1.6f, 0.5f, 4, 1},  {0.f, 2.f, 2.2f, 0.5f, 6, 1},
};
// Pattern for the other snowman variants, with half as many delayed effects as the big one.
const ExplosionBurst kSnowManSmall[] = {
    {-1.5f, -2.f, 0.f, 0.4f, 3, 0},
    {2.f, -1.f, 1.f, 0.4f, 5, 1},
    {-2.f, 2.f, 0.8f, 0.4f, 4, 1},
    {0.5f, -2.f, 0.f, 0.4f, 6, 1},
};
// The delays run from 3 to 8 frames, and the two last effects to start are also the highest and
// use the fine height jitter.
const ExplosionBurst kLilithChild[] = {
    {-1.5f, -2.f, 1.5f, 0.4f, 3, 1}, {2.f, -1.f, 2.4f, 0.4f, 5, 1}, {-2.f, 2.f, 1.8f, 0.4f, 4, 1},
    {0.5f, 2.f, 1.5f, 0.4f, 6, 1},   {-1.f, 0.f, 3.5f, 0.4f, 7, 2}, {0.5f, 0.f, 4.5f, 0.4f, 8, 2},
};

constexpr float kMainBurstScale = 0.6f;
constexpr float kMainBurstRaise = 0.1f;
const engine::Color4B kSummonTint{128, 0, 128, 255};

// (r - 1) x step with r one of 0, 1, 2.
float jitter(float step) { return static_cast<float>(Util::PresentationRand(3) - 1) * step; }

// Plays the main effect at once, then queues the delayed ones relative to the same raised point.
// For a unit at (5, 5, 0), the row {-1, 0, 3.5, 0.4, 7, 2} gives x 3.8, 4 or 4.2, y 4.9, 5.1 or
// 5.3 and height 3.4, 3.5 or 3.6, after 7 frames.
void burst(const char* effect, const FXYH& cell, const ExplosionBurst* bursts, int count) {
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    // The raise is added to y, not to the height, and the delayed effects inherit it.
    const FXYH at(cell.x, cell.y + kMainBurstRaise, cell.h);
    registry->createEffectOnFieldWithScale(effect, at, kMainBurstScale);
    for (int i = 0; i < count; ++i) {
        const ExplosionBurst& b = bursts[i];
        const float dh = b.heightJitter == 0 ? 0.f : jitter(b.heightJitter == 2 ? 0.1f : 0.2f);
        const FXYH pos(at.x + b.x + jitter(0.2f), at.y + b.y + jitter(0.2f), at.h + b.h + dh);
        registry->createDelayEffect(effect, pos, engine::Point(0.f, 0.f), 0, b.scale, b.scale, b.delayFrames);
    }
}

}  // namespace

// An animation of 18 frames gives a wait of 30, one of 45 gives 45, so a long animation is not cut
// short.
int getClosingFrames(int animationFrames) { return std::max(kClosingMinFrames, animationFrames); }

// --- snowman -----------------------------------------------------------------------------------

void DrawNodeSnowMan::OnInit() { variant = static_cast<int>(neoSkillKind) == 77 ? kBigVariant : 0; }

void DrawNodeSnowMan::setHpGauge(int hp, int maxHp, int teamIndex) {
    // Its last point of HP is its melting: no gauge for it.
    if (hp > 1) DrawNodeBase::setHpGauge(hp, maxHp, teamIndex);
}

// Variant 1 turns "make" into "make_a" and variant 2 into "make_m", while others, the big one
// included, keep the plain name. A changed name points into the caller's buffer, so it is valid
// only as long as that buffer lives unchanged.
const char* DrawNodeSnowMan::convertAnmName(const char* name, std::string& buffer) const {
    if (variant != 1 && variant != 2) return name;
    buffer = std::string(name) + (variant == 1 ? "_a" : "_m");
    return buffer.c_str();
}

bool DrawNodeSnowMan::requestAnm_NormalSpecial() {
    return isCurrentAnm("make") || isCurrentAnm("timeup") || isCurrentAnm("dead_wait");
}

// Returns a static table that the caller must not free, and writes its length to count. Any
// variant but the big one gets the small pattern.
const ExplosionBurst* DrawNodeSnowMan::getBursts(int variant, int& count) {
    if (variant == kBigVariant) {
        count = static_cast<int>(sizeof(kSnowManBig) / sizeof(kSnowManBig[0]));
        return kSnowManBig;
    }
    count = static_cast<int>(sizeof(kSnowManSmall) / sizeof(kSnowManSmall[0]));
    return kSnowManSmall;
}

void DrawNodeSnowMan::OnNeoSkillEffect(int step, int p1, int, const DataBase::UnitInfo*, ObjectData*,
                                       const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 2:
            // Set before the request, so that the animation name gets the suffix of the new
            // variant.
            variant = p1;
            tryAnmSafe("make", "std");
            break;
        case 3:
            variant = p1;
            tryAnmSafe("std");
            break;
        case 4:
            tryAnmSafe("dead_wait");
            break;
        case 5:
            explode();
            break;
        case 6: {
            tryAnmSafe("timeup");
            setAnmLoopEnabled(false);
            // The lambda holds a bare this, but it runs as an action of this same node. The wait
            // is at least 30 frames, even if the animation is shorter.
            const int frames = getClosingFrames(getAnmMaxFrame("timeup"));
            runAction(engine::Sequence::create(engine::DelayTime::create(kindkit::framesToSec(frames)),
                                               engine::CallFunc::create([this] { deleteSnowMan(); }), nullptr));
            break;
        }
        default:
            break;
    }
}

// Starts the effects and the death together. The unit is made visible first, so that its death
// shows even if it was hidden before.
void DrawNodeSnowMan::explode() {
    int count = 0;
    const ExplosionBurst* bursts = getBursts(variant, count);
    burst("explos02", battleFieldPos, bursts, count);
    if (hpGauge) hpGauge->setVisible(false);
    if (chrNode) chrNode->setOverrideOpacityEnabled(false);
    setVisible(true);
    // lifeState changes only if the death animation was accepted.
    if (requestAnm_DEAD(0.f)) lifeState = -1;
    stopLoopSE();
    setupNeoSkillDelaySE(1, 3);
}

// --- Lilith's child ----------------------------------------------------------------------------

const char* DrawNodeLilithChild::convertAnmName(const char* name, std::string& buffer) const {
    buffer = std::string(name) + (variant == 0 ? "_a" : "_b");
    return buffer.c_str();
}

const ExplosionBurst* DrawNodeLilithChild::getBursts(int& count) {
    count = static_cast<int>(sizeof(kLilithChild) / sizeof(kLilithChild[0]));
    return kLilithChild;
}

void DrawNodeLilithChild::OnNeoSkillEffect(int step, int p1, int, const DataBase::UnitInfo*, ObjectData*,
                                           const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 1:
        case 2:
            variant = p1;
            tryAnmSafe("std");
            break;
        case 3:
            // Clears gauge, condition models, labels and badges and stops the movement, leaving
            // just the body to play "explos" once. The unit remains until step 4 erases it.
            if (hpGauge) hpGauge->setVisible(false);
            if (chrNode) chrNode->setOverrideOpacityEnabled(false);
            setVisible(true);
            clearConditionModel();
            eraseAllDebugConditionLabel();
            stopMoveAction();
            setVisibleBadge(false);
            setVisibleOniBeansGrow(false);
            stopLoopSE();
            tryAnmSafe("explos");
            setAnmLoopEnabled(false);
            kindkit::playSE(this, "SE_LLTM_DEATH_BOM1");
            break;
        case 4: {
            int count = 0;
            const ExplosionBurst* bursts = getBursts(count);
            burst("LLTm_explos", battleFieldPos, bursts, count);
            kindkit::playSE(this, "SE_LLTM_BOM");
            // Comes last, because the burst and the sound still use this unit's position and node.
            eraseChrFunc();
            break;
        }
        default:
            break;
    }
}

// The unit unfolds sideways while its summoning effect plays. It stays at zero width for 0.5 s and
// widens in 0.25 s; at 0.75 s the tint starts to fade to the base colour, ending at 0.95 s.
void DrawNodeLilithChild::OnCreateSpecial(const AEAnm::CreateInfo&, const FXYH&, unsigned, int, int p1, int p2, int,
                                          ObjectData*) {
    summonEffect(p1, p2);
    // Read before the width is set to zero, as it is the width the unit must return to.
    const float scaleX = getScaleX();
    setScaleX(0.f);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::ScaleTo::create(0.25f, scaleX, getScaleY()), nullptr));
    // Without a model there is nothing to tint, but the widening above still runs.
    if (!chrNode) return;
    chrNode->setMonoColor(kSummonTint);
    chrNode->runAction(engine::Sequence::create(engine::DelayTime::create(0.75f),
                                                MonochromaticColorTo::create(0.2f, baseMonoColor), nullptr));
}

// Builds the effect from four pieces around the unit's cell. The two percentages scale just the
// second piece: 120 and 80 give 1.2 in width and 0.8 in height.
void DrawNodeLilithChild::summonEffect(int percentA, int percentB) {
    if (!DrawNodeManager::sharedManager()->getDrawNodeParent()) return;
    struct Piece {
        float dy;
        const char* anm;
        float scaleX, scaleY;
    };
    const Piece pieces[] = {
        {-0.5f, "sk_eff01", 1.f, 1.f},
        {0.5f, "sk_eff02", static_cast<float>(percentA) / 100.f, static_cast<float>(percentB) / 100.f},
        {0.5f, "sk_eff03", 0.7f, 0.7f},
        {-0.6f, "sk_eff04", 1.f, 1.f},
    };
    for (const Piece& piece : pieces) {
        AEAnm::AnmNode* model = AEAnm::AnmNode::createUnit("LLT", piece.anm);
        // A missing model costs only its own piece, whereas a missing holder ends the whole
        // effect, the sound included.
        if (!model) continue;
        BattleEffectNode* holder =
            kindkit::createFieldHolder(FXYH(battleFieldPos.x, battleFieldPos.y + piece.dy, battleFieldPos.h));
        if (!holder) return;
        model->setScale(piece.scaleX, piece.scaleY);
        model->setAnmLoopEnabled(false);
        holder->addChild(model);
        // Each piece plays once, shrinks to nothing in 0.1 s and then removes itself from its
        // holder.
        model->runAction(engine::Sequence::create(
            engine::DelayTime::create(kindkit::framesToSec(model->getAnmFrameCount(piece.anm))),
            engine::ScaleTo::create(0.1f, 0.f), engine::RemoveSelf::create(), nullptr));
    }
    kindkit::playSE(this, "SE_LLTM_SUMMON");
}

// --- Nmk and its child -------------------------------------------------------------------------

void DrawNodeNmk::OnNeoSkillEffect(int step, int, int, const DataBase::UnitInfo* unit, ObjectData*,
                                   const BattleServerCmd::CmdNeoSkillEffect*) {
    if (step != 1) return;
    Facilitator::runSkillStart(this, unit);
    // Group 5 is passed on to the base class by the override below, which handles group 1 itself.
    setupNeoSkillDelaySE(1, 5);
}

void DrawNodeNmk::setupNeoSkillDelaySE(int arg, int voiceGroup) {
    if (voiceGroup == 1) {
        playSE_with_MainEquipIndex("SE_NMK_ATTACK_INIT");
        return;
    }
    DrawNodeChr::setupNeoSkillDelaySE(arg, voiceGroup);
}

// Stage 2 turns "std" into "n_std" and stage 3 into "k_std". In other stages the name is returned
// as it came and the buffer is not touched.
const char* DrawNodeNmkChild::convertAnmName(const char* name, std::string& buffer) const {
    if (stage != 2 && stage != 3) return name;
    buffer = std::string(stage == 2 ? "n_" : "k_") + name;
    return buffer.c_str();
}

// "std" and "dead" count here too, unlike in the snowman's test.
bool DrawNodeNmkChild::requestAnm_NormalSpecial() {
    for (const char* name : {"put", "k_timeup", "out", "std", "dead"}) {
        if (isCurrentAnm(name)) return true;
    }
    return false;
}

void DrawNodeNmkChild::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo*, ObjectData*,
                                        const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 1: {
            stage = 1;
            // The unit's own cell is saved before it is moved to its maker, since it is the goal
            // of the later move. If the maker is not found, the unit stays where it is.
            placingTarget = battleFieldPos;
            placingMoveFrames = p2;
            if (const DrawNodeChr* maker = DrawNodeManager::sharedManager()->getChr(creatorID)) {
                setBattleFieldPos(maker->getBattleFieldPos());
            }
            setVisible(false);
            // With p1 = 12 and p2 = 20 the unit is hidden for 12 frames, then appears and needs 20
            // more to reach its cell. The move length is kept in a member because the lambda reads
            // it after this call has returned.
            runAction(engine::Sequence::create(
                engine::DelayTime::create(kindkit::framesToSec(p1)), engine::CallFunc::create([this] {
                    setVisible(true);
                    runAction(MoveTo::create(kindkit::framesToSec(placingMoveFrames), placingTarget));
                    tryAnmSafe("put", "std");
                    kindkit::playSE(this, "SE_NMKM_PUT");
                }),
                nullptr));
            break;
        }
        case 2:
        case 3:
            // The step number itself becomes the stage, which sets the name prefix and also the
            // bullet resource index, 2 for stage 3 and 1 otherwise.
            stage = step;
            tryAnmSafe("out", "std");
            kindkit::playSE(this, step == 2 ? "SE_NMKM_BORN" : "SE_NMKM_CHANGE");
            break;
        case 4: {
            tryAnmSafe("timeup");
            kindkit::playSE(this, "SE_NMKM_TIMEUP");
            setAnmLoopEnabled(false);
            const int frames = getClosingFrames(getAnmMaxFrame("timeup"));
            runAction(engine::Sequence::create(engine::DelayTime::create(kindkit::framesToSec(frames)),
                                               engine::CallFunc::create([this] { deleteNmkChild(); }), nullptr));
            break;
        }
        case 5:
            // The gauge goes at once, while the death and its sound wait for p1 frames.
            if (hpGauge) hpGauge->setVisible(false);
            runAction(engine::Sequence::create(engine::DelayTime::create(kindkit::framesToSec(p1)),
                                               engine::CallFunc::create([this] {
                                                   if (chrNode) chrNode->setOverrideOpacityEnabled(false);
                                                   setVisible(true);
                                                   if (requestAnm_DEAD(0.f)) lifeState = -1;
                                                   stopLoopSE();
                                                   kindkit::playSE(this, "SE_NMKM_SHOT");
                                               }),
                                               nullptr));
            break;
        case 6:
            // Sets the stage directly, without the "out" animation or a sound. A value other than
            // 2 or 3 leaves the running animation alone.
            stage = p1;
            if (stage == 2 || stage == 3) tryAnmSafe("std");
            break;
        default:
            break;
    }
}

// --- the ChibiClops balloon --------------------------------------------------------------------

void DrawNodeChibiClopsFuusen::OnNeoSkillEffect(int step, int, int, const DataBase::UnitInfo*, ObjectData*,
                                                const BattleServerCmd::CmdNeoSkillEffect*) {
    if (step == 0) {
        tryAnmSafe("dead");
        setAnmLoopEnabled(false);
        kindkit::playSE(this, "SE_CYCM_DEATH1");
        // The frames of "dead" set the wait before the unit is erased, again with a minimum of 30.
        const int frames = getClosingFrames(getAnmMaxFrame("dead"));
        runAction(engine::Sequence::create(engine::DelayTime::create(kindkit::framesToSec(frames)),
                                           engine::CallFunc::create([this] { deleteFuusen(); }), nullptr));
    } else if (step == 1) {
        inAir = true;
    }
}

// For its first 30 calls with a model, the shadow is pushed down by the full height: with a cell
// of 40 pixels, height 2 gives -80. After that the base class places it. The counter counts calls,
// not time, and calls without a model do not use it up.
void DrawNodeChibiClopsFuusen::setShadowPosOffset() {
    if (shadowHold > 0 && chrNode) {
        chrNode->setMove1QuadPosOffset(0.f, -(battleFieldPos.h * FieldCoordInfo::getOneCellPixelWidth()));
        --shadowHold;
        return;
    }
    DrawNodeChr::setShadowPosOffset();
}

}  // namespace BtlClient
