#pragma once
// Kinds of area effects on the battle field (damage floors), 1 to 23; any
// other number names no floor.

namespace DataBase {

enum DamageFloorType : int {
    DAMAGE_FLOOR_TYPE_NONE = 0,
    // The floor that a damage-floor placement slot of the field lays.
    DAMAGE_FLOOR_TYPE_LOCATION = 3,
    // The food floor units may eat from.
    DAMAGE_FLOOR_TYPE_FOOD = 11,
    DAMAGE_FLOOR_TYPE_FIRST = 1,
    DAMAGE_FLOOR_TYPE_LAST = 23,
};

inline bool IsValidDamageFloorType(int type) { return type >= DAMAGE_FLOOR_TYPE_FIRST && type <= DAMAGE_FLOOR_TYPE_LAST; }

}  // namespace DataBase
