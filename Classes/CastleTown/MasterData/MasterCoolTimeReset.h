#pragma once
// Cool-time reset items ("MasterCoolTimeReset.json"), keyed by "id", the shop
// item whose waiting time the item resets.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_COOL_TIME_RESET_FIELDS(I, S) I(id) I(coolResetItemID) S(resetIconName) S(useDiakogID)

namespace DataBase {

class MasterCoolTimeReset : public MasterBase {
public:
    MasterCoolTimeReset();
    ~MasterCoolTimeReset() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterCoolTimeReset& empty();

    DATABASE_MASTER_COOL_TIME_RESET_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterCoolTimeResetArray : public MasterBaseArray {
public:
    MasterCoolTimeResetArray();
    ~MasterCoolTimeResetArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterCoolTimeReset* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterCoolTimeReset>(id, dummy); }
    // The first record, in key order, of a reset item type; none: the empty
    // record or null.
    const MasterCoolTimeReset* getRecordForResetItemID(int itemType, bool dummy) const;
};

}  // namespace DataBase
