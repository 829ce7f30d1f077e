#include "CastleTown/ExchangeCtrl.h"

#include "engine/base/ResetRegistry.h"

namespace CslTown {

bool ExchangeCtrl::sbJumpToStadium = false;

namespace {
const bool kResetRegistered =
    (engine::registerStateReset("CslTown::ExchangeCtrl", [] { ExchangeCtrl::sbJumpToStadium = false; }), true);
}  // namespace

}  // namespace CslTown
