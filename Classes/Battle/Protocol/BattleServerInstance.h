#pragma once
// The battle host as the simulation sees it: the end of the command channel
// that every server command is sent into. So far the channel keeps every
// command it is given, name and JSON form in sending order, so that the
// world's commands can be read back; the network and local-server sides
// come with the protocol.

#include <json/json.h>

#include <functional>
#include <string>
#include <vector>

namespace DataBase {
class AllUsers;
}
class BattleServerLayer;

class BattleServerInstance {
public:
    struct SentServerCmd {
        std::string name;
        Json::Value json;
    };

    BattleServerInstance();
    BattleServerInstance(const BattleServerInstance&) = delete;
    BattleServerInstance& operator=(const BattleServerInstance&) = delete;
    virtual ~BattleServerInstance();

    // The host of the running battle that client requests are sent through;
    // null when none is set. Not owned.
    static BattleServerInstance* getInstanceQQ();
    static void setInstance(BattleServerInstance* host);

    // One server command's whole JSON form; its name is its "cmd". It is kept
    // in the sent list and passed to the command channel when there is one.
    void sendServerCmd(const Json::Value& json);
    // One client request's JSON form, to the command channel only.
    void sendClientCmd(const Json::Value& json, unsigned userID);

    // The command channel: receives the tag ("ServerCmd" or "ClientCmd"),
    // the JSON form and the user ID. Empty when there is none.
    using CommandChannel = std::function<void(const char* tag, const Json::Value& json, unsigned userID)>;
    void setCommandChannel(CommandChannel channel) { commandChannel = std::move(channel); }
    bool hasCommandChannel() const { return static_cast<bool>(commandChannel); }

    // The local server of an offline battle, which numbers and records the
    // commands. Not owned; null online and in bare tests.
    BattleServerLayer* getBattleServerLayer() const { return localServer; }
    void setBattleServerLayer(BattleServerLayer* server) { localServer = server; }

    // The battle's user table, through which the field objects find their
    // records. Not owned; null until set.
    DataBase::AllUsers* SVDB() const { return allUsers; }
    void setAllUsers(DataBase::AllUsers* users) { allUsers = users; }

    const std::vector<SentServerCmd>& getSentServerCmds() const { return sentServerCmds; }
    // The commands sent under that name, in sending order.
    std::vector<Json::Value> getSentServerCmds(const std::string& name) const;
    void clearSentServerCmds() { sentServerCmds.clear(); }

private:
    std::vector<SentServerCmd> sentServerCmds;
    DataBase::AllUsers* allUsers = nullptr;
    BattleServerLayer* localServer = nullptr;
    CommandChannel commandChannel;
};
