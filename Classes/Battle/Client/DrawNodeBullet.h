#pragma once
// The picture of a bullet in flight. So far one plain class for every bullet
// type: it flies from where it is placed to its target in its flight time
// and leaves the field there.

#include <cstdint>

#include "Battle/Client/DrawBulletNodeCreateInfo.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Simulation/GridVector.h"

namespace BtlClient {

class Facilitator;

class DrawNodeBullet : public DrawNodeBase {
public:
    static constexpr int kParamCount = 4;

    // Null when the node cannot be made.
    static DrawNodeBullet* create(Facilitator* facilitator, uint32_t bulletID, int bulletType, int team, int level,
                                  int resourceIndex, uint32_t targetID, const DrawBulletNodeCreateInfo& info);

    virtual void setTarget(uint32_t targetID, const FXYH& pos, float seconds, bool flying);
    // Keeps up to four values.
    virtual void setParams(const int* values, int count);
    // The bullet is the coconut of this palm.
    virtual void setBeachCoconut(DrawNodeBase* palm) { beachPalm = palm; }
    void setOffsetVector(const FXYH& offset) { offsetVector = offset; }

    int getBulletType() const { return bulletType; }
    int getTeam() const { return team; }
    int getLevel() const { return level; }
    int getResourceIndex() const { return resourceIndex; }
    uint32_t getTargetID() const { return targetID; }
    const FXYH& getTargetPos() const { return targetPos; }
    float getFlightSec() const { return flightSec; }
    bool isTargetFlying() const { return targetFlying; }
    const int* getParams() const { return params; }
    const FXYH& getOffsetVector() const { return offsetVector; }
    DrawNodeBase* getBeachPalm() const { return beachPalm; }

protected:
    DrawNodeBullet(Facilitator* facilitator, uint32_t id) : DrawNodeBase(facilitator, id) {}

    int bulletType = 0;
    int team = 0;
    int level = 0;
    int resourceIndex = 0;
    uint32_t targetID = 0;
    FXYH targetPos;
    float flightSec = 0.f;
    bool targetFlying = false;
    int params[kParamCount] = {0, 0, 0, 0};
    FXYH offsetVector;
    DrawNodeBase* beachPalm = nullptr;
};

}  // namespace BtlClient
