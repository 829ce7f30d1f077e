/*
 * Grows the crop of one farm field from its start time, shows its current stage and turns a tap or
 * a skit's call into food for the player. refresh loads the kind and its stages from the master
 * data and sets the timing; update then turns progress into a rank and switches the animation when
 * that rank changes. touched and cropProcCalledBySkit both crop through cropFood, which works out
 * the yield, credits it locally, hands a command to the controller and restarts the field. Both
 * call refresh afterwards, because cropFood moves the start time but leaves the timing alone.
 */
#include "CastleTown/growth/FoodGrowCtrl.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "Skit/SkitManager.h"
#include "Skit/SkitStgCrop.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace CslTown {

namespace {

// The fields over the farm's ground, in engine points from the farm.
const engine::Point kFoodPlaces[FoodGrowCtrl::kFoodPlaceCount] = {
    {440.f, 584.f}, {520.f, 584.f}, {600.f, 584.f}, {440.f, 494.f}, {520.f, 494.f},
    {600.f, 494.f}, {440.f, 404.f}, {520.f, 404.f}, {600.f, 404.f}, {440.f, 704.f},
    {566.f, 732.f}, {490.f, 754.f}, {585.f, 804.f},
};

const engine::Color3B kFoodColour(255, 102, 0);
const engine::Color3B kWarnColour(255, 24, 24);

// Null while no master data exists, so callers test it before reading a table.
const DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

const DataBase::MasterFood* kindOf(int kind) {
    const DataBase::MasterData* m = master();
    return m ? m->mMasterFoodArray.getRecord(kind, true) : nullptr;
}

std::vector<const DataBase::MasterFoodAnm*> stagesOf(int kind) {
    std::vector<const DataBase::MasterFoodAnm*> out;
    if (const DataBase::MasterData* m = master()) m->mMasterFoodAnmArray.getRecordsByFoodType(kind, out);
    // Ranks index this list and refresh dereferences its front, so null records must go before
    // anyone sees it.
    out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
    return out;
}

// Ranks count from 1, and 0 means no stage reached yet, which gives null like a rank past the end.
// The result points at the master record and not into the vector, so a temporary list may be
// passed.
const DataBase::MasterFoodAnm* stageOf(const std::vector<const DataBase::MasterFoodAnm*>& stages, int rank) {
    return rank >= 1 && rank <= static_cast<int>(stages.size()) ? stages[rank - 1] : nullptr;
}

// The stages reached at a progress: counted from the first while each
// stage's percentage has been reached.
int rankOf(const std::vector<const DataBase::MasterFoodAnm*>& stages, float progress) {
    // Truncated, not rounded: a progress of 0.499 is 49 percent and does not reach a stage at 50.
    const int percent = static_cast<int>(progress * 100.f);
    int rank = 0;
    for (const DataBase::MasterFoodAnm* stage : stages) {
        // Stopping at the first unreached stage relies on the records coming in rising chgPer
        // order. With stages at 10, 50 and 100, a progress of 0.55 gives rank 2.
        if (stage->chgPer > percent) break;
        ++rank;
    }
    return rank;
}

TutorialManager* runningTutorial() {
    return TutorialManager::isTutorialManagerEnabled() ? Singleton<TutorialManager>::mpInstance : nullptr;
}

}  // namespace

void ActCmdGetFood::toJson(Json::Value& out) const {
    writeAct(out);
    // StaticString makes jsoncpp keep the key's pointer instead of copying the text, so these keys
    // must be literals or live as long as the value.
    out[Json::StaticString("foodID")] = mFoodID;
    out[Json::StaticString("rank")] = mRank;
    out[Json::StaticString("festival")] = mFestival;
}

// Writes the same fields as toJson straight to text, so a field added to one belongs in the other
// too. festival, foodID and rank stand in the alphabetical order in which jsoncpp keeps an
// object's members.
bool ActCmdGetFood::writeMembers(ActCmdText& out) const {
    out.member(KeyStr::KEY_ACT, getCmdString());
    out.member("festival", mFestival);
    out.member("foodID", mFoodID);
    out.member("rank", mRank);
    return true;
}

bool FoodGrowCtrl::init() {
    // The other methods dereference mpFood without a test, so a field without food data must fail
    // here.
    if (!mpFood || !GrowCtrlBase::init()) return false;
    scheduleUpdate();
    // Fills mStages and the timing before the first update needs them.
    refresh(now().getPastMsec());
    // Sixteen bytes hold "FOOD", the longest int with its sign and the terminator. Field 3 becomes
    // "FOOD03", the name touched reports to the tutorial.
    char name[16];
    std::snprintf(name, sizeof name, "FOOD%02d", mpFood->mFoodID);
    setName(name);
    return true;
}

