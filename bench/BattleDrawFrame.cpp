// The battle scene's draw path: one director frame over a shown field with
// 40 and 300 unit draw nodes of the sample models (every other one walking,
// all on the tint program as battle units are), known to an executor. The
// frame runs what a battle frame runs for them: each unit's update (colour,
// shadow, z order, its animation request and loop watch), the models' frame
// step, the scene visit and the recording of every model's quads with the
// tint program's uniforms. No simulation runs. Items processed are frames;
// reported: the draws per node and the batches they merge into.
#include <benchmark/benchmark.h>

#include <vector>

#include "Animation/CreateInfo.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Client/ObjectData.h"
#include "Battle/Simulation/FieldInfo.h"
#include "ShownFieldBench.h"
#include "engine/render/DrawRecorder.h"

namespace {

const char* const kModels[] = {"FIT", "GBL", "SLM", "MAG"};

void BM_BattleDrawFrame(benchmark::State& state) {
    engine::Scene* scene = shownfield::startEngine();
    if (!scene) {
        state.SkipWithError("no sample resources");
        return;
    }
    const int units = static_cast<int>(state.range(0));
    {
        BtlClient::Facilitator executor;
        executor.init(3, 30);
        engine::Node* field = shownfield::addRegistryField(scene);
        int made = 0;
        for (int i = 0; i < units; ++i) {
            const uint32_t id = static_cast<uint32_t>(1000 + i);
            const int team = 1 + i % 2;
            executor.appendObjectData(id, BtlClient::ObjectData::CreateChr(team == 1 ? 101u : 202u, id, team));
            AEAnm::CreateInfo info;
            info.setModelName(kModels[(i / 2) % 4]);
            info.setTeam(team);
            info.setSex(1);
            info.addEquipItem("Main", 1);
            BtlClient::DrawNodeChr* node = BtlClient::DrawNodeChr::create(
                &executor, id, info, DataBase::NEO_SKILL_ACTION_NONE, 10000, 1, 0);
            if (!node) continue;
            node->setBattleFieldPos(FXYH(static_cast<float>(2 + (i * 7) % 36), static_cast<float>(i % 7), 0.f));
            if (i % 2 == 0) node->addWalkActionCount(1);
            field->addChild(node);
            ++made;
        }
        engine::Director* director = engine::Director::getInstance();
        for (int f = 0; f < 30; ++f) director->mainLoop(1.f / 30);
        for (auto _ : state) director->mainLoop(1.f / 30);
        state.SetItemsProcessed(state.iterations());
        state.counters["units"] = made;
        const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
        state.counters["commands"] = static_cast<double>(frame.commands().size());
        state.counters["batches"] = static_cast<double>(frame.batches().size());
        field->removeFromParent();
        director->mainLoop(1.f / 30);
    }
    engine::resetAllState();
}
BENCHMARK(BM_BattleDrawFrame)->Arg(40)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
