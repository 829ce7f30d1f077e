// The engine's rasteriser against the one-pixel-at-a-time reference: every
// pixel and every stencil value the same, for every kind of draw command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "ReferenceRaster.h"
#include "RenderTestKit.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/PkmFile.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

using engine::BlendFunc;
using engine::Color4B;
using engine::CommandList;
using engine::DrawRecorder;
using engine::DrawState;
using engine::Framebuffer;
using engine::GLenum;
using engine::Rect;
using engine::Texture2D;
using engine::V3F_C4B_T2F;
using engine::V3F_C4B_T2F_Quad;

namespace {

// Deterministic numbers, so a failure repeats.
class Numbers {
public:
    explicit Numbers(uint32_t seed) : state_(seed) {}
    uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    float in(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() % 100000) / 100000.f; }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
    uint8_t byte() { return static_cast<uint8_t>(next()); }
    Color4B colour() { return Color4B(byte(), byte(), byte(), byte()); }

private:
    uint32_t state_;
};

class RasterizerIdentityTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        cache = engine::ShaderCache::getInstance();
        Numbers n(7);
        // Textures with every kind of texel, premultiplied or straight, both filters, odd sizes.
        const int sizes[][2] = {{1, 1}, {2, 2}, {7, 5}, {64, 64}, {33, 129}};
        for (int i = 0; i < 5; ++i) {
            const int w = sizes[i][0], h = sizes[i][1];
            std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
            for (std::size_t k = 0; k < px.size(); k += 4) {
                const uint8_t a = n.below(3) == 0 ? 255 : (n.below(4) == 0 ? 0 : n.byte());
                const bool premultiplied = i % 2 == 0;
                for (int c = 0; c < 3; ++c) px[k + c] = premultiplied ? static_cast<uint8_t>(n.byte() * a / 255) : n.byte();
                px[k + 3] = a;
            }
            Texture2D* t = Texture2D::create();
            ASSERT_TRUE(t->initWithData(px.data(), w, h, i % 2 == 0));
            if (i == 2 || i == 4) t->setAliasTexParameters();
            textures.push_back(t);
        }
    }

    DrawState state(const char* key, Texture2D* texture, BlendFunc blend) const {
        DrawState s;
        s.program = cache->programForKey(key);
        s.texture = texture;
        s.blend = blend;
        return s;
    }

    static V3F_C4B_T2F_Quad quad(float x0, float y0, float x1, float y1, Color4B c) {
        return rendertest::axisQuad(x0, y0, x1, y1, c);
    }

    // A quad of half-size (hw, hh) about (cx, cy), turned by `angle`, its uv a
    // part of the texture (or beyond it), each corner its own colour.
    static V3F_C4B_T2F_Quad turned(Numbers& n, float cx, float cy, float hw, float hh, float angle) {
        V3F_C4B_T2F_Quad q = quad(0, 0, 1, 1, n.colour());
        const float c = std::cos(angle), s = std::sin(angle);
        auto at = [&](float dx, float dy) { return engine::Vertex3F{cx + dx * c - dy * s, cy + dx * s + dy * c, 0}; };
        q.tl.vertices = at(-hw, hh);
        q.bl.vertices = at(-hw, -hh);
        q.tr.vertices = at(hw, hh);
        q.br.vertices = at(hw, -hh);
        const float u0 = n.in(-0.2f, 0.6f), v0 = n.in(-0.2f, 0.6f), u1 = u0 + n.in(0.01f, 0.9f), v1 = v0 + n.in(0.01f, 0.9f);
        q.tl.texCoords = {u0, v0};
        q.bl.texCoords = {u0, v1};
        q.tr.texCoords = {u1, v0};
        q.br.texCoords = {u1, v1};
        if (n.below(2)) q.bl.colors = n.colour(), q.tr.colors = n.colour(), q.br.colors = n.colour();
        return q;
    }

    // Draws the list both ways over the same start picture and compares
    // everything, with each number of threads.
    void expectSamePixels(const CommandList& list, int w, int h) {
        Numbers n(11);
        std::vector<uint8_t> start(static_cast<std::size_t>(w) * h * 4);
        for (uint8_t& b : start) b = n.byte();
        std::vector<uint8_t> startStencil(static_cast<std::size_t>(w) * h, 0);
        std::vector<uint8_t> want = start, wantStencil = startStencil;
        rendertest::referenceRasterize(list, want.data(), wantStencil.data(), w, h);
        ASSERT_NE(want, start) << "the list draws nothing";
        for (int threads : {1, 2, 3, 4, 0}) {
            SCOPED_TRACE(testing::Message() << "threads " << threads);
            std::vector<uint8_t> got = start, gotStencil = startStencil;
            engine::rasterize(list, got.data(), gotStencil.data(), w, h, threads);
            std::size_t differ = 0, first = got.size();
            for (std::size_t i = 0; i < got.size(); ++i) {
                if (got[i] != want[i]) {
                    ++differ;
                    first = std::min(first, i);
                }
            }
            EXPECT_EQ(differ, 0u) << "first at pixel (" << first / 4 % w << ", " << first / 4 / w << ") channel "
                                  << first % 4 << ": " << int(first < got.size() ? got[first] : 0) << " instead of "
                                  << int(first < got.size() ? want[first] : 0);
            EXPECT_TRUE(gotStencil == wantStencil);
        }
    }

    template <class F>
    void record(CommandList& list, int w, int h, F draw) {
        DrawRecorder& r = DrawRecorder::getInstance();
        r.beginTarget(&list, w, h, 1.f);
        draw(r);
        r.endTarget();
    }

    engine::ShaderCache* cache = nullptr;
    std::vector<Texture2D*> textures;
};

const GLenum kFactors[] = {engine::GL_ZERO,          engine::GL_ONE,       engine::GL_SRC_COLOR,
                           engine::GL_ONE_MINUS_SRC_COLOR, engine::GL_SRC_ALPHA, engine::GL_ONE_MINUS_SRC_ALPHA,
                           engine::GL_DST_ALPHA,     engine::GL_ONE_MINUS_DST_ALPHA, engine::GL_DST_COLOR,
                           engine::GL_ONE_MINUS_DST_COLOR, engine::GL_SRC_ALPHA_SATURATE};

}  // namespace

