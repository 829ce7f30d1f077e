#include "CastleTown/ui/CsltTimer.h"

#include <cstdio>

#include "CastleTown/ui/CsltTimerIcon.h"
#include "CastleTown/HTTPDataMediator.h"
#include "GUI/GUIBase.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

void CsltTimer::init(const Util::DateTime& target, GUIBase* screen, engine::ui::Widget* holder,
                     const char* timeLabelName, const char* iconName, float scale) {
    mTarget = target;
    mpLabel = nullptr;
    if (!holder) return;
    if (timeLabelName && *timeLabelName) {
        mpLabel = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(holder, timeLabelName));
        if (mpLabel) mpLabel->setScale(scale);
    }
    if (screen && iconName && *iconName) {
        engine::ui::Widget* icon = GUIBase::getChildByNameRec(holder, iconName);
        // Swapped once: the animated icon becomes the picture's child.
        if (icon && !icon->getChildByName(CsltTimerIcon::kName)) screen->createCsltTimerIcon(icon);
    }
    update();
}

bool CsltTimer::update() {
    const int64_t target = mTarget.getPastMsec();
    const int64_t left = target - HTTPDataMediator::getVirtualServerTime().getPastMsec();
    if (mpLabel) mpLabel->setText(target > 0 ? remainText(left) : std::string());
    return target > 0 && left > 0;
}

std::string CsltTimer::remainText(int64_t msec) {
    const int64_t sec = msec > 0 ? (msec + 999) / 1000 : 0;
    char text[48];
    const long long days = sec / 86400, h = sec / 3600 % 24, m = sec / 60 % 60, s = sec % 60;
    if (days > 0) std::snprintf(text, sizeof text, "%lldd %02lld:%02lld:%02lld", days, h, m, s);
    else std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
    return text;
}
