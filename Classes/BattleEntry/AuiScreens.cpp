#include "BattleEntry/AuiScreens.h"

#include "BattleEntry/AuiCodeInput.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiLeader.h"
#include "BattleEntry/AuiSelRoom.h"

namespace CslTown {

void registerEntryScreens() {
    // Leader selection.
    AuiCtrl::setScreenFactory(AuiScreen::Leader, [] { return static_cast<BuiBase*>(AuiLeader::create()); });

    // Top, solo and multi entry.

    // Room selection and the entry code.
    AuiCtrl::setScreenFactory(AuiScreen::SelRoom, []() -> BuiBase* { return AuiSelRoom::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::SelTrophyRoom, []() -> BuiBase* { return AuiSelTrophyRoom::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::SelStadiumRoom, []() -> BuiBase* { return AuiSelStadiumRoom::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::CodeInput, []() -> BuiBase* { return AuiCodeInput::create(); });
}

}  // namespace CslTown
