#pragma once
// Laboratory levels ("MasterLab.json"), keyed by "lv"; "skillLv" is the
// highest skill level the laboratory raises a skill to at that level.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_LAB_FIELDS(I, S) I(lv) I(money) I(endTime) I(buguRank) I(skillLv) S(shape) S(plist)

namespace DataBase {

class MasterLab : public MasterBase {
public:
    MasterLab();
    ~MasterLab() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterLab& empty();

    DATABASE_MASTER_LAB_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterLabArray : public MasterBaseArray {
public:
    MasterLabArray();
    ~MasterLabArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterLab* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterLab>(id, dummy); }
    // The first level, in key order from the default record, whose "skillLv"
    // reaches the wanted skill level; none: the empty record or null.
    const MasterLab* getRecordBySkillLevel(int skillLv, bool dummy) const;
};

}  // namespace DataBase
