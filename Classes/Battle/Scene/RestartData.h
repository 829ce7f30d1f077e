#pragma once
// The restart backup of a battle under way, owned by the battle start
// parameters: what a killed application needs to resume an offline siege.
// Per user the texts the local battle server would otherwise fetch again,
// and the snapshot of the running simulation taken when the application
// leaves the foreground. The backup and the parameters are written to save
// record 8, with the restart flag in save record 9 (both enciphered); save
// record 22 keeps what re-enters a running group-chat tournament.
//
// Everything read back comes from the device's store and is treated as
// outside input: a member that is missing or of the wrong type is skipped.

#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>

class BattleClientInfo;

namespace BtlServer {
struct ReadyStartParams;
}

namespace BtlClient {

class RestartData {
public:
    static constexpr int kRecord = 8;
    static constexpr int kFlagRecord = 9;
    // The record members; the flag record's three integers.
    static constexpr const char* kKeyClientInfo = "bci";
    static constexpr const char* kKeyUserInfoResponses = "uires";
    static constexpr const char* kKeySelectedUnitIDs = "suarr";
    static constexpr const char* kKeySelectedSubLeaderIDs = "ssublarr";
    static constexpr const char* kKeyBadgeIDs = "bdgarr";
    static constexpr const char* kKeyPauseParams = "paprm";
    static constexpr const char* kKeyUnitLocation = "uloci";
    static constexpr const char* kKeyBulletLocation = "bloci";
    static constexpr const char* kKeySubdue = "subdue";
    static constexpr const char* kKeyEnable = "enable";
    static constexpr const char* kKeyVersion = "ver";
    static constexpr const char* kKeyEdition = "edi";

    using TextByUser = std::map<uint32_t, std::string>;

    TextByUser userInfoResponses;
    TextByUser selectedUnitIDArrays;
    TextByUser selectedSubLeaderUnitIDArrays;
    TextByUser badgeInfoArrays;
    std::string pauseParamsText;
    std::string unitLocationText;
    std::string bulletLocationText;
    std::string subdueText;

    // --- the backup's members
    void backupUserInfoResponseStr(uint32_t user, const std::string& text) { userInfoResponses[user] = text; }
    void backupSelectedUnitIDArrayStr(uint32_t user, const std::string& text) { selectedUnitIDArrays[user] = text; }
    void backupSelectedSubLeaderUnitIDArrayStr(uint32_t user, const std::string& text) {
        selectedSubLeaderUnitIDArrays[user] = text;
    }
    void backupBadgeInfoArrayStr(uint32_t user, const std::string& text) { badgeInfoArrays[user] = text; }
    void backupedPauseParamsStr(const std::string& text) { pauseParamsText = text; }
    void backupedUnitLocationStr(const std::string& text) { unitLocationText = text; }
    void backupedBulletLocationStr(const std::string& text) { bulletLocationText = text; }
    void backupedSubdueStr(const std::string& text) { subdueText = text; }
    // Each copies the entry or text out; false when there is none (or it is empty).
    bool getBackupedUserInfoResponseStr(uint32_t user, std::string& out) const;
    bool getBackupedSelectedUnitIDArrayStr(uint32_t user, std::string& out) const;
    bool getBackupedSelectedSubLeaderUnitIDArrayStr(uint32_t user, std::string& out) const;
    bool getBackupedBadgeInfoArrayStr(uint32_t user, std::string& out) const;
    bool getBackupedPauseParamsStr(std::string& out) const;
    bool getBackupedUnitLocationStr(std::string& out) const;
    bool getBackupedBulletLocationStr(std::string& out) const;
    bool getBackupedSubdueStr(std::string& out) const;
    // The snapshot of a battle under way was taken.
    bool isBackupedBattleInTheMiddle() const { return !unitLocationText.empty(); }

    // --- the restart flag and record
    static void setSaveEnabled(bool on) { msbEnableSave = on; }
    static bool isSaveEnabled() { return msbEnableSave; }
    // Record 9 "enable" is not 0.
    static bool isExistRestartData();
    // Record 9 was written by this battle version: a record of another
    // version describes a simulation this one may not rebuild.
    static bool isEnableVersion();
    // Record 9 "edi" is 0.
    static bool isLatestEdition();
    static void writeRestartData(const Json::Value& record);
    // Record 9: "enable", "ver" (the battle version), "edi" 0.
    static void writeRestartFlag(bool on);
    static void flashSaveData();
    // The flag cleared and written out; record 8 stays.
    static void eraseRestartFlag();
    // With the info's backup (an empty one when it has none).
    static bool saveRestartData(const BattleClientInfo& info);
    // Records 8 and 9 written and saved; while saving is off the flag is
    // erased instead and false answered.
    static bool saveRestartData(const BattleClientInfo& info, const RestartData& backup);
    // Record 8 into `info` and its backup; false, with `info` as it was,
    // when the record or its "bci" text cannot be read.
    static bool getBattleCliendInfo(BattleClientInfo& info);

    // The record of the backup: "bci" and the members present.
    static Json::Value makeRecord(const BattleClientInfo& info, const RestartData& backup);

private:
    static bool msbEnableSave;
};

// The local battle server's kept selections and answers into the backup
// (the backup made when missing), so that the next save holds them.
void KeepReadyStartParamsInRestartBackup(const BtlServer::ReadyStartParams& kept, BattleClientInfo& info);
// A restarted battle: what the backup kept goes to the local battle server
// before its ready sequence (the snapshot only when one was taken).
void GiveRestartBackupToReadyStartParams(const BattleClientInfo& info, BtlServer::ReadyStartParams& kept);

// The last tournament's battle parameters, save record 22 "bci".
constexpr int kTournamentRecord = 22;
// Record 22 from gBattleClientInfo, saved.
void SaveBattleClientInfoOfTournament();
uint64_t GetLastTournamentIDFromSaveData();
// Record 22 becomes an empty object; every record is written.
void ClearLastTournamentIDToSaveData();
// Record 22 into gBattleClientInfo. False without "bci", and false (no
// re-entry) when its address cannot be taken (too long, or no usable port).
bool LoadBattleClientInfoOfTournament();

}  // namespace BtlClient
