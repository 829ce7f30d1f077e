// The town's time and date texts and the checked substitution every
// downloaded format goes through.
#include <algorithm>
#include <cmath>
#include <string>

#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUIBase.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "Util/DateTime.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

// Widths above two digits would let a downloaded format ask for any length.
constexpr int kMaxWidth = 99;

// Appends value right-aligned to out in a field of the given width. A value as long as the width
// or longer goes in whole, so nothing is ever cut and width 0 means no padding. With fill '0' and
// width 4, "-5" becomes "-005"; with spaces it becomes "  -5".
void pad(std::string& out, const std::string& value, int width, char fill) {
    if (static_cast<int>(value.size()) < width) {
        // Zeros go after a minus sign, as printf puts them.
        if (fill == '0' && !value.empty() && value[0] == '-') {
            out += '-';
            out.append(static_cast<std::size_t>(width) - value.size(), '0');
            out.append(value, 1, std::string::npos);
            return;
        }
        out.append(static_cast<std::size_t>(width) - value.size(), fill);
    }
    out += value;
}

}  // namespace

// Walks the format once and hands the arguments out strictly in order, one to each complete
// specifier. The format is never passed to printf, so a wrong specifier ends up as visible text
// instead of reading a missing argument. "%02d:%02d" with {9, 5} gives "09:05". A null format
// gives an empty string.
std::string UIUtil::formatText(const char* format, std::initializer_list<FormatArg> args) {
    std::string out;
    if (!format) return out;
    const FormatArg* next = args.begin();
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        // Reading p[1] stays inside the string: p stands on a "%", so the next character is at
        // worst the terminator.
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        // "%" ["0"] [width of 1 or 2 digits] ("d" | "s")
        const char* q = p + 1;
        const bool zero = *q == '0';
        if (zero) ++q;
        int width = 0, digits = 0;
        // Two digits at most are read, so width cannot overflow. In "%100d" the loop stops on the
        // last 0, which is neither "d" nor "s", and the whole specifier stays in the output as
        // text.
        while (*q >= '0' && *q <= '9' && digits < 2) {
            width = width * 10 + (*q - '0');
            ++q;
            ++digits;
        }
        const bool numberSpec = *q == 'd';
        const bool textSpec = *q == 's';
        if ((!numberSpec && !textSpec) || (*q >= '0' && *q <= '9') || width > kMaxWidth) {
            // Not one of ours: the "%" stays and the rest is read as text.
            out += *p++;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(q + 1 - p);
        // With the arguments used up, the specifier is copied as it stands, so "%d/%d" with {3}
        // gives "3/%d".
        if (next == args.end()) {
            out.append(p, length);
        } else {
            // The argument is consumed even when its type does not fit, which keeps later
            // specifiers in step with theirs: "%s %d" with {3, 4} gives "%s 4".
            const FormatArg& value = *next++;
            if (numberSpec && !value.isText) pad(out, std::to_string(value.number), width, zero ? '0' : ' ');
            else if (textSpec && value.isText) pad(out, value.text, width, ' ');
            else out.append(p, length);
        }
        p += length;
    }
    return out;
}

// A missing manager, a null ID, an unknown ID and a null text all come back as an empty string.
// Callers can therefore join the result without a check, or test it with empty() as the date and
// time functions below do.
std::string UIUtil::textOf(const char* textID) {
    const Util::TextManager* texts = Util::TextManager::getInstance();
    if (!texts || !textID || !texts->isExist(textID)) return std::string();
    const char* text = texts->getText(textID);
    return text ? text : "";
}

// Parts that are zero are left out, so 1500 minutes give one day and one hour (1500 / 1440 = 1,
// 1500 / 60 % 24 = 1) and no minutes. Zero or negative minutes give an empty string.
std::string UIUtil::minutesToDurationString(int minutes) {
    std::string out;
    const int days = minutes / 1440, hours = minutes / 60 % 24, mins = minutes % 60;
    if (days > 0) out += std::to_string(days) + textOf("TIME_DAY");
    if (hours > 0) out += std::to_string(hours) + textOf("TIME_HOUR");
    if (mins > 0) out += std::to_string(mins) + textOf("TIME_MINUTE");
    return out;
}

namespace {

// Whole seconds, rounded up, of a remaining time; 0 when negative. Written
// without msec + 999, which would overflow at the top of the range.
long long ceilSeconds(long long msec) {
    if (msec <= 0) return 0;
    // 1001 msec give 1 + 1 = 2 seconds, while 1000 give exactly 1.
    return msec / 1000 + (msec % 1000 != 0 ? 1 : 0);
}

}  // namespace

