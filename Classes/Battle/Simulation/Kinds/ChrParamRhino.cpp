/*
 * Winds up a charge, then hits and tosses the enemies in reach. The think step spends the use and
 * starts the wait; neoSkillProc later searches for targets afresh, so the units struck are those
 * in reach at that moment and not those that triggered the skill. Both steps take the skill by
 * kindNumber, as two kinds share the class.
 */
#include "Battle/Simulation/Kinds/ChrParamRhino.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
// The cancel of a unit tossed by the charge.
constexpr CancelType kCancelTossed = static_cast<CancelType>(12);
}  // namespace

bool ChrParamRhino::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                   const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kindNumber);
    if (!skill || targets.empty() || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    decNeoSkillCount();
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kindNumber), 1, 0, 0);
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    // Thinking is held for the wind-up plus the rest after it. The sum is made in 64 bits and
    // clamped, so large values cannot overflow.
    kinds::holdThink(*this, clampToInt32(static_cast<int64_t>(skill->nskillStartFrame) + skill->nskillPostWaitFrame));
    return true;
}

// Damages units first and then decides on the toss, one unit at a time.
bool ChrParamRhino::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kindNumber);
    if (!skill || !battleData) return false;
    DataBase::PowerParam power = getPowAtk();
    // A scale of 0 or less leaves the attack power as it is.
    if (skill->nskillAtkScale > 0) power.scaleWithPercent(skill->nskillAtkScale);
    Battle::FindChrInfoArray found;
    enumerateChrForAttackStart(found, info);
    // The ids are copied out and looked up again one by one, so a unit that is gone by its turn is
    // skipped.
    std::vector<unsigned> ids;
    for (const Battle::FindChrInfo& entry : found.getInfos()) ids.push_back(entry.chrID);
    const auto action = static_cast<DataBase::NeoSkillAction>(kindNumber);
    const int width = battleData->getFieldWidth();
    for (unsigned id : ids) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || !unit->isOnLand()) continue;
        unit->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkillToss, false, false);
        // A unit ready to be erased after the damage is not tossed.
        if (unit->isEnableErase()) continue;
        // Avoiding the skill spares a unit the stun and the toss, but not the damage dealt above.
        if (unit->isAvoidSkill(action, 0)) {
            unit->noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 0, 0, 0);
            continue;
        }
        unit->cancelAllAction(kCancelTossed);
        kinds::holdThink(*unit, clampToInt32(static_cast<int64_t>(skill->nskillParam1) + skill->nskillParam4 +
                                             skill->nskillParam6));
        unit->setInvincibleFrame(skill->nskillParam1);
        const IXYH& from = unit->getMyIPos();
        const int64_t x = static_cast<int64_t>(from.x) + skill->nskillParam3;
        // Keeps the landing column between 4 and width - 5. On a field 60 wide, a unit at 50
        // tossed by 8 would reach 58 and is put at 55. The lower bound is applied last, so it wins
        // on a very narrow field.
        const IXYH to(clampToInt32(std::max<int64_t>(kTossMinX, std::min<int64_t>(x, width - kTossMarginRight))),
                      from.y, from.h);
        // The start cell moves along with the unit, so both name the landing cell.
        unit->startMyIPos = to;
        unit->setMyPosAndCollision(to);
        unit->clearCollision();
        noticeNeoSkillEffect(action, 2, static_cast<int>(id), 0);
    }
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

}  // namespace BtlServer
