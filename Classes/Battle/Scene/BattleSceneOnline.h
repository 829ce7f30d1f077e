#pragma once
// The layer that runs an online battle through the client executor. So far
// only its identity: Battle::GetRunningBSOPtr finds it among the running
// scene's children. The executor, HUD and steps come with the battle scenes.

#include "engine/scene/Layer.h"

class BattleSceneOnline : public engine::Layer {
public:
    static BattleSceneOnline* create();
    bool init() override;

protected:
    BattleSceneOnline() = default;
};
