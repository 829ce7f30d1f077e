#pragma once
// The common frame of the server commands: the record part every command
// begins with, the class tests that stand in for run-time type information,
// the numbering and execute frame, the JSON common members, and the reader
// that turns a received JSON text back into a command object.

#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BattleServerInstance;
class BattleServerLayer;
class BattleCommand;

// Every server command class, in the order of their class tests.
#define BATTLE_SERVER_CMD_CLASSES(X) \
    X(CmdNoOperation)                \
    X(CmdRelocateAllUnit)            \
    X(CmdFinishBattle)               \
    X(CmdSummonUnit)                 \
    X(CmdBuildBuilding)              \
    X(CmdShotBulletToCell)           \
    X(CmdShotBulletToUnit)           \
    X(CmdUnitWalk)                   \
    X(CmdStartAtk)                   \
    X(CmdChangeCondition)            \
    X(CmdDamage)                     \
    X(CmdRecover)                    \
    X(CmdSkillGrab)                  \
    X(CmdSetParent)                  \
    X(CmdNeoSkillEffect)             \
    X(CmdCreateUnit)                 \
    X(CmdCreateUnitSpecial)          \
    X(CmdOccupy)                     \
    X(CmdBuildDeck)                  \
    X(CmdUnitStatus)                 \
    X(CmdUnitEquipment)              \
    X(CmdFieldBasicInfo)             \
    X(CmdKeenCalcFactor)             \
    X(CmdForcedOperation)            \
    X(CmdAcceptJoin)                 \
    X(CmdJoinClientBasicInfo)        \
    X(CmdCloseJoin)                  \
    X(CmdSystemNotice)               \
    X(CmdTeamInfo)                   \
    X(CmdKeen)                       \
    X(CmdShout)                      \
    X(CmdBallCost)                   \
    X(CmdEndResponse)                \
    X(CmdPlayClientInfo)             \
    X(CmdContinuanceStatus)          \
    X(CmdStream)                     \
    X(CmdCreateDamageFloor)          \
    X(CmdDamageFloorEffect)          \
    X(CmdUnitSlide)                  \
    X(CmdBuildDeckExtend)            \
    X(CmdSwitchSide)                 \
    X(CmdUnitWalkArray)              \
    X(CmdStartAtkArray)              \
    X(CmdBallCostArray)              \
    X(CmdBuildingEvent)              \
    X(CmdFortAction)                 \
    X(CmdTournamentTable)            \
    X(CmdTournamentNotice)           \
    X(CmdBuildDeckSelectedSubLeader) \
    X(CmdBadgeShuffleInfo)

namespace BattleServerCmd {

#define BATTLE_SERVER_CMD_FORWARD(name) class name;
BATTLE_SERVER_CMD_CLASSES(BATTLE_SERVER_CMD_FORWARD)
#undef BATTLE_SERVER_CMD_FORWARD

// The common part of every command's record.
struct t_CmdBase {
    t_CmdBase() = default;
    // A copy takes the user, number, frame and object; the size is the
    // common part's until the command sets its own, and reserved stays 0.
    t_CmdBase(const t_CmdBase& other)
        : userID(other.userID), cmdNumber(other.cmdNumber), execFrame(other.execFrame), chrID(other.chrID) {}
    t_CmdBase& operator=(const t_CmdBase& other) {
        userID = other.userID;
        cmdNumber = other.cmdNumber;
        execFrame = other.execFrame;
        chrID = other.chrID;
        return *this;
    }

