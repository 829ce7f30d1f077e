#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <immintrin.h>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <unistd.h>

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
    const std::size_t n = pixels_.size();
    if (n == 0) return;
    std::memcpy(p, &word, 4);
    // Doubling copies of what is filled.
    for (std::size_t filled = 4; filled < n; filled *= 2) std::memcpy(p + filled, p, std::min(filled, n - filled));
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
    // The source factor reads the destination.
    bool srcReadsDst = false;
    uint8_t testMask = 0;
    // The triangle may be drawn texel for pixel across or down: worth testing for zero weights.
    bool alignable = true;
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

// A triangle's rows, for the runs to shade whole.
struct TriangleJob {
    const TriangleSetup* tri;
    const RunShading* shading;
    // The target, rows top first.
    uint8_t* rgba;
    uint8_t* stencil;
    int width, height;
    // Pixel centres in the clip (y up), and whether rowSpan may narrow each row.
    int ix0, ix1, iy0, iy1;
    bool moderate;
};

// Blend pairs a run knows when it is built; Any reads the command's factors.
enum class BlendPair { Any, AlphaOver, PremultipliedOver };
constexpr int kShadedKinds = 3;  // Color, Texture, TextureColor
constexpr int kBlendPairs = 3;
using ShadeTriangle = void (*)(const TriangleJob&);
using ShadeTrianglePair = void (*)(const TriangleJob&, const TriangleJob&);

namespace baseline {
#define RASTER_TARGET
#define RASTER_AVX2 0
#include "engine/render/RasterRuns.inc"
#undef RASTER_AVX2
#undef RASTER_TARGET
}  // namespace baseline

namespace avx2 {
#define RASTER_TARGET __attribute__((target("avx2")))
#define RASTER_AVX2 1
#include "engine/render/RasterRuns.inc"
#undef RASTER_AVX2
#undef RASTER_TARGET
}  // namespace avx2

struct RunFunctions {
    unsigned (*run)(const RunArgs&);
    const ShadeTriangle (*shade)[kBlendPairs];
    const ShadeTrianglePair (*shadePair)[kBlendPairs];
};
RunFunctions pickRuns() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return {avx2::run, avx2::kShade, avx2::kShadePair};
    return {baseline::run, baseline::kShade, baseline::kShadePair};
}

int kindIndex(FragmentKind kind) {
    return kind == FragmentKind::Color ? 0 : kind == FragmentKind::Texture ? 1 : 2;
}
BlendPair pairOf(GLenum src, GLenum dst) {
    if (dst != GL_ONE_MINUS_SRC_ALPHA) return BlendPair::Any;
    return src == GL_SRC_ALPHA ? BlendPair::AlphaOver : src == GL_ONE ? BlendPair::PremultipliedOver : BlendPair::Any;
}
const RunFunctions gRuns = pickRuns();

// How a command draws in every band, found once a frame: its clip and its pixel stage.
struct CommandPlan {
    // The viewport and the scissor, in pixels (y up).
    float x0, y0, x1, y1;
    const float* uniforms;
    const FragmentFunction* fragment;
    // Runs of pixels shade whole with `shading` (otherwise each covered pixel goes to the fragment function).
    bool fast;
    RunShading shading;
    ShadeTriangle shade;
    ShadeTrianglePair shadePair;
};

// A command's vertices [first, end) that reach a band's rows.
struct BandRun {
    uint32_t command, first, end;
};

