// setNumber on a seven-digit sprite-letter label whose number changes every
// call (grouped by three, as the number fonts show it): the letters are
// rebuilt from the sample sheet each time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Util/LabelASFont.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

std::string resources() {
    return std::string(BENCH_RESOURCES_DIR) + "/";
}

void BM_LabelASFontSetNumber(benchmark::State& state) {
    engine::resetAllState();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136, 640);
    director->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::SHOW_ALL);
    engine::FileUtils::getInstance()->addSearchPath(resources(), true);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("FNT01.plist");
    Util::LabelASFont* label = Util::LabelASFont::create(1000000, 1, 24.f);
    if (!label) {
        state.SkipWithError("the sample sheet FNT01 is missing");
        return;
    }
    label->retain();
    label->setIndentOfNumberLetters(3);
    int n = 1000000;
    int calls = 0;
    for (auto _ : state) {
        label->setNumber(++n > 9999999 ? (n = 1000000) : n);
        // The letters of the replaced number go with the frame's pool.
        if (++calls % 30 == 0) engine::AutoreleasePool::current().clear();
    }
    benchmark::DoNotOptimize(label->getContentSize());
    state.SetItemsProcessed(state.iterations());
    label->release();
    engine::resetAllState();
}
BENCHMARK(BM_LabelASFontSetNumber)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
