/*
 * Moves up to three lifted units through a lift, a cancel or a throw by writing the positions of
 * their draw nodes on each update. Commands set the phase and fill the slots, and update() then
 * runs the lift or throw step for the current phaseFrames before advancing the count. liftInfo
 * says which units are still driven: clearing a slot's ID gives the unit up, and slotUnit() then
 * returns null for it. A throw needs the IDs from step 3, the duration from step 6 and a target
 * for each slot from step 7.
 */
#include "Battle/Client/DrawNodeDamageFloorKng.h"

#include <algorithm>
#include <cmath>

#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Simulation/Kinds/FloorShowTuning.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
using ThrowRow = DrawNodeDamageFloorKng::ThrowPoint[DrawNodeDamageFloorKng::kSlotCount];
// In the table below, the three opening braces of a line are this record, its slot array and the
// first point.
struct ThrowRowRecord {
    ThrowRow slots;
};
// One row per phase frame: slot 0 lands at row 26, slot 1 at 29, slot 2 at 32.
const ThrowRowRecord kThrowTable[DrawNodeDamageFloorKng::kThrowTableRows] = {
    {{{0.0373f, 5.7869f}, {0.0336f, 5.7112f}, {0.0305f, 5.6488f}}},  // 0
    {{{0.0741f, 6.4982f}, {0.0667f, 6.3602f}, {0.0606f, 6.2454f}}},  // 1
    {{{0.111f, 7.1463f}, {0.0999f, 6.9582f}, {0.0908f, 6.8f}}},  // 2
    {{{0.1491f, 7.7461f}, {0.1342f, 7.5195f}, {0.122f, 7.3262f}}},  // 3
    {{{0.1852f, 8.2514f}, {0.1667f, 8.0004f}, {0.1515f, 7.7827f}}},  // 4
    {{{0.2226f, 8.708f}, {0.2003f, 8.4442f}, {0.1821f, 8.2107f}}},  // 5
    {{{0.2591f, 9.0887f}, {0.2332f, 8.8248f}, {0.212f, 8.5849f}}},  // 6
    {{{0.2963f, 9.4117f}, {0.2667f, 9.1602f}, {0.2424f, 8.9231f}}},  // 7
    {{{0.3334f, 9.6668f}, {0.3f, 9.4402f}, {0.2727f, 9.215f}}},  // 8
    {{{0.3702f, 9.8555f}, {0.3332f, 9.666f}, {0.3029f, 9.4621f}}},  // 9
    {{{0.4075f, 9.9797f}, {0.3668f, 9.8405f}, {0.3334f, 9.6673f}}},  // 10
    {{{0.4444f, 10.037f}, {0.3999f, 9.9598f}, {0.3636f, 9.8261f}}},  // 11
    {{{0.4816f, 10.0286f}, {0.4335f, 10.0268f}, {0.3941f, 9.9425f}}},  // 12
    {{{0.5186f, 9.9544f}, {0.4668f, 10.04f}, {0.4243f, 10.0139f}}},  // 13
    {{{0.5556f, 9.8147f}, {0.5f, 10.f}, {0.4546f, 10.0413f}}},  // 14
    {{{0.5925f, 9.6095f}, {0.5333f, 9.9069f}, {0.4848f, 10.0249f}}},  // 15
    {{{0.63f, 9.3345f}, {0.567f, 9.7583f}, {0.5154f, 9.9634f}}},  // 16
    {{{0.6667f, 8.9996f}, {0.6f, 9.5597f}, {0.5455f, 9.8594f}}},  // 17
    {{{0.7038f, 8.5959f}, {0.6334f, 9.3062f}, {0.5758f, 9.7104f}}},  // 18
    {{{0.7408f, 8.127f}, {0.6667f, 8.9996f}, {0.6061f, 9.5177f}}},  // 19
    {{{0.7778f, 7.5917f}, {0.7001f, 8.6394f}, {0.6364f, 9.2806f}}},  // 20
    {{{0.8147f, 6.9939f}, {0.7332f, 8.2281f}, {0.6666f, 9.001f}}},  // 21
    {{{0.8519f, 6.3235f}, {0.7667f, 7.7588f}, {0.697f, 8.6741f}}},  // 22
    {{{0.8888f, 5.594f}, {0.7999f, 7.241f}, {0.7272f, 8.3065f}}},  // 23
    {{{0.926f, 4.7926f}, {0.8334f, 6.6655f}, {0.7576f, 7.8917f}}},  // 24
    {{{0.963f, 3.9289f}, {0.8667f, 6.0392f}, {0.7879f, 7.4347f}}},  // 25
    {{{1.f, 3.f}, {0.9007f, 5.3462f}, {0.8188f, 6.9237f}}},  // 26
    {{{1.f, 2.f}, {0.9336f, 4.6207f}, {0.8487f, 6.384f}}},  // 27
    {{{1.f, 1.f}, {0.9667f, 3.8387f}, {0.8788f, 5.798f}}},  // 28
    {{{1.f, 0.f}, {1.f, 3.0008f}, {0.9091f, 5.1659f}}},  // 29
    {{{1.f, 0.f}, {1.f, 2.f}, {0.9394f, 4.4866f}}},  // 30
    {{{1.f, 0.f}, {1.f, 1.f}, {0.9698f, 3.7638f}}},  // 31
    {{{1.f, 0.f}, {1.f, 0.f}, {1.f, 3.f}}},  // 32
    {{{1.f, 0.f}, {1.f, 0.f}, {1.f, 2.f}}},  // 33
    {{{1.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}}},  // 34
    {{{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}}},  // 35
    {{{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}}},  // 36
    {{{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}}},  // 37
    {{{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}}},  // 38
    {{{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}}},  // 39
    {{{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}}},  // 40
    {{{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}}},  // 41
};

