#pragma once
// What the collaboration list and the collaboration event windows share:
// their page view, their place in the town's window frame, their requests'
// busy mark and the collaboration's error dialog.

#include <json/json.h>

#include <vector>

#include "CastleTown/ActCmdBase.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Widget;
}
}  // namespace engine

namespace CslTown {
namespace CollaboWindow {

// The window's title icon in the frame.
constexpr int kTitleIcon = 53;
constexpr float kMusicVolume = 0.7f;

// "ScrollView" takes the size of its "null_page" as its inner size, shows
// its top left, and the page sits at half its height.
void setupPageView(engine::ui::Widget* root);
// Error 13000 or 13002: the busy mark goes and "DLT_MSG_collabo_error"
// opens; its dismissal re-enters the town. False for any other code.
bool openErrorIfCollabo(int code);
// Busy mark on, gzip answers allowed: the requests go out at once, in order.
// False (nothing sent) without the town's request queue.
bool sendNow(const std::vector<const ActCmdBase*>& requests);
// The event windows' pair: the battle event schedule, then the missions.
bool sendEventRequests(engine::Ref* window, SEL_ActCmdCallback schedule, SEL_ActCmdCallback info);
// A schedule answer into the player's battle event schedule.
void readBattleSchedule(const Json::Value& response);
// The window leaves the frame. With `handedOver` (the shop or the battle
// entry took the screen) only the HUD's gauges show again; otherwise the
// field runs, the frame closes and the HUD and its gauges show.
void giveTownBack(engine::Node* window, bool handedOver);
// A window that has left hears no answers, and its busy mark goes.
void dropRequests(engine::Ref* window, bool& waiting);
// The label's text, in black.
void setBlackText(engine::ui::Widget* root, const char* label, const char* text);
// The town's music of the collaboration windows.
void playMusic();

}  // namespace CollaboWindow
}  // namespace CslTown
