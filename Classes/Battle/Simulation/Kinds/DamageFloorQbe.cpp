/*
 * Damages enemies in an area around a landing cell, then carries a second area over the field
 * towards higher rows. start() must run first: it derives the powers, areas and countdowns from a
 * skill record. update() then fires the two landing passes on their own countdowns and steps the
 * sweep through qbeState. Both phases use damageOfRect() with a hit list each, and the sweep reads
 * the landing's list to tell who is being hit again.
 */
#include "Battle/Simulation/Kinds/DamageFloorQbe.h"

#include <cmath>

#include "Battle/Simulation/Kinds/FloorKind.h"

namespace BtlServer {

namespace {
constexpr int kDamageType = 2;
constexpr auto kCondition = static_cast<DataBase::ConditionIndex>(17);
}  // namespace

void DamageFloorQbe::start(const DataBase::UnitInfo* qbe, IXYH& cell) {
    const DataBase::MasterSkill* own = qbe ? qbe->getMasterSkill() : nullptr;
    const DataBase::MasterSkill& skill = own ? *own : floors::makerSkill(*this);
    landCountdown = getServerFrame_from_ClientSpeed(kLandDamageFrame);
    skyCountdown = getServerFrame_from_ClientSpeed(kSkyDamageFrame);
    landHitList.clear();
    sweepHitList.clear();
    landPower = floors::scaled(powAtk, skill.nskillAtkScale);
    sweepPower = floors::scaled(powAtk, skill.nskillParam4);
    // The repeat scale is a percentage of the sweep's: 80 and 50 give 40. The product is taken in
    // long long so that large values cannot overflow before the division.
    const long long again = static_cast<long long>(skill.nskillParam4) * skill.nskillParam5 / 100;
    sweepPowerAgain = floors::scaled(powAtk, static_cast<int>(again));
    skillLevel = qbe ? qbe->getSkillLevel() : makerNeoSkillLevel;
    isConditionOnce = skill.nskillParam6 == 1 ? 1 : 0;
    centre = cell;
    landArea.setWith4DigitNumber(static_cast<unsigned>(skill.nskillParam3));
    sweepArea.setWith4DigitNumber(static_cast<unsigned>(skill.nskillParam2));
    const int depth = battleData ? battleData->getFieldInfo().iDepth : 0;
    const int width = battleData ? battleData->getFieldWidth() : 0;
    noticeDamageFloorEffect(1, depth, width, sweepArea.back - sweepArea.front);
    qbeState = kStateLanded;
    stateFrames = 0;
    stepCountdown = getServerFrame_from_ClientSpeed(kMoveDamageWaitFrame);
}

void DamageFloorQbe::update() {
    if (!battleData || isErase) return;
    // A countdown fires once, on reaching 0, and one that starts at 0 never fires. Both are set
    // shorter than the wait before the sweep, so these passes still find the landing cell in
    // centre.
    if (landCountdown > 0 && --landCountdown == 0)
        damageOfRect(centre, landArea, landPower, landPower, true, true, false);
    if (skyCountdown > 0 && --skyCountdown == 0)
        damageOfRect(centre, landArea, landPower, landPower, true, false, true);
    if (floors::countdownActs(stepCountdown)) {
        switch (qbeState) {
        case kStateLanded:
            stepCountdown = 1;
            qbeState = kStateSweeping;
            break;
        case kStateSweeping: {
            const int row = static_cast<int>(std::floor(static_cast<float>(centre.y) + kMoveDamageDist));
            centre.set(centre.x, row, centre.h);
            damageOfRect(centre, sweepArea, sweepPower, sweepPowerAgain, false, true, true);
            // The last strike is at least 4 rows past the depth: from row 10 on a field 40 deep it
            // strikes rows 12 to 44 in 17 steps. Erasing waits for the next step.
            if (row >= battleData->getFieldInfo().iDepth + kMoveLengthFar) qbeState = kStateEnded;
            stepCountdown = kMoveDamageInterval;
            break;
        }
        case kStateEnded:
            noticeDamageFloorEffect(5, 0, 0, 0);
            isErase = true;
            break;
        default:
            break;
        }
    }
    ++stateFrames;
}

void DamageFloorQbe::damageOfRect(IXYH& cell, Battle::IChrSize& area, DataBase::PowerParam& power,
                                  DataBase::PowerParam& powerAgain, bool landingPass, bool hitGround, bool hitAir) {
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, cell, *this, area, false, nullptr);
    const DataBase::MasterData* md = BattleData::MDPtr();
    const DataBase::MasterSkill* record =
        md ? md->mMasterSkillArray.getMasterSkillWithNeoSkillAction(kKind, skillLevel) : nullptr;
    if (record && record->nskillAction != kKind) record = nullptr;
    std::vector<unsigned>& passList = landingPass ? landHitList : sweepHitList;
    for (unsigned id : floors::idsOf(found)) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || floors::contains(passList, id)) continue;
        // Only the sweep can repeat: a unit the landing hit takes powerAgain, and no second
        // condition when isConditionOnce is set.
        const bool repeat = !landingPass && floors::contains(landHitList, id);
        if (!unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        if (unit->flying ? !hitAir : !hitGround) continue;
        // Resistance keeps off the condition only; the damage below still falls.
        if (!(repeat && isConditionOnce) && !floors::resists(*unit, kKind))
            unit->appendConditionByMstSkill(kCondition, record);
        // Listed only after the tests above, so a flying unit passed over by the ground pass can
        // still be hit by the air pass.
        passList.push_back(id);
        unit->damageToAttack(chrID, makerUnitID, repeat ? powerAgain : power, floors::dmg(kDamageType), false,
                             false);
    }
}

}  // namespace BtlServer
