#pragma once
// Baked quads: per frame of a composition, the model-space corners, alpha
// and texture-coordinate index of every layer quad, back to front. Texture
// coordinates live once in a shared de-duplicating table.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"

namespace AEAnm {

struct QuadVertices {
    engine::Vertex2F bl, br, tl, tr;
    int texIndex = 0;
    uint8_t alpha = 255;

    // The four positions and the bottom-left corner's alpha.
    void backup(const engine::V3F_C4B_T2F_Quad& quad);
    // Positions, and the alpha into all four corners (z and RGB untouched).
    void setup(engine::V3F_C4B_T2F_Quad& quad) const { setupWithConstAlpha(quad, alpha); }
    // Inline: every frame of every model writes each of its quads through here.
    void setupWithConstAlpha(engine::V3F_C4B_T2F_Quad& quad, uint8_t a) const {
        quad.bl.vertices.x = bl.x;
        quad.bl.vertices.y = bl.y;
        quad.br.vertices.x = br.x;
        quad.br.vertices.y = br.y;
        quad.tl.vertices.x = tl.x;
        quad.tl.vertices.y = tl.y;
        quad.tr.vertices.x = tr.x;
        quad.tr.vertices.y = tr.y;
        quad.bl.colors.a = quad.br.colors.a = quad.tl.colors.a = quad.tr.colors.a = a;
    }
    void setupWithScaleAndOffset(engine::V3F_C4B_T2F_Quad& quad, float s, const engine::Point& offset) const;
    static void setupPlusColor3B(engine::V3F_C4B_T2F_Quad& quad, const engine::Color3B& rgb);
    // A degenerate quad that draws nothing.
    static void SetNoDraw(engine::V3F_C4B_T2F_Quad& quad, float z);
    void debugCout() const;
};

struct QuadTexCoords {
    engine::Tex2F bl, br, tl, tr;

    void backup(const engine::V3F_C4B_T2F_Quad& quad);
    void setup(engine::V3F_C4B_T2F_Quad& quad) const {
        quad.bl.texCoords = bl;
        quad.br.texCoords = br;
        quad.tl.texCoords = tl;
        quad.tr.texCoords = tr;
    }
    bool operator==(const QuadTexCoords& o) const { return bl == o.bl && br == o.br && tl == o.tl && tr == o.tr; }
    bool operator!=(const QuadTexCoords& o) const { return !(*this == o); }
    // The coordinates of a sprite of that frame; false when it does not exist.
    static bool GetWithSpriteFrameName(QuadTexCoords& out, const std::string& frameName);
    void debugCout() const;
};

class QuadTexCoordsArray {
public:
    virtual ~QuadTexCoordsArray() = default;
    virtual void clear() { list_.clear(); }
    // The index of an equal entry, else the index of the appended one.
    virtual int setQuadTexCoords(const QuadTexCoords& coords);
    // Null outside the list.
    virtual const QuadTexCoords* getQuadTexCoords(int index) const;
    // -1 when absent (exact comparison).
    virtual int getIndex(const QuadTexCoords& coords) const;
    virtual void releaseAll() { list_.clear(); }

    int size() const { return static_cast<int>(list_.size()); }

private:
    std::vector<QuadTexCoords> list_;
};

// One baked composition.
class QuadArray {
public:
    struct Info {
        int count = 0;
        std::vector<QuadVertices> quads;
    };

    // One frame from batch quads (in draw order).
    void appendQuadVertices(QuadTexCoordsArray& texCoords, const std::vector<engine::V3F_C4B_T2F_Quad>& quads);
    // Clamped to 0..frames-1; 0 and null without frames. Asked by every draw of a model.
    int getQuadDataCount(int frame) const {
        const Info* info = frameAt(frame);
        return info ? info->count : 0;
    }
    const QuadVertices* getTopQuadVertex(int frame) const {
        const Info* info = frameAt(frame);
        return info && !info->quads.empty() ? info->quads.data() : nullptr;
    }
    int getFrameCount() const { return static_cast<int>(frames_.size()); }
    int getMaxQuadCount() const { return maxQuadCount_; }
    // Every corner of every frame; always holds the origin.
    const engine::Rect& getMaxRect() const { return maxRect_; }
    void releaseAll();
    // Frames and the largest count only (names and rectangle stay).
    void clearFrames();

    void setTextureFileName(const std::string& name) { textureFileName_ = name; }
    const std::string& getTextureFileName() const { return textureFileName_; }
    void setDmyAtlasName(const std::string& name) { dmyAtlasName_ = name; }
    const std::string& getDmyAtlasName() const { return dmyAtlasName_; }

private:
    const Info* frameAt(int frame) const {
        if (frames_.empty()) return nullptr;
        if (frame < 0) frame = 0;
        if (frame >= getFrameCount()) frame = getFrameCount() - 1;
        return &frames_[static_cast<std::size_t>(frame)];
    }

    std::string textureFileName_;
    std::string dmyAtlasName_;
    int maxQuadCount_ = 0;
    std::vector<Info> frames_;
    engine::Rect maxRect_;
};

}  // namespace AEAnm
