/*
 * Moves, scales and rotates a node by writing a value worked out from the progress t passed to
 * update. startWithTarget reads the node's current state, so an action begins from wherever the
 * node is at that moment. The By kinds hold a change and can be reversed; the To kinds hold an
 * absolute end and turn it into a change at start. The position actions also compare the node with
 * the value they last wrote and shift their path by whatever else moved it. A To action that was
 * not disturbed this way lands exactly on its end at t = 1.
 */
#include "engine/actions/ActionMotion.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Lets create return an action the caller does not own: to keep it past the current autorelease
// pool, something must retain it.
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Cubic Bezier from a through b and c to d; exactly d at t = 1.
float bezierAt(float a, float b, float c, float d, float t) {
    // With a = b = 0, c = d = 10 and t = 0.5 the four terms are 0, 0, 3.75 and 1.25, giving 5. At
    // t = 1, u is 0 and only d is left.
    const float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}
}  // namespace

// --- MoveBy / MoveTo -----------------------------------------------------

MoveBy* MoveBy::create(float duration, const Point& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration, delta);
    return autoreleased(a);
}

bool MoveBy::initWithDuration(float duration, const Point& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return MoveBy::create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // previous_ is where this action believes the node to be. Setting it from the node here means
    // the first update sees no outside move.
    start_ = previous_ = target->getPosition();
    unmoved_ = true;
}

// Adds to the start whatever moved the node since the last place(), so two moves on one node add
// up instead of overwriting each other. With start 0 and last position 40, a node found at 45 gets
// start 5. Once such a shift has happened the result stays false until the action is started
// again.
bool MoveBy::followOutsideMoves() {
    const Point& now = target_->getPosition();
    if (now != previous_) {
        start_ += now - previous_;
        unmoved_ = false;
    }
    return unmoved_;
}

void MoveBy::place(const Point& position) {
    target_->setPosition(position);
    // Must match what was just set, or the next comparison would take the action's own write for
    // an outside move.
    previous_ = position;
}

void MoveBy::update(float t) {
    if (!target_) return;
    followOutsideMoves();
    // Computed from the start, not from the last position, so rounding does not build up over the
    // frames.
    place(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Point& position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration, position);
    return autoreleased(a);
}

bool MoveTo::initWithDuration(float duration, const Point& position) {
    end_ = position;
    // The change is not known until the node's position is read at start, so zero is passed for
    // now.
    return MoveBy::initWithDuration(duration, Point());
}

// Cloned from end_, as delta_ depends on where the node stood at the last start.
MoveTo* MoveTo::clone() const { return MoveTo::create(duration_, end_); }

// An absolute end does not tell where the node began, so the result is null and callers must
// expect that. A Sequence holding this action has no reverse either.
MoveTo* MoveTo::reverse() const {
    Action::reverse();
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    const bool unmoved = followOutsideMoves();
    // start_ + delta_ can miss end_ by rounding, so an undisturbed move sets end_ itself. A node
    // pushed by 10 during a move to 100 keeps the push and ends near 110.
    place((t == 1.f && unmoved) ? end_ : start_ + delta_ * t);
}

// --- JumpBy / JumpTo -----------------------------------------------------

JumpBy* JumpBy::create(float duration, const Point& delta, float height, unsigned int jumps) {
    auto* a = new JumpBy();
    a->initWithDuration(duration, delta, height, jumps);
    return autoreleased(a);
}

bool JumpBy::initWithDuration(float duration, const Point& delta, float height, unsigned int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return ActionInterval::initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return JumpBy::create(duration_, delta_, height_, jumps_); }

JumpBy* JumpBy::reverse() const { return JumpBy::create(duration_, -delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    unmoved_ = true;
}

// Each jump is a parabola that peaks at height_ when frac is 0.5. With 2 jumps, t = 0.25 gives
// frac 0.5 and the full height; at t = 1 frac wraps to 0 and only delta_ remains. Zero jumps give
// a straight line.
Point JumpBy::offsetAt(float t) const {
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.f);
    const float y = height_ * 4.f * frac * (1.f - frac) + delta_.y * t;
    return Point(delta_.x * t, y);
}

void JumpBy::update(float t) {
    if (!target_) return;
    const Point& now = target_->getPosition();
    if (now != previous_) {
        start_ += now - previous_;
        unmoved_ = false;
    }
    previous_ = start_ + offsetAt(t);
    target_->setPosition(previous_);
}

JumpTo* JumpTo::create(float duration, const Point& position, float height, unsigned int jumps) {
    auto* a = new JumpTo();
    a->initWithDuration(duration, position, height, jumps);
    return autoreleased(a);
}

bool JumpTo::initWithDuration(float duration, const Point& position, float height, unsigned int jumps) {
    end_ = position;
    return JumpBy::initWithDuration(duration, Point(), height, jumps);
}

JumpTo* JumpTo::clone() const { return JumpTo::create(duration_, end_, height_, jumps_); }

JumpTo* JumpTo::reverse() const {
    Action::reverse();
    return nullptr;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs the start_ the base has just read, so the order of these two lines matters. It is
    // worked out afresh on each start.
    delta_ = end_ - start_;
}