// Many sprites of every sort at once: axis-aligned at one texel per pixel
// and scaled, turned, flipped, tiny, huge, partly or wholly off the target,
// with every program the engine runs itself and one it only calls, under
// every blend pair, some clipped by a scissor.
TEST_F(RasterizerIdentityTest, SpritesOfEveryKindDrawTheReferencePixels) {
    const char* programs[] = {engine::kShaderPositionTextureColor, engine::kShaderPositionColor,
                              engine::kShaderPositionTexture, engine::kShaderPositionTextureColorAlphaTest,
                              engine::kShaderPositionTextureUColor, engine::kShaderPositionLengthTextureColor};
    auto* alphaTest = cache->programForKey(engine::kShaderPositionTextureColorAlphaTest);
    alphaTest->setUniformLocationWith1f(alphaTest->getUniformLocationForName(engine::kUniformAlphaTestValue), 0.3f);
    const int w = 301, h = 203;
    CommandList list;
    Numbers n(3);
    record(list, w, h, [&](DrawRecorder& r) {
        for (int i = 0; i < 260; ++i) {
            Texture2D* t = textures[static_cast<std::size_t>(n.below(static_cast<int>(textures.size())))];
            const char* key = programs[i % 3 == 0 ? n.below(6) : n.below(3)];
            const BlendFunc blend = i % 4 == 0 ? BlendFunc{kFactors[n.below(11)], kFactors[n.below(11)]}
                                               : (n.below(2) ? BlendFunc::alphaPremultiplied()
                                                             : BlendFunc::alphaNonPremultiplied());
            DrawState s = state(key, n.below(8) == 0 ? nullptr : t, blend);
            V3F_C4B_T2F_Quad q;
            switch (i % 6) {
                case 0: {  // axis-aligned, one texel per pixel, at whole or half pixels
                    const float x = std::floor(n.in(-40, w)) + (n.below(2) ? 0.5f : 0.f);
                    const float y = std::floor(n.in(-40, h));
                    q = quad(x, y, x + static_cast<float>(t->getPixelsWide()), y + static_cast<float>(t->getPixelsHigh()),
                             n.colour());
                    break;
                }
                case 1:  // axis-aligned, scaled, fractional corners
                    q = turned(n, n.in(-20, w + 20), n.in(-20, h + 20), n.in(0.3f, 90), n.in(0.3f, 70), 0.f);
                    break;
                case 2:  // flipped: x runs right to left
                    q = turned(n, n.in(0, w), n.in(0, h), -n.in(2, 60), n.in(2, 40), 0.f);
                    break;
                case 3:  // turned
                    q = turned(n, n.in(0, w), n.in(0, h), n.in(1, 80), n.in(1, 80), n.in(0, 6.3f));
                    break;
                case 4:  // tiny, under a pixel
                    q = turned(n, n.in(0, w), n.in(0, h), n.in(0.01f, 0.7f), n.in(0.01f, 0.7f), n.in(0, 6.3f));
                    break;
                default:  // huge, far past the target
                    q = turned(n, n.in(-2000, 2000), n.in(-2000, 2000), n.in(500, 5000), n.in(500, 5000),
                               n.below(2) ? 0.f : n.in(0, 6.3f));
                    break;
            }
            const bool clipped = n.below(5) == 0;
            if (clipped) r.pushScissor(Rect(n.in(-10, w), n.in(-10, h), n.in(0, 150), n.in(0, 150)));
            r.drawQuads(s, &q, 1);
            if (clipped) r.popScissor();
        }
    });
    expectSamePixels(list, w, h);
}

// Triangles with a colour per corner, lines and points, and shapes whose
// numbers are not numbers or are far too large.
TEST_F(RasterizerIdentityTest, TrianglesLinesPointsAndGarbageDrawTheReferencePixels) {
    const int w = 97, h = 61;
    CommandList list;
    Numbers n(5);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    record(list, w, h, [&](DrawRecorder& r) {
        for (int i = 0; i < 120; ++i) {
            V3F_C4B_T2F v[3];
            for (V3F_C4B_T2F& p : v) {
                p.vertices = {n.in(-30, w + 30), n.in(-30, h + 30), 0};
                p.colors = n.colour();
                p.texCoords = {n.in(-1, 2), n.in(-1, 2)};
            }
            if (i % 17 == 0) v[1].texCoords.u = i % 2 ? nan : inf;
            if (i % 23 == 0) v[2].vertices.x = i % 2 ? 1e30f : nan;
            if (i % 29 == 0) v[0].texCoords.v = 3e38f;
            Texture2D* t = textures[static_cast<std::size_t>(i) % textures.size()];
            const BlendFunc blend{kFactors[n.below(11)], kFactors[n.below(11)]};
            const char* key = i % 2 ? engine::kShaderPositionTextureColor : engine::kShaderPositionColor;
            DrawState s = state(key, t, blend);
            s.lineWidth = n.in(0.5f, 6);
            s.pointSize = n.in(0.5f, 6);
            if (i % 3 == 0) {
                r.drawLines(s, v, 2);
            } else if (i % 7 == 0) {
                r.drawPoints(s, v, 3);
            } else {
                r.drawTriangles(s, v, 3);
            }
        }
    });
    expectSamePixels(list, w, h);
}

