/*
 * Sends up to two whirlwinds in one skill attack, one at a land target and one at a flying target.
 * nskillAttack gathers the candidates, and blowWhirlwind picks one from each list and queues the
 * bullet event.
 */
#include "Battle/Simulation/Kinds/ChrParamGriffin.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"
#include "CastleTown/MasterData/MasterBullet.h"
#include "CastleTown/MasterData/MasterData.h"

namespace BtlServer {

void ChrParamGriffin::nskillAttack(const DataBase::UnitInfo* info) {
    if (!kinds::skillOfKind(info, kKind) || !battleData) return;
    const DataBase::AttackOfsArray& shots = refShootOffsetArray();
    if (shots.empty()) return;
    const FieldCollision& grid = battleData->getCollision();
    // A unit turned on its own team seeks land friends only and sends a single whirlwind, or none
    // under confusion.
    if (kinds::shootsOwnTeam(*this)) {
        if (condition.isEffective(DataBase::CONDITION_CONFUSION)) return;
        Battle::FindChrInfoArray friends;
        grid.enumerateEnableAttackMyTeamUnit(friends, *this, myIPos, shots, FieldCollision::COLLICHECKBIT_LAND, false,
                                             kWhirlwindBullet);
        blowWhirlwind(friends);
        return;
    }
    const DataBase::MasterData* md = BattleData::MDPtr();
    // Without a bullet record, no kind of object is left out of the search.
    const DataBase::MasterBullet* bullet = md ? md->mMasterBulletArray.getMasterBullet(getBestBullet(info)) : nullptr;
    blowWhirlwind(kinds::enemiesToShootOnLand(*this, bullet ? bullet->bltNoAttackObjects : 0));
    Battle::FindChrInfoArray sky;
    enumerateEnemyToAttack(sky, FieldCollision::COLLICHECKBIT_SKY);
    blowWhirlwind(sky);
}

void ChrParamGriffin::blowWhirlwind(const Battle::FindChrInfoArray& targets) {
    // A list that is empty or counts as a building target gets no whirlwind and sets skillCancel.
    if (targets.empty() || targets.isTargetBuilding()) {
        skillCancel = true;
        return;
    }
    const unsigned target = targets[kinds::favouringFront(targets.size())].chrID;
    pushBackEvent(Event_AddBulletToUnit::create(serverInstance, userID, chrID, kWhirlwindBullet, target));
}

}  // namespace BtlServer
