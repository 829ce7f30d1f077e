/*
 * Fills a rectangle of the field with ice blocks, group by group, over the course of a battle. The
 * rectangle is cut into slots of 3 x 2 cells, and a slot's blockID of 0 means it is free. Each
 * group starts from a slot with the highest priority, a count of free slots around it, and
 * priorities are recounted after every placement. When few frames are left, all remaining slots
 * are filled at once. initLocObj has to run before setLocObjInfo, which widens the group sizes,
 * and the grid exists only after the latter.
 */
#include "Battle/Simulation/BuildingParamIceArea.h"

#include <algorithm>

#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParamIce.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {

// Placement ranges come from the master record; a grid larger than any
// field is cut down so a broken record cannot ask for huge memory.
constexpr int64_t kMaxSlotsPerSide = 1024;

// Rounds up so a partial slot at the edge still counts: a span of 10 with 3 cells per slot gives
// (10 + 2) / 3 = 4. An empty or reversed range still gives 1 slot. The 64-bit span keeps extreme
// limits from overflowing.
int32_t slotCount(const IRange& range, int cellsPerSlot) {
    const int64_t span = static_cast<int64_t>(range.max) - range.min;
    const int64_t count = span <= 0 ? 0 : (span + cellsPerSlot - 1) / cellsPerSlot;
    return static_cast<int32_t>(std::min(std::max<int64_t>(count, 1), kMaxSlotsPerSide));
}

}  // namespace

void BuildingParamIceArea::initLocObj(const DataBase::MasterBtlField* master, int arg) {
    variant = arg;
    const int p2 = master ? master->param2 : 0;
    const int p3 = master ? master->param3 : 0;
    const int p4 = master ? master->param4 : 0;
    const int p5 = master ? master->param5 : 0;
    const int p6 = master ? master->param6 : 0;
    const int p7 = master ? master->param7 : 0;
    const int p8 = master ? master->param8 : 0;
    groupW = IRange(p3, p3);
    groupH = IRange(p4, p4);
    interval = IRange(p5, p6);
    countdown = interval.getRand();
    upPer = p2;
    fillThreshold = p7;
    // param8 is also the freezing time of a block, so groups end early enough for their blocks to
    // freeze at least 60 frames before the final fill. With param7 = 300 and param8 = 120 the
    // limit is 480 frames left.
    stopThreshold = Battle::satAdd(Battle::satAdd(p7, p8), 60);
    filled = false;
    stopped = false;
}

void BuildingParamIceArea::setLocObjInfo(const Battle::LocObjInfo& info) {
    BuildingParam::setLocObjInfo(info);
    rangeX = info.rangeX;
    rangeY = info.rangeY;
    // The placement can only raise the upper size: a record width of 2 with param1 = 4 gives
    // groups 2 to 4 wide, while param1 = 1 leaves it at 2. The minimum stays, and priorities are
    // counted with it.
    groupW.max = std::max(groupW.max, info.param1);
    groupH.max = std::max(groupH.max, info.param2);
    // Replaces the countdown drawn in initLocObj, so the placement decides when the first group
    // comes.
    countdown = info.param3;
    slotsX = slotCount(rangeX, Battle::IceSpriteGridCountX);
    slotsY = slotCount(rangeY, Battle::IceSpriteGridCountY);
    slots.assign(static_cast<size_t>(slotsX) * static_cast<size_t>(slotsY), Slot());
    calcAllPriority();
}

void BuildingParamIceArea::sendEventInitLocObj() {
    BuildingParam::sendEventInitLocObj();
    // Sends the grid size, which is known only once setLocObjInfo has run.
    sendBuildingEvent(13, slotsX, slotsY, 0);
}

// Null outside the grid; calcAllPriority relies on this when it probes column -1.
const BuildingParamIceArea::Slot* BuildingParamIceArea::getSlot(int x, int y) const {
    if (x < 0 || y < 0 || x >= slotsX || y >= slotsY) return nullptr;
    const size_t index = static_cast<size_t>(y) * static_cast<size_t>(slotsX) + static_cast<size_t>(x);
    return index < slots.size() ? &slots[index] : nullptr;
}

BuildingParamIceArea::Slot* BuildingParamIceArea::slotAt(int x, int y) {
    return const_cast<Slot*>(static_cast<const BuildingParamIceArea*>(this)->getSlot(x, y));
}

void BuildingParamIceArea::calcAllPriority() {
    for (int y = 0; y < slotsY; ++y) {
        for (int x = 0; x < slotsX; ++x) {
            Slot* slot = slotAt(x, y);
            if (!slot) continue;
            slot->priority = 0;
            // Taken slots keep priority 0, which spawnGroup skips.
            if (slot->blockID != 0) continue;
            // Only slots inside the grid count, so the walk stops at its edge
            // however large the record's group size is.
            const int rows = std::min(groupH.min, slotsY - y);
            const int cols = std::min(groupW.min, slotsX - x + 1);
            for (int i = 0; i < rows; ++i) {
                for (int j = 0; j < cols; ++j) {
                    const Slot* other = getSlot(x + j - 1, y + i);
                    if (other && other->blockID == 0) ++slot->priority;
                }
            }
        }
    }
}

