#include "CastleTown/ActCmdUnitRename.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdUnitRename::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["unitID"] = mUnitID;
    out["unitName"] = mName;
}

}  // namespace CslTown
