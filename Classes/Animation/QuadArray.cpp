/*
 * Copies finished quads into baked frames and writes them back to drawable quads with optional
 * scale, offset or colour. A baked frame holds corners and alpha itself, but its texture
 * coordinates go into a table passed in by the caller, and each corner set keeps just the index.
 * The frames therefore mean something only together with the table they were appended with, and
 * that table must keep its entries in place as long as the frames are used.
 */
#include "Animation/QuadArray.h"

#include <cstdio>

#include "Util/RectUtil.h"
#include "engine/render/Sprite.h"

namespace AEAnm {

using engine::V3F_C4B_T2F_Quad;

namespace {
engine::Vertex2F xy(const engine::V3F_C4B_T2F& v) { return {v.vertices.x, v.vertices.y}; }
void put(engine::V3F_C4B_T2F& v, const engine::Vertex2F& p) {
    v.vertices.x = p.x;
    v.vertices.y = p.y;
}
}  // namespace

// --- vertices --------------------------------------------------------------------------------

void QuadVertices::backup(const V3F_C4B_T2F_Quad& quad) {
    bl = xy(quad.bl);
    br = xy(quad.br);
    tl = xy(quad.tl);
    tr = xy(quad.tr);
    // One alpha stands for the whole quad, so a quad with differing corner alphas comes back
    // evenly filled with this one.
    alpha = quad.bl.colors.a;
}

// The scale applies to the corner before the offset is added, so the offset is in target units: x
// 3 with s 2 and offset 10 gives 16. Depth and RGB stay as they were in the quad.
void QuadVertices::setupWithScaleAndOffset(V3F_C4B_T2F_Quad& quad, float s, const engine::Point& offset) const {
    auto scaled = [&](const engine::Vertex2F& p) { return engine::Vertex2F{offset.x + s * p.x, offset.y + s * p.y}; };
    put(quad.bl, scaled(bl));
    put(quad.br, scaled(br));
    put(quad.tl, scaled(tl));
    put(quad.tr, scaled(tr));
    quad.bl.colors.a = quad.br.colors.a = quad.tl.colors.a = quad.tr.colors.a = alpha;
}

void QuadVertices::setupPlusColor3B(V3F_C4B_T2F_Quad& quad, const engine::Color3B& rgb) {
    for (engine::V3F_C4B_T2F* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        v->colors.r = rgb.r;
        v->colors.g = rgb.g;
        v->colors.b = rgb.b;
    }
}

// All four corners collapse onto one point, so the quad covers no area yet keeps its slot in the
// buffer.
void QuadVertices::SetNoDraw(V3F_C4B_T2F_Quad& quad, float z) {
    for (engine::V3F_C4B_T2F* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) v->vertices = engine::Vertex3F{0.f, 0.f, z};
}

void QuadVertices::debugCout() const {
    std::printf(" V bl(%g, %g) br(%g, %g) tl(%g, %g) tr(%g, %g)\n", bl.x, bl.y, br.x, br.y, tl.x, tl.y, tr.x, tr.y);
}

// --- texture coordinates -----------------------------------------------------------------------

void QuadTexCoords::backup(const V3F_C4B_T2F_Quad& quad) {
    bl = quad.bl.texCoords;
    br = quad.br.texCoords;
    tl = quad.tl.texCoords;
    tr = quad.tr.texCoords;
}

bool QuadTexCoords::GetWithSpriteFrameName(QuadTexCoords& out, const std::string& frameName) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    // On failure out keeps its earlier contents.
    if (!sprite) return false;
    out.backup(sprite->getQuad());
    return true;
}

void QuadTexCoords::debugCout() const {
    std::printf(" TEX bl(%g %g) tr(%g %g)\n", bl.u, bl.v, tr.u, tr.v);
}

// Entries are only ever appended here, so an index handed out earlier stays valid until the table
// is cleared. The lookup is a linear scan, run once for each baked quad.
int QuadTexCoordsArray::setQuadTexCoords(const QuadTexCoords& coords) {
    const int found = getIndex(coords);
    if (found >= 0) return found;
    list_.push_back(coords);
    return static_cast<int>(list_.size()) - 1;
}

const QuadTexCoords* QuadTexCoordsArray::getQuadTexCoords(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    // Points into the vector: a later append may move the storage, so don't hold it across one.
    return &list_[static_cast<std::size_t>(index)];
}

int QuadTexCoordsArray::getIndex(const QuadTexCoords& coords) const {
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (list_[i] == coords) return static_cast<int>(i);
    }
    return -1;
}

// --- quad arrays -----------------------------------------------------------------------------

void QuadArray::appendQuadVertices(QuadTexCoordsArray& texCoords, const std::vector<V3F_C4B_T2F_Quad>& quads) {
    Info info;
    info.count = static_cast<int>(quads.size());
    info.quads.resize(quads.size());
    for (std::size_t i = 0; i < quads.size(); ++i) {
        QuadVertices& v = info.quads[i];
        v.backup(quads[i]);
        QuadTexCoords coords;
        coords.backup(quads[i]);
        v.texIndex = texCoords.setQuadTexCoords(coords);
        // The rectangle grows over all frames appended so far, not per frame.
        for (const engine::Vertex2F& p : {v.bl, v.br, v.tl, v.tr}) Util::RectUtil::IncludePoint(maxRect_, p.x, p.y);
    }
    if (info.count > maxQuadCount_) maxQuadCount_ = info.count;
    frames_.push_back(std::move(info));
}

// maxRect_ is kept, so baking again into the same array widens the old rectangle instead of
// starting afresh.
void QuadArray::releaseAll() {
    frames_.clear();
    maxQuadCount_ = 0;
}

void QuadArray::clearFrames() { releaseAll(); }

}  // namespace AEAnm
