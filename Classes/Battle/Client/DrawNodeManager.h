#pragma once
// The one registry of the battle view: which draw node shows an object ID,
// the field coordinates of the running battle, the field layer's node under
// which every field object is drawn (the draw-node parent) and its grid. It
// is also where bullets, floors, summon rings, sights, cursors, effects and
// emitters are made. It owns no draw node: each registers itself while it
// lives. Its own frame work is the delayed fires and the Korpokkur cannon's
// preview on the castle.
//
// While the draw-node parent is unset every creating operation does nothing
// and answers null or false; so does one that lacks its node, user, deck
// unit or catalogue effect.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Simulation/GridVector.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace BattleFieldLayerComponent {
class Grid;
}

class BattleArrowRainEffectEmitter;
class BattleSpreadBalloonEffectEmitter;
class BattleSpreadEffectEmitter;
class BattleSpreadFrogEffectEmitter;
class BattleSpreadUncleEffectEmitter;
class RuinUrouroObjectInField;

namespace BtlClient {

class BattleDelayEffectNode;
class BattleEffectNode;
class BattleFieldActor;
class BattleFieldPosNode;
class DrawNodeBase;
class DrawNodeBuilding;
class DrawNodeBullet;
class DrawNodeChr;
class DrawNodeDamageFloor;
class DrawNodeRecallRing;
class Facilitator;
struct DrawBulletNodeCreateInfo;

class DrawNodeManager {
public:
    static constexpr int kSightZOrder = 5000;
    static constexpr int kKorUnitID = 12010;
    static constexpr int kKorCannonTag = 1382;
    static constexpr int kKorCannonZOrder = 13;
    static constexpr int kKorCannonCooldown = 30;
    static constexpr int kNoRingSkillAction = 89;
    static constexpr int kFoxSkillAction = 78;
    static constexpr int kFloorAnnounceUnitID = 50030;
    static constexpr float kFireLifeSec = 1.2f;
    static constexpr int kFieldTypeRuin = 4;

    // A summon ring shown before the server confirms the summon.
    struct AnnouncedDrawRingInfo {
        unsigned userID = 0;
        int unitID = 0;
        IXYH cell;
        DrawNodeRecallRing* ring = nullptr;
    };
    // A fire shown after its delay; it blocks its cell for its life after that.
    struct FireReq {
        float x = 0.f;
        float y = 0.f;
        float scale = 1.f;
        float delay = 0.f;
        float life = 0.f;
    };
    enum ChrIDArrayType { kChrIDArrayBeam = 0, kChrIDArrayTypeCount = 1 };

    static DrawNodeManager* sharedManager();
    virtual ~DrawNodeManager();

    // Forgets the nodes, announced rings, beam list and fire requests; keeps
    // the parent, grid, coordinates, castle walls, rings flag, selection,
    // cannon state and fire limit.
    void clear();

    // --- lookup
    // Replaces an entry under the same ID.
    void append(uint32_t chrID, DrawNodeBase* node);
    void remove(uint32_t chrID);
    // Erases the entry only while it names `node`: a node going away never
    // unregisters a newer node that took its ID.
    void remove(uint32_t chrID, const DrawNodeBase* node);
    // Null for 0, an unknown ID, or a node of another class.
    DrawNodeBase* get(uint32_t chrID) const;
    DrawNodeChr* getChr(uint32_t chrID) const;
    DrawNodeBuilding* getBuilding(uint32_t chrID) const;
    DrawNodeDamageFloor* getDamageFloor(uint32_t chrID) const;
    DrawNodeBullet* getBullet(uint32_t chrID) const;
    DrawNodeBuilding* getCastleWall(int team) const;
    int getDrawNodeCount() const { return static_cast<int>(drawNodes.size()); }
    int debugGetCount() const { return getDrawNodeCount(); }
    // Ascending ID order.
    void getAllDrawNode(std::vector<DrawNodeBase*>& out) const;
    int debugEnumerateChrID(std::vector<unsigned>& out) const;

    // --- the field
    // Not retained; the battle scene sets it right after it makes the field layer.
    void setDrawNodeParent(engine::Node* parent) { drawNodeParent = parent; }
    engine::Node* getDrawNodeParent() const { return drawNodeParent; }
    void setGrid(BattleFieldLayerComponent::Grid* fieldGrid) { grid = fieldGrid; }
    BattleFieldLayerComponent::Grid* getGrid() const { return grid; }
    FieldCoordInfo& getFieldCoordInfo() { return fieldCoordInfo; }
    const FieldCoordInfo& getFieldCoordInfo() const { return fieldCoordInfo; }
    void setFieldCoordInfo(const FieldCoordInfo& info) { fieldCoordInfo = info; }
    // Team 1 or 2; the executor writes them when it builds a castle.
    void setCastleWallID(int team, uint32_t chrID);
    uint32_t getCastleWallID(int team) const;

