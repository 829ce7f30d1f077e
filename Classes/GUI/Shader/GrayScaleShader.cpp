/*
 * Switches nodes between grey and normal drawing by swapping their shader program. Two grey
 * programs are built on first need and kept in the shared shader cache, each pairing GLSL source
 * with a C++ function that computes the same pixel. The node's texture decides which one it gets.
 * That choice is made once per call, so a node that later receives a texture of the other kind has
 * to be set again.
 */
#include "GUI/Shader/GrayScaleShader.h"

#include "GUI/Shader/ShaderRebuild.h"

#include "GUI/Shader/MonochromaticProtocol.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/Texture2D.h"

namespace {

const char* kTextureColorVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// The weights add up to about 1, so white stays white, while pure red under a white vertex colour
// becomes a grey of 0.298912.
const char* kGrayFragment = R"(#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    vec4 col = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    float g = col.r * 0.298912 + col.g * 0.586611 + col.b * 0.114478;
    gl_FragColor = vec4(g, g, g, col.a);
}
)";

// Colour sits in the left half of the texture and alpha in the right, so a pixel at x 0.2 reads
// its alpha at x 0.7, from the red channel. A grey of 0.8 with alpha 0.5 is written as 0.4,
// already premultiplied. The sampled alpha of the colour half is not used.
const char* kGrayETC1AlphaFragment = R"(#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    vec4 col = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
    float a = texture2D(CC_Texture0, vec2(v_texCoord.x + 0.5, v_texCoord.y)).r;
    float g = (col.r * 0.298912 + col.g * 0.586611 + col.b * 0.114478) * a;
    gl_FragColor = vec4(g, g, g, a * v_fragmentColor.a);
}
)";

float grey(const engine::Color4F& c) { return c.r * 0.298912f + c.g * 0.586611f + c.b * 0.114478f; }

// Mirrors kGrayFragment step by step; a change to the formula has to be made in both, and grey
// holds the weights for the two C++ versions.
bool grayFragment(const engine::FragmentInput& in, engine::Color4F& out) {
    const engine::Color4F t = in.sample();
    const engine::Color4F col(in.color.r * t.r, in.color.g * t.g, in.color.b * t.b, in.color.a * t.a);
    const float g = grey(col);
    out = engine::Color4F(g, g, g, col.a);
    return true;
}

bool grayETC1AlphaFragment(const engine::FragmentInput& in, engine::Color4F& out) {
    const engine::Color4F t = in.sample();
    const engine::Color4F col(in.color.r * t.r, in.color.g * t.g, in.color.b * t.b, in.color.a * t.a);
    const float a = in.sample(in.texCoord.u + 0.5f, in.texCoord.v).r;
    const float g = grey(col) * a;
    out = engine::Color4F(g, g, g, a * in.color.a);
    return true;
}

void build(const char* key, const char* fragment, engine::FragmentFunction cpu) {
    engine::ShaderCache* cache = engine::ShaderCache::getInstance();
    // Makes repeated InitShader calls cheap and keeps a program that nodes may already be using.
    if (cache->hasProgram(key)) return;
    engine::ShaderProgram* program = engine::ShaderProgram::createWithByteArrays(kTextureColorVertex, fragment);
    // Nothing is cached after a failure, so the next request for this key tries again.
    if (!program) return;
    // Linked before it enters the cache, so a lookup by key does not hand out an unlinked program.
    // The same link function is then registered with watch under the same key.
    ShaderRebuild::linkWithStandardAttributes(*program);
    program->setFragmentFunction(std::move(cpu));
    cache->addProgram(program, key);
    ShaderRebuild::watch(key, ShaderRebuild::linkWithStandardAttributes);
}

const engine::Texture2D* textureOf(engine::Node* node) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return sprite->getTexture();
    if (auto* batch = dynamic_cast<engine::SpriteBatchNode*>(node)) return batch->getTexture();
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(node)) return particles->getTexture();
    // Other node types count as having no texture and end up with the plain grey program.
    return nullptr;
}

// Through the tint mix-in's own slot when there is one, so its uniform upload stops.
void setProgram(engine::Node* node, engine::ShaderProgram* program) {
    if (auto* mono = dynamic_cast<MonochromaticProtocol*>(node)) {
        mono->setShaderProgram(program);
    } else {
        node->setShaderProgram(program);
    }
}

}  // namespace

void GrayScaleShader::InitShader() {
    build(kGrayScaleShaderKey, kGrayFragment, grayFragment);
    build(kGrayScaleShaderETC1AlphaKey, kGrayETC1AlphaFragment, grayETC1AlphaFragment);
}

bool GrayScaleShader::SetGrayScaleShaderToCCSprite(engine::Node* node) {
    if (!node) return false;
    const engine::Texture2D* texture = textureOf(node);
    const char* key = texture && texture->hasETC1Alpha() ? kGrayScaleShaderETC1AlphaKey : kGrayScaleShaderKey;
    engine::ShaderCache* cache = engine::ShaderCache::getInstance();
    // InitShader goes through both programs, but build passes over the one that is already cached.
    if (!cache->hasProgram(key)) InitShader();
    engine::ShaderProgram* program = cache->programForKey(key);
    // When the build failed the node keeps its current program, and the caller learns of it from
    // the false result.
    if (!program) return false;
    setProgram(node, program);
    return true;
}

bool GrayScaleShader::SetDefaultShaderCCSprite(engine::Node* node) {
    if (!node) return false;
    // Goes through setProgram as well, so a node with the tint mix-in is switched in the same slot
    // that the greying used.
    setProgram(node, engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor));
    return true;
}
