/*
 * Moves a balloon after its summoner and lets it shoot on its own timer. Movement compares the
 * summoner's position with two distances derived from the balloon's index, while mayShoot and the
 * skill wait pace the shots: a shot closes the gate and neoSkillProc opens it again. When the
 * summoner dies, receiveParentDead starts a countdown that think_First runs down, shooting on the
 * way, until the balloon kills itself. Its own deadProc reports back to the summoner, which needs
 * this to start another flock. The link between the two is madeChrID, rebuilt from an object
 * number after a resume.
 */
#include "Battle/Simulation/Kinds/ChrParamChibiClopsFuusen.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/ChrParamChibiClops.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "CastleTown/MasterData/MasterBullet.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamChibiClopsFuusen::kKind); }
}  // namespace

bool ChrParamChibiClopsFuusen::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool done = ChrParam::initWithUnitInfo(info);
    if (const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind)) {
        shootsCastle = skill->nskillParam1 == 1;
        burstDelay = std::max(0, skill->nskillParam2);
    }
    mayShoot = true;
    return done;
}

void ChrParamChibiClopsFuusen::initFuusen(int index) {
    fuusenIndex = index;
    setCellDistanceToStartChase();
}

void ChrParamChibiClopsFuusen::setCellDistanceToStartChase() {
    // Index 0 starts to follow at 3 cells and stops at 1; index 2 starts at 5 and stops at 3. The
    // gap between the two limits keeps a balloon from switching on and off at one distance, and
    // the index spreads the flock out.
    cellDistanceToStartChase = fuusenIndex + 2;
    cellDistanceToFinishChase = fuusenIndex + 1;
}

int ChrParamChibiClopsFuusen::getDiffCellFromParentToFuusen() const {
    const ChrParam* parent = battleData ? battleData->getChrParam(madeChrID) : nullptr;
    // The summoner's position is first turned into this unit's view, so a positive result means
    // the summoner is ahead.
    return parent ? kinds::seenBy(*this, *parent).x - myIPos.x : kNoParent;
}

int ChrParamChibiClopsFuusen::getYDirDiffCellFromParentToFuusen() const {
    const ChrParam* parent = battleData ? battleData->getChrParam(madeChrID) : nullptr;
    if (!parent) return kNoParent;
    const int r = kinds::seenBy(*this, *parent).y - myIPos.y;
    // One row of difference counts as level, so balloons born a row to either side keep that
    // offset instead of closing up.
    return r > -2 && r < 2 ? 0 : r;
}

bool ChrParamChibiClopsFuusen::isStartChaseParentChibiClops() const {
    const int d = getDiffCellFromParentToFuusen();
    // kNoParent must be ruled out by name: 999 would otherwise pass as a very long distance and
    // start a chase.
    return d != kNoParent && d > cellDistanceToStartChase;
}

bool ChrParamChibiClopsFuusen::isFinishChaseParentChibiClops() const {
    const int d = getDiffCellFromParentToFuusen();
    // A lost summoner ends the chase, the opposite answer to the start test, so an orphan does not
    // fly on for ever.
    return d == kNoParent || d <= cellDistanceToFinishChase;
}

bool ChrParamChibiClopsFuusen::isChaseYDirection(IXYH& step) {
    const int r = getYDirDiffCellFromParentToFuusen();
    if (r == 0 || r == kNoParent) return false;
    // step is written even when the move turns out to be blocked, so it counts only if this
    // returns true.
    step.set(0, r > 0 ? 1 : -1, 0);
    return isAbleToMoveTo(myIPos + step);
}

