/*
 * Declares the request objects that ChatConnectCtrl fills in and passes to its queue(). Each
 * concrete class pairs its own kCmdID with the members its action needs; getCmdID() gives that
 * number through an ActCmdBase reference, and toJson() writes the members out. Requests with the
 * same members share a base, holding either the room alone or the room, a message ID and a count,
 * and add little more than their number. Most others are filled member by member after
 * construction, so their defaults are what an unset member holds.
 */
#pragma once
// The group chat's requests: every one a "bar/" action of the batched
// channel. Room IDs travel whole (unsigned 64 bits) in every request.

#include <cstdint>
#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

// A request whose only member besides "act" is the room.
class ChatRoomActCmd : public ActCmdBase {
public:
    // The classes made by the macro below inherit this constructor, so ActCmdChatRoomApply
    // cmd(roomID) sets the room. Being explicit, it keeps a bare number from turning into a
    // request.
    explicit ChatRoomActCmd(uint64_t chatRoomID = 0) : mChatRoomID(chatRoomID) {}
    void toJson(Json::Value& out) const override;

    uint64_t mChatRoomID;
};

// The macro ends without a semicolon, so each use supplies it. The number is a compile-time
// constant of the class and is also what getCmdID() returns through the base.
#define CSLTOWN_CHAT_ROOM_CMD(Name, id)                                    \
    class Name : public ChatRoomActCmd {                                   \
    public:                                                                \
        static constexpr int kCmdID = id;                                  \
        using ChatRoomActCmd::ChatRoomActCmd;                              \
        int getCmdID() const override { return kCmdID; }                   \
    }

CSLTOWN_CHAT_ROOM_CMD(ActCmdChatRoomMember, 64);
CSLTOWN_CHAT_ROOM_CMD(CslTownActCmdCheckChatRoomMember, 71);
CSLTOWN_CHAT_ROOM_CMD(ActCmdChatRoomStopRecruit, 246);
CSLTOWN_CHAT_ROOM_CMD(ActCmdChatRoomReRecruitInfo, 247);
CSLTOWN_CHAT_ROOM_CMD(ActCmdChatRoomRecruitInfo, 248);
CSLTOWN_CHAT_ROOM_CMD(ActCmdChatRoomApplyList, 249);
CSLTOWN_CHAT_ROOM_CMD(ActCmdChatRoomApply, 250);
#undef CSLTOWN_CHAT_ROOM_CMD

class ActCmdChatRoomCreate : public ActCmdBase {
public:
    static constexpr int kCmdID = 56;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    std::string mRoomName;
    std::vector<uint32_t> mMembers;
};

class ActCmdChatRoomAddMember : public ActCmdBase {
public:
    static constexpr int kCmdID = 57;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    // ChatConnectCtrl::addMember() turns its flag into 0 or 1 before storing it: a flag of 4
    // becomes 1.
    uint32_t mApplyAllow = 0;  // 1 when admitting applicants
    uint64_t mChatRoomID = 0;
    std::vector<uint32_t> mMembers;
};

// The three message fetches: the room, a message ID and a count.
class ChatMessageActCmd : public ActCmdBase {
public:
    ChatMessageActCmd(uint64_t chatRoomID, int messageID, int count)
        : mChatRoomID(chatRoomID), mMessageID(messageID), mCount(count) {}
    void toJson(Json::Value& out) const override;

    uint64_t mChatRoomID;
    // What the ID marks depends on the request: the first fetch and the poll are given the newest
    // message known, the backward fetch the oldest.
    int mMessageID;
    int mCount;
};

class ActCmdGChatGetMessageFirst : public ChatMessageActCmd {
public:
    static constexpr int kCmdID = 59;
    using ChatMessageActCmd::ChatMessageActCmd;
    int getCmdID() const override { return kCmdID; }
};

// The poll: "messageID" only when above 0, "count" only when 1 or more.
class ActCmdGChatGetMessage : public ChatMessageActCmd {
public:
    static constexpr int kCmdID = 60;
    using ChatMessageActCmd::ChatMessageActCmd;
    // The poll has its own toJson() because it may leave members out; the first and the backward
    // fetch keep the shared one.
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

class ActChatRoomGetMessageBackward : public ChatMessageActCmd {
public:
    static constexpr int kCmdID = 61;
    using ChatMessageActCmd::ChatMessageActCmd;
    int getCmdID() const override { return kCmdID; }
};

class ActCmdChatRoomSetMessage : public ActCmdBase {
public:
    static constexpr int kCmdID = 62;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    uint64_t mChatRoomID = 0;
    std::string mMessage;
    // The newest message ID the sender already has. The answer to a sent line is itself a list of
    // messages, which the controller decodes like a fetched one.
    int mGotMessageID = 0;
};

// Carries no members of its own. The controller's callback ignores the answer's body and passes on
// only whether there was an error.
class ActCmdChatRoomList : public ActCmdBase {
public:
    static constexpr int kCmdID = 63;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

class ActCmdChatRoomRemoveMember : public ActCmdBase {
public:
    static constexpr int kCmdID = 65;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    uint64_t mChatRoomID = 0;
    // ChatConnectCtrl::leave() puts only the player's own ID here, so leaving a room is the
    // removal of oneself.
    std::vector<uint32_t> mMembers;
};

class ActCmdChatRoomRename : public ActCmdBase {
public:
    static constexpr int kCmdID = 66;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    std::string mRoomName;
    uint64_t mChatRoomID = 0;
};

class CslTownActCmdChatRoomRecruitList : public ActCmdBase {
public:
    static constexpr int kCmdID = 67;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    int mStyleType = 0;
    int mActiveTimeType = 0;
    int mLeagueClassType = 0;
    int mTsuyoPtType = 0;
    std::string mChatRoomName;
};

class ActCmdChatRoomSetNotification : public ActCmdBase {
public:
    static constexpr int kCmdID = 68;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    uint64_t mChatRoomID = 0;
    // One switch can't be sent alone: the sender must start from the room's current bits, or the
    // other settings are overwritten.
    unsigned mNotification = 0;  // the room's whole bit set
};

class CslTownActCmdChatMemberDelete : public ActCmdBase {
public:
    static constexpr int kCmdID = 69;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    uint64_t mChatRoomID = 0;
    int mMember = 0;
};

class CslTownActCmdChatMemberAppoint : public ActCmdBase {
public:
    static constexpr int kCmdID = 70;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    uint64_t mChatRoomID = 0;
    int mHostUserID = 0;
};

// Only a reference to it is needed here, so the forward declaration spares includers its full
// definition.
class ChatRecruitmentParams;

class ActCmdChatRoomCreateRecruit : public ActCmdBase {
public:
    static constexpr int kCmdID = 245;
    explicit ActCmdChatRoomCreateRecruit(const ChatRecruitmentParams& params);
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    uint64_t mChatRoomID = 0;
    std::string mTitle;
    std::string mBody;
    int mStyleType = 0;
    int mActiveTimeType = 0;
    int mLeagueClassMin = 0;
    int mLeagueClassMax = 0;
    int mTsuyoPtMin = 0;
    int mTsuyoPtMax = 0;
};

class ActCmdChatRoomDenyApply : public ActCmdBase {
public:
    static constexpr int kCmdID = 251;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    uint64_t mChatRoomID = 0;
    int mTargetUserID = 0;
};

}  // namespace CslTown
