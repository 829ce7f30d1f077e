#pragma once
// Shader programs by key, holding one reference each. The built-in programs
// are there from the first use (and again after a reset):
//
//   kShaderPositionTextureColor           texel x vertex colour (sprites, batches)
//   kShaderPositionTextureColorAlphaTest  the same, discarding alpha <= CC_alpha_value
//   kShaderPositionColor                  vertex colour (coloured primitives, colour layers)
//   kShaderPositionTexture                texel
//   kShaderPositionTextureUColor          texel x u_color
//   kShaderPositionTextureA8Color         vertex colour with texel alpha (glyphs)
//   kShaderPositionUColor                 u_color (one-colour primitives)
//   kShaderPositionLengthTextureColor     vertex colour inside length(uv) <= 1 (round segment ends)
//
// Each comes with its GLSL text, its attribute bindings and a CPU fragment
// function for the rasteriser.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class ShaderProgram;

inline constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
inline constexpr const char* kShaderPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
inline constexpr const char* kShaderPositionColor = "ShaderPositionColor";
inline constexpr const char* kShaderPositionTexture = "ShaderPositionTexture";
inline constexpr const char* kShaderPositionTextureUColor = "ShaderPositionTexture_uColor";
inline constexpr const char* kShaderPositionTextureA8Color = "ShaderPositionTextureA8Color";
inline constexpr const char* kShaderPositionUColor = "ShaderPosition_uColor";
inline constexpr const char* kShaderPositionLengthTextureColor = "ShaderPositionLengthTexureColor";

class ShaderCache {
public:
    static ShaderCache* getInstance();
    ShaderCache(const ShaderCache&) = delete;
    ShaderCache& operator=(const ShaderCache&) = delete;

    // Retains the program; a program already under `key` is released and replaced.
    void addProgram(ShaderProgram* program, const std::string& key);
    // Null when absent.
    ShaderProgram* programForKey(const std::string& key) const;
    bool hasProgram(const std::string& key) const { return programs_.count(key) != 0; }
    void removeProgramForKey(const std::string& key);

    // Puts the built-in programs (back) in place, as new objects.
    void loadDefaultShaders();
    void reloadDefaultShaders() { loadDefaultShaders(); }

    std::vector<std::string> getKeys() const;

    // Changes whenever a key gets, loses or changes its program (never 0).
    uint64_t getRevision() const { return revision_; }

private:
    ShaderCache() = default;
    void removeAll();
    // The reset: what loadDefaultShaders gives after removeAll, keeping the
    // built-in copies nothing touched.
    void restoreDefaults();
    void addMissingDefaults();

    std::map<std::string, ShaderProgram*> programs_;
    uint64_t revision_ = 1;
};

// One key's program for a draw that asks every frame: looked up again only
// after the cache changed.
class ShaderLookup {
public:
    explicit ShaderLookup(const char* key) : key_(key) {}
    ShaderProgram* get() {
        ShaderCache* cache = ShaderCache::getInstance();
        if (revision_ != cache->getRevision()) {
            program_ = cache->programForKey(key_);
            revision_ = cache->getRevision();
        }
        return program_;
    }

private:
    const char* key_;
    uint64_t revision_ = 0;
    ShaderProgram* program_ = nullptr;
};

}  // namespace engine
