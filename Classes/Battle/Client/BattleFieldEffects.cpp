/*
 * Plays visuals around a position on the battle field: widening rings of effects, running smokes,
 * arrow volleys and an object that wanders inside a range. The create functions build a node, run
 * its setup and pass the result through madeOrNull. From then on update drives the emitters and
 * arrows, by counted updates or elapsed time, until they call leaveField; the wandering object
 * restarts its own action sequence instead. Emitters read battleFieldPos when they spawn
 * something, so it has to be set before that. Rings and smokes need the draw-node parent, while
 * rain arrows are added beside their emitter.
 */
#include "Battle/Client/BattleFieldEffects.h"

#include <algorithm>
#include <cmath>

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/FieldActions.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

using BtlClient::DrawNodeManager;

namespace {

constexpr float kPi = 3.14159265358979f;

// Ends the two-step creation. A node whose setup failed was never autoreleased, so it is deleted
// directly; a good one is autoreleased, so the caller must add it to a parent or retain it to keep
// it.
template <typename T>
T* madeOrNull(T* node, bool ok) {
    if (!ok) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// An effect in its own holder at a field position, on the draw-node parent.
void spawnEffect(const std::string& name, const FXYH& pos) {
    DrawNodeManager::sharedManager()->createEffect(name, pos, engine::Point(0.f, 0.f), 0);
}

}  // namespace

// --- BattleSpreadEffectEmitter ---------------------------------------------------------------

BattleSpreadEffectEmitter* BattleSpreadEffectEmitter::create(const engine::Point& size, int steps,
                                                             const std::string& name) {
    auto* node = new BattleSpreadEffectEmitter();
    node->effectName = name;
    return madeOrNull(node, node->initSpread(size, steps));
}

BattleSpreadEffectEmitter::~BattleSpreadEffectEmitter() = default;

bool BattleSpreadEffectEmitter::initSpread(const engine::Point& size, int total) {
    // The negated comparisons also refuse a NaN size, and the division by size.x below needs a
    // width above zero.
    if (total < 1 || !(size.x > 0.f) || !(size.y > 0.f)) return false;
    if (!BattleFieldPosNode::init()) return false;
    area = size;
    // For 3 by 1.5 cells and 10 steps the radius starts at 0.1, radiusStep is 0.29 and aspect 0.5;
    // the tenth step brings the radius to 3.
    radius = std::min(size.x, 0.1f);
    radiusStep = (size.x - radius) / static_cast<float>(total);
    stepsTotal = total;
    aspect = size.y / size.x;
    scheduleUpdate();
    return true;
}

// Fills one band of the ellipse, then moves the band outwards. The step counts even without a
// draw-node parent, so the emitter still reaches its end when nothing can be shown.
void BattleSpreadEffectEmitter::spawnRing(int count) {
    if (DrawNodeManager::sharedManager()->getDrawNodeParent()) {
        // A small radius truncates to a count of 0, as 2 * 0.1 does; the floor of 1 still shows an
        // effect and keeps the division below valid.
        const int n = std::max(1, count);
        const float arc = kFullTurn / static_cast<float>(n);
        const float a = Util::PresentationRandf(kFullTurn);
        for (int k = 0; k < n; ++k) {
            // The turn is cut into n equal slices from a random start angle, and each effect falls
            // in its own slice, so the ring looks uneven without bunching up on one side.
            const float theta = a + static_cast<float>(k) * arc + Util::PresentationRandf(arc);
            const float rho = radius + Util::PresentationRandf(radiusStep);
            const FXYH at(battleFieldPos.x + std::cos(theta) * rho, battleFieldPos.y + std::sin(theta) * rho * aspect,
                          battleFieldPos.h);
            // The name is asked for once per effect, which lets the uncle emitter change kinds
            // within a single ring.
            spawnEffect(nextEffectName(), at);
        }
    }
    ++stepsDone;
    radius += radiusStep;
    if (stepsDone >= stepsTotal) leaveField();
}

void BattleSpreadEffectEmitter::update(float) { spawnRing(static_cast<int>(2.f * radius)); }

// --- BattleSpreadBalloonEffectEmitter --------------------------------------------------------

BattleSpreadBalloonEffectEmitter* BattleSpreadBalloonEffectEmitter::create(const engine::Point& size, int steps) {
    auto* node = new BattleSpreadBalloonEffectEmitter();
    node->effectName = "explos02";
    const bool ok = steps >= 1 && node->initSpread(size, 2 * steps);
    return madeOrNull(node, ok);
}

BattleSpreadBalloonEffectEmitter::~BattleSpreadBalloonEffectEmitter() = default;

// At radius 3 this gives 2 effects where the base ring gives 6. The doubled step count from create
// also makes the radius grow half as fast.
void BattleSpreadBalloonEffectEmitter::update(float) { spawnRing(static_cast<int>(0.8f * radius)); }

// --- BattleSpreadUncleEffectEmitter ----------------------------------------------------------

BattleSpreadUncleEffectEmitter* BattleSpreadUncleEffectEmitter::create(const engine::Point& size, int steps,
                                                                       int type, int kinds) {
    auto* node = new BattleSpreadUncleEffectEmitter();
    node->effectName = "explos02";
    node->uncleType = type;
    // kinds holds one decimal digit per kind, the lowest for kind 0: 1010 sets kinds 1 and 3. abs
    // is there because a negative number leaves negative remainders.
    int rest = kinds;
    for (int i = 0; i < kKindCount; ++i) {
        node->kindDigits[i] = std::abs(rest % 10);
        rest /= 10;
    }
    const bool ok = steps >= 1 && node->initSpread(size, 2 * steps);
    return madeOrNull(node, ok);
}

BattleSpreadUncleEffectEmitter::~BattleSpreadUncleEffectEmitter() = default;

void BattleSpreadUncleEffectEmitter::update(float dt) { BattleSpreadBalloonEffectEmitter::update(dt); }

const char* BattleSpreadUncleEffectEmitter::getKindEffectName(int kind) {
    switch (kind) {
    case 2: return "explos_charm";
    case 3: return "explos_paral";
    case 4: return "explos_poison";
    case 5: return "explos_sleep";
    case 6: return "explos_skill";
    default: return "explos02";
    }
}

std::string BattleSpreadUncleEffectEmitter::nextEffectName() {
    if (uncleType == 1) return "explos02";
    // The search starts after the last kind shown and its seventh try is that same kind, so a
    // single set digit repeats. currentKind starts at 1, so with digits 1 and 3 set the effects
    // run 3, 1, 3 and so on.
    for (int tries = 0; tries < kKindCount; ++tries) {
        currentKind = (currentKind + 1) % kKindCount;
        if (kindDigits[currentKind] >= 1) return getKindEffectName(currentKind);
    }
    return "explos02";
}

// --- BattleSpreadFrogEffectEmitter -----------------------------------------------------------

BattleSpreadFrogEffectEmitter* BattleSpreadFrogEffectEmitter::create(float w, float h) {
    auto* node = new BattleSpreadFrogEffectEmitter();
    const bool ok = node->init();
    if (ok) {
        node->width = w;
        node->height = h;
        node->area = engine::Point(w, h);
        // update leaves at three times this count: 3 by 2 cells give 6, so the emitter lasts 18
        // updates.
        node->updatesTotal = static_cast<int>(2.f * std::max(w, h));
        node->speedFactor = 2;
        node->scheduleUpdate();
    }
    return madeOrNull(node, ok);
}

BattleSpreadFrogEffectEmitter::~BattleSpreadFrogEffectEmitter() = default;

// create does not launch the smokes; this call does. They start from battleFieldPos, so set the
// position first.
void BattleSpreadFrogEffectEmitter::InitMovingEffect() {
    const char* name = "smoke_spread_golem";
    const float f = static_cast<float>(speedFactor);
    // Travel time grows with the size, so the speed along an axis stays the same: a width of 3
    // takes 2 * 3 / 30 = 0.2 seconds, which is 15 cells per second.
    const float across = f * width / 30.f;
    const float deep = f * height / 30.f;
    const float w = width;
    const float h = height;
    AddMovingffect(name, w, 0.f, across, 0.f, 0.7f, true);
    AddMovingffect(name, -w, 0.f, across, 0.f, 0.7f, false);
    AddMovingffect(name, 0.f, h, deep, 0.f, 0.7f, false);
    AddMovingffect(name, 0.f, -h, deep, 0.f, 0.7f, false);
    AddMovingffect(name, -0.77f * w, 0.77f * h, deep, 0.f, 0.7f, false);
    AddMovingffect(name, -0.77f * w, -0.77f * h, deep, 0.f, 0.7f, false);
    AddMovingffect(name, 0.77f * w, 0.77f * h, deep, 0.f, 0.7f, false);
    AddMovingffect(name, 0.77f * w, -0.77f * h, deep, 0.f, 0.7f, false);
}

void BattleSpreadFrogEffectEmitter::AddMovingffect(const std::string& name, float dx, float dy, float moveSeconds,
                                                   float extraSeconds, float scale, bool flipX) {
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    engine::Node* parent = registry->getDrawNodeParent();
    if (!parent) return;
    EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect(name);
    if (!effect) return;
    BtlClient::BattleEffectNode* holder = BtlClient::BattleEffectNode::create();
    if (!holder) return;
    holder->setBattleFieldPos(battleFieldPos);
    holder->updateZOrder();
    holder->setScale(0.f);
    const float depthRows = static_cast<float>(registry->getFieldCoordInfo().depth);
    // Keeps the goal at column 1 or above and between row 0 and the field depth; x has no upper
    // limit. From x = 2 with dx = -3 the smoke stops at 1, still taking the full moveSeconds.
    const FXYH goal(std::max(1.f, battleFieldPos.x + dx),
                    std::min(depthRows, std::max(0.f, battleFieldPos.y + dy)), 0.f);
    holder->runAction(engine::Spawn::create(engine::ScaleTo::create(moveSeconds, flipX ? -scale : scale, scale),
                                            BtlClient::MoveTo::create(moveSeconds, goal), nullptr));
    effect->setPosition(engine::Point(0.f, 0.f));
    holder->addChild(effect, 0);
    // The holder does the moving, so the effect itself gets a zero offset.
    effect->moveAndDisappear(moveSeconds + extraSeconds, engine::Point(0.f, 0.f));
    parent->addChild(holder, holder->getLocalZOrder());
}

void BattleSpreadFrogEffectEmitter::update(float) {
    ++updatesDone;
    // Counted up to, never past: an emitter of no size still leaves.
    if (updatesDone >= 3 * updatesTotal) leaveField();
}

// --- BattleArrowRainEffectEmitter ------------------------------------------------------------

BattleArrowRainEffectEmitter* BattleArrowRainEffectEmitter::create(const std::string& model, const std::string& fly,
                                                                   const std::string& land, float spreadCells,
                                                                   float depthCells, int delay, int arrows,
                                                                   int flightFrames) {
    auto* node = new BattleArrowRainEffectEmitter();
    return madeOrNull(node, node->init(model, fly, land, spreadCells, depthCells, delay, arrows, flightFrames));
}

BattleArrowRainEffectEmitter::~BattleArrowRainEffectEmitter() = default;

bool BattleArrowRainEffectEmitter::init(const std::string& model, const std::string& fly, const std::string& land,
                                        float spreadCells, float depthCells, int delay, int arrows,
                                        int flightFrames) {
    if (arrows < 1) return false;
    if (!BattleFieldPosNode::init()) return false;
    modelName = model;
    flyAnm = fly;
    landAnm = land;
    spread = spreadCells;
    depth = depthCells;
    startDelay = delay;
    flightSec = static_cast<float>(flightFrames) / 30.f;
    initArrowTargetPos(arrows);
    fieldDepth = DrawNodeManager::sharedManager()->getFieldCoordInfo().depth;
    scheduleUpdate();
    return true;
}

void BattleArrowRainEffectEmitter::initArrowTargetPos(int arrows) {
    const int n = arrows;
    float step;
    float first;
    // Several arrows share even slots from -spread to spread: a spread of 3 with 4 arrows gives a
    // step of 2 and slots at -3, -1, 1 and 3. A single arrow is handled apart because n - 1 would
    // be zero.
    if (n >= 2) {
        step = 2.f * spread / static_cast<float>(n - 1);
        first = -spread;
    } else {
        step = spread;
        first = 0.f;
    }
    targets.clear();
    targets.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Shifts an arrow by up to half a step either way, so an outer one may land a little
        // beyond the spread.
        const float jitter = step > 0.f ? Util::PresentationRandf(step) - step / 2.f : 0.f;
        const float x = first + static_cast<float>(i) * step + jitter;
        const float y = Util::PresentationRandf(2.f * depth) - depth;
        targets.emplace_back(x, y, 0.f);
    }
    arrowsLeft = n;
    // Limits the length of the volley. 12 arrows need 0.42 seconds and keep the default interval;
    // 20 would need 0.7, so the interval drops to 0.45 / 21, about 0.021 seconds.
    if (static_cast<float>(n) * interval > kVolleySeconds) interval = kVolleySeconds / static_cast<float>(n + 1);
}

