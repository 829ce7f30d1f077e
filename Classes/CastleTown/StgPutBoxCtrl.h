#pragma once
// The storage boxes' controller lives with the growth controllers.
#include "CastleTown/growth/StgPutBoxCtrl.h"
