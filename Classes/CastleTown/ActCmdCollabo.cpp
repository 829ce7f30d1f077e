#include "CastleTown/ActCmdCollabo.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdCollaboInfo::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

void ActCmdCollaboSetUrlScheme::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["urlScheme"] = mUrlScheme;
}

void ActCmdBattleEvent::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

}  // namespace CslTown
