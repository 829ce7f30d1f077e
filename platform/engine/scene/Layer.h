#pragma once
// Layers: full-window nodes that can take touches and the device keys, and a
// layer filled with one colour.
//
// Touches: setTouchEnabled(true) registers the layer with the director's
// touch dispatcher while it is running (from onEnter to onExit). In
// ALL_AT_ONCE mode it is a standard delegate (ccTouches*), in ONE_BY_ONE mode
// a targeted one (ccTouch*) that swallows what it claims unless told not to.
// Override registerWithTouchDispatcher to register differently.

#include "engine/base/Color.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TouchMode { ALL_AT_ONCE, ONE_BY_ONE };

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    // Lower values are asked first.
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // ONE_BY_ONE only; on by default.
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    virtual void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();

    // Registers with the keypad dispatcher while running.
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;

private:
    void refreshTouchRegistration();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::ALL_AT_ONCE;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool touchRegistered_ = false;
    bool keypadEnabled_ = false;
    bool keypadRegistered_ = false;
};

// A layer filled with one colour (the node colour and opacity).
class LayerColor : public Layer {
public:
    // Transparent black, window-sized.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    // The fill as drawn: displayed colour and opacity.
    Color4B getDisplayedColor4B() const;

    // Straight alpha by default: the fill's colour is not premultiplied.
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw() override;

protected:
    LayerColor() = default;

private:
    BlendFunc blendFunc_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
