#include "Chat/FriendActCmdCtrl.h"

#include "engine/base/ResetRegistry.h"

namespace CslTown {

namespace {
const bool kResetRegistered = (engine::registerStateReset("CslTown::FriendActCmdCtrl",
                                                          [] {
                                                              if (FriendActCmdCtrl* live = FriendActCmdCtrl::mpInstance)
                                                                  live->release();
                                                          }),
                               true);
}  // namespace

FriendActCmdCtrl* FriendActCmdCtrl::create() {
    if (mpInstance) return mpInstance;
    return new FriendActCmdCtrl();  // its own reference keeps it
}

}  // namespace CslTown
