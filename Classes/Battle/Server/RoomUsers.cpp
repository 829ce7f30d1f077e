/*
 * Turns a join request into a user record in two steps: the constructor takes the values out of
 * the request, and setupToUserInfo later writes them to the record, so the request need not
 * outlive construction.
 */
#include "Battle/Server/RoomUsers.h"

#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Simulation/UserInfo.h"

namespace BtlServer {

DeclareUserInfo::DeclareUserInfo(const BattleClientReqCmd::ReqCmdDeclareJoinBattle& request)
    : battleVersion(static_cast<int32_t>(request.getBattleVersion())),
      battleMode(static_cast<int32_t>(request.getBattleMode())),
      joinUserID(request.getJoinUserID()),
      battleID(request.getBattleID()),
      roomID(request.getRoomID()),
      teamIndex(static_cast<int32_t>(request.getTeamIndex())),
      condition(request.getRealUser() ? kConditionConnected : kConditionCpu),
      leaderUnitID(request.getLeaderUnitID()),
      audience(request.getAudience()),
      name(request.getDmyUserName()),
      subLeaderUnitIDs(request.getStrSubLeaderUnitIDs()) {}

// The battle mode, battle ID and room ID are not passed on and must be read from the declaration;
// record fields not assigned here keep their values.
void DeclareUserInfo::setupToUserInfo(DataBase::UserInfo& user) const {
    user.userID = joinUserID;
    user.battleVersion = battleVersion;
    user.teamIndex = teamIndex;
    user.connectState = condition;
    user.leaderUnitID = leaderUnitID;
    user.audience = audience;
    user.name = name;
    user.deck.setSubLeaderUnitIDs(subLeaderUnitIDs);
}

}  // namespace BtlServer
