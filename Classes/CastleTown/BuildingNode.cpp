/*
 * Turns one castle building into loose nodes on the controller's field layer. A scene file is
 * loaded, flattened into a list and taken apart, so that each part is depth-sorted on its own.
 * Tables and master data supply the shape names, and createDrawNodes, reform and
 * reformCenterWallScene all end in loadScene, which fills mPieces and mParticles. The node holds a
 * reference on each entry of those lists until clearPieces or the destructor. Sparkle and flash
 * tint the pieces, while the per-frame update puts up and removes event models. The global helpers
 * at the end search, position and tint nodes and answer harvest events.
 */
#include "CastleTown/BuildingNode.h"

#include <cstdio>

#include "Animation/ParticleBatchNode.h"
#include "CastleTown/AssistFriendInfoArr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/Shader/MonochromaticColorTo.h"
#include "GUI/Shader/MonochromaticProtocol.h"
#include "Util/DateTime.h"
#include "Util/FileManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Armature.h"
#include "engine/ui/SceneReader.h"

namespace CslTown {

// Touch rectangles are relative to the building's slot; init moves them into field coordinates.
// BUILDING_TYPE_CANNON has no row, although the name and level lookups know it, and a kind without
// a row cannot become a BuildingNode.
const BuildingItem buildingItemTable[kBuildingItemCount] = {
    {BUILDING_TYPE_SIDE_WALL, 80.f, 140.f, engine::Rect(320.f, 430.f, 10.f, 280.f), 1},
    {BUILDING_TYPE_CENTER_WALL, 80.f, 140.f, engine::Rect(320.f, 120.f, 10.f, 280.f), 0},
    {BUILDING_TYPE_CASTLE, 326.f, 0.f, engine::Rect(-20.f, 420.f, 160.f, 340.f), 1},
    {BUILDING_TYPE_VAULT, 326.f, 0.f, engine::Rect(-20.f, 80.f, 160.f, 290.f), 0},
    {BUILDING_TYPE_LAB, 440.f, 0.f, engine::Rect(-180.f, 410.f, 370.f, 330.f), 1},
    {BUILDING_TYPE_TRAINING, 440.f, 0.f, engine::Rect(-180.f, 100.f, 350.f, 270.f), 0},
    {BUILDING_TYPE_FOOD_STORAGE, 300.f, 60.f, engine::Rect(-20.f, 550.f, 296.f, 200.f), 1},
    {BUILDING_TYPE_FARM, 300.f, 60.f, engine::Rect(-20.f, 100.f, 296.f, 430.f), 0},
    {BUILDING_TYPE_BAR_UPPER, 280.f, 0.f, engine::Rect(-80.f, 430.f, 320.f, 280.f), 1},
    {BUILDING_TYPE_BAR_LOWER, 280.f, 0.f, engine::Rect(-90.f, 120.f, 340.f, 280.f), 0},
    {BUILDING_TYPE_SIGNBOARD, 280.f, 60.f, engine::Rect(-90.f, 410.f, 370.f, 330.f), 1},
};

// Both walls, the lower bar and the signboard have no title. Kinds of the upper row carry theirs
// at y 640 or 700, those of the lower row at y 75.
const BuildingTitle buildingTitleTable[kBuildingTitleCount] = {
    {BUILDING_TYPE_CASTLE, "MTL_BASE", engine::Point(0.f, 640.f)},
    {BUILDING_TYPE_VAULT, "MTL_ADV_TEAM", engine::Point(0.f, 75.f)},
    {BUILDING_TYPE_TRAINING, "MTL_TRAINING", engine::Point(0.f, 75.f)},
    {BUILDING_TYPE_LAB, "MTL_LAB", engine::Point(0.f, 640.f)},
    {BUILDING_TYPE_BAR_UPPER, "MTL_BAR", engine::Point(0.f, 640.f)},
    {BUILDING_TYPE_FOOD_STORAGE, "MTL_STORAGE", engine::Point(0.f, 700.f)},
    {BUILDING_TYPE_FARM, "MTL_FARM", engine::Point(0.f, 75.f)},
};

// separateAllNodes picks the row by position, tag minus kTagSmokeFirst, and does not look at the
// number in the row. The rows must therefore stay in tag order and cover the tags up to
// kTagSmokeLast.
const SmokeRow smokeTable[kSmokeRowCount] = {
    {60001, "PSmokeCST"}, {60002, "PSmokeCST02"}, {60003, "PSmokeCST03"}, {60004, "PSmokeCST04"}};

namespace {

constexpr int kKind13 = 13;
// The y from which separateAllNodes starts adding up the positions of a scene's nodes; the x
// starts at mDrawOrigin.
constexpr float kSceneY = -311.f;
constexpr float kSparkleSeconds = 0.8f;
const engine::Color4B kOpaqueWhite(255, 255, 255, 255);
const engine::Color4B kClearWhite(255, 255, 255, 0);

// Null while no master data exists, so callers check the result before they use it.
DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

int zOrderOf(float y) { return ObjNode::calcZOrder(y); }

// Without a current player the answer is false, which means full graphics: smoke is made and
// armatures keep moving.
bool lightGraphics() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mOptionInfo.graphicRender != 0;
}

// Without master data the value is 0, which the event loops read as "switched off" for an event
// that names a value.
int valueByKey(const std::string& key) {
    const DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValue(key, true) : 0;
}

// The controller's clock is preferred, so event windows follow server time; DateTime::now() serves
// only while no controller exists.
const Util::DateTime& serverNow() {
    if (MainController* controller = Singleton<MainController>::mpInstance) return controller->getVServerTime();
    return Util::DateTime::now();
}

// The children are hidden one by one because separateAllNodes later parts them from this node, and
// a hidden parent would then no longer hide them.
void hideWithChildren(engine::Node* node) {
    if (!node) return;
    node->setVisible(false);
    for (engine::Node* child : node->getChildren()) child->setVisible(false);
}

AEAnm::ParticleBatchNode* makeEmitter(const char* name, const engine::Size& size) {
    AEAnm::ParticleBatchNode* emitter = AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio(name, size, 1.f);
    if (emitter) emitter->lockOfCache(true);
    return emitter;
}

}  // namespace

