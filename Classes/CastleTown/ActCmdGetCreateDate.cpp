/*
 * Writes a request with no members beyond what writeAct adds.
 */
#include "CastleTown/ActCmdGetCreateDate.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdGetCreateDate::toJson(Json::Value& out) const { writeAct(out); }

}  // namespace CslTown
