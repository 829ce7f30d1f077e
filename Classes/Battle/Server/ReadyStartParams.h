#pragma once
// What the battle start parameters hand the room's ready sequence: the
// field and keen factors to use, the selections kept from an earlier start
// of the same battle, and the state of a battle that resumes after the
// application was stopped. The battle waiting scene fills it before the
// room's first frame; after the deck selection of an offline siege or
// subdue it holds the selections to keep.

#include <map>
#include <string>
#include <vector>

#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/KeenActionCounter.h"

namespace BtlServer {

struct ReadyStartParams {
    // A battle-field master ID; 0 or below keeps the world's field.
    int fieldID = 0;
    bool hasKeenCalcFactor = false;
    Battle::KeenCalcFactor keenCalcFactor;
    // By user ID: the kept unit selection, sub-leaders and badge list.
    std::map<unsigned, std::vector<int>> selectedUnitIDs;
    std::map<unsigned, std::vector<int>> selectedSubLeaderIDs;
    std::map<unsigned, std::vector<int>> badgeIDs;
    // A resumed battle: its pause state (a finish frame of 0 means none),
    // its units and its bullets in flight.
    bool hasPauseParams = false;
    Battle::PauseParams pauseParams;
    std::vector<Battle::UnitLocationInfo> unitLocations;
    std::vector<Battle::BulletLocationInfo> bulletLocations;
    // By user ID: the user's battle data as the game server answered it
    // (compact JSON), so that a later start reads it without a request.
    std::map<unsigned, std::string> userInfoResponses;
    // A subdue's boss units, as its quest gives them.
    int bossUnitCount = 0;

    void backupUserInfoResponse(unsigned userID, const std::string& json) { userInfoResponses[userID] = json; }
    // Null when none is kept.
    const std::string* getBackupedUserInfoResponse(unsigned userID) const {
        const auto found = userInfoResponses.find(userID);
        return found == userInfoResponses.end() ? nullptr : &found->second;
    }
};

}  // namespace BtlServer
