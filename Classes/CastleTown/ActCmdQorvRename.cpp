#include "CastleTown/ActCmdQorvRename.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdQorvRename::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out[KeyStr::KEY_NAME] = mName;
}

}  // namespace CslTown
