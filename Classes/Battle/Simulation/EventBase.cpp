/*
 * Runs queued battle events on the world. A factory builds each event, and exec later finds its
 * characters again by ID, changes the world and sends a server command through serverInstance.
 * Walks and melee attacks keep one path for single and batched sending, chosen by whether a batch
 * pointer is given. Walk, take-off, attack and shot return true when their character is gone,
 * while grab, skill step, unit creation and child events return false for a missing or erasable
 * actor. Where a command reports values that the world change produces, the change comes first.
 */
#include "Battle/Simulation/EventBase.h"

#include <new>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/ChrParam.h"

namespace BtlServer {

// ---------------------------------------------------------------------------
// The base

EventBase::~EventBase() = default;

// An event class that overrides nothing changes nothing and reports false.
bool EventBase::exec(BattleData&) { return false; }

// Drops the result, so a caller that needs to know whether the event acted must use the reference
// overload. The inner call is virtual and reaches the derived event.
void EventBase::exec(BattleData* world) {
    if (world) exec(*world);
}

// ---------------------------------------------------------------------------
// Walk and take-off

Event_Walk* Event_Walk::create(BattleServerInstance* host, unsigned userID, unsigned chrID, const IXYH& target,
                               int moveFrames) {
    // Running out of memory gives null instead of an exception, so the result needs a check before
    // it is queued. The other create functions below behave the same way.
    return new (std::nothrow) Event_Walk(host, userID, chrID, target, moveFrames, WALK_KIND_NORMAL);
}

Event_Walk* Event_Walk::createWithSk01(BattleServerInstance* host, unsigned userID, unsigned chrID,
                                       const IXYH& target, int moveFrames) {
    // Differs from a normal walk only in walkKind, which goes to the acceptance check and on to
    // the clients.
    return new (std::nothrow) Event_Walk(host, userID, chrID, target, moveFrames, WALK_KIND_SKILL);
}

Event_Walk* Event_Walk::createSpecial(BattleServerInstance* host, unsigned userID, unsigned chrID,
                                      const IXYH& target, int moveFrames, int walkKind) {
    // The kind is passed on as given, without a range check.
    return new (std::nothrow) Event_Walk(host, userID, chrID, target, moveFrames, walkKind);
}

bool Event_Walk::exec(BattleData& world) { return execWithCmdArrayPtr(world, nullptr); }

// Checks, announces, moves and then reports the walk, in that order. A refusal comes before the
// first change, so false leaves the unit exactly as it was.
bool Event_Walk::execWithCmdArrayPtr(BattleData& world, BattleServerCmd::CmdUnitWalkArray* batch) {
    ChrParam* chr = world.getChrParam(chrID);
    if (!chr) return true;
    // Asked when the event runs rather than when it was queued, because events run earlier in the
    // same pass may have changed the situation.
    if (!chr->isEnableExecEventWalk(target, moveFrames, walkKind)) return false;
    // Must be taken before the position is written, or the step would be zero. From x 4 to target
    // x 5 it gives a step of 1.
    const IXYH step = target - chr->getMyIPos();
    chr->runObjectEvent(BattleChr::OBJECT_EVENT_WALK,
                        BattleChr::ObjectEventParam(step.x, step.y, step.h, moveFrames));
    // A subscriber may have taken the unit off the registry.
    chr = world.getChrParam(chrID);
    // The pointer from before the notification must not be used past this point. A unit that
    // vanished here counts as handled, but no walk is sent for it.
    if (!chr) return true;
    chr->setMyPosAndCollision(target);
    chr->thinkWaitFrame = moveFrames;
    chr->thinkSpecial = false;
    if (batch) {
        // Only appended here; sending the batch is left to the caller that owns it.
        batch->appendUnitWalk(userID, chrID, target, moveFrames, chr->flying, walkKind);
    } else {
        BattleServerCmd::CmdUnitWalk cmd(userID, chrID, target, moveFrames, chr->flying, walkKind);
        cmd.sendCmd(serverInstance);
    }
    return true;
}

Event_TakeOff* Event_TakeOff::create(BattleServerInstance* host, unsigned userID, unsigned chrID,
                                     const IXYH& target, int moveFrames) {
    return new (std::nothrow) Event_TakeOff(host, userID, chrID, target, moveFrames);
}

// Unlike a walk, a take-off asks for no acceptance and is never batched.
bool Event_TakeOff::exec(BattleData& world) {
    ChrParam* chr = world.getChrParam(chrID);
    if (!chr) return true;
    // Set before the position and collision are written, so that step already sees the unit as
    // airborne.
    chr->flying = true;
    chr->setCancelMoveAction(false);
    chr->setMyPosAndCollision(target);
    chr->thinkSpecial = false;
    chr->thinkWaitFrame = moveFrames;
    // Take-off has no command of its own: it goes out as a normal walk with the flying argument
    // fixed to true.
    BattleServerCmd::CmdUnitWalk cmd(userID, chrID, target, moveFrames, true, WALK_KIND_NORMAL);
    cmd.sendCmd(serverInstance);
    return true;
}

// ---------------------------------------------------------------------------
// Attack and shot

Event_Attack* Event_Attack::create(BattleServerInstance* host, unsigned userID, unsigned chrID, bool paralyzed) {
    return new (std::nothrow) Event_Attack(host, userID, chrID, paralyzed);
}

bool Event_Attack::exec(BattleData& world) { return execWithCmdArrayPtr(world, nullptr); }

// Starts the attack first and reads the type and skill afterwards, so the command describes the
// state the request left behind.
bool Event_Attack::execWithCmdArrayPtr(BattleData& world, BattleServerCmd::CmdStartAtkArray* batch) {
    ChrParam* chr = world.getChrParam(chrID);
    if (!chr) return true;
    if (paralyzed) {
        chr->requestParalyzedAttack();
    } else {
        chr->requestAttack();
    }
    chr->writeCollision();
    // A paralysed attack sends the fixed type 4 and does not ask the character for one.
    const int type = paralyzed ? kParalyzedAttackType : chr->getAttackAtkType();
    if (batch) {
        batch->appendStartAtk(userID, chrID, type, chr->attackSkill);
    } else {
        BattleServerCmd::CmdStartAtk cmd(userID, chrID, type, chr->attackSkill);
        cmd.sendCmd(serverInstance);
    }
    return true;
}

Event_Shoot* Event_Shoot::create(BattleServerInstance* host, unsigned userID, unsigned chrID, unsigned targetChrID,
                                 bool paralyzed) {
    return new (std::nothrow) Event_Shoot(host, userID, chrID, targetChrID, paralyzed);
}

// Works like the attack event, but the type depends on the target as well.
bool Event_Shoot::exec(BattleData& world) {
    ChrParam* chr = world.getChrParam(chrID);
    if (!chr) return true;
    // The target may have left since the event was queued. The lookup result is handed on
    // unchecked, so requestShoot and getShootAtkType have to accept a null target.
    const Object* target = world.getObject(targetChrID);
    if (paralyzed) {
        chr->requestParalyzedShoot();
    } else {
        chr->requestShoot(target);
    }
    const int type = paralyzed ? kParalyzedShootType : chr->getShootAtkType(target);
    BattleServerCmd::CmdStartAtk cmd(userID, chrID, type, chr->attackSkill);
    cmd.sendCmd(serverInstance);
    return true;
}

// ---------------------------------------------------------------------------
// Bullets

Event_AddBulletToUnit* Event_AddBulletToUnit::create(BattleServerInstance* host, unsigned userID,
                                                     unsigned shooterChrID, int bulletType, unsigned targetChrID) {
    return new (std::nothrow) Event_AddBulletToUnit(host, userID, shooterChrID, bulletType, targetChrID);
}

// Creates the bullet first, because its ID, team and flight time exist only afterwards and the
// command carries all three.
bool Event_AddBulletToUnit::exec(BattleData& world) {
    const bool ratioBullet = bulletType == kRatioBulletType;
    // For type 26 the percentage becomes a factor, so 80 gives 0.8. It has to be set between
    // create and exec, since it starts at 0; other bullet types use 1.0 whatever it holds.
    const float ratio = ratioBullet ? static_cast<float>(ratioPercent) * 0.01f : 1.0f;
    const unsigned bulletID = world.createBulletWithRatioValue(userID, chrID, bulletType, targetChrID, ratio);
    const BulletParam* bullet = world.getBulletParam(bulletID);
    // No bullet in the world means nothing is sent, so clients never hear of an ID that does not
    // exist.
    if (!bullet) return false;
    const int frames = bullet->flightFramesTotal;
    BattleServerCmd::CmdShotBulletToUnit cmd(userID, bulletID, bullet->getTeamIndexOfObj(), bulletType, chrID,
                                             targetChrID, frames, ratioBullet ? ratioPercent : 0);
    cmd.sendCmd(serverInstance);
    // The building event is sent after the shot and carries the same frame count, so clients can
    // time it to the bullet's flight. Both the bullet type and the field type must match.
    if (bulletType == kCoconutBulletType && world.getFieldInfo().getFieldType(BattleData::MDPtr()) == kCoconutFieldType) {
        BattleServerCmd::CmdBuildingEvent event(userID, targetChrID, kCoconutBuildingEvent, frames, 0, 0);
        event.sendCmd(serverInstance);
    }
    return true;
}

Event_AddBulletToCell* Event_AddBulletToCell::create(BattleServerInstance* host, unsigned userID,
                                                     unsigned shooterChrID, int bulletType, const IXYH& cell) {
    return new (std::nothrow) Event_AddBulletToCell(host, userID, shooterChrID, bulletType, cell);
}

// The cell goes in as queued, while the command sends the bullet's own targetBattlePos, so clients
// get the position the bullet holds and need no conversion from the shooter's coordinates.
bool Event_AddBulletToCell::exec(BattleData& world) {
    const unsigned bulletID = world.createBullet(userID, chrID, bulletType, cell);
    const BulletParam* bullet = world.getBulletParam(bulletID);
    if (!bullet) return false;
    BattleServerCmd::CmdShotBulletToCell cmd(userID, bulletID, bullet->getTeamIndexOfObj(), chrID, bulletType,
                                             bullet->flightFramesTotal, bullet->targetBattlePos);
    cmd.sendCmd(serverInstance);
    return true;
}

// ---------------------------------------------------------------------------
// Grab, skill step, unit creation, child

Event_SkillGrab* Event_SkillGrab::create(BattleServerInstance* host, unsigned userID, unsigned grabberChrID,
                                         unsigned grab1ChrID, unsigned grab2ChrID, int param) {
    return new (std::nothrow) Event_SkillGrab(host, userID, grabberChrID, grab1ChrID, grab2ChrID, param);
}

// Changes nothing in the world; it only checks that the grab still makes sense and announces it.
bool Event_SkillGrab::exec(BattleData& world) {
    const ChrParam* grabber = world.getChrParam(chrID);
    if (!grabber || grabber->isEnableErase()) return false;
    // A unit counts if it exists, can be targeted by the grabber and is not already carried,
    // parent ID 0 meaning no parent.
    auto counts = [&](unsigned id) {
        const ChrParam* chr = world.getChrParam(id);
        return chr && chr->isTargetOfAttack(static_cast<int>(chrID)) && chr->getParentChrID() == 0;
    };
    // One valid unit is enough. The command then still carries both IDs as they were queued.
    if (!counts(grab1ChrID) && !counts(grab2ChrID)) return false;
    BattleServerCmd::CmdSkillGrab cmd(userID, chrID, grab1ChrID, grab2ChrID);
    cmd.sendCmd(serverInstance);
    return true;
}

Event_NeoSkill* Event_NeoSkill::create(BattleServerInstance* host, unsigned userID, unsigned chrID,
                                       DataBase::NeoSkillAction action, int param1, int param2, int param3) {
    return new (std::nothrow) Event_NeoSkill(host, userID, chrID, action, param1, param2, param3);
}

bool Event_NeoSkill::exec(BattleData& world) {
    const ChrParam* chr = world.getChrParam(chrID);
    // A character that is about to be erased shows no further skill steps.
    if (!chr || chr->isEnableErase()) return false;
    BattleServerCmd::CmdNeoSkillEffect cmd(userID, chrID, action, param1, param2, param3);
    cmd.sendCmd(serverInstance);
    return true;
}

Event_CreateUnit* Event_CreateUnit::create(BattleServerInstance* host, unsigned userID, unsigned makerChrID,
                                           int param, DataBase::NeoSkillAction action) {
    return new (std::nothrow) Event_CreateUnit(host, userID, makerChrID, param, action);
}

// Makes the unit, tells the clients, then lets the maker react.
bool Event_CreateUnit::exec(BattleData& world) {
    ChrParam* maker = world.getChrParam(chrID);
    if (!maker || maker->isEnableErase()) return false;
    ChrParam* made = maker->makeUnitWithNeoSkillAction(&world, param, action);
    // The maker may decline, in which case neither the command nor the follow-up happens.
    if (!made) return false;
    BattleServerCmd::CmdCreateUnit cmd(userID, made->getChrID(), chrID, made->getTeamIndexOfObj(), param, action,
                                       made->getMyIPos());
    cmd.sendCmd(serverInstance);
    // Runs after the send, so commands it may issue about the new unit reach clients that already
    // know the unit.
    maker->actionAfterMadeUnit(&world, made);
    return true;
}

Event_SetChild* Event_SetChild::create(BattleServerInstance* host, unsigned userID, unsigned parentChrID,
                                       unsigned childChrID, int param, bool flag) {
    return new (std::nothrow) Event_SetChild(host, userID, parentChrID, childChrID, param, flag);
}

// Every check is made before the first change, so a refused child keeps its parent, conditions and
// actions.
bool Event_SetChild::exec(BattleData& world) {
    const ChrParam* parent = world.getChrParam(chrID);
    if (!parent || parent->isEnableErase()) return false;
    ChrParam* child = world.getChrParam(childChrID);
    // A unit never carries itself.
    if (!child || child == parent || !child->isTargetOfAttack(static_cast<int>(chrID)) ||
        child->getParentChrID() != 0) {
        return false;
    }
    // The link is made before conditions and actions are cleared, so both clearing steps run on a
    // unit that already has its parent.
    child->setParent(chrID, true);
    child->removeAllCondition();
    child->cancelAllAction(CANCEL_TYPE_SET_CHILD);
    // The child's ID comes before the parent's here, the reverse of the factory's order.
    BattleServerCmd::CmdSetParent cmd(userID, childChrID, chrID, param);
    cmd.sendCmd(serverInstance);
    return true;
}

}  // namespace BtlServer
