/*
 * Draws three kinds of ground area as two halves that meet at the floor's row and grow from
 * nothing to the size a server command gives. The halves hang on a ring node that sits on the
 * field layer, not under the floor, so the base class holds a reference to the ring and takes it
 * off the layer when the floor leaves. Each kind calls placeRing() from OnCreate and is then
 * driven by the p1 code of its commands: build or show the halves, stretch them, play their end,
 * remove them. The halves must be removed before finish(), because they are not children of the
 * floor. Animation nodes that could not be created stay null and are skipped.
 */
#include "Battle/Client/DrawNodeDamageFloorGround.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Battle/Client/AnmNodeEndAnm.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
// Commands and constants count time in frames of 1/30 s; multiplying by kFrame gives the seconds
// the actions take.
constexpr float kFrame = 1.f / 30.f;
constexpr int kExplosionZ = 9;
constexpr int kExplosionDepthFrames = 15;
constexpr float kWaveExtraSec = 0.1f;

// Maps each name to itself, so tryAnm() is called with the animation's own name. A name listed
// twice gives one entry.
AEAnm::UseAnmMap mapOf(std::initializer_list<const char*> names) {
    AEAnm::UseAnmMap map;
    for (const char* name : names) map[name] = name;
    return map;
}

// r(): a random offset in [0, 0.8).
float spread() { return Util::PresentationRandf(0.8f); }
// The bounds are in hundredths: with (90, 101) a draw of 5 gives (5 + 90) / 100 = 0.95.
float scaleBetween(int from, int to) { return static_cast<float>(Util::PresentationRand(to - from) + from) / 100.f; }
}  // namespace

// The node comes back autoreleased, so a caller that wants to keep it has to retain it or add it
// to a parent. It is deleted by hand only when init() fails, before autorelease() has been called.
GroundRingNode* GroundRingNode::create() {
    auto* node = new GroundRingNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// --- the shared scheme -------------------------------------------------------------------------

DrawNodeDamageFloorGround::DrawNodeDamageFloorGround(Facilitator* facilitator, uint32_t chrID)
    : DrawNodeDamageFloor(facilitator, chrID) {
    // The ring has no parent until placeRing() runs, so without this retain the autorelease pool
    // would free it first. The destructor gives the reference back.
    ring = GroundRingNode::create();
    if (ring) ring->retain();
}

DrawNodeDamageFloorGround::~DrawNodeDamageFloorGround() {
    // Off the layer already (onExit); a layer being torn down releases it itself.
    if (ring) ring->release();
}

// Removing the floor would not remove the ring, which is a child of the layer. cleanup() does the
// same, and whichever runs second finds the ring without a parent and does nothing.
void DrawNodeDamageFloorGround::onExit() {
    DrawNodeDamageFloor::onExit();
    takeRingOff();
}

void DrawNodeDamageFloorGround::cleanup() {
    DrawNodeDamageFloor::cleanup();
    takeRingOff();
}

void DrawNodeDamageFloorGround::takeRingOff() {
    if (ring && ring->getParent()) ring->removeFromParentAndCleanup(true);
}

// The top edge is cut at kTopRow. From row 1 with a half depth of 5 the edge would be -4, is held
// at -2, and the result is 3 rows; from row 4 with a half depth of 2 nothing is cut and the result
// is 2.
float DrawNodeDamageFloorGround::upExtent(float row, float halfDepth) {
    return row - std::max(row - halfDepth, kTopRow);
}

// The bottom edge is cut half a row past the row count. With 5 rows, row 4 and a half depth of 3,
// the edge is 5.5 instead of 7 and the result is 1.5 rows.
float DrawNodeDamageFloorGround::downExtent(float row, float halfDepth, int rows) {
    return std::min(row + halfDepth, static_cast<float>(rows) + kBottomMargin) - row;
}

// A ring that already has a parent is left alone, since a node can have only one. Without a layer
// the ring stays off the field, but halves can still be added to it.
void DrawNodeDamageFloorGround::placeRing() {
    if (!ring || ring->getParent()) return;
    engine::Node* layer = DrawNodeManager::sharedManager()->getDrawNodeParent();
    if (!layer) return;
    ring->setBattleFieldPos(battleFieldPos);
    layer->addChild(ring, kRingZ);
}

// The width scales both halves alike, while each height follows its own cut extent, so the halves
// may end up unequal. With scaleX and perRow at 1/3, a width of 6 and extents of 3 and 1.5 rows,
// the scales are (2, 1) and (2, 0.5). A negative scaleX mirrors the halves. The halves have to be
// created before this call, as a null one is skipped.
void DrawNodeDamageFloorGround::stretchHalves(float seconds, float scaleX, float perRow, float width,
                                              float halfDepth) {
    const float row = battleFieldPos.y;
    const float sx = scaleX * width;
    const float up = upExtent(row, halfDepth) * perRow;
    const float down = downExtent(row, halfDepth, kindkit::fieldRows()) * perRow;
    for (const auto& half : {std::make_pair(halfA, up), std::make_pair(halfB, down)}) {
        if (!half.first) continue;
        half.first->setPosition(engine::Point(0.f, 0.f));
        half.first->setScale(0.f);
        half.first->runAction(engine::ScaleTo::create(seconds, sx, half.second));
    }
}

// Takes the pointer by reference so that the caller's field becomes null and a second call does
// nothing. The cleanup also stops actions still running on the child, such as an unfinished
// stretch.
void DrawNodeDamageFloorGround::removeChild(AEAnm::AnmNode*& child) {
    if (!child) return;
    child->removeFromParentAndCleanup(true);
    child = nullptr;
}

// --- 7 burning area ----------------------------------------------------------------------------

std::string DrawNodeDamageFloorBurning2::OnAddDrawNode(AEAnm::UseAnmMap& map) {
    map = mapOf({"DGR_sk_floor01", "DGR_sk_floor02", "DGR_sk_floor03"});
    return "DGR";
}

void DrawNodeDamageFloorBurning2::OnCreate() {
    if (model) model->setVisible(false);
    placeRing();
}

void DrawNodeDamageFloorBurning2::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd) return;
    switch (cmd->p1) {
        case 0:
            // A negative p4 is raised to 0 before the cast, which would otherwise turn it into a
            // huge unsigned limit.
            DrawNodeManager::sharedManager()->setFireReqLimit(static_cast<unsigned>(std::max(cmd->p4, 0)));
            createEffect(static_cast<float>(cmd->p2), static_cast<float>(cmd->p3));
            break;
        case 1:
            endEffect();
            break;
        default:
            break;
    }
}

