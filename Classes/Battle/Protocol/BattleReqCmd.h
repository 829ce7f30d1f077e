#pragma once
// The client requests: what a client asks of the battle room. A request is
// filled member by member and sent with sendCmd() through the running
// battle's host under the channel tag "ClientCmd"; the room turns a received
// JSON text back into a request with ReqCmdBase::recvCmd.

#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>

class BattleServerInstance;

// Every request class, in the order of their class tests (and of the name
// table, which matches by prefix).
#define BATTLE_CLIENT_REQ_CLASSES(X) \
    X(ReqCmdSystem)                  \
    X(ReqCmdDebug)                   \
    X(ReqCmdDeclareJoinBattle)       \
    X(ReqCmdSummonUnit)              \
    X(ReqCmdShotCannonball)          \
    X(ReqCmdShout)                   \
    X(ReqCmdMission)                 \
    X(ReqCmdSummonDamageFloor)       \
    X(ReqCmdTournamentEntry)         \
    X(ReqCmdTournamentRejectUser)    \
    X(ReqCmdTournamentStart)         \
    X(ReqCmdTournamentExit)          \
    X(ReqCmdTournamentChangeEvenLv)

namespace BattleClientReqCmd {

#define BATTLE_CLIENT_REQ_FORWARD(name) class name;
BATTLE_CLIENT_REQ_CLASSES(BATTLE_CLIENT_REQ_FORWARD)
#undef BATTLE_CLIENT_REQ_FORWARD

class ReqCmdBase {
public:
    ReqCmdBase() = default;
    ReqCmdBase(const ReqCmdBase&) = default;
    ReqCmdBase& operator=(const ReqCmdBase&) = default;

    // Writes the request's JSON form and sends it; the base sends nothing.
    virtual ReqCmdBase* sendCmd() { return this; }
    virtual ~ReqCmdBase();
    virtual const char* getCmdName() const = 0;

#define BATTLE_CLIENT_REQ_TEST(name) \
    virtual const name* class##name() const { return nullptr; }
    BATTLE_CLIENT_REQ_CLASSES(BATTLE_CLIENT_REQ_TEST)
#undef BATTLE_CLIENT_REQ_TEST

    virtual unsigned getUserID() const { return userID; }

    // A new request from a received message's JSON text, or null when it is
    // not a JSON object, has no text "cmd" or its "cmd" begins with no
    // request name.
    static std::unique_ptr<ReqCmdBase> recvCmd(const std::string& jsonText);
    static std::unique_ptr<ReqCmdBase> recvCmd(const Json::Value& json);

    // The JSON form sendCmd() would send (for tests and the loop-back).
    Json::Value toJson() const;

    uint32_t userID = 0;

protected:
    // The request's own members, in the order of its table.
    virtual void writeMembers(Json::Value& json) const;
    // "cmd" and "userID", then the running battle host's channel.
    void send(Json::Value& json, bool unused);
};

}  // namespace BattleClientReqCmd

#define BATTLE_CLIENT_REQ_CLASS_TEST(name) \
    const name* class##name() const override { return this; }