void FoodGrowCtrl::refresh(int64_t nowMsec) {
    mpKind = kindOf(mpFood->mType);
    mStages = stagesOf(mpFood->mType);
    // The first stage's percentage is also the least progress that can be tapped: 20 gives 0.2.
    // Without stages a tenth of the cycle is enough.
    mMinRate = mStages.empty() ? 0.1f : static_cast<float>(mStages.front()->chgPer) / 100.f;
    const int64_t cycle = static_cast<int64_t>(getGrowSec(mpFood->mType)) * 1000;
    const int64_t end = mpFood->mStartTime.getPastMsec() + cycle;
    setTiming(nowMsec, end - nowMsec, cycle);
}

// A kind that grows nothing has a zero cycle, so it can never be tapped.
bool FoodGrowCtrl::isTouchable() const { return hasKind() && getCycleMsec() > 0 && getProgress() >= mMinRate; }

engine::Node* FoodGrowCtrl::getAnmNode() const {
    return getAnmNodeTag() != 0 ? getController().getNodeByTag<engine::Node>(getAnmNodeTag()) : nullptr;
}

// The animation is a separate node found by tag through the controller, so the change has to be
// passed on to it.
void FoodGrowCtrl::setVisible(bool visible) {
    GrowCtrlBase::setVisible(visible);
    if (engine::Node* node = getAnmNode()) node->setVisible(visible);
}

void FoodGrowCtrl::update(float) {
    if (!hasKind() || getCycleMsec() <= 0) return;
    updateProgress();
    // The stages of the last refresh: no table walk each frame.
    const int rank = rankOf(mStages, getProgress());
    auto* node = dynamic_cast<AEAnm::AnmNode*>(getAnmNode());
    // Leaving before mShownRank is stored matters when the node is absent: the stage is tried
    // again next frame instead of being taken as shown.
    if (rank == mShownRank || !node) return;
    mShownRank = rank;
    const DataBase::MasterFoodAnm* stage = stageOf(mStages, rank);
    if (!stage || stage->anmLoop.empty()) {
        node->setVisible(false);
        return;
    }
    if (node->tryAnm2(stage->anmStart, stage->anmLoop)) node->setVisible(true);
    const engine::Point at = getPosition();
    setRect(engine::Rect(at.x - 0.5f * kTouchWidth, at.y - 0.25f * kTouchHeight, kTouchWidth, kTouchHeight));
}

// Computes the yield at the given time without changing the field or the player. The steps run in
// order: minutes grown, boost, event, the kind's stock, then the room left in storage.
int FoodGrowCtrl::calcCroppableFood(const Util::DateTime& to, IntermediateParam* out) const {
    IntermediateParam p;
    const DataBase::MasterData* m = master();
    const DataBase::MasterFarm* farmLevel =
        m && mpFarm ? m->mMasterFarmArray.getRecord(mpFarm->mLv, false) : nullptr;
    const DataBase::MasterFood* kind = hasKind() ? kindOf(mpFood->mType) : nullptr;
    // A kind that grows nothing, or holds nothing, yields nothing.
    if (farmLevel && kind && kind->plus > 0 && kind->stock > 0) {
        const int64_t from = mpFood->mStartTime.mPassedSec;
        int64_t ripe = mpFood->mEndTime.mPassedSec;
        // The server's ripe time when it has one, else the kind's growth.
        if (ripe <= from) ripe = from + getGrowSec(mpFood->mType);
        // Growth stops at the ripe time and a clock behind the start counts as zero. With 3600
        // seconds to ripen, 5000 passed seconds count as 3600.
        const int64_t elapsed = std::max<int64_t>(0, std::min<int64_t>(ripe - from, to.mPassedSec - from));
        p.boostedSec = boostedSecOf(mpFarm->mBoostSec, mpFarm->mBoostEndTime, to, elapsed, &p.boostRemain);
        const int64_t normal = elapsed - p.boostedSec;
        // Normal and boosted time are cut to whole minutes separately, so the leftovers of the two
        // parts are not added together. boostScale is a percentage: 150 makes a boosted minute
        // worth 1.5 normal ones.
        float amount = static_cast<float>(kind->plus * wholeMinutesOf(normal)) +
                       static_cast<float>(kind->plus * wholeMinutesOf(p.boostedSec)) *
                           static_cast<float>(farmLevel->boostScale * 0.01);
        int scale = 100;
        p.event = isCastleTownEventEnabled(kind->cropSE, scale);
        if (p.event) amount = static_cast<float>(amount * scale / 100.0);
        // Applied after boost and event, so neither can lift the yield above the stock.
        amount = std::min(amount, static_cast<float>(kind->stock));
        if (const PlayerInfo* player = GetCurrentPlayerInfo()) {
            // With 950 food held, a cap of 1000 and 80 grown, the excess is 30 and 50 can be
            // cropped. With 1100 held the excess is 180 and the amount falls to -100, which the
            // clamp below turns into 0.
            p.excess = static_cast<int>(static_cast<float>(player->getFoodCount()) + amount -
                                        static_cast<float>(player->getFoodMax()));
            if (p.excess > 0) amount -= static_cast<float>(p.excess);
        }
        // Food already over the cap takes nothing away.
        p.croppable = std::max(0, static_cast<int>(amount));
        p.elapsedSec = static_cast<int>(elapsed);
        p.normalSec = static_cast<int>(normal);
    }
    if (out) *out = p;
    return p.croppable;
}