// Shows the two largest units that matter: days and hours, hours and minutes, or minutes and
// seconds. Rounding happens before the unit is chosen, so 3599001 msec count as 3600 seconds and
// read as 1 hour 0 minutes, not 59 minutes 60 seconds. A time that has run out reads as 0 minutes
// 0 seconds.
void UIUtil::remainMsecToString(long long msec, std::string& out) {
    const long long s = ceilSeconds(msec);
    if (s >= 86400) out = formatText(textOf("REMAIN_FMT_DAY_HOUR"), {s / 86400, s / 3600 % 24});
    else if (s / 3600 < 1) out = formatText(textOf("REMAIN_FMT_MIN_SEC"), {s / 60 % 60, s % 60});
    else out = formatText(textOf("REMAIN_FMT_HOUR_MIN"), {s / 3600, s / 60 % 60});
}

// Unlike remainMsecToString, this adds minutes to the days and shows seconds only in the last
// minute: 90061 seconds give 1 day, 1 hour, 1 minute, and 125 seconds give just 2 minutes.
void UIUtil::remainMsecToStringMinute(long long msec, std::string& out) {
    const long long s = ceilSeconds(msec);
    if (s >= 86400) out = formatText(textOf("REMAIN_FMT_DAY_HOUR_MIN"), {s / 86400, s / 3600 % 24, s / 60 % 60});
    else if (s >= 3600) out = formatText(textOf("REMAIN_FMT_HOUR_MIN"), {s / 3600, s / 60 % 60});
    else if (s >= 60) out = formatText(textOf("REMAIN_FMT_MIN"), {s / 60});
    else out = formatText(textOf("REMAIN_FMT_SEC"), {s});
}

void UIUtil::remainSecToStringSec(long long sec, std::string& out) {
    const long long m = sec / 60, h = m / 60;
    // Days by the hours in single precision, rounded up: 25 hours are 2 days.
    const long long d = static_cast<long long>(std::ceil(static_cast<float>(h) / 24.f));
    // True from 25 whole hours on: 90000 seconds are 1500 minutes or 25 hours, and 25 / 24 rounds
    // up to 2.
    if (d >= 2) {
        out = std::to_string(d) + textOf("TIME_DAY");
        return;
    }
    // Exactly 24 whole hours round to d = 1 and pass the test above. Without this case they would
    // be written as hours and minutes.
    if (h == 24) {
        out = "1" + textOf("TIME_DAY");
        return;
    }
    out.clear();
    if (h > 0) out += std::to_string(h) + textOf("TIME_HOUR");
    // The minutes never fall below 1, so the last 59 seconds, zero and negative times all read as
    // 1 minute.
    out += std::to_string(std::max(1LL, h > 0 ? m % 60 : m)) + textOf("TIME_MINUTE");
}

void UIUtil::setTimeFormatString(const Util::DateTime& time, std::string& out) {
    const std::string format = textOf("TIME_TIME_FORMAT");
    // A missing format clears out, unlike setDateFormatString, which then leaves it alone.
    out = format.empty() ? std::string() : formatText(format, {time.mHour, time.mMin});
}

void UIUtil::setDateFormatString(const Util::DateTime& time, std::string& out) {
    static const char* const kDays[] = {"DAYS_SUNDAY",   "DAYS_MONDAY", "DAYS_TUESDAY", "DAYS_WEDNESDAY",
                                        "DAYS_THURSDAY", "DAYS_FRIDAY", "DAYS_SATURDAY"};
    const std::string format = textOf("TIME_DATE_FORMAT");
    const int weekday = time.GetDayOfWeek();
    // The range check keeps an unexpected weekday from indexing past kDays, whose order requires 0
    // to be Sunday.
    const std::string day = weekday >= 0 && weekday < 7 ? textOf(kDays[weekday]) : std::string();
    // Without a format or a weekday name, out keeps what the caller had in it.
    if (format.empty() || day.empty()) return;
    // Arguments are matched by position, so the text must use month, day and weekday name in this
    // order, as two "%d" and then a "%s".
    out = formatText(format, {time.mMonth, time.mDay, day});
}

// --- time labels ----------------------------------------------------------------------------------

void UIUtil::setupNeedTimeLabel(GUIBase* screen, engine::ui::Widget* panel, int minutes, const char* hourLabel,
                                const char* minuteLabel) {
    if (!panel) return;
    const engine::Color3B white(255, 255, 255);
    GUIBase::setLabelTextWithWidget(panel, hourLabel, textOf("TIME_HOUR").c_str(), true, false);
    GUIBase::setLabelTextWithWidget(panel, minuteLabel, textOf("TIME_MINUTE").c_str(), true, false);
    // Hours are not split into days here: 1500 minutes show as 25 and 0. Below one hour no hour
    // number is added and its caption is hidden, while the minute number is added even when it is
    // 0.
    if (minutes / 60 >= 1) {
        if (screen) screen->addLabelASForNumberWithWidget(panel, "NR_time1", minutes / 60, 1, 0, white);
    } else if (engine::ui::Widget* hour = GUIBase::getChildByNameRec(panel, hourLabel)) {
        hour->setVisible(false);
    }
    if (screen) screen->addLabelASForNumberWithWidget(panel, "NR_time2", minutes % 60, 1, 0, white);
}

