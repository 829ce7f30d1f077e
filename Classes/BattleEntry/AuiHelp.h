#pragma once
// The help request screen, as far as the entry controller meets it: what is
// done when the lobby leaves it for the town. The screen itself comes with
// the help requests.

#include "BattleEntry/BuiBase.h"

namespace CslTown {

class AuiHelp : public BuiBase {
public:
    // The help requests the player can still answer: the town's help
    // character counts them.
    static int getCurrentHelpCount();
    // With requests left the help character shows their count; without, it
    // walks out of the town.
    static void quitProc();
};

}  // namespace CslTown
