#pragma once
// Unit special skills by level ("MasterSkill.json"). A skill's records are
// keyed by its base ID plus the level; the reference table maps each skill
// action to its base ID and highest level.

#include <map>
#include <string>
#include <utility>

#include "CastleTown/MasterData/MasterBase.h"

// clang-format off
#define DATABASE_MASTER_SKILL_FIELDS(I, S) \
    I(nskillID) I(nskillLevel) I(nskillAction) S(nskillLabel) I(unitType) I(nskillLvUpKeen) I(unitType2) \
    I(nskillLvUpKeen2) I(nskillLvUpTime) I(nskillUnitLv) I(nskillExchMedal) I(nskillWhen) \
    I(nskillPercent) I(nskillLeaderPercent) I(nskillEffectivePercent) I(nskillTarget) \
    I(nskillStartEffect) I(nskillParam1) I(nskillParam2) I(nskillParam3) I(nskillParam4) I(nskillParam5) \
    I(nskillParam6) I(nskillParam7) I(nskillParam8) I(nskillCount) I(nskillStartFrame) I(nskillFrame) \
    I(nskillPostWaitFrame) I(nskillPostInvFrame) I(nskillCoolTime) I(nskillSubAntiPer) I(nskillAtkScale) \
    I(nskillBulletType) I(nskillKeenEffect)
// clang-format on

namespace DataBase {

// A unit kind's special skill, by number; 0 is none. The numbers are named
// by the unit kinds that implement them.
enum NeoSkillAction : int { NEO_SKILL_ACTION_NONE = 0 };

class MasterSkill : public MasterBase {
public:
    MasterSkill();
    ~MasterSkill() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;
    // Its fields by key, for the read without the text's tree.
    static const MasterLoad::FieldTable<MasterSkill>& fieldTable();

    bool isValid() const { return nskillID > 0; }

    static const MasterSkill& empty();

    DATABASE_MASTER_SKILL_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterSkillArray : public MasterBaseArray {
public:
    MasterSkillArray();
    ~MasterSkillArray() override;

    using MasterBaseArray::initWithJsonText;
    bool initWithJsonText(const char* begin, const char* end) override;
    void releaseAll() override;

    const MasterSkill* getRecord(int id, bool dummy) const;
    // "nskillAction" of the skill's level-1 record (key `skillID` + 1); 0 when none.
    NeoSkillAction getNeoSkillActionWithSkillID(int skillID) const;
    // Highest level of the action; 1 for action 0 and unknown actions.
    int getMaxLevelWithNeoSkillAction(NeoSkillAction action) const;
    // The record at `level`, clamped to 1 .. the action's highest level;
    // the empty record when the skill is unknown.
    const MasterSkill* getMasterSkill(int skillID, int level) const;
    const MasterSkill* getMasterSkillWithNeoSkillAction(NeoSkillAction action, int level) const;
    const MasterSkill* getMasterSkillWithNeoSkillAction(int action, int level) const {
        return getMasterSkillWithNeoSkillAction(static_cast<NeoSkillAction>(action), level);
    }

    // Action -> {base skill ID, highest level}.
    const std::map<int, std::pair<int, int>>& getReferenceTable() const { return mReference; }

private:
    void buildReferenceTable();

    std::map<int, std::pair<int, int>> mReference;
};

}  // namespace DataBase
