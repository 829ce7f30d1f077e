/*
 * Sends all three equipment choices together, so a piece left at its default goes out as 0.
 */
#include "CastleTown/ActCmdCastleDressUp.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdCastleDressUp::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("buguCastleCenterWall")] = mCentre;
    out[Json::StaticString("buguCastleSideWall")] = mSide;
    out[Json::StaticString("buguCastleCannon")] = mCannon;
}

}  // namespace CslTown
