#include "Battle/Client/HpGauge.h"

#include <algorithm>

#include "engine/render/DrawPrimitives.h"

namespace BtlClient {

void HpGauge::Pieces::release() {
    frameA.reset();
    frameB.reset();
    fill.reset();
}

void HpGauge::Pieces::draw() const {
    for (const Util::DrawPrimitive* piece : {frameA.get(), frameB.get(), fill.get()}) {
        if (piece) piece->draw();
    }
}

HpGauge* HpGauge::create(int type) {
    HpGauge* gauge;
    if (type == 1) {
        auto* split = new SplitHpGauge();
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
    setHp(0, 0, 0);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    return true;
}

engine::Color4F HpGauge::colourOf(int colourType) {
    if (colourType == 1) return engine::Color4F(1.f, 0.f, 0.f, 1.f);
    if (colourType == 2) return engine::Color4F(0.f, 0.5f, 1.f, 1.f);
    return engine::Color4F(1.f, 1.f, 1.f, 1.f);
}

std::unique_ptr<Util::DrawPrimitive> HpGauge::solid(float x, float y, float w, float h,
                                                    const engine::Color4F& colour) {
    return std::unique_ptr<Util::DrawPrimitive>(
        Util::DrawPrimitive::createSolidCuboid(engine::Rect(x, y, w, h), colour));
}

std::unique_ptr<Util::DrawPrimitive> HpGauge::fillOf(int fill, float x, float y, float h,
                                                     const engine::Color4F& colour) {
    if (fill == 1) {
        return std::unique_ptr<Util::DrawPrimitive>(
            Util::DrawPrimitive::createLine(engine::Point(x, y), engine::Point(x, y + h), colour));
    }
    if (fill > 1) return solid(x, y, static_cast<float>(fill - 1), h, colour);
    return nullptr;
}

bool HpGauge::restart(int hp, int maxHp, int& width, int& fill) {
    pieces.release();
    if (maxHp < 1) return false;
    const int s = std::min(shift, 31);
    width = maxHp >> s;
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
    pieces.frameA = solid(x, y - b, w, h + 2.f * b, black);
    pieces.frameB = solid(x - b, y, w + 2.f * b, h, black);
    pieces.fill = fillOf(fill, x, y, h, colourOf(colourType));
}

void HpGauge::drawWith(const std::vector<Pieces>* segments) {
    if (!isVisible()) return;
    engine::DrawPrimitives::setOwner(this);
    engine::DrawPrimitives::setBlendFunc(engine::BlendFunc::alphaPremultiplied());
    pieces.draw();
    if (segments) {
        for (const Pieces& seg : *segments) seg.draw();
    }
    engine::DrawPrimitives::setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
    engine::DrawPrimitives::setDrawColor4F(1.f, 1.f, 1.f, 1.f);
    engine::DrawPrimitives::setOwner(nullptr);
}

void HpGauge::draw() { drawWith(nullptr); }

void SplitHpGauge::initSplitCount(int count) { segments = std::vector<Pieces>(static_cast<size_t>(std::max(0, count))); }

void SplitHpGauge::setHp(int hp, int maxHp, int colourType) {
    const int n = static_cast<int>(segments.size());
    if (n <= 1) {
        HpGauge::setHp(hp, maxHp, colourType);
        return;
    }
    int width = 0;
    int fill = 0;
    if (!restart(hp, maxHp, width, fill)) {
        // An empty gauge shows no segments left over from an earlier maximum either.
        for (Pieces& seg : segments) seg.release();
        return;
    }
    const engine::Point anchor = getAnchorPoint();
    const int b = border;
    const int total = width + n * 2 * b + n - 1;
    const int segW = width / n;
    const engine::Color4F black(0.f, 0.f, 0.f, 1.f);
    const engine::Color4F colour = colourOf(colourType);
    const float left = -anchor.x * static_cast<float>(total);
    pieces.frameA = solid(left, -2.f * anchor.y, static_cast<float>(total), 2.f, black);
    const float h = static_cast<float>(height - 1);
    for (int i = 0; i < n; ++i) {
        const float x0 = left + static_cast<float>(i * (segW + 2 * b + 1));
        const int fi = fill >= segW * (i + 1) ? segW : fill - segW * i;
        Pieces& seg = segments[static_cast<size_t>(i)];
        seg.release();
        seg.frameA = solid(x0 + static_cast<float>(b), -anchor.y * (h + 2.f * static_cast<float>(b)),
                           static_cast<float>(segW), h + 2.f * static_cast<float>(b), black);
        seg.frameB = solid(x0, -anchor.y * h, static_cast<float>(segW + 2 * b), h, black);
        seg.fill = fillOf(fi, x0 + static_cast<float>(b), -anchor.y * h, h, colour);
    }
}

void SplitHpGauge::draw() { drawWith(&segments); }

}  // namespace BtlClient
