#pragma once
// Social records of the player state: friends and members as lists show
// them, the friend who lends a unit for training, chat rooms, tips already
// read, the bar's extra characters, log-in information messages and
// membership cards. Each reads only the members present with the expected
// JSON type; toJson writes nothing (the server is their only source).

#include <cstdint>
#include <string>
#include <vector>

#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/InfoArrayTemplate.h"
#include "CastleTown/JsonInfoBase.h"
#include "Util/DateTime.h"

namespace CslTown {

class BuildingNode;

enum EFriendStatus : int {
    FRIEND_STATUS_NONE = 0,
    FRIEND_STATUS_APPLY = 1,
    FRIEND_STATUS_REQUEST = 2,
    FRIEND_STATUS_FRIEND = 3
};

struct WinLoseData {
    int totalCount = 0;
    int winCount = 0;
    int drawCount = 0;
    int loseCount = 0;
};

class FriendInfo : public DataBase::JsonInfoBase {
public:
    FriendInfo() { FriendInfo::clear(); }
    FriendInfo(const FriendInfo&) = default;
    FriendInfo& operator=(const FriendInfo&) = default;

    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    void clear();
    unsigned int getID() const { return mUserID; }
    // The owned character badges of rank 0 to 2; 0 for any other rank.
    int getCharaBadgeByRank(int rank) const;
    void setCharaBadgeHaveCountList(const std::vector<int>& counts);

    unsigned int mUserID = 0;
    int mLeaderUnitID = 0;
    int mCastleLv = 1;
    int mCannonLv = 1;
    int mLeagueClass = 1;
    int mUmapCount = 0;
    int mTsuyoPt = 0;
    int mMaxTsuyoPt = 0;
    int mCenterWallLv = 1;
    int mSideWallLv = 1;
    int mUnitCount = 0;
    int mFriendCount = 0;
    int mStatus = FRIEND_STATUS_NONE;
    Util::DateTime mAccessTime;
    WinLoseData mWinLose;
    int mTrophyCount[3] = {};
    std::string mName;
    std::string mFriendCode;
    std::string mLeaderUnitName;
    // A blank, 0 for friends (status 3) and 1 for the rest, then the user ID
    // with at least four digits: friends sort first.
    std::string mSortKey;
    int mHaveBadgeByRank[3] = {};
};

class FriendInfoArr : public InfoArrayTemplate<FriendInfo, unsigned int> {
public:
    unsigned int getID(const Json::Value& element, const char* idKey) override {
        return Util::JsonValue::getUInt(element, idKey);
    }
    virtual void setBonusData(const Json::Value& answer);

    int mShortBonusNum = 0;
    int mShortRemainNum = 0;
    int mLongBonusNum = 0;
    int mLongRemainNum = 0;
};

// A friend whose unit trains in the player's town, with that friend's town summary.
class AssistFriendInfo : public DataBase::JsonInfoBase {
public:
    AssistFriendInfo() { reset(); }
    // 0, leaving the record as it was, for anything but an object.
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { mUserID = 0; }
    void initUserDetail(const Json::Value& detail);
    void reset();
    void getBuguIDList(std::vector<int>& out) const;
    // Records are found by the assisting friend's user ID.
    int getID() const { return mUserID; }

