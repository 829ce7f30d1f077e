// Unit draw node: walks, slides, the side switch, grabs, attacks and shots,
// being held, swallowed or spat out, and falling back to the ground.

#include <algorithm>
#include <cmath>

#include "Animation/ChrNode.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Client/HpGauge.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
// Frame counts in this file are turned into seconds at 30 per second, so 15 frames last 0.5 s.
constexpr float kFrameSec = 1.f / 30.f;
constexpr int kSpitFrames = 20;  // a spat-out unit's flight
constexpr float kPi = 3.141592f;

// Stretches or shortens a duration by the facilitator's scale: 0.5 s at scale 2 becomes 1 s. Walks
// and grab moves go through it; slides, falls and jumps use their plain time.
float scaledByMoveTime(float seconds) {
    const float s = Facilitator::getMoveTimeScale();
    return s != 1.f ? seconds * s : seconds;
}

int fieldWidth() { return DrawNodeManager::sharedManager()->getFieldCoordInfo().getTotalWidth(); }

// Matches whole names only, so "std" and "fly" give false. turnToSwitchedSide uses it to decide
// which animations a turn has to break off.
bool isActionAnm(const std::string& name) {
    for (const char* a : {"walk", "atk", "atk_w", "shot_h", "shot_m", "shot_l", "shot_u", "sk01", "sk02", "sk_s", "sk_l",
                          "sk_e"}) {
        if (name == a) return true;
    }
    return false;
}
}  // namespace

// Keeps x at least three cells inside the first and last column: on a field 20 wide it stays
// within 3 to 16. The lower bound is applied last, so it wins on a field too narrow for both.
void DrawNodeChr::clampFieldX(FXYH& pos) const {
    const float w = static_cast<float>(fieldWidth());
    pos.x = std::max(3.f, std::min(pos.x, w - 4.f));
}

// --- walking ---------------------------------------------------------------------------------

engine::CallFunc* DrawNodeChr::createCallFunc_incWalkActionCount() {
    return engine::CallFunc::create([this] { addWalkActionCount(1); });
}

engine::CallFunc* DrawNodeChr::createCallFunc_decWalkActionCount() {
    return engine::CallFunc::create([this] { addWalkActionCount(-1); });
}

// Starts a walk that fills exactly `frames`, split into a wait in which the standing pose finishes
// and the move itself. The wait exists only when the unit is in "std"; from any other animation
// the move starts at once.
void DrawNodeChr::runAction_WalkAndStand(const FXYH& to, int frames, const std::string& walkAnm) {
    int wait = 0;
    bool transition = false;
    bool counterAfterWait = false;
    if (chrNode && isCurrentAnm("std")) {
        // A model with a "std-walk" animation waits for its whole length. Without one, the rest of
        // the standing loop is waited out, less three frames: at frame 10 of 40 that is 27.
        if (isExistAnm("std-walk")) {
            wait = getAnmMaxFrame("std-walk");
            transition = true;
        } else if (chrNode->getCurrentFrame() >= 2) {
            wait = std::max(0, getAnmMaxFrame("std") - chrNode->getCurrentFrame() - 3);
            counterAfterWait = true;
        }
        // The wait may take at most half the walk, so there is always time left to move. A wait of
        // 27 in a 30 frame walk is cut to 15, and the move gets the other 15.
        wait = std::min(wait, frames / 2);
    }
    setOnlyThisTimeWalkAnm(walkAnm);
    runAction_SpecialWalkAndStand();

    // Wait and move together last the command's frames; only the move follows the replay speed.
    const float moveSec = scaledByMoveTime(static_cast<float>(frames - wait) * kFrameSec);
    auto* move = MoveTo::create(moveSec, to);
    engine::Sequence* seq = nullptr;
    // The walk count rises at the moment the walking look should begin: after the wait when the
    // standing loop is being finished, but before it when "std-walk" fills the wait.
    if (wait > 0 && counterAfterWait) {
        seq = engine::Sequence::create(engine::DelayTime::create(static_cast<float>(wait) * kFrameSec),
                                       createCallFunc_incWalkActionCount(), move, createCallFunc_decWalkActionCount(),
                                       nullptr);
    } else if (wait > 0 && transition) {
        seq = engine::Sequence::create(createCallFunc_incWalkActionCount(),
                                       engine::DelayTime::create(static_cast<float>(wait) * kFrameSec), move,
                                       createCallFunc_decWalkActionCount(), nullptr);
    } else {
        seq = engine::Sequence::create(createCallFunc_incWalkActionCount(), move, createCallFunc_decWalkActionCount(),
                                       nullptr);
    }
    // The tag goes on the whole sequence, not on the move, so that stopMoveAction also ends a walk
    // that is still in its wait.
    seq->setTag(kWalkActionTag);
    runAction(seq);
}

