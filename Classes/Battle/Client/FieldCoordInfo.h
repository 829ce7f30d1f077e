#pragma once
// The drawn geometry of the battle field: field positions (column x, row y,
// height h, in cells) to points of the field layer in pixels and back, and
// the drawing order of a position.
//
// The field is a left and a right territory with a middle section between
// them. Each territory is a parallelogram of 60-pixel cells whose rows shift
// by 225/11 pixels sideways and upwards per row, both leaning towards the
// layer's centre line x = 0; the middle section is the trapezoid between
// them, its columns stretched evenly across it at every row. The bottom row
// lies at layer y = 84; one cell of height is 60 pixels.

#include <vector>

#include "Battle/Simulation/GridVector.h"
#include "engine/base/Geometry.h"

namespace Battle {
struct FieldInfo;
}

namespace BtlClient {

// A rectangle of field cells, as the floor lookup takes it.
struct FieldCellRect {
    float minX = 0.f;
    float minY = 0.f;
    float maxX = 0.f;
    float maxY = 0.f;
};

class FieldCoordInfo {
public:
    static constexpr float kCellPixelWidth = 60.f;
    static constexpr float kCellPixelDepth = 225.f / 11.f;
    static constexpr float kCellAltitude = 60.f;
    static constexpr float kBaseY = 84.f;
    static constexpr float kInvCellPixelDepth = 11.f / 225.f;
    static constexpr float kHalfCellPixelDepth = 112.5f / 11.f;
    static constexpr float kLeftCentreOffset = 30.f + 112.5f / 11.f;
    static constexpr float kRightCentreOffset = 30.f - 112.5f / 11.f;

    int depth = 0;
    int reserved = 0;
    int leftWidth = 0;
    int rightWidth = 0;
    int middleWidth = 0;
    float topGap = 0.f;
    float leftHalf = 0.f;
    float rightHalf = 0.f;
    float middleLeftEdge = 0.f;
    float middleRightEdge = 0.f;
    float middleScale = 1.f;

    void set(int depthRows, int left, int right, int middle, float gapAtTop);
    void set(const Battle::FieldInfo& fieldInfo);
    void setLeftOnly(int depthRows, int left) { set(depthRows, left, 0, 0, 0.f); }
    bool isLeftOnly() const { return rightWidth == 0; }

    // Columns of both territories and the middle section.
    int getTotalWidth() const { return leftWidth + middleWidth + rightWidth; }
    // A column of one side seen from the other.
    int mirrorColumn(int column) const { return getTotalWidth() - 1 - column; }

    static float getOneCellPixelWidth() { return kCellPixelWidth; }
    static float getOneCellPixelDepth() { return kCellPixelDepth; }
    static float getCellAtitudeOne() { return kCellAltitude; }

    // The distance from a half's outer bottom corner to the centre line.
    float getHalfFieldTexturePixelWidth(int width) const;

    // With `centre`, the centre of the cell whose lower-left corner `pos` names.
    void getLayerPos(engine::Point& out, const FXYH& pos, bool centre) const;
    // Nearer the front (larger y) draws later: max(10, 4000 - 4 * trunc(y * 10)).
    static int getLayerZOrder(const FXYH& pos);

    // The ground position whose cell centre lies under a layer point; false
    // outside the field.
    bool getFieldPos(FXYH& out, const engine::Point& point) const { return getFieldPosOnLand(out, point); }
    bool getFieldPosOnLand(FXYH& out, const engine::Point& point) const;
    // A point seen at `height` cells, snapped into the first rectangle that
    // holds its ground position within one cell on every side.
    bool getFieldPosOfFloor(FXYH& out, const engine::Point& point, const std::vector<FieldCellRect>& rects,
                            float height) const;
    // The candidate (entry + offset) nearest to a tapped point, its height at least 1.
    bool getCloseFxyhArrayPosWithPoint(FXYH& out, const engine::Point& point, const std::vector<FXYH>& positions,
                                       const FXYH& offset) const;
    // The candidate (entry + offset) nearest to a field position.
    bool getCloseFxyhArrayPosWithMyPos(FXYH& out, const FXYH& myPos, const std::vector<FXYH>& positions,
                                       const FXYH& offset) const;

    // A layer point relative to the screen centre, in screen pixels, through
    // the live field layer's scroll and zoom; (0, 0) without a field layer.
    static engine::Point CalcPointOnScreen(const engine::Point& point);

    void getGridBasePointL(engine::Point& out) const { out = engine::Point(-leftHalf, kBaseY); }
    void getGridBasePointR(engine::Point& out) const { out = engine::Point(middleRightEdge, kBaseY); }

private:
    // Layer x of a column boundary on a row, corner-based.
    float columnX(float x, float y) const;
};

}  // namespace BtlClient
