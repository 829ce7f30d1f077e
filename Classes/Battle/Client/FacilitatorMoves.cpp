// The handlers that move units, start their attacks, change their status
// conditions, switch their side, let one unit grab others and hang a unit
// on another.

#include <algorithm>

#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "engine/base/Log.h"

namespace BtlClient {

namespace {

using BattleServerCmd::CmdUnitWalk;

// Both ends belong to the range, so the loops in execCmdChangeCondition run with <= and cover 1 to
// 17.
constexpr int kConditionFirst = 1;
constexpr int kConditionLast = 17;
constexpr int kGrabCancelKind = 10;
constexpr int kParentCancelKind = 14;
// Used by execCmdStartAtk when the unit's own frame counts cannot be looked up.
constexpr int kDefaultHitFrames = 10;

DrawNodeManager* registry() { return DrawNodeManager::sharedManager(); }

}  // namespace

// Stores the new cell and the air flag in the record, then has the node walk there. It needs both
// node and record; if either is missing, nothing changes and the command still counts as taken.
bool Facilitator::execCmdUnitWalk(const CmdBase* cmd, engine::Node*) {
    const CmdUnitWalk* walk = cmd->classCmdUnitWalk();
    if (!walk) return false;
    DrawNodeChr* chr = registry()->getChr(walk->getChrID());
    ObjectData* record = chr ? getObjectData(walk->getChrID()) : nullptr;
    if (!chr || !record) return true;
    record->cell = IXYH(walk->cell);
    record->walkFlag = walk->LorF != 0 ? 1 : 0;
    FXYH target;
    getBattleFieldPosOfUnit(target, walk->getChrID(), record->cell);
    // Values 0 to 3 are walks with a named animation, or none for 0. Anything else is handed on as
    // the number of a special one.
    switch (walk->spAnm) {
        case 0: chr->runAction_WalkAndStand(target, walk->frm, std::string()); break;
        case 1: chr->runAction_WalkAndStand(target, walk->frm, "sk01"); break;
        case 2: chr->runAction_WalkAndStand(target, walk->frm, "std"); break;
        case 3:
            // The height worked out from the cell is replaced by the node's own, and a running
            // flash slide is stopped before the walk starts so that the two do not both move the
            // node.
            target.h = chr->getFrogH();
            chr->stopSlideAction(DrawNodeChr::kFlashSlideActionTag);
            chr->runAction_WalkAndStand(target, walk->frm, "sk01");
            break;
        default: chr->runAction_SpecialAnmWalk(target, walk->frm, walk->spAnm); break;
    }
    // The node keeps its own copy: bullets aimed at it arc by it.
    chr->setInAir(walk->LorF != 0);
    return true;
}

bool Facilitator::execCmdUnitWalkArray(const CmdBase* cmd, engine::Node* node) {
    const BattleServerCmd::CmdUnitWalkArray* walks = cmd->classCmdUnitWalkArray();
    if (!walks) return false;
    // The count comes with the command, so it is capped at the array's size; a larger one would
    // read past arr.
    const int count = std::min(walks->getCount(), static_cast<int>(BattleServerCmd::t_CmdUnitWalkArray::kMaxEntries));
    for (int i = 0; i < count; ++i) {
        const auto& entry = walks->arr[i];
        // Each entry is rebuilt as a single walk and sent through execCmdUnitWalk, so a change
        // there covers both commands. An entry whose unit is gone does not stop the others.
        CmdUnitWalk walk(0u, entry.chrID, t_IXYH{entry.x, entry.y, entry.h, 0}, entry.frm, entry.LorF != 0,
                         entry.spAnm);
        execCmdUnitWalk(&walk, node);
    }
    return true;
}

bool Facilitator::execCmdUnitSlide(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdUnitSlide* slide = cmd->classCmdUnitSlide();
    if (!slide) return false;
    const uint32_t id = slide->getChrID();
    DrawNodeChr* chr = registry()->getChr(id);
    if (!chr) {
        // An id without a unit node may belong to a building. For types other than 1 the building
        // is then told a direction, and frm carries that direction instead of a number of frames.
        if (slide->type != 1) {
            if (DrawNodeBuilding* building = registry()->getBuilding(id))
                building->noticeQuicksandDirection(slide->frm);
        }
        return true;
    }
    FXYH target;
    // Without a record the slide is still shown, with the target worked out straight from the
    // command's cell.
    if (ObjectData* record = getObjectData(id)) {
        record->cell = IXYH(slide->cell);
        getBattleFieldPosOfUnit(target, id, record->cell);
    } else {
        getBattleFieldPosOfUnit(target, id, IXYH(slide->cell));
    }
    // Type 1 replaces whatever movement is running. The stops must come before runAction_Slide, or
    // they could end the slide it starts.
    if (slide->type == 1) {
        chr->stopMoveAction();
        chr->stopSlideAction(DrawNodeChr::kSlideActionTag);
        chr->stopSlideAction(DrawNodeChr::kFlashSlideActionTag);
    }
    chr->runAction_Slide(target, slide->frm, slide->type);
    return true;
}

// Chooses the attack animation by tp and then starts the skill. A missing unit is logged but
// returns true, as a late command for a unit already gone is no error.
bool Facilitator::execCmdStartAtk(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdStartAtk* atk = cmd->classCmdStartAtk();
    if (!atk) return false;
    const uint32_t id = atk->getChrID();
    DrawNodeChr* chr = registry()->getChr(id);
    if (!chr) {
        engine::log("*** StartAtk : Not exist, ChrID=%u", id);
        return true;
    }
    // A unit hung on another by execCmdSetParent starts no attack of its own.
    if (chr->isExistDrawNodeParent()) return true;
    const bool skill = atk->skl != 0;
    const DataBase::UnitInfo* unit = getUnitInfoPtr(id);
    switch (atk->tp) {
        case 0:
        case 7: chr->runAction_AttackAndStand(atk->tp, skill); break;
        // The shots differ in their first argument: tp 1, 2, 3 and 5 give 1, 0, -1 and -2. The
        // numbers do not run in step, as tp 4 and 6 are the two that end in paralysis.
        case 1: chr->runAction_ShootAndStand(1, skill, true); break;
        case 2: chr->runAction_ShootAndStand(0, skill, true); break;
        case 3: chr->runAction_ShootAndStand(-1, skill, true); break;
        case 5: chr->runAction_ShootAndStand(-2, skill, true); break;
        // The unit's own frame count is used, or 10 frames when its info is missing.
        case 4: chr->runAction_AttackAndPalalyzed(unit ? unit->getFrameAtkHit() : kDefaultHitFrames); break;
        case 6: chr->runAction_ShootAndPalalyzed(unit ? unit->getFrameShootOut() : kDefaultHitFrames); break;
        default: break;
    }
    // Comes after the attack has been started and needs the unit's info. A tp not listed above
    // plays no attack, but its skill still starts.
    if (skill && unit) runSkillStart(chr, unit);
    return true;
}

bool Facilitator::execCmdStartAtkArray(const CmdBase* cmd, engine::Node* node) {
    const BattleServerCmd::CmdStartAtkArray* atks = cmd->classCmdStartAtkArray();
    if (!atks) return false;
    // Capped like the walks, and each entry goes through execCmdStartAtk, so the parent check and
    // the fallback frames hold here too.
    const int count = std::min(atks->getCount(), static_cast<int>(BattleServerCmd::t_CmdStartAtkArray::kMaxEntries));
    for (int i = 0; i < count; ++i) {
        const auto& entry = atks->arr[i];
        BattleServerCmd::CmdStartAtk atk(0u, entry.chrID, entry.tp, entry.skl != 0);
        execCmdStartAtk(&atk, node);
    }
    return true;
}

bool Facilitator::execCmdChangeCondition(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdChangeCondition* condi = cmd->classCmdChangeCondition();
    if (!condi) return false;
    DrawNodeChr* chr = registry()->getChr(condi->getChrID());
    // Conditions are shown on the node alone, so without one there is nothing to do.
    if (!chr) return true;
    // Removed first, then added: a condition in both ends on.
    for (int c = kConditionFirst; c <= kConditionLast; ++c)
        if (condi->isRemoved(c)) chr->runAction_SetCondition(c, false, condi->spdUp);
    for (int c = kConditionFirst; c <= kConditionLast; ++c)
        if (condi->isAppended(c)) chr->runAction_SetCondition(c, true, condi->spdUp);
    return true;
}

bool Facilitator::execCmdSwitchSide(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdSwitchSide* sw = cmd->classCmdSwitchSide();
    if (!sw) return false;
    DrawNodeChr* chr = registry()->getChr(sw->getChrID());
    ObjectData* record = chr ? getObjectData(sw->getChrID()) : nullptr;
    if (!chr || !record) return true;
    const uint8_t switched = sw->isSwitched() ? 1 : 0;
    // A repeat of the side the unit already has ends here, so the switch is not played twice. The
    // record is what remembers the side and has to be updated together with the node.
    if (record->sideSwitched == switched) return true;
    record->sideSwitched = switched;
    chr->runAction_SwitchSide(switched != 0, sw->isImmediate());
    return true;
}

// Sends the grabber down to one or two targets and back to where it stood. Everything that can
// fail is checked before runSkillStart, so a refused grab leaves no half-started action behind. A
// missing grabber returns true, but missing unit info or no target at all returns false.
bool Facilitator::execCmdSkillGrab(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdSkillGrab* grab = cmd->classCmdSkillGrab();
    if (!grab) return false;
    const uint32_t id = grab->getChrID();
    DrawNodeChr* grabber = registry()->getChr(id);
    if (!grabber) return true;
    const ObjectData* record = getObjectData(id);
    const DataBase::UnitInfo* unit = record ? record->getUnitInfoPtr() : nullptr;
    const DataBase::MasterSkill* skill = unit ? unit->getMasterSkill() : nullptr;
    if (!record || !unit) return false;
    DrawNodeChr* first = registry()->getChr(static_cast<uint32_t>(grab->e1));
    DrawNodeChr* second = grab->e2 != 0 ? registry()->getChr(static_cast<uint32_t>(grab->e2)) : nullptr;
    // If the first target is gone, the second takes its place and the grab goes on as one with a
    // single target.
    if (!first) {
        first = second;
        second = nullptr;
    }
    if (!first) return false;
    runSkillStart(grabber, unit);
    // The skill's parameters are frames, at 30 a second: 60 gives d = 2.0 seconds to reach the
    // targets, and r is the way back in the same unit. Without a skill both are 0.
    const float d = (skill ? static_cast<float>(skill->nskillParam1) : 0.f) / 30.f;
    const float r = (skill ? static_cast<float>(skill->nskillParam2) : 0.f) / 30.f;
    grabber->requestAnm_sk01();
    first->ClientCancelAllAction(kGrabCancelKind);
    // Read before the move starts, because it is the place the grabber returns to.
    const FXYH own = grabber->getBattleFieldPos();
    if (second) {
        second->ClientCancelAllAction(kGrabCancelKind);
        first->requestAnm_Normal();
        second->requestAnm_Normal();
        // The time d is split over the two targets. With d = 2.0 the first is reached after 1.6
        // seconds and the second 0.4 later, and sk02 is requested for 1.4, which is 0.2 before the
        // first is reached. With one target it would be 1.8.
        grabber->runAction_DownToMoveToMoveUp(0.8f * d, first->getBattleFieldPos(), 0.2f * d,
                                              second->getBattleFieldPos(), r, own);
        grabber->requestAnm_sk02_std(0.8f * d - 0.2f);
    } else {
        first->requestAnm_Normal();
        grabber->runAction_DownToMoveUp(d, first->getBattleFieldPos(), r, own);
        grabber->requestAnm_sk02_std(d - 0.2f);
    }
    return true;
}

bool Facilitator::execCmdSetParent(const CmdBase* cmd, engine::Node*) {
    const BattleServerCmd::CmdSetParent* parent = cmd->classCmdSetParent();
    if (!parent) return false;
    DrawNodeChr* chr = registry()->getChr(parent->getChrID());
    if (!chr) return true;
    // Whatever the unit was doing is cancelled before it is hung on its parent, so an old action
    // does not go on moving it there.
    chr->ClientCancelAllAction(kParentCancelKind);
    chr->setDrawNodeParent(parent->pnt, parent->idx);
    return true;
}

}  // namespace BtlClient
