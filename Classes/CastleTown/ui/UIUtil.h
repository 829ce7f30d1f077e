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

#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "GUI/UIDialogBase.h"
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

class UILackDialog;
class UITrophyTicketLackDialog;

namespace CslTown {

class UITextDialog;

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

    // --- UTF-8 text -------------------------------------------------------------
    // Texts from the server go through these: a lead byte counts one
    // character and skips its whole sequence; a sequence cut off by the end
    // counts once and nothing is read past the end.
    //
    // Characters: 1 byte below 0x80, 2 below 0xE0, 3 below 0xF0, else 4.
    static int stringLength(const std::string& text);
    // The longest prefix of whole characters shorter than 3 x limit bytes.
    static std::string splitString(const std::string& text, int limit);
    // Empty or only ASCII spaces (a tab or a full-width space is text).
    static bool checkNullText(const std::string& text);
    // out = src with the first `pattern` replaced; 0 (and out = src) when it
    // does not occur, else 1.
    static int replaceString(const std::string& src, const std::string& pattern, const std::string& replacement,
                             std::string& out);
    // The number after the first `prefix` in a widget name: one to nine
    // decimal digits ending the name, else 0.
    static int numberAfter(const std::string& name, const char* prefix);
    // The text between the item brackets of the text tables.
    static void encloseWithBracket(const std::string& text, std::string& out);
    static void encloseWithBracket(std::ostringstream& stream);
    // The display type's text (0 none, 1 attack, 2 defence); empty otherwise.
    static std::string getUnitDispTypeTid(int kind);

    // --- amounts with their item icon ------------------------------------------
    // The icon frame the item table names for the type; empty without one.
    static std::string GetItemIconName(int itemType);
    // The amount as a number label "UIUtisLASAI_LblAS" and the type's icon
    // "UIUtisLASAI_Icon" side by side in the widget, replacing the pair an
    // earlier call put there (rubies are type 6). False without the widget.
    static bool setupLabelASAndIcon(GUIBase* screen, engine::ui::Widget* widget, int itemType, int amount,
                                    const engine::Color3B& colour);
    // The same with a frame name; an empty name gives the number alone.
    static bool setupLabelASAndIconName(GUIBase* screen, engine::ui::Widget* widget, const std::string& iconFrame,
                                        int amount, const engine::Color3B& colour);
    // A number label at the placeholder's name in `parent`, the placeholder
    // and the icon set side by side around `centre`.
    static void setupLabelASAndIcon(GUIBase* screen, engine::ui::Widget* parent, engine::ui::Widget* icon,
                                    engine::ui::Widget* placeholder, const engine::Point& centre, int amount,
                                    const engine::Color3B& colour);
    // A number label of the icon's height left of the icon, both around `centre`.
    static void createLabelASWithIcon(GUIBase* screen, engine::ui::Widget* parent, engine::ui::Widget* icon,
                                      const engine::Point& centre, int amount, const engine::Color3B& colour);
    // A new number label when labelId < 0, else the label's text replaced; the id.
    static int addOrUpdateLabelAS(GUIBase* screen, engine::ui::Widget* widget, int& labelId, const char* name,
                                  const char* text, const engine::Color3B& colour);

    // --- cost panels --------------------------------------------------------------
    // The name, time and costs of an equipment, a kibidango, the unit's next
    // skill level or next leader-skill level in the panel; an amount the
    // player cannot cover is drawn in the shortage colour.
    static void setupBuguPanel(GUIBase* screen, engine::ui::Widget* panel, int buguID);
    static void setupKibidangoPanel(GUIBase* screen, engine::ui::Widget* panel, int buguID);
    static void setupSkillPanel(GUIBase* screen, engine::ui::Widget* panel, int unitID);
    static void setupLeaderSkillPanel(GUIBase* screen, engine::ui::Widget* panel, int unitID);

    // --- tab bar ----------------------------------------------------------------
    struct TabParam {
        int iconOn = 0;    // a basis icon; 0 none
        int iconOff = 0;
        const char* titleTextID = nullptr;
        int templateIndex = 0;  // 0: the pair "tab1_on" / "tab1_off"
        int badgeCount = 0;
        bool flag = false;
        bool vertical = false;  // icon above the text
    };
    static constexpr const char* cpTabBadgeName = "uiutBadge";
    // The extra layout width of a window wider than 960 layout units.
    static float getCorrectWidthByScreen();
    // The tabs cloned from the root's template pairs across "tab_frame",
    // which widens with the screen; the templates are removed.
    static void setupVariableTab(GUIBase* screen, engine::ui::Widget* root, const std::vector<TabParam>& tabs);
    static void setupVariableTabButton(GUIBase* screen, engine::ui::Widget* root, int index, int width,
                                       const engine::Point& position, const TabParam& param);
    static void setupVariableTabButtonWithRename(GUIBase* screen, engine::ui::Widget* root, engine::ui::Widget* on,
                                                 engine::ui::Widget* off, int index, int width,
                                                 const engine::Point& position, const TabParam& param);
    static void setupVariableTabButtonOne(GUIBase* screen, engine::ui::Widget* root, engine::ui::Widget* button,
                                          int width, const engine::Point& position, bool on, const TabParam& param);
    static void locateTabTextAndIconVertical(const engine::Point& centre, engine::Node* icon,
                                             const engine::Size& iconSize, engine::Node* label,
                                             const engine::Size& labelSize);
    // Icon left, text right around `centre`, a pixel apart.
    static void locateTabTextAndIconHorizontal(const engine::Point& centre, engine::Node* icon,
                                               const engine::Size& iconSize, engine::Node* label,
                                               const engine::Size& labelSize);

