#include "CastleTown/ActCmdGetCreateDate.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdGetCreateDate::toJson(Json::Value& out) const { out[KeyStr::KEY_ACT] = getCmdString(); }

}  // namespace CslTown
