#pragma once
// The cell grid of a battle field, in the field's floor plane: the lines
// between cells (when switched on), one pulsing bold line that glides to a
// new place over 10 frames, and flashes of filled cell rectangles.
//
// A FieldQuadPolygon is one such filled quadrilateral over a rectangle of
// cells. Its colour and opacity are its own: they never cascade from a
// parent, so a fading flash is not dimmed or tinted by the node it sits on.

#include <memory>
#include <vector>

#include "Battle/Simulation/GridVector.h"
#include "Util/DrawPrimitive.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace Util {
class BoldLine;
}

namespace BtlClient {
class FieldCoordInfo;
}

namespace BattleFieldLayerComponent {

class FieldQuadPolygon : public engine::Node {
public:
    // The rectangle (from.x, from.y) to (to.x, to.y) at height from.h, white; null on failure.
    static FieldQuadPolygon* create(const BtlClient::FieldCoordInfo& coords, const FXYH& from, const FXYH& to);
    ~FieldQuadPolygon() override;
    void draw() override;

    void setColor(const engine::Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool value) override { opacityModifyRGB = value; }
    bool isOpacityModifyRGB() const override { return opacityModifyRGB; }
    // Cascading stays off; what a parent passes down is ignored.
    void setCascadeColorEnabled(bool) override {}
    void setCascadeOpacityEnabled(bool) override {}
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    // Layer points of the four corners.
    const Util::DrawPrimitive* getPrimitive() const { return primitive.get(); }

protected:
    FieldQuadPolygon() = default;

    bool opacityModifyRGB = false;
    bool dirty = true;
    std::unique_ptr<Util::DrawPrimitive> primitive;
};

class Grid : public engine::Node {
public:
    static constexpr int kBoldLineZOrder = 2;
    static constexpr int kGlideFrames = 10;

    static Grid* create();
    ~Grid() override;
    bool init() override;
    void draw() override;
    void update(float dt) override;

    void setGridOn(const BtlClient::FieldCoordInfo& coords);
    void setGridOff();
    bool isGridOn() const { return lineVertices != nullptr; }
    void setLineColour(const engine::Color4F& colour) { lineColour = colour; }
    const engine::Color4F& getLineColour() const { return lineColour; }
    int getLineVertexCount() const { return lineVertexCount; }
    const engine::Point* getLineVertices() const { return lineVertices; }

    void setLine(const BtlClient::FieldCoordInfo& coords, const FXYH& from, const FXYH& to,
                 const engine::Color3B& colour, float width);
    void setLineOff();
    Util::BoldLine* getBoldLine() const { return boldLine; }
    int getGlideSteps() const { return glideSteps; }

    // With hold 0 the flash shows at once at alpha and fades after the delay;
    // otherwise it fades in over hold x 0.2 s after the delay, holds, and fades.
    FieldQuadPolygon* flashSquare(const BtlClient::FieldCoordInfo& coords, const FXYH& from, const FXYH& to,
                                  const engine::Color3B& colour, uint8_t alpha, float delay, float hold);
    // Repeats until the caller removes it.
    FieldQuadPolygon* flashSquareLoop(const BtlClient::FieldCoordInfo& coords, const FXYH& from, const FXYH& to,
                                      const engine::Color3B& colour, uint8_t alpha, float delay, float hold);

protected:
    Grid() = default;
    void makeVertices(const BtlClient::FieldCoordInfo& coords);
    void releaseVertices();

    engine::Point* lineVertices = nullptr;
    int lineVertexCount = 0;
    engine::Color4F lineColour{1.f, 1.f, 1.f, 1.f};
    Util::BoldLine* boldLine = nullptr;
    engine::Point boldLineFrom;
    engine::Point boldLineTo;
    int glideSteps = 0;
};

}  // namespace BattleFieldLayerComponent