void JumpTo::update(float t) {
    if (!target_) return;
    JumpBy::update(t);
    // The base call has already placed the node and brought unmoved_ up to date for this step.
    // previous_ is corrected along with the node so that both still agree.
    if (t == 1.f && unmoved_) {
        previous_ = end_;
        target_->setPosition(end_);
    }
}

// --- BezierBy / BezierTo -------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy();
    a->initWithDuration(duration, config);
    return autoreleased(a);
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    // config_ keeps the values as given, for clone and reverse; path_ holds the offsets that
    // update follows.
    config_ = config;
    path_ = config;
    return ActionInterval::initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return BezierBy::create(duration_, config_); }

BezierBy* BezierBy::reverse() const {
    // Back along the same curve: from the end, through the control points
    // in the other order, to the start.
    BezierConfig back;
    // An end of (100, 0) with controls (20, 50) and (80, 50) becomes an end of (-100, 0) with
    // controls (-20, 50) and (-80, 50).
    back.endPosition = -config_.endPosition;
    back.controlPoint_1 = config_.controlPoint_2 - config_.endPosition;
    back.controlPoint_2 = config_.controlPoint_1 - config_.endPosition;
    return BezierBy::create(duration_, back);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    unmoved_ = true;
}

void BezierBy::update(float t) {
    if (!target_) return;
    const Point& now = target_->getPosition();
    if (now != previous_) {
        start_ += now - previous_;
        unmoved_ = false;
    }
    // The curve begins at 0 because it is an offset, added to start_ below.
    const Point offset(bezierAt(0.f, path_.controlPoint_1.x, path_.controlPoint_2.x, path_.endPosition.x, t),
                       bezierAt(0.f, path_.controlPoint_1.y, path_.controlPoint_2.y, path_.endPosition.y, t));
    previous_ = start_ + offset;
    target_->setPosition(previous_);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    a->initWithDuration(duration, config);
    return autoreleased(a);
}

BezierTo* BezierTo::clone() const { return BezierTo::create(duration_, config_); }

BezierTo* BezierTo::reverse() const {
    Action::reverse();
    return nullptr;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Turns the absolute points into offsets from the start. Reading config_ and writing path_
    // means a second start does not subtract twice.
    path_.controlPoint_1 = config_.controlPoint_1 - start_;
    path_.controlPoint_2 = config_.controlPoint_2 - start_;
    path_.endPosition = config_.endPosition - start_;
}

void BezierTo::update(float t) {
    if (!target_) return;
    BezierBy::update(t);
    if (t == 1.f && unmoved_) {
        previous_ = config_.endPosition;
        target_->setPosition(previous_);
    }
}

// --- ScaleTo / ScaleBy ---------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration, scaleX, scaleY);
    return autoreleased(a);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(duration_, endX_, endY_); }

ScaleTo* ScaleTo::reverse() const {
    Action::reverse();
    return nullptr;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Later updates build on these values alone, so a scale set by other code during the action is
    // overwritten, not added as with positions.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1.f) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
    } else {
        target_->setScaleX(startX_ + deltaX_ * t);
        target_->setScaleY(startY_ + deltaY_ * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    // This stores the factors as end scales, which startWithTarget replaces with real ones.
    // factorX_ and factorY_ keep them for clone and reverse.
    a->initWithDuration(duration, scaleX, scaleY);
    a->factorX_ = scaleX;
    a->factorY_ = scaleY;
    return autoreleased(a);
}

ScaleBy* ScaleBy::clone() const { return ScaleBy::create(duration_, factorX_, factorY_); }

// Reciprocal factors undo the change: 2 becomes 0.5.
ScaleBy* ScaleBy::reverse() const { return ScaleBy::create(duration_, 1.f / factorX_, 1.f / factorY_); }

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // A node at scale 2 with factor 1.5 ends at 3, a delta of 1.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

// --- RotateTo / RotateBy -------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->initWithDuration(duration, degrees);
    return autoreleased(a);
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    end_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return RotateTo::create(duration_, end_); }

RotateTo* RotateTo::reverse() const {
    Action::reverse();
    return nullptr;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The turn in (-180, 180]: the same angle reached the short way.
    float diff = std::fmod(end_ - start_, 360.f);
    // From 350 to 10, fmod gives -340, which becomes 20. A half turn goes the positive way: from
    // 180 to 0, -180 becomes 180.
    if (diff > 180.f) diff -= 360.f;
    if (diff <= -180.f) diff += 360.f;
    diff_ = diff;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // The turn from 350 to 10 climbs towards 370, then the last step stores 10, the same angle as
    // the number asked for.
    target_->setRotation(t == 1.f ? end_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->initWithDuration(duration, degrees);
    return autoreleased(a);
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    angle_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(duration_, angle_); }

RotateBy* RotateBy::reverse() const { return RotateBy::create(duration_, -angle_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    // The angle is not reduced, so 720 makes two full turns, where RotateTo turns by half of one
    // at most.
    target_->setRotation(start_ + angle_ * t);
}

}  // namespace engine
