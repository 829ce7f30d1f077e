/*
 * Builds a shader program from the engine's stock vertex stage and a fragment stage that joins
 * colour and mask, then registers it in the shader cache. The GPU source and the CPU lambda do the
 * same arithmetic, so a change to one has to be made in the other as well. The steps depend on
 * their order: compile, bind attributes, link, set the uniform, cache.
 */
#include "CustomShader.h"

#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"

namespace {

// Texture coordinates have to stay in the left half of the texture: u = 0.25 takes its mask from u
// = 0.75.
const char* kEtc1AlphaFragment = R"(#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform int u_enableAlpha;
void main() {
    vec4 color = texture2D(CC_Texture0, v_texCoord);
    color.a = texture2D(CC_Texture0, v_texCoord + vec2(0.5, 0.0)).r;
    gl_FragColor = v_fragmentColor * color;
}
)";

}  // namespace

bool customShaderInitialize() {
    // The vertex stage is the engine's own for textured, coloured vertices.
    const engine::ShaderProgram* standard =
        engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor);
    if (!standard) return false;
    engine::ShaderProgram* program = engine::ShaderProgram::create();
    if (!program->initWithVertexShaderByteArray(standard->getVertexShaderSource().c_str(), kEtc1AlphaFragment)) {
        return false;
    }
    // Attribute slots take effect at link time, so they are bound before link().
    program->addAttribute(engine::kAttributeNamePosition, engine::kVertexAttribPosition);
    program->addAttribute(engine::kAttributeNameTexCoord, engine::kVertexAttribTexCoords);
    if (!program->link()) return false;
    program->updateUniforms();
    // A uniform is written to the program in use, and its location is known once the program is
    // linked.
    program->use();
    program->setUniformLocationWith1i(program->getUniformLocationForName("u_enableAlpha"), 1);
    program->setFragmentFunction([](const engine::FragmentInput& in, engine::Color4F& out) {
        if (!in.texture) {
            out = in.color;
            return true;
        }
        const engine::Color4F color = in.sample(in.texCoord.u, in.texCoord.v);
        const engine::Color4F mask = in.sample(in.texCoord.u + 0.5f, in.texCoord.v);
        out = engine::Color4F(color.r * in.color.r, color.g * in.color.g, color.b * in.color.b, mask.r * in.color.a);
        return true;
    });
    engine::ShaderCache::getInstance()->addProgram(program, kCustomShaderKeyETC1Alpha);
    return true;
}
