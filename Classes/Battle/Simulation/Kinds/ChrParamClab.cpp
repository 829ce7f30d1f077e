/*
 * Softens a melee blow and answers it with a counter blow. Both shares are taken from the damage
 * as it came in, and the softened value goes back to the caller through the reference.
 */
#include "Battle/Simulation/Kinds/ChrParamClab.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace BtlServer {

namespace {
constexpr auto kCounterType = static_cast<Battle::DmgType>(2);

// The per-mille share, rounded up. Whole numbers: a float product would put
// 400 at 300 per mille a hair above 120 and round it up to 121.
int perMille(int damage, int permil) {
    // The product is made in 64 bits so that it cannot overflow. 401 at 300 per mille is 120300,
    // giving 120 with a remainder, so 121; 400 gives exactly 120.
    const long long product = static_cast<long long>(damage) * permil;
    long long share = product / 1000;
    if (product % 1000 > 0) ++share;
    if (share > 2147483647LL) return 2147483647;
    if (share < -2147483647LL - 1) return -2147483647 - 1;
    return static_cast<int>(share);
}
}  // namespace

bool ChrParamClab::damagePreProc(const DataBase::UnitInfo* info, int& damage, Battle::DmgType, bool,
                                 unsigned attackerChrID) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || !condition.isEnableAttack()) return false;
    ChrParam* attacker = battleData->getChrParam(attackerChrID);
    if (!attacker || attacker->attackSkill || attacker->skillUsedInThink) return false;
    const DataBase::MasterUnitParameter* master = attacker->getMasterUnitParameter();
    if (!master || (master->atkType & kAtkTypeMelee) == 0) return false;
    const int incoming = damage;
    damage = perMille(incoming, skill->nskillParam1);
    const int counter = perMille(incoming, skill->nskillParam2);
    // The damage is already softened here. A blow that would still kill keeps the softened value
    // but brings no counter and uses up no skill count.
    if (static_cast<long long>(hp) - damage <= 0) return false;
    if (attackerChrID == 0 || counter < 1) return true;
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 0, 0, 0);
    decNeoSkillCount();
    attacker->damageWithDmgType(counter, kCounterType, false, 0, 0, true);
    return true;
}

}  // namespace BtlServer
