/*
 * Draws two units whose skills take them off their normal path. The bat's steps fly it to a
 * victim, hold it there, bring it back to a cell and reset it; reaim, update and the tagged
 * actions take turns at setting its position, with up to three retained effects beside it. The
 * korpokkur is shot from a cannon: its FlyEvent moves it along an arc in update, then toLand takes
 * over for the slow fall. For both units the skill step commands start each phase, and values
 * stored by one step are read by the next.
 */
#include "Battle/Client/DrawNodeFlightKinds.h"

#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeBullet.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Client/ObjectData.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/CLDB.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {

DrawNodeManager* registry() { return DrawNodeManager::sharedManager(); }

// A node point of a unit's model added to the unit's position.
bool pointOn(const DrawNodeChr* chr, const char* name, engine::Point& out) {
    // On failure out is left untouched, so a caller can preset a fallback, as reaim does with the
    // unit's own position.
    engine::Point point;
    if (!chr->getNodePoint(point, name, false)) return false;
    out = point + chr->getPosition();
    return true;
}

}  // namespace

// --- the bat -----------------------------------------------------------------------------------

DrawNodeBat::~DrawNodeBat() {
    // Balances the reference that createEffect took for each effect still held.
    for (AEAnm::AnmNode* effect : {attackEffect, clingEffect, endEffect}) {
        if (!effect) continue;
        effect->removeFromParent();
        effect->release();
    }
}

const char* DrawNodeBat::getSizeLetter(int sizeClass) {
    if (sizeClass == 2) return "M";
    if (sizeClass == 3) return "L";
    return "S";
}

DrawNodeChr* DrawNodeBat::victim() const { return victimID ? registry()->getChr(victimID) : nullptr; }

// Reads victimSize and effectZOrder, so step 1 has to set both before its first effect. The size
// letter completes the animation name: "sk_atk_bullet_" for a victim of size 2 plays
// "sk_atk_bullet_M". Returns null without a layer, a model or that animation, and callers accept
// that.
AEAnm::AnmNode* DrawNodeBat::createEffect(const char* anm, const engine::Point& at, bool loop) {
    engine::Node* parent = registry()->getDrawNodeParent();
    if (!parent) return nullptr;
    AEAnm::CreateInfo request;
    request.setModelName("BAT");
    request.addEquipItem("Main", getEquipIndex(0));
    AEAnm::AnmNode* effect = AEAnm::AnmNode::createUnit(request);
    if (!effect) return nullptr;
    if (!effect->tryAnm(std::string(anm) + getSizeLetter(victimSize))) return nullptr;
    effect->setAnmLoopEnabled(loop);
    effect->setScale(static_cast<float>(getDir()), 1.f);
    effect->setPosition(at);
    parent->addChild(effect, effectZOrder);
    // Kept alive by the bat until it takes it away itself.
    effect->retain();
    return effect;
}

void DrawNodeBat::removeEffects() {
    for (AEAnm::AnmNode** effect : {&attackEffect, &clingEffect, &endEffect}) {
        if (!*effect) continue;
        (*effect)->removeFromParent();
        (*effect)->release();
        *effect = nullptr;
    }
}

