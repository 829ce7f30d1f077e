/*
 * Holds one opponent's defence in memory and converts it from and to JSON. Reading goes from
 * setWithJsonString through setByJson, which clears the record, fills the parameters, unpacks the
 * placement and collects the equipment. Writing goes the other way through DefenseUnitsInfo and
 * covers the placement alone. The questions and edits address a placed unit by its index in
 * mLocUnits, so an index holds only until a unit before it is removed. Built-in placements can
 * fill the record without any JSON.
 */
#include "Debug/GhostStruggleEditLocData.h"

#include <json/json.h>

#include <algorithm>

#include "CastleTown/DefenseUnitsInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"

namespace {

using Util::JsonValue;

// One placed unit of a built-in level; its height is always set to 0. The row order in a table
// becomes the unit's location index.
struct FixedUnit {
    int unitID;
    int x;
    int y;
};

const FixedUnit kLevel0[] = {{24000, 5, 11}, {10000, -6, 13}, {10000, -5, 12}, {10000, -4, 11}, {10000, -5, 10},
                             {10000, -6, 9}};
const FixedUnit kLevel1[] = {{34020, 5, 11},  {10100, -5, 17}, {10100, -5, 11}, {10100, -5, 5},
                             {10010, -8, 14}, {10010, -8, 8},  {10000, -4, 19}, {10000, -4, 18},
                             {21040, -7, 11}, {10000, -4, 4},  {10000, -4, 3}};
const FixedUnit kLevel2[] = {{21020, 5, 15},  {21020, 5, 11},  {21020, 5, 7},   {21000, -3, 19},
                             {10100, -3, 15}, {34000, -6, 11}, {10100, -3, 7},  {21000, -3, 3},
                             {10100, -3, 17}, {10100, -5, 16}, {10100, -5, 5},  {10100, -6, 4},
                             {10000, -4, 14}, {10020, -6, 14}, {10000, -4, 8},  {10020, -6, 8}};
const FixedUnit kLevel3[] = {{60003, 5, 11},  {60002, -3, 15}, {60002, -3, 7},  {60001, -4, 15}, {60001, -4, 11},
                             {60001, -4, 7},  {60000, -3, 18}, {60000, -3, 13}, {60000, -3, 9},  {60000, -3, 4}};
const FixedUnit kLevel4[] = {{60003, 5, 11},  {60003, 7, 11},  {60002, -5, 15}, {60002, -4, 11}, {60002, -5, 7},
                             {60000, -3, 16}, {60001, -6, 15}, {60000, -3, 14}, {60000, -3, 7},  {60001, -6, 6},
                             {60000, -3, 5},  {60000, -3, 21}, {60000, -4, 20}, {60002, -5, 19}, {60002, -5, 2},
                             {60000, -4, 1},  {60000, -3, 0},  {60000, -5, 14}, {60001, -6, 14}, {60000, -5, 7},
                             {60001, -6, 7}};
const FixedUnit kLevel5[] = {{60004, 5, 11},  {60002, -5, 15}, {60003, -4, 11}, {60002, -5, 7},  {60000, -3, 16},
                             {60002, -6, 15}, {60000, -3, 14}, {60000, -3, 7},  {60002, -6, 6},  {60000, -3, 5},
                             {60002, -3, 19}, {60000, -4, 17}, {60001, -5, 15}, {60001, -5, 7},  {60000, -4, 5},
                             {60002, -3, 3},  {60000, -7, 15}, {60000, -6, 15}, {60000, -3, 15}, {60000, -6, 11},
                             {60000, -5, 11}, {60000, -3, 11}, {60000, -7, 7},  {60000, -5, 7},  {60000, -3, 7}};

// What a built-in level sets apart from the wall levels, which testInitializeWithLevel takes from
// the level number itself.
struct FixedLevel {
    const FixedUnit* units;
    int count;
    int castleLv;
    int extraLv1;
    int extraLv2;
};

template <size_t N>
constexpr FixedLevel level(const FixedUnit (&units)[N], int castle, int extra1, int extra2) {
    // N is deduced from the table, so the count follows when rows are added or removed; kLevel0
    // gives 6.
    return {units, static_cast<int>(N), castle, extra1, extra2};
}

// The position in this array is the level number, so the order must stay. Level L has castle level
// 5(L + 1) and extra levels 2L + 1 and L + 1: level 3 has 20, 7 and 4.
const FixedLevel kLevels[] = {level(kLevel0, 5, 1, 1),  level(kLevel1, 10, 3, 2), level(kLevel2, 15, 5, 3),
                              level(kLevel3, 20, 7, 4), level(kLevel4, 25, 9, 5), level(kLevel5, 30, 11, 6)};
constexpr int kLevelCount = static_cast<int>(sizeof kLevels / sizeof kLevels[0]);

// May be null, which both users test: the cost maximum then falls back to kDefaultCostMax and the
// used cost to 0.
const DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

}  // namespace

