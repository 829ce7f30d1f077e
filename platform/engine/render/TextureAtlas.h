#pragma once
// A texture and a buffer of quads drawn with it in one command. The buffer
// has a capacity (grown on demand by inserts) and a count of quads in use;
// getQuads() is writable, so code may fill quads directly.

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Texture2D;

class TextureAtlas : public Ref {
public:
    static TextureAtlas* create(const std::string& file, unsigned int capacity);
    static TextureAtlas* createWithTexture(Texture2D* texture, unsigned int capacity);
    ~TextureAtlas() override;

    bool initWithFile(const std::string& file, unsigned int capacity);
    bool initWithTexture(Texture2D* texture, unsigned int capacity);

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);

    unsigned int getTotalQuads() const { return totalQuads_; }
    unsigned int getCapacity() const { return static_cast<unsigned int>(quads_.size()); }
    V3F_C4B_T2F_Quad* getQuads() { return quads_.data(); }
    const V3F_C4B_T2F_Quad* getQuads() const { return quads_.data(); }

    // index < capacity; the quads in use grow to cover it.
    void updateQuad(const V3F_C4B_T2F_Quad* quad, unsigned int index);
    // Shifts the quads from `index` up by one; grows the capacity when full.
    void insertQuad(const V3F_C4B_T2F_Quad* quad, unsigned int index);
    void removeQuadAtIndex(unsigned int index);
    void removeQuadsAtIndex(unsigned int index, unsigned int amount);
    void removeAllQuads() { totalQuads_ = 0; }
    // Never below the quads in use; false when asked to shrink below them.
    bool resizeCapacity(unsigned int capacity);
    // Sets the quads in use (at most the capacity); new ones are zeroed.
    void setTotalQuads(unsigned int count);

    // Set when the quads changed (a GPU buffer would be refilled); drawing clears it.
    bool isDirty() const { return dirty_; }
    void setDirty(bool dirty) { dirty_ = dirty; }

    // Records the quads in use (or n from `start`) with the given state's
    // program, blend and node; the texture is the atlas's.
    void drawQuads(const DrawState& state);
    void drawNumberOfQuads(const DrawState& state, unsigned int n, unsigned int start = 0);

private:
    TextureAtlas() = default;

    Texture2D* texture_ = nullptr;
    std::vector<V3F_C4B_T2F_Quad> quads_;
    unsigned int totalQuads_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
