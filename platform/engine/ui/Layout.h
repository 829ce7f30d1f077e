#pragma once
// The container widget (a layout file's "Panel"): children at absolute
// positions, an optional background colour (solid or a two-colour
// gradient) and background picture, and optional clipping. A clipping
// layout cuts both the drawing and the hit area of what is inside it to
// its own rectangle (the world-space bounding box when it is rotated).

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

namespace ui {

enum class LayoutBackGroundColorType { NONE = 0, SOLID = 1, GRADIENT = 2 };

class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;
    ~Layout() override;

    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const override { return clippingEnabled_; }

    void setBackGroundColorType(LayoutBackGroundColorType type);
    LayoutBackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color);
    void setBackGroundColor(const Color3B& start, const Color3B& end);
    const Color3B& getBackGroundColor() const { return color_; }
    const Color3B& getBackGroundStartColor() const { return startColor_; }
    const Color3B& getBackGroundEndColor() const { return endColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { colorOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return colorOpacity_; }
    // The gradient runs from start to end along this direction ((0, -1): top to bottom).
    void setBackGroundColorVector(const Point& vector) { colorVector_ = vector; }
    const Point& getBackGroundColorVector() const { return colorVector_; }

    // A picture stretched over the whole layout (scale-9 when enabled).
    void setBackGroundImage(const std::string& fileName, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    const std::string& getBackGroundImageName() const { return imageName_; }
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return imageScale9_; }
    void setBackGroundImageCapInsets(const Rect& capInsets);
    const Rect& getBackGroundImageCapInsets() const { return imageCapInsets_; }
    Size getBackGroundImageTextureSize() const;
    Node* getBackGroundImage() const { return image_; }

    std::string getDescription() const override { return "Layout"; }
    void visit() override;

protected:
    Layout() = default;
    bool childrenFromBottomLeft() const override { return true; }
    void onSizeChanged() override;
    void onAnchorPointChanged() override { placeBackground(); }
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    friend class LayoutBackground;
    void loadImage();
    // The background fills the layout from its bottom-left corner.
    void placeBackground();

    bool clippingEnabled_ = false;
    LayoutBackGroundColorType colorType_ = LayoutBackGroundColorType::NONE;
    Color3B color_ = Color3B::white();
    Color3B startColor_ = Color3B::white();
    Color3B endColor_ = Color3B::white();
    uint8_t colorOpacity_ = 255;
    Point colorVector_ = Point(0.f, -1.f);
    Node* colorRenderer_ = nullptr;

    std::string imageName_;
    TextureResType imageType_ = TextureResType::LOCAL;
    bool imageScale9_ = false;
    Rect imageCapInsets_;
    Node* image_ = nullptr;
};

}  // namespace ui
}  // namespace engine