// Removing the old nodes first lets a repeated command replace the area instead of stacking a
// second one. The ring is set to the floor's position again in case that has changed since
// placeRing().
void DrawNodeDamageFloorBurning2::createEffect(float width, float halfDepth) {
    if (!ring || ended) return;
    deleteEffect();
    ring->setBattleFieldPos(battleFieldPos);
    const AEAnm::UseAnmMap mapA = mapOf({"eff_sk_groundA", "eff_sk_ground_endA"});
    const AEAnm::UseAnmMap mapB = mapOf({"eff_sk_groundB", "eff_sk_ground_endB"});
    const AEAnm::UseAnmMap mapFire = mapOf({"eff_sk_ground_fire", "eff_sk_ground_fire_end"});
    halfA = AnmNodeBurning2::createUnit("DRR", mapA);
    halfB = AnmNodeBurning2::createUnit("DRR", mapB);
    fire = AnmNodeBurning2::createUnit("DRR", mapFire);
    if (halfA) {
        halfA->tryAnm("eff_sk_groundA");
        ring->addChild(halfA, kRingZ, kTagA);
    }
    if (halfB) {
        halfB->tryAnm("eff_sk_groundB");
        ring->addChild(halfB, kRingZ, kTagB);
    }
    if (fire) {
        fire->tryAnm("eff_sk_ground_fire");
        fire->setPosition(engine::Point(0.f, 0.f));
        ring->addChild(fire, kRingZ, kTagFire);
    }
    // The fire is not stretched: it keeps its own size at the ring's origin while the halves grow
    // around it for a third of a second.
    stretchHalves(1.f / 3.f, 1.f / 3.f, 1.f / 3.f, width, halfDepth);
    playSE("SE_WEP_BREATH");
}

// The fields have the base node type, so each is cast back to reach setEndAnm(); a null field
// stays null and is skipped. The floor itself goes on until OnSetEndAnm().
void DrawNodeDamageFloorBurning2::endEffect() {
    if (auto* a = dynamic_cast<AnmNodeBurning2*>(halfA)) a->setEndAnm("eff_sk_ground_endA");
    if (auto* b = dynamic_cast<AnmNodeBurning2*>(halfB)) b->setEndAnm("eff_sk_ground_endB");
    if (auto* f = dynamic_cast<AnmNodeBurning2*>(fire)) f->setEndAnm("eff_sk_ground_fire_end");
}

