// PNG bytes through the decoder and into a texture, as TextureCache::addImage does.
#include <cstddef>
#include <cstdint>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

// Each stage runs only if the one before it succeeded; the final reads take the middle and the
// last pixel, (3, 2) in a 4 by 3 texture.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        // The inner block ends the pool's life before the return; nothing here releases the image
        // or texture by hand.
        engine::AutoreleasePool pool;
        engine::Image* image = engine::Image::create();
        if (image->initWithImageData(data, size)) {
            engine::Texture2D* texture = engine::Texture2D::create();
            if (texture->initWithImage(image)) {
                texture->sample(0.5f, 0.5f);
                texture->getPixel(texture->getPixelsWide() - 1, texture->getPixelsHigh() - 1);
            }
        }
    }
    // Refused bytes end here too: to libFuzzer, 0 is an ordinary run.
    return 0;
}