// Type 9 is an ordinary walk. Type 10 moves in half the frames, rounded down (31 gives 15), and
// only while specialWalkMode is set; it leaves the walk count alone and has its own tag, so
// stopMoveAction does not end it. Other types do nothing.
void DrawNodeChr::runAction_SpecialAnmWalk(FXYH& to, int frames, int walkType) {
    if (walkType == 9) {
        runAction_WalkAndStand(to, frames, "walk");
    } else if (walkType == 10 && specialWalkMode != 0) {
        auto* move = MoveTo::create(static_cast<float>(frames / 2) * kFrameSec, to);
        move->setTag(5003);
        runAction(move);
    }
}

// A sequence stopped midway never reaches its closing decrement, so the count has to be taken down
// by hand here. The loop does this once for each walk still counted, stopping the tag again each
// time.
void DrawNodeChr::stopMoveAction() {
    stopActionByTag(kWalkActionTag);
    addWalkActionCount(-1);
    for (int left = walkActionCount; left > 0; --left) {
        stopActionByTag(kWalkActionTag);
        addWalkActionCount(-1);
    }
}

void DrawNodeChr::stopSlideAction(int tag) {
    if (getActionByTag(tag)) stopActionByTag(tag);
}

// A walk has priority: a slide asked for while the walk count is above zero is dropped, not
// queued. So is one shorter than a frame.
void DrawNodeChr::runAction_Slide(const FXYH& to, int frames, int slideType) {
    if (frames < 1 || walkActionCount > 0) return;
    auto* move = MoveTo::create(static_cast<float>(frames) * kFrameSec, to);
    if (slideType == 1) {
        // Type 1 has a tag of its own because ClientCancelAllAction ends this kind of slide for
        // every cancel type, while a plain slide keeps running. The colour flash lasts one frame
        // longer than the move.
        move->setTag(kFlashSlideActionTag);
        FlashNodeColor2(engine::Color4B(80, 0, 80, 160), frames + 1);
    } else {
        move->setTag(kSlideActionTag);
    }
    runAction(move);
}

// --- side switch -----------------------------------------------------------------------------

void DrawNodeChr::runAction_SwitchSide(bool switched, bool immediate) {
    if (switchSide == switched) return;
    // The first switch records the facing and scale to measure from. Later switches reuse them, so
    // turning back restores the original facing however often the side changes.
    if (switchSideDir == 0 && !switchSide) {
        switchSideDir = initialDir;
        baseScaleX = modelScale;
        baseScaleY = modelScale;
    }
    switchSide = switched;
    // Type 8 ends only the flashing slide; the wider clean-up in ClientCancelAllAction is kept for
    // type 17.
    ClientCancelAllAction(8);
    if (immediate || !chrNode) {
        turnToSwitchedSide();
        return;
    }
    // The turn is timed to the middle of the flip below. The model's width shrinks to 0 in 0.12 s
    // and grows back in another 0.12 s, so the facing changes just when the model is too thin to
    // be seen.
    auto* turn = engine::Sequence::create(engine::DelayTime::create(0.12f),
                                          engine::CallFunc::create([this] { turnToSwitchedSide(); }), nullptr);
    turn->setTag(kSwitchSideActionTag);
    runAction(turn);
    auto* flip = engine::Sequence::create(engine::ScaleTo::create(0.12f, 0.f, baseScaleY),
                                          engine::ScaleTo::create(0.12f, baseScaleX, baseScaleY), nullptr);
    flip->setTag(kSwitchSideActionTag);
    chrNode->runAction(flip);
}