// Stencil layers written through textures with an alpha threshold and
// inverted, colour drawn through them; a program without a fragment stage
// (texel x colour) and one taking its alpha from an ETC texture's right half.
TEST_F(RasterizerIdentityTest, StencilsAndProgramsWithoutAStageDrawTheReferencePixels) {
    const int w = 120, h = 90;
    const char* vsh = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
    const char* fsh = "uniform bool u_enableAlpha; void main() { gl_FragColor = vec4(1.0); }";
    engine::ShaderProgram* bare = engine::ShaderProgram::createWithByteArrays(vsh, fsh);
    ASSERT_NE(bare, nullptr);
    bare->link();
    const uint8_t half[8] = {0x5A, 0x13, 0xC4, 0x00, 0x3F, 0x00, 0xF0, 0x0F};
    std::vector<uint8_t> file = {'P', 'K', 'M', ' ', '1', '0', 0, 0, 0, 8, 0, 4, 0, 8, 0, 4};
    file.insert(file.end(), half, half + 8);
    file.insert(file.end(), half, half + 8);
    Texture2D* etc = Texture2D::create();
    ASSERT_TRUE(etc->initWithPkmData(file.data(), file.size()));
    CommandList list;
    Numbers n(9);
    record(list, w, h, [&](DrawRecorder& r) {
        const V3F_C4B_T2F_Quad mask = turned(n, 60, 45, 40, 30, 0.4f);
        r.beginStencilMask(false, 0.5f);
        r.drawQuads(state(engine::kShaderPositionTextureColor, textures[3], BlendFunc::alphaPremultiplied()), &mask, 1);
        r.endStencilMask();
        const V3F_C4B_T2F_Quad cut = quad(30, 20, 70, 60, Color4B(255, 255, 255, 255));
        r.beginStencilMask(true);
        r.drawQuads(state(engine::kShaderPositionColor, nullptr, BlendFunc::disable()), &cut, 1);
        r.endStencilMask();
        for (int i = 0; i < 40; ++i) {
            V3F_C4B_T2F_Quad q = turned(n, n.in(0, w), n.in(0, h), n.in(3, 50), n.in(3, 50), i % 2 ? 0.f : n.in(0, 6.3f));
            DrawState s = state(engine::kShaderPositionTextureColor, textures[static_cast<std::size_t>(i) % 5],
                                BlendFunc::alphaNonPremultiplied());
            if (i % 4 == 1) s.program = bare;
            if (i % 4 == 2) {
                s.program = bare;
                s.texture = etc;
                bare->setUniformLocationWith1i(bare->getUniformLocationForName("u_enableAlpha"), i % 8 == 2);
            }
            r.drawQuads(s, &q, 1);
        }
        r.popStencil();
        r.popStencil();
    });
    expectSamePixels(list, w, h);
}

// A window-sized frame: a full-screen background, a field of axis-aligned
// tiles, many translucent sprites crossing the bands the threads share.
TEST_F(RasterizerIdentityTest, WindowSizedFramesDrawTheReferencePixels) {
    const int w = 1136, h = 640;
    CommandList list;
    Numbers n(13);
    record(list, w, h, [&](DrawRecorder& r) {
        V3F_C4B_T2F sky[6];
        const float corners[6][2] = {{0, 0}, {1136, 0}, {0, 640}, {1136, 0}, {1136, 640}, {0, 640}};
        for (int i = 0; i < 6; ++i) {
            sky[i].vertices = {corners[i][0], corners[i][1], 0};
            sky[i].colors = Color4B(200, 230, 250, 255);
        }
        r.drawTriangles(state(engine::kShaderPositionColor, nullptr, BlendFunc::alphaNonPremultiplied()), sky, 6);
        std::vector<V3F_C4B_T2F_Quad> tiles;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 18; ++x) tiles.push_back(quad(x * 64.f, y * 48.f + 100, x * 64.f + 64, y * 48.f + 148, Color4B(255, 255, 255, 255)));
        }
        r.drawQuads(state(engine::kShaderPositionTextureColor, textures[3], BlendFunc::alphaPremultiplied()), tiles.data(),
                    tiles.size());
        for (int i = 0; i < 200; ++i) {
            const V3F_C4B_T2F_Quad q = turned(n, n.in(0, w), n.in(0, h), n.in(4, 90), n.in(4, 90), i % 3 ? 0.f : n.in(0, 6.3f));
            r.drawQuads(state(engine::kShaderPositionTextureColor, textures[static_cast<std::size_t>(i) % 5],
                              i % 2 ? BlendFunc::alphaPremultiplied() : BlendFunc::alphaNonPremultiplied()),
                        &q, 1);
        }
    });
    expectSamePixels(list, w, h);
}

// Every byte value in every channel, of the texture and of the picture
// under it, through texel x colour and a blend reading both.
TEST_F(RasterizerIdentityTest, EveryByteValueReadsAsTheReferenceReadsIt) {
    std::vector<uint8_t> px(256 * 4);
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 4; ++c) px[static_cast<std::size_t>(i) * 4 + c] = static_cast<uint8_t>(i + c * 64);
    }
    Texture2D* bytes = Texture2D::create();
    ASSERT_TRUE(bytes->initWithData(px.data(), 16, 16, false));
    bytes->setAliasTexParameters();
    CommandList list;
    record(list, 16, 16, [&](DrawRecorder& r) {
        const V3F_C4B_T2F_Quad q = quad(0, 0, 16, 16, Color4B(255, 254, 128, 200));
        r.drawQuads(state(engine::kShaderPositionTextureColor, bytes, {engine::GL_DST_COLOR, engine::GL_SRC_COLOR}),
                    &q, 1);
    });
    expectSamePixels(list, 16, 16);
}

// A program whose stage is texel x colour for some commands only, as its
// recorded uniform says: those the engine runs itself, the others it calls.
TEST_F(RasterizerIdentityTest, AStageKnownForSomeCommandsDrawsTheReferencePixels) {
    const char* vsh = "attribute vec4 a_position; void main() { gl_Position = a_position; }";
    const char* fsh = "uniform float u_tint; void main() { gl_FragColor = vec4(1.0); }";
    engine::ShaderProgram* p = engine::ShaderProgram::createWithByteArrays(vsh, fsh);
    ASSERT_NE(p, nullptr);
    p->link();
    const int tint = p->getUniformOffset("u_tint");
    p->setFragmentFunction(
        [tint](const engine::FragmentInput& in, engine::Color4F& out) {
            const engine::Color4F t = in.sample();
            out = engine::Color4F(in.color.r * t.r, in.color.g * t.g, in.color.b * t.b, in.color.a * t.a);
            if (in.uniforms && in.uniforms[tint] != 0.f) out.g = in.uniforms[tint];
            return true;
        },
        [tint](const float* uniforms) {
            return uniforms && uniforms[tint] != 0.f ? engine::FragmentKind::Custom : engine::FragmentKind::TextureColor;
        });
    CommandList list;
    Numbers n(17);
    record(list, 80, 60, [&](DrawRecorder& r) {
        for (int i = 0; i < 30; ++i) {
            p->setUniformLocationWith1f(p->getUniformLocationForName("u_tint"), i % 3 == 0 ? 0.75f : 0.f);
            DrawState s;
            s.program = p;
            s.texture = textures[static_cast<std::size_t>(i) % textures.size()];
            s.blend = BlendFunc::alphaNonPremultiplied();
            const V3F_C4B_T2F_Quad q = turned(n, n.in(0, 80), n.in(0, 60), n.in(3, 30), n.in(3, 30), i % 2 ? 0.f : 1.f);
            r.drawQuads(s, &q, 1);
        }
    });
    expectSamePixels(list, 80, 60);
}

