#include "Event/UIOptionGraphic.h"

#include "CastleTown/PlayerInfo.h"

namespace CslTown {

bool UIOptionGraphic::applyButton(const std::string& releasedName) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return false;
    if (releasedName == kHeavyButton) {
        player->mOptionInfo.graphicRender = 1;
    } else if (releasedName == kLightButton) {
        player->mOptionInfo.graphicRender = 0;
    } else {
        return false;
    }
    return true;
}

bool UIOptionGraphic::isReducedEffects() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player && player->mOptionInfo.graphicRender != 0;
}

}  // namespace CslTown
