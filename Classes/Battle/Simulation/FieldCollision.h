#pragma once
// The occupancy grid of the battle field: per cell and collision level the
// character ID of one body, and how many bodies were written into the cell.
// Bodies write themselves in when they are placed or move and erase
// themselves when they leave; movement, target searches, summon checks and
// the location objects ask it what stands at a cell.
//
// The grid remembers the cells each body wrote, so writing and erasing stay
// symmetric: erasing a body that wrote nothing changes nothing, and a body
// that writes again first takes back what it wrote before. Cell counts
// therefore never drift, whatever order the objects call in.

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "Battle/Simulation/CollisionLevel.h"
#include "Battle/Simulation/GridVector.h"

class BattleData;

namespace Battle {
struct t_FieldInfo;
class FindChrInfoArray;
}  // namespace Battle

namespace DataBase {
class AttackOfsArray;
class SearchOfsArray;
}  // namespace DataBase

namespace BtlServer {

class Object;
class ChrParam;
class BuildingParam;

// What the grid asks the world about the bodies it holds and the users that
// own them. The world answers from its registry and its user table; a grid
// without one sees no characters, no objects and no users.
class CollisionBodyLookup {
public:
    virtual ~CollisionBodyLookup();
    // Whether chrID is a registered character; when it is and `eraseCollisionToEnemy`
    // is given, that character's erase-collision-to-enemy flag is stored there.
    virtual bool isCharacter(unsigned chrID, bool* eraseCollisionToEnemy) const = 0;
    // Whether chrID is a registered object; when it is and `team` is given, the
    // object's team index is stored there.
    virtual bool findObjectTeam(unsigned chrID, int* team) const = 0;
    // The team index of a user, 0 when the user is unknown.
    virtual int getTeamIndexOfUser(unsigned userID) const = 0;
};

class FieldCollision {
public:
    // Which bodies a query looks at.
    static constexpr uint8_t COLLICHECKBIT_LAND = 1;
    static constexpr uint8_t COLLICHECKBIT_SKY = 2;
    static constexpr uint8_t COLLICHECKBIT_LAND_OR_SKY = 3;
    static constexpr uint8_t COLLICHECKBIT_BOTH_BIT = 128;
    static constexpr uint8_t COLLICHECKBIT_BOTH_LAND_AND_SKY = 131;

    // The ID answered for a cell off the grid where the answer is an ID.
    static constexpr unsigned kOutOfGridChrID = 0xFFFFFFFFu;

    // Larger fields than this are refused by init (no cells); a real field
    // has about a thousand cells.
    static constexpr int64_t kMaxCells = 1 << 20;

    // 1 for a land level, 2 otherwise.
    static uint8_t GetCollisionCheckBitForCollisionLevel(DataBase::CollisionLevel level);

    struct _cellInfo {
        unsigned chrID[DataBase::COLLISION_LEVEL_COUNT] = {0, 0, 0, 0, 0, 0};
        // Writes minus erasures, all levels together.
        int count = 0;

        // Takes the level when `overwrite` or the level is empty; counts either way.
        void write(DataBase::CollisionLevel level, unsigned id, bool overwrite);
        // Clears every level holding `id`; counts down either way.
        void erase(unsigned id);

        bool isExistBuilding() const { return chrID[DataBase::COLLISION_LEVEL_BUILDING] != 0; }
        unsigned getBuildingChrID() const { return chrID[DataBase::COLLISION_LEVEL_BUILDING]; }
        unsigned getFloorChrID() const { return chrID[DataBase::COLLISION_LEVEL_FLOOR]; }
        // The ID at `level`; 0 for the building level.
        unsigned getMyTeamChrID(DataBase::CollisionLevel level) const;
        // The ID at the other side's level of the same kind (1 and 2, 3 and 4);
        // 0 for the building and floor levels.
        unsigned getEnemyChrID(DataBase::CollisionLevel level) const;
        // The unit of team 1 (levels 1, 3) or team 2 (levels 2, 4); 0 for any
        // other team. Land and sky bits together: the land unit, else the sky
        // unit. Bit 128 is not looked at.
        unsigned getUnitChrID(int team, uint8_t checkBits) const;
        unsigned getFriendUnitChrID(int team, uint8_t checkBits) const { return getUnitChrID(team, checkBits); }
        unsigned getEnemyUnitChrID(int team, uint8_t checkBits) const {
            return getUnitChrID(team == 1 ? 2 : 1, checkBits);
        }
        // The building when the world knows it and it is not of `team`; else 0.
        unsigned getEnemyBuildingChrID(int team, const CollisionBodyLookup* bodies) const;
        // Whether a land level (with the land bit) or a sky level (with the sky
        // bit) holds an ID other than 0 and `id`; the floor is never looked at.
        bool isExistOtherObj(unsigned id, uint8_t checkBits) const;
    };