// A process forked after the threads started draws alone, and the same pixels.
TEST_F(RasterizerIdentityTest, AForkedChildDrawsWithoutItsParentsThreads) {
    const int w = 1136, h = 640;
    CommandList list;
    record(list, w, h, [&](DrawRecorder& r) {
        const V3F_C4B_T2F_Quad q = quad(10, 10, 1100, 600, Color4B(255, 128, 0, 200));
        r.drawQuads(state(engine::kShaderPositionTextureColor, textures[3], BlendFunc::alphaNonPremultiplied()), &q, 1);
    });
    Framebuffer parent(w, h);
    engine::rasterize(list, parent, 4);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        alarm(120);  // a child waiting on threads it does not have fails instead of hanging
        Framebuffer child(w, h);
        engine::rasterize(list, child, 4);
        _exit(child.pixels() == parent.pixels() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// Sprites whose corners share one colour with alike channels (white, and the
// grey of a faded premultiplied sprite), or alike in some corners only, each
// turned, scaled, flipped, clipped and partly off the target, under the
// usual blend pairs and the others.
TEST_F(RasterizerIdentityTest, AlikeColourChannelsDrawTheReferencePixels) {
    const Color4B colours[] = {Color4B(255, 255, 255, 255), Color4B(128, 128, 128, 128), Color4B(1, 1, 1, 1),
                               Color4B(0, 0, 0, 0), Color4B(200, 200, 200, 255)};
    const BlendFunc blends[] = {BlendFunc::alphaPremultiplied(), BlendFunc::alphaNonPremultiplied(),
                                {engine::GL_ONE, engine::GL_ZERO}, {engine::GL_DST_COLOR, engine::GL_ONE_MINUS_SRC_ALPHA},
                                {engine::GL_SRC_ALPHA, engine::GL_ONE}};
    struct Shape {
        float cx, cy, hw, hh, angle;
        bool clipped;
    };
    const Shape shapes[] = {
        {60, 50, 20, 15, 0.f, false},    // axis-aligned
        {150, 60, 47.3f, 9.6f, 0.f, false},  // scaled, fractional corners
        {90, 120, -30, 25, 0.f, false},  // flipped
        {200, 130, 40, 30, 0.7f, false}, // turned
        {10, 10, 35, 35, 0.f, false},    // partly off the target
        {140, 100, 60, 50, 2.1f, true},  // turned and clipped
    };
    const char* programs[] = {engine::kShaderPositionTextureColor, engine::kShaderPositionColor,
                              engine::kShaderPositionTexture};
    const int w = 240, h = 160;
    CommandList list;
    Numbers n(19);
    record(list, w, h, [&](DrawRecorder& r) {
        int i = 0;
        for (const Color4B& colour : colours) {
            for (const BlendFunc& blend : blends) {
                for (const Shape& shape : shapes) {
                    V3F_C4B_T2F_Quad q = turned(n, shape.cx, shape.cy, shape.hw, shape.hh, shape.angle);
                    q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = colour;
                    // Some with one corner apart: alike channels in the other two of a triangle.
                    if (i % 5 == 4) q.br.colors = Color4B(colour.r / 2, colour.r / 2, colour.r / 2, colour.r / 2);
                    DrawState s = state(programs[i % 3], textures[static_cast<std::size_t>(i) % textures.size()], blend);
                    if (shape.clipped) r.pushScissor(Rect(100, 70, 70, 50));
                    r.drawQuads(s, &q, 1);
                    if (shape.clipped) r.popScissor();
                    ++i;
                }
            }
        }
    });
    expectSamePixels(list, w, h);
}

// Unturned quads, whose halves each have an upright and a level edge: edges
// on pixel centres (whole and half pixels, so an edge's value is a zero on
// a row or a column), fractional corners, flipped either way, one row or
// one column high, wider than the target, smaller than the texture, with a
// colour per corner or one, under the usual blend pairs and one reading the
// destination.
TEST_F(RasterizerIdentityTest, UnturnedQuadsDrawTheReferencePixels) {
    struct Case {
        float x0, y0, x1, y1;
    };
    const Case cases[] = {
        {10, 10, 74, 74},          // whole pixels
        {20.5f, 30, 60.5f, 70},    // upright edges on pixel centres
        {30, 12.5f, 90, 40.5f},    // level edges on pixel centres
        {40.5f, 50.5f, 41.5f, 90.5f},  // one column wide, on centres
        {5.25f, 60.5f, 150.75f, 61.5f},  // one row high, on centres
        {100.3f, 20.7f, 37.9f, 88.1f},   // flipped in x, fractional
        {60.2f, 95.6f, 120.4f, 33.3f},   // flipped in y
        {-3000, 40, 3000, 70.5f},        // far wider than the target
        {-20.5f, -10.5f, 30.5f, 25.5f},  // partly off the target
        {0, 0, 160, 120},                // the whole target
        {110.5f, 70.25f, 150.5f, 110.25f},  // smaller than the texture (64 texels on 40 pixels)
        {4, 80, 36, 112},                // half the texture's size
        {120, 2, 145, 27},               // under half its size
        {150.5f, 90, 110.5f, 118},       // smaller and flipped in x
    };
    const BlendFunc blends[] = {BlendFunc::alphaPremultiplied(), BlendFunc::alphaNonPremultiplied(),
                                {engine::GL_ONE, engine::GL_ZERO}, {engine::GL_DST_COLOR, engine::GL_ONE_MINUS_SRC_ALPHA}};
    const char* programs[] = {engine::kShaderPositionTextureColor, engine::kShaderPositionColor,
                              engine::kShaderPositionTexture};
    const int w = 160, h = 120;
    CommandList list;
    Numbers n(23);
    record(list, w, h, [&](DrawRecorder& r) {
        int i = 0;
        for (const Case& c : cases) {
            for (const BlendFunc& blend : blends) {
                V3F_C4B_T2F_Quad q = quad(c.x0, c.y0, c.x1, c.y1, i % 2 ? Color4B(255, 255, 255, 255) : n.colour());
                if (i % 3 == 0) q.bl.colors = n.colour(), q.tr.colors = n.colour(), q.br.colors = n.colour();
                if (i % 4 == 1) {
                    const float u0 = n.in(-0.2f, 0.5f), v0 = n.in(-0.2f, 0.5f), u1 = n.in(0.4f, 1.2f), v1 = n.in(0.4f, 1.2f);
                    q.tl.texCoords = {u0, v0};
                    q.bl.texCoords = {u0, v1};
                    q.tr.texCoords = {u1, v0};
                    q.br.texCoords = {u1, v1};
                }
                r.drawQuads(state(programs[i % 3], textures[static_cast<std::size_t>(i) % textures.size()], blend), &q, 1);
                ++i;
            }
        }
    });
    expectSamePixels(list, w, h);
}

// Quads whose rows end at, just short of or just past the edges of the
// 32-row bands the frame is drawn in, thinner than a row, off the target,
// and with a corner that is not a number (its other triangle still draws).
TEST_F(RasterizerIdentityTest, QuadsAtBandEdgesDrawTheReferencePixels) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float y0, y1;
    };
    const Case cases[] = {
        {31.5f, 32.5f}, {31.9f, 32.1f}, {32, 33},     {30, 32},       {32, 64},      {63.5f, 64.5f},
        {64.49f, 64.51f}, {0.2f, 0.4f}, {95.5f, 96},  {-5, 0.5f},     {127.5f, 140}, {128, 140},
        {-40, -0.5f},   {31.5f, 31.5f}, {10, 100},    {96.5f, 95.5f},
    };
    const int w = 48, h = 128;
    CommandList list;
    Numbers n(29);
    record(list, w, h, [&](DrawRecorder& r) {
        int i = 0;
        for (const Case& c : cases) {
            const float x0 = static_cast<float>(i % 4) * 12.f + 0.25f;
            V3F_C4B_T2F_Quad q = quad(x0, c.y0, x0 + 11.5f, c.y1, n.colour());
            if (i % 2) q.bl.colors = n.colour(), q.tr.colors = n.colour();
            r.drawQuads(state(i % 3 ? engine::kShaderPositionTextureColor : engine::kShaderPositionColor,
                              textures[3], BlendFunc::alphaNonPremultiplied()),
                        &q, 1);
            ++i;
        }
        V3F_C4B_T2F_Quad q = quad(2, 20, 40, 90, n.colour());
        q.br.vertices.y = nan;
        r.drawQuads(state(engine::kShaderPositionColor, nullptr, BlendFunc::alphaPremultiplied()), &q, 1);
    });
    expectSamePixels(list, w, h);
}
// Threads share a frame in bands whose rows follow what the rows cost: here
// layers piled on a few rows (so bands are thin there, thick elsewhere) and
// thin quads at every quarter row across the target, some scissored, all
// masked by a stencil, some off the columns, so whatever rows the bands are cut at,
// quads end at, short of and just past them.
TEST_F(RasterizerIdentityTest, QuadsAcrossBandsCutByCostDrawTheReferencePixels) {
    const int w = 96, h = 160;
    CommandList list;
    Numbers n(37);
    record(list, w, h, [&](DrawRecorder& r) {
        const DrawState plain = state(engine::kShaderPositionColor, nullptr, BlendFunc::alphaNonPremultiplied());
        const DrawState textured =
            state(engine::kShaderPositionTextureColor, textures[1], BlendFunc::alphaPremultiplied());
        std::vector<V3F_C4B_T2F_Quad> pile;
        for (int i = 0; i < 12; ++i) pile.push_back(quad(0, 100.5f + i * 0.25f, w, 112.f + i, n.colour()));
        r.drawQuads(textured, pile.data(), pile.size());
        const V3F_C4B_T2F_Quad mask = quad(10, 30, 70, 130, Color4B(0, 0, 0, 255));
        r.beginStencilMask(false);
        r.drawQuads(plain, &mask, 1);
        r.endStencilMask();
        for (int i = 0; i < 4 * h; i += 3) {
            const float y = i * 0.25f - 2.f, x = static_cast<float>(i % 7) * 12.f - 4.f;
            std::vector<V3F_C4B_T2F_Quad> quads;
            // One of a run, one a row high, one off the columns left of the target.
            quads.push_back(quad(x, y, x + 14.5f, y + 0.75f + (i % 5) * 0.5f, n.colour()));
            quads.push_back(quad(x + 3.f, y + 0.5f, x + 9.f, y + 1.5f, n.colour()));
            quads.push_back(quad(-30.f, y, -0.5f, y + 4.f, n.colour()));
            const bool clipped = i % 4 == 1;
            if (clipped) r.pushScissor(Rect(5.5f, n.in(0, h), 60.f, n.in(0.5f, 30)));
            r.drawQuads(i % 2 ? textured : plain, quads.data(), quads.size());
            if (clipped) r.popScissor();
        }
        r.popStencil();
    });
    expectSamePixels(list, w, h);
}

