#pragma once
// The layers of the collision grid: one body per level and cell.

namespace DataBase {

enum CollisionLevel : int {
    COLLISION_LEVEL_BUILDING = 0,
    COLLISION_LEVEL_LAND_A = 1,
    COLLISION_LEVEL_LAND_B = 2,
    COLLISION_LEVEL_SKY_A = 3,
    COLLISION_LEVEL_SKY_B = 4,
    COLLISION_LEVEL_FLOOR = 5,
};

constexpr int COLLISION_LEVEL_COUNT = 6;

// Team B's levels, whose positions are mirrored into field x.
inline bool IsRightCollisionLevel(CollisionLevel level) {
    return level == COLLISION_LEVEL_LAND_B || level == COLLISION_LEVEL_SKY_B;
}

inline bool IsLandCollisionLevel(CollisionLevel level) {
    return level == COLLISION_LEVEL_BUILDING || level == COLLISION_LEVEL_LAND_A || level == COLLISION_LEVEL_LAND_B;
}

}  // namespace DataBase
