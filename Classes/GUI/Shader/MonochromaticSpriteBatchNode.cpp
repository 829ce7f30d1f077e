/*
 * Draws all quads of a sprite batch in one go under a single set of tint settings. Creation and
 * the m_tintActive flag work as in MonochromaticSprite. The draw first pushes the uniforms and
 * updates the children, then records either the atlas itself or, when shadow vertices have to
 * move, a changed copy of its quads.
 */
#include "GUI/Shader/MonochromaticSpriteBatchNode.h"


#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"

MonochromaticSpriteBatchNode* MonochromaticSpriteBatchNode::create(const char* file, unsigned int capacity) {
    auto* batch = new MonochromaticSpriteBatchNode();
    batch->initWithFile(file ? file : "", capacity);
    batch->autorelease();
    batch->finishCreation();
    return batch;
}

MonochromaticSpriteBatchNode* MonochromaticSpriteBatchNode::createWithTexture(engine::Texture2D* texture,
                                                                             unsigned int capacity) {
    auto* batch = new MonochromaticSpriteBatchNode();
    batch->initWithTexture(texture, capacity);
    // The caller must retain the batch or add it to a parent to keep it.
    batch->autorelease();
    batch->finishCreation();
    return batch;
}

MonochromaticSpriteBatchNode::~MonochromaticSpriteBatchNode() = default;

void MonochromaticSpriteBatchNode::finishCreation() {
    InitShader();
    // The blend function stays as the initialisation left it; only the program is replaced.
    setMonochromaticShader();
}

void MonochromaticSpriteBatchNode::setShaderProgram(engine::ShaderProgram* program) {
    Node::setShaderProgram(program);
    m_tintActive = false;
}

void MonochromaticSpriteBatchNode::setMonochromaticShader() {
    setShaderProgram(GetShader());
    // Has to follow setShaderProgram, which clears the flag.
    m_tintActive = true;
}

bool MonochromaticSpriteBatchNode::hasETC1Alpha() const { return getTexture() && getTexture()->hasETC1Alpha(); }

void MonochromaticSpriteBatchNode::draw() {
    engine::TextureAtlas* atlas = getTextureAtlas();
    if (!atlas || atlas->getTotalQuads() == 0) return;
    engine::ShaderProgram* program = getGLProgram();
    if (program) {
        program->use();
        program->setUniformsForBuiltins();
    }
    setMonoColorToUniformOfShader(program);
    // Must run before the quads are read below, or the children's changes would be missing from
    // this frame.
    updateSprites();
    engine::DrawState state = engine::DrawState::forNode(this);
    state.blend = getBlendFunc();
    if (m_tintActive && program && movesShadow()) {
        // Copied only when the tint program would move a vertex (most units stand on the
        // ground: no offset, no search through their quads).
        const engine::V3F_C4B_T2F_Quad* quads = atlas->getQuads();
        const std::size_t total = atlas->getTotalQuads();
        const std::size_t first = firstShadowQuad(quads, total);
        if (first < total && program == GetShader()) {
            // All quads are copied, since the copy is drawn in place of the atlas, but the search
            // resumes at the first match: with 10 quads and first = 4, ten are copied and six
            // examined. The atlas stays unmoved, so offsets do not add up over frames, and the
            // vector reuses its storage.
            m_moved.assign(quads, quads + total);
            moveShadowVertices(m_moved.data() + first, total - first);
            // This path bypasses the atlas's own drawQuads, so the texture is filled in by hand.
            state.texture = atlas->getTexture();
            engine::DrawRecorder::getInstance().drawQuads(state, m_moved.data(), m_moved.size());
            return;
        }
    }
    atlas->drawQuads(state);
}
