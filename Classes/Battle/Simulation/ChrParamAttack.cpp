// The unit's attacks and shots: the countdowns an attack or shot event
// starts, the melee hit on the frame the hit countdown ends, the bullets
// fired when the shot countdown ends, the target searches behind both and
// the player-ordered shots.

#include <map>
#include <utility>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterBullet.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {

// Skill kinds with their own attack rules.
constexpr int kKindNoMeleeHit = 33;
// A shot whose skill is of this kind also calls forKeenHeal for the unit's team, once, at the
// moment the shot is requested.
constexpr int kKindKeenOnShot = 22;
// The unit whose skill steals money.
constexpr int kMoneySkillUnitID = 10100;
// While attackSkill is set, these kinds make getBestBullet return the skill's own bullet type in
// place of the unit's.
constexpr int kKindsSkillBullet[] = {22, 28, 40, 55, 61, 64};
// These kinds pass the knock-back flag on with the melee damage. Kinds 4 and 24 also draw a
// distance, while 37 sets a distance of 0 cells.
constexpr int kKindsKnockBack[] = {4, 24, 37};
constexpr int kKindsBlowDraw[] = {4, 24, 28};
// With the skill active, noticeAtkDamageToEnemy returns before its damage loop for these kinds.
// updateAttack has already called nskillAttack on the same frame.
constexpr int kKindsSkillDoesTheHit[] = {28, 41};
// Target range values of the record.
constexpr int kTargetRangeSingle = 1;
// The hit takes a random sample of the targets found, at most getAtkNumAtRange of them.
constexpr int kTargetRangeSome = 5;
// Master shot target types.
constexpr int kShotTargetLandAndSky = 1;
// The target is first drawn from everything found, then replaced by a high flyer if there is one.
constexpr int kShotTargetPreferFlyer = 2;
// A flyer counts as high in the air above this height.
constexpr int kHighFlyerHeight = 2;
// Keys of the best-target order: a sleeping unit goes behind every awake one.
constexpr long long kSleepingKey = 1000000;
// The draw is scaled by 1000 so that the list index fits below it. Up to 1000 entries the largest
// awake key is 999 + 999 * 1000 = 999999, still under kSleepingKey. Longer lists would let the
// ranges overlap, so the two constants must change together.
constexpr long long kDrawKey = 1000;

template <size_t N>
bool isOneOf(int value, const int (&set)[N]) {
    for (int v : set)
        if (v == value) return true;
    return false;
}

// Gives 0 when the info or its skill record is absent. 0 is in none of the kind lists above, so
// callers can compare the result without a null check.
int skillKindOf(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    return skill ? skill->nskillAction : 0;
}

// An index into a list of n ≥ 1 entries that favours the front.
int favouringDraw(int n) {
    // An empty list also gives 0, so callers check that the list has entries before they use the
    // index.
    if (n <= 1) return 0;
    // The inner draw picks an upper limit and the outer one an index up to it. With n = 3 and even
    // draws, index 0 comes up 11 times in 18, index 1 5 times and index 2 twice.
    return Util::Rand(Util::Rand(n) + 1);
}

}  // namespace

// Areas and bullets -----------------------------------------------------------

const DataBase::AttackOfsArray& ChrParam::refAttackOffsetArray() const {
    // Static because the method returns a reference, which has to outlive the call.
    static const DataBase::AttackOfsArray kEmpty;
    const DataBase::UnitInfo* info = getUnitInfo();
    if (!info) return kEmpty;
    // The ability's area replaces the normal one only if it has entries, so a leader ability
    // without an area of its own keeps the unit's usual reach.
    return info->isLeaderAbility() && !info->abilityAtkOfs.empty() ? info->abilityAtkOfs : info->atkOfs;
}

// Same choice as refAttackOffsetArray, made on the shot areas. An empty result makes the shot
// searches find nothing, and the bullet then goes to the ground.
const DataBase::AttackOfsArray& ChrParam::refShootOffsetArray() const {
    static const DataBase::AttackOfsArray kEmpty;
    const DataBase::UnitInfo* info = getUnitInfo();
    if (!info) return kEmpty;
    return info->isLeaderAbility() && !info->abilityShotOfs.empty() ? info->abilityShotOfs : info->shotOfs;
}

