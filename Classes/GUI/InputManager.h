#pragma once
// The record of the last touched and the last released button name (the
// screen's name, "." and the button's name). Screens and dialogs poll it from
// their per-frame update instead of taking button callbacks, and clear the
// name when they act on it. Also the answer flags of the last generic dialog
// and the stack of input layer ids that decides who takes the back key.
// One live instance; main thread only.

#include <string>
#include <vector>

#include "Util/Singleton.h"
#include "engine/base/Ref.h"

class InputManager : public Singleton<InputManager>, public engine::Ref {
public:
    enum TouchEventType { TOUCH_EVENT_BEGAN = 0, TOUCH_EVENT_MOVED = 1, TOUCH_EVENT_ENDED = 2, TOUCH_EVENT_CANCELED = 3 };

    // The live instance; one is made when none exists.
    static InputManager* getInstance();

    InputManager();
    ~InputManager() override;

    // A touch on the button of that full name: began records it as touched,
    // ended (the finger lifted inside) as released; moved and cancelled are
    // ignored. A newer release overwrites one nobody cleared.
    void touchEvent(const std::string& name, TouchEventType type);

    // The last released name, or null. With `clear` a name is consumed. The
    // pointer stays valid until the next call.
    const char* getLastReleasedName(bool clear);
    void clearLastReleased() { mLastReleased.clear(); }
    const char* getLastTouchedName(bool clear);
    void clearLastTouched() { mLastTouched.clear(); }
    // Both names and the dialog flags cleared.
    void reset();

    // Set by a dialog when one of its buttons closes it.
    void setDialogResult(bool yes, bool no, bool closed);
    bool dialog_isYes() const { return mbDialogYes; }
    bool dialog_isNo() const { return mbDialogNo; }
    bool dialog_isClosed() const { return mbDialogClosed; }

    // Input layers: a new id (1 on an empty stack, else the newest + 1).
    int getLayerID(int touchPriority);
    void releaseLayerID(int touchPriority, int id);
    // The id is the newest layer.
    bool isAllowedBackButton(int touchPriority, int id) const;
    void clearLayerIDArr() { mLayerIDs.clear(); }

private:
    std::string mLastTouched;
    std::string mLastReleased;
    std::string mTouchedCopy;
    std::string mReleasedCopy;
    bool mbDialogYes = false;
    bool mbDialogNo = false;
    bool mbDialogClosed = false;
    std::vector<int> mLayerIDs;
};
