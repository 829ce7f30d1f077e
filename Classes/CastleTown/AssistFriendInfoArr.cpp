/*
 * Replaces the live list of assisting friends on request.
 */
#include "CastleTown/AssistFriendInfoArr.h"

#include "engine/base/ResetRegistry.h"

namespace CslTown {

AssistFriendInfoArr* AssistFriendInfoArr::forceCreateInstance() {
    // The comma expression registers the reset once, on the first call; deleting a null instance
    // there is harmless.
    static const bool resetRegistered = (engine::registerStateReset("CslTown::AssistFriendInfoArr",
                                                                    [] { delete mpInstance; }),
                                         true);
    (void)resetRegistered;
    // The constructor deletes the previous live list.
    return new AssistFriendInfoArr();
}

}  // namespace CslTown
