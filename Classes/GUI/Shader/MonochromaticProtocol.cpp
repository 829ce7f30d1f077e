/*
 * Stores a node's tint settings and carries them to the GPU program and to its CPU counterpart.
 * InitShader builds the one shared tint program, caches it and keeps its uniform locations in
 * class-wide statics. The setters only store values; setMonoColorToUniformOfShader, called at draw
 * time, writes those that differ from what gPushed says the program already holds. The shadow
 * rectangle test exists in two matching forms, in the vertex shader and in inShadowRect, so a
 * change to one must be made in the other.
 */
#include "GUI/Shader/MonochromaticProtocol.h"

#include "GUI/Shader/ShaderRebuild.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

// Chosen at start-up: the low-definition textures hold premultiplied alpha.
extern bool g_isUseSDResource;

// -1 is GL's answer for a uniform that does not exist, and GL ignores writes to it.
// setUpMonoProgram fills these in after each link, and they hold only for the program named in
// msMonoProgramName.
engine::GLint MonochromaticProtocol::msiUniLoc_MonoColor = -1;
engine::GLint MonochromaticProtocol::msiUniLoc_Move1QuadTexSTRQ = -1;
engine::GLint MonochromaticProtocol::msiUniLoc_Move1QuadPosOffset = -1;
engine::GLint MonochromaticProtocol::msiUniLoc_AlphaPremultiplied = -1;
engine::GLint MonochromaticProtocol::msiUniLoc_EnableAlpha = -1;
engine::GLuint MonochromaticProtocol::msMonoProgramName = 0;

namespace {

// The offset is added before the matrix is applied, so it is in the node's own units and scales
// and rotates with the node. The test runs per vertex: a quad with only some corners inside the
// rectangle is stretched, not shifted.
const char* kMonoVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_shadowTexRect;
uniform vec4 u_shadowPosOfs;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main() {
    vec4 pos = a_position;
    if (a_texCoord.x <= u_shadowTexRect.z && a_texCoord.y <= u_shadowTexRect.w &&
        a_texCoord.x >= u_shadowTexRect.x && a_texCoord.y >= u_shadowTexRect.y) {
        pos = pos + u_shadowPosOfs;
    }
    gl_Position = CC_MVPMatrix * pos;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// vb_monoColor.a is one minus the tint strength, so 1.0 means untinted and skips the mix. Its rgb
// is already multiplied by the strength, which is why it is simply added. With i_apre set, the
// colour is divided by its alpha before the mix and multiplied back after it; the col.a > 0.0 test
// keeps that division from being by zero.
const char* kMonoFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 vb_monoColor;
uniform int i_apre;
uniform bool u_enableAlpha;
void main() {
    vec4 col = v_fragmentColor * texture2D(u_texture, v_texCoord);
    float A = vb_monoColor.a;
    if (A != 1.0) {
        if (i_apre == 0) {
            col.rgb = col.rgb * A + vb_monoColor.rgb;
        } else if (col.a > 0.0) {
            col.rgb = ((col.rgb / col.a) * A + vb_monoColor.rgb) * col.a;
        }
    }
    if (u_enableAlpha) {
        col.a = v_fragmentColor.a * texture2D(u_texture, vec2(v_texCoord.x + 0.5, v_texCoord.y)).r;
    }
    gl_FragColor = col;
}
)";

// The CPU form of the fragment stage above, for the rasteriser.
engine::FragmentFunction monoFragment(const engine::ShaderProgram& program) {
    const int mono = program.getUniformOffset("vb_monoColor");
    const int apre = program.getUniformOffset("i_apre");
    const int enableAlpha = program.getUniformOffset("u_enableAlpha");
    // The offsets are captured by value, so the returned function does not depend on the program
    // reference staying valid.
    return [mono, apre, enableAlpha](const engine::FragmentInput& in, engine::Color4F& out) {
        // A uniform without an offset, or a missing uniform array, reads as 0.
        auto u = [&](int at, int i) { return (in.uniforms && at >= 0) ? in.uniforms[at + i] : 0.f; };
        const engine::Color4F t = in.sample();
        engine::Color4F col(in.color.r * t.r, in.color.g * t.g, in.color.b * t.b, in.color.a * t.a);
        // The fallback here is 1, not the 0 that u() gives: without the uniform the colour must
        // stay untinted, while A = 0 would wipe out the texel colour.
        const float A = mono >= 0 && in.uniforms ? u(mono, 3) : 1.f;
        if (A != 1.f) {
            const float mr = u(mono, 0), mg = u(mono, 1), mb = u(mono, 2);
            if (u(apre, 0) == 0.f) {
                col.r = col.r * A + mr;
                col.g = col.g * A + mg;
                col.b = col.b * A + mb;
            } else if (col.a > 0.f) {
                col.r = (col.r / col.a * A + mr) * col.a;
                col.g = (col.g / col.a * A + mg) * col.a;
                col.b = (col.b / col.a * A + mb) * col.a;
            }
        }
        // The mask lies half a texture to the right: a texel at u = 0.2 takes its alpha from the
        // red channel at u = 0.7. This replaces the alpha computed above, so it has to come after
        // the mix, which still uses the old one.
        if (u(enableAlpha, 0) != 0.f) col.a = in.color.a * in.sample(in.texCoord.u + 0.5f, in.texCoord.v).r;
        out = col;
        return true;
    };
}

}  // namespace

