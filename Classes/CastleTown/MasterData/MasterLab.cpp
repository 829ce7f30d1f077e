/*
 * Defines the laboratory-level record and its table, which is keyed by "lv" and can also be
 * searched for the first level that reaches a wanted skill level.
 */
#include "CastleTown/MasterData/MasterLab.h"

namespace DataBase {

MasterLab::MasterLab() { clear(); }

MasterLab::~MasterLab() = default;

void MasterLab::clear() {
    DATABASE_MASTER_LAB_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterLab::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_LAB_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterLab& MasterLab::empty() {
    static const MasterLab record;
    return record;
}

MasterLabArray::MasterLabArray() = default;

MasterLabArray::~MasterLabArray() { releaseAll(); }

bool MasterLabArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterLab>(begin, end, [](const MasterLab& r) { return r.lv; }, nullptr);
}

// If "skillLv" is 2, 5 and 5 at levels 1, 2 and 3, asking for 4 returns level 2. The scan stops at
// the first match, so it finds the lowest sufficient level, not the closest "skillLv".
const MasterLab* MasterLabArray::getRecordBySkillLevel(int skillLv, bool dummy) const {
    for (const auto& entry : mRecords) {
        const auto* record = static_cast<const MasterLab*>(entry.second.get());
        if (record->skillLv >= skillLv) return record;
    }
    return dummy ? &MasterLab::empty() : nullptr;
}

}  // namespace DataBase
