// Baking one composition into quads: 24 layers in chains up to three deep,
// 60 frames, through the baker's sprite batch.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Animation/AepData.h"
#include "Animation/QuadArray.h"
#include "Animation/QuadArrayMaker.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kLayers = 24;
constexpr int kFrames = 60;

// One layer channel as comma-separated text, one value per frame. Channel 6 is a sine between -10
// and 10, shifted by the layer; 4 and 5 stay at 1; the rest are constant, so layer 2, channel 3
// repeats 0.5 * 3 + 2 = 3.5.
std::string channel(int layer, int k) {
    std::string text;
    for (int f = 0; f < kFrames; ++f) {
        if (f) text += ",";
        text += std::to_string(k == 6 ? 10.0 * std::sin(0.1 * (f + layer)) : (k >= 4 ? 1.0 : 0.5 * k + layer));
    }
    return text;
}

// The texture, the sprite frames and the parsed composition are prepared once, outside the timed
// loop. State is reset on both sides so that nothing registered here is carried into or out of the
// run.
void BM_BakeComposition(benchmark::State& state) {
    engine::resetAllState();
    engine::AutoreleasePool pool;
    static std::vector<uint8_t> pixels(64 * 64 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::create();
    texture->initWithData(pixels.data(), 64, 64, true);
    engine::TextureCache::getInstance()->addTexture(texture, "bench.png");

    Json::Value root;
    Json::Value& comp = root["arrComp"][0];
    comp["name"] = "c";
    comp["numFrames"] = kFrames;
    for (int i = 0; i < kLayers; ++i) {
        const std::string name = "l" + std::to_string(i);
        // Eight 8x8 cells along the texture's top row are shared in turn: layer 9 gets x = 8, like
        // layer 1.
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(static_cast<float>(i % 8) * 8, 0, 8, 8)), name);
        Json::Value& layer = comp["arrLayer"][i];
        layer["name"] = name;
        // Each group of four forms a chain: 0 hangs on 1, 1 on 2, 2 on 3, and 3 has no parent.
        if (i % 4 != 3) layer["parent"] = "l" + std::to_string(i + 1);
        for (int k = 0; k < 7; ++k) layer["arrData"][k] = channel(i, k);
    }
    AEAnm::AepData data;
    data.readJsonValue(root);
    for (auto _ : state) {
        // New arrays each time, so every bake starts from empty ones; building them is part of the
        // measured time.
        AEAnm::QuadTexCoordsArray coords;
        AEAnm::QuadArray quads;
        AEAnm::QuadArrayMaker::MakeQuadArray(coords, quads, "bench.png", *data.getComposition(0), AEAnm::ScaleSet(),
                                             AEAnm::ReplaceTexInfo());
        benchmark::DoNotOptimize(quads.getMaxQuadCount());
    }
    engine::resetAllState();
}
BENCHMARK(BM_BakeComposition)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