void BattleArrowRainEffectEmitter::update(float dt) {
    // The delay counts updates, not seconds, and its time is not added to accumulator, so no burst
    // of arrows follows the wait.
    if (startDelay >= 1) {
        --startDelay;
        return;
    }
    accumulator += dt;
    if (arrowsLeft <= 0) {
        leaveField();
        return;
    }
    // Several arrows can leave in one long update, and the remainder carries over, so the firing
    // rate does not hang on the frame rate.
    while (accumulator >= interval && arrowsLeft > 0) {
        shootOneArrow();
        accumulator -= interval;
    }
}

void BattleArrowRainEffectEmitter::shootOneArrow() {
    const int k = arrowsLeft == 1 ? 0 : Util::PresentationRand(arrowsLeft);
    FXYH goal = battleFieldPos + targets[static_cast<size_t>(k)];
    const float rows = static_cast<float>(fieldDepth);
    // Goals up to 2 rows outside the field are kept; those further out are drawn again inside that
    // margin. A goal at y = -3 ends up between -2 and 0.
    if (goal.y < -2.f) {
        goal.y = -Util::PresentationRandf(2.f);
    } else if (goal.y > rows + 2.f) {
        goal.y = rows + Util::PresentationRandf(2.f);
    }
    // Arrows hang on the emitter's parent, not on the emitter, which leaves before the last ones
    // land.
    if (engine::Node* parent = getParent()) {
        if (BattleOneArrowRain* arrow =
                BattleOneArrowRain::create(modelName, flyAnm, landAnm, battleFieldPos, goal, flightSec)) {
            parent->addChild(arrow, arrow->getLocalZOrder());
        }
    }
    // Counted down even when no arrow could be added, or the emitter would never leave. The last
    // open target then fills the used slot, so the first arrowsLeft entries are the ones still to
    // shoot.
    --arrowsLeft;
    targets[static_cast<size_t>(k)] = targets[static_cast<size_t>(arrowsLeft)];
}

