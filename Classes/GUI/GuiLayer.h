#pragma once
// The touch-group layer at the bottom of every screen: a layer that hosts a
// widget tree and hands touches to it, with touch switched on at init and a
// touch-began handler that refuses every touch while touch is off.

#include "engine/ui/TouchGroup.h"

class GuiLayer : public engine::ui::TouchGroup {
public:
    static GuiLayer* create();
    ~GuiLayer() override;

    // The touch group's init, then touch on.
    bool init() override;
    // The touch group's answer while touch is on; false otherwise, without
    // asking the widgets.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    GuiLayer() = default;
};
