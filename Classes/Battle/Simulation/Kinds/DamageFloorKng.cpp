/*
 * Holds lifted enemies and then either throws them to a landing point, where enemies nearby take
 * damage, or sets them down again. Outside calls drive it: stepLift fills liftInfo and marks the
 * units as held, and stepThrow or stepLiftCancel follows. update does nothing while units are just
 * lifted; after a throw it deals the damage, waits, releases the units and ends, and after a
 * cancel it ends once the countdown is over. liftInfo, kngState and stepCountdown carry the state
 * between these calls, and units gone in the meantime are skipped.
 */
#include "Battle/Simulation/Kinds/DamageFloorKng.h"

#include "Battle/Simulation/Kinds/FloorKind.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kKngKind = 95;
constexpr int kLiftHoldFrames = 40;
constexpr int kCancelFrames = 30;
constexpr int kLandedFrames = 10;
constexpr int kDamageType = 14;
constexpr int kNeverChosenAbove = 99;
constexpr CancelType kCancelByLift = static_cast<CancelType>(17);
}  // namespace

// packed holds three groups of three decimal digits, the lowest for one lifted unit: 200150100
// gives 100, 150 and 200 percent for one, two and three.
int DamageFloorKng::damagePercent(int packed, int lifted) {
    switch (lifted) {
        case 1: return packed % 1000;
        case 2: return (packed / 1000) % 1000;
        case 3: return (packed / 1000000) % 1000;
        default: return 0;
    }
}

template <class Each>
void DamageFloorKng::forEachSpread(Each each) {
    // Row offsets by lifted count: two units go to -1 and 1, three to -2, 0 and 2. The count
    // includes units that have gone since, so the others keep their rows.
    static const int kSpread[3][3] = {{0, 0, 0}, {-1, 1, 0}, {-2, 0, 2}};
    const int count = liftInfo.getLiftCount();
    if (count < 1 || count > BattleChr::KngLiftInfo::kSlotCount) return;
    for (int slot = 0; slot < count; ++slot) each(slot, kSpread[count - 1][slot]);
}

bool DamageFloorKng::anyLiftedLeft() const {
    for (int slot = 0; slot < liftInfo.getLiftCount(); ++slot) {
        if (battleData && battleData->getChrParam(liftInfo.getChrID(slot))) return true;
    }
    return false;
}

void DamageFloorKng::end() {
    kngState = kEnded;
    noticeDamageFloorEffect(10, 0, 0, 0);
    isErase = true;
}

IXYH DamageFloorKng::clampToField(const IXYH& cell) const {
    // Starts as the given cell, which is also the answer when there is no battle data.
    IXYH clamped = cell;
    if (battleData) battleData->getCollision().isValidBattleFieldArea(cell, clamped, Battle::IChrSize(), 0);
    return clamped;
}

bool DamageFloorKng::stepLift(const DataBase::UnitInfo* kngUnit, const std::vector<unsigned>& candidates,
                              const IXYH& cell) {
    if (!kngUnit || !battleData) return false;
    const DataBase::MasterSkill& skill = floors::makerSkill(*this);
    liftCell = cell;
    liftInfo.Init(skill.nskillParam6);
    for (unsigned id : candidates) {
        if (liftInfo.isFull()) break;
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit) continue;
        unit->cancelAllAction(kCancelByLift);
        unit->removeAllChild();
        kinds::holdThink(*unit, kLiftHoldFrames);
        unit->setInvincibleFrame(kLiftHoldFrames);
        unit->clearCollision();
        // The floor's own ID marks the holder; stepThrow uses it to leave these units out of its
        // targets, and putting down or landing sets it back to 0.
        unit->heldState = static_cast<int32_t>(chrID);
        liftInfo.addChrID(id);
    }
    if (liftInfo.isEmpty()) {
        end();
        return false;
    }
    // Changes powAtk in place, so a second stepLift on the same floor would scale the power twice.
    powAtk.scaleWithPercent(damagePercent(skill.nskillParam7, liftInfo.getLiftCount()));
    kngState = kLifted;
    noticeDamageFloorEffect(3, static_cast<int>(liftInfo.getChrID(0)), static_cast<int>(liftInfo.getChrID(1)),
                            static_cast<int>(liftInfo.getChrID(2)));
    return true;
}

bool DamageFloorKng::stepLiftCancel() {
    if (!anyLiftedLeft()) {
        end();
        return false;
    }
    kngState = kCancelled;
    stepCountdown = kCancelFrames;
    noticeDamageFloorEffect(4, 0, 0, 0);
    forEachSpread([this](int slot, int dy) { liftCancelEnemy(slot, liftCell, dy); });
    return true;
}

void DamageFloorKng::liftCancelEnemy(int slot, IXYH& cell, int dy) {
    ChrParam* unit = battleData ? battleData->getChrParam(liftInfo.getChrID(slot)) : nullptr;
    if (!unit) return;
    // With liftCell at (10, 5) and two units lifted, they go to (8, 4) and (8, 6) before the
    // clamp.
    const IXYH to = clampToField(IXYH(cell.x - 2, cell.y + dy, cell.h));
    unit->setStartMyIPos(to);
    unit->setMyPosAndCollision(to);
    unit->clearCollision();
    kinds::holdThink(*unit, kLiftCancelMoveFrame + 5);
    unit->setInvincibleFrame(kLiftCancelMoveFrame + 5);
    unit->heldState = 0;
    noticeDamageFloorEffect(5, slot, to.x, to.y);
}

