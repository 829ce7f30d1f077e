/*
 * Flies a group of objects from one point to another. FlyingNode makes the objects of one kind and
 * passes each setMoveAction on to those that are still its children. Every object's update then
 * calls the shared stepFlight, which waits out a delay, moves and scales the object and calls
 * arrive at the end. The particle kind steers an effect that lives in another layer, so it
 * replaces the placing, scaling and arriving steps.
 */
#include "GUI/Widgets/FlyingNode.h"

#include <algorithm>
#include <cmath>

#include "Animation/Creator.h"
#include "Animation/EffectWithParticle.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MainController.h"
#include "Util/Rand.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Scale change per update, not per second, so the speed of the pop follows the frame rate.
constexpr float kPopStep = 0.1f;

}  // namespace

// --- FlyingObjMotion -----------------------------------------------------------------------------

engine::Point FlyingObjMotion::pathPoint(int path, const engine::Point& from, const engine::Point& to, float t) {
    // Here t runs from 0 to 1. From (0,0) to (100,100) at t = 0.5 the accelerating path gives
    // (25,25), the curve (25,50) because only x is squared, and any other path value the straight
    // (50,50).
    auto along = [&](float u) {
        return engine::Point(from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * u);
    };
    if (path == FLYING_ORBIT_ACCELERATE) return along(t * t);
    if (path == FLYING_ORBIT_CURVE) return engine::Point(along(t * t).x, along(t).y);
    return along(t);
}

void FlyingObjMotion::setMoveAction(const engine::Point& from, const engine::Point& to, int path, float duration) {
    // Without this a duration of 0 would reach the division in stepFlight; the object is put at
    // the target at once.
    if (duration <= 0.f) {
        place(to);
        return;
    }
    mPath = path;
    mStart = from;
    mEnd = to;
    mFlyDuration = duration;
    mFlyElapsed = 0.f;
    mFlyDelay = 0.f;
    place(from);
    mMoving = true;
}

void FlyingObjMotion::stepFlight(float dt) {
    if (!mMoving) return;
    if (mFlyDelay > 0.f) {
        mFlyDelay -= dt;
        if (mFlyDelay > 0.f) return;
        mpSelf->setVisible(true);
        // Time beyond the delay counts as flight: with 0.02 s left and a step of 0.05 s the flight
        // begins at 0.03 s.
        mFlyElapsed = -mFlyDelay;
        mFlyDelay = 0.f;
    } else {
        mFlyElapsed += dt;
        if (!mpSelf->isVisible()) mpSelf->setVisible(true);
    }
    // Tested before the division, so t stays below 1 and the end point is set exactly by arrive.
    if (mFlyElapsed >= mFlyDuration) {
        arrive();
        return;
    }
    const float t = mFlyElapsed / mFlyDuration;
    place(pathPoint(mPath, mStart, mEnd, t));
    if (mScaleAction == FLYING_SCALE_SWELL) {
        // Squaring t puts the peak late: the scale starts at 0, is about 0.71 of the base at t =
        // 0.5, full near t = 0.71, and returns to 0 at the end.
        applyScale(mBaseScale * std::sin(kPi * t * t));
    } else if (mScaleAction == FLYING_SCALE_POP && canPop()) {
        // The scale is carried in the node and changed step by step: from 0.4 it needs six updates
        // to reach 1, and from t = 0.8 it shrinks by the same step. The upper limit is 1, not
        // mBaseScale, and between 0.5 and 0.8 it holds.
        engine::Node* shown = scaledNode();
        float s = shown ? shown->getScaleX() : mBaseScale;
        if (t < 0.5f && s < 1.f) s = std::min(1.f, s + kPopStep);
        if (t >= 0.8f && s > 0.f) s = std::max(0.f, s - kPopStep);
        applyScale(s);
    } else {
        applyScale(mBaseScale);
    }
}

// The object is hidden and its updates are paused, but it is not removed from its parent.
void FlyingObjMotion::arrive() {
    place(mEnd);
    mMoving = false;
    mpSelf->setVisible(false);
    mpSelf->pauseSchedulerAndActions();
}

