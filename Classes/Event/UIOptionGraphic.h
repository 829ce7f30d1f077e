#pragma once
// The graphics option, as far as the town reads it: its two buttons set the
// player's reduced-effects flag ("graphicRender"), which the HUD's counters
// and the town's animated icons consult.

#include <string>

namespace CslTown {

class UIOptionGraphic {
public:
    static constexpr const char* kHeavyButton = "OptionGraphic.button_heavy";
    static constexpr const char* kLightButton = "OptionGraphic.button_light";

    // Applies a released button of the option's page; false for any other name
    // or without a player.
    static bool applyButton(const std::string& releasedName);
    // The player asked for reduced effects.
    static bool isReducedEffects();
};

}  // namespace CslTown
