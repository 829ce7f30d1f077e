#pragma once
// A texture of the stand-in GPU: its pixels stay in memory (RGBA8, rows top
// first, so v = 0 is the top row) for the CPU rasteriser.
//
// Alpha: PNG pictures with alpha are premultiplied on load, as the usual
// engine does, and say so through hasPremultipliedAlpha(); sprites then blend
// with (ONE, ONE_MINUS_SRC_ALPHA). Pictures without alpha and ETC textures are
// straight (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).
//
// ETC textures with the alpha in the right half (hasETC1Alpha): the colour
// picture fills the left half and a grey alpha mask the right half. The
// content size is then the colour picture's (half the width), while uv still
// span the whole texture, so a frame rect in the left half maps to u in
// [0, 0.5] and the mask sits at u + 0.5. Every texture loaded from a ".pkm"
// file is taken to be packed this way (the game packs all of its ETC
// pictures so); setETC1Alpha changes it per texture.
//
// Sampling: bilinear by default (setAntiAliasTexParameters), nearest after
// setAliasTexParameters; coordinates clamp to the edge.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// b / 255.f for each byte b: how samplers and blending read colour bytes.
namespace detail {
constexpr std::array<float, 256> makeByteToUnit() {
    std::array<float, 256> table{};
    for (int b = 0; b < 256; ++b) table[static_cast<std::size_t>(b)] = static_cast<float>(b) / 255.f;
    return table;
}
}  // namespace detail
inline constexpr std::array<float, 256> kByteToUnit = detail::makeByteToUnit();
inline const float* byteToUnit() { return kByteToUnit.data(); }


class Image;

enum class PixelFormat {
    RGBA8888,
    // ETC1 blocks (decoded for drawing).
    ETC1,
    // Another ETC flavour: size known, no pixels to draw (drawn opaque grey).
    ETC,
};

class Texture2D : public Ref {
public:
    static Texture2D* create();

    // False (and a log line) when the image is empty or larger than the GPU allows.
    bool initWithImage(Image* image);
    // RGBA8 pixels as initWithImage leaves them (alpha multiplied in when the
    // picture has alpha), taken over without a copy.
    bool initWithPremultipliedPixels(std::vector<uint8_t> rgba, int width, int height, bool hasAlpha);
    // What initWithImage does to straight-alpha pixels.
    static void premultiplyAlpha(std::vector<uint8_t>& rgba);
    // `rgba` holds width * height * 4 bytes; `premultiplied` describes them.
    bool initWithData(const uint8_t* rgba, int width, int height, bool premultiplied);
    // A ".pkm" file through FileUtils.
    bool initWithETCFile(const std::string& path);
    bool initWithPkmData(const uint8_t* data, std::size_t size);

