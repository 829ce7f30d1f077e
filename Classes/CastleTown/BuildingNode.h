#pragma once
// One building of the town field. The node itself draws nothing: its
// exported scene ("CST_<scene>.json") is taken apart into pieces that go to
// the field layer one by one, each with its own depth, so walking
// characters can pass between a building's front and back. The node keeps
// the pieces (and the smoke emitters) to rebuild them after a level-up or a
// castle-skin change, flashes them while something waits at the building,
// sparkles them after a level-up and shows the models of time-limited events.
//
// Kinds: 0 laboratory ... 12 signboard (BuildingType.h). Field coordinates:
// x to the right, y upwards, building slots at y = -312.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "CastleTown/BuildingType.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace CslTown {

class MainController;
class ObjNode;

// The fixed geometry of a kind: the room on the strip, the draw offset, the
// touch rectangle relative to the slot point and whether the building
// stands in the upper (farther) row of its column.
struct BuildingItem {
    EBuildingType kind;
    float width;
    float drawOffsetX;
    engine::Rect touchRect;
    int upperRow;
};

// The title over the buildings of a kind while the castle level is low:
// x is added to the touch rectangle's centre, y is absolute.
struct BuildingTitle {
    EBuildingType kind;
    const char* textID;
    engine::Point position;
};

struct SmokeRow {
    int tag;
    const char* particleName;
};

constexpr int kBuildingItemCount = 11;
constexpr int kBuildingTitleCount = 7;
constexpr int kSmokeRowCount = 4;
extern const BuildingItem buildingItemTable[kBuildingItemCount];
extern const BuildingTitle buildingTitleTable[kBuildingTitleCount];
extern const SmokeRow smokeTable[kSmokeRowCount];

// Node tags of the building scenes.
enum EBuildingSceneTag : int {
    kTagNameBoard = 50000,      // a friend's name board (hidden on own buildings)
    kTagFriendName = 50001,     // anchor of the friend's name
    kTagSmokeFirst = 60001,     // 60001..60004 smoke emitter points
    kTagSmokeLast = 60004,
    kTagSignText1 = 70001,      // the signboard's texts
    kTagSignText2 = 70002,
    kTagHidden1 = 80000,        // always hidden
    kTagHidden2 = 80001,
    kTagFront = 90000,          // always in front of the building
};

// The first row of that kind, or null.
const BuildingItem* getBuildingItemTable(int kind);
// The scene and sheet names of a kind at a level (empty when the level has
// no record); false for kinds without a source.
bool getBuildingShapeName(int kind, int level, std::string& sceneName, std::string& sheetName);
// The level of the player's building of that kind (and index).
int getBuildingLevel(int kind, int index);
// The castle skin that draws the walls (8, 9) or the cannon (10); 0 else.
int getBuguCastleID(int kind);
// The complete scene and sheet files of a wall kind in a skin of type 1;
// true only when both are named.
bool getBuguCastleShapeName(int kind, int skinID, std::string& sceneFile, std::string& sheetFile);
// Whether a file name built from downloadable data may be loaded: it must
// stay inside the asset folders. A refused name is logged.
bool isLoadableAssetName(const std::string& fileName);

class BuildingNode : public engine::Node {
public:
    static constexpr int kFlashActionTag = 99999;
    static constexpr int kSparkleZ = 3000;
    static constexpr int kFrontZ = 7000;

    static BuildingNode* create(int index, EBuildingType kind, int level, const std::string& shapeName,
                                MainController& controller, const engine::Point& slotPoint, unsigned int ownerID,
                                int skinID);
    ~BuildingNode() override;

    virtual bool init(int index, EBuildingType kind, int level, const std::string& shapeName,
                      const engine::Point& slotPoint, unsigned int ownerID, int skinID);
    using engine::Node::init;
    void update(float dt) override;

    // Builds the pieces for the current kind and level; called once after
    // the node is placed.
    void createDrawNodes(MainController& controller, const engine::Point* drawOrigin, bool own);
    // Rebuilds a building (not a wall) for a level; nothing but the sparkle
    // when the scene stays the same.
    void reform(MainController& controller, int level, const std::string& sceneName, const std::string& sheetName,
                bool own, bool sparkle);
    // Rebuilds a wall from complete file names; a skin below 1 leaves it empty.
    void reformCenterWallScene(MainController& controller, int skinID, int level, const std::string& sceneFile,
                               const std::string& sheetFile, bool own, bool sparkle);

    // The attention flash: idle, running, ending at the end of its cycle.
    void flash();
    void stopFlash();
    void stopFlashNow();
    void repeatFlash(engine::Node* piece);
    bool isFlashRequested() const { return mbFlashRequested; }
    bool isFlashRunning() const { return mbFlashRunning; }

    // The appear or disappear motion of an event model; nothing without a
    // live town controller or a model.
    static void playEventEffect(bool appear, engine::Node* model);