// --- BattleOneArrowRain ----------------------------------------------------------------------

BattleOneArrowRain* BattleOneArrowRain::create(const std::string& modelName, const std::string& fly,
                                               const std::string& land, const FXYH& from, const FXYH& to,
                                               float seconds) {
    auto* node = new BattleOneArrowRain();
    return madeOrNull(node, node->initArrow(modelName, fly, land, from, to, seconds));
}

BattleOneArrowRain::~BattleOneArrowRain() = default;

bool BattleOneArrowRain::initArrow(const std::string& modelName, const std::string& fly, const std::string& land,
                                   const FXYH& from, const FXYH& to, float seconds) {
    if (!BattleFieldPosNode::init()) return false;
    AEAnm::UseAnmMap anms;
    anms.add("fly", fly);
    anms.add("land", land);
    model = AEAnm::AnmNode::createUnit(modelName, anms);
    // A missing model does not fail the arrow: the node flies without a picture and leaves when
    // its time is up.
    if (model) {
        model->tryAnm("fly");
        model->setPosition(engine::Point(0.f, 0.f));
        addChild(model);
    }
    setScale(0.f);
    start = from;
    goal = to;
    delta = to - from;
    // The floor keeps elapsed / duration from dividing by zero.
    duration = std::max(seconds, 0.01f);
    setBattleFieldPos(start);
    updateZOrder();
    scheduleUpdate();
    return true;
}

