#include "CastleTown/FriendCtrl.h"

#include "CastleTown/BarTouchCtrl.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

int FriendCtrl::sDetailMode = 0;

namespace {
const bool kResetRegistered =
    (engine::registerStateReset("CslTown::FriendCtrl", [] { FriendCtrl::sDetailMode = 0; }), true);
}  // namespace

void FriendCtrl::leave() {
    TownWindow::leave();
    if (BarTouchCtrl* bar = BarTouchCtrl::mpInstance; bar && bar->getFriendCtrl() == this) bar->closeFriend(false);
}

}  // namespace CslTown
