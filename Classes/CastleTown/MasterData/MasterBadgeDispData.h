#pragma once
// How badges are drawn ("MasterBadgeDispData.json"), keyed by "id", the badge ID.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"
#include "CastleTown/MasterData/MasterBadge.h"

#define DATABASE_MASTER_BADGE_DISP_DATA_FIELDS(I, S) I(id) S(nameTID) I(sortKey) S(baseTexFile) S(basisName) I(basisOfsX) I(basisOfsY) I(basisSC) S(faceTexFile) S(faceName) I(faceOfsX) I(faceOfsY) I(faceSC)

namespace DataBase {

class MasterBadgeDispData : public MasterBase {
public:
    MasterBadgeDispData();
    ~MasterBadgeDispData() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterBadgeDispData& empty();

    DATABASE_MASTER_BADGE_DISP_DATA_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterBadgeDispDataArray : public MasterBaseArray {
public:
    MasterBadgeDispDataArray();
    ~MasterBadgeDispDataArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterBadgeDispData* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterBadgeDispData>(id, dummy); }
    // The display record of a unit's badge of a rank, found in `badges`; the
    // empty display record when the badge is none. The short form reads the
    // owner's badge table.
    const MasterBadgeDispData* getRecordWithUnitIDAndRank(const MasterBadgeArray& badges, int unitID, int rank) const;
    const MasterBadgeDispData* getRecordWithUnitIDAndRank(int unitID, int rank) const;
    // The record with the smallest key, null for an empty table.
    const MasterBadgeDispData* getFirst() const;
    // The record after key `id`; null when `id` is missing or the last key.
    const MasterBadgeDispData* getNextRecord(int id) const;
};

}  // namespace DataBase
