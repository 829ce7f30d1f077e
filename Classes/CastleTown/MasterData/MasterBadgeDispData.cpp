/*
 * Loads badge display records and finds them in two steps: unit and rank lead to a badge, whose
 * bdgID is then the key here. The short lookup takes the badges from the shared MasterData, so
 * that table has to be loaded first.
 */
#include "CastleTown/MasterData/MasterBadgeDispData.h"

#include "CastleTown/MasterData/MasterData.h"

namespace DataBase {

MasterBadgeDispData::MasterBadgeDispData() { clear(); }

MasterBadgeDispData::~MasterBadgeDispData() = default;

void MasterBadgeDispData::clear() {
    DATABASE_MASTER_BADGE_DISP_DATA_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterBadgeDispData::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_BADGE_DISP_DATA_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterBadgeDispData& MasterBadgeDispData::empty() {
    static const MasterBadgeDispData record;
    return record;
}

MasterBadgeDispDataArray::MasterBadgeDispDataArray() = default;

MasterBadgeDispDataArray::~MasterBadgeDispDataArray() { releaseAll(); }

bool MasterBadgeDispDataArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterBadgeDispData>(begin, end, [](const MasterBadgeDispData& r) { return r.id; }, nullptr);
}

const MasterBadgeDispData* MasterBadgeDispDataArray::getRecordWithUnitIDAndRank(const MasterBadgeArray& badges,
                                                                              int unitID, int rank) const {
    const MasterBadge* badge = badges.getRecordWithUnitIDAndRank(unitID, rank);
    // bdgID is 0 for the static empty badge and for a cleared default record, so 0 means no badge.
    // Passing true makes a badge without display data give the empty record, not null.
    if (badge->bdgID != 0) return getRecord(badge->bdgID, true);
    return &MasterBadgeDispData::empty();
}

const MasterBadgeDispData* MasterBadgeDispDataArray::getRecordWithUnitIDAndRank(int unitID, int rank) const {
    return getRecordWithUnitIDAndRank(MasterData::sharedMasterData()->mMasterBadgeArray, unitID, rank);
}

const MasterBadgeDispData* MasterBadgeDispDataArray::getFirst() const {
    if (mRecords.empty()) return nullptr;
    return static_cast<const MasterBadgeDispData*>(mRecords.begin()->second.get());
}

const MasterBadgeDispData* MasterBadgeDispDataArray::getNextRecord(int id) const {
    auto it = mRecords.find(id);
    // The end test must precede the increment, since end() cannot be advanced. With keys 0, 5 and
    // 9, id 5 gives the record of 9, while 7 and 9 give null.
    if (it == mRecords.end() || ++it == mRecords.end()) return nullptr;
    return static_cast<const MasterBadgeDispData*>(it->second.get());
}

}  // namespace DataBase
