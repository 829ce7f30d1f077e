/*
 * Fires a beam that grows step by step along the ground in place of an attack. The think step
 * rolls power and length and arms the first wait; each neoSkillProc call then damages a longer
 * area and arms the next. beamLength doubles as the busy flag, and hitList keeps one beam from
 * hitting a target twice.
 */
#include "Battle/Simulation/Kinds/ChrParamNyanko.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamNyanko::kKind); }
constexpr int kBeamAhead = 2;
constexpr int kDefaultSmokeLimit = 3;
}  // namespace

// Frame marks of the beam steps; the difference between neighbours is the wait between two steps.
const int ChrParamNyanko::kBeamTable[kTableSize] = {18, 22, 26, 30, 34, 38, 42, 45, 48, 51, 54,
                                                    57, 59, 61, 62, 63, 64, 65, 66, 67, 68, 68};

int ChrParamNyanko::strengthClass(int percent, int least, int most) {
    const int64_t span = static_cast<int64_t>(most) - least;
    // An empty range would divide by zero below, so it counts as middle.
    if (span < 1 || percent < least) return kClassMiddle;
    // Place in the range as a percent: from 100 to 200, a power of 125 gives 25 (weak), 150 is
    // middle and 175 gives 75 (strong).
    const int64_t q = (static_cast<int64_t>(percent) - least) * 100 / span;
    if (q <= 25) return kClassWeak;
    if (q > 74) return kClassStrong;
    return kClassMiddle;
}

bool ChrParamNyanko::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    // A beam is still running: no use is spent and the attack is not replaced.
    if (beamLength > 0) {
        kinds::holdThink(*this, kBusyWait);
        return false;
    }
    smokeLimit = Battle::GetMasterBattleValueGetInt(BattleData::MDPtr(), "BTLCHR_NBEAM_SMOKE_LIMIT", kDefaultSmokeLimit);
    // satAdd keeps the added 1 from overflowing when the record holds the largest int.
    powerPercent = Util::Rand(skill->nskillParam3, Battle::satAdd(skill->nskillAtkScale, 1));
    const int strength = strengthClass(powerPercent, skill->nskillParam3, skill->nskillAtkScale);
    // At least 1, since 0 would mean that no beam is running.
    beamLength = std::max(Util::Rand(skill->nskillParam1, Battle::satAdd(skill->nskillParam2, 1)), 1);
    stepsDone = 0;
    hitList.clear();
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(kStartFrame);
    kinds::holdThink(*this, kThinkWait);
    noticeNeoSkillEffect(action(), 0, kBeamTable[std::min(beamLength, kTableSize) - 1], strength);
    return true;
}

bool ChrParamNyanko::neoSkillProc(const DataBase::UnitInfo* info) {
    if (!info) return false;
    if (beamLength <= 0) return true;
    const int done = stepsDone;
    stepsDone = done + 1;
    const int rows = done >= 2 ? 1 : 2;
    const IXYH origin(Battle::satAdd(myIPos.x, kBeamAhead), myIPos.y, myIPos.h);
    noticeNeoSkillEffect(action(), 1, done + 2, smokeLimit);
    // The origin stays fixed while the first size value grows with the step, so each area covers
    // the earlier ones again. The first two steps use 2 rows, later ones 1.
    damageOfBeam(origin, Battle::IChrSize(done, 2, rows, rows));
    if (stepsDone < beamLength) {
        skillAction = kKind;
        // After the first step the wait is 22 - 18 = 4. The table ends in two equal marks, so the
        // wait is held at 1 or more, and past the table it is 1.
        const int wait = stepsDone >= 1 && stepsDone <= kTableSize - 1
                             ? std::max(kBeamTable[stepsDone] - kBeamTable[stepsDone - 1], 1)
                             : 1;
        setNeoSkillWaitFrame(wait);
    } else {
        stepsDone = 0;
        // Frees the unit for its next beam.
        beamLength = 0;
    }
    return true;
}

void ChrParamNyanko::damageOfBeam(const IXYH& origin, const Battle::IChrSize& size) {
    if (!battleData) return;
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, origin, *this, size, true, nullptr);
    DataBase::PowerParam power = kinds::scaledPower(*this, powerPercent);
    for (unsigned id : kinds::idsOf(found)) {
        Object* target = battleData->getObject(id);
        if (!target || !kinds::joinHitList(hitList, id)) continue;
        // Objects that are not characters skip these tests and take the damage directly.
        if (ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying || unit->isAvoidSkill(action(), 0))
                continue;
        }
        target->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
    }
}

// The notice follows the base cancel and is sent whether or not a beam is running.
void ChrParamNyanko::cancelAllAction(CancelType type) {
    ChrParam::cancelAllAction(type);
    noticeNeoSkillEffect(action(), 2, 0, 0);
}

}  // namespace BtlServer
