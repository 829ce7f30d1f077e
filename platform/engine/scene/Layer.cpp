/*
 * Layers keep two kinds of state for input: what the caller asked for (enabled, mode, priority,
 * swallowing) and whether the layer is registered with a dispatcher right now. Setters change the
 * first and touch the dispatchers only while the layer runs; onEnter and onExit bring the second
 * in line. The colour layer adds a fill held in the node's own colour, opacity and content size,
 * so draw builds its quad afresh from them.
 */
#include "engine/scene/Layer.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Director.h"

namespace engine {

// The caller does not own the result: retain it or add it to a parent before the frame's pool is
// cleared.
Layer* Layer::create() {
    auto* layer = new Layer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool Layer::init() {
    if (!Node::init()) return false;
    // Position now places the lower-left corner, while scaling and rotation still turn about the
    // centre set next.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    // The window size is read once here; a later change of design resolution does not resize the
    // layer.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer() {
    // Normally gone since onExit; never leave a dangling delegate behind.
    if (touchRegistered_) unregisterWithTouchDispatcher();
    if (keypadRegistered_) Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
}

// An override need not set touchRegistered_, since the callers do, but it must register this
// object, because unregistering removes exactly that.
void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (touchMode_ == TouchMode::ALL_AT_ONCE) {
        dispatcher->addStandardDelegate(this, touchPriority_);
    } else {
        dispatcher->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    }
}

void Layer::unregisterWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    touchRegistered_ = false;
}

// Mode, priority and swallowing are handed over at registration, so a change means removing and
// adding again. Outside the running state nothing is done: onEnter registers with the values
// current by then.
void Layer::refreshTouchRegistration() {
    if (!isRunning()) return;
    if (touchRegistered_) unregisterWithTouchDispatcher();
    if (touchEnabled_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    refreshTouchRegistration();
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    refreshTouchRegistration();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    refreshTouchRegistration();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    refreshTouchRegistration();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeypadDispatcher* dispatcher = Director::getInstance()->getKeypadDispatcher();
    if (enabled) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
    keypadRegistered_ = enabled;
}

void Layer::onEnter() {
    // Before the children: a child layer added later, at the same priority,
    // is asked first.
    if (touchEnabled_ && !touchRegistered_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
    if (keypadEnabled_ && !keypadRegistered_) {
        Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
        keypadRegistered_ = true;
    }
    Node::onEnter();
}

void Layer::onExit() {
    // The enabled flags stay set, so a layer that is entered again, as after a pushed scene is
    // popped, registers again.
    if (touchRegistered_) unregisterWithTouchDispatcher();
    if (keypadRegistered_) {
        Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
        keypadRegistered_ = false;
    }
    Node::onExit();
}

// --- LayerColor ------------------------------------------------------------------

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a virtual init() would come back here through LayerColor::init
    // and never end.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the window size.
    setContentSize(Size(width, height));
    return true;
}

// Resizing through setContentSize keeps the anchor in step: at anchor 0.5, going from width 100 to
// 200 moves it from 50 to 100.
void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

Color4B LayerColor::getDisplayedColor4B() const { return Color4B(getDisplayedColor(), getDisplayedOpacity()); }

void LayerColor::draw() {
    // Looked up on the first draw only; a program set earlier is kept.
    if (!getShaderProgram()) setShaderProgram(ShaderCache::getInstance()->programForKey(kShaderPositionColor));
    const Size size = getContentSize();
    // Includes what cascades from the parent: alpha 128 under a passed opacity of 128 draws as 128
    // * 128 / 255 = 64.
    const Color4B colour = getDisplayedColor4B();
    V3F_C4B_T2F_Quad quad;
    quad.bl.vertices = {0.f, 0.f, 0.f};
    quad.br.vertices = {size.width, 0.f, 0.f};
    quad.tl.vertices = {0.f, size.height, 0.f};
    quad.tr.vertices = {size.width, size.height, 0.f};
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = colour;
    DrawState state = DrawState::forNode(this);
    state.blend = blendFunc_;
    DrawRecorder::getInstance().drawQuads(state, &quad, 1);
}

}  // namespace engine