// Unturned quads, none over another, whose level edges lie on rows of pixel
// centres (a row on the top edge is the quad's, one on the bottom edge not),
// upright or flipped, plain and textured.
TEST_F(RasterizerIdentityTest, LevelEdgesOnPixelCentresDrawTheReferencePixels) {
    struct Case {
        float y0, y1;
    };
    const Case cases[] = {
        {12.5f, 40.5f}, {40.5f, 12.5f}, {20, 33.5f}, {33.5f, 20}, {7.5f, 8.5f}, {60.5f, 61.5f}, {31.5f, 64.5f}, {0.5f, 95.5f},
    };
    const int w = 8 * 20, h = 96;
    CommandList list;
    Numbers n(31);
    record(list, w, h, [&](DrawRecorder& r) {
        int i = 0;
        for (const Case& c : cases) {
            const float x0 = static_cast<float>(i) * 20.f + 1.f;
            const V3F_C4B_T2F_Quad q = quad(x0, c.y0, x0 + 18.f, c.y1, Color4B(n.byte(), n.byte(), n.byte(), 255));
            r.drawQuads(state(i % 2 ? engine::kShaderPositionTextureColor : engine::kShaderPositionColor, textures[3],
                              i % 4 < 2 ? BlendFunc{engine::GL_ONE, engine::GL_ZERO} : BlendFunc::alphaNonPremultiplied()),
                        &q, 1);
            ++i;
        }
    });
    expectSamePixels(list, w, h);
}