// Returns false and leaves the slot free when no block could be created, so a later group or the
// final fill can try it again. Priorities are left stale; callers recount once after their whole
// batch.
bool BuildingParamIceArea::placeBlock(int x, int y) {
    Slot* slot = slotAt(x, y);
    if (!slot || !battleData) return false;
    const IXYH cell(Battle::satAdd(rangeX.min, Battle::IceSpriteGridCountX * x),
                    Battle::satAdd(rangeY.min, Battle::IceSpriteGridCountY * y), 0);
    const Battle::IChrSize body(Battle::IceChrSizeFront, Battle::IceChrSizeBack, Battle::IceChrSizeNear,
                                Battle::IceChrSizeFar);
    // This area's chrID is passed as the argument that the block keeps as its variant.
    BuildingParam* block = battleData->createBuilding(DataBase::BUILDING_TYPE_ICEBLOCK,
                                                      static_cast<int>(chrID), cell, body);
    if (!block) return false;
    // The build command goes out before InitIce sends event 8, so that event refers to a building
    // already announced.
    if (facilitator) facilitator->sendCmdBuildBuilding(block);
    if (auto* ice = const_cast<BuildingParamIce*>(block->castBuildingParamIce())) ice->InitIce(x, y, upPer);
    slot->blockID = static_cast<int32_t>(block->getChrID());
    return true;
}

bool BuildingParamIceArea::spawnGroup() {
    const int64_t bucketCount = static_cast<int64_t>(groupW.min) * groupH.min;
    if (bucketCount <= 0) return false;
    // Bucket n holds the slots of priority n + 1. The cap of 4096 bounds memory for huge group
    // sizes; higher priorities then share the last bucket.
    std::vector<std::vector<int>> buckets(static_cast<size_t>(std::min<int64_t>(bucketCount, 4096)));
    for (int y = 0; y < slotsY; ++y) {
        for (int x = 0; x < slotsX; ++x) {
            const Slot* slot = getSlot(x, y);
            if (!slot || slot->priority <= 0) continue;
            const int64_t bucket = std::min<int64_t>(slot->priority, static_cast<int64_t>(buckets.size())) - 1;
            buckets[static_cast<size_t>(bucket)].push_back(y * slotsX + x);
        }
    }
    // Searching from the back finds the highest priority in use; ties are broken by a random draw.
    auto best = std::find_if(buckets.rbegin(), buckets.rend(), [](const std::vector<int>& b) { return !b.empty(); });
    if (best == buckets.rend()) return false;
    // Slots are stored as y * slotsX + x: with 5 columns, index 13 is column 3, row 2.
    const int chosen = (*best)[static_cast<size_t>(Util::Rand(static_cast<int>(best->size())))];
    const int px = chosen % slotsX;
    const int py = chosen / slotsX;
    const int w = groupW.getRand();
    const int h = groupH.getRand();
    // The group is clipped at the grid's edge and passes over taken slots, so it may place fewer
    // than w x h blocks.
    for (int i = 0; i < h && py + i < slotsY; ++i) {
        for (int j = 0; j < w && px + j < slotsX; ++j) {
            const Slot* slot = getSlot(px + j, py + i);
            if (slot && slot->blockID == 0) placeBlock(px + j, py + i);
        }
    }
    calcAllPriority();
    return true;
}

void BuildingParamIceArea::fillAll() {
    for (int y = 0; y < slotsY; ++y)
        for (int x = 0; x < slotsX; ++x)
            if (const Slot* slot = getSlot(x, y); slot && slot->blockID == 0) placeBlock(x, y);
    calcAllPriority();
}

void BuildingParamIceArea::updateBuilding(BattleServerFacilitator& room) {
    // An interval maximum of 0 or less turns the area off entirely, including the final fill.
    if (!battleData || filled || interval.max <= 0) return;
    const Battle::FrameParam& frames = battleData->getFrameParam();
    const int64_t left = static_cast<int64_t>(frames.tmF) - frames.tmC;
    // Checked before the step state, so the final fill also happens while the battle step is not
    // running.
    if (left <= fillThreshold) {
        fillAll();
        filled = true;
        return;
    }
    if (stopped || room.getStepState() != BattleServerFacilitator::kStepStateBattle) return;
    countdown = Battle::satAdd(countdown, -1);
    if (countdown >= 1) return;
    if (left > stopThreshold) {
        if (spawnGroup())
            countdown = interval.getRand();
        else
            filled = true;
    } else {
        // Ends the groups only; filled stays false so that the final fill still comes.
        stopped = true;
        countdown = 99999;
    }
}

}  // namespace BtlServer
