#include "Battle/Client/DrawNodeDamageFloor.h"

namespace BtlClient {

DrawNodeDamageFloor* DrawNodeDamageFloor::create(Facilitator* facilitator, uint32_t floorID, int floorType, int team,
                                                 int p1, int p2, uint32_t ownerID) {
    auto* node = new DrawNodeDamageFloor(facilitator, floorID);
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->floorType = floorType;
    node->team = team;
    node->param1 = p1;
    node->param2 = p2;
    node->ownerID = ownerID;
    node->autorelease();
    return node;
}

}  // namespace BtlClient
