/*
 * Turns the time since the vault's start into a croppable amount and shows it as a treasure box in
 * the field. refresh takes rate and cap from the master table and sets the timing; update advances
 * the progress, and a change of stage makes, upgrades or removes the box. A delivery skit
 * accompanies a new or upgraded box, and the periodic skit is paused until endCarryKeenSkit. Box
 * and periodic skit are held by tag and looked up before use, so one that has gone is simply not
 * found.
 */
#include <algorithm>

#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/VaultGrowCtrls.h"
#include "Skit/SkitAdvKeen.h"
#include "Skit/SkitManager.h"

namespace CslTown {

bool VaultCropCtrl::init() {
    if (!RecordGrowCtrlOf::init()) return false;
    scheduleUpdate();
    refresh(now().getPastMsec());
    setName(kNodeName);
    return true;
}

void VaultCropCtrl::refresh(int64_t nowMsec) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterVault* level = master ? master->mMasterVaultArray.getRecord(getRecord()->mLv, false) : nullptr;
    // Both values must be positive, as each serves as a divisor below. The other methods take
    // mbHasLevel as the sign that rate, cap and cycle are set.
    mbHasLevel = level && level->addMoney > 0 && level->maxMoney > 0;
    if (!mbHasLevel) return;
    mAddMoney = level->addMoney;
    mMaxMoney = level->maxMoney;
    // The cycle is the time the vault takes to fill.
    const int64_t cycle = static_cast<int64_t>(mMaxMoney / mAddMoney) * 60000;
    // With 10 a minute and a cap of 600 the cycle is 60 minutes, 3600000 ms; a start 20 minutes
    // ago leaves 2400000 ms. The remainder turns negative once the cycle is over.
    const int64_t start = getRecord()->mStartTime.getPastMsec();
    setTiming(nowMsec, start + cycle - nowMsec, cycle);
    // The share that one minute yields: 10 of 600 is about 0.017. Below it getNowTboxAnim shows no
    // box.
    mMinRate = static_cast<float>(mAddMoney) / static_cast<float>(mMaxMoney);
}

void VaultCropCtrl::update(float) {
    if (!mbHasLevel) return;
    updateProgress();
    updateTboxAnim();
}

int VaultCropCtrl::calcCroppableKeen(const Util::DateTime& from, const Util::DateTime& to) const {
    if (!mbHasLevel) return 0;
    const int64_t cycleSec = getCycleMsec() / 1000;
    // Clamped to the range from 0 to one cycle: a start in the future yields nothing, and a long
    // absence yields no more than one filling.
    const int64_t elapsed = std::min<int64_t>(std::max<int64_t>(0, static_cast<int64_t>(to.mPassedSec) - from.mPassedSec),
                                              cycleSec);
    // Only whole minutes count: 150 seconds at 10 a minute give 20.
    const int64_t amount = static_cast<int64_t>(mAddMoney) * (elapsed / 60);
    return static_cast<int>(std::min<int64_t>(amount, mMaxMoney));
}

bool VaultCropCtrl::getIsCropKeen() const { return calcCroppableKeen(getRecord()->mStartTime, now()) > 0; }

int VaultCropCtrl::getTboxAnimTag() const {
    return mTboxTag > 0 && getController().getNodeByTag<engine::Node>(mTboxTag) ? mTboxTag : -1;
}

const char* VaultCropCtrl::getNowTboxAnim(float progress) const {
    // Tested before the stages: at a rate of half the cap, progress 0.4 still means no box, not
    // "std02".
    if (progress < mMinRate) return "";
    if (progress > 0.666f) return "std03";
    if (progress > 0.333f) return "std02";
    if (progress > 0.f) return "std01";
    return "";
}