// --- FlyingObj -----------------------------------------------------------------------------------

FlyingObj* FlyingObj::create(const FlyingObjInfo& info, const char* const* frames, int frameCount, float frameTime) {
    auto* obj = new FlyingObj();
    if (!obj->init(frames, frameCount, frameTime)) {
        obj->release();
        return nullptr;
    }
    obj->setScaleAction(info.scaleAction);
    // Stays hidden until stepFlight runs with a move set, so it is not seen before its flight.
    obj->setVisible(false);
    obj->scheduleUpdate();
    obj->autorelease();
    return obj;
}

FlyingObj::~FlyingObj() = default;

void FlyingObj::update(float dt) {
    Util::PatAnim::update(dt);
    stepFlight(dt);
}

void FlyingObj::setMoveAction(const engine::Point& from, const engine::Point& to, int path, float duration) {
    if (duration <= 0.f) {
        place(to);
        return;
    }
    mPath = path;
    // Drawn into named values first, because the order in which call arguments are evaluated is
    // not fixed. With from at (100,50), r1 = 20 and r2 = 10 the flight starts at (105,60). Each
    // object draws its own offsets and delay, which spreads a group out.
    const float r1 = Util::PresentationRandf(30.f);
    const float r2 = Util::PresentationRandf(30.f);
    mStart = engine::Point(from.x + r1 - 15.f, from.y + r2);
    mEnd = to;
    mFlyDuration = duration;
    mFlyElapsed = 0.f;
    mFlyDelay = Util::PresentationRandf(0.5f);
    place(from);
    mMoving = true;
}

// --- FlyingObjAEAnm ------------------------------------------------------------------------------

FlyingObjAEAnm* FlyingObjAEAnm::create(const FlyingObjInfo& info) {
    auto* obj = new FlyingObjAEAnm();
    // The name is tested before initUnit uses it; a missing animation name is passed on as an
    // empty string.
    if (!obj->init() || !info.modelOrEffectName ||
        !AEAnm::Creator::sharedCreator()->initUnit(obj, info.modelOrEffectName, info.anmName ? info.anmName : "")) {
        obj->release();
        return nullptr;
    }
    obj->setScaleAction(info.scaleAction);
    obj->setVisible(false);
    obj->autorelease();
    return obj;
}

FlyingObjAEAnm::~FlyingObjAEAnm() = default;

void FlyingObjAEAnm::update(float dt) {
    AEAnm::AnmNode::update(dt);
    stepFlight(dt);
}

// --- FlyingObjParticle ---------------------------------------------------------------------------

FlyingObjParticle* FlyingObjParticle::create(const FlyingObjInfo& info) {
    if (!info.modelOrEffectName) return nullptr;
    EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect(info.modelOrEffectName);
    if (!effect) return nullptr;
    auto* obj = new FlyingObjParticle();
    if (!obj->init()) {
        obj->release();
        return nullptr;
    }
    // The effect is not a child of this object, so this reference keeps mpEffect valid even after
    // the effect has left its layer. The destructor gives it back.
    effect->retain();
    obj->mpEffect = effect;
    if (CslTown::MainController* town = Singleton<CslTown::MainController>::mpInstance) {
        town->addNodeToGUILayer(effect);
    }
    obj->setScaleAction(info.scaleAction);
    obj->scheduleUpdate();
    obj->autorelease();
    return obj;
}

FlyingObjParticle::~FlyingObjParticle() {
    if (mpEffect) {
        // A fading effect leaves on its own; nobody else would take a flying one away.
        if (!mbEnding && mpEffect->getParent()) mpEffect->removeFromParent();
        mpEffect->release();
    }
}

void FlyingObjParticle::update(float dt) {
    // After arrival the two flight times serve as the clock of the fade, and the object removes
    // itself when it is over. The removal may destroy it, hence the return straight after.
    if (mbEnding) {
        mFlyElapsed += dt;
        if (mFlyElapsed >= mFlyDuration) removeFromParent();
        return;
    }
    stepFlight(dt);
}

