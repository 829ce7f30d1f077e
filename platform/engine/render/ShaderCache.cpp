/*
 * Holds the shader sources with a CPU function that mirrors each fragment shader, and hands out
 * programs by key. The table from builtins() is linked once into master programs, and the cache
 * stores copies of them, so a caller that changes a cached program leaves the masters as they
 * were. A state reset goes through restoreDefaults, which drops foreign and changed programs and
 * fills the gaps with new copies. Changes to the map move revision_, which ShaderLookup compares
 * before it trusts its remembered pointer.
 */
#include "engine/render/ShaderCache.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

namespace {

const char* kVertPositionTextureColor = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kFragPositionTextureColor = R"(varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

// The threshold is tested on the texel's alpha alone, before the vertex colour is multiplied in,
// so a faded sprite still marks the same pixels. The CPU function in builtins() keeps the same
// order.
const char* kFragPositionTextureColorAlphaTest = R"(varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform float CC_alpha_value;
void main() {
    vec4 texColor = texture2D(CC_Texture0, v_texCoord);
    // Alpha at or below the threshold leaves no mark (clipping stencils).
    if (texColor.a <= CC_alpha_value) discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

const char* kVertPositionColor = R"(attribute vec4 a_position;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* kFragPositionColor = R"(varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

const char* kVertPositionTexture = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* kFragPositionTexture = R"(varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(CC_Texture0, v_texCoord);
}
)";

const char* kFragPositionTextureUColor = R"(uniform vec4 u_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_color;
}
)";

const char* kFragPositionTextureA8Color = R"(varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(CC_Texture0, v_texCoord).a);
}
)";

const char* kVertPositionUColor = R"(attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

const char* kFragPositionUColor = R"(varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// The colour leaves this stage multiplied by its alpha, so the fragment stage can blank a pixel by
// scaling all four channels with 0.
const char* kVertPositionLengthTextureColor = R"(attribute mediump vec4 a_position;
attribute mediump vec2 a_texCoord;
attribute mediump vec4 a_color;
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
void main() {
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texCoord;
    gl_Position = CC_MVPMatrix * a_position;
}
)";

// step gives 1 while the length is at most 1: uv (0.6, 0.8) has length 1 and is drawn, uv (1, 1)
// has length about 1.41 and becomes transparent black.
const char* kFragPositionLengthTextureColor = R"(varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
void main() {
    gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));
}
)";

