/*
 * Turns an attack into a timed rampage of several strikes and one final blow. The think step
 * copies the skill record into members and arms the first wait; after that neoSkillProc is driven
 * by those waits and rampageStep picks the strike phase (1) or the finish (2). Both phases gather
 * chr IDs first, then look each one up again and deal scaled damage.
 */
#include "Battle/Simulation/Kinds/ChrParamMinotaur.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamMinotaur::kKind); }

std::vector<unsigned> idsOf(const Battle::FindChrInfoArray& found) {
    std::vector<unsigned> ids;
    for (const Battle::FindChrInfo& entry : found.getInfos()) ids.push_back(entry.chrID);
    return ids;
}
}  // namespace

// Fills every rampage field before the first wait is set, because the later steps read only these
// members and not the skill record.
bool ChrParamMinotaur::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    decNeoSkillCount();
    skillAction = kKind;
    strikeCount = std::max(skill->nskillParam1, 1);
    strikesLeft = strikeCount;
    // A wide product stays in range: the record is outside data.
    const int64_t span = static_cast<int64_t>(skill->nskillParam2) * 6;
    // Dividing by one more than the strike count leaves a gap after the last strike. With
    // nskillParam1 5 and nskillParam2 30 the span is 180 and the interval 180 / 6 = 30; with 12
    // strikes and nskillParam2 2 it is 12 / 13 = 0, which ends the rampage below.
    strikeInterval = clampToInt32(span / (static_cast<int64_t>(strikeCount) + 1));
    strikePercent = skill->nskillParam3;
    finalPercent = skill->nskillAtkScale;
    noticeCountdown = kNoticeCountdown;
    strikeArea = skill->nskillParam4;
    finalArea = skill->nskillParam5;
    finalOffsetX = skill->nskillParam6;
    finalBlowCells = skill->nskillParam7;
    // Without a time to rampage in, the use is spent and nothing happens.
    if (skill->nskillParam2 < 1 || strikeInterval < 1) return false;
    setNeoSkillWaitFrame(kFirstFrame);
    kinds::holdThink(*this, clampToInt32(span + skill->nskillPostWaitFrame + kHoldExtraFrame));
    noticeNeoSkillEffect(action(), 0, 0, 0);
    rampageStep = 1;
    noticeCountdown = kNoticeCountdown;
    return true;
}

bool ChrParamMinotaur::neoSkillProc(const DataBase::UnitInfo* info) {
    if (!info) return false;
    if (rampageStep == 1) {
        minoProcLoop();
    } else if (rampageStep == 2) {
        minoProcFinish();
    }
    return true;
}

// Makes one strike per call and arms the next wait. The call that makes the last strike also moves
// on to step 2, so its wait is replaced by kFinalFrame.
void ChrParamMinotaur::minoProcLoop() {
    if (strikesLeft > 0) {
        minoAtkLoop();
        --strikesLeft;
        skillAction = kKind;
        setNeoSkillWaitFrame(strikeInterval);
        if (noticeCountdown > 0) {
            // Notice 1 goes out once, when the countdown crosses zero: from 15 with an interval of
            // 10 it goes 5, then -5, so the second strike sends it.
            noticeCountdown -= strikeInterval;
            if (noticeCountdown <= 0) noticeNeoSkillEffect(action(), 1, 0, 0);
        }
    }
    if (strikesLeft < 1) {
        rampageStep = 2;
        noticeNeoSkillEffect(action(), 2, 0, 0);
        skillAction = kKind;
        setNeoSkillWaitFrame(kFinalFrame);
    }
}

// Hits land units only. No hit list is kept, so an enemy that stays in reach is struck again each
// time.
void ChrParamMinotaur::minoAtkLoop() {
    if (!battleData) return;
    std::vector<unsigned> ids;
    if (strikeArea <= 0) {
        Battle::FindChrInfoArray found;
        enumerateEnemyToAttack(found, FieldCollision::GetCollisionCheckBitForCollisionLevel(getCollisionLevel()));
        ids = idsOf(found);
    } else {
        enumerateRangeEnemy(ids, false);
    }
    const DataBase::PowerParam power = kinds::scaledPower(*this, strikePercent);
    for (unsigned id : ids) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || !unit->isOnLand()) continue;
        unit->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
    }
}

void ChrParamMinotaur::minoProcFinish() {
    noticeNeoSkillEffect(action(), 2, 1, 0);
    minoAtkLast();
}

// Flying units take plain area damage here, while land units also get the knockback flag.
void ChrParamMinotaur::minoAtkLast() {
    if (!battleData) return;
    std::vector<unsigned> ids;
    if (finalArea <= 0) {
        Battle::FindChrInfoArray found;
        enumerateEnemyToAttack_LAND_SKY(found);
        ids = idsOf(found);
    } else {
        enumerateRangeEnemy(ids, true);
    }
    const DataBase::PowerParam power = kinds::scaledPower(*this, finalPercent);
    for (unsigned id : ids) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        if (!unit->isOnLand()) {
            unit->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkillArea, false, false);
            continue;
        }
        // The blow distance is set ahead of the damage call that asks for the knockback.
        if (finalBlowCells > 0) unit->setSkillBrowCell(finalBlowCells);
        unit->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, true, false);
    }
}

void ChrParamMinotaur::enumerateRangeEnemy(std::vector<unsigned>& out, bool final) const {
    out.clear();
    if (!battleData) return;
    Battle::IChrSize size;
    size.setWith4DigitNumber(static_cast<unsigned>(std::max(0, final ? finalArea : strikeArea)));
    IXYH pos(myIPos.x, myIPos.y, myIPos.h);
    // Only the final box is shifted along x; the sum is made in 64 bits and clamped so that a
    // large offset cannot wrap.
    if (final) pos.x = clampToInt32(static_cast<int64_t>(pos.x) + finalOffsetX);
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, pos, *this, size, false, nullptr);
    out = kinds::idsOf(found);
}

}  // namespace BtlServer
