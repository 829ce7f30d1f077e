#pragma once
// What the collaboration list and the collaboration event windows share:
// their page view, their place in the town's window frame, their requests'
// busy mark and the collaboration's error dialog.

#include <json/json.h>

#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "GUI/GUIBase.h"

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

// What the collaboration windows do alike: made in the frame in place of
// the live one, left once, their requests dropped as they go, and the
// frame's buttons and the hand-over to the subdue stage selection.
class Base : public GUIBase {
public:
    // The window (`make` returns a new one) in place of the live
    // `W::mpInstance`, which leaves first; in the frame over the paused
    // field, or null (nothing made) when its `init` fails.
    template <class W, class Make>
    static W* replaceLive(Make make) {
        if (W* live = W::mpInstance) {
            // Registering the new one would delete a window its parent owns.
            W::mpInstance = nullptr;
            live->remove();
        }
        W* window = make();
        if (!window->init()) {
            delete window;
            return nullptr;
        }
        window->autorelease();
        CslTownBasisWindow::openWithContent(window);
        return window;
    }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;
    bool isLeft() const { return mLeft != 0; }

protected:
    using GUIBase::GUIBase;
    // The frame's back or close button was pushed; the reports are cleared.
    static bool takeFramePush();
    // The released name when it is one of this window's, else empty.
    std::string releasedName() const;
    // Leaves the frame (after a hand-over keeping it) the first time; false after.
    bool leaveFrame();
    // An answer came: false, with the collaboration's error dialog, on 13000.
    bool takeAnswer();
    // The subdue stage selection takes the screen; back there opens the
    // collaboration window again.
    void handOverToSubdue(bool special);

    int mLeft = 0;
    bool mbWaiting = false;
    bool mbRemoved = false;
};

}  // namespace CollaboWindow
}  // namespace CslTown
