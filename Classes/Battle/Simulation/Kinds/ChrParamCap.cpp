/*
 * Throws a cap as a flying damage floor, from an attack or from a walking step, and shortens the
 * wait that follows. SkillUse decides for both cases, copies the walking bonus and cool-time
 * values into members and sets throwStep; neoSkillProc launches the cap and clears the step.
 * SkillCoolTimeStart then works from those copies and from rangeLeft, which is set through
 * setCapRangeLeft.
 */
#include "Battle/Simulation/Kinds/ChrParamCap.h"

#include <algorithm>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/DamageFloorCap.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"

namespace BtlServer {

bool ChrParamCap::SkillUse(const DataBase::UnitInfo* info, bool whileWalking) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kindNumber);
    if (!skill) return false;
    // A walking throw needs a different x from the last throw. An attack throw skips this test but
    // still records its x, so it blocks a walking throw from the same place.
    if (whileWalking && myIPos.x == lastThrowX) return false;
    // Set before the usefulness check, so getNeoSkillAddPercent already answers for this type of
    // throw; the values stay even if the check refuses.
    walkingThrow = whileWalking;
    walkBonusPercent = skill->nskillParam8;
    walkCoolTime = skill->nskillParam6;
    coolCutPerCell = skill->nskillParam7;
    if (!isUsefulSkill(info, kinds::kWhenAttack)) return false;
    decNeoSkillCount();
    lastThrowX = myIPos.x;
    skillAction = kindNumber;
    throwStep = kStepChosen;
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kindNumber), 1, 0, 0);
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    kinds::holdThink(*this, Battle::satAdd(skill->nskillStartFrame, skill->nskillPostWaitFrame));
    return true;
}

bool ChrParamCap::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    return SkillUse(info, false);
}

bool ChrParamCap::think_MoveToEnemy(const DataBase::UnitInfo* info) {
    // A throw takes the place of the move; the base class moves the unit only when no throw was
    // chosen.
    return SkillUse(info, true) || ChrParam::think_MoveToEnemy(info);
}

bool ChrParamCap::think_MoveNormal(const DataBase::UnitInfo* info) {
    return SkillUse(info, true) || ChrParam::think_MoveNormal(info);
}

int ChrParamCap::getNeoSkillAddPercent() const {
    const int base = ChrParam::getNeoSkillAddPercent();
    return walkingThrow ? Battle::satAdd(base, walkBonusPercent) : base;
}

bool ChrParamCap::neoSkillProc(const DataBase::UnitInfo* info) {
    // Once the cap is out, further calls change nothing.
    if (throwStep != kStepChosen) return true;
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kindNumber);
    if (!skill || !battleData) return false;
    DamageFloorParam* floor =
        battleData->createDamageFloor(userID, this, static_cast<DataBase::DamageFloorType>(DamageFloorCap::kType));
    if (!floor || floor->getDamageFloorType() != DamageFloorCap::kType) return false;
    auto* cap = static_cast<DamageFloorCap*>(floor);
    IXYH own = myIPos;
    // From (10, 5, 0) the cap starts at (12, 5, 2), while start() is given the unit's own cell.
    cap->setMyPosAndCollision(IXYH(Battle::satAdd(own.x, kThrowAheadX), own.y, Battle::satAdd(own.h, kThrowAboveH)));
    BattleServerCmd::CmdCreateDamageFloor cmd(userID, cap->getChrID(), DamageFloorCap::kType, getTeamIndexOfObj(),
                                              chrID, -1, cap->getMyIPos(), getMasterUnitID());
    cmd.sendCmd(serverInstance);
    cap->start(info, own, walkingThrow);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    // Cleared only after the launch: the failures above leave the step set, so a later call can
    // try again.
    throwStep = kStepNone;
    return true;
}

void ChrParamCap::SkillCoolTimeStart(int type) {
    coolTimeCounter = walkingThrow ? walkCoolTime : coolTime;
    // Read before the reset, so a type 1 call still uses the cells it clears; other types keep
    // them for the next call. With a cool time of 100, 3 cells left and 10 per cell, the counter
    // becomes 70, and it does not go below 0.
    const int left = rangeLeft;
    if (type == 1) rangeLeft = 0;
    const int cut = Battle::satMul(left, coolCutPerCell);
    if (cut > 0) coolTimeCounter = std::max(0, coolTimeCounter - cut);
}

}  // namespace BtlServer
