// A unit's hit points and conditions: melee and bullet hits, poison, direct
// damage and healing all end in damageWithDmgType or _recover, which apply
// the guts, knock-back, fox and death rules and tell the clients. Skills put
// conditions on a unit through the resistance test here.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/Kinds/ChrParamFox.h"
#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterBullet.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {

// Unit kinds with a rule of their own here.
constexpr int kKindAlwaysDamageSkill = 32;
// Children are dropped only when the unit really moved at least one cell and isParent holds; a
// blocked knock-back leaves them in place.
constexpr int kKindDropsChildrenOnBlow = 38;
// Skill kinds whose resistance or effect the damage rules test.
constexpr int kAntiBlowKind = 28;
// This and the next two are gate values: the method for each effect returns at once for another
// skill kind.
constexpr int kSkillKindDefDown = 40;
constexpr int kSkillKindSpeedUp = 55;
constexpr int kSkillKindCobweb = 33;
// Bullet types with a knock-back rule.
constexpr int kBulletExplosion = 2;
// Rolls against the resistance of kind 28, while an explosion asks the exploBack value of the
// master data.
constexpr int kBulletBlow = 15;
constexpr int kBulletFoxGuard = 42;
// The skill trigger "when damaged" and "on death".
constexpr int kSkillWhenDamaged = 2;
constexpr int kSkillWhenDead = 4;
// Equals the full resistance that isAvoidSkill accepts without a draw.
constexpr int kAntiOniBeansPickupImmune = 100;
// Nonzero on purpose of the tests: foxFrame != 0 still passes with this value, so code that must
// not end a change twice compares with it directly.
constexpr int kFoxChangeEnded = -2;