Color4F mul(const Color4F& a, const Color4F& b) { return Color4F(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// One row of the built-in table. The two flags say which attributes the vertex source declares
// besides the position, and so which ones linkedBuiltins binds. A row that leaves out the last
// field gets the kind Custom.
struct Builtin {
    const char* key;
    const char* vertex;
    const char* fragment;
    bool color;
    bool texCoord;
    FragmentFunction fragmentFunction;
    FragmentKind kind = FragmentKind::Custom;
};

// The CPU functions must give the same result as the GLSL text beside them; change both together.
// Returning false stands for discard, returning true means that out holds the pixel's colour.
std::vector<Builtin> builtins() {
    return {
        {kShaderPositionTextureColor, kVertPositionTextureColor, kFragPositionTextureColor, true, true,
         [](const FragmentInput& in, Color4F& out) {
             out = mul(in.color, in.sample());
             return true;
         },
         FragmentKind::TextureColor},
        {kShaderPositionTextureColorAlphaTest, kVertPositionTextureColor, kFragPositionTextureColorAlphaTest, true,
         true,
         [](const FragmentInput& in, Color4F& out) {
             const Color4F texel = in.sample();
             if (texel.a <= in.uniform(kUniformAlphaTestValue)) return false;
             out = mul(in.color, texel);
             return true;
         }},
        {kShaderPositionColor, kVertPositionColor, kFragPositionColor, true, false,
         [](const FragmentInput& in, Color4F& out) {
             out = in.color;
             return true;
         },
         FragmentKind::Color},
        {kShaderPositionTexture, kVertPositionTexture, kFragPositionTexture, false, true,
         [](const FragmentInput& in, Color4F& out) {
             out = in.sample();
             return true;
         },
         FragmentKind::Texture},
        {kShaderPositionTextureUColor, kVertPositionTexture, kFragPositionTextureUColor, false, true,
         [](const FragmentInput& in, Color4F& out) {
             // The fallback of 1 applies when the input carries no uniform values or the program
             // lacks u_color, and then leaves the texel unchanged. A declared u_color that was
             // never set reads as 0, not 1.
             const Color4F u(in.uniform("u_color", 0, 1.f), in.uniform("u_color", 1, 1.f),
                             in.uniform("u_color", 2, 1.f), in.uniform("u_color", 3, 1.f));
             out = mul(in.sample(), u);
             return true;
         }},
        {kShaderPositionTextureA8Color, kVertPositionTextureColor, kFragPositionTextureA8Color, true, true,
         [](const FragmentInput& in, Color4F& out) {
             // Only the texel's alpha counts: a colour alpha of 0.5 over a texel alpha of 0.5
             // gives 0.25, with the rgb unchanged.
             out = Color4F(in.color.r, in.color.g, in.color.b, in.color.a * in.sample().a);
             return true;
         }},
        {kShaderPositionUColor, kVertPositionUColor, kFragPositionUColor, false, false,
         [](const FragmentInput& in, Color4F& out) {
             out = Color4F(in.uniform("u_color", 0, 1.f), in.uniform("u_color", 1, 1.f),
                           in.uniform("u_color", 2, 1.f), in.uniform("u_color", 3, 1.f));
             return true;
         }},
        {kShaderPositionLengthTextureColor, kVertPositionLengthTextureColor, kFragPositionLengthTextureColor, true,
         true,
         [](const FragmentInput& in, Color4F& out) {
             const float length = std::sqrt(in.texCoord.u * in.texCoord.u + in.texCoord.v * in.texCoord.v);
             if (length > 1.f) {
                 // The pixel is written as transparent black and not discarded, as the GLSL does
                 // by multiplying with 0.
                 out = Color4F(0.f, 0.f, 0.f, 0.f);
                 return true;
             }
             out = Color4F(in.color.r * in.color.a, in.color.g * in.color.a, in.color.b * in.color.a, in.color.a);
             return true;
         }},
    };
}

}  // namespace

ShaderCache* ShaderCache::getInstance() {
    // Built on the first call and never deleted. The loading goes through the local pointer,
    // because calling getInstance again from inside this initialiser would re-enter it.
    static ShaderCache* instance = [] {
        auto* cache = new ShaderCache();
        registerStateReset("engine.render.shaderCache", [cache] { cache->restoreDefaults(); });
        cache->loadDefaultShaders();
        return cache;
    }();
    return instance;
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& key) {
    if (!program || key.empty()) {
        log("ShaderCache::addProgram: null program or empty key ignored");
        return;
    }
    // Retained before the old program is released: adding the program that is already under the
    // key would otherwise destroy it if the cache held the last reference.
    program->retain();
    ++revision_;
    auto it = programs_.find(key);
    if (it != programs_.end()) {
        it->second->release();
        it->second = program;
    } else {
        programs_[key] = program;
    }
}

// The pointer is borrowed. A caller that keeps it past a change of the cache must retain it or
// look it up again, as ShaderLookup does.
ShaderProgram* ShaderCache::programForKey(const std::string& key) const {
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second;
}

void ShaderCache::removeProgramForKey(const std::string& key) {
    auto it = programs_.find(key);
    // An unknown key leaves the revision alone, so remembered lookups stay valid.
    if (it == programs_.end()) return;
    ++revision_;
    it->second->release();
    programs_.erase(it);
}

namespace {

// The built-in programs are linked once per process (their sources are
// parsed then) and kept to the process's end, never destroyed at its exit;
// the cache holds copies of them.
const std::vector<std::pair<std::string, ShaderProgram*>>& linkedBuiltins() {
    static const auto* const linked = [] {
        auto* made = new std::vector<std::pair<std::string, ShaderProgram*>>();
        for (Builtin& b : builtins()) {
            auto* program = ShaderProgram::createWithByteArrays(b.vertex, b.fragment);
            // The attributes are bound before link, and updateUniforms comes after it, because
            // link throws away the uniform table and its values.
            program->addAttribute(kAttributeNamePosition, kVertexAttribPosition);
            if (b.color) program->addAttribute(kAttributeNameColor, kVertexAttribColor);
            if (b.texCoord) program->addAttribute(kAttributeNameTexCoord, kVertexAttribTexCoords);
            program->link();
            program->updateUniforms();
            // Set on the master before it is first copied, since createCopy carries the function
            // and its kind over.
            program->setFragmentFunction(std::move(b.fragmentFunction), b.kind);
            // createWithByteArrays returns an autoreleased program; this reference keeps the
            // master alive.
            program->retain();
            made->emplace_back(b.key, program);
        }
        return made;
    }();
    return *linked;
}

}  // namespace

void ShaderCache::loadDefaultShaders() {
    // Every load adds fresh copies.
    for (const auto& [key, program] : linkedBuiltins()) addProgram(program->createCopy(), key);
}

void ShaderCache::addMissingDefaults() {
    for (const auto& [key, program] : linkedBuiltins()) {
        if (!programs_.count(key)) addProgram(program->createCopy(), key);
    }
}

void ShaderCache::restoreDefaults() {
    // A copy of the key's built-in that nobody else holds and nothing used or
    // changed is still what a fresh copy would be (the linked ones never
    // change); copying all of them again was a good share of every reset.
    std::map<std::string, ShaderProgram*> kept;
    ++revision_;
    for (const auto& [key, linked] : linkedBuiltins()) {
        auto it = programs_.find(key);
        // Three cases are left behind for removeAll: the key is gone, someone else holds the
        // program, or it was used, changed or is not a copy of this master.
        if (it == programs_.end() || it->second->getReferenceCount() != 1 || !it->second->isUntouchedCopyOf(*linked))
            continue;
        // The node itself moves: no key copied, nothing allocated or freed.
        kept.insert(programs_.extract(it));
    }
    // Releases only what was not moved to kept. If one of the eight built-ins was replaced and one
    // custom key added, seven copies stay, two programs are released here, and addMissingDefaults
    // makes one copy.
    removeAll();
    programs_.swap(kept);
    addMissingDefaults();
}

void ShaderCache::removeAll() {
    std::map<std::string, ShaderProgram*> all;
    ++revision_;
    // The map is emptied before the releases, so nothing that runs during them can find a dying
    // program in the cache.
    all.swap(programs_);
    for (auto& entry : all) entry.second->release();
}

// The keys come in sorted order, as the map stores them.
std::vector<std::string> ShaderCache::getKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : programs_) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
