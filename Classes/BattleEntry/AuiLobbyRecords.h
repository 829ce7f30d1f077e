#pragma once
// The records the lobby request controller fills from the game server's
// answers and the lobby screens read: rooms offered to join, castles offered
// as targets, raid stage states, trophies with their rewards, conditions and
// schedules, the trophy event's counters, and the festival. Plain values; a
// record read from an answer starts from its defaults, so a missing key never
// keeps a value of an earlier element. Every reader takes any JSON value and
// never throws.

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Util/DateTime.h"

namespace CslTown {

// A room offered to join (one element of the "gps/info2" answer).
struct AuiNearParent {
    // The chosen-host defaults: user 0, "UNKNOWN", unit 10000, the rest 0.
    void reset();
    // Keys by presence alone (a wrong type reads as the default); a missing
    // "name" shows "?"; "audienceNum" and "audienceMax" replace the counts.
    void initWithJson(const Json::Value& json);

    uint32_t mUserID = 0;
    int mUnitID = 10000;
    int mIsFriend = 0;
    int mMode = 0;
    int64_t mToken = 0;
    bool mRestriction = false;
    int mJoinMemberCount = 0;
    int mFullMemberCount = 0;
    int mReserved1 = 0;
    int mReserved2 = 0;
    int mStageID = 0;
    int mDefenseDeckBattle = 0;
    std::string mName = "UNKNOWN";
    std::string mUnitName;
};

// One unit of a target castle and its equipment.
struct GhostUnit {
    int mUnitID = 0;
    std::vector<int> mBuguIDs;
};

// Another player's castle offered as a target.
struct AuiGhostInfo {
    void clear() { *this = AuiGhostInfo(); }
    void initWithJson(const Json::Value& json);

    int mUserID = 0;
    int mMoney = 0;
    int mCostOfFood = 0;
    int mCastleLv = 1;
    int mLeaderUnitID = 10000;
    int mCenterWallLv = 1;
    int mSideWallLv = 1;
    int mCannonLv = 1;
    int mBtlFldID = 1;
    int mIsFriend = 0;
    int mMoneyScale = 1;
    int mBuguCastleCenterWall = 0;
    int mBuguCastleSideWall = 0;
    std::string mName = "UNKNOWN";
    std::string mLeaderUnitName;
    std::vector<GhostUnit> mUnits;
    // The defence placement as its JSON text, passed on unparsed.
    std::string mDefenseUnits;
    std::string mEventName;
};

struct AuiSubdueReward {
    // A reward without "itemKind" has kind 0 (none).
    int mItemKind = 0;
    int mItemID = 0;
    int mItemNum = 0;
};

// One raid stage's state for the player.
struct AuiSubdueInfo {
    void initWithJson(const Json::Value& json);

    std::vector<AuiSubdueReward> mRewardList;
    int mStageID = 0;
    int mEnemyID = 0;
    int mIsClear = 0;
    int mIsCharenge = 0;
    int mRewardCount = 0;
    int mMoney = 0;
    int mAtkCost[3] = {0, 0, 0};
    int mStartCost[3] = {0, 0, 0};
    int mBtlFldID = 0;
    int mTimeLimit = 0;
    // Every star won: true for an empty list, false without one.
    bool mAllStar = false;
    std::vector<int> mStarList;
};

struct TrophyReward {
    int mItemID = 0;
    int mValue = 0;
    int mKind = 1;
    int mIsGetReward = 0;
};

struct TrophyEntryCond {
    int mFlag = 0;  // 1: met
    std::string mText;
    int mTrophyIconID = 0;
};
using TrophyPointGainCond = TrophyEntryCond;

struct TrophySchedule {
    int mID = 0;
    Util::DateTime mStartDate;
    Util::DateTime mEndDate;
    int mFieldID = 0;
};

// One trophy battle event.
struct AuiTrophyInfo {
    static constexpr int kRewardRoom = 3;
    static constexpr int kCondRoom = 8;
    static constexpr int kScheduleRoom = 16;
    // Schedule states.
    static constexpr int kScheduleNone = 0;
    static constexpr int kScheduleSoon = 1;
    static constexpr int kScheduleOpen = 2;

