#pragma once
// The record of the last touched and the last released button name (the
// screen's name, "." and the button's name). Screens and dialogs poll it from
// their per-frame update instead of taking button callbacks, and clear the
// name when they act on it. Also the answer flags of the last generic dialog
// and the stack of input layer ids that decides who takes the back key.
// One live instance; main thread only.
//
// Registering a layout under a prefix renames every button in it to
// "<prefix>.<name>" and makes the manager its touch listener. The listener
// reaches whichever manager is live when the touch comes, so a widget never
// calls into a manager that is gone.

#include <string>
#include <vector>

#include "Util/Singleton.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
}

class InputManager : public Singleton<InputManager>, public engine::Ref {
public:
    enum TouchEventType { TOUCH_EVENT_BEGAN = 0, TOUCH_EVENT_MOVED = 1, TOUCH_EVENT_ENDED = 2, TOUCH_EVENT_CANCELED = 3 };

    // The live instance; one is made when none exists.
    static InputManager* getInstance();

    InputManager();
    ~InputManager() override;

    // --- registration -------------------------------------------------------
    // Every button in the tree: renamed prefix + "." + name (kept when the
    // prefix is null) and listened to.
    void setupTouchEvent(engine::ui::Widget* widget, const char* prefix);
    void setupTouchEvent(engine::Node* node, const char* prefix);
    void _setupTouchEvent(engine::Node* node, int depth, const char* prefix);
    // One widget of any kind renamed and listened to, then its tree as
    // _setupTouchEvent does (a button passed here is prefixed twice). The new
    // name; empty for a null or non-widget node.
    std::string _setupTouchEventOne(engine::Node* node, int depth, const char* prefix);
    // No button in the tree is listened to any more (names stay).
    void removeTouchEvent(engine::ui::Widget* widget);
    void _removeTouchEvent(engine::Node* node);

    // --- recording ----------------------------------------------------------
    // The buttons' listener. Nothing for a null, non-widget or disabled
    // sender; began records the touched name; ended records the released name
    // unless the tutorial locks it (a server maintenance overrides the lock);
    // moved and cancelled are ignored.
    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    // The same for a button known only by its full name.
    void touchEvent(const std::string& name, TouchEventType type);

    // --- polling ------------------------------------------------------------
    // The last released name, or null. With `clear` a name is consumed. The
    // pointer stays valid until the next call.
    const char* getLastReleasedName(bool clear);
    void clearLastReleased() { mLastReleased.clear(); }
    bool isReleased(engine::ui::Widget* widget, bool clear);
    const char* getLastTouchedName(bool clear);
    void clearLastTouched() { mLastTouched.clear(); }
    bool isTouched(engine::ui::Widget* widget, bool clear);
    // Both names, both copies and the dialog flags cleared.
    void reset();

    // Set by a dialog when one of its buttons closes it.
    void setDialogResult(bool yes, bool no, bool closed);
    bool dialog_isYes() const { return mbDialogYes; }
    bool dialog_isNo() const { return mbDialogNo; }
    bool dialog_isClosed() const { return mbDialogClosed; }

    // --- back-key layers ----------------------------------------------------
    // A new id (1 on an empty stack, else the newest + 1), pushed.
    int getLayerID(int touchPriority);
    // The first entry equal to id removed; nothing when absent.
    void releaseLayerID(int touchPriority, int id);
    // The id is the newest layer.
    bool isAllowedBackButton(int touchPriority, int id) const;
    void clearLayerIDArr() { mLayerIDs.clear(); }
    const std::vector<int>& getLayerIDArr() const { return mLayerIDs; }

private:
    void recordTouch(const std::string& name, TouchEventType type);

    std::string mLastTouched;
    std::string mLastReleased;
    std::string mTouchedCopy;
    std::string mReleasedCopy;
    bool mbDialogYes = false;
    bool mbDialogNo = false;
    bool mbDialogClosed = false;
    std::vector<int> mLayerIDs;
};
