/*
 * Runs a catch and throw in two timed steps kept in kngStep. The first neoSkillProc call damages
 * land enemies in reach and passes those that can be lifted to a new damage floor; the second
 * tells that floor to throw them. The floor is remembered by id in floorChrID and looked up again
 * when needed. Death and cancelled actions go through cancelKngSkill, so a lift under way is
 * called off before the base class acts.
 */
#include "Battle/Simulation/Kinds/ChrParamKng.h"

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/DamageFloorKng.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction kng() { return static_cast<DataBase::NeoSkillAction>(ChrParamKng::kKind); }
}  // namespace

bool ChrParamKng::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    bool anyUnit = false;
    // Buildings alone do not start the skill: at least one target must be a unit, and there must
    // be a ground target.
    for (unsigned id : targets) anyUnit = anyUnit || battleData->getChrParam(id) != nullptr;
    if (!anyUnit || !kinds::firstGroundTarget(*this, targets)) return false;
    decNeoSkillCount();
    noticeNeoSkillEffect(kng(), 1, 11, 0);
    skillAction = kKind;
    kngStep = kStepCatching;
    const int frames = getServerFrame_from_ClientSpeed(kCatchAnmFrame);
    setNeoSkillWaitFrame(frames);
    // Held past the skill wait, so the unit does not think again before the catch has run.
    kinds::holdThink(*this, frames + skill->nskillPostWaitFrame);
    return true;
}

// Searches anew when the catch lands, so the enemies struck may differ from the targets that
// started the skill. Each enemy that passes the first checks is damaged, and liftList receives
// only those that can also be lifted.
void ChrParamKng::damageToEnemy(const DataBase::UnitInfo* info, std::vector<unsigned>& liftList) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    Battle::FindChrInfoArray found;
    battleData->getCollision().enumerateEnemyToAttack(found, *this, myIPos, refAttackOffsetArray(),
                                                      FieldCollision::COLLICHECKBIT_LAND);
    if (found.getChrCount() < 1) return;
    const DataBase::PowerParam power = kinds::scaledPower(*this, skill ? skill->nskillAtkScale : 100);
    for (unsigned id : kinds::idsOf(found)) {
        ChrParam* enemy = battleData->getChrParam(id);
        if (!enemy || !enemy->isTargetOfAttack(static_cast<int>(chrID)) || enemy->flying) continue;
        enemy->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
        const DataBase::UnitInfo* record = enemy->getUnitInfo();
        const DataBase::MasterUnitParameter* master = enemy->getMasterUnitParameter();
        if (!record || !master || master->antiKngPer > kNoLiftPercent || !enemy->isEnableKngLift(record)) continue;
        // An antiKngPer of 30 lets rolls of 30 to 99 through, a lift chance of 70 percent.
        if (Util::Rand(100) >= master->antiKngPer) liftList.push_back(id);
    }
}

bool ChrParamKng::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!skill || !battleData) return false;
    if (kngStep == kStepCatching) {
        std::vector<unsigned> liftList;
        damageToEnemy(info, liftList);
        // Nobody to lift ends the skill here, with no second step armed.
        if (liftList.empty()) {
            noticeNeoSkillEffect(kng(), 2, 0, 0);
            kngStep = kStepNone;
            kinds::holdThink(*this, skill->nskillPostWaitFrame);
            return true;
        }
        noticeNeoSkillEffect(kng(), 3, 0, 0);
        skillAction = kKind;
        kngStep = kStepLifting;
        const int frames = getServerFrame_from_ClientSpeed(kLiftAnmFrame + kLiftWaitFrame);
        setNeoSkillWaitFrame(frames);
        kinds::holdThink(*this, frames + skill->nskillPostWaitFrame);
        DamageFloorParam* floor =
            battleData->createDamageFloor(userID, this, static_cast<DataBase::DamageFloorType>(kFloorType));
        if (!floor) return false;
        floorChrID = floor->getChrID();
        // Sent before stepLift, so the floor is announced before anything is lifted onto it.
        BattleServerCmd::CmdCreateDamageFloor cmd(userID, floorChrID, kFloorType, getTeamIndexOfObj(), chrID, -1,
                                                  floor->getMyIPos(), unitID);
        cmd.sendCmd(serverInstance);
        // The type check is what makes the cast valid.
        if (floor->getDamageFloorType() == kFloorType)
            static_cast<DamageFloorKng*>(floor)->stepLift(info, liftList, getMyIPosOnEnemy());
    } else if (kngStep == kStepLifting) {
        noticeNeoSkillEffect(kng(), 6, 0, 0);
        if (DamageFloorKng* floor = getDamageFloorKng()) {
            IXYH at = myIPos;
            IXYH onEnemy = getMyIPosOnEnemy();
            floor->stepThrow(info, at, onEnemy);
        }
        // Reset even when the floor is gone, so the skill still ends.
        kngStep = kStepNone;
        kinds::holdThink(*this, skill->nskillPostWaitFrame);
    }
    return true;
}

// Returns null and forgets the id when the floor is no longer found or is of another type.
DamageFloorKng* ChrParamKng::getDamageFloorKng() {
    DamageFloorParam* floor = battleData && floorChrID != 0 ? battleData->getDamageFloorParam(floorChrID) : nullptr;
    if (!floor || floor->getDamageFloorType() != kFloorType) {
        floorChrID = 0;
        return nullptr;
    }
    return static_cast<DamageFloorKng*>(floor);
}

void ChrParamKng::cancelKngSkill() {
    // While catching, nothing is held yet, so resetting the step is enough.
    if (kngStep == kStepLifting) {
        if (DamageFloorKng* floor = getDamageFloorKng()) floor->stepLiftCancel();
    }
    kngStep = kStepNone;
}

void ChrParamKng::deadProc() {
    cancelKngSkill();
    ChrParam::deadProc();
}

void ChrParamKng::cancelAllAction(CancelType type) {
    cancelKngSkill();
    ChrParam::cancelAllAction(type);
}

}  // namespace BtlServer
