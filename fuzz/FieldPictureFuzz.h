#pragma once
// The field picture targets: arbitrary bytes as one half's battle field
// picture over a tiny sheet (frames "A" 60 wide, "B" 30 wide, "T" 1 wide),
// then a few layer frames, a visit and the field effects. The caps on tiles
// and scattered sprites keep any file's work bounded. Tiles as wide as a
// field tenth fill a row in a few sprites; "T" still reaches the caps.
//
// The two halves build apart (field_picture the left, field_picture_right
// the right): the left skips the right-only planes, so each half is one
// target's work. The right one has a fixed left floor beside it, which its
// own floor joins as the two files' floors do.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Battle/Client/BattleFieldLayer.h"
#include "FuzzScratch.h"
#include "Util/Rand.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tools/SpriteSheetWriter.h"

enum class FieldPictureSide { kLeft, kRight };

// The right half's fixed left floor.
inline constexpr char kFieldPictureFloor[] =
    R"({"planeArray": [{"filePlist": "fz.plist", "fileTex": "fz.png", "locType": 1, "atlasLoop": "A"}]})";

inline void writeFieldPictureSheet() {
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
    const std::string folder = std::string(fuzzScratchFolder()) + "/";
    std::ofstream(folder + "floor.json", std::ios::binary | std::ios::trunc) << kFieldPictureFloor;
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(folder);
}

inline int runFieldPicture(const uint8_t* data, size_t size, FieldPictureSide side) {
    engine::setLogSink([](const char*) {});
    // Tiles and their mirroring are drawn from the presentation's source:
    // seeded alike for every input, the same file makes the same field.
    Util::InitRand(1);
    Util::InitPresentationRand(1);
    writeFieldPictureSheet();
    {
        std::ofstream out(std::string(fuzzScratchFolder()) + "/picture.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        engine::AutoreleasePool pool;
        BattleFieldLayerComponent::CreateBattleFieldInfo info;
        if (side == FieldPictureSide::kLeft) info.dmyInit("picture.json", 300.f, "", 0.f, 300.f);
        else info.dmyInit("floor.json", 300.f, "picture.json", 300.f, 300.f);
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

// Before the first input (LLVMFuzzerInitialize): the fixed floor as this
// half's file, so that the sheet's first load and the layer's first making
// are no input's. Only the first input met them, and libFuzzer kept what it
// alone covered among its rarest features, each later feature checked
// against them.
inline void warmUpFieldPicture(FieldPictureSide side) {
    writeFieldPictureSheet();
    runFieldPicture(reinterpret_cast<const uint8_t*>(kFieldPictureFloor), sizeof kFieldPictureFloor - 1, side);
}
