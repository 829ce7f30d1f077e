/*
 * Ties the neck count to the hit points. Damage, the first think and death go through
 * updateFallNeck, which lowers neckCount and creates a separate unit for each fallen neck, while
 * the skill raises neckCount by one and heals. fallLockFrame holds falls back while a neck is
 * growing and is counted down in updateNeoSkill. Heals through recover and the skill are capped by
 * the neck count, so lost thirds stay lost until a neck grows back.
 */
#include "Battle/Simulation/Kinds/ChrParamHydra.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr Battle::DmgType kDmgHeal = static_cast<Battle::DmgType>(5);
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamHydra::kKind); }
}  // namespace

bool ChrParamHydra::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool done = ChrParam::initWithUnitInfo(info);
    if (const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind)) {
        xBack = skill->nskillParam4;
        xForward = skill->nskillParam5;
        yBack = skill->nskillParam6;
        yForward = skill->nskillParam7;
        neckExtraWait = skill->nskillParam8;
        takeOverParam(kNeckUnitID, static_cast<float>(skill->nskillParam3) / 100.0f,
                      static_cast<float>(skill->nskillParam1) / 100.0f, static_cast<float>(skill->nskillParam2) / 100.0f,
                      true, true, true);
    }
    return done;
}

// With a maximum of 900, two necks and 500 hit points, the share is 600 and a heal of 300 becomes
// 100. Above the share the result is 0, and with three necks the amount passes whole. The 64-bit
// product avoids overflow at large maximums.
int ChrParamHydra::getRecoverableValue(int amount) const {
    if (neckCount > 2) return amount;
    const int64_t share = static_cast<int64_t>(getMaxHp()) * neckCount / kMaxNecks - hp;
    const int64_t cap = std::max<int64_t>(0, share);
    return static_cast<int>(std::min<int64_t>(amount, cap));
}

bool ChrParamHydra::recover(int amount, Battle::DmgType type) {
    return ChrParam::recover(getRecoverableValue(amount), type);
}

void ChrParamHydra::recoverBySkill() { _recover(getRecoverableValue(getMaxHp() / kMaxNecks), kDmgHeal, healCure); }

bool ChrParamHydra::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    if (neckCount > 2) return false;
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    noticeNeoSkillEffect(action(), 1, 0, 0);
    // Damage taken while the neck grows lowers the hit points but drops no neck until this runs
    // out.
    fallLockFrame = skill->nskillPostWaitFrame;
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

bool ChrParamHydra::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || neckCount > 2) return false;
    // Counted before the heal, so the cap already includes the new neck's share.
    ++neckCount;
    skillAction = kKind;
    noticeNeoSkillEffect(action(), 2, neckCount, 0);
    recoverBySkill();
    fallLockFrame = skill->nskillPostWaitFrame;
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

// Catches up on falls the lock held back; a fall here also uses up the think and holds the next
// for kThinkFallFrame.
bool ChrParamHydra::think_First(const DataBase::UnitInfo*) { return updateFallNeck(kThinkFallFrame, false); }

bool ChrParamHydra::damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                                      unsigned attacker2ChrID, bool allowDamageSkill) {
    const bool done =
        ChrParam::damageWithDmgType(amount, type, knockBack, attackerChrID, attacker2ChrID, allowDamageSkill);
    // Runs after the base has taken the damage, since the thresholds read hp.
    updateFallNeck(0, false);
    return done;
}

void ChrParamHydra::deadProc() {
    // Drops the remaining necks before the base death handling; with one neck left it does
    // nothing.
    updateFallNeck(0, true);
    ChrParam::deadProc();
}

bool ChrParamHydra::updateNeoSkill() {
    const bool done = ChrParam::updateNeoSkill();
    if (fallLockFrame > 0) --fallLockFrame;
    return done;
}

bool ChrParamHydra::updateFallNeck(int frames, bool dead) {
    if (fallLockFrame > 0) return false;
    int64_t life = hp;
    int delayBase = 0;
    // A death with hit points left counts as zero life, so it passes both thresholds.
    if (dead && hp > 0) {
        life = 0;
        delayBase = kSecondNeckDelay;
    }
    const int64_t maxHp = getMaxHp();
    const int before = neckCount;
    if (neckCount == 2) {
        if (life > maxHp / 3) return false;
        createHydraChild(0, true);
        --neckCount;
    } else if (neckCount == 3) {
        // With a maximum of 900, three necks lose one at 600 and two at 300 or less, the second
        // with a delay 5 frames longer than the first.
        if (life > maxHp / 3) {
            if (life > maxHp * 2 / 3) return false;
            createHydraChild(0, false);
            --neckCount;
        } else {
            createHydraChild(delayBase, false);
            --neckCount;
            createHydraChild(delayBase + kSecondNeckDelay, true);
            --neckCount;
        }
    } else {
        return false;
    }
    if (dead) return true;
    if (frames <= 0) {
        noticeNeoSkillEffect(action(), 3, neckCount, 0);
    } else {
        // 4 is the fall from two necks to one, 5 from three to two and 6 from three to one.
        const int step = before == 2 ? 4 : (before - neckCount == 1 ? 5 : 6);
        noticeNeoSkillEffect(action(), step, neckCount, 0);
        kinds::holdThink(*this, frames);
    }
    return true;
}

void ChrParamHydra::createHydraChild(int delay, bool second) {
    if (!battleData) return;
    IXYH pos = getOriginalMyIPos();
    // With xBack 2 and xForward 3 the shift runs from -2 to 3.
    pos.x += Util::Rand(xBack + xForward + 1) - xBack;
    pos.y += Util::Rand(yBack + yForward + 1) - yBack;
    const int width = battleData->getFieldWidth();
    const int depth = battleData->getFieldInfo().iDepth;
    pos.x = std::max(3, std::min(pos.x, width - 5));
    pos.y = std::max(0, std::min(pos.y, depth - 2));
    ChrParam* neck = battleData->getChrParam(battleData->createUnit(userID, kNeckUnitID, pos, 0, 0, 0));
    if (!neck) return;
    neck->madeChrID = chrID;
    neck->setMyPosAndCollision(pos);
    neck->skillCount = 0;
    if (neck->getUnitInfo()) {
        neck->setInvincibleFrame(delay + kNeckAnmFrame);
        kinds::holdThink(*neck, delay + kNeckAnmFrame + neckExtraWait);
    }
    // The clients read the neck's delay and order from the height.
    kinds::announceMadeUnit(*this, *neck, IXYH(pos.x, pos.y, delay * 10 + (second ? 1 : 0)));
}

void ChrParamHydra::restartInit() { noticeNeoSkillEffect(action(), 3, neckCount, 0); }

void ChrParamHydra::setIndividualParameterByJson(const Json::Value& json) {
    // At least one neck remains, whatever number the record holds.
    kinds::readClamped(json, "miNeckCount", neckCount, 1, kMaxNecks);
}

void ChrParamHydra::getIndividualParameterToJsonValue(Json::Value& json) const { json["miNeckCount"] = neckCount; }

}  // namespace BtlServer
