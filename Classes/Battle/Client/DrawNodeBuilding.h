#pragma once
// The picture of a building object: a castle, a base or a field object. So
// far the least the registry asks of it: its building type and owner, and,
// for a castle, the cells of its wall where units stand and cannons sit
// (relative to the castle's own cell).

#include <cstdint>
#include <vector>

#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Simulation/GridVector.h"

namespace BtlClient {

class Facilitator;

class DrawNodeBuilding : public DrawNodeBase {
public:
    static constexpr int kTypeCastle = 0;
    static constexpr int kTypeBase = 1;

    // Null when the node cannot be made.
    static DrawNodeBuilding* create(Facilitator* facilitator, uint32_t objectID, int buildingType, int team);

    int getBuildingType() const { return buildingType; }
    int getTeam() const { return team; }
    const std::vector<FXYH>& getUnitCells() const { return unitCells; }
    const std::vector<FXYH>& getCannonCells() const { return cannonCells; }

protected:
    DrawNodeBuilding(Facilitator* facilitator, uint32_t id) : DrawNodeBase(facilitator, id) {}

    int buildingType = 0;
    int team = 0;
    std::vector<FXYH> cannonCells;
    std::vector<FXYH> unitCells;
};

}  // namespace BtlClient
