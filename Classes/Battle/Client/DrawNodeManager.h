#pragma once
// The one registry of the battle view: which draw node shows an object ID,
// the field coordinates of the running battle, the field layer's node under
// which every field object is drawn, and the one-shot effects placed on the
// field. It owns no draw node: each registers itself while it lives.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Simulation/GridVector.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace BtlClient {

class BattleDelayEffectNode;
class BattleEffectNode;
class DrawNodeBase;
class DrawNodeBuilding;
class DrawNodeBullet;
class DrawNodeChr;
class DrawNodeDamageFloor;
class Facilitator;
struct DrawBulletNodeCreateInfo;

class DrawNodeManager {
public:
    static constexpr int kSightZOrder = 5000;

    static DrawNodeManager* sharedManager();
    virtual ~DrawNodeManager();

    // Forgets every registered node; keeps the draw-node parent and the field coordinates.
    void clear();

    // Replaces an entry under the same ID.
    void append(uint32_t chrID, DrawNodeBase* node);
    void remove(uint32_t chrID);
    // Erases the entry only while it names `node`: a node going away never
    // unregisters a newer node that took its ID.
    void remove(uint32_t chrID, const DrawNodeBase* node);

    // Null for 0, an unknown ID, or (getChr) a node that is no unit.
    DrawNodeBase* get(uint32_t chrID) const;
    DrawNodeChr* getChr(uint32_t chrID) const;
    // Ascending ID order.
    void getAllDrawNode(std::vector<DrawNodeBase*>& out) const;
    int getDrawNodeCount() const { return static_cast<int>(drawNodes.size()); }

    // Not retained; the battle scene sets it right after it makes the field layer.
    void setDrawNodeParent(engine::Node* parent) { drawNodeParent = parent; }
    engine::Node* getDrawNodeParent() const { return drawNodeParent; }

    FieldCoordInfo& getFieldCoordInfo() { return fieldCoordInfo; }
    const FieldCoordInfo& getFieldCoordInfo() const { return fieldCoordInfo; }
    void setFieldCoordInfo(const FieldCoordInfo& info) { fieldCoordInfo = info; }

    // Effects; each does nothing (null or false) without the draw-node parent
    // or the catalogue effect.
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

    // --- What the unit draw nodes ask of the registry
    // The castle cannon fired: the unit preview it carries (tag 1382) hides.
    void playAnmShotCannon(uint32_t chrID);
    // Fire and water hit effects at a cell, scaled by the unit size (0.5 for
    // size 1, 1.5 for size 3, else 1). Fire waits for the fire queue, which
    // takes nothing while its limit is 0.
    bool requestFireEffect(int x, int y, int unitSize);
    void requestDRBWaterEffect(int x, int y, int unitSize);
    void createDRBWaterEffect(const FXYH& pos, float minScale, float maxScale);

    // --- Field objects the executor makes and finds (DrawNodeManagerField.cpp)
    // A summon shown in advance: its ring is not drawn yet, the entry is kept.
    struct AnnouncedDrawRingInfo {
        unsigned userID = 0;
        int unitID = 0;
        IXYH cell;
        engine::Node* ring = nullptr;
    };
    // Announced summons kept at most; the oldest go first.
    static constexpr size_t kMaxAnnouncedRings = 64;

    DrawNodeBuilding* getBuilding(uint32_t chrID) const;
    DrawNodeDamageFloor* getDamageFloor(uint32_t chrID) const;
    DrawNodeBullet* getBullet(uint32_t chrID) const;
    // The building registered under the team's castle ID.
    DrawNodeBuilding* getCastleWall(int team) const;
    void setCastleWallID(int team, uint32_t chrID);
    uint32_t getCastleWallID(int team) const;
    // While clear, announcing or noticing a summon shows no ring.
    void setRingsEnabled(bool on) { ringsEnabled = on; }
    bool isRingsEnabled() const { return ringsEnabled; }
    void announceSummonUnit(unsigned userID, int unitID, const IXYH& cell);
    // The first announced summon of the user and unit within 2 cells of the
    // cell goes; the entry's ring (null while rings are not drawn).
    engine::Node* noticeSummonUnit(unsigned userID, int unitID, const IXYH& cell);
    const std::vector<AnnouncedDrawRingInfo>& getAnnouncedRings() const { return announcedRings; }

    // Each null (false) without the draw-node parent, or when the node cannot be made.
    DrawNodeBullet* appendBullet(Facilitator* facilitator, uint32_t bulletID, const DrawBulletNodeCreateInfo& info,
                                 const FXYH& offset);
    bool appendDamageFloor(Facilitator* facilitator, uint32_t floorID, int floorType, int team, const FXYH& position,
                           int frames, int makerUnitID, uint32_t makerObjectID);
    // Where a cannonball will land: the sight of the team's colour until just before it lands.
    engine::Node* noticeCannonballLand(uint32_t bulletID, const FXYH& position, int team, int frames);
    engine::Node* noticeCannonballLand(uint32_t bulletID, const FXYH& position, int team, int frames,
                                       const std::string& modelName);
    // The field position of the team's castle wall cell nearest `cell`; false without one.
    bool getUnitLocationPosOnCastleWithIMyPos(FXYH& out, const IXYH& cell, int team) const;
    // Spreading effects at a position; one effect each until the emitters come.
    BattleEffectNode* createSpreadSmokeEffect(const FXYH& pos, float width, float height, int steps);
    BattleEffectNode* createSpreadBalloonEffect(const FXYH& pos, float width, float height, int steps);
    BattleEffectNode* createSpreadFrogEffect(const FXYH& pos, float width, float height);
    BattleEffectNode* createSmokeOfBeam(const FXYH& pos);
    BattleEffectNode* createArrowRainEffect(const FXYH& pos, const std::string& model, const std::string& flyAnm,
                                            const std::string& landAnm, float spread, float depth, int startDelay,
                                            int arrows, int flightFrames);
    void stopSkillSeForBattleEnd();

private:
    DrawNodeManager() = default;
    // The catalogue effect placed at the layer point of `pos`: a floor
    // animation at the floor order, else the near effect at the order of `pos`.
    engine::Node* makeFieldEffect(const std::string& name, const FXYH& pos, int& zOrder) const;

    engine::Node* drawNodeParent = nullptr;
    std::map<uint32_t, DrawNodeBase*> drawNodes;
    FieldCoordInfo fieldCoordInfo;
    uint32_t castleWalls[3] = {0, 0, 0};
    std::vector<AnnouncedDrawRingInfo> announcedRings;
    bool ringsEnabled = true;
};

}  // namespace BtlClient
