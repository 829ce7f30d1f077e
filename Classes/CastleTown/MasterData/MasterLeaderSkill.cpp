/*
 * Loads leader-skill records by "leaderSkillID" and answers which one applies for a base ID,
 * reference type and level. Nearly all queries by base go through getRecordWithRefType, which
 * scans the few keys that belong to one base. Where type 1 applies on top of type 0, the two are
 * merged once and the result is cached by base ID. The cache is derived from the loaded records,
 * so releasing the table drops both.
 */
#include "CastleTown/MasterData/MasterLeaderSkill.h"

namespace DataBase {

MasterLeaderSkill::MasterLeaderSkill() { clear(); }

// No clear() is needed first, because copyFrom assigns each field in the list.
MasterLeaderSkill::MasterLeaderSkill(const MasterLeaderSkill& other) : MasterBase() { copyFrom(&other); }

MasterLeaderSkill& MasterLeaderSkill::operator=(const MasterLeaderSkill& other) {
    copyFrom(&other);
    return *this;
}

MasterLeaderSkill::~MasterLeaderSkill() = default;

void MasterLeaderSkill::clear() {
    DATABASE_MASTER_LEADER_SKILL_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterLeaderSkill::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_LEADER_SKILL_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

void MasterLeaderSkill::copyFrom(const MasterLeaderSkill* other) {
    if (!other || other == this) return;
// Integers and texts are both copied by plain assignment, so one macro serves for both kinds of
// field.
#define DATABASE_COPY_FIELD(name) name = other->name;
    DATABASE_MASTER_LEADER_SKILL_FIELDS(DATABASE_COPY_FIELD, DATABASE_COPY_FIELD)
#undef DATABASE_COPY_FIELD
}

void MasterLeaderSkill::MergeStore(const MasterLeaderSkill* a, const MasterLeaderSkill* b) {
    if (!a || !b) return;
        // Read b's values before a's copy can overwrite them (b may be this).
#define DATABASE_TAKE_EFFECT(name) const int b_##name = b->name;
    DATABASE_MASTER_LEADER_SKILL_EFFECTS(DATABASE_TAKE_EFFECT)
#undef DATABASE_TAKE_EFFECT
    copyFrom(a);
// `a` may be this object: copyFrom then does nothing, and each sum reads the old value before
// storing the new one.
#define DATABASE_ADD_EFFECT(name) name = MasterLoad::wrapAdd(a->name, b_##name);
    DATABASE_MASTER_LEADER_SKILL_EFFECTS(DATABASE_ADD_EFFECT)
#undef DATABASE_ADD_EFFECT
}

const MasterLeaderSkill& MasterLeaderSkill::empty() {
    static const MasterLeaderSkill record;
    return record;
}

MasterLeaderSkillArray::MasterLeaderSkillArray() = default;

MasterLeaderSkillArray::~MasterLeaderSkillArray() { releaseAll(); }

bool MasterLeaderSkillArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterLeaderSkill>(
        begin, end, [](const MasterLeaderSkill& r) { return r.leaderSkillID; },
        "DataBase::MasterLeaderSkillArray : Overwrite ID=");
}

void MasterLeaderSkillArray::releaseAll() {
    // Merged records go too, or getRecordWithLevel would keep answering from the old table.
    // Pointers to them end here.
    mMerged.clear();
    MasterBaseArray::releaseAll();
}

const MasterLeaderSkill* MasterLeaderSkillArray::getRecord(int id, bool dummy) const {
    if (const MasterBase* record = findRecord(id)) return static_cast<const MasterLeaderSkill*>(record);
    return dummy ? &MasterLeaderSkill::empty() : nullptr;
}

// The type is read from the record, not inferred from the offset. If keys 100, 101 and 102 hold
// types 0, 0 and 1, base 100 gives 100 for type 0 and 102 for type 1. Missing keys are skipped.
const MasterLeaderSkill* MasterLeaderSkillArray::getRecordWithRefType(int baseID, int refType) const {
    for (int offset = 0; offset <= 3; ++offset) {
        const MasterLeaderSkill* record = getRecord(MasterLoad::wrapAdd(baseID, offset), false);
        if (record && record->refType == refType) return record;
    }
    return nullptr;
}

const MasterLeaderSkill* MasterLeaderSkillArray::getRecordWithLevel(int refType, int baseID, int level) const {
    const MasterLeaderSkill* none = &MasterLeaderSkill::empty();
    if (level <= 0) return none;
    const MasterLeaderSkill* type0 = getRecordWithRefType(baseID, 0);
    // Type 1 adds to type 0 from level 2 on, while level 1 yields type 0 alone. Type 2 needs level
    // 3 or more.
    switch (refType) {
        case 0:
            return type0 ? type0 : none;
        case 1: {
            const MasterLeaderSkill* type1 = getRecordWithRefType(baseID, 1);
            if (level == 1 || !type1) return type0 ? type0 : none;
            if (!type0) return type1;
            // The key needs no level, since every level above 1 gives the same merge. The first
            // request creates a null slot, which is filled below.
            std::unique_ptr<MasterLeaderSkill>& merged = mMerged[baseID];
            if (!merged) {
                merged = std::make_unique<MasterLeaderSkill>();
                // Type 1 comes first, so the ID, name and other non-effect fields are its own.
                // Attack values of 5 and 10 give 15.
                merged->MergeStore(type1, type0);
            }
            return merged.get();
        }
        case 2: {
            if (level <= 2) return none;
            const MasterLeaderSkill* type2 = getRecordWithRefType(baseID, 2);
            return type2 ? type2 : none;
        }
        default:
            return none;
    }
}

const MasterLeaderSkill* MasterLeaderSkillArray::getMasterLeaderSkill(int baseID, int offset) const {
    // Offset 0 is refused, so the record stored at the base ID itself is not reachable here; base
    // 100 with offset 1 reads key 101.
    if (baseID <= 0 || offset <= 0) return &MasterLeaderSkill::empty();
    return getRecord(MasterLoad::wrapAdd(baseID, offset), true);
}

bool MasterLeaderSkillArray::isExistLeaderSkillWithBaseID(int baseID) const {
    for (int refType = 0; refType <= 2; ++refType) {
        if (getRecordWithRefType(baseID, refType)) return true;
    }
    return false;
}

bool MasterLeaderSkillArray::isExistLeaderSkillWithBaseIDAndRefType(int baseID, int refType) const {
    return getRecordWithRefType(baseID, refType) != nullptr;
}

// Counts reference types, not records: two records of type 0 under one base add one, so the result
// is 0 to 3.
int MasterLeaderSkillArray::getLeaderSkillCountWithBaseID(int baseID) const {
    int count = 0;
    for (int refType = 0; refType <= 2; ++refType) {
        const MasterLeaderSkill* record = getRecordWithRefType(baseID, refType);
        if (record && record->leaderSkillID != 0) ++count;
    }
    return count;
}

int MasterLeaderSkillArray::getLeaderSkillsWithBaseID(int baseID, int level, const MasterLeaderSkill** out,
                                                      int max) const {
    if (!out) return 0;
    int written = 0;
    for (int refType = 0; refType <= 2 && written < max; ++refType) {
        const MasterLeaderSkill* record = getRecordWithRefType(baseID, refType);
        // The comparison is strict: at level 2 a record of level 2 is left out and one of level 3
        // is listed. Entries of `out` past the returned count are not touched.
        if (record && record->leaderSkillID != 0 && record->leaderSkillLevel > level) out[written++] = record;
    }
    return written;
}

}  // namespace DataBase
