#pragma once
// The one live instance of a class. Constructing an instance deletes the
// previous live one and registers the new one in `mpInstance`; the destructor
// clears the registration. Derived classes pass `this` to the base, so the
// registration never casts an object that is still being built:
//
//     class TextManager : public Singleton<TextManager> {
//         TextManager() : Singleton<TextManager>(this) {}
//     };

template <class T>
class Singleton {
public:
    static T* mpInstance;

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    explicit Singleton(T* self) : self_(self) {
        if (mpInstance) delete mpInstance;
        mpInstance = self;
    }
    virtual ~Singleton() {
        if (mpInstance == self_) mpInstance = nullptr;
    }

private:
    T* self_;
};

template <class T>
T* Singleton<T>::mpInstance = nullptr;
