#pragma once
// The root of a node tree that the director runs. Its anchor is the centre
// but ignored for position, and its content size is the window size.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // A transition scene answers true. While the director switches to a
    // transition it leaves the running scene alone (the transition keeps it,
    // as its out scene, and exits it when it finishes); when a transition is
    // replaced by its in scene, that scene is not entered again (the
    // transition already entered it).
    virtual bool isTransition() const { return false; }

protected:
    Scene() = default;
};

}  // namespace engine
