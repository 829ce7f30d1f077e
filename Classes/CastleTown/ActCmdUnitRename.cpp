/*
 * Writes the action entry, then the unit's ID and the name as held.
 */
#include "CastleTown/ActCmdUnitRename.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdUnitRename::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("unitID")] = mUnitID;
    out[Json::StaticString("unitName")] = mName;
}

}  // namespace CslTown
