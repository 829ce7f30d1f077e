// Sprite-sheet bytes through the property-list reader and into the sprite-frame cache.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    {
        engine::AutoreleasePool pool;
        const char* text = reinterpret_cast<const char*>(data);
        engine::SpriteSheet sheet;
        std::string error;
        // The result is ignored on purpose of coverage: text the reader rejects still goes to the
        // cache below, which takes the raw bytes and not this sheet.
        engine::parseSpriteSheet(text, size, sheet, error);

        // 16 x 16 pixels at 4 bytes each, 1024 zero bytes; static, so one buffer serves every
        // input.
        static const uint8_t pixels[16 * 16 * 4] = {};
        engine::Texture2D* texture = engine::Texture2D::create();
        texture->initWithData(pixels, 16, 16, true);
        auto* cache = engine::SpriteFrameCache::getInstance();
        if (cache->addSpriteFramesWithData(text, size, texture)) {
            // Frames may point anywhere; making sprites of them must still be safe.
            for (const auto& name : cache->getSpriteFrameNames()) engine::Sprite::createWithSpriteFrameName(name);
        }
        // The cache is a singleton that outlives the input, so this runs even when the load
        // returned false: frames left behind would make the next input's result depend on this
        // one.
        cache->removeSpriteFrames();
    }
    engine::setLogSink(nullptr);
    return 0;
}
