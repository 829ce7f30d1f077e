/*
 * Writes the action entry, then the message as held, empty included.
 */
#include "CastleTown/ActCmdSaveClashReport.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdSaveClashReport::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString(KeyStr::KEY_MESSAGE)] = mMessage;
}

}  // namespace CslTown
