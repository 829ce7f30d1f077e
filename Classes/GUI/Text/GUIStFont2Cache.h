#pragma once
// A layout widget showing decorated text (stroke, shadows, gradients) from a
// text definition, through a LabelTTFDecorationCache. The widget holds one
// reference to the definition from creation to destruction.
//
// The cache reports a content size of 0 x 0 (its picture is the sprite of
// its render texture), so the widget keeps the cache at scale 1 and a zero
// size; callers that fit decorated text use the sprite's size and the force
// padding.

#include <string>

#include "GUI/Text/LabelTTFDecorationCache.h"
#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

template <class TLabel>
class GUIStFont2Templ : public engine::ui::Widget {
public:
    ~GUIStFont2Templ() override;

    bool init() override;

    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setAnchorPoint(const engine::Point& anchor) override;
    // The cache's content size.
    const engine::Size& getContentSize() const;
    engine::Node* getVirtualRenderer() override;
    engine::Size getVirtualRendererSize() const override;
    std::string getDescription() const override;

    virtual TLabel* getLabelTTFDecoration() { return m_renderer; }
    virtual void setCounterScale(float counterScale, bool update);

    liblabelttfdecoration::LabelTTFDecorationTextDefinition* getTextDefinition() const { return m_definition; }

protected:
    explicit GUIStFont2Templ(liblabelttfdecoration::LabelTTFDecorationTextDefinition* def);
    void initRenderer() override;
    void onSizeChanged() override;
    void copySpecialProperties(engine::ui::Widget* model) override;
    void labelScaleChangedWithSize();

    float m_normalScaleX = 1.f;
    float m_normalScaleY = 1.f;
    TLabel* m_renderer = nullptr;
    liblabelttfdecoration::LabelTTFDecorationTextDefinition* m_definition = nullptr;
};

class GUIStFont2Cache : public GUIStFont2Templ<liblabelttfdecoration::LabelTTFDecorationCache> {
public:
    // Null when the widget init fails.
    static GUIStFont2Cache* create(liblabelttfdecoration::LabelTTFDecorationTextDefinition* def);

    // Nothing for an empty text; otherwise the cache's setString, linear
    // filtering on the (possibly new) picture, then refit.
    void setText(const std::string& text);
    const char* getStringValue() const;
    // The colour of the cache's sprite.
    void setColor(const engine::Color3B& color) override;

protected:
    explicit GUIStFont2Cache(liblabelttfdecoration::LabelTTFDecorationTextDefinition* def)
        : GUIStFont2Templ(def) {}
    void initRenderer() override;
    engine::ui::Widget* createCloneInstance() override;
};

extern template class GUIStFont2Templ<liblabelttfdecoration::LabelTTFDecorationCache>;
