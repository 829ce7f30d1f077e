#pragma once
// What the kinds that throw or shoot their skill share: the gate's moment at
// a shot, the enemies in the unit's shot reach on the ground, and the draw
// that favours the front of a list.

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/FindChrInfo.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {
namespace kinds {

constexpr int kWhenShoot = 3;

// The enemies on the ground in the unit's shot reach; empty without world or reach.
inline Battle::FindChrInfoArray enemiesToShootOnLand(const ChrParam& unit, int noAttackObjects = 0) {
    Battle::FindChrInfoArray found;
    const BattleData* world = unit.getBattleData();
    const DataBase::AttackOfsArray& ofs = unit.refShootOffsetArray();
    if (!world || ofs.empty()) return found;
    world->getCollision().enumerateEnemyToShoot(found, unit, unit.getMyIPos(), ofs, FieldCollision::COLLICHECKBIT_LAND,
                                                noAttackObjects);
    return found;
}

// An entry of a list of n >= 1, two draws, favouring the front: Rand(Rand(n) + 1).
inline int favouringFront(int n) { return Util::Rand(Util::Rand(n) + 1); }

// The first object of the list that the world still has, may be attacked
// and is no flying unit; null for none. With `unitsOnly` buildings are passed over.
inline Object* firstGroundTarget(const ChrParam& unit, const std::vector<unsigned>& ids, bool unitsOnly = false) {
    BattleData* world = unit.getBattleData();
    if (!world) return nullptr;
    for (unsigned id : ids) {
        Object* target = world->getObject(id);
        if (!target || !target->isTargetOfAttack(static_cast<int>(unit.getChrID()))) continue;
        const ChrParam* chr = target->castChrParam();
        if (chr ? chr->flying : unitsOnly) continue;
        return target;
    }
    return nullptr;
}

inline std::vector<unsigned> idsOf(const Battle::FindChrInfoArray& found) {
    std::vector<unsigned> ids;
    ids.reserve(static_cast<size_t>(found.size()));
    for (const Battle::FindChrInfo& entry : found.getInfos()) ids.push_back(entry.chrID);
    return ids;
}

}  // namespace kinds
}  // namespace BtlServer

namespace BtlServer {
namespace kinds {

// The common start of a skill thrown in place of a shot once its target is
// known: one use spent, the kind's step after its start frames, step 0 sent
// and the unit held for its post wait.
inline void startShotSkill(ChrParam& unit, const DataBase::MasterSkill& skill, int kind) {
    unit.decNeoSkillCount();
    unit.skillAction = kind;
    unit.setNeoSkillWaitFrame(skill.nskillStartFrame);
    unit.noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kind), 0, 0, 0);
    unit.thinkWaitFrame = skill.nskillPostWaitFrame;
    unit.thinkSpecial = false;
}

// A unit that shoots at its own team keeps its old target, and only while confused.
inline bool shootsOwnTeam(const ChrParam& unit) {
    const DataBase::MasterUnitParameter* master = unit.getMasterUnitParameter();
    return master && (master->atkType & ChrParam::kAtkTypeShootsOwnTeam) != 0;
}

}  // namespace kinds
}  // namespace BtlServer
