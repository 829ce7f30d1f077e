/*
 * Draws the cell grid of the battle field, a pulsing bold line that glides to new places, and
 * coloured quads that flash over cells. Field coordinates are turned into layer points at the time
 * of each call, so a changed FieldCoordInfo shows only after the next call. setGridOn builds an
 * array of point pairs that draw reads every frame, and setGridOff drops it. setLine stores end
 * points that update moves the line towards, while the quads are children that run their own fade
 * actions.
 */
#include "Battle/Client/BattleFieldGrid.h"

#include <vector>

#include "Battle/Client/FieldCoordInfo.h"
#include "Util/BoldLine.h"
#include "engine/actions/Actions.h"
#include "engine/render/DrawPrimitives.h"

namespace BattleFieldLayerComponent {

namespace {

engine::Point layerPoint(const BtlClient::FieldCoordInfo& coords, float x, float y, float h) {
    engine::Point p;
    coords.getLayerPos(p, FXYH(x, y, h), false);
    return p;
}

// n segments P + i p to Q + i q.
void addRun(std::vector<engine::Point>& out, int n, const engine::Point& P, const engine::Point& Q,
            const engine::Point& p, const engine::Point& q) {
    // Both ends of a segment are pushed together, because Grid::draw reads the points in pairs. A
    // count of 0 or less adds nothing.
    for (int i = 0; i < n; ++i) {
        const float k = static_cast<float>(i);
        out.push_back(P + p * k);
        out.push_back(Q + q * k);
    }
}

}  // namespace

// --- FieldQuadPolygon ------------------------------------------------------------------------

FieldQuadPolygon* FieldQuadPolygon::create(const BtlClient::FieldCoordInfo& coords, const FXYH& from, const FXYH& to) {
    auto* polygon = new FieldQuadPolygon();
    if (!polygon->init()) {
        delete polygon;
        return nullptr;
    }
    // The corners go round the outline, since a crossed order would not fill the quad. All four
    // use from.h, so to.h has no effect.
    const engine::Point corners[4] = {layerPoint(coords, from.x, from.y, from.h), layerPoint(coords, from.x, to.y, from.h),
                                      layerPoint(coords, to.x, to.y, from.h), layerPoint(coords, to.x, from.y, from.h)};
    // Made white so that the colour set later shows unchanged.
    polygon->primitive.reset(
        Util::DrawPrimitive::createSolidPolygon(corners, 4, engine::Color4F(1.f, 1.f, 1.f, 1.f)));
    if (!polygon->primitive) {
        delete polygon;
        return nullptr;
    }
    polygon->autorelease();
    return polygon;
}

FieldQuadPolygon::~FieldQuadPolygon() = default;

// Keeps the quad's own colour and passes white on as the inherited one, so a tint on the parent
// does not reach it. The primitive is only marked dirty here and takes the new colour at the next
// draw; setOpacity works the same way.
void FieldQuadPolygon::setColor(const engine::Color3B& color) {
    engine::Node::setColor(color);
    engine::Node::updateDisplayedColor(engine::Color3B::white());
    dirty = true;
}

void FieldQuadPolygon::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    engine::Node::updateDisplayedOpacity(255);
    dirty = true;
}

void FieldQuadPolygon::updateDisplayedColor(const engine::Color3B&) {
    engine::Node::updateDisplayedColor(engine::Color3B::white());
}

void FieldQuadPolygon::updateDisplayedOpacity(uint8_t) { engine::Node::updateDisplayedOpacity(255); }

void FieldQuadPolygon::draw() {
    if (!primitive) return;
    if (dirty) {
        primitive->setColor3B(getColor());
        primitive->setOpacity(getOpacity());
        dirty = false;
    }
    engine::DrawPrimitives::setOwner(this);
    engine::DrawPrimitives::setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
    primitive->draw();
    engine::DrawPrimitives::setOwner(nullptr);
}

// --- Grid --------------------------------------------------------------------------------------