void FlyingObjParticle::setLocalZOrder(int z) {
    engine::Node::setLocalZOrder(z);
    // The effect hangs under a different parent, so the order of this node alone would not affect
    // it.
    if (mpEffect) mpEffect->setLocalZOrder(z);
}

// Unlike the shared version this must not pause the node, since update still has to time the fade
// and remove the object.
void FlyingObjParticle::arrive() {
    place(mEnd);
    if (mpEffect) mpEffect->disappear(kFadeSeconds);
    mMoving = false;
    mbEnding = true;
    mFlyElapsed = 0.f;
    mFlyDuration = kFadeSeconds;
}

void FlyingObjParticle::place(const engine::Point& point) {
    setPosition(point);
    // Both get the same numbers, so points have to be given in the coordinates of the layer that
    // holds the effect.
    if (mpEffect) mpEffect->setPosition(point);
}

// The pop scaling reads its current value from here, so it continues from the effect's scale.
engine::Node* FlyingObjParticle::scaledNode() const { return mpEffect; }

void FlyingObjParticle::applyScale(float scale) {
    setScale(scale);
    if (mpEffect) mpEffect->setScale(scale);
}

// --- FlyingNode ----------------------------------------------------------------------------------

FlyingNode* FlyingNode::create(const FlyingObjInfo& info) {
    auto* node = new FlyingNode(info);
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

FlyingNode::~FlyingNode() {
    // Matches the retain in init, also for objects that have already left the node.
    for (Entry& entry : mObjects) entry.node->release();
}

FlyingObjMotion* FlyingNode::makeObject() {
    switch (mInfo.kind) {
        case 0: return FlyingObj::create(mInfo, mInfo.frameNames, mInfo.frameCount, mInfo.frameTime);
        case 1: return FlyingObjAEAnm::create(mInfo);
        case 2: return FlyingObjParticle::create(mInfo);
        default: return nullptr;
    }
}

bool FlyingNode::init() {
    if (!engine::Node::init() || mInfo.count <= 0) return false;
    mBaseScale = mInfo.baseScale;
    mObjects.reserve(static_cast<std::size_t>(mInfo.count));
    for (int i = 0; i < mInfo.count; ++i) {
        FlyingObjMotion* motion = makeObject();
        // One failed object is skipped and the group is just smaller; init fails only when none
        // could be made, as with an unknown kind.
        if (!motion) continue;
        engine::Node* node = motion->getNode();
        motion->setBaseScale(mBaseScale);
        motion->setScaleAction(mInfo.scaleAction);
        node->setScale(mBaseScale);
        addChild(node);
        // A particle object removes itself after its fade. The extra reference keeps its entry
        // valid, so getObjects can still ask for its parent.
        node->retain();
        mObjects.push_back({node, motion});
    }
    if (mObjects.empty()) return false;
    scheduleUpdate();
    return true;
}

// Returns a fresh list of the objects still attached, so finished ones that have left get no
// further moves or depth changes.
std::vector<FlyingObjMotion*> FlyingNode::getObjects() const {
    std::vector<FlyingObjMotion*> out;
    for (const Entry& entry : mObjects) {
        if (entry.node->getParent() == this) out.push_back(entry.motion);
    }
    return out;
}

void FlyingNode::setMoveAction(const engine::Point& from, const engine::Point& to, int path, float duration) {
    for (FlyingObjMotion* motion : getObjects()) motion->setMoveAction(from, to, path, duration);
}

void FlyingNode::setZOrder(int z) {
    for (FlyingObjMotion* motion : getObjects()) motion->setFlyingZOrder(z);
}

void FlyingNode::update(float) {
    // Since init leaves at least one child, the node cannot go before its objects do.
    if (getChildren().empty()) removeFromParent();
}

engine::Point FlyingNode::convertToScreenPosition(const engine::Point& point) {
    CastleTownMain* town = Singleton<CastleTownMain>::mpInstance;
    // Without a running town there is nothing to convert with, and the point comes back unchanged.
    return town ? town->getTouchesController().getScreenPoint(point) : point;
}
