// The castle town's field from the sample data: laying out the building
// strip (with one assisting friend and the signboard), reading one building
// scene, reading and taking apart the castle's scene into field pieces,
// building the whole sample town through the town controller (layout,
// strips, every building and its population: controllers, workers, guards,
// the bar crowd, the plaza, the friends and the cannon), and one main-loop
// frame of that field
// (updates, actions and the recorded draw). Items processed are layouts,
// scenes, buildings, towns or frames.
#include <benchmark/benchmark.h>

#include "ShownFieldBench.h"
#include "CastleTown/AssistFriendInfoArr.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/ui/SceneReader.h"

namespace {

struct Town {
    engine::Scene* scene = nullptr;
    engine::Layer* field = nullptr;
    CslTown::MainController* controller = nullptr;
};

// The engine, the sample master tables, a level-1 player wearing the sample
// castle skins with one assisting friend, and a controller over an empty field.
bool startTown(Town& town) {
    town.scene = shownfield::startEngine();
    if (!town.scene) return false;
    DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    for (auto [table, file] : std::initializer_list<std::pair<DataBase::MasterBaseArray*, const char*>>{
             {&m->mMasterLabArray, "MasterLab.json"},       {&m->mMasterTrainingArray, "MasterTraining.json"},
             {&m->mMasterCastleArray, "MasterCastle.json"}, {&m->mMasterVaultArray, "MasterVault.json"},
             {&m->mMasterStorageArray, "MasterStorage.json"}, {&m->mMasterFarmArray, "MasterFarm.json"},
             {&m->mMasterWallArray, "MasterWall.json"},     {&m->mMasterCannonArray, "MasterCannon.json"},
             {&m->mMasterEventArray, "MasterEvent.json"},   {&m->mMasterValueArray, "MasterValue.json"}})
        if (!table->initWithJsonFile(file)) return false;
    if (!m->mMasterBuguCastleArray.initWithJsonFile("MasterBuguCastle.json")) return false;
    if (!m->mMasterUnitBuguArray.initWithJsonFile("MasterUnitBugu.json")) return false;
    if (!m->mMasterUnitParameterArray.initWithJsonFile("MasterUnitParam.json")) return false;
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    player->setCastleLevel(1);
    // The sample player's population: every worker hired, a guard and a
    // bar crowd of three guests.
    Json::Value records;
    Util::JsonValue::parse(R"({"castleLv": 1, "cannonLv": 1, "workerFlag": 255})", records);
    player->mCastleInfo.initWithJson(records);
    Util::JsonValue::parse(R"({"guard": [{"placeFlg": 1}], "buguInfo": [[11, 12], [], [11], [12]]})", records);
    player->mGuards.initArray(records, "guard", "placeFlg");
    player->mBarMobChrInfoArr.initWithJson(records, "buguInfo");
    Json::Value skins;
    Util::JsonValue::parse(R"({"list": [{"buguID": 1, "equip": 1}, {"buguID": 2, "equip": 1},
                                        {"buguID": 3, "equip": 1}]})",
                           skins);
    player->mBuguCastles.initArray(skins, "list", "buguID");
    Json::Value friends;
    Util::JsonValue::parse(R"({"list": [{"userID": 200001, "name": "ALDER", "unitID": 10000, "status": 3}]})",
                           friends);
    CslTown::AssistFriendInfoArr::forceCreateInstance()->initArray(friends, "list", "userID");
    town.field = engine::Layer::create();
    town.scene->addChild(town.field);
    town.controller = CslTown::MainController::create();
    town.scene->addChild(town.controller);
    town.controller->init(town.field, nullptr);
    return true;
}

void BM_LayOutTheStrip(benchmark::State& state) {
    Town town;
    if (!startTown(town)) {
        state.SkipWithError("no sample resources");
        return;
    }
    int width = 0;
    for (auto _ : state) {
        CslTown::ObjLocator locator(*town.controller);
        width = locator.getStripWidth();
        benchmark::DoNotOptimize(width);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["strip"] = width;
    engine::resetAllState();
}
BENCHMARK(BM_LayOutTheStrip)->Unit(benchmark::kMicrosecond);

void BM_ReadTheCastleScene(benchmark::State& state) {
    Town town;
    if (!startTown(town)) {
        state.SkipWithError("no sample resources");
        return;
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("CST_hq01.plist");
    for (auto _ : state) {
        engine::AutoreleasePool pool;
        engine::Node* root = engine::SceneReader::getInstance()->createNodeWithSceneFile("CST_hq01.json");
        if (!root) {
            state.SkipWithError("the sample castle scene did not read");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations());
    engine::resetAllState();
}
BENCHMARK(BM_ReadTheCastleScene)->Unit(benchmark::kMicrosecond);

// Reading and separation: the castle's scene into pieces on the field.
void BM_ReadAndSeparateTheCastle(benchmark::State& state) {
    Town town;
    if (!startTown(town)) {
        state.SkipWithError("no sample resources");
        return;
    }
    size_t pieces = 0;
    for (auto _ : state) {
        engine::AutoreleasePool pool;
        CslTown::BuildingNode* castle = CslTown::BuildingNode::create(
            0, CslTown::BUILDING_TYPE_CASTLE, 1, "", *town.controller, engine::Point(1146.f, -312.f), 0, 0);
        town.controller->addNodeToFieldLayer(castle, -1);
        const engine::Point origin(1146.f, -312.f);
        castle->createDrawNodes(*town.controller, &origin, true);
        pieces = castle->getPieces().size();
        for (engine::Node* piece : castle->getPieces()) piece->removeFromParent();
        castle->removeFromParent();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pieces"] = static_cast<double>(pieces);
    engine::resetAllState();
}
BENCHMARK(BM_ReadAndSeparateTheCastle)->Unit(benchmark::kMicrosecond);

void BM_BuildTheSampleTown(benchmark::State& state) {
    size_t nodes = 0, buildings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Town town;
        if (!startTown(town)) {
            state.SkipWithError("no sample resources");
            break;
        }
        state.ResumeTiming();
        town.controller->setupTown();
        nodes = town.field->getChildrenCount();
        buildings = town.controller->getBuildingNodes().size();
        state.PauseTiming();
        engine::resetAllState();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["field_nodes"] = static_cast<double>(nodes);
    state.counters["buildings"] = static_cast<double>(buildings);
}
BENCHMARK(BM_BuildTheSampleTown)->Unit(benchmark::kMillisecond);

void BM_TownFieldFrame(benchmark::State& state) {
    Town town;
    if (!startTown(town)) {
        state.SkipWithError("no sample resources");
        return;
    }
    town.controller->setupTown();
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) director->mainLoop(1.f / 30);
    state.SetItemsProcessed(state.iterations());
    state.counters["field_nodes"] = static_cast<double>(town.field->getChildrenCount());
    engine::resetAllState();
}
BENCHMARK(BM_TownFieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
