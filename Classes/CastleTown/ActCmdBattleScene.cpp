/*
 * Builds the failure report and the upload notice, the latter with nothing beyond what writeAct
 * adds.
 */
#include "CastleTown/ActCmdBattleScene.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdBattleReport::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("battleID")] = battleID;
    out[Json::StaticString("roomID")] = roomID;
    out[Json::StaticString("mode")] = mode;
    // Type and report are class constants, unlike the four caller-set fields.
    out[Json::StaticString("type")] = kType;
    out[Json::StaticString("report")] = kReport;
    out[Json::StaticString("audience")] = audience ? 1 : 0;
}

void ActCmdNewsSetUploadHistory::toJson(Json::Value& out) const { writeAct(out); }

}  // namespace CslTown
