/*
 * Plays a unit's leap with a cloud and a ring of smoke, steered by the step numbers that reach
 * OnNeoSkillEffect. Steps 0 and 1 store the smoke extents and ring variant and start the leap, 2
 * and 3 add and fade the cloud, 4 puts the unit back on the ground and 5 cancels. While the
 * jumping flag is set, both position setters swap the incoming height for the jump's own. The ring
 * is built by a delayed callback that reads the stored values only then, so they must be in place
 * before it fires.
 */
#include "Battle/Client/DrawNodeTroll.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {

// Indexed by animation frame: a small hop peaks at frame 6 (0.94), the main leap at frame 37
// (7.34) and a bounce at frame 56 (0.76). The table must stay in step with the frames of "sk01",
// or the unit's height drifts away from its pose.
const float kJumpHeights[DrawNodeTroll::kJumpTableSize] = {
    0,      0.2687, 0.4029, 0.5371, 0.6713, 0.8057, 0.94,   0.75,   0.5599, 0.37,   0.18,   0,      0,      0,
    0,      0,      0.2392, 0.6919, 1.1529, 1.616,  2.077,  2.533,  2.9817, 3.4208, 3.8486, 4.2635, 4.6636, 5.047,
    5.4116, 5.7555, 6.076,  6.3703, 6.6351, 6.8664, 7.0594, 7.2081, 7.305,  7.34,   7.2705, 7.0841, 6.8055, 6.4519,
    6.0362, 5.5681, 5.0557, 4.5054, 3.9231, 3.3141, 2.6834, 2.0369, 1.3816, 0.7278, 0.0943, 0,      0,      0.35,
    0.76,   0.7466, 0.7334, 0.72,   0.3566, 0,      0,      0,      0,      0,      0,      0,      0};

// These tags let later steps find the running cloud and the pending landing sound again.
constexpr int kCloudTag = DrawNodeChr::kTrollCloudTag;
constexpr int kLandingSoundTag = DrawNodeChr::kTrollLandingSoundTag;
constexpr float kCloudFadeSec = 0.1f;
constexpr float kDeadLowerSec = 0.7f;
constexpr float kPuffFadeSec = 2.f / 3.f;
// The only p1 value with which step 5 also ends the jump.
constexpr int kCancelClearsJump = 11;

struct Offset {
    float x, y;
};
// Start offsets in cells and end factors of W and H, per ring variant.
const Offset kStart10[] = {{2, 0},     {1.4f, 1.4f},   {0.5f, 1.9f},  {-0.5f, 1.9f},  {-1.4f, 1.4f},
                           {-2, 0},    {-1.4f, -1.4f}, {-0.5f, -1.9f}, {0.5f, -1.9f}, {1.4f, -1.4f}};
// Each end table is its start table halved and must keep the same order, since index i of both
// describes one puff. With W = H = 2 a puff would end where it starts.
const Offset kEnd10[] = {{1, 0},      {0.7f, 0.7f},   {0.25f, 0.95f},  {-0.25f, 0.95f}, {-0.7f, 0.7f},
                         {-1, 0},     {-0.7f, -0.7f}, {-0.25f, -0.95f}, {0.25f, -0.95f}, {0.7f, -0.7f}};
const Offset kStart12[] = {{2, 0},   {1.4f, 1},   {0.8f, 1.8f},   {0, 2},  {-0.8f, 1.8f},  {-1.4f, 1},
                           {-2, 0},  {-1.4f, -1}, {-0.8f, -1.8f}, {0, -2}, {0.8f, -1.8f},  {1.4f, -1}};
const Offset kEnd12[] = {{1, 0},  {0.7f, 0.5f},   {0.4f, 0.9f},   {0, 1},  {-0.4f, 0.9f}, {-0.7f, 0.5f},
                         {-1, 0}, {-0.7f, -0.5f}, {-0.4f, -0.9f}, {0, -1}, {0.4f, -0.9f}, {0.7f, -0.5f}};
const Offset kStart8[] = {{2, 0}, {1.2f, -1.6f}, {0, -2}, {-1.2f, -1.6f}, {-2, 0}, {-1.414f, 1.414f}, {0, 2},
                          {1.414f, 1.414f}};
const Offset kEnd8[] = {{1, 0}, {0.6f, -0.8f}, {0, -1}, {-0.6f, -0.8f}, {-1, 0}, {-0.707f, 0.707f}, {0, 1},
                        {0.707f, 0.707f}};

}  // namespace

float DrawNodeTroll::getJumpHeight(int frame) {
    if (frame < 0 || frame >= kJumpTableSize) return 0.f;
    return kJumpHeights[frame];
}

