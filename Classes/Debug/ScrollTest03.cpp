/*
 * Shows a plain coloured layer and forwards each touch set it receives to mTouchesController,
 * which holds all the touch state. Began and moved sets have their own calls, while ended and
 * cancelled sets share one. Leaving builds the debug menu first and then switches to it through a
 * transition.
 */
#include "Debug/ScrollTest03.h"

#include "Debug/DebugLayer.h"
#include "SceneUtil.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

const engine::Color4B ScrollTest03::msBackColor(0, 100, 0, 255);

engine::Scene* ScrollTest03::scene() {
    engine::Scene* scene = engine::Scene::create();
    ScrollTest03* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

ScrollTest03* ScrollTest03::create() {
    auto* layer = new ScrollTest03();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

ScrollTest03::~ScrollTest03() = default;

void ScrollTest03::update(float) {}

bool ScrollTest03::init() {
    if (!initWithColor(msBackColor)) return false;
    mWinSize = engine::Director::getInstance()->getWinSize();
    initDebugMenu();
    initFont();
    scheduleUpdate();
    return true;
}

void ScrollTest03::ccTouchesBegan(const engine::TouchList& touches, engine::Event*) {
    mTouchesController.beganSet(touches);
}

void ScrollTest03::ccTouchesMoved(const engine::TouchList& touches, engine::Event*) {
    mTouchesController.movedSet(touches);
}

void ScrollTest03::ccTouchesEnded(const engine::TouchList& touches, engine::Event*) {
    mTouchesController.endedSet(touches);
}

void ScrollTest03::ccTouchesCancelled(const engine::TouchList& touches, engine::Event*) {
    // A cancelled touch gets no ended event, so it must be ended here or the controller would go
    // on counting that finger.
    mTouchesController.endedSet(touches);
}

void ScrollTest03::debugMenuExit(engine::Ref*) {
    engine::Scene* menu = DebugLayer::scene();
    if (!menu) return;
    engine::Director::getInstance()->replaceScene(CreateTransition(menu));
    // The system layer goes onto the menu itself, not onto the transition that wraps it for the
    // switch.
    AddChildSystemLayer(menu);
}
