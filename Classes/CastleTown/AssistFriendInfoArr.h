#pragma once
// The friends who assist the player's town: one live list, made afresh by the
// town's loading scene and merged from the "castle/assistMember" answer by
// "userID". A user ID listed twice gives one record that read both elements
// in turn.

#include "CastleTown/FriendInfo.h"
#include "CastleTown/InfoArrayTemplate.h"
#include "Util/Singleton.h"

namespace CslTown {

class AssistFriendInfoArr : public InfoArrayBase<AssistFriendInfo>, public Singleton<AssistFriendInfoArr> {
public:
    AssistFriendInfoArr() : Singleton<AssistFriendInfoArr>(this) {}
    ~AssistFriendInfoArr() override = default;

    // Deletes the live list, if any, and registers a new empty one.
    static AssistFriendInfoArr* forceCreateInstance();
};

}  // namespace CslTown