// Returns false and leaves the field growing when less than one food can be taken. A crop that
// fits only in part still restarts the field, so the part above the cap is not kept.
bool FoodGrowCtrl::cropFood(const Util::DateTime& time) {
    IntermediateParam p;
    const int amount = calcCroppableFood(time, &p);
    bool cropped = false;
    MainController& town = getController();
    if (amount < 1) {
        Sound::SoundManager::playSE4UI_Ng();
    } else {
        const int cropSE = mpKind ? mpKind->cropSE : 0;
        if (PlayerInfo* player = GetCurrentPlayerInfo()) player->addFoodCount(amount, cropSE);
        const int rank = getGrowRank();
        ActCmdGetFood cmd(mpFood->mFoodID, rank, p.event ? 1 : 0);
        cmd.setCallback(this, actcmd_selector(FoodGrowCtrl::actCmdCallback));
        town.addActCmd(cmd);
        town.setNumberEff(getPosition(), amount, kFoodColour, true, 0, 0.f, 120.f, 1.15f);
        mpFood->mStartTime = time;
        playCropSE(cropSE, rank);
        cropped = true;
    }
    // One warning a tap, however many fields the tap crops.
    if (p.excess > 0 && !town.isStorageMaxWarned()) displayErr(kErrStorageMax);
    if (p.excess > 0) town.setStorageMaxWarned(true);
    return cropped;
}

bool FoodGrowCtrl::touched() {
    TutorialManager* tutorial = runningTutorial();
    if (tutorial && !tutorial->isAbleToCrop()) return false;
    if (!isTouchable()) return false;
    // Rank and time are taken once, before the crop. After refresh the rank would describe the new
    // growth, and sharing one time makes the remaining time exactly one full cycle.
    const int rank = getGrowRank();
    const Util::DateTime time = now();
    if (!cropFood(time)) return false;
    refresh(time.getPastMsec());
    MainController& town = getController();
    const DataBase::MasterFoodAnm* stage = stageOf(mStages, rank);
    const std::string model = getModelName(mpFood->mType);
    AEAnm::ChrNode* crop = nullptr;
    // The food is already credited here, so a missing stage or model only drops the picked-up
    // crop's animation.
    if (stage && !model.empty()) {
        AEAnm::CreateInfo request;
        request.setModelName(model);
        request.addEquipItem("Main", 1);
        crop = AEAnm::ChrNode::createUnit(request);
    }
    if (crop) {
        const int tag = town.getChrNodeTag();
        crop->setTag(tag);
        crop->setAnmLoopEnabled(false);
        crop->setPosition(getPosition());
        crop->tryAnm2(stage->anmGet, stage->anmPickup);
        town.addNodeToFieldLayer(crop, getLocalZOrder());
        SkitManager& skits = town.getSkitManager();
        auto* storage = skits.getStgSkitTag() >= 1 ? town.getNodeByTag<SkitStgCrop>(skits.getStgSkitTag()) : nullptr;
        // A running storage skit takes over the dropped crop by its tag; otherwise the crop has to
        // play out and remove itself.
        if (storage) {
            storage->addCmd(0, this, tag, rank, stage->anmPickup.c_str());
        } else {
            mDroppedAnm = stage->anmPickup + "B";
            const std::string last = mDroppedAnm;
            const float length = crop->getAnmMaxSec(last);
            // The crop rests 2.5 seconds, switches to its last animation and goes after 90 percent
            // of that. A one-second animation means removal after 3.4 seconds. The lambda holds
            // its own copy of the name because it runs after touched has returned.
            crop->runAction(engine::Sequence::create(
                engine::DelayTime::create(2.5f), engine::CallFuncN::create([last](engine::Node* n) {
                    auto* model = static_cast<AEAnm::ChrNode*>(n);
                    if (!model->isCurrentAnm(last)) model->tryAnm(last);
                }),
                engine::DelayTime::create(0.9f * std::max(0.f, length)), engine::RemoveSelf::create()));
        }
    }
    if (tutorial) tutorial->foodTapCallback(getName().c_str());
    return true;
}