// --- Params

bool GhostStruggleEditLocData::Params::setByJson(const Json::Value& json) {
    JsonValue::readInt(json, "attackUserID", attackUserID);
    // The writer's keys first, so that a record written here reads back; the
    // description's own keys win where both are present.
    JsonValue::readInt(json, "defenseUnitsID", defenseUnitsID);
    // This key differs from the one above in a single letter, and both fill the same field.
    JsonValue::readInt(json, "defenceUnitsID", defenseUnitsID);
    JsonValue::readInt(json, "eCslLv", castleLv);
    JsonValue::readInt(json, "castleLv", castleLv);
    JsonValue::readInt(json, "eCenWallLv", centerWallLv);
    JsonValue::readInt(json, "centerWallLv", centerWallLv);
    JsonValue::readInt(json, "eSdWallLv", sideWallLv);
    JsonValue::readInt(json, "sideWallLv", sideWallLv);
    JsonValue::readInt(json, "cannonLv", cannonLv);
    attackUserNameTID = JsonValue::getString(json, "attackUserNameTID");
    JsonValue::readInt(json, "cost", cost);
    return true;
}

// The leader and the field index are not written here, since they belong to the placement text,
// where readPlacement looks for them.
void GhostStruggleEditLocData::Params::getToJsonValue(Json::Value& out) const {
    out["attackUserID"] = attackUserID;
    out["defenseUnitsID"] = defenseUnitsID;
    out["eCslLv"] = castleLv;
    out["eCenWallLv"] = centerWallLv;
    out["eSdWallLv"] = sideWallLv;
    out["cannonLv"] = cannonLv;
    out["attackUserNameTID"] = attackUserNameTID;
    out["cost"] = cost;
}

// --- LocUnit

bool GhostStruggleEditLocData::LocUnit::setByJson(const Json::Value& json) {
    unitID = JsonValue::getInt(json, "unitID");
    pos = IXYH(JsonValue::getInt(json, "x"), JsonValue::getInt(json, "y"), JsonValue::getInt(json, "h"));
    return true;
}

// tagForEdit is left out, so an editor's tags do not survive writing and reading back.
void GhostStruggleEditLocData::LocUnit::getToJsonValue(Json::Value& out) const {
    out["unitID"] = unitID;
    out["x"] = pos.x;
    out["y"] = pos.y;
    out["h"] = pos.h;
}

// --- UnitEquipParam

bool GhostStruggleEditLocData::UnitEquipParam::setByJson(const Json::Value& json) {
    unitID = JsonValue::getInt(json, "unitID");
    // Cleared first so that reading into a used object does not add to its old list; entries that
    // are not integers are passed over.
    buguIDs.clear();
    for (const Json::Value& id : JsonValue::getArray(json, "buguID"))
        if (id.isInt()) buguIDs.push_back(id.asInt());
    return true;
}

void GhostStruggleEditLocData::UnitEquipParam::getToJsonValue(Json::Value& out) const {
    out["unitID"] = unitID;
    // The array is assigned before the loop so that a unit without equipment is written as an
    // empty array and not as null.
    Json::Value& ids = out["buguID"] = Json::Value(Json::arrayValue);
    for (int id : buguIDs) ids.append(id);
}

// --- reading and writing

