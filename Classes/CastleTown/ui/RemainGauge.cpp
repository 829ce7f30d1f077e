/*
 * Drives a time bar with two frames, one for a running job and one for a finished job. create runs
 * init, which finds the layout's widgets, builds the title texts and leaves the bar hidden. A job
 * then shows the bar, gives it a title and feeds setRemain, which picks the frame and sets bar and
 * time label. setVisible comes before setTitleStr, because it reopens the title for writing.
 * Nothing here counts time down: the figures move when setRemain is called.
 */
#include "CastleTown/ui/RemainGauge.h"

#include "CastleTown/ui/UIUtil.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "Util/LabelASFont.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

// Decorated texts are built at half width on screens wider than this.
constexpr float kHalfWidthScreen = 1136.f;
// Four steps make one pulse, so the finished picture swells and shrinks once in 0.4 seconds.
constexpr float kPulseStepSec = 0.1f;

float widgetScale() { return getWidgetScaleOnScreen(); }

}  // namespace

RemainGauge::RemainGauge(MainController& controller)
    : GUIBase("RmnBar", kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityFieldBar, GUI_OPEN_EFFECT_NONE),
      mController(controller) {}

RemainGauge* RemainGauge::create(MainController& controller) {
    auto* gauge = new RemainGauge(controller);
    if (!gauge->init()) {
        gauge->release();
        return nullptr;
    }
    gauge->autorelease();
    return gauge;
}

// A widget missing from the layout does not fail init: its pointer stays null and later methods
// test for that.
bool RemainGauge::init() {
    if (!GUIBase::init()) return false;
    engine::ui::Widget* root = getRootWidget();
    mpGrowFrame = getChildByNameRec(root, "grow_frame");
    mpFinishFrame = getChildByNameRec(root, "finish_frame");
    mpBar = dynamic_cast<engine::ui::LoadingBar*>(getChildByNameRec(mpGrowFrame, "gauge_time"));
    // Both frames start off, so neither shows before setRemain has picked one.
    for (engine::ui::Widget* frame : {mpGrowFrame, mpFinishFrame})
        if (frame) setEnabledAndVisibility(frame, false, false);
    const float scale = widgetScale();
    mpGrowTitle = getChildByNameRec(mpGrowFrame, "text");
    if (mpGrowTitle) {
        mpGrowTitleText = createGUIStFont2Cache(mpGrowTitle, "");
        if (mpGrowTitleText && scale > 0.f) mpGrowTitleText->setScale(mpGrowTitleText->getScale() / scale);
    }
    // setRemain overwrites this starting text; a negative index makes it skip the label.
    mTimeLabelIndex = addLabelASWithWidget(root, kTimeLabel, "時間日", 1, 0, engine::Color3B(255, 255, 255));
    mpFinishTitle = getChildByNameRec(mpFinishFrame, "text");
    if (mpFinishTitle) {
        mpFinishTitleText = createGUIStFont2Cache(mpFinishTitle, "");
        if (mpFinishTitleText && scale > 0.f) mpFinishTitleText->setScale(mpFinishTitleText->getScale() / scale);
    }
    if (engine::ui::Widget* image = getChildByNameRec(mpFinishFrame, "finish_image")) {
        // The cycle ends at scale 1, so it repeats without a jump.
        image->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(kPulseStepSec, 0.95f), engine::ScaleTo::create(kPulseStepSec, 1.f),
            engine::ScaleTo::create(kPulseStepSec, 1.05f), engine::ScaleTo::create(kPulseStepSec, 1.f))));
    }
    // The bar stands on the town field, not on the interface layer.
    if (root && scale > 0.f) root->setScale(root->getScale() / scale);
    setVisible(false);
    return true;
}

// The flag drops even when the visibility stays the same, so calling this every frame would let
// every unforced title be rebuilt.
void RemainGauge::setVisible(bool visible) {
    GUIBase::setVisible(visible);
    mbTitleSet = false;
}

// The caller must store the result, since the old text has left its label and its pointer must not
// be used again.
GUIStFont2Cache* RemainGauge::retitle(engine::ui::Widget* label, GUIStFont2Cache* old, const char* title, bool fit) {
    if (old) old->removeFromParent();
    GUIStFont2Cache* text =
        fit ? createGUIStFont2CacheWithStretch(label, title, true, false) : createGUIStFont2Cache(label, title);
    const float scale = widgetScale();
    if (text && scale > 0.f) {
        // The height is set outright, but the width multiplies what the builder chose, which keeps
        // a fitted title fitted. At screen scale 0.5 a text of width scale 0.8 gets 1.6, or 3.2 on
        // a frame wider than 1136.
        text->setScaleY(1.f / scale);
        float sx = text->getScaleX() * (1.f / scale);
        if (engine::Director::getInstance()->getFrameSize().width > kHalfWidthScreen) sx *= 2.f;
        text->setScaleX(sx);
    }
    return text;
}

void RemainGauge::drawTitleAhead(const std::string& title, bool finishFrame) {
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromJsonFile(kLayoutFile);
    if (!root) return;
    // As retitle draws them: the working frame's fitted to its width.
    engine::ui::Widget* label = getChildByNameRec(getChildByNameRec(root, finishFrame ? "finish_frame" : "grow_frame"), "text");
    // This choice mirrors the fit argument in setTitleStr; change both together.
    if (finishFrame) createGUIStFont2Cache(label, title.c_str());
    else createGUIStFont2CacheWithStretch(label, title.c_str(), true, false);
}

// After "A", an unforced "B" is dropped until setVisible is called. A null title is written as an
// empty one.
void RemainGauge::setTitleStr(const char* title, bool force) {
    if (!force && mbTitleSet) return;
    const char* text = title ? title : "";
    if (mpGrowTitle) mpGrowTitleText = retitle(mpGrowTitle, mpGrowTitleText, text, true);
    if (mpFinishTitle) mpFinishTitleText = retitle(mpFinishTitle, mpFinishTitleText, text, false);
    mbTitleSet = true;
}

void RemainGauge::setRemain(long long remainMsec, float progress) {
    if (!mpGrowFrame || !mpFinishFrame) return;
    // Exactly 0 counts as finished; 1 ms left still shows the working frame.
    const bool finished = remainMsec <= 0;
    setEnabledAndVisibility(mpGrowFrame, !finished, !finished);
    setEnabledAndVisibility(mpFinishFrame, finished, finished);
    // Kept within 0 .. 1 (a NaN reads 0) before it becomes a whole percent.
    const float fraction = progress >= 0.f ? (progress <= 1.f ? progress : 1.f) : 0.f;
    // Adding 0.5 rounds to the nearest percent: 0.333 gives 33.8, cut to 33, and 0.996 gives
    // 100.1, cut to 100.
    if (mpBar) mpBar->setPercent(static_cast<int>(fraction * 100.f + 0.5f));
    if (mTimeLabelIndex >= 0) {
        std::string text;
        UIUtil::remainMsecToString(remainMsec, text);
        setLabelString(mTimeLabelIndex, text.c_str());
    }
}

// Reads the frame's own visibility, not the bar's; both queries are false until the first
// setRemain.
bool RemainGauge::isWorkingShown() const { return mpGrowFrame && mpGrowFrame->isVisible(); }
bool RemainGauge::isFinishedShown() const { return mpFinishFrame && mpFinishFrame->isVisible(); }

}  // namespace CslTown
