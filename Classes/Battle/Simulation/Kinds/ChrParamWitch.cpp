/*
 * Lets the Witch call down meteors in place of a shot, and runs each meteor as a unit of its own.
 * The Witch's gate finds a target, keeps the number of meteors under its cap, chooses a free cell
 * near the target, creates the meteor and passes it radii and times through initMeteor. From there
 * the meteor's miStep drives everything: neoSkillProc moves it through falling, landing, a ground
 * strike and an air strike until it stands. Only while standing does it think as a unit, block
 * cells or count as a target, and timeup ends it from its own countdown or at the Witch's call.
 */
#include "Battle/Simulation/Kinds/ChrParamWitch.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"

namespace BtlServer {

namespace {

// Offsets from the base cell, nearest first.
constexpr int kCandidates[][2] = {
    {0, 0},   {0, -1},  {0, 1},  {-1, 0}, {1, 0},   {-1, -1}, {-1, 1}, {1, -1}, {1, 1},
    {0, -2},  {0, 2},   {-2, 0}, {2, 0},  {-1, -2}, {-2, -1}, {-1, 2}, {-2, 1}, {1, -2},
    {2, -1},  {1, 2},   {2, 1},  {-2, -2}, {-2, 2}, {2, -2},  {2, 2},
};

// The body a meteor's cell is kept inside the field for.
const Battle::IChrSize kMeteorBody(0, 1, 0, 1);
constexpr int kFieldMargin = 1;

constexpr DataBase::NeoSkillAction kWitchAction = static_cast<DataBase::NeoSkillAction>(ChrParamWitch::kKind);
constexpr DataBase::NeoSkillAction kMeteorAction = static_cast<DataBase::NeoSkillAction>(ChrParamWitchMeteor::kKind);

}  // namespace

// The Witch -----------------------------------------------------------------------

int ChrParamWitch::getSpecialCreateUnitID(int index) const {
    // A listed ID below 1 counts as no entry.
    const int listed = getSpecialCreateUnitID_from_UnitList(index);
    return listed < 1 ? kDefaultMeteorUnitID : listed;
}

bool ChrParamWitch::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info,
                                                  const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!battleData || !skill || isSwitchSide() || !isUsefulSkill(info, kinds::kWhenShoot)) return false;
    const ChrParam* target = nullptr;
    for (unsigned id : targets) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->isAvoidSkill(kWitchAction, 0)) continue;
        target = unit;
        break;
    }
    if (!target) return false;

    std::vector<ChrParam*> meteors;
    battleData->getChrParamOnBattleField(userID, kMeteorAction, meteors);
    // With a cap of 2 and two meteors out, the first is ended and dropped from the list, so its
    // cell counts as free for the new one. The empty test guards front() when the cap is 0.
    if (!meteors.empty() && static_cast<int64_t>(meteors.size()) >= skill->nskillParam4) {
        // The oldest gives way to the new one.
        if (meteors.front()->kindNumber == ChrParamWitchMeteor::kKind)
            static_cast<ChrParamWitchMeteor*>(meteors.front())->timeup();
        meteors.erase(meteors.begin());
    }
    IXYH cell;
    getMeteorPos(cell, *target, skill->nskillParam1, meteors);

    const int meteorUnitID = getSpecialCreateUnitID(0);
    DataBase::AllUsers* users = SVDB();
    // The level is written to the record before createUnitChr, so that a unit built from it gets
    // the Witch's current skill level.
    if (DataBase::UnitInfo* record = users ? users->GetUnitInfoWithUnitID(userID, meteorUnitID) : nullptr)
        record->setLevel(record->getLevel(), info->getSkillLevel(), BattleData::MDPtr());
    ChrParam* made = battleData->createUnitChr(userID, meteorUnitID, cell, static_cast<int>(chrID), unitID, 0);
    // The use is spent only below this point, so a failed creation costs none.
    if (!made || made->kindNumber != ChrParamWitchMeteor::kKind) return false;
    auto* meteor = static_cast<ChrParamWitchMeteor*>(made);

    decNeoSkillCount();
    noticeNeoSkillEffect(kWitchAction, kStepCalled, 0, 0);
    meteor->setMyPosAndCollision(cell);
    kinds::announceMadeUnit(*this, *meteor, meteor->getMyIPos());
    // Follows the announcement because initMeteor already sends an effect notice for the new unit.
    meteor->initMeteor(skill->nskillParam2, skill->nskillParam3,
                       Object::getServerFrame_from_ClientSpeed(skill->nskillStartFrame), skill->nskillFrame);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

