// Composition file bytes through the reader, the node-point tables, the
// baker's capacity walk and, for small compositions, the bake itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Animation/AepData.h"
#include "Animation/QuadArray.h"
#include "Animation/QuadArrayMaker.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

// Each input is parsed against a small texture and two named frames registered afresh. Every
// composition that parses gets its capacity count and node lookups, but only small ones are baked.
// Input the reader rejects skips straight to the cache clean-up, and the return value is 0 either
// way.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    {
        // Declared first in the block, so it is destroyed last: autoreleased objects outlive the
        // parsed data and the cache clean-up below.
        engine::AutoreleasePool pool;
        static const uint8_t pixels[16 * 16 * 4] = {};
        engine::Texture2D* texture = engine::Texture2D::create();
        texture->initWithData(pixels, 16, 16, true);
        engine::TextureCache::getInstance()->addTexture(texture, "fuzz.png");
        auto* frames = engine::SpriteFrameCache::getInstance();
        // Layers named "a" or "b" find a frame; others exercise the missing-frame paths.
        frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 8)), "a");
        frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(8, 8, 4, 8)), "b");

        AEAnm::AepData aep;
        if (aep.readJsonData(reinterpret_cast<const char*>(data), size)) {
            for (int i = 0; i < aep.getCompositionCount(); ++i) {
                const AEAnm::AepComposition* c = aep.getComposition(i);
                c->getNeedLayerCountForMakerClass();
                for (const auto& node : c->getDataNodeArrays().getNodes()) {
                    // One frame before the first and one past the last: with 10 frames, -1 and 10.
                    c->getDataNodeArrays().getFrame(node.first, -1);
                    c->getDataNodeArrays().getFrame(node.first, c->getFrameCount());
                }
                // Widened before multiplying, so the product is not formed in int. 100 frames of
                // 20 layers make 2000 and are baked; 21 layers make 2100 and are not.
                if (static_cast<long>(c->getFrameCount()) * c->getLayerCount() <= 2000) {
                    AEAnm::QuadTexCoordsArray coords;
                    AEAnm::QuadArray quads;
                    AEAnm::QuadArrayMaker::MakeQuadArray(coords, quads, "fuzz.png", *c, AEAnm::ScaleSet(),
                                                         AEAnm::ReplaceTexInfo());
                }
            }
        }
        // Outside the parse check, so rejected input also leaves no frames or textures for the
        // next.
        frames->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    engine::setLogSink(nullptr);
    return 0;
}
