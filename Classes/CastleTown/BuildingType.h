#pragma once
// The kinds of building on the town field (15 and 16 are spacers of the
// layout table only; 14 marks a building node not set up).

namespace CslTown {

enum EBuildingType : int {
    BUILDING_TYPE_LAB = 0,
    BUILDING_TYPE_TRAINING = 1,
    BUILDING_TYPE_CASTLE = 2,
    BUILDING_TYPE_VAULT = 3,
    BUILDING_TYPE_BAR_LOWER = 4,
    BUILDING_TYPE_BAR_UPPER = 5,
    BUILDING_TYPE_FOOD_STORAGE = 6,
    BUILDING_TYPE_FARM = 7,
    BUILDING_TYPE_SIDE_WALL = 8,
    BUILDING_TYPE_CENTER_WALL = 9,
    BUILDING_TYPE_CANNON = 10,
    BUILDING_TYPE_SIGNBOARD = 12,
    BUILDING_TYPE_NONE = 14,
};

}  // namespace CslTown