IXYH ChrParamWitch::clampedToField(const IXYH& cell) const {
    IXYH clamped = cell;
    if (battleData) battleData->getCollision().isValidBattleFieldArea(cell, clamped, kMeteorBody, kFieldMargin);
    return clamped;
}

void ChrParamWitch::getMeteorPos(IXYH& out, const Object& target, int back,
                                 const std::vector<ChrParam*>& meteors) const {
    const IXYH seen = kinds::seenBy(*this, target);
    // The aim lies short of the target: seen at x 20 with a back of 3, the base is x 17.
    const IXYH base = clampedToField(IXYH(clampToInt32(static_cast<int64_t>(seen.x) - back), seen.y, seen.h));
    // If a meteor already stands on the base cell, the first nine offsets all lie within one cell
    // of it and the tenth, two lanes lower in y, is taken. When all fail, the base itself is used
    // despite the overlap.
    for (const auto& offset : kCandidates) {
        const IXYH cell(base.x + offset[0], base.y + offset[1], base.h);
        if (isValidMeteorPos(cell, meteors)) {
            out = clampedToField(cell);
            return;
        }
    }
    out = base;
}

bool ChrParamWitch::isValidMeteorPos(const IXYH& cell, const std::vector<ChrParam*>& meteors) const {
    for (const ChrParam* meteor : meteors) {
        if (!meteor) continue;
        const IXYH at = kinds::seenBy(*this, *meteor);
        // A meteor at (10, 5) bars x 9 to 11 with y 4 to 6, so (12, 5) is free.
        if (std::abs(at.x - cell.x) <= 1 && std::abs(at.y - cell.y) <= 1) return false;
    }
    return true;
}

// The meteor ---------------------------------------------------------------------

bool ChrParamWitchMeteor::initWithUnitInfo(const DataBase::UnitInfo& info) {
    // These parameters belong to the meteor's own skill, not to the Witch's, whose parameters 2
    // and 3 become the radii. Here they are percentages: 150 becomes 1.5. The values are taken
    // over before the base class initialises the unit.
    if (const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind)) {
        const ChrParam* maker = battleData ? battleData->getChrParam(madeChrID) : nullptr;
        takeOverParam(maker ? maker->unitID : kDefaultMakerUnitID, unitID,
                      static_cast<float>(skill->nskillParam2) * 0.01f, 1.0f,
                      static_cast<float>(skill->nskillParam1) * 0.01f, true, true, true);
    }
    return ChrParam::initWithUnitInfo(info);
}

void ChrParamWitchMeteor::initMeteor(int radiusX, int radiusY, int startFrames, int lifeFrames) {
    // At least 1, because damageOfRect subtracts 1 from each radius and must not get a negative
    // extent.
    miRadiusX = std::max(radiusX, 1);
    miRadiusY = std::max(radiusY, 1);
    miLifeFrame = lifeFrames;
    miStep = kStepFalling;
    skillAction = kKind;
    noticeNeoSkillEffect(kMeteorAction, kStepFalling, 0, 0);
    setNeoSkillWaitFrame(startFrames);
    // Outlasts the fall by a margin, so the cover does not lapse before the next step sets its
    // own.
    setInvincibleFrame(clampToInt32(static_cast<int64_t>(startFrames) + kFallInvincibleMargin));
}

int ChrParamWitchMeteor::thinkForBattle() {
    // Counts in every step, the fall included. A life of 3 ends on the third call, while a life
    // that starts at 0 never runs out. After timeup the step is no longer standing, so the check
    // below returns at once.
    if (miLifeFrame > 0) {
        const int before = miLifeFrame--;
        if (before == 1) timeup();
    }
    // Until its second strike it is no unit that fights.
    if (miStep != kStepStanding) return 1;
    return ChrParam::thinkForBattle();
}