// A frame cut into bands of rows, with what each band draws in order: the
// commands are set up and the quads sorted to the bands they reach once,
// not again in every band.
class FramePlan {
public:
    // `drawing` threads share the bands; alone, they are `aloneRows` high.
    FramePlan(const CommandList& list, uint8_t* rgba, uint8_t* stencil, int width, int height, int drawing,
              int aloneRows, const Color4B* clearColor)
        : list_(list), rgba_(rgba), stencil_(stencil), width_(width), height_(height), clearColor_(clearColor) {
        // What GL's viewport lets through, in pixels (y up).
        const Rect& vp = list.viewport;
        clipX0_ = std::max(0.f, vp.getMinX());
        clipY0_ = std::max(0.f, vp.getMinY());
        clipX1_ = std::min(static_cast<float>(width), vp.getMaxX());
        clipY1_ = std::min(static_cast<float>(height), vp.getMaxY());
        const std::vector<DrawCommand>& batches = list.batches();
        commands_.reserve(batches.size());
        for (const DrawCommand& c : batches) commands_.push_back(planOf(c));
        findRows();
        if (drawing > 1) {
            cutByCost(drawing);
        } else {
            for (int y = 0; y < height; y += aloneRows) bandY_.push_back(y);
            bandY_.push_back(height);
        }
        sortRuns();
    }

    int bands() const { return static_cast<int>(bandY_.size()) - 1; }

    const CommandList& list_;
    uint8_t* rgba_;
    uint8_t* stencil_;
    int width_, height_;
    const Color4B* clearColor_;
    // Band b: rows [bandY_[b], bandY_[b + 1]) (y up), its runs [runs_ + bandFirst_[b], + bandCount_[b]).
    std::vector<int> bandY_;
    std::vector<CommandPlan> commands_;
    std::vector<BandRun> runs_;
    std::vector<uint32_t> bandFirst_, bandCount_;

private:
    CommandPlan planOf(const DrawCommand& c) const {
        CommandPlan p;
        p.x0 = clipX0_;
        p.y0 = clipY0_;
        p.x1 = clipX1_;
        p.y1 = clipY1_;
        if (c.scissorEnabled) {
            const float sx0 = list_.viewport.origin.x + c.scissor.getMinX() * list_.scaleX;
            const float sy0 = list_.viewport.origin.y + c.scissor.getMinY() * list_.scaleY;
            const float sx1 = list_.viewport.origin.x + c.scissor.getMaxX() * list_.scaleX;
            const float sy1 = list_.viewport.origin.y + c.scissor.getMaxY() * list_.scaleY;
            p.x0 = std::max(p.x0, std::min(sx0, sx1));
            p.y0 = std::max(p.y0, std::min(sy0, sy1));
            p.x1 = std::min(p.x1, std::max(sx0, sx1));
            p.y1 = std::min(p.y1, std::max(sy0, sy1));
        }
        p.uniforms = list_.uniformBlockOf(c);
        p.fragment = c.program && c.program->getFragmentFunction() ? &c.program->getFragmentFunction() : nullptr;
        chooseShading(c, p);
        return p;
    }

    // Whether runs of pixels shade whole (a fragment stage known here, colour
    // drawing), or hand each covered pixel to the fragment function.
    static void chooseShading(const DrawCommand& c, CommandPlan& p) {
        p.fast = false;
        p.shade = nullptr;
        p.shadePair = nullptr;
        if (c.stencil.writeMask != 0) return;
        FragmentInput input;
        input.texture = c.texture;
        input.program = c.program;
        input.uniforms = p.uniforms;
        FragmentKind kind = FragmentKind::Custom;
        if (p.fragment) {
            kind = c.program->getFragmentKind(input.uniforms);
        } else if (!c.texture) {
            kind = FragmentKind::Color;
        } else if (!(c.texture->hasETC1Alpha() && input.uniform("u_enableAlpha") != 0.f)) {
            kind = FragmentKind::TextureColor;
        }
        // Sampling without a texture gives white.
        if (!c.texture && kind == FragmentKind::TextureColor) kind = FragmentKind::Color;
        if (kind == FragmentKind::Custom) return;
        if (kind != FragmentKind::Color && (!c.texture || !c.texture->hasPixels())) return;
        RunShading& sh = p.shading;
        sh.fragment = kind;
        if (kind != FragmentKind::Color) {
            sh.texels = c.texture->getPixels();
            sh.texWidth = c.texture->getPixelsWide();
            sh.texHeight = c.texture->getPixelsHigh();
            sh.nearest = c.texture->getFilter() == GL_NEAREST;
        }
        sh.src = c.blend.src;
        sh.dst = c.blend.dst;
        sh.srcReadsDst = c.blend.src == GL_DST_ALPHA || c.blend.src == GL_ONE_MINUS_DST_ALPHA ||
                         c.blend.src == GL_DST_COLOR || c.blend.src == GL_ONE_MINUS_DST_COLOR ||
                         c.blend.src == GL_SRC_ALPHA_SATURATE;
        sh.testMask = c.stencil.testMask;
        p.shade = gRuns.shade[kindIndex(kind)][static_cast<int>(pairOf(c.blend.src, c.blend.dst))];
        p.shadePair = gRuns.shadePair[kindIndex(kind)][static_cast<int>(pairOf(c.blend.src, c.blend.dst))];
        p.fast = true;
    }