void DrawNodeDamageFloorBurning2::deleteEffect() {
    removeChild(halfA);
    removeChild(halfB);
    removeChild(fire);
}

void DrawNodeDamageFloorBurning2::OnSetEndAnm() {
    deleteEffect();
    finish();
}

// --- 13 water ring -----------------------------------------------------------------------------

bool DrawNodeDamageFloorBlueDragonStartPillar::addDrawNode(int) {
    createSummonPillarWaterRing();
    return true;
}

void DrawNodeDamageFloorBlueDragonStartPillar::createSummonPillarWaterRing() {
    if (!ring) return;
    ring->setBattleFieldPos(battleFieldPos);
    // node is the address of the field, so one loop can clear and fill both halfA and halfB. The
    // first half gets a z one higher and is drawn over the second where they overlap.
    struct Half {
        AEAnm::AnmNode** node;
        const char* anm;
        const char* end;
        int tag;
        int z;
    };
    for (const Half& h : {Half{&halfA, "eff_sk_groundA", "eff_sk_groundA_end", kTagA, kRingZ + 1},
                          Half{&halfB, "eff_sk_groundB", "eff_sk_groundB_end", kTagB, kRingZ}}) {
        removeChild(*h.node);
        AEAnm::AnmNode* half = AEAnm::AnmNode::createUnit("DRB", mapOf({h.anm, h.end}));
        if (!half) continue;
        half->tryAnm(h.anm);
        half->setPosition(engine::Point(0.f, 0.f));
        half->setScale(0.f);
        half->setVisible(false);
        ring->addChild(half, h.z, h.tag);
        *h.node = half;
    }
}

void DrawNodeDamageFloorBlueDragonStartPillar::OnCreate() {
    // The command handler drops everything while ended is set, so the flag is cleared before
    // commands arrive.
    ended = false;
    if (model) model->setVisible(false);
    placeRing();
}

void DrawNodeDamageFloorBlueDragonStartPillar::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd || ended) return;
    switch (cmd->p1) {
        case 1:
            appearAndScaleSummonPillarWaterRing(static_cast<float>(cmd->p2), static_cast<float>(cmd->p3));
            addSummonPillarWaveEffect();
            break;
        case 2:
            // Here p2 is the time in frames, p3 the column and p4 the row: p2 = 15 moves the ring
            // in 0.5 s. The halves move along as its children, and the height stays as it is.
            if (ring) {
                const FXYH to(mirroredColumn(cmd->p3), static_cast<float>(cmd->p4), battleFieldPos.h);
                ring->runAction(MoveTo::create(static_cast<float>(cmd->p2) * kFrame, to));
            }
            break;
        // The ring stays for 1 s, plays its end for 0.8333 s, which is 25 frames, and is removed
        // about 1.83 s after the command.
        case 3:
            runAction(engine::Sequence::create(engine::DelayTime::create(kEndWaitSec),
                                               engine::CallFunc::create([this] { playEndAnm(); }),
                                               engine::DelayTime::create(kEndAnmSec),
                                               engine::CallFunc::create([this] { finishPillar(); }), nullptr));
            break;
        default:
            break;
    }
}

// Shows the halves prepared by createSummonPillarWaterRing() and restarts their animation. With a
// width of 6 the horizontal scale ends at 2 for the viewer's team and at -2 for the other.
void DrawNodeDamageFloorBlueDragonStartPillar::appearAndScaleSummonPillarWaterRing(float width, float halfDepth) {
    if (!ring) return;
    ring->setBattleFieldPos(battleFieldPos);
    if (halfA) {
        halfA->setVisible(true);
        halfA->tryAnm("eff_sk_groundA");
    }
    if (halfB) {
        halfB->setVisible(true);
        halfB->tryAnm("eff_sk_groundB");
    }
    // The other team's water ring is drawn mirrored.
    stretchHalves(0.5f, isViewerTeam() ? 1.f / 3.f : -1.f / 3.f, 1.f / 3.f, width, halfDepth);
    playSE("SE_WEP_LAKE");
}