// A texture of clear parts (every byte 0, and alpha 0 under some colour) and
// opaque or translucent ones, drawn over the edges between them, unscaled,
// scaled and turned, under both over blends: runs wholly on clear texels and
// runs touching one texel that is not.
TEST_F(RasterizerIdentityTest, ClearTexelsDrawTheReferencePixels) {
    const int tw = 48, th = 48;
    std::vector<uint8_t> px(static_cast<std::size_t>(tw) * th * 4, 0);
    for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) {
            uint8_t* p = &px[(static_cast<std::size_t>(y) * tw + x) * 4];
            const int part = (x / 16) + 3 * (y / 16);
            const uint8_t kinds[][4] = {{0, 0, 0, 0},       {200, 100, 50, 0}, {0, 0, 0, 0},
                                        {90, 60, 30, 128},   {0, 0, 0, 0},      {10, 220, 40, 255},
                                        {255, 255, 255, 0},  {0, 0, 0, 0},      {0, 0, 0, 1}};
            std::memcpy(p, kinds[part], 4);
        }
    }
    // One lone texel not clear inside a clear part.
    px[(static_cast<std::size_t>(40) * tw + 24) * 4 + 3] = 7;
    Texture2D* clear = Texture2D::create();
    ASSERT_TRUE(clear->initWithData(px.data(), tw, th, true));
    struct Case {
        float x0, y0, x1, y1, angle;
    };
    const Case cases[] = {
        {0, 0, 48, 48, 0},       {50, 0, 146, 96, 0},      {2.5f, 50, 26.5f, 98, 0},
        {30.25f, 60.75f, 46, 70, 0}, {100, 50, 148, 98, 0.5f}, {150, 5, 250, 60, 0},
    };
    const BlendFunc blends[] = {BlendFunc::alphaPremultiplied(), BlendFunc::alphaNonPremultiplied()};
    const int w = 256, h = 100;
    CommandList list;
    record(list, w, h, [&](DrawRecorder& r) {
        int i = 0;
        for (const Case& c : cases) {
            for (const BlendFunc& blend : blends) {
                V3F_C4B_T2F_Quad q = quad(c.x0, c.y0, c.x1, c.y1, i % 3 ? Color4B(255, 255, 255, 255) : Color4B(250, 128, 3, 200));
                if (c.angle != 0.f) {
                    Numbers n(37);
                    const V3F_C4B_T2F_Quad t = turned(n, (c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2, 24, 24, c.angle);
                    q.tl.vertices = t.tl.vertices;
                    q.bl.vertices = t.bl.vertices;
                    q.tr.vertices = t.tr.vertices;
                    q.br.vertices = t.br.vertices;
                }
                r.drawQuads(state(i % 2 ? engine::kShaderPositionTexture : engine::kShaderPositionTextureColor, clear, blend),
                            &q, 1);
                ++i;
            }
        }
    });
    expectSamePixels(list, w, h);
}

// Sprites drawn texel for pixel, so some or all of the bilinear weights are
// exactly 0 on every pixel: aligned both ways, across only, down only, and
// neither; every texture, every stage reading one, both over blends and one
// reading the destination, over a random picture.
TEST_F(RasterizerIdentityTest, TexelAlignedSpritesDrawTheReferencePixels) {
    struct Case {
        float dx, dy;
    };
    const Case cases[] = {{0, 0}, {0, 0.3f}, {0.3f, 0}, {0.5f, 0.5f}, {0.3f, 0.7f}};
    const BlendFunc blends[] = {BlendFunc::alphaPremultiplied(), BlendFunc::alphaNonPremultiplied(),
                                {engine::GL_DST_COLOR, engine::GL_ONE_MINUS_SRC_ALPHA}};
    const char* programs[] = {engine::kShaderPositionTextureColor, engine::kShaderPositionTexture};
    const int w = 200, h = 150;
    CommandList list;
    Numbers n(41);
    record(list, w, h, [&](DrawRecorder& r) {
        int i = 0;
        for (Texture2D* texture : textures) {
            for (const Case& c : cases) {
                for (const BlendFunc& blend : blends) {
                    const float x0 = static_cast<float>(n.below(w - 70)) + c.dx;
                    const float y0 = static_cast<float>(n.below(h - 70)) + c.dy;
                    const float tw = static_cast<float>(texture->getPixelsWide());
                    const float th = static_cast<float>(std::min(texture->getPixelsHigh(), 64));
                    V3F_C4B_T2F_Quad q = quad(x0, y0, x0 + tw, y0 + th, i % 2 ? Color4B(255, 255, 255, 255) : n.colour());
                    // Upright in the picture: the texture's top row on top.
                    q.bl.texCoords.v = q.br.texCoords.v = th / static_cast<float>(texture->getPixelsHigh());
                    r.drawQuads(state(programs[i % 2], texture, blend), &q, 1);
                    ++i;
                }
            }
        }
    });
    expectSamePixels(list, w, h);
}

