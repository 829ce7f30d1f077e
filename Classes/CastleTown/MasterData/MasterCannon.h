/*
 * Declares a cannon level's record and its table, with one macro list as the single source of the
 * record's fields.
 */
#pragma once
// Cannon levels ("MasterCannon.json"), keyed by "lv".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_CANNON_FIELDS(I, S) I(lv) S(shape) I(money) I(food) I(unitType) I(prime) I(unitType2) I(prime2) I(endTime) I(cannonBguCslID) I(atk) I(delCost) S(btlShape) S(iconTex) S(canTex) S(nameTID) I(charEquipBullet)

namespace DataBase {

class MasterCannon : public MasterBase {
public:
    MasterCannon();
    ~MasterCannon() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterCannon& empty();

    DATABASE_MASTER_CANNON_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterCannonArray : public MasterBaseArray {
public:
    MasterCannonArray();
    ~MasterCannonArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterCannon* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterCannon>(id, dummy); }
};

}  // namespace DataBase
