// Join and membership of the battle room.
#include "Battle/Server/BattleServerFacilitator.h"

#include <vector>

#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/UserInfo.h"

namespace BtlServer {

// STUB(join): least forms so the room links and runs; the join owner
// replaces them. A team is complete when it has as many users as the room
// expects; a player is ready once its ready request was noted (CPU users
// always are).
void BattleServerFacilitator::askDeclareUserInfo() {}
void BattleServerFacilitator::joinUserInfo() {}

bool BattleServerFacilitator::isJoinAllClient() {
    DataBase::AllUsers* users = SVDB();
    if (!users) return false;
    return users->GetUserCountOfTeam(DataBase::TEAM_INDEX_A) >= teamMemberCountA &&
           users->GetUserCountOfTeam(DataBase::TEAM_INDEX_B) >= teamMemberCountB;
}

void BattleServerFacilitator::closeJoinWaiting() {}
void BattleServerFacilitator::sendJoinUserBasicInfo() {}

bool BattleServerFacilitator::isReadyToStartBattleAllClient() {
    DataBase::AllUsers* users = SVDB();
    if (!users) return false;
    std::vector<DataBase::UserInfo*> list;
    users->GetUserInfoPtrArray(list);
    for (const DataBase::UserInfo* user : list) {
        if (!user->audience && !user->isCpu() && !user->notified) return false;
    }
    return true;
}

bool BattleServerFacilitator::isReadyToStartBattleAllAudience() { return true; }
bool BattleServerFacilitator::isEnableStartBattleBySubMode() { return true; }
void BattleServerFacilitator::clearParameterForNextBattle(int) {}

}  // namespace BtlServer
