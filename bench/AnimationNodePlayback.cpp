// One frame of an army: 200 animated nodes of one baked look (24 layers,
// 60 frames, two speeds), each stepped and its batch refilled and recorded.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kLayers = 24;
constexpr int kFrames = 60;
constexpr int kNodes = 200;

// Writes kFrames values joined by commas. Only channel 6 changes over time, so only it gives the
// bake different values from frame to frame: for layer 0 it runs 0, 0.998334, 1.986693 and on.
std::string channel(int layer, int k) {
    std::string text;
    for (int f = 0; f < kFrames; ++f) {
        if (f) text += ",";
        text += std::to_string(k == 6 ? 10.0 * std::sin(0.1 * (f + layer)) : (k >= 4 ? 1.0 : 0.5 * k + layer));
    }
    return text;
}

// Writes the composition as JSON by hand, with each channel as a quoted string of numbers. Layers
// hang on the next one except each fourth, and since 23 % 4 is 3 the last layer names no parent
// that does not exist.
std::string compositionFile() {
    std::string layers;
    for (int i = 0; i < kLayers; ++i) {
        if (i) layers += ",";
        layers += "{\"name\":\"l" + std::to_string(i) + "\"";
        if (i % 4 != 3) layers += ",\"parent\":\"l" + std::to_string(i + 1) + "\"";
        layers += ",\"arrData\":[";
        for (int k = 0; k < 7; ++k) layers += (k ? ",\"" : "\"") + channel(i, k) + "\"";
        layers += "]}";
    }
    return "{\"arrComp\":[{\"name\":\"walk\",\"numFrames\":" + std::to_string(kFrames) + ",\"arrLayer\":[" + layers +
           "]}]}";
}

// Nodes are loaded from a real file, so the model is written to a temporary folder first. Loading
// and baking happen before the timed loop, which covers only stepping and drawing.
void BM_StepAndDrawArmy(benchmark::State& state) {
    engine::resetAllState();
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/anm-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The unnamed stream closes at the end of the statement, so the file is complete before any
    // node reads it.
    std::ofstream(std::string(folder) + "/army.json") << compositionFile();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(folder) + "/");
    {
        // The pool lives in the inner block, so it is gone before the state is reset and the
        // folder removed.
        engine::AutoreleasePool pool;
        static std::vector<uint8_t> pixels(64 * 64 * 4, 255);
        engine::Texture2D* texture = engine::Texture2D::create();
        texture->initWithData(pixels.data(), 64, 64, true);
        engine::TextureCache::getInstance()->addTexture(texture, "army.png");
        for (int i = 0; i < kLayers; ++i) {
            // The names must match the layer names written by compositionFile.
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::createWithTexture(texture, engine::Rect(static_cast<float>(i % 8) * 8, 0, 8, 8)),
                "l" + std::to_string(i));
        }
        std::vector<AEAnm::AnmNode*> army;
        for (int i = 0; i < kNodes; ++i) {
            AEAnm::AnmNode* node = AEAnm::AnmNode::create();
            if (!node->initWithTexAndAepJson("army", "army.png", "army.json", AEAnm::ScaleSet(),
                                             AEAnm::ReplaceTexInfo(), AEAnm::UseAnmMap(), true) ||
                !node->tryAnm("walk")) {
                // The break leaves only the building loop; the timed loop below then runs no
                // iterations, because the state is already marked as skipped.
                state.SkipWithError("the model did not bake");
                break;
            }
            // The odd half of the army plays at half speed, so the nodes do not all stay on the
            // same animation frame.
            if (i % 2) node->setSpeedChangeAnm("walk", 0.5f);
            army.push_back(node);
        }
        for (auto _ : state) {
            engine::DrawRecorder::getInstance().beginFrame();
            for (AEAnm::AnmNode* node : army) {
                node->update(1.f / 30.f);
                node->draw();
            }
        }
        // Counts nodes, so the reported rate is nodes per second and not frames per second.
        state.SetItemsProcessed(state.iterations() * kNodes);
    }
    engine::resetAllState();
    // The error code form keeps a failed removal from throwing.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_StepAndDrawArmy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
