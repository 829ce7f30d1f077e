/*
 * A hit splits the unit in stages. damagePostProc spends a skill count and starts the wait, and
 * neoSkillProc only queues an event that carries this kind. The copy itself comes from
 * makeUnitWithNeoSkillAction, which accepts no other kind, and actionAfterMadeUnit then announces
 * it and sends it walking.
 */
#include "Battle/Simulation/Kinds/ChrParamSlime.h"

#include <cmath>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
constexpr Battle::DmgType kDmgNoSplit = static_cast<Battle::DmgType>(19);
constexpr int kLastCondition = 17;
constexpr DataBase::ConditionIndex kFlagCondA = static_cast<DataBase::ConditionIndex>(2);
constexpr DataBase::ConditionIndex kFlagCondB = static_cast<DataBase::ConditionIndex>(15);
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamSlime::kKind); }
}  // namespace

bool ChrParamSlime::damagePostProc(const DataBase::UnitInfo* info, int&, Battle::DmgType type, bool, unsigned) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    // A blow of the no-split type leaves before anything is changed, so it costs no skill count.
    if (!skill || type == kDmgNoSplit) return false;
    noticeNeoSkillEffect(action(), 0, 0, 0);
    shotFrame = 0;
    attackHitFrame = 0;
    setNeoSkillWaitFrame(0);
    skillAction = kKind;
    decNeoSkillCount();
    // A non-zero nskillParam5 takes the hold and the invincibility from params 2 and 3 instead of
    // the post-skill fields.
    if (skill->nskillParam5 != 0) {
        kinds::holdThink(*this, skill->nskillParam2);
        setInvincibleFrame(skill->nskillParam3);
    } else {
        kinds::holdThink(*this, skill->nskillPostWaitFrame);
        setInvincibleFrame(skill->nskillPostInvFrame);
    }
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    return true;
}

bool ChrParamSlime::neoSkillProc(const DataBase::UnitInfo*) {
    pushBackEvent(Event_CreateUnit::create(serverInstance, userID, chrID, getMasterUnitID(), action()));
    return true;
}

ChrParam* ChrParamSlime::makeUnitWithNeoSkillAction(BattleData* world, int madeUnitID, DataBase::NeoSkillAction kind) {
    if (!world || kind != kKind) return nullptr;
    ChrParam* copy = world->createUnitChr(userID, madeUnitID, getOriginalMyIPos(), 0, 0, 0);
    if (!copy) return nullptr;
    copy->skillCount = 0;
    if (const DataBase::MasterSkill* skill = getMasterSkill()) {
        // The percentage is the parent's but the maximum is the copy's own. It is rounded up: 33
        // percent of 250 is 82.5 and gives 83. The floor of 1 keeps a tiny or zero share from
        // making a copy without hit points.
        copy->hp = std::max(1, static_cast<int>(std::ceil(static_cast<float>(copy->getMaxHp()) *
                                                          static_cast<float>(skill->nskillParam1) * 0.01f)));
    }
    copy->setCondition(condition);
    if (const DataBase::MasterSkill* own = copy->getMasterSkill()) {
        copy->setInvincibleFrame(own->nskillPostInvFrame);
        kinds::holdThink(*copy, own->nskillPostWaitFrame);
    }
    return copy;
}

void ChrParamSlime::actionAfterMadeUnit(BattleData* world, ChrParam* copy) {
    if (!world || !copy) return;
    for (int i = 1; i <= kLastCondition; ++i) {
        const auto index = static_cast<DataBase::ConditionIndex>(i);
        if (condition.isEffective(index)) copy->sendServerCmd_ChangeCondition(index);
    }
    copy->updateSwitchSide(true);
    const int flag = condition.isEffective(kFlagCondA) || condition.isEffective(kFlagCondB) ? 1 : 0;
    const DataBase::MasterSkill* skill = getMasterSkill();
    // The parent's own effect is left out only when nskillParam5 is set and nskillParam4 is 0; the
    // copy's effect below does not depend on either.
    if (!skill || !(skill->nskillParam5 != 0 && skill->nskillParam4 == 0)) noticeNeoSkillEffect(action(), 1, flag, 0);
    if (!copy->getUnitInfo()) return;
    const FieldCollision& grid = world->getCollision();
    const IXYH& at = copy->getMyIPos();
    // Back means toward lower x: a copy at x 10 walks to 8, or to 12 when a building or the
    // field's edge is in the way at 8.
    IXYH target(at.x - kCopyStepBack, at.y, at.h);
    if (grid.isExistBuildingOrOut(copy->getCollisionLevel(), target, copy->getChrSize()))
        target.set(at.x + kCopyStepBack, at.y, at.h);
    copy->noticeNeoSkillEffect(action(), 1, flag, 0);
    pushBackEvent(Event_Walk::create(serverInstance, userID, copy->getChrID(), target, kCopyWalkFrames));
    if (getBadgeEffectRank() > 0) copy->noticeBadgeEffect();
}

}  // namespace BtlServer