constexpr float kFrame = 1.f / 30.f;
constexpr float kDropHeight = 3.f;
// Three full turns over one throw.
constexpr float kSpinDegrees = 1080.f;
constexpr float kMakerSideCells = 2.f;
constexpr float kLandingRowOffset = 0.25f;
constexpr int kLandingEffectZ = 9;
constexpr float kPi = 3.14159265f;

// Size 1 takes the first value, size 3 the second, and any other size the last.
float bySize(int size, float small, float large, float other) {
    return size == 1 ? small : size == 3 ? large : other;
}
}  // namespace

// Both indexes are clamped, so row -1 reads row 0 and slot 5 reads slot 2.
const DrawNodeDamageFloorKng::ThrowPoint& DrawNodeDamageFloorKng::getThrowPoint(int row, int slot) {
    const int r = std::clamp(row, 0, kThrowTableRows - 1);
    return kThrowTable[r].slots[std::clamp(slot, 0, kSlotCount - 1)];
}

// The range check comes first because callers pass p2 straight from a command. ID 0 marks an empty
// slot.
DrawNodeChr* DrawNodeDamageFloorKng::slotUnit(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return nullptr;
    const uint32_t id = liftInfo.getChrID(slot);
    return id != 0 ? DrawNodeManager::sharedManager()->getChr(id) : nullptr;
}

// Mirrors the column for the viewer's team: on a field 18 wide, column 4 becomes 13. Without a
// facilitator the width is unknown and the column stays as it is.
int DrawNodeDamageFloorKng::stepColumn(int column) const {
    if (!isViewerTeam() || !facilitator) return column;
    return facilitator->fieldWidth - 1 - column;
}

