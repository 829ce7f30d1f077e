#pragma once
// The picture of a building on the battle field: a castle (its wall model in
// a clip, flag, ramparts and rubble, and its fall), a base (its model by
// field, the forest door and its habitants), and the field objects (desert,
// forest, ruin, dark field, beach and ice). The executor creates one per
// building and forwards damage, captures, building events, the beach fort's
// walk and quicksand slides to it.
//
// A missing model, sheet frame, master record or executor skips only the
// part that needs it. Their random choices only show, so they come from the
// presentation's random source: a drawn battle plays as an undrawn one.

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Simulation/GridVector.h"
#include "engine/base/Geometry.h"

namespace engine {
class ClippingNode;
class SpriteBatchNode;
}  // namespace engine

namespace AEAnm {
class AnmNode;
}

namespace DataBase {
struct MasterDraculaSpotInfo;
}

namespace BtlClient {

class CastleModel;
class Facilitator;

class DrawNodeBuilding : public DrawNodeBase {
public:
    static constexpr int kTypeCastle = 0;
    static constexpr int kTypeBase = 1;
    static constexpr int kTypeCactus = 2;
    static constexpr int kTypeQuicksand = 3;
    static constexpr int kTypeSandworm = 4;
    static constexpr int kTypeBigTree = 5;
    static constexpr int kTypeSmallTree = 6;
    static constexpr int kTypeForestBlock1 = 7;
    static constexpr int kTypeForestBlock2 = 8;
    static constexpr int kTypeRuinClock = 9;
    static constexpr int kTypeRuinBlock = 10;
    static constexpr int kTypeCandle = 13;
    static constexpr int kTypeCandleStick = 15;
    static constexpr int kTypePole = 16;
    static constexpr int kTypeCastleLight = 17;
    static constexpr int kTypePalm = 19;
    static constexpr int kTypeIceBlock = 20;
    static constexpr int kTypeIceArea = 21;
    static constexpr int kTypeIceFakeBase = 22;

    static constexpr int kFieldDesert = 2;
    static constexpr int kFieldForest = 3;
    static constexpr int kFieldRuin = 4;
    static constexpr int kFieldNeve = 6;
    static constexpr int kFieldDracula = 7;
    static constexpr int kFieldBeach = 8;
    static constexpr int kFieldIce = 9;
    static constexpr int kFieldStadium = 11;

    // A castle light is lit (and cuts a hole in the darkness) from this level.
    static constexpr int kLightLevelLit = 40;
    static constexpr float kRuinBlockRemoveSec = 5.f;
    // The master value that lets the battle replace castle parts.
    static constexpr int kCastleReplaceValueID = 584;
    static constexpr int kFrontRampartCount = 12;
    static constexpr int kRampartCount = 5;
    // The clip's smoke emitters are tagged from here on.
    static constexpr int kSmokeTag = 100;
    static constexpr int kSmokeCount = 3;

    // Each null only when the node's own initialisation fails.
    static DrawNodeBuilding* createCastle(Facilitator* facilitator, unsigned id, int team, int castleLevel,
                                          int centreWallID, int sideWallID, bool mirrored);
    static DrawNodeBuilding* createBase(Facilitator* facilitator, unsigned id, int team, bool mirrored);
    static DrawNodeBuilding* createLocObj(Facilitator* facilitator, unsigned id, int team, bool mirrored, int type,
                                          const FXYH& position);
    // The model's offset from its cell, in cells, goes to `offsetOut`.
    static DrawNodeBuilding* createLocObjWithResOffset(Facilitator* facilitator, unsigned id, int team,
                                                       bool mirrored, int type, const FXYH& position,
                                                       FXYH& offsetOut);
    static DrawNodeBuilding* createLocObjWithResOffset(Facilitator* facilitator, unsigned id, int team,
                                                       bool mirrored, int type, int subKind, const FXYH& position,
                                                       FXYH& offsetOut);

    // --- the castle's wall model, shared with the town and the deployment editor
    static CastleModel* createCastleWallNode(int castleLevel, int centreWallID, int sideWallID, bool mirrored);
    static CastleModel* createCastleWallNode(int castleLevel, int centreWallID, int sideWallID, bool mirrored,
                                             std::vector<FXYH>* cannonCells, std::vector<FXYH>* unitCells,
                                             engine::Rect* rect, int centreOverride, int sideOverride);
    static CastleModel* createCastleWallNodeByBuguCastleID(int castleLevel, int centreBuguID, int sideBuguID,
                                                           bool mirrored, std::vector<FXYH>* cannonCells,
                                                           std::vector<FXYH>* unitCells, engine::Rect* rect);
    static engine::SpriteBatchNode* createRampart(int sideWallID, const engine::Point& point, int count);
    static engine::SpriteBatchNode* createRampartByBuguCastleID(int sideBuguID, const engine::Point& point,
                                                                int count);
    static engine::Node* createRemainModel(int centreWallID, int sideWallID, bool mirrored, int centreOverride);
    // The castle-part IDs of a castle's centre and side: from the wall
    // records, replaced by positive overrides while master value 584 allows it.
    static void resolveCastleParts(int centreWallID, int sideWallID, int centreOverride, int sideOverride,
                                   int& centreBugu, int& sideBugu);
    // "btlShape" of the castle part, "wood" when missing or empty.
    static std::string getBuguShapeName(int buguID);
    // "shape" of the wall record, "wood" when missing or empty.
    static std::string getWallShapeName(int wallID);
    // "cstShape" of the castle level, "LV01" when missing or empty.
    static std::string getLevelShapeName(int castleLevel);

