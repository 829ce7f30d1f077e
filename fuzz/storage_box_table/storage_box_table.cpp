// The storage boxes' position table read from any bytes, then the places of
// every level it names and the box counts of a few food amounts.
#include <cstdint>
#include <cstdlib>
#include <set>

#include "CastleTown/MasterData/MasterTownStgBoxPos.h"
#include "CastleTown/growth/StgPutBoxCtrl.h"

// Aborts when a level gives more places than slots, positions without matching depths, or a box
// count outside 0 to its slots. The slot count read from the table for each level bounds both the
// places and the counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char kEmpty[1] = {0};
    const char* begin = data ? reinterpret_cast<const char*>(data) : kEmpty;
    const char* end = data ? begin + size : kEmpty;
    using CslTown::StgPutBoxCtrl;
    DataBase::MasterTownStgBoxPosArray table;
    table.initWithJsonText(begin, end);
    // The set drops duplicates, so a level named by many rows is checked once; 0, 1 and the top
    // level are tried even when the table names none.
    std::set<int> levels = {0, 1, StgPutBoxCtrl::kTopLevel};
    for (const auto& entry : table.getRecordMap())
        levels.insert(static_cast<const DataBase::MasterTownStgBoxPos&>(*entry.second).level);
    StgPutBoxCtrl::Anchor area0, area1;
    area1.position = engine::Point(300.f, 800.f);
    area1.found = true;
    for (int level : levels) {
        const int slots = StgPutBoxCtrl::slotsOfLevel(table, level);
        const StgPutBoxCtrl::Places places = StgPutBoxCtrl::placesOfLevel(table, level, area0, area1);
        if (places.positions.size() != places.depths.size() || places.positions.size() > static_cast<size_t>(slots))
            std::abort();
        for (int food : {-1, 0, 1, 500, 2147483647}) {
            for (int capacity : {0, 1, 1000}) {
                const int wanted = StgPutBoxCtrl::wantedBoxes(food, slots, capacity);
                // Food 1 with capacity 1000 and a slot must still give one box; capacity 0 drops
                // only that lower bound.
                if (wanted < 0 || wanted > slots || (capacity > 0 && slots > 0 && food >= 1 && wanted < 1)) std::abort();
            }
        }
    }
    return 0;
}
