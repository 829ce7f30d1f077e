// The simulation's shots as bullets on the field: at a cell ("shtC") or at
// an object ("shtU"). The balloon unit's weapon (bullet type 19) is turned
// towards its target and fires by itself instead.

#include <algorithm>
#include <cmath>

#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeBullet.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "Util/Rand.h"
#include "engine/base/Log.h"

namespace BtlClient {

namespace {

using BattleServerCmd::CmdShotBulletToCell;
using BattleServerCmd::CmdShotBulletToUnit;

constexpr int kCannonBullet = 2;
constexpr int kBalloonBullet = 19;
constexpr int kRatioBullet = 26;
constexpr int kElfSkillBall = 28;
constexpr int kShootingBullet = 42;
// 180 divided by pi.
constexpr float kDegreesPerRadian = 57.29579f;

DrawNodeManager* registry() { return DrawNodeManager::sharedManager(); }

// A bullet gets an object ID of its own. If a unit's node already has that ID, the shot is logged
// and refused, and the caller returns false without drawing anything.
bool refuseShotOnUnit(uint32_t objectID) {
    if (!registry()->getChr(objectID)) return false;
    engine::log("*** BulletToUnit : Already exist unit, ChrID=%u", objectID);
    return true;
}

}  // namespace

// Just cannonballs have a level, taken from the unit that fires; other bullets, and a missing
// shooter, give 0.
int Facilitator::getBulletLevel(int bulletType, const DataBase::UnitInfo* shooter) {
    return bulletType == kCannonBullet && shooter ? shooter->getLevel() : 0;
}

// Looks among the live records without logging, so a shooter that died before the command ran
// gives level 0.
int Facilitator::getBulletLevel(int bulletType, uint32_t shooterID) const {
    if (bulletType != kCannonBullet) return 0;
    const ObjectData* record = getObjectDataFromMap(shooterID, objects);
    return getBulletLevel(bulletType, record ? record->getUnitInfoPtr() : nullptr);
}

// Tests info.bulletType, so the caller must have set that before; for other types the parameters
// are left as they were.
void Facilitator::setElfSkillBallParamsToDrawBulletNodeCreateInfo(DrawBulletNodeCreateInfo& info,
                                                                  uint32_t shooterID) const {
    if (info.bulletType != kElfSkillBall) return;
    // These four stay in force when the shooter's record, its unit or its skill is missing.
    info.params[0] = 4;
    info.params[1] = 4;
    info.params[2] = 5;
    info.params[3] = 15;
    const ObjectData* record = getObjectDataFromMap(shooterID, objects);
    const DataBase::UnitInfo* unit = record ? record->getUnitInfoPtr() : nullptr;
    const DataBase::MasterSkill* skill = unit ? unit->getMasterSkill() : nullptr;
    if (!skill) return;
    info.params[0] = skill->nskillParam1;
    info.params[1] = skill->nskillParam2;
    // At least 1 is kept here, whatever the skill record says. The fourth parameter comes from the
    // battle values and not from the skill.
    info.params[2] = std::max(1, skill->nskillParam3);
    info.params[3] = Battle::GetMasterBattleValueGetInt(DataBase::MasterData::existingMasterData(),
                                                        "BTLCHR_ELF_SKILL_DAMAGE_FRAME_S", 1);
}

// Gives the angle relative to the way the unit faces. Facing -1, both parts change sign, which
// turns the vector by 180 degrees: (-3, 4) becomes (3, -4), about -53.1 degrees. Rounding goes
// upwards, so that gives -53, while 53.1 gives 54.
int Facilitator::getRotateDegreeForBalloonWeapon(float dx, float dy, int dir) {
    if (dir == -1) {
        dx = -dx;
        dy = -dy;
    }
    const float degrees = static_cast<float>(std::atan2(dy, dx)) * kDegreesPerRadian;
    return static_cast<int>(std::ceil(degrees));
}

bool Facilitator::execCmdShotBulletToCell(const CmdBase* cmd, engine::Node*) {
    const CmdShotBulletToCell* shot = cmd->classCmdShotBulletToCell();
    if (!shot) return false;
    const uint32_t id = shot->getChrID();
    if (refuseShotOnUnit(id)) return false;
    IXYH cell(shot->cell);
    // Cells of this command are given from team 1's side.
    if (CLDB::GetTeamIndexForCuurentUser() == 2) cell.x = mirrorX(cell.x);
    DrawBulletNodeCreateInfo info;
    info.shooterID = shot->shotChrID;
    // The shot goes to a cell, so there is no target object; the end point is targetPos, already
    // turned to the viewer's side.
    info.targetID = 0;
    info.teamIndex = shot->teamIdx;
    info.bulletType = shot->tp;
    info.bulletLevel = getBulletLevel(shot->tp, shot->shotChrID);
    // The simulation runs 30 frames a second: 45 frames are 1.5 seconds.
    info.flightSec = static_cast<float>(shot->frm) / 30.f;
    info.targetPos.set(cell);
    info.scale = 1.f;
    setElfSkillBallParamsToDrawBulletNodeCreateInfo(info, shot->shotChrID);
    // The shooter's pose is an extra: without its node the bullet is still drawn.
    if (shot->tp == kShootingBullet) {
        if (DrawNodeChr* shooter = registry()->getChr(shot->shotChrID)) shooter->runAction_ShootAndStand(0, false, false);
    }
    // The balloon's bullet is not appended here. Its ID and info go to the shooter's turning
    // action, so without a shooter node there is no bullet.
    if (shot->tp == kBalloonBullet) {
        rotateBalloonWeapon_ShotToCell(cmd, id, info);
    } else {
        registry()->appendBullet(this, id, info, FXYH());
    }
    // The landing point is the mirrored one in info, and the flight time is passed in frames
    // rather than seconds.
    if (shot->tp == kCannonBullet)
        registry()->noticeCannonballLand(id, info.targetPos, shot->teamIdx, shot->frm);
    return true;
}

// Differs from the shot at a cell in that the target is an object ID and no end point is filled
// in, so no cell has to be mirrored here.
bool Facilitator::execCmdShotBulletToUnit(const CmdBase* cmd, engine::Node*) {
    const CmdShotBulletToUnit* shot = cmd->classCmdShotBulletToUnit();
    if (!shot) return false;
    const uint32_t id = shot->getChrID();
    if (refuseShotOnUnit(id)) return false;
    DrawBulletNodeCreateInfo info;
    info.shooterID = shot->shotChrID;
    info.targetID = shot->trgChrID;
    info.teamIndex = shot->teamIdx;
    info.bulletType = shot->tp;
    info.bulletLevel = getBulletLevel(shot->tp, shot->shotChrID);
    info.flightSec = static_cast<float>(shot->frm) / 30.f;
    info.scale = 1.f;
    // The size grows with the percentage: 40 gives 0.7 + 0.3 = 1.0 and 100 gives 1.45. A
    // percentage of 0 or less keeps the plain size.
    if (shot->tp == kRatioBullet && shot->rpct > 0) info.scale = 0.7f + static_cast<float>(shot->rpct) * 0.0075f;
    setElfSkillBallParamsToDrawBulletNodeCreateInfo(info, shot->shotChrID);
    if (shot->tp == kBalloonBullet) {
        rotateBalloonWeapon_ShotToUnit(cmd, id, info);
    } else {
        registry()->appendBullet(this, id, info, FXYH());
    }
    return true;
}

void Facilitator::rotateBalloonWeapon_ShotToCell(const CmdBase* cmd, uint32_t objectID,
                                                 const DrawBulletNodeCreateInfo& info) {
    const CmdShotBulletToCell* shot = cmd->classCmdShotBulletToCell();
    DrawNodeChr* shooter = shot ? registry()->getChr(shot->shotChrID) : nullptr;
    if (!shooter) return;
    engine::Point aim;
    // Both ends must be in layer coordinates before they are subtracted, because the shooter's
    // position is a node position and not a cell.
    registry()->getFieldCoordInfo().getLayerPos(aim, info.targetPos, true);
    const engine::Point d = aim - shooter->getPosition();
    shooter->runAction_BalloonRotateWeapon(getRotateDegreeForBalloonWeapon(d.x, d.y, shooter->getDir()), objectID,
                                           info, FXYH());
}

// Needs the nodes of both shooter and target, and the target must be a building or a unit.
// Otherwise it returns without turning the weapon or passing on the bullet.
void Facilitator::rotateBalloonWeapon_ShotToUnit(const CmdBase* cmd, uint32_t objectID,
                                                 const DrawBulletNodeCreateInfo& info) {
    const CmdShotBulletToUnit* shot = cmd->classCmdShotBulletToUnit();
    DrawNodeChr* shooter = shot ? registry()->getChr(shot->shotChrID) : nullptr;
    DrawNodeBase* target = registry()->get(info.targetID);
    if (!shooter || !target) return;
    engine::Point child;
    // If the model has no such point, the aim starts from the node's own position.
    if (!shooter->getNodePoint(child, "child01", false)) child = engine::Point();
    FXYH offset;
    if (const DrawNodeBuilding* building = registry()->getBuilding(info.targetID)) {
        // The aim is moved 1.5 cells sideways from the building's position, with the sign
        // depending on whether the building is on the viewer's team.
        offset.x = building->getTeam() == CLDB::GetTeamIndexForCuurentUser() ? 1.5f : -1.5f;
        // Brings the aim to the shooter's own row: with the building at y 10 and the shooter at 13
        // the offset is 3, so the aim is at 13.
        offset.y = shooter->getBattleFieldPos().y - building->getBattleFieldPos().y;
        // The presentation's own random source: drawing keeps the battle's draws untouched.
        offset.h = Util::PresentationRandf(3.f) + 2.f;
    } else if (registry()->getChr(info.targetID)) {
        const engine::Rect& rect = registry()->getChr(info.targetID)->getModelRect();
        const float w = rect.size.width;
        const float ht = rect.size.height;
        // The model's size is divided by 60 to get field units. For a width of 120, a draw of 24
        // aims at the middle and a draw of 48 gives 0.4 to the side.
        offset.x = (Util::PresentationRandf(0.4f * w) - 0.2f * w) / 60.f;
        offset.h = (Util::PresentationRandf(0.4f * ht) + 0.2f * ht) / 60.f;
    } else {
        return;
    }
    engine::Point aim;
    registry()->getFieldCoordInfo().getLayerPos(aim, target->getBattleFieldPos() + offset, true);
    // The child point is relative to the node, so the start of the line is position plus child.
    const engine::Point d = aim - shooter->getPosition() - child;
    // The same offset is handed on with the bullet, because the random draw cannot be repeated and
    // the flight should match the angle.
    shooter->runAction_BalloonRotateWeapon(getRotateDegreeForBalloonWeapon(d.x, d.y, shooter->getDir()), objectID,
                                           info, offset);
}

}  // namespace BtlClient