    int mUserID = 0;
    std::string mName;
    std::string mFriendCode;
    int mUnitID = 10000;
    int mLv = 1;
    int mLeaderUnitID = 10000;
    std::string mLeaderUnitName;
    int mTrainingCenterLv = 1;
    int mLabLv = 1;
    int mLabState = 0;
    int mLabUnitID = 0;
    int mCastleLv = 1;
    int mCannonLv = 1;
    int mLeagueClass = 1;
    int mUmap = 0;
    int mTsuyoPt = 0;
    int mMaxTsuyoPt = 0;
    int mCenterWallLv = 1;
    int mSideWallLv = 1;
    int mUnitCount = 1;
    int mFriendCount = 0;
    int mStatus = 0;
    Util::DateTime mAccessTime;
    WinLoseData mWinLose;
    int mTrophyCount[3] = {};
    int mHaveBadgeByRank[3] = {};
    TrainingInfo mTraining;
    LabInfo mLab;
    std::vector<int> mBuguIDs;
    // The friend's laboratory and training ground on the town field (not
    // owned; a building node clears its own when it goes).
    BuildingNode* mpLabNode = nullptr;
    BuildingNode* mpTrainingNode = nullptr;
};

class GroupChatInfo : public DataBase::JsonInfoBase {
public:
    enum ENotificationType : unsigned { NOTIFICATION_MESSAGE = 1, NOTIFICATION_MEMBER = 2 };

    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override;
    virtual unsigned long long getID() const { return mChatRoomID; }
    // Types 1 to 32 own bit type-1; other types set nothing and test false.
    virtual void setNotificationFlagByType(unsigned type);
    virtual void setNotificationFlagByType(ENotificationType type) {
        setNotificationFlagByType(static_cast<unsigned>(type));
    }
    virtual bool checkNotificationFlagByType(unsigned type) const;
    virtual bool checkNotificationFlagByType(ENotificationType type) const {
        return checkNotificationFlagByType(static_cast<unsigned>(type));
    }

    unsigned long long mChatRoomID = 0;
    int mMessageID = 0;
    int mUnreadCount = 0;
    int mMemberCount = 0;
    std::string mName;
    Util::DateTime mModifiedDate;
    unsigned int mNotification = 0;
    Util::DateTime mLastMessageDate;
    int mCreateUserID = 0;
    int mChatRoomApplyCount = 0;
    int mIsRecruitDeny = 0;
};

class GroupChatInfoArr : public InfoArrayBaseU64<GroupChatInfo> {
public:
    int getTotalApplyCount() const;
    // Removes the first room with that ID; false when there is none.
    bool leave(unsigned long long roomID);
};

class ThankyouTipsInfo : public DataBase::JsonInfoBase {
public:
    // Reads "thankyouTipsList" of the player object; false, keeping the list, without one.
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    virtual void clear() { mRead.clear(); }
    virtual void setRead(unsigned id);
    virtual bool isRead(unsigned id) const;

    std::vector<unsigned> mRead;
};

class BarMobChrInfo : public DataBase::JsonInfoBase {
public:
    // Appends the int elements of an array.
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { mID = 0; }
    virtual int getID() const { return mID; }

    int mID = 0;
    std::vector<int> mBuguIDs;
};

class BarMobChrInfoArr : public InfoArrayBaseU32<BarMobChrInfo> {
public:
    // One character per element of value[key], replacing the list held; a
    // value without that array leaves the list.
    int initWithJson(const Json::Value& value, const char* key);
};

class WakeupMsgInfo : public DataBase::JsonInfoBase {
public:
    WakeupMsgInfo() { WakeupMsgInfo::clear(); }
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    virtual void clear();
    virtual int getID() const { return mInfoID; }

    int mInfoID = 0;
    int mCstLv = 0;
    int mCstLvMax = 0;
    int mRepeatFlg = 0;
    int mResetTime = 0;
    int mPresentFlg = 0;
    int mHideFlg = 0;
    std::string mTitle;
    std::string mMessage;
    Util::DateTime mStartDate;
    Util::DateTime mEndDate;
    Util::DateTime mCreateDate;
    bool mbRead = false;  // acknowledged in the town
};

class MemberCardInfo : public DataBase::JsonInfoBase {
public:
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    virtual void clear();
    int getID() const { return mID; }

    int mID = 0;
    int mValid = 0;
    int mCardKind = 0;
    Util::DateTime mStartTime;  // always the empty date
    Util::DateTime mEndTime;
};

}  // namespace CslTown
