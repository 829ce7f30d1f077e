#include "CastleTown/ActCmdBuyShortage.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdBuyShortageBase::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out[KeyStr::KEY_COUNT] = mCount;
}

}  // namespace CslTown