// Two unturned right triangles drawn one after the other, as a rectangle's
// halves are: their rows are shaded together. Halves whose diagonals meet
// exactly, part by a gap or cross (a pixel both draw, first the one then the
// other), one shifted a row down, the same triangle twice, edges on pixel
// centres, thinner than a pixel, and triangles too far apart to go together;
// plain and textured, white and coloured corners, both over blends.
TEST_F(RasterizerIdentityTest, RectangleHalvesDrawnTogetherDrawTheReferencePixels) {
    struct Case {
        float x0, y0, x1, y1;
        // Where the second half lies from its place in the rectangle; twice:
        // the first half is drawn again instead.
        float shiftX, shiftY;
        bool twice;
    };
    const Case cases[] = {
        {10, 10, 74, 74, 0, 0, false},                // whole pixels
        {20.3f, 12.6f, 61.7f, 50.2f, 0, 0, false},    // fractional
        {5.5f, 60.5f, 40.5f, 90.5f, 0, 0, false},     // every edge on pixel centres
        {80.25f, 5.75f, 150.5f, 30.25f, 3, 0, false}, // a gap between the halves
        {8.5f, 20.5f, 118.5f, 34.5f, 8, 0, false},    // a gap as wide as a run
        {82.1f, 40.4f, 140.9f, 80.6f, -2.5f, 0, false},  // halves crossing
        {100, 85, 150, 118, 0, 1, false},             // the second a row lower
        {2, 95, 60, 97.5f, 1.5f, 0, false},           // thin, with a gap
        {30.5f, 100.5f, 31.5f, 118.5f, 0, 0, false},  // one column wide
        {110.2f, 60.3f, 118.8f, 61.1f, 0, 0, false},  // thinner than a row
        {44.7f, 20.2f, 70.1f, 44.9f, 0, 0, true},     // the same triangle twice
        {60, 2, 90, 9, 70, 0, false},                 // too far apart
    };
    const BlendFunc blends[] = {BlendFunc::alphaPremultiplied(), BlendFunc::alphaNonPremultiplied()};
    const char* programs[] = {engine::kShaderPositionTextureColor, engine::kShaderPositionColor,
                              engine::kShaderPositionTexture};
    const int w = 160, h = 120;
    CommandList list;
    Numbers n(43);
    record(list, w, h, [&](DrawRecorder& r) {
        int i = 0;
        for (const Case& c : cases) {
            for (const BlendFunc& blend : blends) {
                for (const char* program : programs) {
                    const Color4B corner = i % 2 ? Color4B(255, 255, 255, 255) : n.colour();
                    const V3F_C4B_T2F_Quad q = quad(c.x0, c.y0, c.x1, c.y1, corner);
                    V3F_C4B_T2F v[6] = {q.tl, q.bl, q.tr, q.bl, q.br, q.tr};
                    if (i % 3 == 0) v[1].colors = v[3].colors = n.colour();
                    for (int k = 3; k < 6; ++k) {
                        if (c.twice) {
                            v[k] = v[k - 3];
                            continue;
                        }
                        v[k].vertices.x += c.shiftX;
                        v[k].vertices.y += c.shiftY;
                    }
                    r.drawTriangles(state(program, textures[static_cast<std::size_t>(i) % textures.size()], blend), v, 6);
                    ++i;
                }
            }
        }
    });
    expectSamePixels(list, w, h);
}

// Colour-only triangles of one colour at every corner: over most of the
// target, within a pixel, slivers whose far corners make the barycentric
// sum stray well off 1 (so the colour is not the corners' on every pixel),
// a corner a byte apart, alphas opaque and not, and halves of one quad in
// one colour or two, under the usual blend pairs and one reading the
// destination, some clipped, each over a picture of every byte.
TEST_F(RasterizerIdentityTest, OneColourTrianglesDrawTheReferencePixels) {
    struct Case {
        float x[3], y[3];
    };
    const int w = 160, h = 96;
    const Case cases[] = {
        {{-5, -5, 170}, {-5, 100, -5}},               // most of the target
        {{0, 0, 160}, {0, 96, 0}},                    // corners on the target's
        {{20.3f, 140.7f, 80.1f}, {5.2f, 30.9f, 90.4f}},  // fractional corners
        {{0.3f, 159.7f, 159.6f}, {0.1f, 95.9f, 95.95f}}, // a sliver across the target
        {{1e5f, -1e5f, 80.f}, {-1e5f, -1e5f, 1e5f}},  // corners far off
        {{40.f, 40.5f, 41.f}, {40.f, 41.f, 40.f}},    // within a pixel
        // Slivers across the middle from far corners: the edge values lose
        // so much to rounding that the barycentric sum strays well off 1.
        {{-9920.f, 10080.f, 10082.f}, {-5952.f, 6048.f, 6046.f}},
        {{-99920.f, 100080.f, 100083.f}, {-59952.f, 60048.f, 60045.f}},
        {{-999920.f, 1000080.f, 1000090.f}, {-599952.f, 600048.f, 600040.f}},
    };
    const Color4B colours[] = {Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 255), Color4B(37, 200, 128, 255),
                               Color4B(255, 1, 254, 255), Color4B(90, 90, 90, 254), Color4B(10, 250, 3, 128)};
    const BlendFunc blends[] = {BlendFunc::alphaPremultiplied(), BlendFunc::alphaNonPremultiplied(),
                                {engine::GL_ONE, engine::GL_ZERO}, {engine::GL_ONE_MINUS_DST_COLOR, engine::GL_ZERO}};
    const char* programs[] = {engine::kShaderPositionColor, engine::kShaderPositionTextureColor};
    Numbers n(23);
    int i = 0;
    // One triangle a list: none paints over another's pixels.
    for (const Case& c : cases) {
        for (const Color4B& colour : colours) {
            for (const BlendFunc& blend : blends) {
                SCOPED_TRACE(testing::Message() << "case " << &c - cases << " colour " << &colour - colours << " blend "
                                                << &blend - blends);
                CommandList list;
                record(list, w, h, [&](DrawRecorder& r) {
                    V3F_C4B_T2F v[3];
                    for (int k = 0; k < 3; ++k) {
                        v[k].vertices = {c.x[k], c.y[k], 0};
                        v[k].colors = colour;
                        v[k].texCoords = {n.in(0, 1), n.in(0, 1)};
                    }
                    // A corner apart in a byte of one channel.
                    if (i % 7 == 3) v[2].colors.g = static_cast<uint8_t>(colour.g ^ 1);
                    // Colour only: no texture, so sampling gives white.
                    DrawState s = state(programs[i % 2], nullptr, blend);
                    const bool clipped = i % 5 == 2;
                    if (clipped) r.pushScissor(Rect(30, 20, 70, 50));
                    r.drawTriangles(s, v, 3);
                    if (clipped) r.popScissor();
                });
                ++i;
                expectSamePixels(list, w, h);
            }
        }
    }
    // The halves of unturned quads in one colour or in two, and as triangles of their own colour each.
    for (const BlendFunc& blend : blends) {
        for (int two = 0; two < 2; ++two) {
            SCOPED_TRACE(testing::Message() << "halves, blend " << &blend - blends << " two " << two);
            CommandList list;
            record(list, w, h, [&](DrawRecorder& r) {
                V3F_C4B_T2F_Quad q = quad(n.in(-10, 60), n.in(-10, 40), n.in(80, 170), n.in(50, 100), colours[2]);
                if (two) q.br.colors = colours[3];
                r.drawQuads(state(engine::kShaderPositionColor, nullptr, blend), &q, 1);
                V3F_C4B_T2F v[6] = {q.tl, q.bl, q.tr, q.bl, q.br, q.tr};
                for (int k = 0; k < 6; ++k) v[k].vertices.x += 7.f;
                for (int k = 3; k < 6; ++k) v[k].colors = two ? colours[3] : colours[1];
                r.drawTriangles(state(engine::kShaderPositionColor, nullptr, blend), v, 6);
            });
            expectSamePixels(list, w, h);
        }
    }
}

