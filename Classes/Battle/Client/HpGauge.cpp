/*
 * Turns HP values into a vertex list when they are set and replays that list at each draw. setHp
 * clears the old bar through restart, which also converts HP to pixels, then adds the black frame
 * and after it the fill, so later shapes cover earlier ones. append groups neighbouring shapes of
 * one primitive into runs, and draw sends one recorder call per run. The split form reuses the
 * same helpers for its segments.
 */
#include "Battle/Client/HpGauge.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawPrimitives.h"
#include "engine/render/ShaderCache.h"

namespace BtlClient {

namespace {

// As the primitives round a colour.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::min(1.f, std::max(0.f, v)) * 255.f)); }

engine::V3F_C4B_T2F vertex(float x, float y, const engine::Color4B& c) {
    engine::V3F_C4B_T2F v;
    v.vertices = {x, y, 0.f};
    v.colors = c;
    return v;
}

engine::Color4B bytesOf(const engine::Color4F& c) { return engine::Color4B(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)); }

}  // namespace

HpGauge* HpGauge::create(int type) {
    HpGauge* gauge;
    if (type == 1) {
        auto* split = new SplitHpGauge();
        // The split count is set before init, because init calls the virtual setHp, which reads
        // it.
        split->initSplitCount(3);
        gauge = split;
    } else {
        gauge = new HpGauge();
    }
    if (!gauge->init()) {
        delete gauge;
        return nullptr;
    }
    gauge->autorelease();
    return gauge;
}

bool HpGauge::init() {
    if (!engine::Node::init()) return false;
    // A maximum of 0 leaves the bar empty. The anchor is read while vertices are built, so a later
    // anchor change shows only after the next setHp.
    setHp(0, 0, 0);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    return true;
}

engine::Color4F HpGauge::colourOf(int colourType) {
    if (colourType == 1) return engine::Color4F(1.f, 0.f, 0.f, 1.f);
    if (colourType == 2) return engine::Color4F(0.f, 0.5f, 1.f, 1.f);
    return engine::Color4F(1.f, 1.f, 1.f, 1.f);
}

void HpGauge::clearBar() {
    vertices.clear();
    runs.clear();
}

// Only the last run can grow, which keeps the drawing order. A frame of two rectangles with a wide
// fill makes one run of 18 vertices; with a one-pixel fill it makes a triangle run of 12 and a
// line run that starts at vertex 12.
void HpGauge::append(engine::Primitive primitive, const engine::V3F_C4B_T2F* from, uint32_t count) {
    const uint32_t at = static_cast<uint32_t>(vertices.size());
    if (!runs.empty() && runs.back().primitive == primitive) {
        runs.back().count += count;
    } else {
        runs.push_back(Run{primitive, at, count});
    }
    vertices.insert(vertices.end(), from, from + count);
}

void HpGauge::addSolid(float x, float y, float w, float h, const engine::Color4F& colour) {
    const engine::Rect rect(x, y, w, h);
    const engine::Color4B c = bytesOf(colour);
    // Corners (minX, maxY), (minX, minY), (maxX, minY), (maxX, maxY), as a fan from the first.
    const engine::V3F_C4B_T2F p0 = vertex(rect.getMinX(), rect.getMaxY(), c);
    const engine::V3F_C4B_T2F p1 = vertex(rect.getMinX(), rect.getMinY(), c);
    const engine::V3F_C4B_T2F p2 = vertex(rect.getMaxX(), rect.getMinY(), c);
    const engine::V3F_C4B_T2F p3 = vertex(rect.getMaxX(), rect.getMaxY(), c);
    const engine::V3F_C4B_T2F fan[6] = {p0, p1, p2, p0, p2, p3};
    append(engine::Primitive::Triangles, fan, 6);
}

// A fill of n pixels spans n - 1 units, matching the frame's width - 1, so a full bar fills the
// frame exactly. Zero or negative fills add nothing, which the split form relies on for segments
// beyond the fill.
void HpGauge::addFill(int fill, float x, float y, float h, const engine::Color4F& colour) {
    if (fill == 1) {
        const engine::Color4B c = bytesOf(colour);
        const engine::V3F_C4B_T2F line[2] = {vertex(x, y, c), vertex(x, y + h, c)};
        append(engine::Primitive::Lines, line, 2);
        return;
    }
    if (fill > 1) addSolid(x, y, static_cast<float>(fill - 1), h, colour);
}

