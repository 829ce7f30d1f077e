#pragma once
// Growth animations of the food kinds ("MasterFoodAnm.json"), keyed by "id".

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_FOOD_ANM_FIELDS(I, S) I(id) I(type) S(mdl) S(anmStart) S(anmLoop) S(anmGet) S(anmPickup) I(chgPer)

namespace DataBase {

class MasterFoodAnm : public MasterBase {
public:
    MasterFoodAnm();
    ~MasterFoodAnm() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterFoodAnm& empty();

    DATABASE_MASTER_FOOD_ANM_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterFoodAnmArray : public MasterBaseArray {
public:
    MasterFoodAnmArray();
    ~MasterFoodAnmArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterFoodAnm* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterFoodAnm>(id, dummy); }
    // Appends (without clearing) every record of the food kind in key order;
    // the default record has type 0.
    void getRecordsByFoodType(int type, std::vector<const MasterFoodAnm*>& out) const;
};

}  // namespace DataBase
