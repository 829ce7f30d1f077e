/*
 * Runs two separate skills: a timed cannon salvo at the summon and a damage circle put down in
 * place of a shot. initAfterSummonUnit fills the slots with cannons and countdowns and sets
 * cannonWaitFrame; updateNeoSkill then ticks both and fires a slot when its countdown ends. While
 * cannonWaitFrame is above zero the unit stays off the collision grid and cannot move, so that one
 * counter decides when the salvo phase is over.
 */
#include "Battle/Simulation/Kinds/ChrParamKorpokkur.h"

#include <algorithm>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/Kinds/DamageFloorKor.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kWhenShoot = 3;
constexpr int kCannonShotAtkUnitID = 50001;
constexpr int kFirstShotExtra = 10;
constexpr int kShownOffset = 5;
// A target this many columns ahead is shot at, nearer ones struck.
constexpr int kShootBeyond = 3;
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamKorpokkur::kKind); }
}  // namespace

// Hold and invincibility are both set to the current cannonWaitFrame, so this must be called again
// whenever that grows; otherwise they would run out before the phase does.
void ChrParamKorpokkur::holdForPhase() {
    kinds::holdThink(*this, cannonWaitFrame);
    setInvincibleFrame(cannonWaitFrame);
}

void ChrParamKorpokkur::initAfterSummonUnit(const DataBase::UnitInfo& info) {
    clearCollision();
    if (!battleData) return;
    std::vector<ChrParam*> cannons;
    battleData->enumerateCannonChrParamWithTeamIndex(cannons, getTeamIndexOfObj());
    // Without a cannon cannonWaitFrame keeps its value, zero for a new unit, so there is neither a
    // salvo nor a hold.
    if (cannons.empty()) return;
    DataBase::AllUsers* users = SVDB();
    DataBase::UserInfo* user = users ? users->GetUserInfo(userID) : nullptr;
    // Read before the reselection below, which is handed the same user record, so the first shot
    // goes to the cannon chosen up to now.
    unsigned wanted = user ? static_cast<unsigned>(user->korCannonChrID) : 0;
    if (user && facilitator) facilitator->reselectKorCannonChrID(*user, *battleData);

    int draws[kSlotCount];
    for (int& d : draws) d = Util::Rand(52) + 27;
    // Sorted so that the gap between neighbours is never negative. Only these gaps are used; the
    // draws themselves are not firing times.
    std::sort(draws, draws + kSlotCount);
    const int first = Util::Rand(5) + 8;
    for (int i = 0; i < kSlotCount; ++i) {
        CannonSlot& slot = slots[i];
        slot = CannonSlot();
        // A wanted ID that is zero or not in the list still gets a cannon, because findCannon
        // falls back on the front entry. A cannon is removed once used, so with two cannons the
        // last two slots keep chrID 0 and fire nothing.
        if (ChrParam* cannon = findCannon(cannons, wanted)) {
            slot.chrID = cannon->getChrID();
            slot.row = cannon->getMyIPos().y;
            removeCannon(cannons, slot.chrID);
            wanted = cannons.empty()
                         ? 0
                         : cannons[static_cast<size_t>(Util::Rand(static_cast<int>(cannons.size())))]->getChrID();
        }
        // The added 1 keeps the countdowns strictly rising, so no two slots come due in the same
        // frame. With first 10 and draws 30, 41, 41 and 60 they are 10, 22, 23 and 43. An empty
        // slot gets a time as well, because the next one is counted from it.
        slot.frames = i == 0 ? first : slots[i - 1].frames + (draws[i] - draws[i - 1]) + 1;
    }
    const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind);
    bulletPower = skill ? skill->nskillParam6 : 0;
    // Outlasts the slots: the last countdown is at most first + 54, while the phase starts at
    // first + 81.
    cannonWaitFrame = kParasolAnmFrame + first + 10;
    holdForPhase();
    noticeNeoSkillEffect(action(), 4, 0, 0);
}

bool ChrParamKorpokkur::think_First(const DataBase::UnitInfo*) {
    noticeBadgeEffect();
    return false;
}

bool ChrParamKorpokkur::updateNeoSkill() {
    const bool done = ChrParam::updateNeoSkill();
    updateCannon();
    return done;
}

void ChrParamKorpokkur::updateCannon() {
    if (cannonWaitFrame <= 0) return;
    for (int i = 0; i < kSlotCount; ++i) {
        CannonSlot& slot = slots[i];
        // Zero means the slot has already come due or was never filled, so a slot fires at most
        // once.
        if (slot.frames <= 0) continue;
        if (--slot.frames > 0 || slot.chrID == 0) continue;
        const int extra = shootCannon(slot.chrID, slot.row, i == 0);
        if (extra > 0) {
            // The first shot lengthens the phase by its flight, and the hold set at the summon
            // must be renewed to match. With 82 frames left and a flight of 40, the phase becomes
            // 82 + 50 = 132.
            cannonWaitFrame = Battle::satAdd(cannonWaitFrame, extra);
            holdForPhase();
        }
    }
    --cannonWaitFrame;
}

