#pragma once
// Unit equipment ("MasterUnitBugu.json", whose records sit in "BuguArray"),
// with an index from a unit kind to its equipment IDs.

#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

// clang-format off
#define DATABASE_MASTER_UNIT_BUGU_FIELDS(I, S) \
    I(bguID) I(bguUnitID) S(bguPPos1) I(bguPIdx1) S(bguNameKey) S(bguPPos2) I(bguPIdx2) I(accessory) \
    I(bguLv) I(labLv) I(bguAtk) I(bguDef) I(bguHP) I(unitType) I(bguKeen) I(unitType2) I(bguKeen2) \
    I(bguMinutes) S(bguSE) I(bguExchMedal) I(bguDispOff) I(addBuguSetFlg) I(buguSetId) I(bguEqPos)
// clang-format on

namespace DataBase {

class MasterUnitBugu {
public:
    // The resource kind of a rare crafting cost.
    static constexpr int kRareUnitType = 20;

    MasterUnitBugu();
    virtual ~MasterUnitBugu();

    void clear();
    bool initWithJson(const Json::Value& element);

    // "unitType" or "unitType2" is 20.
    bool isRare() const { return unitType == kRareUnitType || unitType2 == kRareUnitType; }
    // Shown only when "bguDispOff" is 0.
    bool isEnableDisplay() const { return bguDispOff == 0; }

    static const MasterUnitBugu& empty();

    DATABASE_MASTER_UNIT_BUGU_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterUnitBuguArray {
public:
    MasterUnitBuguArray();
    virtual ~MasterUnitBuguArray();
    MasterUnitBuguArray(const MasterUnitBuguArray&) = delete;
    MasterUnitBuguArray& operator=(const MasterUnitBuguArray&) = delete;

    bool initWithJsonFile(const char* fileName);
    bool initWithJsonText(const char* begin, const char* end);
    bool initWithJsonText(const std::string& text);
    void releaseAll();

    const MasterUnitBugu* getMasterUnitBuguWithBuguID(int id, bool dummy) const;
    // The unit's equipment IDs in ascending order; for a unit without any a
    // static empty list when `dummy`, else null.
    const std::vector<int>* getBuguIDArrByUnitID(int unitID, bool dummy) const;
    // Appends every key in ascending order (the default record's 0 first).
    void getAllIDArr(std::vector<int>& out) const;
    // The unit's own equipment bonuses: "bguAtk" x the unit's "atk" x 0.001
    // and so on, summed in float.
    void getTotalParams(int unitID, float* atk, float* def, float* hp) const;
    // Sums of "bguAtk", "bguDef", "bguHP" over the IDs (missing IDs add 0).
    void getParamsByID(std::vector<int> ids, int* atk, int* def, int* hp) const;
    // The record exists and is rare.
    bool isRare(int id) const;

    size_t size() const { return mRecords.size(); }

private:
    std::map<int, std::unique_ptr<MasterUnitBugu>> mRecords;
    std::map<int, std::vector<int>> mByUnit;
};

}  // namespace DataBase
