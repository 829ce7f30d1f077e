/*
 * Shows a machine that up to three riders board and that then walks and attacks, all driven by
 * numbered steps. Step 4 fills the next rider slot and raises riderCount at once; a timed action
 * then calls powerUp and updateLamps, which use flags in each slot to find the rider not yet
 * shown. Step 13 sets a slot directly, without the boarding jump. Effects go to the field layer
 * through fieldEffect, and the ride cursors among them are retained until removeCursors lets them
 * go.
 */
#include "Battle/Client/DrawNodeGiantRobot.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/ObjectData.h"
#include "Util/LabelASFont.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {

DrawNodeManager* registry() { return DrawNodeManager::sharedManager(); }

// A catalogue effect on the field layer at `z`; null without either.
EffectWithParticle* fieldEffect(const std::string& name, const engine::Point& at, int z) {
    // Checked before the effect is created, so none is made without a layer to hold it. The layer
    // keeps the effect alive; a caller that stores the pointer must retain it.
    engine::Node* parent = registry()->getDrawNodeParent();
    if (!parent) return nullptr;
    EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect(name);
    if (!effect) return nullptr;
    effect->setPosition(at);
    parent->addChild(effect, z);
    return effect;
}

// Indexed by slot: the first rider drives condition 2, the second condition 1 and the third
// condition 3.
constexpr int kLampConditions[DrawNodeGiantRobot::kSlotCount] = {2, 1, 3};

}  // namespace

// The cursors hang on the field layer and not under this node, so they would stay on screen and
// keep their extra reference without this call.
DrawNodeGiantRobot::~DrawNodeGiantRobot() { removeCursors(); }

int DrawNodeGiantRobot::getLampCondition(int slot) {
    return slot >= 0 && slot < kSlotCount ? kLampConditions[slot] : 0;
}

int DrawNodeGiantRobot::getLampValue(int riderType) {
    if (riderType == kOwnRider) return 1;
    if (riderType == kEnemyRider) return 4;
    return 0;
}

// One row nearer, but never below row 1 through the subtraction: y 5 gives 4, y 2 gives 1, and y
// 1.5 stays.
FXYH DrawNodeGiantRobot::frontPos() const {
    FXYH pos = battleFieldPos;
    if (pos.y >= 2.f) pos.y -= 1.f;
    return pos;
}

void DrawNodeGiantRobot::OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                                          const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 3:
        case 12:
            if (getDir() > 0) showRidePoint(p1);
            break;
        case 4:
            // This check protects board, which writes to riders[riderCount] without testing the
            // index.
            if (riderCount < kSlotCount) board(p1, static_cast<unsigned>(p2));
            break;
        case 5:
            if (p1 > 0) showCountDown(p1);
            break;
        case 6:
            if (p1 >= 0 && p1 < kSlotCount && riders[p1].chrID != 0 && facilitator) facilitator->eraseChr(riders[p1].chrID);
            break;
        case 7:
            removeCursors();
            // Looping is turned off for standby and stays off until step 8 turns it on again for
            // the walk.
            setAnmLoopEnabled(false);
            tryAnmSafe("standby");
            kindkit::playSE(this, "SE_ROB_START");
            break;
        case 8:
            if (record) record->maxHp = p1;
            setAnmLoopEnabled(true);
            tryAnmSafe("walk");
            break;
        case 9:
            Facilitator::runSkillStart(this, unit);
            setupNeoSkillDelaySE(1, 5);
            tryAnmSafe("sk01", "sk02");
            kindkit::playSE(this, "SE_ROB_SKILL1");
            break;
        case 10:
            fireRocket();
            break;
        case 11:
            tryAnmSafe("sk03", "std");
            kindkit::playSE(this, "SE_ROB_SKILL2");
            break;
        case 13:
            if (p1 < 0 || p1 >= kSlotCount) break;
            if (p2 != 0) {
                // With p1 = 1 the count becomes 2. The flags mark the slot as already shown, so
                // powerUp skips it. Count and type must both be set before updateLamps, which
                // reads them.
                riderCount = p1 + 1;
                riders[p1].powerUpShown = true;
                riders[p1].lampShown = true;
            }
            riders[p1].type = p2;
            updateLamps();
            break;
        default:
            break;
    }
}

