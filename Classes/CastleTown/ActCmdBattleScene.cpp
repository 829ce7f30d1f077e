#include "CastleTown/ActCmdBattleScene.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdBattleReport::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["battleID"] = battleID;
    out["roomID"] = roomID;
    out["mode"] = mode;
    out["type"] = kType;
    out["report"] = kReport;
    out["audience"] = audience ? 1 : 0;
}

void ActCmdNewsSetUploadHistory::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

}  // namespace CslTown
