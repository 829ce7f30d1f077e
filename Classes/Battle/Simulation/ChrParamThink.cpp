// The unit's decisions: once a frame a unit whose wait has run out walks a
// fixed cascade of steps; the first that applies queues a deferred event
// (walk, attack, shot, take-off) and sets the wait, so that every unit
// decides on the same state before any of them acts. Beside it the skill
// step that fires a pending skill and the gate's trigger-time answers.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/FindChrInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterBullet.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {

// Attack-type bits of the unit master.
constexpr int kAtkTypeMelee = 0x1;
constexpr int kAtkTypeShooter = 0x2;
constexpr int kAtkTypeUserShot = 0x10;
// atkType is tested bit by bit, so one record can carry several bits. 0x22 is a shooter whose
// search in think_ShootToUnit covers its own team, while 0x20 alone fails that step, because the
// shooter bit is checked first.
constexpr int kAtkTypeHealsOwnTeam = 0x20;

// Skill triggers asked at an attack, at a shot, and at either.
constexpr int kWhenAttack = 1;
constexpr int kWhenShoot = 3;
constexpr int kWhenAttackOrShoot = 7;

// Kinds with a rule of their own in the cascade.
constexpr int kKindBerserkShooter = 10;
constexpr int kKindHitsBuildingsWithSkill = 20;
constexpr int kKindDuelA = 22;
constexpr int kKindNoMeleeOnBuildings = 33;
constexpr int kKindDuelB = 55;

// The wait of a unit that cannot decide (no world or no record).
constexpr int kNoRecordWaitFrame = 60;
// Carried units stay this far inside the field.
constexpr int kCarriedMarginX = 3;

}  // namespace

// The per-frame entry ----------------------------------------------------------

void ChrParam::think() {
    // The timer passes through zero and is reloaded once it falls below, so a reload value of 3
    // runs 2, 1, 0, 3 and repeats after four calls. It counts ahead of the carried branch, so a
    // carried unit keeps its timer running too.
    --qsandTimer;
    if (invincibleFrame > 0) --invincibleFrame;
    if (qsandTimer < 0) qsandTimer = getQsandSlideFrame();

    // A carried unit leaves think() inside this branch: it counts down no wait, walks no cascade
    // and gets neither the slide nor the gravity call below.
    if (isChileOfOtherChrParam()) {
        // Carried: follow the carrier, seen from this unit's side.
        ChrParam* parent = battleData->getChrParam(parentChrID);
        IXYH pos = parent->getTeamIndexOfObj() == getTeamIndexOfObj() ? parent->getMyIPos()
                                                                        : parent->getMyIPosOnEnemy();
        parent->updateChildPos(pos);
        const int width = battleData->getFieldWidth();
        // On a field 20 cells wide x is held between 3 and 16, three cells from either edge (0 and
        // 19). The outer max wins on a field too narrow for both limits.
        pos.x = std::max(kCarriedMarginX, std::min(pos.x, width - 4));
        clearCollision();
        setBattleIPosByMyIPos(pos);
        return;
    }

    // A kind's step may put another object under this ID; then this one is gone.
    BattleData* world = battleData;
    // World and ID are copied to locals because the members may no longer be readable after the
    // call. The check below compares just the pointer value, so it has to stand before the first
    // member access.
    const unsigned id = chrID;
    const int result = thinkForBattle();
    if (world && world->getObject(id) != this) return;
    lastThinkResult = result;
    // Both calls follow whatever thinkForBattle() returned, so a unit that is still waiting
    // (result 2) gets them on each frame as well.
    checkQsandSlide();
    updateGravityMove();
}

