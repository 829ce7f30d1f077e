/*
 * Builds the layer in two phases, so create returns either an autoreleased layer whose init
 * succeeded or null, and has touch-began turn a touch down before the base class sees it.
 */
#include "GUI/GuiLayer.h"

GuiLayer* GuiLayer::create() {
    auto* layer = new GuiLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GuiLayer::~GuiLayer() = default;

bool GuiLayer::init() {
    if (!engine::ui::TouchGroup::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool GuiLayer::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!isTouchEnabled()) return false;
    return engine::ui::TouchGroup::ccTouchBegan(touch, event);
}
