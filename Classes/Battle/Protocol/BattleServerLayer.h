#pragma once
// The local battle server as the command framework sees it: the running
// command number and the current frame that every numbered server command is
// stamped with, and the record of the commands it sent.

#include <json/json.h>

#include <vector>

class BattleServerLayer {
public:
    // Number 1, frame 0, empty record: the state at the start of a battle.
    void clearCmdNumber() { nextCmdNumber = 1; }
    void reset();

    int getCmdNumber() const { return nextCmdNumber; }
    void increaseCmdNumber() { ++nextCmdNumber; }
    int getFrame() const { return frame; }
    void setFrame(int value) { frame = value; }

    // The JSON forms of the recorded commands, in sending order.
    void appendJsonProtocolToRec(const Json::Value& json) { record.push_back(json); }
    const std::vector<Json::Value>& getRecord() const { return record; }

private:
    int nextCmdNumber = 1;
    int frame = 0;
    std::vector<Json::Value> record;
};
