/*
 * Replaces a shot with a grab in two stages. The think step spends a use, reserves up to two
 * targets, then holds the carrier and its victims still and starts a wait. The skill procedure
 * later turns the reservations into children and empties the reserve. The reserve is the link
 * between the two stages, and its order decides which connect index a unit gets.
 */
#include "Battle/Simulation/Kinds/ChrParamWyvern.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"

namespace BtlServer {

namespace {
constexpr CancelType kCancelGrabbed = static_cast<CancelType>(10);
constexpr DataBase::NeoSkillAction kAction = static_cast<DataBase::NeoSkillAction>(ChrParamWyvern::kKind);
}  // namespace

bool ChrParamWyvern::addChildRsv(unsigned childChrID) {
    // Only units already carried count towards this limit; the loop that fills the reserve bounds
    // its length itself.
    if (children.size() >= kMostCarried) return false;
    if (std::find(childReserve.begin(), childReserve.end(), childChrID) != childReserve.end()) return false;
    childReserve.push_back(childChrID);
    return true;
}

bool ChrParamWyvern::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info,
                                                   const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || isParent() || targets.empty()) return false;
    if (!isUsefulSkill(info, kinds::kWhenShoot)) return false;
    // The use is spent even when nothing can be grabbed.
    decNeoSkillCount();
    childReserve.clear();
    for (size_t i = 0; i < targets.size() && i < kTargetsLookedAt && childReserve.size() < kMostCarried; ++i) {
        const ChrParam* unit = battleData->getChrParam(targets[i]);
        if (!unit || unit->isAvoidSkill(kAction, skill->nskillParam3)) continue;
        addChildRsv(targets[i]);
    }
    if (childReserve.empty()) return false;

    pushBackEvent(Event_SkillGrab::create(serverInstance, userID, chrID, childReserve[0],
                                          childReserve.size() > 1 ? childReserve[1] : 0, skill->nskillParam1));
    skillAction = kKind;
    setNeoSkillWaitFrame(skill->nskillParam1);
    // The hold covers the wait before the grab and the time after it: with values 30 and 20 the
    // grab waits 30 frames while thinking stops for 50. Summing in 64 bits lets the clamp catch an
    // overflow.
    const int wait = clampToInt32(static_cast<int64_t>(skill->nskillParam1) + skill->nskillParam2);
    kinds::holdThink(*this, wait);
    setInvincibleFrame(wait);
    for (unsigned id : childReserve) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit) continue;
        unit->cancelAllAction(kCancelGrabbed);
        kinds::holdThink(*unit, wait);
        if (unit->getNeoSkillAction() == kinds::kGhostKind) unit->removeConditionSkill(kinds::kOwnLastingState);
    }
    return true;
}

bool ChrParamWyvern::neoSkillProc(const DataBase::UnitInfo*) {
    if (!battleData) return false;
    int connect = kFirstConnect;
    for (unsigned id : childReserve) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit) continue;
        // A reserved unit that can no longer be found takes no index, so when the first is gone
        // the second becomes the first child.
        eventSetChild(unit, connect);
        connect = kSecondConnect;
    }
    childReserve.clear();
    return true;
}

int ChrParamWyvern::getParentConnectIndex(unsigned childChrID) const {
    if (!children.empty() && children[0] == childChrID) return kFirstConnect;
    if (children.size() > 1 && children[1] == childChrID) return kSecondConnect;
    return 0;
}

}  // namespace BtlServer
