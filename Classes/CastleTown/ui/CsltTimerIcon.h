#pragma once
// The town's animated clock icon. Made on a static clock image view of a
// screen, it takes the picture's place: it becomes the image's child at its
// centre with the image's size, and the static picture is no longer drawn.
// The clock face animation comes with the town HUD.

#include "engine/ui/Widget.h"

class CsltTimerIcon : public engine::ui::Widget {
public:
    static constexpr const char* kName = "CsltTimerIcon";

    // Auto-released; null without an image view.
    static CsltTimerIcon* create(engine::ui::Widget* imageView);

    std::string getDescription() const override { return "CsltTimerIcon"; }
    engine::ui::Widget* getImageView() const { return mpImageView; }
    // The clock hand turns while on.
    void setAnmEnabled(bool on) { mbAnmEnabled = on; }
    bool isAnmEnabled() const { return mbAnmEnabled; }

protected:
    CsltTimerIcon() = default;
    bool initWithImageView(engine::ui::Widget* imageView);

private:
    engine::ui::Widget* mpImageView = nullptr;  // the parent
    bool mbAnmEnabled = true;
};
