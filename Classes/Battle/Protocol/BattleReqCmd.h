#pragma once
// The client requests: what a client asks of the battle room. A request is
// filled member by member and sent with sendCmd() through the running
// battle's host under the channel tag "ClientCmd"; the room turns a received
// JSON text back into a request with ReqCmdBase::recvCmd.

#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Battle/Simulation/BattleConst.h"
#include "Battle/Simulation/GridVector.h"

class BattleServerInstance;
class BattleCommand;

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
    // The same from a delivered message (its JSON text only).
    static std::unique_ptr<ReqCmdBase> recvCmd(const BattleCommand& message);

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

namespace BattleClientReqCmd {

// The overrides every request repeats.
#define BATTLE_CLIENT_REQ_COMMON(name, text)                           \
    static constexpr const char* kCmdName = text;                     \
    const char* getCmdName() const override { return kCmdName; }      \
    BATTLE_CLIENT_REQ_CLASS_TEST(name)                                 \
    ReqCmdBase* sendCmd() override;                                    \
    /* A new request read from its JSON form; absent keys read as 0. */ \
    static name* recvJson(const Json::Value& json);                    \
    /* The same for a delivered message and its parsed "param". */     \
    static name* recvCmd(const BattleCommand& message, const Json::Value& json); \
                                                                       \
protected:                                                             \
    void writeMembers(Json::Value& json) const override;               \
                                                                       \
public:

// "sys": a system request by code (ready 200, continuation 300 to 302,
// leader 310, deck set 320, keep-alive 0).
class ReqCmdSystem : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdSystem, "sys")
    virtual const uint32_t& getCmdIndex() const { return cmdIdx; }
    virtual const int32_t& getParam0() const { return prm0; }
    uint32_t cmdIdx = 0;
    int32_t prm0 = 0;
};

// "debug": a development request by code with three parameters.
class ReqCmdDebug : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdDebug, "debug")
    virtual const uint32_t& getCmdIndex() const { return cmdIdx; }
    virtual const int32_t& getParam0() const { return p0; }
    virtual const int32_t& getParam1() const { return p1; }
    virtual const int32_t& getParam2() const { return p2; }
    uint32_t cmdIdx = 0;
    int32_t p0 = 0, p1 = 0, p2 = 0;
};

// "decJoin": the client declares its join as player or audience.
class ReqCmdDeclareJoinBattle : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdDeclareJoinBattle, "decJoin")
    // Every client sends this platform; a declaration without one reads 0.
    static constexpr int32_t kPlatform = 2;

    virtual const uint32_t& getBattleVersion() const { return btlVer; }
    virtual const int32_t& getPlatform() const { return platform; }
    virtual const uint32_t& getJoinUserID() const { return joinUserID; }
    virtual const int32_t& getBattleID() const { return btlID; }
    virtual const int32_t& getRoomID() const { return roomID; }
    virtual const uint32_t& getBattleMode() const { return btlMode; }
    virtual const uint32_t& getSubMode() const { return subMode; }
    virtual const bool& getEvenLv() const { return evenLv; }
    virtual const bool& getFromRendezvous() const { return rdzv; }
    virtual const uint32_t& getTeamID_A() const { return tmIDA; }
    virtual const uint32_t& getTeamID_B() const { return tmIDB; }
    virtual const uint32_t& getTeamIndex() const { return teamIdx; }
    virtual const std::string& getDmyUserName() const { return dmyUserName; }
    virtual const bool& getRealUser() const { return real; }
    virtual const int32_t& getLeaderUnitID() const { return leadUnitID; }
    virtual const bool& getAudience() const { return audience; }
    virtual const uint32_t& getEnemyUserID() const { return enemyUserID; }
    virtual const int32_t& getSubdueStageID() const { return subdueStageID; }
    virtual const int32_t& getTeamMemberCountA() const { return memA; }
    virtual const int32_t& getTeamMemberCountB() const { return memB; }
    virtual const int32_t& getAudienceMemberCount() const { return audiCnt; }
    virtual const std::string& getStrSubLeaderUnitIDs() const { return subLeaderUnitIDs; }
    virtual const std::string& getMatchingResTime() const { return matchingResTime; }

    uint32_t btlVer = Battle::BATTLE_VERSION;
    // Sent as kPlatform whatever it holds.
    int32_t platform = kPlatform;
    uint32_t joinUserID = 0;
    int32_t btlID = 0;
    int32_t roomID = 0;
    uint32_t btlMode = 0;
    uint32_t subMode = 0;
    bool evenLv = false;
    bool rdzv = false;
    uint32_t tmIDA = 0;
    uint32_t tmIDB = 0;
    uint32_t teamIdx = 0;
    std::string dmyUserName;
    bool real = false;
    int32_t leadUnitID = 0;
    bool audience = false;
    uint32_t enemyUserID = 0;
    int32_t subdueStageID = 0;
    int32_t memA = 0;
    int32_t memB = 0;
    int32_t audiCnt = 0;
    std::string subLeaderUnitIDs;
    // Sent, never read back: the room keeps it empty.
    std::string matchingResTime;
};

