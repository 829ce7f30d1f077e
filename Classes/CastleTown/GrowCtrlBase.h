#pragma once
// Moved to CastleTown/growth; this path serves code written before the move.
#include "CastleTown/growth/GrowCtrlBase.h"
