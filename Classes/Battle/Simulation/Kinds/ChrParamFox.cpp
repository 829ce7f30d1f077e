/*
 * Swaps a fox for another unit and back by creating the replacement on the same cell, moving state
 * over, announcing it and then removing the old unit. A summon leads straight to changeStart; a
 * walk goes through SkillUse, whose wait ends in neoSkillProc and then changeStart. The changed
 * unit keeps the fox's hit points and skill count, and foxChangeEnd gives them to a new fox, whose
 * changeEnd restores the rest. In both directions the old unit must leave last, since its fields
 * are read until then.
 */
#include "Battle/Simulation/Kinds/ChrParamFox.h"

#include <algorithm>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/UnitHandOver.h"
#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"
#include "Battle/Simulation/Kinds/KindBonus.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/JsonValue.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamFox::kKind); }
// The skill moment "while moving".
constexpr int kWhenMoving = 8;
// The cool time started when a fox returns.
constexpr int kCoolTimeReturn = 2;

// A unit without a master record does not count as picking up freely.
bool picksUpBeansFreely(const ChrParam& unit) {
    const DataBase::MasterUnitParameter* master = unit.getMasterUnitParameter();
    return master && master->antiOniBeansPickupPer == 0;
}

// The bean floor goes from the replaced unit to the one taking its place.
void handOverBeans(ChrParam& from, ChrParam& to) {
    if (DamageFloorOniBeans* beans = kinds::releaseBeans(from, false))
        kinds::carryBeans(to, *beans, picksUpBeansFreely(to));
}

// The summon-time badge notice is overridden to do nothing for a fox, so each swap announces the
// badge itself once the new unit is known. Rank 0 announces nothing.
void announceBadge(ChrParam& unit) {
    if (unit.getBadgeEffectRank() > 0) unit.noticeBadgeEffectEnforced();
}
}  // namespace

bool ChrParamFox::SkillUse(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || isSwitchSide() || !condition.isEnableAttack() || !isUsefulSkill(info, kWhenMoving)) return false;
    decNeoSkillCount();
    skillAction = kKind;
    // The change is triggered 4 frames ahead of the recorded start, but after one frame at least:
    // a start of 20 waits 16, a start of 3 waits 1.
    setNeoSkillWaitFrame(std::max(1, skill->nskillStartFrame - BattleChr::FOX_CHANGE_DELAY_FRAME));
    noticeNeoSkillEffect(action(), kStepChosen, 0, 0);
    // Thinking stops for the start and post wait together, with a saturating sum so that huge
    // record values cannot wrap to a negative wait.
    kinds::holdThink(*this, Battle::satAdd(skill->nskillStartFrame, skill->nskillPostWaitFrame));
    return true;
}

// The skill is tried before the walk, and when it starts, the base walk is skipped for this think.
bool ChrParamFox::think_MoveToEnemy(const DataBase::UnitInfo* info) {
    if (SkillUse(info)) return true;
    return ChrParam::think_MoveToEnemy(info);
}

bool ChrParamFox::think_MoveNormal(const DataBase::UnitInfo* info) {
    if (SkillUse(info)) return true;
    return ChrParam::think_MoveNormal(info);
}

// Reports the step as handled even if changeStart gave up and the fox is still there.
bool ChrParamFox::neoSkillProc(const DataBase::UnitInfo* info) {
    changeStart(info, false);
    return true;
}

void ChrParamFox::initAfterSummonUnit(const DataBase::UnitInfo& info) {
    DataBase::AllUsers* users = serverInstance ? serverInstance->SVDB() : nullptr;
    DataBase::UserInfo* user = users ? users->GetUserInfo(userID) : nullptr;
    // The user's choice is read before reselectFoxUnitID runs, so whatever that call sets cannot
    // affect this fox. Without a user the default unit is taken.
    foxUnitID = user ? user->foxUnitID : kDefaultFoxUnitID;
    if (user && facilitator) facilitator->reselectFoxUnitID(*user);
    changeStart(&info, true);
}

