#pragma once
// The small HP bar above a damageable draw node, drawn from flat rectangles
// and lines: one pixel per 2048 HP, a black frame, the fill in the team's
// colour (1 red for the viewer's team, 2 blue for the other, else white).
// The split form shows the bar in equal segments.
//
// The bar's vertices are made when its HP is set; a draw hands them over as
// they are, the rectangles (two triangles each, as a fan from the top-left
// corner) in one command and a one-pixel fill as a line.

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/DrawRecorder.h"
#include "engine/scene/Node.h"

namespace BtlClient {

class HpGauge : public engine::Node {
public:
    // Type 1: a bar split in 3; any other: a plain bar. Null when init fails.
    static HpGauge* create(int type);
    bool init() override;
    void draw() override;

    virtual void setHp(int hp, int maxHp, int colourType);
    void visibleOn() { setVisible(true); }
    void visibleOff() { setVisible(false); }
    void releaseAll() { clearBar(); }

protected:
    HpGauge() = default;
    static engine::Color4F colourOf(int colourType);
    void clearBar();
    // The rectangle from (x, y), w by h.
    void addSolid(float x, float y, float w, float h, const engine::Color4F& colour);
    // A 1-pixel fill is a line from (x, y) to (x, y + h); a wider one a rectangle.
    void addFill(int fill, float x, float y, float h, const engine::Color4F& colour);
    // Empties the gauge; with a maximum of at least 1, the bar width in
    // pixels and its filled part (true).
    bool restart(int hp, int maxHp, int& width, int& fill);

    int height = 4;
    int border = 1;
    int shift = 11;

private:
    // Consecutive vertices of one primitive, in drawing order.
    struct Run {
        engine::Primitive primitive;
        uint32_t first;
        uint32_t count;
    };
    void append(engine::Primitive primitive, const engine::V3F_C4B_T2F* from, uint32_t count);

    std::vector<engine::V3F_C4B_T2F> vertices;
    std::vector<Run> runs;
};

class SplitHpGauge : public HpGauge {
public:
    void initSplitCount(int count);
    void setHp(int hp, int maxHp, int colourType) override;

protected:
    friend class HpGauge;
    SplitHpGauge() = default;

    int splitCount = 0;
};

}  // namespace BtlClient
