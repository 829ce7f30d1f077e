/*
 * Replaces the house's shot with a walking guard. The think gate picks the first ground unit among
 * the targets, settles the guard's variant and starts a wait; when that ends, neoSkillProc creates
 * the damage floor, places it ahead of the house and hands it the stored variant and target.
 */
#include "Battle/Simulation/Kinds/ChrParamUncleHouse.h"

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/Kinds/FloorKind.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kWhenShoot = 3;
constexpr int kRareWait = 34;
constexpr int kWait = 11;
constexpr int kThinkAfterWait = 10;
constexpr int kForward = 2;
constexpr int kRareForward = 3;
constexpr int kShownFramesBeyondLife = 100;

DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamUncleHouse::kKind); }

BattleChr::UncleType drawVariant() {
    // At 50, a draw of 37.2 gives the normal type and a draw of 50.0 goes on to the second draw.
    // At 100 or more no random number is used up, and at 0 or less the first draw is skipped.
    const int percent = floors::battleValue("BTLCHR_UNCLE_HOUSE_NORMAL_PERCENT", 50);
    if (percent >= 100) return BattleChr::UNCLE_TYPE_NORMAL;
    if (percent > 0 && Util::Randf(100.0f) < static_cast<float>(percent)) return BattleChr::UNCLE_TYPE_NORMAL;
    return static_cast<BattleChr::UncleType>(Util::Rand(1, 7));
}
}  // namespace

bool ChrParamUncleHouse::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info,
                                                      const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return true;
    uncleTargetChrID = 0;
    for (unsigned id : targets) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (unit && unit->isTargetOfAttack(static_cast<int>(chrID)) && !unit->flying) {
            uncleTargetChrID = id;
            break;
        }
    }
    // True without a skill started: the shot is still cancelled, and no use is spent.
    if (uncleTargetChrID == 0) return true;
    // The rare guard comes only while the skill is useful, and only it costs a use; the drawn
    // variants are free.
    if (isUsefulSkill(info, kWhenShoot)) {
        uncleType = BattleChr::UNCLE_TYPE_RARE;
        decNeoSkillCount();
    } else {
        uncleType = drawVariant();
    }
    skillAction = kKind;
    const int wait = uncleType == BattleChr::UNCLE_TYPE_RARE ? kRareWait : kWait;
    setNeoSkillWaitFrame(wait);
    // Thinking stays held past the launch: a common guard with a post wait of 20 holds for 11 + 20
    // + 10 = 41 frames.
    kinds::holdThink(*this, wait + skill->nskillPostWaitFrame + kThinkAfterWait);
    noticeNeoSkillEffect(action(), 0, uncleType, 0);
    return true;
}

bool ChrParamUncleHouse::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return false;
    const unsigned floorID =
        battleData->createDamageFloor(userID, chrID, static_cast<DataBase::DamageFloorType>(kFloorType));
    // The cast relies on kFloorType being the type that creates a DamageFloorUncle.
    auto* guard = static_cast<DamageFloorUncle*>(battleData->getDamageFloorParam(floorID));
    if (!guard) return false;
    guard->InitUncleCollisionLevel(getCollisionLevel());
    const int forward = uncleType == BattleChr::UNCLE_TYPE_RARE ? kRareForward : kForward;
    guard->setMyPosAndCollision(IXYH(myIPos.x + forward, myIPos.y, myIPos.h));
    // Sent after the guard is placed, since it carries the guard's position.
    BattleServerCmd::CmdCreateDamageFloor cmd(userID, floorID, static_cast<DataBase::DamageFloorType>(kFloorType),
                                              getTeamIndexOfObj(), chrID, skill->nskillFrame + kShownFramesBeyondLife,
                                              guard->getMyIPos(), 0);
    cmd.sendCmd(serverInstance);
    guard->InitUncle(uncleType, uncleTargetChrID, info);
    skillAction = kKind;
    noticeNeoSkillEffect(action(), 1, uncleType, 0);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

}  // namespace BtlServer
