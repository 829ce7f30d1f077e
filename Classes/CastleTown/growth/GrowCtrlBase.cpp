/*
 * Turns the timing of a timed job into what the player sees: whole seconds left, a progress from 0
 * to 1 and a filled bar. A subclass stores start, duration and cycle through setTiming;
 * updateProgress then reads the virtual server time, stores the progress and returns the
 * milliseconds left, which showRemain hands to the bar. showRemain uses the progress last stored,
 * so it belongs after updateProgress or setProgress. The remaining helpers look up warning texts,
 * place one-shot effects on the field layer and queue requests through the town controller.
 */
#include "CastleTown/growth/GrowCtrlBase.h"

#include <algorithm>
#include <climits>

#include "Animation/AnmNode.h"
#include "CastleTown/GrowActCmd.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/ui/UIUtil.h"
#include "Util/TextManager.h"

namespace CslTown {

GrowCtrlBase::~GrowCtrlBase() { engine::safeRelease(mpRemainGauge); }

void GrowCtrlBase::onExitTransitionDidStart() {
    TouchNode::onExitTransitionDidStart();
    pauseSchedulerAndActions();
}

void GrowCtrlBase::setRemainGauge(RemainGauge* gauge) { engine::safeAssign(mpRemainGauge, gauge); }

std::string GrowCtrlBase::getEndImmDialogMsg() const { return textOf("UI_TXT_END_IMM_EGG_HATCH"); }

const Util::DateTime& GrowCtrlBase::now() const { return mController.getVServerTime(); }

// Rounding up keeps 0 for a job that is really over: 1 ms gives 1, 1000 ms gives 1 and 1001 ms
// gives 2.
int GrowCtrlBase::remainSecOf(int64_t remainMsec) {
    if (remainMsec <= 0) return 0;
    // (remain + 999) / 1000 without the sum overflowing at the top of the range.
    const int64_t seconds = remainMsec / 1000 + (remainMsec % 1000 != 0 ? 1 : 0);
    return seconds > INT_MAX ? INT_MAX : static_cast<int>(seconds);
}

int GrowCtrlBase::getRemainSec() const { return remainSecOf(getRemainMsec(now().getPastMsec())); }

float GrowCtrlBase::progressOf(int64_t remain, int64_t cycle) {
    // A cycle without length is over: no division by it.
    if (cycle <= 0 || remain <= 0) return 1.f;
    const float ratio = static_cast<float>(remain) / static_cast<float>(cycle);
    if (ratio < 0.f) return 1.f;
    // More time left than one cycle would make the result negative: 90000 ms of a 60000 ms cycle
    // gives 1.5, answered as 0. With 15000 ms left the ratio is 0.25 and the progress 0.75.
    if (ratio > 1.f) return 0.f;
    return 1.f - ratio;
}

float GrowCtrlBase::periodProgressOf(int64_t now, int64_t start, int64_t end) {
    // The integer division drops the rest, so the period can fill a little early: 1050 ms has
    // hundredths of 10 ms and reaches 1 after 1000 ms, while 525 ms gives 0.525.
    const int64_t hundredth = (end - start) / 100;
    if (hundredth <= 0) return 1.f;
    const float progress = static_cast<float>(now - start) / static_cast<float>(hundredth) / 100.f;
    return std::min(1.f, std::max(0.f, progress));
}

int64_t GrowCtrlBase::wholeMinutesOf(int64_t seconds) {
    // Not the same as an integer division for large counts: 16777259 becomes 16777260 as a float
    // and gives 279621 minutes, where integers would give 279620.
    return static_cast<int64_t>(static_cast<float>(seconds) / 60.0f);
}

int64_t GrowCtrlBase::boostedSecOf(int64_t boostSec, const Util::DateTime& boostEnd, const Util::DateTime& to,
                                   int64_t elapsed, int64_t* remainOut) {
    const int64_t remain = static_cast<int64_t>(boostEnd.mPassedSec) - to.mPassedSec;
    // Stored before any clamping, so it is negative when the boost ended before `to`.
    if (remainOut) *remainOut = remain;
    int64_t boosted = boostSec;
    // Only the part of the boost after `to` is cut off. With 3600 boosted seconds ending 600 after
    // `to`, 3000 remain; an elapsed time of 1800 then holds the result to 1800.
    if (remain > 0) boosted -= remain;
    // A boost longer than the time counted, or a record gone wrong, must not
    // count more than passed nor take any away.
    return std::min(std::max<int64_t>(0, elapsed), std::max<int64_t>(0, boosted));
}

int64_t GrowCtrlBase::updateProgress() {
    const int64_t remain = std::max<int64_t>(0, getRemainMsec(now().getPastMsec()));
    mProgress = progressOf(remain, mCycleMsec);
    return remain;
}

void GrowCtrlBase::showRemain(int64_t remain) {
    if (!mpRemainGauge) return;
    if (!mpRemainGauge->isVisible()) mpRemainGauge->setVisible(true);
    mpRemainGauge->setTitleStr(getRemainGaugeTitle().c_str(), false);
    mpRemainGauge->setRemain(std::max<int64_t>(0, remain), mProgress);
}

void GrowCtrlBase::hideRemain() {
    if (mpRemainGauge && mpRemainGauge->isVisible()) mpRemainGauge->setVisible(false);
}

std::string GrowCtrlBase::getErrStr(EGrowErr err) const {
    const char* id = nullptr;
    switch (err) {
    case GROW_ERR_NONE: return std::string();
    case GROW_ERR_LESS_KEEN: id = "WARN_LESS_KEEN_FMT"; break;
    case GROW_ERR_LESS_FOOD: id = "WARN_LESS_FOOD_FMT"; break;
    case GROW_ERR_LESS_KEEN_MAX: id = "WARN_LESS_KEEN_MAX"; break;
    case GROW_ERR_LESS_FOOD_MAX: id = "WARN_LESS_FOOD_MAX"; break;
    case GROW_ERR_MAKE_NOT_END: id = "WARN_MAKE_NOT_END"; break;
    case GROW_ERR_MAKE_NO_NEXT: id = "WARN_MAKE_NO_NEXT"; break;
    case GROW_ERR_SKL_LESS_UNIT_LV: id = "WARN_SKL_LESS_UNIT_LV"; break;
    case GROW_ERR_SKL_LESS_LAB_LV: id = "WARN_SKL_LESS_LAB_LV"; break;
    case GROW_ERR_LESS_RARE_BUGU_COUPON: id = "WARN_LESS_RARE_BUGU_COUPON"; break;
    case GROW_ERR_LESS_KIBIDANGO: id = "WARN_LESS_KIBIDANGO"; break;
    case GROW_ERR_LESS_CSL_LV: id = "WARN_LESS_CSL_LV"; break;
    // The enum has a fixed int type, so callers may cast other ints to it; those arrive here.
    default: id = "WARN_GROWCTRL_UNKNOWN"; break;
    }
    return textOf(id);
}

bool GrowCtrlBase::isHoldableLength(const Util::DateTime& now, int minutes) {
    // The sum is made in 64 bits and then compared. From 2147483000, 10 minutes end at 2147483600
    // and fit; 11 minutes end at 2147483660 and are refused.
    return minutes >= 0 && static_cast<int64_t>(now.mPassedSec) + static_cast<int64_t>(minutes) * 60 <= INT32_MAX;
}

void GrowCtrlBase::remainMsecToString(long long msec, std::string& out) { UIUtil::remainMsecToString(msec, out); }

void GrowCtrlBase::setTouchEffWithModelAnm(const char* model, const char* anm, const engine::Point& offset,
                                           bool additive) {
    AEAnm::AnmNode* node = MainController::createAnmNodeOneShot(model, anm);
    if (!node) return;
    // The effect is added to the field layer and not to this node, so place and drawing order are
    // copied once and do not follow later changes.
    node->setPosition(getPosition() + offset);
    node->setLocalZOrder(getLocalZOrder());
    if (additive) node->setAdditionalBlend();
    node->setTag(-1);
    mController.addNodeToFieldLayer(node, -1);
}

void GrowCtrlBase::setTouchEff(const char* anm, const engine::Point& offset, bool additive) {
    setTouchEffWithModelAnm("UI_CST", anm, offset, additive);
}

int GrowCtrlBase::secondsUntil(const Util::DateTime& end) const {
    return remainSecOf(end.getPastMsec() - now().getPastMsec());
}

void GrowCtrlBase::sendGrowth(int cmdID, const Json::Value& members, engine::Ref* target,
                              SEL_ActCmdCallback callback) const {
    ActCmdGrowth cmd(cmdID, members);
    // Bound before the command is queued, and only when both target and callback are given.
    if (target && callback) cmd.setCallback(target, callback);
    mController.addActCmd(cmd);
}

// The result is never empty, so a caller that tests for an empty message finds one only where no
// lookup was made, as for GROW_ERR_NONE.
std::string GrowCtrlBase::textOf(const char* textID) {
    const Util::TextManager* texts = Util::TextManager::getInstance();
    const char* text = texts && textID ? texts->getText(textID) : nullptr;
    // A text the tables lack, or an empty one, shows as a space: never its id.
    return text && *text ? text : " ";
}

}  // namespace CslTown
