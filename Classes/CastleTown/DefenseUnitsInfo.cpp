/*
 * Keeps a defence layout (placed units in order, leader, strategy, field and base cells) and
 * converts it to and from JSON text. A new unit goes through pushLocation_RC, which runs the cost,
 * summon count, kind and size checks before appending; popLocation_RC takes back the newest one.
 * Both recompute the cached cost from the whole list instead of adjusting it. Placed units are
 * priced from the master data, while a candidate's cost and summon limit come from the current
 * user's unit info.
 */
#include "CastleTown/DefenseUnitsInfo.h"

#include <json/json.h>

#include <algorithm>
#include <climits>

#include "Battle/Simulation/BattleConst.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/FieldInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"

namespace {

// Runs from the LocationInfo constructor; the static flag keeps the reset from being registered
// again with each new location.
void registerTagReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::registerStateReset("DefenseUnitsInfo::LocationInfo",
                               [] { DefenseUnitsInfo::LocationInfo::resetNextUniqueTag(); });
}

const DataBase::MasterUnitParameter* unitRecord(int id) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    return master ? master->mMasterUnitParameterArray.getMasterUnitParameterWithID(id, false) : nullptr;
}

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The distinct ids among `id` and the placed ones that pass `test`.
template <typename Test>
int countKinds(const std::vector<DefenseUnitsInfo::LocationInfo>& units, int id, Test test) {
    // The candidate goes in first, so a placed unit of the same kind is not counted twice:
    // candidate 5 with 5, 8, 8 placed gives 2 if both kinds pass.
    std::vector<int> kinds;
    if (test(id)) kinds.push_back(id);
    for (const auto& unit : units) {
        if (!contains(kinds, unit.unitID) && test(unit.unitID)) kinds.push_back(unit.unitID);
    }
    return static_cast<int>(kinds.size());
}

int readTuning(const char* key) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const int value = master ? master->mMasterValueArray.getRecordValue(key, true) : 0;
    // A value of 0, which is also the result without master data, becomes kUnsetSizeRule.
    return value == 0 ? DefenseUnitsInfo::kUnsetSizeRule : value;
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
        // Restarting instead of incrementing also avoids signed overflow at INT32_MAX.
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

// The cost limit, the range, the cached cost and the bases are left alone; setWithJsonText resets
// the last two itself.
void DefenseUnitsInfo::clear() {
    mLeaderUnitID = kDefaultLeaderUnitID;
    mStrategy = 0;
    mFieldIndex = kDefaultFieldIndex;
    mLocations.clear();
    // The counter is static, so numbering restarts for all instances, not just this one.
    LocationInfo::resetNextUniqueTag();
    // Zero marks both limits as unread, so their getters fetch them from the master values again.
    mDefenceInterceptMax = 0;
    mDefenceLSizeMax = 0;
}

void DefenseUnitsInfo::setConstParameter(int maxCost, const IRange& range) {
    mMaxCost = maxCost;
    mCurrentCost = 0;
    mRange = range;
}

// Placed units stay even when the new limit is below their cost; further placements are then
// refused with RC_COST.
void DefenseUnitsInfo::changeMaxCost(int maxCost) {
    mMaxCost = maxCost;
    mCurrentCost = getLocatedCostOfAll();
}

int DefenseUnitsInfo::getValueOfDefenceInterceptMax() {
    if (mDefenceInterceptMax == 0) mDefenceInterceptMax = readTuning("DEFENCE_INTERCEPT_MAX");
    return mDefenceInterceptMax;
}

int DefenseUnitsInfo::getValueOfDefenceLSizeMax() {
    if (mDefenceLSizeMax == 0) mDefenceLSizeMax = readTuning("DEFENCE_L_SIZE_MAX");
    return mDefenceLSizeMax;
}

// Each placement counts, repeated kinds too: units costing 3, 3 and 5 give 11. A unit without a
// master record adds nothing.
int DefenseUnitsInfo::getLocatedCostOfAll() const {
    int cost = 0;
    for (const LocationInfo& location : mLocations) {
        if (const DataBase::MasterUnitParameter* record = unitRecord(location.unitID)) cost += record->cost;
    }
    return cost;
}

DataBase::UnitInfo* DefenseUnitsInfo::getUnitInfo(unsigned userID, int unitID) {
    return CLDB::GetUnitInfoWithUnitID(userID, unitID);
}

// A candidate without unit info adds nothing, so the result is then the cost of the placed units
// alone.
int DefenseUnitsInfo::getLocatedCostOfAllPlusOneUnitID(int id) const {
    int cost = getLocatedCostOfAll();
    if (const DataBase::UnitInfo* unit = getUnitInfo(CLDB::GetCurrentUserID(), id)) cost += unit->getCost();
    return cost;
}

int DefenseUnitsInfo::getLocatedCountOfUnitID(int id) const {
    return static_cast<int>(std::count_if(mLocations.begin(), mLocations.end(),
                                          [id](const LocationInfo& l) { return l.unitID == id; }));
}

