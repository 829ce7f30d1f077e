#pragma once
// One food field of the farm on the town field: the growth controller of a
// food record of the player state, with the storage and farm records it
// fills. The field's food grows from its start at its kind's rate up to its
// kind's stock (faster while the farm is boosted), passing through the
// kind's growth stages, which its animation node (known by tag) shows. A
// tap takes the food at once (held to the player's cap), restarts the field
// to the millisecond, queues "food/crop" and drops the food for the storage
// keeper to carry in (or lets it fade without the storage skit).

#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/growth/GrowCtrlBase.h"
#include "CastleTown/TownJobInfo.h"
#include "engine/base/Geometry.h"

namespace DataBase {
class MasterFood;
class MasterFoodAnm;
}  // namespace DataBase

namespace CslTown {


// "food/crop": the field's food taken at the tap; its answer brings the
// field's new ripe time.
class ActCmdGetFood : public ActCmdBase {
public:
    static constexpr int kCmdID = 22;
    ActCmdGetFood(int foodID, int rank, int festival) : mFoodID(foodID), mRank(rank), mFestival(festival) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

protected:
    bool writeMembers(ActCmdText& out) const override;

private:
    int mFoodID;
    int mRank;
    int mFestival;
};

class FoodGrowCtrl : public GrowCtrlBase {
public:
    static constexpr int kFoodPlaceCount = 13;
    static constexpr float kTouchWidth = 86.f;
    static constexpr float kTouchHeight = 131.25f;
    // The error kind of a storage that cannot take the crop.
    static constexpr int kErrStorageMax = 1;

    using IntermediateParam = CropParam;

    // Null without a food record.
    static FoodGrowCtrl* create(FoodInfo* food, FoodStorageInfo* storage, FarmInfo* farm,
                                MainController& controller) {
        return make<FoodGrowCtrl>(food, storage, farm, controller);
    }
    using engine::Node::init;
    bool init() override;
    void update(float dt) override;
    // The controller and its animation node together.
    void setVisible(bool visible) override;
    // The kind's growth taken anew at `now` (ms of virtual server time).
    void refresh(int64_t now) override;
    // From the first stage's share of the growth on.
    bool isTouchable() const override;
    bool touched() override;

    // The food grown up to `to`, after the stock and the player's cap.
    int calcCroppableFood(const Util::DateTime& to, IntermediateParam* out) const;
    // Takes the food grown up to `time`; true when at least 1 was taken.
    bool cropFood(const Util::DateTime& time);
    bool cropFoodCheckForSkit(const Util::DateTime& time) const { return calcCroppableFood(time, nullptr) >= 1; }
    // The crop as the storage keeper's skit makes it.
    virtual void cropProcCalledBySkit();
    void actCmdCallback(const Json::Value& answer);

    // The place of field n relative to the farm; the farm's own place for
    // an index outside the fields.
    static engine::Point getFoodOfs(int n);
    // The food kind's model ("mdl"); empty for an unknown kind.
    static std::string getModelName(int kind);
    // The growth of a kind in seconds: its stock at its rate, in minutes.
    static int64_t getGrowSec(int kind);
    // The stages a kind has reached at a progress.
    static int getGrowRank(int kind, float progress);
    // The growth stage now: 0 for none.
    int getGrowRank() const;
    // Stage `rank` (1 the first) of the field's kind, or null.
    const DataBase::MasterFoodAnm* getFoodAnm(int rank) const;
    static std::string getCropAnmName(int kind, int rank);
    static std::string getDroppedFoodAnmName(int kind, int rank);
    static void playCropSE(int cropSE, int rank);
    void displayErr(int kind) const;

    engine::Node* getAnmNode() const;
    int getShownRank() const { return mShownRank; }
    float getMinRate() const { return mMinRate; }
    FoodInfo* getFoodInfo() const { return mpFood; }
    FoodStorageInfo* getStorageInfo() const { return mpStorage; }
    FarmInfo* getFarmInfo() const { return mpFarm; }

private:
    friend class TouchNode;
    FoodGrowCtrl(FoodInfo* food, FoodStorageInfo* storage, FarmInfo* farm, MainController& controller)
        : GrowCtrlBase(controller), mpFood(food), mpStorage(storage), mpFarm(farm) {}
    bool hasKind() const { return mpFood && mpFood->mType > 0; }

    std::vector<const DataBase::MasterFoodAnm*> mStages;  // the master table's
    FoodInfo* mpFood;  // the player state's records
    FoodStorageInfo* mpStorage;
    FarmInfo* mpFarm;
    int mShownRank = -1;
    float mMinRate = 0.1f;
    std::string mDroppedAnm;
    const DataBase::MasterFood* mpKind = nullptr;  // the master table's
};

}  // namespace CslTown
