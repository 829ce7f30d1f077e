#pragma once
// The least form of a window opened over the town, for the windows whose
// screens are not built yet: a screen without a layout that dims the town,
// names itself and what it was opened with in a caption, takes every touch
// that reaches it and closes on a tap or the back key, so the player is never
// left behind a window that cannot be left. Each window
// class derives from it and from Singleton of itself, so that it is its
// class's one live instance while it exists, and builds itself through
// `make`.

#include <functional>
#include <string>

#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace engine {
class LabelTTF;
}

namespace CslTown {

class BldgTouchBase;

class TownWindow : public GUIBase {
public:
    // Over the HUD (100), under the window frame (110) and the town's warnings.
    static constexpr int kZOrder = 105;

    ~TownWindow() override;
    bool init() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}
    void keyBackClicked() override { close(); }

    // Leaves its parent and is no longer its class's live instance; it
    // lives to the end of the frame, then goes unless something holds it.
    void close();

    // The building menu that opened the window (retained; null for none) and
    // the flag it was opened with, kept for the window's way back to it.
    void setOpener(BldgTouchBase* menu, bool flag);
    BldgTouchBase* getOpenerMenu() const { return mpOpenerMenu; }
    bool getOpenerFlag() const { return mbOpenerFlag; }

protected:
    // A window that is created, then opened, stays hidden until then.
    explicit TownWindow(const char* screenName, bool hiddenUntilOpened = false);

    // A new window of class T made by `newWindow` (a call of T's own
    // constructor), initialised and auto-released; null when init fails. A
    // live window of the same class is closed first: registering the new one
    // would otherwise delete a window its parent still owns.
    template <class T, class New>
    static T* make(New newWindow) {
        if (T* live = Singleton<T>::mpInstance) {
            live->close();
            Singleton<T>::mpInstance = nullptr;
        }
        T* window = newWindow();
        if (!window->init()) {
            window->release();
            return nullptr;
        }
        window->mForgetLive = [window] {
            if (Singleton<T>::mpInstance == window) Singleton<T>::mpInstance = nullptr;
        };
        window->autorelease();
        return window;
    }
    // For the windows that place themselves: onto the town's interface
    // layer, or the running scene outside the town. Returns the window.
    template <class T>
    static T* placeOnTown(T* window) {
        if (window) addToTown(window);
        return window;
    }
    // Onto the layer (nothing for null or when it already has a parent).
    void openOn(engine::Node* layer);
    // What closing undoes; the base leaves the parent.
    virtual void leave();
    // The caption: the screen name, and what a window adds (its values).
    virtual std::string caption() const { return getScreenName(); }
    // After a value in the caption changed.
    void refreshCaption();
    // Hides or shows the dimming and the caption, for a window that shows a
    // screen of its own over them.
    void showPlaceholder(bool on);

private:
    static void addToTown(TownWindow* window);

    bool mbHiddenUntilOpened;
    std::function<void()> mForgetLive;
    engine::LabelTTF* mpCaption = nullptr;  // a child
    engine::Node* mpDim = nullptr;          // a child
    BldgTouchBase* mpOpenerMenu = nullptr;
    bool mbOpenerFlag = false;
};

}  // namespace CslTown
