/*
 * Runs one-shot effects on a node or a callback, each in its update(), which ignores the time it
 * is given. Stepped alone, an action goes through step(), which marks it done and calls update(1);
 * Sequence, Spawn and Repeat call update(1) directly instead. The callback classes share one path:
 * CallFunc::update() holds the references and the virtual execute() makes the call, so a subclass
 * replaces only execute() and clone(). Selector targets are retained through setTargetCallback()
 * and released in the CallFunc destructor.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// Calls through a plain pointer: GCC's vptr check mistypes the receiver of
// `member->*selector` inside a member function of another Ref class.
template <typename Selector, typename... Args>
void callOn(Ref* receiver, Selector selector, Args... args) {
    (receiver->*selector)(args...);
}
}  // namespace

// --- ActionInstant -------------------------------------------------------

ActionInstant* ActionInstant::clone() const {
    Action* copy = copyThroughZone();
    return copy ? dynamic_cast<ActionInstant*>(copy) : nullptr;
}

ActionInstant* ActionInstant::reverse() const { return clone(); }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Cleared at each start so that the same object can run again.
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update(), so a callback that restarts this action is not marked done afterwards,
    // and no member is touched once the effect has run.
    done_ = true;
    update(1.f);
}

// --- Show, Hide, ToggleVisibility, Place ---------------------------------

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return Show::create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Point& position) {
    auto* a = new Place();
    a->position_ = position;
    return autoreleased(a);
}
Place* Place::clone() const { return Place::create(position_); }
// The old position is not recorded, so the reverse places the node at the same point and does not
// move it back.
Place* Place::reverse() const { return Place::create(position_); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

// --- RemoveSelf ----------------------------------------------------------

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->cleanup_ = cleanup;
    return autoreleased(a);
}
RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(cleanup_); }
RemoveSelf* RemoveSelf::reverse() const { return RemoveSelf::create(cleanup_); }
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

// --- CallFunc family -----------------------------------------------------

CallFunc* CallFunc::create(Ref* selectorTarget, SEL_CallFunc selector) {
    auto* a = new CallFunc();
    a->setTargetCallback(selectorTarget);
    a->selector_ = selector;
    return autoreleased(a);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* a = new CallFunc();
    a->function_ = std::move(function);
    return autoreleased(a);
}

CallFunc::~CallFunc() { safeRelease(selectorTarget_); }

// Goes through safeAssign to keep the retain count in step with the release in the destructor; a
// plain assignment would unbalance it.
void CallFunc::setTargetCallback(Ref* selectorTarget) { safeAssign(selectorTarget_, selectorTarget); }

void CallFunc::copyCallbackTo(CallFunc* copy) const { copy->setTargetCallback(selectorTarget_); }

void CallFunc::execute() {
    // The function wins over the selector; with neither set, the call does nothing.
    if (function_) {
        function_();
    } else if (selectorTarget_ && selector_) {
        callOn(selectorTarget_, selector_);
    }
}

CallFunc* CallFunc::clone() const {
    // Built by hand because the action may hold either form of callback; copying both fields
    // covers each case.
    auto* a = new CallFunc();
    copyCallbackTo(a);
    a->selector_ = selector_;
    a->function_ = function_;
    return autoreleased(a);
}

void CallFunc::update(float) {
    // The callback may stop this action and drop the last reference to the
    // selector target; keep both alive until it returns.
    retain();
    // The callback may replace selectorTarget_ through setTargetCallback(), so the release below
    // must use this local, the object that was retained.
    Ref* keep = selectorTarget_;
    if (keep) keep->retain();
    execute();
    if (keep) keep->release();
    // Must stay last: it may destroy this action.
    release();
}

CallFuncN* CallFuncN::create(Ref* selectorTarget, SEL_CallFuncN selector) {
    auto* a = new CallFuncN();
    a->setTargetCallback(selectorTarget);
    a->selector_ = selector;
    return autoreleased(a);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* a = new CallFuncN();
    a->function_ = std::move(function);
    return autoreleased(a);
}

void CallFuncN::execute() {
    // These are this class's own function_ and selector_; the fields of the same names in CallFunc
    // are private to it and stay empty here.
    if (function_) {
        function_(target_);
    } else if (selectorTarget_ && selector_) {
        callOn(selectorTarget_, selector_, target_);
    }
}

CallFuncN* CallFuncN::clone() const {
    auto* a = new CallFuncN();
    copyCallbackTo(a);
    a->selector_ = selector_;
    a->function_ = function_;
    return autoreleased(a);
}

CallFuncND* CallFuncND::create(Ref* selectorTarget, SEL_CallFuncND selector, void* data) {
    auto* a = new CallFuncND();
    a->setTargetCallback(selectorTarget);
    a->selector_ = selector;
    a->data_ = data;
    return autoreleased(a);
}

void CallFuncND::execute() {
    if (selectorTarget_ && selector_) callOn(selectorTarget_, selector_, target_, data_);
}

// The copy shares the data pointer, so the data must outlive every copy that can still run.
CallFuncND* CallFuncND::clone() const { return CallFuncND::create(selectorTarget_, selector_, data_); }

CallFuncO* CallFuncO::create(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object) {
    auto* a = new CallFuncO();
    a->setTargetCallback(selectorTarget);
    a->selector_ = selector;
    // Retains the object for the destructor to release; clones pass through here too and hold
    // their own reference.
    safeAssign(a->object_, object);
    return autoreleased(a);
}

CallFuncO::~CallFuncO() { safeRelease(object_); }

void CallFuncO::execute() {
    if (selectorTarget_ && selector_) callOn(selectorTarget_, selector_, object_);
}

CallFuncO* CallFuncO::clone() const { return CallFuncO::create(selectorTarget_, selector_, object_); }

}  // namespace engine
