#pragma once
// The battle-entry controller, as far as the town reads it: the class-wide
// lobby context kept across scenes and the opening of the lobby in a mode.
// Until the lobby's screens exist, opening one makes sure the lobby request
// controller exists and remembers (and logs) the mode asked for; no
// controller lives.

namespace CslTown {

class AuiCtrl {
public:
    // The raid's parent kind of the lobby that left for a battle (2: a raid
    // hosted from a chat room); 0 when none.
    static int miSubdueParent;
    // The player was in a battle room when the town was left.
    static bool InRoom;
    // The league mode of the last league battle (the rematch opens in it).
    static int sLastLeagueMode;
    // The last mode a lobby was asked to open in, 0 for none.
    static int sLastCreateMode;

    // The live controller; null while none exists.
    static AuiCtrl* getInstance() { return nullptr; }
    // Opens the lobby in `mode` (the mode table's numbers: 7 the battle top).
    static AuiCtrl* create(int mode, int a, int b);
    static AuiCtrl* createLeagueRematchingUI(int leagueMode, int a, int b);
    static AuiCtrl* createSubdueSelectStageUI(int a, int b);
    // Switches the live lobby to `mode`.
    void setMode(int mode, int sub) { (void)sub, sLastCreateMode = mode; }

    // Set by a battle mode (and by a start answer); the controller's next
    // frame leaves for the battle.
    bool mbBattle = false;
};

}  // namespace CslTown
