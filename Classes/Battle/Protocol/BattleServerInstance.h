#pragma once
// The battle host as the simulation sees it: the end of the command channel
// that every server command is sent into. So far the channel keeps every
// command it is given, name and JSON form in sending order, so that the
// world's commands can be read back; the network and local-server sides
// come with the protocol.

#include <json/json.h>

#include <string>
#include <vector>

namespace DataBase {
class AllUsers;
}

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

    // The channel: one server command's whole JSON form; its name is its "cmd".
    void sendServerCmd(const Json::Value& json);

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
};
