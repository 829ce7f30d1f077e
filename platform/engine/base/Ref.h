#pragma once
// Reference counting for engine objects: retain/release, autorelease into the
// current pool (drained once per frame by the director), and a live-object list
// that development tools read.

#include <cassert>
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Member-function "selectors": how the scheduler and callbacks reach a target.
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(class Node*);
using SEL_CallFuncND = void (Ref::*)(class Node*, void*);
using SEL_CallFuncO = void (Ref::*)(Ref*);

#define schedule_selector(_SELECTOR) static_cast<::engine::SEL_SCHEDULE>(&_SELECTOR)
#define callfunc_selector(_SELECTOR) static_cast<::engine::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<::engine::SEL_CallFuncN>(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) static_cast<::engine::SEL_CallFuncND>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<::engine::SEL_CallFuncO>(&_SELECTOR)

class Ref {
public:
    virtual ~Ref();

    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Inline: every frame retains and releases each running action.
    void retain() {
        assert(referenceCount_ > 0);
        ++referenceCount_;
    }
    // Deletes the object when the count reaches zero.
    void release() {
        assert(referenceCount_ > 0);
        if (--referenceCount_ == 0) delete this;
    }
    // Hands one reference to the current autorelease pool; returns this.
    Ref* autorelease();

    unsigned int getReferenceCount() const { return referenceCount_; }
    bool isAutoreleased() const { return autoreleaseCount_ > 0; }

    // Called once per frame when scheduled for updates (Scheduler::scheduleUpdateForTarget).
    virtual void update(float dt);
    // Called by a scheduler when it first schedules an update or a selector
    // for this object (a node then knows its schedules need dropping).
    virtual void onScheduled() {}

    // Process-wide list of objects alive right now.
    static std::size_t liveObjectCount();
    static std::vector<Ref*> liveObjects();

protected:
    Ref();

private:
    friend class AutoreleasePool;
    unsigned int referenceCount_ = 1;
    unsigned int autoreleaseCount_ = 0;
    // Neighbours in the live-object list, in order of birth.
    Ref* livePrev_ = nullptr;
    Ref* liveNext_ = nullptr;
};

// Releases a Ref pointer held in a member and nulls it.
template <typename T>
inline void safeRelease(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

// Sets a retained member: retains the new object before releasing the old one.
template <typename T>
inline void safeAssign(T*& member, T* value) {
    if (value) value->retain();
    if (member) member->release();
    member = value;
}

}  // namespace engine
