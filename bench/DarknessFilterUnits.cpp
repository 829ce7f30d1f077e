// One frame of a dark battle field: 200 unit draw nodes of the sample
// models, half facing each way, with conditions that tint, slow, freeze and
// pulse them, under the darkness filter that gathers their light spots.
// Frames a second are the items processed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Animation/CreateInfo.h"
#include "ShownFieldBench.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/BattleDarknessFilter.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Simulation/FieldInfo.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kUnits = 200;

// Builds the whole field before the clock starts, runs one untimed frame, then times one director
// step per iteration. The return after each SkipWithError keeps a null scene, node or filter from
// being used further down.
void BM_DarkFieldOf200Units(benchmark::State& state) {
    engine::Scene* scene = shownfield::startEngine();
    if (!scene) {
        state.SkipWithError("no sample model lists");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Node* field = shownfield::addRegistryField(scene);

    const char* models[] = {"FIT", "GBL", "MAG"};
    const int conditions[] = {1, 4, 6, 7, 8, 10, 13, 3};
    // The remainders mix the samples: i = 9 gives FIT, team 2 and condition 4. As the eight
    // conditions are an even count, team 1 only gets 1, 6, 8 and 13, and team 2 the others.
    for (int i = 0; i < kUnits; ++i) {
        AEAnm::CreateInfo info;
        info.setModelName(models[i % 3]);
        info.setTeam(i % 2 ? 2 : 1);
        info.addEquipItem("Main", 1);
        BtlClient::DrawNodeChr* node = BtlClient::DrawNodeChr::create(
            nullptr, static_cast<unsigned>(100 + i), info, DataBase::NEO_SKILL_ACTION_NONE, 10000, 1, 0);
        if (!node) {
            state.SkipWithError("a sample model is missing");
            return;
        }
        // Columns run from 2 to 21 and rows from 0 to 5, so from i = 120 on, units stand on places
        // already taken: 125 shares column 7, row 0 with unit 5.
        node->setBattleFieldPos(FXYH(static_cast<float>(i % 20) + 2.f, static_cast<float>(i / 20 % 6), 0.f));
        field->addChild(node);
        node->runAction_SetCondition(conditions[i % 8], true, 200);
    }
    auto* filter = BattleFieldLayerComponent::BattleDarknessFilter::createWithColorRatio(0.3f, 1.f, 0.8f, 200, 200);
    if (!filter) {
        state.SkipWithError("no render texture");
        return;
    }
    scene->addChild(filter, 100);
    // Keeps the first frame with the new nodes and filter out of the timing.
    director->mainLoop(1.f / 30);

    int frame = 0;
    for (auto _ : state) {
        // Every 90 steps of 1/30 s is three seconds of game time, first on the 90th frame.
        if (++frame % 90 == 0) filter->setThunder(0.1f, 0.5f);
        director->mainLoop(1.f / 30);
    }
    state.SetItemsProcessed(state.iterations());
    field->removeFromParent();
    director->mainLoop(1.f / 30);
    engine::resetAllState();
}
BENCHMARK(BM_DarkFieldOf200Units)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
