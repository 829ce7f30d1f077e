#include "CastleTown/ActCmdSaveClashReport.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdSaveClashReport::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out[KeyStr::KEY_MESSAGE] = mMessage;
}

}  // namespace CslTown