bool GhostStruggleEditLocData::setByJson(const Json::Value& json) {
    // Clearing comes before the type test, so a value that is not an object leaves an empty record
    // with default parameters, and the result is still true.
    clear();
    if (!json.isObject()) return true;
    mParams.setByJson(json);
    // The placement is JSON text inside a JSON string and needs a parse of its own. If that fails,
    // the units and base cells stay empty while the parameters and equipment are still read.
    const Json::Value& text = JsonValue::member(json, "defenseUnits");
    if (text.isString() && !text.asString().empty()) {
        Json::Value placement;
        if (JsonValue::parse(text.asString(), placement) && placement.isObject()) readPlacement(placement);
    }
    for (const Json::Value& element : JsonValue::getArray(json, "unit")) {
        if (!element.isObject()) continue;
        UnitEquipParam equip;
        equip.setByJson(element);
        mUnitEquips.push_back(equip);
    }
    return true;
}

// Appends to the base cells and units without clearing them, so it relies on setByJson having
// emptied both.
void GhostStruggleEditLocData::readPlacement(const Json::Value& placement) {
    for (const Json::Value& element : JsonValue::getArray(placement, "baseArray")) {
        if (!element.isObject()) continue;
        mBaseArray.emplace_back(JsonValue::getInt(element, "x"), JsonValue::getInt(element, "y"), 0);
    }
    JsonValue::readInt(placement, "leaderUnitID", mParams.leaderUnitID);
    JsonValue::readInt(placement, "fieldIdx", mParams.fieldIdx);
    for (const Json::Value& element : JsonValue::getArray(placement, "locArray")) {
        if (!element.isObject()) continue;
        LocUnit unit;
        unit.setByJson(element);
        mLocUnits.push_back(unit);
    }
}

// Empty or unparsable text returns false before setByJson is reached, so the record keeps what it
// held.
bool GhostStruggleEditLocData::setWithJsonString(const std::string& text) {
    if (text.empty()) return false;
    Json::Value json;
    if (!JsonValue::parse(text, json)) return false;
    return setByJson(json);
}

void GhostStruggleEditLocData::getToJsonValue(Json::Value& out, bool) const {
    std::vector<DefenseUnitsInfo::LocationInfo> units;
    for (const LocUnit& unit : mLocUnits) {
        // Entries without a positive ID are not written, so positions in the output can differ
        // from location indices: IDs 10000, 0, 10100 come out as two units.
        if (unit.unitID <= 0) continue;
        DefenseUnitsInfo::LocationInfo location;
        location.unitID = unit.unitID;
        location.pos = unit.pos;
        units.push_back(location);
    }
    const std::string text = DefenseUnitsInfo::sGetJsonText(units, mBaseArray, mParams.leaderUnitID,
                                                            mParams.strategy, mParams.fieldIdx);
    // The shared text writer fixes the form, and its text is parsed back into a value; if that
    // fails the caller gets an empty object.
    if (!JsonValue::parse(text, out)) out = Json::Value(Json::objectValue);
}

// --- questions

int GhostStruggleEditLocData::getUnitIDWithLocIndex(int index) const {
    return inRange(index) ? mLocUnits[index].unitID : 0;
}

// Compares unit IDs, not places, so every unit of the leader's kind answers true. In level 0 with
// leader 10000, that is indices 1 to 5. A leader ID of 0 means there is no leader.
bool GhostStruggleEditLocData::isLeaderUnitWithLocIndex(int index) const {
    return inRange(index) && mParams.leaderUnitID > 0 && mParams.leaderUnitID == mLocUnits[index].unitID;
}

bool GhostStruggleEditLocData::getUnitMyIPosWithLocIndex(int index, IXYH& out) const {
    if (!inRange(index)) {
        out = IXYH(0, 0, 0);
        return false;
    }
    out = mLocUnits[index].pos;
    return true;
}

int GhostStruggleEditLocData::getSpecifiedUnitLocCount(int unitID) const {
    return static_cast<int>(std::count_if(mLocUnits.begin(), mLocUnits.end(),
                                          [unitID](const LocUnit& unit) { return unit.unitID == unitID; }));
}

// A result of 0 can mean either a bad index or a unit that has no tag yet.
int GhostStruggleEditLocData::getTagForEditWithLocUnitIndex(int index) const {
    return inRange(index) ? mLocUnits[index].tagForEdit : 0;
}

void GhostStruggleEditLocData::setTagForEditWithLocUnitIndex(int index, int tag) {
    if (inRange(index)) mLocUnits[index].tagForEdit = tag;
}