int ChrParamKorpokkur::shootCannon(unsigned cannonChrID, int row, bool first) {
    if (!battleData) return 0;
    const IXYH& at = getStartMyIPos();
    IXYH target;
    // Two draws of 0 or 1 give a shift of -1, 0 or 1 column, with 0 as likely as the other two
    // together.
    target.x = at.x + Util::Rand(2);
    target.x -= Util::Rand(2);
    // Weighted mean of the rows, 5 parts cannon to 11 parts unit. Cannon row 20 and unit row 4
    // give 144 >> 4 = 9, so a shot lands nearer the unit but leans towards its cannon.
    target.y = (row * 5 + at.y * 11) >> 4;
    target.h = at.h;
    const unsigned bulletID = battleData->createBullet(userID, cannonChrID, kCannonBulletType, target);
    BulletParam* bullet = battleData->getBulletParam(bulletID);
    if (!bullet) return 0;
    bullet->power.source = bulletPower;
    bullet->power.calculated = bulletPower;
    bullet->atkUnitID = kCannonShotAtkUnitID;
    const int frames = bullet->flightFramesTotal;
    BattleServerCmd::CmdShotBulletToCell cmd(userID, bulletID, bullet->getTeamIndexOfObj(), cannonChrID,
                                             kCannonBulletType, frames, bullet->targetBattlePos);
    cmd.sendCmd(serverInstance);
    int extra = 0;
    if (first) {
        // A flight of 40 frames gives 50 extra, of which the notice carries 45. A flight of zero
        // or less is returned as it is, and updateCannon then leaves the phase alone.
        extra = frames > 0 ? frames + kFirstShotExtra : frames;
        noticeNeoSkillEffect(action(), 2, static_cast<int>(cannonChrID), extra - kShownOffset);
    }
    noticeNeoSkillEffect(action(), 1, static_cast<int>(bulletID), frames);
    return extra;
}

ChrParam* ChrParamKorpokkur::findCannon(const std::vector<ChrParam*>& list, unsigned chrID) {
    for (ChrParam* cannon : list) {
        if (cannon && cannon->getChrID() == chrID) return cannon;
    }
    return list.empty() ? nullptr : list.front();
}

void ChrParamKorpokkur::removeCannon(std::vector<ChrParam*>& list, unsigned chrID) {
    // Null entries go too, which lets initAfterSummonUnit dereference a random pick from what is
    // left.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [chrID](const ChrParam* c) { return !c || c->getChrID() == chrID; }),
               list.end());
}

bool ChrParamKorpokkur::isEnableWriteCollition() const {
    return cannonWaitFrame <= 0 && ChrParam::isEnableWriteCollition();
}

bool ChrParamKorpokkur::isAbleToMoveTo(const IXYH& cell) { return cannonWaitFrame <= 0 && ChrParam::isAbleToMoveTo(cell); }

bool ChrParamKorpokkur::attackToMyselfByConfuse() { return attackSkill ? false : ChrParam::attackToMyselfByConfuse(); }

int ChrParamKorpokkur::getShootAtkType(const Object* target) const {
    // A target 4 columns ahead gives type 2, one 3 columns ahead type 1, and so does a null
    // target.
    if (target && target->getMyIPosOnEnemy().x - myIPos.x > kShootBeyond) return 2;
    return 1;
}

bool ChrParamKorpokkur::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info,
                                                      const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || !isUsefulSkill(info, kWhenShoot)) return false;
    bool anyUnit = false;
    // An ID that is no building counts as a unit; a list of nothing but buildings does not start
    // the circle.
    for (unsigned id : targets) anyUnit = anyUnit || !battleData->getBuildingParam(id);
    if (targets.empty() || !anyUnit) return false;
    DamageFloorParam* made =
        battleData->createDamageFloor(userID, this, static_cast<DataBase::DamageFloorType>(kCircleFloorType));
    // Nothing has been spent yet, so a failed creation leaves the skill count as it was.
    if (!made) return false;
    decNeoSkillCount();
    skillAction = kKind;
    noticeNeoSkillEffect(action(), 3, 0, 0);
    BattleServerCmd::CmdCreateDamageFloor cmd(userID, made->getChrID(),
                                              static_cast<DataBase::DamageFloorType>(kCircleFloorType),
                                              getTeamIndexOfObj(), chrID, kCircleShownFrames, myIPos, unitID);
    cmd.sendCmd(serverInstance);
    // The cast relies on kCircleFloorType being created as a DamageFloorKor, so the type and the
    // class must change together.
    static_cast<DamageFloorKor*>(made)->start(info);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

void ChrParamKorpokkur::setIndividualParameterByJson(const Json::Value& json) {
    // Only the wait is stored, not the slots. With default slots, a restored unit sits out the
    // rest of the phase without firing.
    kinds::readClamped(json, "miCannonWaitFrame", cannonWaitFrame, 0, 1 << 20);
}

void ChrParamKorpokkur::getIndividualParameterToJsonValue(Json::Value& json) const {
    json["miCannonWaitFrame"] = cannonWaitFrame;
}

}  // namespace BtlServer