    explicit FieldCollision(BattleData* world = nullptr, const CollisionBodyLookup* bodies = nullptr);
    FieldCollision(const FieldCollision& other);
    FieldCollision& operator=(const FieldCollision& other);
    virtual ~FieldCollision();

    // A fresh grid of empty cells, W = both territories + glacis wide and
    // `iDepth` rows deep; none for a field without cells.
    void init(const Battle::t_FieldInfo& info);
    // No cells, no bodies, width and height 0.
    void release();

    BattleData* getBattleData() const { return battleData; }
    const CollisionBodyLookup* getBodyLookup() const { return bodies; }
    void setBodyLookup(const CollisionBodyLookup* lookup) { bodies = lookup; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

    // Coordinates ---------------------------------------------------------

    // out = pos, mirrored to W - 1 - x when `mirror`.
    void calcBattlePos(IXYH& out, const IXYH& pos, bool mirror) const;
    void calcBattlePos(IXYH& out, const IXYH& pos, DataBase::CollisionLevel level) const;
    // The field box a body covers; buildings and floors past the middle face
    // toward smaller x, as do team B's bodies.
    void calcBattleMinMax(IXYH& min, IXYH& max, const IXYH& pos, const Battle::IChrSize& size,
                          DataBase::CollisionLevel level) const;
    void _CalcBattleMinMax(IXYH& min, IXYH& max, const IXYH& pos, const Battle::IChrSize& size,
                           bool rightTeam) const;
    // Whether the world puts that user in team 2.
    bool isRightTeam(unsigned userID) const;

    // The cell at field coordinates, or null off the grid.
    _cellInfo* getBattleCellInfo(const IXYH& cell);
    const _cellInfo* getBattleCellInfo(const IXYH& cell) const;

    // Writing and erasing bodies ------------------------------------------

    // Writes the body's cells at `level` (own-side `pos`), after taking back
    // whatever this body wrote before. An occupant of the level is kept
    // unless it is a character that gave up its collision against enemies.
    // Returns how crowded the cells are: a one-cell body's cell count after
    // the write, for a larger body a running half-sum over its cells; 0 when
    // nothing lies on the grid or chrID is 0.
    int write(DataBase::CollisionLevel level, unsigned chrID, const IXYH& pos, const Battle::IChrSize& size);
    // Takes back exactly the cells this body wrote; nothing when it wrote
    // none. Level, position and size are those the caller believes in; the
    // grid goes by what it remembers.
    void erase(DataBase::CollisionLevel level, unsigned chrID, const IXYH& pos, const Battle::IChrSize& size);
    void erase(unsigned chrID);
    // Whether chrID has cells written in the grid, and how many.
    bool isWritten(unsigned chrID) const;
    int getWrittenCellCount(unsigned chrID) const;

    // Cell queries (field coordinates; an off-grid cell answers 0) --------

    unsigned getBuildingChrID(const IXYH& cell) const;
    unsigned getFloorChrID(const IXYH& cell) const;
    unsigned getMyTeamChrID(const IXYH& cell, DataBase::CollisionLevel level) const;
    unsigned getEnemyChrID(const IXYH& cell, DataBase::CollisionLevel level) const;
    // The smallest building ID over the cells; kOutOfGridChrID as soon as a
    // cell is off the grid; 0 for the sky levels or when none holds one.
    unsigned getBuildingChrIDWithBattlePosArray(const std::vector<IXYH>& cells,
                                                DataBase::CollisionLevel level) const;
    // The first floor ID in order, off-grid cells skipped.
    unsigned getFloorChrIDWithBattlePosArray(const std::vector<IXYH>& cells) const;
    // The first non-zero per-cell answer in order; 0 for the building level.
    unsigned getMyTeamChrIDWithBattlePosArray(const std::vector<IXYH>& cells,
                                              DataBase::CollisionLevel level) const;
    unsigned getEnemyChrIDWithBattlePosArray(const std::vector<IXYH>& cells,
                                             DataBase::CollisionLevel level) const;

    // Area checks (own-side positions) ------------------------------------

    // Whether the body keeps `margin` + 2 cells from the left end, `margin` + 3
    // from the right end (x = W - 3 - margin is the last) and lies within the rows.
    bool isValidBattleFieldArea(const IXYH& pos, const Battle::IChrSize& size, int margin) const;
    // The same; `clamped` is pos moved back inside (x, then y) where it was not.
    bool isValidBattleFieldArea(const IXYH& pos, IXYH& clamped, const Battle::IChrSize& size, int margin) const;
    // Whether any cell of the body is off the grid or holds a building;
    // false for the sky levels.
    bool isExistBuildingOrOut(DataBase::CollisionLevel level, const IXYH& pos, const Battle::IChrSize& size) const;
    // The nearest position at or behind `pos` (toward the body's own castle)
    // whose cells hold no building, kept inside the field.
    void getNoBuildingMyPos(IXYH& out, const IXYH& pos, int team, const Battle::IChrSize& size) const;
    // The same move; returns the building of the blocking cell met last, 0
    // when none blocked or that cell was off the grid (always 0 for one cell).
    unsigned getNoBuildingMyPos_ReturnBuildingChrID(IXYH& out, const IXYH& pos, int team,
                                                    const Battle::IChrSize& size) const;

    // Target searches -----------------------------------------------------
    //
    // Each looks at the cells of an offset list around `pos` (the searcher's
    // own coordinates), in offset order, and fills `out` with what it finds
    // there, each body at most once, so the first entry is the preferred
    // target. The list is cleared first; the result is its size. Searches
    // see objects only through the grid's world.

    // Enemies in reach: characters first; buildings only when no character
    // is in reach, and the enemy castle as a last resort one column beyond
    // the farthest searched column (two short of it for a shot). With
    // `addBuildingsToo` the buildings that attack skills damage follow the
    // characters. `shootKind`: the no-attack building bits of the shot.
    int enumerateEnemy(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                       const DataBase::AttackOfsArray& ofs, uint8_t checkBits, bool melee, bool addBuildingsToo,
                       int shootKind) const;
    int enumerateEnemyToAttack(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                               const DataBase::AttackOfsArray& ofs, uint8_t checkBits) const;
    int enumerateEnemyToAttackBullet(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                                     const DataBase::AttackOfsArray& ofs, uint8_t checkBits) const;
    int enumerateEnemyToShoot(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                              const DataBase::AttackOfsArray& ofs, uint8_t checkBits, int shootKind) const;
    // Enemies to walk toward; entries carry the offset's direction. Without
    // units, attackable buildings; without those, the enemy castle through
    // the first direction-7 offset once it lies within the list's reach.
    int enumerateSearchEnemy(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                             const DataBase::SearchOfsArray& ofs, uint8_t checkBits) const;
    // Friends, also those that switched sides and stand in the enemy slots.
    // The fairy (unit 25010) only finds friends it may target.
    int enumerateSearchFriend(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                              const DataBase::SearchOfsArray& ofs, uint8_t checkBits, int searcherUnitID) const;
    // Friendly giant robots that can be ridden.
    int enumerateSearchFriendGiantRobot(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                                        const DataBase::SearchOfsArray& ofs, uint8_t checkBits, int) const;
    // Friends to heal or support; `injuredOnly` skips the fine ones. A
    // searcher that goes by original teams also finds switched friends.
    int enumerateEnableAttackMyTeamUnit(Battle::FindChrInfoArray& out, const Object& self, const IXYH& pos,
                                        const DataBase::AttackOfsArray& ofs, uint8_t checkBits, bool injuredOnly,
                                        int bulletType) const;

    // The giant robot's unit kind, the fairy's unit ID and the fairy's two
    // bullet types, and the direction of the search offsets that reach the
    // enemy castle, as the searches know them.
    static constexpr int kGiantRobotKind = 65;
    static constexpr int kFairyUnitID = 25010;
    static constexpr int kFairyBulletTypeA = 22;
    static constexpr int kFairyBulletTypeB = 23;
    static constexpr int kCastleSearchDir = 7;
    // Room reserved in a result list at most; longer lists still give every entry.
    static constexpr size_t kSearchReserve = 100;

private:
    struct WrittenBody {
        DataBase::CollisionLevel level = DataBase::COLLISION_LEVEL_BUILDING;
        std::vector<std::size_t> cells;
    };

    // The search helpers: the cell at own-side `pos` of the searcher's team,
    // the registered character and building of an ID (null without world).
    const _cellInfo* searchCell(const IXYH& pos, int team) const;
    const ChrParam* findChr(unsigned chrID) const;
    const BuildingParam* findBuilding(unsigned chrID) const;
    // The enemy castle at a probe cell that the searcher may attack, else 0.
    unsigned probeEnemyCastle(const Object& self, const IXYH& probe, int shootKind) const;
    bool occupantGivesWay(const _cellInfo& cell, DataBase::CollisionLevel level, bool* isChr) const;
    // The first cell of the body's box that is off the grid or holds a
    // building, in row order; false when there is none.
    bool findBlockingCell(const IXYH& min, const IXYH& max, unsigned* buildingID) const;
    unsigned stepBackFromBuildings(IXYH& out, const IXYH& pos, int team, const Battle::IChrSize& size) const;
    std::size_t indexOf(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(width) * static_cast<std::size_t>(y);
    }

    BattleData* battleData = nullptr;
    const CollisionBodyLookup* bodies = nullptr;
    std::vector<_cellInfo> cells;
    // The cells each body wrote, by character ID (looked up, never walked).
    std::unordered_map<unsigned, WrittenBody> written;
    // A new body's cells, until it has an entry.
    std::vector<std::size_t> scratchCells;
    int width = 0;
    int height = 0;
};

}  // namespace BtlServer