void MonochromaticProtocol::setMonoColor(const engine::Color4B& color) {
    m_monoColor = color;
    // For (255, 0, 0, 51) alpha is 0.2 and the factors become (0.2, 0, 0, 0.8). A white texel then
    // mixes to (1 · 0.8 + 0.2, 0.8, 0.8) = (1, 0.8, 0.8).
    constexpr float kInv = 1.f / 255.f;
    const float alpha = color.a * kInv;
    m_monoColorFactors[0] = color.r * kInv * alpha;
    m_monoColorFactors[1] = color.g * kInv * alpha;
    m_monoColorFactors[2] = color.b * kInv * alpha;
    m_monoColorFactors[3] = 1.f - alpha;
}

// Takes over the bytes and the factors together, since the two must describe the same tint. The
// shadow settings and the slash-fade level stay as they are, and the virtual setMonoColor is not
// called.
void MonochromaticProtocol::copyMonoColor(const MonochromaticProtocol& other) {
    m_monoColor = other.m_monoColor;
    std::copy(other.m_monoColorFactors, other.m_monoColorFactors + 4, m_monoColorFactors);
}

void MonochromaticProtocol::setMove1QuadTex(const char* frameName) {
    if (!frameName) return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame) return;
    // A sprite on the frame knows where its corners sit in the texture (rotated frames included).
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrame(frame);
    if (!probe) return;
    // The probe is needed only long enough to read its corners; the retain and release leave its
    // reference count as it was.
    probe->retain();
    const engine::Tex2F tl = probe->getQuad().tl.texCoords;
    const engine::Tex2F br = probe->getQuad().br.texCoords;
    probe->release();
    // A rotated frame can have its corners the other way round, and the range test needs the
    // smaller value first. Corners (0.5, 0.25) and (0.25, 0.75) give the rectangle (0.25, 0.25,
    // 0.5, 0.75).
    m_shadowTexRect[0] = std::min(tl.u, br.u);
    m_shadowTexRect[1] = std::min(tl.v, br.v);
    m_shadowTexRect[2] = std::max(tl.u, br.u);
    m_shadowTexRect[3] = std::max(tl.v, br.v);
}

// The values are left, top, right and bottom, and are not sorted: with s greater than r, or t
// greater than q, no vertex matches.
void MonochromaticProtocol::setMove1QuadTexSTRQ(float s, float t, float r, float q) {
    m_shadowTexRect[0] = s;
    m_shadowTexRect[1] = t;
    m_shadowTexRect[2] = r;
    m_shadowTexRect[3] = q;
}

