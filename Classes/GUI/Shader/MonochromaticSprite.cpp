/*
 * Builds sprites that start out with the tint program, and draws them with their own tint
 * settings. The create functions initialise the engine sprite first and then call finishCreation,
 * which installs the program and the blending. m_tintActive follows the program: setShaderProgram
 * clears it and setMonochromaticShader sets it again, and draw relies on it for both the uniforms
 * and the shadow vertices.
 */
#include "GUI/Shader/MonochromaticSprite.h"

#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/SceneReader.h"

namespace {

// The sprites of exported scenes are tintable like every other game sprite.
const bool kSceneSpritesAreTintable = (engine::SceneReader::setSpriteFactory([](const std::string& frame) {
                                           // The factory is registered as a side effect of
                                           // initialising this constant, before any scene is read
                                           // through it. The cast selects the Sprite base of a
                                           // class that has two.
                                           return static_cast<engine::Sprite*>(
                                               MonochromaticSprite::createWithSpriteFrameName(frame.c_str()));
                                       }),
                                       true);

}  // namespace

MonochromaticSprite* MonochromaticSprite::create(const char* file) {
    auto* sprite = new MonochromaticSprite();
    if (!file || !sprite->initWithFile(file)) {
        // A failed sprite is deleted directly, as it has not yet been handed to the autorelease
        // pool.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    sprite->finishCreation();
    return sprite;
}

MonochromaticSprite* MonochromaticSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* sprite = new MonochromaticSprite();
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    // Runs after the initialisation, so that its program and blending are the ones that remain.
    sprite->finishCreation();
    return sprite;
}

MonochromaticSprite* MonochromaticSprite::createWithSpriteFrameName(const char* name) {
    if (!name) return nullptr;
    return createWithSpriteFrame(engine::SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

MonochromaticSprite::~MonochromaticSprite() = default;

void MonochromaticSprite::finishCreation() {
    // GetShader looks the program up by key, so it has to be in the cache first.
    InitShader();
    setMonochromaticShader();
    setBlendFunc(engine::BlendFunc{engine::GL_SRC_ALPHA, engine::GL_ONE_MINUS_SRC_ALPHA});
}

void MonochromaticSprite::setShaderProgram(engine::ShaderProgram* program) {
    Node::setShaderProgram(program);
    // Cleared for whatever program is passed, the tint program included; setMonochromaticShader
    // therefore sets the flag after this call.
    m_tintActive = false;
}

void MonochromaticSprite::setMonochromaticShader() {
    setShaderProgram(GetShader());
    m_tintActive = true;
}

bool MonochromaticSprite::hasETC1Alpha() const { return getTexture() && getTexture()->hasETC1Alpha(); }

void MonochromaticSprite::draw() {
    // A sprite inside a batch is drawn by the batch node.
    if (getBatchNode()) return;
    engine::ShaderProgram* program = getGLProgram();
    if (program) {
        // GL writes uniforms to the program in use, so this precedes them.
        program->use();
        program->setUniformsForBuiltins();
    }
    setMonoColorToUniformOfShader(program);
    engine::DrawState state = engine::DrawState::forNode(this);
    state.texture = getTexture();
    state.blend = getBlendFunc();
    // Worked on as a copy: moving the sprite's own quad would add the offset again on every frame.
    engine::V3F_C4B_T2F_Quad quad = getQuad();
    if (m_tintActive && program && program == GetShader()) moveShadowVertices(&quad, 1);
    engine::DrawRecorder::getInstance().drawQuads(state, &quad, 1);
}
