#include "CastleTown/FriendInfo.h"

#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

int FriendInfo::initWithJson(const Json::Value& json) {
    JsonValue::readUInt(json, "userID", mUserID);
    JsonValue::readInt(json, "status", mStatus);
    return 1;
}

int GroupChatInfo::initWithJson(const Json::Value& json) {
    uint64_t id = mChatRoomID;
    if (JsonValue::readUInt64(json, "chatRoomID", id)) mChatRoomID = id;
    return 1;
}

int WakeupMsgInfo::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "infoID", mInfoID);
    return 1;
}

int MemberCardInfo::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "id", mID);
    return 1;
}

}  // namespace CslTown
