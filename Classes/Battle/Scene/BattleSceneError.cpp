#include "Battle/Scene/BattleSceneError.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

engine::Scene* BattleSceneError::scene(bool socketError) {
    engine::Scene* s = engine::Scene::create();
    BattleSceneError* layer = create(socketError);
    if (s && layer) s->addChild(layer);
    return s;
}

BattleSceneError* BattleSceneError::create(bool socketError) {
    auto* layer = new BattleSceneError();
    if (!layer->init(socketError)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool BattleSceneError::init(bool socketError) {
    if (!engine::Layer::init()) return false;
    socketError_ = socketError;
    engine::log("BattleSceneError: battle ended by an error (socket %d)", socketError ? 1 : 0);
    return true;
}
