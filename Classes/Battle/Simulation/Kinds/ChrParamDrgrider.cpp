/*
 * Picks a target cell during the think and launches the bullet at it later, from neoSkillProc.
 * injectTargetCell joins the two, so the bullet goes to the cell chosen at the start even if the
 * enemy has moved since.
 */
#include "Battle/Simulation/Kinds/ChrParamDrgrider.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"

namespace BtlServer {

bool ChrParamDrgrider::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    // The target is chosen last, after the skill itself is known to be usable.
    if (!skill || !isUsefulSkill(info, kinds::kWhenShoot) || !setInjectTargetPos(info)) return false;
    kinds::startShotSkill(*this, *skill, kKind);
    return true;
}

bool ChrParamDrgrider::neoSkillProc(const DataBase::UnitInfo* info) {
    if (!kinds::skillOfKind(info, kKind)) return false;
    pushBackEvent(Event_AddBulletToCell::create(serverInstance, userID, chrID, kBulletType, injectTargetCell));
    return true;
}

bool ChrParamDrgrider::setInjectTargetPos(const DataBase::UnitInfo* info) {
    if (!kinds::skillOfKind(info, kKind) || !battleData || refShootOffsetArray().empty()) return false;
    if (kinds::shootsOwnTeam(*this)) return condition.isEffective(DataBase::CONDITION_CONFUSION);
    const Battle::FindChrInfoArray found = kinds::enemiesToShootOnLand(*this);
    // Nothing in reach, or a building as the target, means no skill.
    if (found.empty() || found.isTargetBuilding()) return false;
    const Object* target = battleData->getObject(found[kinds::favouringFront(found.size())].chrID);
    if (!target) return false;
    const IXYH cell = target->getMyIPosOnEnemy();
    // Keeps the enemy's cell but sets the height to 0.
    injectTargetCell.set(cell.x, cell.y, 0);
    return true;
}

}  // namespace BtlServer