// Only the height is replaced; x and y pass through, so the unit can still be moved across the
// field in mid-jump.
FXYH DrawNodeTroll::jumpPlacement(const FXYH& pos) const {
    if (!jumping) return pos;
    FXYH out = pos;
    // While "sk01" plays, the table decides: at frame 37 the height is 7.34. In another animation,
    // or without a model, the last height is held rather than taken from the caller.
    out.h = chrNode && isCurrentAnm("sk01") ? getJumpHeight(chrNode->getCurrentFrame()) : battleFieldPos.h;
    return out;
}

void DrawNodeTroll::setBattleFieldPos(const FXYH& pos) { DrawNodeChr::setBattleFieldPos(jumpPlacement(pos)); }

void DrawNodeTroll::setBattleFieldPos(const FXYH& pos, const engine::Point& offset) {
    DrawNodeChr::setBattleFieldPos(jumpPlacement(pos), offset);
}

void DrawNodeTroll::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                     const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 0:
            smokeW = p1;
            smokeH = p2;
            Facilitator::runSkillStart(this, unit);
            setupNeoSkillDelaySE(1, 5);
            break;
        case 1: {
            // Stored before startJump, whose delayed callback picks the ring by it.
            ringVariant = p2;
            stopSlideAction(kFlashSlideActionTag);
            inAir = true;
            startJump();
            auto* landing = engine::Sequence::create(
                engine::DelayTime::create(kindkit::framesToSec(kLandingSoundFrames)), engine::CallFunc::create([this] {
                    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance)
                        sound->playEnvSE("SE_ENV_FARMER_BOX", getPosition(), 1.f);
                }),
                nullptr);
            // Tagged so that step 5 can silence a landing that no longer happens.
            landing->setTag(kLandingSoundTag);
            runAction(landing);
            jumping = true;
            break;
        }
        case 2:
            if (EffectWithParticle* cloud = EffectWithParticleCache::sharedCache()->createEffect("TRO_onaraK")) {
                cloud->setPosition(engine::Point(0.f, 0.f));
                cloud->setUseParentPosToZunoticleEnabled(true);
                addChild(cloud, 0, kCloudTag);
            }
            break;
        case 3:
            stopCloud();
            break;
        case 4: {
            // Cleared before the position is set: setBattleFieldPos goes through jumpPlacement,
            // which would otherwise replace the ground height of 0 with the jump's height.
            jumping = false;
            inAir = false;
            stopCloud();
            FXYH ground = battleFieldPos;
            ground.h = 0.f;
            setBattleFieldPos(ground);
            break;
        }
        case 5:
            // Cancelling drops the cloud and the pending sound in every case, but the height
            // override ends only for the one p1 value; otherwise the unit keeps its jump height.
            stopCloud();
            stopActionByTag(kLandingSoundTag);
            if (p1 == kCancelClearsJump) jumping = false;
            break;
        default:
            break;
    }
}

// Steps 3, 4 and 5 all come here, so the cloud may be gone already or never have been created.
void DrawNodeTroll::stopCloud() {
    engine::Node* cloud = getChildByTag(kCloudTag);
    if (!cloud) return;
    // Untagged while it fades, so that a second stop finds nothing.
    cloud->setTag(-1);
    cloud->runAction(
        engine::Sequence::create(engine::FadeTo::create(kCloudFadeSec, 0), engine::RemoveSelf::create(), nullptr));
}

void DrawNodeTroll::startJump() {
    // Copied now because the ring starts later, when battleFieldPos may already have changed with
    // the leap.
    smokeStart = battleFieldPos;
    tryAnmSafe("sk01", "std");
    struct Part {
        const char* anm;
        float dy;
    };
    // Two effects at the take-off cell, a tenth of a cell to either side of the unit in depth and
    // slightly raised. A missing one is skipped without stopping the other.
    for (const Part& part : {Part{"sk_eff", 0.1f}, Part{"sk_eff01", -0.1f}}) {
        AEAnm::AnmNode* effect = createUnitAnm(part.anm);
        if (!effect) continue;
        BattleEffectNode* holder =
            kindkit::createFieldHolder(FXYH(smokeStart.x, smokeStart.y + part.dy, smokeStart.h + 0.1f));
        if (!holder) continue;
        effect->setScale(static_cast<float>(getDir()), 1.f);
        effect->setAnmLoopEnabled(false);
        holder->addChild(effect);
        kindkit::removeAfter(effect, kindkit::framesToSec(kJumpEffectFrames));
    }
    if (!chrNode) return;
    // The ring's values are read when this callback runs, not when it is queued.
    runAction(engine::Sequence::create(engine::DelayTime::create(kindkit::framesToSec(kSmokeWaitFrames)),
                                       engine::CallFunc::create([this] { startSmokeRing(); }), nullptr));
}

