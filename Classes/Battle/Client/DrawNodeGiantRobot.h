#pragma once
// The giant robot (kind 65): summoned switched off, it shows a ride point in
// front of it while riders may climb in during a count-down, takes up to
// three of them (each lights one lamp and powers it up), then starts, walks,
// fires rockets and uses its skill. Own and enemy riders light different
// lamps and power-ups.

#include <cstdint>

#include "Battle/Client/DrawNodeChr.h"

namespace engine {
class Node;
}

namespace BtlClient {

class DrawNodeGiantRobot : public DrawNodeChr {
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kCursorCount = 4;
    static constexpr int kOwnRider = 1;
    static constexpr int kEnemyRider = 2;
    static constexpr float kJumpMin = 200.f;
    static constexpr float kJumpMax = 400.f;
    static constexpr float kJumpSec = 0.4f;
    static constexpr float kShrinkDelaySec = 0.35f;
    static constexpr int kCountDownZOrder = 10;
    static constexpr float kCountDownFontSize = 160.f;
    static constexpr float kEdgeShift = 64.f;

    struct Rider {
        int type = 0;
        unsigned chrID = 0;
        bool powerUpShown = false;
        bool lampShown = false;
    };

    DrawNodeGiantRobot(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    ~DrawNodeGiantRobot() override;

    // The model's lamp condition of a rider slot, and its value for a rider type (0: unchanged).
    static int getLampCondition(int slot);
    static int getLampValue(int riderType);

    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void OnRequestAnm_DEAD2() override;
    bool requestAnm_NormalSpecial() override;

    int getRiderCount() const { return riderCount; }
    const Rider& getRider(int slot) const { return riders[slot]; }
    engine::Node* getCursor(int index) const { return cursors[index]; }

private:
    void board(int type, unsigned chrID);
    void powerUp();
    void updateLamps();
    void showRidePoint(int shift);
    void removeCursors();
    void showCountDown(int seconds);
    void fireRocket();
    // The robot's cell with its row moved one nearer, so a rider or rocket is drawn in front.
    FXYH frontPos() const;

    int riderCount = 0;
    Rider riders[kSlotCount];
    engine::Node* cursors[kCursorCount] = {nullptr, nullptr, nullptr, nullptr};
};

}  // namespace BtlClient