// Falls back to bullet type 1 without a unit record. The result depends on attackSkill, so it must
// be asked before updateAttack clears that flag at the end of the shot.
int ChrParam::getBestBullet(const DataBase::UnitInfo* info) const {
    const DataBase::MasterUnitParameter* unit = info ? info->getMasterUnitParameter() : nullptr;
    if (!unit) return 1;
    const DataBase::MasterSkill* skill = info->getMasterSkill();
    if (attackSkill && skill && isOneOf(skill->nskillAction, kKindsSkillBullet)) return skill->nskillBulletType;
    return unit->bulletType;
}

// Starting -------------------------------------------------------------------

void ChrParam::atkIntervalChangeBySkillCondition(const DataBase::UnitInfo* info) {
    // Replaces the wait instead of scaling the current one: it starts again from the record's
    // interval, so a duel or berserk wait set earlier is dropped. The hit countdown keeps its
    // value.
    if (!info || !condition.isEffective(DataBase::CONDITION_SLOW)) return;
    thinkWaitFrame = Battle::truncToInt(static_cast<float>(info->getFrmAtkInter()) * slowIntervalRatio);
    thinkSpecial = false;
}

// The shot's counterpart, based on the shoot interval. shotFrame is left as it was, so a slowed
// unit waits differently between shots but releases each one on the same frame.
void ChrParam::shotIntervalChangeBySkillCondition(const DataBase::UnitInfo* info) {
    if (!info || !condition.isEffective(DataBase::CONDITION_SLOW)) return;
    thinkWaitFrame = Battle::truncToInt(static_cast<float>(info->getFrmShootInter()) * slowIntervalRatio);
    thinkSpecial = false;
}

// Sets up one melee attack; the hit itself comes later from updateAttack. The steps run from
// general to special and later ones overwrite earlier ones: record values, duel, berserk, slow,
// then the skill's start frame.
void ChrParam::requestAttack() {
    if (eraseFlag) return;
    attackSkill = false;
    deadSkill = false;
    const DataBase::UnitInfo* info = getUnitInfo();
    if (info) {
        attackHitFrame = info->getFrameAtkHit();
        thinkWaitFrame = info->getFrmAtkInter();
        thinkSpecial = false;
    }
    // A duel uses its own hit frame and interval. Both helpers are called even when info is null.
    if (duelPartnerChrID != 0) {
        attackHitFrame = getDuelHitFrame(info);
        thinkWaitFrame = getDuelInterval(info);
    }
    // Berserk scales the record's values, not the ones just set, so it also replaces the duel
    // timing. With a ratio of 0.5, an interval of 40 and a hit frame of 10 become 20 and 5.
    if (berserkMode && info) {
        const float r = getSkillBuchigireModeRatio_AtkInterval();
        thinkWaitFrame = Battle::truncToInt(static_cast<float>(info->getFrmAtkInter()) * r);
        attackHitFrame = Battle::truncToInt(static_cast<float>(info->getFrameAtkHit()) * r);
    }
    atkIntervalChangeBySkillCondition(info);
    // A requested skill is used up by this attack and skips the usefulness check, which applies
    // only when nothing was requested.
    if (skillRequest) {
        attackSkill = true;
        skillRequest = false;
    } else {
        // The money skill's unit uses no skill on attack where the mode
        // turns the money skills off.
        const bool moneySkillOff =
            unitID == kMoneySkillUnitID && battleData && !battleData->isEnableSkillMoneyUpDown();
        attackSkill = !moneySkillOff && isUsefulSkillAtAttack(info);
    }
    const int kind = skillKindOf(info);
    // 0 means no countdown is running, so updateAttack does no hit. The skill step below can still
    // start one through nskillStartFrame.
    if (kind == kKindNoMeleeHit) attackHitFrame = 0;
    if (attackSkill) {
        decNeoSkillCount();
        const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
        // Comes last so that the skill's own timing beats the duel, berserk and no-hit values. A
        // start frame of 0 or less keeps the countdown already chosen.
        if (skill && skill->nskillStartFrame > 0) attackHitFrame = skill->nskillStartFrame;
    }
    skillCancel = false;
}