    // --- bullets and floors
    DrawNodeBullet* appendBullet(Facilitator* facilitator, uint32_t bulletID, const DrawBulletNodeCreateInfo& info,
                                 const FXYH& offset);
    bool appendDamageFloor(Facilitator* facilitator, uint32_t floorID, int floorType, int team, const FXYH& pos, int p1,
                           int p2, uint32_t ownerID);

    // --- summon rings
    DrawNodeRecallRing* appendRecallRing(bool sameTeam, const FXYH& pos, int size);
    DrawNodeRecallRing* appendRecallRing(unsigned userID, int unitID, const IXYH& cell);
    void announceSummonUnit(unsigned userID, int unitID, const IXYH& cell);
    // The announced ring of the summon goes (the first within 2 cells per
    // axis); without one, a ring flashes at the cell (when rings are on).
    DrawNodeRecallRing* noticeSummonUnit(unsigned userID, int unitID, const IXYH& cell);
    // A ring going away: announced entries stop naming it.
    void forgetRecallRing(const DrawNodeRecallRing* ring);
    void setRecallRingEnabled(bool on) { ringsEnabled = on; }
    bool isRecallRingEnabled() const { return ringsEnabled; }
    const std::vector<AnnouncedDrawRingInfo>& getAnnouncedRings() const { return announcedRings; }

    // --- sights and cursors
    engine::Node* announceCannonballTatget(uint32_t bulletID, const IXYH& cell, const std::string& modelName);
    engine::Node* announceCannonballTatget(uint32_t bulletID, const IXYH& cell) {
        return announceCannonballTatget(bulletID, cell, "UIBT");
    }
    engine::Node* noticeCannonballLand(uint32_t bulletID, const FXYH& pos, int team, int frames,
                                       const std::string& modelName);
    engine::Node* noticeCannonballLand(uint32_t bulletID, const FXYH& pos, int team, int frames) {
        return noticeCannonballLand(bulletID, pos, team, frames, "UIBT");
    }
    engine::Node* dispUtilityCursorOnField(int team, const IXYH& cell);
    engine::Node* dispUtilityCursorOnWorld(int team, const IXYH& cell, engine::Node* node, int zOrder, float scale);

    // --- one-shot effects
    bool createEffectOnField(const std::string& name, const FXYH& pos);
    bool createEffectOnFieldWithScale(const std::string& name, const FXYH& pos, float scaleX, float scaleY);
    bool createEffectOnFieldWithScale(const std::string& name, const FXYH& pos, float scale) {
        return createEffectOnFieldWithScale(name, pos, scale, scale);
    }
    // The effect becomes a child of the unit's node.
    bool createEffectOnUnit(const std::string& name, const FXYH& pos, uint32_t chrID);
    BattleEffectNode* createEffect(const std::string& name, const FXYH& pos, const engine::Point& point, int zOrder,
                                   float scaleX, float scaleY, float depthOffset, int frames);
    BattleEffectNode* createEffect(const std::string& name, const FXYH& pos, const engine::Point& point, int zOrder,
                                   float scaleX, float scaleY) {
        return createEffect(name, pos, point, zOrder, scaleX, scaleY, 0.f, 0);
    }
    BattleEffectNode* createEffect(const std::string& name, const FXYH& pos, const engine::Point& point, int zOrder) {
        return createEffect(name, pos, point, zOrder, 1.f, 1.f);
    }
    BattleDelayEffectNode* createDelayEffect(const std::string& name, const FXYH& pos, const engine::Point& point,
                                             int zOrder, float scaleX, float scaleY, int delayFrames,
                                             float depthOffset, int frames);
    BattleDelayEffectNode* createDelayEffect(const std::string& name, const FXYH& pos, const engine::Point& point,
                                             int zOrder, float scaleX, float scaleY, int delayFrames) {
        return createDelayEffect(name, pos, point, zOrder, scaleX, scaleY, delayFrames, 0.f, 0);
    }
    BattleDelayEffectNode* createDelayEffect(const std::string& name, const FXYH& pos, const engine::Point& point,
                                             int zOrder, int delayFrames) {
        return createDelayEffect(name, pos, point, zOrder, 1.f, 1.f, delayFrames);
    }
    BattleEffectNode* createSmokeOfBeam(const FXYH& pos);
    bool createFireEffect(const FXYH& pos, float minScale, float maxScale);
    bool createDRBWaterEffect(const FXYH& pos, float minScale, float maxScale);
    bool requestDRBWaterEffect(int column, int row, int type);
    bool requestFireEffect(int column, int row, int type);
    bool requestFireEffect(float column, float row, float scale, float delay, float life);
    bool isFireReqOK(float column, float row) const;
    void setFireReqLimit(unsigned limit) { fireReqLimit = limit; }
    unsigned getFireReqLimit() const { return fireReqLimit; }
    const std::vector<FireReq>& getFireRequests() const { return fireRequests; }

