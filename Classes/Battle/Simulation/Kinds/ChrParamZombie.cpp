/*
 * Turns a bite into a kill and a new unit. The bite stores the victim's cell and hit point share
 * in a queue, kills the victim and posts a creation event; when the unit is made, the front entry
 * of the queue tells where it stands and how healthy it is. Entries and events must stay paired,
 * one for one and in the same order.
 */
#include "Battle/Simulation/Kinds/ChrParamZombie.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
constexpr CancelType kCancelInfected = static_cast<CancelType>(13);
constexpr DataBase::NeoSkillAction kAction = static_cast<DataBase::NeoSkillAction>(ChrParamZombie::kKind);
constexpr int kSizeTwoCells = 2;
}  // namespace

bool ChrParamZombie::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool done = ChrParam::initWithUnitInfo(info);
    const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind);
    // Without a skill record the count is zero, which turns the skill attack off.
    zombieUsesLeft = skill ? skill->nskillParam2 : 0;
    return done;
}

bool ChrParamZombie::isUsefulSkillAtAttack(const DataBase::UnitInfo* info) {
    if (isSwitchSide() || zombieUsesLeft < 1) return false;
    return ChrParam::isUsefulSkillAtAttack(info);
}

void ChrParamZombie::nskillAttack(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return;
    setInvincibleFrame(skill->nskillPostInvFrame);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
}

// Returns true when there is no unit or no skill record and nothing was done, false once the
// victim has been killed here.
bool ChrParamZombie::neoSkillProcAtDamageToEnemy(Object* enemy, const DataBase::UnitInfo* info) {
    ChrParam* victim = enemy ? enemy->castChrParam() : nullptr;
    if (!victim || !kinds::skillOfKind(info, kKind)) return true;
    victim->cancelAllAction(kCancelInfected);
    victim->noticeNeoSkillEffect(kAction, kStepInfected, unitID, 0);
    BornParam born;
    born.cell = kinds::seenBy(*this, *victim);
    if (victim->getSize() == kSizeTwoCells) born.cell.x -= 1;
    const int maxHp = victim->getMaxHp();
    // Taken before the victim dies. A victim at 150 of 600 gives 25, so a zombie with a maximum of
    // 800 rises with 200.
    born.hpPercent = maxHp > 0 ? static_cast<float>(static_cast<double>(victim->hp) * 100.0 / maxHp) : 0.0f;
    bornQueue.push_back(born);
    victim->noticeCancelToDamageFloorOniBeans(true);
    victim->deadProc();
    bornOneZombie(getMasterUnitID());
    zombieUsesLeft -= 1;
    kinds::holdThink(*this, kAfterBiteWait);
    return false;
}

void ChrParamZombie::bornOneZombie(int madeUnitID) {
    pushBackEvent(Event_CreateUnit::create(serverInstance, userID, chrID, madeUnitID, kAction));
}

ChrParam* ChrParamZombie::makeUnitWithNeoSkillAction(BattleData* battle, int madeUnitID,
                                                     DataBase::NeoSkillAction action) {
    // An event of another action leaves the queue untouched, so the entry stays for its own event.
    if (action != kAction || !battle || bornQueue.empty()) return nullptr;
    const BornParam born = bornQueue.front();
    // Removed before the unit is created, so a failed creation uses up its entry too and later
    // ones stay matched.
    bornQueue.pop_front();
    ChrParam* made = battle->getChrParam(battle->createUnit(userID, madeUnitID, born.cell, 0, 0, 0));
    // A risen unit stands with at least one hit point, however small the share.
    if (made)
        made->hp = std::max<int32_t>(
            1, static_cast<int32_t>(static_cast<double>(made->getMaxHp()) * born.hpPercent / 100.0));
    return made;
}

void ChrParamZombie::actionAfterMadeUnit(BattleData*, ChrParam* made) {
    if (made && made->getUnitInfo() && getBadgeEffectRank() > 0) made->noticeBadgeEffect();
}

}  // namespace BtlServer
