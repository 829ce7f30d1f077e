#pragma once
// The decorated label the game shows: the settings of a LabelTTFDecoration
// and, on every change, one temporary decorated label drawn into a render
// texture of its own (a child), so the decoration program runs once per
// change and each frame only draws the render texture's sprite.
//
// The render texture is made again only when the drawn size changes, and
// after a return from the background (its content was lost): on
// "event_come_to_foreground" the cache redraws on the next frame.
//
// Its content size stays 0 x 0; the shown picture is getSprite(), whose size
// includes the force padding (getForcePadding) on top of the text.

#include <string>

#include "GUI/Text/LabelTTFDecorationTextDefinition.h"
#include "engine/scene/Node.h"

namespace engine {
class RenderTexture;
class Sprite;
}  // namespace engine

namespace liblabelttfdecoration {

class LabelTTFDecorationCache : public engine::Node, public LabelTTFDecorationSettings {
public:
    static LabelTTFDecorationCache* create();
    static LabelTTFDecorationCache* create(LabelTTFDecorationTextDefinition* def);
    static LabelTTFDecorationCache* create(const char* text, const char* fontName, float fontSize);
    static LabelTTFDecorationCache* create(const char* text, const char* fontName, float fontSize,
                                           const engine::Size& dimensions, int hAlign);
    static LabelTTFDecorationCache* create(const char* text, const char* fontName, float fontSize,
                                           const engine::Size& dimensions, int hAlign, int vAlign);
    ~LabelTTFDecorationCache() override;

    // initWithString("", "Helvetica", 12).
    bool init() override;
    bool initWithTextDefinition(LabelTTFDecorationTextDefinition* def);
    bool initWithString(const char* text, const char* fontName, float fontSize,
                        const engine::Size& dimensions = engine::Size(), int hAlign = 0, int vAlign = 0);
    void updateTextDefinition(LabelTTFDecorationTextDefinition* def, bool update);

    virtual void setString(const char* text);
    virtual const char* getString() const { return m_text.c_str(); }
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
    // Apparent scales: the node's own scale times the counter scale.
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    float getScale() const override;
    float getScaleX() const override;
    float getScaleY() const override;

    // The render texture's sprite; null before the first successful render.
    engine::Sprite* getSprite() const;
    engine::RenderTexture* getRenderTexture() const { return m_renderTexture; }
    // The size the render texture was made for (points).
    const engine::Size& getRenderTextureSize() const { return m_renderTextureSize; }

    std::string description() const;

    // Renders done so far, and render textures made so far.
    unsigned int getRenderCount() const { return m_renderCount; }
    unsigned int getRenderTextureCount() const { return m_renderTextureCount; }

    // Draws the picture again; `force` makes a new render texture.
    void updateTexture(bool force);
    void listenToForeground(engine::Ref* object);
    void lazyUpdateTexture(float dt);

protected:
    LabelTTFDecorationCache() = default;
    void renderDecoration() override { updateTexture(false); }

private:
    void observeForeground();
    // A render texture of `size` (a new one when forced or resized); false when none can be made.
    bool prepareRenderTexture(const engine::Size& size, bool force);

    engine::Size m_dimensions;
    int m_hAlignment = 1;
    int m_vAlignment = 0;
    std::string m_fontName;
    float m_fontSize = 0.f;
    std::string m_text;
    float m_counterScale = 1.f;
    engine::RenderTexture* m_renderTexture = nullptr;
    engine::Size m_renderTextureSize;
    unsigned int m_renderCount = 0;
    unsigned int m_renderTextureCount = 0;
    bool m_observing = false;
};

}  // namespace liblabelttfdecoration
