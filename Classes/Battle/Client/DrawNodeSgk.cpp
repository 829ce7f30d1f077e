/*
 * Draws a unit that fires a hook on a chain, is pulled to its victim and strikes. OnNeoSkillEffect
 * takes numbered steps and records goals from them: a victim, a move per frame, a target for the
 * screen offset. update works these off frame by frame, first the move, then the offset, then the
 * wire, which is laid out from the positions just set. The wire is a tagged child made in step 1
 * and deleted by later steps or by death. The victim is held by ID and looked up again at each
 * use, and a null result is handled.
 */
#include "Battle/Client/DrawNodeSgk.h"

#include <cmath>
#include <string>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/QuadSet.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace BtlClient {

namespace {

float length(const engine::Point& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

// --- the wire ----------------------------------------------------------------------------------

SgkWire* SgkWire::createSgkWire(const DrawNodeSgk* owner, int count) {
    // A wire that fails to set up is deleted here. A good one goes to the autorelease pool, so the
    // caller must add it to a parent to keep it.
    auto* wire = new SgkWire();
    if (!wire->initSgkWire(owner, count)) {
        delete wire;
        return nullptr;
    }
    wire->autorelease();
    return wire;
}

bool SgkWire::initSgkWire(const DrawNodeSgk* owner, int count) {
    if (count < 1 || !owner || !engine::Node::init()) return false;
    totalLinks = linksLeft = count;
    std::string model = owner->getChrNode() ? owner->getChrNode()->getModelName() : std::string();
    if (model.empty()) model = "SGK";
    hook = AEAnm::AnmNode::createUnit(model, "sk_anchor01");
    if (!hook) return false;
    // Hook and links stay hidden until the shooting step of updateWire has given them a position.
    hook->setVisible(false);
    addChild(hook, 0, kHookTag);
    if (const AEAnm::QuadSet* set = hook->getQuadSet()) {
        if (set->getModelScale() > 0.f) linkSize = set->getModelScale();
    }
    for (int i = 0; i < count; ++i) {
        AEAnm::AnmNode* link = AEAnm::AnmNode::createUnit(model, "sk_anchor02");
        // A link that cannot be created is skipped, so links may hold fewer than totalLinks. The
        // layout therefore loops over links but divides by totalLinks.
        if (!link) continue;
        link->setVisible(false);
        addChild(link);
        links.push_back(link);
    }
    return true;
}

float SgkWire::getRotateDegree(float dx, float dy, int dir) {
    if (dir == -1) {
        dx = -dx;
        dy = -dy;
    }
    return -std::ceil(std::atan2(dy, dx) * 57.29579f);
}

bool SgkWire::updateWire(int step, int /*remaining*/, const engine::Point& ownPos, const engine::Point& shotPoint,
                         const engine::Point& victimPos, const engine::Point& hookPoint) {
    engine::Point v = (victimPos + hookPoint) - (ownPos + shotPoint);
    const float full = length(v);
    // The gap before the first link is measured only while shooting. The pulls reuse the last
    // stored value.
    if (step == 1 && linkSize * 50.f > 0.f && full > 0.f) firstLinkOffset = v * (linkSize * 50.f / full);
    v = v - firstLinkOffset;
    const float span = length(v);
    float stretch = 1.f;
    // Stretches the links to fill the span. With linkSize 0.75, 4 links and a full distance of
    // 223.5, the gap takes 37.5, 186 remain, and 46.5 per link over 46.5 gives a stretch of 1.
    if (linkSize * 62.f > 0.f) stretch = (totalLinks < 1 ? span : span / static_cast<float>(totalLinks)) / (linkSize * 62.f);
    const float rotation = getRotateDegree(v.x, v.y, 1);
    const float total = static_cast<float>(totalLinks);
    const int count = static_cast<int>(links.size());
    if (step != 1) {
        if (hook) hook->setPosition(shotPoint + v);
        for (int i = 0; i < count; ++i) {
            links[static_cast<size_t>(i)]->setPosition(shotPoint + v * (static_cast<float>(i) / total));
            links[static_cast<size_t>(i)]->setRotation(rotation);
            links[static_cast<size_t>(i)]->setScaleX(stretch);
        }
        return false;
    }
    // Shooting: the hook travels out one link per update.
    const int out = totalLinks - linksLeft;
    if (hook) {
        hook->setRotation(rotation);
        hook->setPosition(linksLeft > 0 ? shotPoint + v * (static_cast<float>(out) / total) : shotPoint + v);
        hook->setVisible(true);
    }
    for (int i = 0; i < count && i < out; ++i) {
        AEAnm::AnmNode* link = links[static_cast<size_t>(i)];
        link->setPosition(shotPoint + v * (static_cast<float>(i) / total));
        link->setRotation(rotation);
        link->setScaleX(stretch);
        link->setVisible(true);
    }
    // With 4 links, the first update shows the bare hook at the shooting point and the fourth
    // brings linksLeft to 0 and returns true. Later updates take it below zero, so true comes
    // once, and the bound on count keeps the loop inside the vector.
    --linksLeft;
    return linksLeft == 0;
}

// --- the unit ----------------------------------------------------------------------------------

SgkWire* DrawNodeSgk::getWire() const { return dynamic_cast<SgkWire*>(getChildByTag(kSgkWireTag)); }

void DrawNodeSgk::deleteWire() {
    if (getChildByTag(kSgkWireTag)) removeChildByTag(kSgkWireTag);
}

// Callers that know nothing of the wire still get the current offset. update also calls this with
// an unchanged position just to apply a new currentOffset.
void DrawNodeSgk::setBattleFieldPos(const FXYH& pos) { DrawNodeChr::setBattleFieldPos(pos, currentOffset); }

void DrawNodeSgk::setBattleFieldPos(const FXYH& pos, const engine::Point& offset) {
    DrawNodeChr::setBattleFieldPos(pos, currentOffset + offset);
}

void DrawNodeSgk::setStep(int next) {
    if (next == step) return;
    step = next;
    // Going from step 6 to 7 must not restart the strike, so 7 keeps the counter running.
    if (next != 7) waitCounter = 0;
}

// Splits the way into equal steps that update adds: from x 2 to x 5 in 6 frames is 0.5 a frame. A
// new request replaces the running one, while zero or fewer frames leave it untouched.
void DrawNodeSgk::requestMove(int frames, const FXYH& target) {
    if (frames <= 0) return;
    const float n = static_cast<float>(frames);
    moveFrames = frames;
    moveStep = FXYH((target.x - battleFieldPos.x) / n, (target.y - battleFieldPos.y) / n,
                    (target.h - battleFieldPos.h) / n);
}

void DrawNodeSgk::requestOffset(int frames, float factor) {
    if (frames <= 0) return;
    // Starts from the previous target, even if the offset had not yet reached it.
    offsetStart = offsetTarget;
    offsetTarget = factor;
    offsetFrames = frames;
}

FXYH DrawNodeSgk::groundPos() const { return FXYH(battleFieldPos.x, battleFieldPos.y, 0.f); }

void DrawNodeSgk::OnNeoSkillEffect(int stepNo, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                   const BattleServerCmd::CmdNeoSkillEffect*) {
    setStep(stepNo);
    switch (stepNo) {
        case 1: {
            currentOffset = hookPoint = engine::Point();
            offsetStart = offsetTarget = 0.f;
            offsetFrames = 0;
            victimID = static_cast<unsigned>(p1);
            totalPulls = p2;
            hookOffset1 = hookOffset2 = 0;
            const DataBase::UnitInfo* victim = facilitator ? facilitator->getUnitInfoPtr(victimID) : nullptr;
            if (const DataBase::MasterUnitParameter* master = victim ? victim->getMasterUnitParameter() : nullptr) {
                hookOffset1 = master->sgkOfsX;
                hookOffset2 = master->sgkOfsY;
                // The horizontal hook offset is mirrored for a victim on the other team.
                if (!facilitator->isSameTeamForCurrentUser(victimID)) hookOffset1 = -hookOffset1;
            }
            tryAnmSafe("sk01", "sk02");
            Facilitator::runSkillStart(this, unit);
            setupNeoSkillDelaySE(1, 5);
            kindkit::playSE(this, "SE_SGK_SKILL_A");
            // The old wire goes first, so that the tag finds the new one.
            deleteWire();
            if (SgkWire* wire = SgkWire::createSgkWire(this, p2)) addChild(wire, kWireZOrder, kSgkWireTag);
            break;
        }
        case 2:
            tryAnmSafe("std");
            victimID = 0;
            deleteWire();
            break;
        case 3:
        case 4:
            pull(stepNo, p1, p2);
            break;
        case 5:
        case 10:
            endSkill(p1, false);
            break;
        case 6: {
            int column = p1;
            // The column is mirrored when this unit is not on the current user's team.
            if (facilitator && !facilitator->isSameTeamForCurrentUser(objectID)) column = facilitator->mirrorX(column);
            landingPos = FXYH(static_cast<float>(column), static_cast<float>(p2), 0.f);
            tryAnmSafe("sk05", "std");
            deleteWire();
            break;
        }
        case 7:
            // The strike goes on without a victim, because it heads for the stored hookPos.
            victimID = 0;
            break;
        case 9:
        case 12:
            endSkill(stepNo == 12 ? 0 : p1, true);
            break;
        default:
            break;
    }
}

// Covers one pull's share of the remaining way. With 4 pulls, left = 4 moves a quarter and sets
// the offset factor to 0.25, left = 3 moves a third of the rest with 0.5, and left = 1 arrives
// with 1.
void DrawNodeSgk::pull(int stepNo, int frames, int left) {
    // No pull left, or none in all, counts as the last pull.
    remainingPulls = left < 1 ? 1 : left;
    if (stepNo == 3) {
        totalPulls = remainingPulls;
        kindkit::playSE(this, "SE_SGK_SKILL_C");
    }
    if (!isCurrentAnm("sk03") && !isCurrentAnm("sk04")) tryAnmSafe("sk03", "sk04");
    if (DrawNodeChr* victim = victimID ? DrawNodeManager::sharedManager()->getChr(victimID) : nullptr) {
        hookPos = victim->getBattleFieldPos();
    } else {
        // Without a victim the target becomes the unit's own position, so the pull moves nowhere.
        hookPos = battleFieldPos;
    }
    const float n = static_cast<float>(remainingPulls);
    const FXYH target(battleFieldPos.x + (hookPos.x - battleFieldPos.x) / n,
                      battleFieldPos.y + (hookPos.y - battleFieldPos.y) / n,
                      battleFieldPos.h + (hookPos.h - battleFieldPos.h) / n);
    requestMove(frames, target);
    const float factor = totalPulls > 0 && remainingPulls <= totalPulls
                             ? static_cast<float>(totalPulls - remainingPulls + 1) / static_cast<float>(totalPulls)
                             : 1.f;
    requestOffset(frames, factor);
    inAir = true;
    stopSlideAction(kFlashSlideActionTag);
}

// Brings the unit down to its own cell, gliding over the given frames or, if atOnce is set with no
// frames, in one jump. Clearing victimID freezes hookPoint, so a gliding offset shrinks from the
// last hook point.
void DrawNodeSgk::endSkill(int frames, bool atOnce) {
    if (!atOnce) tryAnmSafe("std");
    victimID = 0;
    deleteWire();
    if (!atOnce || frames > 0) {
        requestMove(frames, groundPos());
        requestOffset(frames, 0.f);
    } else {
        moveFrames = offsetFrames = 0;
        offsetStart = offsetTarget = 0.f;
        // Cleared before setBattleFieldPos, which adds currentOffset to the position.
        currentOffset = hookPoint = engine::Point();
        setBattleFieldPos(groundPos());
    }
    inAir = false;
}

void DrawNodeSgk::update(float dt) {
    DrawNodeChr* victim = victimID ? DrawNodeManager::sharedManager()->getChr(victimID) : nullptr;
    if (moveFrames > 0) {
        battleFieldPos = FXYH(battleFieldPos.x + moveStep.x, battleFieldPos.y + moveStep.y, battleFieldPos.h + moveStep.h);
        setBattleFieldPos(battleFieldPos);
        --moveFrames;
    }
    if (offsetFrames > 0) {
        if (victim) victim->getSgkAnchorPoint(hookPoint, hookOffset1, hookOffset2);
        // offsetStart stays fixed while the divisor counts down, so the change speeds up towards
        // the end: from 0 to 0.5 in 5 frames gives 0.1, 0.125, 0.167, 0.25, 0.5.
        const float factor = offsetStart + (offsetTarget - offsetStart) / static_cast<float>(offsetFrames);
        currentOffset = hookPoint * factor;
        setBattleFieldPos(battleFieldPos);
        --offsetFrames;
    }
    SgkWire* wire = getWire();
    if (wire && (step == 1 || step == 3 || step == 4 || step == 5)) {
        engine::Point shot;
        getNodePoint(shot, "bullet", false);
        engine::Point target = getPosition();
        engine::Point anchor;
        if (victim) {
            target = victim->getPosition();
            anchor = hookPoint;
            // Remembered for the strike, which runs after the wire is gone.
            hookPos = victim->getBattleFieldPos();
        }
        if (wire->updateWire(step, remainingPulls, getPosition(), shot, target, anchor)) {
            kindkit::playSE(this, "SE_SGK_SKILL_B");
        }
    }
    if (step == 6 || step == 7) {
        ++waitCounter;
        // After 25 strike frames the jump back is requested and step 8 ends this branch. The move
        // itself begins with the next update.
        if (waitCounter > kStrikeFrames) {
            requestMove(kJumpBackFrames, landingPos);
            requestOffset(kJumpBackFrames, 0.f);
            setStep(8);
        } else {
            // The divisor falls from 25 to 1, so the last strike frame lands exactly on hookPos.
            const float n = static_cast<float>(kStrikeFrames + 1 - waitCounter);
            setBattleFieldPos(FXYH(battleFieldPos.x + (hookPos.x - battleFieldPos.x) / n,
                                   battleFieldPos.y + (hookPos.y - battleFieldPos.y) / n,
                                   battleFieldPos.h + (hookPos.h - battleFieldPos.h) / n));
            if (waitCounter == kStrikeSoundFrame) playSE_with_MainEquipIndex("SE_SGK_SKILL_D");
        }
    }
    DrawNodeChr::update(dt);
}

// Step 0 stops the wire and strike branches of update, while its move and offset parts still run
// and lower the body over 20 frames.
void DrawNodeSgk::OnRequestAnm_DEAD() {
    step = 0;
    victimID = 0;
    deleteWire();
    if (battleFieldPos.h > 0.f) requestMove(kDeadLowerFrames, groundPos());
    if (currentOffset.y > 0.f) requestOffset(kDeadLowerFrames, 0.f);
}

void DrawNodeSgk::setupNeoSkillDelaySE(int unused, int voiceGroup) {
    if (voiceGroup == 1) playSE_with_MainEquipIndex("SE_SGK_ATTACK_INIT");
    else DrawNodeChr::setupNeoSkillDelaySE(unused, voiceGroup);
}

void DrawNodeSgk::setPetrificationModel(bool on) {
    if (on && isCurrentAnm("sk05")) tryAnmSafe("std");
    DrawNodeChr::setPetrificationModel(on);
}

void DrawNodeSgk::setShadowPosOffset() {
    if (chrNode && currentOffset.y > 0.f) {
        // The shadow is pushed down by the height in pixels plus the wire's offset. If a cell were
        // 40 pixels wide, height 1.5 and an offset of 20 would give -80.
        chrNode->setMove1QuadPosOffset(0.f, -FieldCoordInfo::getOneCellPixelWidth() * battleFieldPos.h - currentOffset.y);
    } else {
        DrawNodeChr::setShadowPosOffset();
    }
}

bool DrawNodeSgk::requestAnm_NormalSpecial() {
    // Step 9 does not change the animation, so without this test a leftover sk03 would still
    // answer true.
    if (!chrNode || step == 0 || step == 9) return false;
    for (const char* anm : {"sk01", "sk02", "sk03", "sk04", "sk05"}) {
        if (isCurrentAnm(anm)) return true;
    }
    return false;
}

}  // namespace BtlClient
