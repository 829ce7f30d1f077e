#pragma once
// The picture of a damage floor. So far the least the registry asks of it:
// the factory, the start once it is on the field, and its looping sound
// stopped at the battle's end.

#include <cstdint>

#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Simulation/GridVector.h"

namespace BtlClient {

class Facilitator;

class DrawNodeDamageFloor : public DrawNodeBase {
public:
    // Null when the node cannot be made.
    static DrawNodeDamageFloor* create(Facilitator* facilitator, uint32_t floorID, int floorType, int team, int p1,
                                       int p2, uint32_t ownerID);

    // Once placed on the field.
    virtual void OnCreate() {}
    virtual void stopLoopSE() {}

    int getFloorType() const { return floorType; }
    int getTeam() const { return team; }
    int getParam1() const { return param1; }
    int getParam2() const { return param2; }
    uint32_t getOwnerID() const { return ownerID; }

protected:
    DrawNodeDamageFloor(Facilitator* facilitator, uint32_t id) : DrawNodeBase(facilitator, id) {}

    int floorType = 0;
    int team = 0;
    int param1 = 0;
    int param2 = 0;
    uint32_t ownerID = 0;
};

}  // namespace BtlClient