// Sets up one shot in the same order as requestAttack, but on shotFrame. It returns false only for
// an erased unit. The target is used just for the skill check; shootOutToEnemy searches afresh
// when the countdown ends.
bool ChrParam::requestShoot(const Object* target) {
    if (eraseFlag) return false;
    attackSkill = false;
    deadSkill = false;
    const DataBase::UnitInfo* info = getUnitInfo();
    if (info) {
        shotFrame = info->getFrameShootOut();
        thinkWaitFrame = info->getFrmShootInter();
        thinkSpecial = false;
    }
    if (duelPartnerChrID != 0) {
        shotFrame = getDuelHitFrame(info);
        thinkWaitFrame = getDuelInterval(info);
    }
    if (berserkMode && info) {
        const float r = getSkillBuchigireModeRatio_AtkInterval();
        thinkWaitFrame = Battle::truncToInt(static_cast<float>(info->getFrmShootInter()) * r);
        shotFrame = Battle::truncToInt(static_cast<float>(info->getFrameShootOut()) * r);
    }
    shotIntervalChangeBySkillCondition(info);
    // A requested skill waits for a melee attack; a shot asks the gate.
    attackSkill = isUsefulSkillAtShootWithTargetObject(info, target);
    if (attackSkill) {
        decNeoSkillCount();
        if (skillKindOf(info) == kKindKeenOnShot && battleData)
            battleData->forKeenHeal(getTeamIndexOfObj(), info ? info->getSkillLevel() : 0);
        // The shot's skill starts its cool time at once, not when it lands.
        OnSkillUse();
    }
    skillCancel = false;
    return true;
}

namespace {

// Frames added to the normal interval when a paralyzed unit loses its turn.
constexpr int kParalyzedExtraWait = 30;

}  // namespace

// Spends the turn without attacking: it sets the wait but starts no hit countdown and uses no
// skill. An interval of 40 gives a wait of 70 frames, and satAdd keeps a huge interval from
// wrapping round.
void ChrParam::requestParalyzedAttack() {
    if (eraseFlag) return;
    attackSkill = false;
    deadSkill = false;
    if (const DataBase::UnitInfo* info = getUnitInfo()) {
        thinkWaitFrame = Battle::satAdd(info->getFrmAtkInter(), kParalyzedExtraWait);
        thinkSpecial = false;
    }
    skillCancel = false;
}

// Does the same for a shooter, with the shoot interval as the base and no change to shotFrame.
void ChrParam::requestParalyzedShoot() {
    if (eraseFlag) return;
    attackSkill = false;
    deadSkill = false;
    if (const DataBase::UnitInfo* info = getUnitInfo()) {
        thinkWaitFrame = Battle::satAdd(info->getFrmShootInter(), kParalyzedExtraWait);
        thinkSpecial = false;
    }
    skillCancel = false;
}

// The frame -------------------------------------------------------------------

void ChrParam::updateAttack() {
    if (eraseFlag || !battleData) return;
    const DataBase::UnitInfo* info = getUnitInfo();
    if (!info) return;
    // A countdown of 3 hits on the third call. The value then rests at 0, which this test skips,
    // so one request gives one hit.
    if (attackHitFrame >= 1) {
        --attackHitFrame;
        if (attackHitFrame == 0) {
            // The skill acts before the ordinary damage. attackSkill has to stay set through the
            // damage call, which reads it for the effect type, the power scale and the conditions.
            if (attackSkill) {
                nskillAttack(info);
                OnSkillUse();
            }
            if (duelPartnerChrID != 0) {
                noticeDuelDamageToEnemy();
            } else {
                noticeAtkDamageToEnemy();
            }
        }
    }
    if (shotFrame > 0) {
        --shotFrame;
        if (shotFrame == 0) {
            const DataBase::MasterUnitParameter* unit = info->getMasterUnitParameter();
            // Ordered shots are served oldest first, one for each finished countdown. With none
            // waiting, the unit looks for a target by itself.
            if (unit && (unit->atkType & kAtkTypeUserShot) != 0 && !userShots.empty()) {
                // Copied out before the erase, which would otherwise leave a reference to a
                // removed element.
                const _userShot shot = userShots.front();
                userShots.erase(userShots.begin());
                shootToMyTargetPos(shot);
            } else {
                shootOutToEnemy();
            }
            // Cleared only after the bullet is sent, because getBestBullet needs the flag to
            // choose the skill's bullet.
            attackSkill = false;
            deadSkill = false;
        }
    }
}

