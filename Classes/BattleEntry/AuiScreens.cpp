#include "BattleEntry/AuiScreens.h"

#include "BattleEntry/AuiAlone.h"
#include "BattleEntry/AuiCodeInput.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiLeader.h"
#include "BattleEntry/AuiLgAlone.h"
#include "BattleEntry/AuiLgRoom.h"
#include "BattleEntry/AuiLgMulti.h"
#include "BattleEntry/AuiMulti.h"
#include "BattleEntry/AuiSelRoom.h"
#include "BattleEntry/AuiTop.h"
#include "BattleEntry/AuiVersus.h"

namespace CslTown {

void registerEntryScreens() {
    // Leader selection.
    AuiCtrl::setScreenFactory(AuiScreen::Leader, [] { return static_cast<BuiBase*>(AuiLeader::create()); });

    // Top, solo and multi entry.
    AuiCtrl::setScreenFactory(AuiScreen::Top, []() -> BuiBase* { return AuiTop::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Alone, []() -> BuiBase* { return AuiAlone::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Multi, []() -> BuiBase* { return AuiMulti::create(); });

    // Room selection and the entry code.
    AuiCtrl::setScreenFactory(AuiScreen::SelRoom, []() -> BuiBase* { return AuiSelRoom::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::SelTrophyRoom, []() -> BuiBase* { return AuiSelTrophyRoom::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::SelStadiumRoom, []() -> BuiBase* { return AuiSelStadiumRoom::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::CodeInput, []() -> BuiBase* { return AuiCodeInput::create(); });

    // Versus rooms.

    // Help requests.

    // League entry, league rooms, versus entry and stadium-versus rooms.
    AuiCtrl::setScreenFactory(AuiScreen::LgAlone, []() -> BuiBase* { return AuiLgAlone::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::LgMulti, []() -> BuiBase* { return AuiLgMulti::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Lg1PPol, []() -> BuiBase* { return AuiLg1PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Lg1CPol, []() -> BuiBase* { return AuiLg1CPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Lg2PPol, []() -> BuiBase* { return AuiLg2PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Lg2CPol, []() -> BuiBase* { return AuiLg2CPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Lg3PPol, []() -> BuiBase* { return AuiLg3PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Lg3CPol, []() -> BuiBase* { return AuiLg3CPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Versus, []() -> BuiBase* { return AuiVersus::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::StVersus, []() -> BuiBase* { return AuiStVersus::create(); });

    // Raid and castle attack.

    // Trophy battles.

    // Stadium, stadium rooms and the group-chat tournament.
}

}  // namespace CslTown
