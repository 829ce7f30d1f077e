#pragma once
// A layout widget showing sprite-letter text and numbers (Util::LabelASFont)
// for counters, prices and numbers in frames.
//
// Fitting: the widget starts ignoring its size. Then it takes the letters'
// size and the letters stay at scale 1; otherwise the letters are stretched
// to the widget's size (scale 1 while they have no size). The letters are made with
// the anchor (1, 0) and then follow the widget's anchor (setAnchorPoint; the
// widget init sets (0.5, 0.5)).
//
// With touch scale change on, a press grows the widget by 0.5 in both
// scales and the release restores the scale of the moment of the press.

#include <string>

#include "Util/LabelASFont.h"
#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

class GUIFont : public engine::ui::Widget {
public:
    static GUIFont* create(const char* text, Util::LabelASFont::FontType type, float letterSize, int rendererZ,
                           const engine::Color3B& colour);
    ~GUIFont() override;

    bool init() override;

    // The letters' setString (an empty text clears them), then refit.
    void setString(const char* text);
    // Nothing for an empty text; otherwise setString.
    void setText(const std::string& text);
    void setNumber(int number);
    const char* getStringValue() const;
    int getStringLength() const;

    void setColor(const engine::Color3B& color) override;

    void setTouchScaleChangeEnabled(bool enabled);
    bool isTouchScaleChangeEnabled() const { return m_touchScaleChangeEnabled; }
    void clickScale(float scaleX, float scaleY);

    // setScale also makes s the normal (unpressed) scale; setScaleX/Y do not.
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setAnchorPoint(const engine::Point& anchor) override;
    // The letters' content size (zero without letters).
    const engine::Size& getContentSize() const;
    engine::Node* getVirtualRenderer() override;
    engine::Size getVirtualRendererSize() const override;
    std::string getDescription() const override;

    Util::LabelASFont* getLabelASFont() const { return m_renderer; }

    // Fits the widget into a stretched layout placeholder, by the
    // placeholder's name prefix ("NR_"/"SR_" right, "NL_"/"SL_" left,
    // "NC_"/"SC_" centre): text wider than the placeholder is shrunk in x to fit.
    void setPosAndScaleForStretchH();

protected:
    GUIFont() = default;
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
    std::string m_fontName = "Thonburi";
    float m_onSelectedScaleOffset = 0.5f;
    Util::LabelASFont* m_renderer = nullptr;
    float m_letterSize = 0.f;
    int m_rendererZ = 0;
    std::string m_text;
    Util::LabelASFont::FontType m_fontType = 0;
    engine::Color3B m_colour;
};