namespace {

constexpr float kNoIconFontSize = 36.f;

// The icon's place and the font size it asks for.
struct TimeIcon {
    engine::ui::Widget* widget = nullptr;
    engine::Point position;
    float width = 0.f;
    float fontSize = kNoIconFontSize;
};

// Takes the icon's place before placeBeside moves it, since both new positions are worked out from
// the old one. The font is 0.8 of the icon's height, so an icon 50 high asks for size 40. Without
// an icon the defaults of TimeIcon stand.
TimeIcon timeIconOf(engine::ui::Widget* panel, const char* iconName) {
    TimeIcon icon;
    icon.widget = iconName ? GUIBase::getChildByNameRec(panel, iconName) : nullptr;
    if (icon.widget) {
        const engine::Size size = icon.widget->getSize();
        icon.position = icon.widget->getPosition();
        icon.width = size.width;
        icon.fontSize = 0.8f * size.height;
    }
    return icon;
}

// The new label goes beside the icon, so into the icon's parent: the panel
// may hold the icon a few containers down.
engine::ui::Widget* labelParent(const TimeIcon& icon, engine::ui::Widget* panel) {
    // The cast gives null when the parent is not a Widget, and the panel then takes the label.
    auto* parent = icon.widget ? dynamic_cast<engine::ui::Widget*>(icon.widget->getParent()) : nullptr;
    return parent ? parent : panel;
}

// The icon left of the new label, the label right of the icon's old place.
void placeBeside(const TimeIcon& icon, engine::Node* label, float labelWidth) {
    // With the icon at x = 100, 40 wide, and a label 60 wide, the icon moves to 100 - 30 = 70 and
    // the label goes to 100 + 40 = 140.
    if (icon.widget)
        icon.widget->setPosition(engine::Point(icon.position.x - labelWidth * 0.5f, icon.position.y));
    label->setPosition(engine::Point(icon.position.x + icon.width, icon.position.y));
}

}  // namespace

// Works in two ways. With a labelName it only rewrites that label, and does nothing if the label
// is absent or of another type. Without one it creates a label beside the icon, so each such call
// adds another.
void UIUtil::setupTimeLabel(GUIBase*, engine::ui::Widget* panel, const char* iconName, int minutes,
                            const char* labelName) {
    if (!panel) return;
    const std::string text = minutesToDurationString(minutes);
    const engine::Color3B black(0, 0, 0);
    if (labelName) {
        auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(panel, labelName));
        if (label) GUIBase::updateLabelText(label, text.c_str(), true, black, 1.f);
        return;
    }
    const TimeIcon icon = timeIconOf(panel, iconName);
    engine::ui::Label* label = engine::ui::Label::create(text, GUIBase::kDefaultFontName, icon.fontSize);
    if (!label) return;
    label->setColor(engine::Color3B(255, 255, 255));
    label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    GUIBase::updateLabelText(label, text.c_str(), true, black, 1.f);
    labelParent(icon, panel)->addChild(label);
    // The width is read after updateLabelText, so that the icon's shift follows the label as
    // finally set up.
    placeBeside(icon, label, label->getSize().width);
}

// Follows the same two ways as setupTimeLabel, but the text is drawn by a font cache and a new
// label serves only as its empty holder.
void UIUtil::setupTimeStFont2(GUIBase*, engine::ui::Widget* panel, const char* iconName, int minutes,
                              const char* labelName) {
    if (!panel) return;
    const std::string text = minutesToDurationString(minutes);
    if (labelName) {
        // A named label written for the first time has no font cache yet.
        engine::ui::Widget* label = GUIBase::getChildByNameRec(panel, labelName);
        if (label && !GUIBase::setStFont2TextCache(label, text.c_str())) GUIBase::createGUIStFont2Cache(label, text.c_str());
        return;
    }
    const TimeIcon icon = timeIconOf(panel, iconName);
    engine::ui::Label* holder = engine::ui::Label::create("", GUIBase::kDefaultFontName, icon.fontSize);
    if (!holder) return;
    labelParent(icon, panel)->addChild(holder);
    GUIStFont2Cache* font = GUIBase::createGUIStFont2Cache(holder, text.c_str());
    // Measured by the rendered text, not by the empty label that holds it.
    placeBeside(icon, holder, font ? font->getContentSize().width : 0.f);
}

}  // namespace CslTown
