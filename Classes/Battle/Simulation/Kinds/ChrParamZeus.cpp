/*
 * Swaps an attack for a delayed area strike and widens the unit's normal target search to land and
 * sky. The think step stores the radii and offset of the area in members, and the skill procedure
 * reads them when the delay ends, so the strike uses the values of the moment it was chosen. The
 * strike then treats two groups in turn: enemies lose good conditions and take damage, friends
 * lose bad ones.
 */
#include "Battle/Simulation/Kinds/ChrParamZeus.h"

#include <algorithm>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
constexpr DataBase::ConditionIndex kCharmed = static_cast<DataBase::ConditionIndex>(8);
constexpr DataBase::NeoSkillAction kAction = static_cast<DataBase::NeoSkillAction>(ChrParamZeus::kKind);
}  // namespace

int ChrParamZeus::enumerateChrForAttackStart(Battle::FindChrInfoArray& list, const DataBase::UnitInfo*) {
    attackAim = 0;
    return enumerateEnemyToAttack(list, FieldCollision::COLLICHECKBIT_BOTH_LAND_AND_SKY);
}

int ChrParamZeus::enumerateChrForAttackHit(Battle::FindChrInfoArray& list, const DataBase::UnitInfo*) {
    return enumerateEnemyToAttack(list, FieldCollision::COLLICHECKBIT_BOTH_LAND_AND_SKY);
}

bool ChrParamZeus::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                  const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    // The x radius comes from the second value and the y radius from the first. The minimum of 1
    // keeps both positive after the trim: 1 becomes 0.75.
    zeusRadiusX = std::max(skill->nskillParam2, 1);
    zeusRadiusY = std::max(skill->nskillParam1, 1);
    zeusOffsetX = std::max(skill->nskillParam3, 1);
    bool units = false;
    bool reachable = false;
    for (unsigned id : targets) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (!unit) continue;
        units = true;
        reachable = reachable || unit->isTargetOfAttack(static_cast<int>(chrID));
    }
    // Refuses when units were found but none of them may be attacked. A list that resolves to no
    // unit at all passes, and the skill still starts.
    if (units && !reachable) return false;
    skillAction = kKind;
    noticeNeoSkillEffect(kAction, kStepChosen, 0, 0);
    setNeoSkillWaitFrame(kStrikeDelay);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

bool ChrParamZeus::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return false;
    noticeNeoSkillEffect(kAction, zeusRadiusX, zeusRadiusY, zeusOffsetX);
    BattleServerCmd::CmdSystemNotice flash(kFlashEvent, static_cast<int>(chrID));
    flash.sendCmd(serverInstance);

    DataBase::PowerParam power = getPowAtk();
    if (skill->nskillAtkScale > 0) power.scaleWithPercent(skill->nskillAtkScale);
    const IXYH centre(clampToInt32(static_cast<int64_t>(myIPos.x) + zeusOffsetX), myIPos.y, myIPos.h);
    const float rx = static_cast<float>(zeusRadiusX) - kRadiusTrim;
    const float ry = static_cast<float>(zeusRadiusY) - kRadiusTrim;
    std::vector<Object*> enemies;
    std::vector<Object*> friends;
    battleData->enumerateChrParamOfOverlapCircle(enemies, centre, *this, rx, ry, true, nullptr);
    battleData->enumerateFriendParamOfOverlapCircle(friends, centre, *this, rx, ry, true, nullptr);
    // The notices are already out by now, so clients see the lightning even when it touches
    // nobody.
    if (enemies.empty() && friends.empty()) return false;
    // Ids are kept instead of pointers, and each is looked up again at its turn, so an object that
    // one strike removes is skipped later in the loop.
    const std::vector<unsigned> enemyIDs = kinds::idsOf(enemies);
    const std::vector<unsigned> friendIDs = kinds::idsOf(friends);

    for (unsigned id : enemyIDs) {
        Object* target = battleData->getObject(id);
        if (!target) continue;
        if (ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
            // Avoiding the skill does not help a ghost in its lasting state: it is still struck,
            // and loses that state just below.
            if (unit->isAvoidSkill(kAction, 0) && !kinds::isGhostInLastingState(*unit)) continue;
            // Conditions go before the damage, so the blow meets the unit without them.
            unit->removeAllGoodCondition();
            unit->removeConditionSkill(kinds::kOwnLastingState);
        }
        target->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
    }
    bool charmLifted = false;
    for (unsigned id : friendIDs) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        unit->removeAllBadCondition();
        // A unit that has switched sides frees itself only if the area also reached a friend with
        // the same unit id. The removal waits until the friend loop is done.
        if (unit->unitID == unitID && isSwitchSide()) charmLifted = true;
    }
    if (charmLifted) removeCondition(kCharmed);
    return true;
}

}  // namespace BtlServer
