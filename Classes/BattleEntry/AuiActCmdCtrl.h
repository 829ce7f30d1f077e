#pragma once
// The lobby request controller: the one object through which the battle-entry
// screens talk to the game server. A screen calls a sendCmd_* operation; the
// controller queues the request through the town controller, usually forces
// the batch out, shows the busy mark and marks its access in flight. The
// answer's callback stores what it carries and ends the access; screens poll
// isAccEnd() and then read the stored results and the access result (the
// answer's "err" code, 0 for success). It also prepares the battle start
// parameters of the sieges, raids and struggles the lobby starts, and turns
// the lobby's error codes into dialogs.
//
// An engine node in no scene: create() keeps one extra reference, so the one
// live instance stays for the rest of the process and its lists survive from
// one lobby visit to the next until reset().

#include <json/json.h>

#include <cstdint>
#include <vector>

#include "BattleEntry/AuiLobbyRecords.h"
#include "CastleTown/EventInfo.h"
#include "Util/DateTime.h"
#include "Util/Singleton.h"
#include "engine/scene/Node.h"

namespace CslTown {

class ActCmdBase;
class ActCmdMgr;

class AuiActCmdCtrl : public engine::Node, public Singleton<AuiActCmdCtrl> {
public:
    enum EGhostKind { GHOST_KIND_SOLO = 0, GHOST_KIND_ONLINE = 1, GHOST_KIND_USER = 2, GHOST_KIND_COUNT = 3 };
    // Access results besides the server's codes.
    static constexpr int kAccNone = -2;
    static constexpr int kAccInFlight = -1;
    // An answer the lobby cannot read.
    static constexpr int kBadAnswer = -3;
    static constexpr int kInvalidEntryCode = 10827;
    static constexpr int kDefaultLeaderUnitID = 10000;
    static constexpr int kTrophyListRoom = 300;
    static constexpr int64_t kLeagueInfoIntervalMs = 60000;
    static constexpr int kTargetListMaxAgeSec = 179;
    static constexpr int kScheduleSoonSec = 86400;
    static constexpr int kErrorTableSize = 22;
    // Master values read here.
    static constexpr int kMasterValueBattleEvents = 338;
    static constexpr int kMasterValueLeaderBattle = 494;
    static constexpr int kMasterValueRoomInterval = 139;
    // Latitude and longitude both, without the location service.
    static constexpr int kMasterValueDefaultPosition = 342;
    // The tutorial's single target when its answer names none.
    static constexpr unsigned kTutorialTargetUserID = 1002;

    struct ErrorRow {
        int code;
        const char* textID;  // null: no dialog
    };
    // The sentinel row first, then the 22 codes in table order.
    static const ErrorRow kErrorTable[kErrorTableSize + 1];

    // The live controller; a previous live one is deleted. Null when init fails.
    static AuiActCmdCtrl* create();
    bool init() override;
    ~AuiActCmdCtrl() override;

    // --- access
    void reset();
    // Another account (or none) is signed in: the live controller's answers,
    // the kept selections and the lobby screens' kept records go.
    static void forgetAccountRecords();
    void acc_ready();
    void acc_end();
    bool isAccEnd() const { return mAccResult != kAccInFlight; }
    int getAccResult() const { return mAccResult; }
    void clearGhostList();
    void setLeaderUnitIDFromDefenseUnits();
    void setLeaderUnitID(int unitID) { mLeaderUnitID = unitID; }
    int getLeaderUnitID() const { return mLeaderUnitID; }

