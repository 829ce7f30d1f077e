#pragma once
// A battle host that keeps every server command it sends, name and JSON form
// in sending order, so a test can read back what the simulation and the room
// said. The production host keeps none: it only hands each command to its
// channel (and to an observer, which is how this one listens).

#include <json/json.h>

#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Util/JsonValue.h"

namespace testkit {

// The sent commands of a host, kept from the moment it is attached.
class SentCmdLog {
public:
    struct SentServerCmd {
        std::string name;
        Json::Value json;
    };

    void attach(BattleServerInstance& host) {
        host.setSentServerCmdObserver([this](const Json::Value& json) {
            cmds.push_back(SentServerCmd{Util::JsonValue::getString(json, "cmd"), json});
        });
    }

    const std::vector<SentServerCmd>& getSentServerCmds() const { return cmds; }
    // The commands sent under that name, in sending order.
    std::vector<Json::Value> getSentServerCmds(const std::string& name) const {
        std::vector<Json::Value> found;
        for (const SentServerCmd& cmd : cmds) {
            if (cmd.name == name) found.push_back(cmd.json);
        }
        return found;
    }
    void clearSentServerCmds() { cmds.clear(); }

private:
    std::vector<SentServerCmd> cmds;
};

class RecordingHost : public BattleServerInstance {
public:
    using SentServerCmd = SentCmdLog::SentServerCmd;

    RecordingHost() { log.attach(*this); }
    ~RecordingHost() override { setSentServerCmdObserver(nullptr); }

    const std::vector<SentServerCmd>& getSentServerCmds() const { return log.getSentServerCmds(); }
    std::vector<Json::Value> getSentServerCmds(const std::string& name) const { return log.getSentServerCmds(name); }
    void clearSentServerCmds() { log.clearSentServerCmds(); }

private:
    SentCmdLog log;
};

// The commands a local server put into its replay record, parsed back, in
// recording order (the record must have been switched on).
inline std::vector<Json::Value> replayEntries(const BattleServerLayer& server) {
    std::vector<Json::Value> out;
    const Battle::ReplayData& replay = server.getReplayData();
    for (size_t i = 0; i < replay.getProtocolCount(); ++i) {
        Json::Value json;
        Util::JsonValue::parse(replay.getProtocolString(i), json);
        out.push_back(json);
    }
    return out;
}

}  // namespace testkit
