#pragma once
// Farm levels ("MasterFarm.json"), keyed by "lv": the level-up from a level
// costs what that level's record says, and "hvst" lists the food kinds grown.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_FARM_FIELDS(I, S) I(lv) S(shape) S(plist) I(money) I(endTime) I(boostScale) I(boostTime) I(boostRuby)

namespace DataBase {

class MasterFarm : public MasterBase {
public:
    MasterFarm();
    ~MasterFarm() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterFarm& empty();

    DATABASE_MASTER_FARM_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
    // Twelve crop slots; 0 or less marks an empty one.
    static constexpr int kCropSlots = 12;
    int hvst[kCropSlots] = {};

    // The food kinds of the filled slots, in slot order.
    std::vector<int> getCrop() const;
};

class MasterFarmArray : public MasterBaseArray {
public:
    MasterFarmArray();
    ~MasterFarmArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterFarm* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterFarm>(id, dummy); }
};

}  // namespace DataBase
