#pragma once
// The player's state record: one per process (GetCurrentPlayerInfo), filled
// from the log-in data by InitCurrentUserWithJson and merged from the
// "playerinfo" object of every answer by UpdateCurrentUserWithJson. Members
// are read only when present and of the expected type; lists merge by ID and
// never lose records (the vault's ruby rewards are replaced). Code that
// applies an expected result locally builds a "playerinfo"-shaped object and
// merges it the same way.

#include <json/json.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CastleTown/BattleEventSchedule.h"
#include "CastleTown/BldgInfoBase.h"
#include "CastleTown/BuguInfo.h"
#include "CastleTown/CastleInfo.h"
#include "CastleTown/EventInfo.h"
#include "CastleTown/BuildingType.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/InfoArrayTemplate.h"
#include "CastleTown/JsonInfoBase.h"
#include "CastleTown/LogInBonusInfo.h"
#include "CastleTown/OptionInfo.h"
#include "CastleTown/SendUseItem.h"
#include "CastleTown/TownJobInfo.h"
#include "CastleTown/UnitDiagram.h"
#include "CastleTown/UnitInfo.h"
#include "Util/DateTime.h"
#include "Util/Point.h"
#include "engine/base/Ref.h"

namespace DataBase {
class MasterEventEffect;
}

namespace CslTown {

// The result of a league class change, read from the whole "playerinfo".
class ClassUpInfo : public DataBase::JsonInfoBase, public engine::Ref {
public:
    ClassUpInfo() { ClassUpInfo::release(); }
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override;

    int mBeforeClass = 1;
    int mAfterClass = 1;
    bool mIsClassChanged = false;  // the town opens the class-change presentation
    int mPresentationState = 0;
    bool mPresentationFlag = true;
    int mLeagueResultRank = 1;
    std::vector<std::pair<int, int>> mRewards;  // (item ID, value)
    std::vector<int> mUseLeagueItems;
};

// Steps of on-hold slots: (hold count, unit count needed), ascending.
class OnHoldUnitCountList : public DataBase::JsonInfoBase {
public:
    // 0 for a value that is not a non-empty array. The list read replaces the
    // steps held, so an answer that repeats it does not double it.
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    virtual void clear() { mSteps.clear(); }
    virtual bool isValid() const { return !mSteps.empty(); }
    // The hold count of the last step whose unit count is within `unitCount`.
    virtual int getOnHoldCount(int unitCount) const;

    std::vector<std::pair<int, int>> mSteps;
};

class ExchangeMasterInfo : public DataBase::JsonInfoBase {
public:
    ~ExchangeMasterInfo() override { ExchangeMasterInfo::release(); }
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    virtual void clear() { mExchangeMstBadgeCount = 0; }
    virtual const char* getIDKeyStr() const { return "id"; }

    int mExchangeMstBadgeCount = 0;
};

using FriendInfoSortedArr = std::vector<FriendInfo>;

class PlayerInfo : public DataBase::JsonInfoBase {
public:
    class TrainingInfoArray : public InfoArrayBase<TrainingInfo> {};
    class LabInfoArray : public InfoArrayBase<LabInfo> {};
    class FoodInfoArr : public InfoArrayBase<FoodInfo> {};
    class BuguInfoArr : public InfoArrayBase<BuguInfo> {};
    class GuardInfoArr : public InfoArrayBase<GuardInfo> {};
    class BoostInfoArr : public InfoArrayBase<BoostInfo> {
    public:
        class FindByItemIDFunctor {
        public:
            explicit FindByItemIDFunctor(int itemID) : mItemID(itemID) {}
            virtual ~FindByItemIDFunctor() = default;
            virtual bool operator()(const BoostInfo* boost) const { return boost && boost->mItemID == mItemID; }

        private:
            int mItemID;
        };
        BoostInfo* findByItemID(int itemID) const;
        // Some boost ends at or after t.
        bool isIncludeBoostInUse(const Util::DateTime& t) const;
    };
    class VaultGetRubyInfoArr : public InfoArrayBase<VaultGetRubyInfo> {};
    class WakeupMsgInfoArr : public InfoArrayBase<WakeupMsgInfo> {};
    class BuguCastleInfoArr : public InfoArrayBase<BuguCastleInfo> {
    public:
        // The first worn castle equipment of that castle-equipment type; 0 / null when none.
        int getEquipBuguCastleID(int type) const;
        BuguCastleInfo* getEquipBuguCastleInfo(int type) const;
    };
    class BuguKibidangoInfoArr : public InfoArrayBase<BuguKibidangoInfo> {};
    class MemberCardInfoArr : public InfoArrayBase<MemberCardInfo> {};