    // --- commands forwarded by the executor
    virtual bool initLocObj(int team, bool mirrored, int type, int subKind, const FXYH& position, FXYH& offsetOut);
    virtual void runAction_BuildingEvent(int event, int p1, int p2, int p3);
    virtual void eventLocObjParams(int, int, int) {}
    void runAction_Damage(int damage, int hp, int maxHp, int gaugeColour, int coins);
    void runAction_Occupy(int newTeam, int costGain, int itemIndex);
    void runAction_BeachFortStartMove(int team, float seconds, const FXYH& target, int kind);
    void runAction_BeachFortEndMove();
    void runAction_BeachFlipFort(int team);
    void runAction_Destruction();
    void noticeQuicksandDirection(int direction);
    void playSetSE();
    void removeThisNode();

    // --- forest habitants
    void makeForestHabitant(int count);
    void addForestHabitant(int delta);
    bool isUnitNear() const { return unitNear; }
    int getHabitantsInside() const { return habitantsInside; }
    int getNearCountdown() const { return nearCountdown; }

    // --- queries
    void update(float dt) override;
    int calcZOrder() const override;
    bool getBulletShotPos(FXYH& out) const override;
    bool getBulletHitOffset(FXYH& out, const FXYH& from) const override;
    int getDarknessMaskPointAndSize(engine::Point& point, engine::Size& size) const override;
    int getExtendDarknessMaskPointAndSize(int index, engine::Point& point, engine::Size& size) const override;

    int getBuildingType() const { return buildingType; }
    int getTeam() const { return team; }
    int getSubKind() const { return subKind; }
    bool isMirrored() const { return getScaleX() < 0.f; }
    AEAnm::AnmNode* getModel() const { return model; }
    AEAnm::AnmNode* getDoor() const { return door; }
    CastleModel* getWall() const { return wall; }
    engine::ClippingNode* getClip() const { return clip; }
    engine::Node* getRemains() const { return remains; }
    engine::SpriteBatchNode* getRampartBack() const { return rampartBack; }
    engine::SpriteBatchNode* getRampartFront() const { return rampartFront; }
    const engine::Rect& getWallRect() const { return wallRect; }
    bool isDestroying() const { return destroying; }
    bool isSpotEnabled() const { return spotEnabled; }
    bool isDeadPending() const { return deadPending; }
    bool isForestBase() const { return forestBase; }
    // The castle's wall cells where units stand and cannons sit, relative to
    // the castle's own cell.
    const std::vector<FXYH>& getUnitCells() const { return unitCells; }
    const std::vector<FXYH>& getCannonCells() const { return cannonCells; }

    // The battle field's master record type, 0 without a record.
    int getFieldType() const;

protected:
    DrawNodeBuilding(Facilitator* facilitator, uint32_t id);
    bool initNode();
    bool initBase(int team, bool mirrored);
    bool initCastle(int team, int castleLevel, int centreWallID, int sideWallID, bool mirrored);
    void setDrawNodeOfCastleWall(int castleLevel, int centreWallID, int sideWallID, bool mirrored);
    void setDrawNodeOfQuicksand(const FXYH& position);
    void setDrawNodeOfRuinBlock(int kind);
    void setDrawNodeOfCastleLight(int index, bool mirrored);
    // The sink step of a falling castle.
    void updateSink(float dt);
    void updateForestBase();
    void updateDyingTree();
    void playRuinBlockBreakSE();
    void makeRecoverCostEffect(int cost);
    bool isViewerTeam(int teamIndex) const;
    // A model added at z-order 6 (or `zOrder`); null when the model is missing.
    AEAnm::AnmNode* addModel(AEAnm::AnmNode* node, int zOrder = 6);
    // Dark-field models grow in from nothing.
    void scaleIn(engine::Node* node);
    void playSE(const char* cue);
    // A one-shot model animation placed on this node and removed after it.
    void playOnceEffect(const char* modelName, const char* anm, const engine::Point& point, float scale,
                        int zOrder);

    int32_t buildingType = 0;
    int32_t team = 0;
    int32_t subKind = 0;
    AEAnm::AnmNode* model = nullptr;
    engine::ClippingNode* clip = nullptr;
    CastleModel* wall = nullptr;
    engine::Node* remains = nullptr;
    engine::SpriteBatchNode* rampartBack = nullptr;
    engine::SpriteBatchNode* rampartFront = nullptr;
    std::vector<FXYH> cannonCells;
    std::vector<FXYH> unitCells;
    engine::Rect wallRect;
    engine::Point sinkStart;
    bool destroying = false;
    // A castle falls once.
    bool fallen = false;
    float sinkTime = 0.f;
    int breakSound = -1;
    bool deadPending = false;
    bool forestBase = false;
    bool habitantsPending = false;
    bool unitNear = false;
    int nearCountdown = 0;
    int habitantsInside = 0;
    AEAnm::AnmNode* door = nullptr;
    const DataBase::MasterDraculaSpotInfo* spot = nullptr;
    bool spotEnabled = true;
};

}  // namespace BtlClient
