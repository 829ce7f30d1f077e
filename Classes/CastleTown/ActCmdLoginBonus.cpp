#include "CastleTown/ActCmdLoginBonus.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdLoginBonus::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

void ActCmdLookedMsgID::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["msgID"] = mMsgID;
}

}  // namespace CslTown
