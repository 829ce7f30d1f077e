/*
 * Fills the town job records from JSON objects and resets them. Each initWithJson copies named
 * keys straight into the fields, numbers through JsonValue::readInt and times through readDate,
 * and returns 1 whatever it read. None of them clears the record first.
 */
#include "CastleTown/TownJobInfo.h"

#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

void FoodInfo::clear() {
    mFoodID = 0;
    mType = 0;
    mStartTime.clear();
    mEndTime.clear();
}

int FoodInfo::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "foodID", mFoodID);
    JsonValue::readInt(json, "type", mType);
    readDate(json, "startTime", mStartTime);
    readDate(json, "endTime", mEndTime);
    return 1;
}

int GuardInfo::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "placeFlg", mPlaceFlg);
    readDate(json, "guardTime", mGuardTime);
    readDate(json, "createDate", mCreateDate);
    return 1;
}

// The constructor and release both come through here, so a field added to the record needs its
// reset here too.
void BoostInfo::clear() {
    mPosition = 0;
    mEffScale = 0;
    mItemID = 0;
    mBoostSec = 0;
    mBoostStartTime.clear();
    mBoostEndTime.clear();
    mCoolDownEndTime.clear();
}

int BoostInfo::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "position", mPosition);
    JsonValue::readInt(json, "effScale", mEffScale);
    JsonValue::readInt(json, "itemID", mItemID);
    JsonValue::readInt(json, "boostSec", mBoostSec);
    readDate(json, "boostStartTime", mBoostStartTime);
    readDate(json, "boostEndTime", mBoostEndTime);
    readDate(json, "coolDownEndTime", mCoolDownEndTime);
    return 1;
}

// mStartDate and mEndDate stay as they were, so isInSection keeps answering for the old period
// after a release.
void VaultGetRubyInfo::clear() {
    mID = 0;
    mRubyGetCount = 0;
    mItemID = 0;
    mCount = 0;
}

int VaultGetRubyInfo::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "id", mID);
    JsonValue::readInt(json, "rubyGetCount", mRubyGetCount);
    readDate(json, "startDate", mStartDate);
    readDate(json, "endDate", mEndDate);
    JsonValue::readInt(json, "itemID", mItemID);
    JsonValue::readInt(json, "count", mCount);
    return 1;
}

}  // namespace CslTown