// Null for a kind without a row, which makes BuildingNode::init fail.
const BuildingItem* getBuildingItemTable(int kind) {
    for (const BuildingItem& row : buildingItemTable)
        if (row.kind == kind) return &row;
    return nullptr;
}

// Gives bare names, to which reform adds the prefix and extension: the upper bar's "barU" and
// "bar" become "CST_barU.json" and "CST_bar.plist". Both outputs are emptied first, so they are
// empty whenever the result is false. A cannon has a scene name but no sheet name, and the result
// is still true.
bool getBuildingShapeName(int kind, int level, std::string& sceneName, std::string& sheetName) {
    sceneName.clear();
    sheetName.clear();
    const DataBase::MasterData* m = master();
    // These three kinds have fixed names and are settled before the master data check, so they
    // work without any master data.
    switch (kind) {
        case BUILDING_TYPE_BAR_LOWER: sceneName = "barD"; sheetName = "bar"; return true;
        case BUILDING_TYPE_BAR_UPPER: sceneName = "barU"; sheetName = "bar"; return true;
        case BUILDING_TYPE_SIGNBOARD: sceneName = "signboard01"; sheetName = "signboard"; return true;
        default: break;
    }
    if (!m) return false;
    switch (kind) {
        case BUILDING_TYPE_LAB: {
            const auto* r = m->mMasterLabArray.getRecord(level, true);
            sceneName = r->shape, sheetName = r->plist;
            return true;
        }
        case BUILDING_TYPE_TRAINING: {
            const auto* r = m->mMasterTrainingArray.getRecord(level, true);
            sceneName = r->shape, sheetName = r->plist;
            return true;
        }
        case BUILDING_TYPE_CASTLE: {
            const auto* r = m->mMasterCastleArray.getRecord(level, true);
            sceneName = r->hqShape, sheetName = r->hqPlist;
            return true;
        }
        case BUILDING_TYPE_VAULT: {
            const auto* r = m->mMasterVaultArray.getRecord(level, true);
            sceneName = r->shape, sheetName = r->plist;
            return true;
        }
        case BUILDING_TYPE_FOOD_STORAGE: {
            const auto* r = m->mMasterStorageArray.getRecord(level, true);
            sceneName = r->shape, sheetName = r->plist;
            return true;
        }
        case BUILDING_TYPE_FARM: {
            const auto* r = m->mMasterFarmArray.getRecord(level, true);
            sceneName = r->shape, sheetName = r->plist;
            return true;
        }
        case BUILDING_TYPE_SIDE_WALL: {
            const auto* r = m->mMasterWallArray.getRecord(level, true);
            sceneName = r->wallUp, sheetName = r->wallUpPlist;
            return true;
        }
        case BUILDING_TYPE_CENTER_WALL: {
            const auto* r = m->mMasterWallArray.getRecord(level, true);
            sceneName = r->wallLo, sheetName = r->wallLoPlist;
            return true;
        }
        case BUILDING_TYPE_CANNON: sceneName = m->mMasterCannonArray.getRecord(level, true)->shape; return true;
        default: return false;
    }
}

