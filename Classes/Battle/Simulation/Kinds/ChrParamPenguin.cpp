/*
 * Runs a sliding attack as a small state machine whose state is tornadoRank: 0 is idle and 1 to 3
 * are the ranks of a slide. Normal walking adds up frames until startTornado is tried; from then
 * on neoSkillProc runs once per step, striking, checking for a stop, moving and perhaps raising
 * the rank. Endings go through finishTornado, which resets the shared state, including the hit
 * list that spans the whole slide.
 */
#include "Battle/Simulation/Kinds/ChrParamPenguin.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kStartInvincible = 5;
constexpr int kStepWaitExtra = 5;
constexpr int kImmune = 100;
constexpr Battle::DmgType kDmgPoisonType = static_cast<Battle::DmgType>(1);
constexpr DataBase::ConditionIndex kQuickOrSlow = static_cast<DataBase::ConditionIndex>(7);
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamPenguin::kKind); }

// Only a value of exactly 100 counts; lower values give no partial resistance here, and a unit
// without master data is not immune.
bool isImmune(const ChrParam& unit) {
    const DataBase::MasterUnitParameter* master = unit.getMasterUnitParameter();
    return master && master->antiPenguinPer == kImmune;
}
// Gives -1 when the id has no building, which callers comparing with "less than 2" treat like the
// low building types.
int buildingTypeOf(const BattleData* world, unsigned id) {
    const BuildingParam* building = world ? world->getBuildingParam(id) : nullptr;
    return building ? static_cast<int>(building->getBuildingType()) : -1;
}
}  // namespace

bool ChrParamPenguin::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool done = ChrParam::initWithUnitInfo(info);
    checkInterval = info.getFrmMoveN() > 0 ? info.getFrmMoveN() : kDefaultCheckInterval;
    const DataBase::MasterSkill* skill = info.getMasterSkill();
    postWaitFrame = skill ? std::max(0, skill->nskillPostWaitFrame) : 0;
    return done;
}

int ChrParamPenguin::think_Move_Front(IXYH& step, const DataBase::UnitInfo* info) {
    const int frames = ChrParam::think_Move_Front(step, info);
    if (isBootSkillAfterNormalMove(frames, info)) startTornado(info);
    return frames;
}

// Tries the skill once per checkInterval of walked frames. With an interval of 30 and steps of 20,
// the second step reaches 40 and triggers a try; the counter then restarts at 0, dropping the
// extra 10, whether or not the skill starts. Nothing is added during a slide.
bool ChrParamPenguin::isBootSkillAfterNormalMove(int frames, const DataBase::UnitInfo* info) {
    if (isSliding()) return false;
    addingMoveFrameForUseSkill = Battle::satAdd(addingMoveFrameForUseSkill, frames);
    if (addingMoveFrameForUseSkill < checkInterval) return false;
    addingMoveFrameForUseSkill = 0;
    return kinds::skillOfKind(info, kKind) && isUsefulSkill(info, kinds::kWhenAttack);
}

bool ChrParamPenguin::isInvincibleBySkillSetting(const DataBase::UnitInfo* info) const {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    return skill && skill->nskillParam8 == 1;
}

void ChrParamPenguin::startTornado(const DataBase::UnitInfo* info) {
    skillAction = kKind;
    tornadoRank = 1;
    if (battleData) {
        // Tests a copy of the body that is one cell longer at the back, leaving chrSize itself
        // alone. If that body meets a base, the unit is first shifted to the free position found,
        // so the slide does not begin against it.
        Battle::IChrSize body = chrSize;
        body.back += 1;
        IXYH free;
        const unsigned building = battleData->getCollision().getNoBuildingMyPos_ReturnBuildingChrID(
            free, myIPos, getTeamIndexOfObj(), body);
        if (building != 0 && buildingTypeOf(battleData, building) == DataBase::BUILDING_TYPE_BASE)
            setMyPosAndCollision(free);
    }
    noticeNeoSkillEffect(action(), 0, tornadoRank, 0);
    if (isInvincibleBySkillSetting(info)) setInvincibleFrame(kStartInvincible);
    const int w = info && info->getFrmMoveN() > 0 ? info->getFrmMoveN() : kDefaultStepFrames;
    setNeoSkillWaitFrame(w);
    // Thinking is held 5 frames longer than the skill wait, so the next neoSkillProc step comes
    // due before normal thinking resumes.
    kinds::holdThink(*this, w + kStepWaitExtra);
    setCancelMoveAction(true);
    decNeoSkillCount();
    skillUsedInThink = true;
}

