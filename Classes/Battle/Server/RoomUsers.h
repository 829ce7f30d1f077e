#pragma once
// Who the battle room admits: one join declaration as the room keeps it until
// it has examined it, and one audience member (a spectator, never in the
// user table).

#include <cstdint>
#include <string>

namespace BattleClientReqCmd {
class ReqCmdDeclareJoinBattle;
}
namespace DataBase {
class UserInfo;
}

namespace BtlServer {

class DeclareUserInfo {
public:
    // The connection conditions a declaration carries.
    static constexpr int32_t kConditionConnected = 1;
    static constexpr int32_t kConditionCpu = 3;

    DeclareUserInfo() = default;
    // From a "decJoin": a real user is connected, any other is played by the room.
    explicit DeclareUserInfo(const BattleClientReqCmd::ReqCmdDeclareJoinBattle& request);
    DeclareUserInfo(const DeclareUserInfo&) = default;
    DeclareUserInfo& operator=(const DeclareUserInfo&) = default;

    // Writes the declaration into a user record: ID, battle version, team,
    // connection condition, leader, audience flag, name and the deck's
    // sub-leaders.
    void setupToUserInfo(DataBase::UserInfo& user) const;

    int32_t battleVersion = 0;
    int32_t battleMode = 0;
    uint32_t joinUserID = 0;
    int32_t battleID = 0;
    int32_t roomID = 0;
    int32_t teamIndex = 0;
    int32_t condition = 0;
    int32_t leaderUnitID = 0;
    bool audience = false;
    std::string name;
    std::string subLeaderUnitIDs;
};

class AudienceUser {
public:
    AudienceUser() = default;
    AudienceUser(uint32_t id, const std::string& userName, int32_t connection)
        : userID(id), name(userName), condition(connection) {}
    AudienceUser(const AudienceUser&) = default;
    AudienceUser& operator=(const AudienceUser&) = default;
    virtual ~AudienceUser() = default;

    uint32_t userID = 0;
    std::string name;
    // 1 connected, 2 disconnected, 3 played by the room.
    int32_t condition = 0;
    // Set by the audience's ready request.
    bool readyNotified = false;
};

}  // namespace BtlServer