int ChrParamChibiClopsFuusen::think_Move_Front(IXYH& step, const DataBase::UnitInfo* info) {
    // Once the burst countdown runs, formation moves stop.
    if (isWaitingDeadByParentDead()) return 0;
    auto moveBy = [this](const IXYH& by) {
        updateThinkMoveSpeedType(by);
        return getCalculatedFrameMoveNormal();
    };
    if (chasingParent) {
        if (isFinishChaseParentChibiClops()) {
            chasingParent = false;
            setCellDistanceToStartChase();
            return 0;
        }
        // While chasing, the row is corrected first; the forward move is tried when the rows are
        // level or the way is blocked.
        if (isChaseYDirection(step)) return moveBy(step);
        return ChrParam::think_Move_Front(step, info);
    }
    if (!isStartChaseParentChibiClops()) {
        const int d = getDiffCellFromParentToFuusen();
        const IXYH back(-1, 0, 0);
        // A summoner behind the balloon draws it back one cell. Without a summoner d is 999, so
        // neither this nor the row correction applies and the balloon stays put.
        if (d < 0 && isAbleToMoveTo(myIPos + back)) {
            step = back;
            return moveBy(step);
        }
        if (isChaseYDirection(step)) return moveBy(step);
        return 0;
    }
    chasingParent = true;
    return ChrParam::think_Move_Front(step, info);
}

bool ChrParamChibiClopsFuusen::think_ShootToUnit(const DataBase::UnitInfo* info) {
    const DataBase::MasterUnitParameter* master = info ? info->getMasterUnitParameter() : nullptr;
    if (!battleData || shotFrame > 0 || !mayShoot || !master || (master->atkType & kAtkTypeShooter) == 0) return false;
    const DataBase::AttackOfsArray& ofs = refShootOffsetArray();
    if (ofs.empty()) return false;
    const DataBase::MasterData* md = BattleData::MDPtr();
    const DataBase::MasterBullet* bullet = md ? md->mMasterBulletArray.getMasterBullet(getBestBullet(info)) : nullptr;
    Battle::FindChrInfoArray found;
    battleData->getCollision().enumerateEnemyToShoot(found, *this, myIPos, ofs,
                                                     FieldCollision::COLLICHECKBIT_LAND_OR_SKY,
                                                     bullet ? bullet->bltNoAttackObjects : 0);
    std::vector<unsigned> targets;
    const unsigned castle = battleData->getCastleChrID(getEnemyTeamIndexOfObj());
    // Unless the skill allows shooting the castle, it is left out as soon as the search counts a
    // building; if it was the only thing found, there is no shot.
    const bool dropCastle = !shootsCastle && found.getBuildingCount() > 0;
    for (const Battle::FindChrInfo& entry : found.getInfos()) {
        if (dropCastle && entry.chrID == castle) continue;
        targets.push_back(entry.chrID);
    }
    if (targets.empty()) return false;
    // Picks evenly among the remaining targets; the list is known not to be empty here.
    unsigned target = targets[static_cast<size_t>(Util::Rand(static_cast<int>(targets.size())))];
    getShootTargetChrID(target);
    pushBackEvent(
        Event_Shoot::create(serverInstance, userID, chrID, target, condition.isEffectiveByProbability_Paraly()));
    kinds::holdThink(*this, kActionWaitFrame);
    // Closed until the wait armed on the next line ends in neoSkillProc. False is returned whether
    // or not a shot was queued, so the result does not tell if the balloon fired.
    mayShoot = false;
    setNeoSkillWaitFrame(info->getFrmShootInter());
    return false;
}

int ChrParamChibiClopsFuusen::thinkForBattle() {
    const int result = ChrParam::thinkForBattle();
    // This result of the base think also opens the gate, without waiting for the shot timer.
    if (result == kTakeoffResult) mayShoot = true;
    return result;
}

bool ChrParamChibiClopsFuusen::think_First(const DataBase::UnitInfo* info) {
    // The flag makes this happen once, and it is saved, so a resume does not repeat it.
    if (flying && !erasedCollisionAtStartFlying) {
        writeCollision();
        erasedCollisionAtStartFlying = true;
    }
    if (!isWaitingDeadByParentDead()) return false;
    // Counts think calls. From 3, the first two calls leave 2 and 1 and may shoot; the third
    // reaches 0 and bursts.
    if (--deadFrameByParentDead > 0) {
        think_ShootToUnit(info);
        // Comes after the shot on purpose: it replaces the think hold set there, which would
        // otherwise slow the countdown.
        kinds::holdThink(*this, 0);
        return true;
    }
    noticeNeoSkillEffect(action(), 0, 0, 0);
    hp = 0;
    // Goes through the normal death path, so the summoner is told of the loss if it still exists.
    deadProc();
    return true;
}

