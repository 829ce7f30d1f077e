#pragma once
// The battle report records: one kind per "news/" list answer (defence,
// attack, league, versus, trophy, subdue, tournament, stadium, stadium
// versus, assist), the lists that merge an answer's array by report ID, and
// the window's merged list of every kind sorted by date. Each key is read
// only when present and of the expected JSON type; otherwise the field keeps
// what it held. The records are plain values the window copies.

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CastleTown/InfoArrayTemplate.h"
#include "CastleTown/JsonInfoBase.h"
#include "Util/DateTime.h"

namespace engine {
namespace ui {
class Label;
}
}  // namespace engine

namespace CslTown {

// A member of a side, read without type checks (a missing one is 0 or "").
struct BattleMember {
    int mUserID = 0;
    std::string mUserName;
    int mUnitID = 0;
    std::string mUnitName;
    void read(const Json::Value& json);
};
using BattleMemberList = std::vector<BattleMember>;

// A friend who helped the defence with the cannon.
struct HelpCannonMember {
    int mUserID = 0;
    std::string mName;
};

class ReportBaseInfo : public DataBase::JsonInfoBase {
public:
    ReportBaseInfo() = default;
    ReportBaseInfo(const ReportBaseInfo&) = default;
    ReportBaseInfo& operator=(const ReportBaseInfo&) = default;
    ~ReportBaseInfo() override = default;

    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override {}

    uint64_t mBattleID = 0;
    int mMoney = 0;
    int mFood = 0;
    int mAtkUserID = 0;
    int mAtkUserUnitID = 10000;
    std::string mAtkUserName = "???";
    std::string mAtkUserUnitName;
    int mAttackerCount = 1;
    int mReceiveReward = 0;
    uint64_t mReplayID = 0;
    int mResultOption = 0;
    int mIsFreeBattle = 0;
    int mRevengePossibleFlag = 0;
    int mIsRead = 0;
    bool mUploadFlg = false;

protected:
    // The side list emptied, then one member per element when the key holds an array.
    static void readMembers(const Json::Value& json, const char* key, BattleMemberList& out);
    // The integer, text and date keys of the reading rule.
    static void readInt(const Json::Value& json, const char* key, int& out);
    static void readText(const Json::Value& json, const char* key, std::string& out);
};

// A reward caption's display state (page timer, page, done, the label the
// caption is written on), not read from JSON. The label belongs to the plate
// and is set again whenever the plate is built.
struct ReportCaptionState {
    float mPageTimer = 0.f;
    int mPage = 0;
    bool mDone = false;
    engine::ui::Label* mpLabel = nullptr;
};

class DefenseInfo : public ReportBaseInfo {
public:
    DefenseInfo() { mDefenseDate.setNow(); }
    int initWithJson(const Json::Value& json) override;
    uint64_t getID() const { return mDefenseReportID; }
    const Util::DateTime& getDate() const { return mDefenseDate; }

    Util::DateTime mDefenseDate;
    uint64_t mDefenseReportID = 0;
    int mDefenseResult = 2;
    int mCannonMemberCount = 0;
    int mMemberType = 1;
    int mIsRevenged = 0;
    int mIsDefenseLeague = 0;
    int mDefensePt = 0;
    int mIsStruggle = 0;
    // Cannon members read at most, whatever count the server names.
    static constexpr int kMaxCannonMembers = 30;
    std::string mHistoryWord;
    std::vector<HelpCannonMember> mCannonMembers;
};

// The fields every battle kind but defence and assist begins with.
class BattleReportInfo : public ReportBaseInfo {
public:
    BattleReportInfo() { mBattleDate.setNow(); }
    int initWithJson(const Json::Value& json) override;
    uint64_t getID() const { return mBattleReportID; }
    const Util::DateTime& getDate() const { return mBattleDate; }

