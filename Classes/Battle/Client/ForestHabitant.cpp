/*
 * Runs a forest creature as a state machine that update steps once per call: wait counts down
 * first, and the current state acts once it is zero. The creature comes out of the base, walks and
 * rests by turns, and after a surprise runs home and goes back to being inside. Steering has two
 * levels, a distant walkingPoint and a stepGoal about a cell away that chooseStepGoal bends round
 * the base. The building is told when the creature leaves and when it enters, so those two notices
 * must stay paired across the states.
 */
#include "Battle/Client/ForestHabitant.h"

#include <cmath>

#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {

// A square test on each axis with the edges included, not a circle: an offset of (2, 2) is within
// 2 although its length is about 2.83.
bool within(const FXYH& a, const FXYH& b, float r) { return std::fabs(a.x - b.x) <= r && std::fabs(a.y - b.y) <= r; }

float planeLength(const FXYH& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// (x, y) scaled to `length`; a zero vector counts as (1, 0).
FXYH planeScaled(const FXYH& v, float length) {
    const float n = planeLength(v);
    if (n == 0.f) return FXYH(length, 0.f, 0.f);
    return FXYH(v.x / n * length, v.y / n * length, 0.f);
}

}  // namespace

ForestHabitant* ForestHabitant::create(Facilitator* facilitator, uint32_t baseID, const FXYH& home,
                                       const FXYH& doorOffset) {
    auto* habitant = new ForestHabitant(facilitator, baseID);
    // Node's own init is called by its qualified name because init(home, doorOffset) takes other
    // parameters and doesn't call it itself.
    if (!habitant->engine::Node::init() || !habitant->init(home, doorOffset)) {
        delete habitant;
        return nullptr;
    }
    habitant->autorelease();
    return habitant;
}

bool ForestHabitant::init(const FXYH& homePos, const FXYH& door) {
    home = homePos;
    doorOffset = door;
    walkSpeed = kWalkSpeed;
    runSpeed = kRunSpeed;
    walkingPoint = home;
    // The goal starts at the door, where the node is placed too, so the first walking step finds
    // it reached and picks a new one.
    stepGoal = home + doorOffset;
    velocity = FXYH();
    kind = Util::PresentationRand(3);
    static const char* const kAnms[3][4] = {
        {"chara01_std", "chara01_walk", "chara01_run", "chara01_surprise"},
        {"chara02_std", "chara02_walk", "chara02_run", "chara02_surprise"},
        {"chara03_std", "chara03_walk", "chara03_run", "chara03_surprise"}};
    AEAnm::UseAnmMap map;
    map.add("std", kAnms[kind][0]);
    map.add("walk", kAnms[kind][1]);
    map.add("run", kAnms[kind][2]);
    map.add("sprs", kAnms[kind][3]);
    // A missing model doesn't fail init: the states still run, and the code that uses model checks
    // it for null.
    if ((model = AEAnm::ChrNode::createUnit("MAP_FOREST", map))) {
        model->tryAnm("std");
        model->setScale(0.f);
        addChild(model);
    }
    // Facing is the node's own mirroring; the model's scale is its growing and shrinking.
    setScaleX(doorOffset.x > 0.f ? 1.f : -1.f);
    setBattleFieldPos(home + doorOffset);
    scheduleUpdate();
    return true;
}

FXYH ForestHabitant::getDoorPoint() const { return home + doorOffset; }

// Looked up by ID at each use, so no pointer to a building is kept between frames; a building that
// isn't found counts as having no unit near.
DrawNodeBuilding* ForestHabitant::base() const { return DrawNodeManager::sharedManager()->getBuilding(baseID); }

bool ForestHabitant::isBattleUnitApproaching() const {
    const DrawNodeBuilding* building = base();
    return building && building->isUnitNear();
}

void ForestHabitant::noticeHabitantOutOfBase() {
    if (DrawNodeBuilding* building = base()) building->addForestHabitant(-1);
}

void ForestHabitant::noticeHabitantIntoBase() {
    if (DrawNodeBuilding* building = base()) building->addForestHabitant(1);
}

void ForestHabitant::setAnmStd() {
    if (model) model->changeAnm("std");
}

void ForestHabitant::setAnmWalk() {
    if (model) model->changeAnm("walk");
}

void ForestHabitant::setAnmSurpriseAndRun() {
    if (model) model->tryAnm2("sprs", "run");
}

