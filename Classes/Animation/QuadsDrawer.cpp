/*
 * Draws baked quads by rewriting the vertex buffer of a sprite batch. Initialisation fills the
 * batch with invisible placeholder sprites, one for each quad of the array's largest frame, and
 * this must come first, as draw() refills only a batch that has quads. The setters store a value
 * and, where it affects the quads, raise m_frameChanged; draw() then rewrites the quads once and
 * lowers the flag. Without the flag, the batch is drawn with the quads it already holds.
 */
#include "Animation/QuadsDrawer.h"

#include <algorithm>

#include "Animation/ErrorLog.h"
#include "Animation/PataAnm.h"
#include "Animation/QuadArray.h"
#include "CastleTown/HTTPDataMediator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureAtlas.h"

namespace AEAnm {

// The array and the coordinate table are borrowed pointers and are not freed here; they must stay
// valid for as long as draw() can read them.
QuadsDrawer::~QuadsDrawer() = default;

// Switches tinting on for good, as no method here clears m_colorSet.
void QuadsDrawer::setVertexColor(const engine::Color3B& rgb) {
    m_vertexColor = rgb;
    m_colorSet = true;
    m_frameChanged = true;
}

// Blending is not stored in the quads, so these three setters need no refill.
void QuadsDrawer::setNormalBlend(bool) { setBlendFunc({engine::GL_SRC_ALPHA, engine::GL_ONE_MINUS_SRC_ALPHA}); }
void QuadsDrawer::setAdditionalBlend() { setBlendFunc({engine::GL_SRC_ALPHA, engine::GL_ONE}); }
void QuadsDrawer::setPremultipliedLastBlend() { setBlendFunc({engine::GL_ONE, engine::GL_ONE_MINUS_SRC_ALPHA}); }

void QuadsDrawer::setShader() {
    InitShader();
    setMonochromaticShader();
}

bool QuadsDrawer::addPlaceholderSprites(const std::string& frameName, int count) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame) return false;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        if (!sprite) return false;
        // A scale of 0 shrinks the sprite's quad to a point, so nothing shows before the first
        // refill.
        sprite->setScale(0.f);
        addChild(sprite);
    }
    return true;
}

bool QuadsDrawer::initSpritesWithQuadArray(const QuadArray* quadArray) {
    if (!quadArray) return false;
    const int count = quadArray->getMaxQuadCount();
    // 16384 quads use vertices 0 to 65535, exactly the 16-bit range, so that count still passes.
    if (count > kMaxQuadsFor16BitIndices) {
        ErrorLog::sharedErrorLog()->pushLogf("QuadsDrawer: %d quads are more than 16-bit indices can draw (most %d)",
                                             count, kMaxQuadsFor16BitIndices);
        return false;
    }
    // Checked before initWithFile(), so a missing placeholder frame leaves the batch as it was.
    if (!engine::SpriteFrameCache::getInstance()->spriteFrameByName(quadArray->getDmyAtlasName())) {
        ErrorLog::sharedErrorLog()->pushLogf("QuadArrayMaker: 仮アトラスが取得できない (DmyAtlas=%s)",
                                             quadArray->getDmyAtlasName().c_str());
        return false;
    }
    if (!initWithFile(quadArray->getTextureFileName(), static_cast<unsigned int>(count))) return false;
    // The new sprites have not written their quads yet, so the next refill must let them do so
    // again.
    m_firstDrawn = false;
    return addPlaceholderSprites(quadArray->getDmyAtlasName(), count);
}

// While the override is off the value is only stored; switching it on triggers the refill that
// applies it.
void QuadsDrawer::setOverrideOpacity(uint8_t opacity) {
    if (opacity == m_overrideOpacity) return;
    m_overrideOpacity = opacity;
    // The quads are refilled only when something in them changed.
    if (m_overrideOpacityOn) m_frameChanged = true;
}

void QuadsDrawer::setOverrideOpacityEnabled(bool on) {
    if (on == m_overrideOpacityOn) return;
    m_overrideOpacityOn = on;
    m_frameChanged = true;
}

void QuadsDrawer::draw() {
    engine::TextureAtlas* atlas = getTextureAtlas();
    // The flag stays raised on this path, so a change made before the array or the coordinates are
    // set is applied once they are there.
    if (!atlas || atlas->getTotalQuads() == 0 || !m_frameChanged || !m_quadArray || !m_texCoords) {
        MonochromaticSpriteBatchNode::draw();
        return;
    }
    if (!m_firstDrawn) {
        // Let the placeholder sprites write their quads once, so that they
        // never overwrite the refilled ones later.
        m_firstDrawn = true;
        for (engine::Node* child : getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) sprite->updateTransform();
        }
    }
    const unsigned int total = atlas->getTotalQuads();
    engine::V3F_C4B_T2F_Quad* quads = atlas->getQuads();
    const QuadVertices* baked = m_quadArray->getTopQuadVertex(m_frame);
    const unsigned int frameCount = baked ? static_cast<unsigned int>(m_quadArray->getQuadDataCount(m_frame)) : 0u;
    // With 10 quads in the batch and 6 in the frame, 6 are filled and the last 4 hidden. A frame
    // without data gives 0 and hides them all.
    const unsigned int n = std::min(total, frameCount);
    PataAnmController* pata = getPataAnmController();
    for (unsigned int j = 0; j < n; ++j) {
        engine::V3F_C4B_T2F_Quad& quad = quads[j];
        const QuadVertices& v = baked[j];
        // The values replace each other and are not multiplied: override first, then the drawer's
        // own opacity, then the baked alpha.
        const uint8_t alpha = m_overrideOpacityOn ? m_overrideOpacity : m_opacitySet ? m_opacity : v.alpha;
        v.setupWithConstAlpha(quad, alpha);
        // The shift divides by 256: alpha 128 with red 200 gives 25600 >> 8 = 100. A white tint at
        // full alpha thus gives 254, while no tint gives 255.
        if (g_isUseSDResource) {
            // Premultiplied resources: colour scaled by the alpha.
            const engine::Color3B rgb =
                m_colorSet ? engine::Color3B(static_cast<uint8_t>((alpha * m_vertexColor.r) >> 8),
                                             static_cast<uint8_t>((alpha * m_vertexColor.g) >> 8),
                                             static_cast<uint8_t>((alpha * m_vertexColor.b) >> 8))
                           : engine::Color3B(alpha, alpha, alpha);
            QuadVertices::setupPlusColor3B(quad, rgb);
        } else if (m_colorSet) {
            QuadVertices::setupPlusColor3B(quad, m_vertexColor);
        }
        // A pattern swaps the texture index at draw time and leaves the baked data alone, so its
        // progress shows only when m_frameChanged is raised too.
        const int index = pata ? pata->getCurrentTexCoordsIndex(v.texIndex) : v.texIndex;
        if (const QuadTexCoords* coords = m_texCoords->getQuadTexCoords(index)) coords->setup(quad);
    }
    // The surplus quads may still hold an earlier, larger frame, which would stay visible if they
    // were not blanked.
    for (unsigned int j = n; j < total; ++j) QuadVertices::SetNoDraw(quads[j], getVertexZ());
    // Writing through the quad pointer does not tell the atlas of the change; the flag does.
    atlas->setDirty(true);
    MonochromaticSpriteBatchNode::draw();
    m_frameChanged = false;
}

}  // namespace AEAnm