// Each call advances one step and sets the wait that leads to the next; standing sets none, which
// ends the chain.
bool ChrParamWitchMeteor::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    skillAction = kKind;
    switch (miStep) {
        case kStepFalling: {
            miStep = kStepAboutToLand;
            noticeNeoSkillEffect(kMeteorAction, kStepAboutToLand, skill ? skill->nskillParam5 : 0, 0);
            const int wait = Object::getServerFrame_from_ClientSpeed(skill ? skill->nskillParam4 : 0);
            // A wait of 0 would never count down and the meteor would hang in the air.
            setNeoSkillWaitFrame(std::max(wait, 1));
            setInvincibleFrame(wait);
            break;
        }
        case kStepAboutToLand:
            miStep = kStepLanded;
            noticeNeoSkillEffect(kMeteorAction, kStepLanded, miRadiusX, miRadiusY);
            setNeoSkillWaitFrame(1);
            break;
        case kStepLanded:
            miStep = kStepGroundStruck;
            damageOfRect(info);
            setNeoSkillWaitFrame(kAirPassDelay);
            break;
        case kStepGroundStruck:
            // Held only for this call, as damageOfRect reads the step to tell the air pass from
            // the ground pass. Standing must then be set before writeCollision, because
            // isEnableWriteCollition refuses any other step.
            miStep = kStepAirStrike;
            damageOfRect(info);
            miStep = kStepStanding;
            writeCollision();
            break;
        default:
            break;
    }
    return true;
}

void ChrParamWitchMeteor::damageOfRect(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!battleData || !skill) return;
    // A radius of 3 gives extents of 2 and 3 on both axes.
    const Battle::IChrSize rect(miRadiusX - 1, miRadiusX, miRadiusY - 1, miRadiusY);
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, myIPos, *this, rect, true, nullptr);
    const DataBase::PowerParam ground = kinds::scaledPower(*this, skill->nskillAtkScale);
    const DataBase::PowerParam air = kinds::scaledPower(*this, skill->nskillParam3);
    const bool airPass = miStep == kStepAirStrike;
    // Goes by ID and looks each object up again, so one that is gone after an earlier hit is
    // skipped.
    for (unsigned id : kinds::idsOf(found)) {
        Object* target = battleData->getObject(id);
        if (!target) continue;
        const ChrParam* unit = target->castChrParam();
        if (!unit) {
            // Anything that is not a unit is struck at ground power in both passes.
            target->damageToAttack(chrID, madeUnitID, ground, kinds::kDmgSkillArea, false, false);
            continue;
        }
        if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->isAvoidSkill(kWitchAction, 0)) continue;
        // Ground units are hit only in the first pass and flying ones only in the second, going by
        // their state at that moment.
        if (unit->flying != airPass) continue;
        target->damageToAttack(chrID, madeUnitID, airPass ? air : ground, kinds::kDmgSkillArea, false, false);
    }
}

// Zeroing the life keeps the countdown from ending the meteor a second time when the Witch has
// already done so.
void ChrParamWitchMeteor::timeup() {
    noticeNeoSkillEffect(kMeteorAction, kNoticeTimedOut, 0, 0);
    miStep = kStepTimedOut;
    miLifeFrame = 0;
    clearCollision();
    deadProc();
}

bool ChrParamWitchMeteor::isEnableWriteCollition() const {
    return miStep == kStepStanding && ChrParam::isEnableWriteCollition();
}

bool ChrParamWitchMeteor::isTargetOfAttack(int attackerChrID) const {
    // Until it stands, enemies cannot pick it as a target.
    return miStep == kStepStanding && ChrParam::isTargetOfAttack(attackerChrID);
}

void ChrParamWitchMeteor::restartInit() { noticeNeoSkillEffect(kMeteorAction, kNoticeResumed, 0, 0); }

// Reads the keys that getIndividualParameterToJsonValue writes, so the two must change together.
// The radii keep the lower bound of 1 that initMeteor sets.
void ChrParamWitchMeteor::setIndividualParameterByJson(const Json::Value& json) {
    kinds::readClamped(json, "miStep", miStep, kStepFalling, kStepTimedOut);
    kinds::readClamped(json, "miRadiusX", miRadiusX, 1, kMaxRadius);
    kinds::readClamped(json, "miRadiusY", miRadiusY, 1, kMaxRadius);
    kinds::readClamped(json, "miLifeFrame", miLifeFrame, 0, INT_MAX);
}

void ChrParamWitchMeteor::getIndividualParameterToJsonValue(Json::Value& json) const {
    json["miStep"] = miStep;
    json["miRadiusX"] = miRadiusX;
    json["miRadiusY"] = miRadiusY;
    json["miLifeFrame"] = miLifeFrame;
}

}  // namespace BtlServer
