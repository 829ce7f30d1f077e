#pragma once
// Moved to CastleTown/ui; this path serves code written before the move.
#include "CastleTown/ui/UIUtil.h"
