/*
 * Builds two bodies, one with only writeAct's part and one adding the stored scheme string.
 */
#include "CastleTown/ActCmdCollabo.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdCollaboInfo::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdCollaboSetUrlScheme::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("urlScheme")] = mUrlScheme;
}

}  // namespace CslTown
