/*
 * Runs a timed duel that this unit starts itself, on top of the base class's duel. The challenge
 * links both units through duelPartnerChrID and sets the timer; thinkForBattle counts it down, and
 * duelSkillEnd releases both sides. duelTimer tells the states apart: -1 is no duel of its own,
 * above 0 is running, 0 is time up. At -1 the duel methods fall back to ordinary behaviour, which
 * also serves a beetle challenged by another.
 */
#include "Battle/Simulation/Kinds/ChrParamSamuraiBeetle.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindBonus.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamSamuraiBeetle::kKind); }
// The cool time started when a duel ends.
constexpr int kCoolTimeDuelEnd = 3;
}  // namespace

// Challenges the first suitable ground enemy in the list. It returns false before touching an
// enemy, though the partner id has been reset by then.
bool ChrParamSamuraiBeetle::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                           const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    duelPartnerChrID = 0;
    postWaitFrame = skill->nskillPostWaitFrame;
    ChrParam* enemy = nullptr;
    for (unsigned id : targets) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || unit == this || !unit->isTargetOfAttack(static_cast<int>(chrID)) || !unit->isOnLand()) continue;
        // A unit with debuffGatsChrID set is passed over.
        if (unit->debuffGatsChrID != 0 || unit->isAvoidSkill(action(), 0)) continue;
        enemy = unit;
        break;
    }
    if (!enemy) return false;

    // Both cells are read before the enemy is cancelled and reported further down, so the notices
    // give the places where the duel began.
    const IXYH own = myIPos;
    // A unit of the other team is read through getMyIPosOnEnemy so that both reported cells share
    // this unit's view.
    const IXYH enemyCell = enemy->getTeamIndexOfObj() == getTeamIndexOfObj() ? enemy->getMyIPos()
                                                                            : enemy->getMyIPosOnEnemy();
    enemy->cancelAllAction(kCancelChallenged);
    enemy->removeAllChild();
    enemy->clearCollision();
    clearCollision();
    // The link has to be set on both sides, since either unit finds its opponent through its own
    // field.
    duelPartnerChrID = enemy->getChrID();
    enemy->duelPartnerChrID = chrID;
    gravityFloorChrID = 0;
    enemy->gravityFloorChrID = 0;
    const int enemyHp = enemy->hp;
    const int enemyMaxHp = enemy->getMaxHp();
    kinds::holdThink(*enemy, postWaitFrame);

    duelTimer = skill->nskillFrame;
    // Here the percentage is the bonus itself: with power 200 and nskillParam1 at 30, plsAtk
    // becomes 60. duelSkillEnd sets it back to 0.
    plsAtk = kinds::ceilRatio(info->getPowAtk().calculated, skill->nskillParam1, 100);
    plsDef = kinds::ceilRatio(info->getPowDef(), skill->nskillParam2, 100);
    decNeoSkillCount();
    skillAction = kKind;
    noticeNeoSkillEffect(action(), kStepOwnHp, hp, getMaxHp());
    noticeNeoSkillEffect(action(), kStepEnemyHp, enemyHp, enemyMaxHp);
    noticeNeoSkillEffect(action(), kStepOwnCell, own.x, own.y);
    noticeNeoSkillEffect(action(), kStepEnemyCell, enemyCell.x, enemyCell.y);
    noticeNeoSkillEffect(action(), kStepEnemy, static_cast<int>(duelPartnerChrID), 0);
    kinds::holdThink(*this, postWaitFrame);
    return true;
}

// Stops at 0 and leaves -1 alone, so a finished countdown cannot turn into the no-duel value.
int ChrParamSamuraiBeetle::thinkForBattle() {
    if (duelTimer > 0) --duelTimer;
    return ChrParam::thinkForBattle();
}

// Time up is acted on here: the countdown reaching 0 ends the duel instead of striking again.
bool ChrParamSamuraiBeetle::think_duel(const DataBase::UnitInfo* info) {
    if (duelTimer != 0) return ChrParam::think_duel(info);
    duelSkillEnd(kStepTimeUp);
    return true;
}

bool ChrParamSamuraiBeetle::isDuelTimeUp() const {
    if (duelTimer == kNoDuel) return ChrParam::isDuelTimeUp();
    return duelTimer != 0;
}

// For its own duel, a cancel is reported as time up and another end as the beetle's fall.
void ChrParamSamuraiBeetle::duelEnd(bool byCancel) {
    if (duelTimer == kNoDuel) {
        ChrParam::duelEnd(byCancel);
        return;
    }
    duelSkillEnd(byCancel ? kStepTimeUp : kStepBeetleFell);
}

// In its own duel the hit frame comes from nskillParam3; otherwise, or without a skill, the unit's
// usual attack frame is used.
int ChrParamSamuraiBeetle::getDuelHitFrame(const DataBase::UnitInfo* info) const {
    if (!info) return ChrParam::getDuelHitFrame(info);
    const DataBase::MasterSkill* skill = info->getMasterSkill();
    if (duelTimer < 0 || !skill) return info->getFrameAtkHit();
    return skill->nskillParam3;
}

// Closes the duel for both units and drops the bonuses. Steps other than the two falls are
// reported as time up.
void ChrParamSamuraiBeetle::duelSkillEnd(int step) {
    SkillCoolTimeStart(kCoolTimeDuelEnd);
    // The partner is looked up and released first, while duelPartnerChrID still names it; if it is
    // no longer found, this side is still cleaned up.
    if (ChrParam* partner = battleData ? battleData->getChrParam(duelPartnerChrID) : nullptr) {
        partner->clearDuel();
        kinds::holdThink(*partner, postWaitFrame);
    }
    if (step != kStepEnemyFell && step != kStepBeetleFell) step = kStepTimeUp;
    noticeNeoSkillEffect(action(), step, 0, 0);
    plsAtk = 0;
    duelTimer = kNoDuel;
    plsDef = 0;
    clearDuel();
    kinds::holdThink(*this, postWaitFrame);
}

}  // namespace BtlServer
