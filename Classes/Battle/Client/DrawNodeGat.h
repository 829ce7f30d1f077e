#pragma once
// The gat (kind 98): it dashes forward, stops, impales up to four enemies on
// its spear, swings them through the air along a fixed table of the spear's
// frames and hurls them back to their cells. The simulation decides the
// dash, the victims and the timing; the node moves the victims' models.

#include <cstdint>

#include "Battle/Client/DrawNodeChr.h"

namespace BtlClient {

class DrawNodeGat : public DrawNodeChr {
public:
    static constexpr int kSlotCount = 4;
    static constexpr int kSwingRows = 33;
    static constexpr float kSlotSpread = 30.f;
    static constexpr float kCancelHeight = 2.f;
    static constexpr float kCancelSec = 1.f / 3.f;
    static constexpr int kCancelFrames = 10;

    // One row of the spear's swing, for a gat facing right.
    struct SwingRow {
        float angle, x, y, x2, y2;
    };
    // Where a slot's victim lands, from the gat, and how it flies there.
    struct Throw {
        float x, y, height;
        int frames;
    };
    struct Slot {
        unsigned chrID = 0;
        FXYH startPos;
        bool held = false;
    };

    DrawNodeGat(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    // The row of a spear frame, clamped to the table.
    static const SwingRow& getSwingRow(int frame);
    static const Throw& getThrow(int slot);
    // A slot's point and angle at a spear frame for a facing.
    static engine::Point getSlotPoint(int slot, int frame, int dir);
    static float getSlotAngle(int frame, int dir) { return static_cast<float>(dir) * getSwingRow(frame).angle; }

    void update(float dt) override;
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void OnRequestAnm_DEAD() override;
    void setupNeoSkillDelaySE(int unused, int voiceGroup) override;
    bool requestAnm_NormalSpecial() override;

    int getStep() const { return step; }
    int getStabCounter() const { return stabCounter; }
    int getDashSoundID() const { return dashSoundID; }
    const Slot& getSlot(int index) const { return slots[index]; }

private:
    void stab();
    void throwVictims();
    void cancelStab();
    void clearSlots();
    void stopDashSound();

    int step = 0;
    int stabCounter = 0;
    int dashSoundID = -1;
    Slot slots[kSlotCount];
};

}  // namespace BtlClient
