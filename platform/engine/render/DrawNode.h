#pragma once
// A node that keeps shapes it was asked to draw (dots, thick segments with
// round ends, polygons with a fill and a border) and records them all as one
// triangle command every frame, until clear().
//
// Vertices are kept in the node's own space. The program is
// kShaderPositionLengthTextureColor: a vertex's uv says how far it lies from
// the shape's centre line in radii, and fragments with length(uv) > 1 come
// out transparent, which rounds dots and segment ends. That program
// premultiplies the colour by its alpha, so the blend is (ONE,
// ONE_MINUS_SRC_ALPHA). Colours are stored as given; the node's opacity and
// colour do not change them.

#include <vector>

#include "engine/base/Color.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override;

    // A filled disc: two triangles around `position`.
    void drawDot(const Point& position, float radius, const Color4F& color);
    // A band `radius` wide on each side of the line with half-disc ends: six triangles.
    void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
    // A convex polygon filled as a fan; with borderWidth > 0 and a visible
    // border colour, each edge is also drawn as a segment of that radius.
    void drawPolygon(const Point* vertices, unsigned int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void clear();

    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }

    // Triangles (three vertices each) in the node's space, in drawing order.
    const std::vector<V3F_C4B_T2F>& getVertices() const { return vertices_; }

    void draw() override;

protected:
    DrawNode() = default;

private:
    void push(const Point& p, const Color4B& c, float u, float v);

    std::vector<V3F_C4B_T2F> vertices_;
    BlendFunc blendFunc_ = BlendFunc::alphaPremultiplied();
};

}  // namespace engine