// Searches ----------------------------------------------------------------------

int ChrParam::enumerateEnemyToAttack(Battle::FindChrInfoArray& list, uint8_t checkBits) const {
    // Cleared first so that a unit without battle data reports 0 together with an empty list, not
    // old entries.
    list.clear();
    if (!battleData) return 0;
    return battleData->getCollision().enumerateEnemyToAttack(list, *this, myIPos, refAttackOffsetArray(), checkBits);
}

int ChrParam::enumerateEnemyToAttack_LAND_SKY(Battle::FindChrInfoArray& list) const {
    list.clear();
    if (!battleData) return 0;
    // The unit's own layer is searched first, so its targets stand at the front of the joined
    // list.
    const uint8_t layers[2] = {flying ? FieldCollision::COLLICHECKBIT_SKY : FieldCollision::COLLICHECKBIT_LAND,
                               flying ? FieldCollision::COLLICHECKBIT_LAND : FieldCollision::COLLICHECKBIT_SKY};
    Battle::FindChrInfoArray found;
    for (uint8_t bits : layers) {
        battleData->getCollision().enumerateEnemyToAttack(found, *this, myIPos, refAttackOffsetArray(), bits);
        for (const Battle::FindChrInfo& entry : found.getInfos()) {
            // An id that resolves to a unit is stored as a unit and anything else as a building,
            // which keeps the two kinds apart in the joined list.
            if (battleData->getChrParam(entry.chrID)) {
                list.appendChr(entry);
            } else {
                list.appendBuilding(entry);
            }
        }
    }
    return list.size();
}

// Picks at random among awake targets and takes a sleeping one only if nobody is awake. Lists of 0
// or 1 entries both give 0, so the caller has to rule out the empty list.
int ChrParam::getBestTargetIndex(Battle::FindChrInfoArray list) const {
    const int count = list.size();
    if (count < 2) return 0;
    std::map<long long, int> order;
    for (int i = 0; i < count; ++i) {
        const ChrParam* chr = battleData ? battleData->getChrParam(list[i].chrID) : nullptr;
        // A building has no ChrParam here and so counts as awake.
        const bool asleep = chr && (chr->condition.isEffective(DataBase::CONDITION_SLEEP) ||
                                    chr->condition.isEffective(DataBase::CONDITION_SLEEP2));
        // With 3 targets, an awake one at index 2 that draws 1 gets 1002, while a sleeping one at
        // index 0 that draws 0 gets 1000000, so the awake one wins. The index keeps keys distinct
        // when two draws are equal.
        const long long key = i + kSleepingKey * (asleep ? 1 : 0) + kDrawKey * Util::Rand(count);
        order.insert(std::make_pair(key, i));
    }
    // The map is sorted by key, so its first entry is the smallest.
    return order.begin()->second;
}

// The index returned points into out, not into list. -1 means no flyer qualified.
int ChrParam::pickupFlyingCharaFromFindChrArray(const Battle::FindChrInfoArray& list,
                                                Battle::FindChrInfoArray& out) const {
    out.clear();
    if (!battleData) return -1;
    for (const Battle::FindChrInfo& entry : list.getInfos()) {
        const ChrParam* chr = battleData->getChrParam(entry.chrID);
        // Height 2 does not qualify; 3 and above does.
        if (chr && chr->flying && chr->getMyIPos().h > kHighFlyerHeight) out.appendChr(entry);
    }
    if (out.empty()) return -1;
    return favouringDraw(out.size());
}

// Besides filling the list, this records in attackAim what the attack is aimed at: 0 for a unit
// without level types, 1 for land or nothing found, 2 for a flyer, 3 for a building. The hit
// search and getAttackAtkType read it later, so it must run before them.
int ChrParam::enumerateChrForAttackStart(Battle::FindChrInfoArray& list, const DataBase::UnitInfo* info) {
    const DataBase::MasterUnitParameter* unit = info ? info->getMasterUnitParameter() : nullptr;
    if (!unit || unit->atkLevelType == 0) {
        attackAim = 0;
        return enumerateEnemyToAttack(list, FieldCollision::GetCollisionCheckBitForCollisionLevel(getCollisionLevel()));
    }
    const int count = enumerateEnemyToAttack_LAND_SKY(list);
    attackAim = 1;
    if (count > 0) {
        if (list.isTargetBuilding()) {
            attackAim = 3;
        } else {
            // This draw only settles the aim. The hit searches again and may strike another target
            // on the same level.
            const ChrParam* best = battleData->getChrParam(list[getBestTargetIndex(list)].chrID);
            if (best && best->flying) attackAim = 2;
        }
    }
    return count;
}

