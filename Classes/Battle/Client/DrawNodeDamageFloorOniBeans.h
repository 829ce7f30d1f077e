#pragma once
// The bean floor as far as a unit eating its beans needs it: the floor is
// told where on that unit its explosion sits, and keeps it for the blast.
// The floor's own pictures come with the damage-floor draw nodes.

#include <cstdint>

#include "Battle/Client/DrawNodeBase.h"

namespace BtlClient {

class DrawNodeDamageFloorOniBeans : public DrawNodeBase {
public:
    // Auto-released and registered under `objectID`; null when it cannot start.
    static DrawNodeDamageFloorOniBeans* create(Facilitator* facilitator, uint32_t objectID) {
        auto* floor = new DrawNodeDamageFloorOniBeans(facilitator, objectID);
        if (!floor->init()) {
            floor->release();
            return nullptr;
        }
        floor->autorelease();
        return floor;
    }

    // The point on the eating unit, in its node's points, and its size.
    void setExplosionOffsetOnFloor(const engine::Point& point, int unitSize) {
        explosionOffset = point;
        explosionUnitSize = unitSize;
    }
    const engine::Point& getExplosionOffset() const { return explosionOffset; }
    int getExplosionUnitSize() const { return explosionUnitSize; }

protected:
    DrawNodeDamageFloorOniBeans(Facilitator* facilitator, uint32_t objectID) : DrawNodeBase(facilitator, objectID) {}

    engine::Point explosionOffset;
    int explosionUnitSize = 0;
};

}  // namespace BtlClient
