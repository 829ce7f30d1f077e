/*
 * Walks a figure cell by cell towards one target, strikes once on contact and is then erased.
 * InitUncle() sets reach and timings by type, and update() runs the current state. updateMove()
 * asks updateHit() about contact, enumerateAttackHit() fixes the victims and their effects in
 * attackList, and goAttack() applies them, at once or some frames later. The list must be built
 * before sendAttack(), which reports the counts gathered with it. When life runs out, the target
 * is lost or the way stays blocked, goHome() ends the walk.
 */
#include "Battle/Simulation/Kinds/DamageFloorUncle.h"

#include <algorithm>

#include "Battle/Simulation/Kinds/FloorKind.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kFirstWait = 5;
constexpr int kStrikeWait = 8;
constexpr int kMostBlockedSteps = 5;
constexpr int kDamageType = 2;
constexpr int kInitParam = 8;
constexpr int kLeftMargin = 2;
constexpr int kRightMargin = 3;

// attackToEnemy() picks the row by effect minus the charm type: effect 4 uses the third row,
// damage type 6.
struct ConditionRow {
    int action;
    DataBase::ConditionIndex condition;
    int damageType;
};
// By effect 2 to 6: charm, paralysis, poison, sleep, seal.
const ConditionRow kRows[] = {
    {9, DataBase::CONDITION_CHARM, 12},   {5, DataBase::CONDITION_PARALY, 10},   {1, DataBase::CONDITION_POISON, 6},
    {2, DataBase::CONDITION_SLEEP, 7},    {43, DataBase::CONDITION_NO_SKILL, 19},
};

int sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
}  // namespace

void DamageFloorUncle::InitUncle(BattleChr::UncleType type, unsigned target, const DataBase::UnitInfo*) {
    const DataBase::MasterSkill& skill = floors::makerSkill(*this);
    uncleType = type;
    targetChrID = target;
    hitChrID = 0;
    blockedCount = 0;
    normalAtkScale = 100;
    heavyAtkScale = floors::battleValue("BTLCHR_UNCLE_HOUSE_RED_ATK_SCALE", 150);
    statusAtkScale = skill.nskillAtkScale;
    // Counted down while waiting and walking, not while striking: 3 frames allow three updates,
    // and the fourth sends it home.
    lifeFrames = skill.nskillFrame;
    sendInit();
    normalMoveFrame = floors::battleValue("BTLCHR_UNCLE_HOUSE_NORMAL_MOVE_SPEED", 10);
    returnMoveFrame = floors::battleValue("BTLCHR_UNCLE_HOUSE_RETURN_MOVE_SPEED", 5);
    avoidMoveFrame = floors::battleValue("BTLCHR_UNCLE_HOUSE_AVOID_MOVE_SPEED", 10);
    stepCountdown = kFirstWait;
    if (type == BattleChr::UNCLE_TYPE_RED) {
        isSingleTarget = false;
        attackRadius = floors::battleValue("BTLCHR_UNCLE_HOUSE_RED_ATK_SIZE", 2);
    } else if (type == BattleChr::UNCLE_TYPE_RARE) {
        isSingleTarget = false;
        attackRadius = skill.nskillParam1;
        isAttackFlying = true;
    } else {
        isSingleTarget = true;
        attackRadius = 0;
    }
    uncleState = kReady;
}

void DamageFloorUncle::update() {
    if (!battleData) return;
    switch (uncleState) {
        case kReady: updateReady(); break;
        case kWalking: updateMove(); break;
        case kStriking: updateAttack(); break;
        // goHome() leaves the erasing to this later update, so the return notice goes out one
        // update before it.
        case kGoingHome:
        case kDone: isErase = true; break;
        default: break;
    }
}

void DamageFloorUncle::updateReady() {
    if (--lifeFrames < 0) {
        goHome();
        return;
    }
    if (!floors::countdownActs(stepCountdown)) return;
    stepCountdown = 1;
    uncleState = kWalking;
}

