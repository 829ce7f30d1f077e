#pragma once
// Unit-bound equipment ("MasterBuguKibidango.json"), keyed by "bguID", with
// an index from a unit kind to its equipment IDs. Classes of their own: only
// the destructors are virtual.

#include <json/json.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_BUGU_KIBIDANGO_FIELDS(I, S) I(bguID) I(stepID) I(bguUnitID) S(bguPPos1) I(bguPIdx1) S(bguNameKey) S(bguPPos2) I(bguPIdx2) I(accessory) I(bguLv) I(labLv) I(bguAtk) I(bguDef) I(bguHP) I(bguMoveN) I(bguMoveA) I(bguAtkInter) I(bguShootInter) I(unitType) I(bguKeen) I(unitType2) I(bguKeen2) I(bguMinutes) S(bguSE) I(bguDispOff) I(bguEqPos)

namespace DataBase {

class MasterBuguKibidango {
public:
    MasterBuguKibidango();
    virtual ~MasterBuguKibidango();

    void clear();
    bool initWithJson(const Json::Value& element);

    static const MasterBuguKibidango& empty();

    DATABASE_MASTER_BUGU_KIBIDANGO_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)

    bool isEnableDisplay() const { return bguDispOff == 0; }
    // Slot 6 holds the speed-up kind.
    bool isSpdUp() const { return bguEqPos == 6; }
};

class MasterBuguKibidangoArray {
public:
    MasterBuguKibidangoArray();
    virtual ~MasterBuguKibidangoArray();
    MasterBuguKibidangoArray(const MasterBuguKibidangoArray&) = delete;
    MasterBuguKibidangoArray& operator=(const MasterBuguKibidangoArray&) = delete;

    bool initWithJsonFile(const char* fileName);
    bool initWithJsonText(const char* begin, const char* end);
    bool initWithJsonText(const std::string& text);
    void releaseAll();

    const MasterBuguKibidango* getMasterBuguKibidangoWithBuguID(int id, bool dummy) const;
    // The unit's equipment IDs in ascending order; for a unit without any a
    // static empty list when `dummy`, else null.
    const std::vector<int>* getBuguIDArrByUnitID(int unitID, bool dummy) const;

    size_t size() const { return mRecords.size(); }

private:
    std::map<int, std::unique_ptr<MasterBuguKibidango>> mRecords;
    std::map<int, std::vector<int>> mByUnit;
};

}  // namespace DataBase
