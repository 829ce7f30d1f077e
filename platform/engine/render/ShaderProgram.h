#pragma once
// A shader program of the stand-in GPU. Nothing is compiled: the program
// keeps its sources, its attribute bindings and the last value of every
// uniform so that tests (and the CPU rasteriser) can read them.
//
// Uniforms exist when a source declares them ("uniform <type> <name>;") or
// when they are one of the built-ins every program gets (CC_PMatrix,
// CC_MVMatrix, CC_MVPMatrix, CC_Time, CC_SinTime, CC_CosTime, CC_Random01,
// CC_Texture0). Locations are known after link(); a location of -1 (an
// unknown name) is ignored by the setters, as GL does. Values are stored as
// floats (ints and bools convert exactly).
//
// The rasteriser cannot run GLSL. A program may carry a FragmentFunction, the
// CPU equivalent of its fragment stage; without one it draws texel x vertex
// colour (vertex colour alone without a texture), taking alpha from the right
// half of ETC1-alpha textures when the program's "u_enableAlpha" is non-zero.
// Vertex stages are not emulated: vertices are drawn where the recorder put
// them.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Texture2D;
class ShaderProgram;

// Attribute slots.
enum VertexAttrib : GLuint {
    kVertexAttribPosition = 0,
    kVertexAttribColor = 1,
    kVertexAttribTexCoords = 2,
};
inline constexpr const char* kAttributeNamePosition = "a_position";
inline constexpr const char* kAttributeNameColor = "a_color";
inline constexpr const char* kAttributeNameTexCoord = "a_texCoord";

inline constexpr const char* kUniformPMatrix = "CC_PMatrix";
inline constexpr const char* kUniformMVMatrix = "CC_MVMatrix";
inline constexpr const char* kUniformMVPMatrix = "CC_MVPMatrix";
inline constexpr const char* kUniformSampler = "CC_Texture0";
inline constexpr const char* kUniformAlphaTestValue = "CC_alpha_value";

// What the fragment stage sees for one pixel.
struct FragmentInput {
    Color4F color;  // interpolated vertex colour
    Tex2F texCoord;
    const Texture2D* texture = nullptr;
    const ShaderProgram* program = nullptr;
    // The program's uniform values when the command was recorded.
    const float* uniforms = nullptr;

    Color4F sample() const;
    Color4F sample(float u, float v) const;
    // Component `i` of the uniform `name` as recorded; `fallback` when the program has none.
    float uniform(const char* name, int i = 0, float fallback = 0.f) const;
};
// Writes the fragment's colour (straight or premultiplied, as the program
// means it); false discards the fragment.
using FragmentFunction = std::function<bool(const FragmentInput& in, Color4F& out)>;
// What a FragmentFunction computes, when it is one the rasteriser can run
// itself many pixels at a time (the built-in programs); Custom: call it.
enum class FragmentKind : uint8_t {
    Custom,
    // in.color
    Color,
    // in.sample()
    Texture,
    // in.color x in.sample()
    TextureColor,
};
// What a FragmentFunction computes for a command whose recorded uniform
// values are `uniforms` (null: none), when that depends on them.
using FragmentKindOf = std::function<FragmentKind(const float* uniforms)>;

class ShaderProgram : public Ref {
public:
    static ShaderProgram* create();
    // create + initWithVertexShaderByteArray; null when the sources are unusable.
    static ShaderProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    // A new program (autoreleased, a name of its own) holding what this one
    // holds now: its sources, attributes, uniforms and their values, and its
    // fragment function (one that reads this program keeps reading it);
    // nothing of its use.
    ShaderProgram* createCopy() const;
    // Whether createCopy made this from `original` and nothing changed, used
    // or recorded it since (it is still what a fresh copy would be, as long
    // as `original` did not change either).
    bool isUntouchedCopyOf(const ShaderProgram& original) const;

    // False when a source is missing, empty or has no main().
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    void addAttribute(const char* name, GLuint index);
    // Declares the uniforms; false before a successful init.
    bool link();
    // Looks up the built-in uniforms and points the sampler at unit 0.
    void updateUniforms();
    void use() { ++useCount_; }
    // The recorder places vertices in world space itself; this only counts calls.
    void setUniformsForBuiltins() { ++builtinsCount_; }
    // Drops the link: uniforms, values and bindings (sources stay).
    void reset();

