/*
 * Ties each AuiScreen id to a function that builds its screen, so the entry controller can open
 * screens without knowing their classes. Registration only stores the functions; a screen comes
 * into being when its factory is run. Most factories just call the class's create(), while the
 * trophy detail and the stadium main screen first look at the lobby's current mode and choose
 * between two ways of being built. All factories return BuiBase*, which is the only type the
 * controller has to handle.
 */
#include "BattleEntry/AuiScreens.h"

#include "BattleEntry/AuiAlone.h"
#include "BattleEntry/AuiAttack.h"
#include "BattleEntry/AuiAttackRooms.h"
#include "BattleEntry/AuiCodeInput.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiHelp.h"
#include "BattleEntry/AuiGct.h"
#include "BattleEntry/AuiLeader.h"
#include "BattleEntry/AuiLgAlone.h"
#include "BattleEntry/AuiLgRoom.h"
#include "BattleEntry/AuiLgMulti.h"
#include "BattleEntry/AuiMulti.h"
#include "BattleEntry/AuiSelRoom.h"
#include "BattleEntry/AuiStdmEntry.h"
#include "BattleEntry/AuiStdmRooms.h"
#include "BattleEntry/AuiSubdue.h"
#include "BattleEntry/AuiTop.h"
#include "BattleEntry/AuiTrophy.h"
#include "BattleEntry/AuiTrophyDetail.h"
#include "BattleEntry/AuiTrophyRooms.h"
#include "BattleEntry/AuiVersus.h"
#include "BattleEntry/AuiVersusRooms.h"

