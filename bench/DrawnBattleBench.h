#pragma once
// What the benchmarks of an offline battle drawn by the director share: the
// set-up before each battle (director, resources, master data, the player's
// battle client info) and the scene the director shows it in.
#include <cstdio>
#include <string>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace drawnbattle {

inline void quiet(const char*) {}

// A fresh start for one offline battle of `player`; false (said on stderr,
// as `bench` names it) when the master data did not load.
inline bool setUp(unsigned player, const char* bench) {
    engine::resetAllState();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136, 640);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    director->setAnimationInterval(1.0 / 30);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(BENCH_RESOURCES_DIR) + "/");
    if (!DataBase::MasterData::sharedMasterData()->initMasterData()) {
        std::fprintf(stderr, "%s: the master data did not load\n", bench);
        return false;
    }
    CslTown::SetCurrentUserID(player);
    CLDB::ClearAllUser();
    gBattleClientInfo.clear(player);
    gBattleClientInfo.setMode(Battle::BattleMode::Offline, Battle::SubMode::OneVsOne);
    return true;
}

// The director runs a scene holding `battleScene`.
inline void show(engine::Node* battleScene) {
    engine::Scene* root = engine::Scene::create();
    root->addChild(battleScene);
    engine::Director::getInstance()->runWithScene(root);
}

// Takes the battle scene the caller retained off the director's scene and lets it go.
inline void drop(engine::Node* battleScene) {
    if (!battleScene) return;
    battleScene->removeFromParent();
    battleScene->release();
}

}  // namespace drawnbattle