    // --- emitters and wanderers
    BattleSpreadEffectEmitter* createSpreadEffect(const FXYH& pos, float w, float h, int steps,
                                                  const std::string& particleName);
    BattleSpreadEffectEmitter* createSpreadSmokeEffect(const FXYH& pos, float w, float h, int steps);
    BattleSpreadBalloonEffectEmitter* createSpreadBalloonEffect(const FXYH& pos, float w, float h, int steps);
    BattleSpreadUncleEffectEmitter* createSpreadUncleEffect(const FXYH& pos, float w, float h, int steps,
                                                            int uncleType, int kinds);
    BattleSpreadFrogEffectEmitter* createSpreadFrogEffect(const FXYH& pos, float w, float h);
    BattleArrowRainEffectEmitter* createArrowRainEffect(const FXYH& pos, const std::string& model,
                                                        const std::string& flyAnm, const std::string& landAnm,
                                                        float spread, float depth, int startDelay, int arrows,
                                                        int flightFrames);
    RuinUrouroObjectInField* createRuinUrouroObjectEffect(const std::string& model, const std::string& anm,
                                                          float scale, const IRange& columns, const IRange& rows);
    // The ruin field's ghosts and fog balls; nothing on other fields.
    void initEffectOnField(int fieldType);

    // --- castle placement cells
    void flashUnitLocationCellOnCastle(int team);
    bool getUnitLocationPosOnCastleWithPoint(FXYH& out, const engine::Point& layerPoint, int team) const;
    bool getUnitLocationPosOnCastleWithIMyPos(FXYH& out, const IXYH& cell, int team) const;

    // --- field actors
    BattleFieldActor* createBattleFieldActor(int zOrder, int kind, unsigned actorID);
    void addBattleFieldActor(BattleFieldActor* actor, int zOrder, int kind, unsigned actorID);
    BattleFieldActor* getBattleFieldActor(int kind, unsigned actorID) const;
    BattleFieldActor* getBattleFieldActor(int kind) const;

    // --- chr-ID lists
    void addChrIDArray(int type, unsigned id);
    void removeChrIDArray(int type, unsigned id);
    bool findChrIDArray(int type, unsigned id) const;
    int getChrIDArrayCount(int type) const;

    // --- the Korpokkur cannon's preview
    void selectedUnitButtonItem(int unitID) { selectedUnitID = unitID; }
    int getSelectedUnitID() const { return selectedUnitID; }
    void setKorCannonChrVisible(uint32_t chrID, bool show);
    void setKorCannonChrID(uint32_t chrID);
    void playAnmShotCannon(uint32_t chrID);
    void updateKorCannon();
    uint32_t getKorCannonChrID() const { return korCannonChrID; }
    int getKorCannonCooldown() const { return korCannonCooldown; }

    // --- broadcasts
    void setVisibleBuildingBaseEnabled(bool show);
    void stopSkillSeForBattleEnd();

    // --- debug cell flashes on the grid
    void debugCreateCellEffect(const IXYH& cell, const engine::Color3B& colour);
    void debugCreateCellEffect(const std::vector<IXYH>& cells, const engine::Color3B& colour);
    void debugCreateCellEffectLoop(const FXYH& from, const FXYH& to, const engine::Color3B& colour, uint8_t opacity,
                                   float delay, float hold);

    // Once per frame, after the scene's step: the fires, then the cannon preview.
    void update(float dt);

private:
    DrawNodeManager() = default;
    // The catalogue effect placed at the layer point of `pos`: a floor
    // animation at the floor order, else the near effect at the order of `pos`.
    engine::Node* makeFieldEffect(const std::string& name, const FXYH& pos, int& zOrder) const;
    // The low-definition scale of sights and cursors (1 otherwise).
    static float sightScale();
    engine::Node* makeCursor(int team) const;
    // Scaled between the two at random, mirrored half the time.
    bool createRandomScaledEffect(const std::string& name, const FXYH& pos, float minScale, float maxScale);
    void placeField(BattleFieldPosNode* node, const FXYH& pos);
    bool castleCells(int team, std::vector<FXYH>& cells, FXYH& shift) const;
    void updateFireRequests(float dt);

    engine::Node* drawNodeParent = nullptr;
    BattleFieldLayerComponent::Grid* grid = nullptr;
    // Sorted by ID: every bullet and unit looks its target up each frame, and
    // a flat array answers that without walking tree nodes all over the heap.
    using DrawNodeEntry = std::pair<uint32_t, DrawNodeBase*>;
    std::vector<DrawNodeEntry> drawNodes;
    std::vector<DrawNodeEntry>::iterator findDrawNode(uint32_t chrID);
    std::vector<DrawNodeEntry>::const_iterator findDrawNode(uint32_t chrID) const;
    FieldCoordInfo fieldCoordInfo;
    uint32_t castleWallIDs[3] = {0, 0, 0};
    std::vector<AnnouncedDrawRingInfo> announcedRings;
    bool ringsEnabled = true;
    int selectedUnitID = 0;
    int korCannonCooldown = 0;
    uint32_t korCannonChrID = 0;
    std::vector<FireReq> fireRequests;
    unsigned fireReqLimit = 0;
    std::vector<unsigned> chrIDArrays[kChrIDArrayTypeCount];
};

}  // namespace BtlClient
