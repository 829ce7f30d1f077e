/*
 * Raises damage-floor pillars for two skills that share one pending step, pillarStep.
 * Initialization queues the summon pillar and the attack think queues the skill pillars, each with
 * a skill wait; neoSkillProc then builds what is queued and clears the step. A floor is created
 * through battleData, filled from the master skill row and only then announced. usedSummonPillar
 * is saved with the unit, so a resumed dragon does not raise its summon pillar again.
 */
#include "Battle/Simulation/Kinds/ChrParamBlueDragon.h"

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/DamageFloorPillar.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction dragon() { return static_cast<DataBase::NeoSkillAction>(ChrParamBlueDragon::kKind); }
constexpr int kDefaultPillarRadius = 3;

const DataBase::MasterSkill* summonPillarSkill(const DataBase::UnitInfo* info) {
    const DataBase::MasterData* md = BattleData::MDPtr();
    if (!md || !info) return nullptr;
    const DataBase::MasterSkill* skill = md->mMasterSkillArray.getMasterSkillWithNeoSkillAction(
        ChrParamBlueDragon::kSummonPillarKind, info->getSkillLevel());
    // A row that belongs to another action counts as no row.
    return skill && skill->nskillAction == ChrParamBlueDragon::kSummonPillarKind ? skill : nullptr;
}

// Reads the floor's current cell, so the floor must be in its place before this is called.
void announce(const ChrParam& unit, const DamageFloorParam& floor, int type) {
    BattleServerCmd::CmdCreateDamageFloor cmd(unit.getUserID(), floor.getChrID(), type, unit.getTeamIndexOfObj(),
                                              unit.getChrID(), -1, floor.getMyIPos(), unit.unitID);
    cmd.sendCmd(unit.getServerInstance());
}
}  // namespace

bool ChrParamBlueDragon::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool done = ChrParam::initWithUnitInfo(info);
    // Only the effect goes out here, with the default radius when there is no row. The floor
    // itself is made by neoSkillProc after the wait of 1, and the flag keeps a second
    // initialization from queuing another.
    if (!usedSummonPillar && kinds::skillOfKind(&info, kKind)) {
        pillarStep = kStepSummonPillar;
        skillAction = kKind;
        setNeoSkillWaitFrame(1);
        const DataBase::MasterSkill* pillar = summonPillarSkill(&info);
        noticeNeoSkillEffect(dragon(), 0, pillar ? pillar->nskillParam1 : kDefaultPillarRadius,
                             pillar ? pillar->nskillParam2 : kDefaultPillarRadius);
        usedSummonPillar = true;
    }
    return done;
}

// The step is cleared whether or not a floor could be made, so a failed pillar is not tried again.
bool ChrParamBlueDragon::neoSkillProc(const DataBase::UnitInfo* info) {
    if (pillarStep == kStepSummonPillar) {
        createSummonPillar(info);
    } else if (pillarStep == kStepSkillPillars) {
        createSkillPillar(info, 1);
        createSkillPillar(info, -1);
    }
    pillarStep = kStepNone;
    return true;
}

bool ChrParamBlueDragon::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    // Accepting an attack skill now would overwrite pillarStep, and the summon pillar still
    // waiting would be lost.
    if (pillarStep == kStepSummonPillar) return false;
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    skillAction = kKind;
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    noticeNeoSkillEffect(dragon(), 4, 0, 0);
    pillarStep = kStepSkillPillars;
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    decNeoSkillCount();
    return true;
}

void ChrParamBlueDragon::createSummonPillar(const DataBase::UnitInfo* info) {
    if (!battleData) return;
    DamageFloorParam* floor =
        battleData->createDamageFloor(userID, this, static_cast<DataBase::DamageFloorType>(kSummonPillarType));
    const DataBase::MasterSkill* s = summonPillarSkill(info);
    // The type test must come before the cast below, which is valid only for this kind of floor.
    if (!floor || floor->getDamageFloorType() != kSummonPillarType || !s) return;
    static_cast<DamageFloorBlueDragonStartPillar*>(floor)->setParameters(
        s->nskillParam1, s->nskillParam2, s->nskillParam3, s->nskillParam4, s->nskillParam5, s->nskillParam6,
        s->nskillParam7, s->nskillParam8);
    announce(*this, *floor, kSummonPillarType);
    kinds::holdThink(*this, s->nskillPostWaitFrame);
}

void ChrParamBlueDragon::createSkillPillar(const DataBase::UnitInfo* info, int direction) {
    const DataBase::MasterSkill* s = kinds::skillOfKind(info, kKind);
    if (!battleData || !s) return;
    DamageFloorParam* floor =
        battleData->createDamageFloor(userID, this, static_cast<DataBase::DamageFloorType>(kSkillPillarType));
    if (!floor || floor->getDamageFloorType() != kSkillPillarType) return;
    DataBase::PowerParam power = getPowAtk();
    // A scale of 0 or less leaves the full attack: 100 at a scale of 150 becomes 150, and at 0 it
    // stays 100.
    if (s->nskillAtkScale > 0) power.scaleWithPercent(s->nskillAtkScale);
    // A direction of 0 picks a side at random; neoSkillProc passes 1 and -1 to get one pillar each
    // way.
    if (direction == 0) direction = Util::Rand(2) == 0 ? -1 : 1;
    // The 3 taken from nskillParam7 matches the three cells the floor is set ahead of the dragon
    // below: a value of 10 is passed on as 7.
    static_cast<DamageFloorBlueDragonSkillPillar*>(floor)->setParameters(
        s->nskillParam1, s->nskillParam2, s->nskillParam3, s->nskillParam4, s->nskillParam5, s->nskillParam6,
        power.calculated, direction, s->nskillParam7 - 3, static_cast<float>(s->nskillParam8));
    floor->setMyPosAndCollision(IXYH(myIPos.x + 3, myIPos.y, myIPos.h));
    announce(*this, *floor, kSkillPillarType);
    kinds::holdThink(*this, s->nskillPostWaitFrame);
    // Sent for one direction only, so a pair of pillars gives a single effect.
    if (direction == 1) noticeNeoSkillEffect(dragon(), 8, s->nskillParam7, s->nskillParam8);
}

void ChrParamBlueDragon::cancelAllAction(CancelType type) {
    ChrParam::cancelAllAction(type);
    // Goes out on each cancel, whether or not a pillar was pending, with the cancel type as its
    // value.
    noticeNeoSkillEffect(dragon(), 7, static_cast<int>(type), 0);
}

// Works on either side of initWithUnitInfo: a flag set earlier stops the summon pillar from being
// queued, and one set later drops the step that was queued.
void ChrParamBlueDragon::setIndividualParameterByJson(const Json::Value& json) {
    kinds::readFlag(json, "mbUsedSummonPillar", usedSummonPillar);
    // A resumed dragon has had its summon pillar.
    if (usedSummonPillar && pillarStep == kStepSummonPillar) pillarStep = kStepNone;
}

void ChrParamBlueDragon::getIndividualParameterToJsonValue(Json::Value& json) const {
    json["mbUsedSummonPillar"] = usedSummonPillar;
}

}  // namespace BtlServer
