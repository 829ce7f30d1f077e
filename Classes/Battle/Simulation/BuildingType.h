#pragma once
// Kinds of buildings on the battle field: the castle, the bases and the
// field's location objects, numbered as the master battle-field record's
// placement slots name them ("BASE", "CACTUS", ...).

namespace DataBase {

enum BuildingType : int {
    BUILDING_TYPE_CASTLE = 0,
    BUILDING_TYPE_BASE = 1,
    BUILDING_TYPE_CACTUS = 2,
    BUILDING_TYPE_QUICKSAND = 3,
    BUILDING_TYPE_SANDWORM = 4,
    BUILDING_TYPE_BTREE = 5,
    BUILDING_TYPE_STREE = 6,
    BUILDING_TYPE_FORBLK1 = 7,
    BUILDING_TYPE_FORBLK2 = 8,
    BUILDING_TYPE_RNCLOCK = 9,
    BUILDING_TYPE_RNBLK = 10,
    BUILDING_TYPE_RNBLK_A = 11,
    BUILDING_TYPE_RNBLK_B = 12,
    BUILDING_TYPE_DRCAN = 13,
    BUILDING_TYPE_DRCANAREA = 14,
    BUILDING_TYPE_DRCANSTICK = 15,
    BUILDING_TYPE_DRPOLE = 16,
    BUILDING_TYPE_DRCSLLIGHT = 17,
    BUILDING_TYPE_DRAOBJSET = 18,
    BUILDING_TYPE_BEACHPALM = 19,
    BUILDING_TYPE_ICEBLOCK = 20,
    BUILDING_TYPE_ICEAREA = 21,
    BUILDING_TYPE_ICEFAKEBASE = 22,
};

}  // namespace DataBase
