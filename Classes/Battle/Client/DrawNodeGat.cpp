/*
 * Turns numbered skill steps into animations, sounds and the handling of up to four victims, whose
 * ids arrive in steps 11 and 12 after step 1 has emptied the slots. While step 6 is current, each
 * update calls stab, which on its first pass records where the victims stood and marks them held,
 * then pins them to the swing table. Step 7 throws the held victims back in an arc; step 10 or
 * death lets them drop back instead. Both ways end by emptying the slots, so a victim is released
 * once.
 */
#include "Battle/Client/DrawNodeGat.h"

#include <algorithm>
#include <cmath>

#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Util/Sound/SoundManager.h"

namespace BtlClient {

namespace {

using Row = DrawNodeGat::SwingRow;

const Row kStill{0.f, 260.62f, 0.38f, 260.62f, 48.38f};
const Row kBack{0.f, 236.62f, -0.38f, 236.62f, 47.62f};

// Rows are used as they stand, with no blending between them, so going from -172 to 150 (the same
// direction as -210) causes no spin the long way round. The rows must add up to kSwingRows: 11
// still, 19 moving and 3 back make 33.
const Row kSwing[DrawNodeGat::kSwingRows] = {
    kStill, kStill, kStill, kStill, kStill, kStill, kStill, kStill, kStill, kStill, kStill,
    {0.f, 252.38f, 0.38f, 252.38f, 48.38f},
    {0.f, 244.12f, 0.38f, 244.12f, 48.38f},
    {0.f, 235.88f, 0.38f, 235.88f, 48.38f},
    {-2.4f, 232.90f, 13.77f, 230.89f, 61.72f},
    {-4.8f, 229.93f, 27.24f, 225.91f, 75.07f},
    {-7.2f, 226.95f, 40.80f, 220.93f, 88.42f},
    {-9.6f, 223.95f, 54.44f, 215.95f, 101.76f},
    {-12.f, 220.95f, 68.16f, 210.97f, 115.11f},
    {-35.f, 197.35f, 124.80f, 169.82f, 164.11f},
    {-58.f, 169.45f, 187.59f, 128.74f, 213.02f},
    {-124.f, -14.45f, 264.55f, -54.25f, 237.71f},
    {-172.f, -137.42f, 218.92f, -144.10f, 171.38f},
    {150.f, -220.5f, 111.04f, -196.5f, 69.48f},
    {144.5f, -216.81f, 115.72f, -188.94f, 76.64f},
    {139.f, -212.87f, 120.04f, -181.38f, 83.81f},
    {154.f, -198.22f, 172.59f, -177.17f, 129.45f},
    {162.f, -175.72f, 202.06f, -160.89f, 156.41f},
    {169.f, -153.39f, 230.51f, -144.23f, 183.39f},
    {-91.f, 126.37f, 271.95f, 78.38f, 271.11f},
    kBack, kBack, kBack};

// BattleChr::GAT_STAB_JUMP_HEIGHT_1..4 and GAT_STAB_JUMP_FRAME_1..4.
const DrawNodeGat::Throw kThrows[DrawNodeGat::kSlotCount] = {
    {3.0f, 0.4f, 2.5f, 15}, {3.5f, 0.5f, 2.0f, 12}, {2.5f, 0.3f, 3.0f, 17}, {3.0f, 0.4f, 3.5f, 18}};

// How far in front of the gat (rows nearer) each slot's victim is drawn.
const float kFrontRows[DrawNodeGat::kSlotCount] = {0.4f, 0.5f, 0.3f, 0.4f};

}  // namespace

const DrawNodeGat::SwingRow& DrawNodeGat::getSwingRow(int frame) {
    return kSwing[std::max(0, std::min(frame, kSwingRows - 1))];
}

const DrawNodeGat::Throw& DrawNodeGat::getThrow(int slot) { return kThrows[std::max(0, std::min(slot, kSlotCount - 1))]; }

// Slots 0 and 3 sit on the row's first point; slots 1 and 2 sit kSlotSpread to either side of it,
// at right angles to the line towards the second point. At frame 0 facing right that line runs
// straight up from (260.62, 0.38), so slot 1 is at x 290.62 and slot 2 at x 230.62.
engine::Point DrawNodeGat::getSlotPoint(int slot, int frame, int dir) {
    const SwingRow& row = getSwingRow(frame);
    const float d = static_cast<float>(dir);
    const engine::Point p(d * row.x, row.y);
    if (slot != 1 && slot != 2) return p;
    const engine::Point q(d * row.x2, row.y2);
    engine::Point n(q.y - p.y, p.x - q.x);
    const float length = std::sqrt(n.x * n.x + n.y * n.y);
    // Two equal points give no direction, so a fixed one replaces the division by zero.
    n = length > 0.f ? n * (1.f / length) : engine::Point(1.f, 0.f);
    // Mirroring the points flips only the y part of this normal; the factor d turns that into a
    // true mirror image, so slot 1 at frame 0 facing left is at x -290.62.
    n = n * (d * kSlotSpread);
    return slot == 1 ? p + n : p - n;
}

void DrawNodeGat::OnNeoSkillEffect(int stepNo, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData*,
                                   const BattleServerCmd::CmdNeoSkillEffect*) {
    // Steps 11 and 12 are left out because they only bring ids: they must not end the current step
    // or reset the counter, whose zero tells stab to take hold.
    switch (stepNo) {
        case 1: case 5: case 6: case 7: case 8: case 10:
            step = stepNo;
            stabCounter = 0;
            break;
        default:
            break;
    }
    switch (stepNo) {
        case 1:
            clearSlots();
            if (isCurrentAnm("walk") && isExistAnm("sk_start_w")) tryAnmSafe("sk_start_w", "sk01");
            else tryAnmSafe("sk_start", "sk01");
            Facilitator::runSkillStart(this, unit);
            setupNeoSkillDelaySE(1, 5);
            // An earlier dash sound has to stop before its id is overwritten, or nothing could
            // stop it later.
            stopDashSound();
            if (Sound::SoundManager::mpInstance) {
                dashSoundID = static_cast<int>(kindkit::playSE(this, "SE_GAT_SKILL_DASH"));
            }
            break;
        case 5:
            tryAnmSafe("sk_end", "std");
            stopDashSound();
            kindkit::playSE(this, "SE_GAT_SKILL_END");
            break;
        case 11:
            slots[0].chrID = static_cast<unsigned>(p1);
            slots[1].chrID = static_cast<unsigned>(p2);
            break;
        case 12:
            slots[2].chrID = static_cast<unsigned>(p1);
            slots[3].chrID = static_cast<unsigned>(p2);
            break;
        case 7:
            throwVictims();
            break;
        case 8:
            stopDashSound();
            break;
        case 10:
            cancelStab();
            stopDashSound();
            break;
        default:
            break;
    }
}

void DrawNodeGat::update(float dt) {
    DrawNodeChr::update(dt);
    // Runs after the base update, so the placement made by stab is the last one in this call.
    if (step == 6) stab();
}

void DrawNodeGat::stab() {
    const int frame = chrNode ? chrNode->getCurrentFrame() : stabCounter + 4;
    const int dir = getDir();
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& slot = slots[i];
        if (slot.chrID == 0) continue;
        DrawNodeChr* victim = DrawNodeManager::sharedManager()->getChr(slot.chrID);
        if (!victim || !victim->getChrNode()) continue;
        if (stabCounter == 0) {
            // Taken before setBattleFieldPos below overwrites it; throwVictims and cancelStab both
            // send the victim back to this position.
            slot.startPos = victim->getBattleFieldPos();
            slot.held = true;
            victim->OnStabStart();
        }
        // A victim that was not there when the swing began is not on the spear.
        if (!slot.held) continue;
        victim->getChrNode()->setPosition(getSlotPoint(i, frame, dir));
        victim->getChrNode()->setRotation(getSlotAngle(frame, dir));
        victim->setBattleFieldPos(FXYH(battleFieldPos.x, battleFieldPos.y - kFrontRows[i], battleFieldPos.h));
    }
    // Counts even when no victim was found, so an id that arrives after the first pass is never
    // held.
    ++stabCounter;
}

