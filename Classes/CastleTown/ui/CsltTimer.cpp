#include "CastleTown/ui/CsltTimer.h"

#include <cstdio>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/ui/CsltTimerIcon.h"
#include "GUI/GUIBase.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace {
constexpr float kIconGap = 2.f;
}  // namespace

void CsltTimer::init(const Util::DateTime& end, GUIBase* screen, engine::ui::Widget* panel,
                     const std::string& labelName, const std::string& iconName, float scale) {
    setUp(end, screen, panel, labelName, iconName, scale, false);
}

void CsltTimer::init2(const Util::DateTime& end, GUIBase* screen, engine::ui::Widget* panel,
                      const std::string& labelName, const std::string& iconName, float scale) {
    setUp(end, screen, panel, labelName, iconName, scale, true);
}

void CsltTimer::setUp(const Util::DateTime& end, GUIBase* screen, engine::ui::Widget* panel,
                      const std::string& labelName, const std::string& iconName, float scale, bool keepLabel) {
    mEnd = end;
    mpScreen = screen;
    mpPanel = panel;
    mLabelName = labelName;
    mIconName = iconName;
    if (!keepLabel || !mpLabel) {
        mpLabel = nullptr;
        if (panel && !labelName.empty()) {
            mpLabel = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(panel, labelName));
            if (mpLabel) mpLabel->setScale(scale);
            // The pair is centred where the layout put the label, however
            // often the timer is set up again on it.
            if (mpLabel && mpLabel != mpOriginLabel) {
                mpOriginLabel = mpLabel;
                mOrigin = mpLabel->getPosition();
            }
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
    if (left < 1) return false;
    if (mpLabel) {
        mpLabel->setText(remainText(left));
        if (mLabelName.find("SC_time") != std::string::npos) placeIcon();
    }
    return true;
}

void CsltTimer::placeIcon() {
    engine::ui::Widget* icon = mIconName.empty() ? nullptr : GUIBase::getChildByNameRec(mpPanel, mIconName);
    if (!icon || !mpLabel) return;
    const float iconW = icon->getSize().width;
    const float labelW = mpLabel->getContentSize().width;
    icon->setPositionX(mOrigin.x - labelW / 2.f - kIconGap);
    mpLabel->setPositionX(mOrigin.x + iconW / 2.f);
}

std::string CsltTimer::remainText(int64_t msec) {
    const int64_t sec = msec > 0 ? msec / 1000 + (msec % 1000 != 0 ? 1 : 0) : 0;
    char text[48];
    const long long days = sec / 86400, h = sec / 3600 % 24, m = sec / 60 % 60, s = sec % 60;
    if (days > 0) std::snprintf(text, sizeof text, "%lldd %02lld:%02lld:%02lld", days, h, m, s);
    else std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
    return text;
}
