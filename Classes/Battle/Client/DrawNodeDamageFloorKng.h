#pragma once
// Type 17: the lift and throw. The floor has no model: it drives the lifted
// units' own draw nodes frame by frame, holding them at the maker's hands,
// dropping them again when the lift is cancelled, or throwing them one after
// another in spinning arcs to cells behind it, where they land with a bounce.

#include <cstdint>

#include "Battle/Client/DrawNodeDamageFloor.h"
#include "Battle/Simulation/BattleRecords.h"

namespace BtlClient {

class DrawNodeChr;

class DrawNodeDamageFloorKng : public DrawNodeDamageFloor {
public:
    static constexpr int kSlotCount = BattleChr::KngLiftInfo::kSlotCount;
    static constexpr int kThrowTableRows = 42;
    static constexpr int kLiftCancelType = 17;
    enum Phase : int { PHASE_NONE = 0, PHASE_LIFT = 3, PHASE_CANCEL = 4, PHASE_THROW = 6, PHASE_END = 10 };

    // Progress along the throw (0 to 1) and the flying unit's height.
    struct ThrowPoint {
        float progress;
        float height;
    };
    struct SlotRecord {
        int32_t startX = 0;
        int32_t startY = 0;
        int32_t targetX = 0;
        int32_t targetY = 0;
        float spinRadius = 0.f;
        float liftRowOffset = 0.f;
    };

    // A row of the throw table; a row past the last reads as the last.
    static const ThrowPoint& getThrowPoint(int row, int slot);

    DrawNodeDamageFloorKng(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}

    bool addDrawNode(int) override { return true; }
    void OnSetIntroAnm() override {}
    void OnSetEndAnm() override { finish(); }
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    void update(float dt) override;

    int getPhase() const { return phase; }
    int getPhaseFrames() const { return phaseFrames; }
    const BattleChr::KngLiftInfo& getLiftInfo() const { return liftInfo; }
    const SlotRecord& getSlot(int slot) const { return slots[slot < 0 || slot >= kSlotCount ? 0 : slot]; }

private:
    // The slot's unit draw node; null for a slot out of 0..2, an empty slot or a unit without one.
    DrawNodeChr* slotUnit(int slot) const;
    // Steps 5 and 7 name cells of the lifted enemies' side.
    int stepColumn(int column) const;
    void updateLift();
    void updateThrow();
    void land(int slot, DrawNodeChr* unit);

    int32_t phase = PHASE_NONE;
    int32_t phaseFrames = 0;
    BattleChr::KngLiftInfo liftInfo;
    engine::Point movePoints[kSlotCount];
    SlotRecord slots[kSlotCount];
    int32_t throwFrames = 0;
};

}  // namespace BtlClient
