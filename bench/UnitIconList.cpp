// Building a list of 100 unit icons as the unit selection screens do: town
// icons with level, count badge and grade, every tenth on the fallback face
// and every seventh the animated unknown face, wrapped as layout widgets in a
// list container, then one frame drawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Animation/Creator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/TextManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace {

std::string resources() {
    return std::string(BENCH_RESOURCES_DIR) + "/";
}

// Returns false when an animation list, the unit table or the texts do not load, and the benchmark
// then skips with an error. Everything is reset first, so nothing left in the engine's singletons
// by an earlier run reaches this one.
bool setUp() {
    engine::resetAllState();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136, 640);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    // This has to come before the loads below: sheets, lists and tables are named without a folder
    // and are found through this path.
    engine::FileUtils::getInstance()->addSearchPath(resources(), true);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"FNT01.plist", "nc_cmn.plist", "nc_cmn_marks.plist", "ui_btl_icon.plist"}) {
        frames->addSpriteFramesWithFile(sheet);
    }
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"}) {
        if (!creator->appendByJson(list)) return false;
    }
    creator->setUpCrMdlModels();
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    return master->mMasterUnitParameterArray.initWithJsonFile("MasterUnitParam.json") &&
           Util::TextManager::getInstance()->initWithJsonFile("text_chs.json");
}

void BM_UnitIconList100(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("the sample resources are missing");
        return;
    }
    static const int kUnits[] = {10000, 10010, 10020, 20010, 20020, 21070, 21071};
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // One frame runs before timing starts, so bringing up the scene is not counted in the first
    // iteration.
    engine::Director::getInstance()->mainLoop(1.f / 30.f);
    for (auto _ : state) {
        engine::ui::Widget* list = engine::ui::Widget::create();
        for (int i = 0; i < 100; ++i) {
            // The seventh rule is tested first and wins where both apply: i = 69 gives 69 % 7 = 6
            // and 69 % 10 = 9, and takes unit 1. i = 9 takes 4242, and i = 10 takes kUnits[3],
            // 20010. Over 100 icons that makes 14 of unit 1, 9 of 4242 and 77 from the table.
            const int unit = i % 7 == 6 ? 1 : (i % 10 == 9 ? 4242 : kUnits[i % 7]);
            GUIUnitIcon* icon = GUIUnitIcon::create(unit, nullptr, 1 + i % 50, i % 4, (i & 1) != 0, i % 4);
            if (!icon) {
                state.SkipWithError("an icon could not be made");
                return;
            }
            // Ten columns by ten rows, with i / 10 as integer division: i = 37 lands in column 7,
            // row 3, at (830, 225). The last icon sits at (1050, 555), still inside the 1136 x 640
            // design size.
            icon->setPosition(engine::Point(60.f + 110.f * (i % 10), 60.f + 55.f * (i / 10)));
            list->addChild(icon);
        }
        scene->addChild(list);
        engine::Director::getInstance()->mainLoop(1.f / 30.f);
        // Taking the list down is part of the timed work. Without it the lists would pile up in
        // the scene, and each frame would draw 100 icons more than the one before.
        list->removeFromParent();
        engine::AutoreleasePool::current().clear();
    }
    // Counts icons rather than lists, so the 100 must stay equal to the inner loop's bound.
    state.SetItemsProcessed(state.iterations() * 100);
    engine::resetAllState();
}
BENCHMARK(BM_UnitIconList100)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
