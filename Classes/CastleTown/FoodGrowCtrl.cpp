#include "CastleTown/FoodGrowCtrl.h"

#include "CastleTown/MasterData/MasterData.h"

namespace CslTown {

namespace {

// Three rows over the farm's field, front row first.
const engine::Point kFoodPlaces[FoodGrowCtrl::kFoodPlaceCount] = {
    {-120.f, 40.f}, {-60.f, 40.f}, {0.f, 40.f},  {60.f, 40.f},  {120.f, 40.f},
    {-90.f, 70.f},  {-30.f, 70.f}, {30.f, 70.f}, {90.f, 70.f},
    {-90.f, 100.f}, {-30.f, 100.f}, {30.f, 100.f}, {90.f, 100.f},
};

}  // namespace

engine::Point FoodGrowCtrl::getFoodOfs(int n) {
    return n >= 0 && n < kFoodPlaceCount ? kFoodPlaces[n] : kFoodPlaces[0];
}

std::string FoodGrowCtrl::getModelName(int kind) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterFood* food = master ? master->mMasterFoodArray.getRecord(kind, false) : nullptr;
    return food ? food->mdl : std::string();
}

}  // namespace CslTown
