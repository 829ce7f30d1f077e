/*
 * Writes the position map under the key the subclass chose.
 */
#include "CastleTown/ActCmdUnitLists.h"

#include <string>

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdUnitPositionList::toJson(Json::Value& out) const {
    writeAct(out);
    // Starting as an object makes an empty map {} rather than null.
    Json::Value list(Json::objectValue);
    for (const auto& [position, unitID] : mUnitIDs) list[std::to_string(position)] = unitID;
    out[mpListKey] = list;
}

}  // namespace CslTown
