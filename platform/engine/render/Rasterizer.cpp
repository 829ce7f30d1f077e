#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/DrawRecorder.h"
#include "engine/render/Grid.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

// --- Framebuffer -----------------------------------------------------------------------

Framebuffer::Framebuffer(int width, int height, Color4B clearColor) { resize(width, height, clearColor); }

void Framebuffer::resize(int width, int height, Color4B clearColor) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    stencil_.assign(static_cast<std::size_t>(width_) * height_, 0);
    clear(clearColor);
}

void Framebuffer::clear(Color4B c) {
    const uint8_t pixel[4] = {c.r, c.g, c.b, c.a};
    uint32_t word;
    std::memcpy(&word, pixel, 4);
    uint8_t* p = pixels_.data();
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(p + i, &word, 4);
}

void Framebuffer::clearStencil(uint8_t value) { std::fill(stencil_.begin(), stencil_.end(), value); }

Color4B Framebuffer::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

uint8_t Framebuffer::getStencil(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return stencil_[static_cast<std::size_t>(y) * width_ + x];
}

void rasterize(const CommandList& list, Framebuffer& target, int threads) {
    rasterize(list, target.pixels().data(), target.stencil().data(), target.getWidth(), target.getHeight(), threads);
}

// --- rasterising ---------------------------------------------------------------------------