void MonochromaticProtocol::setMove1QuadPosOffset(float x, float y) {
    // Only x and y are set; the z and w parts keep their values, which are 0 from construction and
    // after clearMove1Quad.
    m_shadowPosOffset[0] = x;
    m_shadowPosOffset[1] = y;
}

void MonochromaticProtocol::clearMove1Quad() {
    // Moving the right and bottom edges below zero is enough, as a coordinate of 0 or more then
    // fails the upper-bound test. The zero offset also lets movesShadow answer false without
    // looking at the rectangle.
    m_shadowTexRect[2] = -1.f;
    m_shadowTexRect[3] = -1.f;
    std::fill(m_shadowPosOffset, m_shadowPosOffset + 4, 0.f);
}

// The clamp has to come before the cast, which would otherwise wrap: 300 would become 44 instead
// of 255.
void MonochromaticProtocol::setSlashFade(int level) { m_slashFade = static_cast<uint8_t>(std::clamp(level, 0, 255)); }

namespace {

// The settings last written to a tint program, and its uniform revision just
// after: while the program has not moved since, it still holds them, bit for
// bit. Units drawn one after another mostly carry the same settings.
struct PushedSettings {
    // Zero means nothing has been pushed yet, as GL gives no program that name.
    engine::GLuint program = 0;
    uint64_t revision = 0;
    // Three groups of four: the colour factors at 0, the shadow rectangle at 4 and the offset at
    // 8.
    float values[12] = {};
    bool etc1Alpha = false;
    bool premultiplied = false;
};
// One record shared by every tinted node. It remembers a single program, so a push to a different
// one replaces it and the next push to the first writes everything again.
PushedSettings gPushed;

// Which bits of two float pairs differ, read as one word each (no library call).
inline uint64_t diffBits2(const float* a, const float* b) {
    // Copying through memcpy is the defined way to see the floats' bits; eight bytes cover exactly
    // two of them.
    uint64_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    // Zero only when both pairs match in every bit. 0.0 and -0.0 count as different, which costs
    // at most an extra write.
    return x ^ y;
}

// Four floats alike bit for bit.
inline bool sameBits4(const float* a, const float* b) { return (diffBits2(a, b) | diffBits2(a + 2, b + 2)) == 0; }

}  // namespace

