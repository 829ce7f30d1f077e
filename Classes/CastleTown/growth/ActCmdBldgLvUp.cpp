/*
 * Writes a level-up request: what writeAct adds first, then the building's number under the key
 * its class passed in.
 */
#include "CastleTown/growth/ActCmdBldgLvUp.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdBldgLvUp::toJson(Json::Value& out) const {
    writeAct(out);
    out[mIDKey] = mBldgID;
}

}  // namespace CslTown