int ChrParam::enumerateChrForAttackHit(Battle::FindChrInfoArray& list, const DataBase::UnitInfo* info) {
    const DataBase::MasterUnitParameter* unit = info ? info->getMasterUnitParameter() : nullptr;
    if (!unit || unit->atkLevelType == 0)
        return enumerateEnemyToAttack(list, FieldCollision::GetCollisionCheckBitForCollisionLevel(getCollisionLevel()));
    // Holds the hit to the level chosen at the start: an attack aimed at a flyer strikes flyers
    // only. Aims 0, 1 and 3 all go to land units first.
    return enumerateChrForAttackHitOnLevel(list, attackAim == 2);
}

// Splits the targets into land units, flyers and buildings and returns a single group. Buildings
// are returned only when no land unit is in reach, and never mixed with units.
int ChrParam::enumerateChrForAttackHitOnLevel(Battle::FindChrInfoArray& list, bool flyersOnly) const {
    Battle::FindChrInfoArray all;
    enumerateEnemyToAttack_LAND_SKY(all);
    list.clear();
    if (!battleData) return 0;
    Battle::FindChrInfoArray land;
    Battle::FindChrInfoArray sky;
    Battle::FindChrInfoArray buildings;
    for (const Battle::FindChrInfo& entry : all.getInfos()) {
        const Object* object = battleData->getObject(entry.chrID);
        // An id that no longer resolves to an object is dropped.
        if (!object) continue;
        if (const ChrParam* chr = object->castChrParam()) {
            (chr->flying ? sky : land).appendChr(entry);
        } else if (object->castBuildingParam()) {
            buildings.appendBuilding(entry);
        }
    }
    if (flyersOnly) {
        list = sky;
    } else if (!land.empty()) {
        list = land;
    } else {
        list = buildings;
    }
    return list.size();
}

// Hits ------------------------------------------------------------------------

bool ChrParam::attackToMyselfByConfuse() {
    // True means the hit was spent on the unit itself, at half power, and the callers then stop
    // without touching an enemy. The damage carries the unit's own id as the attacker.
    if (!condition.isEnableSelfAttack()) return false;
    DataBase::PowerParam power = getPowAtk();
    power.scaleFloat(0.5f);
    damageToAttack(chrID, getAtkUnitID(), power, kDmgTypeConfuse, false, false);
    return true;
}

// Hits the duel partner directly by id, with no area search, target range or skill scaling. If the
// partner no longer exists, nothing happens, not even a confused hit.
void ChrParam::noticeDuelDamageToEnemy() {
    if (!battleData) return;
    const DataBase::UnitInfo* info = getUnitInfo();
    if (!info) return;
    Object* partner = battleData->getObject(duelPartnerChrID);
    if (!partner) return;
    if (attackToMyselfByConfuse()) return;
    const DataBase::MasterUnitParameter* unit = info->getMasterUnitParameter();
    const auto type = static_cast<Battle::DmgType>(unit ? unit->hitEffType : 0);
    partner->damageToAttack(chrID, getAtkUnitID(), getPowAtk(), type, false, false);
}

