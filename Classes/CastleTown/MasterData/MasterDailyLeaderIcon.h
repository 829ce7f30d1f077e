/*
 * Declares an icon record made of an id and two names, and the table that serves it by id.
 */
#pragma once
// Icons of the daily leader event ("MasterDailyLeaderIcon.json"), keyed by
// "id"; ID 0 shows no icon.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_DAILY_LEADER_ICON_FIELDS(I, S) I(id) S(modelName) S(animeName)

namespace DataBase {

class MasterDailyLeaderIcon : public MasterBase {
public:
    MasterDailyLeaderIcon();
    ~MasterDailyLeaderIcon() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    // One shared record with cleared fields, returned by const reference so that no caller changes
    // what the others see.
    static const MasterDailyLeaderIcon& empty();

    // Expands in the public part, so callers read the fields directly by their listed names.
    DATABASE_MASTER_DAILY_LEADER_ICON_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterDailyLeaderIconArray : public MasterBaseArray {
public:
    MasterDailyLeaderIconArray();
    ~MasterDailyLeaderIconArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterDailyLeaderIcon* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterDailyLeaderIcon>(id, dummy); }
};

}  // namespace DataBase
