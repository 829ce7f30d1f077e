#pragma once
// The small HP bar above a damageable draw node, drawn from flat rectangles
// and lines: one pixel per 2048 HP, a black frame, the fill in the team's
// colour (1 red for the viewer's team, 2 blue for the other, else white).
// The split form shows the bar in equal segments.

#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace BtlClient {

class HpGauge : public engine::Node {
public:
    // One drawn piece: a solid rectangle, or a line from (x, y) to (x, y + h).
    struct Piece {
        bool line = false;
        engine::Rect rect;
        engine::Color4F colour;
    };
    // Frame A, frame B and fill; missing pieces are empty.
    struct Pieces {
        std::unique_ptr<Piece> frameA;
        std::unique_ptr<Piece> frameB;
        std::unique_ptr<Piece> fill;
        void release();
    };

    // Type 1: a bar split in 3; any other: a plain bar. Null when init fails.
    static HpGauge* create(int type);
    bool init() override;
    void draw() override;

    virtual void setHp(int hp, int maxHp, int colourType);
    void visibleOn() { setVisible(true); }
    void visibleOff() { setVisible(false); }
    void releaseAll() { pieces.release(); }

    const Pieces& getPieces() const { return pieces; }

protected:
    HpGauge() = default;
    static engine::Color4F colourOf(int colourType);
    static std::unique_ptr<Piece> solid(float x, float y, float w, float h, const engine::Color4F& colour);
    static std::unique_ptr<Piece> fillOf(int fill, float x, float y, float h, const engine::Color4F& colour);
    static void drawPieces(const Pieces& p);
    // Empties the gauge; with a maximum of at least 1, the bar width in
    // pixels and its filled part (true).
    bool restart(int hp, int maxHp, int& width, int& fill);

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

    const std::vector<Pieces>& getSegments() const { return segments; }

protected:
    friend class HpGauge;
    SplitHpGauge() = default;

    std::vector<Pieces> segments;
};

}  // namespace BtlClient