void ChrParam::noticeAtkDamageToEnemy() {
    if (!battleData) return;
    const DataBase::UnitInfo* info = getUnitInfo();
    if (!info) return;
    if (attackToMyselfByConfuse()) return;
    Battle::FindChrInfoArray found;
    const int n = enumerateChrForAttackHit(found, info);
    if (n <= 0) return;

    // Ids are collected before any damage is dealt and looked up again in the loop, so a target
    // that is gone by its turn is skipped.
    std::vector<unsigned> hit;
    const int range = info->getMstTargetRange();
    // A single target among several is drawn. With n = 1 the last branch takes the one entry,
    // which is the same result.
    if (range == kTargetRangeSingle && n >= 2) {
        hit.push_back(found[getBestTargetIndex(found)].chrID);
    } else if (range == kTargetRangeSome) {
        const int count = info->getAtkNumAtRange();
        if (count < 1) return;
        std::vector<Battle::FindChrInfo>& entries = found.infos;
        // Shuffles the list in place so that its first entries form a random sample without
        // repeats. With 5 found and a count of 2, entries 0 and 1 are hit after the shuffle.
        for (int i = n - 1; i >= 1; --i) {
            const int j = Util::Rand(i + 1);
            if (j != i) std::swap(entries[static_cast<size_t>(i)], entries[static_cast<size_t>(j)]);
        }
        for (int i = 0; i < n && i < count; ++i) hit.push_back(found[i].chrID);
    } else {
        for (const Battle::FindChrInfo& entry : found.getInfos()) hit.push_back(entry.chrID);
    }

    const DataBase::MasterUnitParameter* unit = info->getMasterUnitParameter();
    const DataBase::MasterSkill* skill = info->getMasterSkill();
    const int kind = skill ? skill->nskillAction : 0;
    Battle::DmgType type = static_cast<Battle::DmgType>(unit ? unit->hitEffType : 0);
    bool knockBack = false;
    if (attackSkill) {
        type = static_cast<Battle::DmgType>(unit ? unit->nsklHitEffType : 0);
        knockBack = isOneOf(kind, kKindsKnockBack);
        if (isOneOf(kind, kKindsSkillDoesTheHit)) return;
    }

    for (unsigned id : hit) {
        Object* target = battleData->getObject(id);
        if (!target) continue;
        // Fetched anew for each target because it is scaled below; sharing it would multiply the
        // scale from one target to the next.
        DataBase::PowerParam power = getPowAtk();
        bool thisKnockBack = knockBack;
        if (attackSkill && skill) {
            power.scaleWithPercent(skill->nskillAtkScale);
            if (ChrParam* chr = target->castChrParam()) {
                // Avoiding the skill spares the target its conditions and knock-back, but not the
                // damage, which still lands with the scaled power.
                if (chr->isAvoidSkill(static_cast<DataBase::NeoSkillAction>(kind), info->getNeoSkillSubAntiPer())) {
                    chr->noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 0, 0, 0);
                    thisKnockBack = false;
                } else {
                    const int given = info->getNeoSkillGiveCondition();
                    if (given == DataBase::CONDITION_CHARM) {
                        // Charm is kept off the unit's own team. A target that has already
                        // switched sides loses all its conditions instead of being charmed again.
                        if (chr->getTeamIndexOfObj() != getTeamIndexOfObj()) {
                            if (chr->isSwitchSide()) {
                                chr->removeAllCondition();
                            } else {
                                chr->appendCondition(DataBase::CONDITION_CHARM, skill->nskillFrame,
                                                     skill->nskillEffectivePercent);
                            }
                        }
                    } else if (DataBase::IsValidConditionIndex(given) && given != DataBase::CONDITION_NONE) {
                        const auto index = static_cast<DataBase::ConditionIndex>(given);
                        chr->appendCondition(index, skill->nskillFrame, skill->nskillEffectivePercent);
                        // Poison and sleep reuse the skill's parameters for their own details. For
                        // sleep, nskillParam1 is a percentage: 30 becomes a ratio of 0.3.
                        if (index == DataBase::CONDITION_POISON)
                            chr->condition.setPoisonDamageAndIntervalFrame(skill->nskillParam1, skill->nskillParam2);
                        if (index == DataBase::CONDITION_SLEEP)
                            chr->condition.setWakeUpFromSleepRatio(static_cast<float>(skill->nskillParam1) * 0.01f);
                    }
                    const bool damages = neoSkillProcAtDamageToEnemy(chr, info);
                    if (thisKnockBack) {
                        // The upper end is raised by one so that nskillParam2 itself can be drawn:
                        // parameters 2 and 4 give 2, 3 or 4 cells. satAdd keeps the largest int
                        // from overflowing.
                        const int cells = isOneOf(kind, kKindsBlowDraw)
                                              ? Util::Rand(skill->nskillParam1, Battle::satAdd(skill->nskillParam2, 1))
                                              : 0;
                        chr->setSkillBrowCell(cells);
                    }
                    OnSkillUse();
                    // Skips the damage for this target only; the loop goes on with the next.
                    if (!damages) continue;
                }
            }
        }
        // Buildings come straight here: they take the scaled skill power but no condition or
        // knock-back.
        target->damageToAttack(chrID, getAtkUnitID(), power, type, thisKnockBack, false);
    }
}