// The result names the way out: 1 erased or without hp, 2 still waiting, 4 no record, 3 and 5 to
// 16 the step that applied, 0 the plain wait. The order of the steps is their priority: the first
// one that returns true keeps the later ones from being asked, so moving a line changes which
// action wins.
int ChrParam::thinkForBattle() {
    if (isEnableErase() || hp <= 0) return 1;
    updateFoxFrame();
    if (staggerFrame > 0) --staggerFrame;

    // The wait is lowered before it is tested: a wait of 3 gives 2 and 1 on the next two calls and
    // reaches 0 on the third, which decides at once. A negative wait is not counted down and keeps
    // the unit in the waiting branch.
    if (thinkWaitFrame > 0) --thinkWaitFrame;
    if (thinkWaitFrame != 0) {
        // A long wait refreshes the body now and then, so the grid keeps it.
        if (isEnableWriteCollisionForWaitAction() && ++waitCollisionCounter > getWriteCollisionInterval()) {
            writeCollision();
            waitCollisionCounter = 0;
        }
        return 2;
    }
    // Cleared at each decision, so that the refresh interval of the next wait is measured from its
    // own start.
    waitCollisionCounter = 0;

    const DataBase::UnitInfo* info = battleData ? getUnitInfo() : nullptr;
    if (!info) {
        // Without a record none of the steps can be asked, so the unit tries again after 60 calls
        // instead of on each one.
        thinkWaitFrame = kNoRecordWaitFrame;
        thinkSpecial = false;
        return 4;
    }

    if (think_duel(info)) return 3;
    if (think_Special(info)) return 5;
    if (think_Fox(info)) return 6;
    if (think_First(info)) return 7;
    if (isEnableTakeoffAndLanding(info)) {
        if (think_Takeoff(info)) return 8;
        if (think_Landing(info)) return 9;
    }
    // Melee is asked before the shots, so a unit that can do both strikes when something is in
    // melee reach. Each action that keeps the unit in place writes its body to the grid; the two
    // move steps further down return without doing so.
    if (isEnableAttack(info)) {
        if (think_Attack(info)) {
            writeCollision();
            return 10;
        }
        if (think_ShootToUnit(info)) {
            writeCollision();
            return 11;
        }
        if (think_ShootInterval(info)) {
            writeCollision();
            return 12;
        }
        if (think_ShootUserOperation(info)) {
            writeCollision();
            return 13;
        }
    }
    if (isEnableMoveToEnemy(info) && think_MoveToEnemy(info)) return 14;
    if (isEnableMoveNormal(info) && think_MoveNormal(info)) return 15;
    if (think_Last(info)) return 16;
    think_Wait(info);
    writeCollision();
    return 0;
}

// Guards -------------------------------------------------------------------------

bool ChrParam::isEnableTakeoffAndLanding(const DataBase::UnitInfo*) const {
    return getMasterUnitID() != kCannonUnitID && condition.isEnableMove();
}

bool ChrParam::isEnableAttack(const DataBase::UnitInfo*) const {
    return !hasGatDebuff() && condition.isEnableAttack();
}

// A gravity floor holding the unit, debuffBat, the Gat debuff or a condition each stop walking. Of
// these, the floor and debuffBat do not appear in isEnableAttack, so such a unit can still attack
// from where it stands.
bool ChrParam::isEnableMoveToEnemy(const DataBase::UnitInfo*) const {
    return getMasterUnitID() != kCannonUnitID && gravityFloorChrID == 0 && !debuffBat && !hasGatDebuff() &&
           condition.isEnableMove();
}

bool ChrParam::isEnableMoveNormal(const DataBase::UnitInfo* info) const { return isEnableMoveToEnemy(info); }

// Kinds 22 and 55 fail this test, so think_duel leaves them standing in the duel without queuing
// an attack of their own.
bool ChrParam::isEnableDuelAtack(const DataBase::UnitInfo* info) const {
    return isEnableAttack(info) && kindNumber != kKindDuelA && kindNumber != kKindDuelB && isDuelTimeUp();
}

// Steps ----------------------------------------------------------------------------

bool ChrParam::think_duel(const DataBase::UnitInfo* info) {
    // Once a partner is set this step returns true on both paths, which ends the cascade: no
    // skill, shot or move is considered during a duel.
    if (duelPartnerChrID == 0) return false;
    // While the duel is not ready the unit simply stands in it.
    if (!isEnableDuelAtack(info)) return true;
    pushBackEvent(Event_Attack::create(serverInstance, userID, chrID, condition.isEffectiveByProbability_Paraly()));
    thinkWaitFrame = kActionWaitFrame;
    thinkSpecial = false;
    return true;
}