void DrawNodeChr::turnToSwitchedSide() {
    // The result is always worked out from the recorded facing, not from the current one: with
    // switchSideDir 1, a switched unit gets -1 and an unswitched one 1. It is 0 when no facing was
    // recorded, and then nothing turns.
    const int d = switchSide ? -switchSideDir : switchSideDir;
    if (d == 0 || !chrNode) return;
    chrNode->setDir(d);
    if (extendModel) extendModel->setDir(d);
    // A walk, attack or skill begun for the old side is broken off into "std", or "fly" for models
    // without it. A model whose direction is 0, as freezeAtHit leaves it, keeps its pose.
    if (chrNode->getDirection() != 0 && isActionAnm(chrNode->getCurrentAnmName())) {
        if (!tryAnm("std")) tryAnm("fly");
        if (extendModel && !extendModel->tryAnm("std")) extendModel->tryAnm("fly");
    }
    // For this model, visibility depends on the facing until ghostShown is set: facing 1 shows it
    // with the "inv:" prefix, the other facing hides it.
    if (chrNode->getModelName() == "GST" && !ghostShown) {
        if (d == 1) {
            anmPrefix = "inv:";
            setVisible(true);
            tryAnmSafe("std");
        } else {
            anmPrefix.clear();
            setVisible(false);
        }
    }
}

// --- grabs -----------------------------------------------------------------------------------

void DrawNodeChr::runAction_DownToMoveToMoveUp(float t1, const FXYH& p1, float t2, const FXYH& p2, float t3,
                                               const FXYH& p3) {
    auto* seq = engine::Sequence::create(DownTo::create(scaledByMoveTime(t1), p1),
                                         MoveTo::create(scaledByMoveTime(t2), p2),
                                         MoveUp::create(scaledByMoveTime(t3), p3), nullptr);
    // Grab moves share the walk's tag, so stopMoveAction and a type 17 cancel end them too. They
    // do not raise the walk count.
    seq->setTag(kWalkActionTag);
    runAction(seq);
}

void DrawNodeChr::runAction_DownToMoveUp(float t1, const FXYH& p1, float t2, const FXYH& p2) {
    auto* seq = engine::Sequence::create(DownTo::create(scaledByMoveTime(t1), p1),
                                         MoveUp::create(scaledByMoveTime(t2), p2), nullptr);
    seq->setTag(kWalkActionTag);
    runAction(seq);
}

// --- attacks and shots -----------------------------------------------------------------------

void DrawNodeChr::runAction_AttackAndStand(int attackType, bool skill) {
    // A unit attached to a parent neither attacks nor shoots by itself; the shooting and freezing
    // variants make the same test.
    if (parentID != 0) return;
    if (skill) {
        setupNeoSkillDelaySE(0, 5);
        requestAnm_SKILL(0);
        return;
    }
    setupNeoSkillDelaySE(0, 1);
    requestAnm_ATK(attackType);
}

// Balloon models leave before the skill and aim are looked at, because their shot is shown by the
// extra model in runAction_BalloonRotateWeapon. Other models ask for a skill or plain shot
// animation, and the cannon adds its smoke, tilt and blast on top.
void DrawNodeChr::runAction_ShootAndStand(int aim, bool skill, bool withVoice) {
    if (parentID != 0) return;
    const std::string model = chrNode ? chrNode->getModelName() : std::string();
    if (model == "BLN" || model == "BL2") {
        runAction_BalloonNormalShoot();
        return;
    }
    if (skill) {
        if (withVoice) setupNeoSkillDelaySE(0, 5);
        requestAnm_SHOT_SKILL(aim);
    } else {
        if (withVoice) setupNeoSkillDelaySE(0, 4);
        requestAnm_SHOT(aim);
    }
    if (withVoice && facilitator) facilitator->playVoice(4, objectID, getPosition(), 1.f);
    if (model == "CAN" && chrNode) {
        // Multiplying by the facing puts the smoke 100 points to the side the cannon faces, and
        // the tilt of 15 degrees is mirrored in the same way.
        addEffectChild("smoke_can", engine::Point(static_cast<float>(getDir()) * 100.f, 0.f), 15);
        chrNode->setRotation(getDir() > 0 ? -15.f : 15.f);
        if (withVoice) {
            if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playBombSE(getPosition(), 1.f);
        }
        DrawNodeManager::sharedManager()->playAnmShotCannon(objectID);
    }
}

