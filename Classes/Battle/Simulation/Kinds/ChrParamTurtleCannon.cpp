#include "Battle/Simulation/Kinds/ChrParamTurtleCannon.h"

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindBonus.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace BtlServer {

namespace {
// The attack type bit of a close-range attacker.
constexpr int kAtkTypeMelee = 1;
}  // namespace

bool ChrParamTurtleCannon::damagePreProc(const DataBase::UnitInfo* info, int& damage, Battle::DmgType, bool,
                                         unsigned attackerChrID) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || !condition.isEnableAttack() || shellStep != kStepIdle) return false;
    const ChrParam* attacker = battleData->getChrParam(attackerChrID);
    if (!attacker || attacker->attackSkill || attacker->skillUsedInThink) return false;
    const DataBase::UnitInfo* attackerInfo = attacker->getUnitInfo();
    const DataBase::MasterUnitParameter* master = attackerInfo ? attackerInfo->getMasterUnitParameter() : nullptr;
    if (!master || (master->atkType & kAtkTypeMelee) == 0) return false;
    // The damage road leaves the gate to this kind: it is asked only for a
    // hit the shell could take.
    if (!isUsefulSkill(info, kinds::kWhenDamaged)) return false;
    // The shell takes the hit down to a share in tenths of a percent; the
    // lessened hit stands even when it is still too much to shelter from.
    damage = kinds::ceilRatio(damage, skill->nskillParam1, 1000);
    if (static_cast<int64_t>(hp) - damage <= 0) return false;
    skillAction = kKind;
    blowTargetChrID = attackerChrID;
    attackHitFrame = 0;
    shotFrame = 0;
    decNeoSkillCount();
    shellWaitFrames = skill->nskillStartFrame;
    thinkSpecial = false;
    shellStep = kStepShellClosed;
    thinkWaitFrame = clampToInt32(static_cast<int64_t>(skill->nskillStartFrame) + skill->nskillPostWaitFrame);
    setNeoSkillWaitFrame(1);
    return true;
}

bool ChrParamTurtleCannon::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    if (shellStep == kStepShellClosed) {
        startSkillproc();
    } else if (shellStep == kStepAboutToBlow) {
        endSkillproc(*skill);
    }
    return true;
}

void ChrParamTurtleCannon::startSkillproc() {
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 0, 0, 0);
    shellStep = kStepAboutToBlow;
    setNeoSkillWaitFrame(shellWaitFrames);
}

void ChrParamTurtleCannon::endSkillproc(const DataBase::MasterSkill& skill) {
    blowOffEnemy(skill);
    thinkSpecial = false;
    thinkWaitFrame = skill.nskillPostWaitFrame;
    setInvincibleFrame(skill.nskillPostInvFrame);
    shellStep = kStepIdle;
    shellWaitFrames = 0;
    blowTargetChrID = 0;
}

void ChrParamTurtleCannon::blowOffEnemy(const DataBase::MasterSkill& skill) {
    ChrParam* attacker = battleData ? battleData->getChrParam(blowTargetChrID) : nullptr;
    if (!attacker || attacker->isEnableErase() || attacker->getParentChrID() != 0) return;
    if (attacker->isAvoidSkill(static_cast<DataBase::NeoSkillAction>(kKind), 0)) {
        attacker->noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 0, 0, 0);
        return;
    }
    // Back along the attacker's own lane, in its own coordinates and with
    // its own body, until a building stands in the way.
    IXYH cell = attacker->getMyIPos();
    for (int i = 0; i < skill.nskillParam2; ++i) {
        const IXYH next(cell.x - 1, cell.y, cell.h);
        if (!attacker->isNoBuilding(next)) break;
        cell = next;
    }
    attacker->setMyPosAndCollision(cell);
    attacker->thinkWaitFrame = kBlownFrames;
    attacker->staggerFrame = kBlownFrames;
    attacker->thinkSpecial = false;
    attacker->cancelAllAction(CANCEL_TYPE_NONE);
    // The blow moves the attacker and takes none of its hit points, so the
    // notice says it lost none.
    BattleServerCmd::CmdDamage cmd(attacker->getUserID(), attacker->getChrID());
    cmd.tp = static_cast<int32_t>(kinds::kDmgSkill);
    cmd.val = 0;
    cmd.aHp = attacker->hp;
    cmd.kTeam = 0;
    cmd.keen = 0;
    cmd.setBlowOff(kBlownFrames, cell);
    cmd.sendCmd(serverInstance);
}

}  // namespace BtlServer