namespace {

struct RasterVertex {
    float x, y;  // pixels, y up from the bottom edge
    Color4F color;
    float u, v;
};

float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// One GL blend factor for the four channels.
void factor(GLenum f, const Color4F& s, const Color4F& d, float out[4]) {
    switch (f) {
        case GL_ZERO: out[0] = out[1] = out[2] = out[3] = 0.f; return;
        case GL_ONE: out[0] = out[1] = out[2] = out[3] = 1.f; return;
        case GL_SRC_COLOR: out[0] = s.r; out[1] = s.g; out[2] = s.b; out[3] = s.a; return;
        case GL_ONE_MINUS_SRC_COLOR: out[0] = 1 - s.r; out[1] = 1 - s.g; out[2] = 1 - s.b; out[3] = 1 - s.a; return;
        case GL_SRC_ALPHA: out[0] = out[1] = out[2] = out[3] = s.a; return;
        case GL_ONE_MINUS_SRC_ALPHA: out[0] = out[1] = out[2] = out[3] = 1 - s.a; return;
        case GL_DST_ALPHA: out[0] = out[1] = out[2] = out[3] = d.a; return;
        case GL_ONE_MINUS_DST_ALPHA: out[0] = out[1] = out[2] = out[3] = 1 - d.a; return;
        case GL_DST_COLOR: out[0] = d.r; out[1] = d.g; out[2] = d.b; out[3] = d.a; return;
        case GL_ONE_MINUS_DST_COLOR: out[0] = 1 - d.r; out[1] = 1 - d.g; out[2] = 1 - d.b; out[3] = 1 - d.a; return;
        case GL_SRC_ALPHA_SATURATE: {
            const float a = std::min(s.a, 1 - d.a);
            out[0] = out[1] = out[2] = a;
            out[3] = 1.f;
            return;
        }
        default: out[0] = out[1] = out[2] = out[3] = 1.f; return;
    }
}

// lround of v * 255 for v in [0, 1], without the library call: x - trunc(x)
// is exact here, so halves round up exactly as lround rounds them.
uint8_t toByte(float v) {
    const float x = clamp01(v) * 255.f;
    const int whole = static_cast<int>(x);
    return static_cast<uint8_t>(x - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

bool defaultFragment(const FragmentInput& in, Color4F& out) {
    if (!in.texture) {
        out = in.color;
        return true;
    }
    const Color4F t = in.sample();
    out = Color4F(t.r * in.color.r, t.g * in.color.g, t.b * in.color.b, t.a * in.color.a);
    if (in.texture->hasETC1Alpha() && in.uniform("u_enableAlpha") != 0.f) {
        out.a = in.sample(in.texCoord.u + 0.5f, in.texCoord.v).r * in.color.a;
    }
    return true;
}

// --- eight pixels at a time ----------------------------------------------------------
//
// A row of a triangle goes in runs of eight pixels. Each lane does the same
// IEEE single-precision operations as the one-pixel code would, in the same
// order and never fused (the vector forms of +, -, *, / round as the scalar
// ones do), so the picture does not depend on the path. Built twice: for the
// baseline x86-64 and for AVX2, picked by what the CPU runs.

// Vector values never cross a call: everything taking them is inlined into
// the two builds (a call would pass them differently in each).
#pragma GCC diagnostic ignored "-Wpsabi"
typedef float F8 __attribute__((vector_size(32)));
typedef int32_t I8 __attribute__((vector_size(32)));
constexpr int kLanes = 8;

// A triangle after set-up, as the edge functions and the interpolation read it.
struct TriangleSetup {
    float ex[3], ey[3], edx[3], edy[3];
    bool topLeft[3];
    float area;
    // r, g, b, a, u, v of the vertices a, b, c.
    float attr[6][3];
};

// The pixel stage of a command, when the run does it whole.
struct RunShading {
    FragmentKind fragment = FragmentKind::Custom;
    // Null: no texture (sampling gives white).
    const uint8_t* texels = nullptr;
    int texWidth = 0, texHeight = 0;
    bool nearest = false;
    GLenum src = GL_ONE, dst = GL_ZERO;
    uint8_t testMask = 0;
};

struct RunArgs {
    const TriangleSetup* tri;
    const float* rowTerm;
    int ix;     // first pixel
    int count;  // 1..8
    // Null: only the covered lanes and their interpolated values come back.
    const RunShading* shading;
    uint8_t* rgba;            // the row's pixels at ix
    const uint8_t* stencil;   // the row's stencil at ix
    float (*attrOut)[kLanes]; // [6][8]
};

#define RASTER_INLINE inline __attribute__((always_inline))

RASTER_INLINE F8 splat(float v) { return F8{v, v, v, v, v, v, v, v}; }
RASTER_INLINE I8 splatI(int32_t v) { return I8{v, v, v, v, v, v, v, v}; }
// std::max / std::min / clamp01 exactly, NaN included.
RASTER_INLINE F8 vmax(F8 a, F8 b) { return a < b ? b : a; }
RASTER_INLINE F8 vmin(F8 a, F8 b) { return b < a ? b : a; }
RASTER_INLINE F8 vclamp01(F8 v) { return v < splat(0.f) ? splat(0.f) : (v > splat(1.f) ? splat(1.f) : v); }
RASTER_INLINE I8 vclampI(I8 v, int32_t lo, int32_t hi) {
    v = v < splatI(lo) ? splatI(lo) : v;
    return v > splatI(hi) ? splatI(hi) : v;
}
RASTER_INLINE F8 toFloat(I8 v) { return __builtin_convertvector(v, F8); }
RASTER_INLINE I8 truncToInt(F8 v) { return __builtin_convertvector(v, I8); }
// The byte b of each lane as b / 255.f.
RASTER_INLINE F8 channel(I8 word, int shift) { return toFloat((word >> shift) & splatI(255)) / splat(255.f); }
// toByte, lane by lane.
RASTER_INLINE I8 vtoByte(F8 v) {
    const F8 x = vclamp01(v) * splat(255.f);
    const I8 whole = truncToInt(x);
    const I8 up = (x - toFloat(whole)) >= splat(0.5f);
    return (whole - up) & splatI(255);  // up is -1 where it rounds up
}

struct F8x4 {
    F8 r, g, b, a;
};

RASTER_INLINE void vfactor(GLenum f, const F8x4& s, const F8x4& d, F8x4& out) {
    const F8 one = splat(1.f);
    switch (f) {
        case GL_ZERO: out.r = out.g = out.b = out.a = splat(0.f); return;
        case GL_ONE: out.r = out.g = out.b = out.a = one; return;
        case GL_SRC_COLOR: out = s; return;
        case GL_ONE_MINUS_SRC_COLOR: out = F8x4{one - s.r, one - s.g, one - s.b, one - s.a}; return;
        case GL_SRC_ALPHA: out.r = out.g = out.b = out.a = s.a; return;
        case GL_ONE_MINUS_SRC_ALPHA: out.r = out.g = out.b = out.a = one - s.a; return;
        case GL_DST_ALPHA: out.r = out.g = out.b = out.a = d.a; return;
        case GL_ONE_MINUS_DST_ALPHA: out.r = out.g = out.b = out.a = one - d.a; return;
        case GL_DST_COLOR: out = d; return;
        case GL_ONE_MINUS_DST_COLOR: out = F8x4{one - d.r, one - d.g, one - d.b, one - d.a}; return;
        case GL_SRC_ALPHA_SATURATE: {
            // std::min(s.a, 1 - d.a)
            const F8 a = vmin(s.a, one - d.a);
            out = F8x4{a, a, a, one};
            return;
        }
        default: out.r = out.g = out.b = out.a = one; return;
    }
}

// The texels at (x, y) (already clamped into the texture), as unit floats.
RASTER_INLINE F8x4 fetch(const RunShading& sh, I8 x, I8 y) {
    I8 words;
    for (int i = 0; i < kLanes; ++i) {
        uint32_t w;
        std::memcpy(&w, sh.texels + (static_cast<std::size_t>(y[i]) * sh.texWidth + x[i]) * 4, 4);
        words[i] = static_cast<int32_t>(w);
    }
    return F8x4{channel(words, 0), channel(words, 8), channel(words, 16), channel(words, 24)};
}

// The bilinear weighting of Texture2D::sample.
RASTER_INLINE F8 vmix(F8 a, F8 b, F8 c, F8 d, F8 ax, F8 ay) {
    const F8 one = splat(1.f);
    return (a * (one - ax) + b * ax) * (one - ay) + (c * (one - ax) + d * ax) * ay;
}

// Texture2D::sample, lane by lane (a texture with pixels).
RASTER_INLINE F8x4 vsample(const RunShading& sh, F8 u, F8 v) {
    const I8 finite = ((u - u) == splat(0.f)) & ((v - v) == splat(0.f));
    const F8 fx = u * splat(static_cast<float>(sh.texWidth));
    const F8 fy = v * splat(static_cast<float>(sh.texHeight));
    const int32_t wMax = sh.texWidth - 1, hMax = sh.texHeight - 1;
    if (sh.nearest) {
        const F8 cx = vmin(vmax(fx, splat(0.f)), splat(static_cast<float>(wMax)));
        const F8 cy = vmin(vmax(fy, splat(0.f)), splat(static_cast<float>(hMax)));
        const I8 x = finite ? vclampI(truncToInt(cx), 0, wMax) : splatI(0);
        const I8 y = finite ? vclampI(truncToInt(cy), 0, hMax) : splatI(0);
        return fetch(sh, x, y);
    }
    // Where the scalar code returns texel(0, 0), sampling at 0 with zero
    // weights gives exactly that texel.
    F8 sx = vmin(vmax(fx - splat(0.5f), splat(-1.f)), splat(static_cast<float>(sh.texWidth)));
    F8 sy = vmin(vmax(fy - splat(0.5f), splat(-1.f)), splat(static_cast<float>(sh.texHeight)));
    sx = finite ? sx : splat(0.f);
    sy = finite ? sy : splat(0.f);
    // floor, exact for these small values.
    F8 x0f = toFloat(truncToInt(sx));
    x0f = x0f > sx ? x0f - splat(1.f) : x0f;
    F8 y0f = toFloat(truncToInt(sy));
    y0f = y0f > sy ? y0f - splat(1.f) : y0f;
    const I8 x0 = truncToInt(x0f), y0 = truncToInt(y0f);
    const F8 ax = sx - x0f, ay = sy - y0f;
    const I8 xa = vclampI(x0, 0, wMax), xb = vclampI(x0 + 1, 0, wMax);
    const I8 ya = vclampI(y0, 0, hMax), yb = vclampI(y0 + 1, 0, hMax);
    const F8x4 c00 = fetch(sh, xa, ya), c10 = fetch(sh, xb, ya), c01 = fetch(sh, xa, yb), c11 = fetch(sh, xb, yb);
    return F8x4{vmix(c00.r, c10.r, c01.r, c11.r, ax, ay), vmix(c00.g, c10.g, c01.g, c11.g, ax, ay),
                vmix(c00.b, c10.b, c01.b, c11.b, ax, ay), vmix(c00.a, c10.a, c01.a, c11.a, ax, ay)};
}

// One run: returns the covered lanes as bits (after the stencil test when shading).
RASTER_INLINE unsigned runBody(const RunArgs& args) {
    const TriangleSetup& t = *args.tri;
    const I8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
    const F8 px = toFloat(splatI(args.ix) + lane) + splat(0.5f);
    I8 inside = lane < splatI(args.count);
    F8 w[3];
    for (int e = 0; e < 3; ++e) {
        w[e] = splat(args.rowTerm[e]) - splat(t.edy[e]) * (px - splat(t.ex[e]));
        const I8 onEdge = t.topLeft[e] ? (w[e] == splat(0.f)) : splatI(0);
        inside &= (w[e] > splat(0.f)) | onEdge;
    }
    unsigned mask = 0;
    for (int i = 0; i < kLanes; ++i) mask |= inside[i] ? 1u << i : 0u;
    if (!mask) return 0;
    const F8 area = splat(t.area);
    const F8 l0 = w[0] / area, l1 = w[1] / area, l2 = w[2] / area;
    F8 attr[6];
    for (int k = 0; k < 6; ++k) {
        attr[k] = splat(t.attr[k][0]) * l0 + splat(t.attr[k][1]) * l1 + splat(t.attr[k][2]) * l2;
    }
    if (!args.shading) {
        for (int k = 0; k < 6; ++k) std::memcpy(args.attrOut[k], &attr[k], sizeof(F8));
        return mask;
    }
    const RunShading& sh = *args.shading;
    if (sh.testMask) {
        for (int i = 0; i < kLanes; ++i) {
            if ((mask >> i & 1u) && (args.stencil[i] & sh.testMask) != sh.testMask) mask &= ~(1u << i);
        }
        if (!mask) return 0;
    }
    F8x4 out;
    const F8x4 colour{attr[0], attr[1], attr[2], attr[3]};
    if (sh.fragment == FragmentKind::Color) {
        out = colour;
    } else {
        const F8x4 texel = sh.texels ? vsample(sh, attr[4], attr[5]) : F8x4{splat(1.f), splat(1.f), splat(1.f), splat(1.f)};
        if (sh.fragment == FragmentKind::Texture) {
            out = texel;
        } else {
            out = F8x4{colour.r * texel.r, colour.g * texel.g, colour.b * texel.b, colour.a * texel.a};
        }
    }
    out = F8x4{vclamp01(out.r), vclamp01(out.g), vclamp01(out.b), vclamp01(out.a)};
    I8 words{};
    std::memcpy(&words, args.rgba, static_cast<std::size_t>(args.count) * 4);
    const F8x4 dst{channel(words, 0), channel(words, 8), channel(words, 16), channel(words, 24)};
    F8x4 sf, df;
    vfactor(sh.src, out, dst, sf);
    vfactor(sh.dst, out, dst, df);
    const I8 result = vtoByte(out.r * sf.r + dst.r * df.r) | (vtoByte(out.g * sf.g + dst.g * df.g) << 8) |
                      (vtoByte(out.b * sf.b + dst.b * df.b) << 16) | (vtoByte(out.a * sf.a + dst.a * df.a) << 24);
    for (int i = 0; i < args.count; ++i) {
        if (mask >> i & 1u) std::memcpy(args.rgba + i * 4, &result[i], 4);
    }
    return mask;
}

__attribute__((target("avx2"))) unsigned runAvx2(const RunArgs& args) { return runBody(args); }
unsigned runBaseline(const RunArgs& args) { return runBody(args); }

using RunFunction = unsigned (*)(const RunArgs&);
RunFunction pickRun() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? runAvx2 : runBaseline;
}
const RunFunction gRun = pickRun();

// Rasterises the commands into the rows [bandY0, bandY1) (y up) only: bands
// of one frame run side by side, each pixel computed exactly as alone.
class Raster {
public:
    Raster(const CommandList& list, uint8_t* rgba, uint8_t* stencil, int width, int height, int bandY0, int bandY1)
        : list_(list), rgba_(rgba), stencil_(stencil), width_(width), height_(height), bandY0_(bandY0),
          bandY1_(bandY1) {
        // What GL's viewport lets through, in pixels (y up).
        const Rect& vp = list.viewport;
        clipX0_ = std::max(0.f, vp.getMinX());
        clipY0_ = std::max(0.f, vp.getMinY());
        clipX1_ = std::min(static_cast<float>(width), vp.getMaxX());
        clipY1_ = std::min(static_cast<float>(height), vp.getMaxY());
    }

    void run() {
        for (const DrawCommand& c : list_.batches()) command(c);
    }

private:
    RasterVertex toPixels(const V3F_C4B_T2F& v) const {
        RasterVertex r;
        r.x = list_.viewport.origin.x + v.vertices.x * list_.scaleX;
        r.y = list_.viewport.origin.y + v.vertices.y * list_.scaleY;
        r.color = Color4F(v.colors);
        r.u = v.texCoords.u;
        r.v = v.texCoords.v;
        return r;
    }

    void command(const DrawCommand& c) {
        cmd_ = &c;
        x0_ = clipX0_;
        y0_ = clipY0_;
        x1_ = clipX1_;
        y1_ = clipY1_;
        if (c.scissorEnabled) {
            const float sx0 = list_.viewport.origin.x + c.scissor.getMinX() * list_.scaleX;
            const float sy0 = list_.viewport.origin.y + c.scissor.getMinY() * list_.scaleY;
            const float sx1 = list_.viewport.origin.x + c.scissor.getMaxX() * list_.scaleX;
            const float sy1 = list_.viewport.origin.y + c.scissor.getMaxY() * list_.scaleY;
            x0_ = std::max(x0_, std::min(sx0, sx1));
            y0_ = std::max(y0_, std::min(sy0, sy1));
            x1_ = std::min(x1_, std::max(sx0, sx1));
            y1_ = std::min(y1_, std::max(sy0, sy1));
        }
        y0_ = std::max(y0_, static_cast<float>(bandY0_));
        y1_ = std::min(y1_, static_cast<float>(bandY1_));
        input_ = FragmentInput();
        input_.texture = c.texture;
        input_.program = c.program;
        input_.uniforms = list_.uniformBlockOf(c);
        fragment_ = c.program && c.program->getFragmentFunction() ? &c.program->getFragmentFunction() : nullptr;
        chooseShading(c);

        const V3F_C4B_T2F* v = list_.verticesOf(c);
        switch (c.primitive) {
            case Primitive::ClearStencil: {
                const uint8_t mask = c.stencil.writeMask;
                // The band's rows, top-down in memory.
                const std::size_t first = static_cast<std::size_t>(height_ - bandY1_) * width_;
                const std::size_t n = static_cast<std::size_t>(height_ - bandY0_) * width_;
                for (std::size_t i = first; i < n; ++i) {
                    stencil_[i] = c.stencil.writeValue ? (stencil_[i] | mask) : (stencil_[i] & ~mask);
                }
                break;
            }
            case Primitive::Quads:
                for (uint32_t i = 0; i + 4 <= c.vertexCount; i += 4) {
                    const RasterVertex tl = toPixels(v[i]), bl = toPixels(v[i + 1]), tr = toPixels(v[i + 2]),
                                       br = toPixels(v[i + 3]);
                    triangle(tl, bl, tr);
                    triangle(bl, br, tr);
                }
                break;
            case Primitive::Triangles:
                for (uint32_t i = 0; i + 3 <= c.vertexCount; i += 3) {
                    triangle(toPixels(v[i]), toPixels(v[i + 1]), toPixels(v[i + 2]));
                }
                break;
            case Primitive::Lines:
                for (uint32_t i = 0; i + 2 <= c.vertexCount; i += 2) line(toPixels(v[i]), toPixels(v[i + 1]));
                break;
            case Primitive::Points:
                for (uint32_t i = 0; i < c.vertexCount; ++i) point(toPixels(v[i]));
                break;
        }
    }

    // Whether runs of pixels shade whole (a fragment stage known here, colour
    // drawing), or hand each covered pixel to shade().
    void chooseShading(const DrawCommand& c) {
        fast_ = false;
        if (c.stencil.writeMask != 0) return;
        FragmentKind kind = FragmentKind::Custom;
        if (fragment_) {
            kind = c.program->getFragmentKind(input_.uniforms);
        } else if (!c.texture) {
            kind = FragmentKind::Color;
        } else if (!(c.texture->hasETC1Alpha() && input_.uniform("u_enableAlpha") != 0.f)) {
            kind = FragmentKind::TextureColor;
        }
        // Sampling without a texture gives white.
        if (!c.texture && kind == FragmentKind::TextureColor) kind = FragmentKind::Color;
        if (kind == FragmentKind::Custom) return;
        if (kind != FragmentKind::Color && (!c.texture || !c.texture->hasPixels())) return;
        shading_ = RunShading();
        shading_.fragment = kind;
        if (kind != FragmentKind::Color) {
            shading_.texels = c.texture->getPixels();
            shading_.texWidth = c.texture->getPixelsWide();
            shading_.texHeight = c.texture->getPixelsHigh();
            shading_.nearest = c.texture->getFilter() == GL_NEAREST;
        }
        shading_.src = c.blend.src;
        shading_.dst = c.blend.dst;
        shading_.testMask = c.stencil.testMask;
        fast_ = true;
    }

    void line(const RasterVertex& a, const RasterVertex& b) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (!(len > 0.f)) return;
        const float half = std::max(1.f, cmd_->lineWidth) / 2.f;
        const float nx = -dy / len * half, ny = dx / len * half;
        RasterVertex a0 = a, a1 = a, b0 = b, b1 = b;
        a0.x += nx; a0.y += ny; a1.x -= nx; a1.y -= ny;
        b0.x += nx; b0.y += ny; b1.x -= nx; b1.y -= ny;
        triangle(a0, a1, b0);
        triangle(a1, b1, b0);
    }

    void point(const RasterVertex& p) {
        const float half = std::max(1.f, cmd_->pointSize) / 2.f;
        RasterVertex q[4] = {p, p, p, p};
        q[0].x -= half; q[0].y += half;
        q[1].x -= half; q[1].y -= half;
        q[2].x += half; q[2].y += half;
        q[3].x += half; q[3].y -= half;
        triangle(q[0], q[1], q[2]);
        triangle(q[1], q[3], q[2]);
    }

    static bool isTopLeft(float dx, float dy) { return (dy == 0.f && dx < 0.f) || dy < 0.f; }

    void triangle(RasterVertex a, RasterVertex b, RasterVertex c) {
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (!(std::fabs(area) > 0.f) || !std::isfinite(area)) return;
        if (area < 0.f) {
            std::swap(b, c);
            area = -area;
        }
        const float minX = std::max(x0_, std::floor(std::min({a.x, b.x, c.x})));
        const float maxX = std::min(x1_, std::ceil(std::max({a.x, b.x, c.x})));
        const float minY = std::max(y0_, std::floor(std::min({a.y, b.y, c.y})));
        const float maxY = std::min(y1_, std::ceil(std::max({a.y, b.y, c.y})));
        if (!(minX < maxX) || !(minY < maxY)) return;
        // Pixel centres inside the clip: i + 0.5 in [x0, x1).
        const int ix0 = static_cast<int>(std::ceil(minX - 0.5f));
        const int ix1 = static_cast<int>(std::ceil(maxX - 0.5f));
        const int iy0 = static_cast<int>(std::ceil(minY - 0.5f));
        const int iy1 = static_cast<int>(std::ceil(maxY - 0.5f));

        const RasterVertex* v[3] = {&a, &b, &c};
        bool topLeft[3];
        for (int e = 0; e < 3; ++e) {
            const RasterVertex& p = *v[(e + 1) % 3];
            const RasterVertex& q = *v[(e + 2) % 3];
            topLeft[e] = isTopLeft(q.x - p.x, q.y - p.y);
        }
        // Each edge's origin and direction, as the edge function reads them.
        TriangleSetup t;
        for (int e = 0; e < 3; ++e) {
            const RasterVertex& p = *v[(e + 1) % 3];
            const RasterVertex& q = *v[(e + 2) % 3];
            t.ex[e] = p.x;
            t.ey[e] = p.y;
            t.edx[e] = q.x - p.x;
            t.edy[e] = q.y - p.y;
            t.topLeft[e] = topLeft[e];
        }
        t.area = area;
        for (int i = 0; i < 3; ++i) {
            const RasterVertex& p = *v[i];
            t.attr[0][i] = p.color.r;
            t.attr[1][i] = p.color.g;
            t.attr[2][i] = p.color.b;
            t.attr[3][i] = p.color.a;
            t.attr[4][i] = p.u;
            t.attr[5][i] = p.v;
        }
        float attr[6][kLanes];
        for (int iy = iy0; iy < iy1; ++iy) {
            const float py = iy + 0.5f;
            const float rowTerm[3] = {t.edx[0] * (py - t.ey[0]), t.edx[1] * (py - t.ey[1]), t.edx[2] * (py - t.ey[2])};
            const int row = height_ - 1 - iy;
            const std::size_t rowStart = static_cast<std::size_t>(row) * width_;
            for (int ix = ix0; ix < ix1; ix += kLanes) {
                const RunArgs args{&t,
                                   rowTerm,
                                   ix,
                                   std::min(kLanes, ix1 - ix),
                                   fast_ ? &shading_ : nullptr,
                                   rgba_ + (rowStart + ix) * 4,
                                   stencil_ + rowStart + ix,
                                   attr};
                unsigned covered = gRun(args);
                if (fast_) continue;
                for (int i = 0; covered; ++i, covered >>= 1) {
                    if (!(covered & 1u)) continue;
                    input_.color = Color4F(attr[0][i], attr[1][i], attr[2][i], attr[3][i]);
                    input_.texCoord = Tex2F{attr[4][i], attr[5][i]};
                    shade(ix + i, row);
                }
            }
        }
    }

    void shade(int x, int row) {
        const std::size_t index = static_cast<std::size_t>(row) * width_ + x;
        const StencilState& st = cmd_->stencil;
        if (st.writeMask == 0 && st.testMask != 0 && (stencil_[index] & st.testMask) != st.testMask) return;
        Color4F out;
        const bool keep = fragment_ ? (*fragment_)(input_, out) : defaultFragment(input_, out);
        if (!keep) return;
        out = Color4F(clamp01(out.r), clamp01(out.g), clamp01(out.b), clamp01(out.a));
        if (st.writeMask != 0) {
            if (st.alphaThreshold < 1.f && !(out.a > st.alphaThreshold)) return;
            stencil_[index] = st.writeValue ? (stencil_[index] | st.writeMask) : (stencil_[index] & ~st.writeMask);
            return;
        }
        uint8_t* p = rgba_ + index * 4;
        const float* unit = byteToUnit();
        const Color4F dst(unit[p[0]], unit[p[1]], unit[p[2]], unit[p[3]]);
        float sf[4], df[4];
        factor(cmd_->blend.src, out, dst, sf);
        factor(cmd_->blend.dst, out, dst, df);
        p[0] = toByte(out.r * sf[0] + dst.r * df[0]);
        p[1] = toByte(out.g * sf[1] + dst.g * df[1]);
        p[2] = toByte(out.b * sf[2] + dst.b * df[2]);
        p[3] = toByte(out.a * sf[3] + dst.a * df[3]);
    }

    const CommandList& list_;
    uint8_t* rgba_;
    uint8_t* stencil_;
    int width_, height_;
    int bandY0_, bandY1_;
    float clipX0_, clipY0_, clipX1_, clipY1_;
    float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    const DrawCommand* cmd_ = nullptr;
    FragmentInput input_;
    const FragmentFunction* fragment_ = nullptr;
    bool fast_ = false;
    RunShading shading_;
};

// A few threads kept for the life of the process, so a frame starts none.
class BandPool {
public:
    // The caller and up to three workers.
    static constexpr int kMostThreads = 4;