void DrawNodeChr::runAction_BalloonNormalShoot() {
    setupNeoSkillDelaySE(0, 4);
    if (facilitator) facilitator->playVoice(4, objectID, getPosition(), 1.f);
}

void DrawNodeChr::runAction_BalloonRotateWeapon(int degrees, unsigned bulletID, DrawBulletNodeCreateInfo info,
                                               const FXYH& cellOffset) {
    constexpr float kTurnSec = 1.f / 6.f;
    // The shot is kept in members because the bullet is created later, from a callback that runs
    // after this call has returned.
    balloonBulletID = bulletID;
    balloonBulletInfo = info;
    balloonCellOffset = cellOffset;
    if (!chrNode || !extendModel) return;
    // The bullet leaves after the turn and the shot: it lands when the simulation's does.
    balloonBulletInfo.flightSec -= 2.f * kTurnSec;
    if (balloonBulletInfo.flightSec <= 0.f) balloonBulletInfo.flightSec = 0.1f;
    // A new shot takes over from a turn still running.
    constexpr int kWeaponTurnTag = 1210;
    // The old sequence's callbacks read the same members, which now hold the new shot, so letting
    // it finish would launch the new bullet twice.
    extendModel->stopActionByTag(kWeaponTurnTag);
    engine::Action* turn = extendModel->runAction(engine::Sequence::create(
        engine::RotateTo::create(kTurnSec, static_cast<float>(-degrees)),
        engine::CallFunc::create([this] { runAction_BalloonTryShotAnm(); }), engine::DelayTime::create(kTurnSec),
        engine::CallFunc::create([this] { runAction_BalloonAppendBullet(); }), nullptr));
    if (turn) turn->setTag(kWeaponTurnTag);
}

void DrawNodeChr::runAction_BalloonTryShotAnm() {
    if (extendModel) extendModel->tryAnm2("shot_m", "std");
}

void DrawNodeChr::runAction_BalloonAppendBullet() {
    // A bullet ID of 0 stands for no bullet.
    if (!facilitator || balloonBulletID == 0) return;
    DrawNodeManager::sharedManager()->appendBullet(facilitator, balloonBulletID, balloonBulletInfo, balloonCellOffset);
}

void DrawNodeChr::runAction_AttackAndPalalyzed(int hitFrames) { runFreezingAttack(false, hitFrames); }

void DrawNodeChr::runAction_ShootAndPalalyzed(int hitFrames) { runFreezingAttack(true, hitFrames); }

// Plays the attack, freezes it at the hit, holds it for one second and then runs the reverse
// animation. With hitFrames 15 the freeze comes after 0.5 s and the reverse after 1.5 s. `shoot`
// is captured by value because the callbacks outlive this call.
void DrawNodeChr::runFreezingAttack(bool shoot, int hitFrames) {
    if (parentID != 0 || !chrNode) return;
    tryAnmSafe(shoot ? "shot_m" : "atk", "std");
    runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(hitFrames) * kFrameSec),
        engine::CallFunc::create([this, shoot] { shoot ? skillAnim_Paralyze_Shoot() : skillAnim_Paralyze(); }),
        engine::DelayTime::create(1.f),
        engine::CallFunc::create([this, shoot] { shoot ? reverseAnim_Shoot() : reverseAnim_Attack(); }), nullptr));
}

void DrawNodeChr::skillAnim_Paralyze() {
    if (chrNode && isExistAnm("atk")) freezeAtHit();
}

void DrawNodeChr::skillAnim_Paralyze_Shoot() {
    if (!chrNode) return;
    bool shoots = false;
    // One shot animation of any height is enough for the freeze; a model with none of them is left
    // alone.
    for (const char* name : {"shot_m", "shot_l", "shot_u", "shot_h"}) shoots = shoots || isExistAnm(name);
    if (shoots) freezeAtHit();
}

// Both callers have already tested chrNode, and a new caller must do the same, since it is used
// here without a check. The follow flag is set only if the shock effect was really created.
void DrawNodeChr::freezeAtHit() {
    chrNode->setDirection(0);
    engine::Point at;
    getNodePoint(at, "move", false);
    if (addEffectChild("hit_shock02", at, 12, 2005)) conditionEffectsFollow = true;
    FlashNodeColor(engine::Color4B(255, 255, 255, 255));
}

