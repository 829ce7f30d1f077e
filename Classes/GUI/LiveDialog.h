#pragma once
// The one live dialog of a class (a dialog family shares its base's). Making
// a new one discards the live one: it leaves its parent at once, and an
// owner that still holds it sees, through isLive, that it is no longer the
// live one and lets it go without touching it again. Destruction clears the
// registration.

template <class T>
class LiveDialog {
public:
    static T* mpInstance;
    static bool isLive(const T* dialog) { return dialog && mpInstance == dialog; }

    LiveDialog(const LiveDialog&) = delete;
    LiveDialog& operator=(const LiveDialog&) = delete;

protected:
    explicit LiveDialog(T* self) : self_(self) {
        if (T* old = mpInstance) {
            mpInstance = nullptr;
            old->closeAndRemove(true);
        }
        mpInstance = self;
    }
    virtual ~LiveDialog() {
        if (mpInstance == self_) mpInstance = nullptr;
    }

private:
    T* self_;
};

template <class T>
T* LiveDialog<T>::mpInstance = nullptr;
