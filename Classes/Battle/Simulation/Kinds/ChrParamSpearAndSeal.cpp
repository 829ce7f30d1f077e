/*
 * Two skills that take the place of a shot. ChrParamValkyrie stores a cell in injectTargetPos when
 * the skill starts, and its neoSkillProc later queues a bullet to that cell. ChrParamVenus stores
 * the seal's power, length and percentage at the start, and successive neoSkillProc calls move
 * sealStep through two wind-ups to the strike in venusSealSkillProc.
 */
#include "Battle/Simulation/Kinds/ChrParamSpearAndSeal.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"

namespace BtlServer {

namespace {

// A shooter of its own team may not throw while confused.
constexpr DataBase::ConditionIndex kConfused = static_cast<DataBase::ConditionIndex>(6);

// Whether a target list holds anything beside buildings.
bool holdsUnits(const BattleData& world, const std::vector<unsigned>& targets) {
    for (unsigned id : targets) {
        if (world.getChrParam(id)) return true;
    }
    return false;
}

}  // namespace

// The spear ----------------------------------------------------------------------------

bool ChrParamValkyrie::setInjectTargetPos(const DataBase::UnitInfo*) {
    if (refShootOffsetArray().empty()) return false;
    if (kinds::shootsOwnTeam(*this) && condition.isEffective(kConfused)) return false;
    const Battle::FindChrInfoArray found = kinds::enemiesToShootOnLand(*this);
    const int n = found.size();
    // A find made up of buildings alone is refused. With 3 entries of which 2 are buildings it
    // goes on, and the draw below runs over all 3.
    if (n < 1 || found.getBuildingCount() >= n) return false;
    const Battle::FindChrInfo& entry = found.getInfos()[static_cast<size_t>(kinds::favouringFront(n))];
    injectTargetPos = IXYH(entry.cell.x, entry.cell.y, 0);
    return true;
}

bool ChrParamValkyrie::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    // setInjectTargetPos stands last because it draws at random and overwrites the stored cell,
    // which should happen only when the skill can be used.
    if (!skill || !isUsefulSkill(info, kinds::kWhenShoot) || !setInjectTargetPos(info)) return false;
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    // The distance is signed and counts toward higher x, so a target level with the thrower or
    // behind it gives the near step. 64 bits keep the subtraction from overflowing.
    const int64_t d = static_cast<int64_t>(injectTargetPos.x) - myIPos.x;
    const int step = d >= kFarCells ? kStepFar : d >= 1 ? kStepMiddle : kStepNear;
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), step, 0, 0);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

bool ChrParamValkyrie::neoSkillProc(const DataBase::UnitInfo*) {
    // The spear goes to the cell chosen at the start, wherever the unit that stood there has moved
    // since.
    pushBackEvent(Event_AddBulletToCell::create(serverInstance, userID, chrID, kSpearBulletType, injectTargetPos));
    return true;
}

// The seal -----------------------------------------------------------------------------

bool ChrParamVenus::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info,
                                                  const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || !isUsefulSkill(info, kinds::kWhenShoot)) return false;
    if (!holdsUnits(*battleData, targets)) return false;
    // The values are fixed here, so a change of attack power during the wind-ups does not alter
    // the strike.
    sealPower = kinds::scaledPower(*this, skill->nskillAtkScale);
    sealFrames = skill->nskillFrame;
    sealPercent = skill->nskillParam1;
    decNeoSkillCount();
    skillAction = kKind;
    sealStep = kStepFirstWindUp;
    // The first hold outlasts the plain post-skill wait by kHoldBeyondPostWait to cover the
    // wind-up. neoSkillProc sets the hold anew after each step, so the last one counts from the
    // strike.
    kinds::holdThink(*this, clampToInt32(static_cast<int64_t>(skill->nskillPostWaitFrame) + kHoldBeyondPostWait));
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), kStepFirstWindUp, 0, 0);
    setNeoSkillWaitFrame(kFirstWindUpFrames);
    return true;
}

bool ChrParamVenus::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return false;
    skillAction = kKind;
    const auto action = static_cast<DataBase::NeoSkillAction>(kKind);
    if (sealStep == kStepFirstWindUp) {
        sealStep = kStepSecondWindUp;
        noticeNeoSkillEffect(action, kStepSecondWindUp, 0, 0);
        setNeoSkillWaitFrame(kSecondWindUpFrames);
    } else if (sealStep == kStepSecondWindUp) {
        // The step moves on before the strike, so a further call falls into the last branch and
        // cannot strike again.
        sealStep = kStepStruck;
        noticeNeoSkillEffect(action, kStepStruck, 0, 0);
        venusSealSkillProc(info);
    } else {
        return true;
    }
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    changeWaitFrameByConditionAfterSkillThink();
    return true;
}

void ChrParamVenus::venusSealSkillProc(const DataBase::UnitInfo*) {
    if (!battleData) return;
    const DataBase::AttackOfsArray& ofs = refShootOffsetArray();
    if (ofs.empty()) return;
    Battle::FindChrInfoArray found;
    // The search is centred on where the unit stands at the strike and takes in both land and sky.
    battleData->getCollision().enumerateEnemyToAttack(found, *this, myIPos, ofs,
                                                      FieldCollision::COLLICHECKBIT_LAND_OR_SKY);
    const auto action = static_cast<DataBase::NeoSkillAction>(kKind);
    for (unsigned id : kinds::idsOf(found)) {
        // Each unit is looked up by id at its turn, since an earlier blow in this loop may have
        // changed the field.
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        unit->damageToAttack(chrID, getMasterUnitID(), sealPower, static_cast<Battle::DmgType>(kStrikeDmgType), false,
                             false);
        // The damage has already landed here, so avoiding the skill only spares a unit the seal. A
        // unit ready to be erased gets neither the roll nor the condition.
        if (unit->isEnableErase()) continue;
        if (unit->isAvoidSkill(action, sealPercent)) {
            unit->noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 0, 0, 0);
        } else {
            unit->appendCondition(static_cast<DataBase::ConditionIndex>(kSealCondition), sealFrames, sealPercent);
        }
    }
}

}  // namespace BtlServer