// Returns null when the cache cannot make the effect, so callers can tie further state to its
// success, as freezeAtHit does.
engine::Node* DrawNodeChr::addEffectChild(const std::string& name, const engine::Point& at, int zOrder, int tag) {
    EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect(name);
    if (!effect) return nullptr;
    effect->setPosition(at);
    addChild(effect, zOrder, tag);
    return effect;
}

// --- attachment ------------------------------------------------------------------------------

bool DrawNodeChr::setDrawNodeParent(unsigned id, int connectType) {
    // The old link is read before the base class is given the new one, because the release step
    // below depends on how the unit was held and by whom.
    const int oldType = parentConnectType;
    const unsigned oldParent = parentID;
    DrawNodeBase::setDrawNodeParent(id, connectType);
    if (id != 0) {
        // A new parent starts the entry step for its connect type and returns, so no release step
        // runs when a unit passes straight from one parent to another. Only an ID of 0 reaches the
        // release steps, which are chosen by the old type.
        if (connectType == 10) eventAddParentCHIMERA();
        else if (connectType >= 30 && connectType <= 32) eventAddParentCZF();
        else if (connectType == 1 || connectType == 2) requestAnm_Hold();
        return true;
    }
    if (oldType == 10) eventRemoveParentCHIMERA(oldParent);
    else if (oldType >= 30 && oldType <= 32) eventRemoveParentCZF(oldParent);
    else if (oldType == 1 || oldType == 2) runAction_fallDown();
    return true;
}

// Only stores the starting values; updateParentConnect counts the delay down and advances the
// progress by `speed` on each call.
void DrawNodeChr::runAction_VacuumedByParent(float progress, float speed, int delayFrames) {
    vacuumProgress = progress;
    vacuumSpeed = speed;
    vacuumDelayFrames = delayFrames;
}

void DrawNodeChr::eventAddParentCZF() {
    if (hpGauge) hpGauge->setVisible(false);
}

