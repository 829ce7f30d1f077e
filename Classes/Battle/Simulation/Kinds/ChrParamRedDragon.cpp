/*
 * Drives two fires through one skill wait and one step field, and picks which level the normal
 * attack strikes. Initialisation arms the opening fire and the attack skill arms the other;
 * neoSkillProc reads fireStep to tell them apart, and both go through startDamageFloor.
 * Separately, attackMode is set when an attack looks for targets and is read again when the attack
 * lands.
 */
#include "Battle/Simulation/Kinds/ChrParamRedDragon.h"

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/DamageFloorBurning.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamRedDragon::kKind); }
constexpr int kAfterFrames = 20;
constexpr int kStartStepFrame = 4;
constexpr int kChosenEffectParam = 18;
}  // namespace

// Arms the opening fire when the unit has this skill: neoSkillProc finds kFireStepOpening after
// kOpeningFireFrame frames and lights it.
bool ChrParamRedDragon::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool made = ChrParam::initWithUnitInfo(info);
    if (kinds::skillOfKind(&info, kKind)) {
        fireStep = kFireStepOpening;
        skillAction = kKind;
        setNeoSkillWaitFrame(kOpeningFireFrame);
    }
    return made;
}

// Takes the first id in the list that can be attacked and does not avoid the skill; the order of
// targets therefore decides. Nothing burns yet: the cell is stored and neoSkillProc lights it
// after nskillStartFrame.
bool ChrParamRedDragon::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                      const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    const ChrParam* chosen = nullptr;
    for (unsigned id : targets) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->isAvoidSkill(action(), 0)) continue;
        chosen = unit;
        break;
    }
    if (!chosen) return false;
    targetChrID = chosen->getChrID();
    // The cell is fixed now, so an enemy that walks off during the start frames leaves the fire
    // behind at its old spot.
    const IXYH seen = kinds::seenBy(*this, *chosen);
    targetX = seen.x;
    targetY = seen.y;
    fireStep = kFireStepSkill;
    skillAction = kKind;
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    noticeNeoSkillEffect(action(), 2, kChosenEffectParam, 0);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

// Moves the step to its Done value before lighting, so a further call does not light the same fire
// twice.
bool ChrParamRedDragon::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return true;
    if (fireStep == kFireStepOpening) {
        fireStep = kFireStepOpeningDone;
        skillAction = kKind;
        noticeNeoSkillEffect(action(), 1, info->getLevel(), 0);
        // nskillParam1 packs two numbers of two digits. For 1234 the opening fire gets 12 and the
        // skill fire 34; for 34 the upper part is 0 and both get 34.
        const int upper = skill->nskillParam1 / 100 % 100;
        const int k = upper > 0 ? upper : skill->nskillParam1 % 100;
        startDamageFloor(0, 0, skill->nskillParam5, skill->nskillParam6, skill->nskillParam4, k, skill->nskillFrame,
                         kAfterFrames, kStartStepFrame);
    } else if (fireStep == kFireStepSkill) {
        // The use is spent here, when the fire is lit, and not for the opening fire.
        decNeoSkillCount();
        fireStep = kFireStepSkillDone;
        skillAction = kKind;
        noticeNeoSkillEffect(action(), 3, targetX, targetY);
        // startDamageFloor wants an offset from the unit, so its own cell is taken off the stored
        // target. The unit at x 10 with a target at x 25 passes 15, which is added back to its
        // position there.
        startDamageFloor(Battle::satAdd(targetX, -myIPos.x), Battle::satAdd(targetY, -myIPos.y), skill->nskillParam2,
                         skill->nskillParam3, skill->nskillParam7, skill->nskillParam1 % 100, skill->nskillParam8,
                         kAfterFrames, kStartStepFrame);
    }
    return true;
}

// Returns false without a battle or when the created floor is not of kFloorType, which the cast
// below depends on. Mind the order of the arguments: a9 is handed to Start ahead of a5.
bool ChrParamRedDragon::startDamageFloor(int dx, int dy, int a3, int a4, int a5, int a6, int a7, int a8, int a9) {
    if (!battleData) return false;
    DamageFloorParam* floor =
        battleData->createDamageFloor(userID, this, static_cast<DataBase::DamageFloorType>(kFloorType));
    if (!floor || floor->getDamageFloorType() != kFloorType) return false;
    auto* fire = static_cast<DamageFloorBurning2*>(floor);
    const IXYH at(Battle::satAdd(myIPos.x, dx), Battle::satAdd(myIPos.y, dy), myIPos.h);
    // The command carries the final cell and the sum a7 + a8, for example 100 + 20 = 120, whereas
    // Start takes the offset and the two numbers apart.
    BattleServerCmd::CmdCreateDamageFloor cmd(userID, fire->getChrID(), kFloorType, getTeamIndexOfObj(), chrID,
                                              Battle::satAdd(a7, a8), at, 0);
    cmd.sendCmd(serverInstance);
    // The fire moves itself from its maker's cell by the offset.
    fire->Start(dx, dy, a3, a4, a9, a5, a6, a7, a8);
    return true;
}

// Leaves the list as the base search filled it and records the mode for the rest of the attack.
// Ground is set first, so an empty list or a missing best target falls back to it.
int ChrParamRedDragon::enumerateChrForAttackStart(Battle::FindChrInfoArray& list, const DataBase::UnitInfo*) {
    const int count = enumerateEnemyToAttack_LAND_SKY(list);
    attackMode = kModeGround;
    if (count <= 0 || !battleData) return count;
    if (list.isTargetBuilding()) {
        attackMode = kModeBuildings;
        return count;
    }
    // The best target is looked up after the empty list has been turned away, since the index
    // needs an entry.
    const ChrParam* best = battleData->getChrParam(list[getBestTargetIndex(list)].chrID);
    if (best && best->flying) attackMode = kModeFlying;
    return count;
}

// Uses the mode chosen at the start, so a target that takes off or lands in between does not
// change the level struck. Ground and building modes share the same level.
int ChrParamRedDragon::enumerateChrForAttackHit(Battle::FindChrInfoArray& list, const DataBase::UnitInfo*) {
    return enumerateChrForAttackHitOnLevel(list, attackMode == kModeFlying);
}

void ChrParamRedDragon::cancelAllAction(CancelType type) {
    ChrParam::cancelAllAction(type);
    noticeNeoSkillEffect(action(), 4, type, 0);
}

}  // namespace BtlServer
