/*
 * Keeps a list of living IMEDelegates and passes keyboard notices to them. Delegates enter the
 * list in their constructor and leave it in their destructor, and the four public dispatch methods
 * hand a member pointer to one shared loop. The list may change while a notice is running, so that
 * loop walks a copy and checks it against the live list.
 */
#include "engine/ui/IMEDispatcher.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace engine {

IMEDelegate::IMEDelegate() { IMEDispatcher::getInstance()->addDelegate(this); }

IMEDelegate::~IMEDelegate() { IMEDispatcher::getInstance()->removeDelegate(this); }

IMEDispatcher* IMEDispatcher::getInstance() {
    // Delegates remove themselves as they die, so the list never outlives them.
    static IMEDispatcher* dispatcher = new IMEDispatcher();
    return dispatcher;
}

// Null and an already listed delegate are ignored, so a delegate hears a notice once however often
// it is added.
void IMEDispatcher::addDelegate(IMEDelegate* delegate) {
    if (delegate && std::find(delegates_.begin(), delegates_.end(), delegate) == delegates_.end())
        delegates_.push_back(delegate);
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), delegate), delegates_.end());
}

// The same info object goes to each delegate by reference, so a change one makes is seen by those
// after it.
void IMEDispatcher::dispatch(void (IMEDelegate::*notice)(IMEKeyboardNotificationInfo&),
                             IMEKeyboardNotificationInfo& info) {
    // The copy keeps the iteration valid when a notice adds or removes delegates; one added
    // meanwhile waits for the next notice.
    const std::vector<IMEDelegate*> told = delegates_;
    for (IMEDelegate* d : told) {
        // Only pointer values are compared before the call, so a delegate destroyed by an earlier
        // notice is skipped without being touched.
        if (std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end()) (d->*notice)(info);
    }
}

void IMEDispatcher::dispatchKeyboardWillShow(IMEKeyboardNotificationInfo& info) {
    dispatch(&IMEDelegate::keyboardWillShow, info);
}
void IMEDispatcher::dispatchKeyboardDidShow(IMEKeyboardNotificationInfo& info) {
    dispatch(&IMEDelegate::keyboardDidShow, info);
}
void IMEDispatcher::dispatchKeyboardWillHide(IMEKeyboardNotificationInfo& info) {
    dispatch(&IMEDelegate::keyboardWillHide, info);
}
void IMEDispatcher::dispatchKeyboardDidHide(IMEKeyboardNotificationInfo& info) {
    dispatch(&IMEDelegate::keyboardDidHide, info);
}

// Starts at the visible origin, which need not be (0, 0). A visible area of 1000 × 500 gives a
// keyboard 1000 wide and 200 high.
Rect IMEDispatcher::desktopKeyboardRect() {
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Point origin = director->getVisibleOrigin();
    return Rect(origin.x, origin.y, visible.width, visible.height * kDesktopKeyboardShare);
}

}  // namespace engine
