/*
 * Calls one member function, chosen by the key, on the registered delegates. While dispatchDepth_
 * is above zero, delegates_ keeps its length: removals only set a flag and additions wait in
 * pendingAdds_. The outermost dispatch then calls compact, which settles both.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

KeypadDispatcher* KeypadDispatcher::create() {
    auto* dispatcher = new KeypadDispatcher();
    dispatcher->autorelease();
    return dispatcher;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || hasDelegate(delegate)) return;
    if (dispatchDepth_ > 0) {
        if (std::find(pendingAdds_.begin(), pendingAdds_.end(), delegate) == pendingAdds_.end()) {
            pendingAdds_.push_back(delegate);
        }
    } else {
        delegates_.push_back({delegate, false});
    }
}

// Also drops a waiting addition, so a delegate added and then removed within one dispatch is never
// registered.
void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    pendingAdds_.erase(std::remove(pendingAdds_.begin(), pendingAdds_.end(), delegate), pendingAdds_.end());
    for (Entry& e : delegates_) {
        if (e.delegate == delegate) e.removed = true;
    }
    if (dispatchDepth_ == 0) compact();
}

void KeypadDispatcher::removeAllDelegates() {
    pendingAdds_.clear();
    for (Entry& e : delegates_) e.removed = true;
    if (dispatchDepth_ == 0) compact();
}

// A flagged entry counts as absent, which lets a delegate removed during a dispatch be added again
// in it; it then goes to the end of the order.
bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    for (const Entry& e : delegates_) {
        if (e.delegate == delegate && !e.removed) return true;
    }
    return std::find(pendingAdds_.begin(), pendingAdds_.end(), delegate) != pendingAdds_.end();
}

std::size_t KeypadDispatcher::delegateCount() const {
    std::size_t n = pendingAdds_.size();
    for (const Entry& e : delegates_) n += e.removed ? 0 : 1;
    return n;
}

void KeypadDispatcher::compact() {
    delegates_.erase(std::remove_if(delegates_.begin(), delegates_.end(), [](const Entry& e) { return e.removed; }),
                     delegates_.end());
    for (KeypadDelegate* d : pendingAdds_) delegates_.push_back({d, false});
    pendingAdds_.clear();
}

bool KeypadDispatcher::dispatch(void (KeypadDelegate::*key)()) {
    // A counter rather than a flag, because a handler may dispatch another key: the inner call
    // comes back to depth 1 and leaves compacting to the outer walk.
    ++dispatchDepth_;
    bool told = false;
    // Index walk: nothing is erased or appended while dispatching.
    const std::size_t count = delegates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (delegates_[i].removed) continue;
        KeypadDelegate* delegate = delegates_[i].delegate;
        (delegate->*key)();
        told = true;
    }
    if (--dispatchDepth_ == 0) compact();
    return told;
}

bool KeypadDispatcher::dispatchBackClicked() { return dispatch(&KeypadDelegate::keyBackClicked); }

bool KeypadDispatcher::dispatchMenuClicked() { return dispatch(&KeypadDelegate::keyMenuClicked); }

}  // namespace engine
