/*
 * Counts a boost down against the virtual server time and shows what is left on a gauge of its
 * own. init makes the gauge, then update works from the record each frame, so a record handed over
 * later is picked up without a restart. The flag kept from the frame before is what turns the
 * boost's end into a single event.
 */
#include "CastleTown/growth/BoostCtrl.h"

#include "CastleTown/MainController.h"
#include "CastleTown/ui/RemainGauge.h"
#include "Skit/SkitManager.h"

namespace CslTown {

bool BoostCtrl::init() {
    if (!GrowCtrlBase::init()) return false;
    // Hidden: showRemain titles it as it shows it.
    RemainGauge* gauge = RemainGauge::create(getController());
    if (!gauge) return false;
    addChild(gauge);
    setRemainGauge(gauge);
    scheduleUpdate();
    refresh(now().getPastMsec());
    return true;
}

void BoostCtrl::refresh(int64_t nowMsec) {
    setTiming(nowMsec, mpBoost ? mpBoost->mBoostEndTime.getPastMsec() - nowMsec : nowMsec, 0);
}

// Whole seconds are compared, so a boost that ends within the current second already counts as
// over.
bool BoostCtrl::isActive() const { return mpBoost && now().mPassedSec < mpBoost->mBoostEndTime.mPassedSec; }

std::string BoostCtrl::getRemainGaugeTitle() const { return titleOf(mpBoost); }

std::string BoostCtrl::titleOf(const BoostInfo* boost) {
    if (!boost) return std::string();
    std::string title = textOf("UI_TM_GAUGE_GOHAN");
    const std::string::size_type at = title.find("%d");
    if (at != std::string::npos) title.replace(at, 2, std::to_string(boost->mEffScale));
    return title;
}

void BoostCtrl::update(float) {
    setProgress(0.f);
    if (!getRemainGauge()) return;
    if (isActive()) {
        const int64_t at = now().getPastMsec();
        setProgress(periodProgressOf(at, mpBoost->mBoostStartTime.getPastMsec(), mpBoost->mBoostEndTime.getPastMsec()));
        if (getProgress() > 0.f) showRemain(mpBoost->mBoostEndTime.getPastMsec() - at);
        else hideRemain();
    } else {
        hideRemain();
        if (mbWasActive) getController().getSkitManager().runSkit(kBoostEndSkit);
    }
    // Stored after the test above, so the skit starts on the one frame where the boost changes
    // from active to over. A boost already over at creation starts none.
    mbWasActive = isActive();
}

}  // namespace CslTown
