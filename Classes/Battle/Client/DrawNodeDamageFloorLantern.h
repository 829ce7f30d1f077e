#pragma once
// Type 8: a lantern on the dark field. It flies in on one arc from beyond
// its team's edge of the field, lands on its cell, lights up and makes a hole
// of light in the darkness until it is put out, then leaves.

#include <cstdint>

#include "Battle/Client/DrawNodeDamageFloor.h"
#include "engine/base/Geometry.h"

namespace DataBase {
class MasterBtlField;
}

namespace BtlClient {

class DrawNodeDamageFloorLantern : public DrawNodeDamageFloor {
public:
    static constexpr int kNoExecutorWidth = 52;
    static constexpr float kStartBeyondEdge = 5.f;
    static constexpr float kStartHeight = 5.f;
    static constexpr float kArcRise = 3.f;
    static constexpr float kFlightBaseSec = 0.4f;
    static constexpr float kFlightSecPerColumn = 0.025f;
    static constexpr int kLightFrame = 9;
    static constexpr float kLeaveSec = 3.f;

    struct PathPoint {
        FXYH pos;
        float seconds = 0.f;
    };

    DrawNodeDamageFloorLantern(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}

    void update(float dt) override;
    std::string OnAddDrawNode(AEAnm::UseAnmMap& useAnmMap) override;
    void OnCreate() override;
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;
    int getDarknessMaskPointAndSize(engine::Point& point, engine::Size& size) const override;

    void initLandPosArray(const DataBase::MasterBtlField* field);
    void updateFly(float dt);
    void updateWait(float dt);

    const PathPoint& getPath(int index) const { return path[index == 1 ? 1 : 0]; }
    int getSegment() const { return segment; }
    bool isOut() const { return out; }
    bool isLit() const { return lit; }

private:
    void placeAt(const FXYH& pos);

    PathPoint path[2];
    int32_t segment = 0;
    float segmentSec = 0.f;
    bool out = false;
    bool lit = false;
    engine::Point spotPoint;
    engine::Size spotSizes[2];
    bool leaving = false;
};

}  // namespace BtlClient