bool DamageFloorKng::stepThrow(const DataBase::UnitInfo* kngUnit, IXYH&, IXYH& kngCellOnEnemy) {
    if (!kngUnit || !battleData || !anyLiftedLeft()) {
        // A floor that has already ended is not ended again, so notice 10 is not sent twice.
        if (battleData && !isErase) end();
        return false;
    }
    const DataBase::MasterSkill& skill = floors::makerSkill(*this);
    const int width = battleData->getFieldWidth();
    kngState = kThrown;
    stepCountdown = getServerFrame_from_ClientSpeed(kFlyingFrame);
    blastRadiusX = skill.nskillParam4;
    blastRadiusY = skill.nskillParam5;
    IXYH landing(kngCellOnEnemy.x - skill.nskillParam1, kngCellOnEnemy.y, 0);

    std::vector<Object*> found;
    const Battle::IChrSize box(skill.nskillParam2, skill.nskillParam2, skill.nskillParam3, skill.nskillParam3);
    // landing is kept in the enemies' x, which runs opposite to this floor's, hence the mirrored
    // cell: in a field 40 wide, landing x 12 is searched at 40 - 1 - 12 = 27.
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, IXYH(width - 1 - landing.x, landing.y, 0), *this, box,
                                                    false, nullptr);
    std::vector<unsigned> kept;
    int lowest = kNeverChosenAbove + 1;
    for (unsigned id : floors::idsOf(found)) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying ||
            floors::resists(*unit, kKngKind) || unit->heldState == static_cast<int32_t>(chrID) || !unit->getUnitInfo())
            continue;
        const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
        const int priority = master ? master->antiKngPriorityPer : 0;
        if (priority > kNeverChosenAbove) continue;
        // The lowest value wins and ties are kept for the random pick: 50, 20, 20 leaves the two
        // with 20. Starting at 100 lets a 99 still count, and a unit without a parameter record
        // counts as 0.
        if (priority < lowest) {
            lowest = priority;
            kept.clear();
        }
        if (priority == lowest) kept.push_back(id);
    }
    if (!kept.empty()) {
        const ChrParam* chosen = battleData->getChrParam(kept[static_cast<size_t>(Util::Rand(static_cast<int>(kept.size())))]);
        landing = IXYH(chosen->getMyIPos().x - 1, chosen->getMyIPos().y, 0);
    }
    landing = clampToField(landing);
    landingCentre = IXYH(width - 1 - landing.x, landing.y, landing.h);
    noticeDamageFloorEffect(6, kFlyingFrame, 0, 0);
    forEachSpread([this, &landing](int slot, int dy) { throwEnemy(slot, landing, dy); });
    return true;
}

void DamageFloorKng::throwEnemy(int slot, IXYH& cell, int dy) {
    ChrParam* unit = battleData ? battleData->getChrParam(liftInfo.getChrID(slot)) : nullptr;
    if (!unit) return;
    const IXYH to = clampToField(IXYH(cell.x, cell.y + dy, cell.h));
    // Later slots are held longer: slot 0 gives 30 + 10 + 10 = 50 and slot 2 gives 56, before the
    // conversion to server frames.
    const int frames = getServerFrame_from_ClientSpeed(kFlyingFrame + slot * kThrowWaitFrame + kLastJumpFrame + 10);
    kinds::holdThink(*unit, frames);
    unit->setInvincibleFrame(frames);
    unit->setStartMyIPos(to);
    unit->setMyPosAndCollision(to);
    unit->clearCollision();
    noticeDamageFloorEffect(7, slot, to.x, to.y);
}

void DamageFloorKng::update() {
    if (!battleData || isErase) return;
    if (!floors::countdownActs(stepCountdown)) return;
    switch (kngState) {
        case kThrown:
            kngState = kLanded;
            stepCountdown = kLandedFrames;
            damageOfCircle();
            break;
        case kLanded:
            // Thrown units stay marked as held through the landing wait and are freed just before
            // the floor ends.
            for (int slot = 0; slot < BattleChr::KngLiftInfo::kSlotCount; ++slot) {
                if (ChrParam* unit = battleData->getChrParam(liftInfo.getChrID(slot))) unit->heldState = 0;
            }
            end();
            break;
        case kCancelled:
            end();
            break;
        default:
            break;
    }
}

void DamageFloorKng::damageOfCircle() {
    for (unsigned id : floors::enemiesInCircle(*this, landingCentre, static_cast<float>(blastRadiusX),
                                               static_cast<float>(blastRadiusY))) {
        Object* target = battleData->getObject(id);
        if (!target) continue;
        if (const ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || floors::resists(*unit, makerNeoSkillAction) ||
                unit->flying)
                continue;
        } else if (!target->castBuildingParam()) {
            // Neither unit nor building, so it takes no damage; buildings skip the unit checks
            // above.
            continue;
        }
        target->damageToAttack(chrID, makerUnitID, powAtk, floors::dmg(kDamageType), false, false);
    }
}

}  // namespace BtlServer
