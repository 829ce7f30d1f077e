#pragma once
// The town's animated clock icon. Made on a clock picture of a screen, it
// takes the picture's place: it becomes the picture's child at its centre,
// the picture itself is no longer drawn, and the icon shows the clock
// animation ("UI_CST", "clock") scaled to the picture's laid-out size.

#include "engine/ui/Widget.h"

class CsltTimerIcon : public engine::ui::Widget {
public:
    static constexpr const char* kName = "CsltTimerIcon";
    static constexpr const char* kModel = "UI_CST";
    static constexpr const char* kAnm = "clock";

    // Auto-released; null without a parent.
    static CsltTimerIcon* create(engine::ui::Widget* parent);

    std::string getDescription() const override { return "CsltTimerIcon"; }
    engine::ui::Widget* getImageView() const { return mpImageView; }
    // Adds the animation (equipment index 1) as the icon's child; the float is not used.
    void loadAnm(const char* model, const char* anm, float);
    // The clock's hand turns (true) or stands still (false).
    void setAnmEnabled(bool enabled);

protected:
    CsltTimerIcon() = default;
    virtual bool init(engine::ui::Widget* parent);
    using engine::ui::Widget::init;

private:
    engine::ui::Widget* mpImageView = nullptr;  // the parent
};
