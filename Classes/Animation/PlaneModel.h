#pragma once
// Flat textured models (castle walls, gates, rubble): the textured quad
// faces of a small Wavefront OBJ subset, textured from the sprite frames of
// one atlas, sorted by depth and drawn in one indexed call through the tint
// program. Faces under objects named "#..." are not drawn but kept as named
// marker points.
//
// The vertex and index buffers are our stand-ins for GL buffer objects: the
// vertex buffer is refilled from the quads only when dirty, and a draw reads
// its triangles through the 16-bit index buffer, so a model holds at most
// kMaxQuadCount quads.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GUI/Shader/MonochromaticProtocol.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {
class Texture2D;
}

class PlaneModel : public engine::Node, public MonochromaticProtocol {
public:
    // 65536 vertices, the reach of a 16-bit index.
    static constexpr int kMaxQuadCount = 16384;

    struct _quadData {
        engine::Vertex3F vertices[4];
        engine::Tex2F texCoords[4];
        engine::Color4B colors[4];
        std::string material;
        float depth = 0.f;

        _quadData() { clear(); }
        void clear();
    };

    struct NodePos {
        std::string name;
        float x = 0.f;
        float y = 0.f;
        float z = 0.f;
    };

    // Null when the texture is not cached under textureKey, the file cannot
    // be read or it yields no drawable quad (or too many).
    static PlaneModel* createOBJ(const char* objFile, const char* textureKey, const char* plistFile,
                                 const engine::Color3B& colour);
    // materialMap: the first key (in key order) found in a material name has
    // its first occurrence replaced by the value.
    static PlaneModel* createOBJ(const char* objFile, const char* textureKey, const char* plistFile,
                                 const engine::Color3B& colour, const std::map<std::string, std::string>& materialMap);
    static PlaneModel* create();

    ~PlaneModel() override;
    bool init() override;

    // False for no quads or more than kMaxQuadCount.
    bool initWithQDAAndTex(const std::vector<_quadData>& quads, engine::Texture2D* texture,
                           const std::vector<NodePos>& nodes);
    // True when at least one drawable quad was read; quads come out sorted
    // by depth, smallest first.
    static bool AnalysisOBJ(std::vector<_quadData>& quads, std::vector<NodePos>& nodes, const std::string& text,
                            const std::map<std::string, std::string>& materialMap);

    // Appends the points whose name begins with header / equals name, in file order.
    void getNodePosWithNodeHeader(std::vector<NodePos>& out, const std::string& header) const;
    void getNodeVertexOfAll(std::vector<engine::Vertex3F>& out, const std::string& name) const;

    void setShaderProgram(engine::ShaderProgram* program) override;
    void draw() override;
    void visit() override;
    void setMonochromaticShader() override;
    bool hasETC1Alpha() const override;

    void setTexture(engine::Texture2D* texture);
    engine::Texture2D* getTexture() const { return texture_; }
    int getQuadCount() const { return quadCount_; }
    // The quads as drawn: tl, bl, tr, br, in depth order.
    const std::vector<engine::V3F_C4B_T2F_Quad>& getQuads() const { return quads_; }
    const std::vector<uint16_t>& getIndices() const { return indices_; }
    // The content size is the size of the bounds.
    const engine::Rect& getBounds() const { return bounds_; }
    const std::vector<NodePos>& getNodePositions() const { return nodePos_; }
    const engine::BlendFunc& getBlendFunc() const { return blendFunc_; }
    bool isDirty() const { return dirty_; }
    // Times the vertex buffer was filled (creation, background returns, dirty draws).
    int getVertexUploadCount() const { return uploads_; }
    bool hasBuffers() const { return buffersVBO_[0] != 0 && buffersVBO_[1] != 0; }

    // The buffers are gone with the context after a return from the background.
    void listenBackToForeground(engine::Ref* sender);

protected:
    PlaneModel() = default;

private:
    void setupQuads(const std::vector<_quadData>& quads);
    void setupIndices();
    void setupVBO();
    void drawQuads();

    engine::GLuint buffersVBO_[2] = {0, 0};
    int quadCount_ = 0;
    std::vector<engine::V3F_C4B_T2F_Quad> quads_;
    std::vector<uint16_t> indices_;
    engine::Texture2D* texture_ = nullptr;
    engine::BlendFunc blendFunc_ = engine::BlendFunc::alphaNonPremultiplied();
    bool dirty_ = false;
    engine::Rect bounds_;
    std::vector<NodePos> nodePos_;
    bool observing_ = false;

    // What the GPU side holds: the uploaded vertices, and the triangles a
    // draw reads through the index buffer (kept between frames).
    std::vector<engine::V3F_C4B_T2F_Quad> vertexBuffer_;
    std::vector<engine::V3F_C4B_T2F_Quad> moved_;
    std::vector<engine::V3F_C4B_T2F> drawn_;
    int uploads_ = 0;
};