// Uses up a hold that was stored on the unit. A held unit spends this turn even when damage and
// wait are both 0; its wait then stays 0 and it decides again on the next frame.
bool ChrParam::think_Special(const DataBase::UnitInfo*) {
    const bool held = thinkSpecial;
    const int damageAmount = thinkSpecialDamage;
    const int damageType = thinkSpecialDamageType;
    const int wait = thinkSpecialWaitFrame;
    // Cleared first: a unit in the hold takes no damage.
    thinkSpecial = false;
    thinkSpecialDamage = 0;
    thinkSpecialDamageType = 0;
    thinkSpecialWaitFrame = 0;
    // The return comes after the clearing, so damage or a wait stored without the hold flag is
    // dropped and cannot surface at a later hold.
    if (!held) return false;
    if (damageAmount > 0)
        damageWithDmgType(damageAmount, static_cast<Battle::DmgType>(damageType), false, 0, 0, false);
    // Set after the damage, so that the wait stored with the hold has the last word.
    if (wait > 0) thinkWaitFrame = wait;
    return true;
}

bool ChrParam::think_Fox(const DataBase::UnitInfo*) {
    // Exactly -1 lets the change end. Moving on to -2 before endFoxChange() keeps the step from
    // applying again until foxFrame comes back to -1.
    if (foxFrame != -1 || !isEnableFoxFrame()) return false;
    foxFrame = -2;
    thinkSpecial = false;
    endFoxChange();
    return true;
}

bool ChrParam::think_Takeoff(const DataBase::UnitInfo* info) {
    const DataBase::MasterUnitParameter* master = info ? info->getMasterUnitParameter() : nullptr;
    // Needs a unit on the ground with a sky movement type. One that flies but cannot walk goes up
    // at its first chance; one with both types goes on a roll of 0 out of 0 to 9, about one
    // decision in ten.
    if (!isOnLand() || !master || master->mvTypeSky <= 0) return false;
    // A unit that can walk as well takes off only now and then.
    if (master->mvTypeLand > 0 && Util::Rand(10) != 0) return false;
    // The target is the unit's own cell at take-off height, so it rises straight up.
    IXYH target(myIPos.x, myIPos.y, kTakeoffHeight);
    pushBackEvent(Event_TakeOff::create(serverInstance, userID, chrID, target, kTakeoffFrame));
    thinkWaitFrame = kActionWaitFrame;
    thinkSpecial = false;
    return true;
}

// Does not apply here, so the cascade goes on to the attack steps; the call keeps landing's place
// in the order.
bool ChrParam::think_Landing(const DataBase::UnitInfo*) { return false; }

bool ChrParam::think_Attack(const DataBase::UnitInfo* info) {
    skillUsedInThink = false;
    const DataBase::MasterUnitParameter* master = info ? info->getMasterUnitParameter() : nullptr;
    if (!master || (master->atkType & kAtkTypeMelee) == 0) return false;

    // A requested skill goes out as an attack event without any target search and with the last
    // argument fixed to false. The request flag is left set here.
    if (skillRequest) {
        pushBackEvent(Event_Attack::create(serverInstance, userID, chrID, false));
        thinkWaitFrame = kActionWaitFrame;
        thinkSpecial = false;
        return true;
    }
    if (refAttackOffsetArray().empty()) return false;
    Battle::FindChrInfoArray found;
    enumerateChrForAttackStart(found, info);
    if (found.empty()) return false;

    std::vector<unsigned> targets;
    targets.reserve(static_cast<size_t>(found.size()));
    for (const Battle::FindChrInfo& entry : found.getInfos()) targets.push_back(entry.chrID);
    const bool onlyBuildings = found.isTargetBuilding();
    // The skill path queues no attack event and sets no wait of its own. It adjusts the wait that
    // stands after the skill step for slowness, marks the skill as used and starts the cooldown.
    auto useSkillInstead = [this]() {
        changeWaitFrameByConditionAfterSkillThink();
        skillUsedInThink = true;
        OnSkillUse();
    };
    // Against buildings alone this branch asks for no skill: kinds other than 20 get skillCancel,
    // and the flow goes on towards the plain attack.
    if (onlyBuildings) {
        if (kindNumber != kKindHitsBuildingsWithSkill) skillCancel = true;
    } else if (think_UseSkillWithAttackCancel(info, targets)) {
        useSkillInstead();
        return true;
    }
    // Kind 33 is asked for its skill against buildings as well, which the branch above leaves out.
    // If the skill does not apply there, returning false hands the turn to the shot steps instead
    // of queuing a melee attack.
    if (kindNumber == kKindNoMeleeOnBuildings) {
        if (think_UseSkillWithAttackCancel(info, targets)) {
            useSkillInstead();
            return true;
        }
        if (onlyBuildings) return false;
    }
    // The paralysis roll is made now, at the decision, and its result travels with the event.
    pushBackEvent(Event_Attack::create(serverInstance, userID, chrID, condition.isEffectiveByProbability_Paraly()));
    thinkWaitFrame = kActionWaitFrame;
    thinkSpecial = false;
    return true;
}

