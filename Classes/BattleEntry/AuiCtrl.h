#pragma once
// The battle-entry controller, as far as the town's loading scene reads it:
// the class-wide lobby context kept across scenes. The controller itself
// comes with the battle entry.

namespace CslTown {

class AuiCtrl {
public:
    // The raid's parent kind of the lobby that left for a battle (2: a raid
    // hosted from a chat room); 0 when none.
    static int miSubdueParent;
};

}  // namespace CslTown
