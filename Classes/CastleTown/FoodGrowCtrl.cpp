/*
 * Turns a food entry's start and end times into a growth stage and handles the harvest of a ripe
 * field. A touch reads the stage first, then restarts the field's times, and only then puts a crop
 * node on the field layer to play the stage's animations. The crop goes to the storage skit when
 * there is one; otherwise it removes itself after a timed sequence.
 */
#include "CastleTown/FoodGrowCtrl.h"

#include <vector>

#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "Skit/SkitManager.h"
#include "Skit/SkitStgCrop.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace CslTown {

namespace {

// Three rows over the farm's field, front row first.
const engine::Point kFoodPlaces[FoodGrowCtrl::kFoodPlaceCount] = {
    {-120.f, 40.f}, {-60.f, 40.f}, {0.f, 40.f},  {60.f, 40.f},  {120.f, 40.f},
    {-90.f, 70.f},  {-30.f, 70.f}, {30.f, 70.f}, {90.f, 70.f},
    {-90.f, 100.f}, {-30.f, 100.f}, {30.f, 100.f}, {90.f, 100.f},
};

// The list is empty without master data, which callers see as rank 0.
std::vector<const DataBase::MasterFoodAnm*> stagesOf(int kind) {
    std::vector<const DataBase::MasterFoodAnm*> out;
    if (const DataBase::MasterData* master = DataBase::MasterData::existingMasterData())
        master->mMasterFoodAnmArray.getRecordsByFoodType(kind, out);
    return out;
}

}  // namespace

bool FoodGrowCtrl::isTouchable() const {
    // An end time of 0 seconds is never ripe; otherwise the field is ripe from the exact moment of
    // its end time.
    return mpFood && mpFood->mType > 0 && mpFood->mEndTime.mPassedSec > 0 && !(now() < mpFood->mEndTime);
}

int FoodGrowCtrl::getGrowRank() const {
    if (!mpFood) return 0;
    const int64_t start = mpFood->mStartTime.getPastMsec();
    const int64_t span = mpFood->mEndTime.getPastMsec() - start;
    const int64_t passed = now().getPastMsec() - start;
    // Whole percent, rounded down and held between 0 and 100: 45 s into a 60 s span gives 75. An
    // empty or negative span counts as fully grown, which also avoids dividing by zero.
    const int percent = span <= 0 || passed >= span ? 100 : passed <= 0 ? 0 : static_cast<int>(passed * 100 / span);
    int rank = 0;
    // touched() uses this count as a 1-based index into the same list, which fits only while the
    // records come in rising chgPer order: with 0, 50 and 100, 75 percent gives 2.
    for (const DataBase::MasterFoodAnm* stage : stagesOf(mpFood->mType))
        if (stage && stage->chgPer <= percent) ++rank;
    return rank;
}

bool FoodGrowCtrl::touched() {
    if (!isTouchable()) return false;
    // Must be read before the times are reset below, or the rank would be that of a field just
    // started.
    const int rank = getGrowRank();
    const std::vector<const DataBase::MasterFoodAnm*> stages = stagesOf(mpFood->mType);
    const DataBase::MasterFoodAnm* stage = rank >= 1 && rank <= static_cast<int>(stages.size()) ? stages[rank - 1] : nullptr;
    MainController& town = getController();
    // The field grows again from the crop.
    const int64_t span = mpFood->mEndTime.getPastMsec() - mpFood->mStartTime.getPastMsec();
    mpFood->mStartTime = now();
    // The same length of growth again: a 60 s field is ripe 60 s after the touch.
    mpFood->mEndTime.setPastMsec(now().getPastMsec() + (span > 0 ? span : 0));
    refresh(now().getPastMsec());
    const std::string model = getModelName(mpFood->mType);
    // The field has already restarted by here, so a crop that can't be shown still reports a
    // handled touch.
    if (!stage || model.empty()) return true;
    AEAnm::CreateInfo request;
    request.setModelName(model);
    request.addEquipItem("Main", 1);
    AEAnm::ChrNode* crop = AEAnm::ChrNode::createUnit(request);
    if (!crop) return true;
    // The skit command below carries this tag rather than the node's pointer.
    const int tag = town.getChrNodeTag();
    crop->setTag(tag);
    crop->setAnmLoopEnabled(false);
    crop->setPosition(getPosition());
    crop->tryAnm2(stage->anmGet, stage->anmPickup);
    town.addNodeToFieldLayer(crop, ObjNode::calcZOrder(getPositionY()));
    SkitManager& skits = town.getSkitManager();
    auto* storage = skits.getStgSkitTag() >= 1 ? town.getNodeByTag<SkitStgCrop>(skits.getStgSkitTag()) : nullptr;
    if (storage) {
        storage->addCmd(0, this, tag, rank, stage->anmPickup.c_str());
        return true;
    }
    // Without the skit, the crop waits 2.5 s, switches to the "B" animation unless it already
    // plays, and goes after 0.9 of its length: a 2 s animation ends it at 4.3 s.
    const std::string last = stage->anmPickup + "B";
    const float length = crop->getAnmMaxSec(last);
    crop->runAction(engine::Sequence::create(
        engine::DelayTime::create(2.5f), engine::CallFuncN::create([last](engine::Node* n) {
            auto* model = static_cast<AEAnm::ChrNode*>(n);
            if (!model->isCurrentAnm(last)) model->tryAnm(last);
        }),
        engine::DelayTime::create(0.9f * (length > 0.f ? length : 0.f)), engine::RemoveSelf::create()));
    return true;
}

engine::Point FoodGrowCtrl::getFoodOfs(int n) {
    return n >= 0 && n < kFoodPlaceCount ? kFoodPlaces[n] : kFoodPlaces[0];
}

std::string FoodGrowCtrl::getModelName(int kind) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterFood* food = master ? master->mMasterFoodArray.getRecord(kind, false) : nullptr;
    return food ? food->mdl : std::string();
}

}  // namespace CslTown
