#pragma once
// One crop of the farm on the town field: the growth controller of a food
// entry of the player state, with the storage and farm records it fills. It
// knows its crop's animation node by tag. The farm's thirteen crop places
// and the model of each food kind are the controller's own; the growing
// itself comes with the controllers.

#include <string>

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/growth/GrowCtrlBase.h"
#include "CastleTown/TownJobInfo.h"
#include "engine/base/Geometry.h"

namespace CslTown {

class FoodGrowCtrl : public GrowCtrlBase {
public:
    static constexpr int kFoodPlaceCount = 13;

    // Null without a food entry.
    static FoodGrowCtrl* create(FoodInfo* food, FoodStorageInfo* storage, FarmInfo* farm,
                                MainController& controller) {
        return make<FoodGrowCtrl>(food, storage, farm, controller);
    }
    using engine::Node::init;
    bool init() override { return mpFood != nullptr && GrowCtrlBase::init(); }

    // The place of crop n relative to the farm node; the first place for an
    // index outside the places.
    static engine::Point getFoodOfs(int n);
    // The food kind's model ("mdl" of its food record); empty for an unknown kind.
    static std::string getModelName(int kind);

    // Ripe: its kind grows and the ripe time has come.
    bool isTouchable() const override;
    // Crops the field: the dropped food is left to the storage keeper to
    // carry in (or fades by itself without the storage skit), and the field
    // grows again from now.
    bool touched() override;
    // The growth stage at the current time: 0 for none, else the number of
    // the kind's stages whose percentage has been reached.
    int getGrowRank() const;

    FoodInfo* getFoodInfo() const { return mpFood; }
    FoodStorageInfo* getStorageInfo() const { return mpStorage; }
    FarmInfo* getFarmInfo() const { return mpFarm; }

private:
    friend class TouchNode;
    FoodGrowCtrl(FoodInfo* food, FoodStorageInfo* storage, FarmInfo* farm, MainController& controller)
        : GrowCtrlBase(controller), mpFood(food), mpStorage(storage), mpFarm(farm) {}

    FoodInfo* mpFood;  // the player state's records
    FoodStorageInfo* mpStorage;
    FarmInfo* mpFarm;
};

}  // namespace CslTown
