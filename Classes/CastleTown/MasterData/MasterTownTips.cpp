/*
 * Loads town tips from JSON text and decides, from a tip's level, first precondition and unit
 * text, whether it is a tip told by a unit.
 */
#include "CastleTown/MasterData/MasterTownTips.h"

#include <climits>

namespace DataBase {

MasterTownTips::MasterTownTips() { clear(); }

MasterTownTips::~MasterTownTips() = default;

void MasterTownTips::clear() {
    DATABASE_MASTER_TOWN_TIPS_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterTownTips::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_TOWN_TIPS_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterTownTips& MasterTownTips::empty() {
    static const MasterTownTips record;
    return record;
}

MasterTownTipsArray::MasterTownTipsArray() = default;

MasterTownTipsArray::~MasterTownTipsArray() { releaseAll(); }

bool MasterTownTipsArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterTownTips>(begin, end, [](const MasterTownTips& r) { return r.id; }, nullptr);
}

// All three conditions must hold: unitLv 5, preCon1 "UNIT" and unit "120" pass, while unitLv 0
// fails before the text is parsed. The comparison with "UNIT" is exact and case-sensitive.
bool MasterTownTips::isThankyouTips() const {
    if (unitLv <= 0) return false;
    if (preCon1 != "UNIT") return false;
    const int unitID = MasterLoad::textToInt(unit);
    return unitID != 0 && unitID != INT_MAX && unitID != INT_MIN;
}

}  // namespace DataBase
