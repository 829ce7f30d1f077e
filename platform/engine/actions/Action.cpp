/*
 * Defaults shared by all actions, plus Speed, which scales the time handed to another action.
 * Copying bounces between clone() and copyWithZone(), and the copying_ flag ends the loop when a
 * subclass overrides neither. Speed forwards start, step and stop to its inner action, which it
 * holds from init until its destructor.
 */
#include "engine/actions/Action.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// The class name for log lines.
std::string kindOf(const Action& action) {
    // typeid on a polymorphic reference names the most derived class. The demangled text is
    // malloc'ed, so it is copied into the string before free(); if demangling fails, the mangled
    // name is used.
    const char* mangled = typeid(action).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && plain) ? plain : mangled;
    std::free(plain);
    return name;
}
}  // namespace

// --- Action --------------------------------------------------------------

Action* Action::copyThroughZone() const {
    if (copying_) return nullptr;  // copyWithZone was not overridden either
    // With the flag up, the base copyWithZone() returns null rather than calling clone(), which
    // would lead back here.
    copying_ = true;
    Action* copy = copyWithZone(nullptr);
    copying_ = false;
    if (!copy) {
        log("Action: %s cannot be copied (override clone() or copyWithZone())", kindOf(*this).c_str());
        return nullptr;
    }
    // A second autorelease() would later release a reference nobody holds.
    if (!copy->isAutoreleased()) copy->autorelease();
    return copy;
}

Action* Action::clone() const { return copyThroughZone(); }

Action* Action::copyWithZone(void*) const {
    // Reached from the base clone() when the subclass overrides neither, or
    // from an override that calls the base version: no copy to offer then.
    if (copying_) return nullptr;
    copying_ = true;
    Action* copy = clone();
    copying_ = false;
    return copy;
}

Action* Action::reverse() const {
    log("Action: %s has no reverse", kindOf(*this).c_str());
    return nullptr;
}

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

// --- FiniteTimeAction ----------------------------------------------------

namespace {
template <typename T>
T* copyAs(Action* copy) {
    if (!copy) return nullptr;
    T* typed = dynamic_cast<T*>(copy);
    // The rejected copy needs no delete, as it is already autoreleased.
    if (!typed) log("Action: a copy of kind %s is not of the kind asked for", kindOf(*copy).c_str());
    return typed;
}
}  // namespace

FiniteTimeAction* FiniteTimeAction::clone() const { return copyAs<FiniteTimeAction>(copyThroughZone()); }

FiniteTimeAction* FiniteTimeAction::reverse() const {
    Action::reverse();
    return nullptr;
}

// --- Speed ---------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed) {
    auto* s = new Speed();
    if (!s->initWithAction(action, speed)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (!action) {
        log("Speed: no action to run");
        return false;
    }
    safeAssign(inner_, action);
    speed_ = speed;
    return true;
}

Speed::~Speed() { safeRelease(inner_); }

Speed* Speed::clone() const {
    // An inner action that cannot be copied makes the whole copy null, so no Speed exists without
    // an inner action.
    ActionInterval* inner = inner_->clone();
    return inner ? Speed::create(inner, speed_) : nullptr;
}

Speed* Speed::reverse() const {
    ActionInterval* inner = inner_->reverse();
    return inner ? Speed::create(inner, speed_) : nullptr;
}

bool Speed::isDone() const { return inner_->isDone(); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

// Scales the frame time rather than a duration, so setSpeed() takes effect from the next step: at
// speed 2, a dt of 0.5 s advances the inner action by 1 s.
void Speed::step(float dt) { inner_->step(dt * speed_); }

}  // namespace engine