void DrawNodeDamageFloorKng::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd) return;
    switch (cmd->p1) {
        case 3: {
            phase = PHASE_LIFT;
            phaseFrames = 0;
            liftInfo.Init(kSlotCount);
            const int ids[kSlotCount] = {cmd->p2, cmd->p3, cmd->p4};
            for (int i = 0; i < kSlotCount; ++i) {
                // Each ID keeps its slot, as the later steps number them.
                liftInfo.chrIDs[i] = static_cast<uint32_t>(ids[i]);
                // Only real IDs are counted, while empty slots keep their place: IDs 7, 0, 9 give
                // a count of 2 in slots 0 and 2.
                if (ids[i] != 0) ++liftInfo.liftCount;
                movePoints[i] = engine::Point(0.f, 0.f);
                // Offsets of 0.1, 0.2 and 0.3 rows keep the held units from sharing one row. Step
                // 7 uses them again for the start of the throw.
                slots[i].liftRowOffset = static_cast<float>(i + 1) * 0.1f;
                // slotUnit() reads the ID from liftInfo, so this has to follow the assignment
                // above.
                if (DrawNodeChr* unit = slotUnit(i)) unit->ClientCancelAllAction(kLiftCancelType);
            }
            break;
        }
        case 4:
            // update() does nothing in this phase, so the units stay where they are until step 5
            // drops them one by one.
            phase = PHASE_CANCEL;
            phaseFrames = 0;
            break;
        case 5: {
            DrawNodeChr* unit = slotUnit(cmd->p2);
            if (!unit) break;
            const FXYH ground(static_cast<float>(stepColumn(cmd->p3)), static_cast<float>(cmd->p4), 0.f);
            // Rotation and offset belong to the body inside the draw node. They are cleared so
            // that the unit falls upright and centred on its cell.
            if (AEAnm::ChrNode* body = unit->getChrNode()) {
                body->setRotation(0.f);
                body->setPosition(engine::Point(0.f, 0.f));
            }
            // The unit is first put straight above its cell at height 3, and the move then only
            // has to bring it down.
            unit->setBattleFieldPos(FXYH(ground.x, ground.y, kDropHeight));
            unit->runAction(MoveTo::create(static_cast<float>(BattleChr::KNG_LIFT_CANCEL_MOVE_FRAME) * kFrame, ground));
            unit->setHeld(false);
            unit->setShadowPauseFrames(BattleChr::KNG_LIFT_CANCEL_MOVE_FRAME);
            // Done last, since it ends this floor's hold on the unit; from here the lift and throw
            // steps pass over the slot.
            liftInfo.clearChrID(cmd->p2);
            break;
        }
        case 6:
            phase = PHASE_THROW;
            phaseFrames = 0;
            throwFrames = cmd->p2;
            break;
        case 7: {
            // A non-null unit also proves that p2 is within 0..2, which makes the array access
            // below valid.
            if (!slotUnit(cmd->p2)) break;
            SlotRecord& slot = slots[cmd->p2];
            slot.targetX = stepColumn(cmd->p3);
            slot.targetY = cmd->p4;
            // The throw starts two columns to one side of the floor, towards lower columns for the
            // viewer's team and higher ones for the other.
            const float side = isViewerTeam() ? -kMakerSideCells : kMakerSideCells;
            slot.startX = static_cast<int32_t>(battleFieldPos.x + side);
            // The cast drops the fraction: row 5.5 less an offset of 0.1 is 5.4, so the start row
            // is 5.
            slot.startY = static_cast<int32_t>(battleFieldPos.y - slot.liftRowOffset);
            break;
        }
        case 10:
            phase = PHASE_END;
            phaseFrames = 0;
            setEndAnm(floorType);
            break;
        default:
            break;
    }
}

void DrawNodeDamageFloorKng::update(float dt) {
    DrawNodeDamageFloor::update(dt);
    // A paused battle advances no frame, so the held and flying units wait.
    if (ended || !facilitator || facilitator->paused) return;
    if (phase == PHASE_LIFT) {
        updateLift();
    } else if (phase == PHASE_THROW) {
        updateThrow();
    } else {
        return;
    }
    // Advancing after the step lets a phase see frame 0. The count can jump by more than one when
    // several battle steps run in a call, so later tests must not wait for an exact frame.
    phaseFrames += std::max(facilitator->stepsPerCall, 1);
}

void DrawNodeDamageFloorKng::updateLift() {
    const DrawNodeChr* maker = DrawNodeManager::sharedManager()->getChr(makerChrID);
    if (!maker) return;
    const FXYH& m = maker->getBattleFieldPos();
    engine::Point hands;
    // Without a hand point, the units are held at the maker's own position.
    if (!maker->getNodePoint(hands, "hold05", false)) hands = engine::Point(0.f, 0.f);
    for (int i = 0; i < kSlotCount; ++i) {
        DrawNodeChr* unit = slotUnit(i);
        if (!unit) continue;
        // Measured once, on the first frame of the lift, and kept for the rest of it. The spin
        // radius is half the height of the "hpbar" point: a point at 120 gives 60.
        if (phaseFrames == 0) {
            engine::Point point;
            movePoints[i] = unit->getNodePoint(point, "move", false) ? point : engine::Point(0.f, 0.f);
            slots[i].spinRadius = unit->getNodePoint(point, "hpbar", false) ? point.y * 0.5f : 0.f;
        }
        // Subtracting the unit's "move" point from the hand point brings that point, and not the
        // unit's origin, to the hands.
        unit->setBattleFieldPos(FXYH(m.x, m.y - slots[i].liftRowOffset, m.h), hands - movePoints[i]);
    }
}

