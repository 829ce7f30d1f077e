#include "Event/UITreasureSelect.h"

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/GrowActCmd.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/WaitingMark.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

void UITreasureSelect::ccTouchEnded(engine::Touch*, engine::Event*) {
    MainController* town = MainController::mpInstance;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (mbStarting) return;
    // Only the vault's menu takes a hunt; opened from elsewhere it just closes.
    if (!town || !player || !dynamic_cast<VaultTouchCtrl*>(getOpenerMenu())) {
        close();
        return;
    }
    // No map to hunt with: nothing to ask for.
    if (player->mVault.mViewMapList.empty()) {
        Sound::SoundManager::playSE4UI_Ng();
        return;
    }
    Json::Value members(Json::objectValue);
    members["vaultID"] = player->mVault.getID() > 0 ? player->mVault.getID() : 1;
    members["itemID"] = player->mVault.mViewMapList.front().first;
    ActCmdGrowth cmd(kStartCmdID, members);
    cmd.setCallback(this, actcmd_selector(UITreasureSelect::startCallback));
    mbStarting = true;
    WaitingMark::waitOn();
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void UITreasureSelect::stopWaiting() {
    if (!mbStarting) return;
    mbStarting = false;
    WaitingMark::waitOff();
}

void UITreasureSelect::leave() {
    stopWaiting();
    TownWindow::leave();
}

void UITreasureSelect::startCallback(const Json::Value& answer) {
    stopWaiting();
    PlayerInfo* player = GetCurrentPlayerInfo();
    const int err = ActCmdMgr::msLastErr;
    if (err != 0) {
        if (player) player->mVault.openErrorDialog(err);
    } else if (player) {
        int minutes = 0;
        if (answer.isObject()) Util::JsonValue::readInt(answer, "minutes", minutes);
        player->mVault.startTreasure(minutes > 0 ? minutes : 0);
        if (auto* vault = dynamic_cast<VaultTouchCtrl*>(getOpenerMenu())) vault->tryStartTreasure();
    }
    close();
}

}  // namespace CslTown