// Places an attached unit relative to its parent, one step per call. `placed` is set only when
// this call has positioned the unit, and is left untouched when the parent, a model or a hold
// point is absent or a delay is still running. `iconsShown` turns false only for types 30 to 32.
void DrawNodeChr::updateParentConnect(bool& iconsShown, bool& placed) {
    iconsShown = true;
    DrawNodeChr* parent = DrawNodeManager::sharedManager()->getChr(parentID);
    if (!parent || !parent->getChrNode() || !chrNode) return;
    const FXYH anchor = parent->getBattleFieldPos();
    const engine::Point base(0.f, 2.8f);
    const int d = chrNode->getDir();
    // The shrinking spiral that pulls the unit into its parent.
    auto spiral = [&](float factor) {
        const float cx = modelRect.getMidX() * factor * static_cast<float>(d);
        const float cy = -modelRect.getMidY() * factor;
        // The angle advances 35 degrees per call, not per second, while `factor` shortens the arm.
        // The model is rotated by the same amount, so it tumbles as it circles.
        vacuumRotation += 35.f;
        const float angle = std::atan2(cy, cx) - vacuumRotation * kPi / 180.f;
        const float len = std::sqrt(cx * cx + cy * cy);
        chrNode->setRotation(vacuumRotation);
        return engine::Point(len * std::cos(angle), len * std::sin(angle));
    };
    switch (parentConnectType) {
        case 1:
        case 2: {
            engine::Point hold;
            if (!parent->getNodePoint(hold, parentConnectType == 1 ? "hold01" : "hold02", false)) return;
            // Lowers the unit by the top edge of its model, so that its head, not its feet, meets
            // the hold point. With an origin y of 10 and a height of 90 it hangs 100 lower.
            hold.y -= modelRect.size.height + modelRect.origin.y;
            setBattleFieldPos(anchor, base + hold);
            placed = true;
            return;
        }
        case 10: {
            if (vacuumDelayFrames >= 1) {
                --vacuumDelayFrames;
                return;
            }
            const FXYH aim(anchor.x - 6.f * static_cast<float>(d), anchor.y, 0.75f);
            const engine::Point baseOffset(250.f * static_cast<float>(d), 170.f);
            // This step is drawn with the progress from before the advance, so the first one
            // starts at full size. At a speed of 0.1 the scale runs 1, 0.9, 0.8 and so on.
            const float g = vacuumProgress;
            vacuumProgress = std::max(0.f, std::min(1.f, g + vacuumSpeed));
            const engine::Point v = spiral(1.f - g);
            chrNode->setScale(1.f - g);
            const engine::Point offset = baseOffset * (2.f * g) + v;
            const FieldCoordInfo& coords = DrawNodeManager::sharedManager()->getFieldCoordInfo();
            engine::Point aimed;
            coords.getLayerPos(aimed, aim, false);
            aimed = aimed + offset;
            const float c = vacuumProgress > 0.f ? 0.3f : 0.05f;
            const engine::Point now = getPosition();
            // Each call covers a fixed share of the remaining way, which gives a soft approach: at
            // 0.3, a gap of 100 becomes 70, then 49. The share is only 0.05 while the progress is
            // still zero.
            const engine::Point next = now * (1.f - c) + aimed * c;
            FXYH pos;
            // The screen point leads here and the field position is worked back from it. The
            // stored height is kept, and the whole field position stays as it was if the point
            // cannot be converted.
            if (coords.getFieldPos(pos, next)) battleFieldPos = FXYH(pos.x, pos.y, battleFieldPos.h);
            setPosition(next);
            placed = true;
            return;
        }
        case 30:
        case 31:
        case 32: {
            if (vacuumDelayFrames > 0) {
                --vacuumDelayFrames;
                return;
            }
            static const char* const kHold[] = {"hold01", "hold02", "hold03"};
            static const char* const kSkill[] = {"sk01", "sk02", "sk03"};
            const int i = parentConnectType - 30;
            engine::Point offset;
            parent->getNodePoint(offset, kHold[i], false);
            AEAnm::ChrNode* parentModel = parent->getChrNode();
            // The swallowing is shown only during the first 31 frames of the parent's matching
            // skill animation; type 31, for example, pairs "hold02" with "sk02". At any other time
            // the unit is scaled to 0 and carried along at the hold point.
            if (parent->isCurrentAnm(kSkill[i]) && parentModel->getCurrentFrame() < 31) {
                const float g = vacuumProgress;
                vacuumProgress = std::max(0.f, std::min(1.f, g + vacuumSpeed));
                // The size at the end of the pull depends on unitSize: 0.8 for 1, 0.2 for 3 and
                // 0.4 otherwise. With 0.4, half-way progress gives 1 - 0.5 * 0.6 = 0.7.
                const float k = unitSize == 1 ? 0.8f : unitSize == 3 ? 0.2f : 0.4f;
                const float f = 1.f - g * (1.f - k);
                offset = offset + spiral(f);
                chrNode->setScale(f);
                const float c = vacuumProgress;
                engine::Point target;
                DrawNodeManager::sharedManager()->getFieldCoordInfo().getLayerPos(target, anchor, false);
                target = target + base + offset;
                // The blend uses the progress itself, so the unit lands exactly on the target when
                // the progress reaches 1.
                setPosition(getPosition() * (1.f - c) + target * c);
            } else {
                chrNode->setScale(0.f);
                setBattleFieldPos(anchor, base + offset);
            }
            iconsShown = false;
            placed = true;
            return;
        }
        default:
            return;
    }
}

void DrawNodeChr::eventRemoveParentCZF(unsigned id) {
    stopAllActions();
    // The unit comes out where its parent stands now; if the parent is gone, its own last field
    // position serves instead.
    if (DrawNodeBase* parent = DrawNodeManager::sharedManager()->get(id)) battleFieldPos = parent->getBattleFieldPos();
    tryAnmSafe("std");
    FXYH pos = battleFieldPos;
    pos.h += 3.f;
    clampFieldX(pos);
    setBattleFieldPos(pos);
    const int d = getDir();
    const float w = static_cast<float>(fieldWidth());
    // The landing point lies three cells against the unit's facing and is clamped again, since the
    // start may already be at the edge. On a field 20 wide, a unit at x 4 facing right lands at 3,
    // not 1.
    FXYH target(std::max(3.f, std::min(pos.x - 3.f * static_cast<float>(d), w - 4.f)), pos.y, 0.f);
    const float sec = static_cast<float>(kSpitFrames) * kFrameSec;
    runAction(JumpTo::create(sec, target, 3.f, 1));
    if (chrNode) {
        chrNode->stopAllActions();
        chrNode->setScale(0.f);
        // Growth and spin are fractions of the flight, about 0.67 s, so they stay in step if
        // kSpitFrames changes. Full size and two whole turns are reached at 80 percent, and the
        // last fifth brings the rotation back to 0.
        chrNode->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f * sec, 0.5f),
                                                    engine::ScaleTo::create(0.6f * sec, modelScale), nullptr));
        chrNode->runAction(engine::Sequence::create(engine::RotateBy::create(0.8f * sec, 720.f * static_cast<float>(d)),
                                                    engine::RotateTo::create(0.2f * sec, 0.f), nullptr));
    }
    // The shadow stays hidden for as many frames as the flight takes.
    shadowHideFrames = kSpitFrames;
    setVisibleBadge(true);
    setVisibleOniBeansGrow(true);
}