// Returns true only when a further step was made. A missing info returns early without ending the
// slide.
bool ChrParamPenguin::neoSkillProc(const DataBase::UnitInfo* info) {
    if (!info) return false;
    if (tornadoRank > 0) {
        // Strikes before testing for a stop, so whatever halts the slide also takes the slide's
        // hit.
        damageToOverlapObject();
        if (!isContinueSkillByMyChrSizeContactObjects()) {
            // Must precede finishTornado, which clears the rank that selects the power of the
            // final hit.
            damageToOverlapCharaAtSkillEnd();
            finishTornado();
            return false;
        }
        IXYH cell;
        if (checkMoveForwardOneCell(cell)) {
            // Read before procSkillRankUp, so a rank gained in this step changes the speed and
            // animation of the next one.
            const int f = getSkillMoveFrameByTornadoRank(info);
            eventWalkSpecial(cell, f, getSkillAtkAnmNumber(tornadoRank));
            skillAction = kKind;
            setNeoSkillWaitFrame(f);
            kinds::holdThink(*this, f + kStepWaitExtra);
            // Lasts 5 frames past the step, which leaves no gap before the next step renews it.
            if (isInvincibleBySkillSetting(info)) setInvincibleFrame(f + kStepWaitExtra);
            return procSkillRankUp(info);
        }
    }
    finishTornado();
    return false;
}

// Rank 1 uses the walking speed, ranks 2 and 3 their own settings. A value below 1 falls back to
// 60 before the condition adjusts it, so a zero setting cannot give a zero wait.
int ChrParamPenguin::getSkillMoveFrameByTornadoRank(const DataBase::UnitInfo* info) const {
    if (!info) return kDefaultStepFrames;
    const DataBase::MasterSkill* skill = info->getMasterSkill();
    int frames = info->getFrmMoveN();
    if (skill && tornadoRank == 2) frames = skill->nskillParam3;
    if (skill && tornadoRank == 3) frames = skill->nskillParam4;
    if (frames < 1) frames = kDefaultStepFrames;
    if (condition.isEffective(kQuickOrSlow)) frames = moveFrameChangeBySkillCondition(info, frames);
    return frames;
}

// The result tells whether the slide goes on, not whether the rank rose: a failed draw also
// returns true. At rank 3 it returns before drawing.
bool ChrParamPenguin::procSkillRankUp(const DataBase::UnitInfo* info) {
    if (!info || tornadoRank < 0) return false;
    if (tornadoRank > 2) return true;
    if (!isEnableNeoSkill(info, kinds::kWhenAttack, 1.0f)) return true;
    tornadoRank = std::min(tornadoRank + 1, static_cast<int>(kMaxRank));
    noticeNeoSkillEffect(action(), 1, tornadoRank, 0);
    return true;
}

bool ChrParamPenguin::checkMoveForwardOneCell(IXYH& cell) {
    if (!battleData) return false;
    const IXYH ahead(myIPos.x + 1, myIPos.y, myIPos.h);
    IXYH free;
    const unsigned building =
        battleData->getCollision().getNoBuildingMyPos_ReturnBuildingChrID(free, ahead, getTeamIndexOfObj(), chrSize);
    // From x 10 the target is 11: a free position at 11 is taken, while one at 10 means the way is
    // blocked. Only a base may then be passed sideways; other obstacles end the slide.
    if (free.x >= ahead.x) {
        // Forgetting the direction on a forward step lets the next base choose its side afresh.
        upDownDirection = 0;
        cell = free;
        return true;
    }
    if (buildingTypeOf(battleData, building) == DataBase::BUILDING_TYPE_BASE) return checkMoveUpDownOneCell(cell);
    return false;
}

