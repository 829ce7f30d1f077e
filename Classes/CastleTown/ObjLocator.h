#pragma once
// Where the town's objects come from. So far only the model requests of the
// player's units, which the interface's animated widgets show.

namespace AEAnm {
class CreateInfo;
}

namespace CslTown {

class ObjLocator {
public:
    ObjLocator() = delete;

    // The model of the player's unit `unitID` in its equipment (team A, with
    // the default face); the unit's default equipment when the player has no
    // such unit. Without a master record of the unit only the base items and
    // the team are set.
    static void initMyUnitCreateInfo(AEAnm::CreateInfo& request, int unitID);
};

}  // namespace CslTown