// "smnU": summon a deck unit at a cell.
class ReqCmdSummonUnit : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdSummonUnit, "smnU")
    virtual const int32_t& getUnitID() const { return id; }
    virtual const t_IXYH& getMyPos() const { return pos; }
    virtual const int32_t& getBoss() const { return bs; }

    int32_t id = 0;
    t_IXYH pos = {0, 0, 0, 0};
    int32_t bs = 0;
    // Set by the room's computer player only; never sent, off on receipt.
    bool senderCheckOff = false;
    // Multiplies the unit's summon count limit; never sent, 1 on receipt.
    int32_t summonLimitFactor = 1;
};

// "shotCan": fire the castle cannon (unit 50000) at a cell.
class ReqCmdShotCannonball : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdShotCannonball, "shotCan")
    static constexpr int32_t kCannonUnitID = 50000;
    virtual const int32_t& getUnitID() const { return id; }
    virtual const t_IXYH& getMyPos() const { return pos; }
    int32_t id = kCannonUnitID;
    t_IXYH pos = {0, 0, 0, 0};
};

// "shout": show a preset shout.
class ReqCmdShout : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdShout, "shout")
    virtual const int32_t& getShoutIndex() const { return idx; }
    int32_t idx = 0;
};

// "msn": a mission by index.
class ReqCmdMission : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdMission, "msn")
    virtual const int32_t& getMissionIdx() const { return idx; }
    int32_t idx = 0;
};

// "smnDF": place a damage floor at a cell.
class ReqCmdSummonDamageFloor : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdSummonDamageFloor, "smnDF")
    virtual const int32_t& getUnitID() const { return id; }
    virtual const t_IXYH& getMyPos() const { return pos; }
    virtual const int32_t& getBoss() const { return bs; }
    int32_t id = 0;
    t_IXYH pos = {0, 0, 0, 0};
    int32_t bs = 0;
};

// "tmtJoin": enter a group-chat tournament room.
class ReqCmdTournamentEntry : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdTournamentEntry, "tmtJoin")
    static constexpr int32_t kPlatform = 2;
    virtual const uint32_t& getBattleVersion() const { return btlVer; }
    virtual const int32_t& getPlatform() const { return platform; }
    virtual const uint64_t& getChatRoomID() const { return chatRoomID; }
    virtual const uint64_t& getTournamentID() const { return tmtID; }
    virtual const int32_t& getBattleRoomID() const { return roomID; }
    virtual const uint32_t& getSubMode() const { return subMode; }
    virtual const bool& getParentUser() const { return parent; }
    virtual const std::string& getUserName() const { return userName; }
    virtual const int32_t& getLeaderUnitID() const { return leadUnitID; }
    virtual const std::string& getLeaderUnitName() const { return leadUnitName; }
    virtual const int32_t& getCastleLv() const { return castleLv; }
    virtual const std::string& getMatchingResTime() const { return matchingResTime; }
    virtual const bool& getReEntry() const { return reentry; }

    uint32_t btlVer = Battle::BATTLE_VERSION;
    // Sent as kPlatform whatever it holds.
    int32_t platform = kPlatform;
    uint64_t chatRoomID = 0;
    uint64_t tmtID = 0;
    int32_t roomID = 0;
    uint32_t subMode = 0;
    bool parent = false;
    std::string userName;
    int32_t leadUnitID = 0;
    std::string leadUnitName;
    int32_t castleLv = 0;
    std::string matchingResTime;
    // Written only when set.
    bool reentry = false;
};

// "tmtRej": clear a bracket position.
class ReqCmdTournamentRejectUser : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdTournamentRejectUser, "tmtRej")
    virtual const uint32_t& getRejectPosIdx() const { return posIdx; }
    uint32_t posIdx = 0;
};

// "tmtStart": start the tournament.
class ReqCmdTournamentStart : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdTournamentStart, "tmtStart")
};

// "tmtExit": leave the tournament.
class ReqCmdTournamentExit : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdTournamentExit, "tmtExit")
};

// "tmtEvLv": switch the tournament's even-level rule.
class ReqCmdTournamentChangeEvenLv : public ReqCmdBase {
public:
    BATTLE_CLIENT_REQ_COMMON(ReqCmdTournamentChangeEvenLv, "tmtEvLv")
    virtual const bool& getEvenLv() const { return evLv; }
    bool evLv = false;
};

}  // namespace BattleClientReqCmd
