#pragma once
// The on-screen keyboard's comings and goings, told to every IMEDelegate
// alive. On a phone the system reports them; on the desktop the keyboard
// stand-in (TextInput) reports a keyboard over the bottom of the visible
// area when a field takes it and when the last one lets it go.

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct IMEKeyboardNotificationInfo {
    Rect begin;  // where the keyboard was, in world (GL) coordinates
    Rect end;    // where it will be
    float duration = 0.f;  // of its move, in seconds
};

class IMEDelegate {
public:
    virtual ~IMEDelegate();
    virtual void keyboardWillShow(IMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidShow(IMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardWillHide(IMEKeyboardNotificationInfo& info) { (void)info; }
    virtual void keyboardDidHide(IMEKeyboardNotificationInfo& info) { (void)info; }

protected:
    IMEDelegate();
};

class IMEDispatcher {
public:
    static IMEDispatcher* getInstance();
    IMEDispatcher(const IMEDispatcher&) = delete;
    IMEDispatcher& operator=(const IMEDispatcher&) = delete;

    void addDelegate(IMEDelegate* delegate);
    void removeDelegate(IMEDelegate* delegate);

    // Each tells the delegates alive when it is called; one removed on the
    // way (a box the notice closes) hears no more.
    void dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info);

    // The desktop keyboard's place: the bottom of the visible area, this
    // share of its height.
    static constexpr float kDesktopKeyboardShare = 0.4f;
    static constexpr float kDesktopKeyboardDuration = 0.25f;
    static Rect desktopKeyboardRect();

private:
    IMEDispatcher() = default;
    void dispatch(void (IMEDelegate::*notice)(IMEKeyboardNotificationInfo&), IMEKeyboardNotificationInfo& info);
    std::vector<IMEDelegate*> delegates_;
};

}  // namespace engine
