#pragma once
// A slider: a bar, the progress part of it up to the ball, and the ball
// (normal, pressed and disabled pictures). A touch on the bar moves the
// ball to the finger and follows it; every change of the percent (0 to
// 100) sends PERCENTCHANGED.

#include <functional>
#include <string>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {
namespace ui {

enum class SliderEventType { PERCENTCHANGED = 0 };

using SEL_SlidPercentChangedEvent = void (Ref::*)(Ref* sender, SliderEventType type);
#define sliderpercentchangedselector(_SELECTOR) static_cast<::engine::ui::SEL_SlidPercentChangedEvent>(&_SELECTOR)

class Slider : public Widget {
public:
    static Slider* create();
    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& capInsets);

    // Clamped to 0 ... 100; no event.
    void setPercent(int percent);
    int getPercent() const { return percent_; }

    void addEventListenerSlider(Ref* target, SEL_SlidPercentChangedEvent selector);
    using SliderCallback = std::function<void(Ref* sender, SliderEventType type)>;
    void addEventListenerSlider(SliderCallback callback);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    // Touches this far beyond the bar's left and right ends still take the
    // slider (a finger rarely lands on a thin bar).
    void setTouchMargins(float left, float right);
    bool hitTest(const Point& worldPoint) const override;

    Node* getVirtualRenderer() override { return bar_.node(); }
    Size getVirtualRendererSize() const override { return bar_.naturalSize(); }
    std::string getDescription() const override { return "Slider"; }

protected:
    Slider() = default;
    void onSizeChanged() override;
    void onAnchorPointChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void load(WidgetPicture& picture, const std::string& name, TextureResType type, int z, bool stretch);
    void layoutParts();
    void showBall(int state);
    void percentFromTouch(const Point& worldPoint);

    WidgetPicture bar_;
    WidgetPicture progress_;
    WidgetPicture ballNormal_;
    WidgetPicture ballPressed_;
    WidgetPicture ballDisabled_;
    bool scale9_ = false;
    int percent_ = 0;
    int ballState_ = 0;
    float marginLeft_ = 0.f;
    float marginRight_ = 0.f;

    Ref* listenerTarget_ = nullptr;
    SEL_SlidPercentChangedEvent listenerSelector_ = nullptr;
    SliderCallback listenerCallback_;
};

}  // namespace ui
}  // namespace engine
