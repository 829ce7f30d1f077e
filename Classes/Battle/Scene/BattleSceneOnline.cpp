#include "Battle/Scene/BattleSceneOnline.h"

BattleSceneOnline* BattleSceneOnline::create() {
    auto* layer = new BattleSceneOnline();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool BattleSceneOnline::init() { return engine::Layer::init(); }
