#pragma once
// The small HP bar above a damageable draw node, drawn from flat rectangles
// and lines: one pixel per 2048 HP, a black frame, the fill in the team's
// colour (1 red for the viewer's team, 2 blue for the other, else white).
// The split form shows the bar in equal segments.

#include <memory>
#include <vector>

#include "Util/DrawPrimitive.h"
#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace BtlClient {

class HpGauge : public engine::Node {
public:
    // Frame A (taller than the bar), frame B (wider) and the fill; each may be missing.
    struct Pieces {
        std::unique_ptr<Util::DrawPrimitive> frameA;
        std::unique_ptr<Util::DrawPrimitive> frameB;
        std::unique_ptr<Util::DrawPrimitive> fill;
        void release();
        void draw() const;
    };

    // Type 1: a bar split in 3; any other: a plain bar. Null when init fails.
    static HpGauge* create(int type);
    bool init() override;
    void draw() override;

    virtual void setHp(int hp, int maxHp, int colourType);
    void visibleOn() { setVisible(true); }
    void visibleOff() { setVisible(false); }
    void releaseAll() { pieces.release(); }

protected:
    HpGauge() = default;
    static engine::Color4F colourOf(int colourType);
    static std::unique_ptr<Util::DrawPrimitive> solid(float x, float y, float w, float h,
                                                      const engine::Color4F& colour);
    // A 1-pixel fill is a line from (x, y) to (x, y + h); a wider one a rectangle.
    static std::unique_ptr<Util::DrawPrimitive> fillOf(int fill, float x, float y, float h,
                                                       const engine::Color4F& colour);
    // Empties the gauge; with a maximum of at least 1, the bar width in
    // pixels and its filled part (true).
    bool restart(int hp, int maxHp, int& width, int& fill);
    // Draws with the bar's blending (colours taken as premultiplied).
    void drawWith(const std::vector<Pieces>* segments);

    Pieces pieces;
    int height = 4;
    int border = 1;
    int shift = 11;
};

class SplitHpGauge : public HpGauge {
public:
    void initSplitCount(int count);
    void setHp(int hp, int maxHp, int colourType) override;
    void draw() override;

protected:
    friend class HpGauge;
    SplitHpGauge() = default;

    std::vector<Pieces> segments;
};

}  // namespace BtlClient
