#pragma once
// The device keys (back, menu) to every registered delegate, in order of
// registration. Delegates are not retained; adding during a dispatch takes
// effect after it, a delegate removed during a dispatch is not called again.

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher : public Ref {
public:
    static KeypadDispatcher* create();

    // Adding a delegate twice keeps one registration.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeypadDelegate* delegate) const;
    std::size_t delegateCount() const;

    // Return whether any delegate was told.
    bool dispatchBackClicked();
    bool dispatchMenuClicked();

private:
    KeypadDispatcher() = default;

    struct Entry {
        KeypadDelegate* delegate;
        bool removed;
    };
    bool dispatch(void (KeypadDelegate::*key)());
    void compact();

    std::vector<Entry> delegates_;
    std::vector<KeypadDelegate*> pendingAdds_;
    int dispatchDepth_ = 0;
};

}  // namespace engine
