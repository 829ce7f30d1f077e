/*
 * Creates the layer for offline battles and keeps the executor's paused flag in step with the
 * local server.
 */
#include "Battle/Scene/BattleSceneStandAlone.h"

#include "Battle/Client/Facilitator.h"
#include "engine/scene/Scene.h"

engine::Scene* BattleSceneStandAlone::scene(std::unique_ptr<BtlClient::Facilitator> executor) {
    return sceneWithLayer(create(std::move(executor)), "BattleSceneStandAlone");
}

BattleSceneStandAlone* BattleSceneStandAlone::create(std::unique_ptr<BtlClient::Facilitator> executor) {
    auto* layer = new BattleSceneStandAlone();
    if (!layer->init(std::move(executor))) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void BattleSceneStandAlone::setPause(bool on) {
    setPauseServerForOffline(on);
    // If the server does not take the request, for example it still runs after setPause(true), the
    // flag keeps its old value.
    if (isPausedServerForOffline() == on && hasExecutor()) getExecutor().paused = on ? 1 : 0;
}

bool BattleSceneStandAlone::isPaused() const { return hasExecutor() && getExecutor().paused != 0; }
