/*
 * Draws text with a stroke, two shadows and colour gradients by running a special fragment program
 * over a plain white text texture. Changes of text or font settings go through updateTexture,
 * which renders the texture again; draw sends the decoration settings as uniforms and then draws
 * the sprite. The program is linked once, and copies of it go into the shader cache that the
 * labels share. A CPU function repeats the fragment stage for the software rasteriser. The counter
 * scale enlarges the texture and shrinks the sprite by the same factor, for finer text at an
 * unchanged size.
 */
#include "GUI/Text/LabelTTFDecoration.h"

#include "GUI/Shader/ShaderRebuild.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/render/LabelTTF.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace liblabelttfdecoration {

// Nonzero only while updateTexture renders a label with padding. It holds points, while
// FontRenderer gets the same padding in pixels.
engine::Size __LabelTTFDecoratioForcePadding = engine::Size(0.f, 0.f);

namespace {

// CC_MVPMatrix here and CC_Texture0 in the fragment source are not declared in these strings, so
// the engine must supply them when it compiles the program.
const char* kDecorationVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
#ifdef GL_ES
varying mediump vec2 v_texCoord;
#else
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// Stacks the layers from back to front: second shadow, first shadow, stroke, body. Just the alpha
// of the text texture is read; all colour comes from uniforms. decorationFragment computes the
// same on the CPU, so a change of formula, sample count or layer order has to be made in both, and
// a new uniform also needs an entry in the name list and the enum.
const char* kDecorationFragment = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform bool bStrokeEnable;
uniform bool bShadowEnable;
uniform bool bShadow2Enable;
uniform bool bGradationColorEnable;
uniform bool bGradationVertical;
uniform float fStrokeSize;
uniform float fStrokeStep;
uniform float fStrokeRotateStep;
uniform vec2 v2TextureStep;
uniform vec4 v4StrokeColor;
uniform vec4 v4StrokeColor2;
uniform vec2 v2ShadowOffset;
uniform vec4 v4ShadowColor;
uniform vec4 v4ShadowColor2;
uniform vec2 v2Shadow2Offset;
uniform vec4 v4Shadow2Color;
uniform vec4 v4Shadow2Color2;
uniform vec4 v4BodyColor;
uniform vec4 v4BodyColor2;
void main() {
    vec4 stroke = v4StrokeColor;
    vec4 shadow = v4ShadowColor;
    vec4 shadow2 = v4Shadow2Color;
    vec4 body = v4BodyColor;
    if (bGradationColorEnable) {
        float g = bGradationVertical ? v_texCoord.y : v_texCoord.x;
        stroke = stroke + (v4StrokeColor2 - stroke) * g;
        shadow = shadow + (v4ShadowColor2 - shadow) * g;
        shadow2 = shadow2 + (v4Shadow2Color2 - shadow2) * g;
        body = body + (v4BodyColor2 - body) * g;
    }
    vec4 fontAlpha = body * texture2D(CC_Texture0, v_texCoord).a;
    float strokeAlpha = 0.0;
    if (bStrokeEnable) {
        float r = fStrokeSize * fStrokeStep;
        if (r > 0.0) {
            for (int i = 0; i < 9; i++) {
                float t = float(i) * 6.2831853 / 9.0;
                vec2 p = v_texCoord + vec2(cos(t), sin(t)) * r * v2TextureStep;
                strokeAlpha = max(strokeAlpha, texture2D(CC_Texture0, p).a);
            }
        }
    }
    float shadow2Alpha = 0.0;
    if (bShadow2Enable) shadow2Alpha = texture2D(CC_Texture0, v_texCoord + v2Shadow2Offset * v2TextureStep).a;
    float shadowAlpha = 0.0;
    if (bShadowEnable) shadowAlpha = texture2D(CC_Texture0, v_texCoord + v2ShadowOffset * v2TextureStep).a;
    vec4 col = vec4(0.0);
    if (shadow2Alpha != 0.0) col = shadow2 * shadow2Alpha * (1.0 - shadowAlpha);
    if (shadowAlpha != 0.0) col = col * (1.0 - shadowAlpha) + shadow * shadowAlpha;
    if (strokeAlpha != 0.0) col = col * (1.0 - strokeAlpha) + stroke * strokeAlpha;
    col = col * (vec4(1.0) - fontAlpha) + body * fontAlpha;
    gl_FragColor = col;
}
)";