bool ChrParamChibiClopsFuusen::requestShoot(const Object* target) {
    const bool done = ChrParam::requestShoot(target);
    // Lifts any hold left by the base call, for the same reason as in think_First.
    if (isWaitingDeadByParentDead()) kinds::holdThink(*this, 0);
    return done;
}

bool ChrParamChibiClopsFuusen::neoSkillProc(const DataBase::UnitInfo*) {
    mayShoot = true;
    return true;
}

void ChrParamChibiClopsFuusen::cancelAllAction(CancelType type) {
    ChrParam::cancelAllAction(type);
    // The shot timer is armed again after the base cancel; if the cancel dropped the wait, nothing
    // would be due to reopen mayShoot.
    if (const DataBase::UnitInfo* info = getUnitInfo()) setNeoSkillWaitFrame(info->getFrmShootInter());
}

void ChrParamChibiClopsFuusen::receiveParentDead() {
    deadFrameByParentDead = burstDelay;
    noticeNeoSkillEffect(action(), 1, 0, 0);
    // The collision is cleared while the old flying value still holds and written again under the
    // new one. Setting flying first could leave the old entry behind.
    clearCollision();
    flying = true;
    writeCollision();
}

void ChrParamChibiClopsFuusen::deadProc() {
    if (!eraseFlag) {
        ChrParam* parent = battleData ? battleData->getChrParam(madeChrID) : nullptr;
        // The kind is checked before the cast. The report comes before the base deadProc, while
        // this unit's death has not yet been processed there.
        if (parent && parent->kindNumber == ChrParamChibiClops::kKind)
            static_cast<ChrParamChibiClops*>(parent)->receiveChildFuusenDead(chrID);
    }
    ChrParam::deadProc();
}

void ChrParamChibiClopsFuusen::restartInit() {
    // The saved maker ID is of the old battle; only the object number links again.
    const unsigned parent = battleData ? battleData->getChrIDWithObjectNumberForRestart(restoredParentNumber) : 0;
    // No saved number, or one that leads to no unit, gives 0, and the balloon then behaves as one
    // without a summoner.
    madeChrID = restoredParentNumber > 0 && battleData && battleData->getChrParam(parent) ? parent : 0;
    restoredParentNumber = 0;
}

void ChrParamChibiClopsFuusen::setIndividualParameterByJson(const Json::Value& json) {
    kinds::readClamped(json, "miFuusenIndex", fuusenIndex, 0, 1 << 16);
    kinds::readClamped(json, "miCellDistanceToStartChase", cellDistanceToStartChase, 0, 1 << 16);
    kinds::readClamped(json, "miCellDistanceToFinishChase", cellDistanceToFinishChase, 0, 1 << 16);
    kinds::readFlag(json, "mbChasingParent", chasingParent);
    kinds::readFlag(json, "mbErasedCollisionAtStartFlying", erasedCollisionAtStartFlying);
    kinds::readClamped(json, "miDeadFrameByParentDead", deadFrameByParentDead, 0, 1 << 20);
    // Cleared first, so a number from an earlier read cannot survive.
    restoredParentNumber = 0;
    kinds::readClamped(json, "iParentObjNum", restoredParentNumber, 0, 0x7fffffff);
}

void ChrParamChibiClopsFuusen::getIndividualParameterToJsonValue(Json::Value& json) const {
    json["miFuusenIndex"] = fuusenIndex;
    json["miCellDistanceToStartChase"] = cellDistanceToStartChase;
    json["miCellDistanceToFinishChase"] = cellDistanceToFinishChase;
    json["mbChasingParent"] = chasingParent;
    json["mbErasedCollisionAtStartFlying"] = erasedCollisionAtStartFlying;
    json["miDeadFrameByParentDead"] = deadFrameByParentDead;
    const int parent = battleData && battleData->getChrParam(madeChrID)
                           ? battleData->getObjectNumberWithChrIDForRestart(madeChrID)
                           : 0;
    // Left out when there is no summoner or it has no number; 0 means the same to restartInit.
    if (parent > 0) json["iParentObjNum"] = parent;
}

}  // namespace BtlServer