void DamageFloorUncle::updateMove() {
    if (--lifeFrames < 0) {
        goHome();
        return;
    }
    if (!floors::countdownActs(stepCountdown)) return;
    stepCountdown = normalMoveFrame;
    const ChrParam* target = battleData->getChrParam(targetChrID);
    // A target that is now on this side counts as lost.
    if (!target || target->getTeamIndexOfObj() == teamIndex) {
        goHome();
        return;
    }
    const int hit = updateHit();
    if (hit == 1) {
        enumerateAttackHit(myIPos);
        goAttack();
        sendAttack(true);
        uncleState = kDone;
        return;
    }
    const IXYH targetCell = target->getMyIPosOnEnemy();
    // The target is in reach but not overlapped: victims are picked around its cell now, the
    // damage waits 8 frames, and the code below still works out one last step.
    if (hit == 2) {
        enumerateAttackHit(targetCell);
        sendAttack(false);
        stepCountdown = kStrikeWait;
        uncleState = kStriking;
    }
    int dx = 0;
    int dy = 0;
    // The cell it stands on is tested, not the next one, so it can enter a building cell and then
    // works its way towards lower rows.
    if (isBuilding(myIPos)) {
        ++blockedCount;
        // A strike's wait must not be overwritten, since updateAttack() runs on it.
        if (uncleState != kStriking) stepCountdown = avoidMoveFrame;
        dy = -1;
    } else {
        blockedCount = 0;
        const int ddx = targetCell.x - myIPos.x;
        const int ddy = targetCell.y - myIPos.y;
        // A forward step turns diagonal only when the rows left exceed the columns left: 4 columns
        // and 3 rows give (1, 0), 2 columns and -5 rows give (1, -1). With no columns ahead x goes
        // back by one, and y follows the target's row.
        if (ddx > 0) {
            dx = 1;
            dy = std::abs(ddy) > ddx ? sign(ddy) : 0;
        } else {
            dx = -1;
            dy = sign(ddy);
        }
    }
    // Only blocked steps in a row count, as a free cell resets the number; the sixth sends it
    // home.
    if (blockedCount > kMostBlockedSteps) {
        goHome();
        return;
    }
    const FieldCollision& grid = battleData->getCollision();
    const int width = grid.getWidth();
    const int depth = grid.getHeight();
    // On a field 60 wide the columns stay within 2 and 57. The left margin is applied last, so it
    // wins on a very narrow field.
    const IXYH next(std::max(kLeftMargin, std::min(myIPos.x + dx, width - kRightMargin)),
                    std::max(0, std::min(myIPos.y + dy, depth - 1)), myIPos.h);
    setMyPosAndCollision(next);
    // The countdown goes along as the time until the next action, so it must already hold this
    // step's wait.
    sendMove(next, stepCountdown);
}

void DamageFloorUncle::updateAttack() {
    if (!floors::countdownActs(stepCountdown)) return;
    goAttack();
    uncleState = kDone;
}

// Gives 1 when it overlaps a unit, 2 when its target is only found by the query with the 1, 1, 1,
// 1 body, and 0 otherwise. An overlap wins even if the target was found earlier in the list.
int DamageFloorUncle::updateHit() {
    std::vector<Object*> found;
    const Battle::IChrSize body(1, 1, 1, 1);
    setChrSize(body);
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, myIPos, *this, body, false, nullptr);
    setChrSize(Battle::IChrSize());
    int result = 0;
    for (unsigned id : floors::idsOf(found)) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || (unit->flying && !isHitFlying)) continue;
        hitChrID = id;
        if (isOverlapCollision(unit)) return 1;
        if (id == targetChrID) result = 2;
    }
    return result;
}

bool DamageFloorUncle::isBuilding(const IXYH& cell) const {
    return battleData && battleData->isBuildingInterfereToMove(cell, getCollisionLevel());
}