// ceil(value x factor), the product in single precision as the unit's other
// stat scalings, inside the int range.
int ceilScaled(int value, float factor) {
    // 7 x 0.5 = 3.5 gives 4, and -3.5 gives -3. The int goes through float first, so values beyond
    // 16777216 may lose their last digits before rounding.
    const double scaled = std::ceil(static_cast<double>(static_cast<float>(value) * factor));
    // An infinite or NaN product leaves the value unscaled, where floorScaled gives 0.
    if (!std::isfinite(scaled)) return value;
    // The limits are tested before the cast because converting an out-of-range double to int is
    // undefined.
    if (scaled >= 2147483647.0) return 2147483647;
    if (scaled <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(scaled);
}

// The rounding-down twin of ceilScaled: 7 x 0.5 = 3.5 gives 3. takeOverParam uses it for defence
// and the other for hit points.
int floorScaled(int value, float factor) {
    const double scaled = std::floor(static_cast<double>(static_cast<float>(value) * factor));
    if (!std::isfinite(scaled)) return 0;
    if (scaled >= 2147483647.0) return 2147483647;
    if (scaled <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(scaled);
}

// A team that is neither A nor B has no opponent and yields TEAM_INDEX_NONE.
int oppositeTeam(int team) {
    if (team == DataBase::TEAM_INDEX_A) return DataBase::TEAM_INDEX_B;
    if (team == DataBase::TEAM_INDEX_B) return DataBase::TEAM_INDEX_A;
    return DataBase::TEAM_INDEX_NONE;
}

// The master's resistance percent against a skill kind; 0 for kinds no unit resists.
int antiSkillPercent(const DataBase::MasterUnitParameter& m, int kind) {
    // Some kinds share one percent: 7 and 33 use the slow value, 24, 28 and 37 the blow value, 76
    // and 77 the snowman value. Changing such a master value changes the resistance to each kind
    // of its group.
    switch (kind) {
        case 1: return m.antiPoisonPer;
        case 2: return m.antiSleepPer;
        case 3: return m.antiPetrifPer;
        case 4: return m.antiStunPer;
        case 5: return m.antiParalyPer;
        case 6: return m.antiConfuPer;
        case 7:
        case 33: return m.antiSlowPer;
        case 8: return m.antiZombiePer;
        case 9: return m.antiCharmPer;
        case 24:
        case 28:
        case 37: return m.antiBlowPer;
        case 26: return m.antiGrabPer;
        case 29: return m.antiDeathPer;
        case 32: return m.antiShellPer;
        case 35: return m.antiEQPer;
        case 38: return m.antiVacuumPer;
        case 40: return m.antiDefdebuffPer;
        case 41: return m.antiShockwavePer;
        case 42: return m.antiSepia;
        case 43: return m.antiSealSkillPer;
        case 50: return m.antiFlamePer;
        case 51: return m.antiBombPer;
        case 59: return m.antiSuccubusPer;
        case 60: return m.antiRedDragonPer;
        case 61: return m.antiElfRainArrowPer;
        case 63: return m.antiMandragoraPer;
        case 64: return m.antiSleep2Per;
        case 65: return m.antiGiantRobotPer;
        case 66: return m.antiChibiDragonPer;
        case 67: return m.antiCrazyFlowerPer;
        case 68: return m.antiBatPer;
        case 69: return m.antiRhinoPer;
        case 71: return m.antiValkyriePer;
        case 74: return m.antiBomerFatherPer;
        case 76:
        case 77: return m.antiSnowManPer;
        case 79: return m.antiBeetlePer;
        case 80: return m.antiGiantBabyPer;
        case 81: return m.antiPenguinPer;
        case 82: return m.antiGiantPandaPer;
        case 86: return m.antiBlueDragonPer;
        case 93: return m.antiWitchPer;
        case 96: return m.antiParaly2Per;
        case 97: return m.antiBStnPer;
        case 101: return m.antiLltSummonDamagePer;
        case 102: return m.antiLltExplosDamagePer;
        case 103: return m.antiOniBeansPickupPer;
        default: return 0;
    }
}

// A ratio as whole percent for the clients, truncated toward zero as every
// peer computes it (so a 1.3f speed factor sends 29, not 30).
int ratioToPercent(float ratio) {
    const double percent = std::trunc(static_cast<double>(ratio * 100.f));
    // The negated comparison also catches NaN, which fails every ordering test and so ends here
    // instead of reaching the cast.
    if (!(percent < 2147483647.0)) return 2147483647;
    if (!(percent > -2147483648.0)) return -2147483647 - 1;
    return static_cast<int>(percent);
}

bool listContains(const std::vector<int32_t>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// Hits -------------------------------------------------------------------------------

DataBase::UnitInfo* ChrParam::findUnitInfo() const {
    // Looks the unit up afresh and records the answer in unitInfoFound together with the host,
    // user, unit and epoch it was found under. A null answer is recorded too; without a server or
    // its data store the record stays untouched. The epoch is read before the lookup, so if it
    // changed meanwhile the record would hold the older number.
    DataBase::AllUsers* users = serverInstance ? serverInstance->SVDB() : nullptr;
    if (!users) return nullptr;
    const uint64_t epoch = DataBase::UnitInfo::getBindingEpoch();
    UnitInfoFound& found = unitInfoFound;
    found.info = users->GetUnitInfoWithUnitID(userID, unitID);
    found.host = serverInstance;
    found.userID = userID;
    found.unitID = unitID;
    found.epoch = epoch;
    return found.info;
}

int ChrParam::calcDamageFromAttacker(int atkUnitID, const DataBase::PowerParam& power, bool ignoreDefence) const {
    DataBase::UnitInfo* info = getUnitInfoForUpdate();
    if (!info) return 0;
    const float ratio = info->getEnemyPowAtkRatioWithUnitID(atkUnitID, scaleEnemyAtkForCondition, BattleData::MDPtr());
    int amount = calcDamage(ratio * static_cast<float>(power.calculated), static_cast<float>(getPowDef()),
                            ignoreDefence);
    const float anti = getAntiDamageValueRatio(atkUnitID);
    // getAntiDamageValueRatio answers -1 when no list names the attacker, so only positive ratios
    // scale. kMinDamage keeps a small ratio from reducing the hit to nothing.
    if (anti > 0.f) amount = std::max(kMinDamage, ceilScaled(amount, anti));
    return amount;
}

bool ChrParam::damageToAttack(unsigned attackerChrID, int atkUnitID, const DataBase::PowerParam& power,
                              Battle::DmgType type, bool knockBack, bool ignoreDefence) {
    if (thinkSpecial) return false;
    // An invincible unit answers true though it loses nothing, unlike the thinkSpecial case above,
    // which answers false. The return value is therefore no proof that hit points changed.
    if (isInvincible(type)) return true;
    const int amount = calcDamageFromAttacker(atkUnitID, power, ignoreDefence);
    // The condition hears of the attack before the hit points change, so it is also told of the
    // hit that kills and of one worth 0.
    condition.notifyAttackedByEnemy();
    return damageWithDmgType(amount, type, knockBack, attackerChrID, 0, true);
}

bool ChrParam::damageByBullet(unsigned bulletChrID, unsigned shooterChrID, int atkUnitID, int bulletType,
                              const DataBase::PowerParam& power, bool ignoreDefence) {
    if (thinkSpecial) return false;
    // The test uses the direct type because the bullet's own damage type is read from the master
    // data only further down.
    if (isInvincible(kDmgTypeDirect)) return true;
    const int amount = calcDamageFromAttacker(atkUnitID, power, ignoreDefence);
    const DataBase::MasterUnitParameter* master = getMasterUnitParameter();
    bool knockBack = false;
    // An explosion throws the unit back according to its master record, with no draw. A blow
    // bullet goes through isAvoidSkill and may draw a random number. Other bullet types never ask
    // for a knock-back.
    if (bulletType == kBulletExplosion) {
        knockBack = master && master->exploBack != 0;
    } else if (bulletType == kBulletBlow) {
        knockBack = !isAvoidSkill(static_cast<DataBase::NeoSkillAction>(kAntiBlowKind), 0);
    }
    condition.notifyAttackedByEnemy();
    const DataBase::MasterBullet* bullet = BattleData::MDPtr()->mMasterBulletArray.getMasterBullet(bulletType);
    // A bullet type without a master record falls back to damage type 0.
    const auto type = static_cast<Battle::DmgType>(bullet ? bullet->bltHitEffType : 0);

    // A changed fox that guards against these shots changes back instead of flying.
    bool endFox = false;
    if (foxFrame != 0 && (bulletType == kBulletExplosion || bulletType == kBulletFoxGuard)) {
        const DataBase::UnitInfo* fox = getFoxUnitInfo();
        const DataBase::MasterSkill* skill = fox ? fox->getMasterSkill() : nullptr;
        if (skill && skill->nskillParam4 != 0) {
            knockBack = false;
            // Ending the change is only noted here and done after the damage, so that the hit
            // lands on the changed fox and its command goes out first.
            endFox = foxFrame != kFoxChangeEnded;
        }
    }
    const bool taken = damageWithDmgType(amount, type, knockBack, bulletChrID, shooterChrID, true);
    // A deadly hit already ends the change inside damageWithDmgType; testing foxFrame again keeps
    // it from ending twice.
    if (endFox && foxFrame != kFoxChangeEnded) endFoxChange();
    return taken;
}

// The amount is taken as final, with no defence or attacker ratio, but guts and damage skills
// still apply. Attacker 0 means nobody is named.
bool ChrParam::damage(int amount) { return damageWithDmgType(amount, kDmgTypeDirect, false, 0, 0, true); }

bool ChrParam::damageOfPoison(int amount) {
    // updateCondition calls this after each update, so an amount below 1 must end here without a
    // command. Poison passes false for allowDamageSkill and thus sets off no damage skill, yet it
    // can kill, and guts can hold against it.
    if (amount < 1) return false;
    return damageWithDmgType(amount, kDmgTypePoison, false, 0, 0, false);
}

// The three lists are tried in the order 075, 050, 025 and a later match replaces an earlier one:
// an attacker in the first and the last ends with tier 25. Master values are percents, so 75
// becomes 0.75. The result -1 means that no ratio applies.
float ChrParam::getAntiDamageValueRatio(int atkUnitID) const {
    if (atkUnitID <= 0) return -1.f;
    const DataBase::UnitInfo* info = getUnitInfo();
    if (!info) return -1.f;
    const DataBase::MasterData* master = BattleData::MDPtr();
    float ratio = -1.f;
    int tier = 0;
    if (listContains(info->antiDmg075Targets, atkUnitID)) {
        ratio = static_cast<float>(master->mMasterValueArray.getRecordValueByID(kAntiDmgValue075ID, true)) * 0.01f;
        tier = 75;
    }
    if (listContains(info->antiDmg050Targets, atkUnitID)) {
        ratio = static_cast<float>(master->mMasterValueArray.getRecordValueByID(kAntiDmgValue050ID, true)) * 0.01f;
        tier = 50;
    }
    // This tier needs its master value to exist as well; without it, a ratio found in an earlier
    // list stays in force.
    if (listContains(info->antiDmg025Targets, atkUnitID) &&
        Battle::GetMasterBattleValueIsExist(master, "ANTI_DMG_VAL_BASIC_RATE025")) {
        ratio = static_cast<float>(Battle::GetMasterBattleValueGetInt(master, "ANTI_DMG_VAL_BASIC_RATE025", 0)) *
                0.01f;
        tier = 25;
    }
    // The tier remembers which list won, so the changed rate replaces exactly that ratio. With
    // tier 0 none of the three lines applies and -1 is kept.
    if (antiDamageRateChange) {
        if (tier == 25) ratio = info->getChangedRateForAntiDamageValueAtCondition025(master);
        if (tier == 50) ratio = info->getChangedRateForAntiDamageValueAtCondition050(master);
        if (tier == 75) ratio = info->getChangedRateForAntiDamageValueAtCondition075(master);
    }
    return ratio;
}

// The common end of every damage ------------------------------------------------------

void ChrParam::sendDamageCmd(Battle::DmgType type, int amount, int killTeam, int keen, bool blown) {
    // The command reads hp and myIPos as they stand, so callers must set the new hit points and
    // make the move before calling. amount is what the clients show as lost, aHp what is left.
    BattleServerCmd::CmdDamage cmd(userID, chrID);
    cmd.tp = type;
    cmd.val = amount;
    cmd.aHp = hp;
    cmd.kTeam = killTeam;
    cmd.keen = keen;
    // The own-side cell, as the unit's other moves report it.
    if (blown) cmd.setBlowOff(kKnockBackFrames, myIPos);
    cmd.sendCmd(serverInstance);
}

bool ChrParam::damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                                 unsigned attacker2ChrID, bool allowDamageSkill) {
    // A unit at 0 hit points is refused as well, so a second hit cannot run the death branch
    // again.
    if (eraseFlag || thinkSpecial || isInvincible(type) || hp <= 0) return false;
    // A unit whose moves are cancelled or that a gravity floor holds takes the damage but stays on
    // its cell.
    if (cancelMoveAction || gravityFloorChrID != 0) knockBack = false;

    const DataBase::UnitInfo* info = getUnitInfo();
    bool postStep = type != kDmgTypeNoPostStep;
    // The step before the damage wants a hit above 1. Kind 32 gets it without the skill test;
    // other kinds need a usable skill with the when-damaged trigger. Damage that passes
    // allowDamageSkill as false skips both this step and the one at the end.
    if (postStep && allowDamageSkill && amount > 1 && info && type != kDmgTypeNoDamageSkill &&
        (kindNumber == kKindAlwaysDamageSkill || isUsefulSkill(info, kSkillWhenDamaged))) {
        if (damagePreProc(info, amount, type, knockBack, attackerChrID)) OnSkillUse();
    }

    if (amount > 0) {
        // Guts turn one deadly hit into survival. With 50 hit points, a hit of 80 and guts of 30
        // percent, a draw below 30 cuts the hit to 49 and leaves 1. The draw is made only for a
        // deadly hit, and gutsUsed blocks a second rescue.
        if (info && gutsUsed == 0 && amount >= hp) {
            const int guts = info->getGutsHPPercent();
            if (guts > 0 && Util::Rand(100) < guts) {
                amount = hp - 1;
                ++gutsUsed;
            }
        }
        const int32_t hpBefore = hp;
        // Guts at 1 hit point make amount 0, so the unit keeps its last point. Negating is
        // harmless to the int range because only a positive amount is negated, and satAdd keeps
        // the sum inside it.
        hp = Battle::satAdd(hp, amount > 0 ? -amount : 0);

        if (hp > 0) {
            bool blown = false;
            if (knockBack) {
                IXYH dir(-1, 0, 0);
                int cells = kKnockBackCells;
                if (info) {
                    // The default push of -1 in x can be replaced twice, the skill's push coming
                    // last and winning when both wait. Each is cleared as it is taken, so it
                    // serves one knock-back; if the unit dies or is not knocked back, it stays
                    // stored.
                    if (blowCells2 > 0) {
                        dir.set(blowDir2.x, blowDir2.y, blowDir2.h);
                        cells = blowCells2;
                        blowCells2 = 0;
                    }
                    if (skillBlowCells > 0) {
                        dir.set(skillBlowDir.x, skillBlowDir.y, skillBlowDir.h);
                        cells = skillBlowCells;
                        skillBlowCells = 0;
                    }
                }
                IXYH pos(myIPos.x, myIPos.y, myIPos.h);
                // The unit moves cell by cell and stops before the first cell that isNoBuilding
                // refuses. From x = 5 with direction -1 and 3 cells, a building at x = 3 leaves it
                // at x = 4. The sums are made in 64 bits and clamped, so a coordinate at the edge
                // of the int range cannot wrap.
                for (int i = 0; i < cells; ++i) {
                    const IXYH next(clampToInt32(static_cast<int64_t>(pos.x) + dir.x),
                                    clampToInt32(static_cast<int64_t>(pos.y) + dir.y),
                                    clampToInt32(static_cast<int64_t>(pos.h) + dir.h));
                    if (!isNoBuilding(next)) break;
                    pos = next;
                    blown = true;
                }
                // Stagger, the thinking pause and the cancelled action come only with a real move;
                // if the first cell is blocked, the hit costs nothing but hit points.
                if (blown) {
                    setMyPosAndCollision(pos);
                    thinkWaitFrame = kKnockBackFrames;
                    staggerFrame = kKnockBackFrames;
                    thinkSpecial = false;
                    cancelAllAction(CANCEL_TYPE_NONE);
                    if (kindNumber == kKindDropsChildrenOnBlow && isParent()) removeAllChild();
                }
            }
            sendDamageCmd(type, hpBefore - hp, 0, 0, blown);
        } else {
            // An overkill leaves hp negative, so it is set to 0 before a command reads it. A hit
            // of 100 on 30 hit points then reports 30 as lost.
            hp = 0;
            // The clients show the hit points lost, not the hit asked for.
            const int lost = hpBefore;
            bool duel = false;
            // The duel ends before the fox and death-skill rules are looked at, so it is over even
            // if the unit survives through one of them. The flag keeps the fact for the skill and
            // the bean floor below.
            if (duelPartnerChrID != 0) {
                duelEnd(false);
                duel = true;
            }
            if (foxFrame != 0) {
                // A changed fox falls back into its own form instead of dying.
                hp = 1;
                // hp is already 1 here, so from 40 hit points the clients get 39 lost and 1 left.
                // The early return skips the kill count, the death skill and deadProc.
                sendDamageCmd(type, hpBefore - hp, 0, 0, false);
                endFoxChange();
                return true;
            }
            bool dies = true;
            const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
            if (skill && skill->nskillWhen == kSkillWhenDead) {
                // Resurrection is tried first, and the death skill only if that fails. If either
                // succeeds, dies is false: the command then names no winning team and deadProc is
                // not run.
                if (requestSkillResurrect()) {
                    dies = false;
                } else {
                    dies = !eventUseSkillWhenDead(info, 0, attackerChrID, attacker2ChrID, duel);
                }
            }
            int killTeam = 0;
            int keen = 0;
            if (dies && battleData) {
                // The point goes to the opponent of the original team, so a unit that has switched
                // sides still counts against the side it came from. The keen value is asked for
                // before the command because the command carries it.
                killTeam = oppositeTeam(getOriginalTeamIndex());
                keen = battleData->forKeenDefeatedUnit(killTeam, unitID);
            }
            // Sent before deadProc, so the clients learn of the fatal damage ahead of anything the
            // death event sets off.
            sendDamageCmd(type, lost, killTeam, keen, false);
            if (dies) {
                // Must come before deadProc: cancelling clears oniBeansFloorChrID while the floor
                // exists, and the death notice in deadProc then finds nothing to report.
                if (duel) noticeCancelToDamageFloorOniBeans(true);
                deadProc();
            }
            return true;
        }
    }

    // Reached by a surviving unit and by hits of 0 or less, since the death branch has returned by
    // now. Unlike the step before the damage, it sets no minimum amount and gives kind 32 no
    // exception. A true answer makes the whole call true, even for an amount of 0.
    if (postStep && type != kDmgTypeNoDamageSkill && allowDamageSkill && info &&
        isUsefulSkill(info, kSkillWhenDamaged)) {
        if (damagePostProc(info, amount, type, knockBack, attackerChrID)) {
            OnSkillUse();
            return true;
        }
    }
    return amount > 0;
}

void ChrParam::endFoxChange() {
    // Marked before the call, so whatever foxChangeEnd runs already sees the change as ended.
    foxFrame = kFoxChangeEnded;
    // A new fox takes this unit's place on its cell.
    ChrParamFox::foxChangeEnd(battleData, serverInstance, this);
}

void ChrParam::deadProc() {
    // The death event, the removal of children and the skill flags come before the eraseFlag test
    // and so run on each call; only the kill count and the bean notice are limited to the first.
    runObjectEvent(BattleChr::OBJECT_EVENT_DEAD, BattleChr::ObjectEventParam());
    removeAllChild();
    attackSkill = false;
    deadSkill = false;
    damageSkill = false;
    // Two deadly hits in one frame count the kill once.
    if (eraseFlag) return;
    eraseFlag = true;
    if (battleData) battleData->forCounterDefeatedUnit(oppositeTeam(getOriginalTeamIndex()), unitID, boss);
    noticeUnitDeadToDamageFloorOniBeans();
}

namespace {
// The bean floor the unit carries, while the world still has it.
BtlServer::DamageFloorOniBeans* carriedBeans(const BattleData* world, unsigned floorChrID) {
    // The floor is looked up by its ID at each use, not kept as a pointer, so a floor that has
    // gone gives null. The type is compared first because static_cast itself checks nothing.
    BtlServer::DamageFloorParam* floor = world && floorChrID != 0 ? world->getDamageFloorParam(floorChrID) : nullptr;
    if (!floor || floor->getDamageFloorType() != BtlServer::DamageFloorOniBeans::kType) return nullptr;
    return static_cast<BtlServer::DamageFloorOniBeans*>(floor);
}
}  // namespace

void ChrParam::noticeCancelToDamageFloorOniBeans(bool end) {
    if (oniBeansFloorChrID == 0 || !battleData) return;
    // If the floor no longer exists, the method leaves without touching the stored ID.
    if (!battleData->getDamageFloorParam(oniBeansFloorChrID)) return;
    DamageFloorOniBeans* beans = carriedBeans(battleData, oniBeansFloorChrID);
    // Cleared before the notice, so a call back into this unit finds no carried floor and cannot
    // report it a second time.
    oniBeansFloorChrID = 0;
    if (beans) beans->notifyOniBeansCancelFromUnit(end);
}

void ChrParam::noticeUnitDeadToDamageFloorOniBeans() {
    if (oniBeansFloorChrID == 0) return;
    const DataBase::MasterUnitParameter* master = getMasterUnitParameter();
    // A changed fox whose master data gives full pickup immunity reports a cancel; any other
    // carrier reports its death together with the cell and the side it is on.
    if (foxFrame != 0 && master && master->antiOniBeansPickupPer == kAntiOniBeansPickupImmune) {
        noticeCancelToDamageFloorOniBeans(true);
        return;
    }
    DamageFloorOniBeans* beans = carriedBeans(battleData, oniBeansFloorChrID);
    oniBeansFloorChrID = 0;
    IXYH cell(myIPos.x, myIPos.y, myIPos.h);
    if (beans) beans->notifyDeadFromUnit(cell, isSwitchSide());
}

// Healing ------------------------------------------------------------------------------

bool ChrParam::recover(int amount, Battle::DmgType type) { return _recover(amount, type, true); }

bool ChrParam::_recover(int amount, Battle::DmgType type, bool cure) {
    if (!getUnitInfo()) return false;
    // The sum is capped at the maximum, but the command sends the amount asked for: with 90 of 100
    // hit points, a recovery of 30 sends 30 as the value and 100 as the new total. Damage differs,
    // as it reports the real loss.
    hp = std::min(getMaxHp(), Battle::satAdd(hp, amount));
    BattleServerCmd::CmdRecover cmd(userID, chrID);
    cmd.tp = type;
    cmd.val = amount;
    cmd.aHp = hp;
    cmd.sendCmd(serverInstance);
    // recover passes true and thus also lets the condition react to healing; a direct call with
    // false restores hit points only.
    if (cure) condition.recover();
    return true;
}

// Skill resistance and skill conditions ------------------------------------------------

bool ChrParam::isAvoidSkill(DataBase::NeoSkillAction kind, int subtract) const {
    // A result of true means the skill has no effect. Special thinking and invincibility decide
    // this without a draw.
    if (thinkSpecial) return true;
    const DataBase::MasterUnitParameter* master = getMasterUnitParameter();
    if (!master) return false;
    if (isInvincible(kDmgTypeDirect)) return true;
    const int anti = antiSkillPercent(*master, kind);
    // Tested before subtract is taken off, so full resistance cannot be weakened: 100 with a
    // subtract of 50 still avoids.
    if (anti >= 100) return true;
    // A resistance of 60 with a subtract of 25 leaves a chance of 35. The difference is made in 64
    // bits so that extreme values cannot overflow, and a negative one counts as 0.
    const int64_t left = static_cast<int64_t>(anti) - subtract;
    int chance = left <= 0 ? 0 : static_cast<int>(std::min<int64_t>(left, 2147483647));
    // Nothing to resist: no draw either.
    if (chance == 0) return false;
    // A temporarily switched unit resists better under a positive ratio: 35 with 0.5 is 52.5,
    // rounded up to 53. A chance of 0 has already returned and is never raised.
    if (battleData && battleData->switchSideAntiSkillRatio != 0.f && isTemporarilySwitched())
        chance = ceilScaled(chance, 1.f + battleData->switchSideAntiSkillRatio);
    return Util::Rand(100) < chance;
}

void ChrParam::defDownByNeoSkillAction(DataBase::NeoSkillAction kind, int subtract, int percent, int frames) {
    if (kind != kSkillKindDefDown) return;
    if (isAvoidSkill(kind, subtract)) {
        noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 0, 0, 0);
        return;
    }
    // A percent of 30 stores 0.7, the share of defence that remains.
    defDownRatio = static_cast<float>(100 - percent) / 100.f;
    appendCondition(DataBase::CONDITION_DEFENCE_DOWN, frames, 100);
}

void ChrParam::speedUpByNeoSkillAction(DataBase::NeoSkillAction kind, int percent, int frames) {
    if (kind != kSkillKindSpeedUp) return;
    // No resistance test, unlike the two slowing or weakening effects. The ratio must be stored
    // before appendCondition, because the command sent from there reads it: 50 stores 1.5 and is
    // sent as 50.
    speedUpRatio = static_cast<float>(percent + 100) / 100.f;
    appendCondition(DataBase::CONDITION_SPEED_UP, frames, 100);
}

void ChrParam::velocityChangeBySkillKumonosu(DataBase::NeoSkillAction kind, int value, int frames) {
    if (kind != kSkillKindCobweb || value < 1) return;
    if (isAvoidSkill(kind, 0)) {
        noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 0, 0, 0);
        return;
    }
    // The thousands give the interval percent, the rest the move percent.
    // Divided, not multiplied by 0.01: 30 x 0.01f lies below 0.3f and would
    // truncate to 29 % on the way back.
    slowIntervalRatio = static_cast<float>(value / 1000) / 100.f;
    slowMoveRatio = static_cast<float>(value % 1000) / 100.f;
    appendCondition(DataBase::CONDITION_SLOW, frames, 100);
}

