/*
 * Tests the running scene's direct children with dynamic_cast; deeper nodes are not searched, and
 * callers must be ready for null.
 */
#include "Battle/Simulation/BattleRunningScene.h"

#include "Battle/Scene/BattleSceneOnline.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace Battle {

BattleSceneOnline* GetRunningBSOPtr() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    for (engine::Node* child : running->getChildren()) {
        if (auto* scene = dynamic_cast<BattleSceneOnline*>(child)) return scene;
    }
    return nullptr;
}

}  // namespace Battle
