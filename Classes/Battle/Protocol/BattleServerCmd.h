#pragma once
// The server commands: what the battle simulation tells the clients. Each
// command is a small value built for one send: constructed with the user and
// the field object it concerns, given its members, and sent at once with
// sendCmd(host), which writes its JSON form into the host's channel.

#include <json/json.h>

#include <cstdint>

class BattleServerInstance;

namespace BattleServerCmd {

// The common part of every command's record.
struct t_CmdBase {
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
    virtual void setCmdNumber(int number) = 0;
    virtual void setExecFrame(int frame) = 0;

    // "cmd", "chrID", "cn" and "exf". Without a local server the command
    // keeps the number and frame it has.
    void setCommonJson(BattleServerInstance* host, Json::Value& json);

protected:
    // "userID", then the host's channel.
    void send(BattleServerInstance* host, Json::Value& json, bool record);
};

struct t_CmdChangeCondition : t_CmdBase {
    t_CmdChangeCondition() { size = 40; }
    // Bit n for condition n: the conditions added and removed.
    uint32_t appBit = 0;
    uint32_t remBit = 0;
    // Speed change in percent.
    int32_t spdUp = 0;
    uint32_t reservedCondition = 0;
};

// "condi": status conditions of a unit added and removed.
class CmdChangeCondition : public CmdBase, public t_CmdChangeCondition {
public:
    static constexpr int kCmdIdx = 10050;
    static constexpr const char* kCmdName = "condi";

    CmdChangeCondition(unsigned userID, unsigned chrID, int speedUp = 0);

    // 1 << n for n from 0 to 31, else 0.
    static uint32_t getBit(int index);
    // Sets the condition's bit in "appBit" and clears it in "remBit"; index 0 changes nothing.
    void append(int index);
    // The reverse.
    void remove(int index);
    bool isAppended(int index) const { return (appBit & getBit(index)) != 0; }
    bool isRemoved(int index) const { return (remBit & getBit(index)) != 0; }
    void setSpeedUp(int value) { spdUp = value; }

    void sendCmd(BattleServerInstance* host) override;
    int getCmdIdx() const override { return kCmdIdx; }
    const char* getCmdName() const override { return kCmdName; }
    unsigned getUserID() const override { return userID; }
    int getCmdNumber() const override { return cmdNumber; }
    int getExecFrame() const override { return execFrame; }
    unsigned getChrID() const override { return chrID; }
    void setCmdNumber(int number) override { cmdNumber = number; }
    void setExecFrame(int frame) override { execFrame = frame; }
};

}  // namespace BattleServerCmd
