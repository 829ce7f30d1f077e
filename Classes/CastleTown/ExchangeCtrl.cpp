#include "CastleTown/ExchangeCtrl.h"

#include "CastleTown/BarTouchCtrl.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {

bool ExchangeCtrl::sbJumpToStadium = false;

namespace {
const bool kResetRegistered =
    (engine::registerStateReset("CslTown::ExchangeCtrl", [] { ExchangeCtrl::sbJumpToStadium = false; }), true);
}  // namespace

void ExchangeCtrl::leave() {
    TownWindow::leave();
    if (BarTouchCtrl* bar = BarTouchCtrl::mpInstance; bar && bar->getExchangeCtrl() == this) bar->closeExchange(false);
}

}  // namespace CslTown
