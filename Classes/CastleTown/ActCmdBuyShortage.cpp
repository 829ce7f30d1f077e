/*
 * Writes the body shared by the three purchase requests, which differ only in action ID.
 */
#include "CastleTown/ActCmdBuyShortage.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdBuyShortageBase::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString(KeyStr::KEY_COUNT)] = mCount;
}

}  // namespace CslTown
