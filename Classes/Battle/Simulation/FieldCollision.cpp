#include "Battle/Simulation/FieldCollision.h"

#include "Battle/Simulation/FieldInfo.h"
#include "Battle/Simulation/SaturatingInt.h"

namespace BtlServer {

void FieldCollision::_cellInfo::write(DataBase::CollisionLevel level, unsigned id, bool overwrite) {
    if (level < 0 || level >= DataBase::COLLISION_LEVEL_COUNT) return;
    if (overwrite || chrID[level] == 0) chrID[level] = id;
    ++count;
}

void FieldCollision::_cellInfo::erase(unsigned id) {
    for (unsigned& slot : chrID) {
        if (slot == id) slot = 0;
    }
    --count;
}

FieldCollision::FieldCollision(BattleData* world) : battleData(world) {}

FieldCollision::FieldCollision(const FieldCollision& other) : battleData(other.battleData) { *this = other; }

FieldCollision& FieldCollision::operator=(const FieldCollision& other) {
    if (this == &other) return *this;
    release();
    if (!other.cells.empty() && other.width > 0 && other.height > 0) {
        width = other.width;
        height = other.height;
        cells = other.cells;
    }
    return *this;
}

FieldCollision::~FieldCollision() = default;

void FieldCollision::init(const Battle::t_FieldInfo& info) {
    release();
    const int64_t w = static_cast<int64_t>(info.iLTrr) + info.iRTrr + info.iGlac;
    const int64_t h = info.iDepth;
    if (w <= 0 || h <= 0 || w * h > kMaxCells) return;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    cells.assign(static_cast<size_t>(w * h), _cellInfo());
}

void FieldCollision::release() {
    cells.clear();
    cells.shrink_to_fit();
    width = 0;
    height = 0;
}

void FieldCollision::calcBattlePos(IXYH& out, const IXYH& pos, bool mirror) const {
    out = pos;
    if (mirror) out.x = Battle::clampToInt(static_cast<int64_t>(width) - 1 - pos.x);
}

void FieldCollision::calcBattlePos(IXYH& out, const IXYH& pos, DataBase::CollisionLevel level) const {
    calcBattlePos(out, pos, DataBase::IsRightCollisionLevel(level));
}

void FieldCollision::calcBattleMinMax(IXYH& min, IXYH& max, const IXYH& pos, const Battle::IChrSize& size,
                                      DataBase::CollisionLevel level) const {
    IXYH p;
    calcBattlePos(p, pos, level);
    bool towardSmallerX;
    if (level == DataBase::COLLISION_LEVEL_BUILDING || level == DataBase::COLLISION_LEVEL_FLOOR) {
        towardSmallerX = p.x > (width >> 1);
    } else {
        towardSmallerX = DataBase::IsRightCollisionLevel(level);
    }
    if (towardSmallerX) {
        min.x = Battle::satSub(p.x, size.front);
        max.x = Battle::satAdd(p.x, size.back);
    } else {
        min.x = Battle::satSub(p.x, size.back);
        max.x = Battle::satAdd(p.x, size.front);
    }
    min.y = Battle::satSub(p.y, size.yLow);
    max.y = Battle::satAdd(p.y, size.yHigh);
    min.h = p.h;
    max.h = p.h;
}

FieldCollision::_cellInfo* FieldCollision::getBattleCellInfo(const IXYH& cell) {
    if (cells.empty() || cell.x < 0 || cell.x >= width || cell.y < 0 || cell.y >= height) return nullptr;
    return &cells[static_cast<size_t>(cell.x) + static_cast<size_t>(width) * static_cast<size_t>(cell.y)];
}

const FieldCollision::_cellInfo* FieldCollision::getBattleCellInfo(const IXYH& cell) const {
    return const_cast<FieldCollision*>(this)->getBattleCellInfo(cell);
}

unsigned FieldCollision::getBuildingChrID(const IXYH& cell) const {
    const _cellInfo* c = getBattleCellInfo(cell);
    return c ? c->getBuildingChrID() : 0;
}

unsigned FieldCollision::getFloorChrID(const IXYH& cell) const {
    const _cellInfo* c = getBattleCellInfo(cell);
    return c ? c->getFloorChrID() : 0;
}

bool FieldCollision::isExistBuildingOrOut(DataBase::CollisionLevel level, const IXYH& pos,
                                          const Battle::IChrSize& size) const {
    if (level == DataBase::COLLISION_LEVEL_SKY_A || level == DataBase::COLLISION_LEVEL_SKY_B) return false;
    if (size.isOneCell()) {
        IXYH p;
        calcBattlePos(p, pos, level);
        const _cellInfo* c = getBattleCellInfo(p);
        return !c || c->isExistBuilding();
    }
    IXYH lo;
    IXYH hi;
    calcBattleMinMax(lo, hi, pos, size, level);
    for (int64_t y = lo.y; y <= hi.y; ++y) {
        for (int64_t x = lo.x; x <= hi.x; ++x) {
            const _cellInfo* c = getBattleCellInfo(IXYH(static_cast<int32_t>(x), static_cast<int32_t>(y), lo.h));
            if (!c || c->isExistBuilding()) return true;
        }
    }
    return false;
}

}  // namespace BtlServer
