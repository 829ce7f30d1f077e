#pragma once
// The friend request controller: the one live object through which the
// friend windows send their requests. The town's social buildings make sure
// it exists; once made it stays for the rest of the process (a state reset
// lets it go). Its requests come with the friend windows.

#include "Util/Singleton.h"
#include "engine/base/Ref.h"

namespace CslTown {

class FriendActCmdCtrl : public engine::Ref, public Singleton<FriendActCmdCtrl> {
public:
    // The live controller, made when none exists.
    static FriendActCmdCtrl* create();

private:
    FriendActCmdCtrl() : Singleton<FriendActCmdCtrl>(this) {}
};

}  // namespace CslTown
