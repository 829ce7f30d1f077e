#pragma once
// The damage-floor draw nodes on a shown battle field: floors placed as the
// registry places them, their effect steps as the simulation sends them,
// spark models and catalogue effects named as the floors ask, unit draw
// nodes to make, hold or aim at, and a sound bank of the cues a test wants
// to hear, recorded in the order they start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeDamageFloor.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "ExecutorFixture.h"
#include "Util/Sound/SoundManager.h"
#include "support/CueLog.h"

namespace executortest {

class DrawNodeDamageFloorTest : public ExecutorFixture {
protected:
    void SetUp() override {
        ExecutorFixture::SetUp();
        setUpDrawField();
        joinUsers();
    }
    void TearDown() override {
        if (sound) sound->removeFromParent();
        sound = nullptr;
        ExecutorFixture::TearDown();
    }
    // A floor placed as the registry places it; null when it cannot be shown.
    BtlClient::DrawNodeDamageFloor* floor(int type, int team = 1, int life = 60, int makerUnit = 0, unsigned maker = 0,
                                          const FXYH& at = FXYH(10.f, 4.f, 0.f)) {
        const uint32_t id = nextID++;
        if (!registry()->appendDamageFloor(executor.get(), id, type, team, at, life, makerUnit, maker)) return nullptr;
        return registry()->getDamageFloor(id);
    }
    template <class Floor>
    Floor* floorOf(int type, int team = 1, int life = 60, unsigned maker = 0, const FXYH& at = FXYH(10.f, 4.f, 0.f)) {
        return dynamic_cast<Floor*>(floor(type, team, life, 0, maker, at));
    }
    static void step(BtlClient::DrawNodeDamageFloor* node, int p1, int p2 = 0, int p3 = 0, int p4 = 0,
                     unsigned user = 0) {
        BattleServerCmd::CmdDamageFloorEffect cmd(user, node->getObjectID(), p1, p2, p3, p4);
        node->OnDamageFloorEffect(&cmd);
    }
    static std::string current(const BtlClient::DrawNodeDamageFloor* node) {
        return node->getModel() ? node->getModel()->getCurrentAnmName() : std::string();
    }

    // A unit draw node of `model` (a sample or a spark model) at `at`.
    BtlClient::DrawNodeChr* unit(uint32_t id, const FXYH& at, const char* model = "FIT", int team = 1, int size = 2) {
        AEAnm::CreateInfo info;
        info.setModelName(model);
        info.setTeam(team);
        BtlClient::DrawNodeChr* node = BtlClient::DrawNodeChr::create(
            executor.get(), id, info, DataBase::NEO_SKILL_ACTION_NONE, 10000, size, 0);
        if (!node) return nullptr;
        node->setBattleFieldPos(at);
        field->addChild(node);
        return node;
    }

    // Catalogue effects over the common spark.
    static void addSparkEffects(std::initializer_list<const char*> names, float scale) {
        Json::Value array;
        for (const char* name : names) {
            Json::Value effect;
            effect["name"] = name;
            effect["chrName"] = "EFF_SPARK";
            effect["anmName"] = "spark";
            effect["scale"] = scale;
            array.append(effect);
        }
        EffectWithParticleCache::sharedCache()->initEffectArrayByJson(array);
    }

    // A sound manager in the scene with a bank holding `cues`; `heard`
    // then tells the cues started since it last looked.
    void recordSounds(std::initializer_list<const char*> cues) {
        const std::string dir = root + "/spark_models/";
        testkit::writeCueBank(dir, "FloorCues.acb", cues);
        engine::FileUtils::getInstance()->addSearchPath(dir, true);
        sound = Sound::SoundManager::create();
        ASSERT_NE(nullptr, sound);
        scene->addChild(sound);
        sound->loadSoundData();
        ASSERT_TRUE(sound->loadStageSoundData("FloorCues.acb"));
        heard.started();
    }

    // Children of the field node that are of class T, in order.
    template <class T>
    std::vector<T*> onField() const {
        std::vector<T*> found;
        for (engine::Node* child : field->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child)) found.push_back(node);
        }
        return found;
    }

    uint32_t nextID = 500;
    Sound::SoundManager* sound = nullptr;
    testkit::CueLog heard;
};

}  // namespace executortest
