#include "CastleTown/DefenseUnitsInfo.h"

#include <climits>

#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"

namespace {

void registerTagReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::registerStateReset("DefenseUnitsInfo::LocationInfo",
                               [] { DefenseUnitsInfo::LocationInfo::resetNextUniqueTag(); });
}

}  // namespace

int32_t DefenseUnitsInfo::LocationInfo::msiNextUniqueTag = DefenseUnitsInfo::LocationInfo::kFirstUniqueTag;

void DefenseUnitsInfo::LocationInfo::resetNextUniqueTag() { msiNextUniqueTag = kFirstUniqueTag; }

DefenseUnitsInfo::LocationInfo::LocationInfo(int id, const IXYH& cell) : unitID(id), pos(cell) {
    registerTagReset();
    if (msiNextUniqueTag == 0) resetNextUniqueTag();
    uniqueTag = msiNextUniqueTag;
    // After the largest tag (or a negative one) the counter starts again.
    if (msiNextUniqueTag == INT32_MAX || msiNextUniqueTag < 0) {
        resetNextUniqueTag();
    } else {
        ++msiNextUniqueTag;
    }
}

DefenseUnitsInfo::DefenseUnitsInfo() : DefenseUnitsInfo(kDefaultMaxCost, IRange(2, 7)) {}

DefenseUnitsInfo::DefenseUnitsInfo(int maxCost, const IRange& range) {
    setConstParameter(maxCost, range);
    clear();
}

DefenseUnitsInfo::~DefenseUnitsInfo() = default;

void DefenseUnitsInfo::clear() {
    mLeaderUnitID = kDefaultLeaderUnitID;
    mStrategy = 0;
    mFieldIndex = kDefaultFieldIndex;
    mLocations.clear();
    LocationInfo::resetNextUniqueTag();
    mDefenceInterceptMax = 0;
    mDefenceLSizeMax = 0;
}

void DefenseUnitsInfo::setConstParameter(int maxCost, const IRange& range) {
    mMaxCost = maxCost;
    mCurrentCost = 0;
    mRange = range;
}

bool DefenseUnitsInfo::setWithJsonText(const std::string& text) {
    clear();
    mBases.clear();
    mCurrentCost = 0;
    Json::Value json;
    if (!Util::JsonValue::parse(text, json) || !json.isObject() || !json.isMember("ver") ||
        !json.isMember("unitArray"))
        return false;
    mLeaderUnitID = Util::JsonValue::getInt(json, "leaderUnitID");
    mStrategy = Util::JsonValue::getInt(json, "strategy");
    mFieldIndex = Util::JsonValue::getInt(json, "fieldIdx");
    for (const Json::Value& entry : Util::JsonValue::getArray(json, "locArray")) {
        const IXYH cell(Util::JsonValue::getInt(entry, "x"), Util::JsonValue::getInt(entry, "y"),
                        Util::JsonValue::getInt(entry, "h"));
        mLocations.emplace_back(Util::JsonValue::getInt(entry, "unitID"), cell);
    }
    for (const Json::Value& entry : Util::JsonValue::getArray(json, "baseArray")) {
        mBases.emplace_back(Util::JsonValue::getInt(entry, "x"), Util::JsonValue::getInt(entry, "y"),
                            Util::JsonValue::getInt(entry, "h"));
    }
    // The placed units' master costs; units without a record cost nothing.
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    for (const LocationInfo& location : mLocations) {
        const DataBase::MasterUnitParameter* record =
            master ? master->mMasterUnitParameterArray.getMasterUnitParameterWithID(location.unitID, false) : nullptr;
        if (record) mCurrentCost += record->cost;
    }
    return true;
}