void ChrParamFox::changeStart(const DataBase::UnitInfo* info, bool withSummon) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    // A fox already marked for erasing must not be replaced again, or two units would stand for
    // one.
    if (!battleData || !skill || isEnableErase()) return;
    if (foxUnitID == 0) foxUnitID = kDefaultFoxUnitID;
    const IXYH cell = getOriginalMyIPos();
    ChrParam* changed = battleData->createUnitChr(userID, foxUnitID, cell, static_cast<int>(chrID), unitID,
                                                  skill->nskillFrame);
    if (!changed) return;
    const DataBase::UnitInfo* changedInfo = changed->getUnitInfo();
    // Without unit info no bonuses can be worked out, so the new unit is withdrawn and the fox
    // stays as it was.
    if (!changedInfo) {
        kinds::leaveWithoutDefeat(*changed);
        return;
    }
    // The attack and defence figures handed over are only the part above 100 percent: with an
    // attack of 200 and a parameter of 130, the bonus is 60. The fox's current hit points and
    // skill count go along, to be given back at the return.
    changed->initFox(skill->nskillParam1, hp,
                     kinds::ceilRatio(changedInfo->getPowAtk().calculated, skill->nskillParam2 - 100, 100),
                     kinds::ceilRatio(changedInfo->getPowDef(), skill->nskillParam3 - 100, 100), skillCount);
    changed->badgeNoticed = badgeNoticed;
    changed->setMyPosAndCollision(cell);
    // Only a change by skill has a history to pass on and a post wait to serve; a change at summon
    // skips both.
    if (!withSummon) {
        changed->setFoxChangeSkillUseCount(changeSkillUseCount);
        kinds::holdThink(*changed, skill->nskillPostWaitFrame);
        changed->takeOverParam_FoxChangeOtherUnit(this);
    }
    // Sent before the effect notice below, which names the changed unit by its chrID.
    BattleServerCmd::CmdCreateUnitSpecial cmd(userID, changed->getChrID(), chrID, changed->getTeamIndexOfObj(),
                                              foxUnitID, 0, changed->getMyIPos(), kCreateTypeChange,
                                              withSummon ? 1 : 0, skill->nskillParam1, 0);
    cmd.sendCmd(serverInstance);
    changed->copyCondition(this, true);
    noticeNeoSkillEffect(action(), kStepChanged, withSummon ? 1 : 0, static_cast<int>(changed->getChrID()));
    announceBadge(*changed);
    handOverBeans(*this, *changed);
    kinds::leaveWithoutDefeat(*this);
}

void ChrParamFox::foxChangeEnd(BattleData* battle, BattleServerInstance* host, ChrParam* changed) {
    // Several causes can end a change, so a unit that is already leaving is ignored and yields no
    // second fox.
    if (!battle || !changed || changed->isEnableErase()) return;
    changed->cancelAllAction(kCancelChangeEnd);
    changed->removeAllChild();
    const IXYH cell = changed->getOriginalMyIPos();
    ChrParam* fox = battle->createUnitChr(changed->getUserID(), changed->madeUnitID, cell,
                                          static_cast<int>(changed->getChrID()), changed->unitID, 0);
    if (!fox) return;
    // The fox's set-aside hit points are fitted to the new fox's maximum. The same value goes into
    // the command, so both sides agree; with 0 or less the new fox keeps the hit points it was
    // created with.
    const int carried = BattleServerCmd::CmdCreateUnitSpecial::carriedOverHp(changed->foxBaseHp, fox->getMaxHp());
    if (carried > 0) fox->hp = carried;
    fox->skillCount = changed->foxExtra;
    fox->setMyPosAndCollision(cell);
    BattleServerCmd::CmdCreateUnitSpecial cmd(fox->getUserID(), fox->getChrID(), changed->getChrID(),
                                              fox->getTeamIndexOfObj(), fox->unitID, 0, fox->getMyIPos(),
                                              kCreateTypeReturn, carried, 0, 0);
    cmd.sendCmd(host);
    fox->copyCondition(changed, true);
    // The kind is checked before the downcast; a unit of another kind misses changeEnd but still
    // receives the beans.
    if (fox->kindNumber == kKind) static_cast<ChrParamFox*>(fox)->changeEnd(changed);
    handOverBeans(*changed, *fox);
    kinds::leaveWithoutDefeat(*changed);
}

// Runs on the new fox while the changed unit still exists, because it reads that unit's counters
// and id.
void ChrParamFox::changeEnd(ChrParam* changed) {
    if (!changed) return;
    SkillCoolTimeStart(kCoolTimeReturn);
    // Remembering the unit just left makes the next change by skill turn into the same one.
    foxUnitID = changed->unitID;
    changeSkillUseCount = changed->getFoxChangeSkillUseCount();
    changed->takeOverParam_OtherUnitReturnFox(this);
    badgeNoticed = changed->badgeNoticed;
    const DataBase::MasterSkill* skill = getMasterSkill();
    int fall = skill ? skill->nskillPostWaitFrame : kNoRecordFallFrame;
    // A fox returning in the air is put on the ground at once and held for at least 10 frames to
    // cover the fall: a post wait of 6 becomes 10, one of 25 stays 25.
    if (myIPos.h > 0) {
        setMyPosAndCollision(IXYH(myIPos.x, myIPos.y, 0));
        fall = std::max(fall, BattleChr::FOX_CHANGE_FALL_FRAME);
    }
    kinds::holdThink(*this, fall);
    noticeNeoSkillEffect(action(), kStepReturned, static_cast<int>(changed->getChrID()), 0);
    announceBadge(*this);
}

void ChrParamFox::getIndividualParameterToJsonValue(Json::Value& out) const {
    out["miFoxUnitID"] = foxUnitID;
    out["miChangeSkillUseCount"] = changeSkillUseCount;
}

// A key that is absent leaves the current value untouched.
void ChrParamFox::setIndividualParameterByJson(const Json::Value& in) {
    if (in.isMember("miFoxUnitID")) foxUnitID = Util::JsonValue::getInt(in, "miFoxUnitID");
    if (in.isMember("miChangeSkillUseCount"))
        changeSkillUseCount = Util::JsonValue::getInt(in, "miChangeSkillUseCount");
}

}  // namespace BtlServer
