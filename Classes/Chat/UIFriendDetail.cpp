#include "Chat/UIFriendDetail.h"

#include "engine/base/ResetRegistry.h"

namespace CslTown {

UIFriendDetail::EDetailType UIFriendDetail::sDetailType = UIFriendDetail::DETAIL_TYPE_NONE;
FriendInfo UIFriendDetail::sFriendInfo;

namespace {
const bool kResetRegistered = (engine::registerStateReset("CslTown::UIFriendDetail",
                                                          [] { UIFriendDetail::setupInfoFromFriendInfo(
                                                                   UIFriendDetail::DETAIL_TYPE_NONE, nullptr); }),
                               true);
}  // namespace

void UIFriendDetail::setupInfoFromFriendInfo(EDetailType type, const FriendInfo* info) {
    sDetailType = type;
    sFriendInfo = info ? *info : FriendInfo();
}

}  // namespace CslTown