// Shots -------------------------------------------------------------------------

void ChrParam::shootOutToEnemy() {
    if (!battleData) return;
    const DataBase::UnitInfo* info = getUnitInfo();
    if (!info) return;
    if (attackToMyselfByConfuse()) return;
    const DataBase::MasterUnitParameter* unit = info->getMasterUnitParameter();
    const int bullet = getBestBullet(info);
    // Units of this type can fire two bullets at once, so they leave before the single-target
    // search.
    if (unit && unit->shotTargetType == kShotTargetLandAndSky) {
        shootOutToEnemyAtLandAndSky(bullet);
        return;
    }
    const int atkType = unit ? unit->atkType : 0;
    const DataBase::AttackOfsArray& ofs = refShootOffsetArray();
    Battle::FindChrInfoArray found;
    if ((atkType & kAtkTypeShooter) != 0 && !ofs.empty()) {
        const FieldCollision& grid = battleData->getCollision();
        // Shooters with this bit search their own team's units instead of enemies.
        if ((atkType & kAtkTypeShootsOwnTeam) != 0) {
            grid.enumerateEnableAttackMyTeamUnit(found, *this, myIPos, ofs, FieldCollision::COLLICHECKBIT_LAND_OR_SKY,
                                                 false, bullet);
        } else {
            const int noAttack = BattleData::MDPtr()
                                     ->mMasterBulletArray.getMasterBullet(bullet)
                                     ->bltNoAttackObjects;
            grid.enumerateEnemyToShoot(found, *this, myIPos, ofs, FieldCollision::COLLICHECKBIT_LAND_OR_SKY, noAttack);
            // Finding buildings as the target raises skillCancel, which stays set until the next
            // attack or shot request lowers it.
            if (found.isTargetBuilding()) skillCancel = true;
        }
    }
    if (!found.empty()) {
        int index = favouringDraw(found.size());
        unsigned target = found[index].chrID;
        if (unit && unit->shotTargetType == kShotTargetPreferFlyer) {
            Battle::FindChrInfoArray flyers;
            const int pick = pickupFlyingCharaFromFindChrArray(found, flyers);
            // The pick is an index into flyers. Without a high flyer, the target drawn above
            // stands.
            if (pick >= 0) target = flyers[pick].chrID;
        }
        pushBackEvent(Event_AddBulletToUnit::create(serverInstance, userID, chrID, bullet, target));
        return;
    }
    // With nothing in reach the bullet still flies, to a cell ahead in the unit's row at height 0.
    const IXYH ground(Battle::satAdd(myIPos.x, kShotAtGroundAhead), myIPos.y, 0);
    pushBackEvent(Event_AddBulletToCell::create(serverInstance, userID, chrID, bullet, ground));
}

// Searches sky and land separately and sends a bullet to one target in each, so a shot gives two
// bullets, one, or a single one at the ground when both are empty.
void ChrParam::shootOutToEnemyAtLandAndSky(int bulletType) {
    if (!battleData) return;
    const DataBase::UnitInfo* info = getUnitInfo();
    const DataBase::MasterUnitParameter* unit = info ? info->getMasterUnitParameter() : nullptr;
    const int atkType = unit ? unit->atkType : 0;
    const DataBase::AttackOfsArray& ofs = refShootOffsetArray();
    Battle::FindChrInfoArray sky;
    Battle::FindChrInfoArray land;
    if ((atkType & kAtkTypeShooter) != 0 && !ofs.empty()) {
        const FieldCollision& grid = battleData->getCollision();
        const int noAttack = BattleData::MDPtr()
                                 ->mMasterBulletArray.getMasterBullet(bulletType)
                                 ->bltNoAttackObjects;
        // The sky never offers buildings; the land search leaves them out only
        // when a flyer already draws a bullet.
        grid.enumerateEnemyToShoot(sky, *this, myIPos, ofs, FieldCollision::COLLICHECKBIT_SKY, noAttack | 1);
        // Has to follow the sky search, whose result decides the mask. Setting bit 0 leaves out
        // buildings and keeps the other bits: a mask of 4 becomes 5.
        grid.enumerateEnemyToShoot(land, *this, myIPos, ofs, FieldCollision::COLLICHECKBIT_LAND,
                                   sky.empty() ? noAttack : (noAttack | 1));
        if (sky.isTargetBuilding() || land.isTargetBuilding()) skillCancel = true;
    }
    if (!land.empty()) {
        const unsigned target = land[favouringDraw(land.size())].chrID;
        pushBackEvent(Event_AddBulletToUnit::create(serverInstance, userID, chrID, bulletType, target));
    }
    if (!sky.empty()) {
        const unsigned target = sky[favouringDraw(sky.size())].chrID;
        pushBackEvent(Event_AddBulletToUnit::create(serverInstance, userID, chrID, bulletType, target));
    }
    if (land.empty() && sky.empty()) {
        const IXYH ground(Battle::satAdd(myIPos.x, kShotAtGroundAhead), myIPos.y, 0);
        pushBackEvent(Event_AddBulletToCell::create(serverInstance, userID, chrID, bulletType, ground));
    }
}

