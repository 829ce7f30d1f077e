#pragma once
// A sprite that takes the colour tint (MonochromaticProtocol): created with
// the tint program and straight-alpha blending (SRC_ALPHA, ONE_MINUS_SRC_ALPHA).

#include "GUI/Shader/MonochromaticProtocol.h"
#include "engine/render/Sprite.h"

class MonochromaticSprite : public engine::Sprite, public MonochromaticProtocol {
public:
    // Null when the file cannot be loaded.
    static MonochromaticSprite* create(const char* file);
    // Null for a null frame.
    static MonochromaticSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static MonochromaticSprite* createWithSpriteFrameName(const char* name);
    ~MonochromaticSprite() override;

    // These sprites are always initialised from a file or a frame.
    bool init() override { return true; }
    void setShaderProgram(engine::ShaderProgram* program) override;
    void setMonochromaticShader() override;
    bool hasETC1Alpha() const override;
    void draw() override;

protected:
    MonochromaticSprite() = default;
    void finishCreation();
};