bool ChrParamPenguin::checkMoveUpDownOneCell(IXYH& cell) {
    if (!battleData) return false;
    // The side is chosen once and kept while the base blocks the way, so the unit does not swing
    // back and forth. It heads for the middle: with depth 20, y 14 gives -1 and y 10 gives 1.
    if (upDownDirection == 0) {
        upDownDirection = myIPos.y > battleData->getFieldInfo().iDepth / 2 ? -1 : 1;
    } else if (upDownDirection != 1 && upDownDirection != -1) {
        upDownDirection = Util::Rand(2) == 0 ? 1 : -1;
    }
    const IXYH next(myIPos.x, myIPos.y + upDownDirection, myIPos.h);
    IXYH free;
    const unsigned building =
        battleData->getCollision().getNoBuildingMyPos_ReturnBuildingChrID(free, next, getTeamIndexOfObj(), chrSize);
    // A building of type 0 or 1 in the sideways cell stops the swerve, as does an id that no
    // longer resolves.
    if (building != 0 && buildingTypeOf(battleData, building) < 2) return false;
    cell = free;
    return true;
}

int ChrParamPenguin::getSkillAtkRatio(int rank, const DataBase::UnitInfo* info) const {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!skill) return 100;
    if (rank == 1) return skill->nskillAtkScale;
    if (rank == 2) return skill->nskillParam5;
    if (rank == 3) return skill->nskillParam6;
    return 100;
}

void ChrParamPenguin::damageToOverlapObject() {
    if (!battleData) return;
    Battle::FindChrInfoArray found;
    battleData->getCollision().enumerateEnemy(found, *this, myIPos, refAttackOffsetArray(),
                                              FieldCollision::COLLICHECKBIT_LAND, true, true, 0);
    const DataBase::PowerParam power = kinds::scaledPower(*this, getSkillAtkRatio(tornadoRank, getUnitInfo()));
    std::vector<unsigned> ids;
    for (const Battle::FindChrInfo& entry : found.getInfos()) ids.push_back(entry.chrID);
    for (unsigned id : ids) {
        // The list lives for the whole slide, so a target overlapped during several steps is
        // struck once. The id is noted before the checks below, so a unit passed over while flying
        // is not struck later in the same slide.
        if (!kinds::joinHitList(hitChrIDs, id)) continue;
        if (BuildingParam* building = battleData->getBuildingParam(id)) {
            if (static_cast<int>(building->getBuildingType()) > 1 &&
                building->isTargetOfAttack(static_cast<int>(chrID)))
                building->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
            continue;
        }
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying) continue;
        bool blown = false;
        if (!isImmune(*unit)) {
            int myMin = 0, myMax = 0, itsMin = 0, itsMax = 0;
            getPosYMinMax(myMin, myMax);
            unit->getPosYMinMax(itsMin, itsMax);
            // Comparing the sums compares the centres without halving; a tie pushes toward higher
            // y. For a tornado on rows 4 to 6 and a unit on 3 to 4, 7 is less than 10, so it moves
            // 4 - 4 + 2 = 2 cells down in y to rows 1 to 2, leaving row 3 empty.
            if (itsMin + itsMax < myMin + myMax) {
                unit->setSkillBrowCell(itsMax - myMin + 2, IXYH(0, -1, 0));
            } else {
                unit->setSkillBrowCell(myMax - itsMin + 2, IXYH(0, 1, 0));
            }
            blown = true;
        }
        // Immune units still take the damage, just without being blown away.
        unit->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, blown, false);
    }
}

// The slide stops on an attackable immune ground unit, on a castle whether attackable or not, and
// on an attackable building of type 2 or higher. Other units do not stop it.
bool ChrParamPenguin::isContinueSkillByMyChrSizeContactObjects() const {
    if (!battleData || !getUnitInfo()) return false;
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, myIPos, *this, chrSize, true, nullptr);
    for (const Object* object : found) {
        if (!object) continue;
        if (const ChrParam* unit = object->castChrParam()) {
            if (unit->isTargetOfAttack(static_cast<int>(chrID)) && !unit->flying && isImmune(*unit)) return false;
        } else if (const BuildingParam* building = object->castBuildingParam()) {
            const int type = static_cast<int>(building->getBuildingType());
            if (type == DataBase::BUILDING_TYPE_CASTLE) return false;
            if (type >= 2 && building->isTargetOfAttack(static_cast<int>(chrID))) return false;
        }
    }
    return true;
}