// Entry i names the uniform of enumerator i below. The two lists must keep the same order and
// length, or values would go to the wrong uniforms without any error.
const char* const kUniformNames[] = {
    "bStrokeEnable",  "bShadowEnable",   "bShadow2Enable",  "bGradationColorEnable", "bGradationVertical",
    "fStrokeSize",    "fStrokeStep",     "fStrokeRotateStep", "v2TextureStep",       "v4StrokeColor",
    "v4StrokeColor2", "v2ShadowOffset",  "v4ShadowColor",   "v4ShadowColor2",        "v2Shadow2Offset",
    "v4Shadow2Color", "v4Shadow2Color2", "v4BodyColor",     "v4BodyColor2",
};
enum UniformIndex {
    kStrokeEnable, kShadowEnable, kShadow2Enable, kGradationEnable, kGradationVertical,
    kStrokeSize, kStrokeStep, kStrokeRotateStep, kTextureStep, kStrokeColor,
    kStrokeColor2, kShadowOffset, kShadowColor, kShadowColor2, kShadow2Offset,
    kShadow2Color, kShadow2Color2, kBodyColor, kBodyColor2, kUniformCount
};
// One table serves all labels. It is filled from the linked program but used by
// updateGLSLParameter with the program a label got from the cache, so a copy has to keep the same
// locations.
engine::GLint s_uniformLocations[kUniformCount] = {};

// g is not clamped: 0 gives a, 1 gives b, and from 0.2 to 0.8 a g of 0.25 gives 0.35.
engine::Color4F mix(const engine::Color4F& a, const engine::Color4F& b, float g) {
    return engine::Color4F(a.r + (b.r - a.r) * g, a.g + (b.g - a.g) * g, a.b + (b.b - a.b) * g, a.a + (b.a - a.a) * g);
}

// The stroke ring's nine directions, as the shader computes them.
struct StrokeRing {
    // The directions are 40 degrees apart: index 1 holds about 0.766 and 0.643. Storing them saves
    // nine sine and cosine pairs per pixel.
    float cosAt[9];
    float sinAt[9];
    StrokeRing() {
        for (int i = 0; i < 9; ++i) {
            const float t = static_cast<float>(i) * 6.2831853f / 9.f;
            cosAt[i] = std::cos(t);
            sinAt[i] = std::sin(t);
        }
    }
};
const StrokeRing kRing;

// A glyph texture as the decoration program reads it: which texels have any
// alpha, counted over rectangles (a summed-area table), so a pixel whose
// samples all fall on clear texels needs no sampling; and the alpha as
// floats with the edge texels repeated around it, so a linear sample reads
// its four texels without clamping, with Texture2D::sampleAlpha's arithmetic.
// One per drawing thread, made again when the texture or its pixels change;
// a large texture's tables are let go once a small one follows.
class GlyphAlpha {
public:
    // Whether it can stand for `texture`'s sampling (linear, with pixels).
    bool use(const engine::Texture2D* texture) {
        // With nearest filtering the linear arithmetic of sample would give other values than the
        // texture itself, and without pixels there is nothing to tabulate. The caller then samples
        // the texture directly.
        if (!texture || !texture->hasPixels() || texture->getFilter() == engine::GL_NEAREST) return false;
        update(*texture);
        return width_ > 0 && height_ > 0;
    }

    // Whether the texels [x0, x1] x [y0, y1] all have alpha 0; reads outside
    // the texture take its edge, as sampling does.
    bool allClear(int x0, int y0, int x1, int y1) const {
        // Clamping needs a width and height of at least 1, which use has checked; with 0 the upper
        // bound would lie below the lower one.
        x0 = std::clamp(x0, 0, width_ - 1);
        x1 = std::clamp(x1, 0, width_ - 1);
        y0 = std::clamp(y0, 0, height_ - 1);
        y1 = std::clamp(y1, 0, height_ - 1);
        const std::size_t row = static_cast<std::size_t>(width_) + 1;
        const auto at = [&](int x, int y) { return counts_[static_cast<std::size_t>(y) * row + x]; };
        // Adds and subtracts four corner counts, where at(x, y) counts the texels with alpha left
        // of x and above y. For columns 2 to 4 and rows 1 to 3 it is at(5, 4) - at(2, 4) - at(5,
        // 1) + at(2, 1). Unsigned wrap-around in between cancels out.
        return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0) == 0;
    }

    // sampleAlpha(u, v) of the texture, for finite u and v.
    float sample(float u, float v) const {
        const float fx = u * width_;
        const float fy = v * height_;
        // Texel centres lie at half positions, hence the 0.5. Beyond [-1, width] all reads give
        // the edge texel, so the clamp changes no result and keeps the index inside the table.
        // With u = 0 the value is -0.5: the padded column and texel 0 are averaged, and both hold
        // the edge alpha.
        const float sx = std::min(std::max(fx - 0.5f, -1.f), static_cast<float>(width_));
        const float sy = std::min(std::max(fy - 0.5f, -1.f), static_cast<float>(height_));
        const float x0f = std::floor(sx);
        const float y0f = std::floor(sy);
        const float ax = sx - x0f;
        const float ay = sy - y0f;
        // x0 in [-1, width]: the padded table starts one texel left and above.
        const float* p = &alpha_[static_cast<std::size_t>(static_cast<int>(y0f) + 1) * stride_ +
                                 static_cast<std::size_t>(static_cast<int>(x0f) + 1)];
        const float a = p[0], b = p[1], c = p[stride_], d = p[stride_ + 1];
        // Blends along x in the upper and lower row, then along y between the two.
        return (a * (1 - ax) + b * ax) * (1 - ay) + (c * (1 - ax) + d * ax) * ay;
    }

