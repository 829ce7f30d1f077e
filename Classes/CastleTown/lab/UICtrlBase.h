#pragma once
// The base of the laboratory's flow controllers (crafting and hatching): an
// invisible node that owns the screens of one flow and drives them from its
// per-frame update through a table of steps, then holds a result code its
// owner polls. Step 0 stays idle, so a controller never opened does nothing;
// the last step holds, so a finished flow keeps its result.
//
// A subclass keeps a static table `mStepFunctions` of member operations,
// one per step, each taking the frame time and returning the next step, and
// runs it with runStep(). A step that ends the flow closes its screens first,
// then writes the result, then returns the quit step.

#include <cstddef>
#include <utility>

#include "engine/scene/Node.h"

namespace CslTown {

class MainController;
class LabInfo;

class UICtrlBase : public engine::Node {
public:
    ~UICtrlBase() override = default;

    // 0 while the flow runs.
    virtual int getResult() { return 0; }
    virtual void open() {}
    // Tears down every screen and dialog of the flow; nothing when none is open.
    virtual void close() {}

protected:
    UICtrlBase() = default;

    // Runs the current step's operation and keeps the step it returns; a
    // step outside the table stays where it is.
    template <class Self, size_t N>
    static int runStep(Self* self, int step, int (Self::*const (&table)[N])(float), float dt) {
        if (step < 0 || static_cast<size_t>(step) >= N) return step;
        return (self->*table[step])(dt);
    }

    // Allocates, initialises and auto-releases a controller; null when init fails.
    template <class T, class... Args>
    static T* makeCtrl(Args&&... args) {
        T* ctrl = new T(std::forward<Args>(args)...);
        if (!ctrl->init()) {
            delete ctrl;
            return nullptr;
        }
        ctrl->autorelease();
        return ctrl;
    }
};

}  // namespace CslTown