void BattleOneArrowRain::update(float dt) {
    if (elapsed < duration) {
        // Read before the move, because the heading comes from this update's shift on screen.
        const engine::Point before = getPosition();
        elapsed += dt;
        if (elapsed >= duration) {
            setBattleFieldPos(goal);
            setScale(1.f);
            setRotation(0.f);
            if (model) {
                model->tryAnm("land");
                // With looping off the landing animation can reach the end stop that the check at
                // the end of update waits for.
                model->setAnmLoopEnabled(false);
            }
        } else {
            // Ground and height both start slowly, height more so. At t = 0.5, s is 0.25: the
            // arrow has covered 0.4375 of the ground, 0.1 of the height change, and its scale is
            // 0.3.
            const float t = elapsed / duration;
            const float s = t * t;
            const float across = 2.f * s - s * s;
            setBattleFieldPos(FXYH(start.x + delta.x * across, start.y + delta.y * across,
                                   start.h + delta.h * (s * s + 0.2f * s * (1.f - s))));
            setScale(std::min(1.f, std::max(0.f, 1.2f * s)));
            const engine::Point v = getPosition() - before;
            setRotation(std::atan2(-v.y, v.x) * 180.f / kPi - 90.f);
        }
        updateZOrder();
        return;
    }
    if (!model || model->isAnmEndStop()) leaveField();
}