// The wave hangs on a holder of its own on the layer, so it stays where it started when the ring
// moves and is not removed with the halves.
void DrawNodeDamageFloorBlueDragonStartPillar::addSummonPillarWaveEffect() {
    engine::Node* layer = DrawNodeManager::sharedManager()->getDrawNodeParent();
    if (!layer) return;
    AEAnm::AnmNode* wave = AEAnm::AnmNode::createUnit("DRB", mapOf({"eff_wave01"}));
    if (!wave) return;
    BattleEffectNode* holder = BattleEffectNode::create();
    if (!holder) return;
    holder->setBattleFieldPos(battleFieldPos);
    wave->setPosition(engine::Point(0.f, 0.f));
    wave->setAnmLoopEnabled(false);
    wave->tryAnm("eff_wave01");
    const int frames = wave->getAnmFrameCount();
    // Adds 0.1 s to the length of the animation, so 24 frames give 0.9 s. If no frame count is
    // known, kEndAnmSec is used instead.
    const float life = frames > 0 ? kWaveExtraSec + static_cast<float>(frames) * kFrame : kEndAnmSec;
    holder->addChild(wave, kRingZ);
    kindkit::removeAfter(wave, life);
    layer->addChild(holder, kRingZ);
}

// Looping is switched off first so that the end animation plays once.
void DrawNodeDamageFloorBlueDragonStartPillar::playWaterRingEndAnmA() {
    if (!halfA) return;
    halfA->setAnmLoopEnabled(false);
    halfA->tryAnm("eff_sk_groundA_end");
}

void DrawNodeDamageFloorBlueDragonStartPillar::playWaterRingEndAnmB() {
    if (!halfB) return;
    halfB->setAnmLoopEnabled(false);
    halfB->tryAnm("eff_sk_groundB_end");
}

void DrawNodeDamageFloorBlueDragonStartPillar::playEndAnm() {
    playWaterRingEndAnmA();
    playWaterRingEndAnmB();
}

void DrawNodeDamageFloorBlueDragonStartPillar::finishPillar() {
    removeChild(halfA);
    removeChild(halfB);
    finish();
}

// --- 16 dark hole ------------------------------------------------------------------------------

DrawNodeDamageFloorStn::~DrawNodeDamageFloorStn() { stopHoleLoop(); }

// loopSE is the handle of the running loop, and a negative value means there is none. It is reset
// even without a sound manager, so a later createEffect() can start the loop again.
void DrawNodeDamageFloorStn::stopHoleLoop() {
    if (loopSE < 0) return;
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->stopSE(static_cast<unsigned>(loopSE));
    loopSE = -1;
}

bool DrawNodeDamageFloorStn::addDrawNode(int) {
    AEAnm::UseAnmMap map;
    // The key differs from the animation's name here, and tryAnm("tama") uses the key.
    map["tama"] = "sk01_tama";
    model = AEAnm::AnmNode::createUnit("STN", map);
    // Without its model the hole still opens.
    if (model) addChild(model, 0);
    return true;
}

void DrawNodeDamageFloorStn::OnCreate() {
    if (model) model->setVisible(false);
    placeRing();
}

void DrawNodeDamageFloorStn::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd || ended) return;
    switch (cmd->p1) {
        case 2:
            // The size is kept in fields because createEffect() runs only 25 frames (about 0.83 s)
            // later and takes no arguments. It checks ended again, as the hole may be over by
            // then.
            patchWidth = cmd->p2;
            patchHalfDepth = cmd->p3;
            if (model) {
                model->setVisible(true);
                model->setAnmLoopEnabled(false);
                model->tryAnm("tama");
                playSE("SE_STN_DARKHOLE_START");
            }
            runAction(engine::Sequence::create(
                engine::DelayTime::create(static_cast<float>(STN_EFFECT_START_FRAME) * kFrame),
                engine::CallFunc::create([this] { createEffect(); }), nullptr));
            break;
        case 4:
            endEffect1();
            break;
        case 5:
            // p2 and p3 of this command set how far the bursts spread, while patchHalfDepth from
            // code 2 still sets their depth offset.
            endEffect2();
            createEffectExplosion(static_cast<float>(cmd->p2), static_cast<float>(cmd->p3));
            break;
        case 6:
            setEndAnm(floorType);
            break;
        default:
            break;
    }
}