// Opaque colour-only quads shading from one colour along the top to
// another along the bottom, as a sky is drawn: drawn as a quad and as
// triangles in either order, whole pixels and fractional, over and beyond
// the target, with corners far off (so rounding strays far), and with rows
// whose exact colour lies on a byte's half (so the pixels of a row round
// either way), a corner's colour or alpha a byte off, some clipped, under
// alpha-over and the other pairs.
TEST_F(RasterizerIdentityTest, VerticalGradientsDrawTheReferencePixels) {
    struct Case {
        float x0, y0, x1, y1;
        Color4B top, bottom;
    };
    const int w = 160, h = 96;
    const Color4B sky(70, 130, 220, 255), haze(200, 230, 250, 255);
    const Case cases[] = {
        {-27.f, 21.8f, 189.2f, 146.2f, haze, sky},              // the battle's sky, scaled to the target
        {0, 0, 160, 96, sky, haze},                             // the whole target
        {10.3f, 5.7f, 150.6f, 90.1f, Color4B(0, 255, 3, 255), Color4B(255, 0, 250, 255)},
        // Every row's exact colour on a byte's half: 255 over 51, 17 and 85 rows.
        {3, 20, 157, 71, Color4B(255, 0, 255, 255), Color4B(0, 255, 0, 255)},
        {0, 40, 160, 57, Color4B(255, 255, 0, 255), Color4B(0, 0, 255, 255)},
        {-1, 5, 161, 90, Color4B(0, 255, 255, 255), Color4B(255, 0, 0, 255)},
        {20, 10.5f, 140, 61.5f, Color4B(255, 0, 128, 255), Color4B(0, 255, 128, 255)},
        {-1e5f, 2, 1e5f, 90, sky, haze},                        // far off across
        {-3e3f, -2e3f, 3e3f, 3e3f, Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 255)},  // far off both ways
        {40.2f, 50.1f, 90.7f, 51.4f, sky, haze},                // thinner than a row
        {30, 30, 130, 60, Color4B(100, 100, 100, 255), Color4B(101, 101, 101, 255)},  // a byte apart
    };
    const BlendFunc blends[] = {BlendFunc::alphaNonPremultiplied(), BlendFunc::alphaPremultiplied(),
                                {engine::GL_ONE, engine::GL_ZERO}};
    int i = 0;
    for (const Case& c : cases) {
        for (const BlendFunc& blend : blends) {
            for (int form = 0; form < 4; ++form) {
                SCOPED_TRACE(testing::Message() << "case " << &c - cases << " blend " << &blend - blends << " form "
                                                << form);
                CommandList list;
                record(list, w, h, [&](DrawRecorder& r) {
                    V3F_C4B_T2F_Quad q = quad(c.x0, c.y0, c.x1, c.y1, c.top);
                    q.bl.colors = q.br.colors = c.bottom;
                    // One corner off by a byte (a colour's or the alpha): no longer one colour a row.
                    if (i % 5 == 4) q.tr.colors.a = 254;
                    if (i % 7 == 6) q.br.colors.b = static_cast<uint8_t>(q.br.colors.b ^ 1);
                    const bool clipped = i % 6 == 1;
                    if (clipped) r.pushScissor(Rect(25, 15, 90, 60));
                    const DrawState s = state(engine::kShaderPositionColor, nullptr, blend);
                    if (form == 0) {
                        r.drawQuads(s, &q, 1);
                    } else {
                        // The halves cut along either diagonal, or the first drawn last.
                        V3F_C4B_T2F v[6] = {q.bl, q.tl, q.tr, q.bl, q.tr, q.br};
                        if (form == 2) {
                            const V3F_C4B_T2F cut[6] = {q.tl, q.tr, q.br, q.tl, q.br, q.bl};
                            std::copy(cut, cut + 6, v);
                        }
                        if (form == 3) std::rotate(v, v + 3, v + 6);
                        r.drawTriangles(s, v, 6);
                    }
                    if (clipped) r.popScissor();
                });
                ++i;
                expectSamePixels(list, w, h);
            }
        }
    }
}
