/*
 * Times the vault's treasure hunt: refresh() hands the end time to the base class, update()
 * redraws the remaining time each frame, and touched() opens the result once the hunt's progress
 * reaches 1.
 */
#include "CastleTown/growth/TreasureCtrl.h"

#include "CastleTown/MainController.h"
#include "CastleTown/ui/RemainGauge.h"

namespace CslTown {

bool TreasureCtrl::init() {
    if (!RecordGrowCtrlOf::init()) return false;
    scheduleUpdate();
    refresh(now().getPastMsec());
    return true;
}

void TreasureCtrl::refresh(int64_t nowMsec) {
    setTiming(nowMsec, getRecord()->mTreasureHuntEndTime.getPastMsec() - nowMsec, 0);
}

float TreasureCtrl::huntProgress() const {
    const VaultInfo* vault = getRecord();
    return periodProgressOf(now().getPastMsec(), vault->mTreasureHuntStartTime.getPastMsec(),
                            vault->mTreasureHuntEndTime.getPastMsec());
}

// Progress drops to 0 first, so it stays 0 without a gauge or a hunt; only a hunt that has begun
// shows its bar.
void TreasureCtrl::update(float) {
    setProgress(0.f);
    if (!getRemainGauge()) return;
    if (!isMaking()) {
        hideRemain();
        return;
    }
    setProgress(huntProgress());
    if (getProgress() > 0.f) showRemain(getRecord()->mTreasureHuntEndTime.getPastMsec() - now().getPastMsec());
    else hideRemain();
}

bool TreasureCtrl::touched() {
    if (!isMaking() || huntProgress() < 1.f) return false;
    getController().openTresureResult();
    return true;
}

}  // namespace CslTown
