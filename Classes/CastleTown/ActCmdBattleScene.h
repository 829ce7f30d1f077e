#pragma once
// The requests the battle scenes send themselves: the failure report of a
// battle whose channel broke ("battle/report") and the notice that a
// replay's video upload started ("news/setUploadHistory").

#include <cstdint>

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdBattleReport : public ActCmdBase {
public:
    static constexpr int kCmdID = 101;
    static constexpr int kType = 100;
    static constexpr int kReport = 1;
    int getCmdID() const override { return kCmdID; }
    // "act", "battleID", "roomID", "mode", "type", "report", "audience".
    void toJson(Json::Value& out) const override;

    int battleID = 0;
    int roomID = 0;
    int mode = 0;  // the web battle-mode value
    bool audience = false;
};

class ActCmdNewsSetUploadHistory : public ActCmdBase {
public:
    static constexpr int kCmdID = 195;
    int getCmdID() const override { return kCmdID; }
    void toJson(Json::Value& out) const override;
};

}  // namespace CslTown