// Queues a player's order; nothing is fired until a shot countdown ends in updateAttack. Orders to
// an erased unit or one without the user-shot bit are ignored.
void ChrParam::stackUserShot(unsigned shotUserID, const IXYH& cell) {
    if (eraseFlag) return;
    const DataBase::UnitInfo* info = getUnitInfo();
    const DataBase::MasterUnitParameter* unit = info ? info->getMasterUnitParameter() : nullptr;
    if (!unit || (unit->atkType & kAtkTypeUserShot) == 0) return;
    _userShot shot;
    // Drawn toward the unit's own row, and jittered by a cell either way.
    shot.target.y = Battle::clampToInt((5LL * myIPos.y + 11LL * cell.y) >> 4);
    // Two draws of 0 or 1, one added and one taken away, shift the column by -1, 0 or 1. No shift
    // is twice as likely as either side.
    const int right = Util::Rand(2);
    const int left = Util::Rand(2);
    shot.target.x = Battle::satSub(Battle::satAdd(cell.x, right), left);
    shot.target.h = cell.h;
    shot.userID = shotUserID;
    userShots.push_back(shot);
}

// The bullet goes out under the id of the player who ordered it, not the unit's userID, and uses
// the unit's normal bullet type even when a skill is active.
void ChrParam::shootToMyTargetPos(const _userShot& shot) {
    if (!battleData) return;
    const DataBase::UnitInfo* info = getUnitInfo();
    const DataBase::MasterUnitParameter* unit = info ? info->getMasterUnitParameter() : nullptr;
    if (!unit) return;
    pushBackEvent(Event_AddBulletToCell::create(serverInstance, shot.userID, chrID, unit->bulletType, shot.target));
}

// Presentation ------------------------------------------------------------------

int ChrParam::getAttackAtkType() const {
    const DataBase::MasterUnitParameter* unit = getMasterUnitParameter();
    const int atkType = unit ? unit->atkType : 0;
    // The duel case is tested first, so a dueling unit without the melee bit gets 2 whatever its
    // aim.
    if (duelPartnerChrID != 0 && (atkType & kAtkTypeMelee) == 0) return 2;
    // Relies on the attackAim left by enumerateChrForAttackStart.
    if (isOnLand() && attackAim == 2) return 7;
    return 0;
}

// Chooses by height first: more than one above gives 1, level or exactly one above gives 2, and a
// lower target is split by distance. No target also gives 2.
int ChrParam::getShootAtkType(const Object* target) const {
    if (!target) return 2;
    const IXYH& to = target->getBattleIPos();
    const IXYH& from = battleIPos;
    if (static_cast<long long>(to.h) - from.h > 1) return 1;
    if (to.h < from.h) {
        long long dx = static_cast<long long>(to.x) - from.x;
        // Mirrored for team B so that both teams measure in the same sense. A team B unit at x 10
        // with a lower target at x 4 gets 6, which gives 3; at x 8 it gets 2, which gives 5.
        if (getTeamIndexOfObj() == DataBase::TEAM_INDEX_B) dx = -dx;
        return dx >= 4 ? 3 : 5;
    }
    return 2;
}

}  // namespace BtlServer
