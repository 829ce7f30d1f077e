#pragma once
// The text widget: a LabelTTF renderer (the system font) with the text,
// font name and size, text area and alignments.
//
// It adapts to its text (ignoreContentAdaptWithSize(true)) from creation:
// the widget's size is the renderer's. Given a size instead, the renderer is
// scaled to fill it. The text area (0 × 0: fit the text) is the renderer's
// dimensions, so text wraps at its width.
//
// High resolution: set at creation when the window (the director's window
// size) is wider than 1136; screens double or halve font sizes by it. The
// label itself draws the same either way.
//
// Touch scale: with setTouchScaleChangeEnabled(true) a press grows the
// label's scale by 0.5 and the release restores it.

#include <string>

#include "engine/render/FontRenderer.h"
#include "engine/ui/Widget.h"

namespace engine {

class LabelTTF;

namespace ui {

class Label : public Widget {
public:
    static constexpr float kHighResolutionWidth = 1136.f;

    static Label* create();
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setText(const std::string& text);
    const std::string& getStringValue() const;
    // Characters, not bytes.
    std::size_t getStringLength() const;

    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const;
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    void setTouchScaleChangeEnabled(bool enabled);
    bool isTouchScaleChangeEnabled() const { return touchScaleEnabled_; }

    bool isHighResolution() const { return highResolution_; }
    void setHighResolution(bool on) { highResolution_ = on; }

    // The renderer (never null after init).
    LabelTTF* getLabelRenderer() const { return renderer_; }
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "Label"; }

protected:
    Label() = default;
    void initRenderer() override;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void rendererChanged();

    LabelTTF* renderer_ = nullptr;
    bool highResolution_ = false;
    bool touchScaleEnabled_ = false;
    float normalScaleX_ = 1.f;
    float normalScaleY_ = 1.f;
};

}  // namespace ui
}  // namespace engine
