/*
 * Turns the name of the last released button into two flags of the player's options and redraws
 * the button pairs from those flags. Each frame update() passes that name to applyButton(), and
 * only a name it knows leads on to accept() and setButton(). The flags live in the current
 * player's OptionInfo, so the screen keeps no copy. In both pairs the enabled button stands for
 * the present state, and releasing it selects the opposite.
 */
#include "Event/UIOptionGraphic.h"

#include "CastleTown/OptionInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "engine/ui/Widget.h"

namespace CslTown {

bool UIOptionGraphic::applyButton(const std::string& releasedName) {
    OptionInfo* o = options();
    if (!o) return false;
    // The heavy button is the enabled one while graphicRender is 0 (see setButton()), so its
    // release leaves heavy rendering and stores 1. The guide pair works alike: "on" is enabled at
    // 1 and its release stores 0.
    if (releasedName == kHeavyButton) {
        o->graphicRender = 1;
    } else if (releasedName == kLightButton) {
        o->graphicRender = 0;
    } else if (releasedName == kGuideOnButton) {
        o->displayAdvantage = 0;
    } else if (releasedName == kGuideOffButton) {
        o->displayAdvantage = 1;
    } else {
        return false;
    }
    return true;
}

bool UIOptionGraphic::isReducedEffects() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mOptionInfo.graphicRender != 0;
}

UIOptionGraphic* UIOptionGraphic::create() { return made(new UIOptionGraphic()); }

bool UIOptionGraphic::init() {
    if (!initScreen(83, "OPTION_ITEM_GRAPHIC")) return false;
    setUp();
    setButton();
    scheduleUpdate();
    return true;
}

void UIOptionGraphic::setUp() {
    setText(find("icon_graphic"), "text_title", "OPTION_GRAPHIC_SETTING");
    setText(find("icon_mark"), "text_lead", "OPTION_GRAPHIC_HELP_TEXT");
    setText(find("template"), "text_lead", "OPTION_GRAPHIC_DETAIL");
    setText(find("template"), "text_title", "OPTION_GRAPHIC_DETAIL_TITLE");
    if (engine::ui::Widget* guide = find("template_guid")) {
        // Master value 644 also reads as 0 while there is no master data, so the guide is hidden
        // then too.
        const bool offered = masterValue(644) != 0;
        setEnabledAndVisibility(guide, offered, offered);
        if (offered) {
            setText(guide, "text_title", "OPTION_ADVANTAGE_GUIDE_TITLE");
            setText(guide, "text_lead", "OPTION_ADVANTAGE_GUIDE_DETAIL");
        }
    }
}

void UIOptionGraphic::setButton() {
    const OptionInfo* o = options();
    const bool light = o && o->graphicRender != 0;
    enableButton(find(kHeavyButton), !light);
    enableButton(find(kLightButton), light);
    engine::ui::Widget* guide = find("template_guid");
    if (guide && masterValue(644) != 0) {
        const bool on = o && o->displayAdvantage != 0;
        enableButton(getChildByNameRec(guide, kGuideOnButton), on);
        enableButton(getChildByNameRec(guide, kGuideOffButton), !on);
    }
}

void UIOptionGraphic::update(float dt) {
    GUIBase::update(dt);
    if (!applyButton(releasedName())) return;
    accept(false);
    setButton();
}

}  // namespace CslTown
