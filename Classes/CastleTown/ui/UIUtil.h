#pragma once
// The town interface's small helpers that the screen base and the dialogs
// use: text replacement, an amount beside its item icon, a tab's icon and
// text side by side, hiding a screen from touches, and the town's time and
// date texts (UIUtilTime.cpp).
//
// Formats come from the downloaded text tables, so none is ever handed to
// printf: formatText fills "%d" (with an optional "0" flag and a width of up
// to two digits) with numbers and "%s" (with the same width) with texts, in
// order; "%%" is a percent sign. A specifier whose kind does not match its
// value, one beyond the values, and anything else after a "%" stay as they
// are written.

#include <initializer_list>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

class GUIBase;
namespace liblabelttfdecoration {
class LabelTTFDecorationCache;
}

namespace Util {
class DateTime;
}

namespace CslTown {

class UIUtil {
public:
    // One value of formatText: a number or a text.
    struct FormatArg {
        FormatArg(int n) : number(n) {}
        FormatArg(long n) : number(n) {}
        FormatArg(long long n) : number(n) {}
        FormatArg(const char* s) : text(s ? s : ""), isText(true) {}
        FormatArg(const std::string& s) : text(s), isText(true) {}
        long long number = 0;
        std::string text;
        bool isText = false;
    };
    static std::string formatText(const char* format, std::initializer_list<FormatArg> args);
    static std::string formatText(const std::string& format, std::initializer_list<FormatArg> args) {
        return formatText(format.c_str(), args);
    }

    // --- time and date texts ---------------------------------------------------
    // Each part of the minutes above 0 as the number and its unit (days,
    // hours, minutes); empty for 0 minutes.
    static std::string minutesToDurationString(int minutes);
    // Seconds (rounded up, 0 when negative) as days and hours from a day on,
    // else hours and minutes from an hour on, else minutes and seconds.
    static void remainMsecToString(long long msec, std::string& out);
    // The same seconds as days, hours and minutes, hours and minutes,
    // minutes, or seconds under a minute.
    static void remainMsecToStringMinute(long long msec, std::string& out);
    // Whole days from 24 hours on (25 hours read 2 days), else hours and at
    // least one minute.
    static void remainSecToStringSec(long long sec, std::string& out);
    // The clock time and the date with its weekday; `out` stays as it is
    // when the format (or the weekday's text) is empty.
    static void setTimeFormatString(const Util::DateTime& time, std::string& out);
    static void setDateFormatString(const Util::DateTime& time, std::string& out);
    static const char* GetTimeIconName() { return "ui_common_icon_time"; }
    // The hour and minute unit labels and the numbers "NR_time1" (hours, only
    // from an hour on) and "NR_time2" (minutes) in the panel.
    static void setupNeedTimeLabel(GUIBase* screen, engine::ui::Widget* panel, int minutes, const char* hourLabel,
                                   const char* minuteLabel);
    // The duration of the minutes beside the panel's icon widget: written into
    // the named label (nothing moves), or into a new label at the icon, the
    // pair then set side by side.
    static void setupTimeLabel(GUIBase* screen, engine::ui::Widget* panel, const char* iconName, int minutes,
                               const char* labelName);
    // The same in the decorated number font.
    static void setupTimeStFont2(GUIBase* screen, engine::ui::Widget* panel, const char* iconName, int minutes,
                                 const char* labelName);
    // The text of a text id; empty when the tables lack it.
    static std::string textOf(const char* textID);

    static constexpr const char* kAmountName = "UIUtisLASAI_LblAS";
    static constexpr const char* kIconName = "UIUtisLASAI_Icon";
    static constexpr int kHiddenTouchPriority = 1000;

    // out = text with the first `from` replaced by `to`; 0 (and out = text)
    // when `from` does not occur, else 1.
    static int replaceString(const std::string& text, const std::string& from, const std::string& to,
                             std::string& out);
    // The longest prefix of whole UTF-8 characters shorter than 3 x n bytes.
    static std::string splitString(const std::string& text, int n);
    // UTF-8 characters (continuation bytes are not counted).
    static int stringLength(const std::string& text);
    // The amount as sprite-letter digits and the item type's icon inside the
    // widget, replacing the ones an earlier call put there. Item types: 1
    // money, 5 and 6 ruby, 7 CP; an icon whose picture is not loaded is left out.
    static bool setupLabelASAndIcon(GUIBase* screen, engine::ui::Widget* widget, int itemType, int amount,
                                    const engine::Color3B& colour);
    // The frame name of an item type's small icon; null for other types.
    static const char* itemTypeIconFrame(int itemType);
    // Icon left, text right, the pair centred on `centre`.
    static void locateTabTextAndIconHorizontal(const engine::Point& centre, engine::Node* icon,
                                               const engine::Size& iconSize, engine::Node* label,
                                               const engine::Size& labelSize);
    static void unhideUI(GUIBase* screen);
    static void hideUI(GUIBase* screen);

    // Save record 18 remembers the leader chosen for a battle kind, when the
    // master data switches that on (value 522 is 1).
    static constexpr int kSelectLeaderRecord = 18;
    static void saveSelectLeader(int unitID, int mode);
    // The remembered leader of the kind; 0 without one.
    static int loadSelectLeader(int mode);

    // The town field's decorated text: white with a dark outline, centred.
    static liblabelttfdecoration::LabelTTFDecorationCache* createLabelDecorationCache(const char* text, float size);
};

}  // namespace CslTown
