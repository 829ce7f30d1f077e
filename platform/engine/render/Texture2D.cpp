#include "engine/render/Texture2D.h"

#include <array>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Configuration.h"
#include "engine/render/Image.h"
#include "engine/render/PkmFile.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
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
    pixelsWide_ = width;
    pixelsHigh_ = height;
    format_ = format;
    premultiplied_ = premultiplied;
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
    std::vector<uint8_t> pixels(image->getData(), image->getData() + image->getDataLen());
    const bool premultiply = image->hasAlpha() && !image->isPremultipliedAlpha();
    if (premultiply) {
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
            const unsigned a = pixels[i + 3];
            for (int c = 0; c < 3; ++c) pixels[i + c] = static_cast<uint8_t>((pixels[i + c] * a + 127) / 255);
        }
    }
    const int w = image->getWidth();
    const int h = image->getHeight();
    return setPixels(std::move(pixels), w, h, PixelFormat::RGBA8888, image->hasAlpha(),
                     Size(static_cast<float>(w), static_cast<float>(h)));
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!rgba || width <= 0 || height <= 0) {
        log("Texture2D::initWithData: no pixels");
        return false;
    }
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
    return setPixels(std::move(pixels), header.paddedWidth, header.paddedHeight, format, false,
                     Size(header.width, header.height));
}

void Texture2D::setETC1Alpha(bool alphaInRightHalf) {
    etc1Alpha_ = alphaInRightHalf;
    contentSizeInPixels_ = imageSizeInPixels_;
    if (etc1Alpha_) contentSizeInPixels_.width = imageSizeInPixels_.width / 2.f;
}

Size Texture2D::getContentSize() const {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return Size(contentSizeInPixels_.width / scale, contentSizeInPixels_.height / scale);
}

Color4B Texture2D::getPixel(int x, int y) const {
    if (pixels_.empty() || x < 0 || y < 0 || x >= pixelsWide_ || y >= pixelsHigh_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * pixelsWide_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

const float* byteToUnit() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = static_cast<float>(b) / 255.f;
        return t;
    }();
    return table.data();
}

Color4F Texture2D::texel(int x, int y) const {
    x = std::min(std::max(x, 0), pixelsWide_ - 1);
    y = std::min(std::max(y, 0), pixelsHigh_ - 1);
    const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * pixelsWide_ + x) * 4];
    const float* unit = byteToUnit();
    return Color4F(unit[p[0]], unit[p[1]], unit[p[2]], unit[p[3]]);
}

Color4F Texture2D::sample(float u, float v) const {
    if (pixels_.empty()) {
        // Known size, nothing to show: a visible stand-in.
        return pixelsWide_ > 0 ? Color4F(0.5f, 0.5f, 0.5f, 1.f) : Color4F(0.f, 0.f, 0.f, 0.f);
    }
    if (!std::isfinite(u) || !std::isfinite(v)) return texel(0, 0);
    const float fx = u * pixelsWide_;
    const float fy = v * pixelsHigh_;
    if (filter_ == GL_NEAREST) {
        const float cx = std::min(std::max(fx, 0.f), static_cast<float>(pixelsWide_ - 1));
        const float cy = std::min(std::max(fy, 0.f), static_cast<float>(pixelsHigh_ - 1));
        return texel(static_cast<int>(cx), static_cast<int>(cy));
    }
    const float sx = std::min(std::max(fx - 0.5f, -1.f), static_cast<float>(pixelsWide_));
    const float sy = std::min(std::max(fy - 0.5f, -1.f), static_cast<float>(pixelsHigh_));
    const float x0f = std::floor(sx);
    const float y0f = std::floor(sy);
    const int x0 = static_cast<int>(x0f);
    const int y0 = static_cast<int>(y0f);
    const float ax = sx - x0f;
    const float ay = sy - y0f;
    const Color4F c00 = texel(x0, y0), c10 = texel(x0 + 1, y0), c01 = texel(x0, y0 + 1), c11 = texel(x0 + 1, y0 + 1);
    auto mix = [&](float a, float b, float c, float d) {
        return (a * (1 - ax) + b * ax) * (1 - ay) + (c * (1 - ax) + d * ax) * ay;
    };
    return Color4F(mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
                   mix(c00.a, c10.a, c01.a, c11.a));
}

std::string Texture2D::getDescription() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "<Texture2D | name = %u | %d x %d%s%s>", name_, pixelsWide_, pixelsHigh_,
                  premultiplied_ ? " | premultiplied" : "", etc1Alpha_ ? " | ETC1 alpha" : "");
    return buffer;
}

}  // namespace engine