    // --- screens ----------------------------------------------------------------
    static void unhideUI(GUIBase* screen);
    static void hideUI(GUIBase* screen);
    // A new sale mark: 1 cheap, 2 precede, 3 limited, 4 special, 5
    // recommended; null for other kinds.
    static engine::ui::Widget* getShopBoard(int kind);
    static engine::ui::Widget* createShopKanban(const char* model, const char* anm);
    // The balloons at `at` on `button`, taking turns through a cycler that
    // `holder` keeps (it goes with the holder).
    static void addCyclingBalloons(engine::Node* holder, engine::ui::Widget* button,
                                   const std::vector<engine::ui::Widget*>& balloons, const engine::Point& at);

    // --- leader selection -----------------------------------------------------
    // Save record 18 remembers the leader chosen for a battle kind, when the
    // master data switches that on (value 522 is 1).
    static constexpr int kSelectLeaderRecord = 18;
    static constexpr int kMaxBattleUnitCountPerUser = 7;
    static void getLeaderSaveKey(int mode, std::string& out);
    static void saveSelectLeader(int unitID, int mode);
    // The remembered leader of the kind; 0 without one. A leader the player
    // no longer owns is forgotten.
    static int loadSelectLeader(int mode);

    // --- shortage dialogs -------------------------------------------------------
    // Each is opened on the town's GUI layer and handed back (null when it
    // cannot be made). The lack dialogs take no callback: their openers poll
    // getLastButton() and the closed-by-close-button flag; the text dialogs
    // call `callback` on `target`.
    static UILackDialog* createShortageFoodDlg(int food, int rubies, const char* title, engine::Ref* target,
                                               UIDialogBase::SEL_DialogButton callback = nullptr);
    static UILackDialog* createShortageKeenDlg(int keen, int rubies, const char* title, engine::Ref* target,
                                               UIDialogBase::SEL_DialogButton callback = nullptr);
    static UILackDialog* createShortageKeenFoodDlg(int keen, int food, int rubies, const char* title,
                                                   engine::Ref* target, UIDialogBase::SEL_DialogButton callback = nullptr);
    static UILackDialog* createShortageRubyDlg(int missingRubies, const char* title, engine::Ref* target,
                                               UIDialogBase::SEL_DialogButton callback = nullptr);
    static UILackDialog* createShortageTicketDlg(int ticketKind, int rubies, const char* title, engine::Ref* target,
                                                 UIDialogBase::SEL_DialogButton callback = nullptr);
    static UILackDialog* createShortage2KindsDlg(int typeA, int countA, int typeB, int countB, int rubies,
                                                 int medalsHeld, const char* title, engine::Ref* target,
                                                 UIDialogBase::SEL_DialogButton callback = nullptr);
    static UITrophyTicketLackDialog* createShortageTrophyTicketDlg(int rubiesFirst, int rubiesSecond, int bonusPoints,
                                                                   bool single, const char* title,
                                                                   engine::Ref* target, UIDialogBase::SEL_DialogButton callback = nullptr);
    static UITextDialog* createShortageDMedalDlg(int count, const char* title, engine::Ref* target,
                                                 UIDialogBase::SEL_DialogButton callback = nullptr);
    static UITextDialog* createShortageRareBuguCouponDlg(int count, const char* title, engine::Ref* target,
                                                         UIDialogBase::SEL_DialogButton callback = nullptr);
    static UITextDialog* createShortageKibidangoDlg(int count, const char* title, engine::Ref* target,
                                                    UIDialogBase::SEL_DialogButton callback = nullptr);
    static UITextDialog* createShortageCPDlg(int points, int rubies, const char* title, engine::Ref* target,
                                             UIDialogBase::SEL_DialogButton callback = nullptr);
    // The text dialog of the id, its message the id's text with the count
    // filled in ("%d", never as a printf format) and the ruby price shown.
    static UITextDialog* createShortageDlg(const char* dialogID, int count, int rubies, engine::Ref* target,
                                           UIDialogBase::SEL_DialogButton callback = nullptr);

    // The town field's decorated text: white with a dark outline, centred;
    // `decorate` adds the caller's settings. The text is drawn once, with all
    // of them.
    static liblabelttfdecoration::LabelTTFDecorationCache* createLabelDecorationCache(
        const char* text, float size,
        const std::function<void(liblabelttfdecoration::LabelTTFDecorationCache&)>& decorate = {});

    // The player's unit in its "std" animation, wearing the parts (position,
    // index) given and scaled by its kind's "menuScale", added to `holder`,
    // whose own picture goes transparent; null when it cannot be made.
    static engine::Node* addUnitModel(engine::ui::Widget* holder, int unitID,
                                      const std::vector<std::pair<std::string, int>>& parts);
};

}  // namespace CslTown
