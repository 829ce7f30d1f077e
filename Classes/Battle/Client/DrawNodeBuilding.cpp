#include "Battle/Client/DrawNodeBuilding.h"

namespace BtlClient {

DrawNodeBuilding* DrawNodeBuilding::create(Facilitator* facilitator, uint32_t objectID, int buildingType, int team) {
    auto* node = new DrawNodeBuilding(facilitator, objectID);
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->buildingType = buildingType;
    node->team = team;
    node->autorelease();
    return node;
}

}  // namespace BtlClient
