#include "Chat/ChatActCmd.h"

#include "CastleTown/KeyStr.h"
#include "Chat/ChatRecords.h"

namespace CslTown {

namespace {

Json::Value userList(const std::vector<uint32_t>& ids) {
    Json::Value list(Json::arrayValue);
    for (uint32_t id : ids) list.append(Json::UInt(id));
    return list;
}

void writeRoom(Json::Value& out, uint64_t chatRoomID) { out["chatRoomID"] = Json::UInt64(chatRoomID); }

}  // namespace

void ChatRoomActCmd::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    writeRoom(out, mChatRoomID);
}

void ActCmdChatRoomCreate::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["roomName"] = mRoomName;
    out["member"] = userList(mMembers);
}

void ActCmdChatRoomAddMember::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["isChatRoomApplyAllow"] = Json::UInt(mApplyAllow);
    writeRoom(out, mChatRoomID);
    out["member"] = userList(mMembers);
}

void ChatMessageActCmd::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    writeRoom(out, mChatRoomID);
    out["messageID"] = mMessageID;
    out["count"] = mCount;
}

void ActCmdGChatGetMessage::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    writeRoom(out, mChatRoomID);
    if (mMessageID > 0) out["messageID"] = mMessageID;
    if (mCount >= 1) out["count"] = mCount;
}

void ActCmdChatRoomSetMessage::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    writeRoom(out, mChatRoomID);
    out["message"] = mMessage;
    out["gotMessageID"] = mGotMessageID;
}

void ActCmdChatRoomList::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

void ActCmdChatRoomRemoveMember::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    writeRoom(out, mChatRoomID);
    out["member"] = userList(mMembers);
}

void ActCmdChatRoomRename::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["roomName"] = mRoomName;
    writeRoom(out, mChatRoomID);
}

void CslTownActCmdChatRoomRecruitList::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["styleType"] = mStyleType;
    out["activeTimeType"] = mActiveTimeType;
    out["leagueClassType"] = mLeagueClassType;
    out["tsuyoPtType"] = mTsuyoPtType;
    out["chatRoomName"] = mChatRoomName;
}

void ActCmdChatRoomSetNotification::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    writeRoom(out, mChatRoomID);
    out["notification"] = Json::UInt(mNotification);
}

void CslTownActCmdChatMemberDelete::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    writeRoom(out, mChatRoomID);
    out["member"] = mMember;
}

void CslTownActCmdChatMemberAppoint::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    writeRoom(out, mChatRoomID);
    out["hostUserID"] = mHostUserID;
}

ActCmdChatRoomCreateRecruit::ActCmdChatRoomCreateRecruit(const ChatRecruitmentParams& params)
    : mChatRoomID(params.chatRoomID),
      mTitle(params.title),
      mBody(params.body),
      mStyleType(params.styleType),
      mActiveTimeType(params.activeTimeType),
      mLeagueClassMin(params.leagueClassRangeSet ? params.leagueClassMin : 0),
      mLeagueClassMax(params.leagueClassRangeSet ? params.leagueClassMax : 0),
      mTsuyoPtMin(params.tsuyoPtRangeSet ? params.tsuyoPtMin : 0),
      mTsuyoPtMax(params.tsuyoPtRangeSet ? params.tsuyoPtMax : 0) {}

void ActCmdChatRoomCreateRecruit::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    writeRoom(out, mChatRoomID);
    out["title"] = mTitle;
    out["body"] = mBody;
    out["styleType"] = mStyleType;
    out["activeTimeType"] = mActiveTimeType;
    out["leagueClassMin"] = mLeagueClassMin;
    out["leagueClassMax"] = mLeagueClassMax;
    out["tsuyoPtMin"] = mTsuyoPtMin;
    out["tsuyoPtMax"] = mTsuyoPtMax;
}

void ActCmdChatRoomDenyApply::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    writeRoom(out, mChatRoomID);
    out["targetUserID"] = mTargetUserID;
}

}  // namespace CslTown