// Level 1 is the fallback for a missing player, an unknown kind or an empty slot. Only labs and
// training grounds use the index; the two wall kinds share one level.
int getBuildingLevel(int kind, int index) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return 1;
    // With two labs, index 2 or -1 gives 1, and so does a null entry. The sign is tested before
    // the cast, which would turn -1 into a huge index.
    auto at = [index](const auto& list) {
        return index >= 0 && static_cast<size_t>(index) < list.size() && list[index] ? list[index]->mLv : 1;
    };
    switch (kind) {
        case BUILDING_TYPE_LAB: return at(player->mLabs);
        case BUILDING_TYPE_TRAINING: return at(player->mTrainings);
        case BUILDING_TYPE_CASTLE: return player->mCastleInfo.mCastleLv;
        case BUILDING_TYPE_VAULT: return player->mVault.mLv;
        case BUILDING_TYPE_FOOD_STORAGE: return player->mFoodStorage.mLv;
        case BUILDING_TYPE_FARM: return player->mFarm.mLv;
        case BUILDING_TYPE_SIDE_WALL:
        case BUILDING_TYPE_CENTER_WALL: return player->mCastleInfo.mCenterWallLv;
        case BUILDING_TYPE_CANNON: return player->mCastleInfo.mCannonLv;
        default: return 1;
    }
}

// Equipment the player wears wins over the default that comes with the wall or cannon level. If
// nothing is equipped and the level's record names ID 12, the result is 12; if the record is
// missing or names none, the equipped value below 1 is returned. Other kinds, or no player, give
// 0.
int getBuguCastleID(int kind) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* m = master();
    if (!player) return 0;
    if (kind == BUILDING_TYPE_SIDE_WALL || kind == BUILDING_TYPE_CENTER_WALL) {
        const int equipped = player->mBuguCastles.getEquipBuguCastleID(DataBase::MasterBuguCastle::EType_CenterWall);
        if (equipped >= 1) return equipped;
        // This lookup may find no record for the level, hence the null test before the default is
        // read.
        const DataBase::MasterWall* wall = m ? m->mMasterWallArray.getRecord(player->mCastleInfo.mCenterWallLv, false)
                                             : nullptr;
        if (wall && wall->centerBguCslID >= 1) return wall->centerBguCslID;
        return equipped;
    }
    if (kind == BUILDING_TYPE_CANNON) {
        const int equipped = player->mBuguCastles.getEquipBuguCastleID(DataBase::MasterBuguCastle::EType_Cannon);
        if (equipped >= 1) return equipped;
        const DataBase::MasterCannon* cannon =
            m ? m->mMasterCannonArray.getRecord(player->mCastleInfo.mCannonLv, false) : nullptr;
        if (cannon && cannon->cannonBguCslID >= 1) return cannon->cannonBguCslID;
        return equipped;
    }
    return 0;
}

// Unlike getBuildingShapeName this gives complete file names, and only the scene gets the "CST_"
// prefix: plist "a" and scene "b" become "a.plist" and "CST_b.json". It is true only when both
// names exist; on false one of them may still be filled, so callers must go by the result.
bool getBuguCastleShapeName(int kind, int skinID, std::string& sceneFile, std::string& sheetFile) {
    sceneFile.clear();
    sheetFile.clear();
    if (kind != BUILDING_TYPE_SIDE_WALL && kind != BUILDING_TYPE_CENTER_WALL) return false;
    const DataBase::MasterData* m = master();
    const DataBase::MasterBuguCastle* skin = m ? m->mMasterBuguCastleArray.getMasterBuguCastleWithID(skinID, false)
                                               : nullptr;
    if (!skin || skin->type != DataBase::MasterBuguCastle::EType_CenterWall) return false;
    if (!skin->plist.empty()) sheetFile = skin->plist + ".plist";
    const std::string& scene = kind == BUILDING_TYPE_SIDE_WALL ? skin->wallScnU : skin->wallScnD;
    if (!scene.empty()) sceneFile = "CST_" + scene + ".json";
    return !sceneFile.empty() && !sheetFile.empty();
}

// checkFileName returns null for an acceptable name and otherwise the reason, which is logged with
// at most 80 characters of the name. loadScene asks here before it opens either file.
bool isLoadableAssetName(const std::string& fileName) {
    if (const char* why = Util::FileManager::checkFileName(fileName, false)) {
        engine::log("CastleTown: refused the asset name \"%.80s\": %s", fileName.c_str(), why);
        return false;
    }
    return true;
}

// --- the node -----------------------------------------------------------------------------------

BuildingNode::BuildingNode(MainController& controller) : mController(controller) {}

