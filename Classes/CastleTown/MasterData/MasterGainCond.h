/*
 * Declares the gain condition record, made of three integers, and its table, which loads from JSON
 * text and offers a typed lookup by id.
 */
#pragma once
// Gain conditions ("MasterGainCond.json"), keyed by "id"; loaded, not looked up.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

// `S` goes unused because there are no string fields, but it stays a parameter so that the list is
// invoked with an integer and a string macro like the other tables.
#define DATABASE_MASTER_GAIN_COND_FIELDS(I, S) I(id) I(groupID) I(kind)

namespace DataBase {

class MasterGainCond : public MasterBase {
public:
    MasterGainCond();
    ~MasterGainCond() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterGainCond& empty();

    DATABASE_MASTER_GAIN_COND_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterGainCondArray : public MasterBaseArray {
public:
    MasterGainCondArray();
    ~MasterGainCondArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterGainCond* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterGainCond>(id, dummy); }
};

}  // namespace DataBase
