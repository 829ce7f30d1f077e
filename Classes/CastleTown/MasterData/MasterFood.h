#pragma once
// Food kinds ("MasterFood.json"), keyed by "id". A crop is full after
// "stock" / "plus" minutes.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_FOOD_FIELDS(I, S) I(id) S(nameTid) S(mdl) I(cropSE) I(plus) I(stock)

namespace DataBase {

class MasterFood : public MasterBase {
public:
    MasterFood();
    ~MasterFood() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterFood& empty();

    DATABASE_MASTER_FOOD_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
    // The crop kind; the town widget gives the numbers their effects.
    using CropSEType = int;
};

class MasterFoodArray : public MasterBaseArray {
public:
    MasterFoodArray();
    ~MasterFoodArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterFood* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterFood>(id, dummy); }
};

}  // namespace DataBase
