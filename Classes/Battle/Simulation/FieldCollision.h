#pragma once
// The occupancy grid of the battle field: per cell and collision level the
// character ID of one body. So far the grid itself, its coordinates and the
// building test that placing the field's location objects needs; bodies
// writing themselves in (which asks the world about the occupant) come with
// the world.

#include <cstdint>
#include <vector>

#include "Battle/Simulation/CollisionLevel.h"
#include "Battle/Simulation/GridVector.h"

class BattleData;

namespace Battle {
struct t_FieldInfo;
}

namespace BtlServer {

class FieldCollision {
public:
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
    };

    // Larger fields than this are refused by init (no cells); a real field
    // has about a thousand cells.
    static constexpr int64_t kMaxCells = 1 << 20;

    explicit FieldCollision(BattleData* world = nullptr);
    FieldCollision(const FieldCollision& other);
    FieldCollision& operator=(const FieldCollision& other);
    virtual ~FieldCollision();

    // A fresh grid of empty cells, W = both territories + glacis wide and
    // `iDepth` rows deep; none for a field without cells.
    void init(const Battle::t_FieldInfo& info);
    void release();

    BattleData* getBattleData() const { return battleData; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

    // out = pos, mirrored to W - 1 - x when `mirror`.
    void calcBattlePos(IXYH& out, const IXYH& pos, bool mirror) const;
    void calcBattlePos(IXYH& out, const IXYH& pos, DataBase::CollisionLevel level) const;
    // The field box a body covers; buildings and floors past the middle face
    // toward smaller x, as do team B's bodies.
    void calcBattleMinMax(IXYH& min, IXYH& max, const IXYH& pos, const Battle::IChrSize& size,
                          DataBase::CollisionLevel level) const;

    // The cell at field coordinates, or null off the grid.
    _cellInfo* getBattleCellInfo(const IXYH& cell);
    const _cellInfo* getBattleCellInfo(const IXYH& cell) const;

    unsigned getBuildingChrID(const IXYH& cell) const;
    unsigned getFloorChrID(const IXYH& cell) const;

    // Whether any cell of the body is off the grid or holds a building;
    // false for the sky levels.
    bool isExistBuildingOrOut(DataBase::CollisionLevel level, const IXYH& pos, const Battle::IChrSize& size) const;

private:
    BattleData* battleData = nullptr;
    std::vector<_cellInfo> cells;
    int width = 0;
    int height = 0;
};

}  // namespace BtlServer