void ForestHabitant::playSurpriseSE() {
    static const char* const kCues[5] = {"SE_FOREST_HABI_SURPRISE1", "SE_FOREST_HABI_SURPRISE2",
                                         "SE_FOREST_HABI_SURPRISE3", "SE_FOREST_HABI_SURPRISE4",
                                         "SE_FOREST_HABI_SURPRISE5"};
    // The cue is drawn before the sound manager is checked, so the presentation random sequence
    // advances the same way with or without sound.
    const char* cue = kCues[Util::PresentationRand(5)];
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playSEWithPosition(cue, getPosition(), 1.f);
}

// Scales the model rather than this node, whose own x scale holds the facing. Frames count as
// thirtieths of a second, so 7 frames last about 0.23 seconds.
void ForestHabitant::charaScale(float scale, int delayFrames, int frames) {
    if (!model) return;
    engine::FiniteTimeAction* grow = engine::ScaleTo::create(static_cast<float>(frames) / 30.f, scale);
    if (delayFrames >= 1) {
        model->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(delayFrames) / 30.f),
                                                  grow, nullptr));
    } else {
        model->runAction(grow);
    }
}

void ForestHabitant::charaMoveTo(const FXYH& position, int frames) {
    runAction(MoveTo::create(static_cast<float>(frames) / 30.f, position));
}

void ForestHabitant::update(float) {
    // The move comes first, so the drawing order is worked out from this frame's position.
    updateMove();
    updateZOrder();
}

// Rows must lie strictly between -2 and depth + 1. The three distance tests are per axis, so a
// candidate 3 columns from home on the same row passes that test, while one 2 columns away fails.
bool ForestHabitant::isWalkingPointAllowed(const FXYH& candidate) const {
    const float depth = facilitator ? static_cast<float>(facilitator->fieldInfo.iDepth) : 0.f;
    if (candidate.y <= -2.f || candidate.y >= depth + 1.f) return false;
    return !within(candidate, home, 2.f) && !within(candidate, getDoorPoint(), 2.f) &&
           !within(candidate, battleFieldPos, 2.f);
}

// Draws from a box around home, 5.5 columns and 7.5 rows to either side. After ten refused draws
// the last candidate stays as the walking point, so the loop ends even where little room is left.
void ForestHabitant::chooseWalkingPoint() {
    for (int attempt = 0; attempt < 10; ++attempt) {
        walkingPoint = FXYH(home.x - 5.5f + Util::PresentationRandf(11.f), home.y - 7.5f + Util::PresentationRandf(15.f), 0.f);
        if (isWalkingPointAllowed(walkingPoint)) return;
    }
}

void ForestHabitant::chooseStepGoal() {
    const FXYH here = battleFieldPos;
    const FXYH door = getDoorPoint();
    if (state != kWalking && state != kResting && state != kSurprised && state != kRunningHome) {
        stepGoal = door;
        return;
    }
    // Exactly at the door the first goal lies straight out along doorOffset, half to one and a
    // half offsets further, before any turn towards the walking point. The exact comparison can
    // hold because init and kEntering place the node on that very point.
    if ((state == kWalking || state == kResting) && here == door) {
        stepGoal = door + doorOffset * (0.5f + Util::PresentationRandf(1.f));
        return;
    }
    const FXYH toPoint = walkingPoint - here;
    const FXYH u = planeScaled(toPoint, 1.f);
    if (planeLength(toPoint) < 1.f) {
        stepGoal = here + u;
        return;
    }
    FXYH p = here + u;
    const FXYH fromHome(p.x - home.x, p.y - home.y, 0.f);
    const float d = planeLength(fromHome);
    // A step that would end inside the home circle is pushed out to its rim. With home (0, 0),
    // here (-2, 1) and a target far to the right, p = (-1, 1) is 1.41 from home and moves to
    // (-1.41, 1.41); the goal one cell that way is about (-1.18, 1.58), so the creature curves
    // round.
    if (d <= kHomeRadius && d > 0.f) p = FXYH(home.x + fromHome.x * kHomeRadius / d, home.y + fromHome.y * kHomeRadius / d, 0.f);
    stepGoal = here + planeScaled(p - here, 1.f);
}

