/*
 * Loads the event effects and picks the one that fits a group and a castle level. Records are
 * keyed by id, while the group and the level range are plain fields, so that lookup scans the
 * table instead of using the key.
 */
#include "CastleTown/MasterData/MasterEventEffect.h"

namespace DataBase {

MasterEventEffect::MasterEventEffect() { clear(); }

MasterEventEffect::~MasterEventEffect() = default;

void MasterEventEffect::clear() {
    DATABASE_MASTER_EVENT_EFFECT_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterEventEffect::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_EVENT_EFFECT_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterEventEffect& MasterEventEffect::empty() {
    static const MasterEventEffect record;
    return record;
}

MasterEventEffectArray::MasterEventEffectArray() = default;

MasterEventEffectArray::~MasterEventEffectArray() { releaseAll(); }

bool MasterEventEffectArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterEventEffect>(begin, end, [](const MasterEventEffect& r) { return r.id; }, nullptr);
}

const MasterEventEffect* MasterEventEffectArray::getRecordByGroupIDAndCastleLevel(int groupID, int castleLevel) const {
    for (const auto& entry : mRecords) {
        const auto* record = static_cast<const MasterEventEffect*>(entry.second.get());
        // Both ends of the range are inclusive: lvMin 5 and lvMax 10 match levels 5 and 10, but
        // not 11. The test against 0 keeps records without a group from matching a groupID of 0.
        // Where ranges overlap, the lower key wins.
        if (record->effectGroupID > 0 && record->effectGroupID == groupID && record->lvMin <= castleLevel &&
            castleLevel <= record->lvMax)
            return record;
    }
    return nullptr;
}

}  // namespace DataBase
