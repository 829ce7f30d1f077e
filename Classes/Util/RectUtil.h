#pragma once
// Operations on the engine's rectangle (origin at the minimum corner).

#include "engine/base/Geometry.h"

namespace Util {

class RectUtil {
public:
    // Grows `rect` to contain the point. A negative width means the rectangle
    // holds no x yet: the x extent becomes the point's x alone (width 0);
    // likewise a negative height for y. Bounds are grown this way from a
    // rectangle of size (-1, -1).
    static void IncludePoint(engine::Rect& rect, float x, float y);
    static void IncludePoint(engine::Rect& rect, const engine::Point& p) { IncludePoint(rect, p.x, p.y); }
    // Mirrors across the vertical axis: x runs from -maxX to -minX; y and the
    // size stay.
    static void FlipY(engine::Rect& rect);
};

}  // namespace Util
