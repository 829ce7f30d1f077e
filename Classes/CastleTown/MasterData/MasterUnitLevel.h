#pragma once
// Unit levels ("MasterUnitLevel.json"): per level table and level, the
// experience bound and the per-mille stat ratios. A unit kind names its level
// table with "levelTableID"; records are keyed "ultID" x 10000 + "ultLevel".

#include <json/json.h>

#include <map>
#include <memory>
#include <string>

#include "CastleTown/MasterData/MasterBase.h"

// clang-format off
#define DATABASE_MASTER_UNIT_LEVEL_FIELDS(I, S) \
    I(ultUID) I(ultID) I(ultLevel) I(ultExp) I(ultAtk) I(ultDef) I(ultHp) I(ullWeapon) I(ultScale) \
    I(ultExpGauge) I(ultTrainingEXP) I(ultExpAdd)
// clang-format on

namespace DataBase {

class MasterUnitLevel {
public:
    MasterUnitLevel();
    virtual ~MasterUnitLevel();

    void clear();
    bool initWithJson(const Json::Value& element);

    static const MasterUnitLevel& empty();

    DATABASE_MASTER_UNIT_LEVEL_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterUnitLevelArray {
public:
    // The key of a level of a level table (wrapping, never overflowing).
    static int levelKey(int tableID, int level);

    MasterUnitLevelArray();
    virtual ~MasterUnitLevelArray();
    MasterUnitLevelArray(const MasterUnitLevelArray&) = delete;
    MasterUnitLevelArray& operator=(const MasterUnitLevelArray&) = delete;

    bool initWithJsonFile(const char* fileName);
    bool initWithJsonText(const char* begin, const char* end);
    bool initWithJsonText(const std::string& text);
    void releaseAll();

    // The level of the unit kind's level table; the empty record when missing.
    const MasterUnitLevel* getMasterUnitLevelWithUnitID(int unitID, int level) const;
    // Writes "ultAtk", "ultDef", "ultHp" / 1000 of that level into the non-null outputs.
    void getAdditionalRatio(int unitID, int level, float* atk, float* def, float* hp) const;
    // The level an amount of experience has reached in the unit's table, or
    // null when the walk leaves the table without an answer.
    const MasterUnitLevel* getMatchedUnitLevelRecord(int unitID, int exp) const;
    const MasterUnitLevel* getMasterUnitLevelWithTableID(int tableID, int level) const;
    // The greatest "ultLevel" of all records; 0 for an empty table.
    int getMaxLevel() const;

    size_t size() const { return mRecords.size(); }

private:
    const MasterUnitLevel* find(int key) const;

    std::map<int, std::unique_ptr<MasterUnitLevel>> mRecords;
};

}  // namespace DataBase