// The result is -1 when the user has no such unit or its maximum is above kUnlimitedSummonCount,
// so callers must not read it as a count. Otherwise a maximum of 5 with 2 placed gives 3.
int DefenseUnitsInfo::getRemainUnitCount(int id) const {
    const DataBase::UnitInfo* unit = getUnitInfo(CLDB::GetCurrentUserID(), id);
    if (!unit || unit->getMaxSummonCount() > kUnlimitedSummonCount) return -1;
    return unit->getMaxSummonCount() - getLocatedCountOfUnitID(id);
}

int DefenseUnitsInfo::getLocatedNumberOfKindPlusOneUnitID(int id) const {
    // The default leader's kind takes a slot even when none is placed, so an empty layout plus one
    // other kind already counts 2. An id of 0 stands for no candidate.
    std::vector<int> kinds{kDefaultLeaderUnitID};
    if (id != 0 && !contains(kinds, id)) kinds.push_back(id);
    for (const LocationInfo& l : mLocations) {
        if (!contains(kinds, l.unitID)) kinds.push_back(l.unitID);
    }
    return static_cast<int>(kinds.size());
}

int DefenseUnitsInfo::getLocatedNumberOfKindPlusOne_LSizeUnit(int id) const {
    return countKinds(mLocations, id, [](int unitID) {
        const DataBase::MasterUnitParameter* r = unitRecord(unitID);
        return r && r->size == kLargeSize;
    });
}

int DefenseUnitsInfo::getLocatedNumberOfKindPlusOne_DspTypeDefenseUnit(int id) const {
    return countKinds(mLocations, id, [](int unitID) {
        const DataBase::MasterUnitParameter* r = unitRecord(unitID);
        return r && r->dspType == kInterceptDspType;
    });
}

const DefenseUnitsInfo::LocationInfo& DefenseUnitsInfo::refLastLocation() const {
    static const LocationInfo kEmpty;
    // The reference points into the vector, so it must not be kept across a push, pop or clear.
    return mLocations.empty() ? kEmpty : mLocations.back();
}

// Appends to `out` without emptying it: ids already there stay, are not added again and count in
// the result. New ids follow the order of first placement.
int DefenseUnitsInfo::sGetLocatedUnitIDArray(const std::vector<LocationInfo>& units, std::vector<int>& out,
                                             bool withLeader) {
    if (withLeader && !contains(out, kDefaultLeaderUnitID)) out.push_back(kDefaultLeaderUnitID);
    for (const LocationInfo& l : units) {
        if (!contains(out, l.unitID)) out.push_back(l.unitID);
    }
    return static_cast<int>(out.size());
}

int DefenseUnitsInfo::getLocatedUnitIDArray(std::vector<int>& out, bool withLeader) const {
    return sGetLocatedUnitIDArray(mLocations, out, withLeader);
}

// The first rule broken decides the code, so cost hides the later ones. Reaching the limit exactly
// is allowed: with a limit of 20 and 16 placed, a unit costing 4 passes and one costing 5 gives
// RC_COST.
int DefenseUnitsInfo::isEnableLocateUnitID_RC(int id, bool sizeRules) {
    if (getLocatedCostOfAllPlusOneUnitID(id) > mMaxCost) return RC_COST;
    if (const DataBase::UnitInfo* unit = getUnitInfo(CLDB::GetCurrentUserID(), id)) {
        // This count leaves the candidate out, hence >= here, while the other checks include it
        // and use >.
        if (getLocatedCountOfUnitID(id) >= unit->getMaxSummonCount()) return RC_SUMMON_COUNT;
    }
    if (getLocatedNumberOfKindPlusOneUnitID(id) > kMaxKinds) return RC_KINDS;
    if (!sizeRules) return RC_OK;
    const DataBase::MasterUnitParameter* record = unitRecord(id);
    if (!record) return RC_OK;
    // Kinds are limited, not units. With a limit of 2 and large kinds A and B placed, another A
    // still counts 2 and passes, while a large C makes 3 and is refused.
    if (record->size == kLargeSize && getLocatedNumberOfKindPlusOne_LSizeUnit(id) > getValueOfDefenceLSizeMax())
        return RC_LARGE;
    if (record->dspType == kInterceptDspType &&
        getLocatedNumberOfKindPlusOne_DspTypeDefenseUnit(id) > getValueOfDefenceInterceptMax())
        return RC_INTERCEPT;
    return RC_OK;
}

// The cell plays no part in the answer.
int DefenseUnitsInfo::isEnablePushLocation_RC(int id, const IXYH&) { return isEnableLocateUnitID_RC(id, true); }

// On a refusal the list and the cost stay unchanged, and the code tells which rule failed.
int DefenseUnitsInfo::pushLocation_RC(int id, const IXYH& cell) {
    const int code = isEnablePushLocation_RC(id, cell);
    if (code != RC_OK) return code;
    mLocations.emplace_back(id, cell);
    mCurrentCost = getLocatedCostOfAll();
    return RC_OK;
}

