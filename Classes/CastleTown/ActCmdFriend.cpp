#include "CastleTown/ActCmdFriend.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

namespace {
constexpr int kLocationMode = 1;
constexpr int kLocationUnitID = 10000;
}  // namespace

void ActCmdFriendInfo::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

void ActCmdFriendSendLocation::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["mode"] = kLocationMode;
    out["lat"] = mLat;
    out["lon"] = mLon;
    out["getNearUser"] = false;
    out["unitID"] = kLocationUnitID;
    // The fix's own time, in the server's layout.
    out["modifiedTime"] = mModifiedTime.toString(0);
}

void ActCmdFriendUser::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["friendUserID"] = mFriendUserID;
}

void ActCmdFriendApply::toJson(Json::Value& out) const {
    ActCmdFriendUser::toJson(out);
    out["applyType"] = mApplyType;
}

void ActCmdFriendSearchByID::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["publicUserID"] = mPublicUserID;
    out["searchOption"] = kByID;
}

void ActCmdFriendSearchByName::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["name"] = mName;
    out["searchOption"] = kByName;
}

void ActCmdFriendSearchByBattle::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["searchOption"] = kByBattle;
}

void ActCmdExchangeInfo::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

void ActCmdExchangeBadge::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["badgeID"] = mBadgeID;
}

void ActCmdFriendBonusInfo::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

void ActCmdQueryInviteInfo::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

void ActCmdFriendInvite::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["invitedID"] = mInvitedID;
}

void ActCmdReceiveInvitedBonus::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["recvid"] = mRecvID;
}

}  // namespace CslTown