void DrawNodeDamageFloorStn::createEffect() {
    if (!ring || ended) return;
    deleteEffect();
    ring->setBattleFieldPos(battleFieldPos);
    halfA = AnmNodeStn::createUnit("STN", mapOf({"sk_groundA", "sk_groundA_end", "sk_groundA_end02"}));
    halfB = AnmNodeStn::createUnit("STN", mapOf({"sk_groundB", "sk_groundB_end", "sk_groundB_end02"}));
    if (halfA) {
        halfA->tryAnm("sk_groundA");
        ring->addChild(halfA, kRingZ, kTagA);
    }
    if (halfB) {
        halfB->tryAnm("sk_groundB");
        ring->addChild(halfB, kRingZ, kTagB);
    }
    // The halves open within 5 frames, about 0.17 s. A width of 8 gives a horizontal scale of 2,
    // and an uncut half depth of 2 gives a vertical scale of 0.7.
    stretchHalves(static_cast<float>(STN_EFFECT_SPREAD_FRAME) * kFrame, 0.25f, 0.35f,
                  static_cast<float>(patchWidth), static_cast<float>(patchHalfDepth));
    // A loop that is already running is kept; starting another would overwrite its handle, and the
    // first could no longer be stopped.
    if (loopSE < 0) loopSE = playSE("SE_STN_DARKHOLE_LOOP");
}

void DrawNodeDamageFloorStn::endEffect1() { playHalfEnds("sk_groundA_end", "sk_groundB_end"); }

void DrawNodeDamageFloorStn::endEffect2() { playHalfEnds("sk_groundA_end02", "sk_groundB_end02"); }

// Plays one pair of end animations without looping. The nodes stay on the ring until
// deleteEffect() takes them off.
void DrawNodeDamageFloorStn::playHalfEnds(const char* endA, const char* endB) {
    for (const auto& half : {std::make_pair(halfA, endA), std::make_pair(halfB, endB)}) {
        if (!half.first) continue;
        half.first->setAnmLoopEnabled(false);
        half.first->tryAnm(half.second);
    }
}

// One burst starts at once in the middle and five more follow with delays of 2 to 8. Two go to the
// sides, one high above the middle, and two small ones towards the back.
void DrawNodeDamageFloorStn::createEffectExplosion(float a, float b) {
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    const FXYH& at = battleFieldPos;
    const engine::Point none(0.f, 0.f);
    const float first = scaleBetween(90, 101);
    registry->createEffect("STN_explos01", FXYH(at.x, at.y + 0.5f, at.h), none, kExplosionZ, first, first);
    struct Burst {
        float column;  // times the width
        float row;     // times the half depth
        float height;
        int delay;
        bool small;
    };
    // The delayed bursts are drawn from behind the hole's back rows.
    const float depthOffset = -1.f - static_cast<float>(patchHalfDepth);
    // With a = 5 and b = 2 the fourth entry lies at column -0.4 * 5 = -2 and row 0.5 - 0.8 * 2 =
    // -1.1 from the floor, before the random offset.
    const Burst bursts[] = {{-0.8f, 0.f, 2.5f, 2, false}, {0.8f, 0.f, 2.5f, 3, false}, {0.f, 0.f, 5.f, 5, false},
                            {-0.4f, -0.8f, 2.f, 6, true},  {0.4f, -0.8f, 4.f, 8, true}};
    for (const Burst& burst : bursts) {
        const float s = burst.small ? scaleBetween(50, 61) : scaleBetween(70, 81);
        // spread() is never negative, so taking off 0.4 centres the offset: it runs from -0.4 to
        // just under 0.4. Column and height each draw their own.
        const float x = at.x + spread() + burst.column * a - 0.4f;
        const float h = at.h + spread() + burst.height - 0.4f;
        registry->createDelayEffect("STN_explos01", FXYH(x, at.y + 0.5f + burst.row * b, h), none, kExplosionZ, s, s,
                                    burst.delay, depthOffset, kExplosionDepthFrames);
    }
    stopHoleLoop();
    playSE("SE_STN_DARKHOLE_END");
}

void DrawNodeDamageFloorStn::deleteEffect() {
    removeChild(halfA);
    removeChild(halfB);
}

// The halves go first, while the ring is still held; finish() then ends the floor.
void DrawNodeDamageFloorStn::OnSetEndAnm() {
    deleteEffect();
    finish();
}

}  // namespace BtlClient
