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
std::string withTexts(const char* textID, const std::string& first, const std::string& second);
std::string regionDate(const Util::DateTime& date);
int masterValue(int id);
int masterValue(const char* key);
// The castle level the league opens at ("LG_UNLOCK_CSL_LEVEL").
int leagueUnlockLevel();
// The player's castle level, 0 without a player.
int castleLevel();
int itemCount(int itemID);
bool battleMaintenance();

// Greyed and untouchable, or white and touchable.
void lock(engine::ui::Widget* button);
void unlock(engine::ui::Widget* button);
// Greyed but still touchable (it only warns).
void grey(engine::ui::Widget* button);
void show(engine::ui::Widget* widget, bool on);
// The label `name` under `parent` shows `value`.
void setText(engine::ui::Widget* parent, const char* name, const std::string& value);
// The lobby's animated picture `anm` of `model` on the holder at (0, -56).
void addChara(engine::ui::Widget* holder, const char* model, const char* anm);
// The number drawn at the placeholder, white above 0 else pink, named
// `fontName` (replacing an earlier one of that name).
void ticketNumber(engine::ui::Widget* band, const char* fontName, const char* placeholder, int count);
// The press handled (its sound, the released name cleared), then the lobby
// to `mode`; the lobby releases the screen, which lives to the frame's end.
void leaveFor(GUIBase* screen, int mode);
// The lobby to `mode` from a screen's own step (no sound): the screen,
// which the lobby releases, lives to the frame's end.
void switchMode(engine::Ref* screen, int mode);
// Event boards of the schedule's kinds on `holder`, as board group `group`
// (without the boards of event `skippedEventID`, 0 for none).
void addEventBoards(CsltBattleEventBoradCtrl* boards, const int* kinds, int count, engine::ui::Widget* holder,
                    int group, int skippedEventID);
// A room's matchmaking poller as its child: at (200, 100), z 100, tag 1000.
void addPoller(engine::Node* room, engine::Node* poller);
// Where a screen's dialogs open: the running scene, above the lobby's
// screens (the window frame lies beneath them); the frame without a scene.
engine::Node* dialogLayer();
// The refusal of a league frame below its castle level, with the town's warning.
void refuseLeague(GUIBase* screen, int level);
// A frame's badge at (132, 70), scale 1.5.
void badge(engine::ui::Widget* holder, const char* name, int count);

}  // namespace AuiEntryKit
}  // namespace CslTown