void DrawNodeDamageFloorKng::updateThrow() {
    const int n = phaseFrames;
    for (int s = 0; s < kSlotCount; ++s) {
        DrawNodeChr* unit = slotUnit(s);
        AEAnm::ChrNode* body = unit ? unit->getChrNode() : nullptr;
        if (!body) continue;
        // Delays the spin and landing of later slots. The path is not delayed by it, as the table
        // already holds a separate curve for each slot.
        const int c = s * BattleChr::KNG_THROW_WAIT_FRAME;
        // With 27 throw frames and a wait of 3, slot 0 lands at n = 26 and slot 1 at n = 29, the
        // rows where their progress reaches 1. The comparison is >= so that a jump in the frame
        // count cannot skip the landing.
        if (n + 1 >= c + throwFrames) {
            land(s, unit);
            continue;
        }
        const SlotRecord& slot = slots[s];
        // A throw longer than the table holds its last row.
        const ThrowPoint& point = getThrowPoint(n, s);
        const float sx = static_cast<float>(slot.startX);
        const float sy = static_cast<float>(slot.startY);
        // Column and row run in a straight line from start to target, and the arc comes from the
        // table's height alone: from column 4 to 10, a progress of 0.5 is column 7.
        unit->setBattleFieldPos(FXYH(sx + (static_cast<float>(slot.targetX) - sx) * point.progress,
                                     sy + (static_cast<float>(slot.targetY) - sy) * point.progress, point.height));
        const int t = std::max(n - c, 0);
        // Can only hold when throwFrames is zero or less, and so keeps the division below from
        // using such a value.
        if (t >= throwFrames) continue;
        // With 27 throw frames, each frame adds 40 degrees. A slot still waiting has t = 0 and
        // keeps its first angle.
        float angle = static_cast<float>(t + 1) * kSpinDegrees / static_cast<float>(throwFrames);
        if (isViewerTeam()) angle = -angle;
        // fmod keeps the sign, so the next line brings the angle into 0..360: -400 becomes -40 and
        // then 320.
        angle = std::fmod(angle, 360.f);
        if (angle < 0.f) angle += 360.f;
        body->setRotation(angle);
        const float rad = angle * kPi / 180.f;
        // The offset keeps a constant length while its direction turns with the angle: a radius of
        // 30 gives (-30, 0) at 90 degrees and (0, 30) at 180.
        body->setPosition(engine::Point(-slot.spinRadius * std::sin(rad), -slot.spinRadius * std::cos(rad)));
    }
}

// Sets the unit on its target cell and hands it back. The caller must have checked that the unit
// has a ChrNode, as the body is used here without a test.
void DrawNodeDamageFloorKng::land(int s, DrawNodeChr* unit) {
    const SlotRecord& slot = slots[s];
    const FXYH at(static_cast<float>(slot.targetX), static_cast<float>(slot.targetY), 0.f);
    unit->setBattleFieldPos(at);
    unit->setHeld(false);
    AEAnm::ChrNode* body = unit->getChrNode();
    body->setRotation(0.f);
    body->setPosition(engine::Point(0.f, 0.f));
    unit->setShadowFollowFrames(BattleChr::KNG_LAST_JUMP_FRAME);
    const int size = unit->getUnitSize();
    // The jump ends where it starts, so it is a bounce on the spot; its height is 40 for size 1,
    // 120 for size 3 and 80 otherwise.
    body->runAction(engine::JumpTo::create(static_cast<float>(BattleChr::KNG_LAST_JUMP_FRAME) * kFrame,
                                           engine::Point(0.f, 0.f), bySize(size, 40.f, 120.f, 80.f), 1));
    const float scale = bySize(size, 0.75f, 1.5f, 1.f);
    DrawNodeManager::sharedManager()->createEffect("KNG_sk_eff02", FXYH(at.x, at.y + kLandingRowOffset, at.h),
                                                   engine::Point(0.f, 0.f), kLandingEffectZ, scale, scale);
    playSE("SE_WEP_COMIC");
    // Without this the landing test would hold again on the next frame and repeat the bounce,
    // effect and sound.
    liftInfo.clearChrID(s);
}

}  // namespace BtlClient
