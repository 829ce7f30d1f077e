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

#include "CastleTown/CastleInfo.h"
#include "engine/base/Geometry.h"

namespace AEAnm {
class CreateInfo;
}
namespace engine {
class LabelTTF;
class Node;
}  // namespace engine
namespace liblabelttfdecoration {
class LabelTTFDecorationCache;
}

namespace CslTown {

class MainController;
class AssistFriendInfo;
class BuildingNode;
class BldgTouchBase;
class CanSomethingIcon;
class ChrNode;
class GrowCtrlBase;
class GuardInfo;
class RemainGauge;
class TouchNode;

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
    // the default face); the unit's default look (initDefaultEquipCreateInfo)
    // when the player has no such unit. Without a master record of the unit
    // only the base items and the team are set.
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

    // --- the population of the buildings, in the town controller's order
    // after locateTown; a building whose node is missing is skipped, and a
    // controller or node that cannot be made is left out.
    void locateHQ();
    void locateLab();
    void locateTraining();
    void locateFarm();
    void locateVaultCtrl();
    void locateFoodStorageCtrl();
    void locateBar();
    void locateBarsMob(BuildingNode* upperBar);
    void locateBldgTouchCtrl();

    // Level-up labels, remaining-time bars, can-do icons and boost timers.
    static constexpr int kGaugeZ = 5100;
    // The depth a level-up label is made with.
    static constexpr int kLabelZ = 5200;

    // The touchable node takes the rectangle as its touch area and the tag,
    // which the controller registers as touchable, and stands at the
    // rectangle's centre with the depth of that height.
    void setBaseParam(TouchNode* node, const engine::Rect& rect, int tag);
    // A plain text label with a shadow, anchored at its bottom centre,
    // hidden, at depth 5200 with a fresh tag; null when it cannot be made.
    engine::LabelTTF* createLabel(const char* text, const char* font, float size);
    // The field's decorated text (hidden until shown).
    static liblabelttfdecoration::LabelTTFDecorationCache* createLabelDecorationCache(const char* text, float size);
    // The signboard's invitation and an assisting friend's name on its lab,
    // decorated; the loading scene draws them ahead with these too.
    static liblabelttfdecoration::LabelTTFDecorationCache* createSignInvitation();
    static liblabelttfdecoration::LabelTTFDecorationCache* createFriendName(const char* name);
    // The title under the bar's friend or chat badge, decorated; drawn ahead too.
    static liblabelttfdecoration::LabelTTFDecorationCache* createCrowdBadgeTitle(bool chat);
    // The names of the shown friends whose names are drawn decorated.
    static std::vector<std::string> decoratedFriendNames();
    // A worker of the kind: the model in the equipment "Main" at that index,
    // at base + offset with the notice bubble, tagged, on the field layer,
    // visible only while the castle record's worker flag of the kind is set
    // ("CST_EGG" always), facing left when asked, trying the animation (a
    // missing one keeps the current), from a random frame when asked, and
    // registered with the skit manager under the model name; null when the
    // model cannot be made.
    ChrNode* locateWorkerC(ECsltWorkerFlag kind, const char* model, const char* anm, const engine::Point& base,
                           const engine::Point& offset, bool faceLeft, bool randomFrame, int equipIndex);
    // A guard of the type (2 the vault's, 1 the food storage's) at the point:
    // its hidden model 54 above it and its controller (with the guard record,
    // which may be none) keeping the flag.
    void locateGuard(GuardInfo* guard, int type, const engine::Point& point, bool flag);
    static constexpr float kGuardModelRise = 54.f;
    static constexpr float kGuardChildRise = 500.f;
    // Where the farm's field offsets count from, for the farm's touch rectangle.
    static engine::Point farmFieldsOrigin(const engine::Rect& farm) {
        return engine::Point(farm.getMidX() - 520.f, farm.getMinY() - 404.f + 24.f);
    }

    // Common pieces of the buildings' population.
    // A level-up label at the point with depth 5100; its tag, or 0.
    int putLevelLabel(const engine::Point& point);
    // A remaining-time bar at the point with depth 5100; null when it cannot be made.
    RemainGauge* putRemainGauge(const engine::Point& point);
    // A can-do icon at the point with depth 5100 and a fresh tag, registered
    // for the building; nothing for none.
    void putCanSomethingIcon(CanSomethingIcon* icon, int kind, int buildingID, const engine::Point& point);
    // A growth controller on the building's rectangle with a fresh tag, the
    // label tag (0: none) and the bar (null: none), on the field layer;
    // false for none.
    bool putGrowCtrl(GrowCtrlBase* ctrl, const engine::Rect& rect, int labelTag, RemainGauge* gauge);
    // A touch controller on the rectangle with a fresh tag, on the field
    // layer, registered for the building (a kind below 0: not registered);
    // false for none.
    bool putTouchCtrl(BldgTouchBase* ctrl, const engine::Rect& rect, int kind, int buildingID);

private:
    void putTitles(BuildingNode* node, int kind);
    void putFriendName(BuildingNode* node, unsigned int ownerID);
    void putSignTexts(BuildingNode* node);

    std::vector<BuildingParam> mSlots;
    MainController* mpController;
    int mStripWidth = 0;

    // The vault's, the bar's and the friends' laboratories' people.
    void locateVaultWorkers(const engine::Point& centre);
    // The cannon crew's look: the equipped cannon skin's, else the cannon
    // level's, at least 1.
    static int getCannonCrewEquip();
    // Guest 0 of the bar crowd carries the chat badges, guest 1 the friend badge.
    void putCrowdBadges(ChrNode* guest, bool chat);
    // The laboratory actors and skit of a friend (full graphics only).
    void locateFriendLab(const AssistFriendInfo& friendInfo);
};

}  // namespace CslTown
