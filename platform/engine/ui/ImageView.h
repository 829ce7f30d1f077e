#pragma once
// A picture widget: one image from a file or a sprite frame, scaled to the
// widget's size, or stretched as a scale-9 picture with cap insets. It
// adapts to its picture (the widget's size is the picture's) until it is
// given a size or scale-9 is on.

#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // The name given to loadTexture (a file name or a frame name).
    const std::string& getTextureName() const { return picture_.name(); }
    TextureResType getTextureResType() const { return picture_.type(); }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return picture_.isScale9(); }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return picture_.capInsets(); }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Node* getVirtualRenderer() override { return picture_.node(); }
    Size getVirtualRendererSize() const override { return picture_.naturalSize(); }
    std::string getDescription() const override { return "ImageView"; }

protected:
    ImageView() = default;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void placePicture();
    WidgetPicture picture_;
};

}  // namespace ui
}  // namespace engine
