#pragma once
// A layout widget showing system-font text in "Helvetica-Bold", rendered at
// twice its size and shown at half scale, with an optional black drop shadow
// (a copy 2 points right and 2 down, behind the text).
//
// Fitting: when the widget ignores its size, both labels fit their text at
// scale 0.5 and the widget takes half the label's size; otherwise both
// labels are laid out in twice the widget's size and scaled to the widget.

#include <string>

#include "engine/base/Color.h"
#include "engine/render/FontRenderer.h"
#include "engine/ui/Widget.h"

namespace engine {
class LabelTTF;
}

class GUIStFont : public engine::ui::Widget {
public:
    static constexpr const char* kFontName = "Helvetica-Bold";

    // colour2 and value are kept with the widget; nothing draws with them.
    static GUIStFont* create(const char* text, int fontSize, const engine::Color3B& colour, bool shadow,
                             const engine::Color3B& colour2, float value);
    ~GUIStFont() override;

    bool init() override;

    // Nothing for an empty text; otherwise both labels, then refit.
    void setText(const std::string& text);
    const char* getStringValue() const;
    int getStringLength() const;
    void setTextHorizontalAlignment(engine::TextHAlignment alignment);

    void setTouchScaleChangeEnabled(bool enabled);
    bool isTouchScaleChangeEnabled() const { return m_touchScaleChangeEnabled; }
    void clickScale(float scaleX, float scaleY);

    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setAnchorPoint(const engine::Point& anchor) override;
    // The (double-size) label's content size.
    const engine::Size& getContentSize() const;
    engine::Node* getVirtualRenderer() override;
    engine::Size getVirtualRendererSize() const override;
    std::string getDescription() const override;

    engine::LabelTTF* getLabel() const { return m_renderer; }
    // Null when created without shadow.
    engine::LabelTTF* getShadowLabel() const { return m_shadowRenderer; }
    int getFontSize() const { return m_fontSize; }
    const engine::Color3B& getColour2() const { return m_colour2; }
    float getValue() const { return m_value; }

protected:
    GUIStFont() = default;
    void initRenderer() override;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    engine::ui::Widget* createCloneInstance() override;
    void copySpecialProperties(engine::ui::Widget* model) override;
    void labelScaleChangedWithSize();

private:
    float m_normalScaleX = 1.f;
    float m_normalScaleY = 1.f;
    bool m_touchScaleChangeEnabled = false;
    std::string m_fontName = kFontName;
    float m_onSelectedScaleOffset = 0.5f;
    engine::LabelTTF* m_renderer = nullptr;
    engine::LabelTTF* m_shadowRenderer = nullptr;
    std::string m_text;
    float m_value = 0.f;
    engine::Color3B m_colour;
    engine::Color3B m_colour2;
    int m_fontSize = 0;
    bool m_shadow = false;
};