    static BandPool& instance() {
        static BandPool pool;
        return pool;
    }

    // Runs job(b) for every b in [0, bands) on up to `threads` threads, the
    // caller's among them; false (nothing run) while another caller has the pool.
    bool run(int threads, int bands, const std::function<void(int)>& job) {
        std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        {
            std::lock_guard<std::mutex> lock(m_);
            while (static_cast<int>(workers_.size()) < kMostThreads - 1) {
                workers_.emplace_back([this] { work(); });
            }
            job_ = &job;
            bands_ = bands;
            next_.store(0);
            wanted_ = std::min(threads, kMostThreads) - 1;
            claimed_ = 0;
            active_ = wanted_;
            ++generation_;
        }
        wake_.notify_all();
        drain(job, bands);
        std::unique_lock<std::mutex> lock(m_);
        done_.wait(lock, [this] { return active_ == 0; });
        job_ = nullptr;
        return true;
    }

    ~BandPool() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

private:
    BandPool() = default;

    void drain(const std::function<void(int)>& job, int bands) {
        for (int b = next_.fetch_add(1); b < bands; b = next_.fetch_add(1)) job(b);
    }

    void work() {
        std::unique_lock<std::mutex> lock(m_);
        // Every worker starts before the first job's generation (1) and takes part in it.
        uint64_t seen = 0;
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            if (claimed_ >= wanted_) continue;
            ++claimed_;
            const std::function<void(int)>* job = job_;
            const int bands = bands_;
            lock.unlock();
            drain(*job, bands);
            lock.lock();
            if (--active_ == 0) done_.notify_all();
        }
    }

