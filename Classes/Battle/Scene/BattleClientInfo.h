#pragma once
// The parameters of the battle about to start or running, one process-wide
// record (gBattleClientInfo): the mode, the battle server's address, room
// and battle IDs, teams and member counts, the local player's team and
// leader, the battle's target, the field, tournament and offline-event
// parameters, the counters the result requests send, and the restart
// backup. Every road into a battle fills it before the first battle scene
// opens; its JSON form is the "bci" text of the restart record.

#include <json/json.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/ReplayData.h"
#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/KeenActionCounter.h"

namespace BtlClient {
class RestartData;
}

namespace Battle {
struct PauseParams;
struct UnitLocationInfo;
struct BulletLocationInfo;
}  // namespace Battle

class BattleQuestLocData;

class BattleClientInfo {
public:
    // The mark of a replay that passed the struggle notice hiding the cost balls.
    static constexpr int kReplayMarkerStruggle = 17;
    // The address buffer: at most this many characters and the terminator.
    static constexpr size_t kIpAddrSize = 128;
    static constexpr int kDefaultLeaderUnitID = 10000;
    // Master values read here.
    static constexpr int kMasterValueFieldFromServer = 338;
    static constexpr int kMasterValueOnlineShout = 468;

    BattleClientInfo();
    ~BattleClientInfo();
    BattleClientInfo(const BattleClientInfo&) = delete;
    BattleClientInfo& operator=(const BattleClientInfo&) = delete;

    // --- Life cycle
    // Every member to its default; myUserID takes the argument; clientKinds stays.
    void clear(unsigned userID);
    // A re-battle with the same members: the finish counters and the backup start again.
    void clearToContinuanceBattle(int newBattleID);
    // The "bci" form: written into `json` beside what is there.
    void getToJsonValue(Json::Value& json) const;
    // Reads the "bci" form back leniently: a key that is missing or of a type
    // that does not convert leaves its member at the default of clear (the
    // user ID as it was); the address becomes empty.
    void setByJson(const Json::Value& json);

    // --- Restart backup
    void releaseRestartData();
    // The backup, made on first use.
    BtlClient::RestartData* restartBackupData();
    BtlClient::RestartData* getRestartBackup() const { return restartBackup.get(); }
    // A backup exists and holds the units' places of a battle under way.
    bool isBackupedBattleInTheMiddle() const;
    // Each stores the compact JSON text in the backup (made on first use).
    void backupUserInfoResponse(const Json::Value& answer, uint32_t user);
    void backupSelectedUnitIDArray(const std::vector<int>& ids, uint32_t user);
    void backupSelectedSubLeaderUnitIDArray(const std::vector<int>& ids, uint32_t user);
    void backupBadgeInfoArray(const std::vector<int>& ids, uint32_t user);
    void backupedPauseParams(const Battle::PauseParams& params);
    void backupedUnitLocation(const std::vector<Battle::UnitLocationInfo>& list);
    void backupedBulletLocation(const std::vector<Battle::BulletLocationInfo>& list);
    void backupedSubdueLocData(const BattleQuestLocData& placement);
    // The readers: false without a backup or a text that reads.
    bool getBackupedUserInfoResponse(Json::Value& out, uint32_t user) const;
    // The list emptied and filled when the text is an array; true when it is then not empty.
    bool getBackupedSelectedUnitIDArray(std::vector<int>& ids, uint32_t user) const;
    bool getBackupedSelectedSubLeaderUnitIDArray(std::vector<int>& ids, uint32_t user) const;
    bool getBackupedBadgeInfoArray(std::vector<int>& ids, uint32_t user) const;
    // The params cleared and read from a text that parses to a value.
    bool getBackupedPauseParams(Battle::PauseParams& params) const;
    // The list emptied, then one record per element of an array text.
    bool getBackupedUnitLocation(std::vector<Battle::UnitLocationInfo>& list) const;
    bool getBackupedBulletLocation(std::vector<Battle::BulletLocationInfo>& list) const;
    // The placement cleared, then read from the kept text when there is one.
    bool getBackupedSubdueLocData(BattleQuestLocData& placement) const;

