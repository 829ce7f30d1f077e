/*
 * Loads unit level records and finds them by unit and level or by experience. Each record is
 * stored under one integer combining its table ID and level, so a level table forms a consecutive
 * run in the map. Lookups by unit first fetch the unit's levelTableID from the shared MasterData,
 * whose unit parameters must therefore be loaded beforehand.
 */
#include "CastleTown/MasterData/MasterUnitLevel.h"

#include <algorithm>

#include "CastleTown/MasterData/MasterData.h"

namespace DataBase {

MasterUnitLevel::MasterUnitLevel() { clear(); }

MasterUnitLevel::~MasterUnitLevel() = default;

void MasterUnitLevel::clear() {
    DATABASE_MASTER_UNIT_LEVEL_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterUnitLevel::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_UNIT_LEVEL_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterUnitLevel& MasterUnitLevel::empty() {
    static const MasterUnitLevel record;
    return record;
}

// Table 3, level 25 gives 30025. Levels must stay within 0 to 9999: level 10000 of table 3 would
// share key 40000 with level 0 of table 4.
int MasterUnitLevelArray::levelKey(int tableID, int level) {
    return MasterLoad::wrapAdd(MasterLoad::wrapMul(tableID, 10000), level);
}

MasterUnitLevelArray::MasterUnitLevelArray() = default;

MasterUnitLevelArray::~MasterUnitLevelArray() { releaseAll(); }

bool MasterUnitLevelArray::initWithJsonFile(const char* fileName) {
    releaseAll();
    std::string bytes;
    if (!MasterLoad::readFile(fileName, bytes)) return false;
    return initWithJsonText(bytes.data(), bytes.data() + bytes.size());
}

bool MasterUnitLevelArray::initWithJsonText(const char* begin, const char* end) {
    releaseAll();
    const int zero = 0;
    // The key is computed from the record's own fields by the same function the lookups use, so
    // both sides change together.
    return MasterLoad::loadInto<MasterUnitLevel>(
        mRecords, begin, end, [](const MasterUnitLevel& r) { return levelKey(r.ultID, r.ultLevel); }, &zero, nullptr);
}

bool MasterUnitLevelArray::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

void MasterUnitLevelArray::releaseAll() { mRecords.clear(); }

const MasterUnitLevel* MasterUnitLevelArray::find(int key) const {
    auto it = mRecords.find(key);
    return it == mRecords.end() ? nullptr : it->second.get();
}

const MasterUnitLevel* MasterUnitLevelArray::getMasterUnitLevelWithUnitID(int unitID, int level) const {
    const MasterUnitParameter* unit =
        MasterData::sharedMasterData()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, true);
    return getMasterUnitLevelWithTableID(unit->levelTableID, level);
}

// Stored values are thousandths, so ultAtk 1250 gives 1.25. The record needs no null check because
// the lookup falls back to the empty record, whose ratios are 0.
void MasterUnitLevelArray::getAdditionalRatio(int unitID, int level, float* atk, float* def, float* hp) const {
    const MasterUnitLevel* record = getMasterUnitLevelWithUnitID(unitID, level);
    if (atk) *atk = static_cast<float>(record->ultAtk) / 1000.f;
    if (def) *def = static_cast<float>(record->ultDef) / 1000.f;
    if (hp) *hp = static_cast<float>(record->ultHp) / 1000.f;
}

// Finds the level for an amount of experience, treating ultExp as the exclusive upper bound of its
// level. With bounds 100, 250, 0, exp 99 gives level 1, exp 100 gives level 2 and exp 300 gives
// level 3. Null means that level 1 is missing or that no bound matched.
const MasterUnitLevel* MasterUnitLevelArray::getMatchedUnitLevelRecord(int unitID, int exp) const {
    const MasterUnitParameter* unit =
        MasterData::sharedMasterData()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, true);
    const int tableID = unit->levelTableID;
    // Starting at level 1 skips any level 0 record of the same table.
    auto it = mRecords.find(levelKey(tableID, 1));
    if (it == mRecords.end()) return nullptr;
    int previous = 0;
    // The walk ends with the unit's own level table: a table that lacks its
    // closing bound must not answer with a level of another table.
    for (; it != mRecords.end() && it->second->ultID == tableID; ++it) {
        const MasterUnitLevel* record = it->second.get();
        // A bound below 1 marks the open-ended last level, but only after a positive one; a zero
        // bound on the first record is passed over unless exp is negative.
        if (record->ultExp > exp || (record->ultExp < 1 && previous > 0)) return record;
        previous = record->ultExp;
    }
    return nullptr;
}

// Never returns null, unlike find(): an unknown table or level gives the shared empty record, so
// callers cannot detect a miss by a null test.
const MasterUnitLevel* MasterUnitLevelArray::getMasterUnitLevelWithTableID(int tableID, int level) const {
    const MasterUnitLevel* record = find(levelKey(tableID, level));
    return record ? record : &MasterUnitLevel::empty();
}

// Takes the maximum over all level tables together, not for one unit: tables ending at 50 and 80
// return 80.
int MasterUnitLevelArray::getMaxLevel() const {
    if (mRecords.empty()) return 0;
    int best = mRecords.begin()->second->ultLevel;
    for (const auto& entry : mRecords) best = std::max(best, entry.second->ultLevel);
    return best;
}

}  // namespace DataBase