int DefenseUnitsInfo::popLocation_RC() {
    if (mLocations.empty()) return RC_NOTHING;
    mLocations.pop_back();
    mCurrentCost = getLocatedCostOfAll();
    // A leader other than the default needs at least one placed unit of its kind. This is tested
    // after the removal: with two units of the leader's kind on top, the first pop keeps the
    // leader and the second brings back the default.
    if (mLeaderUnitID != 0 && mLeaderUnitID != kDefaultLeaderUnitID && getLocatedCountOfUnitID(mLeaderUnitID) == 0)
        mLeaderUnitID = kDefaultLeaderUnitID;
    return RC_OK;
}

int DefenseUnitsInfo::eraseAllLocation_RC() {
    mLocations.clear();
    LocationInfo::resetNextUniqueTag();
    mCurrentCost = getLocatedCostOfAll();
    mLeaderUnitID = kDefaultLeaderUnitID;
    return RC_OK;
}

// The default leader is accepted even when not placed; another kind needs a placed unit. On false
// the former leader stays.
bool DefenseUnitsInfo::setLeaderUnitID(int id) {
    if (id != kDefaultLeaderUnitID && getLocatedCountOfUnitID(id) == 0) return false;
    mLeaderUnitID = id;
    return true;
}

void DefenseUnitsInfo::relocateBase(const Battle::FieldInfo& fieldInfo, const DataBase::MasterData* master) {
    mFieldIndex = fieldInfo.btlFldID;
    // Emptied first so that no cell of the former field remains among the new ones.
    mBases.clear();
    fieldInfo.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_BASE, mBases, master, nullptr);
}

bool DefenseUnitsInfo::setWithJsonText(const std::string& text) {
    // The old layout is dropped before parsing, so text that is refused leaves an empty layout,
    // not the previous one.
    clear();
    mBases.clear();
    mCurrentCost = 0;
    Json::Value json;
    // Both keys must be present, but their contents are not read here; the placed kinds come from
    // locArray.
    if (!Util::JsonValue::parse(text, json) || !json.isObject() || !json.isMember("ver") ||
        !json.isMember("unitArray"))
        return false;
    mLeaderUnitID = Util::JsonValue::getInt(json, "leaderUnitID");
    mStrategy = Util::JsonValue::getInt(json, "strategy");
    mFieldIndex = Util::JsonValue::getInt(json, "fieldIdx");
    for (const Json::Value& entry : Util::JsonValue::getArray(json, "locArray")) {
        const IXYH cell(Util::JsonValue::getInt(entry, "x"), Util::JsonValue::getInt(entry, "y"),
                        Util::JsonValue::getInt(entry, "h"));
        // Loaded units enter the list directly, without the checks of pushLocation_RC, so the
        // total may lie above mMaxCost.
        mLocations.emplace_back(Util::JsonValue::getInt(entry, "unitID"), cell);
    }
    for (const Json::Value& entry : Util::JsonValue::getArray(json, "baseArray")) {
        mBases.emplace_back(Util::JsonValue::getInt(entry, "x"), Util::JsonValue::getInt(entry, "y"),
                            Util::JsonValue::getInt(entry, "h"));
    }
    mCurrentCost = getLocatedCostOfAll();
    return true;
}

std::string DefenseUnitsInfo::getJsonText() const {
    return sGetJsonText(mLocations, mBases, mLeaderUnitID, mStrategy, mFieldIndex);
}

std::string DefenseUnitsInfo::sGetJsonText(const std::vector<LocationInfo>& units, const std::vector<IXYH>& bases,
                                           int leader, int strategy, int fieldIndex) {
    Json::Value json(Json::objectValue);
    json["ver"] = static_cast<Json::UInt>(Battle::BATTLE_VERSION);
    json["leaderUnitID"] = leader;
    json["strategy"] = strategy;
    json["fieldIdx"] = fieldIndex;
    std::vector<int> ids;
    // Distinct placed kinds only: units 5, 5, 8 are written as 5, 8. The leader is not added here
    // because it has its own key.
    sGetLocatedUnitIDArray(units, ids, false);
    Json::Value& unitArray = json["unitArray"] = Json::Value(Json::arrayValue);
    for (int id : ids) unitArray.append(id);
    Json::Value& locArray = json["locArray"] = Json::Value(Json::arrayValue);
    for (const LocationInfo& l : units) {
        Json::Value entry(Json::objectValue);
        entry["unitID"] = l.unitID;
        entry["x"] = l.pos.x;
        entry["y"] = l.pos.y;
        entry["h"] = l.pos.h;
        locArray.append(entry);
    }
    Json::Value& baseArray = json["baseArray"] = Json::Value(Json::arrayValue);
    for (const IXYH& b : bases) {
        Json::Value entry(Json::objectValue);
        entry["x"] = b.x;
        entry["y"] = b.y;
        baseArray.append(entry);
    }
    return Util::JsonValue::toCompactString(json);
}
