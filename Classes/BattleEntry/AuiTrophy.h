#pragma once
// The trophy battle list and detail screens, as far as the entry controller
// meets them: the trophy last tapped in the list and the trophy the detail
// shows, which back from the list and closing the detail forget. The screens
// themselves come with the trophy battles.

#include "BattleEntry/BuiBase.h"

namespace CslTown {

class AuiTrophy : public BuiBase {
public:
    // The trophy last tapped, -1 for none.
    static int sTrophyID;
};

class AuiTrophyDetail : public BuiBase {
public:
    // The trophy shown last, -1 for none.
    static int sDisplayTrophyID;
};

}  // namespace CslTown
