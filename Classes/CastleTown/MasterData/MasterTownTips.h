#pragma once
// Tips of the town's walking character ("MasterTownTips.json"), keyed by
// "id"; the tips character owns and loads its own table.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_TOWN_TIPS_FIELDS(I, S) I(id) S(unit) S(preCon1) S(preCon2) I(unitLv) S(detailTid) S(getWeaponIDs) S(getIconName)

namespace DataBase {

class MasterTownTips : public MasterBase {
public:
    MasterTownTips();
    ~MasterTownTips() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterTownTips& empty();

    DATABASE_MASTER_TOWN_TIPS_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
    // A tip told by a unit: a level condition, "UNIT" as first precondition
    // and a unit number at the start of "unit" (0 and the int limits, which
    // an unreadable or out-of-range text gives, do not count).
    bool isThankyouTips() const;
};

class MasterTownTipsArray : public MasterBaseArray {
public:
    MasterTownTipsArray();
    ~MasterTownTipsArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterTownTips* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterTownTips>(id, dummy); }
};

}  // namespace DataBase