bool ChrParam::appendConditionByMstSkill(DataBase::ConditionIndex index, const DataBase::MasterSkill* skill) {
    if (index == DataBase::CONDITION_NONE || !skill || skill->nskillAction == 0) return false;
    if (isAvoidSkill(static_cast<DataBase::NeoSkillAction>(skill->nskillAction), skill->nskillSubAntiPer)) {
        noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 0, 0, 0);
        return false;
    }
    // The true returned below says that the resistance was overcome; appendCondition may still
    // refuse, for instance at 0 hit points.
    appendCondition(index, skill->nskillFrame, skill->nskillEffectivePercent);
    if (index == DataBase::CONDITION_SLEEP2) condition.setWakeUpFromSleepRatio(static_cast<float>(skill->nskillParam1) * 0.01f);
    return true;
}

// Conditions ------------------------------------------------------------------------------

void ChrParam::appendCondition(DataBase::ConditionIndex index, int frames, int percent) {
    if (index == DataBase::CONDITION_NONE || hp < 1) return;
    // A refused condition sends no command and interrupts nothing.
    if (!condition.append(index, frames, percent)) return;
    sendServerCmd_ChangeCondition(index);
    switch (index) {
        case DataBase::CONDITION_SLEEP:
        case DataBase::CONDITION_SLEEP2: cancelAllAction(CANCEL_TYPE_SLEEP); break;
        case DataBase::CONDITION_STONE: cancelAllAction(CANCEL_TYPE_STONE); break;
        case DataBase::CONDITION_SWOON: cancelAllAction(CANCEL_TYPE_SWOON); break;
        case DataBase::CONDITION_CHARM:
            thinkWaitFrame = 20;
            thinkSpecial = false;
            cancelAllAction(CANCEL_TYPE_CHARM);
            break;
        case DataBase::CONDITION_PRESS: cancelAllAction(CANCEL_TYPE_PRESS); break;
        // Conditions that do not stop the unit end here with its action and children kept; the
        // cases above break out and reach removeAllChild.
        default: return;
    }
    removeAllChild();
}