// Strikes only the immune units, with percentages separate from those of the passing hit. It does
// not consult hitChrIDs, so a unit already struck in passing is struck again here.
void ChrParamPenguin::damageToOverlapCharaAtSkillEnd() {
    if (!battleData) return;
    const DataBase::UnitInfo* info = getUnitInfo();
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    int percent = skill ? skill->nskillAtkScale : 0;
    if (skill && tornadoRank == 2) percent = skill->nskillParam1;
    if (skill && tornadoRank == 3) percent = skill->nskillParam2;
    const DataBase::PowerParam power = kinds::scaledPower(*this, std::max(0, percent));
    Battle::FindChrInfoArray found;
    battleData->getCollision().enumerateEnemy(found, *this, myIPos, refAttackOffsetArray(),
                                              FieldCollision::COLLICHECKBIT_LAND, true, false, 0);
    std::vector<unsigned> ids;
    for (const Battle::FindChrInfo& entry : found.getInfos()) ids.push_back(entry.chrID);
    for (unsigned id : ids) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying || !isImmune(*unit)) continue;
        unit->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
    }
}

// Common end of a slide. It resets the rank, direction, hit list, invincibility and move cancel
// together, because leftovers would carry into the next slide. The think hold is set before the
// condition adjustment, so that adjustment works on the new wait.
void ChrParamPenguin::finishTornado() {
    noticeNeoSkillEffect(action(), 2, -1, 0);
    setInvincibleFrame(0);
    skillAction = 0;
    upDownDirection = 0;
    hitChrIDs.clear();
    tornadoRank = 0;
    setCancelMoveAction(false);
    setNeoSkillWaitFrame(0);
    kinds::holdThink(*this, postWaitFrame);
    changeWaitFrameByConditionAfterSkillThink();
}

// Damage type 1 gets through even while the invincible frames run.
bool ChrParamPenguin::isInvincible(Battle::DmgType type) const {
    return type != kDmgPoisonType && invincibleFrame > 0;
}

void ChrParamPenguin::cancelAllAction(CancelType type) {
    // The rank test keeps a unit that is not sliding from sending an end notice and having its
    // waits overwritten.
    if (tornadoRank > 0) finishTornado();
    ChrParam::cancelAllAction(type);
}

// Removal ends a running slide whichever condition is named.
void ChrParamPenguin::removeConditionSkill(DataBase::ConditionIndex) {
    if (tornadoRank > 0) finishTornado();
}

bool ChrParamPenguin::damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                                        unsigned attacker2ChrID, bool allowDamageSkill) {
    const bool done =
        ChrParam::damageWithDmgType(amount, type, knockBack, attackerChrID, attacker2ChrID, allowDamageSkill);
    // Checked after the base class has dealt the damage, so a slide that ended during that
    // handling is not finished twice. Only a successful knockback hit from the one listed unit id
    // counts.
    if (done && attackerChrID != 0 && knockBack && isSliding()) {
        const ChrParam* attacker = battleData ? battleData->getChrParam(attackerChrID) : nullptr;
        if (attacker && attacker->unitID == kStopperUnitID) finishTornado();
    }
    return done;
}

void ChrParamPenguin::setIndividualParameterByJson(const Json::Value& json) {
    // The limits keep a loaded rank within 0 to 3 and the direction within -1 to 1, the values the
    // step logic works with.
    kinds::readClamped(json, "miAddingMoveFrameForUseSkill", addingMoveFrameForUseSkill, 0, 1 << 24);
    kinds::readClamped(json, "miTornadoRank", tornadoRank, 0, kMaxRank);
    kinds::readClamped(json, "miUpDownDirection", upDownDirection, -1, 1);
}

void ChrParamPenguin::getIndividualParameterToJsonValue(Json::Value& json) const {
    json["miAddingMoveFrameForUseSkill"] = addingMoveFrameForUseSkill;
    json["miTornadoRank"] = tornadoRank;
    json["miUpDownDirection"] = upDownDirection;
}

}  // namespace BtlServer
