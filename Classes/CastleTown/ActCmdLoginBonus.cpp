/*
 * Builds two bodies, the bonus request bare and the acknowledgement with its message ID.
 */
#include "CastleTown/ActCmdLoginBonus.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdLoginBonus::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdLookedMsgID::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("msgID")] = mMsgID;
}

}  // namespace CslTown