    // The rows [row0, row1) (y up) a quad (or a triangle: `corners` 3) may
    // cover pixels of, and how wide it is there: none (row0 >= row1) where its
    // rows or its columns all miss the clip; every row where a coordinate is
    // NaN (the triangles decide).
    void rowsOf(const CommandPlan& p, const V3F_C4B_T2F* q, int& row0, int& row1, float& wide, int corners = 4) const {
        float xlo = 0.f, xhi = 0.f, ylo = 0.f, yhi = 0.f;
        for (int k = 0; k < corners; ++k) {
            const float x = list_.viewport.origin.x + q[k].vertices.x * list_.scaleX;
            const float y = list_.viewport.origin.y + q[k].vertices.y * list_.scaleY;
            if (!(x == x) || !(y == y)) {
                row0 = 0;
                row1 = height_;
                wide = static_cast<float>(width_);
                return;
            }
            xlo = k == 0 ? x : std::min(xlo, x);
            xhi = k == 0 ? x : std::max(xhi, x);
            ylo = k == 0 ? y : std::min(ylo, y);
            yhi = k == 0 ? y : std::max(yhi, y);
        }
        row0 = row1 = 0;
        // Each triangle's own bounds lie within these, clipped as its set-up clips them.
        const float left = std::max(p.x0, std::floor(xlo)), right = std::min(p.x1, std::ceil(xhi));
        if (!(left < right)) return;
        const float lo = std::max(p.y0, std::floor(ylo)), hi = std::min(p.y1, std::ceil(yhi));
        if (!(lo < hi)) return;
        // Here 0 <= lo < hi <= height: a band reaches them where its rows meet [floor(lo), ceil(hi)).
        row0 = static_cast<int>(lo);
        row1 = static_cast<int>(std::ceil(hi));
        wide = right - left;
    }

    // Each quad's rows, and what each row costs: the pixels the quads may
    // cover there, and the clear and the runs' own steps of a row.
    void findRows() {
        const std::vector<DrawCommand>& batches = list_.batches();
        rowCost_.assign(static_cast<std::size_t>(height_) + 1, kRowCost * width_);
        std::vector<float> change(static_cast<std::size_t>(height_) + 1, 0.f);
        for (std::size_t ci = 0; ci < batches.size(); ++ci) {
            const DrawCommand& c = batches[ci];
            const V3F_C4B_T2F* v = list_.verticesOf(c);
            if (c.primitive == Primitive::Triangles) {
                // Drawn in every band, but they cost where they lie: about half their bounds
                // (the two halves of a full-screen layer fill its rows once).
                for (uint32_t i = 0; i + 3 <= c.vertexCount; i += 3) {
                    int row0, row1;
                    float wide = 0.f;
                    rowsOf(commands_[ci], v + i, row0, row1, wide, 3);
                    if (row0 < row1) {
                        change[row0] += wide / 2;
                        change[row1] -= wide / 2;
                    }
                }
                continue;
            }
            if (c.primitive != Primitive::Quads) continue;
            for (uint32_t i = 0; i + 4 <= c.vertexCount; i += 4) {
                int row0, row1;
                float wide = 0.f;
                rowsOf(commands_[ci], v + i, row0, row1, wide);
                reach_.push_back(row0);
                reach_.push_back(row1);
                if (row0 < row1) {
                    change[row0] += wide;
                    change[row1] -= wide;
                }
            }
        }
        float covered = 0.f;
        for (int y = 0; y < height_; ++y) {
            covered += change[y];
            rowCost_[y] += std::max(0.f, covered);
        }
    }

