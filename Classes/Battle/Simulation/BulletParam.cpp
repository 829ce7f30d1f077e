/*
 * Builds bullets, flies them frame by frame and carries out what they do on arrival. The create
 * methods fill a bullet from its shooter, its bullet record and the shooter's skill, or from a
 * saved record on resume. After that, update follows the target, counts the flight down and at
 * zero picks one ending: a direct hit, an area search, a damage floor, a spider child or the
 * lingering rain of arrows. The hits meet in hitToObject, which branches on the bullet type.
 * Objects are held by ID and looked up again at each use, so a target or shooter that disappears
 * during the flight is noticed. Setting eraseFlag ends the bullet's work.
 */
#include "Battle/Simulation/BulletParam.h"

#include <algorithm>
#include <cmath>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterBullet.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "Util/Rand.h"

namespace BtlServer {

BulletParam::BulletParam() = default;

BulletParam::~BulletParam() = default;

// Shared first half of both create methods. It returns a new bullet that the caller must take
// over, with no target set yet. The order of the power steps matters: shooter power, then the
// record's attack, then the skill percentage, then the wall factor, so each scale also covers what
// was added before it.
BulletParam* BulletParam::createCommon(BattleData* world, unsigned userID, const Object* shooter, int bulletType,
                                       int flightFrames, const DataBase::MasterData* master) {
    if (!world || !shooter || bulletType < 0) return nullptr;
    auto* bullet = new BulletParam();
    bullet->setBattleData(world);
    bullet->setUserID(userID);
    bullet->setChrID(world->GetNeoChrID());

    const ChrParam* chr = shooter->castChrParam();
    bullet->team = shooter->getTeamIndexOfObj();
    // Only a character can have an original team that differs from its present one; for other
    // shooters both fields hold the same team.
    bullet->originalTeam = chr ? chr->getOriginalTeamIndex() : bullet->team;
    bullet->bulletType = bulletType;
    bullet->flightFramesLeft = bullet->flightFramesTotal = flightFrames;
    bullet->power = shooter->getPowAtk();
    bullet->shooterUnitID = shooter->getMasterUnitID();
    bullet->myIPos = shooter->getMyIPos();
    bullet->startMyIPos = shooter->getMyIPos();
    bullet->setBattleIPosByMyIPos();
    bullet->shooterChrID = shooter->getChrID();
    bullet->atkUnitID = shooter->getAtkUnitID();

    // A type without record hits by area with the plain hit area.
    const DataBase::MasterBullet* record =
        master ? master->mMasterBulletArray.getMasterBullet(bulletType) : &DataBase::MasterBullet::empty();
    // The bonus goes into the calculated power only, and the source value stays as the shooter had
    // it. The addition saturates, so huge values stop at the limit instead of wrapping round.
    bullet->power.calculated = Battle::satAdd(bullet->power.calculated, record->bltAtk);
    bullet->impact = record->bltImpact;

    // A floor that shoots passes on the skill of the unit that made it.
    if (const DamageFloorParam* floor = shooter->castDamageFloorParam()) {
        bullet->skillAction = floor->makerNeoSkillAction;
        bullet->skillLevel = floor->makerNeoSkillLevel;
    }
    const DataBase::UnitInfo* info = chr ? chr->getUnitInfo() : nullptr;
    if (info) {
        const DataBase::MasterSkill* skill = info->getMasterSkill();
        // Kind and level are copied now because hitToObject later finds the skill by these two
        // numbers, without needing the shooter. Kind 0 stands for a unit without a skill.
        bullet->skillAction = skill ? skill->nskillAction : 0;
        bullet->skillLevel = info->getSkillLevel();
        if (skill) {
            switch (bulletType) {
                case kBulletTypeBlow:
                    bullet->power.scaleWithPercent(skill->nskillAtkScale);
                    bullet->blowCells = Util::Rand(skill->nskillParam1, Battle::satAdd(skill->nskillParam2, 1));
                    break;
                case kBulletTypeRainOfArrows:
                    bullet->power.scaleWithPercent(skill->nskillAtkScale);
                    // This call is what creates the skill ball. A rain of arrows whose shooter has
                    // no skill gets none, and is then erased on arrival without hitting.
                    bullet->setElfSkillBallRadius(skill->nskillParam1, skill->nskillParam2);
                    break;
                case 9:
                case 12:
                case 25:
                case 30:
                    bullet->power.scaleWithPercent(skill->nskillAtkScale);
                    break;
                default:
                    break;
            }
        }
    }
    // Lifts short flights to the minimum: 10 frames become 16, while 16 and above stay as given.
    // Both counters change together so that the remaining time and the total still agree.
    if (bulletType == kBulletTypeShortFlight && bullet->flightFramesTotal <= kShortFlightMinFrames - 1)
        bullet->flightFramesLeft = bullet->flightFramesTotal = kShortFlightMinFrames;
    if (chr && info && chr->isOnCastleWall()) {
        // The factor is in thousandths, so 1000 means unchanged and is skipped. It applies only to
        // characters that stand on the castle wall at the moment of firing.
        const int permil = info->getPermilOfAtkScaleOnWall();
        if (permil != 1000) bullet->power.scaleWithPermil(permil);
    }
    return bullet;
}

// Target ID 0 marks a shot at a cell. setMyTargetPosToTargetObject returns at once for it, so the
// cell set here stays fixed for the whole flight and targetFlying stays false.
BulletParam* BulletParam::create(BattleData* world, unsigned userID, const Object* shooter, int bulletType,
                                 int flightFrames, const IXYH& cell, const DataBase::MasterData* master) {
    BulletParam* bullet = createCommon(world, userID, shooter, bulletType, flightFrames, master);
    if (!bullet) return nullptr;
    bullet->targetChrID = 0;
    bullet->targetMyIPos = cell;
    world->getCollision().calcBattlePos(bullet->targetBattlePos, cell, bullet->team == DataBase::TEAM_INDEX_B);
    return bullet;
}

// The target cell is worked out at once, so the bullet has a destination before its first update.
// If the ID finds no object, the target cell keeps its default value.
BulletParam* BulletParam::create(BattleData* world, unsigned userID, const Object* shooter, int bulletType,
                                 int flightFrames, unsigned targetChrID, const DataBase::MasterData* master) {
    BulletParam* bullet = createCommon(world, userID, shooter, bulletType, flightFrames, master);
    if (!bullet) return nullptr;
    bullet->targetChrID = targetChrID;
    bullet->setMyTargetPosToTargetObject();
    return bullet;
}

// Reads back the fields that setToBulletLocationInfo writes, so the two must be changed together.
// No target ID is set, so a resumed bullet flies to its recorded cell and searches the area there
// even with impact 1. The attack unit ID stays 0, which makes getAtkUnitID fall back to the
// shooter's unit ID.
BulletParam* BulletParam::createForRestartWithBulletLocationInfo(BattleData* world, unsigned shooterChrID,
                                                                 const Battle::BulletLocationInfo& record,
                                                                 const DataBase::MasterData*) {
    if (!world) return nullptr;
    auto* bullet = new BulletParam();
    bullet->setBattleData(world);
    bullet->setUserID(0);
    bullet->setChrID(world->GetNeoChrID());
    bullet->team = bullet->originalTeam = static_cast<int32_t>(record.team);
    bullet->bulletType = record.type;
    bullet->flightFramesLeft = record.flyFrm;
    bullet->flightFramesTotal = record.flyAll;
    bullet->power.source = record.atkS;
    bullet->power.calculated = record.atkC;
    bullet->shooterUnitID = record.shtuID;
    bullet->targetMyIPos = BattleData::clampRestoredCell(record.target);
    world->getCollision().calcBattlePos(bullet->targetBattlePos, bullet->targetMyIPos,
                                        bullet->team == DataBase::TEAM_INDEX_B);
    bullet->targetFlying = record.bTrgFly;
    bullet->impact = static_cast<int32_t>(record.uRng);
    bullet->myIPos = BattleData::clampRestoredCell(record.cur);
    // The start becomes the resumed position, and with it the row that update uses for hits on the
    // castle wall.
    bullet->startMyIPos = bullet->myIPos;
    bullet->setBattleIPosByMyIPos();
    // Kept so that what a resumed bullet does is still credited to its shooter.
    bullet->shooterChrID = shooterChrID;
    return bullet;
}

// Called at creation and again in each update, so the bullet homes in on a moving target. When the
// target no longer exists, the method leaves the last cell and the last flying state in place and
// the bullet still lands there.
void BulletParam::setMyTargetPosToTargetObject() {
    if (targetChrID == 0 || !battleData) return;
    // The registry's kind pointers answer the kind tests without a virtual call.
    const BattleData::_objInfo* entry = battleData->getObjInfo(targetChrID);
    const Object* target = entry ? entry->object.get() : nullptr;
    if (!target) return;
    if (entry->building) {
        // For buildings the view depends only on the bullet's team: team B takes the enemy-side
        // cell, other teams the plain one. For units it depends on whether target and bullet share
        // a team.
        targetMyIPos = team == DataBase::TEAM_INDEX_B ? target->getMyIPosOnEnemy() : target->getMyIPos();
        targetFlying = false;
    } else {
        targetMyIPos = target->getTeamIndexOfObj() == team ? target->getMyIPos() : target->getMyIPosOnEnemy();
        if (const ChrParam* chr = entry->chr) targetFlying = chr->flying;
    }
    battleData->getCollision().calcBattlePos(targetBattlePos, targetMyIPos, team == DataBase::TEAM_INDEX_B);
}

// An existing ball is kept and only its radii change; its frames, position and list of hit IDs
// survive a second call.
void BulletParam::setElfSkillBallRadius(int rx, int ry) {
    if (!skillBall) skillBall.reset(new SkillBall());
    skillBall->radiusX = rx;
    skillBall->radiusY = ry;
}

// Counterpart of createForRestartWithBulletLocationInfo. The skill kind and level, the blow
// distance and the target ID are not written here.
void BulletParam::setToBulletLocationInfo(Battle::BulletLocationInfo& record) const {
    record.uRng = static_cast<uint32_t>(impact);
    record.team = team;
    record.type = bulletType;
    record.flyFrm = flightFramesLeft;
    record.flyAll = flightFramesTotal;
    record.atkS = power.source;
    record.atkC = power.calculated;
    record.shtuID = shooterUnitID;
    record.target = targetMyIPos;
    record.bTrgFly = targetFlying;
    record.cur = myIPos;
}


// Looks the unit up afresh in the server's user table at each call. The result is null without a
// server instance or its user table.
const DataBase::UnitInfo* BulletParam::getUnitInfo() const {
    DataBase::AllUsers* users = serverInstance ? serverInstance->SVDB() : nullptr;
    return users ? users->GetUnitInfoWithUnitID(userID, shooterUnitID) : nullptr;
}

namespace {

// Bullet types with their own arrival rules.
constexpr int kTypesBothLayers[] = {2, 42};
// These types search the bullet's own team. Each of them also has a case in hitToObject that
// returns before the damage call, so a type added here needs such a case too, or it would damage
// friends.
constexpr int kTypesFriendly[] = {5, 9, 22, 23, 26, 46, 47};
// Keep in step with the switch in createDamageFloor, which ignores any type it does not know.
constexpr int kTypesFloor[] = {17, 33, 36};
constexpr int kTypeSpider = 24;
// These types report the shooter's own unit ID with their damage, even when a separate attack unit
// ID is set.
constexpr int kTypesShooterUnitID[] = {12, 15, 25, 30};
// The skill kinds the bullets check before their extra effect.
constexpr int kKindDefDown = 40;
constexpr int kKindWeb = 33;
constexpr int kKindSleep2 = 64;
constexpr int kKindElfRain = 61;
// The spider child's first wait.
constexpr int kSpiderChildWait = 15;
// The lightning floor's duration when its skill gives none.
constexpr int kDefaultFloor10Frames = 60;

template <size_t N>
bool isOneOf(int value, const int (&set)[N]) {
    return std::find(std::begin(set), std::end(set), value) != std::end(set);
}

// Gives null without master data, so callers must test the result before reading parameters.
const DataBase::MasterSkill* findSkill(const DataBase::MasterData* master, int kind, int level) {
    if (!master) return nullptr;
    return master->mMasterSkillArray.getMasterSkillWithNeoSkillAction(kind, level);
}

}  // namespace

// One step per frame: refresh the target, count down, then act on arrival. A bullet with 3 flight
// frames returns early twice and arrives in its third update. Nothing happens once eraseFlag is
// set.
void BulletParam::update(const DataBase::MasterData* master) {
    if (!battleData || eraseFlag) return;
    setMyTargetPosToTargetObject();
    --flightFramesLeft;
    if (flightFramesLeft > 0) return;

    // The counter keeps falling below zero while the rain lingers, so its negated value is the
    // number of frames since arrival: 0, -1, -2 become 0, 1, 2.
    if (bulletType == kBulletTypeRainOfArrows) {
        if (!updateElfSkillBallHit(-flightFramesLeft, master)) eraseFlag = true;
        return;
    }
    // With impact 1 a targeted bullet hits just its target and skips the area search. This test
    // comes before the type branches, so a floor or spider type reaches its own branch only with
    // another impact or without a target ID.
    if (targetChrID != 0 && impact == 1) {
        hitToObject(targetChrID, master);
        eraseFlag = true;
        return;
    }

    // Chooses the layer to search: both for the listed types, otherwise the sky if the target was
    // last seen flying, and the ground in all other cases.
    uint8_t bits = FieldCollision::COLLICHECKBIT_LAND;
    if (isOneOf(bulletType, kTypesBothLayers)) {
        bits = FieldCollision::COLLICHECKBIT_BOTH_LAND_AND_SKY;
    } else if (targetFlying) {
        bits = FieldCollision::COLLICHECKBIT_SKY;
    }
    DataBase::AttackOfsArray area = battleData->getHitOfsArray(BattleData::getHitOfsArrayIndexWithBulletImpact(impact));
    // Without any offset the search would cover no cell; one zero offset makes it cover the target
    // cell itself.
    if (area.empty()) area.push_back(DataBase::AttackOfs(0, 0, 0));

    IXYH at = targetMyIPos;
    bool wallHit = false;
    bool buildingOnly = false;
    if (const Object* target = battleData->getObject(targetChrID)) {
        if (const BuildingParam* building = target->castBuildingParam()) {
            if (building->getBuildingType() == DataBase::BUILDING_TYPE_CASTLE) {
                // A wall is hit on the row the shot came from.
                at.y = startMyIPos.y;
                wallHit = true;
            } else if (!building->isBuildingDamagedInAttackSkill()) {
                // Such a building is struck alone: the hit goes straight to the target and
                // whatever the area search finds is ignored.
                buildingOnly = true;
            }
        }
    }

    Battle::FindChrInfoArray list;
    const FieldCollision& grid = battleData->getCollision();
    if (isOneOf(bulletType, kTypesFriendly)) {
        grid.enumerateEnableAttackMyTeamUnit(list, *this, at, area, bits, false, bulletType);
    } else if (isOneOf(bulletType, kTypesFloor)) {
        createDamageFloor(master);
    } else if (bulletType == kTypeSpider) {
        createSpiderChild();
    } else {
        grid.enumerateEnemyToAttackBullet(list, *this, at, area, bits);
    }

    // The castle is hit directly only if the search found nothing on that row. If it did find
    // objects, they take the hits in the loop instead.
    if (buildingOnly || (wallHit && list.empty())) {
        hitToObject(targetChrID, master);
    } else {
        // The hits may remove objects; the list holds only IDs.
        for (const Battle::FindChrInfo& entry : list.getInfos()) hitToObject(entry.chrID, master);
    }
    eraseFlag = true;
}

// Applies the bullet to one object. An ID that no longer exists, or an object that this shooter
// may not attack, is passed over silently. Healing types return inside the switch; the others add
// their extra effect first and then break to the damage call at the end.
void BulletParam::hitToObject(unsigned id, const DataBase::MasterData* master) {
    if (!battleData) return;
    Object* target = battleData->getObject(id);
    if (!target || !target->isTargetOfAttack(static_cast<int>(shooterChrID))) return;
    ChrParam* chr = target->castChrParam();
    const DataBase::MasterSkill* skill = findSkill(master, skillAction, skillLevel);
    // A local copy, used for healing. Scaling it for types 46 and 47 leaves the bullet's own power
    // alone, so several targets in one area each get the same amount and the percentage does not
    // build up.
    DataBase::PowerParam atk = getPowAtk();

    switch (bulletType) {
        case 5:
        case 9:
            target->recover(atk.calculated, static_cast<Battle::DmgType>(bulletType == 9 ? 16 : 5));
            return;
        case 12:
            if (skillLevel > 0 && skillAction == kKindDefDown) {
                if (const DataBase::MasterSkill* s = findSkill(master, kKindDefDown, skillLevel))
                    target->defDownByNeoSkillAction(static_cast<DataBase::NeoSkillAction>(kKindDefDown),
                                                    s->nskillParam1, s->nskillParam2, s->nskillFrame);
            }
            break;
        case kBulletTypeBlow:
            // Must be set before the damage call below, so that the distance is already on the
            // target when the hit is dealt.
            target->setSkillBrowCell(blowCells);
            break;
        case 22:
        case 23:
            if (!target->isTargetOfFairy()) return;
            // The speed-up depends on the result of recover: if that returns false, or no skill
            // was found, the target gets no speed-up.
            if (target->recover(atk.calculated, static_cast<Battle::DmgType>(bulletType == 23 ? 21 : 20)) && skill)
                target->speedUpByNeoSkillAction(static_cast<DataBase::NeoSkillAction>(skillAction), skill->nskillParam1,
                                                skill->nskillFrame);
            return;
        case 25:
            if (skillLevel >= 1 && skillAction == kKindWeb) {
                if (const DataBase::MasterSkill* s = findSkill(master, kKindWeb, skillLevel))
                    target->velocityChangeBySkillKumonosu(static_cast<DataBase::NeoSkillAction>(kKindWeb),
                                                          s->nskillParam2, s->nskillFrame);
            }
            break;
        case 26:
            if (healRatio > 0.f && chr) {
                // Heals a share of the target's own maximum, rounded up: 1001 HP at a ratio of
                // 0.25 gives 250.25, so 251. The bullet's power plays no part, and targets that
                // are not characters get nothing.
                const double amount = std::ceil(static_cast<double>(chr->getMaxHp()) * healRatio);
                chr->recover(Battle::clampToInt(static_cast<int64_t>(amount)), static_cast<Battle::DmgType>(5));
            }
            return;
        case 30:
            if (skillLevel >= 1 && skillAction == kKindSleep2) {
                if (const DataBase::MasterSkill* s = findSkill(master, kKindSleep2, skillLevel))
                    target->appendConditionByMstSkill(DataBase::CONDITION_SLEEP2, s);
            }
            break;
        case 41: {
            const BuildingParam* building = target->castBuildingParam();
            // A skill whose first parameter is 0 spares the castle; other targets still take the
            // damage.
            if (skill && skill->nskillParam1 == 0 && building &&
                building->getBuildingType() == DataBase::BUILDING_TYPE_CASTLE)
                return;
            break;
        }
        case 46:
        case 47: {
            if (skill && skill->nskillParam6 > 0) {
                // One number holds two percentages. With 1500080, type 46 takes the upper part,
                // 150, and type 47 the lower four digits, 80. A part of 0 leaves the power
                // unscaled.
                const int p = bulletType == 46 ? skill->nskillParam6 / 10000 : skill->nskillParam6 % 10000;
                if (p != 0) atk.scaleWithPercent(p);
            }
            target->recover(atk.calculated, static_cast<Battle::DmgType>(5));
            return;
        }
        default:
            break;
    }
    const int unitID = isOneOf(bulletType, kTypesShooterUnitID) ? shooterUnitID : getAtkUnitID();
    target->damageByBullet(chrID, shooterChrID, unitID, bulletType, getPowAtk(), false);
}

// Creates the floor in the world first, because the command that announces it needs the new
// floor's ID. The floor is tied to this bullet's ID and laid at the target cell.
void BulletParam::createDamageFloor(const DataBase::MasterData* master) {
    if (!battleData) return;
    DataBase::DamageFloorType type = DataBase::DAMAGE_FLOOR_TYPE_NONE;
    switch (bulletType) {
        case 17: type = static_cast<DataBase::DamageFloorType>(2); break;
        case 33: type = static_cast<DataBase::DamageFloorType>(9); break;
        case 36: type = static_cast<DataBase::DamageFloorType>(10); break;
        default: return;
    }
    const unsigned floorID = battleData->createDamageFloor(userID, chrID, type);
    // For type 36 an ID of 0 ends the method here, before any command is sent.
    if (bulletType == 36 && floorID == 0) return;
    const DataBase::MasterSkill* skill = findSkill(master, skillAction, skillLevel);
    int frames = skill ? skill->nskillFrame : 0;
    // Only type 36 has this fallback; the other floors pass on a duration of 0 as it is.
    if (bulletType == 36 && frames == 0) frames = kDefaultFloor10Frames;
    BattleServerCmd::CmdCreateDamageFloor cmd(userID, floorID, type, team, chrID, frames, targetMyIPos, shooterUnitID);
    cmd.sendCmd(serverInstance);
}

// The shooter must still exist on arrival, since it names the unit to create. If it is gone,
// nothing hatches and update erases the bullet all the same.
void BulletParam::createSpiderChild() {
    if (!battleData) return;
    const ChrParam* shooter = battleData->getChrParam(shooterChrID);
    if (!shooter) return;
    const int unitID = shooter->getSpecialCreateUnitID(0);
    const unsigned newID = battleData->createUnit(userID, unitID, targetMyIPos, 0, 0, 0);
    ChrParam* child = battleData->getChrParam(newID);
    if (!child) return;
    // Position and start values are set before the command is built, as the command reads the
    // child's cell and team back from the child.
    child->setMyPosAndCollision(targetMyIPos);
    child->skillCount = 0;
    const DataBase::MasterSkill* skill = child->getMasterSkill();
    child->invincibleFrame = skill ? skill->nskillPostInvFrame : 0;
    child->thinkSpecial = false;
    child->thinkWaitFrame = kSpiderChildWait;
    BattleServerCmd::CmdCreateUnit cmd(userID, newID, shooterChrID, child->getTeamIndexOfObj(), child->unitID, 0,
                                       child->getMyIPos());
    cmd.sendCmd(serverInstance);
}

bool BulletParam::updateElfSkillBallHit(int frame, const DataBase::MasterData* master) {
    if (!skillBall) return false;
    SkillBall& ball = *skillBall;
    // A small frame of 0 means the timing has not been read yet, so the master values are normally
    // fetched just once per bullet. With a start delay of 10 and the fallback values, the frames
    // become 11, 12, 13 and 14, and the last frame is 14.
    if (ball.smallFrame == 0) {
        const int start = Battle::GetMasterBattleValueGetInt(master, "BTLCHR_ELF_SKILL_RAIN_START_DELAY_FRAME", 0);
        ball.flyFrame =
            Battle::satAdd(start, Battle::GetMasterBattleValueGetInt(master, "BTLCHR_ELF_SKILL_DAMAGE_FRAME_FLY", 1));
        ball.largeFrame =
            Battle::satAdd(start, Battle::GetMasterBattleValueGetInt(master, "BTLCHR_ELF_SKILL_DAMAGE_FRAME_L", 2));
        ball.mediumFrame =
            Battle::satAdd(start, Battle::GetMasterBattleValueGetInt(master, "BTLCHR_ELF_SKILL_DAMAGE_FRAME_M", 3));
        ball.smallFrame =
            Battle::satAdd(start, Battle::GetMasterBattleValueGetInt(master, "BTLCHR_ELF_SKILL_DAMAGE_FRAME_S", 4));
        ball.lastFrame = std::max(std::max(ball.flyFrame, ball.largeFrame), std::max(ball.mediumFrame, ball.smallFrame));
        ball.flyDamage = Battle::GetMasterBattleValueGetInt(master, "BTLCHR_ELF_SKILL_FLYENEMY_DAMAGE", 1) != 0;
    }
    return updateSkillBallHit(frame, master, kKindElfRain);
}

// Searches only on the frames that have a hit due and otherwise just reports whether the area
// lives on. Each object is hit at most once, tracked by ID in the ball.
bool BulletParam::updateSkillBallHit(int frame, const DataBase::MasterData* master, int kind) {
    if (!skillBall || !battleData) return false;
    SkillBall& ball = *skillBall;
    const bool flyFrameNow = ball.flyDamage && frame == ball.flyFrame;
    const bool acts = flyFrameNow || frame == ball.largeFrame || frame == ball.mediumFrame || frame == ball.smallFrame;
    if (acts) {
        // The position -1, -1, -1 means not placed yet. The area is fixed on the first acting
        // frame and stays there, even though update goes on following the target.
        if (ball.pos.x == -1 && ball.pos.y == -1 && ball.pos.h == -1) {
            ball.pos = IXYH(targetMyIPos.x, targetMyIPos.y, 0);
            ball.size = Battle::IChrSize(ball.radiusX, ball.radiusX, ball.radiusY, ball.radiusY);
        }
        std::vector<Object*> found;
        battleData->enumerateChrParamOfOverlapEnemyUnit(found, ball.pos, *this, ball.size, true, nullptr);
        // A hit may remove objects, which would leave pointers in the found list dangling. The IDs
        // are therefore copied out first and each one is looked up again just before use.
        std::vector<unsigned> ids;
        ids.reserve(found.size());
        for (const Object* object : found) ids.push_back(object->getChrID());
        for (unsigned id : ids) {
            if (std::find(ball.hitChrIDs.begin(), ball.hitChrIDs.end(), id) != ball.hitChrIDs.end()) continue;
            Object* object = battleData->getObject(id);
            if (!object) continue;
            ChrParam* chr = object->castChrParam();
            bool qualifies = false;
            // Flying characters react only to the fly frame, whatever their size. Grounded ones
            // wait for the frame of their size, 3 for large, 2 for medium and 1 for small, and
            // objects that are not characters share the medium frame.
            if (chr && chr->flying) {
                qualifies = flyFrameNow;
            } else if (chr) {
                const int size = chr->getSize();
                qualifies = (size == 3 && frame == ball.largeFrame) || (size == 2 && frame == ball.mediumFrame) ||
                            (size == 1 && frame == ball.smallFrame);
            } else {
                qualifies = frame == ball.mediumFrame;
            }
            if (!qualifies) continue;
            // Noted before the checks below, so a unit that avoids the skill is not tried again on
            // a later frame.
            ball.hitChrIDs.push_back(id);
            if (chr) {
                // hitToObject makes this test too, but it is needed here so that a unit that
                // cannot be attacked does not get the avoid notice.
                if (!chr->isTargetOfAttack(static_cast<int>(shooterChrID))) continue;
                if (chr->isAvoidSkill(static_cast<DataBase::NeoSkillAction>(kind), 0)) {
                    chr->noticeNeoSkillEffect(DataBase::NEO_SKILL_ACTION_NONE, 0, 0, 0);
                    continue;
                }
            }
            hitToObject(id, master);
        }
    }
    // Still true on the last frame itself: with a last frame of 14, frame 15 is the first to
    // return false, and update then erases the bullet.
    return frame <= ball.lastFrame;
}

}  // namespace BtlServer