namespace CslTown {

// The lambdas capture nothing, so they hold no state and depend on nothing that must stay alive
// after this function returns. No id appears twice below, so the groups can be reordered freely. A
// new screen needs its id in AuiScreen, its header above and one line here.
void registerEntryScreens() {
    // Leader selection.
    AuiCtrl::setScreenFactory(AuiScreen::Leader, [] { return static_cast<BuiBase*>(AuiLeader::create()); });

    // Top, solo and multi entry.
    AuiCtrl::setScreenFactory(AuiScreen::Top, []() -> BuiBase* { return AuiTop::create(); });
    // The written return type turns the concrete pointer into BuiBase*. That conversion needs the
    // full class definition, which is why the header of every screen is included above and forward
    // declarations would not do.
    AuiCtrl::setScreenFactory(AuiScreen::Alone, []() -> BuiBase* { return AuiAlone::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Multi, []() -> BuiBase* { return AuiMulti::create(); });

    // Room selection and the entry code.
    AuiCtrl::setScreenFactory(AuiScreen::SelRoom, []() -> BuiBase* { return AuiSelRoom::create(); });
    // The trophy and stadium lists are variants of the room list from the same header, each with
    // its own create(). Those create() functions return nullptr when the screen's init fails, so a
    // factory can hand back null as well.
    AuiCtrl::setScreenFactory(AuiScreen::SelTrophyRoom, []() -> BuiBase* { return AuiSelTrophyRoom::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::SelStadiumRoom, []() -> BuiBase* { return AuiSelStadiumRoom::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::CodeInput, []() -> BuiBase* { return AuiCodeInput::create(); });

    // Versus rooms.
    AuiCtrl::setScreenFactory(AuiScreen::Vsn1PPol, []() -> BuiBase* { return AuiVsn1PPol::create(); });
    // Since every factory has the same type, a line that pairs an id with the wrong class still
    // compiles. The class name is "Aui" followed by the id's name throughout this function, which
    // is the quickest check when lines are copied.
    AuiCtrl::setScreenFactory(AuiScreen::Vsn1CPol, []() -> BuiBase* { return AuiVsn1CPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Vsn2PPol, []() -> BuiBase* { return AuiVsn2PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Vsn2CPol, []() -> BuiBase* { return AuiVsn2CPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Vsn3PPol, []() -> BuiBase* { return AuiVsn3PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Vsn3CPol, []() -> BuiBase* { return AuiVsn3CPol::create(); });

    // Help requests.
    AuiCtrl::setScreenFactory(AuiScreen::Help, []() -> BuiBase* { return AuiHelp::create(); });

    // League entry, league rooms, versus entry and stadium-versus rooms.
    AuiCtrl::setScreenFactory(AuiScreen::LgAlone, []() -> BuiBase* { return AuiLgAlone::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::LgMulti, []() -> BuiBase* { return AuiLgMulti::create(); });
    // As with the versus rooms, the league rooms have a PPol and a CPol id for each of the numbers
    // 1 to 3, and each id has a class of its own.
    AuiCtrl::setScreenFactory(AuiScreen::Lg1PPol, []() -> BuiBase* { return AuiLg1PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Lg1CPol, []() -> BuiBase* { return AuiLg1CPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Lg2PPol, []() -> BuiBase* { return AuiLg2PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Lg2CPol, []() -> BuiBase* { return AuiLg2CPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Lg3PPol, []() -> BuiBase* { return AuiLg3PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Lg3CPol, []() -> BuiBase* { return AuiLg3CPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Versus, []() -> BuiBase* { return AuiVersus::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::StVersus, []() -> BuiBase* { return AuiStVersus::create(); });

    // Raid and castle attack.
    AuiCtrl::setScreenFactory(AuiScreen::AloneSubdue, []() -> BuiBase* { return AuiAloneSubdue::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::MultiSubdue, []() -> BuiBase* { return AuiMultiSubdue::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::AloneGhost, []() -> BuiBase* { return AuiAloneGhost::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Ghost, []() -> BuiBase* { return AuiGhost::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::FriendGhost, []() -> BuiBase* { return AuiFriendGhost::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::RevengeGhost, []() -> BuiBase* { return AuiRevengeGhost::create(); });
    // Subdue and ghost have one PPol and one CPol id each, without a number in the name, unlike
    // the versus and league rooms.
    AuiCtrl::setScreenFactory(AuiScreen::SubduePPol, []() -> BuiBase* { return AuiSubduePPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::SubdueCPol, []() -> BuiBase* { return AuiSubdueCPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::GhostPPol, []() -> BuiBase* { return AuiGhostPPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::GhostCPol, []() -> BuiBase* { return AuiGhostCPol::create(); });

    // Trophy battles.
    AuiCtrl::setScreenFactory(AuiScreen::Trophy, []() -> BuiBase* { return AuiTrophy::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::TrophyDetail, []() -> BuiBase* {
        // After a battle (mode 78) the detail waits for the list.
        const AuiCtrl* lobby = AuiCtrl::getInstance();
        // The mode is read when the factory runs, not at registration, so the same id can give
        // either form: mode 78 gives createDirect(), any other mode gives create(). Without a
        // lobby the normal create() is used.
        if (lobby && lobby->getMode() == 78) return AuiTrophyDetail::createDirect();
        return AuiTrophyDetail::create();
    });
    AuiCtrl::setScreenFactory(AuiScreen::TrophyMulti, []() -> BuiBase* { return AuiTrophyMulti::create(); });
    // Trophy1PPol has no CPol partner; the pairs start with Trp2.
    AuiCtrl::setScreenFactory(AuiScreen::Trophy1PPol, []() -> BuiBase* { return AuiTrophy1PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Trp2PPol, []() -> BuiBase* { return AuiTrp2PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Trp2CPol, []() -> BuiBase* { return AuiTrp2CPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Trp3PPol, []() -> BuiBase* { return AuiTrp3PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Trp3CPol, []() -> BuiBase* { return AuiTrp3CPol::create(); });

    // Stadium, stadium rooms and the group-chat tournament.
    AuiCtrl::setScreenFactory(AuiScreen::StadiumEntry, []() -> BuiBase* { return AuiStadiumEntry::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::StadiumMain, []() -> BuiBase* {
        // The town's arrival from a stadium battle opens it directly (mode 119).
        const AuiCtrl* lobby = AuiCtrl::getInstance();
        // Works like the trophy detail: the lobby's mode must already be 119 when this factory
        // runs, or the screen is built by the normal create().
        if (lobby && lobby->getMode() == 119) return AuiStadiumMain::createDirect();
        return AuiStadiumMain::create();
    });
    AuiCtrl::setScreenFactory(AuiScreen::StdmMulti, []() -> BuiBase* { return AuiStdmMulti::create(); });
    // Here too the number 1 has only a PPol id, while 2 and 3 have both.
    AuiCtrl::setScreenFactory(AuiScreen::Stdm1PPol, []() -> BuiBase* { return AuiStdm1PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Stdm2PPol, []() -> BuiBase* { return AuiStdm2PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Stdm2CPol, []() -> BuiBase* { return AuiStdm2CPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Stdm3PPol, []() -> BuiBase* { return AuiStdm3PPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Stdm3CPol, []() -> BuiBase* { return AuiStdm3CPol::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::GctModeSelect, []() -> BuiBase* { return AuiGctModeSelect::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::GctModeSelectChild4, []() -> BuiBase* { return AuiGctModeSelectChild4::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::GctModeSelectChild8, []() -> BuiBase* { return AuiGctModeSelectChild8::create(); });
    // The 4 and 8 variants are separate classes, so a change to one matching screen has to be
    // checked against the other.
    AuiCtrl::setScreenFactory(AuiScreen::Gct4PMatching, []() -> BuiBase* { return AuiGct4PMatching::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Gct4CMatching, []() -> BuiBase* { return AuiGct4CMatching::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Gct8PMatching, []() -> BuiBase* { return AuiGct8PMatching::create(); });
    AuiCtrl::setScreenFactory(AuiScreen::Gct8CMatching, []() -> BuiBase* { return AuiGct8CMatching::create(); });
}

}  // namespace CslTown