    // --- requests: true when something was queued (nothing is queued
    // without a town controller whose queue takes requests)
    bool sendCmd_buyShortageFood(int count);
    bool sendCmd_attackGhost1vs1(bool revenge);
    bool sendCmd_attackFriendGhost();
    bool sendCmd_attackSubdueStart();
    bool sendCmd_attackSpecialSubdueStart();
    bool sendCmd_attackGhost();
    bool sendCmd_getCastleAttackList(EGhostKind kind, int count, int mode);
    bool sendCmd_getCastleAttackForUserID(EGhostKind kind, unsigned userID, bool freeBattle, bool revenge);
    bool sendCmd_sendLocation(int mode, bool force);
    // The position the location requests carry: the live controller's
    // location fix when it asks for one, else the tuned default.
    static void requestPosition(double& lat, double& lon);
    bool sendCmd_gpsInfo(int mode, bool force, int trophyID, bool audience, int selectMode, int searchKind);
    // Unforced: skipped within 60 000 ms of the last one.
    bool sendCmd_leagueInfo(bool force);
    // Unforced: skipped within master value 139 ms of the last one.
    bool sendCmd_RoomInfo(bool force);
    bool sendCmd_SwitchRecruitmentCond();
    bool sendCmd_SwitchRecruitmentCond2(int roomKind);
    bool sendCmd_subdueInfo(int subdueID);
    bool sendCmd_subdueInfoMulti(int subdueID);
    bool sendCmd_specialSubdueInfo(int subdueID);
    bool sendCmd_specialSubdueInfoMulti(int subdueID);
    bool sendCmd_trophyList(int kind);
    bool sendCmd_trophyReleaseVersion();
    bool sendCmd_gctInfo();
    bool sendCmd_checkEntryCode(const char* code);
    bool sendCmd_festivalInfo();
    bool sendCmd_struggle1vs1();
    bool sendCmd_stadiumInfo();
    // A pass below 1 sends nothing.
    bool sendCmd_stadiumUsePass(int pass);

    // --- answers (each takes the action's "response", null on an error)
    void buyShortageFoodCallback(const Json::Value& answer);
    void attackGhost1vs1Callback(const Json::Value& answer);
    void attackSubdueCallback(const Json::Value& answer);
    void attackGhostCallback(const Json::Value& answer);
    void getCastleAttackListCallback(const Json::Value& answer);
    void sendLocationCallback(const Json::Value& answer);
    void gpsInfoCallback(const Json::Value& answer);
    void leagueInfoCallback(const Json::Value& answer);
    void battleEventCallback(const Json::Value& answer);
    void getLearderBattleCallback(const Json::Value& answer);
    void roomInfoCallback(const Json::Value& answer);
    void switchRecruitmentCondCallback(const Json::Value& answer);
    void subdueInfoCallback(const Json::Value& answer);
    void trophyGetListCallback(const Json::Value& answer);
    void trophyReleaseVersionCallback(const Json::Value& answer);
    void gctInfoCallback(const Json::Value& answer);
    void checkEntryCodeCallback(const Json::Value& answer);
    void festivalInfoCallback(const Json::Value& answer);
    void struggle1vs1Callback(const Json::Value& answer);
    void stadiumInfoCallback(const Json::Value& answer);
    void stadiumUsePassCallback(const Json::Value& answer);

    // --- lookups
    AuiSubdueInfo* getSubdueInfoWithStageID(int stageID);
    AuiTrophyInfo* getTrophyInfoByID(int id);
    std::vector<AuiTrophyInfo>& getTrophyAllList() { return mTrophyAllList; }
    // The trophies of that list kind and grade, by ID.
    std::vector<AuiTrophyInfo>& getTrophySortedList(int listKind, int gradeID);
    // Conditions met and the current schedule of every trophy, at the
    // virtual server time.
    void calcTrophyCond();
    void setTrophyEntryType(int type) { mTrophyEntryType = type; }
    void clearTrophyEntryType() { mTrophyEntryType = 0; }
    bool selectNearParent(int index);
    bool createNearParent(unsigned userID, const char* name, int unitID, const char* unitName, int isFriend,
                          long long token);
    // The player entered the festival held now (between its start and end).
    bool isMyRealEvent() const;
    bool isRealEventStaff() const;
    // The kind's list is empty or older than 179 s.
    bool isPast3Min(EGhostKind kind) const;
    static bool isValidError(int code);
    // True when a dialog opened (never for the sentinel -2).
    bool createErrorDialog(int code);
    const std::vector<AuiGhostInfo>& getGhostList(EGhostKind kind) const;

