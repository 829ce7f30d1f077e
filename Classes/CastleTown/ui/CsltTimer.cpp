/*
 * Shows the time left until a stored end, measured against the server's virtual time. Both set-up
 * calls go through `setUp`, which stores the targets, adds or reuses the label, swaps the icon and
 * finishes with a first `update`; further updates are up to the caller. The label is kept as an
 * index into the screen's list and looked up again each time. Screen and panel are plain pointers,
 * so they must stay alive as long as `update` is called.
 */
#include "CastleTown/ui/CsltTimer.h"

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/ui/CsltTimerIcon.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUIBase.h"
#include "GUI/Text/GUIFont.h"
#include "engine/ui/Widget.h"

namespace {
constexpr float kIconGap = 2.f;
constexpr int kFontType = 1;
// The letters a time label starts with, so its sheet is loaded from the start.
constexpr const char* kFirstText = "時間日";
}  // namespace

void CsltTimer::init(const Util::DateTime& end, GUIBase* screen, engine::ui::Widget* panel,
                     const std::string& labelName, const std::string& iconName, float) {
    setUp(end, screen, panel, labelName, iconName, false);
}

void CsltTimer::init2(const Util::DateTime& end, GUIBase* screen, engine::ui::Widget* panel,
                      const std::string& labelName, const std::string& iconName, float) {
    setUp(end, screen, panel, labelName, iconName, true);
}

GUIFont* CsltTimer::font() const {
    return mpScreen && mLabelIndex >= 0 ? dynamic_cast<GUIFont*>(mpScreen->getNumberFont(mLabelIndex)) : nullptr;
}

void CsltTimer::setUp(const Util::DateTime& end, GUIBase* screen, engine::ui::Widget* panel,
                      const std::string& labelName, const std::string& iconName, bool keepLabel) {
    // Another screen's list says nothing of this one's labels.
    if (screen != mpScreen) mLabelIndex = -1;
    mEnd = end;
    mpScreen = screen;
    mpPanel = panel;
    mLabelName = labelName;
    mIconName = iconName;
    mLastRefresh = Util::DateTime();
    const Util::DateTime& now = HTTPDataMediator::getVirtualServerTime();
    engine::ui::Widget* place = panel && !labelName.empty() ? GUIBase::getChildByNameRec(panel, labelName) : nullptr;
    // An end equal to the server's time to the millisecond adds no label. With `keepLabel` a
    // stored index is enough to leave the present letters as they are.
    if (screen && place && end.getPastMsec() != now.getPastMsec() && (!keepLabel || mLabelIndex < 0)) {
        GUIFont* old = font();
        if (old && old->getParent() == place) {
            // The same place again: its label starts over rather than the screen's list growing.
            old->setString(kFirstText);
        } else {
            if (old) old->removeFromParent();
            mLabelIndex = screen->addLabelASWithWidget(panel, labelName.c_str(), kFirstText, kFontType, 0);
        }
        // The pair is centred where the layout put the label, however often
        // the timer is set up again on it.
        if (place != mpOriginLabel) {
            // `placeIcon` moves this same widget, so its position is read only when the widget is
            // a new one. Reading it at every set-up would take the shifted place as the origin,
            // and the pair would drift.
            mpOriginLabel = place;
            mOrigin = place->getPosition();
        }
    }
    if (screen && panel && !iconName.empty()) {
        engine::ui::Widget* icon = GUIBase::getChildByNameRec(panel, iconName);
        // Swapped once: the animated icon becomes the picture's child.
        if (icon && !icon->getChildByName(CsltTimerIcon::kName)) screen->createCsltTimerIcon(icon);
    }
    update();
}

bool CsltTimer::update() {
    const Util::DateTime& now = HTTPDataMediator::getVirtualServerTime();
    const int64_t end = mEnd.getPastMsec();
    if (end == 0) return true;
    const int64_t left = end - now.getPastMsec();
    // With an end of 10000, a time of 9999 leaves 1 and still counts; 10000 leaves 0 and returns
    // false before the text is touched.
    if (left < 1) return false;
    GUIFont* letters = mpPanel && !mLabelName.empty() ? font() : nullptr;
    if (letters) {
        std::string text;
        CslTown::UIUtil::remainMsecToStringMinute(left, text);
        letters->setString(text.c_str());
        if (mLabelName.find("SC_time") != std::string::npos) placeIcon(letters);
    }
    mLastRefresh = now;
    return true;
}

// Runs at each update because the letters' width changes with the text. For an origin at 100,
// letters 60 wide and an icon 20 wide, the icon goes to 100 - 30 - 2 = 68 and the label to 100 +
// 10 = 110.
void CsltTimer::placeIcon(GUIFont* letters) {
    engine::ui::Widget* icon = mIconName.empty() ? nullptr : GUIBase::getChildByNameRec(mpPanel, mIconName);
    engine::ui::Widget* label = GUIBase::getChildByNameRec(mpPanel, mLabelName);
    if (!icon || !label) return;
    const float iconW = icon->getSize().width;
    const float labelW = letters->getContentSize().width;
    icon->setPositionX(mOrigin.x - labelW / 2.f - kIconGap);
    label->setPositionX(mOrigin.x + iconW / 2.f);
}