void DrawNodeBat::OnNeoSkillEffect(int stepNo, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                                   const BattleServerCmd::CmdNeoSkillEffect* cmd) {
    // Each step starts without the last one's effects. The pending clear of step 3 is stopped too,
    // or it would take away effects created by the new step.
    removeEffects();
    stopActionByTag(kEndTag);
    step = stepNo;
    // Handled ahead of the dead check, so even a dead bat lets go of its victim and returns to
    // step 0.
    if (step == 4) {
        step = 0;
        victimID = 0;
        return;
    }
    if (dead) return;
    switch (step) {
        case 1: {
            stopSlideAction(kFlashSlideActionTag);
            Facilitator::runSkillStart(this, unit);
            setupNeoSkillDelaySE(1, 5);
            DrawNodeChr* target = registry()->getChr(static_cast<uint32_t>(p1));
            if (!target) return;
            victimID = static_cast<unsigned>(p1);
            target->stopMoveAction();
            effectZOrder = target->getLocalZOrder() + kEffectDepthOverVictim;
            // Kept for the whole skill: step 2 puts the field position back here, and a bat that
            // dies takes its ground height from it.
            victimStartPos = target->getBattleFieldPos();
            battleFieldPos = victimStartPos;
            setAnmLoopEnabled(false);
            tryAnmSafe("sk_atk");
            victimSize = target->getUnitSize();
            attackEffect = createEffect("sk_atk_bullet_", getPosition(), false);
            approachTime = 0.f;
            // The first re-aim at once, the others each 0.1 s later.
            reaim();
            std::vector<engine::FiniteTimeAction*> actions;
            // Starts at 1 because the call above was the first re-aim.
            for (int i = 1; i < kReaimCount; ++i) {
                actions.push_back(engine::DelayTime::create(kReaimSec));
                actions.push_back(engine::CallFunc::create([this] { reaim(); }));
            }
            engine::Action* sequence = engine::Sequence::create(actions);
            // Tagged so that reaim can end the series once the victim is gone.
            sequence->setTag(kReaimTag);
            runAction(sequence);
            break;
        }
        case 2:
            battleFieldPos = victimStartPos;
            tryAnmSafe("sk_std");
            // clingPoint is where the last re-aim saw the victim's "move" point; update keeps it
            // current from here on.
            clingEffect = createEffect("sk_std_bullet_", clingPoint, true);
            break;
        case 3: {
            endEffect = createEffect("sk_end_bullet_", clingPoint, false);
            int column = p1;
            // The team comes from the command if there is one, else from the record; with neither
            // it is 0 and the column is not mirrored.
            const int side = cmd ? CLDB::GetTeamIndex(cmd->getUserID()) : (record ? record->getTeamIndex() : 0);
            // Mirrors the column when the bat's direction does not match its team: team 1 with a
            // negative direction or team 2 with a positive one.
            if (facilitator && ((side == 1 && getDir() < 0) || (side == 2 && getDir() > 0))) {
                column = facilitator->mirrorX(column);
            }
            landingPos = FXYH(static_cast<float>(column), static_cast<float>(p2), 0.f);
            const engine::Point landing = kindkit::layerPoint(landingPos);
            tryAnmSafe("sk_end", "std");
            stopActionByTag(kMoveTag);
            engine::Action* fly = engine::Sequence::create(engine::MoveTo::create(kReturnSec, landing),
                                                           engine::CallFunc::create([this] {
                                                               // The field position follows only on arrival, and
                                                               // not while parentID is set.
                                                               if (parentID == 0) setBattleFieldPos(landingPos);
                                                           }),
                                                           nullptr);
            fly->setTag(kMoveTag);
            runAction(fly);
            // The end effect flies beside the bat to the same point in the same time, and the
            // clear below removes it on arrival.
            if (endEffect) endEffect->runAction(engine::MoveTo::create(kReturnSec, landing));
            engine::Action* clear = engine::Sequence::create(engine::DelayTime::create(kReturnSec),
                                                             engine::CallFunc::create([this] { removeEffects(); }),
                                                             nullptr);
            clear->setTag(kEndTag);
            runAction(clear);
            break;
        }
        default:
            break;
    }
}

// Aims the bat at the victim's "debuff" point and the attack effect at its "move" point, each
// falling back to the victim's position. If the victim is gone, the series stops but the moves
// already running finish.
void DrawNodeBat::reaim() {
    DrawNodeChr* target = victim();
    if (!target) {
        stopActionByTag(kReaimTag);
        return;
    }
    targetPoint = target->getPosition();
    pointOn(target, "debuff", targetPoint);
    clingPoint = target->getPosition();
    pointOn(target, "move", clingPoint);
    const float t = approachTime;
    approachTime += kReaimSec;
    // Each new move gets only the time that is left, so all of them end at the same moment: the
    // third re-aim comes 0.2 s in and has kApproachSec less 0.2 s.
    const float seconds = kApproachSec - t;
    // The old move has to go first, or two moves would pull the bat to different points.
    stopActionByTag(kMoveTag);
    engine::Action* move = engine::MoveTo::create(seconds, targetPoint);
    move->setTag(kMoveTag);
    runAction(move);
    if (attackEffect) {
        attackEffect->stopActionByTag(kMoveTag);
        engine::Action* follow = engine::MoveTo::create(seconds, clingPoint);
        follow->setTag(kMoveTag);
        attackEffect->runAction(follow);
    }
}

