#pragma once
// The food storage's carrying skit: a field-layer node on which the storage
// workers carry a crop's food in. The skit manager knows it by tag; the
// carrying comes with the skits.

#include "engine/scene/Node.h"

namespace CslTown {

class MainController;

class SkitStgCrop : public engine::Node {
public:
    // Auto-released.
    static SkitStgCrop* create(MainController& controller);

private:
    explicit SkitStgCrop(MainController& controller) : mController(controller) {}

    MainController& mController;
};

}  // namespace CslTown
