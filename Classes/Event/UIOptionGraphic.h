#pragma once
// The graphics option screen: full ("heavy") or light rendering, and the
// unit advantage guide where master value 644 offers it. Its two rendering
// buttons set the player's reduced-effects flag ("graphicRender"), which the
// HUD's counters and the town's animated icons consult; the new rendering
// comes with the town's re-entry once the server confirmed it.

#include <string>

#include "Event/UIOptionSettings.h"

namespace CslTown {

class UIOptionGraphic : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionGraphic";
    static constexpr const char* kHeavyButton = "OptionGraphic.button_heavy";
    static constexpr const char* kLightButton = "OptionGraphic.button_light";
    static constexpr const char* kGuideOnButton = "OptionGraphic.button_on";
    static constexpr const char* kGuideOffButton = "OptionGraphic.button_off";

    // Applies a released button of the screen, tested in the order heavy,
    // light, guide on, guide off; false for any other name or without a player.
    static bool applyButton(const std::string& releasedName);
    // The player asked for reduced effects.
    static bool isReducedEffects();

    static UIOptionGraphic* create();
    bool init() override;
    void update(float dt) override;
    void setUp();
    void setButton();

private:
    UIOptionGraphic() : UIOptionScreen(kScreenName, "cho_graphic.ExportJson") {}
};

}  // namespace CslTown