    PlayerInfo();
    ~PlayerInfo() override;
    // A stand-alone default player (initDummy); the caller deletes it.
    static PlayerInfo* createDummy(unsigned int userID);
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    // Merges one "playerinfo" object; 0 when it is not an object, else 1.
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    // Empties the record for a new player: nothing of the last account stays
    // but the topics, maintenance-notice and send-log fields.
    void release() override;
    // Scalars back to their defaults, and the festival, stadium and
    // exchange records emptied; lists, buildings and the deck stay.
    void clear();
    // Restores the local seen flags of units and equipment.
    void initWithSaveData();
    void decodeItemArr(const Json::Value& items);
    void decodeExchangeItemArr(const Json::Value& items);

    // --- resources
    int getFoodCount() const { return mFoodCount; }
    int getKeenCount() const { return mKeenCount; }
    int getRubyCount() const { return mRubyCount; }
    int getCastlePt() const { return mCastlePt; }
    int getDragonMedal() const { return mDragonMedalCount; }
    void addFoodCount(int n, int cropSEType);
    void addKeenCount(int n);
    void addUmaPoint(int n) { mUmapCount += n; }
    void addRubyCount(int n, bool effect);
    void addCastlePt(int n, bool effect);
    void addDragonMedal(int n, bool effect);
    bool decreaseRuby(int n);
    // Take a cost; with `buy`, a shortfall is first bought with rubies (the
    // resource then ends at 0). False, with nothing changed, when the count
    // (or, buying, the ruby count) does not cover it.
    bool decreaseKeen(int amount, bool buy);
    bool decreaseFood(int amount, bool buy, int cropSEType);
    bool decreaseCastlePt(int amount, bool buy);
    // Buys only while tuning value 576 allows it.
    bool decreaseDragonMedal(int amount, bool buy);
    // The effect record of a running rookie discount (event type 9) for this
    // castle level; null without one or outside the town.
    const DataBase::MasterEventEffect* checkRookieRubyDiscount() const;

    // --- items
    int getItemCount(int itemID) const;
    bool haveConditionItem() const;
    // The counts held of the stadium schedule's pass items (single, multi play).
    int getStadiumPassTotalSingle() const;
    int getStadiumPassTotalMulti() const;
    int getDragonMedalPerCharacter() const;

    // --- capacities and buildings
    int getCastleLevel() const { return mCastleInfo.mCastleLv; }
    void setCastleLevel(int level) { mCastleInfo.mCastleLv = level; }
    int getKeenMax() const;
    int getFriendMax() const;
    int getFoodMax() const;
    int getGroupChatMemberMax() const;
    int getDefenseCost() const;
    int getBldgCountByType(EBuildingType type) const;
    TrainingInfo* getTrainingInfo(int id) const { return mTrainings.findByID(id); }
    BoostInfo* getBoostInfoForTraining(int position) const { return mBoosts.findByID(position); }
    BuguInfo* getBuguInfo(int buguID) const { return mBugus.findByID(buguID); }
    BuguCastleInfo* getBuguCastleInfo(int buguID) const { return mBuguCastles.findByID(buguID); }

    // --- assist points (the clock: one point back every period after the start)
    int getAssistPtMax() const;
    int getAssistPt() const;
    Util::DateTime getOneAssistPtRecoveryTime() const;
    void setAssistPt(int n);
    void addAssistPt(int n) { setAssistPt(n + getAssistPt()); }
    void LvUpAssistPoint(int n);
    bool doAssist() const { return getAssistPt() - mAssistPtUsePlan > 0; }
    void addAssistPtUsePlan(int n);
    void addFullAssistPt(int n);
    void addFullAssistPtUsePlan(int n);

    // Tuning value 644 and the current player's "displayAdvantage" option.
    static bool isEnableAdvantageDisplay();

    // --- battle event windows: 0 none, 1 open now, 2 coming (dates of the soonest)
    int getTrophyBattleStartEndDate(Util::DateTime& start, Util::DateTime& end, bool multi) const;
    int getSubdueStartEndDate(Util::DateTime& start, Util::DateTime& end, bool flag) const;
    int getSpecialSubdueEventStartEndDate(int eventID, Util::DateTime& start, Util::DateTime& end, bool flag) const;
    int getStVersusStartEndDate(Util::DateTime& start, Util::DateTime& end) const;

