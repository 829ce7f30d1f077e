#pragma once
// What the benchmarks that draw a battle field share: a reset engine showing
// a 1136 x 640 design from the sample resources, with the sample model lists
// and effect catalogue loaded and an empty scene running.
#include <filesystem>
#include <string>

#include "Animation/Creator.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Simulation/FieldInfo.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace shownfield {

inline std::string resources() {
    return std::string(BENCH_RESOURCES_DIR) + "/";
}

// The running scene; null when the sample model lists do not load.
inline engine::Scene* startEngine() {
    engine::resetAllState();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136, 640);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(resources());
    engine::FileUtils::getInstance()->addSearchPath(resources(), true);
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"}) {
        if (!creator->appendByJson(list)) return nullptr;
    }
    creator->setUpCrMdlModels();
    EffectWithParticleCache::sharedCache()->initByJson("EffectList.json");
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.f / 30);
    return scene;
}

// A field node added to `scene`, where the draw-node registry puts its nodes,
// on the default field's coordinates.
inline engine::Node* addRegistryField(engine::Scene* scene) {
    engine::Node* field = engine::Node::create();
    scene->addChild(field);
    BtlClient::DrawNodeManager* registry = BtlClient::DrawNodeManager::sharedManager();
    BtlClient::FieldCoordInfo coords;
    coords.set(Battle::FieldInfo());
    registry->setFieldCoordInfo(coords);
    registry->setDrawNodeParent(field);
    return field;
}

}  // namespace shownfield