// Arrival is judged against walkingPoint, not stepGoal. Setting stepGoal to the present position
// then makes the next call choose a new goal, provided the node hasn't been moved in between.
bool ForestHabitant::stepTowards(float speed, float radius) {
    const FXYH here = battleFieldPos;
    if (within(here, walkingPoint, radius)) {
        stepGoal = here;
        return true;
    }
    if (within(here, stepGoal, 0.25f)) chooseStepGoal();
    const FXYH dir = planeScaled(stepGoal - battleFieldPos, speed);
    // Each call takes over 5 percent of the wanted velocity, which rounds off turns and starts:
    // from rest, about half of the full speed is reached after 14 calls.
    velocity = velocity * 0.95f + dir * 0.05f;
    setBattleFieldPos(battleFieldPos + velocity);
    return false;
}

void ForestHabitant::updateMove() {
    // A wait of n skips n updates and the state acts on the one after, so a wait of 5 means one
    // look every sixth update.
    if (wait > 0) {
        --wait;
        return;
    }
    const FXYH before = battleFieldPos;
    switch (state) {
        case kStart:
            wait = 5;
            state = kInside;
            break;
        case kInside:
            // One look in ten passes, so leaving takes about 60 updates on average. The building
            // is asked only when the draw has passed.
            if (Util::PresentationRand(10) == 0 && !isBattleUnitApproaching()) {
                state = kLeaving;
            } else {
                wait = 5;
            }
            break;
        case kLeaving:
            noticeHabitantOutOfBase();
            state = kComingOut;
            wait = 25;
            break;
        case kComingOut:
            charaScale(1.f, 0, 7);
            chooseWalkingPoint();
            state = kWalking;
            break;
        case kWalking:
            // The draw delays the reaction: a near unit is noticed after about 8 updates on
            // average, not at once.
            if (Util::PresentationRand(8) == 0 && isBattleUnitApproaching()) {
                state = kSurprised;
            } else if (stepTowards(walkSpeed, 1.f)) {
                state = kResting;
                velocity = FXYH();
                wait = 10;
            }
            break;
        case kResting:
            if (Util::PresentationRand(4) == 0 && isBattleUnitApproaching()) {
                state = kSurprised;
            } else if (Util::PresentationRand(10) == 0) {
                chooseWalkingPoint();
                state = kWalking;
            } else {
                wait = 5;
            }
            break;
        case kSurprised: {
            // Without a model there is no surprise to play through.
            const bool canSurprise = model && model->isExistAnm("sprs");
            const bool surprised = canSurprise && model->isCurrentAnm("sprs");
            // The first pass starts the surprise with looping off and plays the sound; later
            // passes find it current and wait for its end. Without that animation the creature
            // runs home at once.
            if (!canSurprise || (surprised && (model->isAnmEndStop() || model->isAnmLooped()))) {
                if (model) {
                    model->tryAnm("run");
                    // Looping was switched off for the surprise and must come back on, as the run
                    // lasts for as long as the way home does.
                    model->setAnmLoopEnabled(true);
                }
                walkingPoint = getDoorPoint();
                velocity = FXYH();
                state = kRunningHome;
            } else if (!surprised) {
                model->tryAnm("sprs");
                model->setAnmLoopEnabled(false);
                playSurpriseSE();
            }
            break;
        }
        case kRunningHome:
            if (stepTowards(runSpeed, 0.75f)) {
                // The shrink waits 6 frames and lasts 4, ending together with the 10-frame move to
                // the door; the wait of 11 leaves both time to finish.
                charaScale(0.f, 6, 4);
                charaMoveTo(getDoorPoint(), 10);
                state = kEntering;
                wait = 11;
            }
            break;
        case kEntering:
            noticeHabitantIntoBase();
            // The move must be stopped before the position is set, or an unfinished one could
            // carry the node away from the door again.
            stopAllActions();
            setBattleFieldPos(getDoorPoint());
            velocity = FXYH();
            state = kInside;
            wait = 30;
            break;
        default: break;
    }
    if (!model) return;
    const FXYH d = battleFieldPos - before;
    // The excluded states keep the surprise or run animation they started; in the others, whether
    // the node moved in this update decides between standing and walking.
    if (state != kSurprised && state != kRunningHome && state != kEntering) {
        if (d.x == 0.f && d.y == 0.f && d.h == 0.f) {
            setAnmStd();
        } else {
            setAnmWalk();
        }
    }
    // A step without sideways movement keeps the last facing.
    if (d.x > 0.f) setScaleX(1.f);
    if (d.x < 0.f) setScaleX(-1.f);
}

}  // namespace BtlClient
