#pragma once
// The development scroll test: a plain dark green layer that hands its
// touch sets to a touch controller. Touch stays off after init; a developer
// switches it on to try the controller.

#include "Util/TouchesController.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class ScrollTest03 : public engine::LayerColor {
public:
    static const engine::Color4B msBackColor;

    static engine::Scene* scene();
    static ScrollTest03* create();
    ~ScrollTest03() override;
    void update(float dt) override;
    bool init() override;
    void ccTouchesBegan(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesMoved(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesEnded(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesCancelled(const engine::TouchList& touches, engine::Event* event) override;

    // Back to the debug menu through the standard transition.
    void debugMenuExit(engine::Ref* sender);

    engine::Size mWinSize;
    Util::TouchesController mTouchesController;

protected:
    ScrollTest03() = default;

private:
    // The menu and font steps of the test scenes: this one adds nothing.
    void initDebugMenu() {}
    void initFont() {}
};