// Clears the pointers others hold to this node. A friend's record is reset only if it still names
// this node, because another one may have taken its place. The controller is reached through the
// singleton and not through mController, since it may already be gone when the node dies.
BuildingNode::~BuildingNode() {
    if (AssistFriendInfoArr* friends = Singleton<AssistFriendInfoArr>::mpInstance; friends && mOwnerID != 0) {
        if (AssistFriendInfo* record = friends->findByID(static_cast<int>(mOwnerID))) {
            if (record->mpLabNode == this) record->mpLabNode = nullptr;
            if (record->mpTrainingNode == this) record->mpTrainingNode = nullptr;
        }
    }
    if (MainController* live = Singleton<MainController>::mpInstance) live->removeBuildingNode(this);
    // The pieces stay where they are (their layer may be going too); only
    // this node's hold on them and its flash end here.
    for (engine::Node* piece : mPieces) {
        // The flash cycle's callback captures this node's raw pointer, so a cycle left running on
        // a surviving piece would call into a deleted object.
        piece->stopActionByTag(kFlashActionTag);
        piece->release();
    }
    for (engine::Node* particle : mParticles) particle->release();
    for (auto& slot : mEventModels) engine::safeRelease(slot.second);
}

// Returns an autoreleased node, or null when init fails, so the caller must retain it or add it to
// a parent. Nothing is drawn until createDrawNodes runs.
BuildingNode* BuildingNode::create(int index, EBuildingType kind, int level, const std::string& shapeName,
                                   MainController& controller, const engine::Point& slotPoint, unsigned int ownerID,
                                   int skinID) {
    auto* node = new BuildingNode(controller);
    if (!node->init(index, kind, level, shapeName, slotPoint, ownerID, skinID)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool BuildingNode::init(int index, EBuildingType kind, int level, const std::string& shapeName,
                        const engine::Point& slotPoint, unsigned int ownerID, int skinID) {
    // The table row is checked before any member is set, and mpItem may keep the pointer because
    // the table is static.
    const BuildingItem* item = getBuildingItemTable(kind);
    if (!item || !engine::Node::init()) return false;
    mKind = kind;
    mpItem = item;
    mOwnerID = ownerID;
    mIndex = index;
    mLevel = level;
    mUpperRow = item->upperRow;
    mShapeName = shapeName;
    mWidth = item->width;
    mSkinID = skinID;
    mTouchRect = item->touchRect;
    // From here on the rectangle is in field coordinates, as addSparkle and the event models
    // expect. For a slot at y 0, the castle's origin y of 420 becomes 420 + 312 - 40 = 692.
    mTouchRect.origin.x += slotPoint.x + mWidth / 2.f;
    mTouchRect.origin.y += slotPoint.y + 312.f - 40.f;
    mSparkleZOffset = item->upperRow ? 2.f : 3.f;
    setPosition(engine::Point(slotPoint.x + item->drawOffsetX - mWidth, slotPoint.y));
    // Needed for update to be called each frame, which is what drives the event models.
    scheduleUpdate();
    return true;
}

// Takes the pieces off the field layer, which the destructor does not do. The node's own reference
// keeps each piece alive through removeFromParent, so release has to come last. Event models are
// left standing.
void BuildingNode::clearPieces() {
    for (engine::Node* piece : mPieces) {
        piece->stopActionByTag(kFlashActionTag);
        piece->removeFromParent();
        piece->release();
    }
    for (engine::Node* particle : mParticles) {
        particle->removeFromParent();
        particle->release();
    }
    mPieces.clear();
    mParticles.clear();
}

// The reference taken here is given back in clearPieces or the destructor; without it the list
// could hold dangling pointers once the layer drops the node.
void BuildingNode::addPiece(engine::Node* node, int z) {
    node->retain();
    mPieces.push_back(node);
    mController.addNodeToFieldLayer(node, z);
}

std::vector<engine::Node*> BuildingNode::getPiecesByTag(int tag) const {
    std::vector<engine::Node*> out;
    for (engine::Node* piece : mPieces)
        if (piece->getTag() == tag) out.push_back(piece);
    return out;
}

ObjNode* BuildingNode::getEventModel(int eventID) const {
    auto found = mEventModels.find(eventID);
    return found == mEventModels.end() ? nullptr : found->second;
}

// Builds the drawing from nothing, without a sparkle. Walls are drawn by skin and the other kinds
// by level; a wall whose skin yields no file names stays without pieces. A null drawOrigin keeps
// the origin of the last call.
void BuildingNode::createDrawNodes(MainController& controller, const engine::Point* drawOrigin, bool own) {
    clearPieces();
    if (drawOrigin) mDrawOrigin = *drawOrigin;
    // reform and reformCenterWallScene skip loading when the name is unchanged, so the old name
    // must go or the pieces just cleared would not come back.
    mSceneName.clear();
    std::string scene, sheet;
    if (mKind != BUILDING_TYPE_SIDE_WALL && mKind != BUILDING_TYPE_CENTER_WALL) {
        if (getBuildingShapeName(mKind, mLevel, scene, sheet)) reform(controller, mLevel, scene, sheet, own, false);
    } else if (getBuguCastleShapeName(mKind, mSkinID, scene, sheet)) {
        reformCenterWallScene(controller, mSkinID, mLevel, scene, sheet, own, false);
    }
}

void BuildingNode::reform(MainController&, int level, const std::string& sceneName, const std::string& sheetName,
                          bool own, bool sparkle) {
    // The name passed in only decides whether to rebuild; what gets loaded is looked up again from
    // kind and level. If that lookup fails, the old pieces are already gone and no sparkle
    // follows. With an unchanged name only the sparkle can happen.
    if (sceneName != mSceneName) {
        clearPieces();
        mLevel = level;
        mSceneName = sceneName;
        mSheetName = sheetName;
        std::string scene, sheet;
        if (!getBuildingShapeName(mKind, level, scene, sheet)) return;
        loadScene(scene, "CST_" + scene + ".json", sheet.empty() ? std::string() : "CST_" + sheet + ".plist", own,
                  true);
    }
    if (sparkle) addSparkle();
}

void BuildingNode::reformCenterWallScene(MainController&, int skinID, int level, const std::string& sceneFile,
                                         const std::string& sheetFile, bool own, bool sparkle) {
    // The names are complete file names here, so they go to loadScene as they are. When the scene
    // changes and the skin ID is below 1, the wall is taken down and the name emptied, which lets
    // a later call with a real skin load again.
    if (sceneFile != mSceneName) {
        clearPieces();
        if (skinID < 1) {
            mSceneName.clear();
            return;
        }
        mSkinID = skinID;
        mLevel = level;
        mSceneName = sceneFile;
        mSheetName = sheetFile;
        loadScene(sceneFile, sceneFile, sheetFile, own, false);
    }
    if (sparkle && skinID >= 1) addSparkle();
}

// The sheet's frames are registered before the scene is read, so that its sprites can find them. A
// refused sheet name does not stop the scene, but a refused or empty scene name ends the load.
void BuildingNode::loadScene(const std::string& sceneName, const std::string& sceneFile, const std::string& sheetFile,
                             bool own, bool takeBoardWidth) {
    if (!sheetFile.empty() && isLoadableAssetName(sheetFile))
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetFile);
    if (sceneFile.empty() || !isLoadableAssetName(sceneFile)) return;
    engine::Node* root = engine::SceneReader::getInstance()->createNodeWithSceneFile(sceneFile);
    if (!root) return;  // the reader logged why
    engine::Node* board = findNodeByTagRec(root, kTagNameBoard);
    if (own) {
        hideWithChildren(board);
    } else if (board) {
        // The board of a building that is not the player's own stays visible but sinks in depth: a
        // z of 310 becomes 10, or 210 in the scene "labo04".
        board->setLocalZOrder(board->getLocalZOrder() - (sceneName == "labo04" ? 100 : 300));
        if (takeBoardWidth) {
            // The first sprite directly under the board sets the width; wall scenes do not ask for
            // it, so mNameBoardWidth keeps its value there.
            for (engine::Node* child : board->getChildren()) {
                if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                    mNameBoardWidth = sprite->getContentSize().width;
                    break;
                }
            }
        }
    }
    // Must happen while the tree is whole, because the children are reached through their parent.
    hideWithChildren(findNodeByTagRec(root, kTagHidden1));
    hideWithChildren(findNodeByTagRec(root, kTagHidden2));
    std::vector<engine::Node*> nodes;
    getChildNodeCount(0, root, nodes);
    // The list holds the tree while it is taken apart.
    for (engine::Node* node : nodes) node->retain();
    separateAllNodes(nodes, own);
    int z = 0;
    // Runs after the separation, since an armature's parent takes over the z of the last sprite
    // met before it in the list. Starting from 0, an armature met before any sprite gives its
    // parent 0.
    for (engine::Node* node : nodes) z = setArmatureZOrder(node, z);
    for (engine::Node* node : nodes) node->release();
}

