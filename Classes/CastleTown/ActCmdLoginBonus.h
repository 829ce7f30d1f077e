#pragma once
// The requests of the town's arrival: the log-in bonus of the day and the
// acknowledgement of a message the player has read.

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdLoginBonus : public ActCmdBase {
public:
    static constexpr int kCmdID = 201;  // "user/getLoginBonus"
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

class ActCmdLookedMsgID : public ActCmdBase {
public:
    static constexpr int kCmdID = 189;  // "user/lookedMsgID"
    explicit ActCmdLookedMsgID(int msgID) : mMsgID(msgID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mMsgID;
};

}  // namespace CslTown
