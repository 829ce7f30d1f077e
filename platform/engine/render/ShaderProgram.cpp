/*
 * Models a GL shader program without a GL compiler: it keeps the two sources, reads the uniform
 * declarations out of them and stores the uniform values in one flat float array. The order of
 * calls is sources, attributes, link, then uniform values, because link rebuilds the table and
 * zeroes the values. The setters end in write, which takes a new revision only when bits change,
 * so an equal revision means equal values. FragmentInput reads values back by name through the
 * offsets that link assigned.
 */
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Revisions are drawn from one count for every program, so a revision names
// one state of one program: a later program never repeats an earlier one's.
uint64_t nextRevision() {
    // The first revision is 1, which leaves 0 free to mean "not an unchanged copy" in
    // copiedRevision_.
    static uint64_t last = 0;
    return ++last;
}

// Starts at 1 because GL reserves the name 0 for "no program". Copies take a name of their own
// too, as they run the same constructor.
GLuint gNextProgramName = 1;

int componentsOf(const std::string& type) {
    static const std::map<std::string, int> sizes = {
        {"float", 1}, {"int", 1},   {"bool", 1},  {"sampler2D", 1}, {"samplerCube", 1},
        {"vec2", 2},  {"ivec2", 2}, {"bvec2", 2}, {"vec3", 3},      {"ivec3", 3},
        {"bvec3", 3}, {"vec4", 4},  {"ivec4", 4}, {"bvec4", 4},     {"mat2", 4},
        {"mat3", 9},  {"mat4", 16},
    };
    // The size is a count of floats, as ints, bools and samplers are also stored as floats. An
    // unknown type name counts as 4.
    auto it = sizes.find(type);
    return it == sizes.end() ? 4 : it->second;
}

// Identifiers, numbers and single punctuation characters, comments removed.
std::vector<std::string> tokenize(const std::string& source) {
    // A declaration such as "vec4 c[2];" becomes vec4, c, [, 2, ], ;. A decimal like 0.5 falls
    // into three tokens, which does no harm to a search for uniforms and main.
    std::vector<std::string> tokens;
    const std::size_t n = source.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = source[i];
        if (c == '/' && i + 1 < n && source[i + 1] == '/') {
            while (i < n && source[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            // A block comment without an end swallows the rest of the source.
            const std::size_t end = source.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(source[j])) || source[j] == '_')) ++j;
            tokens.emplace_back(source, i, j - i);
            i = j;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            tokens.emplace_back(1, c);
            ++i;
        }
    }
    return tokens;
}

// Works on tokens, so a main inside a comment does not count and spaces before the bracket do not
// matter.
bool hasMain(const std::string& source) {
    const auto tokens = tokenize(source);
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i] == "main" && tokens[i + 1] == "(") return true;
    }
    return false;
}

}  // namespace

// --- FragmentInput -------------------------------------------------------------------

Color4F FragmentInput::sample() const { return sample(texCoord.u, texCoord.v); }

Color4F FragmentInput::sample(float u, float v) const {
    // Without a texture the sample is opaque white, so a shader that multiplies by it shows the
    // plain vertex colour.
    return texture ? texture->sample(u, v) : Color4F(1.f, 1.f, 1.f, 1.f);
}

// The program supplies only the offset; the values come from the input's own array, which must
// have that program's layout. Only the name is checked, so i must lie within the uniform's size.
float FragmentInput::uniform(const char* name, int i, float fallback) const {
    if (!program || !uniforms) return fallback;
    const int offset = program->getUniformOffset(name);
    return offset < 0 ? fallback : uniforms[offset + i];
}

// --- ShaderProgram -------------------------------------------------------------------

ShaderProgram* ShaderProgram::create() {
    auto* program = new ShaderProgram();
    program->autorelease();
    return program;
}

