#pragma once
// The matchmaking poller of a waiting room: an engine node the room adds as
// its child and reads every frame. It sends the entry request of its kind,
// then polls "matching/waitMatching" at a fixed interval, one request out at
// a time and each forced out alone; between polls it carries out the room's
// wishes (start, expel, team, even level, recruitment condition). Every
// answer rebuilds the room's member list; once the server names the room's
// battle server the poller fills the battle start parameters and stops in
// its matched mode. It leaves the room when asked, when it fails and when
// it goes while still polling.
//
// At most one poller is the running one (mspRunning); answers reaching any
// other are counted and dropped.

#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Util/DateTime.h"
#include "engine/scene/Node.h"

namespace CslTown {
class ActCmdBase;
}

class CslTownBtlEntryPolling : public engine::Node {
public:
    enum PollingMode : int {
        POLLING_MODE_ENTRY = 0,
        POLLING_MODE_POLLING = 1,
        POLLING_MODE_LEAVING = 2,
        POLLING_MODE_MATCHED = 3,
        POLLING_MODE_ROOM_CLOSED = 4,
        POLLING_MODE_END = 5,
        POLLING_MODE_FAILED = 6,
    };

    static constexpr int kEntryKindCount = 38;
    static constexpr int kAnswerCountMax = 99999;
    static constexpr float kDefaultPollInterval = 4.f;
    static constexpr float kExpelWait = 1.f;
    static constexpr int kDefaultLeaderUnitID = 10000;
    static constexpr const char* kPollIntervalKey = "MATCHING_POLLING_INTERVAL_MILLISEC";
    // Master values read here.
    static constexpr int kMasterValueSwitchable = 629;
    static constexpr int kMasterValueNoEvenLevel = 341;
    static constexpr int kMasterValueRecruitment2 = 524;
    static constexpr int kMasterValueStealth = 545;

    // One member of the room.
    class ClientInfo {
    public:
        ClientInfo();
        // Always true: defaults first, then what the record holds of the right type.
        bool decodeJson(const Json::Value& record, unsigned int userID, bool myTeam);

        unsigned int mUserID = 0;
        int mIndex = 0;
        int mLeaderUnitID = kDefaultLeaderUnitID;
        int mCastleLv = 1;
        int mItem3Count = 0;
        int mItem1Count = 0;
        int mWinCount = 0;
        // 1 side A, 2 side B, 0 unknown.
        int mTeamIndex = 1;
        bool mbMyTeam = false;
        bool mbFriend = false;
        Util::DateTime mEntryDate;
        std::string mName = "???";
        std::string mLeaderUnitName;
    };

    // One row of the entry kinds: the battle mode and sub-mode it starts.
    struct EntryKind {
        int battleMode;
        int subMode;
    };
    static const EntryKind kEntryKinds[kEntryKindCount];

    static CslTownBtlEntryPolling* mspRunning;

    // --- factories: auto-released, null when init fails; the room adds the
    // poller as its child.
    static CslTownBtlEntryPolling* createCommon(int kind, unsigned int targetUserID, unsigned long long token,
                                                int team, unsigned long long chatRoomID, bool realEvent);
    static CslTownBtlEntryPolling* createLeague1vs1Parent();
    static CslTownBtlEntryPolling* createLeague1vs1Audience(unsigned long long token);
    static CslTownBtlEntryPolling* createLeague2vs2Parent(unsigned long long chatRoomID);
    static CslTownBtlEntryPolling* createLeague2vs2Child(unsigned long long token);
    static CslTownBtlEntryPolling* createLeague3vs3Parent(unsigned long long chatRoomID);
    static CslTownBtlEntryPolling* createLeague3vs3Child(unsigned long long token);
    static CslTownBtlEntryPolling* createLeagueRematching();
    static CslTownBtlEntryPolling* createSiegeParent(unsigned int targetUserID, unsigned long long chatRoomID);
    static CslTownBtlEntryPolling* createSiegeChild(unsigned long long token);
    static CslTownBtlEntryPolling* createVersus1vs1Parent(unsigned long long chatRoomID, bool realEvent);
    static CslTownBtlEntryPolling* createVersus1vs1Child(unsigned long long token, bool realEvent);
    static CslTownBtlEntryPolling* createVersus2vs2Parent(unsigned long long chatRoomID, bool realEvent);
    static CslTownBtlEntryPolling* createVersus2vs2Child(unsigned long long token, bool realEvent);
    static CslTownBtlEntryPolling* createVersus3vs3Parent(unsigned long long chatRoomID, bool realEvent);
    static CslTownBtlEntryPolling* createVersus3vs3Child(unsigned long long token, bool realEvent);
    // Null without a record of the stage.
    static CslTownBtlEntryPolling* createSubdueParent(int stageID, unsigned long long chatRoomID);
    static CslTownBtlEntryPolling* createSubdueChild(unsigned long long token);
    static CslTownBtlEntryPolling* createTrophyBattle1vs1(int trophyID, int entryType);
    static CslTownBtlEntryPolling* createTrophyBattle2vs2Parent(int trophyID, unsigned long long chatRoomID,
                                                                int entryType);
    static CslTownBtlEntryPolling* createTrophyBattle2vs2Child(int trophyID, unsigned long long token, int entryType);
    static CslTownBtlEntryPolling* createTrophyBattle3vs3Parent(int trophyID, unsigned long long chatRoomID,
                                                                int entryType);
    static CslTownBtlEntryPolling* createTrophyBattle3vs3Child(int trophyID, unsigned long long token, int entryType);
    static CslTownBtlEntryPolling* createGroupChatTournament_4_Parent(unsigned long long chatRoomID);
    static CslTownBtlEntryPolling* createGroupChatTournament_4_Child(unsigned long long token);
    static CslTownBtlEntryPolling* createGroupChatTournament_8_Parent(unsigned long long chatRoomID);
    static CslTownBtlEntryPolling* createGroupChatTournament_8_Child(unsigned long long token);
    static CslTownBtlEntryPolling* createStadium1vs1Parent();
    static CslTownBtlEntryPolling* createStadium2vs2Parent(unsigned long long chatRoomID);
    static CslTownBtlEntryPolling* createStadium2vs2Child(unsigned long long token);
    static CslTownBtlEntryPolling* createStadium3vs3Parent(unsigned long long chatRoomID);
    static CslTownBtlEntryPolling* createStadium3vs3Child(unsigned long long token);
    static CslTownBtlEntryPolling* createStVersus1vs1Parent(unsigned long long chatRoomID, bool realEvent);
    static CslTownBtlEntryPolling* createStVersus1vs1Child(unsigned long long token, bool realEvent);
    static CslTownBtlEntryPolling* createStVersus2vs2Parent(unsigned long long chatRoomID, bool realEvent);
    static CslTownBtlEntryPolling* createStVersus2vs2Child(unsigned long long token, bool realEvent);
    static CslTownBtlEntryPolling* createStVersus3vs3Parent(unsigned long long chatRoomID, bool realEvent);
    static CslTownBtlEntryPolling* createStVersus3vs3Child(unsigned long long token, bool realEvent);

