// The unit selection screen's grid for 400 units: the screen set up over the
// sample units (buttons cloned, icons made, sorted by cost) and drawn once,
// and the same grid re-sorted by level and back as the sort switch does.
#include <benchmark/benchmark.h>

#include <string>

#include "Animation/Creator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/UISelectUnitElement.h"
#include "GUI/InputManager.h"
#include "Util/TextManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Sets both the length of the list and the item count reported, which keeps the per-unit rate true
// when it is changed.
constexpr int kUnits = 400;

// Must succeed before makeList() is called, since that reads the unit table loaded here. A false
// return means a list, the table or the texts did not load, and the benchmark is skipped.
bool setUp() {
    engine::resetAllState();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136, 640);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    // Added ahead of the loads below, which name their files without a folder.
    engine::FileUtils::getInstance()->addSearchPath(std::string(BENCH_RESOURCES_DIR) + "/", true);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"FNT01.plist", "nc_cmn.plist", "nc_cmn_marks.plist", "ui_btl_icon.plist"})
        frames->addSpriteFramesWithFile(sheet);
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
        if (!creator->appendByJson(list)) return false;
    creator->setUpCrMdlModels();
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    return master->mMasterUnitParameterArray.initWithJsonFile("MasterUnitParam.json") &&
           Util::TextManager::getInstance()->initWithJsonFile("text_chs.json");
}

// 400 entries over the sample unit kinds, the player owning each kind at a level of its own.
CslTown::UISelectUnitElement::UnitParamList makeList() {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    std::vector<int> kinds;
    const auto& table = master->mMasterUnitParameterArray;
    // Collects the IDs in the table's own order, following the next record until the walk returns
    // null.
    for (const auto* r = table.get1stMasterUnitParameter(); r; r = table.getNextMasterUnitParameter(r)) kinds.push_back(r->ID);
    Json::Value units(Json::arrayValue);
    for (size_t i = 0; i < kinds.size(); ++i) {
        Json::Value unit(Json::objectValue);
        unit["unitID"] = kinds[i];
        // Levels run from 1 to 30 and then repeat: the first kind gets 1, the thirtieth 30, the
        // thirty-first 1 again. This gives a sort by level both differing and equal keys once
        // there are more than 30 kinds.
        unit["lv"] = 1 + static_cast<int>(i % 30);
        units.append(unit);
    }
    Json::Value deck(Json::objectValue);
    deck["unit"] = units;
    // The levels go into the current player's deck, not into the list, whose entries are given
    // only a unit ID. Code that needs a level has to look it up there, so the deck must be filled
    // before the list is used.
    CslTown::GetCurrentPlayerInfo()->getDeckInfo().initWithJson(deck);
    CslTown::UISelectUnitElement::UnitParamList list;
    // Kinds repeat until there are kUnits entries; with 7 kinds, entry 9 would be kind 2. An empty
    // table yields an empty list, and the check on kinds also keeps the modulo below from dividing
    // by zero.
    for (int i = 0; i < kUnits && !kinds.empty(); ++i) {
        CslTown::UISelectUnitElement::UnitParam p;
        p.unitID = kinds[static_cast<size_t>(i) % kinds.size()];
        list.push_back(p);
    }
    return list;
}

void BM_UnitSelectGridBuild400(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("the sample resources are missing");
        return;
    }
    // Fetched before the loop, so any cost of its first use stays out of the timing.
    InputManager::getInstance();
    const CslTown::UISelectUnitElement::UnitParamList list = makeList();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(1.f / 30.f);
    for (auto _ : state) {
        // A new screen is made in every iteration, so creation, setup, opening, one drawn frame
        // and teardown are all in the measured time.
        CslTown::UISelectUnit* screen = CslTown::UISelectUnit::create(nullptr);
        if (!screen) {
            state.SkipWithError("the screen's layout is missing");
            return;
        }
        scene->addChild(screen);
        screen->setup(list, CslTown::UISelectUnit::Config());
        screen->open();
        engine::Director::getInstance()->mainLoop(1.f / 30.f);
        // Closed while still in the scene, then detached, and the pool is cleared last so that
        // objects waiting in it are released within the same iteration and do not build up over
        // the run.
        screen->close();
        screen->removeFromParent();
        engine::AutoreleasePool::current().clear();
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
    engine::resetAllState();
}
BENCHMARK(BM_UnitSelectGridBuild400)->Unit(benchmark::kMillisecond);

// Times the sort alone: no scene or screen is made. The setup is still needed, because makeList()
// takes its kinds from the loaded table.
void BM_UnitSelectGridResort400(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("the sample resources are missing");
        return;
    }
    const CslTown::UISelectUnitElement::UnitParamList list = makeList();
    CslTown::UISelectUnitElement::UnitParamList sorted;
    // Flips between 1 and 0, so neighbouring iterations ask for different orders and the reported
    // time is an average over the two.
    int order = 1;
    for (auto _ : state) {
        // Each sort starts from the same unsorted list, not from the previous result, so no
        // iteration gains from input already in order. The output vector is kept across
        // iterations.
        CslTown::UISelectUnitElement::sortUnitIDArr(order, list, sorted);
        benchmark::DoNotOptimize(sorted.data());
        order = 1 - order;
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
    // Clears the player's deck and the loaded tables along with the rest of the registered state,
    // so the next benchmark does not start from them.
    engine::resetAllState();
}
BENCHMARK(BM_UnitSelectGridResort400)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
