#pragma once
// Moved among the growth controllers; kept for the includes that name it here.
#include "CastleTown/growth/ExpBallCtrl.h"