    // Byte length of the whole record in the chunk form.
    uint32_t size = 24;
    uint32_t userID = 0;
    // "cn": the running number; 0 for commands that take none.
    int32_t cmdNumber = 0;
    // "exf": the simulation frame at which the client executes the command.
    int32_t execFrame = 0;
    uint32_t chrID = 0;
    uint32_t reserved = 0;
};

// The JSON form a command class keeps between its sends: the members are
// assigned in place rather than allocated again for every command, which the
// frequent unit commands would otherwise pay each frame, and are found again
// by their names' addresses instead of by comparing names. A class whose
// members travel only sometimes keeps one form for each set of members. A
// send made while the kept form is in use (from inside a channel) builds a
// fresh one.
class KeptJson {
public:
    class Lease {
    public:
        explicit Lease(KeptJson& kept) : held(kept.busy ? nullptr : &kept) {
            if (held) held->busy = true;
        }
        ~Lease() {
            if (held) held->busy = false;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Json::Value& json() { return held ? held->value : own; }
        // The member named `key`, a name of static storage.
        Json::Value& operator[](const char* key) { return held ? held->member(key) : own[key]; }

    private:
        KeptJson* held;
        Json::Value own{Json::objectValue};
    };

private:
    Json::Value& member(const char* key) {
        for (int i = 0; i < memberCount; ++i) {
            if (keys[i] == key) return *members[i];
        }
        // Members are never removed, so their places in the object stay.
        Json::Value& found = value[key];
        if (memberCount < kMaxMembers) {
            keys[memberCount] = key;
            members[memberCount] = &found;
            ++memberCount;
        }
        return found;
    }

    static constexpr int kMaxMembers = 16;
    Json::Value value{Json::objectValue};
    const char* keys[kMaxMembers] = {};
    Json::Value* members[kMaxMembers] = {};
    int memberCount = 0;
    bool busy = false;
};

class CmdBase {
public:
    CmdBase() = default;
    CmdBase(const CmdBase&) = default;
    CmdBase& operator=(const CmdBase&) = default;
    virtual ~CmdBase();

    // Builds the JSON form and sends it; nothing reaches a channel without a host.
    virtual void sendCmd(BattleServerInstance* host) = 0;
    virtual bool isEffectiveCmdNumberAndExecFrame() const { return true; }
    virtual int getCmdIdx() const = 0;
    // The short name written as "cmd".
    virtual const char* getCmdName() const = 0;
    virtual unsigned getUserID() const = 0;
    virtual int getCmdNumber() const = 0;
    virtual int getExecFrame() const = 0;
    virtual unsigned getChrID() const = 0;

    // The class tests: null here, the command itself in its own class.
#define BATTLE_SERVER_CMD_TEST(name) \
    virtual const name* class##name() const { return nullptr; }
    BATTLE_SERVER_CMD_CLASSES(BATTLE_SERVER_CMD_TEST)
#undef BATTLE_SERVER_CMD_TEST

    // "cmd", "chrID", "cn" and "exf". With a local server the command takes
    // its next number (0 for the unnumbered ones) and current frame; without
    // one it keeps the number and frame it has.
    virtual void setCommonJson(BattleServerInstance* host, Json::Value& json);
    void setCommonJson(BattleServerInstance* host, KeptJson::Lease& json);
    virtual void setCmdNumber(int number) = 0;
    virtual void setExecFrame(int frame) = 0;

    // The chunk form (record bytes, little-endian). Commands without one
    // write nothing and answer 0.
    virtual size_t serialize(std::vector<uint8_t>& out) const;

    // Number and frame from "cn" and "exf" of a received command.
    void setCommandIndexAndExecuteFrame(const Json::Value& json);

    // A new command from a received message's JSON text, or null when the
    // text is not a JSON object, has no text "cmd" or names no command this
    // build reads (the name must match exactly).
    static std::unique_ptr<CmdBase> recvCmd(const std::string& jsonText);
    static std::unique_ptr<CmdBase> recvCmd(const Json::Value& json);
    // The same from a delivered message (its JSON text only).
    static std::unique_ptr<CmdBase> recvCmd(const BattleCommand& message);

    // The host's local server, null without one.
    BattleServerLayer* getBattleServerLayer(BattleServerInstance* host) const;

protected:
    // "userID", then the replay record (when asked and there is a local
    // server) and the host's channel.
    void send(BattleServerInstance* host, Json::Value& json, bool record);
    void send(BattleServerInstance* host, KeptJson::Lease& json, bool record);

private:
    template <class Members>
    void writeCommonJson(BattleServerInstance* host, Members& json);
    // The replay record and the host's channel.
    void deliver(BattleServerInstance* host, Json::Value& json, bool record);
};

}  // namespace BattleServerCmd

// The overrides every concrete command makes of its own class test.
#define BATTLE_SERVER_CMD_CLASS_TEST(name) \
    const name* class##name() const override { return this; }
