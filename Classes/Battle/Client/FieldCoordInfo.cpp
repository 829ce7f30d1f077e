/*
 * Converts between field cells and layer points for a field made of a left territory, a middle
 * strip and a right territory, whose rows draw closer together with depth. set must run first,
 * since it derives the edges and scale that the conversions read. getLayerPos goes from cell to
 * point. getFieldPosOnLand goes back by asking getLayerPos, through columnX, where the strip
 * borders lie at that row and interpolating between them. The floor lookup and the pick by point
 * take the height off the point first and then use that inverse.
 */
#include "Battle/Client/FieldCoordInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Simulation/FieldInfo.h"
#include "engine/scene/Director.h"

namespace BtlClient {

void FieldCoordInfo::set(int depthRows, int left, int right, int middle, float gapAtTop) {
    depth = depthRows;
    reserved = 0;
    leftWidth = left;
    rightWidth = right;
    middleWidth = middle;
    topGap = gapAtTop;
    // Needs depth and topGap already stored, because the helper reads both; so these lines must
    // stay below those assignments.
    leftHalf = getHalfFieldTexturePixelWidth(leftWidth);
    rightHalf = getHalfFieldTexturePixelWidth(rightWidth);
    // The middle's edges at row 0. The territory widths cancel out, leaving depth *
    // kCellPixelDepth + topGap / 2 on each side of x = 0.
    middleLeftEdge = 0.f - leftHalf + static_cast<float>(leftWidth) * kCellPixelWidth;
    middleRightEdge = rightHalf - static_cast<float>(rightWidth) * kCellPixelWidth;
    // A field without a middle gets a scale of 1 instead of a division by zero.
    middleScale = middleWidth != 0 ? 1.f / static_cast<float>(middleWidth) : 1.f;
}

void FieldCoordInfo::set(const Battle::FieldInfo& fieldInfo) {
    set(fieldInfo.iDepth, fieldInfo.iLTrr, fieldInfo.iRTrr, fieldInfo.iGlac, fieldInfo.fGlTop);
}

float FieldCoordInfo::getHalfFieldTexturePixelWidth(int width) const {
    return static_cast<float>(width) * kCellPixelWidth + static_cast<float>(depth) * kCellPixelDepth +
           topGap * 0.5f;
}

void FieldCoordInfo::getLayerPos(engine::Point& out, const FXYH& pos, bool centre) const {
    // The strip is chosen by x + 0.5, the middle of the cell: with leftWidth 5, x = 4.4 is still
    // left and x = 4.5 already middle. Without centring, neighbouring formulas give the same point
    // on their shared border, so nothing jumps there.
    const int ix = static_cast<int>(pos.x + 0.5f);
    const float c = centre ? 0.5f : 0.f;
    float x;
    if (ix < leftWidth) {
        x = -leftHalf + pos.x * kCellPixelWidth + pos.y * kCellPixelDepth;
        if (centre) x += kLeftCentreOffset;
    } else if (isLeftOnly() || ix < leftWidth + middleWidth) {
        // Both edges move inward by s, so at y = depth the middle has narrowed to topGap. x is
        // then shared out between the edges. Centring works through c here, as the column width
        // changes with the row; the side strips add a fixed offset instead.
        const float s = (pos.y + c) * kCellPixelDepth;
        const float a = middleLeftEdge + s;
        const float b = middleRightEdge - s;
        x = a + (b - a) * (pos.x + c - static_cast<float>(leftWidth)) * middleScale;
    } else {
        x = middleRightEdge + (pos.x - static_cast<float>(leftWidth + middleWidth)) * kCellPixelWidth -
            pos.y * kCellPixelDepth;
        if (centre) x += kRightCentreOffset;
    }
    float y = kBaseY + pos.y * kCellPixelDepth + pos.h * kCellAltitude;
    if (centre) y += kHalfCellPixelDepth;
    out = engine::Point(x, y);
}

// Falls by 4 for each tenth of a row: y = 2.5 gives 4000 - 4 * 25 = 3900. It never goes below 10,
// however deep the row.
int FieldCoordInfo::getLayerZOrder(const FXYH& pos) {
    return std::max(10, 4000 - 4 * static_cast<int>(pos.y * 10.f));
}

float FieldCoordInfo::columnX(float x, float y) const {
    engine::Point p;
    getLayerPos(p, FXYH(x, y, 0.f), false);
    return p.x;
}

bool FieldCoordInfo::getFieldPosOnLand(FXYH& out, const engine::Point& point) const {
    // At ground height the layer's y depends on the row alone, so the row is found first and the
    // columns are then measured at that row. out is written even when the method goes on to return
    // false.
    out = FXYH(0.f, (point.y - kBaseY) * kInvCellPixelDepth, 0.f);
    const float y = out.y;
    // Accepts two rows beyond either end, as the next test does for columns. Written as a negation
    // so that a NaN row is refused too.
    if (!(y > -2.f && y < static_cast<float>(depth) + 2.f)) return false;

    const int end = isLeftOnly() ? leftWidth : getTotalWidth();
    if (point.x <= columnX(-2.f, y) || point.x >= columnX(static_cast<float>(end + 2), y)) return false;

    const float L = static_cast<float>(leftWidth);
    const float M = static_cast<float>(middleWidth);
    const float R = static_cast<float>(rightWidth);
    const float x0 = columnX(0.f, y);
    const float x1 = columnX(L, y);
    float x;
    if (point.x < x1) {
        // With a left width of 5, borders at -100 and 0 and a point at -40, this gives 60 / 100 *
        // 5 = 3. A point in the margin comes out below 0.
        x = (point.x - x0) / (x1 - x0) * L;
    } else if (isLeftOnly()) {
        // Nothing of a left-only field lies beyond its left territory.
        return false;
    } else {
        const float x2 = columnX(L + M, y);
        const float x3 = columnX(L + M + R, y);
        if (point.x < x2) {
            x = L + (point.x - x1) / (x2 - x1) * M;
        } else {
            x = L + M + (point.x - x2) / (x3 - x2) * R;
        }
    }
    // A territory of zero width makes its two borders equal and the division infinite or NaN; such
    // points are refused here.
    if (!std::isfinite(x)) return false;
    // Cell positions count from the cell's middle: a point at 3.5 between the borders is returned
    // as 3.
    out = FXYH(x - 0.5f, y - 0.5f, 0.f);
    return true;
}

bool FieldCoordInfo::getFieldPosOfFloor(FXYH& out, const engine::Point& point, const std::vector<FieldCellRect>& rects,
                                        float height) const {
    if (rects.empty()) return false;
    FXYH ground;
    // A raised floor is drawn higher by its altitude, so that much is taken off the point to find
    // the ground beneath it.
    if (!getFieldPosOnLand(ground, engine::Point(point.x, point.y - height * kCellAltitude))) return false;
    for (const FieldCellRect& r : rects) {
        // Each rectangle is widened by one cell, and the first match in list order wins, not the
        // nearest.
        if (ground.x < r.minX - 1.f || ground.x > r.maxX + 1.f) continue;
        if (ground.y < r.minY - 1.f || ground.y > r.maxY + 1.f) continue;
        // Pulls the position back inside, stopping 0.1 short of the far edge: for a span of 2 to
        // 5, ground 6 gives 4.9 and 1.5 gives 2.
        out.x = std::max(r.minX, std::min(r.maxX - 0.1f, ground.x));
        out.y = std::max(r.minY, std::min(r.maxY - 0.1f, ground.y));
        out.h = height;
        return true;
    }
    return false;
}

bool FieldCoordInfo::getCloseFxyhArrayPosWithPoint(FXYH& out, const engine::Point& point,
                                                   const std::vector<FXYH>& positions, const FXYH& offset) const {
    bool found = false;
    float best = 0.f;
    for (const FXYH& entry : positions) {
        const FXYH candidate = entry + offset;
        FXYH ground;
        // Each candidate has its own height, so the ground position is worked out anew for each
        // one.
        if (!getFieldPosOnLand(ground, engine::Point(point.x, point.y - candidate.h * kCellAltitude))) continue;
        const float dx = std::fabs(ground.x - candidate.x);
        const float dy = std::fabs(ground.y - candidate.y);
        if (dx > 1.75f || dy > 1.75f) continue;
        // The nearest by dx + dy wins, and the earlier entry keeps a tie.
        if (!found || dx + dy < best) {
            found = true;
            best = dx + dy;
            out = candidate;
        }
    }
    // A found position is raised to a height of at least 1; with none found, out keeps the
    // caller's value.
    if (found) out.h = std::max(out.h, 1.f);
    return found;
}

bool FieldCoordInfo::getCloseFxyhArrayPosWithMyPos(FXYH& out, const FXYH& myPos, const std::vector<FXYH>& positions,
                                                   const FXYH& offset) const {
    bool found = false;
    float best = 0.f;
    for (const FXYH& entry : positions) {
        const FXYH candidate = entry + offset;
        const FXYH d = (candidate - myPos).getAbsolute();
        // Height must be within 0.75 as well, but it plays no part in the ranking below, which
        // adds only x and y.
        if (d.h > 0.75f || d.x > 0.75f || d.y > 0.75f) continue;
        if (!found || d.x + d.y < best) {
            found = true;
            best = d.x + d.y;
            out = candidate;
        }
    }
    if (!found) std::puts("FieldCoordInfo::getCloseFxyhArrayPosWithMyPos : not find cell");
    return found;
}

engine::Point FieldCoordInfo::CalcPointOnScreen(const engine::Point& point) {
    const BattleFieldLayer* field = BattleFieldLayer::mpInstance;
    if (!field) return engine::Point(0.f, 0.f);
    const Util::TouchesController& view = field->getTouchesController();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Point p = point + view.getScrollPos();
    // The result is measured from the screen's centre, so it is taken off before scaling. With x
    // 600, scroll 100, a window 1000 wide and scale 2, this gives (700 - 500) * 2 = 400.
    return engine::Point(p.x - win.width / 2.f, p.y - win.height / 2.f) * view.getScale();
}

}  // namespace BtlClient
