/*
 * Works in two stages: think_UseSkillWithAttackCancel decides which users are inked and starts the
 * skill clock, and neoSkillProc carries the decision out. Its first run sends the start notices,
 * shows which units avoided the ink and strikes. That run and the later ones each send a splash
 * and set the clock again while more are due. userTable, avoidList and the counters carry the
 * state between the stages.
 */
#include "Battle/Simulation/Kinds/ChrParamKraken.h"

#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamKraken::kKind); }
constexpr auto kAvoidEffect = static_cast<DataBase::NeoSkillAction>(0);
}  // namespace

bool ChrParamKraken::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                   const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    userTable.clear();
    avoidList.clear();
    inkFrames = skill->nskillFrame;
    splashesLeft = skill->nskillParam1;
    cpuPause = skill->nskillParam2;
    // The table has been emptied above, so giving up here leaves neoSkillProc nothing to work on.
    if (inkFrames <= 0 || splashesLeft <= 0) return false;
    for (unsigned id : targets) {
        const Object* target = battleData->getObject(id);
        const unsigned user = target ? target->getUserID() : 0;
        // Only the first target of a user counts. If that one avoids the skill the user stays dry,
        // even when a later target of the same user could be hit.
        if (userTable.count(user)) continue;
        const ChrParam* unit = target ? target->castChrParam() : nullptr;
        const bool affected = target && target->isTargetOfAttack(static_cast<int>(chrID)) &&
                              !(unit && unit->isAvoidSkill(action(), 0));
        // An ID without an object is entered under user 0 as not inked. Such false entries bring
        // no ink notice, but they keep the table from being empty, so the skill is spent even when
        // nobody is inked.
        userTable[user] = affected;
        if (!affected && target) avoidList.push_back(id);
    }
    if (userTable.empty()) return false;
    noticeNeoSkillEffect(action(), 0, splashesLeft, inkFrames);
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(kFirstSplashFrame);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    splashIndex = 0;
    // Must be cleared for each use, or the start notices and the strike would be left out the
    // second time.
    started = false;
    return true;
}

void ChrParamKraken::sendNotice(unsigned user, int event, int value) const {
    if (facilitator) facilitator->sendSystemNotice(user, event, value);
}

bool ChrParamKraken::neoSkillProc(const DataBase::UnitInfo* info) {
    if (!info || !battleData) return false;
    // A skill clock without a chosen ink (a resumed battle) splashes and strikes nobody.
    if (userTable.empty()) return true;
    DataBase::AllUsers* users = SVDB();
    // A user who has left the battle gets no more notices.
    auto present = [users](unsigned user) { return users && users->IsExistUser(user); };
    if (!started) {
        for (const auto& entry : userTable) {
            if (!entry.second || !present(entry.first)) continue;
            const DataBase::UserInfo* user = users->GetUserInfo(entry.first);
            if (cpuPause > 0 && user && user->isCpu()) {
                if (facilitator) facilitator->setCpuThinkTime(entry.first, cpuPause);
                inkFrames = cpuPause;
            }
            sendNotice(entry.first, kNoticeInkStart, inkFrames);
            noticeNeoSkillEffect(action(), 2, static_cast<int>(entry.first), 0);
        }
        for (unsigned id : avoidList) {
            // The avoiding unit sends this effect itself; one that has gone since the decision is
            // skipped.
            if (ChrParam* unit = battleData->getChrParam(id)) unit->noticeNeoSkillEffect(kAvoidEffect, 0, 0, 0);
        }
        procKrakenSkillAttack(info);
        started = true;
    }
    for (const auto& entry : userTable) {
        // Adding the index makes successive notices differ: inkFrames 120 is sent as 120, 121,
        // 122.
        if (entry.second && present(entry.first))
            sendNotice(entry.first, kNoticeInkSplash, Battle::satAdd(inkFrames, splashIndex));
    }
    const int before = splashesLeft--;
    // Tests the count before the decrement. Starting from 3 splashes, the runs at 3 and 2 set a
    // new wait of 1 to 3 frames and the run at 1 sets none, which makes three splashes in all.
    if (before >= 2) setNeoSkillWaitFrame(Util::Rand(3) + 1);
    ++splashIndex;
    return true;
}

void ChrParamKraken::procKrakenSkillAttack(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    // With a scale below 1 the skill only inks and strikes nobody.
    if (!skill || skill->nskillAtkScale < 1 || !battleData) return;
    const DataBase::PowerParam power = kinds::scaledPower(*this, skill->nskillAtkScale);
    Battle::FindChrInfoArray found;
    enumerateEnemyToAttack_LAND_SKY(found);
    std::vector<unsigned> ids;
    for (const Battle::FindChrInfo& entry : found.getInfos()) ids.push_back(entry.chrID);
    // Looks each unit up again by ID, because an earlier strike may have changed the field; a unit
    // that is gone or no longer a target is passed over.
    for (unsigned id : ids) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        unit->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
        noticeNeoSkillEffect(action(), 1, static_cast<int>(id), 0);
    }
}

}  // namespace BtlServer
