#include "CastleTown/FriendCtrl.h"

#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

int FriendCtrl::sDetailMode = 0;

namespace {
const bool kResetRegistered =
    (engine::registerStateReset("CslTown::FriendCtrl", [] { FriendCtrl::sDetailMode = 0; }), true);
}  // namespace

void FriendCtrl::leave() {
    TownWindow::leave();
    if (BarTouchCtrl* bar = BarTouchCtrl::mpInstance; bar && bar->getFriendCtrl() == this) {
        bar->closeFriend(false);
        return;
    }
    // Only a town window gives the town back (the lobby keeps its own frame).
    if (CslTown::AuiCtrl::getInstance()) return;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance; mbExitBasisClose && frame && frame->isOpen())
        frame->close(true);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->setRubyButtonEnabled(true);
        hud->open();
    }
}

}  // namespace CslTown
