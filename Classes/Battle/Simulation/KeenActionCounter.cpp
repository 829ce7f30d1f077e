/*
 * Tallies what a team did in a battle, prices the tallies in keen and carries both tallies and
 * factors through JSON. The counters hold raw amounts; the pricing methods are const and work from
 * a KeenCalcFactor or the master data at each call, so a counter can be priced again with other
 * factors. Wall damage, base damage and castle hit points are in thousandths, and the pricing
 * drops the fraction of a hit point before it multiplies. Steals and heals sit in small fixed
 * boxes by skill level, and totals are summed in 64 bits and clamped on return.
 */
#include "Battle/Simulation/KeenActionCounter.h"

#include <cmath>
#include <utility>

#include "Battle/Simulation/SaturatingInt.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"

namespace Battle {

namespace {

using Util::JsonValue;

// The two actions select the master skill that prices a box; the two unit IDs only label the boxes
// in the command result.
constexpr int kStealAction = 20;
constexpr int kHealAction = 22;
constexpr int kStealUnitID = 10100;
constexpr int kHealUnitID = 25000;

// Rounds up before converting, so a fraction of keen earns a whole one: 75.3 becomes 76.
int ceilToInt(float v) { return truncToInt(std::ceil(v)); }

// Replaces whatever `out` held. Entries without a positive level and count are skipped, so a box
// of zero counts comes out as an empty array.
void writeBox(const KeenActionCounter::BoxSkillLvCount& box, Json::Value& out) {
    out = Json::Value(Json::arrayValue);
    for (int i = 0; i < box.size; ++i) {
        const auto& e = box.entries[i];
        if (e.skillLv <= 0 || e.count <= 0) continue;
        Json::Value item(Json::objectValue);
        item["sklLv"] = e.skillLv;
        item["cnt"] = e.count;
        out.append(std::move(item));
    }
}

// The box is emptied first, so input that is not an array leaves it empty. Levels are appended
// without merging duplicates, and entries past the tenth are dropped because appendSLC refuses
// them.
void readBox(KeenActionCounter::BoxSkillLvCount& box, const Json::Value& in) {
    box.clear();
    if (!in.isArray()) return;
    for (const Json::Value& item : in) {
        const int lv = clampToInt16(JsonValue::getInt(item, "sklLv"));
        const int cnt = clampToInt16(JsonValue::getInt(item, "cnt"));
        if (lv > 0 && cnt > 0) box.appendSLC(lv, cnt);
    }
}

}  // namespace

// `hp` is in whole hit points: 2500 is stored as 2500000 for both teams.
void KeenCalcFactor::set(int down, int castle, int fort, int hp) {
    downCoefficient = down;
    castleDownMoney = castle;
    fortDownMoney = fort;
    cslHpA = satMul(hp, 1000);
    cslHpB = cslHpA;
}

void KeenCalcFactor::setByJson(const Json::Value& in) {
    clear();
    downCoefficient = JsonValue::getInt(in, "downCoefficient");
    castleDownMoney = JsonValue::getInt(in, "castleDownMoney");
    fortDownMoney = JsonValue::getInt(in, "fortDownMoney");
    // The presence of "cslHpA" alone chooses the form; once it is there, "castleHP" is not read
    // for either team.
    if (JsonValue::has(in, "cslHpA")) {
        cslHpA = satMul(JsonValue::getInt(in, "cslHpA"), 1000);
        cslHpB = satMul(JsonValue::getInt(in, "cslHpB"), 1000);
    } else {
        cslHpA = satMul(JsonValue::getInt(in, "castleHP"), 1000);
        cslHpB = cslHpA;
    }
}

// Castle hit points go out in whole points, the unit setByJson multiplies back up by 1000.
void KeenCalcFactor::getToJsonValue(Json::Value& out) const {
    out["downCoefficient"] = downCoefficient;
    out["castleDownMoney"] = castleDownMoney;
    out["fortDownMoney"] = fortDownMoney;
    out["cslHpA"] = cslHpA / 1000;
    out["cslHpB"] = cslHpB / 1000;
}

// Leaves the castle hit points as they are. For n = 250 the factors are 2, 7 and 77; for n = 20
// the first two would be 0 and are raised to 1. The 64-bit numerator keeps n x 31 from
// overflowing.
void KeenCalcFactor::setKeenCalcFactorForMultiQuest(int n) {
    auto part = [n](int64_t numerator) {
        const int v = clampToInt(n * numerator / 100);
        return v < 1 ? 1 : v;
    };
    downCoefficient = part(1);
    fortDownMoney = part(3);
    castleDownMoney = part(31);
}

void KeenActionCounter::BoxSkillLvCount::clear() {
    for (Entry& e : entries) e = Entry();
    size = 0;
}

// Looks only at the first `size` entries and returns the first match. The pointer leads into the
// box itself, so a later clear or count change shows through it.
const KeenActionCounter::BoxSkillLvCount::Entry* KeenActionCounter::BoxSkillLvCount::findSLC(int lv) const {
    for (int i = 0; i < size; ++i) {
        if (entries[i].skillLv == lv) return &entries[i];
    }
    return nullptr;
}

int KeenActionCounter::BoxSkillLvCount::getCount(int lv) const {
    const Entry* e = findSLC(lv);
    return e ? e->count : 0;
}

// Does not look for an existing entry of the same level; setCount and increaseCount search first
// and come here only for a new level.
bool KeenActionCounter::BoxSkillLvCount::appendSLC(int lv, int n) {
    if (size >= kMaxEntries) return false;
    entries[size].skillLv = clampToInt16(lv);
    entries[size].count = clampToInt16(n);
    ++size;
    return true;
}

bool KeenActionCounter::BoxSkillLvCount::setCount(int lv, int n) {
    // findSLC returns a const entry, but this box is not const here, so its entry may be written.
    if (Entry* e = const_cast<Entry*>(findSLC(lv))) {
        e->count = clampToInt16(n);
        return true;
    }
    return appendSLC(lv, n);
}

bool KeenActionCounter::BoxSkillLvCount::increaseCount(int lv) {
    if (Entry* e = const_cast<Entry*>(findSLC(lv))) {
        // The sum is made as an int and then clamped, so a count of 32767 stays there instead of
        // wrapping to a negative one.
        e->count = clampToInt16(e->count + 1);
        return true;
    }
    return appendSLC(lv, 1);
}

// Unlike writeBox, this keeps entries with a count of 0 and uses the keys "skillLv" and "count";
// the two forms are not interchangeable.
void KeenActionCounter::BoxSkillLvCount::appendSkillLvCountToJsonValue(Json::Value& array, int unitID) const {
    if (size < 1) return;
    Json::Value record(Json::objectValue);
    record["unitID"] = unitID;
    Json::Value info(Json::arrayValue);
    for (int i = 0; i < size; ++i) {
        Json::Value item(Json::objectValue);
        item["skillLv"] = entries[i].skillLv;
        item["count"] = entries[i].count;
        info.append(std::move(item));
    }
    record["info"] = std::move(info);
    array.append(std::move(record));
}

void KeenActionCounter::clear() {
    arSteel.clear();
    arHeal.clear();
    dmgWall = 0;
    dmgBase = 0;
    costUnit = 0;
    defeatLSize = 0;
    defeatBossC = 0;
    defeatUnitList.clear();
    // Each clear, and so each construction, takes one draw from the random source and shifts the
    // draws that follow.
    randomJudgment = Util::Rand(10000);
}

void KeenActionCounter::appendDefeatUnit(int unitID, int n) {
    // A unit ID seen for the first time starts from 0. The cannon is stored like the others and
    // left out only when the list is counted or written.
    int& count = defeatUnitList[unitID];
    count = satAdd(count, n);
}

int KeenActionCounter::getDefeatUnitCount() const {
    int64_t sum = 0;
    for (const auto& entry : defeatUnitList) {
        if (entry.first != kCannonUnitID) sum += entry.second;
    }
    return clampToInt(sum);
}

int KeenActionCounter::getKeenToHitWall(const KeenCalcFactor& factor) const {
    // A castle without hit points earns nothing rather than dividing by zero.
    if (factor.cslHpA <= 0) return 0;
    // Damage and castle hit points must be in the same unit, hence the x 1000 after the fraction
    // is dropped. With damage 251999, castleDownMoney 300 and a castle of 1000000, 251 points give
    // 75.3, so 76 keen.
    const float points = static_cast<float>(dmgWall / 1000);
    return ceilToInt(points * 1000.f * static_cast<float>(factor.castleDownMoney) / static_cast<float>(factor.cslHpA));
}

int KeenActionCounter::getKeenToHitBase(const KeenCalcFactor& factor) const {
    // Damage 12900 counts as 12 points; with fortDownMoney 30 that is 3.6, rounded up to 4.
    const float points = static_cast<float>(dmgBase / 1000);
    return ceilToInt(points * static_cast<float>(factor.fortDownMoney) / 100.f);
}

int KeenActionCounter::getKeenToDefeatEnemy(const KeenCalcFactor& factor) const {
    return satMul(costUnit, factor.downCoefficient);
}

// Levels without a master skill or a positive effect add nothing, and without master data the
// result is 0. Effects of 50 and 80 with counts of 3 and 2 give 150 + 160 = 310.
int KeenActionCounter::getBoxKeen(const BoxSkillLvCount& box, int action, const DataBase::MasterData* master) {
    if (!master) return 0;
    int64_t sum = 0;
    for (int i = 0; i < box.size; ++i) {
        const auto& e = box.entries[i];
        if (e.count <= 0) continue;
        const DataBase::MasterSkill* skill =
            master->mMasterSkillArray.getMasterSkillWithNeoSkillAction(action, e.skillLv);
        if (skill && skill->nskillKeenEffect > 0) sum += static_cast<int64_t>(skill->nskillKeenEffect) * e.count;
    }
    return clampToInt(sum);
}

// The factor is ignored: the price of a steal comes from the master data alone, as does that of a
// heal.
int KeenActionCounter::getKeenToStealOfGoblin(const KeenCalcFactor&, const DataBase::MasterData* master) const {
    return getBoxKeen(arSteel, kStealAction, master);
}

int KeenActionCounter::getKeenToHealOfAngel(const KeenCalcFactor&, const DataBase::MasterData* master) const {
    return getBoxKeen(arHeal, kHealAction, master);
}

// Appends to an array the caller has already made; a value of another type is left untouched. An
// empty box adds no record.
void KeenActionCounter::getSkillLvCountForActCmdResult(Json::Value& array) const {
    if (!array.isArray()) return;
    arSteel.appendSkillLvCountToJsonValue(array, kStealUnitID);
    arHeal.appendSkillLvCountToJsonValue(array, kHealUnitID);
}

void KeenActionCounter::getToJsonValue(Json::Value& out) const {
    writeBox(arSteel, out["arSteel"]);
    writeBox(arHeal, out["arHeal"]);
    out["dmgWall"] = dmgWall;
    out["dmgBase"] = dmgBase;
    out["costUnit"] = costUnit;
    out["defeatLSize"] = defeatLSize;
    out["defeatBossC"] = defeatBossC;
    Json::Value list(Json::arrayValue);
    for (const auto& entry : defeatUnitList) {
        if (entry.first == kCannonUnitID || entry.first <= 0 || entry.second <= 0) continue;
        Json::Value item(Json::objectValue);
        item["unitID"] = entry.first;
        item["count"] = entry.second;
        list.append(std::move(item));
    }
    out["defeatUnitList"] = std::move(list);
}

// The boxes and plain counters are replaced in any case, but the defeated units only when their
// key is present; otherwise the old list stays. randomJudgment keeps its value.
void KeenActionCounter::setByJson(const Json::Value& in) {
    readBox(arSteel, JsonValue::member(in, "arSteel"));
    readBox(arHeal, JsonValue::member(in, "arHeal"));
    dmgWall = JsonValue::getInt(in, "dmgWall");
    dmgBase = JsonValue::getInt(in, "dmgBase");
    costUnit = JsonValue::getInt(in, "costUnit");
    defeatLSize = JsonValue::getInt(in, "defeatLSize");
    defeatBossC = JsonValue::getInt(in, "defeatBossC");
    if (JsonValue::has(in, "defeatUnitList")) {
        defeatUnitList.clear();
        for (const Json::Value& item : JsonValue::getArray(in, "defeatUnitList")) {
            if (!JsonValue::has(item, "unitID") || !JsonValue::has(item, "count")) continue;
            // Assigns rather than adds, so of two records with the same unit ID the later one
            // counts.
            defeatUnitList[JsonValue::getInt(item, "unitID")] = JsonValue::getInt(item, "count");
        }
    }
}

}  // namespace Battle