    // --- Setters
    void setMode(Battle::BattleMode mode, Battle::SubMode sub, bool evenLevel = false);
    void setFromRendezvousEnabled(bool on) { fromRendezvous = on; }
    void setTeamID_AB(uint32_t a, uint32_t b) {
        teamIDA = a;
        teamIDB = b;
    }
    void setMemberCount(int a, int b) {
        memberCountA = a;
        memberCountB = b;
    }
    // False, with a logged reason, and the address left empty (so no battle
    // can connect), when the text has more than 127 characters or the port
    // lies outside 1-65535; the other arguments are then not stored.
    bool setIpAddrAndPort(const char* ip, int port, int battleID, int roomID, int memberCountA, int memberCountB);
    void setMyUserParam(int team, int leaderUnitID) {
        myTeam = team;
        this->leaderUnitID = leaderUnitID;
    }
    void setAudienceMemberCount(int n) { audienceMemberCount = n; }
    void setAudience(bool on) { audience = on; }
    void setLootTargetUserID(uint32_t user) {
        enemyUserID = user;
        subdueStageID = 0;
    }
    void setSubdueTargetUserIDAndStageID(uint32_t user, int stage) {
        enemyUserID = user;
        subdueStageID = stage;
    }
    void setStruggleEnemyUserID(uint32_t user) {
        enemyUserID = user;
        subdueStageID = 0;
    }
    void setReplayResultRankValue(int n) { replayResultRank = n; }
    void setReplayResultRankWithDefenceResultAndOption(int result, int option);
    // A saved replay's Base64 text (read by the bounded reader) as the
    // replay to watch: mode 9 with `sub`, the user name "UserName", and,
    // when `viewer` took no part, seen from the recording's first team-B
    // user. False with `error` set and no replay kept for a text that does
    // not read; the mode is then left as it was.
    bool loadReplayToWatch(const char* text, size_t size, size_t maxSize, Battle::SubMode sub, unsigned viewer,
                           std::string& error);
    // The address is checked as setIpAddrAndPort checks it; false stores nothing.
    bool setIpAddrAndPortAndTournamentParameter(const char* ip, int port, int roomID, uint64_t chatRoomID,
                                                uint64_t tournamentID, bool parent, const std::string& name,
                                                int leaderUnitID, const std::string& leaderUnitName,
                                                unsigned castleLv, const std::string& reward);
    // The first answer naming a field wins (subdue modes, or master value 338 set).
    void setBtlFieldIDByJson(const Json::Value& json);
    void setBtlEventParameterForOffline(const Json::Value& json);
    void addClientInfo(uint32_t user, int kind) { clientKinds[user] = kind == 2 ? 2 : 1; }
    void clearClientInfo() { clientKinds.clear(); }

    // --- Queries
    bool isAudience() const { return audience; }
    bool isEnableMenu(int) const { return false; }
    // Not in the development modes.
    bool isEnableDecisionUnitEffect() const;
    // Not offline, not watching, and master value 468 set.
    bool isEnableShout() const;
    int getMyTeamMemberCount() const;
    // A computer plays team B: siege, subdue and struggle modes with a target.
    bool isNeedCpuAtTeamB() const;
    std::string getCombineStrSubLeaderIDs() const { return std::string(); }
    // A server address was given (and accepted).
    bool hasServerAddress() const { return ipAddr[0] != '\0'; }

    // The local team's keen action counter at the finish; null (cleared)
    // until one is set. Held apart so that clearing never draws from the
    // game-wide random source the simulation shares.
    const Battle::KeenActionCounter* getKeenActionCounter() const { return keenActionCounter.get(); }
    void setKeenActionCounter(const Battle::KeenActionCounter* counter);

    uint32_t myUserID = 0;
    char ipAddr[kIpAddrSize] = {};
    int32_t port = 0;
    int32_t battleID = 0;
    int32_t roomID = 0;
    int32_t myTeam = 1;
    Battle::BattleMode battleMode = Battle::BattleMode::None;
    Battle::SubMode subMode = Battle::SubMode::None;
    bool evenLv = false;
    bool fromRendezvous = false;
    uint32_t teamIDA = 0;
    uint32_t teamIDB = 0;
    bool audience = false;
    bool noReplay = false;
    int32_t memberCountA = 0;
    int32_t memberCountB = 0;
    int32_t audienceMemberCount = 0;
    int32_t leaderUnitID = kDefaultLeaderUnitID;
    uint32_t enemyUserID = 0;
    int32_t subdueStageID = 0;
    int32_t subdueBossCount = 0;
    int32_t btlFieldID = 0;
    int32_t replayResultRank = -1;
    int32_t winLose = -1;
    int32_t fortCount = 0;
    int32_t maxFortCount = 3;
    int32_t enemyFortCount = 0;
    Battle::KeenCalcFactor keenCalcFactor;
    int32_t remainSec = 0;
    int32_t enemyDmgWall = 0;
    int32_t summonLSize = -1;
    int32_t kindSummon = -1;
    int32_t summonUnitCount = 0;
    int32_t summonSumCost = 0;
    int32_t cannonShotCount = 0;
    std::string name;
    std::vector<int> subLeaderUnitIDs;
    Battle::ReplayData replayData;
    bool noCountDown = false;
    bool canShareVideo = false;
    bool videoRecording = false;
    uint64_t chatRoomID = 0;
    uint64_t tournamentID = 0;
    bool tournamentParent = false;
    std::string leaderUnitName;
    uint32_t castleLv = 0;
    std::string tournamentReward;
    bool tournamentReEntry = false;
    // The battle resumes in the middle from the restart record.
    bool restartInTheMiddle = false;
    bool useDefenseDeck = false;
    bool useSpAntiParam = false;
    int32_t subLeaderMaxCount = 0;
    int32_t subLeaderAbilityCount = 0;
    int32_t selectMaxLevelUnitCount = -1;
    int32_t overWriteFortHp = -1;
    int32_t struggleEventID = 0;
    int32_t struggleBattleID = 0;
    std::map<uint32_t, int> clientKinds;
    int32_t replayMarker = 0;

private:
    // Stores the text when it fits and the port is one a socket can use.
    bool storeAddress(const char* ip, int port);

    std::unique_ptr<BtlClient::RestartData> restartBackup;
    std::unique_ptr<Battle::KeenActionCounter> keenActionCounter;
};

extern BattleClientInfo gBattleClientInfo;