// The slot is filled and counted right away, while flash and lamp follow later, so a second rider
// can board during the first one's animation. A climber that is not found skips only the jump; the
// slot, the voice and the machine's own animation still go ahead.
void DrawNodeGiantRobot::board(int type, unsigned chrID) {
    Rider& rider = riders[riderCount];
    rider.type = type;
    rider.chrID = chrID;
    ++riderCount;
    if (DrawNodeChr* climber = registry()->getChr(chrID)) {
        engine::Point landing, apex;
        getNodePoint(landing, "zahyou01", false);
        getNodePoint(apex, "zahyou02", false);
        // The node points are relative to the machine; adding its position puts them in the same
        // space as the climber's position.
        landing = landing + getPosition();
        apex = apex + getPosition();
        const float height = std::max(kJumpMin, std::min(apex.y - climber->getPositionY(), kJumpMax));
        climber->stopMoveAction();
        // Read before the field position changes. The difference passed below makes up for the
        // move to the front row, so the climber changes depth without a visible jump.
        const engine::Point screen = climber->getPosition();
        FXYH inFront = frontPos();
        inFront.x = climber->getBattleFieldPos().x;
        climber->setBattleFieldPos(inFront, screen - kindkit::layerPoint(inFront));
        climber->runAction(engine::JumpTo::create(kJumpSec, landing, height * 0.5f, 1));
        // Runs alongside the jump and shrinks the climber to nothing. Its node still exists
        // afterwards; step 6 erases it through the chrID kept in the slot.
        climber->runAction(engine::Sequence::create(engine::DelayTime::create(kShrinkDelaySec),
                                                    engine::ScaleTo::create(0.1f, 0.f), nullptr));
    }
    kindkit::playSE(this, ("SE_HUM1_VOICE" + std::to_string(Util::PresentationRand(4) + 1)).c_str());
    // powerUp comes after 0.5 s at the largest scale, updateLamps after 0.6 s, and the scale is
    // back to 1 after 0.76 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), engine::ScaleTo::create(0.1f, 1.2f),
                                       engine::CallFunc::create([this] { powerUp(); }),
                                       engine::ScaleTo::create(0.1f, 0.92f),
                                       engine::CallFunc::create([this] { updateLamps(); }),
                                       engine::ScaleTo::create(0.16f, 1.f), nullptr));
}

void DrawNodeGiantRobot::powerUp() {
    Rider* rider = nullptr;
    // Slots fill in order, so the first one without the flag is the rider who has waited longest.
    for (Rider& r : riders) {
        if (!r.powerUpShown) {
            rider = &r;
            break;
        }
    }
    if (!rider) return;
    rider->powerUpShown = true;
    FlashNodeColor(engine::Color4B(255, 255, 255, 160));
    const char* name = rider->type == kEnemyRider ? "ROB_powerup02" : "ROB_powerup01";
    if (EffectWithParticle* effect = fieldEffect(name, kindkit::layerPoint(battleFieldPos), GetZOrder(battleFieldPos) + 1)) {
        effect->runAction(engine::Sequence::create(engine::DelayTime::create(1.f), engine::RemoveSelf::create(), nullptr));
    }
}

void DrawNodeGiantRobot::updateLamps() {
    for (Rider& rider : riders) {
        // At most one rider is announced per call, because the loop breaks after the first
        // unflagged slot.
        if (rider.lampShown) continue;
        rider.lampShown = true;
        const char* const own[] = {"SE_ROB_LAMP1A", "SE_ROB_LAMP1B", "SE_ROB_LAMP1C"};
        const char* const enemy[] = {"SE_ROB_LAMP2A", "SE_ROB_LAMP2B", "SE_ROB_LAMP2C"};
        // The sound follows the number of riders aboard: with two, index 1 picks the B sound. The
        // clamp keeps the index within 0 to 2.
        const int index = std::max(1, std::min(riderCount, kSlotCount)) - 1;
        if (rider.type == kOwnRider) kindkit::playSE(this, own[index]);
        else if (rider.type == kEnemyRider) kindkit::playSE(this, enemy[index]);
        break;
    }
    if (!chrNode) return;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const bool occupied = slot == 2 ? riderCount == 3 : riderCount >= slot + 1;
        const int value = getLampValue(riders[slot].type);
        // All occupied slots are set again on each call, which does no harm; lamps of empty slots
        // are left untouched.
        if (occupied && value != 0) chrNode->setPataAnmCondition(getLampCondition(slot), value);
    }
}