// Collects nodes rather than counting them, parent before child, with the root at index 0.
// separateAllNodes relies on that order for its index limits. An armature is listed but not
// entered, so its inner parts stay attached to it.
void BuildingNode::getChildNodeCount(int depth, engine::Node* node, std::vector<engine::Node*>& out) {
    if (!node) return;
    out.push_back(node);
    if (dynamic_cast<engine::Armature*>(node)) return;
    for (engine::Node* child : node->getChildren()) getChildNodeCount(depth + 1, child, out);
}

void BuildingNode::separateAllNodes(std::vector<engine::Node*>& nodes, bool) {
    // All positions are worked out before the first node is detached, because detaching breaks the
    // parent chain they are summed along. With origin x 500, a root at (100, 50) and a child at
    // (20, 30), the child lands at (620, -231).
    std::vector<engine::Point> field(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        field[i] = engine::Point(mDrawOrigin.x, kSceneY);
        getWorldPosition(nodes[i], field[i]);
    }
    if (!lightGraphics()) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const int tag = nodes[i]->getTag();
            if (tag < kTagSmokeFirst || tag > kTagSmokeLast) continue;
            // Tag kTagSmokeFirst + 1, for example, gets "PSmokeCST02". The smoke is placed at the
            // tagged node and retained in mParticles so that clearPieces can remove it.
            AEAnm::ParticleBatchNode* smoke = AEAnm::ParticleBatchNode::createSimple(
                smokeTable[tag - kTagSmokeFirst].particleName);
            if (!smoke) continue;
            smoke->lockOfCache(true);
            smoke->setPosition(field[i]);
            smoke->retain();
            mParticles.push_back(smoke);
            mController.addNodeToFieldLayer(smoke, zOrderOf(field[i].y - 280.f));
        }
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        engine::Node* node = nodes[i];
        engine::Node* parent = node->getParent();
        // Only the root has no parent. It goes first, and its depth comes from its own y.
        if (!parent) {
            node->setPosition(field[i]);
            addPiece(node, zOrderOf(field[i].y));
            continue;
        }
        if (dynamic_cast<engine::Armature*>(node)) continue;  // moves with its parent
        // Read before the node is detached, as the link to the parent is lost afterwards. The
        // parent itself is still alive because loadScene retains the whole list.
        const int parentZ = parent->getLocalZOrder();
        node->removeFromParentAndCleanup(false);
        node->setPosition(field[i]);
        // A node that is not a sprite keeps the z it had in the scene.
        int z = node->getLocalZOrder();
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
            const engine::Size frameSize = sprite->getTextureRect().size;
            // The sprite's lower edge decides its depth, not its anchor: y 200, offset 10, height
            // 80 and anchor 0.5 give 200 + 10 - 40 = 170.
            const float bottom = field[i].y + sprite->getOffsetPosition().y - frameSize.height * sprite->getAnchorPoint().y;
            // The order of these cases matters: the front tag wins in every building, and the
            // farm's rule comes before the index rules. The index counts all listed nodes and the
            // root never gets here, so "i < 4" means nodes 1 to 3. In the castle, sprite 3 gets
            // 1001 while sprite 4 is sorted by its lower edge.
            if (node->getTag() == kTagFront) {
                z = zOrderOf(-5000.f);
            } else if (mKind == BUILDING_TYPE_FARM) {
                z = zOrderOf(5000.f);
            } else if (i < 6 && (mKind == BUILDING_TYPE_LAB || mKind == kKind13)) {
                z = 1000;
            } else if (mKind == BUILDING_TYPE_CENTER_WALL) {
                z = zOrderOf(bottom + 300.f) - parentZ + 1;
            } else if (i < 4 && mKind != BUILDING_TYPE_SIDE_WALL) {
                z = mKind == BUILDING_TYPE_CASTLE ? 1001 : 1000;
            } else {
                z = zOrderOf(bottom) - parentZ + 1;
            }
        }
        addPiece(node, z);
    }
}

