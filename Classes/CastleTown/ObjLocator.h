#pragma once
// The town layout: built once while the town controller sets the town up.
// The constructor lays out the building strip (a fixed table of 35 slots
// for the player's buildings and walls, a laboratory and training-ground
// column for each assisting friend, and the signboard while the player has
// room for friends) and its width, from which the controller sizes the
// field; locateTown then walks the slots from right to left and puts a
// building node, its title, a friend's name and the signboard's texts on the
// field for each. Also the model requests of the player's units, which the
// interface's animated widgets show.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace AEAnm {
class CreateInfo;
}
namespace engine {
class Node;
}

namespace CslTown {

class MainController;
class BuildingNode;

class ObjLocator {
public:
    static constexpr int kLayoutSlotCount = 35;
    static constexpr int kSlotY = -312;
    // Spacers of the layout table: the next slot 10 units left (15) or right (16).
    static constexpr int kSpacerLeft = 15;
    static constexpr int kSpacerRight = 16;
    static constexpr int kTitleZ = 5201;
    static constexpr int kFriendNameZ = 1650;
    static constexpr int kSignTextZ = 1000;
    static const int kLayoutTable[kLayoutSlotCount];

    struct BuildingParam {
        int kind = 0;
        int level = 0;
        int skinID = 0;
        int ownerID = 0;
        std::string sceneName;
        std::string sheetName;
    };

    explicit ObjLocator(MainController& controller);
    virtual ~ObjLocator() = default;

    void setupBuildings();
    // The assisting friends to show: none without their list, else up to
    // master value 330 (5 when it is 0).
    static int getArrangedFriendMax();
    // The house scenery in front of and behind the strip's right end.
    void setupTownNode(const engine::Point& point);
    void locateTown();

    int getStripWidth() const { return mStripWidth; }
    const std::vector<BuildingParam>& getSlots() const { return mSlots; }

    // The model of the player's unit `unitID` in its equipment (team A, with
    // the default face); the unit's default equipment when the player has no
    // such unit. Without a master record of the unit only the base items and
    // the team are set.
    static void initMyUnitCreateInfo(AEAnm::CreateInfo& request, int unitID);
    // The unit's model ("mcode", team 1, sex 1) in the equipment `buguIDs`
    // (unknown IDs skipped); false without the unit's master record.
    static bool initCreateInfo(AEAnm::CreateInfo& request, const std::vector<int>& buguIDs, int unitID);
    // The unit's model in its default look: the first number of each of its
    // "dmyEq…" texts (split at ",") for Main, Body, Head, Sub and Face.
    static void initDefaultEquipCreateInfo(AEAnm::CreateInfo& request, int unitID);
    // The egg of the unit: model "EGG", Main at the unit's "eggEqType".
    static void initEggCreateInfo(AEAnm::CreateInfo& request, int unitID);

    // The assisting friends' units and training controllers, each on the
    // training ground of its own owner (paired by user ID, not by position).
    void locateFriendCharacter();
    // The post, the report board and the present box in front of the bar,
    // each a plaza touch node with its badge.
    void locatePlaza();
    static constexpr int kPlazaZ = 1800;

private:
    void putTitles(BuildingNode* node, int kind);
    void putFriendName(BuildingNode* node, unsigned int ownerID);
    void putSignTexts(BuildingNode* node);

    std::vector<BuildingParam> mSlots;
    MainController* mpController;
    int mStripWidth = 0;
};

}  // namespace CslTown