    // Bands of falling cost, each a share of what is left, so the threads
    // taking them in turn end close together however their start and the
    // estimate are off.
    void cutByCost(int drawing) {
        float total = 0.f;
        for (int y = 0; y < height_; ++y) total += rowCost_[y];
        float left = total;
        const float least = total / (kLeastShare * drawing);
        for (int y = 0; y < height_;) {
            const float want = std::max(least, left / (kShare * drawing));
            bandY_.push_back(y);
            const int start = y;
            float cost = 0.f;
            while (y < height_ && (cost < want || y - start < kLeastRows)) cost += rowCost_[y++];
            left -= cost;
        }
        bandY_.push_back(height_);
    }

    // Every band's runs in drawing order: a quad goes to the bands it may
    // reach, neighbours of one command reaching a band one run; other
    // primitives go whole to every band (each triangle is clipped to the band).
    void sortRuns() {
        const std::vector<DrawCommand>& batches = list_.batches();
        const int n = bands();
        std::vector<int> bandOfRow(static_cast<std::size_t>(height_));
        for (int b = 0; b < n; ++b) std::fill(&bandOfRow[bandY_[b]], &bandOfRow[0] + bandY_[b + 1], b);
        std::vector<uint32_t> most(n, 0);
        std::size_t at = 0;
        for (const DrawCommand& c : batches) {
            if (c.primitive != Primitive::Quads) {
                for (int b = 0; b < n; ++b) ++most[b];
                continue;
            }
            for (uint32_t i = 0; i + 4 <= c.vertexCount; i += 4, at += 2) {
                if (reach_[at] >= reach_[at + 1]) continue;
                for (int b = bandOfRow[reach_[at]]; b <= bandOfRow[reach_[at + 1] - 1]; ++b) ++most[b];
            }
        }
        bandFirst_.assign(n, 0);
        bandCount_.assign(n, 0);
        uint32_t total = 0;
        for (int b = 0; b < n; ++b) {
            bandFirst_[b] = total;
            total += most[b];
        }
        runs_.resize(total);
        at = 0;
        for (std::size_t ci = 0; ci < batches.size(); ++ci) {
            const DrawCommand& c = batches[ci];
            const uint32_t command = static_cast<uint32_t>(ci);
            if (c.primitive != Primitive::Quads) {
                for (int b = 0; b < n; ++b) runs_[bandFirst_[b] + bandCount_[b]++] = BandRun{command, 0, c.vertexCount};
                continue;
            }
            for (uint32_t i = 0; i + 4 <= c.vertexCount; i += 4, at += 2) {
                if (reach_[at] >= reach_[at + 1]) continue;
                for (int b = bandOfRow[reach_[at]]; b <= bandOfRow[reach_[at + 1] - 1]; ++b) {
                    uint32_t& count = bandCount_[b];
                    BandRun* last = count ? &runs_[bandFirst_[b] + count - 1] : nullptr;
                    if (last && last->command == command && last->end == i) {
                        last->end = i + 4;
                    } else {
                        runs_[bandFirst_[b] + count++] = BandRun{command, i, i + 4};
                    }
                }
            }
        }
    }

    // A row's own cost, per pixel, beside the quads'.
    static constexpr float kRowCost = 0.25f;
    // Each band is what is left over twice the threads, and at least the whole over 32 times the threads
    // (the last bands end within about that of each other).
    static constexpr float kShare = 2.f;
    static constexpr float kLeastShare = 32.f;
    static constexpr int kLeastRows = 8;
    // Per quad: rows [row0, row1).
    std::vector<int> reach_;
    std::vector<float> rowCost_;
    float clipX0_, clipY0_, clipX1_, clipY1_;
};

