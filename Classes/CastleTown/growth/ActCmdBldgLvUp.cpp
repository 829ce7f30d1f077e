#include "CastleTown/growth/ActCmdBldgLvUp.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdBldgLvUp::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out[mIDKey] = mBldgID;
}

}  // namespace CslTown