// Passes a running z through the tree. A sprite replaces it with its own and is not entered; an
// armature hands the current value to its parent. After a sprite of z 120, the next armature's
// parent gets 120. With light graphics the armature is also frozen.
int BuildingNode::setArmatureZOrder(engine::Node* node, int z) {
    if (!node) return z;
    if (dynamic_cast<engine::Sprite*>(node)) return node->getLocalZOrder();
    if (auto* armature = dynamic_cast<engine::Armature*>(node)) {
        if (engine::Node* parent = armature->getParent()) parent->setLocalZOrder(z);
        if (lightGraphics()) {
            armature->pauseAnimation();
            armature->pauseSchedulerAndActions();
        }
    }
    for (engine::Node* child : node->getChildren()) z = setArmatureZOrder(child, z);
    return z;
}

void BuildingNode::addSparkle() {
    const engine::Point centre(mTouchRect.getMidX(), mTouchRect.getMidY());
    const engine::Size size(mTouchRect.size.width * 1.3f, mTouchRect.size.height * 1.2f);
    // One emitter per piece, four at most, all on the same centre; a building without pieces gets
    // none. For a touch area of 200 by 100 the emitter covers 260 by 120.
    for (size_t i = 0; i < mPieces.size() && i < 4; ++i) {
        AEAnm::ParticleBatchNode* sparkle = makeEmitter("PCSTKira", size);
        if (!sparkle) continue;
        sparkle->setPosition(centre);
        mController.addNodeToFieldLayer(sparkle, kSparkleZ + static_cast<int>(mSparkleZOffset));
    }
    setMonoColorToNodeList(mPieces, kOpaqueWhite, kClearWhite, kSparkleSeconds);
}