    GLint getUniformLocationForName(const char* name) const;
    // The bound index, or -1.
    GLint getAttribLocation(const char* name) const;

    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith2i(GLint location, GLint i1, GLint i2);
    void setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3);
    void setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
    void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith2fv(GLint location, const GLfloat* values, unsigned int count);
    void setUniformLocationWith3fv(GLint location, const GLfloat* values, unsigned int count);
    void setUniformLocationWith4fv(GLint location, const GLfloat* values, unsigned int count);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrix, unsigned int count);

    // --- reading back ---------------------------------------------------
    const std::string& getVertexShaderSource() const { return vertexSource_; }
    const std::string& getFragmentShaderSource() const { return fragmentSource_; }
    bool isLinked() const { return linked_; }
    const std::map<std::string, GLuint>& getAttributes() const { return attributes_; }
    bool hasUniform(const std::string& name) const;
    std::vector<std::string> getUniformNames() const;
    // The stored values of a uniform (all its components); empty when unknown.
    std::vector<float> getUniformValues(const std::string& name) const;
    float getUniformFloat(const std::string& name, int component = 0, float fallback = 0.f) const;
    int getUniformInt(const std::string& name, int fallback = 0) const;
    // Whether the uniform was set since the link.
    bool wasUniformSet(const std::string& name) const;
    unsigned int getUseCount() const { return useCount_; }
    // A unique number, like a GL program name.
    GLuint getProgram() const { return programName_; }
    std::string getProgramLog() const { return log_; }

    // --- the rasteriser's side -----------------------------------------------
    // `kind` says what `fn` computes (Custom unless it is exactly one of the kinds).
    void setFragmentFunction(FragmentFunction fn, FragmentKind kind = FragmentKind::Custom) {
        copiedRevision_ = 0;
        fragment_ = std::move(fn);
        fragmentKind_ = fragment_ ? kind : FragmentKind::Custom;
        fragmentKindOf_ = nullptr;
    }
    // `kindOf` says it per command, from the values the command recorded.
    void setFragmentFunction(FragmentFunction fn, FragmentKindOf kindOf) {
        copiedRevision_ = 0;
        fragment_ = std::move(fn);
        fragmentKind_ = FragmentKind::Custom;
        fragmentKindOf_ = fragment_ ? std::move(kindOf) : nullptr;
    }
    const FragmentFunction& getFragmentFunction() const { return fragment_; }
    // What the fragment function computes for a command with these uniform values.
    FragmentKind getFragmentKind(const float* uniforms) const {
        return fragmentKindOf_ ? fragmentKindOf_(uniforms) : fragmentKind_;
    }
    // Offset of a uniform's first component in the value block; -1 when unknown.
    int getUniformOffset(const char* name) const;
    const std::vector<float>& getUniformBlock() const { return values_; }
    // Moved by every uniform change, so the recorder copies values only when they moved;
    // no two states of any two programs share a revision, so a cache keyed by it cannot go stale.
    uint64_t getUniformRevision() const { return revision_; }

private:
    friend class DrawRecorder;
    ShaderProgram();

    struct Uniform {
        std::string name;
        int offset = 0;
        int size = 0;
        bool set = false;
    };
    void declareUniforms(const std::string& source);
    void declare(const std::string& name, int size);
    void write(GLint location, const float* values, std::size_t count);

    std::string vertexSource_;
    std::string fragmentSource_;
    std::map<std::string, GLuint> attributes_;
    bool initialised_ = false;
    bool linked_ = false;
    std::vector<Uniform> uniforms_;
    std::map<std::string, int> locations_;
    std::vector<float> values_;
    uint64_t revision_ = 0;
    unsigned int useCount_ = 0;
    unsigned int builtinsCount_ = 0;
    GLuint programName_ = 0;
    std::string log_;
    FragmentFunction fragment_;
    FragmentKind fragmentKind_ = FragmentKind::Custom;
    FragmentKindOf fragmentKindOf_;

    // Where the recorder last copied the values (list epoch, revision, offset).
    uint64_t snapshotEpoch_ = 0;
    uint64_t snapshotRevision_ = 0;
    int32_t snapshotOffset_ = -1;
    // The command list that last took a reference (its epoch), so a frame keeps one.
    uint64_t keptEpoch_ = 0;
    // What createCopy made this from and the revision it gave; 0 once
    // anything but a write changed it.
    const ShaderProgram* copiedFrom_ = nullptr;
    uint64_t copiedRevision_ = 0;
};

}  // namespace engine