// --- RuinUrouroObjectInField -----------------------------------------------------------------

RuinUrouroObjectInField* RuinUrouroObjectInField::create(const std::string& modelName, const std::string& anm,
                                                         float scale, const IRange& columns, const IRange& rows) {
    auto* node = new RuinUrouroObjectInField();
    bool ok = node->init();
    if (ok) {
        node->model = AEAnm::AnmNode::createUnit(modelName, anm);
        ok = node->model != nullptr;
    }
    if (ok) {
        node->anmName = anm;
        // The scale goes on the model because resetMove overwrites this node's own x scale to set
        // the facing.
        node->model->setScale(scale);
        node->addChild(node->model);
        node->rangeStart = FXYH(static_cast<float>(columns.min), static_cast<float>(rows.min), 0.f);
        node->rangeEnd = FXYH(static_cast<float>(columns.max), static_cast<float>(rows.max), 0.f);
        // Must follow the lines above, since it reads the model, anmName and both range ends.
        node->resetMove();
        node->setVisible(false);
    }
    return madeOrNull(node, ok);
}

RuinUrouroObjectInField::~RuinUrouroObjectInField() = default;

void RuinUrouroObjectInField::resetMove() {
    const FXYH from(rangeStart.x + Util::PresentationRandf(rangeEnd.x - rangeStart.x),
                    rangeStart.y + Util::PresentationRandf(rangeEnd.y - rangeStart.y), 0.f);
    float d = (3.f + Util::PresentationRandf(3.f)) * (Util::PresentationRand(2) != 0 ? -1.f : 1.f);
    moveGoal = FXYH(from.x + d, from.y, 0.f);
    // A goal outside the columns is mirrored about the start: with columns 0 to 20, a start at 18
    // and d = 4 would give 22, so the goal becomes 14 and d becomes -4, which also turns the
    // facing.
    if (moveGoal.x < rangeStart.x || moveGoal.x > rangeEnd.x) {
        moveGoal.x = from.x - d;
        d = -d;
    }
    setScaleX(d >= 0.f ? 1.f : -1.f);
    setBattleFieldPos(from);
    updateZOrder();
    const int frames = model ? model->getAnmFrameCount(anmName) : 0;
    const float wait = 0.5f + Util::PresentationRandf(3.f);
    // One round is the wait, the appearance, the walk and the hiding; the last step calls
    // resetMove, which plans a new round. The walk lasts one frame longer than the animation, so
    // 59 frames give 60 / 30 = 2 seconds.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::CallFunc::create([this] { callbackAppear(); }),
        BtlClient::MoveTo::create(static_cast<float>(frames + 1) / 30.f, moveGoal), engine::Hide::create(),
        engine::CallFunc::create([this] { resetMove(); }), nullptr));
}

// Starts the animation just as the walk begins, so the two run side by side.
void RuinUrouroObjectInField::callbackAppear() {
    if (model) {
        model->tryAnm(anmName);
        model->setAnmLoopEnabled(false);
    }
    setVisible(true);
}

// --- BattleFieldActor ------------------------------------------------------------------------

namespace BtlClient {

// actorID stays 0 until setActorID is called.
BattleFieldActor* BattleFieldActor::create() {
    auto* actor = new BattleFieldActor();
    return madeOrNull(actor, actor->init());
}

BattleFieldActor::~BattleFieldActor() = default;

}  // namespace BtlClient
