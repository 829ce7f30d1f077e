#include "Battle/Client/BattleFieldLayer.h"

#include "Battle/Client/BattleFieldGrid.h"
#include "engine/scene/Director.h"

BattleFieldLayer* BattleFieldLayer::mpInstance = nullptr;
engine::Color3B BattleFieldLayer::msFieldAmbientRGB{255, 255, 255};

BattleFieldLayer* BattleFieldLayer::createLayer(bool touchEnabled) {
    auto* layer = new BattleFieldLayer();
    if (!layer->initLayer(touchEnabled)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    layer->setTouchEnabled(true);
    mpInstance = layer;
    layer->scheduleUpdate();
    return layer;
}

bool BattleFieldLayer::initLayer(bool enabled) {
    if (!engine::Layer::init()) return false;
    touchEnabled = enabled;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    touchesController.init(engine::Rect(0.f, 0.f, win.width, win.height), engine::Rect(0.f, 0.f, win.width, win.height));
    grid = BattleFieldLayerComponent::Grid::create();
    if (!grid) return false;
    addChild(grid, kGridZOrder);
    return true;
}

BattleFieldLayer::~BattleFieldLayer() {
    if (mpInstance == this) mpInstance = nullptr;
}

void BattleFieldLayer::update(float dt) { touchesController.update(dt); }

void BattleFieldLayer::ccTouchesBegan(const engine::TouchList& touches, engine::Event*) {
    if (touchEnabled) touchesController.beganSet(touches);
}

void BattleFieldLayer::ccTouchesMoved(const engine::TouchList& touches, engine::Event*) {
    if (touchEnabled) touchesController.movedSet(touches);
}

void BattleFieldLayer::ccTouchesEnded(const engine::TouchList& touches, engine::Event*) {
    if (touchEnabled) touchesController.endedSet(touches);
}

void BattleFieldLayer::ccTouchesCancelled(const engine::TouchList& touches, engine::Event*) {
    if (touchEnabled) touchesController.endedSet(touches);
}
