/*
 * Declares a food-storage level and the table that holds the levels. The field list macro drives
 * the member declarations here and the clearing and reading in the source file, which keeps the
 * three in step.
 */
#pragma once
// Food-storage levels ("MasterStorage.json"), keyed by "lv"; "stSize" is the
// player's food maximum at that level.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_STORAGE_FIELDS(I, S) I(lv) S(shape) S(plist) I(money) I(endTime) I(stSize)

namespace DataBase {

class MasterStorage : public MasterBase {
public:
    MasterStorage();
    ~MasterStorage() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterStorage& empty();

    DATABASE_MASTER_STORAGE_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterStorageArray : public MasterBaseArray {
public:
    MasterStorageArray();
    ~MasterStorageArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    // `id` is a storage level here, since the table is keyed by "lv".
    const MasterStorage* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterStorage>(id, dummy); }
};

}  // namespace DataBase