bool ChrParam::think_ShootToUnit(const DataBase::UnitInfo* info) {
    const DataBase::MasterUnitParameter* master = info ? info->getMasterUnitParameter() : nullptr;
    if (!master || !battleData || (master->atkType & kAtkTypeShooter) == 0) return false;
    const DataBase::AttackOfsArray& ofs = refShootOffsetArray();
    if (ofs.empty()) return false;
    if (kindNumber == kKindBerserkShooter && !berserkMode) return false;

    // The bullet is chosen before the targets because both searches depend on it: one takes its
    // number, the other the object kinds its record excludes. Without a record 0 is passed for the
    // exclusion.
    const int bullet = getBestBullet(info);
    const FieldCollision& grid = battleData->getCollision();
    Battle::FindChrInfoArray found;
    if (master->atkType & kAtkTypeHealsOwnTeam) {
        grid.enumerateEnableAttackMyTeamUnit(found, *this, myIPos, ofs, FieldCollision::COLLICHECKBIT_LAND_OR_SKY,
                                             false, bullet);
    } else {
        const DataBase::MasterData* md = BattleData::MDPtr();
        const DataBase::MasterBullet* record = md ? md->mMasterBulletArray.getMasterBullet(bullet) : nullptr;
        grid.enumerateEnemyToShoot(found, *this, myIPos, ofs, FieldCollision::COLLICHECKBIT_LAND_OR_SKY,
                                   record ? record->bltNoAttackObjects : 0);
    }
    if (found.empty()) return false;

    // One target is drawn with equal chance for the plain shot, while the skill step gets the
    // whole list. The empty test above has to stay ahead of the draw.
    unsigned target = found[Util::Rand(found.size())].chrID;
    getShootTargetChrID(target);
    std::vector<unsigned> targets;
    targets.reserve(static_cast<size_t>(found.size()));
    for (const Battle::FindChrInfo& entry : found.getInfos()) targets.push_back(entry.chrID);
    if (think_UseSkillWithShootCancel(info, targets)) {
        changeWaitFrameByConditionAfterSkillThink();
        OnSkillUse();
    } else {
        pushBackEvent(
            Event_Shoot::create(serverInstance, userID, chrID, target, condition.isEffectiveByProbability_Paraly()));
        thinkWaitFrame = kActionWaitFrame;
        thinkSpecial = false;
    }
    return true;
}

bool ChrParam::think_ShootUserOperation(const DataBase::UnitInfo* info) {
    const DataBase::MasterUnitParameter* master = info ? info->getMasterUnitParameter() : nullptr;
    // Applies as long as userShots holds something. The event gets 0 in place of a target, and the
    // list is not emptied here.
    if (!master || (master->atkType & kAtkTypeUserShot) == 0 || userShots.empty()) return false;
    pushBackEvent(Event_Shoot::create(serverInstance, userID, chrID, 0, false));
    thinkWaitFrame = kActionWaitFrame;
    thinkSpecial = false;
    return true;
}