// The result is never below start, which is also the answer when nothing is placed. Tags 3 and 7
// give 7 for start 0 and 10 for start 10.
int GhostStruggleEditLocData::getMaxTagForEditOfLocUnit(int start) const {
    int most = start;
    for (const LocUnit& unit : mLocUnits) most = std::max(most, unit.tagForEdit);
    return most;
}

int GhostStruggleEditLocData::getCostMax() const {
    if (const DataBase::MasterData* data = master()) {
        // mParams.cost is the key of a record here, not an amount. A missing record or one with a
        // cost below 1 gives the default of 30.
        const DataBase::MasterSummonsBall* ball = data->mMasterSummonsBallArray.getRecord(mParams.cost, false);
        if (ball && ball->cost >= 1) return ball->cost;
    }
    return kDefaultCostMax;
}

// Each placed unit counts, so two of one kind cost twice; an ID without a master record adds
// nothing.
int GhostStruggleEditLocData::getUsedCost() const {
    const DataBase::MasterData* data = master();
    if (!data) return 0;
    int used = 0;
    for (const LocUnit& unit : mLocUnits) {
        if (unit.unitID <= 0) continue;
        if (const auto* kind = data->mMasterUnitParameterArray.getMasterUnitParameterWithID(unit.unitID, false))
            used += kind->cost;
    }
    return used;
}

// A placement over the limit gives 0, not a negative rest: a maximum of 30 with 34 used leaves 0.
int GhostStruggleEditLocData::getRemainCost() const { return std::max(0, getCostMax() - getUsedCost()); }

void GhostStruggleEditLocData::getUnitEquipList(int unitID, std::vector<int>& out) const {
    out.clear();
    // The first entry for the unit wins, even if its list is empty; with no entry, out stays
    // empty.
    for (const UnitEquipParam& equip : mUnitEquips) {
        if (equip.unitID != unitID) continue;
        out = equip.buguIDs;
        return;
    }
}

// Lists the units that have an equipment entry, in reading order and with repeats, whether or not
// they are placed.
void GhostStruggleEditLocData::getUnitIDList(std::vector<int>& out) const {
    out.clear();
    for (const UnitEquipParam& equip : mUnitEquips) out.push_back(equip.unitID);
}

// --- edits

int GhostStruggleEditLocData::editAppendLocUnit(int unitID, const IXYH& pos) {
    // The count before the append is the new unit's index: with six units placed, the next one
    // gets 6.
    const int before = getLocUnitCount();
    LocUnit unit;
    unit.unitID = unitID;
    unit.pos = pos;
    mLocUnits.push_back(unit);
    return before;
}

void GhostStruggleEditLocData::editSetLocUnitPos(int index, const IXYH& pos) {
    if (inRange(index)) mLocUnits[index].pos = pos;
}

void GhostStruggleEditLocData::editRemoveLocUnit(int index) {
    // Later units move down by one index, so indices kept by a caller go stale, while each unit's
    // tagForEdit moves along with it.
    if (inRange(index)) mLocUnits.erase(mLocUnits.begin() + index);
}

void GhostStruggleEditLocData::clear() {
    mParams.clear();
    mLocUnits.clear();
    mUnitEquips.clear();
    mBaseArray.clear();
}

// --- fixed test placements

void GhostStruggleEditLocData::testInitialize() {
    clear();
    // Set after the clear because the default castle level is 5, not 1. No units are placed, so
    // isEffective is false afterwards.
    mParams.castleLv = 1;
    mParams.centerWallLv = 1;
    mParams.sideWallLv = 1;
    mParams.extraLv1 = 1;
    mParams.extraLv2 = 1;
}

void GhostStruggleEditLocData::testInitializeWithLevel(int level) {
    if (level < 0 || level >= kLevelCount) {
        testInitialize();
        return;
    }
    // Clearing first makes the appended units start at index 0. Level 3, for example, ends with
    // both walls at 3, castle level 20, extra levels 7 and 4, and ten units.
    clear();
    const FixedLevel& fixed = kLevels[level];
    mParams.centerWallLv = level;
    mParams.sideWallLv = level;
    mParams.castleLv = fixed.castleLv;
    mParams.extraLv1 = fixed.extraLv1;
    mParams.extraLv2 = fixed.extraLv2;
    for (int i = 0; i < fixed.count; ++i)
        editAppendLocUnit(fixed.units[i].unitID, IXYH(fixed.units[i].x, fixed.units[i].y, 0));
}