void MonochromaticProtocol::setMonoColorToUniformOfShader(engine::ShaderProgram* program) {
    // Returning here also leaves gPushed alone, so it still describes the last real push.
    if (!program || !m_tintActive) return;
    const bool etc1Alpha = hasETC1Alpha();
    const bool premultiplied = g_isUseSDResource;
    // While the program has not moved since the last push it still holds those
    // settings, so only the ones that differ are written: neighbouring units
    // mostly differ in one (their shadow rectangle, say).
    const bool held = gPushed.program != 0 && gPushed.program == program->getProgram() &&
                      gPushed.revision == program->getUniformRevision();
    if (held && gPushed.etc1Alpha == etc1Alpha && gPushed.premultiplied == premultiplied &&
        sameBits4(m_monoColorFactors, gPushed.values) && sameBits4(m_shadowTexRect, gPushed.values + 4) &&
        sameBits4(m_shadowPosOffset, gPushed.values + 8)) {
        return;
    }
    // When the record cannot be relied on, !held turns on all five flags and everything is
    // written.
    const bool colour = !held || !sameBits4(m_monoColorFactors, gPushed.values);
    const bool rect = !held || !sameBits4(m_shadowTexRect, gPushed.values + 4);
    const bool offset = !held || !sameBits4(m_shadowPosOffset, gPushed.values + 8);
    const bool alpha = !held || gPushed.etc1Alpha != etc1Alpha;
    const bool pre = !held || gPushed.premultiplied != premultiplied;
    // Every batch draw lands here: the tint program's locations were resolved when it was linked.
    const bool known = msMonoProgramName != 0 && program->getProgram() == msMonoProgramName;
    if (colour) {
        program->setUniformLocationWith4fv(
            known ? msiUniLoc_MonoColor : program->getUniformLocationForName("vb_monoColor"), m_monoColorFactors, 1);
    }
    if (rect) {
        program->setUniformLocationWith4fv(
            known ? msiUniLoc_Move1QuadTexSTRQ : program->getUniformLocationForName("u_shadowTexRect"),
            m_shadowTexRect, 1);
    }
    if (offset) {
        program->setUniformLocationWith4fv(
            known ? msiUniLoc_Move1QuadPosOffset : program->getUniformLocationForName("u_shadowPosOfs"),
            m_shadowPosOffset, 1);
    }
    if (alpha) {
        program->setUniformLocationWith1i(
            known ? msiUniLoc_EnableAlpha : program->getUniformLocationForName("u_enableAlpha"), etc1Alpha ? 1 : 0);
    }
    if (pre) {
        program->setUniformLocationWith1i(
            known ? msiUniLoc_AlphaPremultiplied : program->getUniformLocationForName("i_apre"), premultiplied ? 1 : 0);
    }
    // The revision is read after the writes above, so that it covers them. Taken earlier it would
    // be out of date at once, and the next call would write everything again.
    gPushed.program = program->getProgram();
    gPushed.revision = program->getUniformRevision();
    std::memcpy(gPushed.values, m_monoColorFactors, sizeof m_monoColorFactors);
    std::memcpy(gPushed.values + 4, m_shadowTexRect, sizeof m_shadowTexRect);
    std::memcpy(gPushed.values + 8, m_shadowPosOffset, sizeof m_shadowPosOffset);
    gPushed.etc1Alpha = etc1Alpha;
    gPushed.premultiplied = premultiplied;
}

// Bounds are inclusive, so a single point such as (0, 0, 0, 0) still counts as a rectangle, while
// one with its edges swapped does not.
bool MonochromaticProtocol::hasShadowRect() const {
    // Texture coordinates are never negative, so a negative right or bottom matches nothing.
    return m_shadowTexRect[2] >= 0.f && m_shadowTexRect[3] >= 0.f && m_shadowTexRect[0] <= m_shadowTexRect[2] &&
           m_shadowTexRect[1] <= m_shadowTexRect[3];
}

namespace {

inline bool inShadowRect(const engine::Tex2F& uv, const float* rect) {
    return uv.u <= rect[2] && uv.v <= rect[3] && uv.u >= rect[0] && uv.v >= rect[1];
}

}  // namespace

// Returning count for "none" lets a caller start a loop at the result and have it run zero times.
std::size_t MonochromaticProtocol::firstShadowQuad(const engine::V3F_C4B_T2F_Quad* quads, std::size_t count) const {
    if (!hasShadowRect()) return count;
    for (std::size_t i = 0; i < count; ++i) {
        const engine::V3F_C4B_T2F_Quad& q = quads[i];
        if (inShadowRect(q.tl.texCoords, m_shadowTexRect) || inShadowRect(q.bl.texCoords, m_shadowTexRect) ||
            inShadowRect(q.tr.texCoords, m_shadowTexRect) || inShadowRect(q.br.texCoords, m_shadowTexRect)) {
            return i;
        }
    }
    return count;
}

// Moves the vertices in place and leaves their texture coordinates alone, so a second call on the
// same quads would move them again. Callers therefore pass a copy made for the current draw.
bool MonochromaticProtocol::moveShadowVertices(engine::V3F_C4B_T2F_Quad* quads, std::size_t count) const {
    bool moved = false;
    for (std::size_t i = firstShadowQuad(quads, count); i < count; ++i) {
        engine::V3F_C4B_T2F* corners[4] = {&quads[i].tl, &quads[i].bl, &quads[i].tr, &quads[i].br};
        for (engine::V3F_C4B_T2F* v : corners) {
            if (inShadowRect(v->texCoords, m_shadowTexRect)) {
                v->vertices.x += m_shadowPosOffset[0];
                v->vertices.y += m_shadowPosOffset[1];
                v->vertices.z += m_shadowPosOffset[2];
                moved = true;
            }
        }
    }
    return moved;
}