private:
    void update(const engine::Texture2D& texture) {
        // Runs for every fragment, so the unchanged case must be cheap. The name alone would not
        // do: GL may give a deleted texture's name to a new one, and a texture can receive new
        // pixels under its old name.
        if (texture.getName() == name_ && texture.getContentVersion() == version_ && texture.getPixels() == pixels_)
            return;
        name_ = texture.getName();
        version_ = texture.getContentVersion();
        pixels_ = texture.getPixels();
        width_ = texture.getPixelsWide();
        height_ = texture.getPixelsHigh();
        const std::size_t row = static_cast<std::size_t>(width_) + 1;
        // The additional row and column stay 0, so allClear needs no special case for rectangles
        // that touch the left or top edge.
        const std::size_t countSize = row * (static_cast<std::size_t>(height_) + 1);
        // Columns -1 .. width + 1 and rows likewise: a sample's corner lies in [-1, width].
        stride_ = static_cast<std::size_t>(width_) + 3;
        const std::size_t alphaSize = stride_ * (static_cast<std::size_t>(height_) + 3);
        // assign and resize never give memory back, so an oversized buffer is swapped with an
        // empty one. For a 100 x 50 texture countSize is 101 * 51 = 5151, and a capacity above
        // 24700 is let go. The constant part keeps small textures from reallocating over and over.
        if (counts_.capacity() > 4 * countSize + 4096) std::vector<uint32_t>().swap(counts_);
        if (alpha_.capacity() > 4 * alphaSize + 4096) std::vector<float>().swap(alpha_);
        // The counts must be cleared, since the loop never writes row 0 and column 0. The alpha
        // table needs no clearing, because every cell of it is written below.
        counts_.assign(countSize, 0);
        alpha_.resize(alphaSize);
        const float* unit = engine::byteToUnit();
        for (int y = 0; y < height_; ++y) {
            uint32_t line = 0;
            // Texels take four bytes with alpha last, and the rows follow one another without a
            // gap.
            const uint8_t* texels = pixels_ + static_cast<std::size_t>(y) * width_ * 4;
            float* out = &alpha_[static_cast<std::size_t>(y + 1) * stride_];
            for (int x = 0; x < width_; ++x) {
                const uint8_t a = texels[x * 4 + 3];
                line += a != 0 ? 1u : 0u;
                // The count above plus the running count of this row. Alphas 0, 9, 0, 5 in the
                // first row store 0, 1, 1, 2.
                counts_[(y + 1) * row + x + 1] = counts_[y * row + x + 1] + line;
                out[x + 1] = unit[a];
            }
            out[0] = out[1];
            // Two columns on the right, since a sample clamped to width reads the columns width
            // and width + 1.
            out[width_ + 1] = out[width_];
            out[width_ + 2] = out[width_];
        }
        // The border rows are copied after the texel rows have their side columns, so the corners
        // are filled as well.
        std::copy_n(&alpha_[stride_], stride_, &alpha_[0]);
        const float* last = &alpha_[static_cast<std::size_t>(height_) * stride_];
        std::copy_n(last, stride_, &alpha_[static_cast<std::size_t>(height_ + 1) * stride_]);
        std::copy_n(last, stride_, &alpha_[static_cast<std::size_t>(height_ + 2) * stride_]);
    }

    engine::GLuint name_ = 0;
    uint64_t version_ = 0;
    // Not owned. It is read while the tables are built and afterwards serves for comparison only.
    const uint8_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::size_t stride_ = 0;
    std::vector<uint32_t> counts_;
    std::vector<float> alpha_;
};

