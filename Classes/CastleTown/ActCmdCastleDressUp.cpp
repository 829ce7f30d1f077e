#include "CastleTown/ActCmdCastleDressUp.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdCastleDressUp::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["buguCastleCenterWall"] = mCentre;
    out["buguCastleSideWall"] = mSide;
    out["buguCastleCannon"] = mCannon;
}

}  // namespace CslTown