void ChrParam::removeCondition(DataBase::ConditionIndex index) {
    if (index == DataBase::CONDITION_NONE) return;
    // CONDITION_NONE adds nothing to the command, which then carries only the removals waiting in
    // the queue.
    if (condition.remove(index)) sendServerCmd_ChangeCondition(DataBase::CONDITION_NONE);
}

// This and the next two methods send no command themselves, in contrast to removeCondition.
void ChrParam::removeAllCondition() { condition.removeAll(); }

void ChrParam::removeAllGoodCondition() { condition.removeAllGoodCondition(); }

void ChrParam::removeAllBadCondition() { condition.removeAllBadCondition(); }

void ChrParam::updateCondition() {
    // Comparing the count of removals before and after the update shows whether a condition has
    // just run out, so a quiet update costs no command. Poison is taken last, after that notice.
    const size_t before = condition.getRemovedConditionCount();
    condition.update();
    if (condition.getRemovedConditionCount() > before) sendServerCmd_ChangeCondition(DataBase::CONDITION_NONE);
    damageOfPoison(condition.getDamegeByPoison());
}

void ChrParam::sendServerCmd_ChangeCondition(DataBase::ConditionIndex index) {
    // The speed percent goes out with each change: a ratio of 1 sends 0. For the slow condition
    // the move ratio replaces it, so 0.3 sends 30.
    BattleServerCmd::CmdChangeCondition cmd(userID, chrID, ratioToPercent(speedUpRatio - 1.f));
    if (index == DataBase::CONDITION_SLOW) {
        cmd.setSpeedUp(ratioToPercent(slowMoveRatio));
        cmd.append(index);
    } else if (index != DataBase::CONDITION_NONE) {
        cmd.append(index);
    }
    // Popping empties the queue, so each removal is reported once. A removed index equal to the
    // one now being added is passed over, since the clients would otherwise drop the condition
    // that has just begun.
    for (DataBase::ConditionIndex removed = condition.popRemovedConditionIndex();
         removed != DataBase::CONDITION_NONE; removed = condition.popRemovedConditionIndex()) {
        if (removed == index) continue;
        cmd.remove(removed);
        switch (removed) {
            case DataBase::CONDITION_SLEEP:
            case DataBase::CONDITION_STONE:
            case DataBase::CONDITION_SWOON:
            case DataBase::CONDITION_SLEEP2:
            case DataBase::CONDITION_PRESS:
                // After one of these the unit pauses 10 frames before it thinks again; the end of
                // charm below takes 20 and also cancels the action and drops the children.
                thinkWaitFrame = 10;
                thinkSpecial = false;
                break;
            case DataBase::CONDITION_CHARM:
                thinkWaitFrame = 20;
                thinkSpecial = false;
                cancelAllAction(CANCEL_TYPE_CHARM_END);
                removeAllChild();
                break;
            default: break;
        }
    }
    cmd.sendCmd(serverInstance);
}