// The result is not linked yet: the caller still adds attributes and calls link. Null means that a
// source was missing or had no main().
ShaderProgram* ShaderProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    auto* program = new ShaderProgram();
    if (!program->initWithVertexShaderByteArray(vertexSource, fragmentSource)) {
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

ShaderProgram::ShaderProgram() : programName_(gNextProgramName++) {}

ShaderProgram* ShaderProgram::createCopy() const {
    auto* copy = new ShaderProgram();
    copy->vertexSource_ = vertexSource_;
    copy->fragmentSource_ = fragmentSource_;
    copy->attributes_ = attributes_;
    copy->initialised_ = initialised_;
    copy->linked_ = linked_;
    copy->uniforms_ = uniforms_;
    copy->locations_ = locations_;
    copy->values_ = values_;
    // A copy is a separate program with its own later changes, so it must not share the original's
    // revision.
    copy->revision_ = nextRevision();
    copy->copiedFrom_ = this;
    // Remembers the revision at birth; isUntouchedCopyOf compares against it later.
    copy->copiedRevision_ = copy->revision_;
    copy->log_ = log_;
    copy->fragment_ = fragment_;
    copy->fragmentKind_ = fragmentKind_;
    copy->fragmentKindOf_ = fragmentKindOf_;
    copy->autorelease();
    return copy;
}

bool ShaderProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
    // Cleared before the checks, so a failed call also ends the program's standing as an unchanged
    // copy. With initialised_ false, link then refuses to use sources left from before.
    copiedRevision_ = 0;
    initialised_ = false;
    linked_ = false;
    if (!vertexSource || !fragmentSource || !*vertexSource || !*fragmentSource) {
        log_ = "missing shader source";
        log("ShaderProgram: %s", log_.c_str());
        return false;
    }
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    if (!hasMain(vertexSource_) || !hasMain(fragmentSource_)) {
        log_ = "a shader has no main()";
        log("ShaderProgram: %s", log_.c_str());
        return false;
    }
    log_.clear();
    initialised_ = true;
    return true;
}

// The revision catches changes made by write, link and reset. Changes that do not move it, new
// sources and attributes, set copiedRevision_ to 0 instead. A new mutator must do one or the
// other, or a reset of the cache would keep a changed program.
bool ShaderProgram::isUntouchedCopyOf(const ShaderProgram& original) const {
    return copiedFrom_ == &original && copiedRevision_ != 0 && revision_ == copiedRevision_ && useCount_ == 0 && builtinsCount_ == 0 &&
           snapshotEpoch_ == 0 && snapshotOffset_ == -1 && keptEpoch_ == 0;
}

void ShaderProgram::addAttribute(const char* name, GLuint index) {
    copiedRevision_ = 0;
    if (name && *name) attributes_[name] = index;
}

void ShaderProgram::declare(const std::string& name, int size) {
    // The first declaration wins, so a uniform named in both shaders, or one of those link
    // declares itself, has one location and one storage place.
    if (locations_.count(name)) return;
    Uniform u;
    u.name = name;
    // Location and offset differ: the location is an index into uniforms_, the offset an index
    // into values_. After three matrices of 16 floats, CC_Time gets location 3 and offset 48.
    u.offset = static_cast<int>(values_.size());
    u.size = size;
    locations_[name] = static_cast<int>(uniforms_.size());
    uniforms_.push_back(u);
    values_.resize(values_.size() + static_cast<std::size_t>(size), 0.f);
}

void ShaderProgram::declareUniforms(const std::string& source) {
    const auto tokens = tokenize(source);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] != "uniform") continue;
        std::size_t j = i + 1;
        while (j < tokens.size() && (tokens[j] == "lowp" || tokens[j] == "mediump" || tokens[j] == "highp")) ++j;
        if (j >= tokens.size()) break;
        const int components = componentsOf(tokens[j]);
        ++j;
        // Names separated by commas, each maybe with an array size.
        while (j < tokens.size() && tokens[j] != ";") {
            const std::string& name = tokens[j];
            // Stops at a token that cannot start a name, such as the bracket of an array size
            // longer than one token.
            if (!(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) break;
            int count = 1;
            ++j;
            if (j + 2 < tokens.size() && tokens[j] == "[" && tokens[j + 2] == "]") {
                // A size given as a name makes atoi return 0 and counts as 1. For "uniform vec4
                // a[8], b;" a gets 32 floats and b gets 4.
                count = std::clamp(std::atoi(tokens[j + 1].c_str()), 1, 256);
                j += 3;
            }
            declare(name, components * count);
            if (j < tokens.size() && tokens[j] == ",") ++j;
        }
        i = j;
    }
}