// The texel box [x0, x1] x [y0, y1] that every linear sample within
// `radiusX` x `radiusY` texels of (fx, fy) reads (each reads the texel left
// of and above its point, and the next ones), with a texel of margin for
// rounding; false when the numbers are too far out to tell.
bool sampleBox(float fx, float fy, float radiusX, float radiusY, int box[4]) {
    constexpr float kFar = 1048576.f;
    // Written as a negated less-than so that NaN fails too. Below the limit the conversion to int
    // cannot overflow, and a float still resolves fractions of a texel.
    if (!(std::fabs(fx) + radiusX < kFar) || !(std::fabs(fy) + radiusY < kFar)) return false;
    // With fx = 10.3 and a radius of 2 the samples read texels 7 to 12, and the box runs from 6 to
    // 13. A box that is too large merely costs time; one that is too small would drop visible
    // pixels.
    box[0] = static_cast<int>(std::floor(fx - radiusX - 0.5f)) - 1;
    box[1] = static_cast<int>(std::floor(fy - radiusY - 0.5f)) - 1;
    box[2] = static_cast<int>(std::floor(fx + radiusX + 0.5f)) + 1;
    box[3] = static_cast<int>(std::floor(fy + radiusY + 0.5f)) + 1;
    return true;
}

// The CPU form of the fragment stage above, for the rasteriser.
engine::FragmentFunction decorationFragment(const engine::ShaderProgram& program) {
    std::array<int, kUniformCount> at{};
    // The offsets are looked up once and captured by value, so the returned function keeps no
    // reference to the program.
    for (int i = 0; i < kUniformCount; ++i) at[static_cast<std::size_t>(i)] = program.getUniformOffset(kUniformNames[i]);
    return [at](const engine::FragmentInput& in, engine::Color4F& out) {
        auto u = [&](int index, int component = 0) {
            const int offset = at[static_cast<std::size_t>(index)];
            // An unknown uniform or missing uniform data reads as 0, which leaves a switch off and
            // a colour transparent.
            return (in.uniforms && offset >= 0) ? in.uniforms[offset + component] : 0.f;
        };
        auto color = [&](int index) { return engine::Color4F(u(index, 0), u(index, 1), u(index, 2), u(index, 3)); };
        thread_local GlyphAlpha glyphAlpha;
        const float s0 = in.texCoord.u, t0 = in.texCoord.v;
        // The table reading stands for sampleAlpha where it can: linear, finite.
        const GlyphAlpha* fast =
            glyphAlpha.use(in.texture) && std::isfinite(s0) && std::isfinite(t0) ? &glyphAlpha : nullptr;
        auto alphaAt = [&](float s, float t) {
            // A non-finite coordinate cannot be turned into a table index, so it goes to the
            // texture's own sampling. Without a texture the alpha counts as 1.
            if (fast && std::isfinite(s) && std::isfinite(t)) return fast->sample(s, t);
            return in.texture ? in.texture->sampleAlpha(s, t) : 1.f;
        };
        engine::Color4F body = color(kBodyColor);
        const bool gradation = u(kGradationEnable) != 0.f;
        const float g = gradation ? (u(kGradationVertical) != 0.f ? t0 : s0) : 0.f;
        if (gradation) body = mix(body, color(kBodyColor2), g);
        const float stepU = u(kTextureStep, 0), stepV = u(kTextureStep, 1);
        const bool ringOn = u(kStrokeEnable) != 0.f;
        const float r = ringOn ? u(kStrokeSize) * u(kStrokeStep) : 0.f;
        const bool shadow2On = u(kShadow2Enable) != 0.f, shadowOn = u(kShadowEnable) != 0.f;
        // Offsets are multiplied by the texture step: 4 on a label 200 wide moves the sample by
        // 0.02. The glyph is read at the pixel plus the offset, so in texture space the shadow
        // lies the opposite way from it.
        const float shadow2U = s0 + u(kShadow2Offset, 0) * stepU, shadow2V = t0 + u(kShadow2Offset, 1) * stepV;
        const float shadowU = s0 + u(kShadowOffset, 0) * stepU, shadowV = t0 + u(kShadowOffset, 1) * stepV;
        // Which samples read clear texels only (and so give 0): the ring's
        // box holds its centre too; a shadow's is the texels around its point.
        // A sample inside a box that could be told is finite.
        bool clearRing = false, clearShadow2 = false, clearShadow = false;
        bool ringBox = false, shadow2Box = false, shadowBox = false;
        if (fast) {
            const float w = static_cast<float>(in.texture->getPixelsWide());
            const float h = static_cast<float>(in.texture->getPixelsHigh());
            int box[4];
            // allClear runs only after sampleBox has succeeded, because the box is not filled in
            // otherwise. The same array is reused for the three tests, so each result is taken
            // before the next box is made.
            ringBox = ringOn && r > 0.f &&
                      sampleBox(s0 * w, t0 * h, std::fabs(r * stepU) * w, std::fabs(r * stepV) * h, box);
            clearRing = ringBox && fast->allClear(box[0], box[1], box[2], box[3]);
            shadow2Box = shadow2On && std::isfinite(shadow2U) && std::isfinite(shadow2V) &&
                         sampleBox(shadow2U * w, shadow2V * h, 0.f, 0.f, box);
            clearShadow2 = shadow2Box && fast->allClear(box[0], box[1], box[2], box[3]);
            shadowBox = shadowOn && std::isfinite(shadowU) && std::isfinite(shadowV) &&
                        sampleBox(shadowU * w, shadowV * h, 0.f, 0.f, box);
            clearShadow = shadowBox && fast->allClear(box[0], box[1], box[2], box[3]);
        }
        // Nothing under any sample: the blend below gives transparent black
        // for every finite body colour.
        if (clearRing && (!shadow2On || clearShadow2) && (!shadowOn || clearShadow) && std::isfinite(body.r) &&
            std::isfinite(body.g) && std::isfinite(body.b) && std::isfinite(body.a)) {
            out = engine::Color4F(0.f, 0.f, 0.f, 0.f);
            return true;
        }
        engine::Color4F stroke = color(kStrokeColor), shadow = color(kShadowColor), shadow2 = color(kShadow2Color);
        if (gradation) {
            stroke = mix(stroke, color(kStrokeColor2), g);
            shadow = mix(shadow, color(kShadowColor2), g);
            shadow2 = mix(shadow2, color(kShadow2Color2), g);
        }
        // The ring's box contains the pixel's own point, so a clear ring also means glyph alpha 0.
        const float glyph = clearRing ? 0.f : alphaAt(s0, t0);
        const engine::Color4F font(body.r * glyph, body.g * glyph, body.b * glyph, body.a * glyph);
        float strokeAlpha = 0.f;
        if (ringOn && r > 0.f && !clearRing) {
            // No sample exceeds 1: once one reaches it, the rest change nothing.
            for (int i = 0; i < 9 && strokeAlpha < 1.f; ++i) {
                // A successful box test has shown that the ring points are finite, so the table
                // can be read without testing each of them.
                const float s = s0 + kRing.cosAt[i] * r * stepU, t = t0 + kRing.sinAt[i] * r * stepV;
                strokeAlpha = std::max(strokeAlpha, ringBox ? fast->sample(s, t) : alphaAt(s, t));
            }
        }
        float shadow2Alpha = 0.f, shadowAlpha = 0.f;
        if (shadow2On && !clearShadow2) shadow2Alpha = shadow2Box ? fast->sample(shadow2U, shadow2V) : alphaAt(shadow2U, shadow2V);
        if (shadowOn && !clearShadow) shadowAlpha = shadowBox ? fast->sample(shadowU, shadowV) : alphaAt(shadowU, shadowV);
        float c[4] = {0, 0, 0, 0};
        const float s2[4] = {shadow2.r, shadow2.g, shadow2.b, shadow2.a};
        const float s1[4] = {shadow.r, shadow.g, shadow.b, shadow.a};
        const float st[4] = {stroke.r, stroke.g, stroke.b, stroke.a};
        const float bd[4] = {body.r, body.g, body.b, body.a};
        const float fa[4] = {font.r, font.g, font.b, font.a};
        for (int k = 0; k < 4; ++k) {
            // The order of these steps is the layer order. With shadow2Alpha 1 and shadowAlpha 0.5
            // the first line gives 0.5 of the second shadow, and the next makes that 0.25 plus 0.5
            // of the first shadow. The tests against 0 repeat those of the shader.
            if (shadow2Alpha != 0.f) c[k] = s2[k] * shadow2Alpha * (1.f - shadowAlpha);
            if (shadowAlpha != 0.f) c[k] = c[k] * (1.f - shadowAlpha) + s1[k] * shadowAlpha;
            if (strokeAlpha != 0.f) c[k] = c[k] * (1.f - strokeAlpha) + st[k] * strokeAlpha;
            // The weight differs per channel, since font is body times the glyph alpha. A body
            // channel of 0.5 under full alpha, over nothing, gives 0.5 * 0.5 = 0.25, as on the
            // GPU.
            c[k] = c[k] * (1.f - fa[k]) + bd[k] * fa[k];
        }
        out = engine::Color4F(c[0], c[1], c[2], c[3]);
        return true;
    };
}

}  // namespace