void DrawNodeChr::eventRemoveParentCHIMERA(unsigned id) {
    tryAnmSafe("std");
    FXYH pos = battleFieldPos;
    if (DrawNodeBase* parent = DrawNodeManager::sharedManager()->get(id)) {
        pos = parent->getBattleFieldPos();
        pos.x -= 3.f * static_cast<float>(getDir());
    }
    pos.h = 1.5f;
    clampFieldX(pos);
    setBattleFieldPos(pos);
    // 0.075 s for a height of 1.5 is the same 0.05 s per unit of height that runAction_fallDown
    // uses.
    runAction(MoveTo::create(0.075f, FXYH(pos.x, pos.y, 0.f)));
    if (chrNode) {
        // The pull-in left the model shrunken and rotated, so both are put back here.
        chrNode->setScale(modelScale);
        chrNode->setRotation(0.f);
    }
}

void DrawNodeChr::runAction_fallDown() {
    if (battleFieldPos.h >= 0.f) {
        FXYH pos = battleFieldPos;
        clampFieldX(pos);
        // The time grows with the height, so a drop from 2 takes 0.1 s. At height 0 the move still
        // runs, which brings a unit outside the column limits back inside.
        runAction(MoveTo::create(battleFieldPos.h * 0.05f, FXYH(pos.x, pos.y, 0.f)));
    }
    if (chrNode) {
        chrNode->setScale(modelScale);
        chrNode->setRotation(0.f);
    }
}

// Every cancel ends the flashing slide; only type 17 goes on to stop walks and model actions,
// remove the tagged children, hide the shadow and return to "std".
void DrawNodeChr::ClientCancelAllAction(int cancelType) {
    stopSlideAction(kFlashSlideActionTag);
    if (cancelType != 17) return;
    hideShadow = true;
    stopMoveAction();
    if (chrNode) chrNode->stopAllActions();
    for (int tag : {1010, 1011, 1012}) removeTaggedChild(tag);
    tryAnmSafe("std");
}

// --- the rhino's charge ----------------------------------------------------------------------

void DrawNodeChr::requestAnm_Rhino_Skill(float seconds, const FXYH& to, int jumpHeight, int angle, int backCells,
                                         int returnFrames, int returnHeight) {
    rhinoBackCells = backCells;
    rhinoReturnFrames = returnFrames;
    rhinoReturnHeight = static_cast<float>(returnHeight);
    hideShadow = true;
    // Walks and model actions must end before the jump starts, or they would go on moving the unit
    // against it.
    stopMoveAction();
    if (chrNode) chrNode->stopAllActions();
    for (int tag : {1010, 1011, 1012}) removeTaggedChild(tag);
    tryAnmSafe("std");
    const float sec = std::max(0.f, seconds);
    // The jump and the turn below run side by side for the same time, and the end step is chained
    // to the jump. The return values were stored beforehand because that step reads them from
    // members.
    runAction(engine::Sequence::create(JumpTo::create(sec, to, static_cast<float>(jumpHeight), 1),
                                       engine::CallFunc::create([this] { requestAnm_Rhino_Skill_End(); }), nullptr));
    // The body turns about its back foot, half way up.
    setContentSize(engine::Size(0.f, modelRect.getMaxY()));
    setAnchorPoint(engine::Point(0.f, 0.5f));
    runAction(engine::RotateTo::create(sec, static_cast<float>(angle)));
}