// Crops without the ripeness and tutorial checks of touched. The effect plays whatever cropFood
// returns.
void FoodGrowCtrl::cropProcCalledBySkit() {
    if (!hasKind()) return;
    const Util::DateTime time = now();
    // Looked up before the crop, while the rank still belongs to the grown food.
    const std::string anm = getCropAnmName(mpFood->mType, getGrowRank());
    cropFood(time);
    if (!anm.empty()) {
        if (AEAnm::AnmNode* eff = MainController::createAnmNodeOneShot(getModelName(mpFood->mType).c_str(), anm.c_str())) {
            eff->setPosition(getPosition());
            eff->setTag(-1);
            getController().addNodeToFieldLayer(eff, getLocalZOrder());
        }
    }
    refresh(time.getPastMsec());
}

// The answer's content is not read; its arrival is the cue to plan the farm-full notification
// again from the field that ripens last. The old one is cancelled first, so it also goes when no
// new one is due.
void FoodGrowCtrl::actCmdCallback(const Json::Value&) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    Util::DateTime latest;
    for (const FoodInfo* food : player->mFoods)
        if (food && latest < food->mEndTime) latest = food->mEndTime;
    NotificationCtrl::cancel(NOTIFICATION_ID_FARM_FULL);
    const int64_t seconds = static_cast<int64_t>(latest.mPassedSec) - now().mPassedSec;
    // Every field ripe already: nothing to tell later.
    if (seconds > 0) NotificationCtrl::schedule(NOTIFICATION_ID_FARM_FULL, static_cast<int>(std::min<int64_t>(seconds, INT32_MAX)));
}

engine::Point FoodGrowCtrl::getFoodOfs(int n) {
    return n >= 0 && n < kFoodPlaceCount ? kFoodPlaces[n] : engine::Point();
}

std::string FoodGrowCtrl::getModelName(int kind) {
    const DataBase::MasterData* m = master();
    const DataBase::MasterFood* food = m ? m->mMasterFoodArray.getRecord(kind, false) : nullptr;
    return food ? food->mdl : std::string();
}

// The seconds a kind takes to fill its stock at plus per minute, or 0 for one that grows nothing;
// the guard also prevents a division by zero. The division drops the remainder: a stock of 100 at
// 7 a minute gives 14 minutes, and 98 food without boost or event.
int64_t FoodGrowCtrl::getGrowSec(int kind) {
    const DataBase::MasterFood* food = kindOf(kind);
    if (!food || food->plus < 1 || food->stock < 1) return 0;
    return minutesInSec(food->stock / food->plus);
}

int FoodGrowCtrl::getGrowRank(int kind, float progress) { return rankOf(stagesOf(kind), progress); }

int FoodGrowCtrl::getGrowRank() const { return hasKind() ? rankOf(mStages, getProgress()) : 0; }

const DataBase::MasterFoodAnm* FoodGrowCtrl::getFoodAnm(int rank) const { return stageOf(mStages, rank); }

std::string FoodGrowCtrl::getCropAnmName(int kind, int rank) {
    const DataBase::MasterFoodAnm* stage = stageOf(stagesOf(kind), rank);
    return stage ? stage->anmGet : std::string();
}

std::string FoodGrowCtrl::getDroppedFoodAnmName(int kind, int rank) {
    const DataBase::MasterFoodAnm* stage = stageOf(stagesOf(kind), rank);
    return stage ? stage->anmPickup : std::string();
}

// cropSE selects more than the sound: the same value goes to the event check and to addFoodCount.
// Values not listed here play nothing.
void FoodGrowCtrl::playCropSE(int cropSE, int rank) {
    switch (cropSE) {
    case 1: Sound::SoundManager::safePlay2dSE("SE_FOOD_VAGE2"); break;
    case 2:
        if (rank >= 2) Sound::SoundManager::playSE4UI_Caw();
        else Sound::SoundManager::safePlay2dSE("SE_FOOD_EGG");
        break;
    case 3:
        if (rank >= 2) Sound::SoundManager::playSE4UI_Pig();
        else Sound::SoundManager::safePlay2dSE("SE_FOOD_EGG");
        break;
    case 4: Sound::SoundManager::safePlay2dSE(rank >= 3 ? "SE_FOOD_CHICKEN" : "SE_FOOD_EGG"); break;
    default: break;
    }
}

void FoodGrowCtrl::displayErr(int kind) const {
    if (kind == kErrStorageMax) getController().setWarnText(textOf("WARN_STORAGE_MAX").c_str(), 2.f, kWarnColour);
}

}  // namespace CslTown