// Rasterises a band's runs into its rows only: bands of one frame run side
// by side, each pixel computed exactly as alone.
class Raster {
public:
    Raster(const FramePlan& plan, int band)
        : plan_(plan), list_(plan.list_), rgba_(plan.rgba_), stencil_(plan.stencil_), width_(plan.width_),
          height_(plan.height_), bandY0_(plan.bandY_[band]), bandY1_(plan.bandY_[band + 1]), band_(band) {}

    void run() {
        if (plan_.clearColor_) clearBand(*plan_.clearColor_);
        const BandRun* r = plan_.runs_.data() + plan_.bandFirst_[band_];
        const BandRun* end = r + plan_.bandCount_[band_];
        const uint32_t none = ~0u;
        uint32_t entered = none;
        for (; r != end; ++r) {
            if (r->command != entered) {
                entered = r->command;
                enter(entered);
            }
            draw(r->first, r->end);
        }
    }

private:
    RasterVertex toPixels(const V3F_C4B_T2F& v) const {
        RasterVertex r;
        r.x = list_.viewport.origin.x + v.vertices.x * list_.scaleX;
        r.y = list_.viewport.origin.y + v.vertices.y * list_.scaleY;
        // Color4F(v.colors)'s values, without its divisions.
        const float* unit = byteToUnit();
        r.color = Color4F(unit[v.colors.r], unit[v.colors.g], unit[v.colors.b], unit[v.colors.a]);
        r.u = v.texCoords.u;
        r.v = v.texCoords.v;
        return r;
    }

    void enter(uint32_t command) {
        const DrawCommand& c = list_.batches()[command];
        const CommandPlan& p = plan_.commands_[command];
        cmd_ = &c;
        x0_ = p.x0;
        x1_ = p.x1;
        y0_ = std::max(p.y0, static_cast<float>(bandY0_));
        y1_ = std::min(p.y1, static_cast<float>(bandY1_));
        input_ = FragmentInput();
        input_.texture = c.texture;
        input_.program = c.program;
        input_.uniforms = p.uniforms;
        fragment_ = p.fragment;
        fast_ = p.fast;
        shading_ = &p.shading;
        shade_ = p.shade;
        shadePair_ = p.shadePair;
    }

    // The command's vertices [first, end); quads among them were found to reach the band.
    void draw(uint32_t first, uint32_t end) {
        const DrawCommand& c = *cmd_;
        const V3F_C4B_T2F* v = list_.verticesOf(c);
        switch (c.primitive) {
            case Primitive::ClearStencil: {
                const uint8_t mask = c.stencil.writeMask;
                // The band's rows, top-down in memory.
                const std::size_t from = static_cast<std::size_t>(height_ - bandY1_) * width_;
                const std::size_t n = static_cast<std::size_t>(height_ - bandY0_) * width_;
                for (std::size_t i = from; i < n; ++i) {
                    stencil_[i] = c.stencil.writeValue ? (stencil_[i] | mask) : (stencil_[i] & ~mask);
                }
                break;
            }
            case Primitive::Quads:
                for (uint32_t i = first; i + 4 <= end; i += 4) {
                    const RasterVertex tl = toPixels(v[i]), bl = toPixels(v[i + 1]), tr = toPixels(v[i + 2]),
                                       br = toPixels(v[i + 3]);
                    trianglePair(tl, bl, tr, bl, br, tr);
                }
                break;
            case Primitive::Triangles:
                for (uint32_t i = first; i + 3 <= end; i += 3) {
                    // Two at a time: often the halves of a rectangle.
                    if (i + 6 <= end) {
                        trianglePair(toPixels(v[i]), toPixels(v[i + 1]), toPixels(v[i + 2]), toPixels(v[i + 3]),
                                     toPixels(v[i + 4]), toPixels(v[i + 5]));
                        i += 3;
                        continue;
                    }
                    triangle(toPixels(v[i]), toPixels(v[i + 1]), toPixels(v[i + 2]));
                }
                break;
            case Primitive::Lines:
                for (uint32_t i = first; i + 2 <= end; i += 2) line(toPixels(v[i]), toPixels(v[i + 1]));
                break;
            case Primitive::Points:
                for (uint32_t i = first; i < end; ++i) point(toPixels(v[i]));
                break;
        }
    }

