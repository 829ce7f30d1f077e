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
    batch->autorelease();
    batch->finishCreation();
    return batch;
}

MonochromaticSpriteBatchNode::~MonochromaticSpriteBatchNode() = default;

void MonochromaticSpriteBatchNode::finishCreation() {
    InitShader();
    setMonochromaticShader();
}

void MonochromaticSpriteBatchNode::setShaderProgram(engine::ShaderProgram* program) {
    Node::setShaderProgram(program);
    m_tintActive = false;
}

void MonochromaticSpriteBatchNode::setMonochromaticShader() {
    setShaderProgram(GetShader());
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
    for (engine::Node* child : getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (!sprite) break;
        sprite->updateTransform();
    }
    engine::DrawState state = engine::DrawState::forNode(this);
    state.blend = getBlendFunc();
    if (m_tintActive && program && program == GetShader() && hasShadowRect()) {
        m_moved.assign(atlas->getQuads(), atlas->getQuads() + atlas->getTotalQuads());
        if (moveShadowVertices(m_moved.data(), m_moved.size())) {
            state.texture = atlas->getTexture();
            engine::DrawRecorder::getInstance().drawQuads(state, m_moved.data(), m_moved.size());
            return;
        }
    }
    atlas->drawQuads(state);
}
