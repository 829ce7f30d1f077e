#pragma once
// A coloured solid polygon (kind 0) or a set of line segments (kind 1, each
// two consecutive points) drawn with the engine's primitives, for debug and
// field drawing. DrawPrimitive is a plain object owned by its creator;
// DrawPrimitiveNode is a node that draws one.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace Util {

class DrawPrimitive {
public:
    enum Kind { kSolidPolygon = 0, kLines = 1 };

    DrawPrimitive() = default;
    DrawPrimitive(const DrawPrimitive& other);
    DrawPrimitive& operator=(const DrawPrimitive& other);
    virtual ~DrawPrimitive();

    // New primitives owned by the caller.
    static DrawPrimitive* createSolidCuboid(const engine::Rect& rect, const engine::Color4F& color);
    static DrawPrimitive* createLine(const engine::Point& a, const engine::Point& b, const engine::Color4F& color);
    static DrawPrimitive* createSolidPolygon(const engine::Point* points, int count, const engine::Color4F& color);

    // Corners (minX, maxY), (minX, minY), (maxX, minY), (maxX, maxY).
    bool initSolidCuboid(const engine::Rect& rect, const engine::Color4F& color);
    bool initLine(const engine::Point& a, const engine::Point& b, const engine::Color4F& color);
    bool initSolidPolygon(const engine::Point* points, int count, const engine::Color4F& color);

    // Overwrites the first n points; nothing when n is above the count.
    void setPoints(const engine::Point* points, int n);
    void setColor3B(const engine::Color3B& color);
    void setOpacity(uint8_t opacity);
    void draw() const;
    void releaseAll();

    int getKind() const { return mKind; }
    const engine::Color4F& getColor() const { return mColor; }
    int getPointCount() const { return mPointCount; }
    const engine::Point* getPoints() const { return mPoints; }

private:
    void assignPoints(const engine::Point* points, int count);

    int mKind = kSolidPolygon;
    engine::Color4F mColor{1.f, 1.f, 1.f, 1.f};
    int mPointCount = 0;
    engine::Point* mPoints = nullptr;
};

class DrawPrimitiveNode : public engine::Node {
public:
    static DrawPrimitiveNode* createSolidCuboid(const engine::Rect& rect, const engine::Color4F& color);
    static DrawPrimitiveNode* createSolidPolygon(const engine::Point* points, int count,
                                                 const engine::Color4F& color);
    void draw() override;
    DrawPrimitive& getPrimitive() { return mPrimitive; }

protected:
    DrawPrimitiveNode() = default;

private:
    static DrawPrimitiveNode* make();
    DrawPrimitive mPrimitive;
};

}  // namespace Util