// --- the flash ----------------------------------------------------------------------------------

void BuildingNode::runFlashCycle(engine::Node* piece) {
    // One cycle lasts 0.35 + 0.35 + 0.6 = 1.3 seconds and then calls repeatFlash, which decides
    // whether another follows. The tag lets the cycle be stopped without touching the piece's
    // other actions.
    engine::Action* cycle = engine::Sequence::create(
        MonochromaticColorTo::create(0.35f, 255, 255, 255, 90), MonochromaticColorTo::create(0.35f, 255, 255, 255, 0),
        engine::DelayTime::create(0.6f), engine::CallFuncN::create([this](engine::Node* p) { repeatFlash(p); }));
    cycle->setTag(kFlashActionTag);
    piece->runAction(cycle);
}

// Two flags steer the flash: running means cycles are on the pieces, requested means they should
// go on. A second call while running adds no second cycle, and a call soon after stopFlash simply
// lets the flash continue.
void BuildingNode::flash() {
    if (!mbFlashRunning) {
        mbFlashRunning = true;
        for (engine::Node* piece : mPieces) {
            auto* tint = dynamic_cast<MonochromaticProtocol*>(piece);
            if (!tint) continue;
            tint->setMonoColor(kClearWhite);
            runFlashCycle(piece);
        }
    }
    mbFlashRequested = true;
}

void BuildingNode::repeatFlash(engine::Node* piece) {
    // The first piece to finish a cycle after stopFlash ends the flash for all pieces, so they
    // stop together.
    if (!mbFlashRequested) {
        stopFlashNow();
        return;
    }
    if (!piece) return;
    // Ends everything on the piece, including a sparkle tint still running, before the next cycle
    // starts.
    piece->stopAllActions();
    runFlashCycle(piece);
}

// Only withdraws the request; the current cycle plays out, for up to 1.3 seconds. stopFlashNow
// ends it at once and clears the tint.
void BuildingNode::stopFlash() { mbFlashRequested = false; }

void BuildingNode::stopFlashNow() {
    mbFlashRequested = false;
    mbFlashRunning = false;
    for (engine::Node* piece : mPieces) {
        auto* tint = dynamic_cast<MonochromaticProtocol*>(piece);
        if (!tint) continue;
        tint->setMonoColor(kClearWhite);
        piece->stopActionByTag(kFlashActionTag);
    }
}

// --- event models -------------------------------------------------------------------------------

void BuildingNode::update(float) { updateEventModels(); }

// Compares the master events of this building's kind with the models that are up. mEventModels
// holds the shown models by event ID, and mMissingEventModels the IDs whose model could not be
// made.
void BuildingNode::updateEventModels() {
    const DataBase::MasterData* m = master();
    if (!m) return;
    // Copied once, so that all events of this pass are judged at the same moment.
    const Util::DateTime now = serverNow();
    for (const auto& entry : m->mMasterEventArray.getRecordMap()) {
        if (entry.first < 1) continue;
        const auto* event = static_cast<const DataBase::MasterEvent*>(entry.second.get());
        if (event->platform != DataBase::MasterEvent::kPlatform || event->bldg != mKind) continue;
        // An event without a decoration (a bonus period) puts nothing up.
        if (event->mdl.empty()) continue;
        if (!event->valname.empty() && valueByKey(event->valname) == 0) continue;
        const bool running = event->isRunning(now);
        auto found = mEventModels.find(entry.first);
        // Tested before the map's operator[], which would otherwise add an empty slot for every
        // event that is not running.
        if (!running && found == mEventModels.end()) continue;
        ObjNode*& slot = mEventModels[entry.first];
        if (running && !slot) {
            // A model that cannot be made is not asked for again (and logged
            // again) every frame while its window lasts.
            if (!mMissingEventModels.insert(entry.first).second) continue;
            ObjNode* model = ObjNode::createWithEquipIdx(event->mdl.c_str(), event->anm.c_str(), 1);
            if (!model) continue;
            // The ID went into the set before the attempt, so a failure leaves it there and only
            // success takes it out again.
            mMissingEventModels.erase(entry.first);
            // The event's offsets count from the touch area's origin: with origin (300, 692) and
            // offsets 50 and -20 the model stands at (350, 672). Its oz is then added to the depth
            // for that y.
            const engine::Point at(mTouchRect.origin.x + static_cast<float>(event->ox),
                                   mTouchRect.origin.y + static_cast<float>(event->oy));
            model->setPosition(at);
            mController.addNodeToFieldLayer(model, ObjNode::calcZOrder(at.y) + event->oz);
            model->retain();
            slot = model;
            mController.refreshFood();
            playEventEffect(true, model);
        } else if (!running) {
            // Forgets an earlier failure when the window closes, so the event's next window tries
            // the model again.
            mMissingEventModels.erase(entry.first);
            if (!slot) continue;
            // The closing animation removes the model from the layer by itself, so only this
            // node's reference is dropped here.
            playEventEffect(false, slot);
            engine::safeRelease(slot);
        }
    }
}

