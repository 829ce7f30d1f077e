#include "BattleEntry/AuiScreens.h"

#include "BattleEntry/AuiCtrl.h"

namespace CslTown {

void registerEntryScreens() {
    // Leader selection.

    // Top, solo and multi entry.

    // Room selection and the entry code.
}

}  // namespace CslTown
