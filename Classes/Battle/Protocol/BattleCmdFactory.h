#pragma once
// The name tables of the battle protocol: which server command or client
// request a received "cmd" selects. Server names match exactly; request
// names match by prefix, the first name of the table that the received text
// begins with winning.

#include <json/json.h>

#include <string>
#include <vector>

namespace BattleServerCmd {

class CmdBase;

struct CmdTableEntry {
    const char* name;
    int cmdIdx;
    // Takes a command number ("cn"); false for "nop", "fop" and "acceptJoin".
    bool numbered;
    // Has a chunk form.
    bool chunk;
    // Reads the command's own members; null while this build cannot read it.
    CmdBase* (*read)(const Json::Value& json);
};

// The fifty server commands in index order.
const std::vector<CmdTableEntry>& getCmdTable();
const CmdTableEntry* findCmdByName(const std::string& name);
const CmdTableEntry* findCmdByIdx(int cmdIdx);

}  // namespace BattleServerCmd

namespace BattleClientReqCmd {

class ReqCmdBase;

struct ReqTableEntry {
    const char* name;
    ReqCmdBase* (*read)(const Json::Value& json);
};

// The thirteen requests in matching order.
const std::vector<ReqTableEntry>& getReqTable();
const ReqTableEntry* findReqByPrefix(const std::string& cmd);

}  // namespace BattleClientReqCmd