void BuildingNode::playEventEffect(bool appear, engine::Node* model) {
    if (!Singleton<MainController>::mpInstance || !model) return;
    if (appear) {
        // The model is flattened at once so that it does not show at full height during the
        // half-second wait. It then overshoots to 1.3, dips to 0.7 and settles at 1, after 1.15
        // seconds in all.
        model->setScaleY(0.01f);
        model->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                  engine::ScaleTo::create(0.3f, 1.f, 1.3f),
                                                  engine::ScaleTo::create(0.15f, 1.f, 0.7f),
                                                  engine::ScaleTo::create(0.2f, 1.f, 1.f)));
    } else {
        // The closing effect takes 0.65 seconds. RemoveSelf must stay last, as it takes the model
        // off its layer.
        model->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                  engine::ScaleTo::create(0.15f, 1.f, 1.3f),
                                                  engine::ScaleTo::create(0.3f, 1.f, 0.01f),
                                                  engine::RemoveSelf::create()));
    }
}

}  // namespace CslTown

// --- node utilities -------------------------------------------------------------------------------

engine::Node* findNodeByTagRec(engine::Node* node, int tag) {
    // Depth first, with the node itself tested before its children, so the first match in that
    // order wins; null when nothing matches.
    if (!node) return nullptr;
    if (node->getTag() == tag) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findNodeByTagRec(child, tag)) return found;
    return nullptr;
}

void getWorldPosition(engine::Node* node, engine::Point& inOut) {
    // Adds to what the caller passes in, so the point must hold the wanted origin beforehand. Only
    // positions are summed; scale and rotation of the parents are left out.
    for (engine::Node* n = node; n; n = n->getParent()) {
        inOut.x += n->getPositionX();
        inOut.y += n->getPositionY();
    }
}

void setMonoColorToNodeList(const std::vector<engine::Node*>& nodes, const engine::Color4B& from,
                            const engine::Color4B& to, float seconds) {
    for (engine::Node* node : nodes) {
        auto* tint = dynamic_cast<MonochromaticProtocol*>(node);
        if (!tint) continue;
        // The start colour is set at once and the fade begins from it. Each node gets an action of
        // its own, since one action cannot run on several targets. Nodes that cannot be tinted are
        // passed over.
        tint->setMonoColor(from);
        node->runAction(MonochromaticColorTo::create(seconds, to));
    }
}

void setMonoColorToAll(engine::Node* node, const engine::Color4B& from, const engine::Color4B& to, float seconds) {
    if (!node) return;
    // A node that cannot be tinted is skipped, but its children are still visited.
    setMonoColorToNodeList({node}, from, to, seconds);
    for (engine::Node* child : node->getChildren()) setMonoColorToAll(child, from, to, seconds);
}

bool isCastleTownEventEnabled(int harvestType, int& percent) {
    // The percentage is 100 whenever the result is false, so callers can apply it without testing
    // the result.
    percent = 100;
    const DataBase::MasterData* m = CslTown::master();
    if (!m) return false;
    const Util::DateTime now = CslTown::serverNow();
    bool any = false;
    // Every event by ID, the last one included.
    for (const auto& entry : m->mMasterEventArray.getRecordMap()) {
        if (entry.first < 1) continue;
        const auto* event = static_cast<const DataBase::MasterEvent*>(entry.second.get());
        if (event->platform != DataBase::MasterEvent::kPlatform || event->hvstType != harvestType) continue;
        if (!event->valname.empty() && CslTown::valueByKey(event->valname) == 0) continue;
        if (!event->isRunning(now)) continue;
        // Events do not add up: the last running match in the map's order sets the value. If
        // events with 150 and then 200 are running, the result is 200.
        percent = event->effScale;
        any = true;
    }
    return any;
}