Grid* Grid::create() {
    auto* grid = new Grid();
    if (!grid->init()) {
        delete grid;
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

Grid::~Grid() { releaseVertices(); }

bool Grid::init() {
    if (!engine::Node::init()) return false;
    scheduleUpdate();
    return true;
}

// Clearing the pointer matters as much as freeing the array: draw takes null as grid off, and a
// second release does nothing.
void Grid::releaseVertices() {
    delete[] lineVertices;
    lineVertices = nullptr;
    lineVertexCount = 0;
}

void Grid::setGridOn(const BtlClient::FieldCoordInfo& coords) { makeVertices(coords); }

void Grid::setGridOff() { releaseVertices(); }

void Grid::makeVertices(const BtlClient::FieldCoordInfo& coords) {
    releaseVertices();
    engine::Point L;
    engine::Point R;
    coords.getGridBasePointL(L);
    coords.getGridBasePointR(R);
    const float cw = BtlClient::FieldCoordInfo::getOneCellPixelWidth();
    const float cd = BtlClient::FieldCoordInfo::getOneCellPixelDepth();
    const int A = coords.leftWidth;
    const int B = coords.rightWidth;
    const int G = coords.middleWidth;
    const int D = coords.depth;
    const float depth = cd * static_cast<float>(D);
    std::vector<engine::Point> v;
    // The left block is A + 1 lines running into the depth at 45 degrees and D + 1 lines along its
    // width. With A = 4 and D = 3 that is 5 + 4 = 9 segments, or 18 points. The right block
    // mirrors the slant.
    addRun(v, A + 1, L, L + engine::Point(depth, depth), engine::Point(cw, 0.f), engine::Point(cw, 0.f));
    addRun(v, D + 1, L, L + engine::Point(cw * static_cast<float>(A), 0.f), engine::Point(cd, cd),
           engine::Point(cd, cd));
    if (!coords.isLeftOnly()) {
        addRun(v, B + 1, R, R + engine::Point(-depth, depth), engine::Point(cw, 0.f), engine::Point(cw, 0.f));
        addRun(v, D + 1, R, R + engine::Point(cw * static_cast<float>(B), 0.f), engine::Point(-cd, cd),
               engine::Point(-cd, cd));
        const engine::Point M = L + engine::Point(cw * static_cast<float>(A), 0.f);
        // The middle narrows by depth on each side towards the back. With F = 120, depth = 30 and
        // G = 3, columns are 40 wide in front and 20 at the back. Only G - 1 lines are added, as
        // the side blocks already draw the borders.
        const float F = R.x - M.x;
        if (G > 1) {
            const float g = static_cast<float>(G);
            const float front = F / g;
            const float back = (F - 2.f * depth) / g;
            addRun(v, G - 1, M + engine::Point(front, 0.f), M + engine::Point(depth, depth) + engine::Point(back, 0.f),
                   engine::Point(front, 0.f), engine::Point(back, 0.f));
        }
        // Each row line starts cd further right and ends cd further left, so it meets the slanted
        // borders of both blocks.
        addRun(v, D + 1, M, R, engine::Point(cd, cd), engine::Point(-cd, cd));
    }
    if (v.empty()) return;
    lineVertexCount = static_cast<int>(v.size());
    lineVertices = new engine::Point[v.size()];
    std::copy(v.begin(), v.end(), lineVertices);
}

void Grid::draw() {
    if (!lineVertices) return;
    engine::DrawPrimitives::setOwner(this);
    engine::DrawPrimitives::setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
    engine::DrawPrimitives::setDrawColor4F(lineColour.r, lineColour.g, lineColour.b, lineColour.a);
    for (int i = 0; i + 1 < lineVertexCount; i += 2) {
        engine::DrawPrimitives::drawLine(lineVertices[i], lineVertices[i + 1]);
    }
    // Back to white, so the grid colour does not carry over to whatever is drawn next.
    engine::DrawPrimitives::setDrawColor4F(1.f, 1.f, 1.f, 1.f);
    engine::DrawPrimitives::setOwner(nullptr);
}

void Grid::setLine(const BtlClient::FieldCoordInfo& coords, const FXYH& from, const FXYH& to,
                   const engine::Color3B& colour, float width) {
    const engine::Point a = layerPoint(coords, from.x, from.y, 0.f);
    const engine::Point b = layerPoint(coords, to.x, to.y, 0.f);
    // An existing line keeps its pulse and glides to the new ends over kGlideFrames updates; the
    // first line appears in place. Colour and width change at once in both cases.
    if (boldLine) {
        boldLineFrom = a;
        boldLineTo = b;
        glideSteps = kGlideFrames;
    } else {
        boldLine = Util::BoldLine::create(a, b);
        if (!boldLine) return;
        boldLine->setOpacity(0);
        addChild(boldLine, kBoldLineZOrder);
        // One pulse takes 0.5 + 0.5 + 1.4 = 2.4 seconds, and the line rests at opacity 100 between
        // pulses.
        boldLine->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.5f, 240), engine::FadeTo::create(0.5f, 100),
                                     engine::DelayTime::create(1.4f), nullptr)));
        boldLineFrom = a;
        boldLineTo = b;
        glideSteps = 0;
    }
    boldLine->setColor(colour);
    boldLine->setWidth(width);
}

