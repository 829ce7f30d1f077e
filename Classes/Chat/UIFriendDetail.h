#pragma once
// The friend details window's preparation: the friend record and the kind of
// details it shows, kept for the detail window the friend window opens next
// (0 not yet a friend, 1 applied, 3 a friend).

#include "CastleTown/FriendInfo.h"

namespace CslTown {

class UIFriendDetail {
public:
    enum EDetailType { DETAIL_TYPE_NONE = 0, DETAIL_TYPE_APPLIED = 1, DETAIL_TYPE_FRIEND = 3 };

    // A copy of the record (none for null) and the detail type.
    static void setupInfoFromFriendInfo(EDetailType type, const FriendInfo* info);
    static EDetailType getDetailType() { return sDetailType; }
    static const FriendInfo& getFriendInfo() { return sFriendInfo; }

private:
    static EDetailType sDetailType;
    static FriendInfo sFriendInfo;
};

}  // namespace CslTown
