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

    // A bought storage keeper arrives once the carrying is done.
    void setRestartAfterBuy(bool on) { mbRestartAfterBuy = on; }
    bool isRestartAfterBuy() const { return mbRestartAfterBuy; }
    // A storage level-up takes the keeper: the carrying gives up and its
    // usual skit does not come back.
    void abortForLevelUp() { mbAbortNormalSkit = true; }
    bool isAbortNormalSkit() const { return mbAbortNormalSkit; }

private:
    explicit SkitStgCrop(MainController& controller) : mController(controller) {}

    MainController& mController;
    bool mbRestartAfterBuy = false;
    bool mbAbortNormalSkit = false;
};

}  // namespace CslTown