    // The band's rows, top-down in memory: pixels of the colour, stencil 0.
    void clearBand(Color4B c) {
        const std::size_t first = static_cast<std::size_t>(height_ - bandY1_) * width_;
        const std::size_t n = static_cast<std::size_t>(bandY1_ - bandY0_) * width_;
        const uint8_t pixel[4] = {c.r, c.g, c.b, c.a};
        uint32_t word;
        std::memcpy(&word, pixel, 4);
        uint8_t* p = rgba_ + first * 4;
        // Stores of a block of the colour: the band is written once, not read back as copies would.
        constexpr std::size_t kBlock = 64;
        uint8_t block[kBlock];
        for (std::size_t i = 0; i < kBlock; i += 4) std::memcpy(block + i, &word, 4);
        const std::size_t bytes = n * 4;
        std::size_t at = 0;
        for (; at + kBlock <= bytes; at += kBlock) std::memcpy(p + at, block, kBlock);
        std::memcpy(p + at, block, bytes - at);
        std::memset(stencil_ + first, 0, n);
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
        trianglePair(a0, a1, b0, a1, b1, b0);
    }

    void point(const RasterVertex& p) {
        const float half = std::max(1.f, cmd_->pointSize) / 2.f;
        RasterVertex q[4] = {p, p, p, p};
        q[0].x -= half; q[0].y += half;
        q[1].x -= half; q[1].y -= half;
        q[2].x += half; q[2].y += half;
        q[3].x += half; q[3].y -= half;
        trianglePair(q[0], q[1], q[2], q[1], q[3], q[2]);
    }

    static bool isTopLeft(float dx, float dy) { return (dy == 0.f && dx < 0.f) || dy < 0.f; }

    // Two triangles drawn one after the other; shaded together where the runs do it.
    void trianglePair(const RasterVertex& a0, const RasterVertex& b0, const RasterVertex& c0, const RasterVertex& a1,
                      const RasterVertex& b1, const RasterVertex& c1) {
        if (!fast_) {
            triangle(a0, b0, c0);
            triangle(a1, b1, c1);
            return;
        }
        TriangleSetup first, second;
        TriangleJob firstJob, secondJob;
        const bool hasFirst = setUp(a0, b0, c0, first, firstJob), hasSecond = setUp(a1, b1, c1, second, secondJob);
        if (hasFirst && hasSecond) {
            shadePair_(firstJob, secondJob);
        } else if (hasFirst) {
            shade_(firstJob);
        } else if (hasSecond) {
            shade_(secondJob);
        }
    }

