/*
 * Loads skill records, one per skill and level, and resolves a skill or an action plus a level to
 * a record. After a successful load a reference table is derived from the records, giving each
 * indexed action its base ID and highest level. Lookups by action go through that table to the
 * base ID, then to the key, which is base ID plus level.
 */
#include "CastleTown/MasterData/MasterSkill.h"

#include <algorithm>

namespace DataBase {

MasterSkill::MasterSkill() { clear(); }

MasterSkill::~MasterSkill() = default;

void MasterSkill::clear() { DATABASE_MASTER_SKILL_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING) }

const MasterLoad::FieldTable<MasterSkill>& MasterSkill::fieldTable() {
    DATABASE_MASTER_FIELD_TABLE(MasterSkill, DATABASE_MASTER_SKILL_FIELDS)
}

// Reads through the shared field table instead of expanding the field list again, so the keys are
// defined in one place.
bool MasterSkill::initWithJson(const Json::Value& element) {
    fieldTable().read(element, *this);
    return true;
}

const MasterSkill& MasterSkill::empty() {
    static const MasterSkill record;
    return record;
}

MasterSkillArray::MasterSkillArray() = default;

MasterSkillArray::~MasterSkillArray() { releaseAll(); }

bool MasterSkillArray::initWithJsonText(const char* begin, const char* end) {
    const bool loaded = loadWideRecords<MasterSkill>(
        begin, end, [](const MasterSkill& r) { return r.nskillID; }, "DataBase::MasterSkillArray : Overwrite ID=");
    if (loaded) buildReferenceTable();
    return loaded;
}

void MasterSkillArray::releaseAll() {
    // The reference table is derived from the records, so it is dropped with them; otherwise an
    // action would still resolve to a base ID with no records.
    mReference.clear();
    MasterBaseArray::releaseAll();
}

// Relies on key order, which puts level 1 before the higher levels. Keys 101, 102 and 103 with
// action 7 and levels 1 to 3 give 7 -> {100, 3}. Levels met before the action's level-1 record are
// not counted, and a later skill with the same action can raise the maximum but not change the
// base.
void MasterSkillArray::buildReferenceTable() {
    mReference.clear();
    for (const auto& entry : mRecords) {
        const auto& skill = static_cast<const MasterSkill&>(*entry.second);
        if (skill.nskillAction == 0) continue;
        auto it = mReference.find(skill.nskillAction);
        if (it != mReference.end()) {
            it->second.second = std::max(it->second.second, skill.nskillLevel);
        } else if (skill.nskillLevel == 1) {
            mReference.emplace(skill.nskillAction, std::make_pair(MasterLoad::wrapAdd(entry.first, -1), 1));
        }
    }
}

const MasterSkill* MasterSkillArray::getRecord(int id, bool dummy) const {
    if (const MasterBase* record = findRecord(id)) return static_cast<const MasterSkill*>(record);
    return dummy ? &MasterSkill::empty() : nullptr;
}

NeoSkillAction MasterSkillArray::getNeoSkillActionWithSkillID(int skillID) const {
    const MasterSkill* record = getRecord(MasterLoad::wrapAdd(skillID, 1), false);
    return static_cast<NeoSkillAction>(record ? record->nskillAction : 0);
}

int MasterSkillArray::getMaxLevelWithNeoSkillAction(NeoSkillAction action) const {
    if (action == NEO_SKILL_ACTION_NONE) return 1;
    auto it = mReference.find(action);
    return it == mReference.end() ? 1 : it->second.second;
}

const MasterSkill* MasterSkillArray::getMasterSkill(int skillID, int level) const {
    const NeoSkillAction action = getNeoSkillActionWithSkillID(skillID);
    if (action == NEO_SKILL_ACTION_NONE) return &MasterSkill::empty();
    // With base 100 and a highest level of 3, level 9 reads key 103 and level 0 reads key 101. A
    // gap in the keys yields the empty record, not null.
    const int lv = std::min(level, getMaxLevelWithNeoSkillAction(action));
    return getRecord(MasterLoad::wrapAdd(skillID, lv < 1 ? 1 : lv), true);
}

const MasterSkill* MasterSkillArray::getMasterSkillWithNeoSkillAction(NeoSkillAction action, int level) const {
    if (action == NEO_SKILL_ACTION_NONE) return &MasterSkill::empty();
    auto it = mReference.find(action);
    if (it == mReference.end()) return &MasterSkill::empty();
    return getMasterSkill(it->second.first, level);
}

}  // namespace DataBase