    // A unique number per texture, like a GL texture name.
    GLuint getName() const { return name_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // In points (pixels / content scale factor).
    Size getContentSize() const;
    const Size& getContentSizeInPixels() const { return contentSizeInPixels_; }
    PixelFormat getPixelFormat() const { return format_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }

    bool hasETC1Alpha() const { return etc1Alpha_; }
    void setETC1Alpha(bool alphaInRightHalf);

    void setAntiAliasTexParameters() { filter_ = GL_LINEAR; }
    void setAliasTexParameters() { filter_ = GL_NEAREST; }
    GLenum getFilter() const { return filter_; }

    // --- pixels (the rasteriser, render textures, tests) --------------------
    bool hasPixels() const { return !pixels_.empty(); }
    const uint8_t* getPixels() const { return pixels_.data(); }
    // Taking the pixels to write counts as a change of them.
    uint8_t* getMutablePixels() {
        ++contentVersion_;
        return pixels_.data();
    }
    // Grows whenever the pixels may have changed: a copy made of them (a
    // window's GPU texture) is current while this is what it was.
    uint64_t getContentVersion() const { return contentVersion_; }
    // (0, 0) is the top-left pixel; transparent black outside or without pixels.
    Color4B getPixel(int x, int y) const;
    // The texel at (u, v) with this texture's filter, each channel in [0, 1].
    Color4F sample(float u, float v) const;
    // sample(u, v).a, without the colour channels (masks and text outlines).
    float sampleAlpha(float u, float v) const;

    std::string getDescription() const;

protected:
    Texture2D();

private:
    bool setPixels(std::vector<uint8_t> pixels, int width, int height, PixelFormat format, bool premultiplied,
                   const Size& contentInPixels);
    // The top-left texel of a linear sample at pixel position (fx, fy) and the weights towards the next.
    void linearCorner(float fx, float fy, int& x0, int& y0, float& ax, float& ay) const {
        const float sx = std::min(std::max(fx - 0.5f, -1.f), static_cast<float>(pixelsWide_));
        const float sy = std::min(std::max(fy - 0.5f, -1.f), static_cast<float>(pixelsHigh_));
        const float x0f = std::floor(sx);
        const float y0f = std::floor(sy);
        x0 = static_cast<int>(x0f);
        y0 = static_cast<int>(y0f);
        ax = sx - x0f;
        ay = sy - y0f;
    }
    const uint8_t* texelBytes(int x, int y) const {
        x = std::min(std::max(x, 0), pixelsWide_ - 1);
        y = std::min(std::max(y, 0), pixelsHigh_ - 1);
        return &pixels_[(static_cast<std::size_t>(y) * pixelsWide_ + x) * 4];
    }
    Color4F texel(int x, int y) const {
        const uint8_t* p = texelBytes(x, y);
        return Color4F(kByteToUnit[p[0]], kByteToUnit[p[1]], kByteToUnit[p[2]], kByteToUnit[p[3]]);
    }

    GLuint name_ = 0;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size imageSizeInPixels_;
    Size contentSizeInPixels_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool premultiplied_ = false;
    bool etc1Alpha_ = false;
    GLenum filter_ = GL_LINEAR;
    std::vector<uint8_t> pixels_;
    uint64_t contentVersion_ = 0;

    friend class DrawRecorder;
    // The command list that last took a reference (its epoch), so a frame keeps one.
    mutable uint64_t keptEpoch_ = 0;
};

// Inline: the rasteriser samples once or more per pixel.
inline Color4F Texture2D::sample(float u, float v) const {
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
    int x0, y0;
    float ax, ay;
    linearCorner(fx, fy, x0, y0, ax, ay);
    const Color4F c00 = texel(x0, y0), c10 = texel(x0 + 1, y0), c01 = texel(x0, y0 + 1), c11 = texel(x0 + 1, y0 + 1);
    auto mix = [&](float a, float b, float c, float d) {
        return (a * (1 - ax) + b * ax) * (1 - ay) + (c * (1 - ax) + d * ax) * ay;
    };
    return Color4F(mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
                   mix(c00.a, c10.a, c01.a, c11.a));
}

inline float Texture2D::sampleAlpha(float u, float v) const {
    if (pixels_.empty()) return pixelsWide_ > 0 ? 1.f : 0.f;
    if (!std::isfinite(u) || !std::isfinite(v)) return kByteToUnit[texelBytes(0, 0)[3]];
    const float fx = u * pixelsWide_;
    const float fy = v * pixelsHigh_;
    if (filter_ == GL_NEAREST) {
        const float cx = std::min(std::max(fx, 0.f), static_cast<float>(pixelsWide_ - 1));
        const float cy = std::min(std::max(fy, 0.f), static_cast<float>(pixelsHigh_ - 1));
        return kByteToUnit[texelBytes(static_cast<int>(cx), static_cast<int>(cy))[3]];
    }
    // The same arithmetic as sample()'s alpha channel, so both give the same value.
    int x0, y0;
    float ax, ay;
    linearCorner(fx, fy, x0, y0, ax, ay);
    const float a = kByteToUnit[texelBytes(x0, y0)[3]], b = kByteToUnit[texelBytes(x0 + 1, y0)[3]];
    const float c = kByteToUnit[texelBytes(x0, y0 + 1)[3]], d = kByteToUnit[texelBytes(x0 + 1, y0 + 1)[3]];
    return (a * (1 - ax) + b * ax) * (1 - ay) + (c * (1 - ax) + d * ax) * ay;
}

}  // namespace engine