    void triangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
        TriangleSetup t;
        TriangleJob job;
        if (!setUp(a, b, c, t, job)) return;
        if (fast_) {
            shade_(job);
            return;
        }
        float attr[6][kLanes];
        for (int iy = job.iy0; iy < job.iy1; ++iy) {
            const float py = iy + 0.5f;
            const float rowTerm[3] = {t.edx[0] * (py - t.ey[0]), t.edx[1] * (py - t.ey[1]), t.edx[2] * (py - t.ey[2])};
            int first = job.ix0, end = job.ix1;
            if (job.moderate) baseline::rowSpan(t, rowTerm, first, end);
            if (first >= end) continue;
            const int row = height_ - 1 - iy;
            const std::size_t rowStart = static_cast<std::size_t>(row) * width_;
            RunArgs args{&t, rowTerm, first, 0, nullptr, rgba_ + (rowStart + first) * 4, stencil_ + rowStart + first,
                         attr};
            for (int ix = first; ix < end; ix += kLanes) {
                args.ix = ix;
                args.count = std::min(kLanes, end - ix);
                unsigned covered = gRuns.run(args);
                for (int i = 0; covered; ++i, covered >>= 1) {
                    if (!(covered & 1u)) continue;
                    input_.color = Color4F(attr[0][i], attr[1][i], attr[2][i], attr[3][i]);
                    input_.texCoord = Tex2F{attr[4][i], attr[5][i]};
                    shade(ix + i, row);
                }
            }
        }
    }

    // The triangle's set-up and the rows the clip leaves it; false where it
    // covers no pixel centre of them (or is degenerate).
    bool setUp(RasterVertex a, RasterVertex b, RasterVertex c, TriangleSetup& t, TriangleJob& job) const {
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (!(std::fabs(area) > 0.f) || !std::isfinite(area)) return false;
        if (area < 0.f) {
            std::swap(b, c);
            area = -area;
        }
        const float minX = std::max(x0_, std::floor(std::min({a.x, b.x, c.x})));
        const float maxX = std::min(x1_, std::ceil(std::max({a.x, b.x, c.x})));
        const float minY = std::max(y0_, std::floor(std::min({a.y, b.y, c.y})));
        const float maxY = std::min(y1_, std::ceil(std::max({a.y, b.y, c.y})));
        if (!(minX < maxX) || !(minY < maxY)) return false;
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
        // Moderate numbers: no edge function overflows, so each is monotonic along a row.
        bool moderate = true;
        for (int e = 0; e < 3; ++e) {
            for (float value : {t.ex[e], t.ey[e], t.edx[e], t.edy[e]}) moderate = moderate && std::fabs(value) < 1e15f;
        }
        job = TriangleJob{&t, shading_, rgba_, stencil_, width_, height_, ix0, ix1, iy0, iy1, moderate};
        return true;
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

    const FramePlan& plan_;
    const CommandList& list_;
    uint8_t* rgba_;
    uint8_t* stencil_;
    int width_, height_;
    int bandY0_, bandY1_, band_;
    float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    const DrawCommand* cmd_ = nullptr;
    FragmentInput input_;
    const FragmentFunction* fragment_ = nullptr;
    bool fast_ = false;
    const RunShading* shading_ = nullptr;
    ShadeTriangle shade_ = nullptr;
    ShadeTrianglePair shadePair_ = nullptr;
};

// A few threads kept for the life of the process, so a frame starts none.
class BandPool {
public:
    // The caller and up to three workers.
    static constexpr int kMostThreads = 4;
    // How long the caller looks for the last workers to end before it sleeps.
    static constexpr int kSpinMicroseconds = 500;

    static BandPool& instance() {
        static BandPool pool;
        return pool;
    }

    // Runs job(b) for every b in [0, bands) on up to `threads` threads, the
    // caller's among them, where bands = prepare() is run on the caller's
    // thread while the workers wake; false (nothing run) while another
    // caller has the pool.
    bool run(int threads, const std::function<int()>& prepare, const std::function<void(int)>& job) {
        std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
        if (!busy.owns_lock()) return false;
        // A forked child has none of its parent's workers.
        if (!workers_.empty() && owner_ != getpid()) return false;
        {
            std::lock_guard<std::mutex> lock(m_);
            owner_ = getpid();
            while (static_cast<int>(workers_.size()) < kMostThreads - 1) {
                workers_.emplace_back([this] { work(); });
            }
            job_ = &job;
            ready_.store(false, std::memory_order_relaxed);
            next_.store(0);
            wanted_ = std::min(threads, kMostThreads) - 1;
            claimed_ = 0;
            active_.store(0, std::memory_order_relaxed);
            open_ = true;
            ++generation_;
        }
        wake_.notify_all();
        bands_ = prepare();
        ready_.store(true, std::memory_order_release);
        drain(job, bands_);
        // Every band is taken: a worker not yet woken (a loaded machine) is
        // not waited for, only those still drawing a band.
        {
            std::lock_guard<std::mutex> lock(m_);
            open_ = false;
        }
        // They end about now: looked for a while before sleeping on it, the
        // caller has the frame as soon as the last band is done.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kSpinMicroseconds);
        while (active_.load(std::memory_order_acquire) != 0 && std::chrono::steady_clock::now() < until) _mm_pause();
        if (active_.load(std::memory_order_acquire) != 0) {
            std::unique_lock<std::mutex> lock(m_);
            done_.wait(lock, [this] { return active_.load(std::memory_order_acquire) == 0; });
        }
        job_ = nullptr;
        return true;
    }