// Asked again at the moment of the strike, since after the wait a unit may have changed side,
// taken off or stopped being a target.
bool DamageFloorUncle::isStrikable(const Object& object) const {
    if (const ChrParam* unit = object.castChrParam())
        return unit->getTeamIndexOfObj() != teamIndex && unit->isTargetOfAttack(static_cast<int>(chrID)) &&
               (!unit->flying || isAttackFlying);
    return object.castBuildingParam() && object.isBuildingDamagedInAttackSkill();
}

void DamageFloorUncle::enumerateAttackHit(const IXYH& centre) {
    const float radius = static_cast<float>(attackRadius);
    std::vector<unsigned> ids = floors::enemiesInCircle(*this, centre, radius, radius);
    // A small circle, such as radius 0, may miss the unit that was met, so it is added by its id.
    if (hitChrID != 0 && !floors::contains(ids, hitChrID) && battleData->getObject(hitChrID)) ids.push_back(hitChrID);
    clearHitCount();
    attackList.clear();
    if (isSingleTarget) {
        Object* chosen = nullptr;
        // The unit that was met is preferred; failing it, the last one that passes the tests is
        // taken.
        for (unsigned id : ids) {
            ChrParam* unit = battleData->getChrParam(id);
            if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || (unit->flying && !isAttackFlying))
                continue;
            chosen = unit;
            if (id == hitChrID) break;
        }
        if (chosen) addAttackInfo(chosen);
        return;
    }
    for (unsigned id : ids) {
        Object* object = battleData->getObject(id);
        if (!object) continue;
        if (const ChrParam* unit = object->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || (unit->flying && !isAttackFlying)) continue;
        } else if (!object->isBuildingDamagedInAttackSkill()) {
            continue;
        }
        addAttackInfo(object);
    }
}

void DamageFloorUncle::addAttackInfo(Object* object) {
    // The rare type draws an effect for each victim here and not at the strike, so the counts sent
    // beforehand match what is tried later.
    const int effect = uncleType == BattleChr::UNCLE_TYPE_RARE ? Util::Rand(7) : uncleType;
    attackList.push_back(AttackInfo{object->getChrID(), effect});
    addHitCount(static_cast<BattleChr::UncleType>(effect));
}

void DamageFloorUncle::goAttack() {
    for (AttackInfo& entry : attackList) attackToEnemy(entry);
}

void DamageFloorUncle::attackToEnemy(AttackInfo& entry) {
    Object* object = battleData->getObject(entry.chrID);
    if (!object || !isStrikable(*object)) return;
    int scale = normalAtkScale;
    int type = kDamageType;
    ChrParam* unit = object->castChrParam();
    if (entry.effect == BattleChr::UNCLE_TYPE_RED) {
        scale = heavyAtkScale;
    } else if (entry.effect >= BattleChr::UNCLE_TYPE_CHARM && entry.effect <= BattleChr::UNCLE_TYPE_SEAL) {
        // This scale holds even when the condition is resisted or the object is a building; only
        // the damage type then stays the plain one.
        scale = statusAtkScale;
        bool took = false;
        if (unit) {
            switch (entry.effect) {
                case BattleChr::UNCLE_TYPE_CHARM: took = appendConditionCharm(*unit); break;
                case BattleChr::UNCLE_TYPE_PARALY: took = appendConditionParaly(*unit); break;
                case BattleChr::UNCLE_TYPE_POISON: took = appendConditionPoison(*unit); break;
                case BattleChr::UNCLE_TYPE_SLEEP: took = appendConditionSleep(*unit); break;
                default: took = appendConditionSealSkill(*unit); break;
            }
        }
        if (took) type = kRows[entry.effect - BattleChr::UNCLE_TYPE_CHARM].damageType;
    }
    object->damageToAttack(chrID, makerUnitID, floors::scaled(getPowAtk(), scale), floors::dmg(type), false, false);
}

