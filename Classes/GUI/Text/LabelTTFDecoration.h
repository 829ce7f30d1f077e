#pragma once
// A sprite whose texture is its text in white glyph coverage (the engine's
// text renderer), drawn through the decoration program
// "LabelTTFDecorationShader", which adds stroke, shadows and gradients.
// Drawing it runs the costly program on every pixel: the game shows these
// through LabelTTFDecorationCache, which draws one once per change.
//
// Counter scale: the text is rendered at counter scale x its font size (the
// stroke and shadow offsets alike) and the node's scale is divided by it, so
// the label keeps its apparent size with more pixels. getScale reports the
// apparent scale and setScale takes it.

#include <string>

#include "GUI/Text/LabelTTFDecorationTextDefinition.h"
#include "engine/render/FontRenderer.h"
#include "engine/render/Sprite.h"

namespace engine {
class ShaderProgram;
}

namespace liblabelttfdecoration {

inline constexpr const char* kLabelTTFDecorationShaderKey = "LabelTTFDecorationShader";

// The empty border the text renderer leaves around the glyphs; non-zero only
// while a decorated label renders its text.
extern engine::Size __LabelTTFDecoratioForcePadding;

// Builds the decoration program (GLSL, bindings and the rasteriser's fragment
// stage) and adds it to the shader cache, unless the cache holds it.
void shaderRegistration();

class LabelTTFDecoration : public engine::Sprite, public LabelTTFDecorationSettings {
public:
    static LabelTTFDecoration* create(LabelTTFDecorationTextDefinition* def);
    static LabelTTFDecoration* create(const char* text, const char* fontName, float fontSize);
    static LabelTTFDecoration* create(const char* text, const char* fontName, float fontSize,
                                      const engine::Size& dimensions, int hAlign);
    static LabelTTFDecoration* create(const char* text, const char* fontName, float fontSize,
                                      const engine::Size& dimensions, int hAlign, int vAlign);
    ~LabelTTFDecoration() override;

    // initWithString("", "Helvetica", 12).
    bool init() override;
    bool initWithTextDefinition(LabelTTFDecorationTextDefinition* def);
    bool initWithString(const char* text, const char* fontName, float fontSize,
                        const engine::Size& dimensions = engine::Size(), int hAlign = 0, int vAlign = 0);
    // Sets the decoration program as the node's program.
    void shaderInit();
    // Copies every field of `def`; renders when `update`.
    void updateTextDefinition(LabelTTFDecorationTextDefinition* def, bool update);

    // Nothing when equal; else stores and renders.
    void setString(const char* text);
    const char* getString() const { return m_text.c_str(); }
    // Nothing when equal; else store, and render when the text is not empty.
    void setHorizontalAlignment(int alignment);
    void setVerticalAlignment(int alignment);
    void setDimensions(const engine::Size& dimensions);
    void setFontSize(float fontSize);
    void setFontName(const char* fontName);
    int getHorizontalAlignment() const { return m_hAlignment; }
    int getVerticalAlignment() const { return m_vAlignment; }
    const engine::Size& getDimensions() const { return m_dimensions; }
    float getFontSize() const { return m_fontSize; }
    const char* getFontName() const { return m_fontName.c_str(); }

    void setCounterScale(float counterScale, bool update);
    float getCounterScale() const { return m_counterScale; }
    void setScale(float scale) override;
    float getScale() const override;
    // The apparent scale on each axis, as setScale.
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    float getScaleX() const override;
    float getScaleY() const override;

    // From an engine font definition (null: nothing), then renders.
    void setTextDefinition(const engine::FontDefinition* def);
    // A new definition owned by the caller: font, size, alignments,
    // dimensions, white fill, no shadow, no stroke.
    engine::FontDefinition* getTextDefinition() const;

    std::string description() const;
    // Textures rendered so far.
    unsigned int getRenderCount() const { return m_renderCount; }

    // Pushes the decoration uniforms, then draws the sprite.
    void draw() override;
    void updateGLSLParameter();

protected:
    LabelTTFDecoration() = default;
    void renderDecoration() override { updateTexture(); }
    void updateTexture();

private:
    engine::Size m_dimensions;
    int m_hAlignment = 1;
    int m_vAlignment = 0;
    std::string m_fontName;
    float m_fontSize = 0.f;
    std::string m_text;
    float m_counterScale = 1.f;
    unsigned int m_renderCount = 0;
};

}  // namespace liblabelttfdecoration
