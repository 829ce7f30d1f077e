#include "CastleTown/FriendCtrl.h"

#include "engine/base/ResetRegistry.h"

namespace CslTown {

int FriendCtrl::sDetailMode = 0;

namespace {
const bool kResetRegistered =
    (engine::registerStateReset("CslTown::FriendCtrl", [] { FriendCtrl::sDetailMode = 0; }), true);
}  // namespace

}  // namespace CslTown
