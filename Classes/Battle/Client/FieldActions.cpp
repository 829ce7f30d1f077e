/*
 * Moves nodes step by step through interval actions: straight moves, moves whose height settles
 * early, jumps, and a sine arc that sets the node's position directly. For the field moves,
 * startWithTarget must run before update, as it records where the node stands. Actions with an
 * absolute end keep it in endPos and work out delta only at that point. MoveBy, MoveTo and JumpBy
 * then shift startPos at each step by whatever else moved the node, while DownTo and MoveUp work
 * from the start as recorded.
 */
#include "Battle/Client/FieldActions.h"

#include <cmath>

#include "Battle/Client/DrawNodeBase.h"

namespace BtlClient {

namespace {
// The new action goes to the autorelease pool, so a caller that neither runs nor retains it loses
// it when the pool is drained.
template <typename T>
T* made(T* action) {
    action->autorelease();
    return action;
}

// 1 - (1 - t)^4: most of the height change early.
float settle(float t) {
    // At t = 0.5 this gives 1 - 0.0625 = 0.9375, so nearly all of the height is covered by half
    // time.
    const float u = 1.f - t;
    return 1.f - u * u * u * u;
}

constexpr float kPi = 3.14159265358979f;
}  // namespace

// --- FieldTarget -----------------------------------------------------------------------------

BattleFieldPosNode* FieldTarget::start(engine::Node* target) {
    castFrom_ = target;
    node_ = dynamic_cast<BattleFieldPosNode*>(target);
    return node_;
}

BattleFieldPosNode* FieldTarget::of(engine::Node* target) const {
    // A failed cast is remembered too: node_ stays null for that target, and later steps return it
    // without casting again.
    if (target != castFrom_) {
        castFrom_ = target;
        node_ = dynamic_cast<BattleFieldPosNode*>(target);
    }
    return node_;
}

// --- MoveBy ----------------------------------------------------------------------------------

MoveBy* MoveBy::create(float seconds, const FXYH& d) {
    auto* a = new MoveBy();
    a->initWithDuration(seconds, d);
    return made(a);
}

bool MoveBy::initWithDuration(float seconds, const FXYH& d) {
    delta = d;
    return ActionInterval::initWithDuration(seconds);
}

engine::Action* MoveBy::copyWithZone(void*) const { return MoveBy::create(getDuration(), delta); }

engine::ActionInterval* MoveBy::reverse() const { return MoveBy::create(getDuration(), -delta); }

BattleFieldPosNode* MoveBy::fieldTarget() const { return field.of(getTarget()); }

void MoveBy::place(BattleFieldPosNode* node, const FXYH& pos) {
    node->setBattleFieldPos(pos);
    lastPos = pos;
}

void MoveBy::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    // lastPos must begin equal to startPos, or the first update would take the difference as a
    // push from outside.
    if (BattleFieldPosNode* node = field.start(getTarget())) startPos = lastPos = node->getBattleFieldPos();
}

void MoveBy::update(float t) {
    BattleFieldPosNode* node = fieldTarget();
    if (!node) return;
    // Example in x: start 2, delta 4, placed at 3 when t = 0.25. Another action pushes the node to
    // 4. At t = 0.5 the start becomes 2 + (4 - 3) = 3 and the node goes to 3 + 2 = 5, so the push
    // is kept.
    startPos += node->getBattleFieldPos() - lastPos;
    place(node, startPos + delta * t);
}

// --- MoveTo ----------------------------------------------------------------------------------

MoveTo* MoveTo::create(float seconds, const FXYH& end) {
    auto* a = new MoveTo();
    a->initWithDuration(seconds, end);
    return made(a);
}

bool MoveTo::initWithDuration(float seconds, const FXYH& end) {
    endPos = end;
    // The delta is zero for now because it depends on where the node stands; startWithTarget fills
    // it in.
    return MoveBy::initWithDuration(seconds, FXYH());
}

engine::Action* MoveTo::copyWithZone(void*) const { return MoveTo::create(getDuration(), endPos); }

void MoveTo::startWithTarget(engine::Node* target) {
    MoveBy::startWithTarget(target);
    delta = endPos - startPos;
}

void MoveTo::update(float t) {
    BattleFieldPosNode* node = fieldTarget();
    if (!node) return;
    // The last step sets endPos itself, so neither rounding nor a push from another action shifts
    // the landing.
    if (t >= 1.f) {
        place(node, endPos);
        return;
    }
    startPos += node->getBattleFieldPos() - lastPos;
    // The start's weight shrinks as t grows, and so does any push taken into it: with end 10 and a
    // start pushed from 0 to 2, t = 0.5 gives 5 + 1 = 6.
    place(node, endPos * t + startPos * (1.f - t));
}

// --- DownTo ----------------------------------------------------------------------------------

DownTo* DownTo::create(float seconds, const FXYH& end) {
    auto* a = new DownTo();
    a->initWithDuration(seconds, end);
    return made(a);
}

engine::Action* DownTo::copyWithZone(void*) const { return DownTo::create(getDuration(), endPos); }

