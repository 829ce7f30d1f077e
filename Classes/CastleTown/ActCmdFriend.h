#pragma once
// The requests of the friend screens and the badge exchange: the friend
// list, requests and their answers, the searches, the location report, and
// the exchange's list and trade. Each writes "act" and its own members.

#include <string>

#include "CastleTown/ActCmdBase.h"
#include "Util/DateTime.h"

namespace CslTown {

class ActCmdFriendInfo : public ActCmdBase {
public:
    static constexpr int kCmdID = 137;  // "friend/info"
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

// The player's position, in degrees x 10000, and the time of the fix it
// comes from.
class ActCmdFriendSendLocation : public ActCmdBase {
public:
    static constexpr int kCmdID = 139;  // "friend/sendLocation"
    ActCmdFriendSendLocation(int lat, int lon, const Util::DateTime& fixTime)
        : mLat(lat), mLon(lon), mModifiedTime(fixTime) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mLat;
    int mLon;
    Util::DateTime mModifiedTime;
};

// A request naming one other user: apply (with its kind), cancel, allow,
// deny and delete.
class ActCmdFriendUser : public ActCmdBase {
public:
    explicit ActCmdFriendUser(unsigned userID) : mFriendUserID(userID) {}
    void toJson(Json::Value& out) const override;

protected:
    unsigned mFriendUserID;
};

class ActCmdFriendApply : public ActCmdFriendUser {
public:
    static constexpr int kCmdID = 132;  // "friend/apply"
    ActCmdFriendApply(unsigned userID, int applyType) : ActCmdFriendUser(userID), mApplyType(applyType) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mApplyType;
};

class ActCmdFriendApplyCancel : public ActCmdFriendUser {
public:
    static constexpr int kCmdID = 133;  // "friend/applyCancel"
    using ActCmdFriendUser::ActCmdFriendUser;
    int getCmdID() const override { return kCmdID; }
};

class ActCmdFriendApplyAllow : public ActCmdFriendUser {
public:
    static constexpr int kCmdID = 134;  // "friend/applyAllow"
    using ActCmdFriendUser::ActCmdFriendUser;
    int getCmdID() const override { return kCmdID; }
};

class ActCmdFriendApplyDeny : public ActCmdFriendUser {
public:
    static constexpr int kCmdID = 135;  // "friend/applyDeny"
    using ActCmdFriendUser::ActCmdFriendUser;
    int getCmdID() const override { return kCmdID; }
};

class ActCmdFriendDelete : public ActCmdFriendUser {
public:
    static constexpr int kCmdID = 136;  // "friend/delete"
    using ActCmdFriendUser::ActCmdFriendUser;
    int getCmdID() const override { return kCmdID; }
};

// "friend/friendSearch": by public user ID (option 1), by name (2) or among
// recent battle opponents (3).
class ActCmdFriendSearch : public ActCmdBase {
public:
    static constexpr int kCmdID = 140;
    static constexpr int kByID = 1;
    static constexpr int kByName = 2;
    static constexpr int kByBattle = 3;
    // The server's "nobody found".
    static constexpr int kErrNobodyFound = 9999;
    int getCmdID() const override { return kCmdID; }
};

class ActCmdFriendSearchByID : public ActCmdFriendSearch {
public:
    explicit ActCmdFriendSearchByID(const char* publicUserID) : mPublicUserID(publicUserID ? publicUserID : "") {}
    void toJson(Json::Value& out) const override;

private:
    std::string mPublicUserID;
};

class ActCmdFriendSearchByName : public ActCmdFriendSearch {
public:
    explicit ActCmdFriendSearchByName(const char* name) : mName(name ? name : "") {}
    void toJson(Json::Value& out) const override;

private:
    std::string mName;
};

class ActCmdFriendSearchByBattle : public ActCmdFriendSearch {
public:
    void toJson(Json::Value& out) const override;
};

class ActCmdExchangeInfo : public ActCmdBase {
public:
    static constexpr int kCmdID = 231;  // "exchange/info"
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

class ActCmdExchangeBadge : public ActCmdBase {
public:
    static constexpr int kCmdID = 232;  // "exchange/exchangeBadge"
    explicit ActCmdExchangeBadge(int badgeID) : mBadgeID(badgeID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mBadgeID;
};

// The friend bonus counters and the recommended players of the make-friends menu.
class ActCmdFriendBonusInfo : public ActCmdBase {
public:
    static constexpr int kCmdID = 138;  // "friend/getFriendBonusInfo"
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

// The invitation window's requests: the player's invitation count, the
// inviter's user ID the player was invited by, and a reward point claimed.
class ActCmdQueryInviteInfo : public ActCmdBase {
public:
    static constexpr int kCmdID = 10;  // "user/queryInviteInfo"
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

class ActCmdFriendInvite : public ActCmdBase {
public:
    static constexpr int kCmdID = 9;  // "user/invite"
    explicit ActCmdFriendInvite(unsigned invitedID) : mInvitedID(invitedID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    unsigned mInvitedID;
};

class ActCmdReceiveInvitedBonus : public ActCmdBase {
public:
    static constexpr int kCmdID = 11;  // "user/receiveInvitedBonus"
    explicit ActCmdReceiveInvitedBonus(int recvid) : mRecvID(recvid) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mRecvID;
};

}  // namespace CslTown