void DrawNodeBat::update(float dt) {
    // The base runs first so that the position set below is the one that stays.
    DrawNodeChr::update(dt);
    // A dead bat falls instead of clinging on.
    if (step != 2 || dead) return;
    DrawNodeChr* target = victim();
    if (!target) return;
    engine::Point point;
    // The two points are independent: without "debuff" the bat stays where it is, and without
    // "move" the effect does.
    if (pointOn(target, "debuff", point)) setPosition(point);
    if (pointOn(target, "move", point)) {
        clingPoint = point;
        if (clingEffect) clingEffect->setPosition(clingPoint);
    }
}

void DrawNodeBat::OnRequestAnm_DEAD() {
    const engine::Point ground = kindkit::layerPoint(victimStartPos);
    // Ends the re-aims, the flight and the delayed clear, which is why the effects are removed by
    // hand below.
    stopAllActions();
    // Falls straight down, and only if it hangs above the ground point; otherwise it stays where
    // it is.
    if (step >= 1 && step <= 3 && ground.y < getPositionY()) {
        runAction(engine::MoveTo::create(kFallSec, engine::Point(getPositionX(), ground.y)));
    }
    removeEffects();
    dead = true;
}

void DrawNodeBat::runAction_Recover(int dmgType, int amount, int hp, int maxHp, int teamIndex, bool tint) {
    // The tint is passed on only at step 0, so recovering during the skill does not colour the
    // bat.
    DrawNodeChr::runAction_Recover(dmgType, amount, hp, maxHp, teamIndex, tint && step == 0);
}

int DrawNodeBat::calcZOrder() const {
    // Drawn over its victim while the skill runs.
    if (step >= 1 && step <= 3 && victimID != 0) return effectZOrder;
    return DrawNodeChr::calcZOrder();
}

bool DrawNodeBat::requestAnm_NormalSpecial() {
    // Only reports whether a skill animation is playing; it starts none.
    return chrNode && (isCurrentAnm("sk_atk") || isCurrentAnm("sk_std"));
}

void DrawNodeBat::requestAnm_Hold() {
    if (!chrNode) return;
    if (!tryAnmSafe("hold")) tryAnmSafe("std");
}

// --- the korpokkur -----------------------------------------------------------------------------

void DrawNodeKorpokkur::FlyEvent::start(const FXYH& target, float seconds) {
    targetPos = target;
    duration = seconds;
    elapsed = 0.f;
    arcHeight = kArcHeight;
    // The guard avoids dividing by zero, and a duration of 0 also means that no flight is running.
    invDuration = seconds > 0.f ? 1.f / seconds : 0.f;
}

void DrawNodeKorpokkur::FlyEvent::update(float dt, DrawNodeKorpokkur* node, Facilitator* facilitator) {
    if (duration == 0.f || !node || !facilitator) return;
    // The start is read on the first update, not in start(), so the node has to stand at the
    // launch point by then.
    if (elapsed <= 0.f) startPos = node->getBattleFieldPos();
    const float scale = Facilitator::getMoveTimeScale();
    // Only half of the time scale's change counts: a scale of 3 divides dt by 2, not 3. Scales of
    // 0 and 1 leave dt as it is.
    const float step = scale != 1.f && scale != 0.f ? dt / (1.f + (scale - 1.f) * 0.5f) : dt;
    elapsed += step;
    if (elapsed >= duration) {
        // Cleared before the landing so that the flight ends once and toLand has the position to
        // itself.
        duration = 0.f;
        node->toLand(targetPos);
        return;
    }
    const float t = elapsed * invDuration;
    FXYH pos(startPos.x + (targetPos.x - startPos.x) * t, startPos.y + (targetPos.y - startPos.y) * t,
             startPos.h + (targetPos.h - startPos.h) * t);
    // The divisor cuts the arc short: it peaks at t of 0.65, and at t of 1 u is about 0.77, which
    // still leaves some 71% of arcHeight. The fall in toLand covers that rest.
    const float u = t / 1.3f;
    pos.h += u * 4.f * (1.f - u) * arcHeight;
    node->setBattleFieldPos(pos);
}

void DrawNodeKorpokkur::update(float dt) {
    // Moves the unit before the base update, which then works with this frame's position.
    flyEvent.update(dt, this, facilitator);
    DrawNodeChr::update(dt);
}

