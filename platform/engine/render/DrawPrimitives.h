#pragma once
// Immediate drawing of simple shapes from inside a node's draw(): points,
// lines, rectangles, polygons, circles, Bezier curves, and triangle strips
// and fans with a colour per vertex.
//
// Each call records one command through the draw recorder, in the drawing
// node's space (the recorder's current transform), with the position-colour
// program and the blend function set last (straight alpha, SRC_ALPHA,
// ONE_MINUS_SRC_ALPHA, by default). The
// one-colour shapes take the draw colour; solid rectangles and polygons take
// the colour they are given. Polygons are filled as a fan from the first
// vertex, so they must be convex (as a GL triangle fan).
//
// The draw colour (white), point size, line width (1 pixel each) and blend
// function are process-wide, as GL state is; the test kit's reset restores them.

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Node;

namespace DrawPrimitives {

void setDrawColor4F(float r, float g, float b, float a);
void setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
Color4F getDrawColor();
// Pixels.
void setPointSize(float size);
float getPointSize();
void setLineWidth(float width);
float getLineWidth();
void setBlendFunc(const BlendFunc& blend);
BlendFunc getBlendFunc();
// Commands name this node (DrawCommand::node); null by default.
void setOwner(const Node* node);
// White, 1-pixel points and lines, straight alpha, no owner.
void resetState();

void drawPoint(const Point& point);
void drawPoints(const Point* points, unsigned int count);
void drawLine(const Point& origin, const Point& destination);
// Outline of the axis-aligned rectangle with these opposite corners.
void drawRect(const Point& origin, const Point& destination);
void drawSolidRect(const Point& origin, const Point& destination, const Color4F& color);
// Outline; closed back to the first vertex when asked.
void drawPoly(const Point* vertices, unsigned int count, bool closePolygon);
void drawSolidPoly(const Point* vertices, unsigned int count, const Color4F& color);
// `angle` (radians) turns the start of the outline; the extra line runs to the centre.
void drawCircle(const Point& center, float radius, float angle, unsigned int segments, bool drawLineToCenter);
void drawSolidCircle(const Point& center, float radius, unsigned int segments, const Color4F& color);
// Open curves of `segments` lines.
void drawQuadBezier(const Point& origin, const Point& control, const Point& destination, unsigned int segments);
void drawCubicBezier(const Point& origin, const Point& control1, const Point& control2, const Point& destination,
                     unsigned int segments);
// GL_TRIANGLE_STRIP and GL_TRIANGLE_FAN, one colour per vertex; recorded as
// separate triangles.
void drawTriangleStrip(const Point* vertices, const Color4F* colors, unsigned int count);
void drawTriangleFan(const Point* vertices, const Color4F* colors, unsigned int count);

}  // namespace DrawPrimitives

}  // namespace engine