    // The scene's nodes, the node first, then each child's subtree in
    // order; an armature's children are not collected.
    static void getChildNodeCount(int depth, engine::Node* node, std::vector<engine::Node*>& out);
    // Moves the collected nodes into the field layer with their depths.
    void separateAllNodes(std::vector<engine::Node*>& nodes, bool own);
    // The depth an animated part takes: that of the sprite before it.
    static int setArmatureZOrder(engine::Node* node, int z);

    EBuildingType getBldgType() const { return mKind; }
    int getIndex() const { return mIndex; }
    int getLevel() const { return mLevel; }
    bool isFriend() const { return mOwnerID != 0; }
    unsigned int getOwnerID() const { return mOwnerID; }
    int getSkinID() const { return mSkinID; }
    float getWidth() const { return mWidth; }
    int getUpperRow() const { return mUpperRow; }
    const BuildingItem* getItem() const { return mpItem; }
    const engine::Rect& getTouchRect() const { return mTouchRect; }
    const engine::Point& getDrawOrigin() const { return mDrawOrigin; }
    const std::string& getSceneName() const { return mSceneName; }
    const std::string& getSheetName() const { return mSheetName; }
    const std::string& getShapeName() const { return mShapeName; }
    float getNameBoardWidth() const { return mNameBoardWidth; }
    const std::vector<engine::Node*>& getPieces() const { return mPieces; }
    const std::vector<engine::Node*>& getParticles() const { return mParticles; }
    // The pieces whose scene tag is `tag`.
    std::vector<engine::Node*> getPiecesByTag(int tag) const;
    engine::Node* getTitleLabel() const { return mpTitleLabel; }
    void setTitleLabel(engine::Node* label) { mpTitleLabel = label; }
    // The model of an event ID, or null.
    ObjNode* getEventModel(int eventID) const;

protected:
    explicit BuildingNode(MainController& controller);

private:
    void clearPieces();
    void addPiece(engine::Node* node, int z);
    void loadScene(const std::string& sceneName, const std::string& sceneFile, const std::string& sheetFile, bool own,
                   bool takeBoardWidth);
    void addSparkle();
    void runFlashCycle(engine::Node* piece);
    void updateEventModels();

    MainController& mController;
    const BuildingItem* mpItem = nullptr;
    EBuildingType mKind = BUILDING_TYPE_NONE;
    int mUpperRow = 0;
    engine::Point mDrawOrigin;
    int mIndex = 0;
    int mLevel = 0;
    float mWidth = 0.f;
    float mSparkleZOffset = 0.f;
    std::string mSceneName;
    std::string mSheetName;
    std::string mShapeName;
    engine::Rect mTouchRect;
    unsigned int mOwnerID = 0;
    bool mbFlashRequested = false;
    bool mbFlashRunning = false;
    std::map<int, ObjNode*> mEventModels;     // retained, by event ID
    std::set<int> mMissingEventModels;        // running events whose model could not be made
    std::vector<engine::Node*> mPieces;       // retained; field-layer children
    std::vector<engine::Node*> mParticles;    // retained; field-layer children
    engine::Node* mpTitleLabel = nullptr;     // a field-layer child
    int mSkinID = 0;
    float mNameBoardWidth = 0.f;
};

// The controller's list of building nodes (not owned).
class BuildingNodeArr : public std::vector<BuildingNode*> {
public:
    BuildingNode* getByType(int kind, int index) const {
        for (BuildingNode* node : *this)
            if (node && node->getBldgType() == kind && node->getIndex() == index) return node;
        return nullptr;
    }
    BuildingNode* getFriendByType(int kind, int index) const {
        for (BuildingNode* node : *this)
            if (node && node->getBldgType() == kind && node->getIndex() == index && node->isFriend()) return node;
        return nullptr;
    }
    // The player's own building of that kind and index.
    BuildingNode* getOwnByType(int kind, int index) const {
        for (BuildingNode* node : *this)
            if (node && node->getBldgType() == kind && node->getIndex() == index && !node->isFriend()) return node;
        return nullptr;
    }
};

}  // namespace CslTown

// Depth-first, the node itself first; null when none.
engine::Node* findNodeByTagRec(engine::Node* node, int tag);
// Adds the node's position and its ancestors' to `inOut`.
void getWorldPosition(engine::Node* node, engine::Point& inOut);
// Tints every tintable node of the list from `from` to `to`.
void setMonoColorToNodeList(const std::vector<engine::Node*>& nodes, const engine::Color4B& from,
                            const engine::Color4B& to, float seconds);
// The same for the node and all its descendants.
void setMonoColorToAll(engine::Node* node, const engine::Color4B& from, const engine::Color4B& to, float seconds);
// Whether a harvest event of that kind runs now; `percent` becomes the
// running events' scale (the highest ID wins), 100 when none runs.
bool isCastleTownEventEnabled(int harvestType, int& percent);