void VaultCropCtrl::updateTboxAnim() {
    const std::string stage = getNowTboxAnim(getProgress());
    // Nothing to do while the stage is the same and a box that is due still exists. A box that was
    // lost falls through and is made again.
    if (stage == mTboxAnm && (stage.empty() || getTboxAnimTag() > 0)) return;
    engine::Node* box = getTboxAnimTag() > 0 ? getController().getNodeByTag<engine::Node>(mTboxTag) : nullptr;
    if (!box) {
        if (!stage.empty()) makeTbox(stage.c_str());
        return;
    }
    if (!stage.empty()) {
        // The stage is only recorded here; endCarryKeenSkit plays it on the box.
        mTboxAnm = stage;
        runCarryKeenSkit(true);
        return;
    }
    // The keen was taken: the box goes and the periodic adventurer walks home.
    box->removeFromParent();
    mTboxTag = -1;
    mTboxAnm.clear();
    if (auto* periodic = getController().getNodeByTag<SkitAdvKeenPeriodic>(mPeriodicTag))
        periodic->stopSkitAndGoToInitPos();
}

void VaultCropCtrl::makeTbox(const char* stage) {
    MainController& town = getController();
    AEAnm::CreateInfo request;
    request.setModelName("TREASURE");
    request.addEquipItem("Main", 1);
    AEAnm::ChrNode* box = AEAnm::ChrNode::createUnit(request);
    if (!box) return;
    mTboxTag = town.getChrNodeTag();
    box->setTag(mTboxTag);
    mTboxAnm = stage;
    box->tryAnm(mTboxAnm);
    const engine::Point at = getPosition() + engine::Point(0.f, -15.f);
    box->setPosition(at);
    town.addNodeToFieldLayer(box, ObjNode::calcZOrder(at.y));
    // Needs the box's tag and stage set above, because it looks the box up by tag and starts no
    // delivery for an empty stage.
    runCarryKeenSkit(false);
    if (town.getNodeByTag<SkitAdvKeenPeriodic>(mPeriodicTag)) return;
    if (SkitAdvKeenPeriodic* periodic = SkitAdvKeenPeriodic::create(town, this)) {
        mPeriodicTag = town.getChrNodeTag();
        periodic->setTag(mPeriodicTag);
        periodic->setup(town.getSkitManager().getWorkerTag(kPeriodicActorSlot));
        town.addNodeToFieldLayer(periodic, -1);
        // Starts paused, since the pause in runCarryKeenSkit came before this node existed;
        // endCarryKeenSkit resumes it.
        periodic->pauseSchedulerAndActions();
    }
}

void VaultCropCtrl::pausePeriodic(bool pause) {
    auto* periodic = getController().getNodeByTag<SkitAdvKeenPeriodic>(mPeriodicTag);
    if (!periodic) return;
    if (pause) periodic->pauseSchedulerAndActions();
    else periodic->resumeSchedulerAndActions();
}

void VaultCropCtrl::runCarryKeenSkit(bool growing) {
    MainController& town = getController();
    engine::Node* box = getTboxAnimTag() > 0 ? town.getNodeByTag<engine::Node>(mTboxTag) : nullptr;
    if (box && !mTboxAnm.empty()) {
        if (SkitAdvKeenExe* delivery = SkitAdvKeenExe::create(town)) {
            delivery->setTag(town.getChrNodeTag());
            delivery->setup(this, growing ? 1 : 0, mTboxTag, mTboxAnm.c_str());
            town.addNodeToFieldLayer(delivery, -1);
            // The delivery brings the box.
            if (!growing) box->setVisible(false);
            mbCarrying = true;
        }
    }
    pausePeriodic(true);
}

void VaultCropCtrl::endCarryKeenSkit() {
    // The box may have gone during the delivery; the flag and the periodic skit are reset all the
    // same.
    if (auto* box = getTboxAnimTag() > 0 ? getController().getNodeByTag<AEAnm::AnmNode>(mTboxTag) : nullptr) {
        if (!mTboxAnm.empty()) box->tryAnm(mTboxAnm);
        box->setVisible(true);
    }
    mbCarrying = false;
    pausePeriodic(false);
}

}  // namespace CslTown