void DrawNodeChr::requestAnm_Rhino_Skill_End() {
    // The size and anchor were changed only to move the turning point, so they go back to zero
    // before the unit is placed again.
    setContentSize(engine::Size(0.f, 0.f));
    setAnchorPoint(engine::Point(0.f, 0.f));
    hideShadow = false;
    const float w = static_cast<float>(fieldWidth());
    FXYH pos = battleFieldPos;
    // The unit steps back by rhinoBackCells in x, within limits one cell tighter than clampFieldX:
    // on a field 20 wide, 4 to 15.
    pos.x = std::max(4.f, std::min(pos.x - static_cast<float>(rhinoBackCells), w - 5.f));
    setBattleFieldPos(pos);
    // The unit has been placed and its shadow restored by now; only the hop is left out when
    // lifeState is not 0.
    if (lifeState != 0) return;
    // The hop is as high on screen as the return height would raise the point.
    const FieldCoordInfo& coords = DrawNodeManager::sharedManager()->getFieldCoordInfo();
    engine::Point ground, raised;
    coords.getLayerPos(ground, pos, false);
    coords.getLayerPos(raised, FXYH(pos.x, pos.y, pos.h + rhinoReturnHeight), false);
    // The difference in screen points is divided by the points of one height unit, as JumpTo takes
    // its height in field units: 90 points at 30 per unit make a hop of 3. Start and end are the
    // same position, so the hop is purely vertical.
    const float height = std::fabs(raised.y - ground.y) / FieldCoordInfo::getCellAtitudeOne();
    runAction(JumpTo::create(static_cast<float>(rhinoReturnFrames) * kFrameSec, pos, height, 1));
}

// --- shadow and light spot -------------------------------------------------------------------

void DrawNodeChr::setShadowPosOffset() {
    if (unitID == kCannonUnitID || !chrNode) return;
    if (battleFieldPos.h > 0.f) {
        // A raised unit's shadow is pushed down by its height in points plus the quake height, to
        // stay on the ground. Height 2 with cells 40 wide and a quake of 5 gives -85.
        chrNode->setMove1QuadPosOffset(0.f, -FieldCoordInfo::getOneCellPixelWidth() * battleFieldPos.h -
                                                static_cast<float>(quakeHeight));
    } else {
        chrNode->setMove1QuadPosOffset(0.f, 0.f);
    }
}

// Returns the spot's shape and fills in its centre and size. A result of 0 means no spot, and then
// `point` and `size` are left unwritten, so callers must test the result first.
int DrawNodeChr::getDarknessMaskPointAndSize(engine::Point& point, engine::Size& size) const {
    // Units facing right get this shape; those facing left get none.
    constexpr int kSpotShapeOfMyTeam = 2;
    constexpr int kSpotShapeOfEnemy = 0;
    constexpr float kSpotScale = 1.5f;
    if (darknessMaskScale.x == 0.f || darknessMaskScale.y == 0.f || unitID == kCannonUnitID) return 0;
    if (!chrNode || !chrNode->isVisible() || !(chrNode->getScaleX() > 0.f) || !(chrNode->getScaleY() > 0.f)) return 0;
    const bool right = chrNode->getDir() > 0;
    const int shape = right ? kSpotShapeOfMyTeam : kSpotShapeOfEnemy;
    if (shape == 0) return 0;
    engine::Point move, debuff;
    const bool hasMove = chrNode->getNodePoint(move, "move", false);
    const bool hasDebuff = chrNode->getNodePoint(debuff, "debuff", false);
    engine::Point p = (hasMove ? move : engine::Point()) + (hasDebuff ? debuff : engine::Point());
    // With both points known the spot sits midway between them: (0, 40) and (0, 100) give (0, 70).
    // With one it sits there, and with neither it starts from the model's origin.
    if (hasMove && hasDebuff) p = p * 0.5f;
    p = p + chrNode->getPosition() + darknessMaskOffset;
    // The side comes from the mean of width and height, so tall and wide models get a similar
    // spot: 80 by 120 gives 100 * 1.5 = 150 before the unit's own mask scale.
    const float side = (modelRect.size.width + modelRect.size.height) * 0.5f * kSpotScale;
    size = engine::Size(side * darknessMaskScale.x, side * darknessMaskScale.y);
    if (!right) p.x = -p.x;
    point = p;
    return shape;
}

}  // namespace BtlClient
