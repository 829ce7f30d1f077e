/*
 * Replaces a shot with a bullet thrown at a cell. The target cell is chosen and stored when the
 * skill starts, and neoSkillProc later sends the bullet there, so the two calls are tied together
 * by injectTargetCell. The choice falls on the farthest attackable ground enemy within a box ahead
 * of the unit.
 */
#include "Battle/Simulation/Kinds/ChrParamChibiDragon.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"

namespace BtlServer {

bool ChrParamChibiDragon::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info,
                                                        const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    // The target search comes last and before startShotSkill, so the skill does not start without
    // a target.
    if (!skill || !isUsefulSkill(info, kinds::kWhenShoot) || !setInjectTargetPos(info)) return false;
    kinds::startShotSkill(*this, *skill, kKind);
    return true;
}

bool ChrParamChibiDragon::neoSkillProc(const DataBase::UnitInfo* info) {
    if (!kinds::skillOfKind(info, kKind)) return false;
    // Uses the cell fixed at the start; an enemy that has moved since is not followed.
    pushBackEvent(Event_AddBulletToCell::create(serverInstance, userID, chrID, kBulletType, injectTargetCell));
    return true;
}

bool ChrParamChibiDragon::setInjectTargetPos(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || refShootOffsetArray().empty()) return false;
    if (kinds::shootsOwnTeam(*this)) return condition.isEffective(DataBase::CONDITION_CONFUSION);
    const int rows = skill->nskillParam6;
    // The unit's own row is not counted in either part: 4 rows give 1 below and 2 above, 3 rows
    // give 1 and 1. Fewer than 2 leave just the own row.
    const int below = rows < 2 ? 0 : (rows - 1) / 2;
    const int above = rows < 2 ? 0 : rows - 1 - below;
    const Battle::IChrSize box(std::max(0, skill->nskillParam7 - 1), 0, below, above);
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, IXYH(myIPos.x + skill->nskillParam5, myIPos.y, myIPos.h),
                                                    *this, box, false, nullptr);
    std::vector<const ChrParam*> farthest;
    for (const Object* object : found) {
        const ChrParam* unit = object ? object->castChrParam() : nullptr;
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying) continue;
        if (!farthest.empty()) {
            const int best = farthest.front()->getMyIPosOnEnemy().x;
            const int x = unit->getMyIPosOnEnemy().x;
            // Keeps the units that tie for the farthest column: columns 5, 7, 7, 6 leave the two
            // at 7, and one of them is drawn at random.
            if (x < best) continue;
            if (x > best) farthest.clear();
        }
        farthest.push_back(unit);
    }
    if (farthest.empty()) return false;
    const ChrParam* chosen = farthest[static_cast<size_t>(Util::Rand(static_cast<int>(farthest.size())))];
    const IXYH cell = chosen->getMyIPosOnEnemy();
    // Height is set to 0, so the bullet is aimed at the ground whatever height the unit has.
    injectTargetCell.set(cell.x, cell.y, 0);
    return true;
}

}  // namespace BtlServer