    // --- battle start parameters (all return true)
    bool setupGhostBattle(bool offline, const AuiGhostInfo& ghost);
    bool setupSubdueBattle(bool offline, int stageID, int targetUserID);
    bool setupSpecialSubdueBattle(bool offline, int stageID, int targetUserID);
    bool setupStruggleBattle(unsigned enemyUserID);

    // Readers of outside JSON by presence of the key: a value of the wrong
    // type reads as the default instead of throwing.
    static std::string getJsonString(const char* key, const Json::Value& value, const char* def);
    static int getJsonInt(const char* key, const Json::Value& value, int def);
    static unsigned getJsonU32(const char* key, const Json::Value& value, unsigned def);
    static unsigned long long getJsonU64(const char* key, const Json::Value& value, unsigned long long def);

    // Three groups of 44 made-up trophies for trying the trophy screens; only
    // development builds make them (false, nothing changed, in a release).
    bool createDummyTrophy();

    // --- state the screens read
    int mAccResult = kAccNone;
    Util::DateTime mLeagueInfoTime;
    int mLeaderUnitID = kDefaultLeaderUnitID;
    int mGhostKind = GHOST_KIND_SOLO;
    std::vector<AuiGhostInfo> mGhostList[GHOST_KIND_COUNT];
    bool mStealthUser = false;
    bool mGhostListReceived[GHOST_KIND_COUNT] = {false, false, false};
    int mCostOfPaging[GHOST_KIND_COUNT] = {0, 0, 0};
    Util::DateTime mGhostListTime[GHOST_KIND_COUNT];
    std::vector<AuiNearParent> mNearParentList;
    bool mNearListReceived = false;
    bool mUseGps = false;
    bool mLeagueInfoReceived = false;
    LeaguePeriodInfo mLeaguePeriodInfo;
    bool mRoomInfoReceived = false;
    Util::DateTime mRoomInfoTime;
    int mEntryPossible = 0;
    float mRate = 100.f;
    int mSubdueID = 0;
    int mSubdueStageID = 0;
    std::vector<AuiSubdueInfo> mSubdueInfoList;
    std::vector<AuiTrophyInfo> mTrophyAllList;
    std::vector<AuiTrophyInfo> mTrophySortedList;
    int mTrophyReleaseVersion = -1;
    int mTrophyListKind = 0;
    int mTrophyEntryType = 0;
    int mGctRubyEntryMaxCount = 0;
    int mEntryBattleMode = 0;
    int mEntryTeamID = 0;
    FestivalInfo mFestivalInfo;

    static AuiNearParent mSelectedParent;
    static AuiTrophyParam sAuiTrophyParam;
    static AuiTrophyInfo sSelectedTrophyInfo;

protected:
    AuiActCmdCtrl();

private:
    using Callback = void (AuiActCmdCtrl::*)(const Json::Value&);

    // A request waiting for its answer, remembered with the access it
    // belongs to, so that an answer to a replaced access does not end the
    // newer one.
    struct Pending {
        const ActCmdMgr* queue;
        int requestID;
        int cmdID;
        unsigned access;
    };

    static ActCmdMgr* townQueue();
    bool queue(ActCmdBase& cmd, Callback callback);
    static void forceSend();
    static void askGzip();
    // Forgets the answered (or lost) requests; true when the answer to
    // `cmdID` belongs to the access in flight (or to none remembered).
    bool takeAnswer(int cmdID);
    // Ends the access when the answer is the current access's.
    void endAccessFor(int cmdID);
    bool sendSubdueInfo(ActCmdBase& cmd, int subdueID);
    bool sendAttackSubdue(bool special);
    void setupStartAnswer(const Json::Value& answer, bool withTeam);
    void commonSetup(bool offline, int offlineMode, int onlineMode);
    static int masterValue(int id);

    std::vector<Pending> mPending;
    unsigned mAccess = 0;
};

}  // namespace CslTown