// On false, width and fill are left untouched. With shift 11, a maximum of 20480 gives width 10,
// and 10239 HP gives (10239 + 1) >> 11 = 5.
bool HpGauge::restart(int hp, int maxHp, int& width, int& fill) {
    clearBar();
    if (maxHp < 1) return false;
    // Shifting a 32-bit int by 32 or more is undefined, hence the cap.
    const int s = std::min(shift, 31);
    width = maxHp >> s;
    // The test for 0 HP matters at small shifts: with shift 0 the added 1 would light a pixel on
    // an empty bar.
    fill = hp == 0 ? 0 : std::min((hp + 1) >> s, width);
    return true;
}

void HpGauge::setHp(int hp, int maxHp, int colourType) {
    int width = 0;
    int fill = 0;
    if (!restart(hp, maxHp, width, fill)) return;
    const engine::Point anchor = getAnchorPoint();
    const float b = static_cast<float>(border);
    const float x = -anchor.x * static_cast<float>(width);
    const float y = -anchor.y * static_cast<float>(height);
    const float w = static_cast<float>(width - 1);
    const float h = static_cast<float>(height - 1);
    const engine::Color4F black(0.f, 0.f, 0.f, 1.f);
    // Two overlapping rectangles, one taller and one wider by the border, form the frame and leave
    // its corners open. For width 10, height 4 and a centred anchor they are 9 by 5 from (-5, -3)
    // and 11 by 3 from (-6, -2).
    addSolid(x, y - b, w, h + 2.f * b, black);
    addSolid(x - b, y, w + 2.f * b, h, black);
    addFill(fill, x, y, h, colourOf(colourType));
}

void HpGauge::draw() {
    // A hidden gauge leaves the shared primitive state alone, while a visible one resets it below
    // even when its bar is empty.
    if (!isVisible()) return;
    if (!runs.empty()) {
        // The primitives' state as their draws would record it, with the bar's blending
        // (colours taken as premultiplied).
        static engine::ShaderLookup program(engine::kShaderPositionColor);
        engine::DrawState state;
        state.program = program.get();
        state.blend = engine::BlendFunc::alphaPremultiplied();
        state.node = this;
        state.lineWidth = engine::DrawPrimitives::getLineWidth();
        state.pointSize = engine::DrawPrimitives::getPointSize();
        engine::DrawRecorder& recorder = engine::DrawRecorder::getInstance();
        for (const Run& run : runs) {
            const engine::V3F_C4B_T2F* from = vertices.data() + run.first;
            if (run.primitive == engine::Primitive::Lines) {
                recorder.drawLines(state, from, run.count);
            } else {
                recorder.drawTriangles(state, from, run.count);
            }
        }
    }
    // What the primitives leave behind after the bar.
    engine::DrawPrimitives::setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
    engine::DrawPrimitives::setDrawColor4F(1.f, 1.f, 1.f, 1.f);
    engine::DrawPrimitives::setOwner(nullptr);
}

void SplitHpGauge::initSplitCount(int count) { splitCount = std::max(0, count); }

void SplitHpGauge::setHp(int hp, int maxHp, int colourType) {
    const int n = splitCount;
    // With fewer than two segments there is nothing to split, so the plain bar is drawn.
    if (n <= 1) {
        HpGauge::setHp(hp, maxHp, colourType);
        return;
    }
    int width = 0;
    int fill = 0;
    // An empty gauge shows no segments left over from an earlier maximum either.
    if (!restart(hp, maxHp, width, fill)) return;
    const engine::Point anchor = getAnchorPoint();
    const int b = border;
    // The total counts the fill pixels, two borders per segment and one-pixel gaps: width 30 in 3
    // segments gives 30 + 6 + 2 = 38.
    const int total = width + n * 2 * b + n - 1;
    const int segW = width / n;
    const engine::Color4F black(0.f, 0.f, 0.f, 1.f);
    const engine::Color4F colour = colourOf(colourType);
    const float left = -anchor.x * static_cast<float>(total);
    // This strip goes in first, so the segments cover it and it shows in the gaps as a link
    // between them.
    addSolid(left, -2.f * anchor.y, static_cast<float>(total), 2.f, black);
    const float h = static_cast<float>(height - 1);
    for (int i = 0; i < n; ++i) {
        const float x0 = left + static_cast<float>(i * (segW + 2 * b + 1));
        // With segments of 10 and a fill of 15, the values are 10, 5 and -5: full, half and
        // nothing.
        const int fi = fill >= segW * (i + 1) ? segW : fill - segW * i;
        addSolid(x0 + static_cast<float>(b), -anchor.y * (h + 2.f * static_cast<float>(b)), static_cast<float>(segW),
                 h + 2.f * static_cast<float>(b), black);
        addSolid(x0, -anchor.y * h, static_cast<float>(segW + 2 * b), h, black);
        addFill(fi, x0 + static_cast<float>(b), -anchor.y * h, h, colour);
    }
}

}  // namespace BtlClient
