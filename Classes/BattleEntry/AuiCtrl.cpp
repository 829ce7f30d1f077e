#include "BattleEntry/AuiCtrl.h"

#include "engine/base/ResetRegistry.h"

namespace CslTown {

int AuiCtrl::miSubdueParent = 0;

namespace {
const bool kResetRegistered =
    (engine::registerStateReset("CslTown::AuiCtrl", [] { AuiCtrl::miSubdueParent = 0; }), true);
}  // namespace

}  // namespace CslTown
