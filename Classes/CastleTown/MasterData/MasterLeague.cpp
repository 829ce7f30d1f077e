/*
 * Loads the league classes by "id", counts how many follow one another without a gap, and works
 * out the span of league points that belongs to a class.
 */
#include "CastleTown/MasterData/MasterLeague.h"

#include "engine/base/Log.h"

namespace DataBase {

MasterLeague::MasterLeague() { clear(); }

MasterLeague::~MasterLeague() = default;

void MasterLeague::clear() {
    DATABASE_MASTER_LEAGUE_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterLeague::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_LEAGUE_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterLeague& MasterLeague::empty() {
    static const MasterLeague record;
    return record;
}

MasterLeagueArray::MasterLeagueArray() = default;

MasterLeagueArray::~MasterLeagueArray() { releaseAll(); }

bool MasterLeagueArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterLeague>(begin, end, [](const MasterLeague& r) { return r.id; }, nullptr);
}

int MasterLeagueArray::getClassCount() const {
    // Leaves out the record under 0. IDs 0, 1, 2, 4 give 3, the search stops at the missing 3, and
    // the result is 2. An empty table gives -1, so the loop is skipped and 0 returned.
    const int last = static_cast<int>(mRecords.size()) - 1;
    int id = 1;
    for (; id <= last; ++id) {
        if (!findRecord(id)) {
            engine::log("MasterLeague: class %d is missing; the classes after it are not listed", id);
            break;
        }
    }
    return id - 1;
}

bool MasterLeagueArray::getLeaguePointRange(int id, int lastMax, int& low, int& high) const {
    auto it = mRecords.find(id);
    if (it == mRecords.end()) return false;
    const auto* record = static_cast<const MasterLeague*>(it->second.get());
    if (record->requirement != MasterLeague::kRequirementLeaguePoint) return false;
    low = record->value;
    high = lastMax;
    // Classes with another requirement are passed over. With values 1000 and 1500 on neighbouring
    // point classes, the lower one gets 1000 to 1499 and the last one 1500 to `lastMax`.
    for (++it; it != mRecords.end(); ++it) {
        const auto* next = static_cast<const MasterLeague*>(it->second.get());
        if (next->requirement == MasterLeague::kRequirementLeaguePoint) {
            high = MasterLoad::wrapAdd(next->value, -1);
            break;
        }
    }
    return true;
}

}  // namespace DataBase