void DrawNodeGiantRobot::showRidePoint(int shift) {
    // Clears the previous set first, since the loop below overwrites the retained pointers.
    removeCursors();
    const float width = static_cast<float>(kindkit::fieldColumns());
    float column = battleFieldPos.x - 3.f * static_cast<float>(getDir());
    // The shift is added after the clamp: facing right at x 4, the column 1 is raised to 2, and a
    // shift of 1 makes it 3.
    column = std::max(2.f, std::min(column, width - 2.f)) + static_cast<float>(shift);
    const FXYH cell(column, battleFieldPos.y, battleFieldPos.h);
    const int backZ = GetZOrder(FXYH(10.f, static_cast<float>(std::max(21, kindkit::fieldRows() - 2)), 0.f));
    struct Place {
        const char* name;
        float dy;
        int z;
    };
    const Place places[kCursorCount] = {{"ROB_cursor2", 0.f, GetZOrder(cell) + 1},
                                        {"ROB_cursor1", 0.f, backZ},
                                        {"ROB_cursor1", 1.f, backZ},
                                        {"ROB_cursor1", -1.f, backZ}};
    for (int i = 0; i < kCursorCount; ++i) {
        const FXYH at(cell.x, cell.y + places[i].dy, cell.h);
        cursors[i] = fieldEffect(places[i].name, kindkit::layerPoint(at), places[i].z);
        // Keeps the pointer valid even if the layer drops the effect first; removeCursors releases
        // it.
        if (cursors[i]) cursors[i]->retain();
    }
}

void DrawNodeGiantRobot::removeCursors() {
    for (engine::Node*& cursor : cursors) {
        if (!cursor) continue;
        // Detached before the release, which may destroy it. Clearing the pointer makes repeated
        // calls harmless.
        cursor->removeFromParent();
        cursor->release();
        cursor = nullptr;
    }
}

void DrawNodeGiantRobot::showCountDown(int seconds) {
    Util::LabelASFont* label = Util::LabelASFont::create(seconds, 1, kCountDownFontSize);
    if (!label) return;
    engine::Point point;
    // Used without adding getPosition, because the label becomes a child of this node and moves
    // with it.
    getNodePoint(point, "debuff", false);
    point.y += 32.f;
    const int column = static_cast<int>(battleFieldPos.x);
    const int width = kindkit::fieldColumns();
    // Near either side edge the label is pushed inward; with 30 columns that means columns up to 2
    // and from 28 on.
    if (column <= 2) point.x += kEdgeShift;
    else if (column >= width - 2) point.x -= kEdgeShift;
    label->setPosition(point);
    // Red for the last three seconds, orange from 4 upwards.
    label->setColor(seconds < 4 ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 127, 0));
    label->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.5f), engine::DelayTime::create(0.4f),
                                              engine::RemoveSelf::create(), nullptr));
    addChild(label, kCountDownZOrder);
}

void DrawNodeGiantRobot::fireRocket() {
    char name[32];
    std::snprintf(name, sizeof name, "ROB_rocketP%02d", mainEquipResIndex);
    engine::Point bullet;
    getNodePoint(bullet, "bullet", false);
    const float dir = static_cast<float>(getDir());
    EffectWithParticle* rocket = fieldEffect(name, getPosition() + bullet, GetZOrder(frontPos()) - 1);
    if (!rocket) return;
    // A direction of -1 mirrors the picture, matching the sign of the 800 unit move below.
    rocket->setScale(dir, 1.f);
    if (rocket->getParticle()) rocket->setUseParentPosToZunoticleEnabled(true);
    rocket->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveBy::create(0.8f, engine::Point(800.f * dir, 0.f)), 3.f),
        engine::RemoveSelf::create(), nullptr));
    if (AEAnm::AnmNode* sprite = rocket->getMainNode()) {
        // Delay and fade add up to 0.8 s, so the sprite is gone just as the move ends and the
        // rocket is removed.
        sprite->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.65f), engine::FadeOut::create(0.15f), nullptr));
    }
}

void DrawNodeGiantRobot::OnRequestAnm_DEAD2() {
    if (!chrNode) return;
    // Covers the conditions of all three slots. Zero is a value updateLamps never sends, so only
    // this call puts lamps out; the rider slots keep their data.
    for (int condition : {1, 2, 3}) chrNode->setPataAnmCondition(condition, 0);
}

bool DrawNodeGiantRobot::requestAnm_NormalSpecial() {
    if (!chrNode) return false;
    for (const char* anm : {"sk01", "sk02", "stdoff", "standby"}) {
        if (isCurrentAnm(anm)) return true;
    }
    return false;
}

}  // namespace BtlClient