void ChrParam::sendServerCmd_ChangeConditionIfNeed() {
    for (int i = DataBase::CONDITION_POISON; i < DataBase::CONDITION_INDEX_COUNT; ++i) {
        const auto index = static_cast<DataBase::ConditionIndex>(i);
        // Sends one command for each condition in force; the first of them also carries any
        // removals still queued.
        if (condition.isEffective(index)) sendServerCmd_ChangeCondition(index);
    }
}

// Replaces the condition block alone; the ratios that go with it stay as they are, whereas
// copyCondition takes them along.
void ChrParam::setCondition(const ObjectCondition& block) { condition = block; }

void ChrParam::copyCondition(const ChrParam* from, bool notify) {
    if (!from || from == this) return;
    condition = from->condition;
    // The ratios live outside the condition block, so without these lines a copied slow or
    // speed-up would work with this unit's old strength.
    defDownRatio = from->defDownRatio;
    speedUpRatio = from->speedUpRatio;
    slowIntervalRatio = from->slowIntervalRatio;
    slowMoveRatio = from->slowMoveRatio;
    cond14AtkRatio = from->cond14AtkRatio;
    cond14DefRatio = from->cond14DefRatio;
    if (!notify) return;
    for (int i = DataBase::CONDITION_POISON; i < DataBase::CONDITION_INDEX_COUNT; ++i) {
        const auto index = static_cast<DataBase::ConditionIndex>(i);
        if (from->condition.isEffective(index)) {
            sendServerCmd_ChangeCondition(index);
            return;
        }
    }
}

