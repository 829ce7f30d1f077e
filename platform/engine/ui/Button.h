#pragma once
// A button: three pictures (normal, pressed, disabled; each from a file or
// a sprite frame, optionally scale-9 with cap insets) of which the one for
// the press state shows, and its title, the child Label named "text".
// Pressed without a pressed picture, or disabled (not bright) without a
// disabled picture, it shows the normal one. Touch is on from creation.
// The pressed and disabled pictures are looked up at load and made on
// their first showing.

#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

class Label;

class Button : public Widget {
public:
    static constexpr const char* kTitleName = "text";

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = std::string(),
                          const std::string& disabled = std::string(), TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalTextureName() const { return normal_.name(); }
    const std::string& getPressedTextureName() const { return pressed_.name(); }
    const std::string& getDisabledTextureName() const { return disabled_.name(); }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsNormalRenderer(const Rect& capInsets);
    void setCapInsetsPressedRenderer(const Rect& capInsets);
    void setCapInsetsDisabledRenderer(const Rect& capInsets);
    const Rect& getCapInsetsNormalRenderer() const { return normal_.capInsets(); }

    // The child label "text" (created centred on first use).
    Label* getTitleLabel() const;
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    void setTitleFontSize(float size);
    void setTitleFontName(const std::string& name);

    // The picture showing now (null without pictures).
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "Button"; }

protected:
    Button() = default;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    enum class Shown { Normal, Pressed, Disabled };
    void loadInto(WidgetPicture& picture, const std::string& name, TextureResType type);
    // Makes a pressed or disabled picture that waited for its first showing.
    void makeDeferred(WidgetPicture& picture);
    void showState(Shown state);
    void fitPictures();
    Label* ensureTitle();

    WidgetPicture normal_;
    WidgetPicture pressed_;
    WidgetPicture disabled_;
    bool scale9_ = false;
    Shown shown_ = Shown::Normal;
};

}  // namespace ui
}  // namespace engine