void Grid::setLineOff() {
    if (!boldLine) return;
    boldLine->removeFromParent();
    // The line may be gone once removed, and null makes the next setLine build a new one.
    boldLine = nullptr;
    glideSteps = 0;
}

void Grid::update(float) {
    if (!boldLine || glideSteps == 0) return;
    if (glideSteps == 1) {
        boldLine->set2Position(boldLineFrom, boldLineTo);
        glideSteps = 0;
        return;
    }
    // Moving 1 / glideSteps of the remaining way gives equal steps: over a distance of 8 with 4
    // steps left it moves 2 each time. The final step sets the exact ends, so no rounding error
    // stays.
    const float k = 1.f / static_cast<float>(glideSteps);
    const engine::Point a = boldLine->getPosition();
    const engine::Point b = a + boldLine->getOffset();
    boldLine->set2Position(a + (boldLineFrom - a) * k, b + (boldLineTo - b) * k);
    --glideSteps;
}

FieldQuadPolygon* Grid::flashSquare(const BtlClient::FieldCoordInfo& coords, const FXYH& from, const FXYH& to,
                                    const engine::Color3B& colour, uint8_t alpha, float delay, float hold) {
    FieldQuadPolygon* polygon = FieldQuadPolygon::create(coords, from, to);
    if (!polygon) return nullptr;
    polygon->setColor(colour);
    // With a hold the quad fades in first: a delay of 0 and a hold of 1 last 0.2 + 1 + 0.5 = 1.7
    // seconds. With a hold of 0 it shows at full alpha during the delay, then fades. Either way it
    // removes itself, so the returned pointer must not be kept beyond that.
    if (hold != 0.f) {
        polygon->setOpacity(0);
        polygon->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::FadeTo::create(hold * 0.2f, alpha), engine::DelayTime::create(hold),
            engine::FadeTo::create(0.5f, 0), engine::RemoveSelf::create(), nullptr));
    } else {
        polygon->setOpacity(alpha);
        polygon->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(0.5f, 0),
                                                    engine::RemoveSelf::create(), nullptr));
    }
    addChild(polygon);
    return polygon;
}

FieldQuadPolygon* Grid::flashSquareLoop(const BtlClient::FieldCoordInfo& coords, const FXYH& from, const FXYH& to,
                                        const engine::Color3B& colour, uint8_t alpha, float delay, float hold) {
    FieldQuadPolygon* polygon = FieldQuadPolygon::create(coords, from, to);
    if (!polygon) return nullptr;
    polygon->setColor(colour);
    polygon->setOpacity(0);
    polygon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeTo::create(hold * 0.2f, alpha),
                                 engine::DelayTime::create(hold), engine::FadeTo::create(0.5f, 0), nullptr)));
    addChild(polygon);
    return polygon;
}

}  // namespace BattleFieldLayerComponent
