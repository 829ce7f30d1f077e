#pragma once
// Moved among the town's windows and dialogs; kept for the includes that name it here.
#include "CastleTown/ui/CslTownAssistPtRecoveryCtrl.h"