namespace {
// Linking comes first because uniform locations exist only in a linked program.
// ShaderRebuild::watch is given this same function, so whenever it is run the location table is
// refreshed too.
void setUpDecorationProgram(engine::ShaderProgram& program) {
    ShaderRebuild::linkWithStandardAttributes(program);
    for (int i = 0; i < kUniformCount; ++i) s_uniformLocations[i] = program.getUniformLocationForName(kUniformNames[i]);
}
}  // namespace

void shaderRegistration() {
    engine::ShaderCache* cache = engine::ShaderCache::getInstance();
    if (cache->hasProgram(kLabelTTFDecorationShaderKey)) return;
    // Linked once per process (its sources are parsed then) and never used
    // itself: every registration, as after each state reset, caches a copy.
    static engine::ShaderProgram* const linked = [] {
        engine::ShaderProgram* program =
            engine::ShaderProgram::createWithByteArrays(kDecorationVertex, kDecorationFragment);
        if (!program) return program;
        setUpDecorationProgram(*program);
        // Follows the set-up so that decorationFragment looks up its offsets in a linked program.
        program->setFragmentFunction(decorationFragment(*program));
        program->retain();
        return program;
    }();
    if (!linked) return;
    cache->addProgram(linked->createCopy(), kLabelTTFDecorationShaderKey);
    ShaderRebuild::watch(kLabelTTFDecorationShaderKey, setUpDecorationProgram);
}

