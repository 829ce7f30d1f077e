/*
 * Watches one guard's time each frame and keeps the guard's character, the post's own bar and the
 * leaving skit in step with it. init builds the hidden bar and starts the updates; update compares
 * the present validity with that of the last frame to catch the moment the guard leaves.
 */
#include "CastleTown/growth/GuardCtrl.h"

#include <algorithm>

#include "Animation/AnmNode.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ui/RemainGauge.h"
#include "Skit/SkitManager.h"

namespace CslTown {

std::string GuardCtrl::gaugeTitle() { return textOf("UI_TM_GAUGE_GUARD_END"); }

bool GuardCtrl::init() {
    if (!GrowCtrlBase::init()) return false;
    // Hidden, and titled when first shown: most guards' bars never are.
    RemainGauge* gauge = RemainGauge::create(getController());
    if (!gauge) return false;
    gauge->setVisible(false);
    addChild(gauge);
    mpChildNode = gauge;
    scheduleUpdate();
    refresh(now().getPastMsec());
    return true;
}

void GuardCtrl::refresh(int64_t nowMsec) {
    // Without a record the duration is 0. The cycle stays 0 because update sets the progress
    // itself from the record's period.
    setTiming(nowMsec, mpGuard ? mpGuard->mGuardTime.getPastMsec() - nowMsec : 0, 0);
}

bool GuardCtrl::isValid() const {
    // The end millisecond still counts as on duty; the next one does not.
    return mpGuard && mpGuard->mPlaceFlg >= 1 && now().getPastMsec() <= mpGuard->mGuardTime.getPastMsec();
}

AEAnm::AnmNode* GuardCtrl::getAEAnmNode() const {
    return getAnmNodeTag() != 0 ? getController().getNodeByTag<AEAnm::AnmNode>(getAnmNodeTag()) : nullptr;
}

void GuardCtrl::update(float) {
    const bool valid = isValid();
    SkitManager& skits = getController().getSkitManager();
    // Needs a valid frame before it, so a post created after its guard's end starts no skit.
    if (mbWasValid && !valid) skits.runSkit(mType == kTypeVault ? kVaultLeaveSkit : kStorageLeaveSkit);
    mbWasValid = valid;
    // The cast holds because init is the only place that sets mpChildNode, and it stores a
    // RemainGauge.
    auto* gauge = static_cast<RemainGauge*>(mpChildNode);
    AEAnm::AnmNode* guard = getAEAnmNode();
    setProgress(0.f);
    if (!valid) {
        if (guard) guard->setVisible(skits.getSkitTag(kVaultLeaveSkit) > 0 || skits.getSkitTag(kStorageLeaveSkit) > 0);
        if (gauge) gauge->setVisible(false);
        return;
    }
    if (guard) {
        if (!guard->isVisible()) guard->setVisible(true);
        if (!guard->isCurrentAnm("act")) guard->tryAnm("act");
    }
    if (!gauge) return;
    const int64_t at = now().getPastMsec();
    const int64_t end = mpGuard->mGuardTime.getPastMsec();
    setProgress(periodProgressOf(at, mpGuard->mCreateDate.getPastMsec(), end));
    if (getProgress() > 0.f) gauge->setRemain(std::max<int64_t>(0, end - at), getProgress());
    // At the moment of creation the progress is 0 and the bar stays hidden. A quarter through the
    // period it is 0.25, and the bar shows if the flag allows it.
    const bool shown = getProgress() > 0.f && mbFlag;
    if (shown && !mbGaugeTitled) {
        gauge->setTitleStr(gaugeTitle().c_str(), true);
        mbGaugeTitled = true;
    }
    gauge->setVisible(shown);
}

}  // namespace CslTown
