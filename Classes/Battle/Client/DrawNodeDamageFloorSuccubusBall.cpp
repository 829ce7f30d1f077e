/*
 * Plays the kiss in three stages timed by a countdown of frames. playAnmKiss hangs the kiss on the
 * target, an effect command with p1 of 0 launches the ball, and update moves the ball once a call
 * until ballFrames reaches 0, when its model and particles go and the drink starts on the
 * succubus. initBall has to name the target first, since with a target of 0 neither the kiss nor
 * the ball starts. The floor keeps its own reference to the ball node for life, while the node
 * joins the field layer only at a launch.
 */
#include "Battle/Client/DrawNodeDamageFloorSuccubusBall.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/ParticleBatchNode.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
constexpr float kFrame = 1.f / 30.f;
constexpr float kFadeSec = 1.f / 6.f;
constexpr float kLiftCells = 4.f;
// Indexed by frames left, in thousandths of kLiftCells: the 1000 at 10 and 11 is the full 4 cells,
// and the 0 at 20 and at 1 starts and ends the arc without lift. A longer flight needs more
// entries here, since missing ones would read as 0.
constexpr int kLiftTable[DrawNodeDamageFloorSuccubusBall::SUCCUBUS_FRAME_MOVE_BALL + 1] = {
    0, 0, 250, 430, 580, 710, 820, 920, 980, 990, 1000, 1000, 990, 980, 920, 820, 710, 580, 430, 250, 0};

bool variantOf(int maker) { return maker == DrawNodeDamageFloorSuccubusBall::kVariantMaker; }

// Waits, fades for a sixth of a second and removes the node, so callers need not keep a pointer to
// it. The kiss with its 28 frames is gone after about 1.1 s.
void fadeAway(engine::Node* node, int waitFrames) {
    node->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(waitFrames) * kFrame),
                                             engine::FadeTo::create(kFadeSec, 0), engine::RemoveSelf::create(),
                                             nullptr));
}
}  // namespace

// --- the ball node -----------------------------------------------------------------------------

SuccubusBallNode* SuccubusBallNode::create() {
    auto* node = new SuccubusBallNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void SuccubusBallNode::InitBall(const FXYH& pos, const engine::Point& offset, int makerUnitID) {
    engine::Node* parent = DrawNodeManager::sharedManager()->getDrawNodeParent();
    if (!parent) return;
    const bool variant = variantOf(makerUnitID);
    AEAnm::AnmNode* ball = AEAnm::AnmNode::createUnit(variant ? "bSUC" : "SUC", variant ? "bsk_eff03" : "sk_eff03");
    AEAnm::ParticleBatchNode* particles =
        AEAnm::ParticleBatchNode::createSimple(variant ? "PbJuiceBall01" : "PJuiceBall01");
    // Both parts exist before the old ones are deleted, so a failed creation leaves the node as it
    // was.
    if (!ball || !particles) return;
    DeleteBall();
    ball->tryAnm(variant ? "bsk_eff03" : "sk_eff03");
    ball->setPosition(offset);
    addChild(ball, kZ, kModelTag);
    particles->setFollowParent(true);
    particles->lockOfCache(true);
    particles->setPosition(offset);
    addChild(particles, kZ, kParticleTag);
    setBattleFieldPos(pos);
    // A node already on the right layer stays there. Otherwise the floor's reference keeps it
    // alive between leaving one parent and joining the next.
    if (getParent() != parent) {
        if (getParent()) removeFromParent();
        parent->addChild(this, kZ);
    }
}

// The field position carries the whole node, while the offset shifts the model and the particles
// alike within it.
void SuccubusBallNode::UpdateBall(const FXYH& pos, const engine::Point& offset) {
    for (int tag : {kModelTag, kParticleTag}) {
        if (engine::Node* child = getChildByTag(tag)) child->setPosition(offset);
    }
    setBattleFieldPos(pos);
    updateZOrder();
}

void SuccubusBallNode::DeleteBall() {
    for (int tag : {kModelTag, kParticleTag}) {
        if (engine::Node* child = getChildByTag(tag)) child->removeFromParentAndCleanup(true);
    }
}

// --- the floor ---------------------------------------------------------------------------------

int DrawNodeDamageFloorSuccubusBall::getLift(int framesLeft) {
    // Counts outside 0 to 20 are clamped to an end of the table, and both ends are 0.
    return kLiftTable[std::clamp(framesLeft, 0, SUCCUBUS_FRAME_MOVE_BALL)];
}

float DrawNodeDamageFloorSuccubusBall::getKissScale(int type) { return type == 1 ? 0.5f : type == 3 ? 1.5f : 1.f; }

DrawNodeDamageFloorSuccubusBall::DrawNodeDamageFloorSuccubusBall(Facilitator* facilitator, uint32_t chrID)
    : DrawNodeDamageFloor(facilitator, chrID) {
    ballNode = SuccubusBallNode::create();
    // create() returns an autoreleased node, so without this reference it would be gone before the
    // first launch.
    if (ballNode) ballNode->retain();
}

DrawNodeDamageFloorSuccubusBall::~DrawNodeDamageFloorSuccubusBall() {
    if (ballNode) ballNode->release();
}

void DrawNodeDamageFloorSuccubusBall::onExit() {
    DrawNodeDamageFloor::onExit();
    takeBallOff();
}

void DrawNodeDamageFloorSuccubusBall::cleanup() {
    DrawNodeDamageFloor::cleanup();
    takeBallOff();
}

void DrawNodeDamageFloorSuccubusBall::takeBallOff() {
    // Reached from both onExit and cleanup, so the parent check lets the second call pass without
    // effect.
    if (ballNode && ballNode->getParent()) ballNode->removeFromParentAndCleanup(true);
}

std::string DrawNodeDamageFloorSuccubusBall::OnAddDrawNode(AEAnm::UseAnmMap& map) {
    const bool variant = isVariant();
    const std::pair<const char*, const char*> names[] = {
        {"sk_eff01", "bSUC_sk__eff01"}, {"sk_eff03", "bSUC_sk__eff03"}, {"sk_eff04", "bSUC_sk__eff04"},
        {"meter0", "bSUC_meter0"},      {"meter1", "bSUC_meter1"},      {"meter2", "bSUC_meter2"},
        {"meter3", "bSUC_meter3"},      {"p_juiceBall01", "pb_juiceBall01"}};
    // The keys are the plain names in both cases: the variant maps them to its own animations, the
    // plain succubus maps each to itself.
    for (const auto& name : names) map[name.first] = variant ? name.second : name.first;
    return variant ? "bSUC" : "SUC";
}

void DrawNodeDamageFloorSuccubusBall::OnCreate() {
    if (model) model->setVisible(false);
}

void DrawNodeDamageFloorSuccubusBall::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (cmd && cmd->p1 == 0) playAnmBall();
}

