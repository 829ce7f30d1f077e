#pragma once
// Time-bound records of the player state: the collaboration event, the
// league period and entry rights, the stadium schedule and standing, the
// daily leader battles and the festival entry window. Times are compared
// with the virtual server time of the town (the empty date outside it).

#include <json/json.h>

#include <cstddef>
#include <string>
#include <vector>

#include "CastleTown/JsonInfoBase.h"
#include "Util/DateTime.h"

namespace CslTown {

class CollaboEventInfo : public DataBase::JsonInfoBase {
public:
    CollaboEventInfo() { CollaboEventInfo::clear(); }
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    void clear();

    bool isFirst() const { return mSeenID < mID; }
    // Tuning value 540.
    bool isEvent() const;
    // "id" while start <= now < end, else 0.
    int getCollaboEventID() const;
    // The seen event ID in save record 15.
    void save();
    int load();
    // Each URL-scheme text is stored once in save record 19, the last
    // kMaxSchemes of them.
    void saveScheme(const char* text);
    // Links come from outside (any app may open one) and the list goes out
    // with the player data at start-up: a few recent ones are all it needs.
    static constexpr unsigned kMaxSchemes = 8;
    // A longer text (or an empty one) is not stored.
    static constexpr std::size_t kMaxSchemeLength = 512;
    // The stored list, or null.
    const Json::Value* loadScheme() const;
    void removeScheme();
    bool isFesQualifyLeague() const { return mFesLeagueID != 0; }

    int mID = 0;
    int mSeenID = 0;
    bool mSchemeSaved = false;
    Util::DateTime mStartDate;
    Util::DateTime mEndDate;
    int mMissionCompleteView = 0;
    int mFesLeagueID = 0;
};

class LeaguePeriodInfo : public DataBase::JsonInfoBase {
public:
    LeaguePeriodInfo() { LeaguePeriodInfo::clear(); }
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    void clear();
    bool isOpenDefenseLeague() const { return mOpenSubLeagueType == 2; }
    bool isOpenGroupChatLeague() const { return mOpenSubLeagueType == 1; }

    int mClass = 1;
    int mRank = 99;
    int mUmap = 0;
    int mRequirement = 0;
    int mMin = 0;
    int mMax = 0;
    Util::DateTime mEndDate;
    Util::DateTime mNextStartDate;
    Util::DateTime mNextEndDate;
    int mStatusIcon = 0;
    int mShowOpeningDialog = 0;
    int mEntryPossibleSingle = 1;
    int mEntryPossibleTag = 1;
    int mEntryPossibleTrio = 1;
    int mNextEntryPossibleSingle = 1;
    int mNextEntryPossibleTag = 1;
    int mNextEntryPossibleTrio = 1;
    int mSLeaguePayCount = 0;
    int mMLeaguePayCount = 0;
    int mEntryLimitSingle = 1;
    int mEntryLimitMulti = 1;
    int mOpenSubLeagueType = 0;
};

class StadiumSchedule : public DataBase::JsonInfoBase {
public:
    StadiumSchedule() { StadiumSchedule::clear(); }
    // False, leaving the record, for anything but an object. A pass list
    // that is sent replaces the one held.
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    virtual void clear();
    virtual bool isEnable() const;
    virtual bool isOpen(const Util::DateTime& t) const;
    virtual const std::vector<int>& getValidPassItemIDListSingle() const { return mPassSingle; }
    virtual const std::vector<int>& getValidPassItemIDListMulti() const { return mPassMulti; }
    virtual const char* getIDKeyStr() const { return "id"; }

    Util::DateTime mStartDate;
    Util::DateTime mEndDate;
    int mCastleLv = 0;
    int mPassWinMax = 0;
    int mPassLoseMax = 0;
    std::vector<int> mPassSingle;
    std::vector<int> mPassMulti;
};

class StadiumInfo : public DataBase::JsonInfoBase {
public:
    struct Standing {
        int ticketID = 0;
        int winCount = 0;
        int loseCount = 0;
        int isBattleEntry = 0;
    };
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    virtual void clear() { mSingle = mMulti = Standing(); }
    virtual const char* getIDKeyStr() const { return "id"; }

    Standing mSingle;
    Standing mMulti;
};

class DailyLeaderBattle : public DataBase::JsonInfoBase {
public:
    struct DailyBattleParam {
        int eid = 0;
        std::vector<int> open;
        std::vector<int> targetUnitList;
    };
    // An element without a member repeats it from the element before.
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    void clear() { mBattles.clear(); }

    std::vector<DailyBattleParam> mBattles;
};

class FestivalInfoCastle : public DataBase::JsonInfoBase {
public:
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    virtual void clear();
    bool isEntryTime() const;

    int mEventID = 0;
    Util::DateTime mEntryStartDate;
    Util::DateTime mEntryEndDate;
};

}  // namespace CslTown