bool ChrParam::think_Wait(const DataBase::UnitInfo* info) {
    const DataBase::MasterUnitParameter* master = info ? info->getMasterUnitParameter() : nullptr;
    // With frmWait 30, a unit that walks or flies waits 30 frames, while one that does neither
    // waits 0 to 29 plus 15 plus 1, so 16 to 45.
    int frames = master ? master->frmWait : 0;
    // A unit that neither walks nor flies spreads its waits, so such units
    // do not all act on the same frame.
    if (master && master->mvTypeLand < 1 && master->mvTypeSky < 1)
        frames = Util::Rand(frames) + frames / 2 + 1;
    thinkWaitFrame = frames;
    thinkSpecial = false;
    return true;
}

void ChrParam::changeWaitFrameByConditionAfterSkillThink() {
    if (thinkWaitFrame <= 0 || !condition.isEffective(DataBase::CONDITION_SLOW) || slowIntervalRatio == 1.f) return;
    // A wait of 25 at ratio 1.5 gives 37.5 and becomes 37. A result that rounds down to 0, such as
    // 1 at ratio 0.5, is discarded and the old wait stays.
    const int frames = static_cast<int>(std::floor(static_cast<double>(thinkWaitFrame) * slowIntervalRatio));
    if (frames <= 0) return;
    thinkWaitFrame = frames;
    thinkSpecial = false;
}

// Skill step, gate and counts ------------------------------------------------------

bool ChrParam::updateNeoSkill() {
    // The cooldown runs even when no skill is pending or the record is missing, because it is
    // counted before the checks.
    if (coolTimeCounter > 0) --coolTimeCounter;
    if (skillWaitFrame <= 0 || isEnableErase() || !battleData) return false;
    const DataBase::UnitInfo* info = getUnitInfo();
    // Tested before the countdown, so a missing record pauses the pending skill instead of using
    // up its frames. With skillWaitFrame at 3 the skill fires on the third call; the 0 left behind
    // then stops further calls at the top, so it fires once.
    if (!info) return false;
    --skillWaitFrame;
    if (skillWaitFrame > 0) return false;
    const bool ran = neoSkillProc(info);
    if (ran) OnSkillUpdate();
    // Cleared after the skill has run, so skillAction still has its value during neoSkillProc().
    skillAction = 0;
    return ran;
}

bool ChrParam::isUsefulSkillAtAttack(const DataBase::UnitInfo* info) {
    return isUsefulSkill(info, kWhenAttack) || isUsefulSkill(info, kWhenAttackOrShoot);
}

bool ChrParam::isUsefulSkillAtShoot(const DataBase::UnitInfo* info) {
    return isUsefulSkill(info, kWhenShoot) || isUsefulSkill(info, kWhenAttackOrShoot);
}

bool ChrParam::isEnableNeoSkill(const DataBase::UnitInfo* info, int when, float scale) const {
    return info && info->isEnableNeoSkill(when, scale, getNeoSkillAddPercent(), false);
}

// Lowers the unit's remaining uses, stopping at 0, and returns what is left. getNeoSkillCount()
// below reads the count of the master record instead and does not change with use.
int ChrParam::decNeoSkillCount() {
    if (skillCount > 0) --skillCount;
    return skillCount;
}

int ChrParam::getNeoSkillCount() const {
    const DataBase::MasterSkill* skill = getMasterSkill();
    return skill ? skill->nskillCount : 0;
}

int ChrParam::getNeoSkillAction() const {
    const DataBase::MasterSkill* skill = getMasterSkill();
    return skill ? skill->nskillAction : 0;
}

void ChrParam::OnSkillUse() { SkillCoolTimeStart(0); }

// Loads the same counter as OnSkillUse(), so the cooldown starts over when the pending skill runs.
// With coolTime 100 and a skill wait of 20, the counter has fallen to 80 when it goes back to 100.
void ChrParam::OnSkillUpdate() { SkillCoolTimeStart(1); }

void ChrParam::SkillCoolTimeStart(int) { coolTimeCounter = coolTime; }

}  // namespace BtlServer