void DrawNodeKorpokkur::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                                         const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 1: {
            DrawNodeBullet* ball = registry()->getBullet(static_cast<uint32_t>(p1));
            if (!ball) return;
            // The landing is announced with this unit's own model name, or "KOR" if it has none.
            const std::string model = chrNode && !chrNode->getModelName().empty() ? chrNode->getModelName() : "KOR";
            registry()->noticeCannonballLand(static_cast<uint32_t>(p1), ball->getTargetPosNow(),
                                             record ? record->getTeamIndex() : 0, p2, model);
            break;
        }
        case 2: {
            FXYH launch(0.f, 0.f, 0.f);
            if (DrawNodeChr* cannon = registry()->getChr(static_cast<uint32_t>(p1))) {
                // A cannon without a shot position launches from one unit of height above its own
                // position.
                if (!cannon->getBulletShotPos(launch)) {
                    launch = cannon->getBattleFieldPos();
                    launch.h += 1.f;
                }
            }
            // p2 is the flight time in frames; at 0 or less the unit stays where it is and only
            // the smoke follows.
            if (p2 > 0) {
                // Copied before the jump to the launch point, which overwrites the field position
                // the flight has to end at.
                const FXYH target = battleFieldPos;
                setBattleFieldPos(launch);
                setVisible(true);
                flyEvent.start(target, kindkit::framesToSec(p2));
                tryAnmSafe("sk_cannon02");
            }
            runAction(engine::Sequence::create(engine::DelayTime::create(kSmokeDelaySec),
                                               engine::CallFunc::create([this] { createKorCannonSmoke(); }), nullptr));
            break;
        }
        case 3:
            runNeoSkillOpening(unit);
            break;
        case 4:
            setVisible(false);
            break;
        default:
            break;
    }
}

void DrawNodeKorpokkur::toLand(const FXYH& target) {
    tryAnmSafe("sk_cannon03", "std");
    // This is the field's own MoveTo, which takes an FXYH, unlike the engine's MoveTo that the bat
    // uses with layer points.
    runAction(MoveTo::create(kindkit::framesToSec(kParasolFrames), target));
    deleteKorCannonSmoke();
    kindkit::playSE(this, "SE_KOR_FALL");
}

void DrawNodeKorpokkur::createKorCannonSmoke() {
    EffectWithParticle* smoke = EffectWithParticleCache::sharedCache()->createEffect("KOR_cannon01");
    if (!smoke) return;
    smoke->setPosition(engine::Point(0.f, 0.f));
    smoke->setUseParentPosToZunoticleEnabled(true);
    // Hides the effect's main node.
    if (smoke->getMainNode()) smoke->getMainNode()->setVisible(false);
    // The tag is how toLand finds the smoke again, as no pointer is kept.
    addChild(smoke, kSmokeZOrder, kKorpokkurSmokeTag);
}

void DrawNodeKorpokkur::deleteKorCannonSmoke() {
    engine::Node* smoke = getChildByTag(kKorpokkurSmokeTag);
    if (!smoke) return;
    // Untagged while it fades, so that the next smoke is not taken for it.
    smoke->setTag(-1);
    smoke->runAction(engine::Sequence::create(engine::FadeOut::create(kSmokeFadeSec), engine::RemoveSelf::create(),
                                              nullptr));
}

// Only the scale is used; the create info and the position are ignored.
void DrawNodeKorpokkur::OnCreateAndAppear(const AEAnm::CreateInfo&, const FXYH&, float scale) {
    setScale(scale);
    setBaseMonoColorTo();
}

void DrawNodeKorpokkur::setShadowPosOffset() {
    if (chrNode && isCurrentAnm("sk_cannon02")) {
        // Pushes the quad far out of view while the unit is in the air from the cannon.
        chrNode->setMove1QuadPosOffset(0.f, 99999.f);
    } else if (chrNode && isCurrentAnm("sk_cannon03")) {
        // Shifts the quad down by one cell width for each unit of height, so at height 2 it lies
        // two cell widths lower and nears the unit as it sinks.
        chrNode->setMove1QuadPosOffset(0.f, -FieldCoordInfo::getOneCellPixelWidth() * battleFieldPos.h);
    } else {
        DrawNodeChr::setShadowPosOffset();
    }
}

bool DrawNodeKorpokkur::requestAnm_NormalSpecial() {
    if (!chrNode) return false;
    // Any cannon animation or "sk01" counts as the special one; as with the bat, nothing is
    // started here.
    for (const char* anm : {"sk_cannon01", "sk_cannon02", "sk_cannon03", "sk01"}) {
        if (isCurrentAnm(anm)) return true;
    }
    return false;
}

}  // namespace BtlClient
