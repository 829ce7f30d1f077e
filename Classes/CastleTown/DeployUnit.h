#pragma once
// The defence field view: a battle field picture with its coordinates, on
// which the castle wall and its cannons, the town behind the castle, the
// bases, placed units, the summon-range line and flashing cells are put; and
// the ready-made previews of the castle screens and of an opponent's defence.
// Everything placed goes onto the field picture's floor plane: tag 1000 the
// wall, 1001 a base, 1002 a cannon, a unit its placement's unique tag.

#include <string>
#include <vector>

#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Simulation/GridVector.h"
#include "CastleTown/DefenseUnitsInfo.h"
#include "engine/scene/Layer.h"

namespace Battle {
struct FieldInfo;
}
namespace CslTown {
struct AuiGhostInfo;
}
namespace DataBase {
class UnitInfo;
}

namespace DeployUnit {

// The ground summon columns of a placement (the record's default range).
extern const IRange kSummonColumns;

class FieldLayer : public engine::Layer {
public:
    static constexpr int kTagCastleWall = 1000;
    static constexpr int kTagBase = 1001;
    static constexpr int kTagCannon = 1002;
    // Cannon and wall places stand this far back on the wall.
    static constexpr float kWallPlaceShift = 21.f;
    static constexpr int kRangeLineColumn = 8;
    static constexpr float kRangeLineWidth = 10.f;

    static FieldLayer* create();

    // The field's coordinates and its picture (mirrored: the opponent's side).
    bool initGround(const Battle::FieldInfo& fieldInfo, bool flag);
    BattleFieldLayer* getBattleFieldLayer() const { return mpField; }
    const BtlClient::FieldCoordInfo& getCoordInfo() const { return mCoord; }
    // The floor plane (the picture without one); null without a picture.
    engine::Node* getObjectPlane() const;

    // --- forwarded to the picture; nothing without one
    void setTouchScrollEnabled(bool on);
    void setScrollPosAndScale(const engine::Point& pos, float scale);
    // The camera puts field position `fieldPos` at window anchor `anchor` at `scale`.
    void setCameraAt(const engine::Point& fieldPos, const engine::Point& anchor, float scale);
    // (1 + (widget scale - 1) x damping) x factor: the editor's home uses
    // 0.6 and 0.8, an opponent's castle preview 0.8 and 0.6.
    static float cameraScale(float damping, float factor);
    void setTouchPrio(int priority);
    void setTapCallBack(engine::Ref* target, BattleFieldLayer::TapCallback callback);
    void setGridOn(const engine::Color4B& colour);
    void setGridOff();
    bool isGridOn() const;
    void removeCloud();
    void setScrollAndZoomLocked();

    // --- placing
    void appendModel(int tag, engine::Node* node);
    void moveModel(int tag, const FXYH& pos, float seconds);
    void locateTownNodeBehindCastleWall(const FXYH& pos, bool mirrored);
    bool locateBaseModel(const IXYH& cell, bool withEffect);
    void removeAllBaseModel(bool withEffect);
    void locateCannon(const std::vector<FXYH>& positions, bool mirrored);
    bool locateCastleByBuguCastleID(int level, int centreCastleID, int sideCastleID, const FXYH& pos, bool mirrored,
                                    std::vector<FXYH>* wallPositionsOut);
    bool locateCastle(int level, int centreWallLevel, int sideWallLevel, const FXYH& pos, bool mirrored,
                      std::vector<FXYH>* wallPositionsOut);
    void locateSummonRing(const DataBase::UnitInfo& unit, const FXYH& pos);
    bool locateUnit(const DataBase::UnitInfo& unit, const FXYH& pos, int tag, bool mirrored, bool withEffect);
    // A wall cell (height above 0) stands on the nearest wall place.
    bool locateUnit(const DataBase::UnitInfo& unit, const IXYH& cell, int tag, bool mirrored, bool withEffect,
                    const std::vector<FXYH>& wallPositions);
    bool removeUnit(int tag, bool withEffect);
    // A "PSmokeDead" puff fitted to `rect` (a quarter of its particles plus
    // one, particle scale at least 2.5) at `point` with depth order `z`.
    void locateEraseSmoke(const engine::Point& point, const engine::Rect& rect, int z);
    void flashEnableSummonArea(const std::vector<FXYH>& positions);
    void setSummonRangeLine(bool on);
    bool isSummonRangeLineOn() const { return mbRangeLine; }

    // The wall place nearest to `pos` (within 1000 on each coordinate; the
    // first of equal ones); false without one.
    static bool nearestWallPosition(const std::vector<FXYH>& wallPositions, const FXYH& pos, FXYH& out);
    // The two wall levels as dress-up castle ids through the wall table (0 when missing or negative).
    static void castleIDsOfWallLevels(int centreWallLevel, int sideWallLevel, int& centreID, int& sideID);

protected:
    FieldLayer() = default;

    BtlClient::FieldCoordInfo mCoord;
    BattleFieldLayer* mpField = nullptr;  // a child
    bool mbRangeLine = false;
};

// --- previews: a new field layer each, or null
FieldLayer* createMyCastleWallAndBattleField(int level, int centreWallLevel, int sideWallLevel, bool flag);
FieldLayer* createMyCastleWallAndBattleField2(int level, int centreCastleID, int sideCastleID, bool flag);
FieldLayer* createMyCastleWallAndBattleFieldClassUp(int level, int centreWallLevel, int sideWallLevel, bool flag);
FieldLayer* createMyCastleWallAndBattleFieldTreasureResult(int level, int centreWallLevel, int sideWallLevel,
                                                           bool flag);
FieldLayer* createMyCastleWallAndBattleField2TreasureResult(int level, int centreCastleID, int sideCastleID,
                                                            bool flag);

// The old placement text of the lobby's first form ({"leader", "units": [{"unitID", "x", "y"}]}), read
// for texts kept from before the placement record; at most kMaxUnits units on the field are kept.
struct Placement {
    int unitID = 0;
    int x = 0;
    int y = 0;
};
constexpr int kMaxUnits = 30;
constexpr int kFieldColumns = 20;
constexpr int kFieldRows = 10;
bool parseDefenseUnits(const std::string& text, int& leaderID, std::vector<Placement>& out);

// An opponent's castle and defence: a plain node holding a mirrored field layer.
class EnemyDefenseNode : public engine::Node {
public:
    static constexpr int kFieldValueID = 338;
    static EnemyDefenseNode* create(int touchPriority, const CslTown::AuiGhostInfo& ghost);
    bool init(int touchPriority, const CslTown::AuiGhostInfo& ghost);
    int getViewKind() const { return mTouchPriority; }
    const std::vector<DefenseUnitsInfo::LocationInfo>& getPlacements() const { return mDefense.mLocations; }
    const DefenseUnitsInfo& getDefense() const { return mDefense; }
    FieldLayer* getFieldLayer() const { return mpFieldLayer; }

private:
    EnemyDefenseNode() = default;
    using engine::Node::init;

    int mTouchPriority = 0;
    DefenseUnitsInfo mDefense;
    FieldLayer* mpFieldLayer = nullptr;  // a child
};

// Null without a ghost.
engine::Node* createEnemyDefenseNode(int touchPriority, const CslTown::AuiGhostInfo* ghost);
engine::Node* createEnemyDefenseNode(int touchPriority, const CslTown::AuiGhostInfo& ghost);

}  // namespace DeployUnit
