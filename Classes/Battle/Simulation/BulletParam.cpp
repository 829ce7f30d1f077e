#include "Battle/Simulation/BulletParam.h"

#include "Battle/Simulation/BattleData.h"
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

BulletParam* BulletParam::createCommon(BattleData* world, unsigned userID, const Object* shooter, int bulletType,
                                       int flightFrames, const DataBase::MasterData* master) {
    if (!world || !shooter || bulletType < 0) return nullptr;
    auto* bullet = new BulletParam();
    bullet->setBattleData(world);
    bullet->setUserID(userID);
    bullet->setChrID(world->GetNeoChrID());

    const ChrParam* chr = shooter->castChrParam();
    bullet->team = shooter->getTeamIndexOfObj();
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
    bullet->power.calculated = Battle::satAdd(bullet->power.calculated, record->bltAtk);
    bullet->impact = record->bltImpact;

    const DataBase::UnitInfo* info = chr ? chr->getUnitInfo() : nullptr;
    if (info) {
        const DataBase::MasterSkill* skill = info->getMasterSkill();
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
    if (bulletType == kBulletTypeShortFlight && bullet->flightFramesTotal <= kShortFlightMinFrames - 1)
        bullet->flightFramesLeft = bullet->flightFramesTotal = kShortFlightMinFrames;
    if (chr && info && chr->isOnCastleWall()) {
        const int permil = info->getPermilOfAtkScaleOnWall();
        if (permil != 1000) bullet->power.scaleWithPermil(permil);
    }
    return bullet;
}

BulletParam* BulletParam::create(BattleData* world, unsigned userID, const Object* shooter, int bulletType,
                                 int flightFrames, const IXYH& cell, const DataBase::MasterData* master) {
    BulletParam* bullet = createCommon(world, userID, shooter, bulletType, flightFrames, master);
    if (!bullet) return nullptr;
    bullet->targetChrID = 0;
    bullet->targetMyIPos = cell;
    world->getCollision().calcBattlePos(bullet->targetBattlePos, cell, bullet->team == DataBase::TEAM_INDEX_B);
    return bullet;
}

BulletParam* BulletParam::create(BattleData* world, unsigned userID, const Object* shooter, int bulletType,
                                 int flightFrames, unsigned targetChrID, const DataBase::MasterData* master) {
    BulletParam* bullet = createCommon(world, userID, shooter, bulletType, flightFrames, master);
    if (!bullet) return nullptr;
    bullet->targetChrID = targetChrID;
    bullet->setMyTargetPosToTargetObject();
    return bullet;
}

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
    bullet->startMyIPos = bullet->myIPos;
    bullet->setBattleIPosByMyIPos();
    // Kept so that what a resumed bullet does is still credited to its shooter.
    bullet->shooterChrID = shooterChrID;
    return bullet;
}

void BulletParam::setMyTargetPosToTargetObject() {
    if (targetChrID == 0 || !battleData) return;
    const Object* target = battleData->getObject(targetChrID);
    if (!target) return;
    if (target->castBuildingParam()) {
        targetMyIPos = team == DataBase::TEAM_INDEX_B ? target->getMyIPosOnEnemy() : target->getMyIPos();
        targetFlying = false;
    } else {
        targetMyIPos = target->getTeamIndexOfObj() == team ? target->getMyIPos() : target->getMyIPosOnEnemy();
        if (const ChrParam* chr = target->castChrParam()) targetFlying = chr->flying;
    }
    battleData->getCollision().calcBattlePos(targetBattlePos, targetMyIPos, team == DataBase::TEAM_INDEX_B);
}

void BulletParam::setElfSkillBallRadius(int rx, int ry) {
    if (!skillBall) skillBall.reset(new SkillBall());
    skillBall->radiusX = rx;
    skillBall->radiusY = ry;
}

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

}  // namespace BtlServer
