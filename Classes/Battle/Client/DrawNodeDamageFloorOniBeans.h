#pragma once
// Type 22: the bean floor. A unit eating its beans tells it where on that
// unit its explosion sits, and it keeps that for the blast. Its thrown beans,
// cursor and explosions come with the floor's own pictures.

#include <cstdint>

#include "Battle/Client/DrawNodeDamageFloorKinds.h"

namespace BtlClient {

class DrawNodeDamageFloorOniBeans : public DrawNodeDamageFloorModelOnly {
public:
    DrawNodeDamageFloorOniBeans(Facilitator* facilitator, uint32_t chrID)
        : DrawNodeDamageFloorModelOnly(facilitator, chrID, "ONI", false, true) {}

    // The point on the eating unit, in its node's points, and its size.
    void setExplosionOffsetOnFloor(const engine::Point& point, int unitSize) {
        explosionOffset = point;
        explosionUnitSize = unitSize;
    }
    const engine::Point& getExplosionOffset() const { return explosionOffset; }
    int getExplosionUnitSize() const { return explosionUnitSize; }

protected:
    engine::Point explosionOffset;
    int explosionUnitSize = 0;
};

}  // namespace BtlClient
