/*
 * Loads unit equipment and answers lookups by equipment ID or by unit, plus bonus totals. Loading
 * fills mRecords first, then derives mByUnit from it, so the two must be rebuilt and released
 * together. Bonus totals go through the lookups, and the per-unit total also needs the shared unit
 * parameter table to be loaded.
 */
#include "CastleTown/MasterData/MasterUnitBugu.h"

#include <climits>
#include <cstdint>

#include "CastleTown/MasterData/MasterData.h"

namespace DataBase {

namespace {

// Limits a 64-bit sum to the int range before narrowing: 4,000,000,000 becomes 2,147,483,647.
int clampSum(int64_t sum) { return sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum)); }

const std::vector<int>& noEquipment() {
    static const std::vector<int> list;
    return list;
}

}  // namespace

MasterUnitBugu::MasterUnitBugu() { clear(); }

MasterUnitBugu::~MasterUnitBugu() = default;

void MasterUnitBugu::clear() {
    DATABASE_MASTER_UNIT_BUGU_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterUnitBugu::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_UNIT_BUGU_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterUnitBugu& MasterUnitBugu::empty() {
    static const MasterUnitBugu record;
    return record;
}

MasterUnitBuguArray::MasterUnitBuguArray() = default;

MasterUnitBuguArray::~MasterUnitBuguArray() { releaseAll(); }

bool MasterUnitBuguArray::initWithJsonFile(const char* fileName) {
    // Released before the read, so a file that cannot be read leaves an empty table instead of the
    // previous data.
    releaseAll();
    std::string bytes;
    if (!MasterLoad::readFile(fileName, bytes)) return false;
    return initWithJsonText(bytes.data(), bytes.data() + bytes.size());
}

bool MasterUnitBuguArray::initWithJsonText(const char* begin, const char* end) {
    releaseAll();
    const int zero = 0;
    if (!MasterLoad::loadInto<MasterUnitBugu>(
            mRecords, begin, end, [](const MasterUnitBugu& r) { return r.bguID; }, &zero, nullptr, "BuguArray"))
        return false;
    // The map is walked in ascending key order, which is what keeps each unit's ID list sorted.
    // Key 0 and records without a positive unit number stay out of the index but can still be
    // found by ID.
    for (const auto& entry : mRecords) {
        if (entry.first > 0 && entry.second->bguUnitID > 0) mByUnit[entry.second->bguUnitID].push_back(entry.first);
    }
    return true;
}

bool MasterUnitBuguArray::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

void MasterUnitBuguArray::releaseAll() {
    mByUnit.clear();
    mRecords.clear();
}

// The table keeps ownership; a pointer to one of its records is valid only until the next load or
// releaseAll().
const MasterUnitBugu* MasterUnitBuguArray::getMasterUnitBuguWithBuguID(int id, bool dummy) const {
    auto it = mRecords.find(id);
    if (it != mRecords.end()) return it->second.get();
    return dummy ? &MasterUnitBugu::empty() : nullptr;
}

const std::vector<int>* MasterUnitBuguArray::getBuguIDArrByUnitID(int unitID, bool dummy) const {
    auto it = mByUnit.find(unitID);
    if (it != mByUnit.end()) return &it->second;
    return dummy ? &noEquipment() : nullptr;
}

void MasterUnitBuguArray::getAllIDArr(std::vector<int>& out) const {
    for (const auto& entry : mRecords) out.push_back(entry.first);
}

// Equipment values act as thousandths of the unit's own values: bguAtk 50 on a unit with atk 2000
// adds 100. Any output pointer may be null.
void MasterUnitBuguArray::getTotalParams(int unitID, float* atk, float* def, float* hp) const {
    const MasterUnitParameter* unit =
        MasterData::sharedMasterData()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, true);
    float atkSum = 0.f, defSum = 0.f, hpSum = 0.f;
    // Passing true matters, since the result is dereferenced at once; a unit without equipment
    // then loops zero times and yields 0.
    for (int id : *getBuguIDArrByUnitID(unitID, true)) {
        const MasterUnitBugu* bugu = getMasterUnitBuguWithBuguID(id, true);
        atkSum += static_cast<float>(bugu->bguAtk) * static_cast<float>(unit->atk) * 0.001f;
        defSum += static_cast<float>(bugu->bguDef) * static_cast<float>(unit->def) * 0.001f;
        hpSum += static_cast<float>(bugu->bguHP) * static_cast<float>(unit->HP) * 0.001f;
    }
    if (atk) *atk = atkSum;
    if (def) *def = defSum;
    if (hp) *hp = hpSum;
}

// Adds the raw equipment values without scaling by a unit. An ID given twice counts twice.
void MasterUnitBuguArray::getParamsByID(std::vector<int> ids, int* atk, int* def, int* hp) const {
    int64_t atkSum = 0, defSum = 0, hpSum = 0;
    for (int id : ids) {
        const MasterUnitBugu* bugu = getMasterUnitBuguWithBuguID(id, true);
        atkSum += bugu->bguAtk;
        defSum += bugu->bguDef;
        hpSum += bugu->bguHP;
    }
    // Clamping once, after the loop, keeps the result independent of the order of the IDs.
    if (atk) *atk = clampSum(atkSum);
    if (def) *def = clampSum(defSum);
    if (hp) *hp = clampSum(hpSum);
}

bool MasterUnitBuguArray::isRare(int id) const {
    // Asks for null on a missing ID, so an unknown ID is reported as not rare.
    const MasterUnitBugu* bugu = getMasterUnitBuguWithBuguID(id, false);
    return bugu && bugu->isRare();
}

}  // namespace DataBase
