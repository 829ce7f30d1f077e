#pragma once
// Leader skills ("MasterLeaderSkill.json"): up to four records under one base
// ID (base + 0 to base + 3) that differ by reference type 0, 1 or 2.

#include <map>
#include <memory>
#include <string>

#include "CastleTown/MasterData/MasterBase.h"

// The thirteen effect values, summed by MergeStore.
// clang-format off
#define DATABASE_MASTER_LEADER_SKILL_EFFECTS(I) \
    I(leaderSkillAtkUp) I(leaderSkillDefUp) I(leaderSkillHPUp) I(leaderSkillFrmMoveN) \
    I(leaderSkillFrmMoveA) I(leaderSkillNSkillPercent) I(leaderSkillGutsHPPercent) \
    I(leaderSkillSumLimit) I(leaderSkillSumCost) I(leaderSkillAtkNumAtRange) \
    I(leaderSkillAtkInterChange) I(leaderSkillShootInterChange) I(leaderSkillRectChange)
// clang-format on

// clang-format off
#define DATABASE_MASTER_LEADER_SKILL_FIELDS(I, S) \
    I(leaderSkillID) I(leaderSkillLevel) S(leaderSkillNameTID) I(lvDisp) S(leaderSkillDetail1) \
    I(refType) I(unitType) I(leaderSkillLvUpKeen) I(unitType2) I(leaderSkillLvUpKeen2) \
    I(leaderSkillLvUpTime) I(leaderSkillUnitLv) I(leaderSkillLabLv) I(leaderSkillUmap) \
    I(leaderSkillExchMedal) DATABASE_MASTER_LEADER_SKILL_EFFECTS(I) S(leaderSkillAnimChange)
// clang-format on

namespace DataBase {

class MasterLeaderSkill : public MasterBase {
public:
    MasterLeaderSkill();
    MasterLeaderSkill(const MasterLeaderSkill& other);
    MasterLeaderSkill& operator=(const MasterLeaderSkill& other);
    ~MasterLeaderSkill() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    bool isValid() const { return leaderSkillID > 0; }
    bool isEnableDisplay() const { return true; }
    void copyFrom(const MasterLeaderSkill* other);
    // This = `a` in every field, each effect value being a's plus b's.
    void MergeStore(const MasterLeaderSkill* a, const MasterLeaderSkill* b);

    static const MasterLeaderSkill& empty();

    DATABASE_MASTER_LEADER_SKILL_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterLeaderSkillArray : public MasterBaseArray {
public:
    MasterLeaderSkillArray();
    ~MasterLeaderSkillArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;
    void releaseAll() override;

    const MasterLeaderSkill* getRecord(int id, bool dummy) const;
    // The first record of base + 0 .. base + 3 with that reference type, or null.
    const MasterLeaderSkill* getRecordWithRefType(int baseID, int refType) const;
    // The leader skill in force at a level; never null. A merged answer
    // (type 1 over type 0) stays valid until the table is loaded again.
    const MasterLeaderSkill* getRecordWithLevel(int refType, int baseID, int level) const;
    // The record under base + offset; the empty record when either is 0 or
    // below or the key is missing.
    const MasterLeaderSkill* getMasterLeaderSkill(int baseID, int offset) const;
    bool isExistLeaderSkillWithBaseID(int baseID) const;
    bool isExistLeaderSkillWithBaseIDAndRefType(int baseID, int refType) const;
    int getLeaderSkillCountWithBaseID(int baseID) const;
    // For reference types 0, 1, 2: each record with a non-zero
    // "leaderSkillID" and a "leaderSkillLevel" above `level`, at most `max`.
    int getLeaderSkillsWithBaseID(int baseID, int level, const MasterLeaderSkill** out, int max) const;

private:
    // Merged answers by base ID; records never change after a load.
    mutable std::map<int, std::unique_ptr<MasterLeaderSkill>> mMerged;
};

}  // namespace DataBase