// Locations and values from before are void afterwards, even when the call fails. Success means
// only that sources were given: no GLSL is compiled and no attribute is checked.
bool ShaderProgram::link() {
    uniforms_.clear();
    locations_.clear();
    values_.clear();
    revision_ = nextRevision();
    linked_ = false;
    if (!initialised_) {
        log_ = "link before the sources were given";
        log("ShaderProgram: %s", log_.c_str());
        return false;
    }
    // Declared first and in a fixed order, so these eight have the same locations, 0 to 7, in
    // every linked program. Uniforms from the sources follow.
    declare(kUniformPMatrix, 16);
    declare(kUniformMVMatrix, 16);
    declare(kUniformMVPMatrix, 16);
    declare("CC_Time", 4);
    declare("CC_SinTime", 4);
    declare("CC_CosTime", 4);
    declare("CC_Random01", 4);
    declare(kUniformSampler, 1);
    declareUniforms(vertexSource_);
    declareUniforms(fragmentSource_);
    linked_ = true;
    return true;
}

// Must follow link. The sampler's slot then already holds 0, so this marks it as set without
// changing the revision.
void ShaderProgram::updateUniforms() { setUniformLocationWith1i(getUniformLocationForName(kUniformSampler), 0); }

// The sources stay, so link can build the uniforms again, but the attributes have to be added
// anew.
void ShaderProgram::reset() {
    uniforms_.clear();
    locations_.clear();
    values_.clear();
    attributes_.clear();
    linked_ = false;
    revision_ = nextRevision();
}

// The -1 for an unknown name may go straight to a setter, as write ignores negative locations.
GLint ShaderProgram::getUniformLocationForName(const char* name) const {
    if (!name) return -1;
    auto it = locations_.find(name);
    return it == locations_.end() ? -1 : it->second;
}

GLint ShaderProgram::getAttribLocation(const char* name) const {
    if (!name) return -1;
    auto it = attributes_.find(name);
    return it == attributes_.end() ? -1 : static_cast<GLint>(it->second);
}

namespace {

// Bit for bit, so a sign of zero or a NaN that changes still counts.
inline uint32_t bitsOf(const float* f) {
    uint32_t b;
    std::memcpy(&b, f, sizeof b);
    return b;
}

// Any other length: kept out of line so that the scalar and vector writes need no call.
[[gnu::noinline]] bool copyIfChanged(float* to, const float* values, std::size_t n) {
    // Also returns false for a length of 0, so an empty write keeps the revision.
    if (std::memcmp(to, values, n * sizeof(float)) == 0) return false;
    std::copy(values, values + n, to);
    return true;
}

}  // namespace

void ShaderProgram::write(GLint location, const float* values, std::size_t count) {
    if (location < 0 || static_cast<std::size_t>(location) >= uniforms_.size() || !values) return;
    Uniform& u = uniforms_[static_cast<std::size_t>(location)];
    // Extra values are cut off: ten vec4 for a vec4[8] write 32 of the 40 floats. A short write
    // changes only the front and leaves the rest as it was.
    const std::size_t n = std::min(count, static_cast<std::size_t>(u.size));
    float* to = values_.data() + u.offset;
    // Marked before the comparison, so writing the value already held still counts as set.
    u.set = true;
    // Vectors and scalars are set on every draw, mostly to what they hold: the
    // same bits keep the revision, so the recorder keeps its copy and batch.
    if (n == 4) {
        // XOR leaves a 1 bit wherever two floats differ, and OR gathers the four results, so one
        // test covers the whole vector.
        if (((bitsOf(to) ^ bitsOf(values)) | (bitsOf(to + 1) ^ bitsOf(values + 1)) |
             (bitsOf(to + 2) ^ bitsOf(values + 2)) | (bitsOf(to + 3) ^ bitsOf(values + 3))) == 0) {
            return;
        }
        std::memcpy(to, values, 4 * sizeof(float));
    } else if (n == 1) {
        if (bitsOf(to) == bitsOf(values)) return;
        to[0] = values[0];
    } else if (!copyIfChanged(to, values, n)) {
        return;
    }
    revision_ = nextRevision();
}

