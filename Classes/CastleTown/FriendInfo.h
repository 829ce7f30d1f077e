#pragma once
// Social records of the player state as far as the player state keeps them:
// friends, chat rooms and information messages, each read by its ID. Their
// screens' fields come with the friend and chat work.

#include <cstdint>

#include "CastleTown/InfoArrayTemplate.h"
#include "CastleTown/JsonInfoBase.h"

namespace CslTown {

enum EFriendStatus : int { FRIEND_STATUS_NONE = 0, FRIEND_STATUS_REQUEST = 2, FRIEND_STATUS_FRIEND = 3 };

class FriendInfo : public DataBase::JsonInfoBase {
public:
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override {
        mUserID = 0;
        mStatus = FRIEND_STATUS_NONE;
    }
    unsigned int getID() const { return mUserID; }

    unsigned int mUserID = 0;
    int mStatus = FRIEND_STATUS_NONE;
};

class FriendInfoArr : public InfoArrayTemplate<FriendInfo, unsigned int> {
public:
    unsigned int getID(const Json::Value& element, const char* idKey) override {
        return Util::JsonValue::getUInt(element, idKey);
    }
};

class GroupChatInfo : public DataBase::JsonInfoBase {
public:
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { mChatRoomID = 0; }
    virtual unsigned long long getID() const { return mChatRoomID; }

    unsigned long long mChatRoomID = 0;
};

using GroupChatInfoArr = InfoArrayBaseU64<GroupChatInfo>;

class WakeupMsgInfo : public DataBase::JsonInfoBase {
public:
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { mInfoID = 0; }
    virtual int getID() const { return mInfoID; }

    int mInfoID = 0;
};

class MemberCardInfo : public DataBase::JsonInfoBase {
public:
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { mID = 0; }
    int getID() const { return mID; }

    int mID = 0;
};

}  // namespace CslTown
