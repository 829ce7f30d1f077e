/*
 * Draws a recorded command list into an RGBA picture and a stencil buffer on the CPU, with GL's
 * rules for coverage and blending. Each command first sets the clip rectangle, the fragment input
 * and the fragment function, which the later steps read as shared state. Quads, lines and points
 * are cut into triangles, so a single routine decides which pixels are covered. A covered pixel
 * then goes through the stencil test and the fragment function, and ends in either a stencil write
 * or a blend. Geometry is y up while both buffers hold the top row first, so rows are flipped on
 * the way to memory.
 */
#include "ReferenceRaster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawRecorder.h"
#include "engine/render/Grid.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace rendertest {

using namespace engine;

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
        // The colour factor is limited by the room left in the destination's alpha: source alpha
        // 0.75 over destination alpha 0.5 gives min(0.75, 0.5) = 0.5. The alpha channel itself
        // uses 1.
        case GL_SRC_ALPHA_SATURATE: {
            const float a = std::min(s.a, 1 - d.a);
            out[0] = out[1] = out[2] = a;
            out[3] = 1.f;
            return;
        }
        // A factor not listed above acts like GL_ONE.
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

// Used when the command's program brings no fragment function: the vertex colour alone, or the
// texel multiplied by it. It never discards, so it returns true on both paths.
bool defaultFragment(const FragmentInput& in, Color4F& out) {
    if (!in.texture) {
        out = in.color;
        return true;
    }
    const Color4F t = in.sample();
    out = Color4F(t.r * in.color.r, t.g * in.color.g, t.b * in.color.b, t.a * in.color.a);
    // Alpha for such a texture comes from the red channel of a second sample, half the texture's
    // width to the right: a texel at u 0.25 takes its alpha from u 0.75. It replaces the alpha
    // computed above, and the vertex alpha is multiplied in again.
    if (in.texture->hasETC1Alpha() && in.uniform("u_enableAlpha") != 0.f) {
        out.a = in.sample(in.texCoord.u + 0.5f, in.texCoord.v).r * in.color.a;
    }
    return true;
}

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
    // Maps list units to pixels by scale, then viewport origin: with origin 10 and scale 2, x = 3
    // lands on pixel position 16.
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
        // Start again from the viewport clip, so that one command's scissor does not carry over to
        // the next.
        x0_ = clipX0_;
        y0_ = clipY0_;
        x1_ = clipX1_;
        y1_ = clipY1_;
        if (c.scissorEnabled) {
            // The scissor goes through the same mapping as the vertices. The min and max below put
            // its edges in order again should a negative scale swap them.
            const float sx0 = list_.viewport.origin.x + c.scissor.getMinX() * list_.scaleX;
            const float sy0 = list_.viewport.origin.y + c.scissor.getMinY() * list_.scaleY;
            const float sx1 = list_.viewport.origin.x + c.scissor.getMaxX() * list_.scaleX;
            const float sy1 = list_.viewport.origin.y + c.scissor.getMaxY() * list_.scaleY;
            x0_ = std::max(x0_, std::min(sx0, sx1));
            y0_ = std::max(y0_, std::min(sy0, sy1));
            x1_ = std::min(x1_, std::max(sx0, sx1));
            y1_ = std::min(y1_, std::max(sy0, sy1));
        }
        // The band is cut last and can only shrink the rectangle. If nothing is left, the bounds
        // check in triangle() drops the draw.
        y0_ = std::max(y0_, static_cast<float>(bandY0_));
        y1_ = std::min(y1_, static_cast<float>(bandY1_));
        input_ = FragmentInput();
        input_.texture = c.texture;
        input_.program = c.program;
        input_.uniforms = list_.uniformBlockOf(c);
        // Points at the function object held by the program rather than copying it, so the program
        // must stay alive while the command is drawn.
        fragment_ = c.program && c.program->getFragmentFunction() ? &c.program->getFragmentFunction() : nullptr;

        const V3F_C4B_T2F* v = list_.verticesOf(c);
        switch (c.primitive) {
            case Primitive::ClearStencil: {
                const uint8_t mask = c.stencil.writeMask;
                // The band's rows, top-down in memory.
                const std::size_t first = static_cast<std::size_t>(height_ - bandY1_) * width_;
                const std::size_t n = static_cast<std::size_t>(height_ - bandY0_) * width_;
                for (std::size_t i = first; i < n; ++i) {
                    // Only the bits in the mask change; the other stencil bits keep their value.
                    stencil_[i] = c.stencil.writeValue ? (stencil_[i] | mask) : (stencil_[i] & ~mask);
                }
                break;
            }
            case Primitive::Quads:
                // Vertices come as top-left, bottom-left, top-right, bottom-right. A remainder of
                // fewer than four is ignored, so 6 vertices draw one quad.
                for (uint32_t i = 0; i + 4 <= c.vertexCount; i += 4) {
                    const RasterVertex tl = toPixels(v[i]), bl = toPixels(v[i + 1]), tr = toPixels(v[i + 2]),
                                       br = toPixels(v[i + 3]);
                    // Both triangles share the edge from bottom-left to top-right; the top-left
                    // rule gives a pixel centre on it to just one of them, so nothing is blended
                    // twice there.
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

    void line(const RasterVertex& a, const RasterVertex& b) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // A line without length has no direction to widen along and draws nothing. Written this
        // way, the test also catches NaN.
        if (!(len > 0.f)) return;
        const float half = std::max(1.f, cmd_->lineWidth) / 2.f;
        // The normal scaled to half the width. A line from (2, 5) to (6, 5) of width 2 gets (0, 1)
        // and covers y 4 to 6; the ends are not extended.
        const float nx = -dy / len * half, ny = dx / len * half;
        RasterVertex a0 = a, a1 = a, b0 = b, b1 = b;
        a0.x += nx; a0.y += ny; a1.x -= nx; a1.y -= ny;
        b0.x += nx; b0.y += ny; b1.x -= nx; b1.y -= ny;
        triangle(a0, a1, b0);
        triangle(a1, b1, b0);
    }

    void point(const RasterVertex& p) {
        // Sizes under one pixel are raised to 1, and the size is in pixels, not scaled by the
        // list. Size 3 at 10.5 covers 9 to 12, which is pixels 9, 10 and 11.
        const float half = std::max(1.f, cmd_->pointSize) / 2.f;
        RasterVertex q[4] = {p, p, p, p};
        q[0].x -= half; q[0].y += half;
        q[1].x -= half; q[1].y -= half;
        q[2].x += half; q[2].y += half;
        q[3].x += half; q[3].y -= half;
        triangle(q[0], q[1], q[2]);
        triangle(q[1], q[3], q[2]);
    }

    // Expects a counter-clockwise triangle with y up: a left edge then runs downwards and a flat
    // top edge runs to the left.
    static bool isTopLeft(float dx, float dy) { return (dy == 0.f && dx < 0.f) || dy < 0.f; }

    void triangle(RasterVertex a, RasterVertex b, RasterVertex c) {
        // Twice the signed area, positive when counter-clockwise. Zero, NaN and infinite areas are
        // dropped, since the weights are divided by it later.
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (!(std::fabs(area) > 0.f) || !std::isfinite(area)) return;
        if (area < 0.f) {
            // Swapping whole vertices makes the winding counter-clockwise and keeps colours and uv
            // with their corners, so both windings are drawn and the inside test needs one sign
            // only.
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
        // Each edge's origin and direction, as the edge function below reads them.
        float ex[3], ey[3], edx[3], edy[3];
        for (int e = 0; e < 3; ++e) {
            const RasterVertex& p = *v[(e + 1) % 3];
            const RasterVertex& q = *v[(e + 2) % 3];
            ex[e] = p.x;
            ey[e] = p.y;
            edx[e] = q.x - p.x;
            edy[e] = q.y - p.y;
        }
        for (int iy = iy0; iy < iy1; ++iy) {
            const float py = iy + 0.5f;
            const float rowTerm[3] = {edx[0] * (py - ey[0]), edx[1] * (py - ey[1]), edx[2] * (py - ey[2])};
            for (int ix = ix0; ix < ix1; ++ix) {
                const float px = ix + 0.5f;
                float w[3];
                bool inside = true;
                for (int e = 0; e < 3 && inside; ++e) {
                    // The edge opposite vertex e.
                    w[e] = rowTerm[e] - edy[e] * (px - ex[e]);
                    // A centre exactly on an edge counts only for top and left edges, so
                    // neighbouring triangles neither overlap nor leave a gap along a shared edge.
                    inside = w[e] > 0.f || (w[e] == 0.f && topLeft[e]);
                }
                // The loop stops at the first failed edge, so later entries of w may be unset and
                // must not be read past this point.
                if (!inside) continue;
                // Each edge value over the doubled area is the weight of the opposite vertex; the
                // weights add up to 1, apart from rounding.
                const float l0 = w[0] / area, l1 = w[1] / area, l2 = w[2] / area;
                input_.color = Color4F(a.color.r * l0 + b.color.r * l1 + c.color.r * l2,
                                       a.color.g * l0 + b.color.g * l1 + c.color.g * l2,
                                       a.color.b * l0 + b.color.b * l1 + c.color.b * l2,
                                       a.color.a * l0 + b.color.a * l1 + c.color.a * l2);
                input_.texCoord = Tex2F{a.u * l0 + b.u * l1 + c.u * l2, a.v * l0 + b.v * l1 + c.v * l2};
                shade(ix, height_ - 1 - iy);
            }
        }
    }

    void shade(int x, int row) {
        const std::size_t index = static_cast<std::size_t>(row) * width_ + x;
        const StencilState& st = cmd_->stencil;
        // The test passes only if every bit of testMask is set: mask 3 rejects a stencil value of
        // 1. A command that writes the stencil is not tested.
        if (st.writeMask == 0 && st.testMask != 0 && (stencil_[index] & st.testMask) != st.testMask) return;
        Color4F out;
        const bool keep = fragment_ ? (*fragment_)(input_, out) : defaultFragment(input_, out);
        if (!keep) return;
        out = Color4F(clamp01(out.r), clamp01(out.g), clamp01(out.b), clamp01(out.a));
        if (st.writeMask != 0) {
            // A threshold of 1 or more switches the alpha test off. Below that, alpha must be
            // strictly greater, so a pixel equal to the threshold leaves the stencil alone.
            if (st.alphaThreshold < 1.f && !(out.a > st.alphaThreshold)) return;
            stencil_[index] = st.writeValue ? (stencil_[index] | st.writeMask) : (stencil_[index] & ~st.writeMask);
            // Stencil writers leave the colour buffer untouched.
            return;
        }
        uint8_t* p = rgba_ + index * 4;
        const float* unit = byteToUnit();
        // Copied before any byte is written, because the factors and all four sums need the old
        // pixel.
        const Color4F dst(unit[p[0]], unit[p[1]], unit[p[2]], unit[p[3]]);
        float sf[4], df[4];
        factor(cmd_->blend.src, out, dst, sf);
        factor(cmd_->blend.dst, out, dst, df);
        // Sums above 1 are clamped in toByte, so additive blending saturates at 255 instead of
        // wrapping.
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
    // The viewport clip stays fixed for the whole list; the x0_ to y1_ set below is the current
    // command's narrowed copy.
    float clipX0_, clipY0_, clipX1_, clipY1_;
    float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    const DrawCommand* cmd_ = nullptr;
    FragmentInput input_;
    const FragmentFunction* fragment_ = nullptr;
};

}  // namespace

// Needs width * height * 4 bytes of colour and width * height bytes of stencil. Neither is cleared
// here, so drawing goes on top of what they hold. Bad arguments return before anything is touched.
void referenceRasterize(const CommandList& list, uint8_t* rgba, uint8_t* stencil, int width, int height) {
    if (!rgba || !stencil || width <= 0 || height <= 0) return;
    GridBase::flushPendingCaptures();
    // One band over the full height draws the whole picture in a single pass.
    Raster(list, rgba, stencil, width, height, 0, height).run();
}

}  // namespace rendertest
