// The executor's two maps of object records and the questions it answers from them.

#include <vector>

#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Simulation/CLDB.h"
#include "engine/base/Log.h"

namespace BtlClient {

// The map takes ownership of the record. A different record under the same ID is deleted, while
// appending the same pointer again must not free it, hence the comparison. For a new ID the slot
// starts as null, and deleting null does nothing.
void Facilitator::appendObjectData(uint32_t objectID, ObjectData* record) {
    ObjectData*& slot = objects[objectID];
    if (slot != record) delete slot;
    slot = record;
}

// Ownership moves from the live map to the dead one and the record itself is not freed, so a
// pointer held by the caller stays valid. An older dead record with this ID is deleted. An unknown
// ID changes nothing.
void Facilitator::deadObjectData(uint32_t objectID) {
    auto live = objects.find(objectID);
    if (live == objects.end()) return;
    ObjectData*& slot = deadObjects[objectID];
    if (slot != live->second) delete slot;
    slot = live->second;
    objects.erase(live);
}

// The record moves first and the node goes at once, without a death animation. Either may be
// missing without stopping the other step.
void Facilitator::eraseChr(uint32_t objectID) {
    deadObjectData(objectID);
    if (DrawNodeChr* node = DrawNodeManager::sharedManager()->getChr(objectID)) node->runAction_DisappearImmediately();
}

// The quiet lookup: a miss gives null without a log line, for callers that expect misses.
ObjectData* Facilitator::getObjectDataFromMap(uint32_t objectID, const ObjectMap& map) {
    auto found = map.find(objectID);
    return found == map.end() ? nullptr : found->second;
}

ObjectData* Facilitator::getObjectData(uint32_t objectID) const {
    ObjectData* record = getObjectDataFromMap(objectID, objects);
    if (!record) engine::log("**** Unfind BtlClient::ObjectData, ChrID=%u", objectID);
    return record;
}

ObjectData* Facilitator::getObjectDataDead(uint32_t objectID) const {
    ObjectData* record = getObjectDataFromMap(objectID, deadObjects);
    if (!record) engine::log("**** Unfind BtlClient::ObjectDataDead, ChrID=%u", objectID);
    return record;
}

// The live record wins when an ID is in both maps, which happens when an object is appended again
// after its death.
const ObjectData* Facilitator::getObjectDataLiveOrDead(uint32_t objectID) const {
    if (const ObjectData* record = getObjectDataFromMap(objectID, objects)) return record;
    return getObjectDataFromMap(objectID, deadObjects);
}

const DataBase::UnitInfo* Facilitator::getUnitInfoPtr(uint32_t objectID) const {
    const ObjectData* record = getObjectData(objectID);
    return record ? record->getUnitInfoPtr() : nullptr;
}

// False also covers an unknown or dead object, so it must not be read as "enemy".
bool Facilitator::isSameTeamForCurrentUser(uint32_t objectID) const {
    const ObjectData* record = getObjectDataFromMap(objectID, objects);
    return record != nullptr && record->isSameTeamForCurrentUser();
}

bool Facilitator::isSameTeamForCurrentUserDeadUnit(uint32_t objectID) const {
    const ObjectData* record = getObjectDataFromMap(objectID, deadObjects);
    return record != nullptr && record->isSameTeamForCurrentUser();
}

void Facilitator::releaseMapObjectData() {
    for (auto& entry : objects) delete entry.second;
    objects.clear();
    for (auto& entry : deadObjects) delete entry.second;
    deadObjects.clear();
}

// The result tells whether the position was mirrored, not whether the object was found. For an
// unknown object, out holds the plain cell and the result is false.
bool Facilitator::getBattleFieldPosOfUnit(FXYH& out, uint32_t objectID, const IXYH& cell) const {
    out.set(cell);
    const ObjectData* record = getObjectDataFromMap(objectID, objects);
    if (!record) return false;
    const bool mirrored = record->isEnemyForCurrentUser();
    // Cells count from 0, hence the extra 1: on a field 30 wide, x 4 becomes 25. The draw offset
    // is added afterwards and so is not mirrored.
    if (mirrored) out.x = static_cast<float>(fieldWidth) - out.x - 1.0f;
    out += record->getObjDrawOffset();
    return mirrored;
}

// Counts live records of characters without the cannon. Health is not looked at: a unit counts
// until its record moves to the dead map.
int Facilitator::getUnitCount(int team) const {
    int count = 0;
    for (const auto& entry : objects) {
        const ObjectData* record = entry.second;
        if (record->kind == ObjectData::KindChr && record->unitID != ObjectData::kCannonUnitID &&
            record->getTeamIndex() == team)
            ++count;
    }
    return count;
}

// The rectangle is in the viewer's coordinates, since enemies are mirrored before the test. Its
// edges belong to it.
bool Facilitator::isExistUnitInRect(const FXYH& min, const FXYH& max) const {
    for (const auto& entry : objects) {
        const ObjectData* record = entry.second;
        if (record->kind != ObjectData::KindChr || record->unitID == ObjectData::kCannonUnitID) continue;
        FXYH pos;
        getBattleFieldPosOfUnit(pos, entry.first, record->cell);
        if (pos.x >= min.x && pos.x <= max.x && pos.y >= min.y && pos.y <= max.y) return true;
    }
    return false;
}

// Finds the cell where unitTeam's standing units crowd most, as seen from viewTeam's side. Returns
// the cell's score, or -1 with out untouched when the range is refused or no unit fits.
int Facilitator::calcUnitJamPos(IXYH& out, int viewTeam, int unitTeam, const IRange& xRange,
                                const IRange& yRange) const {
    // The difference is taken in 64 bits because the ends may be far enough apart to overflow an
    // int.
    const int64_t width = static_cast<int64_t>(xRange.max) - xRange.min;
    const int64_t height = static_cast<int64_t>(yRange.max) - yRange.min;
    // A range the field cannot hold gives no spot.
    if (width < 0 || height < 0 || width > 4096 || height > 4096) return -1;
    // One for the inclusive end and two spare cells on each side: the range 3 to 10 has width 7,
    // eight cells and twelve counters. A unit on the border can thus spread its score without
    // leaving the grid.
    const int gw = static_cast<int>(width) + 5;
    const int gh = static_cast<int>(height) + 5;
    std::vector<int> grid(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
    int best = -1;
    for (const auto& entry : objects) {
        const ObjectData* record = entry.second;
        if (record->kind != ObjectData::KindChr || record->getTeamIndex() != unitTeam || record->hp <= 0 ||
            record->walkFlag)
            continue;
        int x = record->cell.x;
        const int y = record->cell.y;
        if (viewTeam != record->getTeamIndex()) x = mirrorX(x);
        if (x < xRange.min || x > xRange.max || y < yRange.min || y > yRange.max) continue;
        // Counter (0, 0) stands for cell (min - 2, min - 2).
        const int gx = x - xRange.min + 2;
        const int gy = y - yRange.min + 2;
        // A unit adds 2 to its own cell and 1 to the 24 around it. Units at (5, 5) and (6, 5)
        // bring both those cells to 3.
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                int& counter = grid[static_cast<size_t>(gy + dy) * static_cast<size_t>(gw) + static_cast<size_t>(gx + dx)];
                counter += (dx == 0 && dy == 0) ? 2 : 1;
                // Ties go to the later cell: in that example the second unit visited is (6, 5),
                // and (6, 5) replaces (5, 5). The chosen cell may lie up to two cells outside the
                // range.
                if (counter >= best) {
                    best = counter;
                    out.x = x + dx;
                    out.y = y + dy;
                }
            }
        }
    }
    return best;
}

}  // namespace BtlClient
