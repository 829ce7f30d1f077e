#pragma once
// The settings of one decorated system-font label (stroke, two drop shadows,
// two-colour gradients), and the setters that the decorated label and its
// render-texture cache share.
//
// Offsets and the stroke size are points of the rendered text; colours are
// floats in 0..1. The blurs and the stroke rotate step are kept and handed to
// the shader but change nothing in the picture.

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace liblabelttfdecoration {

class LabelTTFDecorationTextDefinition : public engine::Ref {
public:
    // The usual defaults (centred, "Arial" 24, white text, red stroke of 3,
    // half-transparent shadows; every decoration off).
    static LabelTTFDecorationTextDefinition* create();
    // Every number and flag 0, both strings empty.
    static LabelTTFDecorationTextDefinition* _create();
    ~LabelTTFDecorationTextDefinition() override = default;

    int m_hAlignment = 1;  // 0 left, 1 centre, 2 right
    int m_vAlignment = 1;  // 0 top, 1 centre, 2 bottom
    engine::Size m_dimensions;  // 0 x 0: fit the text
    std::string m_fontName = "Arial";
    float m_fontSize = 24.f;
    std::string m_text;
    engine::Size m_forcePadding;
    bool m_gradationEnabled = false;
    bool m_gradationVertical = true;
    engine::Color4F m_textColor{1, 1, 1, 1};
    engine::Color4F m_textColor2{1, 1, 1, 1};
    bool m_shadowEnabled = false;
    engine::Size m_shadowOffset{0.2f, -0.2f};
    float m_shadowBlur = 0.f;
    engine::Color4F m_shadowColor{0, 0, 0, 0.5f};
    engine::Color4F m_shadowColor2{0, 0, 0, 0.5f};
    bool m_shadow2Enabled = false;
    engine::Size m_shadow2Offset{-0.2f, 0.2f};
    float m_shadow2Blur = 0.f;
    engine::Color4F m_shadow2Color{1, 1, 1, 0.5f};
    engine::Color4F m_shadow2Color2{1, 1, 1, 0.5f};
    bool m_strokeEnabled = false;
    float m_strokeSize = 3.f;
    float m_strokeStep = 1.f;
    float m_strokeRotateStep = 20.f;
    engine::Color4F m_strokeColor{1, 0, 0, 1};
    engine::Color4F m_strokeColor2{1, 0, 0, 1};

protected:
    LabelTTFDecorationTextDefinition() = default;
};

// The decoration settings and their setters. Every setter compares before it
// stores; on a real change (or when an enable setter switches its feature
// on) it stores and, when `update` is true, calls renderDecoration().
class LabelTTFDecorationSettings {
public:
    virtual ~LabelTTFDecorationSettings() = default;

    void enableShadow(const engine::Size& offset, float opacity, float blur, bool update);
    void enableShadow(const engine::Size& offset, const engine::Color4F& color, float blur, bool update);
    void disableShadow(bool update);
    void enableShadow2(const engine::Size& offset, const engine::Color4F& color, float blur, bool update);
    void disableShadow2(bool update);
    void enableStroke(const engine::Color3B& color, float size, bool update);
    void enableStroke(const engine::Color4F& color, float size, bool update);
    void disableStroke(bool update);
    // Compared on the bytes; the text colour becomes (r/255, g/255, b/255, 1).
    void setFontFillColor(const engine::Color3B& color, bool update);
    void setFontFillColor(const engine::Color4F& color, bool update);
    void setTextGradationColor(const engine::Color4F& from, const engine::Color4F& to, bool update);
    void setStrokeGradationColor(const engine::Color4F& from, const engine::Color4F& to, bool update);
    void setShadowGradationColor(const engine::Color4F& from, const engine::Color4F& to, bool update);
    void setShadow2GradationColor(const engine::Color4F& from, const engine::Color4F& to, bool update);
    // Renders only when the gradient was off.
    void enableGradation(bool update);
    // Never renders.
    void disableGradation();
    void gradationVertical(bool update);
    void gradationHorizon(bool update);
    void setForcePadding(const engine::Size& padding, bool update);
    const engine::Size& getForcePadding() const { return m_forcePadding; }

    bool isShadowEnabled() const { return m_shadowEnabled; }
    bool isShadow2Enabled() const { return m_shadow2Enabled; }
    bool isStrokeEnabled() const { return m_strokeEnabled; }
    bool isGradationEnabled() const { return m_gradationEnabled; }
    bool isGradationVertical() const { return m_gradationVertical; }
    const engine::Color4F& getTextColor() const { return m_textColor; }
    const engine::Color4F& getTextColor2() const { return m_textColor2; }
    const engine::Color4F& getShadowColor() const { return m_shadowColor; }
    const engine::Color4F& getShadow2Color() const { return m_shadow2Color; }
    const engine::Color4F& getStrokeColor() const { return m_strokeColor; }
    const engine::Size& getShadowOffset() const { return m_shadowOffset; }
    const engine::Size& getShadow2Offset() const { return m_shadow2Offset; }
    float getShadowOpacity() const { return m_shadowOpacity; }
    float getStrokeSize() const { return m_strokeSize; }
    float getStrokeStep() const { return m_strokeStep; }
    float getStrokeRotateStep() const { return m_strokeRotateStep; }
    const engine::Color3B& getStrokeColor3B() const { return m_strokeColor3B; }
    const engine::Color3B& getFontFillColor3B() const { return m_fillColor3B; }

protected:
    // Draws the picture again (a label's texture, a cache's render texture).
    virtual void renderDecoration() = 0;
    // Copies the decoration fields 8 to 27 and the force padding of `def`.
    void copyDecorationFrom(const LabelTTFDecorationTextDefinition& def);
    // Writes the same fields into `def`, offsets and the stroke size times `scale`.
    void copyDecorationTo(LabelTTFDecorationTextDefinition& def, float scale) const;

    bool m_gradationEnabled = false;
    bool m_gradationVertical = false;
    engine::Color4F m_textColor{1, 1, 1, 1};
    engine::Color4F m_textColor2{0, 0, 0, 0};
    bool m_shadowEnabled = false;
    engine::Size m_shadowOffset;
    float m_shadowBlur = 0.f;
    float m_shadowOpacity = 0.f;
    engine::Color4F m_shadowColor{0, 0, 0, 0};
    engine::Color4F m_shadowColor2{0, 0, 0, 0};
    bool m_shadow2Enabled = false;
    engine::Size m_shadow2Offset;
    float m_shadow2Blur = 0.f;
    engine::Color4F m_shadow2Color{0, 0, 0, 0};
    engine::Color4F m_shadow2Color2{0, 0, 0, 0};
    bool m_strokeEnabled = false;
    float m_strokeSize = 0.f;
    float m_strokeStep = 1.f;
    float m_strokeRotateStep = 3.14159265f / 9.f;
    engine::Color4F m_strokeColor{0, 0, 0, 0};
    engine::Color4F m_strokeColor2{0, 0, 0, 0};
    engine::Color3B m_strokeColor3B{0, 0, 0};
    engine::Color3B m_fillColor3B{255, 255, 255};
    engine::Size m_forcePadding;
};

}  // namespace liblabelttfdecoration