    // With room for 3 rewards, 8 conditions of each kind and 16 schedules.
    AuiTrophyInfo();
    void clear() { *this = AuiTrophyInfo(); }
    // "reward", "entryCond", "pointGainCond" and "schedule" may each be an
    // array of objects or one object.
    void initWithJson(const Json::Value& json);

    int mID = 0;
    int mPointMax = 0;
    int mMatchingSystem = 0;
    int mGradeID = 0;
    int mPayTicket = 0;
    int mPoint = 0;
    int mIsEntry = 0;
    int mLeaderUnitID = 0;
    int mIcon = 0;
    int mIsGetReward = 0;
    bool mEntryCondOK = false;
    bool mPointGainCondOK = false;
    float mRemainSec = 0.f;
    Util::DateTime mStartDate;
    Util::DateTime mEndDate;
    int mFieldID = 0;
    std::string mNameTid;
    std::vector<TrophyReward> mRewards;
    std::vector<TrophyEntryCond> mEntryConds;
    std::vector<TrophyPointGainCond> mPointGainConds;
    std::vector<TrophySchedule> mSchedules;
    int mListKind = 1;
    bool mbGetReward = false;
    int mScheduleState = kScheduleNone;
    int64_t mSortKey = 0;
};

// Ascending by the sort key read as an unsigned 64-bit number.
struct AuiTrophyInfoList {
    struct SortByScheduleFunctor {
        bool operator()(const AuiTrophyInfo& a, const AuiTrophyInfo& b) const {
            return static_cast<uint64_t>(a.mSortKey) < static_cast<uint64_t>(b.mSortKey);
        }
    };
};

struct TrophySubReward {
    int mItemID = 0;
    int mValue = 0;
    int mGradeID = 0;
};

struct Trophy200RubyEntryReward {
    int mTrophyBonusPt = 0;
    int mGradeID = 0;
};

// The trophy event's counters from the top of the "trophy/getList" answer.
struct AuiTrophyParam {
    void clear() { *this = AuiTrophyParam(); }
    // The five counters and the three grade counts (integers only).
    void readCounters(const Json::Value& json);
    void readSubRewards(const Json::Value& json);
    // Only when "entryBonusTrophyPt" is an array.
    void readEntryBonus(const Json::Value& json);

    int mRemainRubyEntry = 0;
    int mRemainSubReward = 0;
    int mRemainEventCount = 0;
    int mMaxCountSubReward = 0;
    int mMaxCountRubyEntry = 0;
    std::vector<TrophySubReward> mSubRewards;
    std::vector<Trophy200RubyEntryReward> mEntryBonus;
    int mTrophyCount[3] = {0, 0, 0};
};

// The festival (real-venue event) of "battle/festivalInfo".
struct FestivalInfo {
    // No event, the seven numbers 0, the name "UNKNOWN", the dates cleared.
    void clear() { *this = FestivalInfo(); }
    // Starts from clear; without "eventID" only the no-event mark stays.
    void initWithJson(const Json::Value& json);

    int mEventID = 0;
    int mResultOpenFlg = 0;
    int mEntry = 0;
    int mSoloEntry = 0;
    int mTagEntry = 0;
    int mTrioEntry = 0;
    int mCustomer = 0;
    std::string mEventName = "UNKNOWN";
    Util::DateTime mOpenDate;
    Util::DateTime mCloseDate;
    Util::DateTime mEntryStartDate;
    Util::DateTime mEntryEndDate;
    Util::DateTime mFesStartDate;
    Util::DateTime mFesEndDate;
    bool mbNoEvent = true;
};

}  // namespace CslTown
