/*
 * Writes the action entry, then the name as held, empty included.
 */
#include "CastleTown/ActCmdQorvRename.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdQorvRename::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString(KeyStr::KEY_NAME)] = mName;
}

}  // namespace CslTown