void ShaderProgram::setUniformLocationWith1i(GLint location, GLint i1) {
    // Integers are kept as floats, which is exact up to 16777216.
    const float v[] = {static_cast<float>(i1)};
    write(location, v, 1);
}
void ShaderProgram::setUniformLocationWith2i(GLint location, GLint i1, GLint i2) {
    const float v[] = {static_cast<float>(i1), static_cast<float>(i2)};
    write(location, v, 2);
}
void ShaderProgram::setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3) {
    const float v[] = {static_cast<float>(i1), static_cast<float>(i2), static_cast<float>(i3)};
    write(location, v, 3);
}
void ShaderProgram::setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4) {
    const float v[] = {static_cast<float>(i1), static_cast<float>(i2), static_cast<float>(i3), static_cast<float>(i4)};
    write(location, v, 4);
}
void ShaderProgram::setUniformLocationWith1f(GLint location, GLfloat f1) { write(location, &f1, 1); }
void ShaderProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2) {
    const float v[] = {f1, f2};
    write(location, v, 2);
}
void ShaderProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3) {
    const float v[] = {f1, f2, f3};
    write(location, v, 3);
}
void ShaderProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4) {
    const float v[] = {f1, f2, f3, f4};
    write(location, v, 4);
}
void ShaderProgram::setUniformLocationWith2fv(GLint location, const GLfloat* values, unsigned int count) {
    // The count is in vectors, so 3 means 6 floats here. Widening it before the multiplication
    // avoids a 32-bit overflow.
    write(location, values, std::size_t(count) * 2);
}
void ShaderProgram::setUniformLocationWith3fv(GLint location, const GLfloat* values, unsigned int count) {
    write(location, values, std::size_t(count) * 3);
}
void ShaderProgram::setUniformLocationWith4fv(GLint location, const GLfloat* values, unsigned int count) {
    write(location, values, std::size_t(count) * 4);
}
void ShaderProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrix, unsigned int count) {
    write(location, matrix, std::size_t(count) * 16);
}

bool ShaderProgram::hasUniform(const std::string& name) const { return locations_.count(name) != 0; }

std::vector<std::string> ShaderProgram::getUniformNames() const {
    std::vector<std::string> names;
    for (const auto& u : uniforms_) names.push_back(u.name);
    return names;
}

// Returns a copy of the whole storage, eight floats for a vec4[2], or an empty vector for an
// unknown name.
std::vector<float> ShaderProgram::getUniformValues(const std::string& name) const {
    auto it = locations_.find(name);
    if (it == locations_.end()) return {};
    const Uniform& u = uniforms_[static_cast<std::size_t>(it->second)];
    return std::vector<float>(values_.begin() + u.offset, values_.begin() + u.offset + u.size);
}

float ShaderProgram::getUniformFloat(const std::string& name, int component, float fallback) const {
    auto it = locations_.find(name);
    if (it == locations_.end()) return fallback;
    const Uniform& u = uniforms_[static_cast<std::size_t>(it->second)];
    // The component runs through the whole array: in a vec4[2], component 5 is the second
    // element's y.
    if (component < 0 || component >= u.size) return fallback;
    return values_[static_cast<std::size_t>(u.offset + component)];
}

int ShaderProgram::getUniformInt(const std::string& name, int fallback) const {
    // The fraction is cut off towards zero, and the fallback passes through a float as well.
    return static_cast<int>(getUniformFloat(name, 0, static_cast<float>(fallback)));
}

bool ShaderProgram::wasUniformSet(const std::string& name) const {
    auto it = locations_.find(name);
    return it != locations_.end() && uniforms_[static_cast<std::size_t>(it->second)].set;
}

// Gives the place in the value array, not the location the setters take; the two must not be
// mixed.
int ShaderProgram::getUniformOffset(const char* name) const {
    if (!name) return -1;
    auto it = locations_.find(name);
    return it == locations_.end() ? -1 : uniforms_[static_cast<std::size_t>(it->second)].offset;
}

}  // namespace engine
