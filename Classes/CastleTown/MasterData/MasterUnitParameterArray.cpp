/*
 * Loads the unit records into a table keyed by ID, links them to each other, and answers lookups,
 * base stats and equipment bonuses from it. Loading drops the old table first, and the derived
 * lists are built only after all records are in, because they refer across records. Voices are not
 * part of loading: setupVoice or setupVoiceWithSoundBankName must run afterwards. The table owns
 * its records, so pointers to them become invalid on releaseAll or the next load.
 */
#include "CastleTown/MasterData/MasterUnitParameterArray.h"

#include <algorithm>

#include "CastleTown/MasterData/MasterBuguKibidango.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"

namespace DataBase {

namespace {

const char* const kOverwriteMessage = "DataBase::MasterUnitParameterArray : Overwrite ID=";

// Unit stat x per-mille bonus, added to a running int sum in float and
// truncated back after each addition.
int addPerMille(int sum, int stat, int perMille) {
    // Truncating after each addition makes the result depend on the steps: for a stat of 333, two
    // bonuses of 50 per mille add 16.65 each and give 16, then 32, where a single bonus of 100
    // gives 33.
    const float bonus = static_cast<float>(stat) * static_cast<float>(perMille) / 1000.f;
    // A plain cast of a float outside the int range would be undefined, hence the saturating
    // conversion.
    return MasterLoad::saturateToInt(static_cast<float>(sum) + bonus);
}

}  // namespace

MasterUnitParameterArray::MasterUnitParameterArray() = default;

MasterUnitParameterArray::~MasterUnitParameterArray() { releaseAll(); }

// The old table is gone even when the name is null or the file cannot be read, so a failed read
// leaves the table empty.
bool MasterUnitParameterArray::initWithJsonFile(const char* fileName) {
    releaseAll();
    if (!fileName) return false;
    std::string bytes;
    if (!MasterLoad::readFile(fileName, bytes)) return false;
    return initWithJsonText(bytes.data(), bytes.data() + bytes.size());
}

bool MasterUnitParameterArray::initWithJsonText(const char* begin, const char* end) {
    releaseAll();
    const int zero = 0;
    if (!MasterLoad::loadWideInto<MasterUnitParameter>(
            mRecords, begin, end, [](const MasterUnitParameter& record) { return record.ID; }, &zero,
            kOverwriteMessage))
        return false;
    // Both steps run only after a successful load and need the complete table, since a unit may
    // name targets that come later in it.
    initEnemyPowAtkRatioToAllUnit();
    initSpecialMadeUnitIDArray();
    return true;
}

bool MasterUnitParameterArray::initWithJsonText(const std::string& text) {
    return initWithJsonText(text.data(), text.data() + text.size());
}

// Frees the records, so every record pointer handed out earlier dangles after this.
void MasterUnitParameterArray::releaseAll() {
    mRecords.clear();
    mSpecialMadeUnitIDs.clear();
}

// Turns the relation around: if unit 10 has "20,30" in strongTargetNames400, then units 20 and 30
// each get 10 in their list for tier 0. IDs without a record are dropped. Entries are appended
// without clearing, so this must run once per load, on fresh records; a second run would double
// them.
void MasterUnitParameterArray::initEnemyPowAtkRatioToAllUnit() {
    using Member = std::string MasterUnitParameter::*;
    // The position in this array is the tier that getStrongAgainstList takes, so the order must
    // not change. The key without a number sits at index 8, between 2.25 and 1.75.
    static const Member kStrongKeys[MasterUnitParameter::kStrongTargetListCount] = {
        &MasterUnitParameter::strongTargetNames400, &MasterUnitParameter::strongTargetNames375,
        &MasterUnitParameter::strongTargetNames350, &MasterUnitParameter::strongTargetNames325,
        &MasterUnitParameter::strongTargetNames300, &MasterUnitParameter::strongTargetNames275,
        &MasterUnitParameter::strongTargetNames250, &MasterUnitParameter::strongTargetNames225,
        &MasterUnitParameter::strongTargetNames,    &MasterUnitParameter::strongTargetNames175,
        &MasterUnitParameter::strongTargetNames150, &MasterUnitParameter::strongTargetNames125,
    };
    static const Member kAtkDownKeys[MasterUnitParameter::kAtkDownListCount] = {
        &MasterUnitParameter::antiDmgValTargetNames050, &MasterUnitParameter::antiDmgValTargetNames075};

    for (auto& entry : mRecords) {
        MasterUnitParameter* unit = entry.second.get();
        for (int i = 0; i < MasterUnitParameter::kStrongTargetListCount; ++i) {
            for (const std::string& piece : MasterLoad::split(unit->*kStrongKeys[i], ",")) {
                auto target = mRecords.find(MasterLoad::textToInt(piece));
                if (target != mRecords.end()) target->second->mStrongAgainstLists[i].push_back(unit->ID);
            }
        }
        for (int i = 0; i < MasterUnitParameter::kAtkDownListCount; ++i) {
            for (const std::string& piece : MasterLoad::split(unit->*kAtkDownKeys[i], ",")) {
                auto target = mRecords.find(MasterLoad::textToInt(piece));
                if (target != mRecords.end()) target->second->mAtkDownLists[i].push_back(unit->ID);
            }
        }
        // Unlike the lists above, this one stays on the unit that names the targets.
        for (const std::string& piece : MasterLoad::split(unit->manualStrongTarget, ",")) {
            const int id = MasterLoad::textToInt(piece);
            if (mRecords.count(id)) unit->mManualStrongList.push_back(id);
        }
    }
}

// Collects the IDs named in any unit's useUnitNames, each once and in order of first appearance.
// They are not checked against the table, so an ID without a record can be included.
void MasterUnitParameterArray::initSpecialMadeUnitIDArray() {
    mSpecialMadeUnitIDs.clear();
    for (const auto& entry : mRecords) {
        const MasterUnitParameter& unit = *entry.second;
        if (unit.useUnitNames.empty()) continue;
        for (const std::string& piece : MasterLoad::split(unit.useUnitNames, ",")) {
            const int id = MasterLoad::textToInt(piece);
            if (std::find(mSpecialMadeUnitIDs.begin(), mSpecialMadeUnitIDs.end(), id) == mSpecialMadeUnitIDs.end())
                mSpecialMadeUnitIDs.push_back(id);
        }
    }
}

// With `dummy` true the result is never null: a missing ID gives the shared empty record, which
// the table does not own.
const MasterUnitParameter* MasterUnitParameterArray::getMasterUnitParameterWithID(int id, bool dummy) const {
    auto it = mRecords.find(id);
    if (it != mRecords.end()) return it->second.get();
    return dummy ? &MasterUnitParameter::empty() : nullptr;
}

const MasterUnitParameter* MasterUnitParameterArray::get1stMasterUnitParameter() const {
    return mRecords.empty() ? nullptr : mRecords.begin()->second.get();
}

// Continues a walk begun with get1stMasterUnitParameter and gives null at the end. The position is
// found again from the record's ID, so the record passed in need not be the table's own object.
const MasterUnitParameter* MasterUnitParameterArray::getNextMasterUnitParameter(
    const MasterUnitParameter* record) const {
    if (!record) return nullptr;
    auto it = mRecords.find(record->ID);
    if (it == mRecords.end()) return nullptr;
    ++it;
    return it == mRecords.end() ? nullptr : it->second.get();
}

// Scans in table order and returns the first exact match. A miss gives the empty record, not null,
// so callers must test its ID.
const MasterUnitParameter* MasterUnitParameterArray::getMasterUnitParameterWithNameE(const std::string& name) const {
    for (const auto& entry : mRecords) {
        if (entry.second->nameE == name) return entry.second.get();
    }
    return &MasterUnitParameter::empty();
}

// The comparison is case-sensitive, and if several units share a model code the first in the table
// wins.
int MasterUnitParameterArray::getMasterIDWithModelCode(const char* code) const {
    if (!code) return -1;
    for (const auto& entry : mRecords) {
        if (entry.second->mcode == code) return entry.second->ID;
    }
    return -1;
}

float MasterUnitParameterArray::getCslUnitScale(int id) const {
    const MasterUnitParameter* unit = getMasterUnitParameterWithID(id, true);
    // The empty record has ID 0. Without this test a missing unit would be scaled to 0 instead of
    // shown at normal size.
    if (unit->ID == 0) return 1.f;
    return static_cast<float>(unit->cstScale) / 100.f;
}

// A missing unit writes the empty record's zeros. Any output may be null and is then skipped.
void MasterUnitParameterArray::getBattleBaseParam(int id, float* atk, float* def, float* hp) const {
    const MasterUnitParameter* unit = getMasterUnitParameterWithID(id, true);
    if (atk) *atk = static_cast<float>(unit->atk);
    if (def) *def = static_cast<float>(unit->def);
    if (hp) *hp = static_cast<float>(unit->HP);
}

namespace {
// Adds each equipment's per-mille bonus that belongs to the unit; both
// equipment tables carry the same stat fields.
template <class FindEquipment>
void sumEquipmentBonus(const MasterUnitParameter* unit, int unitID, const std::vector<int>& equipIDs,
                       FindEquipment find, int* atk, int* def, int* hp) {
    // Sums are kept in locals so that null outputs need no test inside the loop. Outputs are
    // overwritten, not added to, and become 0 when no equipment matches.
    int atkSum = 0, defSum = 0, hpSum = 0;
    for (int equipID : equipIDs) {
        // The result is used without a null test, so the lookup passed in must give a record for
        // any ID. An ID listed twice counts twice.
        const auto* bugu = find(equipID);
        if (bugu->bguUnitID != unitID) continue;
        atkSum = addPerMille(atkSum, unit->atk, bugu->bguAtk);
        defSum = addPerMille(defSum, unit->def, bugu->bguDef);
        hpSum = addPerMille(hpSum, unit->HP, bugu->bguHP);
    }
    if (atk) *atk = atkSum;
    if (def) *def = defSum;
    if (hp) *hp = hpSum;
}
}  // namespace

// Gives only the bonus; the base stats come from getBattleBaseParam. The lambda holds a reference
// to the equipment table, which is enough because it is used only during this call.
void MasterUnitParameterArray::getBattlePotentialParam(int unitID, const std::vector<int>& equipIDs, int* atk, int* def,
                                                       int* hp) const {
    const MasterUnitBuguArray& equipment = MasterData::sharedMasterData()->mMasterUnitBuguArray;
    sumEquipmentBonus(getMasterUnitParameterWithID(unitID, true), unitID, equipIDs,
                      [&](int id) { return equipment.getMasterUnitBuguWithBuguID(id, true); }, atk, def, hp);
}

// The same sum as getBattlePotentialParam, taken from the other equipment table.
void MasterUnitParameterArray::getBuguKibidangoPotentialParam(int unitID, const std::vector<int>& equipIDs, int* atk,
                                                              int* def, int* hp) const {
    const MasterBuguKibidangoArray& equipment = MasterData::sharedMasterData()->mMasterBuguKibidangoArray;
    sumEquipmentBonus(getMasterUnitParameterWithID(unitID, true), unitID, equipIDs,
                      [&](int id) { return equipment.getMasterBuguKibidangoWithBuguID(id, true); }, atk, def, hp);
}

bool MasterUnitParameterArray::isSpecialMadeUnit(int id) const {
    return std::find(mSpecialMadeUnitIDs.begin(), mSpecialMadeUnitIDs.end(), id) != mSpecialMadeUnitIDs.end();
}

// Appends to `out` without clearing it, so results of several types can be gathered in one list; a
// caller wanting only this type passes an empty one.
void MasterUnitParameterArray::getIDListByEggGetType(std::vector<int>& out, int type) const {
    for (const auto& entry : mRecords) {
        if (entry.second->eggGetType == type) out.push_back(entry.second->ID);
    }
}

// The cue lookup must be set beforehand, otherwise every voice list ends up empty.
void MasterUnitParameterArray::setupVoice() {
    for (auto& entry : mRecords) entry.second->setupVoice();
}

void MasterUnitParameterArray::setupVoiceWithSoundBankName(const std::string& bank) {
    // An empty name would match every unit that has no sound bank and rebuild its lists for
    // nothing.
    if (bank.empty()) return;
    for (auto& entry : mRecords) {
        if (entry.second->soundBank == bank) entry.second->setupVoice();
    }
}

}  // namespace DataBase