    // Queues the leave (no answer is read); `force` sends it out at once.
    static void LeaveMatching(unsigned long long chatRoomID, bool force);
    // Posts the leave with the blocking one-shot request: for leaving before
    // the application stops.
    static void LeaveMatchingImmediately(unsigned long long chatRoomID);
    // The development menu's request to clear the server's battle rooms;
    // nothing in a release build.
    static void debugStartBattleRoomClear();

    ~CslTownBtlEntryPolling() override;
    bool init(int kind);
    void update(float dt) override;

    void setPollingMode(PollingMode mode) { mPollingMode = mode; }
    // Kinds 9, 11, 13 and 33, 35, 37 only.
    void requestTeamOfVersus(int team);
    void requestTeamOfStVersus(int team);
    // Kinds 8, 10, 12 only.
    void setEvenLevelEnabled(bool enabled);
    void leave();
    // In the polling and leaving modes: the leave goes out and the poll ends.
    void leaveIfNecessery();
    // The same before the application leaves the foreground.
    void leaveForNoticication();
    bool isHideUser() const;

    // The answers of the entry, start, team, even-level and wait requests.
    void callbackActCmd(const Json::Value& answer);
    // The expel's answer: only counted.
    void callbackActCmdNoResponse(const Json::Value& answer);

    // --- what the room reads and writes
    bool mbRestriction = false;
    bool mbRoomModeSwitchable = false;
    int mRoomMode = 1;
    int mRequestedRoomMode = 1;
    int mRoomState = 1;
    int mEntryKind = 0;
    int mLeaderUnitID = 0;
    unsigned int mTargetUserID = 0;
    int mStageID = 0;
    int mSubdueID = 0;
    unsigned long long mChatRoomID = 0;
    unsigned long long mToken = 0;
    int mTeam = 1;
    bool mbEvenLevel = false;
    bool mbRealEvent = false;
    int mAnswerCount = 0;
    int mEntryCode = -1;
    int mViewer = 0;
    int mAudienceMax = 0;
    int mAudienceNum = 0;
    int mMyTeamWinCount = 0;
    int mEnemyTeamWinCount = 0;
    PollingMode mPollingMode = POLLING_MODE_ENTRY;
    int mErrorCode = 0;
    int mRequestsInFlight = 0;
    float mWaitTimer = 0.f;
    float mPollInterval = kDefaultPollInterval;
    bool mbWaitingAnswer = false;
    bool mbStartRequested = false;
    bool mbTeamRequested = false;
    bool mbEvenLevelRequested = false;
    bool mbMemberInfoUpdated = false;
    bool mbInRoom = false;
    bool mbFullMemberNotice = false;
    int mMyTeamMemberCount = 0;
    std::map<unsigned int, ClientInfo> mMembers;
    int mRewardMoney = 0;
    std::string mCreateDate;
    bool mbHasText1 = false;
    std::string mText1;
    std::vector<int> mExpelQueue;
    int mTrophyID = 0;
    int mStealth = 0;
    int mTrophyEntryType = 0;

protected:
    CslTownBtlEntryPolling();

private:
    using Callback = void (CslTownBtlEntryPolling::*)(const Json::Value&);

    const EntryKind& entryKind() const;
    static bool isHostKind(int kind);
    // Queues and forces out one request; false (nothing sent, no answer
    // awaited) without a town queue that takes it.
    bool send(CslTown::ActCmdBase& cmd, Callback callback);
    // The sends of the per-frame update; each true when a request went out.
    bool httpOfEntry();
    bool httpOfPolling();
    bool httpOfStartBattle();
    bool httpExpelChild(int userID);
    bool httpTeam();
    bool httpSetEvenLv();
    void requestSent(float wait);
    void answerCounted();
    void setClientInfoToMap(const Json::Value& answer);
    void readTeam(const Json::Value& answer, const char* idsKey, const char* listKey, bool myTeam,
                  std::vector<unsigned int>& collected);
    void copyAudience(const Json::Value& from);
    PollingMode setResultForBattle(const Json::Value& answer);
    PollingMode setResultForGroupChatTournament(const Json::Value& answer);
    // A battle server address the client may connect to: a literal that is
    // unspecified, broadcast or multicast is refused.
    void failRefusedAddress();
};