DrawNodeChr* DrawNodeDamageFloorSuccubusBall::getTarget() const {
    return target != 0 ? DrawNodeManager::sharedManager()->getChr(target) : nullptr;
}

DrawNodeChr* DrawNodeDamageFloorSuccubusBall::getSuccubus() const {
    return makerChrID != 0 ? DrawNodeManager::sharedManager()->getChr(makerChrID) : nullptr;
}

void DrawNodeDamageFloorSuccubusBall::initBall(unsigned target_) {
    target = target_;
    // With -1 the countdown is idle: update neither moves a ball nor starts a drink.
    ballFrames = -1;
    lift = 0.f;
    kissOn = false;
    dead = false;
}

bool DrawNodeDamageFloorSuccubusBall::kissPointOf(const DrawNodeChr* unit, engine::Point& out) {
    engine::Point move;
    engine::Point debuff;
    const bool hasMove = unit->getNodePoint(move, "move", false);
    const bool hasDebuff = unit->getNodePoint(debuff, "debuff", false);
    if (!hasMove) move = engine::Point(0.f, 0.f);
    if (!hasDebuff) debuff = engine::Point(0.f, 0.f);
    // Only the height is averaged: move (4, 10) and debuff (6, 30) give (4, 20). A missing point
    // counts as zero, so move (4, 10) alone gives (4, 5) and a result of false.
    out = engine::Point(move.x, (move.y + debuff.y) * 0.5f);
    return hasMove && hasDebuff;
}

void DrawNodeDamageFloorSuccubusBall::playAnmKiss(int type) {
    if (dead) return;
    kissPoint = engine::Point(0.f, 0.f);
    DrawNodeChr* unit = getTarget();
    if (!unit) return;
    const bool variant = isVariant();
    AEAnm::AnmNode* kiss = AEAnm::AnmNode::createUnit(variant ? "bSUC" : "SUC", variant ? "bsk_eff01" : "sk_eff01");
    if (!kiss) return;
    const float s = getKissScale(type);
    // The result is ignored, so the kiss uses even a half-known point, whereas playAnmBall falls
    // back to the unit's origin.
    kissPointOf(unit, kissPoint);
    kiss->tryAnm(variant ? "bsk_eff01" : "sk_eff01");
    kiss->setPosition(kissPoint);
    // Mirrored against the unit's facing: type 3 on a unit with direction 1 gets -1.5 by 1.5.
    kiss->setScale(-s * static_cast<float>(unit->getDir()), s);
    kiss->setAnmLoopEnabled(false);
    unit->addChild(kiss, kEffectZ, kKissTag);
    fadeAway(kiss, SUCCUBUS_FRAME_ANM_KISS);
    kissOn = true;
    kindkit::playSE(unit, "SE_WEP_KISS");
}

