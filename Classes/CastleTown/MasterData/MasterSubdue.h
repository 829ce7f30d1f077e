#pragma once
// Raids against bosses ("MasterSubdue.json"), keyed by "id"; no default
// record.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_SUBDUE_FIELDS(I, S) I(id) S(nameTID) S(acb) S(mdlName) S(anmName) I(anmEquip) S(grayName) I(grayEquip) S(atkName) I(atkEquip) S(plistName) S(titleName) S(bgName)

namespace DataBase {

class MasterSubdue : public MasterBase {
public:
    MasterSubdue();
    ~MasterSubdue() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterSubdue& empty();

    DATABASE_MASTER_SUBDUE_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterSubdueArray : public MasterBaseArray {
public:
    MasterSubdueArray();
    ~MasterSubdueArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    // No record under key 0: a missing key is always null.
    const MasterSubdue* getRecord(int id) const { return static_cast<const MasterSubdue*>(findRecord(id)); }
    // The record with the smallest key, null for an empty table.
    const MasterSubdue* getFirst() const;
    // The record after key `id`; null when `id` is missing or the last key.
    const MasterSubdue* getNextRecord(int id) const;
};

}  // namespace DataBase
