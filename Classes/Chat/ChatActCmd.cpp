/*
 * Turns the chat room requests into JSON. Each toJson starts with writeAct for the action and then
 * adds its own fields, with writeRoom and userList giving room IDs and member lists the same form
 * in every request. The field names are the keys of the request, so renaming one changes what is
 * sent. The methods only read their members and can be called again.
 */
#include "Chat/ChatActCmd.h"

#include "CastleTown/KeyStr.h"
#include "Chat/ChatRecords.h"

namespace CslTown {

namespace {

Json::Value userList(const std::vector<uint32_t>& ids) {
    // Starting as an array makes an empty member list go out as [] and not as null.
    Json::Value list(Json::arrayValue);
    for (uint32_t id : ids) list.append(Json::UInt(id));
    return list;
}

// The room ID is 64 bits wide and is written as such; a narrower type would cut large IDs.
void writeRoom(Json::Value& out, uint64_t chatRoomID) { out[Json::StaticString("chatRoomID")] = Json::UInt64(chatRoomID); }

}  // namespace

void ChatRoomActCmd::toJson(Json::Value& out) const {
    writeAct(out);
    writeRoom(out, mChatRoomID);
}

void ActCmdChatRoomCreate::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("roomName")] = mRoomName;
    out[Json::StaticString("member")] = userList(mMembers);
}

void ActCmdChatRoomAddMember::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("isChatRoomApplyAllow")] = Json::UInt(mApplyAllow);
    writeRoom(out, mChatRoomID);
    out[Json::StaticString("member")] = userList(mMembers);
}

void ChatMessageActCmd::toJson(Json::Value& out) const {
    writeAct(out);
    writeRoom(out, mChatRoomID);
    out[Json::StaticString("messageID")] = mMessageID;
    out[Json::StaticString("count")] = mCount;
}

// Unlike ChatMessageActCmd, which writes both fields whatever they hold, this leaves out a
// messageID or count that is not positive. With mMessageID 0 and mCount 20 only the room and the
// count are sent.
void ActCmdGChatGetMessage::toJson(Json::Value& out) const {
    writeAct(out);
    writeRoom(out, mChatRoomID);
    if (mMessageID > 0) out[Json::StaticString("messageID")] = mMessageID;
    if (mCount >= 1) out[Json::StaticString("count")] = mCount;
}

void ActCmdChatRoomSetMessage::toJson(Json::Value& out) const {
    writeAct(out);
    writeRoom(out, mChatRoomID);
    out[Json::StaticString("message")] = mMessage;
    out[Json::StaticString("gotMessageID")] = mGotMessageID;
}

void ActCmdChatRoomList::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdChatRoomRemoveMember::toJson(Json::Value& out) const {
    writeAct(out);
    writeRoom(out, mChatRoomID);
    out[Json::StaticString("member")] = userList(mMembers);
}

void ActCmdChatRoomRename::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("roomName")] = mRoomName;
    writeRoom(out, mChatRoomID);
}

// Sends search conditions and no room ID, since it asks for a list and not about one room.
void CslTownActCmdChatRoomRecruitList::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("styleType")] = mStyleType;
    out[Json::StaticString("activeTimeType")] = mActiveTimeType;
    out[Json::StaticString("leagueClassType")] = mLeagueClassType;
    out[Json::StaticString("tsuyoPtType")] = mTsuyoPtType;
    out[Json::StaticString("chatRoomName")] = mChatRoomName;
}

void ActCmdChatRoomSetNotification::toJson(Json::Value& out) const {
    writeAct(out);
    writeRoom(out, mChatRoomID);
    out[Json::StaticString("notification")] = Json::UInt(mNotification);
}

void CslTownActCmdChatMemberDelete::toJson(Json::Value& out) const {
    writeAct(out);
    writeRoom(out, mChatRoomID);
    // A single value goes under the key that holds an array in the add and remove requests.
    out[Json::StaticString("member")] = mMember;
}

void CslTownActCmdChatMemberAppoint::toJson(Json::Value& out) const {
    writeAct(out);
    writeRoom(out, mChatRoomID);
    out[Json::StaticString("hostUserID")] = mHostUserID;
}

// A range that is not marked as set becomes 0 to 0, whatever its min and max hold: 3 and 7 with
// leagueClassRangeSet false are stored as 0 and 0. The class and tsuyoPt ranges are judged
// separately.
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
    writeAct(out);
    writeRoom(out, mChatRoomID);
    out[Json::StaticString("title")] = mTitle;
    out[Json::StaticString("body")] = mBody;
    out[Json::StaticString("styleType")] = mStyleType;
    out[Json::StaticString("activeTimeType")] = mActiveTimeType;
    // The limits are written even when they are 0, so a range that was not set still appears in
    // the request.
    out[Json::StaticString("leagueClassMin")] = mLeagueClassMin;
    out[Json::StaticString("leagueClassMax")] = mLeagueClassMax;
    out[Json::StaticString("tsuyoPtMin")] = mTsuyoPtMin;
    out[Json::StaticString("tsuyoPtMax")] = mTsuyoPtMax;
}

void ActCmdChatRoomDenyApply::toJson(Json::Value& out) const {
    writeAct(out);
    writeRoom(out, mChatRoomID);
    out[Json::StaticString("targetUserID")] = mTargetUserID;
}

}  // namespace CslTown