// --- creation ------------------------------------------------------------------------------

LabelTTFDecoration* LabelTTFDecoration::create(LabelTTFDecorationTextDefinition* def) {
    auto* label = new LabelTTFDecoration();
    label->initWithTextDefinition(def);
    label->autorelease();
    return label;
}

LabelTTFDecoration* LabelTTFDecoration::create(const char* text, const char* fontName, float fontSize) {
    return create(text, fontName, fontSize, engine::Size(), 1, 0);
}

LabelTTFDecoration* LabelTTFDecoration::create(const char* text, const char* fontName, float fontSize,
                                               const engine::Size& dimensions, int hAlign) {
    return create(text, fontName, fontSize, dimensions, hAlign, 0);
}

LabelTTFDecoration* LabelTTFDecoration::create(const char* text, const char* fontName, float fontSize,
                                               const engine::Size& dimensions, int hAlign, int vAlign) {
    auto* label = new LabelTTFDecoration();
    label->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign);
    label->autorelease();
    return label;
}

LabelTTFDecoration::~LabelTTFDecoration() = default;

bool LabelTTFDecoration::init() { return initWithString("", "Helvetica", 12.f); }

bool LabelTTFDecoration::initWithTextDefinition(LabelTTFDecorationTextDefinition* def) {
    Sprite::init();
    shaderInit();
    // A null definition returns at once there, so the label has its shader and default settings
    // but no texture yet.
    updateTextDefinition(def, true);
    return true;
}

bool LabelTTFDecoration::initWithString(const char* text, const char* fontName, float fontSize,
                                        const engine::Size& dimensions, int hAlign, int vAlign) {
    Sprite::init();
    shaderInit();
    m_dimensions = dimensions;
    m_hAlignment = hAlign;
    m_vAlignment = vAlign;
    m_fontName = fontName ? fontName : "";
    m_fontSize = fontSize;
    // setString ignores a text equal to the current one. Clearing m_text lets a nonempty text
    // through, while an empty one would be taken as unchanged, so that case calls updateTexture
    // itself.
    m_text.clear();
    const std::string next = text ? text : "";
    if (next.empty()) {
        updateTexture();
    } else {
        setString(next.c_str());
    }
    return true;
}

void LabelTTFDecoration::shaderInit() {
    engine::ShaderCache* cache = engine::ShaderCache::getInstance();
    // The first label registers the program, and so does the first one after the cache has been
    // emptied.
    if (!cache->hasProgram(kLabelTTFDecorationShaderKey)) shaderRegistration();
    setShaderProgram(cache->programForKey(kLabelTTFDecorationShaderKey));
}

void LabelTTFDecoration::updateTextDefinition(LabelTTFDecorationTextDefinition* def, bool update) {
    // The values are copied and the definition is not kept, so later changes to it do not reach
    // this label.
    if (!def) return;
    m_hAlignment = def->m_hAlignment;
    m_vAlignment = def->m_vAlignment;
    m_dimensions = def->m_dimensions;
    m_fontName = def->m_fontName;
    m_fontSize = def->m_fontSize;
    m_text = def->m_text;
    copyDecorationFrom(*def);
    if (update) updateTexture();
}

// --- text settings ---------------------------------------------------------------------------

void LabelTTFDecoration::setString(const char* text) {
    // The copy is made before m_text is touched, so a pointer into the label's own text may be
    // passed.
    const std::string next = text ? text : "";
    if (next == m_text) return;
    m_text = next;
    updateTexture();
}

void LabelTTFDecoration::setHorizontalAlignment(int alignment) {
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    // With an empty text the new value is just stored and takes effect at the next setString. The
    // setters below work the same way.
    if (!m_text.empty()) updateTexture();
}