namespace {

// Attributes, link and the uniforms with their first values; the locations
// are kept class-wide. Run again when the program is rebuilt.
void setUpMonoProgram(engine::ShaderProgram& program) {
    // Linking comes first, because uniform locations exist only in a linked program and a new link
    // may change them.
    ShaderRebuild::linkWithStandardAttributes(program);
    MonochromaticProtocol::msiUniLoc_MonoColor = program.getUniformLocationForName("vb_monoColor");
    MonochromaticProtocol::msiUniLoc_Move1QuadTexSTRQ = program.getUniformLocationForName("u_shadowTexRect");
    MonochromaticProtocol::msiUniLoc_Move1QuadPosOffset = program.getUniformLocationForName("u_shadowPosOfs");
    MonochromaticProtocol::msiUniLoc_AlphaPremultiplied = program.getUniformLocationForName("i_apre");
    MonochromaticProtocol::msiUniLoc_EnableAlpha = program.getUniformLocationForName("u_enableAlpha");
    MonochromaticProtocol::msMonoProgramName = program.getProgram();
    // Values that stand until the first push. A = 0 with white added paints plain white; the
    // rectangle matches only the coordinate (0, 0), and the zero offset leaves even that vertex in
    // place.
    program.setUniformLocationWith4f(MonochromaticProtocol::msiUniLoc_MonoColor, 1.f, 1.f, 1.f, 0.f);
    program.setUniformLocationWith4f(MonochromaticProtocol::msiUniLoc_Move1QuadTexSTRQ, 0.f, 0.f, 0.f, 0.f);
    program.setUniformLocationWith4f(MonochromaticProtocol::msiUniLoc_Move1QuadPosOffset, 0.f, 0.f, 0.f, 0.f);
    program.setUniformLocationWith1i(MonochromaticProtocol::msiUniLoc_AlphaPremultiplied, 0);
    program.setUniformLocationWith1i(MonochromaticProtocol::msiUniLoc_EnableAlpha, 0);
}

}  // namespace

void MonochromaticProtocol::InitShader() {
    engine::ShaderCache* cache = engine::ShaderCache::getInstance();
    // Each tintable node calls this on creation, so all calls after the first successful one end
    // here.
    if (cache->hasProgram(kMonoShaderKey)) return;
    engine::ShaderProgram* program = engine::ShaderProgram::createWithByteArrays(kMonoVertex, kMonoFragment);
    if (!program) return;
    setUpMonoProgram(*program);
    // Untinted and without an alpha mask, the stage is texel x colour, which the rasteriser runs itself.
    const int mono = program->getUniformOffset("vb_monoColor");
    const int enableAlpha = program->getUniformOffset("u_enableAlpha");
    // The kind is worked out from the uniform values passed in, so it follows the current tint:
    // vb_monoColor.a = 1 with no mask gives TextureColor, and 0.8 gives Custom.
    program->setFragmentFunction(monoFragment(*program), [mono, enableAlpha](const float* uniforms) {
        const bool tinted = uniforms && mono >= 0 && uniforms[mono + 3] != 1.f;
        const bool masked = uniforms && enableAlpha >= 0 && uniforms[enableAlpha] != 0.f;
        return tinted || masked ? engine::FragmentKind::Custom : engine::FragmentKind::TextureColor;
    });
    // The cache holds the lasting reference (the created program is autoreleased).
    cache->addProgram(program, kMonoShaderKey);
    // The set-up is registered so that the static locations and start values are renewed whenever
    // the program is rebuilt.
    ShaderRebuild::watch(kMonoShaderKey, setUpMonoProgram);
}

engine::ShaderProgram* MonochromaticProtocol::GetShader() {
    // Constructed on the first call and reused by later ones.
    static engine::ShaderLookup program(kMonoShaderKey);
    return program.get();
}
