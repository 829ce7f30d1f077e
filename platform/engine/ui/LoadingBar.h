#pragma once
// A progress bar: its picture cut to `percent` (0 to 100) of its width,
// filling from the left (LEFT) or from the right (RIGHT).

#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

enum class LoadingBarType { LEFT = 0, RIGHT = 1 };

class LoadingBar : public Widget {
public:
    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, int percent = 0);
    bool init() override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return picture_.name(); }
    void setDirection(LoadingBarType direction);
    LoadingBarType getDirection() const { return direction_; }
    // Clamped to 0 ... 100.
    void setPercent(int percent);
    int getPercent() const { return percent_; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return picture_.isScale9(); }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return picture_.capInsets(); }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Node* getVirtualRenderer() override { return picture_.node(); }
    Size getVirtualRendererSize() const override { return picture_.naturalSize(); }
    std::string getDescription() const override { return "LoadingBar"; }

protected:
    LoadingBar() = default;
    void onSizeChanged() override;
    void onAnchorPointChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void updateBar();

    WidgetPicture picture_;
    LoadingBarType direction_ = LoadingBarType::LEFT;
    int percent_ = 100;
    // The sprite's whole texture rect, before cutting.
    Rect fullRect_;
    bool fullRectRotated_ = false;
};

}  // namespace ui
}  // namespace engine
