// Battle field picture files through setupPlane: arbitrary bytes as both
// halves' picture over a tiny sheet (frames "A" 60 wide, "B" 30 wide, "T" 1
// wide), then a few layer frames, a visit and the field effects. The caps on
// tiles and scattered sprites keep any file's work bounded. Tiles as wide as
// a field tenth fill a row in a few sprites; "T" still reaches the caps.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "../FuzzScratch.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tools/SpriteSheetWriter.h"

namespace {

void writeSheet() {
    static bool written = false;
    if (written) return;
    written = true;
    std::vector<tools::SheetFrame> frames;
    for (auto [name, w] : {std::pair<const char*, int>{"A", 60}, {"B", 30}, {"T", 1}}) {
        tools::SheetFrame f;
        f.name = name;
        f.w = w;
        f.h = 4;
        f.pixels.assign(static_cast<size_t>(w) * 4 * 4, 255);
        frames.push_back(f);
    }
    std::string error;
    tools::writeSpriteSheet(fuzzScratchFolder(), "fz", frames, 128, error);
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(fuzzScratchFolder()) + "/");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    writeSheet();
    {
        std::ofstream out(std::string(fuzzScratchFolder()) + "/picture.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        engine::AutoreleasePool pool;
        BattleFieldLayerComponent::CreateBattleFieldInfo info;
        info.dmyInit("picture.json", 300.f, "picture.json", 300.f, 300.f);
        if (BattleFieldLayer* layer = BattleFieldLayer::createLayer(info, true)) {
            layer->retain();
            layer->startThunder(0.f, 0.1f);
            layer->startZeusFilterEffect(0.f, 0.1f, 0.1f, 0.1f);
            layer->dispRuinClockBackGhost(true);
            layer->dispStadiumEffect(true);
            layer->dispBeachDecoration(true);
            layer->dispStadiumKamifubuki(true);
            std::vector<BattleFieldLayerComponent::ConstSpotInfoData> spots;
            for (int frame = 0; frame < 3; ++frame) {
                layer->update(1.f / 30.f);
                layer->visit();
            }
            layer->getConstSpotInfoData(spots);
            layer->removeAllChildrenWithCleanup(true);
            layer->release();
        }
    }
    // One scheduler tick lets go of the update entries of the nodes this run removed.
    engine::Director::getInstance()->getScheduler()->update(0.f);
    engine::setLogSink(nullptr);
    return 0;
}