float ChrParam::getFrameByConditionSlow(float frames) const {
    if (condition.isEffective(DataBase::CONDITION_SLOW) && slowIntervalRatio != 1.f) return frames * slowIntervalRatio;
    return frames;
}

int ChrParam::getFrameByConditionSlow(int frames) const {
    // 15 frames at a ratio of 1.5 make 22.5 and are cut to 22. The limit 2147483647.f rounds up to
    // 2147483648, so only values that fit reach the cast; NaN gives the largest int.
    const float scaled = getFrameByConditionSlow(static_cast<float>(frames));
    if (!(scaled < 2147483647.f)) return 2147483647;
    if (!(scaled > -2147483648.f)) return -2147483647 - 1;
    return static_cast<int>(scaled);
}

// Parameter hand-over --------------------------------------------------------------------

bool ChrParam::takeOverParam(int fromUnitID, int toUnitID, float hpRatio, float atkRatio, float defRatio, bool doHp,
                             bool doAtk, bool doDef) {
    DataBase::AllUsers* users = serverInstance ? serverInstance->SVDB() : nullptr;
    DataBase::UnitInfo* from = users ? users->GetUnitInfoWithUnitID(userID, fromUnitID) : nullptr;
    DataBase::UnitInfo* to = users ? users->GetUnitInfoWithUnitID(userID, toUnitID) : nullptr;
    // Both units are looked up under this unit's user, and a missing one ends the call before
    // anything is changed.
    if (!from || !to) return false;
    if (doAtk) {
        // The scaling works on a local copy, so the source unit keeps its attack power.
        DataBase::PowerParam power = from->getPowAtk();
        power.scaleFloat(atkRatio);
        to->overwriteAtkCalculated(power.calculated);
    }
    // Defence rounds down and hit points round up: 101 at a ratio of 0.5 gives 50 for defence and
    // 51 for hit points.
    if (doDef) to->overwriteDef(floorScaled(from->getPowDef(), defRatio));
    if (doHp) {
        const int maxHp = ceilScaled(from->getMaxHp(), hpRatio);
        // Only a changed maximum is written and sent. Attack and defence are written without a
        // command from here.
        if (maxHp != to->getMaxHp()) {
            to->overwriteMaxHp(maxHp);
            BattleServerCmd::CmdUnitStatus cmd(userID, chrID, toUnitID, to->getLevel(), to->getSkillLevel(), maxHp,
                                               to->getLeaderSkillLevel());
            cmd.sendCmd(serverInstance);
        }
    }
    return true;
}

bool ChrParam::takeOverParam(int toUnitID, float hpRatio, float atkRatio, float defRatio, bool doHp, bool doAtk,
                             bool doDef) {
    // Uses this unit itself as the source.
    return takeOverParam(unitID, toUnitID, hpRatio, atkRatio, defRatio, doHp, doAtk, doDef);
}

}  // namespace BtlServer