void DrawNodeDamageFloorSuccubusBall::updateAnmKiss() {
    DrawNodeChr* unit = getTarget();
    if (!unit) return;
    // Looked up by tag each time because the kiss removes itself after its fade while kissOn may
    // still be set.
    engine::Node* kiss = unit->getChildByTag(kKissTag);
    if (!kiss) return;
    kissPointOf(unit, kissPoint);
    kiss->setPosition(kissPoint);
}

void DrawNodeDamageFloorSuccubusBall::playAnmBall() {
    // From here the kiss no longer tracks the target's points; what is left of it fades out as the
    // unit's child.
    kissOn = false;
    if (dead) return;
    DrawNodeChr* unit = getTarget();
    if (!unit) return;
    engine::Point start;
    ballStart = kissPointOf(unit, start) ? start : engine::Point(0.f, 0.f);
    if (ballNode) ballNode->InitBall(unit->getBattleFieldPos(), ballStart, makerUnitID);
    ballFrames = SUCCUBUS_FRAME_MOVE_BALL;
    lift = 0.f;
}

void DrawNodeDamageFloorSuccubusBall::update(float dt) {
    DrawNodeDamageFloor::update(dt);
    if (kissOn) updateAnmKiss();
    // Counts calls, not dt: 20 calls move the ball with 20 down to 1 frames left, and the next one
    // deletes it and starts the drink. Dead mode does not stop a ball in flight; it only keeps the
    // drink from following.
    if (ballFrames >= 1) {
        moveBall();
        --ballFrames;
    } else if (ballFrames == 0) {
        if (ballNode) ballNode->DeleteBall();
        playAnmDrink();
        ballFrames = -1;
    }
}

void DrawNodeDamageFloorSuccubusBall::moveBall() {
    const DrawNodeChr* succubus = getSuccubus();
    // Without the succubus the ball stays put while the countdown runs on, and a later call
    // spreads the whole remaining way over the frames left.
    if (!succubus || !ballNode) return;
    const int f = ballFrames;
    const FXYH& s = succubus->getBattleFieldPos();
    engine::Point mouth;
    if (!succubus->getNodePoint(mouth, "mouth", false)) mouth = engine::Point(0.f, 0.f);
    FXYH c = ballNode->getBattleFieldPos();
    // Takes off the lift added by the last call, so that the height is interpolated on the bare
    // path and lifts do not pile up.
    c.h -= lift;
    const float n = static_cast<float>(f);
    lift = kLiftCells * static_cast<float>(getLift(f)) / 1000.f;
    // Covers 1/n of the remaining way, so a moving succubus is still met: 20 cells make 20/20,
    // then 19/19, one cell a frame, and n of 1 lands on her exactly.
    const FXYH next(c.x + (s.x - c.x) / n, c.y + (s.y - c.y) / n, c.h + (s.h - c.h) / n + lift);
    const float total = static_cast<float>(SUCCUBUS_FRAME_MOVE_BALL);
    // The start point's weight falls from 19/20 to 0 while the mouth's rises from 0 to 19/20.
    const engine::Point offset = ballStart * ((n - 1.f) / total) + mouth * ((total - n) / total);
    ballNode->UpdateBall(next, offset);
}

void DrawNodeDamageFloorSuccubusBall::playAnmDrink() {
    if (dead) return;
    DrawNodeChr* succubus = getSuccubus();
    if (!succubus) return;
    const bool variant = isVariant();
    AEAnm::AnmNode* drink = AEAnm::AnmNode::createUnit(variant ? "bSUC" : "SUC", variant ? "bsk_eff04" : "sk_eff04");
    if (!drink) return;
    drink->tryAnm(variant ? "bsk_eff04" : "sk_eff04");
    drink->setPosition(engine::Point(0.f, 0.f));
    drink->setScale(succubus->getScaleX() * static_cast<float>(succubus->getDir()), succubus->getScaleY());
    drink->setAnmLoopEnabled(false);
    succubus->addChild(drink, kEffectZ, kDrinkTag);
    fadeAway(drink, SUCCUBUS_FRAME_ANM_DRINK);
}

}  // namespace BtlClient
