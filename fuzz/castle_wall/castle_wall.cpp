// Castle wall pieces through the wall-model builder: arbitrary bytes as the
// three plane models of the default castle ("wood" at level "LV01") over a
// tiny sheet, read for their cannon and unit places, flags and rectangle,
// then one visit.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "../FuzzScratch.h"
#include "Battle/Client/CastleModel.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tools/SpriteSheetWriter.h"

namespace {

void writeSheet() {
    std::vector<tools::SheetFrame> frames;
    for (const char* name : {"CSL_wood_wall", "CSL_wood_tower_RED", "CSL_wood_tower_BLUE"}) {
        tools::SheetFrame f;
        f.name = name;
        f.w = 4;
        f.h = 4;
        f.pixels.assign(4 * 4 * 4, 255);
        frames.push_back(f);
    }
    std::string error;
    tools::writeSpriteSheet(fuzzScratchFolder(), "CSL_wood", frames, 64, error);
}

int runPieces(const std::string& text, bool flip) {
    engine::setLogSink([](const char*) {});
    for (const char* file : {"CSL_A_wood_LV01.pobj", "CSL_B_wood_LV01.pobj", "CSL_C_wood.pobj"}) {
        std::ofstream out(std::string(fuzzScratchFolder()) + "/" + file, std::ios::binary);
        out << text;
    }
    {
        engine::AutoreleasePool pool;
        std::vector<FXYH> cannons, units;
        engine::Rect rect;
        BtlClient::CastleModel* wall = BtlClient::DrawNodeBuilding::createCastleWallNodeByBuguCastleID(
            99, 0, 0, flip, &cannons, &units, &rect);
        if (wall) wall->visit();
    }
    // A tick drops the updates of the nodes gone, as each frame does.
    engine::Director::getInstance()->getScheduler()->update(0.f);
    engine::setLogSink(nullptr);
    return 0;
}

}  // namespace

// The sheet is written and loaded before fuzzing, with a wall of one face:
// libFuzzer kept what the loading covered in the first input as its rarest
// features, and weighed every later input against them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    writeSheet();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(fuzzScratchFolder()) + "/");
    runPieces("vt 0 0\nvt 1 0\nvt 1 1\no face0\nv 0 0 0\nv 4 0 0\nv 4 4 0\nusemtl CSL_wood_wall\nf 1/1 2/2 3/3\n", false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return runPieces(std::string(reinterpret_cast<const char*>(data), size), size % 2 == 1);
}