void LabelTTFDecoration::setVerticalAlignment(int alignment) {
    if (alignment == m_vAlignment) return;
    m_vAlignment = alignment;
    if (!m_text.empty()) updateTexture();
}

void LabelTTFDecoration::setDimensions(const engine::Size& dimensions) {
    if (dimensions.width == m_dimensions.width && dimensions.height == m_dimensions.height) return;
    m_dimensions = dimensions;
    if (!m_text.empty()) updateTexture();
}

void LabelTTFDecoration::setFontSize(float fontSize) {
    if (fontSize == m_fontSize) return;
    m_fontSize = fontSize;
    if (!m_text.empty()) updateTexture();
}

void LabelTTFDecoration::setFontName(const char* fontName) {
    const std::string next = fontName ? fontName : "";
    if (next == m_fontName) return;
    m_fontName = next;
    if (!m_text.empty()) updateTexture();
}

// --- scale ------------------------------------------------------------------------------------

void LabelTTFDecoration::setCounterScale(float counterScale, bool update) {
    // The factor is a divisor in the scale setters, so zero, negative values and NaN are refused.
    if (!(counterScale > 0.f)) return;
    // The apparent scale is read with the old factor and set again under the new one. Going from 1
    // to 2 at scale 1 makes the sprite's own scale 0.5, while updateTexture renders the text twice
    // as large. With update false the old texture stays until something else renders.
    const float apparentX = getScaleX(), apparentY = getScaleY();
    m_counterScale = counterScale;
    setScaleX(apparentX);
    setScaleY(apparentY);
    if (update) updateTexture();
}

// Callers see the scale without the counter factor: with a factor of 2, setScale(3) stores 1.5 in
// the sprite and getScale returns 3 again.
void LabelTTFDecoration::setScale(float scale) { Sprite::setScale(scale / m_counterScale); }
float LabelTTFDecoration::getScale() const { return Sprite::getScale() * m_counterScale; }
void LabelTTFDecoration::setScaleX(float scaleX) { Sprite::setScaleX(scaleX / m_counterScale); }
void LabelTTFDecoration::setScaleY(float scaleY) { Sprite::setScaleY(scaleY / m_counterScale); }
float LabelTTFDecoration::getScaleX() const { return Sprite::getScaleX() * m_counterScale; }
float LabelTTFDecoration::getScaleY() const { return Sprite::getScaleY() * m_counterScale; }

// --- engine font definitions -----------------------------------------------------------------

void LabelTTFDecoration::setTextDefinition(const engine::FontDefinition* def) {
    if (!def) return;
    m_dimensions = def->dimensions;
    m_hAlignment = static_cast<int>(def->alignment);
    m_vAlignment = static_cast<int>(def->vertAlignment);
    m_fontName = def->fontName;
    m_fontSize = def->fontSize;
    // A shadow or stroke that is disabled in the definition leaves the label's own one as it is.
    // The calls pass false, so the texture is rendered once, at the end.
    if (def->shadow.shadowEnabled) {
        enableShadow(def->shadow.shadowOffset, def->shadow.shadowOpacity, def->shadow.shadowBlur, false);
    }
    if (def->stroke.strokeEnabled) enableStroke(def->stroke.strokeColor, def->stroke.strokeSize, false);
    setFontFillColor(def->fontFillColor, false);
    updateTexture();
}

engine::FontDefinition* LabelTTFDecoration::getTextDefinition() const {
    // The caller owns the returned object and has to delete it. It carries the font, alignment and
    // dimensions; the fill is white and the label's decoration is not included.
    auto* def = new engine::FontDefinition();
    def->fontName = m_fontName;
    def->fontSize = m_fontSize;
    def->alignment = static_cast<engine::TextHAlignment>(m_hAlignment);
    def->vertAlignment = static_cast<engine::TextVAlignment>(m_vAlignment);
    def->dimensions = m_dimensions;
    def->fontFillColor = engine::Color3B::white();
    return def;
}

std::string LabelTTFDecoration::description() const {
    char buffer[256];
    // snprintf cuts a long font name so that the text fits the buffer with its terminator.
    std::snprintf(buffer, sizeof buffer, "<LabelTTFDecoration | FontName = %s, FontSize = %.1f>", m_fontName.c_str(),
                  static_cast<double>(m_fontSize));
    return buffer;
}

// --- rendering --------------------------------------------------------------------------------