// Tells whether the condition was given. A resisting unit gets just a notice; otherwise duration
// and percentage come from this action's record at the maker's level.
bool DamageFloorUncle::tryCondition(ChrParam& unit, int action, DataBase::ConditionIndex condition) {
    if (floors::resists(unit, action)) {
        unit.noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 0, 0, 0);
        return false;
    }
    const DataBase::MasterSkill& skill = floors::skillAtMakerLevel(*this, action);
    unit.appendCondition(condition, skill.nskillFrame, skill.nskillEffectivePercent);
    return true;
}

bool DamageFloorUncle::appendConditionPoison(ChrParam& unit) {
    if (!tryCondition(unit, 1, DataBase::CONDITION_POISON)) return false;
    const DataBase::MasterSkill& skill = floors::skillAtMakerLevel(*this, 1);
    unit.condition.setPoisonDamageAndIntervalFrame(skill.nskillParam1, skill.nskillParam2);
    return true;
}

bool DamageFloorUncle::appendConditionSleep(ChrParam& unit) {
    if (!tryCondition(unit, 2, DataBase::CONDITION_SLEEP)) return false;
    unit.condition.setWakeUpFromSleepRatio(static_cast<float>(floors::skillAtMakerLevel(*this, 2).nskillFrame) * 0.01f);
    return true;
}

bool DamageFloorUncle::appendConditionSealSkill(ChrParam& unit) {
    return tryCondition(unit, 43, DataBase::CONDITION_NO_SKILL);
}

bool DamageFloorUncle::appendConditionParaly(ChrParam& unit) { return tryCondition(unit, 5, DataBase::CONDITION_PARALY); }

bool DamageFloorUncle::appendConditionCharm(ChrParam& unit) {
    if (floors::resists(unit, 9)) {
        unit.noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 0, 0, 0);
        return false;
    }
    if (unit.getTeamIndexOfObj() == teamIndex) return false;
    // A unit that has already switched side is not charmed again but loses its conditions, and
    // this counts as taken.
    if (unit.isSwitchSide()) {
        unit.removeAllCondition();
        return true;
    }
    const DataBase::MasterSkill& skill = floors::skillAtMakerLevel(*this, 9);
    unit.appendCondition(DataBase::CONDITION_CHARM, skill.nskillFrame, skill.nskillEffectivePercent);
    return true;
}

void DamageFloorUncle::goHome() {
    uncleState = kGoingHome;
    sendReturn();
}

void DamageFloorUncle::clearHitCount() {
    for (int32_t& count : hitCount) count = 0;
}

void DamageFloorUncle::addHitCount(BattleChr::UncleType type) {
    if (type >= 0 && type < BattleChr::UNCLE_TYPE_COUNT) ++hitCount[type];
}

// Packs the counts as decimal digits with type 0 in the lowest place, each cut to 9 so that it
// cannot carry into the next: 2 of type 0 and 12 of type 3 give 9002.
int DamageFloorUncle::hitDigits() const {
    int digits = 0;
    int place = 1;
    for (int i = 0; i <= BattleChr::UNCLE_TYPE_SEAL; ++i, place *= 10) digits += std::min(std::max(hitCount[i], 0), 9) * place;
    return digits;
}

void DamageFloorUncle::sendInit() { noticeDamageFloorEffect(0, uncleType, kInitParam, 0); }

void DamageFloorUncle::sendMove(const IXYH& cell, int frames) { noticeDamageFloorEffect(1, frames, cell.x, cell.y); }

void DamageFloorUncle::sendAttack(bool touching) {
    noticeDamageFloorEffect(touching ? 2 : 3, attackRadius, hitDigits(), static_cast<int>(hitChrID));
}

void DamageFloorUncle::sendReturn() { noticeDamageFloorEffect(4, returnMoveFrame, 0, 0); }

}  // namespace BtlServer
