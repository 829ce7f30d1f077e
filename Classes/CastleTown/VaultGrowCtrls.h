#pragma once
// The vault's growth controllers besides the level-ups: the keen crop, the
// treasure hunt and the crafting of castle equipment, each on the vault's record.

#include "CastleTown/growth/BuguCastleMakeCtrl.h"
#include "CastleTown/growth/TreasureCtrl.h"
#include "CastleTown/growth/VaultCropCtrl.h"
