#pragma once
// The picture of a damage floor on the battle field. For now it keeps what
// the executor tells it (type, team, frames, maker) and the steps it got;
// each floor type's presentation overrides OnCreate and OnDamageFloorEffect.

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/Client/DrawNodeBase.h"

namespace BattleServerCmd {
class CmdDamageFloorEffect;
}

namespace BtlClient {

class Facilitator;

class DrawNodeDamageFloor : public DrawNodeBase {
public:
    // Steps kept at most; the oldest go first.
    static constexpr size_t kMaxCalls = 64;

    // Null only when the node cannot be made.
    static DrawNodeDamageFloor* create(Facilitator* facilitator, unsigned id, int type, int team, int frames,
                                       int makerUnitID, unsigned makerObjectID);

    int calcZOrder() const override { return GetZOrderOnFloor(); }

    virtual void OnCreate();
    virtual void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd);
    virtual void stopLoopSE() {}

    int getFloorType() const { return floorType; }
    int getTeam() const { return team; }
    int getFrames() const { return frames; }
    int getMakerUnitID() const { return makerUnitID; }
    unsigned getMakerObjectID() const { return makerObjectID; }
    // "name(a,b,...)" per call, oldest first.
    const std::vector<std::string>& getCalls() const { return calls; }

protected:
    DrawNodeDamageFloor(Facilitator* facilitator, uint32_t id) : DrawNodeBase(facilitator, id) {}
    void record(const std::string& call);

    int32_t floorType = 0;
    int32_t team = 0;
    int32_t frames = 0;
    int32_t makerUnitID = 0;
    uint32_t makerObjectID = 0;
    std::vector<std::string> calls;
};

}  // namespace BtlClient