    ~BandPool() {
        if (!workers_.empty() && owner_ != getpid()) {
            // A forked child's copies name no threads of its own: let them go unjoined.
            new std::vector<std::thread>(std::move(workers_));
            return;
        }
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
        // Every worker starts before the first job's generation (1); it takes
        // part in a job it wakes to while that job is open.
        uint64_t seen = 0;
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            if (!open_ || claimed_ >= wanted_) continue;
            ++claimed_;
            active_.fetch_add(1, std::memory_order_relaxed);
            const std::function<void(int)>* job = job_;
            lock.unlock();
            // The caller finds the bands as the workers wake: a short wait.
            for (int spins = 0; !ready_.load(std::memory_order_acquire); ++spins) {
                if (spins < 4096) {
                    _mm_pause();
                } else {
                    std::this_thread::yield();
                }
            }
            drain(*job, bands_);
            // The last one out tells a caller gone to sleep, under the lock it checks with.
            if (active_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                lock.lock();
                done_.notify_all();
            } else {
                lock.lock();
            }
        }
    }

    std::mutex busy_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> workers_;
    const std::function<void(int)>* job_ = nullptr;
    // Set by the caller before ready_, read by the workers after it.
    int bands_ = 0;
    std::atomic<bool> ready_{false};
    std::atomic<int> next_{0};
    // Workers drawing (set under m_ while the job is open, then only falling).
    std::atomic<int> active_{0};
    int wanted_ = 0, claimed_ = 0;
    // Workers may still join the job in hand.
    bool open_ = false;
    uint64_t generation_ = 0;
    bool stop_ = false;
    pid_t owner_ = 0;
};

}  // namespace

namespace {

void rasterizeBands(const CommandList& list, uint8_t* rgba, uint8_t* stencil, int width, int height, int threads,
                    const Color4B* clearColor) {
    if (!rgba || !stencil || width <= 0 || height <= 0) return;
    // Grids capture their node's drawing lazily; their tiles need those pixels now.
    GridBase::flushPendingCaptures();
    // The frame goes in bands of rows; a window-sized one's are taken in turn
    // by up to four threads, small targets (tests, render textures) stay on
    // the caller's thread.
    constexpr long kPixelsPerThread = 64 * 1024;
    constexpr int kBandRows = 32;
    const long pixels = static_cast<long>(width) * height;
    const long cores = std::max(1u, std::thread::hardware_concurrency());
    const long most = threads > 0 ? threads : std::min(cores, std::max(1L, pixels / kPixelsPerThread));
    const int bands = (height + kBandRows - 1) / kBandRows;
    const int drawing = static_cast<int>(std::min<long>({most, BandPool::kMostThreads, bands}));
    std::optional<FramePlan> plan;
    const std::function<int()> prepare = [&] {
        plan.emplace(list, rgba, stencil, width, height, drawing, kBandRows, clearColor);
        return plan->bands();
    };
    if (drawing > 1) {
        const std::function<void(int)> band = [&](int b) { Raster(*plan, b).run(); };
        if (BandPool::instance().run(drawing, prepare, band)) return;
    }
    // Alone, still band by band: a band's pixels stay in the cache while every command draws on them.
    if (!plan) prepare();
    for (int b = 0; b < plan->bands(); ++b) Raster(*plan, b).run();
}

}  // namespace

void rasterize(const CommandList& list, uint8_t* rgba, uint8_t* stencil, int width, int height, int threads) {
    rasterizeBands(list, rgba, stencil, width, height, threads, nullptr);
}

void rasterize(const CommandList& list, Framebuffer& target, int threads) {
    rasterize(list, target.pixels().data(), target.stencil().data(), target.getWidth(), target.getHeight(), threads);
}

void rasterizeCleared(const CommandList& list, Framebuffer& target, Color4B clearColor, int threads) {
    if (target.getWidth() <= 0 || target.getHeight() <= 0) return;
    rasterizeBands(list, target.pixels().data(), target.stencil().data(), target.getWidth(), target.getHeight(),
                   threads, &clearColor);
}

}  // namespace engine
