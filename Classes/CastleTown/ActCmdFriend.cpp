/*
 * Turns the friend, exchange and invitation requests into JSON bodies, adding the constructor's
 * values to what writeAct writes. Requests naming another user share ActCmdFriendUser's body. The
 * three searches share one action ID, so searchOption tells them apart.
 */
#include "CastleTown/ActCmdFriend.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

namespace {
constexpr int kLocationMode = 1;
constexpr int kLocationUnitID = 10000;
}  // namespace

void ActCmdFriendInfo::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdFriendSendLocation::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("mode")] = kLocationMode;
    // Already scaled by the caller: 35.68 degrees is held and sent as 356800.
    out[Json::StaticString("lat")] = mLat;
    out[Json::StaticString("lon")] = mLon;
    out[Json::StaticString("getNearUser")] = false;
    out[Json::StaticString("unitID")] = kLocationUnitID;
    // The fix's own time, in the server's layout.
    out[Json::StaticString("modifiedTime")] = mModifiedTime.toString(0);
}

void ActCmdFriendUser::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("friendUserID")] = mFriendUserID;
}

void ActCmdFriendApply::toJson(Json::Value& out) const {
    // Going through the parent keeps friendUserID in the body; calling writeAct alone would lose
    // it.
    ActCmdFriendUser::toJson(out);
    out[Json::StaticString("applyType")] = mApplyType;
}

void ActCmdFriendSearchByID::toJson(Json::Value& out) const {
    writeAct(out);
    // Held as text, so leading zeros survive; a null given to the constructor is sent as an empty
    // string.
    out[Json::StaticString("publicUserID")] = mPublicUserID;
    out[Json::StaticString("searchOption")] = kByID;
}

void ActCmdFriendSearchByName::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("name")] = mName;
    out[Json::StaticString("searchOption")] = kByName;
}

void ActCmdFriendSearchByBattle::toJson(Json::Value& out) const {
    writeAct(out);
    // The option alone selects this search, which takes no term.
    out[Json::StaticString("searchOption")] = kByBattle;
}

void ActCmdExchangeInfo::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdExchangeBadge::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("badgeID")] = mBadgeID;
}

void ActCmdFriendBonusInfo::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdQueryInviteInfo::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdFriendInvite::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("invitedID")] = mInvitedID;
}

void ActCmdReceiveInvitedBonus::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("recvid")] = mRecvID;
}

}  // namespace CslTown
