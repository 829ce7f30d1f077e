#pragma once
// Actions that happen at once: their one step calls update(1). By default an
// instant action's reverse is a copy of it.

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;  // a Hide
    void update(float t) override;

protected:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;  // a Show
    void update(float t) override;

protected:
    Hide() = default;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float t) override;

protected:
    ToggleVisibility() = default;
};

class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    Place* clone() const override;
    Place* reverse() const override;
    void update(float t) override;

protected:
    Place() = default;
    Point position_;
};

// Takes its node out of the tree: removeFromParentAndCleanup(cleanup), which
// with cleanup stops the node's actions (this one's sequence included; the
// step that runs it still finishes and the node lives until the tick ends).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;
    bool cleanup_ = true;
};

// Calls a member function on a target object (retained while the action
// lives), or a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* selectorTarget, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> function);
    ~CallFunc() override;

    // Runs the call; update(1) calls it.
    virtual void execute();

    Ref* getTargetCallback() const { return selectorTarget_; }
    void setTargetCallback(Ref* selectorTarget);

    CallFunc* clone() const override;
    void update(float t) override;

protected:
    CallFunc() = default;
    // Copies the selector target (retaining it) into `copy`.
    void copyCallbackTo(CallFunc* copy) const;

    Ref* selectorTarget_ = nullptr;  // retained

private:
    SEL_CallFunc selector_ = nullptr;
    std::function<void()> function_;
};

// Passes the node the action runs on.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(Ref* selectorTarget, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> function);

    void execute() override;
    CallFuncN* clone() const override;

protected:
    CallFuncN() = default;

private:
    SEL_CallFuncN selector_ = nullptr;
    std::function<void(Node*)> function_;
};

// Passes the node and a data pointer (not owned).
class CallFuncND : public CallFunc {
public:
    static CallFuncND* create(Ref* selectorTarget, SEL_CallFuncND selector, void* data);

    void execute() override;
    CallFuncND* clone() const override;
    void* getData() const { return data_; }

protected:
    CallFuncND() = default;

private:
    SEL_CallFuncND selector_ = nullptr;
    void* data_ = nullptr;
};

// Passes an object, retained while the action lives.
class CallFuncO : public CallFunc {
public:
    static CallFuncO* create(Ref* selectorTarget, SEL_CallFuncO selector, Ref* object);
    ~CallFuncO() override;

    void execute() override;
    CallFuncO* clone() const override;
    Ref* getObject() const { return object_; }

protected:
    CallFuncO() = default;

private:
    SEL_CallFuncO selector_ = nullptr;
    Ref* object_ = nullptr;  // retained
};

}  // namespace engine
