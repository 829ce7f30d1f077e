/*
 * Grows or mirrors a rectangle in place, working on each axis separately.
 */
#include "Util/RectUtil.h"

#include <algorithm>

namespace Util {

void RectUtil::IncludePoint(engine::Rect& rect, float x, float y) {
    // An axis of negative size keeps these values: size (-1, -1) with point (3, 5) gives origin
    // (3, 5), size (0, 0).
    float minX = x, maxX = x, minY = y, maxY = y;
    if (!(rect.size.width < 0.f)) {
        minX = std::min(rect.getMinX(), x);
        maxX = std::max(rect.getMaxX(), x);
    }
    if (!(rect.size.height < 0.f)) {
        minY = std::min(rect.getMinY(), y);
        maxY = std::max(rect.getMaxY(), y);
    }
    rect.origin = engine::Point(minX, minY);
    rect.size = engine::Size(maxX - minX, maxY - minY);
}

void RectUtil::FlipY(engine::Rect& rect) { rect.origin.x = -rect.getMaxX(); }

}  // namespace Util
