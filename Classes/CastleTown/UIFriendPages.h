#pragma once
// The friend screens beside the friend list and the detail page: the
// no-friends screen (friend mode 4), the make-friends menu (5), the nearby
// players (21), the invitation window (22) and the search (23).

#include "CastleTown/QorvUIFriendInvite.h"
#include "CastleTown/UIFriendFind.h"
#include "CastleTown/UIFriendMake.h"
#include "CastleTown/UIFriendNears.h"