    // --- friends
    int getFriendCount() const;
    int getFriendBadgeCount() const;
    bool isFriend(unsigned int userID) const;
    void setFriendStatus(unsigned int userID, EFriendStatus status);
    // Copies of all friends, ascending by sort key (friends before requests).
    void getFriendSortedArr(FriendInfoSortedArr& out) const;
    // The first card of kind 1 running now; null when none.
    MemberCardInfo* haveTomotoreMemberCard() const;
    // "???" outside the shouts held.
    std::string getShout(int index) const;
    // False, with an empty text, when there is no defence data.
    bool getDefenseData(std::string& out) const;

    // --- units
    int getUnitInfoIndexByUnitID(int unitID) const;
    std::string getUnitCustomName(int unitID) const;
    int getExpToNextLv(int unitID) const;
    static int getUnitConditionModeUp(int unitID, int itemID);
    static int getUnitConditionLvUp(int unitID, int itemID);
    int getOnHoldUnitCount() const;
    int getSubLeaderCount() const;
    int getOnHoldUnitMax() const;
    int getNecessaryUnitCountForOnHold() const;
    void initDefaultUnit() { mDeck.initDefaultUnit(); }
    void addUnitExpAndLevelUp(int unitID, int exp, bool* unitLevelUp, bool* castleLevelUp, const Util::Point& pos);
    int hatchEgg(int unitID, bool* castleLevelUp, const Util::Point& pos);

    // --- castle experience
    void addCastleExpAndLevelUp(int exp, bool* levelUp, const Util::Point& pos);
    void addCastleExpAndLevelUpForAssist(int oldLevel, int newLevel, const Util::Point& pos);

    // --- equipment
    // The unit at its level (1 when not owned) with all the player's
    // equipment (and, with `withUnitBound`, unit-bound equipment).
    void getAdditionalBattleParam(int unitID, float* atk, float* def, float* hp, bool withCoefficient,
                                  bool withUnitBound) const;
    // The unit's base values from its table plus getAdditionalBattleParam
    // (or the additions of the equipment listed), optionally times the town's
    // display coefficients.
    void getBattleParam(int unitID, float* atk, float* def, float* hp, bool withCoefficient,
                        bool withUnitBound) const;
    void getBattleParamWithBuguList(int unitID, const std::vector<int>& ids, float* atk, float* def, float* hp,
                                    bool withCoefficient) const;
    void getBattleParamWithBuguListEx(int unitID, const std::vector<int>& ids, const std::vector<int>& unitBoundIDs,
                                      float* atk, float* def, float* hp, bool withCoefficient) const;
    // The unit has a leader skill, is owned and has raised it above level 0.
    bool haveLeaderSkill(int unitID) const;
    void updateUnitEquipInfo();
    void changeUnitEquip(int unitID, int buguID);

    // --- workers
    bool canBuyWorker(int workerType, bool checkShortage) const;
    bool canLevelUpWorker(int workerType, int id, bool checkShortage) const;

    const DeckInfo& getDeckInfo() const { return mDeck; }
    DeckInfo& getDeckInfo() { return mDeck; }

    // Member records and lists, in declaration order.
    DeckInfo mDeck;
    TrainingInfoArray mTrainings;
    LabInfoArray mLabs;
    FoodInfoArr mFoods;
    BuguInfoArr mBugus;
    GuardInfoArr mGuards;
    FriendInfoArr mFriends;
    GroupChatInfoArr mGroupChats;
    BoostInfoArr mBoosts;
    VaultGetRubyInfoArr mVaultGetRubys;
    WakeupMsgInfoArr mWakeupMsgs;
    std::string mDefenseData;
    CastleInfo mCastleInfo;
    BuguCastleInfoArr mBuguCastles;
    FarmInfo mFarm;
    VaultInfo mVault;
    FoodStorageInfo mFoodStorage;
    HeadQuarterInfo mHeadQuarter;
    std::vector<std::string> mShouts;
    int miTopixTab = 0;
    bool mbTopixReturn = false;
    std::string mTopixPageID;
    ClassUpInfo mClassUpInfo;
    BuguKibidangoInfoArr mBuguKibidangos;
    MemberCardInfoArr mMemberCards;
    ExchangeMasterInfo mExchangeMasterInfo;
    OnHoldUnitCountList mOnHoldUnitCountList;
    BattleEventSchedule mBattleEventSchedule;
    OptionInfo mOptionInfo;
    UnitDiagram mUnitDiagram;
    SendUseItem mSendUseItem;
    LeaguePeriodInfo mLeaguePeriodInfo;
    LeagueUseItem mLeagueUseItem;        // read from the whole "playerinfo"
    BarMobChrInfoArr mBarMobChrInfoArr;
    CollaboEventInfo mCollaboEventInfo;
    ThankyouTipsInfo mThankyouTipsInfo;  // read from the whole "playerinfo"
    DailyLeaderBattle mDailyLeaderBattle;
    LogInBonusInfo mLogInBonusInfo;
    FestivalInfoCastle mFestivalInfoCastle;
    StadiumSchedule mStadiumSchedule;
    StadiumInfo mStadiumInfo;