void DownTo::startWithTarget(engine::Node* target) { MoveTo::startWithTarget(target); }

void DownTo::update(float t) {
    BattleFieldPosNode* node = fieldTarget();
    if (!node) return;
    FXYH pos = endPos * t + startPos * (1.f - t);
    // Replaces the linear height from the line above. From height 0 to 8, t = 0.5 gives 7.5 while
    // x and y are only halfway.
    pos.h = startPos.h + settle(t) * delta.h;
    place(node, pos);
}

// --- MoveUp ----------------------------------------------------------------------------------

MoveUp* MoveUp::create(float seconds, const FXYH& end) {
    auto* a = new MoveUp();
    a->initWithDuration(seconds, end);
    return made(a);
}

engine::Action* MoveUp::copyWithZone(void*) const { return MoveUp::create(getDuration(), endPos); }

void MoveUp::startWithTarget(engine::Node* target) { MoveTo::startWithTarget(target); }

void MoveUp::update(float t) {
    BattleFieldPosNode* node = fieldTarget();
    if (!node) return;
    FXYH pos = startPos;
    if (t > 0.5f) {
        // Stretches the second half to a full 0 to 1 for x and y: t = 0.75 gives c = 0.5. The
        // height below uses t itself and so starts at once.
        const float c = (t - 0.5f) * 2.f;
        pos = endPos * c + startPos * (1.f - c);
    }
    pos.h = startPos.h + settle(t) * delta.h;
    place(node, pos);
}

// --- JumpBy / JumpTo -------------------------------------------------------------------------

JumpBy* JumpBy::create(float seconds, const FXYH& d, float peak, unsigned count) {
    auto* a = new JumpBy();
    a->initWithDuration(seconds, d, peak, count);
    return made(a);
}

bool JumpBy::initWithDuration(float seconds, const FXYH& d, float peak, unsigned count) {
    delta = d;
    height = peak;
    jumps = count;
    return ActionInterval::initWithDuration(seconds);
}

engine::Action* JumpBy::copyWithZone(void*) const { return JumpBy::create(getDuration(), delta, height, jumps); }

engine::ActionInterval* JumpBy::reverse() const { return JumpBy::create(getDuration(), -delta, height, jumps); }

void JumpBy::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* node = field.start(getTarget())) startPos = lastPos = node->getBattleFieldPos();
}

void JumpBy::update(float t) {
    auto* node = field.of(getTarget());
    if (!node) return;
    // The whole part of progress is the jump number and f the place within it. 4f(1 - f) is 0 at
    // both ends and 1 in the middle. With 2 jumps of height 3, t = 0.25 gives f = 0.5 and a lift
    // of 3; t = 0.5 gives f = 0 and no lift. With 0 jumps the move is straight.
    const float progress = t * static_cast<float>(jumps);
    const float f = progress - std::floor(progress);
    startPos += node->getBattleFieldPos() - lastPos;
    const FXYH pos = startPos + FXYH(t * delta.x, t * delta.y, t * delta.h + height * 4.f * f * (1.f - f));
    node->setBattleFieldPos(pos);
    lastPos = pos;
}

JumpTo* JumpTo::create(float seconds, const FXYH& end, float peak, int count) {
    auto* a = new JumpTo();
    // A negative count becomes 0 before the cast, which would turn -1 into a huge number of jumps.
    // The end passed as delta is only a placeholder until startWithTarget.
    a->initWithDuration(seconds, end, peak, count > 0 ? static_cast<unsigned>(count) : 0u);
    a->endPos = end;
    return made(a);
}

// Copies from endPos, not delta: once started, delta is the distance from this node's start and
// would be wrong as an end.
engine::Action* JumpTo::copyWithZone(void*) const {
    return JumpTo::create(getDuration(), endPos, height, static_cast<int>(jumps));
}

void JumpTo::startWithTarget(engine::Node* target) {
    JumpBy::startWithTarget(target);
    delta = endPos - startPos;
}

// --- ActParabola -----------------------------------------------------------------------------

ActParabola* ActParabola::create(float seconds, const engine::Point& from, float arc, float offsetY, float stepX) {
    auto* a = new ActParabola();
    a->initWithDuration(seconds, from, arc, offsetY, stepX);
    return made(a);
}

bool ActParabola::initWithDuration(float seconds, const engine::Point& from, float arc, float offsetY, float stepX) {
    // start stays as given so that a copy can be made from it; point is the one that moves on.
    start = point = from;
    arcHeight = arc;
    yOffset = offsetY;
    xStep = stepX;
    return ActionInterval::initWithDuration(seconds);
}

engine::Action* ActParabola::copyWithZone(void*) const {
    return ActParabola::create(getDuration(), start, arcHeight, yOffset, xStep);
}

void ActParabola::update(float t) {
    engine::Node* node = getTarget();
    if (!node) return;
    // x advances once per call, whatever t is, so the distance depends on the number of steps: 30
    // calls with xStep 2 move it 60 points.
    point.x += xStep;
    node->setPosition(point.x, point.y + yOffset + std::sin(t * kPi) * arcHeight);
}

}  // namespace BtlClient
