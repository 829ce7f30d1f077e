/*
 * Fills the castle record from JSON and resets it to a new record's starting values; the worker
 * flags read themselves from the same JSON object.
 */
#include "CastleTown/CastleInfo.h"

#include "Util/JsonValue.h"

using Util::JsonValue;

void CsltWorkerFlag::initWithJson(const Json::Value& json) {
    if (!JsonValue::has(json, "workerFlag")) return;
    const Json::Value& value = JsonValue::member(json, "workerFlag");
    // A value that is present but no int clears every flag, while an absent key has returned above
    // and keeps the old ones.
    mBits = value.isInt() ? static_cast<uint32_t>(value.asInt()) : 0u;
}

namespace CslTown {

void CastleInfo::release() {
    mCastleLv = 0;
    mCastleExp = 0;
    mCenterWallLv = 1;
    mSideWallLv = 1;
    mCannonLv = 1;
    mLastLeaderUnitID = 10000;
    mWorkerFlag.setBits(0);
}

int CastleInfo::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "castleLv", mCastleLv);
    JsonValue::readInt(json, "castleExp", mCastleExp);
    JsonValue::readInt(json, "centerWallLv", mCenterWallLv);
    JsonValue::readInt(json, "sideWallLv", mSideWallLv);
    JsonValue::readInt(json, "cannonLv", mCannonLv);
    JsonValue::readInt(json, "lastLeaderUnitID", mLastLeaderUnitID);
    mWorkerFlag.initWithJson(json);
    return 1;
}

}  // namespace CslTown