// Start offsets are fixed, while end factors are scaled by w and h. With variant 2, w = 6 and h =
// 4, the second puff runs from (1.4, 1) to (4.2, 2). Variants other than 1 and 2 give the ring of
// eight. The result is the number of entries written, cut to capacity.
int DrawNodeTroll::getSmokePuffs(int variant, float w, float h, PuffPath* out, int capacity) {
    const Offset* starts = kStart8;
    const Offset* ends = kEnd8;
    int n = 8;
    if (variant == 1) {
        starts = kStart10;
        ends = kEnd10;
        n = 10;
    } else if (variant == 2) {
        starts = kStart12;
        ends = kEnd12;
        n = 12;
    }
    n = std::min(n, capacity);
    for (int i = 0; i < n; ++i) out[i] = PuffPath{starts[i].x, starts[i].y, ends[i].x * w, ends[i].y * h};
    return n;
}

void DrawNodeTroll::startSmokeRing() {
    if (!DrawNodeManager::sharedManager()->getDrawNodeParent()) return;
    // Twelve is the largest ring, so no variant is cut short; a bigger table needs both this size
    // and the capacity argument raised.
    PuffPath paths[12];
    const int n = getSmokePuffs(ringVariant, static_cast<float>(smokeW), static_cast<float>(smokeH), paths, 12);
    // The longer extent sets one travel time for the whole ring: 5 by 3 takes 5 * 4 = 20 frames,
    // and all puffs arrive together.
    const float seconds = kindkit::framesToSec(kSmokeFramesPerCell * std::max(smokeW, smokeH));
    const float columns = static_cast<float>(kindkit::fieldColumns());
    const float rows = static_cast<float>(kindkit::fieldRows());
    for (int i = 0; i < n; ++i) {
        const FXYH from(smokeStart.x + paths[i].startX, smokeStart.y + paths[i].startY, 0.f);
        FXYH to(smokeStart.x + paths[i].endX, smokeStart.y + paths[i].endY, 0.f);
        // Only the end point is pulled in, not the time, so a puff stopped by the field's edge
        // drifts more slowly than the rest.
        to.x = std::max(0.f, std::min(to.x, columns));
        to.y = std::min(to.y, rows);
        AEAnm::AnmNode* puff = AEAnm::AnmNode::createUnit("TRO", Util::PresentationRand(2) ? "TRO_onara02" : "TRO_onara01");
        if (!puff) continue;
        BattleEffectNode* holder = kindkit::createFieldHolder(from);
        if (!holder) return;
        // Size varies from 0.8 to just under 1.2, a draw of 50 giving 1.0, and a second draw
        // mirrors some puffs so the ring looks less uniform.
        const float scale = 0.8f + static_cast<float>(Util::PresentationRand(100)) * 0.4f / 100.f;
        puff->setScale(Util::PresentationRand(2) ? -scale : scale, scale);
        puff->setAnmLoopEnabled(false);
        puff->setOpacity(kPuffOpacity);
        holder->addChild(puff);
        puff->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                 engine::FadeTo::create(kPuffFadeSec, 0), nullptr));
        // The holder travels while the puff, its child, waits and then fades. Both sequences last
        // seconds plus kPuffFadeSec, so the puff is removed only once it is invisible; change the
        // two together.
        holder->runAction(engine::Sequence::create(MoveTo::create(seconds, to), engine::DelayTime::create(kPuffFadeSec),
                                                   engine::CallFunc::create([puff] { puff->removeFromParent(); }),
                                                   nullptr));
    }
}

void DrawNodeTroll::OnRequestAnm_DEAD2() {
    if (!jumping) return;
    // With the flag down, jumpPlacement passes heights through again, so positions set from here
    // on keep their own height while the body sinks to the ground.
    jumping = false;
    runAction(MoveTo::create(kDeadLowerSec, FXYH(battleFieldPos.x, battleFieldPos.y, 0.f)));
}

void DrawNodeTroll::runAction_SpecialAnmWalk(FXYH& to, int frames, int walkType) {
    // Type 4 walks with the jump animation, so the height table applies while jumping is set. Type
    // 5 ends the jump before walking, so that the walk's own heights count.
    if (walkType == 4) {
        runAction_WalkAndStand(to, frames, "sk01");
    } else if (walkType == 5) {
        jumping = false;
        inAir = false;
        runAction_WalkAndStand(to, frames, "std");
    } else {
        DrawNodeChr::runAction_SpecialAnmWalk(to, frames, walkType);
    }
}

}  // namespace BtlClient