void LabelTTFDecoration::updateTexture() {
    ++m_renderCount;
    const float csf = engine::Director::getInstance()->getContentScaleFactor();
    __LabelTTFDecoratioForcePadding = m_forcePadding;
    // The padding is shared state of the font renderer, so it is set right before rendering and
    // put back to zero after it; otherwise the next text of any label would be padded too. A
    // padding of 3 points at a content scale of 2 is 6 pixels.
    engine::FontRenderer::setForcePadding(
        engine::Size(m_forcePadding.width * csf, m_forcePadding.height * csf));

    engine::FontDefinition def;
    def.fontName = m_fontName;
    // The size in pixels is a whole number; the definition is in points.
    const float pixels = std::trunc(m_fontSize * csf * m_counterScale);
    def.fontSize = pixels / csf;
    // Scaled along with the font, so that lines break at about the same places at any counter
    // scale.
    def.dimensions = engine::Size(m_dimensions.width * m_counterScale, m_dimensions.height * m_counterScale);
    // The alignments are plain ints that callers can set freely; the clamp turns 7 into 2 and -1
    // into 0.
    def.alignment = static_cast<engine::TextHAlignment>(std::clamp(m_hAlignment, 0, 2));
    def.vertAlignment = static_cast<engine::TextVAlignment>(std::clamp(m_vAlignment, 0, 2));
    def.fontFillColor = engine::Color3B::white();
    engine::Texture2D* texture = engine::LabelTTF::createTextTexture(m_text, def);

    __LabelTTFDecoratioForcePadding = engine::Size(0.f, 0.f);
    engine::FontRenderer::setForcePadding(engine::Size(0.f, 0.f));

    setTexture(texture);
    // A failed rendering gives an empty rectangle, for which updateGLSLParameter uses a texture
    // step of 0.
    setTextureRect(texture ? engine::Rect(engine::Point(), texture->getContentSize()) : engine::Rect());
}

void LabelTTFDecoration::updateGLSLParameter() {
    engine::ShaderProgram* program = getGLProgram();
    if (!program) return;
    // Uniform values go to the program in use, so this must come first. Labels share the cached
    // program, so every value is sent again at each draw; one left out would keep what another
    // label set.
    program->use();
    program->setUniformsForBuiltins();
    const engine::GLint* at = s_uniformLocations;
    const engine::Rect& rect = getTextureRect();
    const float stepX = rect.size.width > 0.f ? 1.f / rect.size.width : 0.f;
    const float stepY = rect.size.height > 0.f ? 1.f / rect.size.height : 0.f;
    auto color = [&](int index, const engine::Color4F& c) {
        program->setUniformLocationWith4f(at[index], c.r, c.g, c.b, c.a);
    };
    program->setUniformLocationWith2f(at[kTextureStep], stepX, stepY);
    program->setUniformLocationWith1i(at[kStrokeEnable], m_strokeEnabled ? 1 : 0);
    // Lengths grow with the counter scale because the texture does. A stroke of 2 on a width of
    // 200 covers 0.01 of the texture; at factor 2 it is 4 on 400, again 0.01. The stroke step
    // stays unscaled, since the shader multiplies it by this size and the factor would count
    // twice.
    program->setUniformLocationWith1f(at[kStrokeSize], m_strokeSize * m_counterScale);
    program->setUniformLocationWith1f(at[kStrokeStep], m_strokeStep);
    program->setUniformLocationWith1f(at[kStrokeRotateStep], m_strokeRotateStep);
    color(kStrokeColor, m_strokeColor);
    color(kStrokeColor2, m_strokeColor2);
    program->setUniformLocationWith1i(at[kShadowEnable], m_shadowEnabled ? 1 : 0);
    program->setUniformLocationWith2f(at[kShadowOffset], m_shadowOffset.width * m_counterScale,
                                      m_shadowOffset.height * m_counterScale);
    color(kShadowColor, m_shadowColor);
    color(kShadowColor2, m_shadowColor2);
    program->setUniformLocationWith1i(at[kShadow2Enable], m_shadow2Enabled ? 1 : 0);
    program->setUniformLocationWith2f(at[kShadow2Offset], m_shadow2Offset.width * m_counterScale,
                                      m_shadow2Offset.height * m_counterScale);
    color(kShadow2Color, m_shadow2Color);
    color(kShadow2Color2, m_shadow2Color2);
    color(kBodyColor, m_textColor);
    color(kBodyColor2, m_textColor2);
    program->setUniformLocationWith1i(at[kGradationEnable], m_gradationEnabled ? 1 : 0);
    program->setUniformLocationWith1i(at[kGradationVertical], m_gradationVertical ? 1 : 0);
}

void LabelTTFDecoration::draw() {
    // The uniforms have to be set before the sprite draws, as this label's values may have been
    // replaced by another's since its last draw.
    updateGLSLParameter();
    Sprite::draw();
}

}  // namespace liblabelttfdecoration
