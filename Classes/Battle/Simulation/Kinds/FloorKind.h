#pragma once
// What the damage-floor kinds share: the maker's skill record at the
// maker's level, master battle values with their defaults, the countdown
// that acts when it runs out, and the strike on a list of found objects
// that looks each one up again (a strike may end an object).

#include <vector>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterSkill.h"

namespace BtlServer {
namespace floors {

// The record of the maker's skill at its level; the empty record (every
// value 0) without a skill or when the record is missing.
inline const DataBase::MasterSkill& makerSkill(const DamageFloorParam& floor) {
    const DataBase::MasterData* md = BattleData::MDPtr();
    if (!md || floor.makerNeoSkillAction == DataBase::NEO_SKILL_ACTION_NONE) return DataBase::MasterSkill::empty();
    const DataBase::MasterSkill* skill =
        md->mMasterSkillArray.getMasterSkillWithNeoSkillAction(floor.makerNeoSkillAction, floor.makerNeoSkillLevel);
    return skill && skill->nskillAction == floor.makerNeoSkillAction ? *skill : DataBase::MasterSkill::empty();
}

// A skill record of another action at the maker's level; the empty record when missing.
inline const DataBase::MasterSkill& skillAtMakerLevel(const DamageFloorParam& floor, int action) {
    const DataBase::MasterData* md = BattleData::MDPtr();
    const DataBase::MasterSkill* skill =
        md ? md->mMasterSkillArray.getMasterSkillWithNeoSkillAction(action, floor.makerNeoSkillLevel) : nullptr;
    return skill && skill->nskillAction == action ? *skill : DataBase::MasterSkill::empty();
}

inline int battleValue(const char* name, int def) {
    return Battle::GetMasterBattleValueGetInt(BattleData::MDPtr(), name, def);
}

// A countdown above 0 is lowered and acts when it was 1; at 0 or below it acts every frame.
inline bool countdownActs(int& countdown) {
    if (countdown <= 0) return true;
    return --countdown == 0;
}

inline DataBase::PowerParam fixedPower(int value) {
    DataBase::PowerParam power;
    power.source = value;
    power.calculated = value;
    return power;
}

inline DataBase::PowerParam scaled(DataBase::PowerParam power, int percent) {
    power.scaleWithPercent(percent);
    return power;
}

inline bool resists(const ChrParam& unit, int action) {
    return unit.isAvoidSkill(static_cast<DataBase::NeoSkillAction>(action), 0);
}

inline Battle::DmgType dmg(int type) { return static_cast<Battle::DmgType>(type); }

using kinds::idsOf;

inline bool contains(const std::vector<unsigned>& list, unsigned id) {
    for (unsigned each : list) {
        if (each == id) return true;
    }
    return false;
}

// The enemies of the floor in the ellipse around the cell (buildings too), by ID.
inline std::vector<unsigned> enemiesInCircle(const DamageFloorParam& floor, const IXYH& centre, float rx, float ry) {
    std::vector<Object*> found;
    if (floor.getBattleData())
        floor.getBattleData()->enumerateChrParamOfOverlapCircle(found, centre, floor, rx, ry, true, nullptr);
    return idsOf(found);
}

}  // namespace floors
}  // namespace BtlServer
