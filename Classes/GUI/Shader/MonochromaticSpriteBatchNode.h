#pragma once
// A sprite batch that takes the colour tint (MonochromaticProtocol). Its
// draw lets the children update their quads, pushes the tint settings and
// records every quad of the atlas; subclasses that fill the atlas themselves
// (the animation player's quad drawer) fill it and then call draw().

#include <vector>

#include "GUI/Shader/MonochromaticProtocol.h"
#include "engine/render/SpriteBatchNode.h"

class MonochromaticSpriteBatchNode : public engine::SpriteBatchNode, public MonochromaticProtocol {
public:
    static MonochromaticSpriteBatchNode* create(const char* file, unsigned int capacity);
    static MonochromaticSpriteBatchNode* createWithTexture(engine::Texture2D* texture, unsigned int capacity);
    ~MonochromaticSpriteBatchNode() override;

    void setShaderProgram(engine::ShaderProgram* program) override;
    void setMonochromaticShader() override;
    bool hasETC1Alpha() const override;
    void draw() override;

protected:
    MonochromaticSpriteBatchNode() = default;
    void finishCreation();

private:
    // The atlas's quads with the shadow vertices moved (kept between frames).
    std::vector<engine::V3F_C4B_T2F_Quad> m_moved;
};