    std::mutex busy_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> workers_;
    const std::function<void(int)>* job_ = nullptr;
    int bands_ = 0;
    std::atomic<int> next_{0};
    int wanted_ = 0, claimed_ = 0, active_ = 0;
    uint64_t generation_ = 0;
    bool stop_ = false;
};

}  // namespace

void rasterize(const CommandList& list, uint8_t* rgba, uint8_t* stencil, int width, int height, int threads) {
    if (!rgba || !stencil || width <= 0 || height <= 0) return;
    // Grids capture their node's drawing lazily; their tiles need those pixels now.
    GridBase::flushPendingCaptures();
    // A window-sized frame goes in bands of rows, taken in turn by up to four
    // threads; small targets (tests, render textures) stay on the caller's thread.
    constexpr long kPixelsPerThread = 64 * 1024;
    constexpr int kBandRows = 32;
    const long pixels = static_cast<long>(width) * height;
    const long cores = std::max(1u, std::thread::hardware_concurrency());
    const long most = threads > 0 ? threads : std::min(cores, std::max(1L, pixels / kPixelsPerThread));
    const int bands = (height + kBandRows - 1) / kBandRows;
    const int drawing = static_cast<int>(std::min<long>({most, BandPool::kMostThreads, bands}));
    if (drawing > 1) {
        const std::function<void(int)> band = [&](int b) {
            Raster(list, rgba, stencil, width, height, b * kBandRows, std::min(height, (b + 1) * kBandRows)).run();
        };
        if (BandPool::instance().run(drawing, bands, band)) return;
    }
    Raster(list, rgba, stencil, width, height, 0, height).run();
}

}  // namespace engine