void DrawNodeGat::throwVictims() {
    const float dir = static_cast<float>(getDir());
    for (int i = 0; i < kSlotCount; ++i) {
        const Slot& slot = slots[i];
        DrawNodeChr* victim = slot.chrID && slot.held ? DrawNodeManager::sharedManager()->getChr(slot.chrID) : nullptr;
        if (!victim || !victim->getChrNode()) continue;
        const Throw& t = kThrows[i];
        victim->getChrNode()->setPosition(engine::Point(0.f, 0.f));
        victim->getChrNode()->setRotation(0.f);
        // The flight starts here and ends at startPos: for slot 0, a gat at x 10 facing right
        // releases at x 13. The row offset t.y equals the slot's kFrontRows value, so the row does
        // not jump on release.
        victim->setBattleFieldPos(FXYH(battleFieldPos.x + t.x * dir, battleFieldPos.y - t.y, battleFieldPos.h));
        victim->runAction(JumpTo::create(kindkit::framesToSec(t.frames), slot.startPos, t.height, 1));
        victim->OnStabEnd(t.frames);
    }
    clearSlots();
}

void DrawNodeGat::cancelStab() {
    for (const Slot& slot : slots) {
        DrawNodeChr* victim = slot.chrID && slot.held ? DrawNodeManager::sharedManager()->getChr(slot.chrID) : nullptr;
        if (!victim || !victim->getChrNode()) continue;
        victim->getChrNode()->setPosition(engine::Point(0.f, 0.f));
        victim->getChrNode()->setRotation(0.f);
        // Puts the victim straight above its old cell, so the move only lowers it.
        victim->setBattleFieldPos(FXYH(slot.startPos.x, slot.startPos.y, kCancelHeight));
        victim->runAction(MoveTo::create(kCancelSec, slot.startPos));
        victim->OnStabCancel(kCancelFrames);
    }
    clearSlots();
}

void DrawNodeGat::clearSlots() {
    for (Slot& slot : slots) slot = Slot();
}

void DrawNodeGat::stopDashSound() {
    if (dashSoundID < 0) return;
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->stopSE(static_cast<unsigned>(dashSoundID));
    dashSoundID = -1;
}

void DrawNodeGat::OnRequestAnm_DEAD() {
    // The step stays as it was; if it is 6, stab keeps running but finds only empty slots.
    cancelStab();
    stopDashSound();
}

void DrawNodeGat::setupNeoSkillDelaySE(int unused, int voiceGroup) {
    if (voiceGroup == 1) playSE_with_MainEquipIndex("SE_GAT_ATTACK_INIT");
    else DrawNodeChr::setupNeoSkillDelaySE(unused, voiceGroup);
}

// False during the opening animation, since sk01 itself must be current.
bool DrawNodeGat::requestAnm_NormalSpecial() { return step == 1 && chrNode && isCurrentAnm("sk01"); }

}  // namespace BtlClient
