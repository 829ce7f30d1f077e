#pragma once
// Small labels of the battle screen: the decorated text in the bold system
// font, the warning message that grows in and removes itself, the alert mark
// that fades out, and the connecting label whose last dot blinks.

#include <string>

#include "Util/LabelASFont.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace liblabelttfdecoration {
class LabelTTFDecoration;
}

namespace BtlClient {

// Null for an empty text. `outline1` is the stroke's size, `outline2` its step.
liblabelttfdecoration::LabelTTFDecoration* CreateDecorationLabel(const std::string& text, float fontSize,
                                                                 const engine::Color3B& colour, float outline1,
                                                                 float outline2);
// Orange, size 40; grows from (0.75, 0) in `growTime` when above 0, stays
// `holdTime`, then removes itself. Null for an empty text.
liblabelttfdecoration::LabelTTFDecoration* CreateWarningMessage(const std::string& text, float growTime,
                                                                float holdTime);
// "UI_BTL_alert": shown 0.2 s, faded out in 0.2 s, then removed.
engine::Sprite* CreateAlertMark();

class ConnectingLabel : public Util::LabelASFont {
public:
    // The blinking dot is on for 25 of every 30 frames.
    static constexpr int kBlinkCycle = 30;
    static constexpr int kBlinkOffFrames = 5;

    static ConnectingLabel* create(const std::string& text, const engine::Point& point);
    bool init(const std::string& text, const engine::Point& point);
    void update(float dt) override;
    // Nothing when `n` is the current count; else the blink restarts on.
    void setDot(int n);

    int getDotCount() const { return dotCount; }
    int getBlinkFrame() const { return blinkFrame; }
    bool isBlinkDotOn() const { return blinkFrame >= kBlinkOffFrames; }

protected:
    ConnectingLabel() = default;
    void rebuildText();

    std::string baseText;
    int dotCount = 0;
    int blinkFrame = 0;
    bool shownDotOn = false;
};

}  // namespace BtlClient
