#pragma once
// Small helpers the battle-entry screens share: texts with their first
// placeholder filled, tuning values, dates in the region's form, the locked
// and open looks of a frame button, the animated pictures of a frame, and
// the ticket and free-play numbers.

#include <string>

#include "engine/base/Color.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Widget;
}
}  // namespace engine

namespace Util {
class DateTime;
}

class GUIBase;
class CsltBattleEventBoradCtrl;

namespace CslTown {

class BuiBase;
class PlayerInfo;

namespace AuiEntryKit {

// A screen of class T (a Singleton of itself) made by `construct` (a call of
// its own constructor), initialised and auto-released; null when init fails.
// A released screen of the class may still wait in the frame's pool: it only
// stops being the live one, it is not deleted here.
template <class T, class Construct>
T* makeScreen(Construct construct) {
    T::mpInstance = nullptr;
    T* screen = construct();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The same for a screen that is not a Singleton: `made` initialised and
// auto-released, or released and null.
template <class T>
T* initialised(T* made) {
    if (!made->init()) {
        made->release();
        return nullptr;
    }
    made->autorelease();
    return made;
}

constexpr engine::Color3B kLocked(128, 128, 128);
constexpr engine::Color3B kOpen(255, 255, 255);
constexpr engine::Color3B kNoTickets(255, 115, 163);
constexpr engine::Color3B kRefusal(255, 24, 24);
// Frame badges.
constexpr float kBadgeX = 132.f;
constexpr float kBadgeY = 70.f;
constexpr float kBadgeScale = 1.5f;
constexpr float kCharaY = -56.f;

// The text of an id (" " when the table lacks it).
std::string text(const char* textID);
bool hasText(const char* textID);
// The text with its first "%d" or "%s" replaced.
std::string withNumber(const char* textID, int n);
std::string withText(const char* textID, const std::string& value);
// The text with every "%d" replaced.
std::string withNumberEverywhere(const char* textID, int n);
std::string withTexts(const char* textID, const std::string& first, const std::string& second);
std::string regionDate(const Util::DateTime& date);
int masterValue(int id);
int masterValue(const char* key);
// The castle level the league opens at ("LG_UNLOCK_CSL_LEVEL").
int leagueUnlockLevel();
// The player's castle level, 0 without a player.
int castleLevel();
// What the player holds of an item, free passes and league purchases included.
int itemCount(int itemID);
bool battleMaintenance();

// Greyed and untouchable, or white and touchable.
void lock(engine::ui::Widget* button);
void unlock(engine::ui::Widget* button);
// Greyed but still touchable (it only warns).
void grey(engine::ui::Widget* button);
void show(engine::ui::Widget* widget, bool on);
// Neither drawn nor touched.
void hideAndDisable(engine::ui::Widget* widget);
void moveDown(engine::ui::Widget* widget, float by);
// The label `name` under `parent` shows `value`.
void setText(engine::ui::Widget* parent, const char* name, const std::string& value);
// The lobby's animated picture `anm` of `model` on the holder at (0, -56).
void addChara(engine::ui::Widget* holder, const char* model, const char* anm);
// A number or text font named `fontName` at the placeholder under `parent`,
// replacing an earlier one of that name.
void numberAt(engine::ui::Widget* parent, const char* placeholder, const char* fontName, int value,
              const engine::Color3B& colour);
void textAt(engine::ui::Widget* parent, const char* placeholder, const char* fontName, const std::string& text);
// The number drawn at the placeholder, white above 0 else pink, named
// `fontName` (replacing an earlier one of that name).
void ticketNumber(engine::ui::Widget* band, const char* fontName, const char* placeholder, int count);
// The press handled (its sound, the released name cleared), then the lobby
// to `mode`; the lobby releases the screen, which lives to the frame's end.
void leaveFor(GUIBase* screen, int mode);
// The lobby to `mode` from a screen's own step (no sound): the screen,
// which the lobby releases, lives to the frame's end.
void switchMode(engine::Ref* screen, int mode);
// A room's matchmaking poller as its child: at (200, 100), z 100, tag 1000.
void addPoller(engine::Node* room, engine::Node* poller);
// Where a screen's dialogs open: the window frame (over the lobby's
// screens); the running scene without a frame.
engine::Node* dialogLayer();
// The refusal of a league frame below its castle level, with the town's warning.
void refuseLeague(GUIBase* screen, int level);
// A frame's badge at (132, 70), scale 1.5.
void badge(engine::ui::Widget* holder, const char* name, int count);
// The schedule's event boards of `kinds` on the holder, as board group
// `group`, leaving out the boards of event `skippedEventID` (0: none).
void addBoards(CsltBattleEventBoradCtrl* boards, engine::ui::Widget* holder, const int* kinds, int count, int group,
               int skippedEventID);
// The text in a sprite font inside the placeholder (replacing the one that
// was there), named after the placeholder with "_font".
void placeholderText(engine::ui::Widget* parent, const char* placeholder, const std::string& value,
                     const engine::Color3B& colour);
// A league date the server left empty, or sent in a form that does not read
// as a time.
bool isEmptyDate(const Util::DateTime& date);
// The versus band of an entry screen under `root`: at the player's
// real-venue event its tickets; else with free passes the comment in the
// band's place (every "%d" the count; no limit from 1000 on); else the
// versus tickets.
void freePlayBand(engine::ui::Widget* root, bool realEvent, int passes);
// A waiting room's slots of the two teams filled in order: 0 up on the left,
// 3 up on the right, `teamSize` a side.
struct SideSlots {
    int teamSize;
    int left = 0;
    int right = 0;
    // The next slot of that side; -1 once it is full.
    int take(bool onLeft) {
        int& used = onLeft ? left : right;
        if (used >= teamSize) return -1;
        return (onLeft ? 0 : kRightSide) + used++;
    }
    // Every slot still free, the left side first.
    template <class F>
    void eachFree(F f) const {
        for (int k = left; k < teamSize; ++k) f(k);
        for (int k = right; k < teamSize; ++k) f(kRightSide + k);
    }
    static constexpr int kRightSide = 3;
};

// What a ticket confirmation's answer asks of its screen.
enum class ConfirmAnswer { None, Left, Cancelled };
// Paid opens `paidMode` (Left: the lobby has left the screen); a cancel gives Cancelled; no answer yet None.
ConfirmAnswer followTicketConfirm(BuiBase* screen, int paidMode);
// Which of `count` buttons the player last released: the first of `names`
// the released widget's name holds, -1 for none.
int releasedButton(const char* const* names, int count);
bool released(const char* name);
// A screen's step `step` of following the confirmation: a cancel back to
// step 1. True when the lobby has left the screen.
bool ticketConfirmStep(BuiBase* screen, int paidMode, int& step);

}  // namespace AuiEntryKit
}  // namespace CslTown
