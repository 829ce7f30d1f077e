#pragma once
// The restart backup of a battle under way, owned by the battle start
// parameters: what a killed application needs to resume the battle. So far
// the one text that tells a battle in the middle from one just entered, the
// saving switch and the restart flag (save record 9); the saved record and
// its other texts come with the restart offer.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class BattleClientInfo;

namespace BtlClient {

class RestartData {
public:
    static constexpr int kFlagRecord = 9;

    // The units' places on the field; empty until the battle is under way.
    std::string unitLocationText;

    bool isBackupedBattleInTheMiddle() const { return !unitLocationText.empty(); }

    // The units of the deck set a user fights with, for a restarted battle's bar.
    void backupSelectedUnitIDArray(unsigned userID, const std::vector<int>& unitIDs) {
        selectedUnitIDs[userID] = unitIDs;
    }
    // Null when none was kept for the user.
    const std::vector<int>* getSelectedUnitIDArray(unsigned userID) const {
        const auto found = selectedUnitIDs.find(userID);
        return found == selectedUnitIDs.end() ? nullptr : &found->second;
    }

    // --- the restart flag and the saving switch
    static void setSaveEnabled(bool on) { msbEnableSave = on; }
    static bool isSaveEnabled() { return msbEnableSave; }
    // Record 9 "enable" is not 0.
    static bool isExistRestartData();
    // Every saved version can be resumed.
    static bool isEnableVersion() { return true; }
    // Fills `info` from the restart record (save record 8); false when the
    // record cannot be read.
    static bool getBattleCliendInfo(BattleClientInfo& info);
    static constexpr int kRecord = 8;
    // Record 8's text of the units' places in a battle under way.
    static constexpr const char* kUnitLocationKey = "unitLocation";
    // Record 9: "enable", "ver" (the battle version), "edi" 0.
    static void writeRestartFlag(bool on);
    static void flashSaveData();
    // The flag cleared and written out; record 8 stays.
    static void eraseRestartFlag();

private:
    static bool msbEnableSave;
    std::map<unsigned, std::vector<int>> selectedUnitIDs;
};

// The last tournament's battle parameters, save record 22 "bci".
constexpr int kTournamentRecord = 22;
uint64_t GetLastTournamentIDFromSaveData();
// Record 22 becomes an empty object; every record is written.
void ClearLastTournamentIDToSaveData();
// Tournament, chat room, address, port and room of record 22 into gBattleClientInfo.
void LoadBattleClientInfoOfTournament();

}  // namespace BtlClient