    uint64_t mBattleReportID = 0;
    int mResultNumber = 2;
    Util::DateTime mBattleDate;
    int mBattleType = 0;
};

class AttackInfo : public BattleReportInfo {
public:
    int initWithJson(const Json::Value& json) override;
    int mIsRevenge = 0;
    BattleMemberList mAttackMember;
    BattleMemberList mDefenseMember;
};

// The two teams of the kinds that show a my-team and an enemy team.
class TeamReportInfo : public BattleReportInfo {
public:
    int initWithJson(const Json::Value& json) override;
    BattleMemberList mMyTeamMember;
    BattleMemberList mEnemyTeamMember;
};

class LeagueInfo : public TeamReportInfo {
public:
    int initWithJson(const Json::Value& json) override;
    int mBattleCount = 0;
    int mIsRevenge = 0;
    int mUmap = 0;
    int mLeaguePt = 0;
    int mTeamPt = 0;
    int mIsTsuyoPt = 0;
    int mTsuyoPt = 0;
    int mGroupChatPt = 0;
    int mIsGroupChat = 0;
    int mCharaPt = 0;
    int mIsCharaLeague = 0;
    int mLeaderUnitID = 0;
    ReportCaptionState mCaption;
};

class VersusInfo : public TeamReportInfo {
public:
    int initWithJson(const Json::Value& json) override;
    int mRealEvent = 0;
};

class TrophyInfo : public TeamReportInfo {
public:
    int initWithJson(const Json::Value& json) override;
    int mTrophyPt = 0;
    int mTrophyID = 0;
    int mLeaderUnitID = 0;
    int mGradeID = 0;
    std::string mTrophyTitle;
    int mUmap = 0;
    bool mHasUmap = false;
    ReportCaptionState mCaption;
};

class SubdueInfo : public TeamReportInfo {
public:
    SubdueInfo() { mStarList.reserve(3); }
    int initWithJson(const Json::Value& json) override;
    int mStageID = 0;
    std::vector<int> mStarList;
};

class TournamentInfo : public TeamReportInfo {
public:
    int initWithJson(const Json::Value& json) override;
    int mPanel = 0;
    int mBattleCount = 0;
};

class StadiumRepInfo : public TeamReportInfo {
public:
    int initWithJson(const Json::Value& json) override;
    int mBadgeCoin = 0;
    int mWinCount = 0;
    int mLoseCount = 0;
    int mUsePass = 0;
    int mLeaderUnitID = 0;
    ReportCaptionState mCaption;
};

class FriendAssistInfo : public ReportBaseInfo {
public:
    FriendAssistInfo() { mCreateDate.setNow(); }
    int initWithJson(const Json::Value& json) override;
    uint64_t getID() const { return mAssistID; }
    const Util::DateTime& getDate() const { return mCreateDate; }

    uint64_t mAssistID = 0;
    int mAssistUnitID = 10000;
    std::string mAssistUnitName;
    unsigned int mAssistUserID = 0;
    Util::DateTime mCreateDate;
    std::string mName = "???";
    int mUnitID = 10000;
    std::string mUnitName;
    int mResultExp = 0;
    int mResultFlg = 0;
};

// A list of one kind: an element merges only when its ID key holds an
// unsigned 64-bit integer.
template <class T>
class ReportInfoList : public InfoArrayBaseU64<T> {
public:
    bool hasID(const Json::Value& element, const char* idKey) const override {
        return Util::JsonValue::isUInt64(element, idKey);
    }
};
class DefenseInfoList : public ReportInfoList<DefenseInfo> {};
class AttackInfoList : public ReportInfoList<AttackInfo> {};
class LeagueInfoList : public ReportInfoList<LeagueInfo> {};
class VersusInfoList : public ReportInfoList<VersusInfo> {};
class TrophyInfoList : public ReportInfoList<TrophyInfo> {};
class SubdueInfoList : public ReportInfoList<SubdueInfo> {};
class TournamentInfoList : public ReportInfoList<TournamentInfo> {};
class StadiumRepInfoList : public ReportInfoList<StadiumRepInfo> {};
class FriendAssistInfoList : public ReportInfoList<FriendAssistInfo> {};

// The list requests by number; the merged list's kind codes are the same.
enum EPhpApiID : int {
    PHP_API_DEFENSE = 0,
    PHP_API_ATTACK = 1,
    PHP_API_LEAGUE = 2,
    PHP_API_VERSUS = 3,
    PHP_API_TROPHY = 4,
    PHP_API_SUBDUE = 5,
    PHP_API_TOURNAMENT = 6,
    PHP_API_ASSIST = 7,
    PHP_API_STADIUM = 8,
    PHP_API_STVERSUS = 9,
    PHP_API_COUNT = 10,
};

// One entry of the merged list: its kind, date and the record of its kind.
struct CommonInfo {
    enum EKind : int {
        KIND_DEFENSE = 0,
        KIND_ATTACK = 1,
        KIND_LEAGUE = 2,
        KIND_VERSUS = 3,
        KIND_TROPHY = 4,
        KIND_SUBDUE = 5,
        KIND_TOURNAMENT = 6,
        KIND_ASSIST = 7,
        KIND_STADIUM = 8,
        KIND_STVERSUS = 9,
    };
    int mKind = 0;
    Util::DateTime mDate;
    DefenseInfo mDefense;
    AttackInfo mAttack;
    LeagueInfo mLeague;
    VersusInfo mVersus;
    TrophyInfo mTrophy;
    SubdueInfo mSubdue;
    TournamentInfo mTournament;
    FriendAssistInfo mAssist;
    StadiumRepInfo mStadium;

    // The base fields of the filled record.
    const ReportBaseInfo& base() const;
    ReportBaseInfo& base();
};

class CommonInfoArr : public std::vector<CommonInfo> {
public:
    // Reports read from one answer at most: the window shows 20 of all kinds.
    static constexpr int kMaxPerAnswer = 100;

    // The answer's array of the kind, merged by report ID within the answer,
    // appended in list order; the number appended (0 for an answer without
    // the kind's array).
    int appendAnswer(const Json::Value& answer, EPhpApiID kind);
    // Newest first; entries of the same date keep their order.
    void sortByCreateDate();

    // The kind's list key and ID key ("defense", "defenseReportID" ...).
    static const char* listKey(EPhpApiID kind);
    static const char* idKey(EPhpApiID kind);
};

}  // namespace CslTown
