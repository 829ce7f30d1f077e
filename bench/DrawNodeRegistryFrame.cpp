// The draw-node registry's own frame work: its update with pending fire
// requests (still waiting, or burning down their life after they showed),
// and the walk over every registered node in ID order that the darkness
// filter takes each frame, over 500 nodes. Items processed are updates or
// walks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ShownFieldBench.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/FieldCoordInfo.h"
#include "Battle/Simulation/FieldInfo.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// A shown field with the sample catalogue; the registry draws under `field`.
engine::Node* setUpField() {
    engine::Scene* scene = shownfield::startEngine();
    if (!scene) return nullptr;
    engine::Node* field = shownfield::addRegistryField(scene);
    return field;
}

void tearDown(engine::Node* field) {
    field->removeFromParent();
    engine::Director::getInstance()->mainLoop(1.f / 30);
    engine::resetAllState();
}

// `pending` requests, half waiting to show and half burning down after they
// showed; each that runs out is asked again, so the count holds.
void BM_UpdateWithPendingFires(benchmark::State& state) {
    engine::Node* field = setUpField();
    if (!field) {
        state.SkipWithError("no sample resources");
        return;
    }
    BtlClient::DrawNodeManager* registry = BtlClient::DrawNodeManager::sharedManager();
    const int pending = static_cast<int>(state.range(0));
    registry->setFireReqLimit(static_cast<unsigned>(pending));
    int next = 0;
    auto refill = [&] {
        while (static_cast<int>(registry->getFireRequests().size()) < pending) {
            const int cell = next++;
            const bool waiting = cell % 2 == 0;
            registry->requestFireEffect(static_cast<float>(cell % 40), static_cast<float>(cell / 40 % 20),
                                        1.f, waiting ? 1e6f : 0.f, waiting ? 1e6f : 0.5f);
        }
    };
    refill();
    for (auto _ : state) {
        registry->update(1.f / 30);
        refill();
    }
    state.SetItemsProcessed(state.iterations());
    tearDown(field);
}
BENCHMARK(BM_UpdateWithPendingFires)->Arg(16)->Arg(64)->Arg(256);

void BM_GetAllDrawNodeOf500(benchmark::State& state) {
    engine::Node* field = setUpField();
    if (!field) {
        state.SkipWithError("no sample resources");
        return;
    }
    BtlClient::DrawNodeManager* registry = BtlClient::DrawNodeManager::sharedManager();
    for (unsigned id = 1; id <= 500; ++id) {
        // Spread over the ID space as the simulation hands IDs out.
        BtlClient::DrawNodeBuilding* node =
            BtlClient::DrawNodeBuilding::createLocObj(nullptr, id * 37u, 1, false, 2, FXYH());
        field->addChild(node);
    }
    std::vector<BtlClient::DrawNodeBase*> nodes;
    for (auto _ : state) {
        registry->getAllDrawNode(nodes);
        benchmark::DoNotOptimize(nodes.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["nodes"] = static_cast<double>(nodes.size());
    tearDown(field);
}
BENCHMARK(BM_GetAllDrawNodeOf500);

}  // namespace

BENCHMARK_MAIN();