    // Scalars.
    int mFoodCount = 0;
    int mKeenCount = 0;
    int mRubyCount = 0;
    int mUmapCount = 0;
    int mTsuyoPt = 0;
    int mCastlePt = 0;
    int mDragonMedalCount = 0;
    int mDragonMedalUsed = 0;
    int mDragonMedalTotal = 0;
    int mDragonMedalRemainExchange = 0;
    int mTutorial = 0;
    int64_t mTutorialFlag = 0;
    int mFriendTotal = 0;
    int mDefenseCostLevel = 1;
    int mLeagueDailyWinCount = 0;
    int mLeagueClass = 1;
    int mLeagueRank = 1;
    int mLeaguePt = 0;
    int mLeagueTicketCount = 0;
    int mLeagueTeamTicketCount = 0;
    int mVersusTicketCount = 0;
    int mItemCount6[6] = {};  // items 36, 42, 37, 38, 39, 41
    int mFreeBoostTicketCount[3] = {};  // S, M, L
    int mDefLeaderUnitID = 10000;
    int mIsPlayVersus = 0;
    int mIsPlayFriendAttack = 0;
    int mFriendAttackCount = 0;
    Util::DateTime mAssistPtRecoveryStartTime;
    int mAssistPtLevel = 1;
    int mAssistPtCount = 1;
    int mAssistPtUsePlan = 0;
    int mFullAssistPtUsePlan = 0;
    int mAssistPtFullCount = 0;
    int mItemCount5[5] = {};  // items 21 to 25
    int mNextOnHoldUnitCount = 0;
    int mSubleaderMaxCount = 0;
    int mFriendTrnCount = 0;
    Util::DateTime mLastFriendTrnDate;
    int mPaidRubyCount = 0;  // item 6
    int mItem5Count = 0;
    std::map<int, int> mItemCounts;
    std::map<int, int> mExchangeItemCounts;
    bool mMaintenanceNoticeShown = false;
    // Who opened the challenge letter and class-up windows: 0 the town, 1 the
    // ranking window, 2 the battle-entry top screen; the window sets it back to 0.
    int mChallengeWindowOrigin = 0;
    Util::DateTime mMaintenanceNoticeTime;
    int mBuyHoldCount = 0;
    int mRemainingHoldCount = 0;
    int mHoldUnitNumOpen = 0;
    int mSendLogFlag = 0;

private:
    bool buyShortfall(int price);
    // The unit's level, 1 when not owned.
    int battleLevelOf(int unitID) const;
    static void addBaseBattleParam(int unitID, const float add[3], float* atk, float* def, float* hp,
                                   bool withCoefficient);
    int sumItemCounts(const std::vector<int>& itemIDs) const;
    // The assist period in seconds (fraction dropped) for `max` points.
    float assistPeriod(int max) const;
};

PlayerInfo* GetCurrentPlayerInfo();
unsigned int GetCurrentUserID();
void SetCurrentUserID(unsigned int id);
std::string GetCurrentUserName();
void SetCurrentUserName(const char* name);
std::string GetCurrentFriendCode();
void SetCurrentFriendCode(const char* code);
// The log-in's "reporter": the client sends its start-up logs (0: not a reporter).
int GetCurrentReporter();
void SetCurrentReporter(int reporter);
int GetCurrentUserDefenseLeaderUnitID();
void SetCurrentUserDefenseLeaderUnitID(int unitID);
// initWithJson of the current record; its result.
int UpdateCurrentUserWithJson(const Json::Value& info);
// A fresh record read from the log-in data; a value that is not an object
// clears the current user entirely.
int InitCurrentUserWithJson(const Json::Value& info);
void InitCurrentUserWithSaveData();
void ClearCurrentPlayerInfo();
// A default player without a server: unit 10000, buildings of ID 1 whose
// level-up ends now, the level-0 equipment unworn, counts zeroed and shouts.
void initDummy(PlayerInfo* player, unsigned int userID);
// The current record becomes the default player of that user.
void InitCurrentUserDefault(unsigned int userID);

}  // namespace CslTown
