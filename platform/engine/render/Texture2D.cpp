/*
 * Fills textures from images, raw RGBA bytes or PKM data. The init methods prepare a pixel buffer
 * in their own way and end in setPixels, which checks the size, takes the buffer over and derives
 * the content size. That size depends on etc1Alpha_, so the flag has to be set before setPixels
 * runs or changed through setETC1Alpha, which derives the size again.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Configuration.h"
#include "engine/render/Image.h"
#include "engine/render/PkmFile.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Starts at 1 because GL uses name 0 for no texture; names of destroyed textures are not handed
// out again.
GLuint gNextTextureName = 1;
}

Texture2D* Texture2D::create() {
    auto* texture = new Texture2D();
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D() : name_(gNextTextureName++) {}

bool Texture2D::setPixels(std::vector<uint8_t> pixels, int width, int height, PixelFormat format,
                          bool premultiplied, const Size& contentInPixels) {
    // The checks come before the first assignment, so a refused picture leaves the stored pixels
    // and sizes as they were.
    const int maxSize = Configuration::getInstance()->getMaxTextureSize();
    if (width <= 0 || height <= 0) {
        log("Texture2D: empty image");
        return false;
    }
    if (width > maxSize || height > maxSize) {
        log("Texture2D: %dx%d exceeds the largest texture size %d", width, height, maxSize);
        return false;
    }
    pixels_ = std::move(pixels);
    ++contentVersion_;
    pixelsWide_ = width;
    pixelsHigh_ = height;
    format_ = format;
    premultiplied_ = premultiplied;
    // The full picture size is kept beside the content size so that setETC1Alpha can switch
    // between them later. With the flag on, a 512x256 picture has a content size of 256x256.
    imageSizeInPixels_ = contentInPixels;
    contentSizeInPixels_ = contentInPixels;
    if (etc1Alpha_) contentSizeInPixels_.width = imageSizeInPixels_.width / 2.f;
    return true;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
        log("Texture2D::initWithImage: no image");
        return false;
    }
    // Works on a copy, so the image's own pixels stay straight when the alpha is multiplied in.
    std::vector<uint8_t> pixels(image->getData(), image->getData() + image->getDataLen());
    if (image->hasAlpha() && !image->isPremultipliedAlpha()) premultiplyAlpha(pixels);
    return initWithPremultipliedPixels(std::move(pixels), image->getWidth(), image->getHeight(), image->hasAlpha());
}

// Must run just once on a buffer, as a second pass would darken translucent texels again. The
// vector loop and the scalar loop share i: the second finishes what the first leaves, or does
// everything without SSE2. Both round alike: colour 200 at alpha 128 gives (25600 + 127) / 255 =
// 100.
void Texture2D::premultiplyAlpha(std::vector<uint8_t>& pixels) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four texels a step, no branch per texel: x / 255 is (x + 1 + (x >> 8)) >> 8
    // for every x = c * a + 127, and the alpha lane, times 255, stays itself.
    const __m128i zero = _mm_setzero_si128();
    // _mm_set_epi16 lists the highest lane first, so the -1 entries mark lanes 3 and 7, the alphas
    // of two widened texels.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i alphaFactor = _mm_and_si128(alphaLanes, _mm_set1_epi16(255));
    // The sums fit unsigned 16-bit lanes: at most 255 * 255 + 127 = 65152, then 65152 + 1 + 254 =
    // 65407.
    const __m128i half = _mm_set1_epi16(127), one = _mm_set1_epi16(1);
    auto scale = [&](__m128i texels) {
        // Copies each texel's alpha into all four of its lanes; the next line swaps the factor in
        // the alpha lane itself for 255.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texels, 0xFF), 0xFF);
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(texels, _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), alphaFactor)), half);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 16 <= pixels.size(); i += 16) {
        uint8_t* at = pixels.data() + i;
        // In the test below, 0x8888 selects mask bits 3, 7, 11 and 15, the four alpha bytes. One
        // texel that is not opaque sends the whole group through the arithmetic.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // Opaque texels, most of a sheet, stay as they are.
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(-1))) & 0x8888) == 0x8888) continue;
        const __m128i scaled = _mm_packus_epi16(scale(_mm_unpacklo_epi8(v, zero)), scale(_mm_unpackhi_epi8(v, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), scaled);
    }
#endif
    // Most texels of sheets and glyph atlases are opaque or clear: those need no
    // arithmetic ((c * 255 + 127) / 255 is c, (c * 0 + 127) / 255 is 0).
    for (; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        if (a == 255) continue;
        uint8_t* texel = &pixels[i];
        if (a == 0) {
            texel[0] = texel[1] = texel[2] = 0;
            continue;
        }
        texel[0] = static_cast<uint8_t>((texel[0] * a + 127) / 255);
        texel[1] = static_cast<uint8_t>((texel[1] * a + 127) / 255);
        texel[2] = static_cast<uint8_t>((texel[2] * a + 127) / 255);
    }
}

bool Texture2D::initWithPremultipliedPixels(std::vector<uint8_t> rgba, int width, int height, bool hasAlpha) {
    // hasAlpha doubles as the premultiplied flag, so a picture without alpha is drawn as straight.
    return setPixels(std::move(rgba), width, height, PixelFormat::RGBA8888, hasAlpha,
                     Size(static_cast<float>(width), static_cast<float>(height)));
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!rgba || width <= 0 || height <= 0) {
        log("Texture2D::initWithData: no pixels");
        return false;
    }
    // setPixels checks this too, but here it comes before the copy, so an oversized picture costs
    // no allocation.
    const int maxSize = Configuration::getInstance()->getMaxTextureSize();
    if (width > maxSize || height > maxSize) {
        log("Texture2D: %dx%d exceeds the largest texture size %d", width, height, maxSize);
        return false;
    }
    std::vector<uint8_t> pixels(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    return setPixels(std::move(pixels), width, height, PixelFormat::RGBA8888, premultiplied,
                     Size(static_cast<float>(width), static_cast<float>(height)));
}

bool Texture2D::initWithETCFile(const std::string& path) {
    auto bytes = FileUtils::getInstance()->getDataFromFile(path);
    if (!bytes) {
        log("Texture2D: cannot read '%s'", path.c_str());
        return false;
    }
    if (!initWithPkmData(bytes->data(), bytes->size())) {
        log("Texture2D: '%s' is not a usable ETC file", path.c_str());
        return false;
    }
    return true;
}

bool Texture2D::initWithPkmData(const uint8_t* data, std::size_t size) {
    PkmHeader header;
    std::string error;
    if (!parsePkmHeader(data, size, header, error)) {
        log("Texture2D: %s", error.c_str());
        return false;
    }
    std::vector<uint8_t> pixels;
    // Types other than ETC1 keep this format and an empty pixel buffer; the texture then has a
    // size but hasPixels() is false.
    PixelFormat format = PixelFormat::ETC;
    if (header.dataType == kPkmTypeETC1) {
        const int maxSize = Configuration::getInstance()->getMaxTextureSize();
        if (header.paddedWidth > maxSize || header.paddedHeight > maxSize) {
            log("Texture2D: %dx%d exceeds the largest texture size %d", header.paddedWidth, header.paddedHeight,
                maxSize);
            return false;
        }
        if (!decodeEtc1(data + kPkmHeaderSize, size - kPkmHeaderSize, header.paddedWidth, header.paddedHeight,
                        pixels)) {
            log("Texture2D: damaged ETC1 data");
            return false;
        }
        format = PixelFormat::ETC1;
    }
    etc1Alpha_ = true;
    // The texture spans the padded size, while the content size comes from the unpadded one:
    // 510x254 padded to 512x256 gives a content size of 255x254.
    return setPixels(std::move(pixels), header.paddedWidth, header.paddedHeight, format, false,
                     Size(header.width, header.height));
}

void Texture2D::setETC1Alpha(bool alphaInRightHalf) {
    etc1Alpha_ = alphaInRightHalf;
    // Starts from the full size again, so setting the flag twice does not halve the width twice.
    contentSizeInPixels_ = imageSizeInPixels_;
    if (etc1Alpha_) contentSizeInPixels_.width = imageSizeInPixels_.width / 2.f;
}

Size Texture2D::getContentSize() const {
    // The scale is read on each call, so the result follows a later change of it: 256 pixels at
    // scale 2 are 128 points.
    const float scale = Director::getInstance()->getContentScaleFactor();
    return Size(contentSizeInPixels_.width / scale, contentSizeInPixels_.height / scale);
}

Color4B Texture2D::getPixel(int x, int y) const {
    // The empty test is needed besides the bounds, since an ETC texture can have a size without
    // pixels.
    if (pixels_.empty() || x < 0 || y < 0 || x >= pixelsWide_ || y >= pixelsHigh_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * pixelsWide_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

std::string Texture2D::getDescription() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "<Texture2D | name = %u | %d x %d%s%s>", name_, pixelsWide_, pixelsHigh_,
                  premultiplied_ ? " | premultiplied" : "", etc1Alpha_ ? " | ETC1 alpha" : "");
    return buffer;
}

}  // namespace engine
